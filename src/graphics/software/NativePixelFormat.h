// The display's pixel format as the native drawers read it: per channel (red, green,
// blue) a mask, a shift, a bit count and a clamp table, plus the row addressing of a
// locked surface. Internal to the native image files.
#pragma once

#include "graphics/Color.h"
#include "graphics/NativeDisplay.h"

#include <algorithm>
#include <cstdint>

namespace Tolo {

// Shifts that give 0 for a count of 32 or more (undefined in C++), and shift the other
// way for a negative count.
inline std::uint32_t ShiftRight(std::uint32_t value, int count);
inline std::uint32_t ShiftLeft(std::uint32_t value, int count) {
    if (count < 0)
        return ShiftRight(value, -count);
    return count >= 32 ? 0u : value << count;
}
inline std::uint32_t ShiftRight(std::uint32_t value, int count) {
    if (count < 0)
        return ShiftLeft(value, -count);
    return count >= 32 ? 0u : value >> count;
}

// Colour components are 0..255 by convention but never clamped by their makers.
inline std::uint32_t ColorComponent(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

struct NativePixelFormat {
    int bitsPerPixel = 32;
    std::uint32_t mask[3] = {};
    int shift[3] = {};
    int bits[3] = {};
    const int* clamp[3] = {};

    explicit NativePixelFormat(const NativeDisplay& display)
        : bitsPerPixel(display.mBitsPerPixel), mask{display.mRedMask, display.mGreenMask, display.mBlueMask},
          shift{display.mRedShift, display.mGreenShift, display.mBlueShift}, bits{display.mRedBits, display.mGreenBits,
                                                                                  display.mBlueBits},
          clamp{display.mRedClampTable, display.mGreenClampTable, display.mBlueClampTable} {}

    bool Is16() const { return bitsPerPixel == 16; }
    bool HasClampTables() const { return clamp[0] != nullptr && clamp[1] != nullptr && clamp[2] != nullptr; }

    // An ARGB word in this format: each channel keeps its top bits; alpha is dropped.
    std::uint32_t FromARGB(std::uint32_t argb) const {
        static constexpr int kTop[3] = {24, 16, 8};
        std::uint32_t native = 0;
        for (int c = 0; c < 3; ++c)
            native |= ShiftLeft(ShiftRight(argb, kTop[c] - bits[c]), shift[c]) & mask[c];
        return native;
    }
    // A native pixel as an opaque ARGB word; each channel's low bits stay zero.
    std::uint32_t ToARGB(std::uint32_t native) const {
        std::uint32_t argb = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t value = ShiftLeft(ShiftRight(native, shift[c]), 8 - bits[c]) & 0xFF;
            argb |= value << (16 - 8 * c);
        }
        return argb;
    }
    // The colour at full strength: OR over channels of ((mask * component) >> 8) & mask.
    std::uint32_t Scaled(const Color& color) const {
        const std::uint32_t cc[3] = {ColorComponent(color.mRed), ColorComponent(color.mGreen),
                                     ColorComponent(color.mBlue)};
        std::uint32_t out = 0;
        for (int c = 0; c < 3; ++c)
            out |= ((mask[c] * cc[c]) >> 8) & mask[c];
        return out;
    }
    // A clamp-table lookup of a channel sum, safe for any index.
    std::uint32_t Clamp(int c, std::uint32_t index) const {
        const std::uint32_t max = ShiftRight(mask[c], shift[c]);
        if (clamp[c] == nullptr)
            return std::min(index, max);
        return static_cast<std::uint32_t>(clamp[c][std::min(index, 2 * max)]);
    }
};

// A colour added onto native pixels: each channel's share (alpha-weighted, cut to the
// channel's bits) is added to the pixel's channel and clamped through the format's table.
class AdditiveColor {
public:
    AdditiveColor(const NativePixelFormat& format, const Color& color) : mFormat(format) {
        const std::uint32_t a = ColorComponent(color.mAlpha);
        const std::uint32_t cc[3] = {ColorComponent(color.mRed), ColorComponent(color.mGreen),
                                     ColorComponent(color.mBlue)};
        for (int c = 0; c < 3; ++c)
            mAdd[c] = ShiftRight(a * cc[c] / 255, 8 - format.bits[c]);
    }
    std::uint32_t AddTo(std::uint32_t pixel) const {
        std::uint32_t out = 0;
        for (int c = 0; c < 3; ++c)
            out |= ShiftLeft(mFormat.Clamp(c, ShiftRight(pixel & mFormat.mask[c], mFormat.shift[c]) + mAdd[c]),
                             mFormat.shift[c]);
        return out;
    }

private:
    const NativePixelFormat& mFormat;
    std::uint32_t mAdd[3];
};

// A locked surface, addressed row by row through the pitch.
class SurfaceRows {
public:
    SurfaceRows(void* bits, int pitch, bool is16)
        : mBits(static_cast<unsigned char*>(bits)), mPitch(pitch), mIs16(is16) {}
    std::uint32_t Get(int x, int y) const {
        if (mIs16)
            return Row16(y)[x];
        return Row32(y)[x];
    }
    void Set(int x, int y, std::uint32_t value) const {
        if (mIs16)
            Row16(y)[x] = static_cast<std::uint16_t>(value);
        else
            Row32(y)[x] = value;
    }
    // Rows are pitch / 2 or pitch / 4 units apart (divided toward zero).
    std::uint16_t* Row16(int y) const {
        return reinterpret_cast<std::uint16_t*>(mBits) + static_cast<long>(y) * (mPitch / 2);
    }
    std::uint32_t* Row32(int y) const {
        return reinterpret_cast<std::uint32_t*>(mBits) + static_cast<long>(y) * (mPitch / 4);
    }

private:
    unsigned char* mBits;
    int mPitch;
    bool mIs16;
};

// Packed forms of 5-6-5 and 5-5-5: green moved to the upper half-word so one
// multiplication scales all three channels.
constexpr std::uint32_t kPacked565 = 0x07E0F81F;
constexpr std::uint32_t kPacked555 = 0x03E07C1F;
constexpr std::uint32_t kGreenMask565 = 0x07E0;
constexpr std::uint32_t kGreenMask555 = 0x03E0;

// The packing mask for a 16-bit format, or 0 when its green mask is neither layout's.
inline std::uint32_t PackedMask(const NativePixelFormat& format) {
    if (!format.Is16())
        return 0;
    if (format.mask[1] == kGreenMask565)
        return kPacked565;
    if (format.mask[1] == kGreenMask555)
        return kPacked555;
    return 0;
}
inline std::uint32_t Spread(std::uint32_t v, std::uint32_t packed) { return ((v & 0xFFFF) | (v << 16)) & packed; }
inline std::uint32_t Fold(std::uint32_t t) { return ((t >> 16) | t) & 0xFFFF; }

} // namespace Tolo
