// Rotated native blits worked out by hand from the span rules and the bilinear weights.
#include "../NativeImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

struct RotateCase {
    const char* name;
    Layout layout;
    std::uint32_t white; // an opaque white pixel drawn at coverage 254
    std::uint32_t red;   // an opaque red one
};

class NativeRotateTest : public testing::TestWithParam<RotateCase> {};

// Angle 0 at (1, 1): box columns 1..8 and rows 0..8 are written, each from its own
// source pixel at weight 65534, so the coverage is 254 and 255 becomes 254 x 255 >> 8 = 253
// on 32 bits and stays at the top on 5-6-5 / 5-5-5 (64770 >> 11 = 31, >> 10 = 63).
TEST_P(NativeRotateTest, AngleZeroWritesTheInnerColumnsAndRowsFromTheirOwnPixels) {
    const RotateCase& c = GetParam();
    FormatDisplay display(c.layout);
    auto dest = MakeFilled(&display, 12, 12, 0xFF000000);
    std::vector<std::uint32_t> words(100, 0xFFFFFFFF);
    words[4 * 10 + 3] = 0xFFFF0000;
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    source.SetBits(words.data(), 10, 10, true);
    dest->BltRotated(&source, 1, 1, TRect<int>(0, 0, 10, 10), TRect<int>(0, 0, 12, 12), Color::White, DRAW_MODE_NORMAL,
                     0.0, 0, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool written = x >= 2 && x <= 9 && y >= 1 && y <= 9;
            std::uint32_t expected = written ? c.white : 0;
            if (x == 4 && y == 5)
                expected = c.red;
            EXPECT_EQ(SurfacePixel(*dest, x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(dest->mBits, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, NativeRotateTest,
                         testing::Values(RotateCase{"888", Layout::k888, 0xFDFDFD, 0xFD0000},
                                         RotateCase{"565", Layout::k565, 0xFFFF, 0xF800},
                                         RotateCase{"555", Layout::k555, 0x7FFF, 0x7C00}),
                         [](const testing::TestParamInfo<RotateCase>& info) { return std::string(info.param.name); });

struct PixelCase {
    const char* name;
    Layout layout;
    std::uint32_t surface; // native word under the sample before the draw
    std::uint32_t source;  // ARGB of every source pixel
    Color color;
    int drawMode;
    std::uint32_t expected;
};

class NativeRotatePixelTest : public testing::TestWithParam<PixelCase> {};

TEST_P(NativeRotatePixelTest, OneSampleFollowsItsRow) {
    const PixelCase& c = GetParam();
    FormatDisplay display(c.layout);
    auto dest = MakeFilled(&display, 4, 4, 0xFF000000);
    SetSurfacePixel(*dest, 1, 0, c.surface);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> words(9, c.source);
    source.SetBits(words.data(), 3, 3, true);
    // A 3 x 3 source at the origin draws box pixel (1, 0) and (1, 1) only.
    dest->BltRotated(&source, 0, 0, TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 4, 4), c.color, c.drawMode, 0.0, 0, 0);
    EXPECT_EQ(SurfacePixel(*dest, 1, 0), c.expected);
}

const Color kClear(255, 255, 255, 0);

INSTANTIATE_TEST_SUITE_P(
    Formulas, NativeRotatePixelTest,
    testing::Values(
        // A = 0 writes the old colour back, its top byte cleared.
        PixelCase{"ClearWritesBack32", Layout::k888, 0xFF102030, 0x00FFFFFF, Color::White, DRAW_MODE_NORMAL, 0x102030},
        PixelCase{"ClearColour565", Layout::k565, 0x1234, 0xFFFFFFFF, kClear, DRAW_MODE_NORMAL, 0x1234},
        // Colourised, alpha 255: coverage (255 x 254) >> 8 = 253; red sum 253 x 0xFF0000 >> 8 then
        // x 256 >> 24 gives 252 (253 x 255 = 64515, >> 8 = 252).
        PixelCase{"ColourRed32", Layout::k888, 0, 0xFFFFFFFF, Color(255, 0, 0, 255), DRAW_MODE_NORMAL, 0xFC0000},
        // Additive white saturates each channel.
        PixelCase{"AddSaturates32", Layout::k888, 0x808080, 0xFFC0C0C0, Color::White, DRAW_MODE_ADDITIVE, 0xFFFFFF},
        PixelCase{"AddSaturates565", Layout::k565, 0x8410, 0xFFC0C0C0, Color::White, DRAW_MODE_ADDITIVE, 0xFFFF},
        // Colour alpha 0 adds nothing.
        PixelCase{"AddClear555", Layout::k555, 0x1234, 0xFFFFFFFF, kClear, 5, 0x1234}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(NativeRotate, QuarterTurnHasNoStepAcross) {
    EXPECT_EQ(static_cast<int>(std::cos(M_PI / 2) * 65536), 0);
    EXPECT_EQ(static_cast<int>(std::sin(M_PI / 2) * 65536), 65536);
    // Drawn all the same, without reading outside the source.
    FormatDisplay display(Layout::k565);
    auto dest = MakeFilled(&display, 12, 12, 0xFF000000);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> words(100, 0xFFFFFFFF);
    source.SetBits(words.data(), 10, 10, true);
    dest->BltRotated(&source, 1, 1, TRect<int>(0, 0, 10, 10), TRect<int>(0, 0, 12, 12), Color::White, DRAW_MODE_NORMAL,
                     M_PI / 2, 5, 5);
    int written = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            written += SurfacePixel(*dest, x, y) == 0xFFFF;
    EXPECT_GT(written, 0);
}

TEST(NativeRotate, OutsideTheClipOrOntoTranslucentKeepsTheWords) {
    FormatDisplay display(Layout::k888);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> words(9, 0xFFFFFFFF);
    source.SetBits(words.data(), 3, 3, true);
    auto opaque = MakeFilled(&display, 4, 4, 0xFF000000);
    opaque->BltRotated(&source, 20, 20, TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 4, 4), Color::White, DRAW_MODE_NORMAL,
                       0.3, 0, 0);
    EXPECT_EQ(opaque->mSurface, nullptr);
    EXPECT_NE(opaque->mBits, nullptr);
    auto translucent = MakeFilled(&display, 4, 4, 0x80000000);
    translucent->BltRotated(&source, 0, 0, TRect<int>(0, 0, 3, 3), TRect<int>(0, 0, 4, 4), Color::White,
                            DRAW_MODE_NORMAL, 0.0, 0, 0);
    EXPECT_EQ(translucent->mSurface, nullptr);
    ASSERT_NE(translucent->mBits, nullptr);
}

// The 8-8-8 screen has a blend of its own; a 32-bit screen with red and blue swapped goes
// through the general one. The same turned, translucent and tinted pictures over the same
// background must give the same channels on both, clear corners included.
TEST(NativeRotate, TheEightBitLayoutBlendsAsTheGeneralOne) {
    FormatDisplay rgb(Layout::k888);
    FormatDisplay bgr(Layout::k888);
    bgr.mRedMask = 0xFF, bgr.mBlueMask = 0xFF0000;
    bgr.mRedShift = 0, bgr.mBlueShift = 16;
    bgr.ComputeChannelBits();
    bgr.PostInit();
    // Both screens are given the same ARGB words; a native word of one is the other's with
    // its outer channels swapped.
    const auto swap = [](std::uint32_t w) { return (w & 0xFF00) | ((w >> 16) & 0xFF) | ((w & 0xFF) << 16); };
    std::vector<std::uint32_t> picture(16 * 12);
    std::vector<std::uint32_t> ground(24 * 24);
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (std::uint32_t& word : picture)
        word = (next() % 3 == 0) ? next() & 0x00FFFFFF : next(); // a third of the texels clear
    for (std::uint32_t& word : ground)
        word = next() | 0xFF000000u;
    for (const Color& color : {Color::White, Color(200, 90, 30, 160), Color(255, 255, 255, 77)}) {
        for (double rot : {0.0, 0.3, -1.1}) {
            SCOPED_TRACE(std::to_string(rot) + " " + std::to_string(color.ToInt()));
            MemoryImage source(static_cast<ToloAppBase*>(nullptr));
            source.SetBits(picture.data(), 16, 12, true);
            auto a = MakeImage(&rgb, 24, 24, ground);
            auto b = MakeImage(&bgr, 24, 24, ground);
            for (auto* dest : {a.get(), b.get()})
                dest->BltRotated(&source, 4.3f, 5.6f, TRect<int>(0, 0, 16, 12), TRect<int>(0, 0, 24, 24), color,
                                 DRAW_MODE_NORMAL, rot, 8.0f, 6.0f);
            int differing = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x)
                    differing += (SurfacePixel(*a, x, y) & 0xFFFFFF) != swap(SurfacePixel(*b, x, y));
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace
