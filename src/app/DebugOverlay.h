// The frame-rate overlay the debug keys switch on: its counters, live with the main loop,
// and its pictures, drawn with the overlay font at the bottom right of the screen.
#pragma once

#include "core/PerfTimer.h"

#include <string>

namespace Tolo {

class Font;
class MemoryImage;
class ToloAppBase;

extern Font* gFPSFont;
extern MemoryImage* gFPSImage;
extern PerfTimer gFPSTimer;
extern int gFrameCount;
extern int gFPSDisplay;
extern bool gForceDisplay;
extern MemoryImage* gDemoTimeLeftImage;
// The last present failed; drawing only retries presenting until one succeeds.
extern bool gIsFailing;

// Width of the overlay image in pixels.
constexpr int kFPSImageWidth = 50;

// Makes gFPSFont through the platform on first use; whether it exists.
bool CreateFPSFont();
// Makes the image through the platform on first use (nothing happens when the platform
// makes none), then renders text into it with gFPSFont, white on black.
void RenderOverlayText(MemoryImage*& image, const std::string& text);
// Draws gFPSImage, and while a demo plays gDemoTimeLeftImage above it, at the bottom right
// of the display's screen image.
void DrawDebugOverlay(ToloAppBase& app);

} // namespace Tolo
