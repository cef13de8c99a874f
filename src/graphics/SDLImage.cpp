#include "graphics/SDLImage.h"

#include "app/ToloAppBase.h"
#include "graphics/SDLDisplay.h"

#include <memory>
#include <mutex>

namespace Tolo {

SDLImage::SDLImage(SDLDisplay* display) : NativeImage(display), mSDLDisplay(display) {}

SDLImage::~SDLImage() { ReleaseSurface(); }

void SDLImage::SetSurface(SDL_Surface* surface) {
    mSurface = surface;
    mSurfaceSet = true;
    if (surface != nullptr) {
        mWidth = surface->w;
        mHeight = surface->h;
    }
}

SDL_Surface* SDLImage::GetSurface() {
    if (mSurface == nullptr)
        GenerateDDSurface();
    return mSurface;
}

bool SDLImage::CreateSurface() {
    if (mDisplay == nullptr)
        return false;
    // Images are made on the loading thread too.
    std::unique_lock<std::recursive_mutex> lock;
    if (mApp != nullptr)
        lock = std::unique_lock<std::recursive_mutex>(mApp->mCritSect);
    mSurface =
        SDL_CreateRGBSurface(mVideoMemory ? SDL_HWSURFACE : SDL_SWSURFACE, mWidth, mHeight, mDisplay->mBitsPerPixel,
                             mDisplay->mRedMask, mDisplay->mGreenMask, mDisplay->mBlueMask, 0);
    return mSurface != nullptr;
}

bool SDLImage::LockSurfaceInternal() {
    if (mSurface == nullptr || SDL_LockSurface(mSurface) != 0)
        return false;
    mLockedBits = mSurface->pixels;
    mLockedPitch = mSurface->pitch;
    return true;
}

bool SDLImage::UnlockSurfaceInternal() {
    if (mSurface == nullptr)
        return false;
    SDL_UnlockSurface(mSurface);
    return true;
}

bool SDLImage::HasSurface() { return mSurface != nullptr; }

void SDLImage::ReleaseSurface() {
    if (!mSurfaceSet && mSurface != nullptr)
        SDL_FreeSurface(mSurface);
    mSurface = nullptr;
    // A released surface leaves nothing locked.
    mSurfaceLockCount = 0;
    mLockedBits = nullptr;
}

void SDLImage::SurfaceBlt(NativeImage* src, const TRect<int>& srcRect, const TRect<int>& destRect) {
    auto* source = dynamic_cast<SDLImage*>(src);
    if (source == nullptr)
        return;
    SDL_Rect from{static_cast<Sint16>(srcRect.mX), static_cast<Sint16>(srcRect.mY), static_cast<Uint16>(srcRect.mWidth),
                  static_cast<Uint16>(srcRect.mHeight)};
    SDL_Rect to{static_cast<Sint16>(destRect.mX), static_cast<Sint16>(destRect.mY),
                static_cast<Uint16>(destRect.mWidth), static_cast<Uint16>(destRect.mHeight)};
    if (source->mSurface == nullptr)
        source->GenerateDDSurface();
    if (mSurface == nullptr)
        GenerateDDSurface();
    if (source->mSurface != nullptr && mSurface != nullptr)
        SDL_UpperBlit(source->mSurface, &from, mSurface, &to);
}

bool SDLImage::Is3D() { return mSDLDisplay != nullptr && mSDLDisplay->mScreenImage == this && mSDLDisplay->mIs3D; }

} // namespace Tolo
