// The selection outline's mask: the source's alpha, widened by a 3 x 3 maximum.
#include "game/items/DrawingHelpers.h"

#include "graphics/MemoryImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Tolo {

namespace {
constexpr int kPaletteSize = 256;
// Only a neighbourhood this opaque or more spreads the outline.
constexpr int kGrowThreshold = 63;

// The alpha of source pixel (x, y); 0 outside the source.
int SourceAlpha(MemoryImage* source, const std::uint32_t* bits, int x, int y) {
    if (x < 0 || y < 0 || x >= source->mWidth || y >= source->mHeight)
        return 0;
    const long index = static_cast<long>(y) * source->mWidth + x;
    const std::uint32_t pixel = bits != nullptr ? bits[index] : source->mColorTable[source->mColorIndices[index]];
    return static_cast<int>(pixel >> 24);
}

// One widening pass: each inner pixel of the written buffer takes the largest index of its
// 3 x 3 neighbourhood in the read buffer when that is above the threshold, else keeps its own.
void GrowPass(const unsigned char* read, unsigned char* write, int width, int height) {
    for (int y = 1; y <= height - 2; ++y) {
        for (int x = 1; x <= width - 2; ++x) {
            int largest = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const unsigned char* row = read + static_cast<long>(y + dy) * width + x;
                largest =
                    std::max({largest, static_cast<int>(row[-1]), static_cast<int>(row[0]), static_cast<int>(row[1])});
            }
            if (largest > kGrowThreshold)
                write[static_cast<long>(y) * width + x] = static_cast<unsigned char>(largest);
        }
    }
}

MemoryImage* NewMask(int width, int height) {
    MemoryImage* mask = new MemoryImage();
    mask->Create(width, height);
    mask->SetImageMode(true, true);
    SetupOutlinePal(mask);
    return mask;
}
} // namespace

void SetupOutlinePal(MemoryImage* image) {
    delete[] image->mColorTable;
    delete[] image->mColorIndices;
    image->mColorTable = new std::uint32_t[kPaletteSize];
    for (int i = 0; i < kPaletteSize; ++i)
        image->mColorTable[i] = (static_cast<std::uint32_t>(i) << 24) | 0xFFFFFFu;
    const long count = static_cast<long>(image->mWidth) * image->mHeight;
    image->mColorIndices = new unsigned char[static_cast<size_t>(std::max(count, 1L))]();
    image->BitsChanged();
}

MemoryImage* CreateOutlineImage(MemoryImage* source, const Color&, int thickness, const TRect<int>* rect) {
    TRect<int> area = rect != nullptr ? *rect : TRect<int>(0, 0, source->mWidth, source->mHeight);
    // Sizes below zero would place the copy outside the buffers.
    area.mWidth = std::max(area.mWidth, 0);
    area.mHeight = std::max(area.mHeight, 0);
    const int t = std::max(thickness, 0);
    const int width = area.mWidth + 2 * t;
    const int height = area.mHeight + 2 * t;

    std::unique_ptr<MemoryImage> a(NewMask(width, height));
    std::unique_ptr<MemoryImage> b(NewMask(width, height));

    const bool palettised = source->mColorTable != nullptr && source->mColorIndices != nullptr;
    const std::uint32_t* bits = palettised ? nullptr : source->GetBits();
    for (int y = 0; y < area.mHeight; ++y) {
        unsigned char* row = b->mColorIndices + static_cast<long>(t + y) * width + t;
        for (int x = 0; x < area.mWidth; ++x)
            row[x] = static_cast<unsigned char>(SourceAlpha(source, bits, area.mX + x, area.mY + y));
    }

    // No pass at thickness 2 (the plain copy, b) or at 1 (still blank, a).
    MemoryImage* read = b.get();
    MemoryImage* write = a.get();
    MemoryImage* result = t == 2 ? b.get() : a.get();
    for (int pass = 0; pass < t - 2; ++pass) {
        GrowPass(read->mColorIndices, write->mColorIndices, width, height);
        result = write;
        std::swap(read, write);
    }
    result->BitsChanged();
    return result == a.get() ? a.release() : b.release();
}

} // namespace Tolo
