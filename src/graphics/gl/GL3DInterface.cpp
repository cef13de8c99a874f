// The renderer's set-up, frame state and image textures.
#include "graphics/gl/GL3DInterface.h"

#include "app/ToloAppBase.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "graphics/SDLDisplay.h"
#include "graphics/gl/GLApi.h"
#include "graphics/gl/GLDriverPin.h"
#include "graphics/gl/GLTextureData.h"

#include <mutex>

namespace Tolo {

namespace {

// The application lock, or none for a renderer without an application.
std::unique_lock<std::recursive_mutex> LockApp(ToloAppBase* app) {
    if (app == nullptr)
        return {};
    return std::unique_lock<std::recursive_mutex>(app->mCritSect);
}

// Clears the error flags raised so far. Bounded: without a current context an OpenGL may
// report an error on every call.
void ClearErrors(GLApi& gl) {
    constexpr int kMaxFlags = 16;
    for (int i = 0; i < kMaxFlags && gl.GetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

GL3DInterface::GL3DInterface(NativeDisplay* display, ToloAppBase* app) : X3DInterface(display, app) {}

GL3DInterface::~GL3DInterface() { Cleanup(); }

bool GL3DInterface::Init() {
    auto* display = dynamic_cast<SDLDisplay*>(mDisplay);
    return display != nullptr && InitFromSDLDisplay(display);
}

bool GL3DInterface::InitFromSDLDisplay(SDLDisplay*) {
    mErrorString.clear();
    KeepOpenGLDriverLoaded();
    return Init3D();
}

bool GL3DInterface::InitFromDDInterface() { return false; }

bool GL3DInterface::Init3D() {
    UpdateViewport();

    const auto* extensions = reinterpret_cast<const char*>(GL().GetString(GL_EXTENSIONS));
    gHasBGRExtension = CheckExtension(extensions, "GL_EXT_bgra");
    gHasEdgeClampExtension = CheckExtension(extensions, "GL_EXT_texture_edge_clamp") ||
                             CheckExtension(extensions, "GL_SGIS_texture_edge_clamp");
    gCurTexture = 0;

    GLint maxSize = 0;
    GL().GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    TextureData::mMaxTextureWidth = maxSize;
    TextureData::mMaxTextureHeight = maxSize;
    TextureData::mMinTextureWidth = 1;
    TextureData::mMinTextureHeight = 1;
    TextureData::mMaxTextureAspectRatio = 0;
    if (maxSize <= 0) {
        TextureData::mMaxTextureAspectRatio = 1;
        TextureData::mMaxTextureWidth = kFallbackTextureSide;
        TextureData::mMaxTextureHeight = kFallbackTextureSide;
        TextureData::mMinTextureWidth = kFallbackTextureSide;
        TextureData::mMinTextureHeight = kFallbackTextureSide;
    }
    if (TextureData::mMaxTextureAspectRatio == 0)
        TextureData::mMaxTextureAspectRatio = kUnlimitedAspectRatio;
    TextureData::ClampTextureSizes();

    SetupCopyBlits(extensions);

    // In full screen any dirty widget redraws the whole screen.
    if (mApp != nullptr && !mApp->mPhysWindowed)
        mApp->mRedrawAllWhenDirty = true;
    return true;
}

void GL3DInterface::UpdateViewport() {
    const double width = mApp != nullptr ? mApp->mWidth : 0;
    const double height = mApp != nullptr ? mApp->mHeight : 0;
    GLApi& gl = GL();
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    // One unit per pixel, y growing downwards from the top-left corner.
    gl.Ortho2D(0.0, width, height, 0.0);
    gl.MatrixMode(GL_MODELVIEW);
    gl.ShadeModel(GL_SMOOTH);
    gl.ClearColor(0.3f, 0.3f, 0.3f, 0.0f);
    gl.Disable(GL_DEPTH_TEST);
    gl.Enable(GL_TEXTURE_2D);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

bool GL3DInterface::PreDraw() {
    if (mApp != nullptr && mApp->mWindowHidden)
        return false;
    if (mSceneBegun)
        return true;
    GLApi& gl = GL();
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Texture colours are multiplied by the vertex colour.
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    mCopyMode = false;
    mSceneBegun = true;
    return true;
}

void GL3DInterface::Flush(bool force) {
    if (!mSceneBegun && !force)
        return;
    mSceneBegun = false;
    mErrorString.clear();
    GL().SwapBuffers();
}

void GL3DInterface::SetupDrawMode(int drawMode, const Color&, Image*) {
    SetCopyMode(false);
    GL().BlendFunc(GL_SRC_ALPHA, drawMode != DRAW_MODE_NORMAL ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void GL3DInterface::SetCopyMode(bool on) {
    if (on == mCopyMode)
        return;
    mCopyMode = on;
    GLApi& gl = GL();
    if (on)
        gl.Disable(GL_BLEND);
    else
        gl.Enable(GL_BLEND);
    gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, on ? GL_REPLACE : GL_MODULATE);
}

bool GL3DInterface::IsPlainCopy(int drawMode, const Color& color, const GLTextureData& data, bool linearFilter) {
    // A filtered draw may mix in the transparent texels around the picture at its edges.
    return drawMode == DRAW_MODE_NORMAL && !linearFilter && data.mOpaque && color.mRed == 255 &&
           color.mGreen == 255 && color.mBlue == 255 && color.mAlpha == 255;
}

void GL3DInterface::SetupCopyBlits(const char* extensions) {
    // A new context has none of the old one's objects.
    mBlitFramebuffer = 0;
    GLApi& gl = GL();
    if (mBlitsFailed || !CheckExtension(extensions, "GL_EXT_framebuffer_object") ||
        !CheckExtension(extensions, "GL_EXT_framebuffer_blit") || !gl.LoadFramebufferBlit())
        return;
    // A driver may make the window multisampled (forced anti-aliasing) without being asked;
    // a blit into it is refused. A context without multisampling does not know the names and
    // leaves the values at 0.
    GLint sampleBuffers = 0;
    GLint samples = 0;
    gl.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    gl.GetIntegerv(GL_SAMPLES, &samples);
    // Blits land in window pixels and copy texels as they are: only on a true-colour screen
    // whose window is the drawing area one to one. On a 16-bit screen the conversion a blit
    // makes need not round as drawing does.
    GLint viewport[4] = {-1, -1, -1, -1};
    gl.GetIntegerv(GL_VIEWPORT, viewport);
    // The queries' errors (names an old context does not know) are not the blits'.
    ClearErrors(gl);
    if (sampleBuffers != 0 || samples > 1 || mApp == nullptr || mDisplay == nullptr || mDisplay->mBitsPerPixel != 32 ||
        viewport[0] != 0 || viewport[1] != 0 || viewport[2] != mApp->mWidth || viewport[3] != mApp->mHeight)
        return;
    GLuint name = 0;
    gl.GenFramebuffers(1, &name);
    mBlitFramebuffer = name;
    mBlitsToCheck = kCheckedBlits;
}

void GL3DInterface::StopCopyBlits() {
    mBlitsFailed = true;
    if (mBlitFramebuffer == 0)
        return;
    const GLuint name = mBlitFramebuffer;
    mBlitFramebuffer = 0;
    GL().DeleteFramebuffers(1, &name);
}

bool GL3DInterface::CopyByBlit(GLTextureData& data, float x, float y, const TRect<int>& srcRect) {
    if (mBlitFramebuffer == 0 || !mCopyMode || mApp == nullptr)
        return false;
    // Only whole pixels: elsewhere the quad's sampling decides which texel each pixel shows.
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    if (static_cast<float>(left) != x || static_cast<float>(top) != y)
        return false;
    if (left < 0 || top < 0 || left + srcRect.mWidth > mApp->mWidth || top + srcRect.mHeight > mApp->mHeight)
        return false;
    GLApi& gl = GL();
    const bool checked = mBlitsToCheck > 0;
    // Nothing else reads the errors: those of earlier calls are not this blit's.
    if (checked)
        ClearErrors(gl);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER_EXT, mBlitFramebuffer);
    bool blitted = data.BlitPieces(left, top, srcRect, mApp->mHeight);
    // Detached, so a texture deleted later is not kept alive by the framebuffer; and reads of
    // the screen (pictures of frames) go to the window again.
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 0, 0);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER_EXT, 0);
    // A refused blit returns as if done, having copied nothing: the error is the only sign.
    // The copy is then drawn as quads, the same pixels whatever the blit did copy.
    if (blitted && checked) {
        if (gl.GetError() != GL_NO_ERROR) {
            ClearErrors(gl);
            StopCopyBlits();
            blitted = false;
        } else {
            --mBlitsToCheck;
        }
    }
    if (blitted)
        ++mBlitCopies;
    return blitted;
}

bool GL3DInterface::CreateImageTexture(MemoryImage* image) {
    if (image == nullptr)
        return false;
    bool purgeAfterBuild = false;
    if (image->mTextureData == nullptr) {
        image->mTextureData = new GLTextureData();
        purgeAfterBuild = image->mPurgeBits;
        const auto lock = LockApp(mApp);
        mImageSet.insert(image);
    }
    auto* data = dynamic_cast<GLTextureData*>(image->mTextureData);
    if (data == nullptr)
        return false;
    if (data->IsStale(*image))
        data->CreateTextures(image);
    // The pixel words may go only once the textures hold the picture.
    if (purgeAfterBuild)
        image->PurgeBits();
    return data->mPixelFormat != 0;
}

void GL3DInterface::SetCurTexture(MemoryImage* image) {
    if (image == nullptr) {
        SetGLTexture(0);
        return;
    }
    if (!CreateImageTexture(image))
        return;
    auto* data = static_cast<GLTextureData*>(image->mTextureData);
    if (!data->mPieces.empty())
        SetGLTexture(data->mPieces[0].mTextureName);
}

void GL3DInterface::FreeGL() {}

void GL3DInterface::Cleanup() {
    for (MemoryImage* image : mImageSet) {
        delete image->mTextureData;
        image->mTextureData = nullptr;
    }
    mImageSet.clear();
}

void GL3DInterface::RemoveMemoryImage(MemoryImage* image) {
    if (image == nullptr || image->mTextureData == nullptr)
        return;
    delete image->mTextureData;
    image->mTextureData = nullptr;
    const auto lock = LockApp(mApp);
    mImageSet.erase(image);
}

bool GL3DInterface::RecoverBits(MemoryImage*) { return false; }

} // namespace Tolo
