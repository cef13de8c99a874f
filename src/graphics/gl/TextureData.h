// How an image is cut into power-of-two texture pieces: the limits OpenGL reports (shared
// by every image) and the size rule, plus what one image's grid was built for.
#pragma once

#include <cstdint>

namespace Tolo {

class MemoryImage;

class TextureData {
public:
    static int mMaxTextureWidth;
    static int mMaxTextureHeight;
    static int mMinTextureWidth;
    static int mMinTextureHeight;
    // Largest ratio of a piece's long side to its short side.
    static int mMaxTextureAspectRatio;

    // Sides of the good-size table; the largest piece side is at most this.
    static constexpr int kGoodSizeCount = 1024;
    // Sides a piece may be from the table before a smaller power of two wastes less.
    static constexpr int kMaxWastedTexels = 64;

    int mBuiltWidth = 0;
    int mBuiltHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    int mPieceWidth = 64;
    int mPieceHeight = 64;
    int mBuiltBitsChangedCount = 0;
    // The image's extent in piece units.
    float mMaxU = 0.0f;
    float mMaxV = 0.0f;
    // 0 until the grid is built, then 1 (32-bit ARGB pieces).
    int mPixelFormat = 0;
    std::uint32_t mBuiltFlags = 0;

    TextureData() = default;
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;
    virtual ~TextureData();

    // Maximum sides at most 1024, minimum sides at least 1.
    static void ClampTextureSizes();
    // Replaces width and height by a piece size for them. Edge pieces (the last column or
    // row) take the next power of two; full pieces a table size that wastes few texels.
    static void GetBestTextureDimensions(int& width, int& height, bool isEdge, bool usePow2, unsigned long imageFlags);
    // The good-size table's entry for a side of 0..1023.
    static int GoodTextureSize(int side);
    static int NextPowerOfTwo(int side);

    // The grid no longer matches the image's size, pixels or flags.
    bool IsStale(const MemoryImage& image) const;
};

} // namespace Tolo
