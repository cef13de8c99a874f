#include "graphics/SDLImage.h"

#include "app/ToloAppBase.h"
#include "graphics/SDLDisplay.h"

#include <algorithm>
#include <cstring>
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

namespace {

// Whether a blit from one surface to the other is a plain copy of bytes: the same pixel
// layout, no colour key or surface alpha on the source, both in memory we may touch
// without a lock, and not one surface (whose rows may overlap). A locked surface is left
// to the library, which refuses it.
bool IsPlainCopy(const SDL_Surface* from, const SDL_Surface* to) {
    const SDL_PixelFormat* f = from->format;
    const SDL_PixelFormat* t = to->format;
    return from != to && !SDL_MUSTLOCK(from) && !SDL_MUSTLOCK(to) && from->locked == 0 && to->locked == 0 &&
           (from->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) == 0 && f->BitsPerPixel >= 15 &&
           f->BitsPerPixel == t->BitsPerPixel && f->BytesPerPixel == t->BytesPerPixel && f->Rmask == t->Rmask &&
           f->Gmask == t->Gmask && f->Bmask == t->Bmask && f->Amask == t->Amask;
}

// The copy of a plain blit, clipped as the library clips: the source rectangle to the
// source, then the destination to its clip rectangle. The library's own copy of the same
// bytes streams past the cache, so a screen drawn over right after it is read back from
// memory; these rows stay in the cache for the draws that follow.
void CopyRows(SDL_Surface* from, SDL_Rect src, SDL_Surface* to, SDL_Rect dest) {
    int sx = src.x, sy = src.y, w = src.w, h = src.h;
    int dx = dest.x, dy = dest.y;
    if (sx < 0) {
        w += sx;
        dx -= sx;
        sx = 0;
    }
    w = std::min(w, from->w - sx);
    if (sy < 0) {
        h += sy;
        dy -= sy;
        sy = 0;
    }
    h = std::min(h, from->h - sy);
    const SDL_Rect& clip = to->clip_rect;
    if (clip.x > dx) {
        w -= clip.x - dx;
        sx += clip.x - dx;
        dx = clip.x;
    }
    w = std::min(w, clip.x + clip.w - dx);
    if (clip.y > dy) {
        h -= clip.y - dy;
        sy += clip.y - dy;
        dy = clip.y;
    }
    h = std::min(h, clip.y + clip.h - dy);
    if (w <= 0 || h <= 0)
        return;
    const int bytes = from->format->BytesPerPixel;
    const auto* in = static_cast<const unsigned char*>(from->pixels) + sy * from->pitch + sx * bytes;
    auto* out = static_cast<unsigned char*>(to->pixels) + dy * to->pitch + dx * bytes;
    for (int row = 0; row < h; ++row)
        std::memcpy(out + row * to->pitch, in + row * from->pitch, static_cast<size_t>(w) * bytes);
}

} // namespace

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
    if (source->mSurface == nullptr || mSurface == nullptr)
        return;
    if (IsPlainCopy(source->mSurface, mSurface))
        CopyRows(source->mSurface, from, mSurface, to);
    else
        SDL_UpperBlit(source->mSurface, &from, mSurface, &to);
}

bool SDLImage::Is3D() { return mSDLDisplay != nullptr && mSDLDisplay->mScreenImage == this && mSDLDisplay->mIs3D; }

} // namespace Tolo
