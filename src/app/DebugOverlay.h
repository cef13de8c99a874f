// The frame-rate overlay the debug keys switch on: its counters live with the main loop,
// while its pictures belong to the image layer above, which installs the drawing hooks.
#pragma once

#include "core/PerfTimer.h"

#include <string>

namespace Tolo {

class Font;
class Image;
class ToloAppBase;

extern Font* gFPSFont;
extern Image* gFPSImage;
extern PerfTimer gFPSTimer;
extern int gFrameCount;
extern int gFPSDisplay;
extern bool gForceDisplay;
extern Image* gDemoTimeLeftImage;
// The last present failed; drawing only retries presenting until one succeeds.
extern bool gIsFailing;

// Width of the overlay image in pixels.
constexpr int kFPSImageWidth = 50;

struct DebugOverlayHooks {
    // Makes gFPSImage on first use and renders text into it, white on black.
    void (*mRenderText)(ToloAppBase* app, const std::string& text) = nullptr;
    // Draws gFPSImage (and the demo's time-left image) at the bottom right of the screen.
    void (*mDrawOnScreen)(ToloAppBase* app) = nullptr;
};

extern DebugOverlayHooks gDebugOverlayHooks;

// Makes gFPSFont through the platform on first use; whether it exists.
bool CreateFPSFont();

} // namespace Tolo
