/*
 * Picks the piece size used when an image is cut into textures, from limits shared by every image
 * and a good-size table built on first use. GetBestTextureDimensions rounds each side to a power
 * of two, or to the table's choice for full pieces. It then clamps the side between the shared
 * minimum and maximum and widens the short side to keep the aspect limit. IsStale compares what an
 * image's grid was built for with the image as it is now.
 */
#include "graphics/gl/TextureData.h"

#include "graphics/ImageTypes.h"
#include "graphics/MemoryImage.h"

#include <algorithm>
#include <array>

namespace Tolo {

// Until OpenGL reports its limits every piece is 64 by 64.
int TextureData::mMaxTextureWidth = 64;
int TextureData::mMaxTextureHeight = 64;
int TextureData::mMinTextureWidth = 64;
int TextureData::mMinTextureHeight = 64;
int TextureData::mMaxTextureAspectRatio = 1;

namespace {

constexpr int kLargestPieceSide = TextureData::kGoodSizeCount;

bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

std::array<int, TextureData::kGoodSizeCount> BuildGoodSizeTable() {
    std::array<int, TextureData::kGoodSizeCount> table{};
    for (int i = 0; i < TextureData::kGoodSizeCount; ++i) {
        const int p = TextureData::NextPowerOfTwo(i);
        // Example: side 100 rounds to 128 and wastes 28 texels, so 128 is kept; side 0 gives 1.
        if (p - i <= TextureData::kMaxWastedTexels) {
            table[i] = p;
            continue;
        }
        // Halve until the side splits into whole pieces and a small or power-of-two rest.
        int v = p / 2;
        // Example: side 300 (512 would waste 212) tries 256, leaving 44, so 256 is kept. Side 400
        // tries 256 (rest 144), then 128 (rest 16), so 128 is kept. At v = 1 the rest is 0, so the
        // loop always ends.
        while (!(i % v < TextureData::kMaxWastedTexels || IsPowerOfTwo(i % v)))
            v /= 2;
        table[i] = v;
    }
    return table;
}

int FitSide(int side, int maximum, bool useTable) {
    side = std::max(side, 0);
    if (side >= maximum)
        return maximum;
    // Example with maximum 512: side 300 gives 256 from the table, or 512 as a plain power of two.
    if (useTable && side < TextureData::kGoodSizeCount)
        return TextureData::GoodTextureSize(side);
    return TextureData::NextPowerOfTwo(side);
}

// Doubles the short side until the long one is at most ratio times as long.
void LimitAspect(int longSide, int& shortSide, int ratio) {
    shortSide = std::max(shortSide, 1);
    ratio = std::max(ratio, 1);
    // Example: long 256, short 16 and ratio 4 double 16 to 32 and then to 64, where 64 * 4 no
    // longer falls short of 256. The wide multiply keeps shortSide * ratio from overflowing int.
    while (static_cast<long long>(longSide) > static_cast<long long>(shortSide) * ratio)
        shortSide *= 2;
}

} // namespace

TextureData::~TextureData() = default;

void TextureData::ClampTextureSizes() {
    mMaxTextureWidth = std::min(mMaxTextureWidth, kLargestPieceSide);
    mMaxTextureHeight = std::min(mMaxTextureHeight, kLargestPieceSide);
    mMinTextureWidth = std::max(mMinTextureWidth, 1);
    mMinTextureHeight = std::max(mMinTextureHeight, 1);
}

int TextureData::NextPowerOfTwo(int side) {
    int p = 1;
    while (p < side)
        p *= 2;
    return p;
}

int TextureData::GoodTextureSize(int side) {
    // Built on first use, once per process.
    static const std::array<int, kGoodSizeCount> table = BuildGoodSizeTable();
    return table[std::clamp(side, 0, kGoodSizeCount - 1)];
}

void TextureData::GetBestTextureDimensions(int& width, int& height, bool isEdge, bool usePow2,
                                           unsigned long imageFlags) {
    // The 64 by 64 flag wins over every limit, including the minimum and aspect rules.
    if ((imageFlags & IMAGE_FLAG_64X64) != 0) {
        width = 64;
        height = 64;
        return;
    }
    if (usePow2) {
        const bool useTable = !isEdge && (imageFlags & IMAGE_FLAG_MIN_SUBDIVIDE) == 0;
        width = FitSide(width, mMaxTextureWidth, useTable);
        height = FitSide(height, mMaxTextureHeight, useTable);
    } else {
        width = std::min(width, mMaxTextureWidth);
        height = std::min(height, mMaxTextureHeight);
    }
    width = std::max(width, mMinTextureWidth);
    height = std::max(height, mMinTextureHeight);
    if (width > height)
        LimitAspect(width, height, mMaxTextureAspectRatio);
    else if (height > width)
        LimitAspect(height, width, mMaxTextureAspectRatio);
}

bool TextureData::IsStale(const MemoryImage& image) const {
    return mPixelFormat == 0 || image.mWidth != mBuiltWidth || image.mHeight != mBuiltHeight ||
           image.mBitsChangedCount != mBuiltBitsChangedCount || image.mTextureFlags != mBuiltFlags;
}

} // namespace Tolo
