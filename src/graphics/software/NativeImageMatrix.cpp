// NativeImage matrix and textured-triangle blits: the 3D renderer draws them on the
// screen image; elsewhere the software routines get the locked surface and its format.
#include "graphics/software/NativeImage.h"

#include "graphics/NativeDisplay.h"
#include "graphics/X3DInterface.h"
#include "graphics/software/NativeFormat.h"

namespace Tolo {

// No native-path test: an image with alpha or transparency gets no surface, so its lock
// fails and the call ends with the image untouched.
void NativeImage::BltMatrix(Image* src, float x, float y, const ToloMatrix3& matrix, const TRect<int>& clipRect,
                            const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    if (Is3D()) {
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->BltTransformed(src, &clipRect, color, drawMode, srcRect, matrix, blend, x, y, true);
        return;
    }
    if (!SurfacePossible()) {
        MemoryImage::BltMatrix(src, x, y, matrix, clipRect, color, drawMode, srcRect, blend);
        return;
    }
    GenerateDDSurface();
    if (!LockSurface())
        return;
    BltMatrixHelper(src, x, y, matrix, clipRect, color, drawMode, srcRect, blend, mLockedBits, mLockedPitch,
                    NativeFormatCode(*mDisplay));
    UnlockSurface();
    DeleteAllNonSurfaceData();
}

void NativeImage::BltTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int numTriangles,
                                  const TRect<int>& clipRect, const Color& color, int drawMode, float tx, float ty,
                                  bool blend) {
    texture->mDrawn.store(true, std::memory_order_relaxed);
    if (Is3D()) {
        // The 3D renderer clips to the screen itself.
        if (mDisplay != nullptr && mDisplay->m3DInterface != nullptr)
            mDisplay->m3DInterface->DrawTrianglesTex(triangles, numTriangles, color, drawMode, texture, tx, ty, blend);
        return;
    }
    if (!SurfacePossible()) {
        MemoryImage::BltTrianglesTex(texture, triangles, numTriangles, clipRect, color, drawMode, tx, ty, blend);
        return;
    }
    GenerateDDSurface();
    if (!LockSurface())
        return;
    BltTrianglesTexHelper(texture, triangles, numTriangles, clipRect, color, drawMode, tx, ty, blend, mLockedBits,
                          mLockedPitch, NativeFormatCode(*mDisplay));
    UnlockSurface();
    DeleteAllNonSurfaceData();
}

} // namespace Tolo
