// Right-click delivery: a right click sends an item to the customer who has waited longest
// for it, or to the one kind of machine that takes it, flying there in 10 ticks.
#include "KitchenFixture.h"

#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"

namespace Tolo {
namespace test {
namespace {

// Each test works on a board with two customer slots. The helpers below set up a held item, make
// the right click, and then step the item's flight one board update at a time, so a test can check
// each tick.
class RightClick : public KitchenFixture {
protected:
    // Starts from a plain small-drink machine and then overwrites its machine type and drop
    // priority. This lets two machines share one kind or differ, whatever they hold. It also
    // switches on right-click drops, so the machine can be chosen as a target.
    FillingStation* Taker(MachineType type, int dropPri, int x, int y) {
        FillingStation* machine = AddPlainMachine(SmallDrinkCont, SmallCola, x, y);
        machine->mMachineType = type;
        machine->mDropPri = dropPri;
        machine->mAllowRightClickDrop = true;
        return machine;
    }
    void SetUp() override {
        KitchenFixture::SetUp();
        // Two slots give the customer tests a pair to compare. On a tie, the cases expect slot 1,
        // the later one, to be served.
        mBoard->GenerateCustomerSlots(2);
    }
    // A seated customer who has ordered one item of the type.
    Customer* Seat(size_t slot, ItemType wants, int age, int walkTimer) {
        // The age decides who has waited longest. A nonzero walk timer marks a customer still
        // walking in. The cases below expect that customer to be passed over while the age is
        // under 100, and counted from 100 on.
        auto* customer = new Customer();
        Customer::ItemInfo line;
        line.mItem = Make(wants);
        customer->mItems.push_back(line);
        customer->mAge = age;
        customer->mWalkTimer = walkTimer;
        mBoard->mCustomerSlots[slot].mCustomer = customer;
        return customer;
    }
    // Holds the item at the pointer and right-clicks there.
    void RightClickWith(const SmartPtr<Item>& item, int x, int y) {
        MoveTo(x, y);
        Hold(item);
        // The sound list is emptied just before the click, so the expectations compare only the
        // sounds that this click played.
        mSounds->mPlays.clear();
        // The true third argument makes this a right click. The plain Click calls elsewhere pick
        // items up into the hand instead.
        Click(x, y, true);
    }
    // Each call is one tick of the flight. With mRightClickTicks at 10, the tenth call lands the
    // item.
    void Fly(int ticks) {
        for (int i = 0; i < ticks; ++i)
            mBoard->UpdateRightClickDrop();
    }
};

// Two machines of different kinds that both allow right-click drops leave no single target, so the
// click is refused. If the second kind disallows them, only the first remains. Among machines of
// one kind, the higher mDropPri wins, and the earlier machine wins a tie.
TEST_F(RightClick, OneKindOfMachineTakesItTheHigherDropPriorityFirstTheEarlierOnATie) {
    // These two values matter only in being different kinds.
    const MachineType cola = static_cast<MachineType>(7);
    const MachineType orange = static_cast<MachineType>(8);
    const struct {
        const char* mName;
        MachineType mFirstType, mSecondType;
        int mFirstPri, mSecondPri;
        bool mSecondAllowed;
        int mTaker; // -1: refused
    } cases[] = {
        {"two kinds of machine", cola, orange, 0, 0, true, -1},
        {"one kind, equal priority", cola, cola, 3, 3, true, 0},
        {"one kind, the later higher", cola, cola, 0, 5, true, 1},
        {"one kind, the earlier higher", cola, cola, 5, 0, true, 0},
        {"the other kind takes no right clicks", cola, orange, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        // Clearing the station list each round keeps the previous case's machines out of the
        // choice.
        mBoard->mStations.clear();
        FillingStation* machines[] = {Taker(c.mFirstType, c.mFirstPri, 300, 100),
                                      Taker(c.mSecondType, c.mSecondPri, 500, 100)};
        // This overrides the allowance that Taker switched on, for the case where the other kind
        // takes no right clicks.
        machines[1]->mAllowRightClickDrop = c.mSecondAllowed;
        const SmartPtr<Item> cup = Make(SmallDrinkCont);
        RightClickWith(cup, 100, 300);
        // Whether the click is refused or starts a flight, it must leave the static
        // Station::mIsRightClickDrop flag false.
        EXPECT_FALSE(Station::mIsRightClickDrop);
        // A refused click plays only the error sound, starts no flight, and leaves the cup in the
        // hand.
        if (c.mTaker < 0) {
            EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError}) << c.mName;
            EXPECT_EQ(mBoard->mRightClickTicks, 0) << c.mName;
            EXPECT_EQ(mBoard->mDragItem.get(), cup.get()) << c.mName;
            continue;
        }
        EXPECT_EQ(mSounds->mPlays, std::vector<int>{kRightClick}) << c.mName;
        // An accepted click starts a 10-tick flight to the chosen machine. The cup stays the drag
        // item until it lands.
        EXPECT_EQ(mBoard->mRightClickTicks, 10) << c.mName;
        EXPECT_EQ(mBoard->mRightClickStation.get(), machines[c.mTaker]) << c.mName;
        Fly(10);
        EXPECT_FALSE(mBoard->mDragItem) << c.mName;
        EXPECT_EQ(machines[c.mTaker]->mHeldItem.get(), cup.get()) << c.mName;
        EXPECT_FALSE(machines[1 - c.mTaker]->mHeldItem) << c.mName;
        // Landing puts the cup in the machine without completing a fill.
        EXPECT_FALSE(machines[c.mTaker]->IsFillComplete()) << c.mName;
        EXPECT_EQ(mBoard->mRightClickDeliveries, 0) << "only customers' deliveries count";
    }
}

// Sending the cup from (100,300) to the machine at (300,100) moves it 20 px right and 20 px up per
// tick.
TEST_F(RightClick, TheItemFliesInAStraightLineForTenTicksWhileTheMouseIsIgnored) {
    FillingStation* machine = Taker(static_cast<MachineType>(7), 0, 300, 100);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    RightClickWith(cup, 100, 300);
    ASSERT_EQ(mBoard->mRightClickTicks, 10);
    const struct {
        int mTicksLeft;
        float mX, mY;
    } path[] = {{9, 120.0f, 280.0f}, {5, 200.0f, 200.0f}, {1, 280.0f, 120.0f}};
    for (const auto& p : path) {
        // This runs only the ticks that bring the count down to this point: 1, then 4, then 4,
        // because the earlier points have already used some.
        Fly(mBoard->mRightClickTicks - p.mTicksLeft);
        EXPECT_FLOAT_EQ(cup->mX, p.mX) << p.mTicksLeft;
        EXPECT_FLOAT_EQ(cup->mY, p.mY) << p.mTicksLeft;
        // Mid-flight, moving the pointer must not move the cup, and a left click must not take or
        // drop it.
        MoveTo(600, 500);
        EXPECT_FLOAT_EQ(cup->mX, p.mX) << "the mouse does not move it";
        Click(600, 500);
        EXPECT_EQ(mBoard->mDragItem.get(), cup.get()) << "no click during the flight";
    }
    // The tenth tick lands the cup at the machine's position. It also empties the hand and clears
    // the flight's target and flag.
    Fly(1);
    EXPECT_EQ(machine->mHeldItem.get(), cup.get());
    EXPECT_FLOAT_EQ(cup->mX, 300.0f);
    EXPECT_FLOAT_EQ(cup->mY, 100.0f);
    EXPECT_FALSE(mBoard->mDragItem);
    EXPECT_FALSE(mBoard->mRightClickStation);
    EXPECT_FALSE(Station::mIsRightClickDrop);
}

TEST_F(RightClick, AMachineThatIsTakenMeanwhileSendsTheItemBackToThePointer) {
    FillingStation* machine = Taker(static_cast<MachineType>(7), 0, 300, 100);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    RightClickWith(cup, 100, 300);
    Fly(4);
    const SmartPtr<Item> other = Make(SmallDrinkCont);
    // After 4 of the 10 ticks, another cup fills the machine, so when the flight ends there is no
    // room for the first cup.
    ASSERT_TRUE(machine->DropItem(other.get(), false, nullptr));
    MoveTo(150, 320); // ignored while it flies ...
    Fly(6);
    EXPECT_EQ(machine->mHeldItem.get(), other.get());
    EXPECT_EQ(mBoard->mDragItem.get(), cup.get());
    EXPECT_FLOAT_EQ(cup->mX, 150.0f); // ... but where the item comes back to
    EXPECT_FLOAT_EQ(cup->mY, 320.0f);
    // Returning the cup also ends the flight state.
    EXPECT_EQ(mBoard->mRightClickTicks, 0);
    EXPECT_FALSE(mBoard->mRightClickStation);
}

// The machine here takes cups, so a right-clicked cola can only go to a customer.
TEST_F(RightClick, TheCustomerWaitingLongestGetsItTheLaterSlotOnATieAndNotOneStillWalkingIn) {
    const struct {
        const char* mName;
        int mAges[2], mWalks[2];
        bool mFirstRobotBrings, mFirstWantsOther;
        int mServed;
    } cases[] = {
        {"the older", {300, 500}, {0, 0}, false, false, 1},
        {"the older, first", {500, 300}, {0, 0}, false, false, 0},
        {"a tie", {400, 400}, {0, 0}, false, false, 1},
        {"walking in under 100 ticks", {99, 20}, {10, 0}, false, false, 1},
        {"walking in at 100 ticks", {100, 20}, {10, 0}, false, false, 0},
        {"the robot brings the first its order", {500, 20}, {0, 0}, true, false, 1},
        {"the first wants something else", {500, 20}, {0, 0}, false, true, 1},
    };
    for (const auto& c : cases) {
        mBoard->mStations.clear();
        Taker(static_cast<MachineType>(7), 0, 300, 100); // takes cups, not colas
        Customer* customers[2];
        for (size_t i = 0; i < 2; ++i)
            customers[i] = Seat(i, i == 0 && c.mFirstWantsOther ? LargeCola : SmallCola, c.mAges[i], c.mWalks[i]);
        // A first customer whose order the robot brings is skipped, even though he has waited
        // longer.
        customers[0]->mRobotFullOrder = c.mFirstRobotBrings;
        // The counter is reset each round, so the expectation of 1 counts only this click.
        mBoard->mRightClickDeliveries = 0;
        const SmartPtr<Item> cola = Make(SmallCola);
        RightClickWith(cola, 100, 300);
        // A delivery to a customer is immediate: no flight starts, and the hand is empty after the
        // click.
        EXPECT_FALSE(mBoard->mDragItem) << c.mName;
        EXPECT_EQ(mBoard->mRightClickTicks, 0) << c.mName;
        EXPECT_EQ(mBoard->mRightClickDeliveries, 1) << c.mName;
        EXPECT_EQ(customers[c.mServed]->mItems[0].mNumDelivered, 1) << c.mName;
        EXPECT_EQ(customers[1 - c.mServed]->mItems[0].mNumDelivered, 0) << c.mName;
    }
}

// Anyone still waiting takes a Treat, but someone who ordered one gets it before an older
// customer who would only eat it.
TEST_F(RightClick, ATreatGoesToWhoOrderedOneElseToWhoHasWaitedLongest) {
    const struct {
        const char* mName;
        ItemType mWants[2];
        int mAges[2];
        int mServed; // -1: nobody
    } cases[] = {
        {"the younger ordered one", {SmallCola, Treat}, {500, 300}, 1},
        {"the older ordered one", {Treat, SmallCola}, {500, 300}, 0},
        {"nobody ordered one: the older eats it", {SmallCola, SmallCola}, {300, 500}, 1},
        {"both ordered one: the older", {Treat, Treat}, {500, 300}, 0},
    };
    // Seating over the same two slots replaces the previous case's customers.
    for (const auto& c : cases) {
        Customer* customers[2];
        for (size_t i = 0; i < 2; ++i) {
            customers[i] = Seat(i, c.mWants[i], c.mAges[i], 0);
            // A wait of 1000 makes eating visible, because an eaten treat leaves 900.
            customers[i]->mWait = 1000;
        }
        const SmartPtr<Item> treat = Make(Treat);
        RightClickWith(treat, 100, 300);
        EXPECT_FALSE(mBoard->mDragItem) << c.mName;
        for (size_t i = 0; i < 2; ++i) {
            const bool served = static_cast<int>(i) == c.mServed;
            const bool ordered = c.mWants[i] == Treat;
            // Delivered on the order's line, or eaten: the wait less a tray treat's 100.
            EXPECT_EQ(served && ordered ? 1 : 0, customers[i]->mItems[0].mNumDelivered) << c.mName << " " << i;
            // The wait is checked only for customers who did not order a Treat, since only they
            // eat it.
            if (!ordered) {
                EXPECT_EQ(served ? 900 : 1000, customers[i]->mWait) << c.mName << " " << i;
            }
        }
    }
    // Nobody waiting for anything: refused.
    for (size_t i = 0; i < 2; ++i)
        Seat(i, SmallCola, 500, 0)->mItems[0].mNumDelivered = 1;
    // Both customers have their one line delivered, so nobody is waiting and the treat stays in
    // the hand with the error sound.
    const SmartPtr<Item> treat = Make(Treat);
    RightClickWith(treat, 100, 300);
    EXPECT_EQ(mBoard->mDragItem.get(), treat.get());
    EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError});
}

// The only customer wants a large cola and the machine takes cups, so a small cola has no taker.
TEST_F(RightClick, NobodyToTakeItOrAKindThatMayNotBeRightClicked) {
    Taker(static_cast<MachineType>(7), 0, 300, 100);
    Seat(0, LargeCola, 500, 0);
    const SmartPtr<Item> cola = Make(SmallCola);
    RightClickWith(cola, 100, 300);
    EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError});
    EXPECT_EQ(mBoard->mDragItem.get(), cola.get());

    // Once right click is switched off for the cup's item type, the cup is refused before any
    // flight starts, even though the machine would take it.
    gItemInfo[SmallDrinkCont].mAllowRightClick = false;
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    RightClickWith(cup, 100, 300);
    EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError});
    EXPECT_EQ(mBoard->mRightClickTicks, 0);
}

TEST_F(RightClick, WithAnEmptyHandTheHilitedItemIsTakenAndSentOnOnlyWhenSomeoneCanUseIt) {
    FillingStation* source = AddPlainMachine(LargeDrinkCont, LargeCola, 100, 100);
    // The large cola is put on the source machine, so it becomes the item hilited under the
    // pointer.
    ASSERT_TRUE(source->DropItem(Make(LargeCola).get(), false, nullptr));
    const SmartPtr<Item> cola = source->mHeldItem;
    MoveTo(100, 100);
    // The hilite is computed only here, so it must be recalculated after the pointer moves.
    mBoard->CalcHilite();
    ASSERT_EQ(mBoard->mHiliteItem.get(), cola.get());

    // Nobody wants a large cola yet: the item stays where it is.
    mSounds->mPlays.clear();
    // A right click with an empty hand and no customer for the hilited item plays the error sound.
    // The item stays on the machine.
    Click(100, 100, true);
    EXPECT_EQ(mSounds->mPlays, std::vector<int>{kError});
    EXPECT_EQ(source->mHeldItem.get(), cola.get());
    EXPECT_FALSE(mBoard->mDragItem);

    Customer* customer = Seat(0, LargeCola, 300, 0);
    // Seating a customer needs a fresh hilite before the next click.
    mBoard->CalcHilite();
    mSounds->mPlays.clear();
    Click(100, 100, true);
    // The item leaves the machine and goes straight to the customer, without passing through the
    // hand. It counts as a right-click delivery.
    EXPECT_FALSE(source->mHeldItem);
    EXPECT_FALSE(mBoard->mDragItem);
    EXPECT_EQ(customer->mItems[0].mNumDelivered, 1);
    EXPECT_EQ(mBoard->mRightClickDeliveries, 1);
    EXPECT_EQ(std::count(mSounds->mPlays.begin(), mSounds->mPlays.end(), kPickup), 0)
        << "a right click takes the item without the pick-up sound";
}

TEST_F(RightClick, WithTheOrderHiliteOnCustomersMarkTheLinesTheItemFits) {
    FillingStation* source = AddPlainMachine(SmallDrinkCont, SmallCola, 100, 100);
    ASSERT_TRUE(source->DropItem(Make(SmallCola).get(), false, nullptr));
    Customer* wantsCola = Seat(0, SmallCola, 300, 0);
    Customer* wantsOther = Seat(1, LargeCola, 300, 0);
    Item* colaLine = wantsCola->mItems[0].mItem.get();
    Item* otherLine = wantsOther->mItems[0].mItem.get();
    // Starting with the global order hilite off is a precondition for the toggles below.
    ASSERT_FALSE(gCustomerItemHilite);

    MoveTo(100, 100);
    mBoard->CalcHilite();
    EXPECT_FALSE(colaLine->mHilite) << "off at start";

    // Once the order hilite is on, the marks are refreshed only when the hilited item changes. So
    // the pointer moves away and back, with a CalcHilite call each time.
    mBoard->ToggleCustomerItemHilite();
    MoveTo(400, 400);
    mBoard->CalcHilite();
    MoveTo(100, 100);
    mBoard->CalcHilite(); // the hilited item changed
    EXPECT_TRUE(colaLine->mHilite);
    EXPECT_FALSE(otherLine->mHilite);

    Click(100, 100); // taken into the hand: still marked
    ASSERT_TRUE(mBoard->mDragItem);
    EXPECT_TRUE(colaLine->mHilite);

    // Switching the hilite off clears the global flag and the marks already set.
    mBoard->ToggleCustomerItemHilite();
    EXPECT_FALSE(gCustomerItemHilite);
    EXPECT_FALSE(colaLine->mHilite) << "switching it off clears the marks";
}

} // namespace
} // namespace test
} // namespace Tolo
