// When a level or round ends in each mode, what the end leaves in the player's records and
// the high scores, and where play goes afterwards.
#include "LevelPlayWorld.h"

#include "game/app/HighScoreMgr.h"
#include "game/screens/TransitionScreen.h"

#include <filesystem>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Each test starts from the LevelPlayWorld board: running, two customer slots, one customer still
// due, and a player whose records save into the test's own folder. The tests set the mode through
// Level() and call the board's end methods directly.
class LevelEndTest : public LevelPlayWorld {
protected:
    // The end checks and DoEndLevelDialog report an end only by clearing mRunning, so every case
    // that reuses the board sets it back to true before checking again.
    bool Ended() const { return !mBoard->mRunning; }
    // Someone at the counter who is not done yet.
    void SeatSomeone() { SeatWaiting(0, MakeCustomer({SmallCola}), 0); }
    // The tests that hold something set mDragItem back to nullptr before the next case, so no held
    // item carries over.
    void HoldSomething() { mBoard->mDragItem = new Item(SmallCola); }
};

} // namespace

// In Adventure and Test modes the level ends once served plus lost equals the total and no one is
// seated. A held item is ignored.
TEST_F(LevelEndTest, AStoryLevelEndsWhenEveryCustomerIsServedOrLostAndTheCounterIsEmpty) {
    for (GameMode mode : {GameMode_Adventure, GameMode_Test}) {
        SCOPED_TRACE(mode);
        Level().mMode = mode;
        mBoard->mRunning = true;
        mBoard->mTotalCustomers = 3;
        mBoard->mCustomersServed = 1;
        mBoard->mCustomersLost = 1;
        // 1 served + 1 lost of 3: one customer is still due.
        mBoard->CheckEndLevelConditions();
        EXPECT_FALSE(Ended());
        // Now 2 + 1 = 3 are accounted for, but the seated customer still keeps the level going.
        mBoard->mCustomersServed = 2;
        SeatSomeone();
        mBoard->CheckEndLevelConditions();
        EXPECT_FALSE(Ended());
        mBoard->mCustomerSlots[0].RemoveCustomer();
        // A held item does not hold a story level back.
        HoldSomething();
        mBoard->CheckEndLevelConditions();
        EXPECT_TRUE(Ended());
        mBoard->mDragItem = nullptr;
    }
}

// In Challenge each check counts mRoundTimer down by one. From 2, two checks reach 0, and only the
// third check ends the round, as won with award 0.
TEST_F(LevelEndTest, AChallengeRoundRunsItsClockOutFirstButALostCustomerEndsTheGameAtOnce) {
    Level().mMode = GameMode_Challenge;
    mBoard->mRoundTimer = 2;
    mBoard->CheckEndLevelConditions();
    EXPECT_EQ(1, mBoard->mRoundTimer);
    mBoard->CheckEndLevelConditions();
    EXPECT_EQ(0, mBoard->mRoundTimer);
    EXPECT_FALSE(Ended()) << "the tick the clock runs out does nothing else";
    mBoard->CheckEndLevelConditions();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(mApp->mEndLevelWon);
    EXPECT_EQ(0, mApp->mEndLevelAward);

    // The same board again, with the clock far from out. A single lost customer ends the game on
    // the first check as a loss, and the timer stays at 5000.
    mBoard->mRunning = true;
    mBoard->mRoundTimer = 5000;
    mBoard->mCustomersLost = 1;
    mBoard->CheckEndLevelConditions();
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(mApp->mEndLevelWon);
    EXPECT_EQ(5000, mBoard->mRoundTimer);
}

// Each case counts the checks until the round ends, giving up after 1000. A result of 301 means
// 300 checks pass with an item in hand before the round ends.
TEST_F(LevelEndTest, EndlessRoundsWaitForTheCounterAndGiveTheHand301Ticks) {
    const struct {
        GameMode mMode;
        bool mSeated;
        bool mHeld;
        int mEndsAfter; // ticks of checks; 0: not within 1000
    } cases[] = {
        {GameMode_Relax, true, false, 0},   // twenty came, one still seated
        {GameMode_Relax, false, false, 1},
        {GameMode_Relax, false, true, 301},
        {GameMode_Challenge, true, false, 0},
        {GameMode_Challenge, false, true, 301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mEndsAfter);
        Level().mMode = c.mMode;
        mBoard->mRunning = true;
        // Every case starts from the same state: clock out, no stations, slot 0 emptied directly,
        // no customers on board.
        mBoard->mRoundTimer = 0;
        // 19 round customers plus the one seated make twenty; without anyone seated, all 20 have
        // already come.
        mBoard->mRoundCustomers = c.mSeated ? 19 : 20;
        mBoard->mCustomerSlots[0].mCustomer = nullptr;
        mBoard->mStations.clear();
        mBoard->mCustomersOnBoard = 0;
        if (c.mSeated)
            SeatSomeone();
        mBoard->mDragItem = nullptr;
        if (c.mHeld)
            HoldSomething();
        int checks = 0;
        while (!Ended() && checks < 1000) {
            checks++;
            mBoard->CheckEndLevelConditions();
        }
        // A round that never ended shows as 0, which matches the table's 0.
        EXPECT_EQ(c.mEndsAfter, Ended() ? checks : 0);
    }
}

// At 6 right-click deliveries the need for the tutorial is cleared in both modes. At 5 it is set
// only in Adventure. A forced end leaves the flag as it was.
TEST_F(LevelEndTest, TheEndRecordsWhetherThePlayerHasLearntRightClickDeliveries) {
    const struct {
        GameMode mMode;
        int mDeliveries;
        bool mForced;
        bool mNeedBefore;
        bool mNeedAfter;
    } cases[] = {
        {GameMode_Adventure, 5, false, false, true},
        {GameMode_Adventure, 6, false, true, false},
        {GameMode_Relax, 5, false, false, false},
        {GameMode_Relax, 6, false, true, false},
        {GameMode_Adventure, 0, true, false, false}, // a forced end changes nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mDeliveries);
        Level().mMode = c.mMode;
        mBoard->mRunning = true;
        mBoard->mRightClickDeliveries = c.mDeliveries;
        mProfile->mNeedRightClickTut = c.mNeedBefore;
        // The board ends in every case, forced or not.
        mBoard->DoEndLevelDialog(c.mForced);
        EXPECT_EQ(c.mNeedAfter, mProfile->mNeedRightClickTut);
        EXPECT_TRUE(Ended());
    }
}

// Using the robot resets the count to 0. A win with the robot ready for all 10 customers adds one,
// and 9 leaves the count alone. A loss with 6 sets it to 1000, while 5 or 0 leaves it unchanged.
TEST_F(LevelEndTest, LevelsPlayedWithoutTheServingRobotAreCounted) {
    const struct {
        bool mUsed;
        int mMoney;
        int mRobotCustomers;
        int mCountBefore;
        int mCountAfter;
    } cases[] = {
        {true, 500, 10, 7, 0},
        {false, 500, 10, 0, 1},   // won, the robot ready from the start and never used
        {false, 500, 10, 3, 4},
        {false, 500, 9, 3, 3},    // ready only later
        {false, 50, 6, 3, 1000},  // lost within four customers of the start
        {false, 50, 5, 3, 3},
        {false, 50, 0, 3, 3},
    };
    // These stay fixed across cases, so 500 money wins and 50 loses against the goal of 100.
    mBoard->mTotalCustomers = 10;
    mBoard->mEarningGoal = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCountAfter);
        mBoard->mRunning = true;
        mBoard->mFrittoBotUsed = c.mUsed;
        mBoard->mMoney = c.mMoney;
        mBoard->mFrittoBotCustomers = c.mRobotCustomers;
        mProfile->mNoUseFBCount = c.mCountBefore;
        mBoard->DoEndLevelDialog(false);
        EXPECT_EQ(c.mCountAfter, mProfile->mNoUseFBCount);
        EXPECT_EQ(c.mMoney >= 100, mApp->mEndLevelWon);
    }
}

// Two done customers: 10 stars is five each and gives award 3. At 9 stars the round is still won,
// but with award 0.
TEST_F(LevelEndTest, ARelaxRoundIsWonAndPerfectOnlyWhenEveryRatingIsFive) {
    Level().mMode = GameMode_Relax;
    for (int stars : {10, 9}) {
        mBoard->mRunning = true;
        mBoard->mDoneCustomers.clear();
        mBoard->mDoneCustomers.push_back(SmartPtr<Customer>(MakeCustomer({SmallCola})));
        mBoard->mDoneCustomers.push_back(SmartPtr<Customer>(MakeCustomer({SmallCola})));
        mBoard->mStarsTotal = stars;
        mBoard->DoEndLevelDialog(false);
        EXPECT_TRUE(mApp->mEndLevelWon);
        EXPECT_EQ(stars == 10 ? 3 : 0, mApp->mEndLevelAward);
    }
}

// One lost customer ends the Challenge game as a loss. The 4321 money becomes the stage-2 best,
// and both the high-score table and the profile are written out at once.
TEST_F(LevelEndTest, AChallengeGameOverSubmitsTheScoreAndSavesItAtOnce) {
    Level().mMode = GameMode_Challenge;
    mProfile->mName = "Ada";
    mBoard->mStage = 2;
    mBoard->mMoney = 4321;
    mBoard->mRound = 3;
    mBoard->mCustomersServed = 44;
    mBoard->mCustomersLost = 1;
    mBoard->DoEndLevelDialog(false);
    EXPECT_FALSE(mApp->mEndLevelWon);
    EXPECT_EQ(0, mApp->mEndLevelAward);
    EXPECT_EQ(4321, mProfile->GetBestChallengeScore(2));
    // Both the table and the player's new best are on disk, not only in memory.
    EXPECT_FALSE(mApp->mHighScoreMgr->mDirty);
    EXPECT_TRUE(std::filesystem::exists(mApp->mHighScoreMgr->GetPath()));
    EXPECT_FALSE(mProfile->mDirty);
    EXPECT_TRUE(std::filesystem::exists(mProfile->GetDetailPath()));

    // A lower score later is no new best.
    mBoard->mRunning = true;
    mBoard->mMoney = 100;
    mBoard->DoEndLevelDialog(false);
    EXPECT_EQ(4321, mProfile->GetBestChallengeScore(2));
}

// Only the board's pointer is cleared here; the player itself stays with the profile manager. Each
// mode, with a lost customer, still has to reach the end.
TEST_F(LevelEndTest, WithoutAPlayerTheLevelStillEnds) {
    mBoard->mProfile = nullptr;
    for (GameMode mode : {GameMode_Adventure, GameMode_Challenge, GameMode_Relax}) {
        Level().mMode = mode;
        mBoard->mRunning = true;
        mBoard->mCustomersLost = 1;
        mBoard->DoEndLevelDialog(false);
        EXPECT_TRUE(Ended());
    }
}

// AddRelaxCustomer marks the player dirty, and every mode's end has to save it into the temp
// folder, leaving it clean.
TEST_F(LevelEndTest, EveryModeSavesWhatTheLevelAddedToThePlayer) {
    for (GameMode mode : {GameMode_Adventure, GameMode_Challenge, GameMode_Relax, GameMode_Test}) {
        SCOPED_TRACE(mode);
        Level().mMode = mode;
        mBoard->mRunning = true;
        mProfile->AddRelaxCustomer(1);
        ASSERT_TRUE(mProfile->mDirty);
        mBoard->DoEndLevelDialog(false);
        EXPECT_FALSE(mProfile->mDirty);
    }
}

// FinishEndLevelDialog decides what comes next. A won Challenge starts the next round with its
// money at 0. A lost one goes to the Challenge mode screen. Relax continues when passed true and
// leaves for the mode screen with the flag cleared when passed false.
TEST_F(LevelEndTest, AfterTheResultsPlayGoesOnByModeAndOutcome) {
    Level().mMode = GameMode_Challenge;
    mBoard->mWon = true;
    mBoard->mRound = 1;
    mBoard->mRoundMoney = 80;
    mBoard->mRunning = false;
    mBoard->FinishEndLevelDialog(false);
    EXPECT_EQ(2, mBoard->mRound);
    EXPECT_TRUE(mBoard->mRunning);
    EXPECT_EQ(0, mBoard->mRoundMoney);

    mBoard->mWon = false;
    mApp->mModeScreenChallenge = false;
    mBoard->FinishEndLevelDialog(false);
    EXPECT_TRUE(mApp->mModeScreenChallenge);

    Level().mMode = GameMode_Relax;
    mBoard->mRunning = false;
    // The round is read here because the Challenge steps above have already advanced it.
    const int round = mBoard->mRound;
    mBoard->FinishEndLevelDialog(true);
    EXPECT_EQ(round + 1, mBoard->mRound);
    EXPECT_TRUE(mBoard->mRunning);
    mApp->mModeScreenChallenge = true;
    mBoard->FinishEndLevelDialog(false);
    EXPECT_FALSE(mApp->mModeScreenChallenge);

    // A won story level goes on to the map, or to the story chapter that is due first.
    Level().mMode = GameMode_Adventure;
    mBoard->mWon = true;
    // Any earlier transition screen is removed first, so the check sees the one this call creates.
    mApp->KillTransitionScreen();
    mBoard->FinishEndLevelDialog(false);
    ASSERT_NE(nullptr, mApp->mTransitionScreen);
    const auto target = mApp->mTransitionScreen->mSwitchFunction;
    EXPECT_TRUE(target == &MyApp::DoShowMapScreen || target == &MyApp::DoShowStoryScreen);
    mApp->KillTransitionScreen();
}
