// Native fills and lines without a window, worked out by hand from the formulas.
#include "NativeImageTestSupport.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

struct FillCase {
    const char* name;
    Layout layout;
    std::uint32_t dest; // ARGB before the fill
    Color color;
    int drawMode;
    std::uint32_t expected; // native word, by hand
};

class NativeFillCaseTest : public testing::TestWithParam<FillCase> {};

TEST_P(NativeFillCaseTest, FillsWithItsFormula) {
    const FillCase& c = GetParam();
    FormatDisplay display(c.layout);
    auto image = MakeFilled(&display, 4, 3, c.dest);
    ASSERT_TRUE(image->GenerateDDSurface());
    const std::uint32_t outside = SurfacePixel(*image, 0, 0);
    image->FillRect(TRect<int>(1, 1, 2, 2), c.color, c.drawMode);
    EXPECT_EQ(SurfacePixel(*image, 1, 1), c.expected);
    EXPECT_EQ(SurfacePixel(*image, 2, 2), c.expected);
    EXPECT_EQ(SurfacePixel(*image, 0, 0), outside);
    EXPECT_EQ(SurfacePixel(*image, 3, 2), outside);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, NativeFillCaseTest,
    testing::Values(
        FillCase{"OpaqueWhite565", Layout::k565, 0xFF000000, Color::White, DRAW_MODE_NORMAL, 0xFFFF},
        // No rounding term on 32 bits: 255 is stored as 254.
        FillCase{"OpaqueWhite32", Layout::k888, 0xFF000000, Color::White, DRAW_MODE_NORMAL, 0x00FEFEFE},
        FillCase{"OpaqueWhite555", Layout::k555, 0xFF000000, Color::White, DRAW_MODE_NORMAL, 0x7FFF},
        // Premultiplied with rounding 128 on 16 bits (gives 128) and 127 on 32 bits (gives 127).
        FillCase{"HalfWhite565", Layout::k565, 0xFF000000, Color(255, 255, 255, 128), DRAW_MODE_NORMAL, 0x7BEF},
        FillCase{"HalfWhite32", Layout::k888, 0xFF000000, Color(255, 255, 255, 128), DRAW_MODE_NORMAL, 0x7F7F7F},
        FillCase{"HalfWhiteOnWhite32", Layout::k888, 0xFFFFFFFF, Color(255, 255, 255, 128), DRAW_MODE_NORMAL, 0xFEFEFE},
        // Alpha 0 leaves a 5-6-5 pixel as it was.
        FillCase{"AlphaZero565", Layout::k565, 0xFF10448C, Color(255, 0, 0, 0), DRAW_MODE_NORMAL, 0x1231},
        FillCase{"AddWhiteOnWhite565", Layout::k565, 0xFFFFFFFF, Color::White, DRAW_MODE_ADDITIVE, 0xFFFF},
        FillCase{"AddWhiteOnWhite32", Layout::k888, 0xFFFFFFFF, Color::White, DRAW_MODE_ADDITIVE, 0xFFFFFF},
        FillCase{"AddBlack565", Layout::k565, 0xFF081008, Color(0, 0, 0), DRAW_MODE_ADDITIVE, 0x0881},
        FillCase{"AddRed565", Layout::k565, 0xFF081008, Color(255, 0, 0), DRAW_MODE_ADDITIVE, 0xF881},
        FillCase{"AddHalfRed32", Layout::k888, 0xFF102030, Color(255, 0, 0, 128), DRAW_MODE_ADDITIVE, 0x902030},
        FillCase{"OtherMode", Layout::k888, 0xFF102030, Color::White, 5, 0x102030}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

struct CoverageCase {
    const char* name;
    std::uint32_t dest;
    Color color;
    unsigned char coverage;
    int drawMode;
    std::uint32_t expected; // 32-bit native word
};

class NativeCoverageTest : public testing::TestWithParam<CoverageCase> {};

TEST_P(NativeCoverageTest, WeighsByCoveragePlusOne) {
    const CoverageCase& c = GetParam();
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 4, 2, c.dest);
    ASSERT_TRUE(image->GenerateDDSurface());
    const std::uint32_t outside = SurfacePixel(*image, 0, 0);
    const Span span{1, 1, 2};
    // The coverage buffer covers (1, 1) .. (2, 1).
    const unsigned char coverage[2] = {c.coverage, c.coverage};
    image->FillScanLinesWithCoverage(&span, 1, c.color, c.drawMode, coverage, 1, 1, 2, 1);
    EXPECT_EQ(SurfacePixel(*image, 1, 1), c.expected);
    EXPECT_EQ(SurfacePixel(*image, 2, 1), c.expected);
    EXPECT_EQ(SurfacePixel(*image, 0, 0), outside);
    EXPECT_EQ(SurfacePixel(*image, 3, 1), outside);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, NativeCoverageTest,
    testing::Values(
        // Full coverage at full alpha weighs 255, not 256: 254 red keeps to 253.
        CoverageCase{"FullIs255", 0xFF000000, Color(255, 0, 0), 255, DRAW_MODE_NORMAL, 0xFD0000},
        CoverageCase{"Half", 0xFFFFFFFF, Color(0, 0, 0), 128, DRAW_MODE_NORMAL, 0x7F7F7F},
        CoverageCase{"HalfAlpha", 0xFFFFFFFF, Color(0, 0, 0, 128), 255, DRAW_MODE_NORMAL, 0x7F7F7F},
        CoverageCase{"None", 0xFF405060, Color(0, 0, 0), 0, DRAW_MODE_NORMAL, 0x405060},
        // The draw mode is not looked at: additive blends normally.
        CoverageCase{"AdditiveBlends", 0xFFFFFFFF, Color(0, 0, 0), 128, DRAW_MODE_ADDITIVE, 0x7F7F7F}),
    [](const testing::TestParamInfo<CoverageCase>& info) { return std::string(info.param.name); });

TEST(NativeCoverage, AnImageWithAlphaIsFilledThroughItsWords) {
    // Filling the surface would need a surface such an image never gets: it goes to the
    // word path like every other primitive, keeping its alpha.
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 4, 2, 0x80FFFFFF);
    const Span span{1, 1, 2};
    const unsigned char coverage[2] = {255, 255};
    image->FillScanLinesWithCoverage(&span, 1, Color(255, 0, 0), DRAW_MODE_NORMAL, coverage, 1, 1, 2, 1);
    EXPECT_FALSE(image->HasSurface());
    EXPECT_FALSE(image->mSurfaceWanted);
    ASSERT_NE(image->mBits, nullptr);
    EXPECT_EQ(image->mBits[0], 0x80FFFFFFu);
    // Opaque red at full coverage replaces the half-transparent white, alpha included;
    // the pixels beside the span keep theirs.
    EXPECT_EQ(image->mBits[4], 0x80FFFFFFu);
    EXPECT_EQ(image->mBits[5], 0xFFFF0000u);
    EXPECT_EQ(image->mBits[6], 0xFFFF0000u);
    EXPECT_EQ(image->mBits[7], 0x80FFFFFFu);
}

// Which pixels a line touched, as a picture of '#' (changed) and '.' (untouched).
std::vector<std::string> Touched(SDLImage& image, std::uint32_t untouched) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < image.mWidth; ++x)
            row += SurfacePixel(image, x, y) == untouched ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

struct LineCase {
    const char* name;
    double x1, y1, x2, y2;
    std::vector<std::string> picture;
};

class NativeLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(NativeLineTest, PlotsThePixelsOfItsWalk) {
    const LineCase& c = GetParam();
    for (Layout layout : {Layout::k888, Layout::k565}) {
        SCOPED_TRACE(LayoutName(layout));
        FormatDisplay display(layout);
        auto image =
            MakeFilled(&display, static_cast<int>(c.picture[0].size()), static_cast<int>(c.picture.size()), 0xFF000000);
        image->DrawLine(c.x1, c.y1, c.x2, c.y2, Color(255, 255, 255), DRAW_MODE_NORMAL);
        EXPECT_EQ(Touched(*image, 0), c.picture);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, NativeLineTest,
    testing::Values(
        // Horizontal: one fill of x 3..10, whatever the direction.
        LineCase{"Horizontal", 10.0, 1.0, 3.0, 1.0, {"............", "...########.", "............"}},
        LineCase{"Diagonal", 0.0, 0.0, 4.0, 4.0, {"#....", ".#...", "..#..", "...#.", "....#"}},
        LineCase{"ShallowBackwards", 6.0, 0.0, 0.0, 2.0, {".....##", "..###..", "##....."}},
        // Same column after truncation, different as doubles: walked, and the walk stops
        // where the column would leave the box.
        LineCase{"SteepSameColumn", 2.2, 1.0, 2.8, 6.0, {"....", "..#.", "..#.", "..#.", "..#.", "....", "...."}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(NativeLine, TranslucentAndAdditiveLinesBlend) {
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 3, 3, 0xFFFFFFFF);
    image->DrawLine(0.0, 0.0, 2.0, 2.0, Color(0, 0, 0, 128), DRAW_MODE_NORMAL);
    // P = 0 (black); each channel 255 * 128 / 256 with the half-mask rounding: 0x7F.
    EXPECT_EQ(SurfacePixel(*image, 1, 1), 0x7F7F7Fu);

    auto added = MakeFilled(&display, 3, 3, 0xFF102030);
    added->DrawLine(0.0, 0.0, 2.0, 2.0, Color(255, 0, 0, 128), DRAW_MODE_ADDITIVE);
    EXPECT_EQ(SurfacePixel(*added, 2, 2), 0x902030u);
    EXPECT_EQ(SurfacePixel(*added, 2, 0), 0x102030u);
}

TEST(NativeLineAA, EndpointsInOnePixelBlendItTwice) {
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 5, 4, 0xFF000000);
    image->DrawLineAA(3.2, 2.1, 3.7, 2.6, Color::White, DRAW_MODE_NORMAL);
    // Weight 250 twice: 0xFE * 250 / 256 = 0xF8, then 0xFD.
    EXPECT_EQ(SurfacePixel(*image, 3, 2), 0xFDFDFDu);
    EXPECT_EQ(Touched(*image, 0), (std::vector<std::string>{".....", ".....", "...#.", "....."}));
}

TEST(NativeLineAA, TranslucentColourScalesTheWeight) {
    // Colour alpha 128 and weight 255: W = 255 * 129 >> 8 = 128, packed on 5-6-5.
    FormatDisplay display(Layout::k565);
    auto image = MakeFilled(&display, 6, 4, 0xFF000000);
    image->DrawLineAA(0.0, 0.0, 4.0, 2.0, Color(255, 255, 255, 128), DRAW_MODE_NORMAL);
    EXPECT_EQ(SurfacePixel(*image, 0, 0), 0x7BEFu);
}

TEST(NativeLineAA, AStepOfTheWrongSignCountsAsZero) {
    // y-major, the real x runs left (-0.8) while the truncated columns agree: the column
    // stays at 1 instead of wrapping the fraction and walking right.
    FormatDisplay display(Layout::k888);
    auto image = MakeFilled(&display, 5, 5, 0xFF000000);
    image->DrawLineAA(1.9, 0.5, 1.1, 3.5, Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(Touched(*image, 0), (std::vector<std::string>{".#...", ".##..", ".##..", ".#...", "....."}));
    // e = 0.9 * 0.5 * 65536 = 29491: w = 255 - 115 = 140, the neighbour 115.
    EXPECT_EQ(SurfacePixel(*image, 1, 2), 0x8A8A8Au);
    EXPECT_EQ(SurfacePixel(*image, 2, 2), 0x727272u);
}

TEST(NativeLineAA, NoPlotLeavesTheImage) {
    // x-major along the last row, running slightly upwards: a wrapped fraction would step
    // below the image.
    FormatDisplay display(Layout::k565);
    auto image = MakeFilled(&display, 6, 2, 0xFF000000);
    image->DrawLineAA(0.5, 1.9, 5.5, 1.2, Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(Touched(*image, 0), (std::vector<std::string>{"......", "######"}));
}

} // namespace
