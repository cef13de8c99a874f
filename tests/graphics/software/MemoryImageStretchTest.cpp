/*
 * Checks MemoryImage's stretched draws. It covers the plain and mirrored clip helpers, which cut
 * the destination rectangle to the clip and carry the cut back to fractional source positions,
 * then StretchBlt on its fast nearest path and its filtered path. The cases run from early exits
 * (an empty destination, a source rectangle reaching past the image, a non-white colour on the
 * fast path), through 1:1 and doubled copies, to filter weights worked by hand. Each case draws
 * into a fixture image and compares raw words read through Pixel or GetBits, with borders checked
 * for spill.
 */
#include "SoftwareImageFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

namespace {

// Builds an opaque word holding only green; g is meant to lie in 0..255, since a larger value
// would spill into the red byte.
std::uint32_t OpaqueGreen(std::uint32_t g) { return 0xFF000000 | g << 8; }

} // namespace

TEST(MemoryImageStretchTest, ClipHelperKeepsSubPixelSourcePositions) {
    struct Case {
        const char* name;
        TRect<int> src, clip, dest;
        bool mirror;
        bool expectedAnswer;
        // Source results stay fractional, so a cut destination column maps to part of a source
        // column.
        TRect<double> expectedSrc;
        TRect<int> expectedDest;
    };
    const Case cases[] = {
        {"inside", {0, 0, 10, 10}, {0, 0, 100, 100}, {10, 10, 20, 20}, false, true, {0, 0, 10, 10}, {10, 10, 20, 20}},
        // kx = 0.5: cutting 5 columns on the left removes 2.5 source columns.
        {"cut left",
         {0, 0, 10, 10},
         {15, 0, 100, 100},
         {10, 10, 20, 20},
         false,
         true,
         {2.5, 0, 7.5, 10},
         {15, 10, 15, 20}},
        // Mirrored, the same cut on the destination's left removes source columns on the right.
        {"mirror cut left",
         {0, 0, 10, 10},
         {15, 0, 100, 100},
         {10, 10, 20, 20},
         true,
         true,
         {0, 0, 7.5, 10},
         {15, 10, 15, 20}},
        {"mirror cut right",
         {0, 0, 10, 10},
         {0, 0, 25, 100},
         {10, 10, 20, 20},
         true,
         true,
         {2.5, 0, 7.5, 10},
         {10, 10, 15, 20}},
        {"clipped away", {0, 0, 10, 10}, {0, 0, 5, 5}, {10, 10, 20, 20}, false, false, {}, {}},
        // No area: no finite scale, answered without dividing.
        {"zero width", {0, 0, 10, 10}, {0, 0, 100, 100}, {10, 10, 0, 20}, false, false, {}, {}},
        {"zero height", {0, 0, 10, 10}, {0, 0, 100, 100}, {10, 10, 20, 0}, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        TRect<double> src;
        TRect<int> dest;
        // The mirrored helper is used when the case asks for a mirror; both write their answer
        // into src and dest.
        const bool answer = c.mirror ? MemoryImage::StretchBltMirrorClipHelper(c.src, c.clip, c.dest, src, dest)
                                     : MemoryImage::StretchBltClipHelper(c.src, c.clip, c.dest, src, dest);
        ASSERT_EQ(answer, c.expectedAnswer) << c.name;
        // On a false answer, src and dest are not checked.
        if (!answer)
            continue;
        EXPECT_EQ(src, c.expectedSrc) << c.name;
        EXPECT_EQ(dest, c.expectedDest) << c.name;
    }
}

TEST(MemoryImageStretchTest, ZeroSizedDestinationDrawsNothing) {
    auto source = MakeImage(2, 2, 0xFFFFFFFFu);
    auto dest = MakeImage(4, 4, 0xFF000000u);
    const int changes = dest->mBitsChangedCount;
    // The destination has zero width: nothing is counted as changed, yet the source is still
    // marked drawn.
    dest->StretchBlt(source.get(), TRect<int>(1, 1, 0, 3), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 4, 4), Color::White,
                     DRAW_MODE_NORMAL, false);
    EXPECT_EQ(dest->mBitsChangedCount, changes);
    EXPECT_TRUE(source->mDrawn);
}

TEST(MemoryImageStretchTest, SourceRectangleOutsideTheImageDrawsNothing) {
    auto source = MakeImage(2, 2, 0xFFFFFFFFu);
    // Each rectangle reaches one column or row past the 2 by 2 source, or starts before it. Both
    // the filtered and the fast path must leave every destination word as it was.
    for (const TRect<int>& src : {TRect<int>(-1, 0, 2, 2), TRect<int>(1, 0, 2, 2), TRect<int>(0, 1, 2, 2)}) {
        for (bool fast : {false, true}) {
            auto dest = MakeImage(4, 4, 0xFF000000u);
            dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), src, TRect<int>(0, 0, 4, 4), Color::White,
                             DRAW_MODE_NORMAL, fast);
            for (int i = 0; i < 16; ++i)
                ASSERT_EQ(dest->GetBits()[i], 0xFF000000u) << src.mX << "," << src.mY << " fast " << fast;
        }
    }
}

TEST(MemoryImageStretchTest, FastStretchOneToOneBlendsInPlace) {
    // Opaque, half and clear source pixels over opaque black, through the white blend.
    const std::vector<std::uint32_t> words = {0xFF102030, 0x80FF0000, 0x00FFFFFF, 0xFF00FF00};
    auto source = MakeImage(2, 2, words);
    auto dest = MakeImage(4, 4, 0xFF000000u);
    // A 2 by 2 to 2 by 2 fast stretch at (1, 1), so each source word blends into exactly one
    // destination word.
    dest->StretchBlt(source.get(), TRect<int>(1, 1, 2, 2), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 4, 4), Color::White,
                     DRAW_MODE_NORMAL, true);
    // w = a over an opaque destination: (0x10 * 255) >> 8 = 0x0F, 0x20 -> 0x1F, 0x30 -> 0x2F.
    EXPECT_EQ(Pixel(*dest, 1, 1), 0xFF0F1F2Fu);
    // a = 128: red (255 * 128) >> 8 = 127.
    EXPECT_EQ(Pixel(*dest, 2, 1), 0xFF7F0000u);
    // The clear source word leaves black.
    EXPECT_EQ(Pixel(*dest, 1, 2), 0xFF000000u);
    // Opaque green 255 comes out 254 through the same (c * 255) >> 8, since w = a = 255 over an
    // opaque destination.
    EXPECT_EQ(Pixel(*dest, 2, 2), 0xFF00FE00u);
    EXPECT_EQ(Pixel(*dest, 0, 0), 0xFF000000u);
}

TEST(MemoryImageStretchTest, FastStretchDrawsOnlyWithWhite) {
    auto source = MakeImage(2, 2, 0xFFFFFFFFu);
    auto dest = MakeImage(4, 4, 0xFF000000u);
    const int changes = dest->mBitsChangedCount;
    // A red colour on the fast path: no word is written, yet one change is counted.
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 4, 4),
                     Color(255, 0, 0), DRAW_MODE_NORMAL, true);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(dest->GetBits()[i], 0xFF000000u);
    EXPECT_EQ(dest->mBitsChangedCount, changes + 1);
}

TEST(MemoryImageStretchTest, FastStretchDoublesEachPixel) {
    const std::vector<std::uint32_t> words = {0xFF0000FF, 0xFF00FF00};
    auto source = MakeImage(2, 1, words);
    auto dest = MakeImage(4, 2, 0u);
    // A 2 by 1 source stretched to 4 by 2, so each source word fills a 2 by 2 block.
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 2), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 4, 2), Color::White,
                     DRAW_MODE_NORMAL, true);
    // Over a transparent destination w = 255: 0xFF becomes 0xFE.
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(Pixel(*dest, 0, y), 0xFF0000FEu);
        EXPECT_EQ(Pixel(*dest, 1, y), 0xFF0000FEu);
        EXPECT_EQ(Pixel(*dest, 2, y), 0xFF00FE00u);
        EXPECT_EQ(Pixel(*dest, 3, y), 0xFF00FE00u);
    }
}

TEST(MemoryImageStretchTest, FilteredStretchWeighsBy257AcrossAnd256Down) {
    struct Case {
        const char* name;
        int srcWidth, srcHeight;
        std::vector<std::uint32_t> greens;
        int destWidth, destHeight;
        std::vector<std::uint32_t> expectedGreens;
    };
    // Output over opaque black: A = 255 writes with k = 1, channel (f * 255) >> 8.
    const Case cases[] = {
        // Across 2 -> 3: step 0.5; weights (257, 0), (128, 129), (257, 0 on the last column).
        // Green 200: (129 * 200 * 256) >> 16 = 100 -> 99; (257 * 200 * 256) >> 16 = 200 -> 199.
        {"enlarge across", 2, 1, {0, 200}, 3, 1, {0, 99, 199}},
        // Down 2 -> 3: rows weighted (256, 0), (128, 128), (256, 0) after 257 across.
        // (128 * 257 * 200) >> 16 = 100 -> 99; (256 * 257 * 200) >> 16 = 200 -> 199.
        {"enlarge down", 1, 2, {0, 200}, 1, 3, {0, 99, 199}},
        // Across 3 -> 2: scale 2/3, full weight 171; the middle column splits 85 / 85.
        // Cell 1: 85 * 90 = 7650 -> (7650 * 256) >> 16 = 29 -> 28.
        // Cell 2: 85 * 90 + 171 * 180 = 38430 -> 150 -> 149. Alpha (256 * 255 * 256) >> 16 = 255.
        {"shrink across", 3, 1, {0, 90, 180}, 2, 1, {28, 149}},
        // 1:1: (255 * 257 * 256) >> 16 = 255 -> 254.
        {"one to one", 2, 1, {255, 255}, 2, 1, {254, 254}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> words;
        for (std::uint32_t g : c.greens)
            words.push_back(OpaqueGreen(g));
        auto source = MakeImage(c.srcWidth, c.srcHeight, words);
        // A one-pixel black border round the drawn area shows that nothing is written outside it.
        auto dest = MakeImage(c.destWidth + 2, c.destHeight + 2, 0xFF000000u);
        // The draw uses a non-white colour and additive mode; the expected words show that neither
        // has any effect on this path.
        dest->StretchBlt(source.get(), TRect<int>(1, 1, c.destWidth, c.destHeight),
                         TRect<int>(0, 0, c.srcWidth, c.srcHeight), TRect<int>(0, 0, c.destWidth + 2, c.destHeight + 2),
                         Color(10, 20, 30, 40), DRAW_MODE_ADDITIVE, false);
        std::vector<std::uint32_t> got;
        for (int y = 0; y < c.destHeight; ++y)
            for (int x = 0; x < c.destWidth; ++x)
                got.push_back(Pixel(*dest, x + 1, y + 1));
        std::vector<std::uint32_t> expected;
        for (std::uint32_t g : c.expectedGreens)
            expected.push_back(OpaqueGreen(g));
        EXPECT_EQ(got, expected) << c.name << " (the colour and the mode are not used)";
        EXPECT_EQ(Pixel(*dest, 0, 0), 0xFF000000u) << c.name;
        EXPECT_EQ(Pixel(*dest, c.destWidth + 1, c.destHeight + 1), 0xFF000000u) << c.name;
    }
}

TEST(MemoryImageStretchTest, FilteredStretchOfOpaqueSourceStaysOpaqueOverTransparent) {
    // An opaque white 3 by 3 enlarged to 7 by 5 over transparent black. Every alpha byte must come
    // out 255, whatever the filter weights.
    auto source = MakeImage(3, 3, 0xFFFFFFFFu);
    auto dest = MakeImage(7, 5, 0u);
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 7, 5), TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 7, 5), Color::White,
                     DRAW_MODE_NORMAL, false);
    for (int i = 0; i < 35; ++i)
        ASSERT_EQ(dest->GetBits()[i] >> 24, 0xFFu) << i;
}
