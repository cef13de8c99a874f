// The abstract display: owns the screen, knows its pixel format (read by every
// display-format blitter and cache) and owns the 3D renderer interface.
#pragma once

#include "core/ToloString.h"

#include <cstdint>
#include <string>

namespace Tolo {

class Image;
class MemoryImage;
class ToloAppBase;
class X3DInterface;

// Results of a display's Init.
enum DisplayResult {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DD_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
    RESULT_3D_INIT_FAIL = 7
};

class NativeDisplay {
public:
    ToloAppBase* mApp = nullptr;             // not owned
    X3DInterface* m3DInterface = nullptr;    // owned
    bool mIs3D = false;
    int mBitsPerPixel = 0;                   // 16 or 32 once set up
    std::uint32_t mRedMask = 0;
    std::uint32_t mGreenMask = 0;
    std::uint32_t mBlueMask = 0;
    int mRedBits = 0;
    int mGreenBits = 0;
    int mBlueBits = 0;
    int mRedShift = 0;                       // position of the channel's lowest bit
    int mGreenShift = 0;
    int mBlueShift = 0;
    unsigned mRefreshRate = 0;               // Hz
    unsigned mMillisPerFrame = 0;            // 1000 / mRefreshRate
    ToloString mErrorString;

    NativeDisplay() = default;
    NativeDisplay(const NativeDisplay&) = delete;
    NativeDisplay& operator=(const NativeDisplay&) = delete;
    virtual ~NativeDisplay();

    virtual bool Is3DRecommended();
    // The image widgets are drawn on; null before the display is set up.
    virtual Image* GetScreenImage();

    // The name of a DisplayResult; "RESULT_UNKNOWN" for 7 and anything unlisted.
    static std::string ResultToString(int result);

    // Has the 3D interface (when there is one) drop the image's textures.
    void Remove3DData(MemoryImage* image);
};

} // namespace Tolo
