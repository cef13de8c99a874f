// The hardware renderer behind a display: when the display draws in 3D the screen image
// hands every operation to it. The base does nothing except keep the transform stack.
#pragma once

#include "core/TRect.h"
#include "core/ToloMatrix3.h"
#include "core/ToloString.h"
#include "graphics/Color.h"
#include "graphics/DrawMode.h"
#include "graphics/ImageTypes.h"

#include <vector>

namespace Tolo {

class Image;
class MemoryImage;
class NativeDisplay;
class ToloAppBase;

class X3DInterface {
public:
    // Left empty by the OpenGL renderer; the display adds it to its 3D set-up error text.
    static ToloString mErrorString;

    ToloAppBase* mApp;       // not owned
    NativeDisplay* mDisplay; // not owned, owns this interface
    // The last element is the current transform; empty means none.
    std::vector<ToloMatrix3> mTransformStack;

    // The display passes itself and its own application object.
    X3DInterface(NativeDisplay* display, ToloAppBase* app);
    virtual ~X3DInterface();
    X3DInterface(const X3DInterface&) = delete;
    X3DInterface& operator=(const X3DInterface&) = delete;

    virtual bool Init();
    virtual void Cleanup();
    // With concatenate (and something on the stack) the new top is matrix x current top.
    virtual void PushTransform(const ToloMatrix3& matrix, bool concatenate);
    virtual void PopTransform();
    virtual void Flush(bool force);
    virtual void RemoveMemoryImage(MemoryImage* image);
    virtual void UpdateViewport();
    virtual bool RecoverBits(MemoryImage* image);

    // Sources are images; the destination is always the screen. A null clip means none.
    virtual void Blt(Image* src, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
                     bool linearFilter);
    virtual void BltClipF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>* clipRect,
                          const Color& color, int drawMode);
    virtual void BltMirror(Image* src, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
                           bool linearFilter);
    virtual void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                            const TRect<int>* clipRect, const Color& color, int drawMode, bool fastStretch,
                            bool mirror);
    virtual void BltRotated(Image* src, float x, float y, const TRect<int>* clipRect, const Color& color, int drawMode,
                            double rot, float rotCenterX, float rotCenterY, const TRect<int>& srcRect);
    virtual void BltTransformed(Image* src, const TRect<int>* clipRect, const Color& color, int drawMode,
                                const TRect<int>& srcRect, const ToloMatrix3& transform, bool linearFilter, float x,
                                float y, bool center);
    virtual void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode);
    virtual void FillRect(const TRect<int>& rect, const Color& color, int drawMode);
    virtual void DrawTriangle(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& color,
                              int drawMode);
    virtual void DrawTriangleTex(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& color,
                                 int drawMode, Image* texture, bool blend);
    virtual void DrawTrianglesTex(const TriVertex (*triangles)[3], int numTriangles, const Color& color, int drawMode,
                                  Image* texture, float tx, float ty, bool blend);
    virtual void DrawTrianglesTexStrip(const TriVertex* vertices, int numTriangles, const Color& color, int drawMode,
                                       Image* texture, float tx, float ty, bool blend);
    virtual void FillPoly(const TPoint<int>* vertices, int numVertices, const TRect<int>* clipRect, const Color& color,
                          int drawMode, int tx, int ty);
};

} // namespace Tolo
