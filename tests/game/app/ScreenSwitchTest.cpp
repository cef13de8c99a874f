// Screen switching: the continue-story rule of the map request, the skipped first level
// intro, showing a board new or handed back, the end of a level with its award, the options
// dialog's buttons and the game's dialogs.
#include "GameAppTestSupport.h"
#include "../levels/CatalogueTestSupport.h"

#include "game/kitchen/Board.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/TransitionScreen.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Tolo {
namespace {

using test::GameAppFixture;
using SwitchFunction = void (MyApp::*)();

// The item file, dish trees and menu catalogue a board's level set-up reads.
struct GameData : test::CatalogueFixture {
    using CatalogueFixture::SetUpTestSuite;
    using CatalogueFixture::TearDownTestSuite;
};

// Every test starts from the fixture's game object; the catalogue data a board's level set-up
// reads is loaded once for the whole suite through GameData, and LoadLevels moves the working
// folder, which TearDown puts back.
class ScreenSwitchTest : public GameAppFixture {
protected:
    static void SetUpTestSuite() { GameData::SetUpTestSuite(); }
    static void TearDownTestSuite() { GameData::TearDownTestSuite(); }
    void SetUp() override {
        GameAppFixture::SetUp();
        // The four sound ids get distinct nonzero numbers so Played() tells each end-of-level case
        // apart (a lost level expects 74, a perfect one 69); TearDown sets them back to 0 for the
        // tests that follow.
        SOUND_LEVELCOMPLETE = 72;
        SOUND_LEVELFAIL = 74;
        SOUND_EXPERTBADGE = 73;
        SOUND_PERFECT = 69;
    }
    void TearDown() override {
        // mSavedFolder stays empty unless LoadLevels ran, so only a test that moved the working
        // folder has it restored.
        if (!mSavedFolder.empty())
            std::filesystem::current_path(mSavedFolder);
        SOUND_LEVELCOMPLETE = SOUND_LEVELFAIL = SOUND_EXPERTBADGE = SOUND_PERFECT = 0;
        GameAppFixture::TearDown();
    }
    // A new board sets its level up from the level list, which reads "levels/..." from the
    // resource folder, as the game does.
    void LoadLevels() {
        // The folder is saved before the move; ParseLevels takes the relative path
        // "levels/Game.xml", which resolves only from the content folder.
        mSavedFolder = std::filesystem::current_path();
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ASSERT_TRUE(mApp->mLevelParser->ParseLevels("levels/Game.xml")) << mApp->mLevelParser->GetError();
    }
    std::filesystem::path mSavedFolder;

    // Null both when no transition screen exists and when it holds no switch, so a case expecting
    // nullptr passes either way; the tests compare the result with member function pointers
    // through ==.
    SwitchFunction Pending() const {
        return mApp->mTransitionScreen != nullptr ? mApp->mTransitionScreen->mSwitchFunction : nullptr;
    }
    // A board in the board slot, as a level being played leaves it.
    Board* ShowPlayedBoard(int mode) {
        // The board is both stored in mBoard and added to the widget manager, so the end-of-level
        // code finds it in both places, as after a real level; the cases use mode 0 for the story,
        // 1 for Challenge and 2 for Relax.
        auto* board = new Board(mApp.get());
        board->mLevelSettings->mMode = mode;
        mApp->mBoard = board;
        mApp->mWidgetManager->AddWidget(board);
        return board;
    }
};

TEST_F(ScreenSwitchTest, TheMapRequestShowsTheStoryChapterThatIsDue) {
    // mDue sets the profile's own mShowStory flag, while mShowStory is the argument to
    // ShowMapScreen; a chapter is shown only when both are true, as "a chapter due" (level 30)
    // gives story 2, while at level 135, past the last chapter, no switch is queued at all.
    const struct {
        const char* mName;
        bool mPlayer;
        int mStory;
        int mMaxLevel;
        int mCurLevel;
        bool mDue;
        bool mShowStory;
        SwitchFunction mSwitch;
        int mStoryNum;
    } cases[] = {
        {"a new player sees the opening", true, 0, 0, 0, false, true, &MyApp::DoShowStoryScreen, 0},
        {"even when asked without a story", true, 0, 0, 0, false, false, &MyApp::DoShowStoryScreen, 0},
        {"nothing due", true, 0, 20, 20, false, true, &MyApp::DoShowMapScreen, -1},
        {"a chapter due", true, 0, 30, 30, true, true, &MyApp::DoShowStoryScreen, 2},
        {"a chapter due but not asked for", true, 0, 30, 30, true, false, &MyApp::DoShowMapScreen, -1},
        {"past the last chapter", true, 0, 135, 135, true, true, nullptr, -1},
        {"the expert story starts on its map", true, 1, 0, 0, false, true, &MyApp::DoShowMapScreen, -1},
        {"no player", false, 0, 0, 0, false, true, &MyApp::DoShowMapScreen, -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        // Each case clears the transition, the player, mStoryNum and mMapAppearIndex, so a value
        // left by the case before cannot make this one pass.
        mApp->KillTransitionScreen();
        mApp->mProfileMgr->mCurProfile = nullptr;
        mApp->mStoryNum = -1;
        mApp->mMapAppearIndex = -1;
        if (test.mPlayer) {
            FrittoProfile* profile = AddPlayer();
            profile->mCurStory = test.mStory;
            profile->mStories[test.mStory].mMaxLevel = test.mMaxLevel;
            profile->mStories[test.mStory].mCurLevel = test.mCurLevel;
            profile->mStories[test.mStory].mShowStory = test.mDue;
        }
        // The 3 is expected back in mMapAppearIndex only when the map switch is the one queued.
        mApp->ShowMapScreen(test.mShowStory, 3);
        EXPECT_TRUE(Pending() == test.mSwitch);
        if (test.mSwitch == &MyApp::DoShowStoryScreen) {
            EXPECT_EQ(test.mStoryNum, mApp->mStoryNum);
            // A story reached through the map request leaves mStoryFlag false, unlike
            // ShowStoryScreen(8, true) in the next test.
            EXPECT_FALSE(mApp->mStoryFlag);
        } else if (test.mSwitch == &MyApp::DoShowMapScreen) {
            EXPECT_EQ(3, mApp->mMapAppearIndex);
        }
    }
}

TEST_F(ScreenSwitchTest, StoryNumbersOutsideTheStoriesAreRefused) {
    // A refused story number queues no transition, and the accepted 8 sets both the number and the
    // flag.
    EXPECT_FALSE(mApp->ShowStoryScreen(9, false));
    EXPECT_FALSE(mApp->ShowStoryScreen(-1, false));
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);
    EXPECT_TRUE(mApp->ShowStoryScreen(8, true));
    EXPECT_EQ(8, mApp->mStoryNum);
    EXPECT_TRUE(mApp->mStoryFlag);
}

TEST_F(ScreenSwitchTest, TheFirstPlayOfTheCurrentLevelSkipsItsIntro) {
    LoadLevels();
    FrittoProfile* profile = AddPlayer();
    // Every lesson seen: no tutorial dialog takes the focus from the board.
    profile->mTutorialMask = -1;
    // With mPlayLevel at -1 the level played is taken as the current one, so the board is built in
    // this same call, with no transition left and the focus on it.
    profile->mPlayLevel = -1;
    mApp->DoShowBeginLevelScreen();
    // The board comes in the same switch.
    ASSERT_NE(nullptr, mApp->mBoard.get());
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);
    EXPECT_EQ(mApp->mBoard.get(), static_cast<Board*>(mApp->mWidgetManager->mFocusWidget));

    // A replayed level, or the expert story, is introduced first.
    mApp->KillWidgets();
    // The current level is now 5 and the level played is 2, a replay, so DoShowBeginLevelScreen
    // shows the intro and builds no board.
    profile->mStories[0].mMaxLevel = 5;
    profile->mStories[0].mCurLevel = 5;
    profile->mPlayLevel = 2;
    mApp->DoShowBeginLevelScreen();
    EXPECT_EQ(nullptr, mApp->mBoard.get());
}

TEST_F(ScreenSwitchTest, ABoardHandedBackIsShownAsItIs) {
    LoadLevels();
    FrittoProfile* profile = AddPlayer();
    (void)profile;
    auto* kept = new Board(mApp.get());
    // The 77 marks the board, so a reset on showing would be seen.
    kept->mMoney = 77;
    // The end of the level before is not the end of this one.
    mApp->mEndLevelWon = true;
    mApp->mEndLevelAward = 1;
    mApp->ShowBoard(kept);
    EXPECT_TRUE(Pending() == &MyApp::DoShowBoard);
    EXPECT_EQ(kept, mApp->mNextBoard);
    // DoShowBoard takes mNextBoard, clears it, and resets the award to -1 and the won flag to
    // false.
    mApp->DoShowBoard();
    EXPECT_EQ(kept, mApp->mBoard.get());
    EXPECT_EQ(nullptr, mApp->mNextBoard);
    EXPECT_EQ(77, kept->mMoney) << "a board handed back is not reset";
    EXPECT_EQ(-1, mApp->mEndLevelAward);
    EXPECT_FALSE(mApp->mEndLevelWon);

    // Without one a new board is made and reset.
    mApp->DoShowBoard();
    ASSERT_NE(nullptr, mApp->mBoard.get());
    EXPECT_NE(kept, mApp->mBoard.get());
    // Money 0 shows that the new board was reset.
    EXPECT_EQ(0, mApp->mBoard->mMoney);
}

TEST_F(ScreenSwitchTest, NoBoardIsShownWithoutAPlayer) {
    // Without a player, ShowBoard queues nothing and DoShowBoard builds no board.
    mApp->ShowBoard(nullptr);
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);
    mApp->DoShowBoard();
    EXPECT_EQ(nullptr, mApp->mBoard.get());
}

TEST_F(ScreenSwitchTest, TheEndOfALevelTakesTheBoardOutBeforeTheScreensGo) {
    AddPlayer();
    Board* board = ShowPlayedBoard(0);
    // The board leaves both mBoard and the widget tree (mParent is null) before the screens are
    // killed.
    mApp->DoShowEndLevelScreen();
    EXPECT_EQ(nullptr, mApp->mBoard.get());
    EXPECT_EQ(nullptr, board->mParent) << "the board left the widget tree";
}

TEST_F(ScreenSwitchTest, TheEndOfALevelPlaysTheAwardsSoundAndShowsItsBanner) {
    // Banner 0 means none; in the story mode the award is the banner, while won Challenge and
    // Relax rounds show banner 4, except a perfect Relax round, which keeps 3; a won Challenge
    // round without award still plays 72 with banner 4.
    const struct {
        const char* mName;
        int mMode;
        bool mWon;
        int mAward;
        int mSound;
        int mBanner;
    } cases[] = {
        {"a lost level", 0, false, 0, 74, 0},
        {"a won level without award", 0, true, 0, 72, 0},
        {"level up", 0, true, 1, 72, 1},
        {"expert", 0, true, 2, 73, 2},
        {"perfect", 0, true, 3, 69, 3},
        {"a won Challenge round", 1, true, 1, 72, 4},
        {"a won Challenge round without award", 1, true, 0, 72, 4},
        {"a perfect Relax round stays perfect", 2, true, 3, 69, 3},
        {"a won Relax round", 2, true, 0, 72, 4},
        {"a lost Challenge round", 1, false, 0, 74, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        // The recorded sounds and pauses are cleared and mMusicPaused is set false, so each case
        // must pause the music exactly once.
        mSounds->mCalls.clear();
        mApp->mMusicPaused = false;
        mMusic->mPauses = 0;
        ShowPlayedBoard(test.mMode);
        mApp->ShowEndLevelScreen(test.mWon, test.mAward);
        EXPECT_EQ(std::vector<int>{test.mSound}, Played());
        EXPECT_EQ(1, mMusic->mPauses);
        ASSERT_NE(nullptr, mApp->mTransitionScreen);
        // The award's sound is played at once, as Played() shows, and the transition screen's own
        // sound flag stays off.
        EXPECT_FALSE(mApp->mTransitionScreen->mSound);
        EXPECT_EQ(test.mBanner, mApp->mTransitionScreen->mBannerType);
        // The banner counter starts at 1 only when there is a banner.
        EXPECT_EQ(test.mBanner > 0 ? 1 : 0, mApp->mTransitionScreen->mBannerCounter);
        mApp->KillTransitionScreen();
        mApp->KillWidgets();
    }
    // Music already paused is not paused again.
    ShowPlayedBoard(0);
    // mMusicPaused is left set by the last case of the loop, so this call must not pause again.
    mMusic->mPauses = 0;
    mApp->ShowEndLevelScreen(true, 0);
    EXPECT_EQ(0, mMusic->mPauses);
}

TEST_F(ScreenSwitchTest, NoEndOfLevelWithoutABoard) {
    // Without a board, no transition is made and no sound plays.
    mApp->ShowEndLevelScreen(true, 1);
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);
    EXPECT_TRUE(Played().empty());
}

TEST_F(ScreenSwitchTest, GameDialogsAreAtLeast500WideAndHang100Down) {
    // A requested width of 30 is raised to 500, the dialog is placed at x 150 and y 100, and its
    // height is its preferred height at width 500; the test deletes it itself.
    Dialog* narrow = mApp->NewDialog(30, false, "Hi", "", "", Dialog::BUTTONS_NONE);
    EXPECT_EQ(500, narrow->mWidth);
    EXPECT_EQ(150, narrow->mX);
    EXPECT_EQ(100, narrow->mY);
    EXPECT_EQ(narrow->GetPreferredHeight(500), narrow->mHeight);
    delete narrow;
}

TEST_F(ScreenSwitchTest, TheOptionsDialogsMenuButtonLeavesThroughATransition) {
    mApp->DoDialog(5, true, "Options", "", "", Dialog::BUTTONS_NONE);
    // Button 0 of dialog 5 queues the switch to the main menu instead of closing the dialog.
    mApp->DialogButtonDepress(5, 0);
    EXPECT_TRUE(Pending() == &MyApp::DoShowMainMenu);
    // The dialog stays until the window is covered.
    EXPECT_NE(nullptr, mApp->GetDialog(5));
    mApp->KillTransitionScreen();
    EXPECT_EQ(nullptr, mApp->GetDialog(5));

    // Any other button closes its dialog.
    mApp->DoDialog(12, true, "Locked", "", "", Dialog::BUTTONS_NONE);
    // Button 1000 of dialog 12 closes it at once, with no transition.
    mApp->DialogButtonDepress(12, 1000);
    EXPECT_EQ(nullptr, mApp->GetDialog(12));
}

TEST_F(ScreenSwitchTest, TheLevelListIsTheStoryThePlayerPlays) {
    // With no player the story list is the one used; afterwards the player's mCurStory picks the
    // list, 1 the expert one and 0 the story one.
    EXPECT_EQ(mApp->mLevelParser, mApp->GetLevelParser());
    FrittoProfile* profile = AddPlayer();
    profile->mCurStory = 1;
    EXPECT_EQ(mApp->mExpertLevelParser, mApp->GetLevelParser());
    profile->mCurStory = 0;
    EXPECT_EQ(mApp->mLevelParser, mApp->GetLevelParser());
}

} // namespace
} // namespace Tolo
