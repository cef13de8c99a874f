// Records and flag bits handed to the image primitives and the texture tiling.
#pragma once

#include <cstdint>

namespace Tolo {

// One horizontal run of pixels.
struct Span {
    int mY;
    int mX;
    int mWidth;
};

// A triangle corner: position, texture coordinates and an ARGB colour word
// (how the colour is used is up to each triangle primitive).
struct TriVertex {
    float x;
    float y;
    float u;
    float v;
    std::uint32_t color;
};

// Bits of an image's texture flags word, read by the 3D path only.
enum ImageFlags : std::uint32_t {
    IMAGE_FLAG_NONE = 0,
    IMAGE_FLAG_MIN_SUBDIVIDE = 1, // fewer, larger texture pieces
    IMAGE_FLAG_64X64 = 2,         // every texture piece is 64 by 64
    IMAGE_FLAG_A4R4G4B4 = 4,
    IMAGE_FLAG_A8R8G8B8 = 8,
};

} // namespace Tolo
