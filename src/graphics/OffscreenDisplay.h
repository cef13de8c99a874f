// A display without a screen: its screen image is a software image in memory, in the
// 32-bit format. Programs without a window (tests, tools) draw and present on it.
#pragma once

#include "graphics/NativeDisplay.h"

namespace Tolo {

class OffscreenDisplay : public NativeDisplay {
public:
    explicit OffscreenDisplay(ToloAppBase* app);
    ~OffscreenDisplay() override;

    // Makes the screen image of width by height pixels (again on each call).
    int Init(int width, int height);
    Image* GetScreenImage() override;
    MemoryImage* GetScreenMemoryImage() { return mScreenImage; }

protected:
    // The screen image Init makes, bound to the application; a plain software image here.
    virtual MemoryImage* MakeScreenImage();

private:
    MemoryImage* mScreenImage = nullptr; // owned
};

} // namespace Tolo
