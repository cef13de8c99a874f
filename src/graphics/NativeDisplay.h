// The abstract display: owns the screen, knows its pixel format (read by every
// display-format blitter and cache), builds the additive clamp tables, fixes the
// refresh rate the main loop paces by and owns the 3D renderer interface.
#pragma once

#include "app/DisplayResult.h"
#include "core/ToloString.h"

#include <cstdint>
#include <string>

namespace Tolo {

class Image;
class MemoryImage;
class ToloAppBase;
class X3DInterface;

class NativeDisplay {
public:
    static constexpr unsigned kMinRefreshRate = 60;
    static constexpr unsigned kMaxRefreshRate = 100;

    ToloAppBase* mApp = nullptr;          // not owned
    X3DInterface* m3DInterface = nullptr; // owned
    bool mIs3D = false;
    int mBitsPerPixel = 0; // 16 or 32 once set up
    std::uint32_t mRedMask = 0;
    std::uint32_t mGreenMask = 0;
    std::uint32_t mBlueMask = 0;
    int mRedBits = 0;
    int mGreenBits = 0;
    int mBlueBits = 0;
    int mRedShift = 0; // position of the channel's lowest bit
    int mGreenShift = 0;
    int mBlueShift = 0;
    // Entry i = min(i, channel maximum), 2 * maximum + 1 entries: sums of two channel
    // values index them to saturate.
    int* mRedClampTable = nullptr;
    int* mGreenClampTable = nullptr;
    int* mBlueClampTable = nullptr;
    unsigned mRefreshRate = 0; // Hz
    unsigned mMillisPerFrame = 0;
    ToloString mErrorString;

    NativeDisplay() = default;
    explicit NativeDisplay(ToloAppBase* app) : mApp(app) {}
    NativeDisplay(const NativeDisplay&) = delete;
    NativeDisplay& operator=(const NativeDisplay&) = delete;
    virtual ~NativeDisplay();

    virtual bool Is3DSupported();
    virtual bool Is3DRecommended();
    virtual void UpdateViewport();
    // The image the widgets draw on; none for a display that has no screen yet.
    virtual Image* GetScreenImage();
    virtual bool IsDesktopResolution();

    // Builds the clamp tables and brings the refresh rate into 60..100 Hz.
    void PostInit();
    // Has the 3D interface (when there is one) drop the image's textures.
    void Remove3DData(MemoryImage* image);
    static ToloString ResultToString(int result);
    // Channel widths from the masks and shifts (the masks are contiguous on every
    // display this runs on; the count is of the highest set bit above the shift).
    void ComputeChannelBits();
};

} // namespace Tolo
