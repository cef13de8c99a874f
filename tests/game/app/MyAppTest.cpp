// The game's application object as constructed: the settings it gives the base.
#include "app/platform/ScriptedPlatform.h"
#include "game/app/MyApp.h"
#include "game/levels/CoordParser.h"
#include "game/levels/LevelParser.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/Widget.h"

#include <gtest/gtest.h>

#include <string>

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

// What a widget's destructor found when it asked the game for its level list.
using Reached = std::string;
const Reached kNotDeleted = "not deleted";
const Reached kWholeGame = "the whole game";
const Reached kNoGame = "no game";

// Asks, as it goes, the application it was given for the game's level list. During the base's
// destructor the object is no game any more (its dynamic type is the base's), and the list
// is gone.
Reached AskTheGame(ToloAppBase* app) {
    const auto* game = dynamic_cast<MyApp*>(app);
    return game != nullptr && game->mLevelParser != nullptr ? kWholeGame : kNoGame;
}

class AskingWidget : public Widget {
public:
    AskingWidget(ToloAppBase* app, Reached* reached) : mApp(app), mReached(reached) {}
    ~AskingWidget() override { *mReached = AskTheGame(mApp); }

private:
    ToloAppBase* mApp;
    Reached* mReached;
};

class AskingDialog : public Dialog {
public:
    AskingDialog(ToloAppBase* app, Reached* reached)
        : Dialog(nullptr, nullptr, kId, false, "", "", "", BUTTONS_NONE), mApp(app), mReached(reached) {}
    ~AskingDialog() override { *mReached = AskTheGame(mApp); }
    static constexpr int kId = 77;

private:
    ToloAppBase* mApp;
    Reached* mReached;
};

// Widgets left at the end, queued for deletion or still open as dialogs, are deleted while all
// of the game stands, whether the game was shut down before it went or by its going.
TEST_F(MyAppTest, WidgetsLeftAtTheEndAreDeletedWhileTheGameStands) {
    for (const bool shutDownFirst : {false, true}) {
        SCOPED_TRACE(shutDownFirst ? "shut down, then deleted" : "deleted without a shut-down");
        Reached queued = kNotDeleted;
        Reached dialog = kNotDeleted;
        {
            MyApp app;
            app.SafeDeleteWidget(new AskingWidget(&app, &queued));
            app.AddDialog(AskingDialog::kId, new AskingDialog(&app, &dialog));
            if (shutDownFirst)
                app.Shutdown();
        }
        EXPECT_EQ(queued, kWholeGame);
        EXPECT_EQ(dialog, kWholeGame);
    }
}

} // namespace
} // namespace Tolo
