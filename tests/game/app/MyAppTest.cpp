// The game's application object as constructed: the settings it gives the base.
#include "app/platform/ScriptedPlatform.h"
#include "game/app/MyApp.h"
#include "game/levels/CoordParser.h"
#include "game/levels/LevelParser.h"

#include <gtest/gtest.h>

namespace Tolo {
namespace {

class MyAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
    }
    void TearDown() override { ToloAppBase::SetPlatformFactory(nullptr); }
};

TEST_F(MyAppTest, TheDemoFileIsNamedAfterTheGamesPrefix) {
    MyApp app;
    // The base named its demo file before the game set its own prefix.
    EXPECT_EQ("demos/FrittoRuza2-.dmo", app.mDemoFileName);
}

TEST_F(MyAppTest, EveryScreenSlotIsWalkedAndStartsEmpty) {
    MyApp app;
    const Widget* const* slots[] = {&app.mBeginLevelScreen.mWidget, &app.mBoard.mWidget,
                                    &app.mCreditsScreen.mWidget,    &app.mEndLevelScreen.mWidget,
                                    &app.mFameScreen.mWidget,       &app.mLoadingScreen.mWidget,
                                    &app.mMainMenu.mWidget,         &app.mMapScreen.mWidget,
                                    &app.mModeScreen.mWidget,       &app.mStoryScreen.mWidget};
    ASSERT_EQ(std::size(slots), app.mScreenSlots.size());
    for (size_t i = 0; i < std::size(slots); ++i) {
        EXPECT_EQ(slots[i], app.mScreenSlots[i]) << "slot " << i;
        EXPECT_EQ(nullptr, *app.mScreenSlots[i]) << "slot " << i;
    }
    EXPECT_EQ(nullptr, app.mTransitionScreen);
}

TEST_F(MyAppTest, TheReadersExistFromConstructionOn) {
    {
        MyApp app;
        ASSERT_NE(nullptr, app.mCoordParser);
        EXPECT_EQ(app.mCoordParser, gCoordParser);
        ASSERT_NE(nullptr, app.mLevelParser);
        ASSERT_NE(nullptr, app.mExpertLevelParser);
        ASSERT_NE(nullptr, app.mComplexItemParser);
        EXPECT_NE(app.mLevelParser, app.mExpertLevelParser);
        EXPECT_NE(app.mLevelParser, app.mComplexItemParser);
        EXPECT_NE(app.mExpertLevelParser, app.mComplexItemParser);
        // Only the item-tree parser keeps every item and flair it reads, for the menu catalogue.
        EXPECT_TRUE(app.mComplexItemParser->mRecordConfig);
        EXPECT_FALSE(app.mLevelParser->mRecordConfig);
        // Without a player the normal story's list is the one in use.
        EXPECT_EQ(nullptr, app.GetCurProfile());
        EXPECT_EQ(app.mLevelParser, app.GetLevelParser());
        // Once the item file is read the records are reached through the global.
        gItemInfo = app.mCoordParser->mItemInfo;
    }
    // Nothing answers through a deleted parser.
    EXPECT_EQ(nullptr, gCoordParser);
    EXPECT_EQ(nullptr, gItemInfo);
    EXPECT_EQ(Bacon, GetDisplayTypeForMachine("Grill", Bacon));
}

} // namespace
} // namespace Tolo
