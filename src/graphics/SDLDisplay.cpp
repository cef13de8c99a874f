#include "graphics/SDLDisplay.h"

#include "app/ToloAppBase.h"
#include "graphics/SDLImage.h"
#include "graphics/X3DInterface.h"
#include "graphics/gl/GL3DInterface.h"
#include "graphics/gl/GLApi.h"

#include <mutex>
#include <string>

namespace Tolo {

SDLDisplay::SDLDisplay(ToloAppBase* app) : NativeDisplay(app) { m3DInterface = new GL3DInterface(this, app); }

SDLDisplay::~SDLDisplay() { Cleanup(); }

bool SDLDisplay::Is3DSupported() { return true; }

// OpenGL pays off only where a graphics processor draws: a driver that rasterises on the
// processor shades every pixel of every frame, where the software path redraws only what
// changed.
bool SDLDisplay::Is3DRecommended() { return !mSoftwareOpenGL; }

bool IsSoftwareRasterizer(const char* renderer) {
    if (renderer == nullptr)
        return false;
    const std::string name(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (name.find(software) != std::string::npos)
            return true;
    }
    return false;
}

Image* SDLDisplay::GetScreenImage() { return mScreenImage; }

int SDLDisplay::Init() {
    Cleanup();
    mInitialized = false;

    // SDL_SetVideoMode would start the video by itself, and a window made so loses what was
    // set up after the start: its title, the characters of typed keys, key repeat, cursors.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        mErrorString = "SDL video is not running";
        return RESULT_DD_CREATE_FAIL;
    }

    Uint32 flags = 0;
    const bool windowed = mApp == nullptr || mApp->mPhysWindowed;
    if (!windowed)
        flags |= SDL_FULLSCREEN;
    if (mIs3D) {
        flags |= SDL_OPENGL;
        // Buffer swaps do not wait for the vertical retrace.
        SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 0);
    }
    const int width = mApp != nullptr ? mApp->mWidth : 0;
    const int height = mApp != nullptr ? mApp->mHeight : 0;
    mScreenSurface = SDL_SetVideoMode(width, height, 0, flags);
    ++mVideoModesSet;
    if (mScreenSurface == nullptr) {
        mErrorString = SDL_GetError();
        return RESULT_DD_CREATE_FAIL;
    }

    mScreenImage = new SDLImage(this);
    mScreenImage->SetSurface(mScreenSurface);

    const SDL_PixelFormat* format = mScreenSurface->format;
    mBitsPerPixel = format->BitsPerPixel;
    mRedMask = format->Rmask;
    mGreenMask = format->Gmask;
    mBlueMask = format->Bmask;
    mRedShift = format->Rshift;
    mGreenShift = format->Gshift;
    mBlueShift = format->Bshift;
    ComputeChannelBits();

    if (mBitsPerPixel != 16 && mBitsPerPixel != 32)
        return RESULT_INVALID_COLORDEPTH;

    if (mIs3D && (m3DInterface == nullptr || !m3DInterface->Init())) {
        mErrorString = "3D init error: " + X3DInterface::mErrorString;
        return RESULT_3D_INIT_FAIL;
    }
    if (mIs3D)
        mSoftwareOpenGL = IsSoftwareRasterizer(reinterpret_cast<const char*>(GL().GetString(GL_RENDERER)));

    PostInit();
    mInitialized = true;
    return RESULT_OK;
}

void SDLDisplay::Cleanup() {
    std::unique_lock<std::recursive_mutex> lock;
    if (mApp != nullptr)
        lock = std::unique_lock<std::recursive_mutex>(mApp->mCritSect);
    if (m3DInterface != nullptr)
        m3DInterface->Cleanup();
    delete mScreenImage;
    mScreenImage = nullptr;
    mScreenSurface = nullptr;
}

bool SDLDisplay::Redraw(TRect<int>*) {
    if (mIs3D) {
        if (m3DInterface != nullptr)
            m3DInterface->Flush(true);
    } else if (mScreenSurface != nullptr) {
        SDL_UpdateRect(mScreenSurface, 0, 0, 0, 0);
    }
    return true;
}

} // namespace Tolo
