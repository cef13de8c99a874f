// The story's ending as the generated story tells it: the closing scene, which draws no
// captions, shows every word of its panel in boxes and bubbles inside the scene, and each
// bubble with a pointer points at one of the visitors, whose eyes the scene plays.
#include "StoryScreensSupport.h"

#include "game/screens/StoryDialog.h"
#include "game/screens/StoryScreen.h"

using namespace Tolo;

namespace {

// A visitor's head about its eyes (60 x 24 where the scene plays them): 14 pixels wider on
// either side, from its antennae 44 above the eyes to its chin 54 below their top.
constexpr int kHeadSide = 14;
constexpr int kHeadAbove = 44;
constexpr int kHeadBelow = 54;
constexpr int kEyesWidth = 60;
// A pointer ends near what it points at: its tip at most this far off the head.
constexpr int kPointerReach = 20;

class StoryEndingTest : public test::StoryScreensFixture {
protected:
    // The closing scene's panel of the last chapter, shown.
    StoryDialog* ShowClosingScene() {
        mApp->mStoryNum = kLastStory;
        mApp->mStoryFlag = false;
        mApp->DoShowStoryScreen();
        StoryDialog* dialog = mApp->mStoryScreen != nullptr ? mApp->mStoryScreen->GetDialog() : nullptr;
        if (dialog == nullptr)
            return nullptr;
        for (int panel = 0; panel < dialog->mNumPanels; ++panel) {
            dialog->SetStoryNum(kLastStory, panel);
            if (dialog->mShowAliens)
                return dialog;
        }
        return nullptr;
    }

    static constexpr int kLastStory = 8;
};

TEST_F(StoryEndingTest, TheClosingSceneShowsItsWordsInItsOwnBoxes) {
    StoryDialog* dialog = ShowClosingScene();
    ASSERT_NE(nullptr, dialog) << "the last chapter has no closing scene";
    ASSERT_NE(nullptr, IMAGE_STORYEND_BACKGROUND);
    // The scene draws no captions: a caption there would never be read.
    EXPECT_TRUE(dialog->mStoryInfo.empty());
    ASSERT_FALSE(dialog->mBubbles.empty());
    const TRect<int> scene(0, 0, IMAGE_STORYEND_BACKGROUND->mWidth, IMAGE_STORYEND_BACKGROUND->mHeight);
    for (const StoryDialog::SpeechBubbleInfo& bubble : dialog->mBubbles) {
        SCOPED_TRACE(bubble.mText);
        EXPECT_FALSE(bubble.mText.empty());
        EXPECT_GE(bubble.mX, scene.mX);
        EXPECT_GE(bubble.mY, scene.mY);
        EXPECT_LE(bubble.mX + bubble.mWidth, scene.mX + scene.mWidth);
        EXPECT_LE(bubble.mY + bubble.mHeight, scene.mY + scene.mHeight);
    }
}

TEST_F(StoryEndingTest, TheVisitorsBubblesPointAtAVisitor) {
    StoryDialog* dialog = ShowClosingScene();
    ASSERT_NE(nullptr, dialog) << "the last chapter has no closing scene";
    Image* down = IMAGE_STORY_SPEECHBUBBLE_POINTER_DOWN;
    Image* up = IMAGE_STORY_SPEECHBUBBLE_POINTER_UP;
    ASSERT_NE(nullptr, down);
    ASSERT_NE(nullptr, up);
    int pointers = 0;
    for (const StoryDialog::SpeechBubbleInfo& bubble : dialog->mBubbles) {
        // Pointers below (or above) the bubble, at px1 and, when given, px2 and px3; side
        // pointers and none are not used in the scene.
        ASSERT_GE(bubble.mPx1, 0) << bubble.mText << ": a side pointer in the closing scene";
        if (bubble.mPx1 == 0)
            continue;
        // Where each pointer's tip ends, as SpeechBubbleInfo::Draw places the pointer.
        const int tipY = bubble.mPy < 0 ? bubble.mY - 13 : bubble.mY + bubble.mHeight - 8 + down->mHeight;
        for (int x : {bubble.mPx1, bubble.mPx2, bubble.mPx3}) {
            if (x == 0)
                continue;
            ++pointers;
            bool atAVisitor = false;
            for (const AnimHelper& eyes : dialog->mEyes) {
                const int left = eyes.mX - kHeadSide;
                const int right = eyes.mX + kEyesWidth + kHeadSide;
                const int top = eyes.mY - kHeadAbove;
                const int bottom = eyes.mY + kHeadBelow;
                atAVisitor = atAVisitor || (x >= left && x <= right && tipY >= top - kPointerReach &&
                                            tipY <= bottom + kPointerReach);
            }
            EXPECT_TRUE(atAVisitor) << bubble.mText << ": the pointer at x " << x << " ends at y " << tipY
                                    << ", at no visitor's head";
        }
    }
    EXPECT_GT(pointers, 0) << "no visitor speaks";
}

} // namespace
