// The widget's text and digit helpers on a real context over a memory image, with a
// fixed-advance block font; expected places and colours worked out from the helpers' rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestFonts.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/widgets/LightWidget.h"
#include "ui/widgets/Widget.h"

namespace Tolo {
namespace {

using test::BlockFont;

constexpr std::uint32_t kBackground = 0xFF000000;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;

Color C(std::uint32_t argb) { return Color(static_cast<int>(argb)); }

class WidgetTextTest : public ::testing::Test {
protected:
    WidgetTextTest() : mImage(nullptr) {
        const std::vector<std::uint32_t> black(kSize * kSize, kBackground);
        mImage.SetBits(black.data(), kSize, kSize, true);
        mG.reset(new Graphics(&mImage));
        mG->SetFont(&mFont);
        mG->SetColor(C(kGreen));
        mWidget.mWidth = 100;
    }

    std::uint32_t Pixel(int x, int y) { return mImage.GetBits()[y * kSize + x]; }
    bool Untouched() {
        for (int i = 0; i < kSize * kSize; ++i) {
            if (mImage.GetBits()[i] != kBackground)
                return false;
        }
        return true;
    }

    static constexpr int kSize = 120;
    MemoryImage mImage;
    BlockFont mFont;
    std::unique_ptr<Graphics> mG;
    Widget mWidget;
};

TEST_F(WidgetTextTest, CenteredLineStartsAtHalfTheSpareWidthTruncatedTowardZero) {
    struct Case {
        int widgetWidth;
        const char* text;
        int x; // (widget width - 8 * length) / 2, toward zero
    };
    const Case cases[] = {
        {100, "abcdef", 26}, // (100 - 48) / 2
        {101, "abc", 38},    // 77 / 2 = 38.5
        {21, "abcdef", -13}, // -27 / 2 = -13.5: toward zero, not -14
        {20, "abcdef", -14}, // wider than the widget: negative
    };
    for (const Case& c : cases) {
        mWidget.mWidth = c.widgetWidth;
        mFont.mDrawn.clear();
        const TRect<int> rect = mWidget.WriteCenteredLine(mG.get(), 50, c.text);
        EXPECT_EQ(TRect<int>(c.x, 40, 8 * static_cast<int>(std::string(c.text).size()), 14), rect) << c.widgetWidth;
        ASSERT_EQ(1u, mFont.mDrawn.size());
        EXPECT_EQ(c.x, mFont.mDrawn[0].mX);
        EXPECT_EQ(50, mFont.mDrawn[0].mY) << "y is the baseline";
    }
}

TEST_F(WidgetTextTest, CenteredLineReachesThePixelsThroughTheTranslation) {
    mWidget.mWidth = 40;
    mG->Translate(10, 5);
    mWidget.WriteCenteredLine(mG.get(), 20, "ab"); // x = (40 - 16) / 2 = 12
    // Blocks at 10 + 12 = 22 and 30, six wide, rows 5 + 10 .. 5 + 19.
    EXPECT_EQ(kGreen, Pixel(22, 15));
    EXPECT_EQ(kGreen, Pixel(27, 24));
    EXPECT_EQ(kBackground, Pixel(28, 15));
    EXPECT_EQ(kGreen, Pixel(30, 15));
    EXPECT_EQ(kBackground, Pixel(22, 14));
    EXPECT_EQ(kBackground, Pixel(22, 25));
}

TEST_F(WidgetTextTest, ShadowedLineDrawsTheShadowFirstAndCoversBothInItsRectangle) {
    struct Case {
        TPoint<int> offset;
        TRect<int> rect; // text at (26, 40, 48, 14) grown by the offset on its side
    };
    const Case cases[] = {
        {TPoint<int>(2, 3), TRect<int>(26, 40, 50, 17)},
        {TPoint<int>(-2, -3), TRect<int>(24, 37, 50, 17)},
        {TPoint<int>(0, 0), TRect<int>(26, 40, 48, 14)},
    };
    for (const Case& c : cases) {
        mFont.mDrawn.clear();
        const TRect<int> rect = mWidget.WriteCenteredLine(mG.get(), 50, "abcdef", C(kRed), C(kBlue), c.offset);
        EXPECT_EQ(c.rect, rect) << c.offset.mX;
        ASSERT_EQ(2u, mFont.mDrawn.size());
        EXPECT_EQ(C(kBlue), mFont.mDrawn[0].mColor);
        EXPECT_EQ(26 + c.offset.mX, mFont.mDrawn[0].mX);
        EXPECT_EQ(50 + c.offset.mY, mFont.mDrawn[0].mY);
        EXPECT_EQ(C(kRed), mFont.mDrawn[1].mColor);
        EXPECT_EQ(26, mFont.mDrawn[1].mX);
        EXPECT_EQ(C(kRed), mG->GetColor()) << "the text colour stays set";
    }
    // Where text and shadow overlap the text wins; the shadow shows beside it.
    EXPECT_EQ(kRed, Pixel(26, 40));
}

TEST_F(WidgetTextTest, WithoutAFontTheHelpersMeasureNothingAndDrawNothing) {
    mG->SetFont(nullptr);
    EXPECT_EQ(TRect<int>(50, 30, 0, 0), mWidget.WriteCenteredLine(mG.get(), 30, "abc"));
    EXPECT_EQ(TRect<int>(49, 28, 1, 2),
              mWidget.WriteCenteredLine(mG.get(), 30, "abc", C(kRed), C(kBlue), TPoint<int>(-1, -2)));
    EXPECT_EQ(0, mWidget.WriteString(mG.get(), "ab^FF0000^cd", 0, 30));
    EXPECT_EQ(0, mWidget.WriteWordWrapped(mG.get(), TRect<int>(0, 0, 50, 50), "aaa bbb"));
    EXPECT_EQ(0, mWidget.GetWordWrappedHeight(mG.get(), 50, "aaa bbb"));
    EXPECT_TRUE(Untouched());
}

TEST_F(WidgetTextTest, WriteStringHonoursColourCodesAndRestoresTheSwitch) {
    for (const bool switchBefore : {false, true}) {
        mFont.mDrawn.clear();
        mG->SetColor(C(kGreen));
        mG->mWriteColoredString = switchBefore;
        const int width = mWidget.WriteString(mG.get(), "ab^FF0000^cd^oldclr^e", 4, 30);
        EXPECT_EQ(40, width) << "codes take no room: five characters of 8";
        EXPECT_EQ(switchBefore, mG->mWriteColoredString);
        ASSERT_EQ(3u, mFont.mDrawn.size());
        EXPECT_EQ("ab", mFont.mDrawn[0].mText);
        EXPECT_EQ(C(kGreen), mFont.mDrawn[0].mColor);
        EXPECT_EQ("cd", mFont.mDrawn[1].mText);
        EXPECT_EQ(C(kRed), mFont.mDrawn[1].mColor);
        EXPECT_EQ(20, mFont.mDrawn[1].mX);
        EXPECT_EQ("e", mFont.mDrawn[2].mText);
        EXPECT_EQ(C(kGreen), mFont.mDrawn[2].mColor) << "back to the colour in force at the call";
    }
    // Pixels: "a" green at 4, "c" red at 20, "e" green at 36.
    EXPECT_EQ(kGreen, Pixel(4, 20));
    EXPECT_EQ(kRed, Pixel(20, 20));
    EXPECT_EQ(kGreen, Pixel(36, 20));
}

TEST_F(WidgetTextTest, WriteStringJustifiesMeasuresAndCutsAPart) {
    struct Case {
        int justification;
        bool draw;
        int offset;
        int length;
        int width;        // returned
        int drawnX;       // -1: nothing drawn
        const char* text; // what reached the font
    };
    // "abcd" in a 60-wide box at x 10: 32 wide; centred at 10 + 14, right at 10 + 28.
    const Case cases[] = {
        {-1, true, 0, -1, 32, 10, "abcd"}, {0, true, 0, -1, 32, 24, "abcd"}, {1, true, 0, -1, 32, 38, "abcd"},
        {-1, false, 0, -1, 32, -1, ""},    {-1, true, 1, 2, 16, 10, "bc"},
    };
    for (const Case& c : cases) {
        mFont.mDrawn.clear();
        EXPECT_EQ(c.width,
                  mWidget.WriteString(mG.get(), "abcd", 10, 30, 60, c.justification, c.draw, c.offset, c.length));
        if (c.drawnX < 0) {
            EXPECT_TRUE(mFont.mDrawn.empty());
        } else {
            ASSERT_EQ(1u, mFont.mDrawn.size());
            EXPECT_EQ(c.drawnX, mFont.mDrawn[0].mX) << c.justification;
            EXPECT_EQ(c.text, mFont.mDrawn[0].mText);
        }
    }
}

TEST_F(WidgetTextTest, WordWrappingUsesTheCodesWhileMeasuringLeavesTheSwitchAlone) {
    // Six-character words do not share a 60-wide line: "aaaaaa bbbbbb" needs 104.
    // Two lines: ascent 10 over the first baseline, one spacing of 14, descent 4 = 28.
    mG->mWriteColoredString = false;
    EXPECT_EQ(28, mWidget.GetWordWrappedHeight(mG.get(), 60, "aaaaaa bbbbbb"));
    EXPECT_FALSE(mG->mWriteColoredString);
    // A spacing of 20 in place of the font's 14.
    EXPECT_EQ(34, mWidget.GetWordWrappedHeight(mG.get(), 60, "aaaaaa bbbbbb", 20));

    mFont.mDrawn.clear();
    const int height = mWidget.WriteWordWrapped(mG.get(), TRect<int>(0, 0, 60, 100), "aa ^FF0000^bbbbbb");
    EXPECT_EQ(28, height);
    EXPECT_FALSE(mG->mWriteColoredString) << "restored";
    // The second line is red: the code was read although the switch was off before the call.
    EXPECT_EQ(kGreen, Pixel(0, 0));
    EXPECT_EQ(kRed, Pixel(0, 14));
    EXPECT_EQ(kBackground, Pixel(0, 24 + 1));
}

// A ten-cell strip 42 pixels wide: cells of 42 / 10 = 4 pixels, cell d painted in colour
// 0xFF0000d0 + d; the two columns past the cells are white and must never show.
class DigitStripTest : public WidgetTextTest {
protected:
    DigitStripTest() : mStrip(nullptr) {
        std::vector<std::uint32_t> words(kStripWidth * kStripHeight, 0xFFFFFFFF);
        for (int y = 0; y < kStripHeight; ++y)
            for (int x = 0; x < 40; ++x)
                words[y * kStripWidth + x] = CellColor(x / 4);
        mStrip.SetBits(words.data(), kStripWidth, kStripHeight, true);
    }
    static std::uint32_t CellColor(int digit) { return 0xFF0000D0u + static_cast<std::uint32_t>(digit); }
    // The colours along row y from x to x + count - 1.
    std::vector<std::uint32_t> Row(int x, int y, int count) {
        std::vector<std::uint32_t> row;
        for (int i = 0; i < count; ++i)
            row.push_back(Pixel(x + i, y));
        return row;
    }

    static constexpr int kStripWidth = 42;
    static constexpr int kStripHeight = 5;
    MemoryImage mStrip;
};

TEST_F(DigitStripTest, EachDigitShowsOnlyItsCellAndTheSpacingSeparatesThem) {
    const std::uint32_t k = kBackground;
    const std::uint32_t c2 = CellColor(2), c0 = CellColor(0), c5 = CellColor(5);
    mWidget.WriteNumberFromStrip(mG.get(), 205, 10, 20, &mStrip, 1);
    // Cells at 10, 15 and 20 (advance 4 + 1), one background column between them.
    EXPECT_EQ((std::vector<std::uint32_t>{k, c2, c2, c2, c2, k, c0, c0, c0, c0, k, c5, c5, c5, c5, k}), Row(9, 20, 16));
    EXPECT_EQ(c5, Pixel(23, 24));
    EXPECT_EQ(k, Pixel(23, 25)) << "clipped to the strip's height";
    EXPECT_EQ(k, Pixel(10, 19));

    mWidget.WriteNumberFromStrip(mG.get(), 0, 50, 50, &mStrip, 3);
    EXPECT_EQ((std::vector<std::uint32_t>{k, c0, c0, c0, c0, k, k, k, k, k}), Row(49, 50, 10));
}

TEST_F(DigitStripTest, NegativeSpacingOverlapsAndTheCallersContextIsUntouched) {
    mG->Translate(5, 0);
    mG->ClipRect(0, 0, 100, 100);
    const TRect<int> clip = mG->mClipRect;
    // 98 with spacing -2: cells at 5 and 5 + 2 = 7; the second draws over the first's tail.
    mWidget.WriteNumberFromStrip(mG.get(), 98, 0, 0, &mStrip, -2);
    const std::uint32_t k = kBackground;
    const std::uint32_t c9 = CellColor(9), c8 = CellColor(8);
    EXPECT_EQ((std::vector<std::uint32_t>{k, c9, c9, c8, c8, c8, c8, k}), Row(4, 0, 8));
    EXPECT_EQ(clip, mG->mClipRect);
    EXPECT_EQ(5.0f, mG->mTransX);
}

TEST_F(DigitStripTest, NoStripOrANegativeNumberDrawsNothing) {
    mWidget.WriteNumberFromStrip(mG.get(), 7, 0, 0, nullptr, 0);
    mWidget.WriteNumberFromStrip(mG.get(), -7, 10, 10, &mStrip, 0);
    EXPECT_TRUE(Untouched());
}

TEST(WidgetDigitsTest, GetNumDigitsCountsDecimalDigitsWithOneForZero) {
    Widget widget;
    const int cases[][2] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999999999, 9}, {1000000000, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], widget.GetNumDigits(c[0])) << c[0];
}

TEST(LightWidgetTest, HalfOpenContainsAndOverlapOfAtLeastOnePixel) {
    LightWidget light;
    light.mX = 10;
    light.mY = 20;
    light.mWidth = 5;
    light.mHeight = 4;
    EXPECT_TRUE(light.Contains(10, 20));
    EXPECT_TRUE(light.Contains(14, 23));
    EXPECT_FALSE(light.Contains(15, 23));
    EXPECT_FALSE(light.Contains(14, 24));
    EXPECT_FALSE(light.Contains(9, 20));

    EXPECT_TRUE(light.Intersects(TRect<int>(14, 23, 10, 10)));
    EXPECT_FALSE(light.Intersects(TRect<int>(15, 20, 10, 10))) << "touching on the right";
    EXPECT_FALSE(light.Intersects(TRect<int>(10, 10, 5, 10))) << "touching on the top";
    LightWidget other;
    other.mX = 0;
    other.mY = 0;
    other.mWidth = 11;
    other.mHeight = 21;
    EXPECT_TRUE(light.Intersects(&other));
    other.mWidth = 10;
    EXPECT_FALSE(light.Intersects(&other));
}

} // namespace
} // namespace Tolo
