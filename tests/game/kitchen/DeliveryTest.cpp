// What a customer accepts and what each delivery does: where a dropped item counts, items by
// hand and by right-click, the finished order's rating, tip and hearts, the dog's treat, the
// Shirt, treat trays and the serving robot.
#include "LevelPlayWorld.h"

#include "game/app/ItemParticle.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/items/SamplerItem.h"
#include "game/levels/TutorialMgr2.h"

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class DeliveryTest : public LevelPlayWorld {
protected:
    void SetUp() override {
        LevelPlayWorld::SetUp();
        // The price 37 is the base for every tip and money amount checked below.
        mRecords[SmallCola].mPrice = 37;
    }
    // Seated, walked in, with thresholds 1000 .. 5000.
    Customer* Waiting(int slot, std::initializer_list<ItemType> items, int wait, int type = 0) {
        Customer* customer = SeatWaiting(slot, MakeCustomer(items, type), wait);
        customer->SetAngerTime(5000, 800);
        customer->CalcPatienceLevels();
        // The wait is assigned after the two calls above, so each test starts from exactly the
        // wait it asks for.
        customer->mWait = wait;
        return customer;
    }
    // Builds a bare item at a point. The drop tests treat such an item, which has no picture, as a
    // 40-pixel square around that point.
    SmartPtr<Item> At(ItemType type, float x, float y) {
        SmartPtr<Item> item(new Item(type));
        item->mX = x;
        item->mY = y;
        return item;
    }
    // Runs the particle manager n times, used to time the flight of a thrown item.
    void UpdateParticles(int n) {
        for (int i = 0; i < n; i++)
            mBoard->mParticleMgr->Update();
    }
};

} // namespace

TEST_F(DeliveryTest, ADroppedItemCountsOverTheCustomerOrNearTheDogOrAShirtOnTheHead) {
    UseSlots(3);
    Customer* customer = Waiting(0, {SmallCola}, 0);
    Customer* dogBag = Waiting(1, {SmallCola, DogBiscuit}, 0, Customer::kDogBagType);
    Customer* annoying = Waiting(2, {SmallCola}, 0, Customer::kAnnoyingType);
    // An item without a picture is 40 pixels square around its point; the customer's box
    // reaches 75 pixels across and 48 up and down, its edges not counting.
    const int x = customer->mX;
    // Worked from the box comment above: 75 plus the item's half-width of 20 puts the edge at 95,
    // which does not count, so dx 94 is accepted and 95 refused; in the same way 48 + 20 = 68
    // refuses dy -68.
    const int y = customer->mY;
    const struct {
        Customer* mCustomer;
        ItemType mType;
        int mDx, mDy;
        bool mAccepted;
        float mDistSq;
    } cases[] = {
        {customer, SmallCola, 0, 0, true, 0.0f},
        {customer, SmallCola, 94, 67, true, 94.0f * 94 + 67 * 67},
        {customer, SmallCola, 95, 0, false, 0.0f},
        {customer, SmallCola, -95, 0, false, 0.0f},
        {customer, SmallCola, 0, -68, false, 0.0f},
        {customer, SmallFries, 10, 0, true, 100.0f}, // the order plays no part here
        // The dog's box, for its treat only: 62 wide from 107 left, 75 to 125 down.
        {dogBag, DogBiscuit, -121, 80, true, 25.0f},
        {dogBag, SmallCola, -121, 80, false, 0.0f},
        {dogBag, DogBiscuit, -128, 80, false, 0.0f},
        // The annoying customer's head is at (x - 130, y + 11): the Shirt counts below it.
        {annoying, Shirt, -180, -14, true, 0.0f},
        {annoying, Shirt, -81, 500, true, 0.0f},
        {annoying, Shirt, -181, -14, false, 0.0f},
        {annoying, Shirt, -180, -15, false, 0.0f},
        {annoying, Shirt, -80, -14, true, 80.0f * 80 + 14 * 14}, // over the customer instead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mType << " at " << c.mDx << "," << c.mDy);
        const int cx = c.mCustomer == customer ? x : c.mCustomer->mX;
        const int cy = c.mCustomer == customer ? y : c.mCustomer->mY;
        const SmartPtr<Item> item = At(c.mType, static_cast<float>(cx + c.mDx), static_cast<float>(cy + c.mDy));
        // distSq starts at -1 so the test can see that an accepted drop writes it. It is checked
        // only for accepted drops.
        float distSq = -1.0f;
        // A Shirt accepted in the area below the head reports a distance of 0, while one accepted
        // over the customer's box reports the squared distance, here 80*80 + 14*14.
        EXPECT_EQ(c.mAccepted, c.mCustomer->CheckDrop(item, distSq));
        if (c.mAccepted) {
            EXPECT_FLOAT_EQ(c.mDistSq, distSq);
        }
    }
}

TEST_F(DeliveryTest, TheFinishedOrderIsRatedByTheWaitWithThirtyTicksOfTolerance) {
    const struct {
        int mWait;
        int mRating;
        int mTip; // of the price 37
        // Tip amounts by rating are 19, 13, 7, 4 and 0. A wait less than 30 ticks past a threshold
        // is pulled back to just under it: 1029 becomes 999 and rates 5, 2029 becomes 1999 and
        // rates 4, and 2030 is left alone and rates 3.
        int mWaitAfter;
    } cases[] = {
        {-300, 5, 19, -300},
        {999, 5, 19, 999},
        {1029, 5, 19, 999},  // the first threshold crossed 29 ticks ago
        {2029, 4, 13, 1999},
        {2030, 3, 7, 2030},
        {4000, 2, 4, 3999},
        {4030, 1, 0, 4030},
        {5000, 1, 0, 4999},
        {7000, 1, 0, 4999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWait);
        // Each case empties the slot, the particles and the recorded sounds, and advances the
        // app's update count before seating a fresh customer.
        mBoard->mCustomerSlots[0].mCustomer = nullptr;
        mBoard->mParticleMgr->Clear();
        mSounds->mCalls.clear();
        mApp->mUpdateCount += 10;
        const int moneyBefore = mBoard->mMoney;
        Customer* customer = Waiting(0, {SmallCola}, c.mWait);
        SmartPtr<Item> handBack;
        EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, &handBack));
        EXPECT_EQ(nullptr, handBack.get()) << "the hand is empty afterwards";
        EXPECT_TRUE(customer->mOrderComplete);
        EXPECT_EQ(c.mRating, customer->mTipLevel);
        EXPECT_EQ(37, customer->mPrice);
        EXPECT_EQ(c.mTip, customer->mTip);
        EXPECT_EQ(c.mWaitAfter, customer->mWait);
        // The board's money rises by the price plus the tip.
        EXPECT_EQ(37 + c.mTip, mBoard->mMoney - moneyBefore);
        EXPECT_EQ(1, customer->mLeaveTimer);
        EXPECT_EQ(0, customer->mWalkTimer);
        // The finish sound is high for rating 5, mid for ratings 3 and 4, and low below that. Only
        // rating 5 gives off 4 heart particles.
        const int finish = c.mRating == 5   ? SOUND_CUSTOMER_FINISHED_HIGH
                           : c.mRating >= 3 ? SOUND_CUSTOMER_FINISHED_MID
                                            : SOUND_CUSTOMER_FINISHED_LOW;
        EXPECT_EQ(1, Plays(finish));
        EXPECT_EQ(c.mRating == 5 ? 4u : 0u, mBoard->mParticleMgr->mParticles.size()) << "hearts";
    }
}

TEST_F(DeliveryTest, HeartsRiseOneAfterAnotherFromTheHeadAfterTheFlyingItemLands) {
    Customer* customer = Waiting(0, {SmallCola}, 0);
    // A right-click completion of the only item finishes the order and sends out the hearts.
    EXPECT_TRUE(customer->CompletePartOfOrder(At(SmallCola, 300.0f, 300.0f), false));
    const ToloVector2 head = customer->GetHeadPos(true);
    std::vector<float> xs;
    std::vector<int> ages;
    for (const SmartPtr<Particle>& p : mBoard->mParticleMgr->mParticles) {
        EXPECT_EQ(PARTICLE_HEART, p->mType);
        EXPECT_EQ(75, p->mLife);
        EXPECT_EQ(head.y, p->mY);
        xs.push_back(p->mX - head.x);
        ages.push_back(p->mAge);
    }
    // Hearts alternate around the head at offsets 0, -10, +10 and -20 pixels.
    EXPECT_EQ((std::vector<float>{0, -10, 10, -20}), xs);
    // The first heart waits 10 ticks, the item's flight time, and each later heart waits 15 more.
    EXPECT_EQ((std::vector<int>{-10, -25, -40, -55}), ages);
}

TEST_F(DeliveryTest, ADeliveryByHandTakesMoreOffTheWaitThanOneByRightClick) {
    const struct {
        bool mRightClick;
        float mMult; // the item record's factor; negative: none
        // By hand, a delivery takes 900 times the record's factor off the wait; by right-click it
        // takes 800 times. A negative factor counts as 1, and 0 takes nothing. For example, 0.5 by
        // hand gives 2000 - 450, and 2.0 by right-click gives 2000 - 1600.
        int mWait;
    } cases[] = {
        {false, 1.0f, 2000 - 900},
        {true, 1.0f, 2000 - 800},
        {false, 0.5f, 2000 - 450},
        {true, 2.0f, 2000 - 1600},
        {false, -1.0f, 2000 - 900},
        {false, 0.0f, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mMult);
        mBoard->mCustomerSlots[0].mCustomer = nullptr;
        mRecords[SmallCola].mAngerDecMult = c.mMult;
        // Two colas are ordered so that one delivery leaves the order open and no rating step
        // adjusts the wait.
        Customer* customer = Waiting(0, {SmallCola, SmallCola}, 2000);
        const SmartPtr<Item> cola = At(SmallCola, 0.0f, 0.0f);
        EXPECT_TRUE(c.mRightClick ? customer->CompletePartOfOrder(cola, false) : customer->DropItem(cola, false, nullptr));
        EXPECT_EQ(c.mWait, customer->mWait);
        EXPECT_EQ(1, customer->mItems[0].mNumDelivered);
        EXPECT_FALSE(customer->mOrderComplete);
    }
}

TEST_F(DeliveryTest, ARightClickedItemFliesIntoTheBubbleForTenTicks) {
    Customer* customer = Waiting(0, {SmallCola, SmallFries}, 0);
    customer->mItems[0].mItem->SetPos(-30.0f, -20.0f); // its place in the bubble
    const SmartPtr<Item> cola = At(SmallCola, 400.0f, 260.0f);
    // Passing true to CompletePartOfOrder only tests the item.
    EXPECT_TRUE(customer->CompletePartOfOrder(cola, true));
    EXPECT_EQ(0, customer->mItems[0].mNumDelivered) << "a test changes nothing";
    EXPECT_TRUE(customer->CompletePartOfOrder(cola, false));
    EXPECT_EQ(1, Plays(SOUND_RIGHTCLICK_COMPLETE));
    ASSERT_EQ(1u, customer->mItems[0].mFlying.size());
    const Customer::ItemFly& fly = customer->mItems[0].mFlying.front();
    EXPECT_EQ(400.0f, fly.mStartX);
    EXPECT_EQ(-30.0f, fly.mTargetX);
    EXPECT_EQ(10, fly.mTicksLeft);
    // Relative to the customer at (200, 460).
    EXPECT_EQ(200.0f, cola->mX);
    EXPECT_EQ(-200.0f, cola->mY);
    customer->Update();
    // 9/10 of the way from the start (relative) plus 1/10 of the target.
    EXPECT_FLOAT_EQ(0.9f * 200.0f + 0.1f * -30.0f, cola->mX);
    EXPECT_FLOAT_EQ(0.9f * -200.0f + 0.1f * -20.0f, cola->mY);
    // With the first update, these make ten updates, the whole flight, after which the flight list
    // is empty.
    for (int i = 0; i < 9; i++)
        customer->Update();
    EXPECT_TRUE(customer->mItems[0].mFlying.empty());
    EXPECT_FALSE(customer->CompletePartOfOrder(At(SmallCola, 0.0f, 0.0f), false)) << "no cola outstanding";
}

TEST_F(DeliveryTest, AWrongItemIsRefusedAndFlashesOnlyWhenReallyDropped) {
    Customer* customer = Waiting(0, {SmallCola}, 0);
    const SmartPtr<Item> fries = At(SmallFries, 0.0f, 0.0f);
    // A refused test drop leaves the flash at 0; only a real drop sets it to 100.
    EXPECT_FALSE(customer->DropItem(fries, true, nullptr));
    EXPECT_EQ(0, fries->mErrorFlash);
    EXPECT_FALSE(customer->DropItem(fries, false, nullptr));
    EXPECT_EQ(100, fries->mErrorFlash);

    // A test of the right item previews the ordered one and delivers nothing.
    SmartPtr<Item> preview;
    EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), true, &preview));
    EXPECT_EQ(customer->mItems[0].mItem.get(), preview.get());
    EXPECT_EQ(0, customer->mItems[0].mNumDelivered);

    // With the order hilite on, every test says yes; the robot's whole order takes nothing.
    gCustomerItemHilite = true;
    // The global is reset straight away because it outlives this test.
    EXPECT_TRUE(customer->DropItem(fries, true, nullptr));
    gCustomerItemHilite = false;
    // With the robot bringing the whole order, even the right item is refused and nothing is
    // delivered.
    customer->mRobotFullOrder = true;
    EXPECT_FALSE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
    EXPECT_EQ(0, customer->mItems[0].mNumDelivered);
}

TEST_F(DeliveryTest, TheDogsTreatIsOptionalAndHiddenOnceTheOrderIsDone) {
    Customer* dogBag = Waiting(0, {SmallCola, SmallFries, DogBiscuit}, 0, Customer::kDogBagType);
    ASSERT_EQ(3u, dogBag->mItems.size());
    // The dog's treat line is not required, so cola and fries alone complete the order. The treat
    // line is then marked delivered and hidden, and GotBiscuit stays false.
    EXPECT_FALSE(dogBag->mItems[2].mRequired);
    EXPECT_TRUE(dogBag->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
    EXPECT_FALSE(dogBag->mOrderComplete);
    EXPECT_TRUE(dogBag->DropItem(At(SmallFries, 0.0f, 0.0f), false, nullptr));
    EXPECT_TRUE(dogBag->mOrderComplete);
    EXPECT_EQ(1, dogBag->mItems[2].mNumDelivered);
    EXPECT_FALSE(dogBag->mItems[2].mShown);
    EXPECT_FALSE(dogBag->GotBiscuit());

    // Given the treat first, the dog eats at once and the customer gets more patience.
    Customer* other = Waiting(1, {SmallCola, DogBiscuit}, 1000, Customer::kDogBagType);
    EXPECT_TRUE(other->DropItem(At(DogBiscuit, 0.0f, 0.0f), false, nullptr));
    EXPECT_TRUE(other->GotBiscuit());
    // A treat given first is expected to set the stars to 6 and the fifth patience level to 4800,
    // to set a 50-tick hide timer on the treat line, and to play the eating sound.
    EXPECT_EQ(6, other->mNumStars);
    EXPECT_EQ(4800, other->mPatience[4]);
    EXPECT_EQ(50, other->mItems[1].mHideTimer);
    EXPECT_EQ(1, Plays(SOUND_EAT_COOKIE));
    EXPECT_FALSE(other->mOrderComplete);
}

TEST_F(DeliveryTest, AShirtSentFlyingDressesHimWhenItArrivesUnlessHeHasGone) {
    for (bool leavesFirst : {false, true}) {
        SCOPED_TRACE(leavesFirst);
        mBoard->mCustomerSlots[0].mCustomer = nullptr;
        mBoard->mParticleMgr->Clear();
        Customer* annoying = Waiting(0, {SmallCola}, 0, Customer::kAnnoyingType);
        // InitLevel and CalcCustomerTypes make the board count this customer, so the test can see
        // the count drop once the Shirt is handled.
        annoying->InitLevel(mBoard.get());
        mBoard->CalcCustomerTypes();
        EXPECT_EQ(1, mBoard->mAnnoyingCount);
        const SmartPtr<Item> shirt = At(Shirt, 600.0f, 200.0f);
        EXPECT_TRUE(annoying->IsPartOfOrder(shirt));
        // The Shirt is taken at once, so mNeedsShirt is cleared, but the change of type waits for
        // the flying particle, which ends 50 pixels below the head.
        EXPECT_TRUE(annoying->CompletePartOfOrder(shirt, false));
        EXPECT_FALSE(annoying->mNeedsShirt);
        EXPECT_EQ(Customer::kAnnoyingType, annoying->mType) << "not before it arrives";
        ASSERT_EQ(1u, mBoard->mParticleMgr->mParticles.size());
        const Particle& flight = *mBoard->mParticleMgr->mParticles.front();
        const ToloVector2 head = annoying->GetHeadPos(true);
        EXPECT_EQ(head.x, flight.mEndX);
        EXPECT_EQ(head.y + 50.0f, flight.mEndY);
        // keep holds its own SmartPtr to the customer while the slot lets go of it in the leaving
        // case.
        const SmartPtr<Customer> keep(annoying);
        if (leavesFirst)
            mBoard->mCustomerSlots[0].RemoveCustomer();
        // The flight lasts 10 particle updates: after 9 the type is unchanged, and the 10th
        // removes the particle.
        UpdateParticles(9);
        EXPECT_EQ(Customer::kAnnoyingType, annoying->mType);
        UpdateParticles(1);
        EXPECT_TRUE(mBoard->mParticleMgr->mParticles.empty());
        // The customer is dressed only if still seated when the Shirt lands. The annoying count
        // falls to 0 in both cases.
        EXPECT_EQ(leavesFirst ? Customer::kAnnoyingType : Customer::kDressedAnnoyingType, annoying->mType);
        EXPECT_EQ(0, mBoard->mAnnoyingCount);
        EXPECT_FALSE(annoying->IsPartOfOrder(shirt)) << "one shirt is enough";
    }
}

TEST_F(DeliveryTest, ATreatFromTheTrayCalmsTheCustomerAndTheTrayStaysInTheHand) {
    // Each treat takes this level off the wait: 1000 becomes 850, then 700.
    Level().mSampleTrayLevel = 150;
    Customer* customer = Waiting(0, {SmallCola}, 1000);
    const SmartPtr<SamplerItem> tray(new SamplerItem(nullptr));
    tray->SetCurType(Treat);
    tray->IncNumItems(2);
    SmartPtr<Item> handBack;
    EXPECT_TRUE(customer->DropItem(tray, false, &handBack));
    // The tray goes back to the hand with one treat fewer, and the profile counts one Treat
    // served.
    EXPECT_EQ(tray.get(), handBack.get());
    EXPECT_EQ(850, customer->mWait);
    EXPECT_EQ(1, tray->mNumItems);
    EXPECT_EQ(1, Plays(SOUND_EAT_COOKIE));
    EXPECT_EQ(1, mProfile->GetItemsServed(Treat));
    EXPECT_TRUE(customer->DropItem(tray, false, &handBack));
    // An empty tray is refused and the wait stays at 700.
    EXPECT_FALSE(customer->DropItem(tray, false, &handBack)) << "empty";
    EXPECT_EQ(700, customer->mWait);
    // After a refill, finishing the order makes the customer refuse the tray, and its count stays
    // at 1.
    tray->IncNumItems(1);
    EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
    EXPECT_FALSE(customer->DropItem(tray, false, &handBack)) << "a finished customer takes no treat";
    EXPECT_EQ(1, tray->mNumItems);
}

// A Treat taken from the tray one at a time belongs to every order still waiting for
// something: by hand or by right click it is eaten like one from the tray.
TEST_F(DeliveryTest, ASingleTreatIsEatenByAnyoneStillWaitingByHandOrByRightClick) {
    Level().mSampleTrayLevel = 150;
    for (const bool rightClick : {false, true}) {
        SCOPED_TRACE(rightClick ? "right click" : "by hand");
        mBoard->mCustomerSlots[0].mCustomer = nullptr;
        mBoard->mParticleMgr->mParticles.clear();
        mSounds->mCalls.clear();
        Customer* customer = Waiting(0, {SmallCola}, 1000);
        const int served = mProfile->GetItemsServed(Treat);
        // Routes every delivery through either the right-click path or the by-hand path, so both
        // branches share the same checks.
        auto give = [&](Item* item, bool test) {
            return rightClick ? customer->CompletePartOfOrder(item, test) : customer->DropItem(item, test, nullptr);
        };
        const SmartPtr<Item> treat = At(Treat, 400.0f, 260.0f);
        EXPECT_TRUE(give(treat, true));
        EXPECT_EQ(1000, customer->mWait) << "a test changes nothing";
        // handBack is preset to the treat so the by-hand branch can show that the drop clears it.
        SmartPtr<Item> handBack = treat;
        if (rightClick) {
            EXPECT_TRUE(customer->CompletePartOfOrder(treat, false));
        } else {
            EXPECT_TRUE(customer->DropItem(treat, false, &handBack));
            EXPECT_FALSE(handBack) << "eaten, not handed back";
        }
        EXPECT_EQ(850, customer->mWait);
        EXPECT_EQ(0, customer->mItems[0].mNumDelivered) << "the cola is still wanted";
        EXPECT_EQ(served + 1, mProfile->GetItemsServed(Treat));
        EXPECT_EQ(0, treat->mErrorFlash);
        // The eating sound is counted only after ten sound-manager updates with the app's update
        // count advanced.
        for (int i = 0; i < 10; i++) {
            mApp->mUpdateCount++;
            mBoard->mSoundMgr->Update();
        }
        EXPECT_EQ(1, Plays(SOUND_EAT_COOKIE));
        EXPECT_EQ(rightClick ? 1 : 0, Plays(SOUND_RIGHTCLICK_COMPLETE));
        EXPECT_EQ(rightClick ? 1u : 0u, mBoard->mParticleMgr->mParticles.size()) << "a right-clicked treat flies";

        // A finished customer takes none.
        EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
        // After the cola finishes the order, a treat is refused both as a test and as a real
        // delivery, and the served count does not move.
        EXPECT_FALSE(give(At(Treat, 0.0f, 0.0f), true));
        EXPECT_FALSE(give(At(Treat, 0.0f, 0.0f), false));
        EXPECT_EQ(served + 1, mProfile->GetItemsServed(Treat));
    }
    // Ordered, it completes its line.
    mBoard->mCustomerSlots[0].mCustomer = nullptr;
    // When Treat is ordered, it is delivered into its own line like any item, taking the full 900
    // by hand.
    Customer* customer = Waiting(0, {SmallCola, Treat}, 1000);
    EXPECT_TRUE(customer->DropItem(At(Treat, 0.0f, 0.0f), false, nullptr));
    EXPECT_EQ(1, customer->mItems[1].mNumDelivered);
    EXPECT_EQ(1000 - 900, customer->mWait) << "as any item by hand";
}

TEST_F(DeliveryTest, TheServingRobotBringsOneItemOfTheFirstOpenLine) {
    Customer* customer = Waiting(0, {SmallCola, SmallCola, SmallFries}, 6000);
    // A test call answers yes without starting the robot.
    EXPECT_TRUE(customer->StartSingleRobotComplete(true));
    EXPECT_FALSE(customer->mRobotServing);
    // The robot takes the first line with something outstanding, and the wait above 5000 is pulled
    // back to 5000.
    EXPECT_TRUE(customer->StartSingleRobotComplete(false));
    EXPECT_TRUE(customer->mItems[0].mRobotBringing);
    EXPECT_EQ(5000, customer->mWait) << "kept from walking off while the robot comes";
    EXPECT_FALSE(customer->StartSingleRobotComplete(true)) << "one robot trip at a time";
    // The robot is on its way: the wait stands still.
    customer->Update();
    // While the robot is on its way, the customer's Update does not advance the wait.
    EXPECT_EQ(5000, customer->mWait);
    // One of the two colas is the robot's; the other is still wanted by hand.
    EXPECT_TRUE(customer->IsPartOfOrder(At(SmallCola, 0, 0)));
    EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
    // With one cola given by hand and one reserved for the robot, no cola is outstanding.
    EXPECT_FALSE(customer->IsPartOfOrder(At(SmallCola, 0, 0)));
    // CompleteAllItems delivers the robot's cola, clears both robot flags and makes GotBiscuit
    // true, but the order is still not complete.
    customer->CompleteAllItems();
    EXPECT_EQ(2, customer->mItems[0].mNumDelivered);
    EXPECT_FALSE(customer->mItems[0].mRobotBringing);
    EXPECT_FALSE(customer->mRobotServing);
    EXPECT_TRUE(customer->GotBiscuit());
    EXPECT_FALSE(customer->mOrderComplete);
}

TEST_F(DeliveryTest, ServedItemsCountForThePlayerOutsideTheTutorial) {
    Customer* customer = Waiting(0, {SmallCola, SmallCola, SmallCola}, 0);
    EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
    EXPECT_EQ(1, mProfile->GetItemsServed(SmallCola));
    // In tutorial state 2 a delivery is made but not counted in the profile.
    mBoard->mTutorialMgr->mState = 2;
    EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
    EXPECT_EQ(1, mProfile->GetItemsServed(SmallCola));
    mBoard->mTutorialMgr->mState = 0;
    // Without a profile, the third cola is still delivered and completes the order.
    mBoard->mProfile = nullptr;
    EXPECT_TRUE(customer->DropItem(At(SmallCola, 0.0f, 0.0f), false, nullptr));
    EXPECT_TRUE(customer->mOrderComplete);
}
