#include "SoftwareImageFixture.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

struct FillCase {
    const char* name;
    std::uint32_t dest;
    Color color;
    std::uint32_t expected;
};

} // namespace

// Alpha-destination blend: A = da + k(255 - da)/255, w = 255k/A, channel = (c w + d (256 - w)) >> 8.
TEST(MemoryImageFillTest, FillRectBlendsOverAnyDestination) {
    const FillCase cases[] = {
        // A = 128, w = 255: red (255 * 255) >> 8 = 254.
        {"half red over transparent", 0x00000000, Color(255, 0, 0, 128), 0x80FE0000},
        // A = 255, w = 128: red (255 * 128) >> 8 = 127.
        {"half red over opaque black", 0xFF000000, Color(255, 0, 0, 128), 0xFF7F0000},
        // Opaque colours replace the word exactly.
        {"opaque over anything", 0x12345678, Color(10, 20, 30, 255), 0xFF0A141E},
        // da = 128, k = 64: A = 128 + 64*127/255 = 159, w = 64*255/159 = 102;
        // red (200*102 + 0*154) >> 8 = 79, blue (0*102 + 100*154) >> 8 = 60.
        {"quarter over half", 0x80000064, Color(200, 0, 0, 64), 0x9F4F003C},
    };
    for (const FillCase& c : cases) {
        auto image = MakeImage(3, 3, c.dest);
        image->FillRect(TRect<int>(1, 1, 1, 1), c.color, DRAW_MODE_NORMAL);
        EXPECT_EQ(Pixel(*image, 1, 1), c.expected) << c.name;
        EXPECT_EQ(Pixel(*image, 0, 0), c.dest) << c.name << ": outside the rectangle";
        EXPECT_EQ(Pixel(*image, 2, 1), c.dest) << c.name << ": outside the rectangle";
    }
}

TEST(MemoryImageFillTest, AdditiveFillBlendsNormallyAndClearMakesTransparent) {
    auto image = MakeImage(2, 1, 0xFF000000);
    image->FillRect(TRect<int>(0, 0, 1, 1), Color(255, 0, 0, 128), DRAW_MODE_ADDITIVE);
    EXPECT_EQ(Pixel(*image, 0, 0), 0xFF7F0000u);

    const int changes = image->mBitsChangedCount;
    image->ClearRect(TRect<int>(1, 0, 1, 1));
    EXPECT_EQ(Pixel(*image, 1, 0), 0u);
    EXPECT_EQ(Pixel(*image, 0, 0), 0xFF7F0000u);
    EXPECT_EQ(image->mBitsChangedCount, changes + 1);
}

TEST(MemoryImageFillTest, CoverageWeighsEveryPixelOfASpan) {
    // Coverage grid at (2, 1), 3 wide: row 1 holds 0, 255, 128.
    const unsigned char coverage[] = {0, 255, 128, 9, 9, 9};
    const Span span{1, 2, 3};
    auto transparent = MakeImage(6, 3, 0u);
    transparent->FillScanLinesWithCoverage(&span, 1, Color(255, 0, 0), DRAW_MODE_NORMAL, coverage, 2, 1, 3, 2);
    // cov 0: k = (2 * 255) >> 8 = 1, so A = 1, w = 255: a barely visible red (254).
    EXPECT_EQ(Pixel(*transparent, 2, 1), 0x01FE0000u);
    // cov 255: k = (257 * 255) >> 8 = 255.
    EXPECT_EQ(Pixel(*transparent, 3, 1), 0xFFFE0000u);
    // cov 128: k = (130 * 255) >> 8 = 129, A = 129, w = 255.
    EXPECT_EQ(Pixel(*transparent, 4, 1), 0x81FE0000u);
    EXPECT_EQ(Pixel(*transparent, 5, 1), 0u);
    EXPECT_EQ(Pixel(*transparent, 2, 0), 0u);

    // Over opaque black, cov 0 with k = 1 gives w = 1: red (255 * 1) >> 8 = 0.
    auto black = MakeImage(6, 3, 0xFF000000);
    black->FillScanLinesWithCoverage(&span, 1, Color(255, 0, 0), DRAW_MODE_NORMAL, coverage, 2, 1, 3, 2);
    EXPECT_EQ(Pixel(*black, 2, 1), 0xFF000000u);
    // cov 128, k = 129: red (255 * 129) >> 8 = 128.
    EXPECT_EQ(Pixel(*black, 4, 1), 0xFF800000u);
}
