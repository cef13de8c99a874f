/*
 * Checks MemoryImage's rotated and transformed draws against hand-worked words. BltF is traced at
 * angle zero and with a translucent source. BltRotatedClipHelper is checked for turning and
 * clipping the destination box, and BltRotated for leaving the image alone when the box misses the
 * clip or the source is clear. A seeded random run checks that turned draws read only from the
 * source rectangle. BltMatrix and BltTrianglesTex each count one change without writing a pixel.
 */
#include "SoftwareImageFixture.h"
#include "core/ToloMatrix3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Tolo;

namespace {

// A quarter turn in radians; with it the 10 by 4 box comes out 4 wide and 10 tall.
constexpr double kHalfPi = 1.5707963267948966;

} // namespace

TEST(MemoryImageRotateTest, AngleZeroSamplesEachPixelWithWeight254) {
    // du = 65536, dv = 0, u = 0: the span runs from i = 1 to W - 2 and rows stop before H - 1.
    // w00 = 65534, a00 = (255 * 65534) >> 16 = 254 >= 251: channel (254 * 255) >> 8 = 253.
    for (std::uint32_t background : {0u, 0xFF000000u}) {
        auto source = MakeImage(4, 3, 0xFFFFFFFFu);
        auto dest = MakeImage(6, 5, background);
        // The 4 by 3 source is placed at (1, 1) with the whole destination as clip. By the span
        // limits traced above, only x 2..3 on rows 1..2 are written.
        dest->BltF(source.get(), 1, 1, TRect<int>(0, 0, 4, 3), TRect<int>(0, 0, 6, 5), Color::White, DRAW_MODE_NORMAL);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool drawn = (x == 2 || x == 3) && (y == 1 || y == 2);
                EXPECT_EQ(Pixel(*dest, x, y), drawn ? 0xFFFDFDFDu : background) << x << "," << y;
            }
    }
}

TEST(MemoryImageRotateTest, TranslucentSampleMergesPremultiplied) {
    // Source alpha 128: a00 = (128 * 65534) >> 16 = 127 <= 250. Over transparent: k = 129,
    // q = (129 * 256) >> 8 = 129, n = 127; red (256 * ((127 * 200) >> 8)) / 127 = (256 * 99) / 127 = 199,
    // alpha n - 1 = 126. Over opaque black: q = 0, n = 256, red 99, alpha 255.
    struct Case {
        std::uint32_t background;
        std::uint32_t expected;
    };
    // A transparent and an opaque black background, each with the word traced in the comment
    // above.
    for (const Case& c : {Case{0u, 0x7EC70000u}, Case{0xFF000000u, 0xFF630000u}}) {
        auto source = MakeImage(3, 3, 0x80C80000u);
        auto dest = MakeImage(3, 3, c.background);
        dest->BltF(source.get(), 0, 0, TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 3, 3), Color::White, DRAW_MODE_NORMAL);
        EXPECT_EQ(Pixel(*dest, 1, 0), c.expected);
    }
}

TEST(MemoryImageRotateTest, ClipHelperTurnsTheBoxAboutTheCentre) {
    float x = 20, y = 20;
    TRect<double> box;
    // The box turns about its (5, 2) centre placed at (20, 20), that is about (25, 22). A box 4
    // wide and 10 tall round that point has its corner at (23, 17).
    ASSERT_TRUE(MemoryImage::BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(0, 0, 100, 100), kHalfPi,
                                                  box, 5, 2));
    EXPECT_NEAR(box.mX, 23, 1e-4);
    EXPECT_NEAR(box.mY, 17, 1e-4);
    EXPECT_NEAR(box.mWidth, 4, 1e-4);
    EXPECT_NEAR(box.mHeight, 10, 1e-4);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);

    // Cut by the clip, and nothing left outside it.
    ASSERT_TRUE(
        MemoryImage::BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(0, 0, 25, 100), 0, box, 0, 0));
    // A clip ending at x 25 keeps 5 of the box's 10 columns.
    EXPECT_EQ(box, TRect<double>(20, 20, 5, 4));
    // A clip ending at x 20 leaves the box no width, so the helper answers false.
    EXPECT_FALSE(
        MemoryImage::BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(0, 0, 20, 100), 0, box, 0, 0));
}

TEST(MemoryImageRotateTest, NothingToDrawLeavesTheImageUnchanged) {
    auto source = MakeImage(4, 4, 0xFFFFFFFFu);
    auto clear = MakeImage(4, 4, 0x00FFFFFFu);
    auto dest = MakeImage(8, 8, 0xFF000000u);
    const int changes = dest->mBitsChangedCount;
    // Outside the clip: not even BitsChanged.
    dest->BltRotated(source.get(), 20, 20, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White,
                     DRAW_MODE_NORMAL, 0.3, 2, 2);
    EXPECT_EQ(dest->mBitsChangedCount, changes);
    // A fully transparent neighbourhood (A = 0) leaves every pixel.
    dest->BltRotated(clear.get(), 2, 2, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 8, 8), Color::White, DRAW_MODE_NORMAL,
                     0.3, 2, 2);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(dest->GetBits()[i], 0xFF000000u);
}

TEST(MemoryImageRotateTest, TurnedDrawsReadOnlyInsideTheSourceRectangle) {
    // A red 6 by 5 rectangle inside a bright green frame: a tap outside the rectangle would
    // bring green into the picture.
    const int w = 10, h = 9;
    std::vector<std::uint32_t> words(w * h, 0xFF00FF00u);
    for (int y = 2; y < 7; ++y)
        for (int x = 2; x < 8; ++x)
            words[y * w + x] = 0xFFFF0000u;
    auto source = MakeImage(w, h, words);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(-7, 7);
    std::uniform_real_distribution<float> place(-4, 30);
    // Each round draws in both modes at a random place and angle, with the colour alternating by
    // round. Neither the red rectangle nor the empty destination carries green, so any green bit
    // found below can only come from a frame word.
    for (int n = 0; n < 300; ++n) {
        auto dest = MakeImage(32, 32, 0u);
        for (int mode : {DRAW_MODE_NORMAL, DRAW_MODE_ADDITIVE})
            dest->BltRotated(source.get(), place(random), place(random), TRect<int>(2, 2, 6, 5),
                             TRect<int>(0, 0, 32, 32), n % 2 ? Color::White : Color(200, 100, 50, 180), mode,
                             angle(random), 3, 2.5f);
        for (int i = 0; i < 32 * 32; ++i)
            ASSERT_EQ(dest->GetBits()[i] & 0xFF00u, 0u) << "draw " << n << " pixel " << i;
    }
}

TEST(MemoryImageRotateTest, MatrixAndTrianglesPutNoPixelButCountAChange) {
    auto source = MakeImage(4, 4, 0xFFFFFFFFu);
    auto dest = MakeImage(8, 8, 0xFF000000u);
    ToloMatrix3 matrix;
    matrix.LoadIdentity();
    const int changes = dest->mBitsChangedCount;
    dest->BltMatrix(source.get(), 4, 4, matrix, TRect<int>(0, 0, 8, 8), Color::White, DRAW_MODE_NORMAL,
                    TRect<int>(0, 0, 4, 4), true);
    const TriVertex triangle[1][3] = {{{0, 0, 0, 0, 0xFFFFFFFF}, {8, 0, 1, 0, 0xFFFFFFFF}, {0, 8, 0, 1, 0xFFFFFFFF}}};
    auto texture = MakeImage(4, 4, 0xFFFFFFFFu);
    dest->BltTrianglesTex(texture.get(), triangle, 1, TRect<int>(0, 0, 8, 8), Color::White, DRAW_MODE_NORMAL, 0, 0,
                          false);
    // Each of the two draws counts one change although no pixel moves, and both images they read
    // are marked drawn.
    EXPECT_EQ(dest->mBitsChangedCount, changes + 2);
    EXPECT_TRUE(source->mDrawn);
    EXPECT_TRUE(texture->mDrawn);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(dest->GetBits()[i], 0xFF000000u);
}
