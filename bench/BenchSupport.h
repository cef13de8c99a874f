// Shared by the drawing benchmarks: a display of a chosen depth with no window, and pixel
// words premultiplied for pixman.
#pragma once

#include "graphics/SDLDisplay.h"

#include <cstdint>
#include <vector>

namespace Tolo {
namespace bench {

// A display whose format (8-8-8 or 5-6-5) is set by hand: no window is needed.
class BenchDisplay : public SDLDisplay {
public:
    explicit BenchDisplay(bool is16) : SDLDisplay(nullptr) {
        mBitsPerPixel = is16 ? 16 : 32;
        mRedMask = is16 ? 0xF800 : 0xFF0000;
        mGreenMask = is16 ? 0x07E0 : 0xFF00;
        mBlueMask = is16 ? 0x001F : 0xFF;
        mRedShift = is16 ? 11 : 16;
        mGreenShift = is16 ? 5 : 8;
        mBlueShift = 0;
        ComputeChannelBits();
        PostInit();
    }
};

// ARGB words with each colour channel multiplied by alpha, rounded: pixman's a8r8g8b8.
inline std::vector<std::uint32_t> Premultiplied(const std::vector<std::uint32_t>& words) {
    std::vector<std::uint32_t> out(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t a = words[i] >> 24;
        const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out[i] = a << 24 | mul((words[i] >> 16) & 0xFF) << 16 | mul((words[i] >> 8) & 0xFF) << 8 | mul(words[i] & 0xFF);
    }
    return out;
}

} // namespace bench
} // namespace Tolo
