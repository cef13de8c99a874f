// Exact palettes for images of few colours: each pixel word becomes an index into a table
// of at most 256 distinct words.
#pragma once

#include <cstdint>

namespace Tolo {

// Fills palette with the distinct words of bits in order of first appearance and one
// index per pixel. False as soon as a 257th distinct word occurs; indices and palette are
// then only partly written.
bool Quantize8Bit(const std::uint32_t* bits, int width, int height, unsigned char* indices, std::uint32_t* palette);

} // namespace Tolo
