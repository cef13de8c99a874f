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
    // Whether the OpenGL driver of the last start in 3D (or the one learnt before the first
    // start, see StartSDLDisplay) rasterises on the processor; kept through later starts in 2D.
    bool mSoftwareOpenGL = false;
    // Video modes set so far (each opens the window anew), for tests to count the openings.
    int mVideoModesSet = 0;

    explicit SDLDisplay(ToloAppBase* app);
    ~SDLDisplay() override;

    bool Is3DSupported() override;
    bool Is3DRecommended() override;
    Image* GetScreenImage() override;

    // Opens the window in the video mode (a DisplayResult). Virtual for tests that make a
    // start fail.
    virtual int Init();
    void Cleanup();
    // Presents the whole frame; the rectangle is ignored.
    bool Redraw(TRect<int>* rect);
};

// Whether an OpenGL renderer string names a driver that rasterises on the processor.
bool IsSoftwareRasterizer(const char* renderer);

} // namespace Tolo
