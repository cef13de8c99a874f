// The native image on an SDL surface: the screen image (its surface is the video
// surface, handed in) and every display-native image the application makes.
#pragma once

#include "graphics/software/NativeImage.h"

#include <SDL.h>

namespace Tolo {

class SDLDisplay;

class SDLImage : public NativeImage {
public:
    SDLDisplay* mSDLDisplay;         // not owned
    SDL_Surface* mSurface = nullptr; // owned unless mSurfaceSet

    explicit SDLImage(SDLDisplay* display);
    ~SDLImage() override;

    // Takes a surface made elsewhere (the video surface); the image never frees it.
    void SetSurface(SDL_Surface* surface);
    SDL_Surface* GetSurface();

    bool CreateSurface() override;
    bool LockSurfaceInternal() override;
    bool UnlockSurfaceInternal() override;
    bool HasSurface() override;
    void ReleaseSurface() override;
    void SurfaceBlt(NativeImage* src, const TRect<int>& srcRect, const TRect<int>& destRect) override;
    // Only the screen image of a display that draws in 3D.
    bool Is3D() override;
};

} // namespace Tolo
