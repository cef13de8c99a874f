// Stretched native blits on 8-8-8 and 5-6-5 / 5-5-5 surfaces, each word worked out by hand
// from the nearest-pixel stepping and the blend formulas.
#include "../NativeImageTestSupport.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

// A plain software source of the given words (row by row).
std::unique_ptr<MemoryImage> MakeSource(int width, int height, const std::vector<std::uint32_t>& words) {
    auto image = std::make_unique<MemoryImage>(static_cast<ToloAppBase*>(nullptr));
    image->SetBits(words.data(), width, height, true);
    return image;
}

// Ten opaque columns whose blue is 8 x column: 5-bit blue equals the column.
std::unique_ptr<MemoryImage> MakeRamp() {
    std::vector<std::uint32_t> words;
    for (std::uint32_t i = 0; i < 10; ++i)
        words.push_back(0xFF000000u | (i * 8));
    return MakeSource(10, 1, words);
}

std::uint32_t RampWord(Layout layout, int column) {
    // Opaque normal white adds the whole word: 32 bits keep the alpha byte.
    return layout == Layout::k888 ? 0xFF000000u | static_cast<std::uint32_t>(column * 8)
                                  : static_cast<std::uint32_t>(column);
}

class NativeStretchLayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(NativeStretchLayoutTest, TenColumnsOntoTwentyRepeatEachColumnTwice) {
    FormatDisplay display(GetParam());
    auto dest = MakeFilled(&display, 20, 1, 0xFF000000);
    auto source = MakeRamp();
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 20, 1), TRect<int>(0, 0, 10, 1), TRect<int>(0, 0, 20, 1),
                     Color::White, DRAW_MODE_NORMAL, true);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(SurfacePixel(*dest, x, 0), RampWord(GetParam(), x / 2)) << "x " << x;
    EXPECT_EQ(dest->mBits, nullptr); // the surface is the only copy now
}

TEST_P(NativeStretchLayoutTest, MirrorClippedOnTheRightLosesSourceColumnsOnTheLeft) {
    FormatDisplay display(GetParam());
    auto dest = MakeFilled(&display, 20, 1, 0xFF000000);
    auto source = MakeRamp();
    // Five destination pixels cut on the right: 5 x 0.5 source pixels off the left, S.x = 2.5.
    dest->StretchBltMirror(source.get(), TRect<int>(0, 0, 20, 1), TRect<int>(0, 0, 10, 1), TRect<int>(0, 0, 15, 1),
                           Color::White, DRAW_MODE_NORMAL, false);
    // Rightmost drawn column 14 shows trunc(2.5) = 2; each step left adds half a column.
    const int expected[15] = {9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2};
    for (int x = 0; x < 15; ++x)
        EXPECT_EQ(SurfacePixel(*dest, x, 0), RampWord(GetParam(), expected[x])) << "x " << x;
    const std::uint32_t black = GetParam() == Layout::k888 ? 0xFF000000u : 0u;
    for (int x = 15; x < 20; ++x)
        EXPECT_EQ(SurfacePixel(*dest, x, 0) & 0xFFFFFF, black & 0xFFFFFF) << "x " << x;
}

TEST_P(NativeStretchLayoutTest, MirrorClippedOnTheLeftLosesSourceColumnsOnTheRight) {
    FormatDisplay display(GetParam());
    auto dest = MakeFilled(&display, 20, 1, 0xFF000000);
    auto source = MakeRamp();
    dest->StretchBltMirror(source.get(), TRect<int>(0, 0, 20, 1), TRect<int>(0, 0, 10, 1), TRect<int>(4, 0, 16, 1),
                           Color::White, DRAW_MODE_NORMAL, true);
    // S.x = 0, S.w = 8: column 19 shows 0, column 4 shows 7.
    for (int x = 4; x < 20; ++x)
        EXPECT_EQ(SurfacePixel(*dest, x, 0), RampWord(GetParam(), (19 - x) / 2)) << "x " << x;
}

INSTANTIATE_TEST_SUITE_P(Layouts, NativeStretchLayoutTest, testing::Values(Layout::k888, Layout::k565, Layout::k555),
                         [](const testing::TestParamInfo<Layout>& info) { return LayoutName(info.param); });

struct StretchCase {
    const char* name;
    Layout layout;
    bool mirror;
    std::uint32_t dest;   // ARGB of every destination pixel (opaque)
    std::uint32_t source; // ARGB of the one source pixel, stretched onto 2 x 2
    Color color;
    int drawMode;
    std::uint32_t expected; // native word of every covered pixel, or of the untouched one
};

class NativeStretchFormulaTest : public testing::TestWithParam<StretchCase> {};

TEST_P(NativeStretchFormulaTest, EveryCoveredPixelGetsItsFormula) {
    const StretchCase& c = GetParam();
    FormatDisplay display(c.layout);
    auto dest = MakeFilled(&display, 3, 3, c.dest);
    ASSERT_TRUE(dest->GenerateDDSurface());
    const std::uint32_t outside = SurfacePixel(*dest, 2, 2);
    auto source = MakeSource(1, 1, {c.source});
    const TRect<int> destRect(0, 0, 2, 2);
    if (c.mirror)
        dest->StretchBltMirror(source.get(), destRect, TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 3, 3), c.color,
                               c.drawMode, true);
    else
        dest->StretchBlt(source.get(), destRect, TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 3, 3), c.color, c.drawMode,
                         true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(SurfacePixel(*dest, x, y), c.expected) << x << "," << y;
    EXPECT_EQ(SurfacePixel(*dest, 2, 2), outside);
}

const Color kHalfWhite(255, 255, 255, 128);
const Color kClearWhite(255, 255, 255, 0);

INSTANTIATE_TEST_SUITE_P(
    Formulas, NativeStretchFormulaTest,
    testing::Values(
        // Normal white: w (premultiplied, A = 128: red 0x80) + d x (256 - A) >> 8; 32 bits keep A on top.
        StretchCase{"White32", Layout::k888, false, 0xFFFFFFFF, 0x80FF0000, Color::White, DRAW_MODE_NORMAL, 0x80FF7F7F},
        StretchCase{"White565", Layout::k565, true, 0xFFFFFFFF, 0x80FF0000, Color::White, DRAW_MODE_NORMAL, 0xFBEF},
        StretchCase{"White555", Layout::k555, false, 0xFFFFFFFF, 0x80FF0000, Color::White, DRAW_MODE_NORMAL, 0x7DEF},
        // Alpha 0 leaves the pixel (an opaque 32-bit surface word has a top byte of 0).
        StretchCase{"ClearSource32", Layout::k888, false, 0xFFFFFFFF, 0x00FF0000, Color::White, DRAW_MODE_NORMAL,
                    0x00FFFFFF},
        StretchCase{"ClearSource565", Layout::k565, true, 0xFFFFFFFF, 0x00FF0000, Color::White, DRAW_MODE_NORMAL,
                    0xFFFF},
        // Colour alpha 0: a' = 0 skips the pixel; additive adds nothing.
        StretchCase{"ClearColour32", Layout::k888, false, 0xFF102030, 0xFFFFFFFF, kClearWhite, DRAW_MODE_NORMAL,
                    0x00102030},
        StretchCase{"ClearColourAdd565", Layout::k565, false, 0xFF081008, 0xFFFFFFFF, kClearWhite, DRAW_MODE_ADDITIVE,
                    0x0881},
        // Colourised normal: red factor 255, a' = 128: (0x800000 x 255) >> 8 keeps 0x7F in red.
        StretchCase{"Colour32", Layout::k888, true, 0xFF000000, 0x80FFFFFF, Color(255, 0, 0, 255), DRAW_MODE_NORMAL,
                    0x7F0000},
        // Additive saturates at 255, 31 / 63 / 31, 31 / 31 / 31.
        StretchCase{"AddSaturates32", Layout::k888, false, 0xFF808080, 0xFFC0C0C0, Color::White, DRAW_MODE_ADDITIVE,
                    0xFFFFFF},
        StretchCase{"AddSaturates565", Layout::k565, true, 0xFF808080, 0xFFC0C0C0, Color::White, DRAW_MODE_ADDITIVE,
                    0xFFFF},
        StretchCase{"AddSaturates555", Layout::k555, false, 0xFF808080, 0xFFC0C0C0, Color::White, DRAW_MODE_ADDITIVE,
                    0x7FFF},
        StretchCase{"AddRed565", Layout::k565, false, 0xFF081008, 0xFFFF0000, Color::White, DRAW_MODE_ADDITIVE, 0xF881},
        // Any mode but normal is additive; half-alpha white: k = 128, 200 x 128 >> 8 = 100.
        StretchCase{"OtherModeAdds32", Layout::k888, false, 0xFF000000, 0xFFC8C8C8, kHalfWhite, 7, 0x646464},
        // A black colour adds nothing to a non-zero word.
        StretchCase{"AddBlack32", Layout::k888, true, 0xFF102030, 0xFFFFFFFF, Color(0, 0, 0, 255), DRAW_MODE_ADDITIVE,
                    0x102030}),
    [](const testing::TestParamInfo<StretchCase>& info) { return std::string(info.param.name); });

TEST(NativeStretch, PalettisedSourceSelectsItsWordThroughTheIndex) {
    FormatDisplay display(Layout::k565);
    auto dest = MakeFilled(&display, 4, 1, 0xFF000000);
    auto source = MakeSource(2, 1, {0xFFFF0000, 0xFF0000FF});
    ASSERT_TRUE(source->Palletize());
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 4, 1), Color::White,
                     DRAW_MODE_NORMAL, true);
    const std::uint32_t expected[4] = {0xF800, 0xF800, 0x001F, 0x001F};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(SurfacePixel(*dest, x, 0), expected[x]) << "x " << x;
}

TEST(NativeStretch, NothingHappensOutsideTheClipOrWithoutArea) {
    FormatDisplay display(Layout::k888);
    auto source = MakeSource(1, 1, {0xFFFFFFFF});
    const TRect<int> dests[] = {{10, 10, 2, 2}, {0, 0, 0, 2}, {0, 0, 2, -1}};
    for (const TRect<int>& destRect : dests) {
        auto dest = MakeFilled(&display, 3, 3, 0xFF000000);
        dest->StretchBlt(source.get(), destRect, TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 3, 3), Color::White,
                         DRAW_MODE_NORMAL, true);
        dest->StretchBltMirror(source.get(), destRect, TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 3, 3), Color::White,
                               DRAW_MODE_NORMAL, true);
        EXPECT_EQ(dest->mSurface, nullptr);
        ASSERT_NE(dest->mBits, nullptr);
        EXPECT_EQ(dest->mBits[0], 0xFF000000u);
    }
}

TEST(NativeStretch, FilteredOntoATranslucentImageKeepsItsWords) {
    FormatDisplay display(Layout::k888);
    auto dest = MakeImage(&display, 2, 1, {0xFF000000, 0x80000000});
    auto source = MakeSource(1, 1, {0xFFFFFFFF});
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 2, 1), Color::White,
                     DRAW_MODE_NORMAL, false);
    EXPECT_EQ(dest->mSurface, nullptr);
    ASSERT_NE(dest->mBits, nullptr);
    // The MemoryImage operation drew on the words: white over black, white over half alpha.
    EXPECT_GE(dest->mBits[0] & 0xFF, 0xFEu);
    EXPECT_GT(dest->mBits[1] >> 24, 0x80u);
}

TEST(NativeStretch, FilteredOntoAnOpaqueImageDrawsOnTheSurface) {
    FormatDisplay display(Layout::k565);
    auto dest = MakeFilled(&display, 4, 1, 0xFF000000);
    auto source = MakeSource(1, 1, {0xFFFFFFFF});
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 4, 1), Color::White,
                     DRAW_MODE_NORMAL, false);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(SurfacePixel(*dest, x, 0), 0xFFFFu) << "x " << x;
    EXPECT_EQ(dest->mBits, nullptr);
}

TEST(NativeStretch, SurfaceRouteCopiesEqualSizesExactlyAndScalesLikeTheLoops) {
    FormatDisplay display(Layout::k888);
    auto source = MakeImage(&display, 2, 2, {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C});
    ASSERT_TRUE(source->GenerateDDSurface());
    auto same = MakeFilled(&display, 2, 2, 0xFF000000);
    same->StretchBlt(source.get(), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 2, 2), Color::White,
                     DRAW_MODE_NORMAL, true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(SurfacePixel(*same, x, y) & 0xFFFFFF, SurfacePixel(*source, x, y) & 0xFFFFFF);

    auto doubled = MakeFilled(&display, 4, 4, 0xFF000000);
    doubled->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 4, 4),
                        Color::White, DRAW_MODE_NORMAL, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(SurfacePixel(*doubled, x, y) & 0xFFFFFF, SurfacePixel(*source, x / 2, y / 2) & 0xFFFFFF);
}

TEST(NativeStretch, SurfaceRouteWithATruncatedEmptySourceStillSamples) {
    // Clip leaves one destination pixel of a 1 -> 4 stretch: S.w = 0.25 truncates to 0.
    FormatDisplay display(Layout::k565);
    auto source = MakeImage(&display, 1, 1, {0xFFFFFFFF});
    ASSERT_TRUE(source->GenerateDDSurface());
    auto dest = MakeFilled(&display, 4, 4, 0xFF000000);
    dest->StretchBlt(source.get(), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 1, 1), TRect<int>(3, 3, 1, 1), Color::White,
                     DRAW_MODE_NORMAL, true);
    EXPECT_EQ(SurfacePixel(*dest, 3, 3), 0xFFFFu);
    EXPECT_EQ(SurfacePixel(*dest, 2, 2), 0u);
}

} // namespace
