// The board's tick: the new machine's sound, the shown money, the goal sign, the fast-forward
// key, pausing, and how arriving customers are seated.
#include "LevelPlayWorld.h"

#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemType.h"
#include "ui/widgets/WidgetManager.h"

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// All setup, ticking and sound counting come from LevelPlayWorld.
class TickTest : public LevelPlayWorld {};

} // namespace

TEST_F(TickTest, TheNewMachineSoundsEveryFortyTicksWhileItBlinks) {
    gDoNewMachineBlink = true;
    std::vector<int> soundedAfter; // the level time of the tick before each play
    // The 200 ticks run well past level time 150, where the blink ends, so the plays after 20, 60,
    // 100 and 140 are the only ones.
    for (int i = 0; i < 200; i++) {
        const int before = Plays(SOUND_NEW_MACHINE);
        const int levelTime = gLevelTime;
        Tick();
        if (Plays(SOUND_NEW_MACHINE) != before)
            soundedAfter.push_back(levelTime);
        // The blink is switched off during the tick that starts at level time 149.
        if (levelTime == 149) {
            EXPECT_TRUE(gDoNewMachineBlink) << "149 + 20 is no multiple of 40, and the blink still runs";
        }
        if (levelTime == 150) {
            EXPECT_FALSE(gDoNewMachineBlink);
        }
    }
    EXPECT_EQ((std::vector<int>{20, 60, 100, 140}), soundedAfter);
}

TEST_F(TickTest, TheShownMoneyRunsAFiftiethOfTheGapEachTickAndEndsInSingleSteps) {
    const struct {
        int mFrom, mTo;
        std::vector<int> mFirstSteps; // (gap) / 50: 1000/50, 980/50, 961/50, 942/50
    } cases[] = {
        {0, 1000, {20, 19, 19, 18}},
        {1000, 0, {-20, -19, -19, -18}},
        {0, 49, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mTo);
        mBoard->mDisplayMoney = c.mFrom;
        mBoard->mMoney = c.mTo;
        std::vector<int> steps;
        // The 5000 cap ends the loop if the shown money ever stalled.
        for (int i = 0; i < 5000 && mBoard->mDisplayMoney != c.mTo; i++) {
            const int before = mBoard->mDisplayMoney;
            mBoard->UpdateScoreDisplay();
            steps.push_back(mBoard->mDisplayMoney - before);
        }
        ASSERT_EQ(c.mTo, mBoard->mDisplayMoney);
        ASSERT_GE(steps.size(), 4u);
        // The step is the gap divided by 50, truncated toward zero, so a falling gap gives the
        // same sizes negated.
        EXPECT_EQ(c.mFirstSteps, std::vector<int>(steps.begin(), steps.begin() + 4));
        // Once the gap is under 50 the division gives 0, yet the money still moves by one per
        // update; the 49 case does this from its first step.
        EXPECT_EQ(c.mTo > c.mFrom ? 1 : -1, steps.back());
    }
}

TEST_F(TickTest, TheShownMoneyFollowsTheRoundsMoneyInRelax) {
    mBoard->mMoney = 900;
    mBoard->mRoundMoney = 50;
    Level().mMode = GameMode_Relax;
    // In Relax the display uses mRoundMoney; in the other modes it uses mMoney.
    EXPECT_EQ(50, mBoard->GetScoreForDisplay());
    Level().mMode = GameMode_Challenge;
    EXPECT_EQ(900, mBoard->GetScoreForDisplay());
}

TEST_F(TickTest, TheGoalSignShowsOnceAsTheShownMoneyReachesTheGoalInStoryModes) {
    for (GameMode mode : {GameMode_Adventure, GameMode_Test, GameMode_Challenge, GameMode_Relax}) {
        SCOPED_TRACE(mode);
        Level().mMode = mode;
        mSounds->mCalls.clear();
        mBoard->mGoalSignTicks = 0;
        mBoard->mEarningGoal = 500;
        mBoard->mDisplayMoney = 0;
        // Both totals are set to 1000 so the display reaches 1000 in every mode, including Relax,
        // which reads round money.
        mBoard->mMoney = mBoard->mRoundMoney = 1000;
        int signs = 0;
        for (int i = 0; i < 2000 && mBoard->mDisplayMoney != 1000; i++) {
            const int before = mBoard->mDisplayMoney;
            mApp->mUpdateCount++;
            mBoard->UpdateScoreDisplay();
            // The sign starts at 1 on the update whose step carries the shown money from below 500
            // to 500 or more. Resetting it to 0 here lets a second start be counted.
            if (mBoard->mGoalSignTicks == 1) {
                signs++;
                EXPECT_LT(before, 500);
                EXPECT_GE(mBoard->mDisplayMoney, 500);
                mBoard->mGoalSignTicks = 0;
            }
        }
        // Only Adventure and Test show the sign and play its sound; Challenge and Relax never do.
        const bool story = mode == GameMode_Adventure || mode == GameMode_Test;
        EXPECT_EQ(story ? 1 : 0, signs);
        EXPECT_EQ(story ? 1 : 0, Plays(SOUND_GOAL));
    }
}

TEST_F(TickTest, TheGoalSignShowsForNinetyNineTicksAndHoldsBackTheLevelEnd) {
    mBoard->mTotalCustomers = 0; // nothing more to come: the level could end at once
    mBoard->mGoalSignTicks = 1;
    // The counter climbs by one per tick, so starting from 1, 97 ticks give 98.
    Tick(97);
    EXPECT_EQ(98, mBoard->mGoalSignTicks);
    EXPECT_TRUE(mBoard->mRunning);
    Tick();
    EXPECT_EQ(99, mBoard->mGoalSignTicks);
    EXPECT_TRUE(mBoard->mRunning);
    // Past 99 the counter drops to 0, and only then can the level, with no customers left, stop
    // running.
    Tick();
    EXPECT_EQ(0, mBoard->mGoalSignTicks);
    EXPECT_FALSE(mBoard->mRunning);
}

TEST_F(TickTest, TheFastForwardKeyWorksOnlyWithCheats) {
    mBoard->mTotalCustomers = 1; // keeps the level going
    WidgetManager* keys = mApp->mWidgetManager;
    ASSERT_NE(nullptr, keys);
    const struct {
        bool mCheats, mF, mShift;
        int mTicks;
    } cases[] = {
        {false, false, false, 1}, {false, true, false, 1}, {false, true, true, 1},
        {true, false, false, 1},  {true, true, false, 10}, {true, true, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mTicks);
        // Both cheat switches are set together in every case, so the test does not show which of
        // them the key needs.
        mApp->mDebugKeysEnabled = c.mCheats;
        gCheatAllowed = c.mCheats;
        keys->mKeyState[static_cast<int>('F')] = c.mF;
        keys->mKeyState[KEYCODE_SHIFT] = c.mShift;
        const int before = mBoard->mTick;
        mBoard->Update();
        // With cheats, F alone runs 10 ticks in one update and Shift+F runs 100. Without cheats,
        // either key gives the usual single tick.
        EXPECT_EQ(c.mTicks, mBoard->mTick - before);
    }
    // The global is reset so that later tests start without cheats.
    gCheatAllowed = false;
}

TEST_F(TickTest, NothingRunsWithoutFocusWhilePausedOrUnderADialog) {
    mBoard->mTotalCustomers = 1;
    mBoard->Update();
    EXPECT_EQ(1, mBoard->mTick);
    mApp->mHasFocus = false;
    mBoard->Update();
    EXPECT_EQ(1, mBoard->mTick);
    // Focus comes back before the pause is tried, so each stop condition is checked on its own.
    mApp->mHasFocus = true;
    mBoard->mPaused = true;
    mBoard->Update();
    EXPECT_EQ(1, mBoard->mTick);
    // Pausing the board also pauses the particle manager.
    EXPECT_TRUE(mBoard->mParticleMgr->mPaused);
    mBoard->mPaused = false;
    mBoard->mRunning = false; // a finished level keeps its clock
    mBoard->Update();
    EXPECT_EQ(1, mBoard->mTick);
}

TEST_F(TickTest, TheFirstCustomerSitsDownWhenTheCountdownRunsOut) {
    Queue(MakeCustomer({SmallCola}));
    Queue(MakeCustomer({SmallCola}));
    // Two customers in total keep the level from ending once the first one is seated.
    mBoard->mTotalCustomers = 2;
    mBoard->mArrivalCountdown = 100;
    CustomerSlot::mWaitMin = 300;
    Tick(99);
    EXPECT_EQ(0, mBoard->mCustomersAdded);
    Tick();
    // The 100th tick seats the customer and restarts the countdown at CustomerSlot::mWaitMin.
    EXPECT_EQ(1, mBoard->mCustomersAdded);
    EXPECT_EQ(1, mBoard->mCustomersOnBoard);
    EXPECT_EQ(300, mBoard->mArrivalCountdown);
    // The seated customer is a station now, after the kitchen's.
    ASSERT_FALSE(mBoard->mStations.empty());
    EXPECT_EQ(mBoard->mStations.back().get(), mBoard->mCustomerSlots[0].mCustomer.get());
    EXPECT_EQ(mBoard.get(), mBoard->mCustomerSlots[0].mCustomer->mBoard);
}

TEST_F(TickTest, TheSlotEmptyLongestReceivesTheNextCustomer) {
    const struct {
        std::vector<int> mEmptyTimes;
        std::vector<int> mClosed; // close timers
        std::vector<bool> mTaken;
        int mSeated; // -1: nobody
    } cases[] = {
        {{5, 5, 5}, {0, 0, 0}, {false, false, false}, 0}, // a tie goes to the lower index
        {{5, 9, 9}, {0, 0, 0}, {false, false, false}, 1},
        {{5, 9, 2}, {0, 400, 0}, {false, false, false}, 0}, // a closed slot is passed over
        {{50, 9, 2}, {0, 0, 0}, {true, false, false}, 1},   // so is a taken one
        {{1, 1, 1}, {10, 10, 10}, {false, false, false}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mSeated);
        // Each case starts from three fresh slots. The station list is cleared at the end because
        // a seated customer joins it.
        UseSlots(3);
        for (size_t i = 0; i < 3; i++) {
            CustomerSlot& slot = mBoard->mCustomerSlots[i];
            slot.mEmptyTime = c.mEmptyTimes[i];
            slot.mClosedTime = c.mClosed[i];
            if (c.mTaken[i])
                slot.mCustomer = MakeCustomer({SmallCola});
        }
        mBoard->mCustomerQueue.clear();
        Customer* next = Queue(MakeCustomer({SmallFries}));
        // Only slots with no close timer and no customer can take the customer, and the longest
        // mEmptyTime among them wins. When no slot qualifies, nobody is seated and the countdown
        // reads 0.
        mBoard->CheckAddNewCustomer();
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(i == c.mSeated, mBoard->mCustomerSlots[static_cast<size_t>(i)].mCustomer.get() == next) << i;
        EXPECT_EQ(c.mSeated >= 0 ? CustomerSlot::mWaitMin : 0, mBoard->mArrivalCountdown);
        mBoard->mStations.clear();
    }
}

TEST_F(TickTest, AnItemHeldOverTheCounterHoldsBackTheArrivalInQueueMode) {
    Queue(MakeCustomer({SmallCola}));
    const struct {
        bool mSlide;
        float mItemY;
        bool mSeated;
    } cases[] = {
        {true, 370.0f, false}, {true, 369.0f, true}, {false, 500.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mItemY);
        UseSlots(2);
        Level().mSlideCustomersRight = c.mSlide;
        // In slide mode, a dragged item at y 370 or more blocks the arrival while 369 does not.
        // Without sliding, the item's height does not matter.
        mBoard->mDragItem = new Item(SmallCola);
        mBoard->mDragItem->mY = c.mItemY;
        mBoard->CheckAddNewCustomer();
        EXPECT_EQ(c.mSeated, mBoard->mCustomerSlots[0].HasCustomer());
        // A blocked arrival sets the countdown to 1, so the arrival is tried again on the very
        // next tick.
        EXPECT_EQ(c.mSeated ? CustomerSlot::mWaitMin : 1, mBoard->mArrivalCountdown);
        if (!c.mSeated) {
            // Tried again on the next tick, once the hand has moved away.
            mBoard->mDragItem->mY = 100.0f;
            Tick();
            EXPECT_TRUE(mBoard->mCustomerSlots[0].HasCustomer());
        }
        // The seated customer, its station entry and the board count are undone and a new customer
        // is queued, so the next case starts the same way.
        mBoard->mCustomerSlots[0].mCustomer = nullptr;
        mBoard->mStations.clear();
        mBoard->mCustomersOnBoard = 0;
        Queue(MakeCustomer({SmallCola}));
    }
}

TEST_F(TickTest, RelaxLetsTwentyCustomersComeAndChallengeOnlyWhileTheClockRuns) {
    Level().mMode = GameMode_Relax;
    // 18 round customers plus 1 on board make 19, so another may come. With 2 on board the total
    // is 20, and none may.
    mBoard->mRoundCustomers = 18;
    mBoard->mCustomersOnBoard = 1;
    EXPECT_TRUE(mBoard->AllowAddCustomer());
    mBoard->mCustomersOnBoard = 2;
    EXPECT_FALSE(mBoard->AllowAddCustomer());

    Level().mMode = GameMode_Challenge;
    // Challenge allows arrivals only while the round timer is above 0.
    mBoard->mRoundTimer = 1;
    EXPECT_TRUE(mBoard->AllowAddCustomer());
    mBoard->mRoundTimer = 0;
    EXPECT_FALSE(mBoard->AllowAddCustomer());

    Level().mMode = GameMode_Adventure;
    // Adventure allows an arrival with the same counts.
    EXPECT_TRUE(mBoard->AllowAddCustomer());
}

TEST_F(TickTest, AnAnnoyingCustomerCountsOnceHeHasWalkedInOrBeenHereAHundredTicks) {
    Customer* annoying = Seat(0, MakeCustomer({SmallCola}, Customer::kAnnoyingType));
    EXPECT_EQ(0, mBoard->mAnnoyingCount);
    // An age of 100 counts him even while he is still walking in.
    annoying->mAge = 100;
    mBoard->CalcCustomerTypes();
    EXPECT_EQ(1, mBoard->mAnnoyingCount);
    annoying->mAge = 10;
    annoying->mWalkTimer = 0;
    mBoard->CalcCustomerTypes();
    EXPECT_EQ(1, mBoard->mAnnoyingCount);
    // His walk-in ends on its own.
    annoying->mWalkTimer = 1;
    mBoard->CalcCustomerTypes();
    EXPECT_EQ(0, mBoard->mAnnoyingCount);
    annoying->Update();
    EXPECT_EQ(1, mBoard->mAnnoyingCount);
}

TEST_F(TickTest, LeavingCustomersRestartTheCountdownAndAnEmptyCounterShortensIt) {
    Customer* customer = Seat(0, MakeCustomer({SmallCola}));
    EXPECT_EQ(1, mBoard->mCustomersOnBoard);
    CustomerSlot::mWaitMin = 400;
    mBoard->mArrivalCountdown = 0;
    // Removing the customer moves him to mDoneCustomers, marks him off the board and restarts the
    // countdown at mWaitMin, 400 here.
    mBoard->mCustomerSlots[0].RemoveCustomer();
    EXPECT_EQ(0, mBoard->mCustomersOnBoard);
    EXPECT_FALSE(customer->mOnBoard);
    ASSERT_EQ(1u, mBoard->mDoneCustomers.size());
    EXPECT_EQ(customer, mBoard->mDoneCustomers.front().get());
    EXPECT_EQ(400, mBoard->mArrivalCountdown);
    mBoard->CheckNoCustomersVisible();
    // With nobody at the counter, a countdown of 400 is cut to 50, while a shorter one of 30 is
    // left alone.
    EXPECT_EQ(50, mBoard->mArrivalCountdown);
    mBoard->mArrivalCountdown = 30;
    mBoard->CheckNoCustomersVisible();
    EXPECT_EQ(30, mBoard->mArrivalCountdown);
}
