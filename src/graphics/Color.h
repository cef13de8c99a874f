// The one colour type of the renderer: four signed components, packed as 0xAARRGGBB.
// Components are 0..255 by convention; nothing clamps them.
#pragma once

#include <cstdint>

namespace Tolo {

// A colour record laid out in memory as blue, green, red, alpha.
struct ToloRGBA {
    std::uint8_t b;
    std::uint8_t g;
    std::uint8_t r;
    std::uint8_t a;
};

class Color {
public:
    int mRed;
    int mGreen;
    int mBlue;
    int mAlpha;

    static const Color Black;
    static const Color White;

    constexpr Color() : mRed(0), mGreen(0), mBlue(0), mAlpha(255) {}
    constexpr Color(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue), mAlpha(255) {}
    constexpr Color(int red, int green, int blue, int alpha) : mRed(red), mGreen(green), mBlue(blue), mAlpha(alpha) {}
    // From 0xAARRGGBB; an alpha byte of 0 reads as opaque so that a plain 0xRRGGBB works.
    constexpr Color(int packed)
        : mRed((packed >> 16) & 0xFF), mGreen((packed >> 8) & 0xFF), mBlue(packed & 0xFF),
          mAlpha(((packed >> 24) & 0xFF) == 0 ? 255 : ((packed >> 24) & 0xFF)) {}
    // Red, green and blue from the low 24 bits of rgb (its top byte is ignored).
    constexpr Color(int rgb, int alpha)
        : mRed((rgb >> 16) & 0xFF), mGreen((rgb >> 8) & 0xFF), mBlue(rgb & 0xFF), mAlpha(alpha) {}
    constexpr Color(const ToloRGBA& rgba) : mRed(rgba.r), mGreen(rgba.g), mBlue(rgba.b), mAlpha(rgba.a) {}
    // Three bytes or three integers: red, green, blue; opaque.
    explicit Color(const unsigned char* rgb) : mRed(rgb[0]), mGreen(rgb[1]), mBlue(rgb[2]), mAlpha(255) {}
    explicit Color(const int* rgb) : mRed(rgb[0]), mGreen(rgb[1]), mBlue(rgb[2]), mAlpha(255) {}

    int GetRed() const { return mRed; }
    int GetGreen() const { return mGreen; }
    int GetBlue() const { return mBlue; }
    int GetAlpha() const { return mAlpha; }

    // 0 red, 1 green, 2 blue, 3 alpha. Any other index gives a shared scratch integer
    // (writable, but part of no colour), or 0 on a constant colour.
    int& operator[](int index);
    int operator[](int index) const;

    // The components shifted into place as they are, without masking.
    int ToInt() const;
    ToloRGBA ToRGBA() const;

    bool operator==(const Color& c) const {
        return mRed == c.mRed && mGreen == c.mGreen && mBlue == c.mBlue && mAlpha == c.mAlpha;
    }
    bool operator!=(const Color& c) const { return !(*this == c); }
};

// Constant-initialised, so they hold their values before any other static code runs.
inline constexpr Color Color::Black{0, 0, 0, 255};
inline constexpr Color Color::White{255, 255, 255, 255};

} // namespace Tolo
