// Floating texts: a delay before they move, removal when their life is over, and a fade
// over the last ten ticks, drawn with a shadow beside the text.
#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"

#include "EffectsTestSupport.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// FONT_MEDIUM points at a recording font that is 10 pixels a character, so "ab" is 20 wide and
// every drawn text is logged.
class FloatingTextTest : public ::testing::Test {
protected:
    void SetUp() override { FONT_MEDIUM = &mFont; }
    void TearDown() override { FONT_MEDIUM = nullptr; }

    // A text of life 30 added with a delay of 5, moving a pixel right per tick.
    FloatingText* MakeDelayed() {
        FloatingText* text = new FloatingText();
        text->mText = "ab";
        text->mX = 100.0f;
        text->mY = 50.0f;
        text->mVelX = 1.0f;
        text->mLife = 30;
        // A negative age is the delay: the age counts up to 0 before the text starts to move.
        text->mAge = -5;
        return text;
    }

    RecordingFont mFont;
    Graphics mGraphics;
};

// Ages run -5..-1 over the first five updates, so the sixth is the first move. The text is removed
// on update 35, when its age reaches its life of 30.
TEST_F(FloatingTextTest, ADelayedTextMovesFromItsSixthUpdateAndGoesWhenItsAgeReachesItsLife) {
    FloatingTextMgr mgr;
    FloatingText* text = MakeDelayed();
    mgr.AddText(text);
    // AddText works out the width: 2 characters times 10.
    EXPECT_EQ(text->mWidth, 20);
    const struct {
        int mUpdates;
        float mX; // -1: removed
    } timeline[] = {{1, 100.0f}, {5, 100.0f}, {6, 101.0f}, {7, 102.0f}, {34, 129.0f}, {35, -1.0f}};
    int done = 0;
    for (const auto& step : timeline) {
        SCOPED_TRACE("after update " + std::to_string(step.mUpdates));
        for (; done < step.mUpdates; ++done)
            mgr.Update();
        if (step.mX < 0.0f) {
            EXPECT_TRUE(mgr.mTexts.empty());
        } else {
            ASSERT_EQ(mgr.mTexts.size(), 1u);
            EXPECT_FLOAT_EQ(text->mX, step.mX);
        }
    }
}

TEST_F(FloatingTextTest, UsedAloneItTellsWhenItsLifeIsOver) {
    FloatingText* text = MakeDelayed();
    // Counts the final call too: Update returns false on the 35th, the same update on which the
    // manager drops the text.
    int updates = 1;
    while (text->Update())
        ++updates;
    EXPECT_EQ(updates, 35);
    delete text;

    // A default text never reports its end, even after 1000 updates.
    FloatingText endless;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(endless.Update());
}

// Alpha stays 255 up to age 20, then becomes 255 * (30 - age) / 10, truncated: age 21 gives 229,
// 25 gives 127 and 29 gives 25.
TEST_F(FloatingTextTest, ItFadesOnlyOverItsLastTenTicksWithTheShadowFirst) {
    FloatingText text;
    text.mText = "ab";
    text.mX = 100.0f;
    text.mY = 50.0f;
    text.mLife = 30;
    text.mColor = 0x112233;
    text.mShadowColor = 0x445566;
    text.CalcWidth();
    const struct {
        int mAge;
        int mAlpha;
    } ages[] = {{0, 255}, {20, 255}, {21, 229}, {25, 127}, {29, 25}};
    for (const auto& step : ages) {
        SCOPED_TRACE("age " + std::to_string(step.mAge));
        mFont.mDrawn.clear();
        text.mAge = step.mAge;
        text.Draw(&mGraphics);
        ASSERT_EQ(mFont.mDrawn.size(), 2u);
        // left = 100 - 20 / 2, baseline = 50 + ascent 10 - height 14 / 2.
        EXPECT_EQ(mFont.mDrawn[0].mX, 92);
        EXPECT_EQ(mFont.mDrawn[0].mY, 55);
        EXPECT_EQ(mFont.mDrawn[0].mColor, Color(0x445566, step.mAlpha));
        // Both are offset from the point (90, 53): the shadow by 2 in each direction, the text by
        // 1, and the shadow is drawn first.
        EXPECT_EQ(mFont.mDrawn[1].mX, 91);
        EXPECT_EQ(mFont.mDrawn[1].mY, 54);
        EXPECT_EQ(mFont.mDrawn[1].mColor, Color(0x112233, step.mAlpha));
    }
}

// At age -1 nothing is drawn; at age 0 only the text is drawn, because a default text has no
// shadow colour.
TEST_F(FloatingTextTest, NothingIsDrawnDuringTheDelayAndNoShadowWithoutItsColour) {
    FloatingText text;
    text.mText = "x";
    text.mAge = -1;
    text.Draw(&mGraphics);
    EXPECT_TRUE(mFont.mDrawn.empty());
    text.mAge = 0;
    text.Draw(&mGraphics);
    EXPECT_EQ(mFont.mDrawn.size(), 1u);
}

} // namespace
