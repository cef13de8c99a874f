// The results screen: how long each part of the tally runs, what a finished level writes into
// the player's profile, the badge money, the story chapter due, where the buttons lead, the
// robot tip chosen, and skipping the tally with a click.
#include "ResultsTestSupport.h"

#include "game/app/HighScoreMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/levels/TrophyMgr.h"
#include "game/screens/TransitionScreen.h"
#include "ui/controls/ButtonWidget.h"

#include <filesystem>

using namespace Tolo;

namespace {

using State = EndLevelScreen::EndLevelState;

// Adds two readers to the shared fixture: where a pressed button will send the app, and which
// tally sounds have played so far.
class ResultsTest : public test::ResultsFixture {
protected:
    using SwitchFunction = void (MyApp::*)();
    // Null when no transition screen is up; otherwise the MyApp member the transition will call
    // when it switches. Tests compare it with &MyApp::DoShow... to learn where a button leads,
    // then call KillTransitionScreen before the next case.
    SwitchFunction Pending() const {
        return mApp->mTransitionScreen != nullptr ? mApp->mTransitionScreen->mSwitchFunction : nullptr;
    }

    // The (sound, pitch) pairs the tally has played so far.
    std::vector<std::pair<int, float>> TallySounds() const {
        // Builds a fresh vector on every call from the sound manager's last-played list, taking
        // the sound id and pitch out of each entry's first member.
        std::vector<std::pair<int, float>> sounds;
        for (const auto& played : mScreen->mSoundMgr->mLastPlayed)
            sounds.emplace_back(played.first.mSoundId, played.first.mPitch);
        return sounds;
    }
};

// Each case gives the ticks spent in each state, and STATE_START always takes 10. For the perfect
// case, 10 + 30 + 92 + 150 + 20 = 302. Bonus money adds a fourth sales line, 10 ticks more, for
// 312. A lost day skips the tally and runs only STATE_SHOW_ALL.
TEST_F(ResultsTest, EachPartOfTheTallyRunsItsLength) {
    struct Case {
        const char* mName;
        Finished mBoard;
        int mSales; // 0: the state is not reached
        int mService;
        int mBadge;
        int mMoneyAndRank;
        // A non-zero value selects the SHOW_ALL branch of the loop; the other counts are then not
        // checked.
        int mShowAll;
        int mTotal;
    };
    Finished perfect;
    perfect.mStars = Stars(6, 5);
    Finished bonus = perfect;
    bonus.mBonus = 40;
    Finished noStars;
    noStars.mStars = Stars(4, 0);
    Finished missed;
    missed.mStars = Stars(4, 5);
    // A goal of 10000 is out of reach, so the missed and lost cases get neither the badge nor the
    // money-and-rank steps.
    missed.mGoal = 10000;
    Finished lost = missed;
    lost.mWon = false;
    Finished challenge;
    challenge.mMode = GameMode_Challenge;
    challenge.mStars = Stars(3, 3);
    const Case cases[] = {
        {"perfect, no bonus money", perfect, 30, 92, 150, 20, 0, 302},
        {"with bonus money a fourth sales line", bonus, 40, 92, 150, 20, 0, 312},
        {"no stars: the box and one empty step", noStars, 30, 32, 0, 20, 0, 92},
        {"goal missed: done straight after the service", missed, 30, 92, 0, 0, 0, 132},
        {"lost: everything at once", lost, 0, 0, 0, 0, 21, 21},
        {"challenge: no badge", challenge, 30, 68, 0, 20, 0, 128},
    };
    // Every case opens a fresh screen on level 5 and removes and deletes it at the end, so the
    // next Open starts from a clean widget list.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        PlayLevel(5);
        Open(MakeBoard(test.mBoard));
        int total = 0;
        // RunState steps the screen while it stays in the named state and returns the number of
        // ticks that took.
        if (test.mShowAll > 0) {
            EXPECT_EQ(EndLevelScreen::STATE_SHOW_ALL, mScreen->mState);
            total += RunState(EndLevelScreen::STATE_SHOW_ALL);
            EXPECT_EQ(test.mShowAll, total);
        } else {
            EXPECT_EQ(10, RunState(EndLevelScreen::STATE_START));
            EXPECT_EQ(test.mSales, RunState(EndLevelScreen::STATE_SALES));
            EXPECT_EQ(test.mService, RunState(EndLevelScreen::STATE_SERVICE));
            EXPECT_EQ(test.mBadge, RunState(EndLevelScreen::STATE_BADGE));
            EXPECT_EQ(test.mMoneyAndRank, RunState(EndLevelScreen::STATE_MONEY_AND_RANK));
            total = 10 + test.mSales + test.mService + test.mBadge + test.mMoneyAndRank;
        }
        EXPECT_EQ(EndLevelScreen::STATE_DONE, mScreen->mState);
        EXPECT_EQ(test.mTotal, total);
        // The tip button is visible once the screen reaches DONE on both paths, the full tally and
        // show-all.
        EXPECT_TRUE(mScreen->mTipButton->mVisible);
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

// Records each distinct sub-state the sales step passes through. Without bonus money, sub-state 2
// is skipped. Sub-state 3 is never recorded in either run, and 4 always ends the sales lines.
TEST_F(ResultsTest, SalesLinesSkipTheBonusWithoutItAndAlwaysTheBadgeLine) {
    for (int bonus : {0, 25}) {
        SCOPED_TRACE(bonus);
        Finished f;
        f.mStars = Stars(2, 5);
        f.mBonus = bonus;
        PlayLevel(5);
        Open(MakeBoard(f));
        RunState(EndLevelScreen::STATE_START);
        std::vector<int> lines;
        // A sub-state is appended only when it changes, so each line appears once however many
        // ticks it lasts.
        while (mScreen->mState == EndLevelScreen::STATE_SALES) {
            if (lines.empty() || lines.back() != mScreen->mSubState)
                lines.push_back(mScreen->mSubState);
            Step();
        }
        EXPECT_EQ(bonus == 0 ? std::vector<int>({0, 1, 4}) : std::vector<int>({0, 1, 2, 4}), lines);
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

// With a five-star rating, each star plays kSalesSound at a rising pitch, from -16 up to 0. The
// second half shows that a zero rating adds nothing beyond the sales lines' single sound.
TEST_F(ResultsTest, StarsSoundRisingAndAZeroRatingIsSilent) {
    Finished f;
    f.mStars = Stars(3, 5);
    PlayLevel(5);
    Open(MakeBoard(f));
    RunState(EndLevelScreen::STATE_START);
    RunState(EndLevelScreen::STATE_SALES);
    RunState(EndLevelScreen::STATE_SERVICE);
    const std::vector<std::pair<int, float>> expected = {
        {kSalesSound, -16.0f}, {kSalesSound, -12.0f}, {kSalesSound, -9.0f}, {kSalesSound, -4.0f}, {kSalesSound, 0.0f},
    };
    for (const auto& sound : expected)
        EXPECT_NE(TallySounds().end(), std::find(TallySounds().begin(), TallySounds().end(), sound)) << sound.second;

    mApp->mWidgetManager->RemoveWidget(mScreen);
    delete mScreen;
    // The same setup with every customer at zero stars.
    f.mStars = Stars(3, 0);
    Open(MakeBoard(f));
    RunState(EndLevelScreen::STATE_START);
    RunState(EndLevelScreen::STATE_SALES);
    RunState(EndLevelScreen::STATE_SERVICE);
    // Only the sales lines' sound: no star was earned.
    EXPECT_EQ((std::vector<std::pair<int, float>>{{kSalesSound, -16.0f}}), TallySounds());
}

// A won story level adds the badge to the board's money and the level's money, saves the profile,
// and writes the high-score file. Stage 3 pays a badge of 150 where stage 1 pays 100.
TEST_F(ResultsTest, AWonStoryLevelIsWrittenIntoTheProfileAndOnDisk) {
    struct Case {
        const char* mName;
        int mStage;
        std::vector<int> mStars;
        int mBadge;
        bool mExpert;
    };
    const Case cases[] = {
        {"perfect in stage 1", 1, Stars(6, 5), 100, true},
        {"expert only in stage 3", 3, {5, 5, 5, 4, 4, 4}, 150, true},
        {"four stars but one customer lost: no badge", 1, {5, 5, 5, 5, 5, 5, 0}, 0, false},
        {"three stars: goal met, no badge", 1, Stars(4, 3), 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        // The per-level vectors are cleared so that GetLevelMoney(0) and GotExpert(0) reflect only
        // this case.
        PlayLevel(0);
        mProfile->mStories[0].mLevelMoney.clear();
        mProfile->mStories[0].mLevelService.clear();
        mProfile->mStories[0].mExpert.clear();
        Finished f;
        f.mStage = test.mStage;
        f.mStars = test.mStars;
        Board* board = MakeBoard(f);
        // Read before Open, because Open adds the badge to board->mMoney.
        const int earned = board->mMoney;
        Open(board);
        EXPECT_EQ(test.mBadge, mScreen->mBadgeMoney);
        EXPECT_EQ(earned + test.mBadge, board->mMoney);
        EXPECT_EQ(earned + test.mBadge, mProfile->GetLevelMoney(0));
        // The stored service rating is CalcServiceRating applied to the board's star total and
        // customer count.
        EXPECT_FLOAT_EQ(CalcServiceRating(board->mStarsTotal, board->mTotalCustomers), mProfile->GetLevelService(0));
        EXPECT_EQ(test.mExpert, mProfile->GotExpert(0));
        EXPECT_EQ(1, mProfile->mPlayLevel);
        EXPECT_EQ(1, mProfile->mStories[0].mCurLevel);
        // A clear dirty flag after Open shows the profile was saved while the screen opened.
        EXPECT_FALSE(mProfile->mDirty);

        // What a fresh start reads back: the level's money and the story's high-score entry.
        FrittoProfile* reread = static_cast<FrittoProfile*>(FrittoProfile::Factory());
        reread->mId = mProfile->mId;
        reread->LoadDetails();
        reread->mCurStory = 0;
        EXPECT_EQ(earned + test.mBadge, reread->GetLevelMoney(0));
        delete reread;
        EXPECT_FALSE(mApp->mHighScoreMgr->mDirty);
        EXPECT_TRUE(std::filesystem::exists(mApp->mHighScoreMgr->GetPath()));
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

// Story 0 wants an average of at least 4 and no customer lost; story 1 wants no rating of 3 or
// below. Since mWon is false, only the screen's mExpert flag is checked.
TEST_F(ResultsTest, ExpertRuleDiffersBetweenTheStories) {
    struct Case {
        int mStory;
        std::vector<int> mStars;
        bool mExpert;
    };
    const Case cases[] = {
        {0, {5, 5, 4, 4}, true},
        {0, {5, 5, 5, 1}, true},                    // 4.0 on average: four stars, and nobody lost
        {0, {5, 5, 4, 1}, false},                   // 3.75
        {0, {5, 5, 5, 5, 5, 5, 5, 5, 5, 0}, false}, // 4.5, but one customer lost
        {1, {5, 4, 4, 4}, true},                    // the expert story only asks that nobody gave 3 or fewer
        {1, {5, 5, 5, 3}, false},
        {1, {5, 5, 5, 5, 0}, false},
    };
    for (const Case& test : cases) {
        // The case index comes from the pointer difference into the cases array.
        SCOPED_TRACE(testing::Message() << "story " << test.mStory << " case " << (&test - cases));
        PlayLevel(0);
        mProfile->mCurStory = test.mStory;
        Finished f;
        f.mStars = test.mStars;
        f.mWon = false; // nothing written: only the result is looked at
        Open(MakeBoard(f));
        EXPECT_EQ(test.mExpert, mScreen->mExpert);
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

// After losing level 4, the play level stays at 4, no money is stored, the screen opens in
// SHOW_ALL, and the right button already sits at its final mButtonY.
TEST_F(ResultsTest, ALostLevelLeavesTheProgressAlone) {
    PlayLevel(4);
    Finished f;
    f.mWon = false;
    f.mStars = Stars(5, 5);
    Open(MakeBoard(f));
    EXPECT_EQ(4, mProfile->mPlayLevel);
    EXPECT_EQ(0, mProfile->GetLevelMoney(4));
    EXPECT_EQ(EndLevelScreen::STATE_SHOW_ALL, mScreen->mState);
    EXPECT_EQ(mScreen->mButtonY, mScreen->mRightButton->mY);
}

// Relax: the stored relax money of 1000 plus a badge of 350 gives a total of 1350, and the screen
// shows that total as the level money. The relax round becomes 1. Challenge mode pays no badge and
// never counts as perfect.
TEST_F(ResultsTest, RelaxAndChallengeBadges) {
    PlayLevel(0);
    mProfile->mRelaxMoney[0] = 1000;
    Finished relax;
    relax.mMode = GameMode_Relax;
    relax.mStars = Stars(4, 5);
    Board* board = MakeBoard(relax);
    Open(board);
    EXPECT_TRUE(mScreen->mPerfect);
    EXPECT_EQ(350, mScreen->mBadgeMoney);
    EXPECT_EQ(1350, mProfile->GetTotalRelaxMoney());
    EXPECT_EQ(1350, mScreen->mLevelMoney);
    EXPECT_EQ(1, mProfile->GetRelaxRound(0));
    mApp->mWidgetManager->RemoveWidget(mScreen);
    delete mScreen;
    mScreen = nullptr;

    Finished challenge;
    challenge.mMode = GameMode_Challenge;
    challenge.mStars = Stars(4, 5);
    Open(MakeBoard(challenge));
    EXPECT_EQ(0, mScreen->mBadgeMoney);
    EXPECT_FALSE(mScreen->mPerfect);
}

// Option 0 gives time of day 0 and option 2 gives 2. Option 3 depends on the round: round 4 gives
// 1 and round 5 gives 2.
TEST_F(ResultsTest, TheRoundsTimeOfDayComesFromTheRunsMeal) {
    const struct {
        int mOption;
        int mRound;
        int mTimeOfDay;
    } cases[] = {{0, 4, 0}, {2, 4, 2}, {3, 4, 1}, {3, 5, 2}};
    for (const auto& test : cases) {
        PlayLevel(0);
        mProfile->mModeState.mOption = test.mOption;
        Finished f;
        f.mMode = GameMode_Relax;
        f.mRound = test.mRound;
        f.mStars = Stars(2, 3);
        Open(MakeBoard(f));
        EXPECT_EQ(test.mTimeOfDay, mScreen->mTimeOfDay) << test.mOption << " " << test.mRound;
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

// Only a first pass through index 14 of story 0 queues chapter 1 and sets mShowStory. Story 1's
// last level, 119, queues chapter 8 and the credits. While a chapter is due, the left and right
// buttons are hidden, the middle button reads string 462, and Back leads to the story or the
// credits instead of the map.
TEST_F(ResultsTest, TheStoryChapterDueAfterAStagesLastLevel) {
    struct Case {
        const char* mName;
        int mStory;
        int mLevel;
        int mCurLevel;
        int mChapter;
    };
    const Case cases[] = {
        {"first time through index 14", 0, 14, 14, 1},
        {"replaying index 14", 0, 14, 40, -1},
        {"index 13", 0, 13, 13, -1},
        {"the expert story's stage end", 1, 14, 14, -1},
        {"the expert story's last level: the credits", 1, 119, 119, 8},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        mProfile->mCurStory = test.mStory;
        // mMaxLevel is set equal to mCurLevel, so 14 reads as a first pass and 40 as a replay.
        mProfile->mStories[test.mStory].mCurLevel = test.mCurLevel;
        mProfile->mStories[test.mStory].mMaxLevel = test.mCurLevel;
        mProfile->mStories[test.mStory].mShowStory = false;
        mProfile->mPlayLevel = test.mLevel;
        Finished f;
        f.mStars = Stars(3, 5);
        Open(MakeBoard(f));
        EXPECT_EQ(test.mChapter, mScreen->mStoryToShow);
        EXPECT_EQ(test.mChapter >= 0 && test.mStory == 0, mProfile->mStories[0].mShowStory);
        EXPECT_EQ(test.mChapter < 0, mScreen->mLeftButton->mVisible);
        EXPECT_EQ(test.mChapter < 0, mScreen->mRightButton->mVisible);
        EXPECT_EQ(StrLookup(test.mChapter >= 0 ? 462 : 456), mScreen->mMiddleButton->mLabel);
        mScreen->ButtonDepress(EndLevelScreen::kBackId);
        if (test.mChapter < 0)
            EXPECT_TRUE(Pending() == &MyApp::DoShowMapScreen);
        else if (test.mStory == 1)
            EXPECT_TRUE(Pending() == &MyApp::DoShowCreditsScreen);
        else
            EXPECT_TRUE(Pending() == &MyApp::DoShowStoryScreen && mApp->mStoryNum == 1);
        mApp->KillTransitionScreen();
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
        // Story 0's flag is checked in every case, whichever story the case uses, so it is reset
        // before the next one.
        mProfile->mStories[0].mShowStory = false;
    }
}

// After winning index 2, Next leads to the map with play level 3. After winning index 3, it leads
// to the next intro. After losing index 5, it leads to that level's intro again.
TEST_F(ResultsTest, NextLeadsToTheMapTheIntroOrTheNextRound) {
    struct Case {
        const char* mName;
        int mMode;
        int mLevel;
        bool mWon;
        int mOption;
        SwitchFunction mSwitch;
        int mPlayLevel;
    };
    const Case cases[] = {
        {"won index 2: the map", GameMode_Adventure, 2, true, 0, &MyApp::DoShowMapScreen, 3},
        {"won index 3: the next intro", GameMode_Adventure, 3, true, 0, &MyApp::DoShowBeginLevelScreen, 4},
        {"lost index 5: its intro again", GameMode_Adventure, 5, false, 0, &MyApp::DoShowBeginLevelScreen, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        PlayLevel(test.mLevel);
        Finished f;
        f.mMode = test.mMode;
        f.mWon = test.mWon;
        f.mStars = Stars(3, 4);
        Open(MakeBoard(f));
        EXPECT_EQ(test.mPlayLevel, mProfile->mPlayLevel);
        mScreen->ButtonDepress(EndLevelScreen::kNextId);
        EXPECT_TRUE(Pending() == test.mSwitch);
        if (test.mSwitch == &MyApp::DoShowMapScreen) {
            EXPECT_EQ(0, mApp->mMapAppearIndex);
        }
        mApp->KillTransitionScreen();
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

// When the board is reused it is handed to the app as mNextBoard and the screen stops owning it.
// Otherwise the screen keeps ownership and a new board is built. The round afterwards is the
// board's round 2 plus one, replacing the 7 preset in the profile. A lost challenge clears the run
// to round 0.
TEST_F(ResultsTest, NextRoundKeepsTheBoardOrStartsANewOne) {
    struct Case {
        const char* mName;
        int mMode;
        bool mWon;
        int mOption;
        bool mSameBoard;
        int mRound; // the board's round afterwards
    };
    const Case cases[] = {
        {"Relax, a new meal each round: a new board", GameMode_Relax, true, 3, false, 3},
        {"Relax, one meal: the same board", GameMode_Relax, true, 1, true, 3},
        {"Challenge won: the same board", GameMode_Challenge, true, 0, true, 3},
        {"Challenge lost: a new game", GameMode_Challenge, false, 0, false, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        PlayLevel(0);
        mProfile->mModeState.mOption = test.mOption;
        mProfile->mModeState.mRound = 7;
        Finished f;
        f.mMode = test.mMode;
        f.mWon = test.mWon;
        f.mRound = 2;
        f.mStars = Stars(2, 4);
        Board* board = MakeBoard(f);
        Open(board);
        mScreen->ButtonDepress(EndLevelScreen::kNextId);
        EXPECT_TRUE(Pending() == &MyApp::DoShowBoard);
        EXPECT_EQ(test.mSameBoard ? board : nullptr, mApp->mNextBoard);
        EXPECT_EQ(!test.mSameBoard, mScreen->mOwnsBoard);
        if (test.mMode == GameMode_Challenge && !test.mWon) {
            EXPECT_EQ(0, mProfile->mModeState.mRound); // the run was cleared
        } else if (!test.mSameBoard) {
            EXPECT_EQ(test.mRound, mProfile->mModeState.mRound);
        }
        mApp->KillTransitionScreen();
        mApp->mNextBoard = nullptr;
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
        // A reused board is no longer owned by the screen, so the test must free it here. A board
        // the screen still owns was freed with the screen.
        if (test.mSameBoard)
            delete board;
    }
}

// The tip shown is the first acceptable one from mNextResultsTip onward, and the profile then
// moves on to the chosen tip plus one. Levels 15 and 90 force tip 20 and leave the counter at 4. A
// start past the table wraps to tip 0, and Test mode accepts every tip.
TEST_F(ResultsTest, TheRobotTip) {
    // The sample table: tip 3 asks for an item choice, tip 6 for day 5 or later, tip 21 for a
    // level with a moving background.
    struct Case {
        const char* mName;
        int mPlayedLevel;
        int mNextTip;
        int mMode;
        int mSpecialDraw;
        int mTip;
        int mNextTipAfter;
    };
    const Case cases[] = {
        {"played level 15", 15, 4, GameMode_Adventure, 0, 20, 4},
        {"played level 90", 90, 4, GameMode_Adventure, 0, 20, 4},
        {"a plain tip", 3, 0, GameMode_Adventure, 0, 0, 1},
        {"an item not unlocked is passed over", 3, 3, GameMode_Adventure, 0, 4, 5},
        {"day 5 not reached", 3, 6, GameMode_Adventure, 0, 7, 8},
        {"day 5 reached", 5, 6, GameMode_Adventure, 0, 6, 7},
        {"day 5 only counts in the story", 5, 6, GameMode_Relax, 0, 7, 8},
        {"no moving background: nothing accepted", 3, 21, GameMode_Adventure, 0, 0, 1},
        {"a moving background", 3, 21, GameMode_Adventure, 1, 21, 22},
        {"outside the tips: from the first", 3, 40, GameMode_Adventure, 0, 0, 1},
        {"Test shows every tip", 3, 21, GameMode_Test, 0, 21, 22},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        PlayLevel(test.mPlayedLevel);
        mProfile->mNextResultsTip = test.mNextTip;
        Finished f;
        f.mMode = test.mMode;
        f.mWon = false;
        f.mStars = Stars(2, 4);
        Board* board = MakeBoard(f);
        // Set between MakeBoard and Open, because the tip is chosen while the screen opens.
        board->mLevelSettings->mSpecialDraw = test.mSpecialDraw;
        Open(board);
        EXPECT_EQ(test.mTip, mScreen->mTipIndex);
        EXPECT_EQ(test.mNextTipAfter, mProfile->mNextResultsTip);
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

// After one step, a click jumps straight to DONE without playing or queuing any tally sound, and
// gEndLevelPlaySound stays true. The shown total still includes the badge money.
TEST_F(ResultsTest, AClickSkipsTheTallySilently) {
    PlayLevel(5);
    Finished f;
    f.mStars = Stars(4, 5);
    Open(MakeBoard(f));
    Step();
    mScreen->MouseDown(400, 300, 1);
    EXPECT_EQ(EndLevelScreen::STATE_DONE, mScreen->mState);
    EXPECT_TRUE(TallySounds().empty());
    EXPECT_TRUE(mScreen->mSoundMgr->mQueue.empty());
    EXPECT_TRUE(gEndLevelPlaySound);
    // The badge counted up while skipping.
    EXPECT_EQ(mScreen->mTotalMoney + mScreen->mBadgeMoney, mScreen->mShownTotal);
}

TEST_F(ResultsTest, WithNewTrophiesTheClickStopsAtTheTrophyWhichSounds) {
    ASSERT_TRUE(mApp->mTrophyMgr->InitTrophies()) << mApp->mTrophyMgr->mError;
    PlayLevel(5);
    Finished f;
    f.mStars = Stars(4, 5);
    Open(MakeBoard(f));
    // The sample trophies stand in for trophies won by the level.
    gDebugCheckTrophies = true;
    mScreen->Reset();
    ASSERT_TRUE(mScreen->mShowTrophies);
    mScreen->MouseDown(400, 300, 1);
    EXPECT_EQ(EndLevelScreen::STATE_TROPHY, mScreen->mState);
    EXPECT_TRUE(TallySounds().empty());
    EXPECT_EQ(21, RunState(EndLevelScreen::STATE_TROPHY));
    const auto sounds = TallySounds();
    EXPECT_NE(sounds.end(), std::find(sounds.begin(), sounds.end(), std::make_pair(kBadgeSound, 1.0f)));
    EXPECT_EQ(EndLevelScreen::STATE_DONE, mScreen->mState);
    // The flag is a global, so it is set back for the tests that follow.
    gDebugCheckTrophies = false;
}

// With a three-star rating, the trophy state comes after the 20 ticks of money and rank and runs
// 21 ticks before DONE.
TEST_F(ResultsTest, TheTrophyStateZoomsAfterTheSlide) {
    ASSERT_TRUE(mApp->mTrophyMgr->InitTrophies()) << mApp->mTrophyMgr->mError;
    PlayLevel(5);
    Finished f;
    f.mStars = Stars(4, 3);
    Open(MakeBoard(f));
    gDebugCheckTrophies = true;
    mScreen->Reset();
    RunState(EndLevelScreen::STATE_START);
    RunState(EndLevelScreen::STATE_SALES);
    RunState(EndLevelScreen::STATE_SERVICE);
    RunState(EndLevelScreen::STATE_BADGE);
    EXPECT_EQ(20, RunState(EndLevelScreen::STATE_MONEY_AND_RANK));
    EXPECT_EQ(21, RunState(EndLevelScreen::STATE_TROPHY));
    EXPECT_EQ(EndLevelScreen::STATE_DONE, mScreen->mState);
    gDebugCheckTrophies = false;
}

TEST_F(ResultsTest, TheTrophyPanelOpensTheDialogAndItsButtonClosesIt) {
    ASSERT_TRUE(mApp->mTrophyMgr->InitTrophies()) << mApp->mTrophyMgr->mError;
    PlayLevel(5);
    Finished f;
    f.mStars = Stars(4, 5);
    Open(MakeBoard(f));
    gDebugCheckTrophies = true;
    mScreen->Reset();
    // While trophies are shown, the tip button opens the trophy dialog with the right-click sound,
    // and the dialog's button 0 closes it again.
    mScreen->ButtonDepress(EndLevelScreen::kTipButtonId);
    ASSERT_NE(nullptr, mApp->GetDialog(EndLevelScreen::kTrophyDialogId));
    EXPECT_NE(PlayedSounds().end(), std::find(PlayedSounds().begin(), PlayedSounds().end(), SOUND_RIGHTCLICK_COMPLETE));
    mScreen->DialogButtonDepress(EndLevelScreen::kTrophyDialogId, 0);
    EXPECT_EQ(nullptr, mApp->GetDialog(EndLevelScreen::kTrophyDialogId));
    gDebugCheckTrophies = false;
}

} // namespace

namespace {

// Without gCheatAllowed, every key is ignored and nothing changes. With cheats and debug keys
// enabled, '$' sets 60 bonus money, '3' sets the rating to 3 and jumps to SERVICE, and '.' then
// ',' set gDebugMoney to 0 and then -1.
TEST_F(ResultsTest, DebugKeysOnlyWithCheats) {
    PlayLevel(5);
    Finished f;
    f.mStars = Stars(4, 5);
    Open(MakeBoard(f));
    gCheatAllowed = false;
    for (char c : std::string("$3bdpzt"))
        mScreen->KeyChar(c);
    EXPECT_EQ(0, mScreen->mBonusMoney);
    EXPECT_EQ(5, mScreen->mServiceStars);
    EXPECT_EQ(EndLevelScreen::STATE_START, mScreen->mState);

    gCheatAllowed = true;
    mApp->mDebugKeysEnabled = true;
    mScreen->KeyChar('$');
    EXPECT_EQ(60, mScreen->mBonusMoney);
    mScreen->KeyChar('3');
    EXPECT_EQ(3, mScreen->mServiceStars);
    EXPECT_EQ(EndLevelScreen::STATE_SERVICE, mScreen->mState);
    mScreen->KeyChar('.');
    EXPECT_EQ(0, EndLevelScreen::gDebugMoney);
    mScreen->KeyChar(',');
    EXPECT_EQ(-1, EndLevelScreen::gDebugMoney);
    gCheatAllowed = false;
}

} // namespace
