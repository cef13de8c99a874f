// Pixel arithmetic shared by the software fills, lines and transformed blits.
#pragma once

#include "graphics/Color.h"

#include <algorithm>
#include <cstdint>

namespace Tolo {
namespace PixelBlend {

// Components are 0..255 by convention but never clamped by Color; out-of-range values
// would divide by zero or index past the clamp table.
inline std::uint32_t Component(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

// The colour as a word with every component forced into 0..255.
inline std::uint32_t ColorWord(const Color& color) {
    return Component(color.mAlpha) << 24 | Component(color.mRed) << 16 | Component(color.mGreen) << 8 |
           Component(color.mBlue);
}

// Colour word c (its alpha ignored) over d with weight k (0..255), onto a destination that may
// carry alpha. Unlike the image blits, each channel's sum is shifted once.
inline std::uint32_t OverAlphaDest(std::uint32_t d, std::uint32_t c, std::uint32_t k) {
    if (k == 0)
        return d;
    const std::uint32_t da = d >> 24;
    const std::uint32_t a = da + (k * (255 - da)) / 255;
    const std::uint32_t w = (k * 255) / a;
    const std::uint32_t r = (((c & 0xFF0000) * w + (d & 0xFF0000) * (256 - w)) >> 8) & 0xFF0000;
    const std::uint32_t g = (((c & 0xFF00) * w + (d & 0xFF00) * (256 - w)) >> 8) & 0xFF00;
    const std::uint32_t b = (((c & 0xFF) * w + (d & 0xFF) * (256 - w)) >> 8) & 0xFF;
    return a << 24 | r | g | b;
}

} // namespace PixelBlend
} // namespace Tolo
