// The tip meter on a board of real machines: tips fill it, it drains, the display follows,
// the robot is released, rises, is taken, dropped and put back, and flies the button service.
#include "TipMeterKitchen.h"

#include "game/levels/LevelSettings.h"

namespace Tolo {
namespace test {
namespace {

using TipMeterFill = TipMeterKitchen;

// The meter is full at mTipMeterFull = 1000, so each tip of 250 adds 250 / 1000 = 0.25. The fifth
// tip finds the fill already at 1.0 and leaves it there, so the fill is capped instead of running
// past full.
TEST_F(TipMeterFill, TipsFillTheMeterAQuarterAtATimeAndAFullMeterTakesNoMore) {
    LevelSettings level;
    level.mTipMeterFull = 1000;
    mMeter->InitFromLevelSettings(level);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (float fill : expected) {
        mMeter->AddTip(250.0f);
        EXPECT_FLOAT_EQ(fill, mMeter->mFill);
    }
}

TEST_F(TipMeterFill, AFinishedCustomersTipGoesIntoTheMeter) {
    LevelSettings level;
    level.mTipMeterFull = 1000;
    mMeter->InitFromLevelSettings(level);
    // The customer is completed through the board, not through the meter. A tip of 300 against the
    // full mark of 1000 shows as 0.3, so the board hands the customer's mTip on to AddTip.
    Customer* customer = Seat(0, {SmallCola});
    customer->mTip = 300;
    mBoard->NotifyCustomerComplete(customer, 0);
    EXPECT_FLOAT_EQ(0.3f, mMeter->mFill);
}

// Each case gives a drain rate, a fill and a displayed fill, then runs ticks. With mDec 5, ten
// ticks take 0.5 down to 0.48. With the display below or above the fill, nothing drains. In the
// last case 0.001 minus three drops of 0.002 would go negative, and the fill is clamped to 0.
TEST_F(TipMeterFill, TheMeterDrainsOnlyWhileTheDisplayHasCaughtUpAndNeverFromFullOrEmpty) {
    const struct {
        const char* mName;
        int mDec;
        float mFill, mDisplay;
        int mTicks;
        float mExpected;
    } cases[] = {
        {"no drain with TipMeterDec 0", 0, 0.5f, 0.5f, 300, 0.5f},
        {"TipMeterDec 5: 1/500 a tick", 5, 0.5f, 0.5f, 10, 0.5f - 10.0f / 500.0f},
        {"the display still climbing: no drain", 5, 0.5f, 0.3f, 10, 0.5f},
        {"the display still falling: no drain", 5, 0.5f, 0.7f, 10, 0.5f},
        {"empty stays empty", 5, 0.0f, 0.0f, 10, 0.0f},
        {"the last drop stops at 0", 5, 0.001f, 0.001f, 3, 0.0f},
    };
    for (const auto& c : cases) {
        LevelSettings level;
        level.mTipMeterDec = c.mDec;
        // A fresh LevelSettings per case means only mTipMeterDec differs from the defaults. The
        // fill and display are set after the init, so whatever the init assigns cannot overwrite
        // them.
        mMeter->InitFromLevelSettings(level);
        mMeter->mFill = c.mFill;
        mMeter->mDisplayFill = c.mDisplay;
        MeterTick(c.mTicks);
        // The tolerance absorbs the rounding of repeated float subtractions of 1/500.
        EXPECT_NEAR(c.mExpected, mMeter->mFill, 1e-5f) << c.mName;
    }
    // Full is kept until the robot has served.
    mMeter->mFill = mMeter->mDisplayFill = 1.0f;
    // The drain rate left over from the last case (mDec 5) still applies. With no release pending,
    // fifty ticks at full fill and full display still take nothing off.
    mMeter->mActivateDelay = 0;
    MeterTick(50);
    EXPECT_EQ(1.0f, mMeter->mFill);
}

// SetPercentFull writes the same clamped value into both the fill and the display. The range is 0
// to 0.99, so even 1.0 is stored as 0.99 and a set value never equals full.
TEST_F(TipMeterFill, ASetFillIsKeptBelowFull) {
    const float cases[][2] = {{1.5f, 0.99f}, {1.0f, 0.99f}, {0.4f, 0.4f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        mMeter->SetPercentFull(c[0]);
        EXPECT_FLOAT_EQ(c[1], mMeter->mFill) << c[0];
        EXPECT_FLOAT_EQ(c[1], mMeter->mDisplayFill) << c[0];
    }
}

// The display starts empty and climbs 0.01 a tick towards a fill of 1. It equals 1.0 only on tick
// 101. That tick sets a 20-tick release delay and starts the full flash. The flash counts down one
// a tick, reading 199 here and 179 twenty ticks later.
TEST_F(TipMeterFill, TheDisplayReachesFullOnItsHundredAndFirstTickAndReleasesTheRobotTwentyLater) {
    mMeter->mFill = 1.0f;
    // In single precision a hundred steps of 0.01 stay just below 1.
    MeterTick(100);
    EXPECT_LT(mMeter->mDisplayFill, 1.0f);
    EXPECT_EQ(0, mMeter->mActivateDelay);
    MeterTick();
    EXPECT_EQ(1.0f, mMeter->mDisplayFill);
    EXPECT_EQ(20, mMeter->mActivateDelay);
    EXPECT_EQ(199, mMeter->mFullFlashTicks);
    EXPECT_FALSE(mMeter->mRobot->mActive);

    // After 19 of the 20 delay ticks the robot is still inactive and silent. The 20th tick
    // releases it with a single kBeep.
    MeterTick(19);
    EXPECT_FALSE(mMeter->mRobot->mActive);
    EXPECT_EQ(0, mSounds->Count(kBeep));
    MeterTick();
    EXPECT_TRUE(mMeter->mRobot->mActive) << "released";
    EXPECT_EQ(2, mMeter->mIdleTicks) << "1 at the release, counted in the same update";
    EXPECT_EQ(179, mMeter->mFullFlashTicks) << "a running flash is not restarted";
    EXPECT_EQ(1, mSounds->Count(kBeep));
    EXPECT_EQ(2, mMeter->mRiseTicks) << "released at 1, risen one tick in the same update";
    // mRiseTicks climbs one a tick, from 2 to 20 over 18 ticks, and then holds at 20 once
    // IsFullyRisen is true.
    MeterTick(18);
    EXPECT_EQ(20, mMeter->mRiseTicks);
    EXPECT_TRUE(mMeter->IsFullyRisen());
    MeterTick(5);
    EXPECT_EQ(20, mMeter->mRiseTicks);
    // kActivated plays on the 40th tick after the release: 18 + 5 + 16 = 39 ticks pass without it,
    // and the next tick plays it.
    EXPECT_EQ(0, mSounds->Count(kActivated));
    MeterTick(16);
    EXPECT_EQ(0, mSounds->Count(kActivated));
    MeterTick();
    EXPECT_EQ(1, mSounds->Count(kActivated)) << "40 ticks after the release";
}

TEST_F(TipMeterFill, AReleaseStartsTheFullFlashOnlyWhenNoneRunsAndNotAfterTheTutorialsSkip) {
    // With no flash running, FinishActivate on its own starts the 200-tick full flash.
    mMeter->FinishActivate();
    EXPECT_EQ(200, mMeter->mFullFlashTicks);

    mMeter->mFullFlashTicks = 0;
    mMeter->mFill = mMeter->mDisplayFill = 0.3f;
    // The flash is stopped and a 20-tick release is queued from a display of 0.3. SetSkipCountdown
    // then jumps the display to full.
    mMeter->DelayActivate(20);
    mMeter->SetSkipCountdown(true);
    EXPECT_EQ(1.0f, mMeter->mDisplayFill) << "shows the meter full at once";
    MeterTick(20);
    EXPECT_TRUE(mMeter->mRobot->mActive);
    EXPECT_EQ(0, mMeter->mFullFlashTicks) << "the skip takes the flash's place";
    EXPECT_FALSE(mMeter->mSkipCountdown);
    EXPECT_EQ(0, mMeter->mActivateDelay) << "no second release from a climbing display";
    mMeter->FinishActivate();
    EXPECT_EQ(200, mMeter->mFullFlashTicks) << "the skip held for one release only";
}

TEST_F(TipMeterFill, TheWaitingRobotRemindsEveryTwoThousandTicksOnlyWhileCustomersWait) {
    // mIdleTicks counts the ticks the released robot waits at home. With no customer queued, 2500
    // ticks bring no kBeep3 reminder.
    RobotReady(false);
    mMeter->mIdleTicks = 1;
    MeterTick(2500);
    EXPECT_EQ(0, mSounds->Count(kBeep3)) << "nobody waits";
    Queue({SmallCola});
    // Counting from 1, the reminder plays on the 2000th tick. The count then goes back to 1 and
    // mReminderTicks is set to 140, so the next reminder follows 2000 ticks later.
    mMeter->mIdleTicks = 1;
    MeterTick(1999);
    EXPECT_EQ(0, mSounds->Count(kBeep3));
    MeterTick();
    EXPECT_EQ(1, mSounds->Count(kBeep3));
    EXPECT_EQ(1, mMeter->mIdleTicks);
    EXPECT_EQ(140, mMeter->mReminderTicks);
    MeterTick(2000);
    EXPECT_EQ(2, mSounds->Count(kBeep3));

    // Without its robot the full meter does not count.
    SmartPtr<Item> robot = mMeter->GrabItem(mMeter->mRobot.get());
    ASSERT_TRUE(robot);
    MeterTick();
    EXPECT_EQ(0, mMeter->mIdleTicks);
}

using TipMeterRobot = TipMeterKitchen;

// The click area is half-open. For x, 4 and 63 are inside while 3 and 64 are outside; for y, 234
// and 283 are inside while 233 and 284 are outside.
TEST_F(TipMeterRobot, TheButtonTakesClicksOnlyOnItsAreaWithTheRobotWaitingFullAndTheButtonOwned) {
    InstallButton();
    // The area: the cel drawn at (9, 244), 50 x 30, all of it (its lower half too, where
    // the lesson's player clicked in vain), 5 more across and 10 more up and down:
    // 4 <= x < 64 and 234 <= y < 284.
    const struct {
        int mX, mY;
        bool mInside;
    } points[] = {{4, 234, true},   {3, 234, false}, {63, 283, true}, {64, 245, false},
                  {30, 233, false}, {30, 270, true}, {30, 283, true}, {30, 284, false}};
    RobotReady(true);
    for (const auto& p : points)
        EXPECT_EQ(p.mInside, mMeter->CanClick(p.mX, p.mY)) << p.mX << "," << p.mY;

    const struct {
        const char* mName;
        bool mIs20, mRobotHome;
        float mDisplay;
    } states[] = {
        {"without the button", false, true, 1.0f},
        {"the robot away", true, false, 1.0f},
        {"the display not yet full", true, true, 0.99f},
    };
    // Each state takes away exactly one condition: no button (mIs20 false), the robot pointer
    // cleared, or the display at 0.99. A click in the middle of the area is then refused both for
    // clicking and for hiliting. The robot pointer is saved and restored so the next state starts
    // with the robot home.
    for (const auto& s : states) {
        RobotReady(s.mIs20);
        SmartPtr<RobotItem> robot = mMeter->mRobot;
        if (!s.mRobotHome)
            mMeter->mRobot = SmartPtr<RobotItem>();
        mMeter->mDisplayFill = s.mDisplay;
        EXPECT_FALSE(mMeter->CanClick(30, 245)) << s.mName;
        EXPECT_FALSE(mMeter->CheckHiliteForClick(30, 245)) << s.mName;
        mMeter->mRobot = robot;
    }
}

TEST_F(TipMeterRobot, OnlyTheRobotIsTakenBackAndOnlyNearTheMeterWithNoRobotThere) {
    // The robot is grabbed first so that the meter has no robot and CheckDrop can accept one.
    RobotReady(false);
    SmartPtr<Item> robot = mMeter->GrabItem(mMeter->mRobot.get());
    ASSERT_TRUE(robot);
    EXPECT_FALSE(mMeter->mRobot);

    // Offsets from the meter's reference point (20, 270); 16000 is 120² + 40².
    const struct {
        float mDX, mDY;
        bool mTaken;
    } cases[] = {{0.0f, 0.0f, true}, {126.0f, 3.0f, true}, {120.0f, 39.99f, true}, {120.0f, 40.0f, false},
                 {-40.0f, -120.0f, false}, {126.0f, 13.0f, false}};
    // CheckDrop reports the squared distance from (20, 270) in dist and takes the robot only below
    // 16000. 126² + 3² = 15885 is taken, and 120² + 39.99² ≈ 15999.2 is taken. 120² + 40² and
    // (-40)² + (-120)² are both exactly 16000 and are refused, so the bound is strict. 126² + 13²
    // = 16045 is refused.
    for (const auto& c : cases) {
        robot->SetPos(20.0f + c.mDX, 270.0f + c.mDY);
        float dist = -1.0f;
        EXPECT_EQ(c.mTaken, mMeter->CheckDrop(robot.get(), dist)) << c.mDX << "," << c.mDY;
        EXPECT_NEAR(c.mDX * c.mDX + c.mDY * c.mDY, dist, 0.01f) << c.mDX << "," << c.mDY;
    }
    // A cola placed exactly on the reference point is refused by both CheckDrop and DropItem: only
    // the robot item is taken back.
    const SmartPtr<Item> cola = Make(SmallCola, 20.0f, 270.0f);
    float dist = 0.0f;
    EXPECT_FALSE(mMeter->CheckDrop(cola.get(), dist));
    EXPECT_FALSE(mMeter->DropItem(cola.get(), false, nullptr));

    EXPECT_TRUE(mMeter->DropItem(robot.get(), true, nullptr));
    EXPECT_FALSE(mMeter->mRobot) << "a test drop changes nothing";
    // The real drop seats the robot at its home point (40, 207) and starts its idle count at 1.
    EXPECT_TRUE(mMeter->DropItem(robot.get(), false, nullptr));
    EXPECT_EQ(robot.get(), mMeter->mRobot.get());
    EXPECT_EQ(40.0f, robot->mX);
    EXPECT_EQ(207.0f, robot->mY);
    EXPECT_EQ(1.0f, mMeter->mFill) << "an active robot put back keeps the meter full";
    EXPECT_EQ(1, mMeter->mIdleTicks);
    EXPECT_FALSE(mMeter->DropItem(robot.get(), false, nullptr)) << "a robot already sits there";
}

TEST_F(TipMeterRobot, AnInactiveRobotCannotBeTakenAndSinksBackIntoTheMeter) {
    // Before RobotReady the robot is not active, so grabbing it by pointer or by the point (40,
    // 170) both yield nothing.
    EXPECT_FALSE(mMeter->GrabItem(mMeter->mRobot.get()));
    EXPECT_FALSE(mMeter->GrabItem(40, 170, false));
    RobotReady(true);
    EXPECT_EQ(207.0f, mMeter->mRobot->mY) << "the home point with the button";
    // ImmediateDeactivate empties the fill, resets the rise and deactivates the robot. It returns
    // true only while there was something to undo, so a second call returns false.
    EXPECT_TRUE(mMeter->ImmediateDeactivate()) << "it was full";
    EXPECT_EQ(0.0f, mMeter->mFill);
    EXPECT_EQ(0, mMeter->mRiseTicks);
    EXPECT_FALSE(mMeter->mRobot->mActive);
    EXPECT_FALSE(mMeter->ImmediateDeactivate());
}

using TipMeterFlight = TipMeterKitchen;

TEST_F(TipMeterFlight, TheButtonServiceFetchesTheItemBringsItAndFliesHome) {
    // A click at (30, 245) inside the button area starts the button service. The robot moves from
    // mRobot to mDeliverRobot, the press counter starts at 30, and the board's mFrittoBotUsed flag
    // is set.
    InstallButton();
    FillingStation* machine = Holding(SmallCola, 300, 100);
    const SmartPtr<Item> cola = machine->mHeldItem;
    Customer* customer = Seat(0, {SmallCola, SmallFries});
    RobotReady(true);
    ASSERT_TRUE(mMeter->CheckClick(30, 245));
    EXPECT_FALSE(mMeter->mRobot);
    EXPECT_EQ(30, mMeter->mButtonPressTicks);
    ASSERT_TRUE(mMeter->mDeliverRobot);
    EXPECT_TRUE(mBoard->mFrittoBotUsed);
    RobotItem* robot = mMeter->mDeliverRobot.get();
    EXPECT_TRUE(robot->mServing);
    EXPECT_TRUE(mMeter->NeedDrawOverlay());
    const float cx = static_cast<float>(customer->mX);
    const float cy = static_cast<float>(customer->mY);

    // (tick, x, y): 10 ticks to the cola, 20 to the customer, 30 home.
    const struct {
        int mTick;
        float mX, mY;
    } timeline[] = {
        {1, 40.0f + 26.0f, 207.0f - 10.7f},
        {10, 300.0f, 100.0f},
        {11, 300.0f, 100.0f},
        {21, 300.0f + (cx - 300.0f) / 2.0f, 100.0f + (cy - 100.0f) / 2.0f},
        {31, cx, cy},
        {32, cx, cy},
        {62, 40.0f, 207.0f},
    };
    // tick keeps the last timeline tick reached, so each step runs only the difference.
    int tick = 0;
    for (const auto& step : timeline) {
        MeterTick(step.mTick - tick);
        tick = step.mTick;
        EXPECT_NEAR(step.mX, robot->mX, 0.01f) << "tick " << tick;
        EXPECT_NEAR(step.mY, robot->mY, 0.01f) << "tick " << tick;
        if (tick == 11) {
            EXPECT_FALSE(machine->mHeldItem) << "the cola is taken";
            EXPECT_TRUE(mMeter->mDeliverItems.empty());
            EXPECT_EQ(20, mMeter->mLegLength) << "after the last item";
        }
        if (tick == 32) {
            EXPECT_EQ(1, customer->mItems[0].mNumDelivered) << "the reserved line";
            EXPECT_EQ(0, customer->mItems[1].mNumDelivered) << "the fries are the player's";
            EXPECT_EQ(30, mMeter->mLegLength);
        }
    }
    EXPECT_TRUE(mMeter->mDeliverRobot) << "home reached; the return comes with the next tick";
    // One tick after reaching home, the robot is back in mRobot, inactive and no longer serving,
    // with a single kBeep2.
    MeterTick();
    EXPECT_FALSE(mMeter->mDeliverRobot);
    EXPECT_EQ(robot, mMeter->mRobot.get());
    EXPECT_FALSE(robot->mActive);
    EXPECT_FALSE(robot->mServing);
    EXPECT_EQ(1, mSounds->Count(kBeep2));
}

TEST_F(TipMeterFlight, ARobotDroppedOnACustomerServesTheWholeOrderThenWaitsThirtyTicks) {
    FillingStation* cola = Holding(SmallCola, 300, 100);
    FillingStation* ketchup = Holding(Ketchup, 400, 100);
    Customer* customer = Seat(0, {SmallCola, Ketchup});
    Seat(1, {Ketchup});
    RobotReady(false);
    SmartPtr<Item> robot = mMeter->GrabItem(mMeter->mRobot.get());
    // Dropping the robot on a customer goes through the customer's DropItem. That marks a
    // full-order service and plans the fetches on the meter without a button press.
    ASSERT_TRUE(customer->DropItem(robot.get(), false, nullptr));
    EXPECT_TRUE(customer->mRobotFullOrder);
    EXPECT_FALSE(mMeter->mServeNext);
    // The first plan looks only at basic items: the ketchup is fetched, the cola stays.
    ASSERT_EQ(1u, mMeter->mDeliverItems.size());
    EXPECT_EQ(ketchup->mHeldItem.get(), mMeter->mDeliverItems[0].get());

    // The 32 ticks mirror the button timeline: a 10-tick leg and a pickup tick, then a 20-tick leg
    // and a delivery tick.
    MeterTick(11 + 21);
    EXPECT_FALSE(ketchup->mHeldItem);
    EXPECT_TRUE(cola->mHeldItem);
    EXPECT_TRUE(customer->mOrderComplete || customer->GetNumItemsLeft(false) == 0) << "the whole order";
    const float x = robot->mX;
    const float y = robot->mY;
    // The robot stays put at the customer for 30 ticks, then needs another 30 to fly back to (40,
    // 207).
    MeterTick(30);
    EXPECT_EQ(x, robot->mX) << "waits at the customer";
    EXPECT_EQ(y, robot->mY);
    MeterTick(30);
    EXPECT_NEAR(40.0f, robot->mX, 0.01f);
    EXPECT_NEAR(207.0f, robot->mY, 0.01f);
    MeterTick();
    EXPECT_EQ(robot.get(), mMeter->mRobot.get()) << "the other customer was not served";
}

TEST_F(TipMeterFlight, WithNothingToFetchTheRobotStillFliesAndCompletesTheOrder) {
    // With an empty fetch list, the robot flies from (200, 200) straight to the customer in one
    // 10-tick leg and delivers on the 11th tick.
    Customer* customer = Seat(0, {SmallCola});
    RobotReady(false);
    SmartPtr<Item> robot = mMeter->GrabItem(mMeter->mRobot.get());
    robot->SetPos(200.0f, 200.0f);
    ASSERT_TRUE(customer->DropItem(robot.get(), false, nullptr));
    EXPECT_TRUE(mMeter->mDeliverItems.empty());
    MeterTick(10);
    EXPECT_NEAR(static_cast<float>(customer->mX), robot->mX, 0.01f) << "straight to the customer";
    MeterTick();
    EXPECT_EQ(1, customer->mItems[0].mNumDelivered);
}

TEST_F(TipMeterFlight, APowerUpAnotherCustomerCanUseStaysInTheKitchen) {
    FillingStation* glass = Holding(Glass, 300, 100);
    FillingStation* ketchup = Holding(Ketchup, 400, 100);
    // The glass carries a money power-up. Whether it is fetched depends on whether a queued
    // customer also orders a Glass; the ketchup is planned last in both cases.
    glass->mHeldItem->AddPowerup(Powerup_Money, 500);
    Customer* customer = Seat(0, {Glass, Ketchup});
    const struct {
        const char* mName;
        bool mOtherWantsGlass;
        size_t mFetched;
    } cases[] = {{"nobody else wants it", false, 2}, {"a queued customer wants it", true, 1}};
    for (const auto& c : cases) {
        mBoard->mCustomerQueue.clear();
        Queue({c.mOtherWantsGlass ? Glass : SmallCola});
        // The serving flags are set by hand and FillOrder is called directly. The delivery robot
        // and list are cleared after each case, so the next plan starts from nothing.
        customer->mRobotServing = customer->mRobotFullOrder = true;
        ASSERT_TRUE(mMeter->FillOrder(customer, mMeter->mRobot.get(), false)) << c.mName;
        EXPECT_EQ(c.mFetched, mMeter->mDeliverItems.size()) << c.mName;
        EXPECT_EQ(ketchup->mHeldItem.get(), mMeter->mDeliverItems.back().get()) << c.mName;
        mMeter->mDeliverRobot = SmartPtr<RobotItem>();
        mMeter->mDeliverItems.clear();
    }
}

TEST_F(TipMeterFlight, AnItemHeldByThePlayerStaysInTheHandAndAnItemAtTheTopHoldsTheRobot) {
    // The ketchup is held at y 10. After one tick the robot has not left its home point, so a
    // planned fetch it cannot reach holds the robot in place.
    FillingStation* machine = Holding(Ketchup, 300, 10);
    Customer* customer = Seat(0, {Ketchup});
    RobotReady(false);
    SmartPtr<Item> robot = mMeter->GrabItem(mMeter->mRobot.get());
    ASSERT_TRUE(customer->DropItem(robot.get(), false, nullptr));
    ASSERT_EQ(1u, mMeter->mDeliverItems.size());
    MeterTick();
    EXPECT_EQ(40.0f, robot->mX) << "the ketchup is out of reach at y 10";
    EXPECT_EQ(207.0f, robot->mY);
    const SmartPtr<Item> held = machine->mHeldItem;
    // Once the player drags the held ketchup, the next tick drops it from the fetch list, and the
    // dragged item stays with the board.
    mBoard->SetDragItem(held.get());
    MeterTick();
    EXPECT_TRUE(mMeter->mDeliverItems.empty()) << "taken off the list all the same";
    EXPECT_EQ(held.get(), mBoard->mDragItem.get()) << "the player keeps it";
}

TEST_F(TipMeterFlight, TipsEarnedDuringTheFlightRestartTheMeterAtMostNineTenthsFull) {
    LevelSettings level;
    level.mTipMeterFull = 1000;
    // During the flight the fill stays at 1 and tips are held back. On the robot's return the
    // meter restarts from those tips, capped at 0.9: 1200 / 1000 gives 0.9, 300 gives 0.3, and 0
    // gives 0. The served customer's own tip does not enter it.
    mMeter->InitFromLevelSettings(level);
    // The served customer tips too, but the robot's own order does not count.
    gItemInfo[SmallCola].mPrice = 500;
    const float cases[][2] = {{1200.0f, 0.9f}, {300.0f, 0.3f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        Customer* customer = Seat(0, {SmallCola});
        RobotReady(false);
        SmartPtr<Item> robot = mMeter->GrabItem(mMeter->mRobot.get());
        ASSERT_TRUE(customer->DropItem(robot.get(), false, nullptr));
        mMeter->AddTip(c[0]);
        EXPECT_EQ(1.0f, mMeter->mFill) << "the tips wait for the robot";
        // The 200-tick bound turns a robot that never returns into a failed ASSERT rather than an
        // endless loop.
        for (int i = 0; i < 200 && !mMeter->mRobot; i++)
            MeterTick();
        ASSERT_EQ(robot.get(), mMeter->mRobot.get());
        EXPECT_GT(customer->mTip, 0) << c[0];
        EXPECT_FLOAT_EQ(c[1], mMeter->mFill) << c[0];
        EXPECT_EQ(0.0f, mMeter->mTipsDuringDelivery);
        // The slot is emptied so the next case can seat a new customer at 0.
        mBoard->mCustomerSlots[0].mCustomer = SmartPtr<Customer>();
    }
}

TEST_F(TipMeterFlight, TipsEarnedOnEveryLegOfTheButtonServiceAreKept) {
    LevelSettings level;
    level.mTipMeterFull = 1000;
    mMeter->InitFromLevelSettings(level);
    InstallButton();
    // Nothing to fetch: the robot flies from one customer to the next.
    Customer* first = Seat(0, {SmallCola});
    Customer* second = Seat(1, {SmallCola});
    RobotReady(true);
    ASSERT_TRUE(mMeter->CheckClick(30, 245));
    ASSERT_EQ(first, mMeter->mDeliverCustomer.get());
    // A tip of 300 arrives while the robot is serving the first customer.
    mMeter->AddTip(300.0f); // another customer's tip while the robot serves the first
    for (int i = 0; i < 100 && mMeter->mDeliverCustomer.get() != second; i++)
        MeterTick();
    ASSERT_EQ(second, mMeter->mDeliverCustomer.get()) << "on to the second customer";
    EXPECT_FLOAT_EQ(0.3f, mMeter->mTipsDuringDelivery) << "planning the next leg keeps what was earned";
    // The second tip arrives after the plan has moved on to the second customer. On return the
    // meter restarts from 0.3 + 0.2 = 0.5.
    mMeter->AddTip(200.0f);
    RobotItem* robot = mMeter->mDeliverRobot.get();
    for (int i = 0; i < 200 && !mMeter->mRobot; i++)
        MeterTick();
    ASSERT_EQ(robot, mMeter->mRobot.get());
    EXPECT_EQ(1, second->mItems[0].mNumDelivered);
    EXPECT_FLOAT_EQ(0.5f, mMeter->mFill) << "both tips restart the meter";
}

} // namespace
} // namespace test
} // namespace Tolo
