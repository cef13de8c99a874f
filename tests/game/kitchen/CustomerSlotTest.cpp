// A seat at the counter: seating from the queue, queue mode's slide to the right, letting a
// customer go once walked off (lost or not), and the cone that closes the seat.
#include "LevelPlayWorld.h"

#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/levels/TutorialMgr2.h"

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class CustomerSlotTest : public LevelPlayWorld {
protected:
    // Returns a reference into the board's own slot list, so anything a test sets through it
    // changes the board's slot directly.
    CustomerSlot& Slot(int i) { return mBoard->mCustomerSlots[static_cast<size_t>(i)]; }
    // The slot's customer has walked off, done or not.
    Customer* WalkedOff(int slot, bool done, int type = 0) {
        // Seats a customer with a one-cola order and a wait of 0, passing the type through so the
        // cases can vary the kind of customer.
        Customer* customer = SeatWaiting(slot, MakeCustomer({SmallCola}, type), 0);
        // Marking the single cola as delivered makes this a finished order; an unfinished one is
        // what the slot counts as lost.
        if (done)
            customer->mItems[0].mNumDelivered = 1;
        customer->mGone = true;
        return customer;
    }
};

} // namespace

TEST_F(CustomerSlotTest, ASlotSeatsTheQueuesFrontOnlyWhenFreeAndCustomersMayCome) {
    EXPECT_FALSE(Slot(0).HasCustomer());
    // With nobody in the queue, AddCustomer(nullptr) leaves the seat empty rather than failing.
    Slot(0).AddCustomer(nullptr);
    EXPECT_FALSE(Slot(0).HasCustomer()) << "an empty queue";
    Customer* first = Queue(MakeCustomer({SmallCola}));
    Customer* second = Queue(MakeCustomer({SmallFries}));
    mBoard->mTutorialMgr->mState = 2; // the tutorial seats its own
    Slot(0).AddCustomer(nullptr);
    EXPECT_FALSE(Slot(0).HasCustomer());
    // With the tutorial state back at 0, the same call now seats the queue's front.
    mBoard->mTutorialMgr->mState = 0;
    Slot(0).AddCustomer(nullptr);
    EXPECT_EQ(first, Slot(0).mCustomer.get());
    // A newly seated customer is placed exactly on the slot's seat coordinates.
    EXPECT_EQ(Slot(0).mSeatX, first->mX);
    EXPECT_EQ(Slot(0).mSeatY, first->mY);
    EXPECT_TRUE(first->mOnBoard);
    // AddCustomer on a taken seat changes nothing: the queue still holds the second customer at
    // its front, and its size stays at 1.
    Slot(0).AddCustomer(nullptr);
    EXPECT_EQ(first, Slot(0).mCustomer.get()) << "a taken seat stays taken";
    EXPECT_EQ(1u, mBoard->mCustomerQueue.size());
    EXPECT_EQ(second, mBoard->mCustomerQueue.front().get());
}

TEST_F(CustomerSlotTest, InQueueModeTheCustomersSlideRightAndTheFrontSitsInTheFirstSeat) {
    UseSlots(4);
    Customer* a = Seat(0, MakeCustomer({SmallCola}));
    Customer* b = Seat(1, MakeCustomer({SmallCola}));
    // The sliding flag is set only after a and b are seated, so their seats 0 and 1 are the
    // starting places the slide moves them from.
    Level().mSlideCustomersRight = true;
    Customer* front = Queue(MakeCustomer({SmallFries}));
    // The call is made on slot 3, yet the front of the queue lands in slot 0 and every seated
    // customer moves one seat right, leaving slot 3 empty.
    Slot(3).AddCustomer(nullptr);
    EXPECT_EQ(front, Slot(0).mCustomer.get());
    EXPECT_EQ(a, Slot(1).mCustomer.get());
    EXPECT_EQ(b, Slot(2).mCustomer.get());
    EXPECT_FALSE(Slot(3).HasCustomer());
    // They walk over in 40 ticks.
    EXPECT_EQ(40, b->mMoveTimer);
    // Each Update moves 1/40 of the way from the current x toward the seat. For example, from x
    // 100 toward a seat at 140, the first step gives int(97.5 + 3.5) = 101.
    const int fromX = b->mX;
    b->Update();
    EXPECT_EQ(static_cast<int>(39.0f / 40 * fromX + 1.0f / 40 * Slot(2).mSeatX), b->mX);
    // Together with the one update above, these make 40 updates, which is the length of the move,
    // so b ends exactly on the seat.
    for (int i = 0; i < 39; i++)
        b->Update();
    EXPECT_EQ(Slot(2).mSeatX, b->mX);

    // A customer named by the tutorial takes the first seat rather than being dropped.
    Slot(0).mCustomer = nullptr;
    Customer* named = MakeCustomer({SmallCola}, 9);
    const SmartPtr<Customer> keep(named);
    // Seat 0 was emptied just above, so the named customer takes it, and a and b stay in seats 1
    // and 2 without sliding again.
    Slot(3).AddCustomer(named);
    EXPECT_EQ(named, Slot(0).mCustomer.get());
    EXPECT_EQ(a, Slot(1).mCustomer.get());
    EXPECT_EQ(b, Slot(2).mCustomer.get());
}

TEST_F(CustomerSlotTest, ACustomerWhoWalkedOffUnservedIsLost) {
    const struct {
        GameMode mMode;
        bool mDone;
        int mType;
        int mLost;
        int mZeroStars; // the profile's 0-star services of the kind counted
    } cases[] = {
        {GameMode_Adventure, false, 3, 1, 1},
        {GameMode_Adventure, true, 3, 0, 0},
        {GameMode_Challenge, false, 3, 1, 0},
        {GameMode_Adventure, false, Customer::kDressedAnnoyingType, 1, 1}, // counted as the annoying kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mType);
        // Every piece of state a case checks is reset first: the profile, the recorded sounds, the
        // lost count and a nonzero arrival countdown.
        Level().mMode = c.mMode;
        mProfile->Reset();
        mSounds->mCalls.clear();
        mBoard->mCustomersLost = 0;
        mBoard->mArrivalCountdown = 300;
        Customer* customer = WalkedOff(0, c.mDone, c.mType);
        // The empty time is set to a nonzero value so the test can see that freeing the seat
        // resets it to 0.
        Slot(0).mEmptyTime = 77;
        Slot(0).Update();
        EXPECT_FALSE(Slot(0).HasCustomer());
        EXPECT_FALSE(customer->mOnBoard);
        EXPECT_EQ(0, Slot(0).mEmptyTime);
        // Only an unfinished order counts as lost and plays the lost sound. This holds in both
        // modes, but only Adventure writes a 0-star service to the profile.
        EXPECT_EQ(c.mLost, mBoard->mCustomersLost);
        EXPECT_EQ(c.mLost, Plays(SOUND_CUSTOMER_LOST));
        // The profile's 0-star entry is indexed by the customer's mini display image number, so
        // the count lands under whatever kind that call reports.
        const int kind = customer->GetImageNumForMiniDisp();
        EXPECT_EQ(c.mZeroStars, mProfile->mCustomerService[0][static_cast<size_t>(kind)]);
        EXPECT_EQ(50, mBoard->mArrivalCountdown) << "nobody is left at the counter";
    }
    // With no profile on the board, the loss is still counted.
    mBoard->mProfile = nullptr;
    mBoard->mCustomersLost = 0;
    Level().mMode = GameMode_Adventure;
    WalkedOff(0, false);
    Slot(0).Update();
    EXPECT_EQ(1, mBoard->mCustomersLost);
}

TEST_F(CustomerSlotTest, SeatedCustomersStillWaitingAreCounted) {
    UseSlots(3);
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    Customer* done = SeatWaiting(1, MakeCustomer({SmallCola}), 0);
    done->mItems[0].mNumDelivered = 1;
    // One board tick counts only the seated customer with an undelivered item. The empty slot's
    // empty time rises from 0 to 1, and a slot with a customer keeps its empty time at 0.
    Tick();
    EXPECT_EQ(1, mBoard->mWaitingCustomers);
    EXPECT_EQ(1, Slot(2).mEmptyTime);
    EXPECT_EQ(0, Slot(0).mEmptyTime);
}

TEST_F(CustomerSlotTest, AClosingWaitsAtThirtyTicksForTheSeatedCustomerToGo) {
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    Slot(0).SetClosedTime(1000);
    // With a customer seated, the closing advances for 30 updates and then holds at 30, however
    // many more updates come.
    for (int i = 0; i < 100; i++)
        Slot(0).Update();
    EXPECT_EQ(30, Slot(0).mClosedElapsed);
    customer->mItems[0].mNumDelivered = 1;
    customer->mGone = true;
    // The update that frees the seat does not advance the closing.
    Slot(0).Update();
    ASSERT_FALSE(Slot(0).HasCustomer());
    EXPECT_EQ(30, Slot(0).mClosedElapsed);
    // The countdown is zeroed so the test can see that reopening sets it.
    mBoard->mArrivalCountdown = 0;
    int opened = 0;
    for (int i = 1; i <= 1000 && opened == 0; i++) {
        Slot(0).Update();
        if (Slot(0).mClosedTime == 0)
            opened = i;
    }
    // Starting from an elapsed time of 30, mClosedTime is cleared on the 971st update, one update
    // more than the 970 needed to reach 1000.
    EXPECT_EQ(971, opened);
    EXPECT_EQ(0, Slot(0).mClosedElapsed);
    EXPECT_EQ(CustomerSlot::mWaitMin, mBoard->mArrivalCountdown) << "the board hears of the free seat";
}

TEST_F(CustomerSlotTest, TheConeFallsWithSoundsAndATrailOfSparks) {
    // A closing with a nonzero time plays the drop sound at once.
    Slot(0).SetClosedTime(500);
    EXPECT_EQ(1, Plays(SOUND_CONE_DROP));
    // The land sound is scheduled for later. It is absent at each of the 15 checks and is heard
    // only after the 15th sound-manager update with the app's update count advanced.
    for (int i = 0; i < 15; i++) {
        EXPECT_EQ(0, Plays(SOUND_CONE_LAND)) << i;
        mApp->mUpdateCount++;
        mBoard->mSoundMgr->Update();
    }
    EXPECT_EQ(1, Plays(SOUND_CONE_LAND));
    // 530 pixels from the top of the screen to the ground, a spark every 5.
    const auto& sparks = mBoard->mParticleMgr->mParticles;
    ASSERT_EQ(106u, sparks.size());
    int i = 0;
    for (const SmartPtr<Particle>& spark : sparks) {
        EXPECT_EQ(PARTICLE_SPARKLE, spark->mType);
        EXPECT_EQ(0xFF8800, spark->mColor);
        EXPECT_EQ(20, spark->mLife);
        // The sparks appear one after another: spark i waits 30*i/106 ticks in integer division,
        // so the last spark (i = 105) waits 3150/106 = 29 ticks.
        EXPECT_EQ(-(30 * i / 106), spark->mAge);
        // Each spark's x lies in the band from 50 to 30 pixels left of the seat, including the
        // left edge but not the right.
        EXPECT_GE(spark->mX, Slot(0).mSeatX - 50);
        EXPECT_LT(spark->mX, Slot(0).mSeatX - 30);
        i++;
    }
    // The first spark is higher on the screen than the last, so the trail is laid from top to
    // bottom.
    EXPECT_LT(sparks.front()->mY, sparks.back()->mY);
    // An open closing makes no noise.
    mSounds->mCalls.clear();
    Slot(1).SetClosedTime(0);
    EXPECT_EQ(0, Plays(SOUND_CONE_DROP));
}

TEST_F(CustomerSlotTest, ExpiringAClosingLeavesAtMost200Ticks) {
    const struct {
        int mTime, mElapsed;
        int mElapsedAfter;
    } cases[] = {
        {1000, 850, 850}, // 150 left
        {1000, 200, 800}, // 800 left
        {1000, 0, 0},     // not running
        {1000, 800, 800}, // exactly 200 left
    };
    for (const auto& c : cases) {
        Slot(0).mClosedTime = c.mTime;
        Slot(0).mClosedElapsed = c.mElapsed;
        // When the closing is running and more than 200 ticks remain, the elapsed time is raised
        // to the closing time minus 200, for example 1000 - 200 = 800. An elapsed time of 0, or
        // 200 ticks or fewer left, leaves it unchanged.
        Slot(0).ExpireCloseTime();
        EXPECT_EQ(c.mElapsedAfter, Slot(0).mClosedElapsed) << c.mElapsed;
    }
}
