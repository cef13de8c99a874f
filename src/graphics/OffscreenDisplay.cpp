#include "graphics/OffscreenDisplay.h"

#include "graphics/MemoryImage.h"

namespace Tolo {

namespace {

// 0xAARRGGBB words, as the software images hold them.
constexpr int kBitsPerPixel = 32;
constexpr int kChannelBits = 8;
// A display that cannot learn its refresh rate reports 60 Hz.
constexpr unsigned kRefreshRate = 60;

} // namespace

OffscreenDisplay::OffscreenDisplay(ToloAppBase* app) { mApp = app; }

OffscreenDisplay::~OffscreenDisplay() { delete mScreenImage; }

int OffscreenDisplay::Init(int width, int height) {
    delete mScreenImage;
    mScreenImage = nullptr;
    mScreenImage = MakeScreenImage();
    mScreenImage->Create(width, height);
    mBitsPerPixel = kBitsPerPixel;
    mRedMask = 0x00FF0000;
    mGreenMask = 0x0000FF00;
    mBlueMask = 0x000000FF;
    mRedBits = mGreenBits = mBlueBits = kChannelBits;
    mRedShift = 16;
    mGreenShift = 8;
    mBlueShift = 0;
    mRefreshRate = kRefreshRate;
    mMillisPerFrame = 1000 / kRefreshRate;
    return RESULT_OK;
}

MemoryImage* OffscreenDisplay::MakeScreenImage() { return new MemoryImage(mApp); }

Image* OffscreenDisplay::GetScreenImage() { return mScreenImage; }

} // namespace Tolo
