// The abstract display: owns the screen, knows its pixel format (read by every
// display-format blitter and cache) and owns the 3D renderer interface.
#pragma once

#include "core/ToloString.h"

#include <cstdint>

namespace Tolo {

class MemoryImage;
class ToloAppBase;
class X3DInterface;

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
    ToloString mErrorString;

    NativeDisplay() = default;
    NativeDisplay(const NativeDisplay&) = delete;
    NativeDisplay& operator=(const NativeDisplay&) = delete;
    virtual ~NativeDisplay();

    // Has the 3D interface (when there is one) drop the image's textures.
    void Remove3DData(MemoryImage* image);
};

} // namespace Tolo
