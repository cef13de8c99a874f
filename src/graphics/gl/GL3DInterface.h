// The OpenGL renderer of the screen: immediate-mode OpenGL 1.x on the context the SDL
// display makes in 3D mode. It sets up the projection and texture limits, begins a scene
// with the first draw and ends it with the buffer swap, and keeps every drawn image's
// texture pieces current.
#pragma once

#include "graphics/X3DInterface.h"

#include <cstdint>
#include <set>

namespace Tolo {

class GLTextureData;
class SDLDisplay;

// Whether name is in the space-separated extension list. Only its first occurrence is
// looked at; a null list (no current context) offers nothing.
bool CheckExtension(const char* extensions, const char* name);

class GL3DInterface : public X3DInterface {
public:
    // Cleared at every buffer swap: the first draw after it sets up the frame's state.
    bool mSceneBegun = false;
    // Blending off and texels replacing the vertex colour (SetCopyMode); off at a scene's start.
    bool mCopyMode = false;
    // Plain copies at whole pixels go to the screen as framebuffer blits from this framebuffer
    // object (0: none, they are drawn as quads), see CopyByBlit.
    unsigned mBlitFramebuffer = 0;
    // Set when a blit raised an OpenGL error: a driver may refuse them in ways the set-up
    // cannot see, and a refused blit copies nothing, so copies are drawn as quads from then
    // on, across set-ups of later contexts too.
    bool mBlitsFailed = false;
    // Blits still to be checked for an error since the set-up. A refusal comes from the
    // context (a window multisampled behind the program's back), so it shows on the first
    // blits; reading the error flag on every blit would wait for a driver's own thread to
    // catch up each time.
    int mBlitsToCheck = 0;
    // Copies made as framebuffer blits so far, for tests to see which path a draw took; wide
    // enough never to overflow in play.
    std::uint64_t mBlitCopies = 0;
    // Images whose texture data this renderer made and has not dropped; not owned.
    // Changed under the application lock.
    std::set<MemoryImage*> mImageSet;

    GL3DInterface(NativeDisplay* display, ToloAppBase* app);
    ~GL3DInterface() override;

    bool Init() override;
    // Drops every image's texture data; the caller holds the application lock.
    void Cleanup() override;
    void Flush(bool force) override;
    void RemoveMemoryImage(MemoryImage* image) override;
    void UpdateViewport() override;
    // Pixels are never read back from textures.
    bool RecoverBits(MemoryImage* image) override;

    void Blt(Image* src, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
             bool linearFilter) override;
    void BltClipF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>* clipRect,
                  const Color& color, int drawMode) override;
    void BltMirror(Image* src, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
                   bool linearFilter) override;
    void StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect, const TRect<int>* clipRect,
                    const Color& color, int drawMode, bool fastStretch, bool mirror) override;
    void BltRotated(Image* src, float x, float y, const TRect<int>* clipRect, const Color& color, int drawMode,
                    double rot, float rotCenterX, float rotCenterY, const TRect<int>& srcRect) override;
    void BltTransformed(Image* src, const TRect<int>* clipRect, const Color& color, int drawMode,
                        const TRect<int>& srcRect, const ToloMatrix3& transform, bool linearFilter, float x, float y,
                        bool center) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) override;
    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void DrawTriangle(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& color,
                      int drawMode) override;
    void DrawTriangleTex(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& color,
                         int drawMode, Image* texture, bool blend) override;
    void DrawTrianglesTex(const TriVertex (*triangles)[3], int numTriangles, const Color& color, int drawMode,
                          Image* texture, float tx, float ty, bool blend) override;
    void DrawTrianglesTexStrip(const TriVertex* vertices, int numTriangles, const Color& color, int drawMode,
                               Image* texture, float tx, float ty, bool blend) override;
    void FillPoly(const TPoint<int>* vertices, int numVertices, const TRect<int>* clipRect, const Color& color,
                  int drawMode, int tx, int ty) override;

    bool InitFromSDLDisplay(SDLDisplay* display);
    bool InitFromDDInterface();
    // Reads the extensions and texture limits and sets up the projection; always true.
    bool Init3D();
    // False while the window is hidden: the draw is skipped.
    bool PreDraw();
    void SetupDrawMode(int drawMode, const Color& color, Image* image);
    // A plain draw of an opaque picture (normal mode, opaque white, unfiltered) replaces the
    // pixels it covers, so blending and the colour multiply are switched off for it: the
    // result is the same, and a software rasterizer then copies the texels instead of
    // blending every pixel. Set after SetupDrawMode, which switches it off again.
    void SetCopyMode(bool on);
    static bool IsPlainCopy(int drawMode, const Color& color, const GLTextureData& data, bool linearFilter);
    // A plain copy to whole pixels fully on the screen, blitted rather than drawn: a software
    // rasterizer samples and converts every texel of a quad, where a blit to a screen of the
    // texture's format is a copy of rows, and the pixels are the same. False (nothing done)
    // when the draw does not qualify; the caller then draws quads.
    bool CopyByBlit(GLTextureData& data, float x, float y, const TRect<int>& srcRect);
    // Sets up the blits when the context's extensions offer them and the screen is one they
    // can copy to exactly: single-sampled (a blit into a multisampled window is an error and
    // copies nothing), true colour, the window the drawing area one to one.
    void SetupCopyBlits(const char* extensions);
    // Copies go as quads from now on; the framebuffer is deleted.
    void StopCopyBlits();
    // Makes or refreshes the image's texture pieces; false when they could not be built.
    bool CreateImageTexture(MemoryImage* image);
    void SetCurTexture(MemoryImage* image);
    void FreeGL();

    // Blits checked for an error after each set-up of the blits.
    static constexpr int kCheckedBlits = 8;
    // Strip triangles go to DrawTrianglesTex this many at a time.
    static constexpr int kStripBatch = 100;
    // Largest piece side used when OpenGL reports none.
    static constexpr int kFallbackTextureSide = 64;
    // Largest side ratio when nothing limits it.
    static constexpr int kUnlimitedAspectRatio = 65536;
};

} // namespace Tolo
