// The harness's screen at 32 bits: the off-screen display's picture in memory, whose additive
// fills and lines go through the software renderer's additive drawers as on the window's
// screen (a plain memory image would blend them as normal ones).
#pragma once

#include "graphics/MemoryImage.h"
#include "graphics/OffscreenDisplay.h"

namespace Tolo {
namespace Harness {

class Screen32Image : public MemoryImage {
public:
    Screen32Image(ToloAppBase* app, NativeDisplay* display);

    void FillRect(const TRect<int>& rect, const Color& color, int drawMode) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) override;
    // As on the window's software screen, an anti-aliased additive line that is neither
    // horizontal nor vertical draws nothing.
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color, int drawMode) override;

private:
    // A horizontal or vertical additive line, drawn as the window draws it: a fill.
    bool FillAdditiveAxisLine(double startX, double startY, double endX, double endY, const Color& color);

    NativeDisplay* mScreenDisplay; // its pixel format is the pixel words'; not owned
};

class Screen32Display : public OffscreenDisplay {
public:
    using OffscreenDisplay::OffscreenDisplay;

protected:
    MemoryImage* MakeScreenImage() override;
};

} // namespace Harness
} // namespace Tolo
