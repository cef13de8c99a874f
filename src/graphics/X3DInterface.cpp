/*
 * The base renderer: Init and RecoverBits return false, and every drawing call, flush, viewport
 * update, cleanup and image removal does nothing. The only state it keeps is the transform stack,
 * whose last element is the current transform. PushTransform adds an element and PopTransform
 * removes one.
 */
#include "graphics/X3DInterface.h"

namespace Tolo {

ToloString X3DInterface::mErrorString;

X3DInterface::X3DInterface(NativeDisplay* display, ToloAppBase* app) : mApp(app), mDisplay(display) {}

X3DInterface::~X3DInterface() = default;

// Always false, since the base sets nothing up.
bool X3DInterface::Init() { return false; }

void X3DInterface::Cleanup() {}

void X3DInterface::PushTransform(const ToloMatrix3& matrix, bool concatenate) {
    // An empty stack or no concatenate pushes the matrix as given. Otherwise the matrix is
    // multiplied by the current top: pushing T with concatenate onto [A] gives [A, T*A], while
    // pushing T without it gives [A, T].
    if (mTransformStack.empty() || !concatenate)
        mTransformStack.push_back(matrix);
    else
        mTransformStack.push_back(matrix * mTransformStack.back());
}

void X3DInterface::PopTransform() {
    // An extra pop on an empty stack does nothing instead of underflowing the vector.
    if (!mTransformStack.empty())
        mTransformStack.pop_back();
}

void X3DInterface::Flush(bool) {}

void X3DInterface::RemoveMemoryImage(MemoryImage*) {}

void X3DInterface::UpdateViewport() {}

// The base keeps no copies of pixels, so it reports that nothing was recovered.
bool X3DInterface::RecoverBits(MemoryImage*) { return false; }

void X3DInterface::Blt(Image*, float, float, const TRect<int>&, const Color&, int, bool) {}

void X3DInterface::BltClipF(Image*, float, float, const TRect<int>&, const TRect<int>*, const Color&, int) {}

void X3DInterface::BltMirror(Image*, float, float, const TRect<int>&, const Color&, int, bool) {}

void X3DInterface::StretchBlt(Image*, const TRect<int>&, const TRect<int>&, const TRect<int>*, const Color&, int, bool,
                              bool) {}

void X3DInterface::BltRotated(Image*, float, float, const TRect<int>*, const Color&, int, double, float, float,
                              const TRect<int>&) {}

void X3DInterface::BltTransformed(Image*, const TRect<int>*, const Color&, int, const TRect<int>&, const ToloMatrix3&,
                                  bool, float, float, bool) {}

void X3DInterface::DrawLine(double, double, double, double, const Color&, int) {}

void X3DInterface::FillRect(const TRect<int>&, const Color&, int) {}

void X3DInterface::DrawTriangle(const TriVertex&, const TriVertex&, const TriVertex&, const Color&, int) {}

void X3DInterface::DrawTriangleTex(const TriVertex&, const TriVertex&, const TriVertex&, const Color&, int, Image*,
                                   bool) {}

void X3DInterface::DrawTrianglesTex(const TriVertex (*)[3], int, const Color&, int, Image*, float, float, bool) {}

void X3DInterface::DrawTrianglesTexStrip(const TriVertex*, int, const Color&, int, Image*, float, float, bool) {}

void X3DInterface::FillPoly(const TPoint<int>*, int, const TRect<int>*, const Color&, int, int, int) {}

} // namespace Tolo
