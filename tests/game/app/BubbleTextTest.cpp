// Speech bubbles: how the box is sized from the text, the grow-in and shrink-out frames,
// when the bubble asks for a redraw, and exits before it showed or during an exit.
#include "game/app/BubbleText.h"

#include "EffectsTestSupport.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Both font globals point at one RecordingFont for each test and are cleared in TearDown, so no
// later test sees a font that no longer exists.
class BubbleTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        FONT_MEDIUM = &mFont;
        FONT_SMALL = &mFont;
    }
    void TearDown() override {
        FONT_MEDIUM = nullptr;
        FONT_SMALL = nullptr;
    }
    RecordingFont mFont; // 10 pixels a character, lines 14 high
};

TEST_F(BubbleTextTest, AHeightOfZeroSizesTheBoxToTheText) {
    struct Case {
        const char* mName;
        const char* mText;
        int mWidth, mMaxWidth;
        int mBoxWidth, mBoxHeight;
    };
    // One line: height = line 14 + 34, width = text - given width + 36. Wrapped, the info
    // text's own measure: its lines (wrapped 36 pixels inside the box) plus 34.
    const Case cases[] = {
        {"no width: one line", "hello there", 0, 0, 110 + 36, 48},
        {"a maximum it fits in", "hello there", 0, 300, 146, 48},
        {"a maximum it exceeds: wrapped at it", "one two three four five six seven eight nine ten eleven", 0, 300,
         300, 3 * 14 + 34}, // 26 characters a line
        {"a width and no maximum: wrapped at it", "one two three four five", 100, 0, 100, 5 * 14 + 34}, // a word a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        BubbleText bubble;
        bubble.mMaxWidth = c.mMaxWidth;
        bubble.Init(c.mText, 10, 20, c.mWidth, 0);
        EXPECT_EQ(bubble.mWidth, c.mBoxWidth);
        EXPECT_EQ(bubble.mHeight, c.mBoxHeight);
        // The centre is the corner plus half the box, using integer division. For the first case,
        // 10 + 146 / 2 = 83 and 20 + 48 / 2 = 44.
        EXPECT_EQ(bubble.mCenterX, 10 + c.mBoxWidth / 2);
        EXPECT_EQ(bubble.mCenterY, 20 + c.mBoxHeight / 2);
        ASSERT_NE(bubble.mImage, nullptr);
        EXPECT_EQ(bubble.mImage->mWidth, c.mBoxWidth);
        EXPECT_EQ(bubble.mImage->mHeight, c.mBoxHeight);
    }
}

TEST_F(BubbleTextTest, MovingTheCornerOrTheCentreMovesTheOther) {
    BubbleText bubble;
    // With a 100 by 60 box, MoveCorner(10, 20) puts the centre at (10 + 50, 20 + 30) = (60, 50).
    // MoveCenter(100, 100) then puts the corner at (50, 70).
    bubble.Init("x", 0, 0, 100, 60);
    bubble.MoveCorner(10, 20);
    EXPECT_EQ(bubble.mCenterX, 60);
    EXPECT_EQ(bubble.mCenterY, 50);
    bubble.MoveCenter(100, 100);
    EXPECT_EQ(bubble.GetRect(), TRect<int>(50, 70, 100, 60));
}

TEST_F(BubbleTextTest, ItGrowsInAndShrinksOutAndAsksForRedrawsMeanwhile) {
    BubbleText bubble;
    bubble.DoIntro(3);
    const struct {
        int mUpdates;
        float mScale;
        bool mDirty;
    } intro[] = {{0, 0.0f, true}, {3, 0.1f, true}, {8, 0.4f, true}, {18, 1.0f, true}, {23, 1.0f, true},
                 {24, 1.0f, false}, {100, 1.0f, false}};
    int done = 0;
    for (const auto& step : intro) {
        SCOPED_TRACE("after update " + std::to_string(step.mUpdates));
        for (; done < step.mUpdates; ++done)
            bubble.Update();
        EXPECT_NEAR(bubble.GetScale(), step.mScale, 1e-6);
        EXPECT_EQ(bubble.IsDirty(), step.mDirty);
    }
    bubble.DoExit(); // at frame 97: ends at 107
    const struct {
        int mUpdates;
        float mScale;
        bool mFinished;
    } exit[] = {{0, 1.0f, false}, {1, 0.9f, false}, {9, 0.1f, false}, {10, 0.0f, true}};
    // done is reset so the exit rows count from DoExit.
    done = 0;
    for (const auto& step : exit) {
        SCOPED_TRACE("exit update " + std::to_string(step.mUpdates));
        for (; done < step.mUpdates; ++done)
            bubble.Update();
        EXPECT_NEAR(bubble.GetScale(), step.mScale, 1e-6);
        EXPECT_EQ(bubble.IsFinished(), step.mFinished);
        EXPECT_TRUE(bubble.IsDirty());
    }
}

TEST_F(BubbleTextTest, ExitsBeforeShowingOrDuringAnExit) {
    struct Case {
        const char* mName;
        int mIntro;   // DoIntro frames
        int mUpdates; // before the first DoExit
        int mBetween; // updates before a second DoExit, -1 for none
        int mExitFrame;
        bool mFinished;
    };
    // Once shown, an exit ends ten frames on: 4 updates give 14. A second DoExit three updates
    // later leaves 14 rather than 17. A bubble not yet shown gets 1 and is finished at once.
    const Case cases[] = {
        {"never shown: finished at once", 5, 2, -1, 1, true},
        {"at frame 0: not shown yet", 0, 0, -1, 1, true},
        {"shown: ten frames to go", 0, 4, -1, 14, false},
        {"a second exit does not extend it", 0, 4, 3, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        BubbleText bubble;
        bubble.DoIntro(c.mIntro);
        for (int i = 0; i < c.mUpdates; ++i)
            bubble.Update();
        bubble.DoExit();
        if (c.mBetween >= 0) {
            for (int i = 0; i < c.mBetween; ++i)
                bubble.Update();
            bubble.DoExit();
        }
        EXPECT_EQ(bubble.mExitFrame, c.mExitFrame);
        EXPECT_EQ(bubble.IsFinished(), c.mFinished);
    }
}

// Without the grow animation, the scale is 1 before DoIntro and 0 right after it, before any
// update.
TEST_F(BubbleTextTest, WithoutTheGrowAnimationItShowsWhole) {
    BubbleText bubble;
    bubble.mGrow = false;
    EXPECT_FLOAT_EQ(bubble.GetScale(), 1.0f);
    bubble.DoIntro(1);
    EXPECT_FLOAT_EQ(bubble.GetScale(), 0.0f);
}

} // namespace
