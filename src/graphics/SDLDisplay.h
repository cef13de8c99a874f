// The display on SDL 1.2: sets the video mode (software surface or OpenGL context),
// learns the screen's pixel format and wraps the video surface in the screen image.
#pragma once

#include "core/TRect.h"
#include "graphics/NativeDisplay.h"

#include <SDL.h>

namespace Tolo {

class SDLImage;

class SDLDisplay : public NativeDisplay {
public:
    SDL_Surface* mScreenSurface = nullptr; // SDL owns it
    SDLImage* mScreenImage = nullptr;      // owned
    bool mInitialized = false;

    explicit SDLDisplay(ToloAppBase* app);
    ~SDLDisplay() override;

    bool Is3DSupported() override;
    bool Is3DRecommended() override;
    Image* GetScreenImage() override;

    // A DisplayResult.
    int Init();
    void Cleanup();
    // Presents the whole frame; the rectangle is ignored.
    bool Redraw(TRect<int>* rect);
};

} // namespace Tolo
