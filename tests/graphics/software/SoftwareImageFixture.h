// Small software images filled with one word, for the primitive tests.
#pragma once

#include "graphics/MemoryImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolo {

// Makes heap-owned software images with no application, either width x height copies of one word
// or a caller's row-by-row words, set through SetBits; Pixel reads a word back by row and column.
inline std::unique_ptr<MemoryImage> MakeImage(int width, int height, std::uint32_t fill) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    const std::vector<std::uint32_t> words(static_cast<size_t>(width) * height, fill);
    image->SetBits(words.data(), width, height, true);
    return image;
}

inline std::unique_ptr<MemoryImage> MakeImage(int width, int height, const std::vector<std::uint32_t>& words) {
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(words.data(), width, height, true);
    return image;
}

// Row-major index y x mWidth + x, so x must stay below mWidth and y below the height.
inline std::uint32_t Pixel(MemoryImage& image, int x, int y) { return image.GetBits()[y * image.mWidth + x]; }

} // namespace Tolo
