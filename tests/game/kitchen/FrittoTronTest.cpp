// The cooking robot beside its belt on the level-play board: its arm path, its cycle, what it
// chooses to make for the seated and queued customers, the tutorial's queue and its frown.
#include "BeltWorld.h"

#include "game/items/AvailableItems.h"
#include "game/levels/TutorialMgr2.h"

#include <algorithm>

#include <utility>

namespace Tolo {
namespace test {
namespace {

constexpr int kConveyorSound = 77;
// What is missing is recorded by its simplest type: a cola order needs a cup, fries a box.
constexpr ItemType kColaNeed = SmallDrinkCont;
constexpr ItemType kFriesNeed = SmallSideCont;

class FrittoTronTest : public BeltWorld {
protected:
    void SetUp() override {
        BeltWorld::SetUp();
        SOUND_CONVEYOR = kConveyorSound;
    }
    void RunRobot(int n) {
        for (int i = 0; i < n; i++)
            mRobot->Update();
    }
    // The first seed (from 1) whose first Rand() % 100 is the value.
    static unsigned long SeedRolling(int value) {
        for (unsigned long seed = 1;; seed++) {
            SRand(seed);
            if (Rand() % 100 == value)
                return seed;
        }
    }
};

TEST_F(FrittoTronTest, TheBeltsFirstCurveBecomesTheArm) {
    // Points 0..k-2 go to the arm; point k-1 belongs to neither; the belt starts at k.
    ASSERT_EQ(mRobot->mPath.GetNumPoints(), kArmPoints - 1);
    EXPECT_FLOAT_EQ(mRobot->mPath.GetPoint(0).x, -10.0f);
    EXPECT_FLOAT_EQ(mRobot->mPath.GetPoint(kArmPoints - 2).x, -2.0f);
    ASSERT_EQ(mBelt->mPath.GetNumPoints(), kBeltPoints);
    EXPECT_FLOAT_EQ(mBelt->mPath.GetPoint(0).x, 0.0f);
    EXPECT_FLOAT_EQ(mBelt->mPath.GetPoint(0).y, kBeltY);
    EXPECT_EQ(mBelt->mFrittoTron, mRobot);
}

TEST_F(FrittoTronTest, AQueuedItemRidesTheArmForSevenUpdatesThenJoinsTheBelt) {
    mRobot->PauseItemGen(30);
    const SmartPtr<Item> cola(new Item(SmallCola));
    mRobot->AddNextItem(cola.get());
    EXPECT_EQ(mRobot->mPauseTimer, 0) << "a queued item ends the pause";

    RunRobot(6);
    EXPECT_EQ(mRobot->mCarried.get(), cola.get());
    EXPECT_FLOAT_EQ(mRobot->mProgress, 48.0f);
    // Arm index (int)(48 * 9 / 50) = 8, the arm's last point.
    EXPECT_FLOAT_EQ(cola->mX, -2.0f);
    RunRobot(1);
    EXPECT_FALSE(mRobot->mCarried);
    EXPECT_FLOAT_EQ(mRobot->mProgress, 0.0f);
    ASSERT_EQ(mBelt->mBeltItems.size(), 1u);
    EXPECT_EQ(mBelt->mBeltItems.front().get(), cola.get());
    EXPECT_EQ(cola->mSlot, 0);
    EXPECT_EQ(cola->mOwnerId, "belt");

    const SmartPtr<Item> fries(new Item(SmallFries));
    mRobot->AddNextItem(fries.get());
    mBelt->Update();
    mBelt->Update();
    RunRobot(7);
    EXPECT_EQ(mBelt->mBeltItems.size(), 2u);
    EXPECT_EQ(Plays(kConveyorSound), 1) << "the conveyor sound plays once";
}

TEST_F(FrittoTronTest, WithNothingNeededTheNextTryComesFiftySevenUpdatesLater) {
    RunRobot(1);
    EXPECT_FALSE(mRobot->mCarried);
    EXPECT_EQ(mRobot->mPauseTimer, 50);
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    RunRobot(56);
    EXPECT_FALSE(mRobot->mCarried);
    EXPECT_TRUE(mBelt->mBeltItems.empty()) << "the empty cycle puts nothing on the belt";
    RunRobot(1);
    ASSERT_TRUE(mRobot->mCarried);
    EXPECT_EQ(mRobot->mCarried->mType, kColaNeed);
}

TEST_F(FrittoTronTest, NoTryWhileTheBeltHasNoRoomAtItsStart) {
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    PutOnBelt(SmallFries, 10);
    PutOnBelt(SmallFries, 500);
    RunRobot(3);
    EXPECT_FALSE(mRobot->mCarried);
    EXPECT_FLOAT_EQ(mRobot->mProgress, 0.0f);
}

TEST_F(FrittoTronTest, MenusShirtsAndDogBiscuitsComeFirstAndNeverTwiceOnTheBelt) {
    struct Case {
        const char* mName;
        std::vector<ItemType> mOrder;
        std::vector<ItemType> mOnBelt;
        ItemType mChoice;
    };
    const Case cases[] = {
        {"menu first", {SmallCola, DogBiscuit, Shirt, Menu}, {}, Menu},
        {"then the shirt", {SmallCola, DogBiscuit, Shirt, Menu}, {Menu}, Shirt},
        {"then the dog biscuit", {SmallCola, DogBiscuit, Shirt, Menu}, {Menu, Shirt}, DogBiscuit},
        {"then what else is missing", {SmallCola, DogBiscuit, Shirt, Menu}, {Menu, Shirt, DogBiscuit}, kColaNeed},
        // Two menus ordered, one on the belt: still one short, but no second menu goes on.
        {"a needed menu already on the belt", {Menu, Menu, Shirt}, {Menu}, Shirt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mBoard->mCustomerSlots[0].mCustomer = SmartPtr<Customer>();
        mBelt->DebugClearItems();
        auto* customer = new Customer();
        for (ItemType type : c.mOrder)
            customer->AddItem(SmartPtr<Item>(new Item(type)), false);
        mBoard->mCustomerSlots[0].mCustomer = SmartPtr<Customer>(customer);
        for (size_t i = 0; i < c.mOnBelt.size(); i++)
            PutOnBelt(c.mOnBelt[i], 100 * static_cast<int>(i + 1));
        EXPECT_EQ(NextChoice(), c.mChoice);
    }
    mBoard->mCustomerSlots[0].mCustomer = SmartPtr<Customer>();
}

TEST_F(FrittoTronTest, AQueuedCustomersPriorityItemComesFirst) {
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    SeatWaiting(1, MakeCustomer({SmallCola}), 0);
    Queue(MakeCustomer({SmallFries, Shirt}));
    for (unsigned long seed : {1ul, 2ul, 3ul}) {
        SRand(seed);
        EXPECT_EQ(NextChoice(), Shirt) << "seed " << seed;
    }
}

TEST_F(FrittoTronTest, WhenTheKitchenCoversEveryOrderNothingIsMade) {
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    Queue(MakeCustomer({SmallFries}));
    PutOnBelt(SmallCola, 100);
    PutOnBelt(SmallFries, 200);
    EXPECT_EQ(NextChoice(), ItemType_None);
}

// One seated customer short of a cola, the first queued one short of fries: the 65 % choice
// picks among the seated customers' needs at once; the rest waits for the queue.
TEST_F(FrittoTronTest, TheEarlyChoiceSeesOnlyTheSeatedCustomers) {
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    Queue(MakeCustomer({SmallFries}));

    const unsigned long early = SeedRolling(64);
    SRand(early);
    EXPECT_EQ(NextChoice(), kColaNeed);

    const unsigned long late = SeedRolling(65);
    SRand(late);
    Rand();
    // Chosen after the queue: one of both needs, by the next roll, in type order.
    const ItemType expected = Rand() % 2 == 0 ? std::min(kColaNeed, kFriesNeed) : std::max(kColaNeed, kFriesNeed);
    SRand(late);
    EXPECT_EQ(NextChoice(), expected);
}

TEST_F(FrittoTronTest, DuringTheTutorialOnlyQueuedItemsAreMade) {
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateWaitForBoard;
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    RunRobot(1);
    EXPECT_FALSE(mRobot->mCarried);
    RunRobot(6);
    const SmartPtr<Item> fries(new Item(SmallFries));
    mRobot->AddNextItem(fries.get());
    RunRobot(1);
    EXPECT_EQ(mRobot->mCarried.get(), fries.get());
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
}

TEST_F(FrittoTronTest, DropsOnTheRobotAreAnsweredButRefused) {
    const SmartPtr<Item> cola(new Item(SmallCola));
    float distSq = 0.0f;
    cola->SetPos(138 + 30, 78 + 30);
    EXPECT_TRUE(mRobot->CheckDrop(cola.get(), distSq));
    EXPECT_FLOAT_EQ(distSq, 1800.0f);
    SmartPtr<Item> handBack;
    EXPECT_FALSE(mRobot->DropItem(cola.get(), true, &handBack));
    EXPECT_FALSE(mRobot->DropItem(cola.get(), false, &handBack));
    cola->SetPos(138 + 40, 78 + 40);
    EXPECT_FALSE(mRobot->CheckDrop(cola.get(), distSq));
    EXPECT_FALSE(mRobot->GrabItem(138, 78, false));
}

TEST_F(FrittoTronTest, AngerSinksTheEyesAndTheyComeBackWhenItPasses) {
    mRobot->PauseItemGen(100000);
    mBoard->AddAnger(200);
    EXPECT_EQ(mRobot->mExpression, FrittoTronExpr_Frown);
    RunRobot(1);
    EXPECT_EQ(mRobot->mEyePos, 15);
    RunRobot(15);
    EXPECT_EQ(mRobot->mEyePos, 0);
    RunRobot(183);
    EXPECT_EQ(mRobot->mEyePos, 0);
    EXPECT_EQ(mRobot->mExpression, FrittoTronExpr_Frown);
    RunRobot(1);
    EXPECT_EQ(mRobot->mExpression, FrittoTronExpr_Normal);
    EXPECT_EQ(mRobot->mEyePos, 1);
    RunRobot(15);
    EXPECT_EQ(mRobot->mEyePos, 16);
    RunRobot(5);
    EXPECT_EQ(mRobot->mEyePos, 16);

    // A shorter anger does not cut a longer one.
    mRobot->AddAnger(100);
    mRobot->AddAnger(10);
    EXPECT_EQ(mRobot->mAngerTimer, 100);
}

TEST_F(FrittoTronTest, TheCarriedItemCountsAsAvailable) {
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    const SmartPtr<Item> held(new Item(SmallCola));
    mRobot->mCarried = held;
    mRobot->GenerateItemFromCustomers();
    // The cola in the hand covers the order, so the robot found nothing to add.
    EXPECT_EQ(mRobot->mCarried.get(), held.get());
    AvailableItems snapshot(mBoard.get());
    mRobot->GetAvailableItems(snapshot);
    EXPECT_EQ(snapshot.mItemLists[SmallCola].size(), 1u);
}

} // namespace
} // namespace test
} // namespace Tolo
