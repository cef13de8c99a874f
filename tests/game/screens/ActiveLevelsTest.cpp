// Which pips are reached and selected, which buildings can be clicked, and which button the
// dialog offers, by the player's progress in the normal and the expert story.
#include "MapTestSupport.h"

#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"

#include <numeric>

using namespace Tolo;

namespace {

class ActiveLevelsTest : public test::MapFixture {};

std::vector<int> Range(int n) {
    std::vector<int> values(static_cast<size_t>(n));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

TEST_F(ActiveLevelsTest, ProgressDecidesPipsSelectionButtonsAndTheDialogsButton) {
    const struct {
        const char* mName;
        int mCurLevel;
        int mPlayLevel; // -1: none chosen
        int mActive;
        int mSelected;
        std::vector<int> mButtons;
        bool mPlay;
    } cases[] = {
        {"new player", 0, -1, 1, 0, {0}, true},
        {"level 4", 3, -1, 4, 3, {0}, true},
        {"replaying level 2", 3, 1, 4, 1, {0}, false},
        {"play level above the current", 3, 7, 4, 3, {0}, true},
        {"second diner", 17, -1, 18, 17, {0, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Player(c.mCurLevel);
        mProfile->mPlayLevel = c.mPlayLevel;
        Open();
        EXPECT_EQ(Range(c.mActive), ActivePips());
        ASSERT_NE(nullptr, mScreen->mCurMapPoint);
        EXPECT_EQ(c.mSelected, mScreen->GetSelectedIndex());
        EXPECT_EQ(c.mSelected, mProfile->mPlayLevel);
        EXPECT_EQ(c.mButtons, VisibleButtons());
        EXPECT_EQ(c.mPlay, mScreen->mIsCurrentLevel);
        EXPECT_EQ(c.mPlay, Dialog()->mPlayButton->mVisible);
        EXPECT_EQ(!c.mPlay, Dialog()->mReplayButton->mVisible);
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

TEST_F(ActiveLevelsTest, AfterTheLastLevelEveryPipAndAllNineButtonsAreOpen) {
    Player(120);
    Open();
    // The look-up lands in the stage after the story: the Challenge levels.
    EXPECT_EQ(12, mScreen->mActiveStage);
    EXPECT_EQ(Range(120), ActivePips());
    EXPECT_EQ(Range(9), VisibleButtons());
    // With no level 120 on the map the last pip is selected.
    EXPECT_EQ(119, mScreen->GetSelectedIndex());
    mScreen->ButtonDepress(MapScreen::kFirstBuildingId + 8);
    EXPECT_EQ(8, mApp->mStoryNum);
    EXPECT_TRUE(mApp->mStoryFlag);
    ASSERT_NE(nullptr, mApp->mTransitionScreen);
    EXPECT_EQ(&MyApp::DoShowStoryScreen, mApp->mTransitionScreen->mSwitchFunction);
}

TEST_F(ActiveLevelsTest, TheExpertStoryShowsNoBuildingUntilItsEndAndThenOnlyTheBillboard) {
    Player(5, 1);
    Open();
    EXPECT_EQ(9, mScreen->mActiveStage);
    // The pips follow the look-up, not the expert stage.
    EXPECT_EQ(Range(6), ActivePips());
    EXPECT_TRUE(VisibleButtons().empty());
    mApp->mWidgetManager->RemoveWidget(mScreen);
    delete mScreen;
    mScreen = nullptr;

    Player(119, 1);
    Open();
    EXPECT_TRUE(VisibleButtons().empty());
    mScreen->RecalcActiveLevels(120);
    EXPECT_EQ(std::vector<int>{8}, VisibleButtons());
    mScreen->ButtonDepress(MapScreen::kFirstBuildingId + 8);
    ASSERT_NE(nullptr, mApp->mTransitionScreen);
    EXPECT_EQ(&MyApp::DoShowCreditsScreen, mApp->mTransitionScreen->mSwitchFunction);
    EXPECT_TRUE(mApp->mStoryFlag);
}

} // namespace
