// Hue, saturation and lightness of 0xAARRGGBB pixel words on the integer 0..255 scales the
// game recolours with (grey items, coloured trophies, rainbow text).
#pragma once

#include <cstdint>

namespace Tolo {

// Shifts count words in hue, saturation and lightness; alpha is kept. src and dst may be
// the same buffer. A lightness shift of +255 makes any colour white and -255 black.
void HSLShift(const std::uint32_t* src, std::uint32_t* dst, int count, int dHue, int dSat, int dLum);

// 0xFF, L, S, H: the hue of a word whose red is largest and green equals blue is 0, not 256.
std::uint32_t RGBToHSLWord(int r, int g, int b);
// 0xFFRRGGBB from hue, saturation and lightness, without range checks of the lightness.
std::uint32_t HSLToRGBWord(int h, int s, int l);

} // namespace Tolo
