// A software image that can also hold its picture on a surface in the display's own
// 16- or 32-bit pixel format, so opaque images are drawn straight onto it. Images with
// alpha or transparency, and images without a surface on a 3D display, draw as a
// MemoryImage on their ARGB words. The subclass supplies the surface.
#pragma once

#include "graphics/MemoryImage.h"

#include <cstdint>

namespace Tolo {

class NativeDisplay;

class NativeImage : public MemoryImage {
public:
    NativeDisplay* mDisplay = nullptr; // its pixel format is the surface's; not owned
    bool mSurfaceSet = false;          // the surface came from outside: never freed here
    bool mVideoMemory = false;
    bool mSurfaceWanted = false; // the image counts as living on its surface
    int mSurfaceLockCount = 0;
    void* mLockedBits = nullptr; // first surface pixel while locked
    int mLockedPitch = 0;        // bytes per surface row while locked

    // Bound to the display's application.
    explicit NativeImage(NativeDisplay* display);
    NativeImage(const NativeImage&) = delete;
    NativeImage& operator=(const NativeImage&) = delete;
    ~NativeImage() override;

    // The surface, supplied by the subclass.
    virtual bool CreateSurface() = 0;
    virtual bool LockSurfaceInternal() = 0;
    virtual bool UnlockSurfaceInternal() = 0;
    virtual bool HasSurface() = 0;
    virtual void ReleaseSurface() = 0;
    // Copies a rectangle of the source's surface onto this surface, both unlocked.
    virtual void SurfaceBlt(NativeImage* src, const TRect<int>& srcRect, const TRect<int>& destRect) = 0;
    // False for a kind of image that never gets a surface (a display without a screen).
    virtual bool CanHaveSurface() const { return true; }

    // Makes the surface from the pixel words (opaque images only); whether one exists.
    virtual bool GenerateDDSurface();
    virtual void SetVideoMemory(bool videoMemory);
    virtual void RehupFirstPixelTrans();

    // The native drawers: they draw on the surface and tell whether they did.
    virtual bool NormalFillRect(const TRect<int>& rect, const Color& color);
    virtual bool AdditiveFillRect(const TRect<int>& rect, const Color& color);
    virtual bool NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    virtual bool AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    virtual bool NormalDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    virtual bool AdditiveDrawLine(double startX, double startY, double endX, double endY, const Color& color);
    virtual bool NormalDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);
    virtual bool AdditiveDrawLineAA(double startX, double startY, double endX, double endY, const Color& color);
    virtual bool NormalBltMirror(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    virtual bool AdditiveBltMirror(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color);
    // Nests: only the outermost pair locks and unlocks the surface.
    virtual bool LockSurface();
    virtual bool UnlockSurface();

    bool PolyFill3D(const TPoint<int>* vertices, int numVertices, const TRect<int>* clipRect, const Color& color,
                    int drawMode, int tx, int ty, bool convex) override;
    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void FillScanLinesWithCoverage(const Span* spans, int numSpans, const Color& color, int drawMode,
                                   const unsigned char* coverage, int coverageLeft, int coverageTop, int coverageWidth,
                                   int coverageHeight) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) override;
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color, int drawMode) override;
    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override;
    void BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect, const Color& color,
              int drawMode) override;
    void BltMirror(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override;
    void BltRotated(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, double rot, float rotCenterX, float rotCenterY) override;
    // Matrix and triangle draws hand the locked surface to the software routines.
    void BltMatrix(Image* src, float x, float y, const ToloMatrix3& matrix, const TRect<int>& clipRect,
                   const Color& color, int drawMode, const TRect<int>& srcRect, bool blend) override;
    void BltTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int numTriangles, const TRect<int>& clipRect,
                         const Color& color, int drawMode, float tx, float ty, bool blend) override;
    void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override;
    // In software the mirrored stretch always samples the nearest pixel.
    void StretchBltMirror(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>& clipRect,
                          const Color& color, int drawMode, bool fastStretch) override;

    void PurgeBits() override;
    void DeleteExtraBuffers() override;
    void ReInit() override;
    void BitsChanged() override;
    void CommitBits() override;
    void DeleteNativeData() override;
    void Create(int width, int height) override;
    std::uint32_t* GetBits() override;
    bool Palletize() override;

    // Reads the picture back into pixel words when the surface is its only copy, then
    // releases the surface.
    void DeleteDDSurface();
    // After native drawing the surface is the only copy of the picture.
    void DeleteAllNonSurfaceData();

protected:
    void DrawLineOnSurface(double startX, double startY, double endX, double endY, const Color& color, int drawMode,
                           bool antiAliased);

    // The native-path test: false sends a primitive to the MemoryImage operation.
    bool CanDrawNatively();
    bool DisplayIs3D() const;
};

} // namespace Tolo
