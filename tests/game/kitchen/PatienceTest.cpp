// A customer's patience over time: the thresholds the level scales, the lowest wait, walking
// in, waiting, leaving, anger, annoyance, the frozen wait and the second order.
#include "LevelPlayWorld.h"

#include "game/app/SoundMgr.h"
#include "game/levels/TutorialMgr2.h"

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class PatienceTest : public LevelPlayWorld {
protected:
    // Copies the kNumPatienceLevels entries of mPatience, so a case can compare the whole list at
    // once.
    std::vector<int> Thresholds(const Customer* customer) {
        return std::vector<int>(customer->mPatience, customer->mPatience + Customer::kNumPatienceLevels);
    }
    // Ticks the customer alone, as the board would each tick.
    void TickCustomer(Customer* customer, int n) {
        for (int i = 0; i < n; i++) {
            mApp->mUpdateCount++;
            mBoard->mSoundMgr->Update();
            customer->Update();
        }
    }
};

} // namespace

// The thresholds are the larger of total * mult and 800, split into fifths. For example, 3600
// gives 720 steps and 5000 * 0.8 gives 800. Totals of 1000 at half, 4 and -50 all end at 800. In
// adventure the angry threshold is the last threshold less 800 (3600 → 2800, 4000 → 3200, 800 →
// 0). The challenge case with the same thresholds gives 2800. The angry animation starts at three
// quarters of that threshold.
TEST_F(PatienceTest, TheLevelScalesTheThresholdsButNeverTheLastBelow800) {
    const struct {
        const char* mName;
        GameMode mMode;
        int mTotal; // SetAngerTime's total
        float mMult;
        std::vector<int> mThresholds;
        int mAngry;
    } cases[] = {
        {"1000 at half", GameMode_Adventure, 1000, 0.5f, {160, 320, 480, 640, 800}, 0},
        {"3600 as it is", GameMode_Adventure, 3600, 1.0f, {720, 1440, 2160, 2880, 3600}, 2800},
        {"5000 at 0.8", GameMode_Adventure, 5000, 0.8f, {800, 1600, 2400, 3200, 4000}, 3200},
        {"Challenge anger", GameMode_Challenge, 5000, 0.8f, {800, 1600, 2400, 3200, 4000}, 2800},
        {"a time below 5", GameMode_Adventure, 4, 1.0f, {160, 320, 480, 640, 800}, 0},
        {"a negative time", GameMode_Adventure, -50, 1.0f, {160, 320, 480, 640, 800}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Level().mMode = c.mMode;
        Level().mPatienceMult = c.mMult;
        mBoard->mPatienceMult = c.mMult;
        auto customer = SmartPtr<Customer>(MakeCustomer({SmallCola}));
        customer->SetAngerTime(c.mTotal, 800);
        customer->AddedToBoard(mBoard.get());
        EXPECT_EQ(c.mThresholds, Thresholds(customer));
        EXPECT_EQ(c.mAngry, customer->mAngryThreshold);
        EXPECT_EQ(c.mAngry * 3 / 4, customer->GetAngryAnimStartTime(true));
    }
}

// In challenge the lowest wait is minus minPatience * mult, capped at 200: 300 * 0.5 → -150, 500 *
// 1.0 → -200, 300 * 0.1 → -30. Other modes ignore the multiplier: 300 → -300, 700 → -700, and -40
// is held at 0. Challenge customers start at 0 and others at -300. Only relax sets mNeverLeave.
TEST_F(PatienceTest, TheLowestWaitFollowsTheLevelAndInChallengeItsMultiplierUpTo200) {
    const struct {
        GameMode mMode;
        int mMinPatience;
        float mMult;
        int mLowest;
        int mStart;
    } cases[] = {
        {GameMode_Challenge, 300, 0.5f, -150, 0},
        {GameMode_Challenge, 500, 1.0f, -200, 0},
        {GameMode_Challenge, 300, 0.1f, -30, 0}, // the 800 floor does not raise this one
        {GameMode_Adventure, 300, 0.5f, -300, -300},
        {GameMode_Adventure, -40, 1.0f, 0, -300},
        {GameMode_Relax, 700, 1.0f, -700, -300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLowest);
        Level().mMode = c.mMode;
        Level().mMinPatience = c.mMinPatience;
        mBoard->mPatienceMult = c.mMult;
        Level().mPatienceMult = c.mMult;
        auto customer = SmartPtr<Customer>(MakeCustomer({SmallCola}));
        customer->AddedToBoard(mBoard.get());
        EXPECT_EQ(c.mLowest, customer->GetMinPatience());
        EXPECT_EQ(c.mStart, customer->mWait);
        EXPECT_EQ(c.mMode == GameMode_Relax, customer->mNeverLeave);
    }
}

// The walk-in lasts 30 ticks, starting at 460 + 4 * 30 and moving 4 pixels a tick. The 30th tick
// arrives and plays the new-customer sound once, while mWait stays at -300. At the last threshold
// the customer still waits. One tick past it, the leave timer starts and the walk timer is set to
// 1. The customer is gone on the 49th tick after that.
TEST_F(PatienceTest, ACustomerWalksInWaitsAndLeavesUnservedOnlyPastTheLastThreshold) {
    Customer* customer = Seat(0, MakeCustomer({SmallCola}));
    customer->SetAngerTime(1000, 800);
    customer->CalcPatienceLevels();
    EXPECT_EQ(30, customer->mWalkTimer);
    EXPECT_EQ(460 + 4 * 30, customer->GetCenterY());
    TickCustomer(customer, 29);
    EXPECT_FALSE(customer->mArrived);
    EXPECT_EQ(0, Plays(SOUND_NEW_CUSTOMER));
    TickCustomer(customer, 1);
    EXPECT_TRUE(customer->mArrived);
    EXPECT_EQ(1, Plays(SOUND_NEW_CUSTOMER));
    EXPECT_EQ(-300, customer->mWait) << "no waiting while walking in";
    EXPECT_EQ(460, customer->GetCenterY());

    customer->mWait = 999;
    TickCustomer(customer, 1);
    EXPECT_EQ(1000, customer->mWait);
    EXPECT_EQ(0, customer->mLeaveTimer) << "at the last threshold the customer still waits";
    TickCustomer(customer, 1);
    EXPECT_EQ(1, customer->mLeaveTimer);
    EXPECT_EQ(1, customer->mWalkTimer) << "an unserved customer walks off at once";
    TickCustomer(customer, 48);
    EXPECT_FALSE(customer->mGone);
    TickCustomer(customer, 1);
    EXPECT_TRUE(customer->mGone);
}

// In relax the wait climbs to the last threshold and stops there. With the tutorial in state 2,
// the wait does not move at all. Neither mode starts leaving or shows anger.
TEST_F(PatienceTest, InRelaxAndTheTutorialTheWaitStopsAtTheLastThreshold) {
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        Level().mMode = tutorial ? GameMode_Adventure : GameMode_Relax;
        mBoard->mTutorialMgr->mState = tutorial ? 2 : 0;
        auto customer = SmartPtr<Customer>(MakeCustomer({SmallCola}));
        customer->SetAngerTime(1000, 800);
        customer->AddedToBoard(mBoard.get());
        customer->mWalkTimer = 0;
        customer->mWait = 999;
        TickCustomer(customer, 5);
        EXPECT_EQ(tutorial ? 999 : 1000, customer->mWait) << "the tutorial's wait does not run";
        EXPECT_EQ(0, customer->mLeaveTimer);
        EXPECT_EQ(0, customer->mAngryTimer) << "a customer who never leaves shows no anger";
    }
    mBoard->mTutorialMgr->mState = 0;
}

// With anger from 4200, the tick that brings the wait to 4200 leaves mAngryTimer at 0, and the
// next tick sets it to 2. The angry sound plays once. mShakeY flips between 6 and -3 as the timer
// passes 8 and 16. Lowering the wait by 1000 ends the anger without another sound.
TEST_F(PatienceTest, AngerStartsAtTheThresholdSoundsOnceAndBouncesTheCustomer) {
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    customer->SetAngerTime(5000, 800); // anger from 4200
    customer->CalcPatienceLevels();
    customer->mWait = 4199;
    TickCustomer(customer, 1);
    EXPECT_EQ(4200, customer->mWait);
    EXPECT_EQ(0, customer->mAngryTimer) << "the wait reaches the threshold after the anger check";
    TickCustomer(customer, 1);
    EXPECT_EQ(2, customer->mAngryTimer);
    EXPECT_EQ(1, Plays(SOUND_CUSTOMER_ANGRY));
    TickCustomer(customer, 7);
    EXPECT_EQ(6, customer->mShakeY); // flipped at 8
    TickCustomer(customer, 8);
    EXPECT_EQ(-3, customer->mShakeY); // and at 16
    customer->DecWaitTime(1000);
    TickCustomer(customer, 1);
    EXPECT_EQ(0, customer->mAngryTimer);
    EXPECT_EQ(1, Plays(SOUND_CUSTOMER_ANGRY));
}

// Over 30 frozen ticks the wait stays at 4500, mAngryTimer runs down to 1 and the shake settles at
// 0. The first unfrozen tick adds 1 to the wait again.
TEST_F(PatienceTest, WhileTheBoardIsFrozenNoWaitGrowsAndNoAngerAdvances) {
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    customer->SetAngerTime(5000, 800);
    customer->CalcPatienceLevels();
    customer->mWait = 4500;
    customer->mAngryTimer = 40;
    customer->mShakeY = 6;
    mBoard->mFreezeTicks = 100;
    TickCustomer(customer, 30);
    EXPECT_EQ(4500, customer->mWait);
    EXPECT_EQ(1, customer->mAngryTimer);
    EXPECT_EQ(0, customer->mShakeY);
    mBoard->mFreezeTicks = 0;
    TickCustomer(customer, 1);
    EXPECT_EQ(4501, customer->mWait);
}

// The sumo is only added to the board, not seated. mWalkTimer 0 and mAge 200 let it update like a
// customer already in place, so CalcCustomerTypes counts exactly the one annoying customer.
TEST_F(PatienceTest, AnAnnoyingCustomerDoublesTheOthersWaitUntilHeHasHisShirt) {
    Customer* annoying = SeatWaiting(0, MakeCustomer({SmallFries}, Customer::kAnnoyingType), 0);
    annoying->InitLevel(mBoard.get());
    Customer* other = SeatWaiting(1, MakeCustomer({SmallCola}), 0);
    auto sumo = SmartPtr<Customer>(MakeCustomer({SmallCola}, Customer::kSumoType));
    sumo->AddedToBoard(mBoard.get());
    sumo->mWalkTimer = 0;
    sumo->mAge = 200;
    mBoard->CalcCustomerTypes();
    ASSERT_EQ(1, mBoard->mAnnoyingCount);

    for (int i = 0; i < 100; i++) {
        mApp->mUpdateCount++;
        other->Update();
        sumo->Update();
        annoying->Update();
    }
    // 100 ticks give the other customer 100 annoyed ticks, while the sumo and the annoying one get
    // none. The mad sound plays once, and the annoyed customer's wait then grows by 2 a tick.
    EXPECT_EQ(100, other->mAnnoyedTime);
    EXPECT_EQ(0, sumo->mAnnoyedTime);
    EXPECT_EQ(0, annoying->mAnnoyedTime);
    EXPECT_EQ(1, Plays(SOUND_ANNOYING_MAD));
    EXPECT_TRUE(other->IsAnnoyed(false));
    const int before = other->mWait;
    TickCustomer(other, 1);
    EXPECT_EQ(before + 2, other->mWait) << "hurried";

    const SmartPtr<Item> shirt(new Item(Shirt));
    // The shirt turns him into kDressedAnnoyingType and brings the count to 0. On the next tick
    // the other customer's annoyance clears, mHappyTimer starts at 2 and the wait grows by 1 a
    // tick again.
    EXPECT_TRUE(annoying->DropItem(shirt, false, nullptr));
    EXPECT_EQ(Customer::kDressedAnnoyingType, annoying->mType);
    EXPECT_EQ(0, mBoard->mAnnoyingCount);
    TickCustomer(other, 1);
    EXPECT_EQ(0, other->mAnnoyedTime);
    EXPECT_EQ(2, other->mHappyTimer) << "a short relief, started this tick";
    const int after = other->mWait;
    TickCustomer(other, 1);
    EXPECT_EQ(after + 1, other->mWait);
}

// Completing the first order's cola starts the second-order timer at 510 and lowers the wait to
// 2500. The menu sound plays after 10 ticks. After 490 ticks the timer is at 20 and the second
// menu sound plays, with the wait still frozen. After 20 more ticks the fries fill list 0, list 1
// is empty, and the wait moves from that tick.
TEST_F(PatienceTest, TheOldChapsSecondOrderFreezesTheWaitAndAnnouncesItself) {
    Customer* chap = MakeCustomer({SmallCola}, Customer::kOldChapType);
    Item* second = new Item(SmallFries);
    second->mSecondary = true;
    chap->AddItem(second, false);
    SeatWaiting(0, chap, 0);
    chap->SetAngerTime(5000, 800);
    chap->CalcPatienceLevels();
    chap->mWait = 4000;
    const SmartPtr<Item> cola(new Item(SmallCola));
    EXPECT_TRUE(chap->CompletePartOfOrder(cola, false));
    EXPECT_EQ(510, chap->mSecondOrderTimer) << "500 and the fly's 10";
    // 4000 less the right-click's 800, then at most midway between the second and third
    // thresholds.
    EXPECT_EQ(2500, chap->mWait);
    EXPECT_FALSE(chap->mOrderComplete);
    TickCustomer(chap, 10);
    EXPECT_EQ(1, Plays(SOUND_OLDCHAP_MENU));
    EXPECT_EQ(0, Plays(SOUND_ITEM_DELIVERED));
    TickCustomer(chap, 479);
    EXPECT_EQ(0, Plays(SOUND_OLDCHAP_MENU2));
    TickCustomer(chap, 1);
    EXPECT_EQ(20, chap->mSecondOrderTimer);
    EXPECT_EQ(1, Plays(SOUND_OLDCHAP_MENU2));
    EXPECT_EQ(2500, chap->mWait);
    TickCustomer(chap, 20);
    ASSERT_EQ(1, chap->GetNumUniqueItems(0));
    EXPECT_EQ(SmallFries, chap->GetItemByIndex(0, 0)->mType);
    EXPECT_EQ(0, chap->GetNumUniqueItems(1));
    EXPECT_EQ(2501, chap->mWait) << "the wait runs again from the tick the order shows";
}

// Lowering the wait cancels the leave timer, but mWalkTimer stays at 20, so the customer takes 20
// ticks to walk back. A Ninja's StopLeaving zeroes the walk timer at once.
TEST_F(PatienceTest, ALoweredWaitBringsALeavingCustomerBack) {
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola, SmallFries}), 0);
    customer->mLeaveTimer = 1;
    customer->mWalkTimer = 20;
    customer->DecWaitTime(100);
    EXPECT_EQ(0, customer->mLeaveTimer);
    EXPECT_EQ(20, customer->mWalkTimer) << "walks back in from where it was";
    TickCustomer(customer, 20);
    EXPECT_EQ(0, customer->mWalkTimer);

    Customer* ninja = SeatWaiting(1, MakeCustomer({SmallCola}, Customer::kNinjaType), 0);
    ninja->mLeaveTimer = 1;
    ninja->mWalkTimer = 20;
    ninja->StopLeaving();
    EXPECT_EQ(0, ninja->mWalkTimer) << "a Ninja is back at once";
}

// With a lowest wait of -100, 500 - 900 stops at -100. A wait already below it, such as -300 in
// the arrival's grace, is left where it is.
TEST_F(PatienceTest, LoweringTheWaitStopsAtTheLowestWaitAndNeverRaisesIt) {
    Level().mMinPatience = 100;
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola, SmallFries}), 0);
    customer->mWait = 500;
    customer->DecWaitTime(900);
    EXPECT_EQ(-100, customer->mWait);
    // Still in the arrival's grace, below the lowest wait: a delivery does not cost patience.
    customer->mWait = -300;
    customer->DecWaitTime(900);
    EXPECT_EQ(-300, customer->mWait);
}

// The treat multiplies the thresholds 200 .. 1000 by 4.8, to 960 .. 4800, and sets six stars. The
// wait keeps its proportion, so 500 of 1000 becomes 2400 of 4800. A wait of -400 is raised to
// -300, the start of the wait.
TEST_F(PatienceTest, TheDogsTreatGivesMorePatienceAndKeepsTheWaitsProportion) {
    Customer* dogBag = SeatWaiting(0, MakeCustomer({SmallCola}, Customer::kDogBagType), 0);
    dogBag->SetAngerTime(1000, 800); // 200 .. 1000
    dogBag->CalcPatienceLevels();
    dogBag->mWait = 500;
    dogBag->DoDogTreatComplete();
    EXPECT_EQ((std::vector<int>{960, 1920, 2880, 3840, 4800}), Thresholds(dogBag));
    EXPECT_EQ(6, dogBag->mNumStars);
    EXPECT_EQ(2400, dogBag->mWait);
    // Not below the start of the wait.
    dogBag->mWait = -400;
    dogBag->DoDogTreatComplete();
    EXPECT_EQ(-300, dogBag->mWait);
}
