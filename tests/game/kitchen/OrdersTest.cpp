// What the board, the hand and the robots ask of a customer's order: what belongs to it, what
// is left, its price, its hilite, and whether the kitchen's stock could fill it.
#include "LevelPlayWorld.h"

#include "game/items/AvailableItems.h"

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Builds customers and item stocks on the fixture's board. Every item put into a stock is also
// pushed onto mStock, which the fixture keeps for the whole test.
class OrdersTest : public LevelPlayWorld {
protected:
    // A snapshot holding the items.
    std::unique_ptr<AvailableItems> Stock(std::initializer_list<ItemType> types) {
        // The snapshot starts empty on the fixture's board and gets one new item per listed type.
        // A repeated type gives separate items, so {SmallCola, SmallCola} holds two colas, as the
        // stock cases below need.
        auto stock = std::make_unique<AvailableItems>(mBoard.get());
        for (ItemType type : types) {
            mStock.push_back(SmartPtr<Item>(new Item(type)));
            stock->AddItem(mStock.back());
        }
        return stock;
    }
    // A fresh item outside any stock, used only to ask an order or a stock about its type.
    SmartPtr<Item> Make(ItemType type) { return SmartPtr<Item>(new Item(type)); }
    std::vector<SmartPtr<Item>> mStock;
};

} // namespace

// The treat matches while any line is still open. After the cola is delivered, the treat still
// matches through the fries. Once the fries, the last open line, are delivered, it stops matching.
// A delivered line (the cola) stops matching too.
TEST_F(OrdersTest, ATreatBelongsToEveryOrderWithSomethingOutstanding) {
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola, SmallFries}), 0);
    EXPECT_TRUE(customer->IsPartOfOrder(Make(Treat)));
    EXPECT_TRUE(customer->IsPartOfOrder(Make(SmallFries)));
    EXPECT_FALSE(customer->IsPartOfOrder(Make(LargeCola)));
    EXPECT_FALSE(customer->IsPartOfOrder(Make(Shirt))) << "he wants no shirt";
    // false makes this a real delivery, not a trial drop.
    EXPECT_TRUE(customer->DropItem(Make(SmallCola), false, nullptr));
    EXPECT_FALSE(customer->IsPartOfOrder(Make(SmallCola)));
    EXPECT_TRUE(customer->IsPartOfOrder(Make(Treat)));
    EXPECT_TRUE(customer->DropItem(Make(SmallFries), false, nullptr));
    EXPECT_FALSE(customer->IsPartOfOrder(Make(Treat)));
}

// The order is two colas and fries, plus fries marked mSecondary as a second order. That leaves
// three units in the first order and four counting the second, and the price covers all four.
TEST_F(OrdersTest, WhatIsLeftAndThePriceCountBothOrders) {
    Customer* customer = MakeCustomer({SmallCola, SmallCola, SmallFries});
    // Holds the customer, which is not seated on the board until later in the test.
    const SmartPtr<Customer> keep(customer);
    Item* second = new Item(SmallFries);
    second->mSecondary = true;
    customer->AddItem(second, false);
    EXPECT_EQ(3, customer->GetNumItemsLeft(false));
    EXPECT_EQ(4, customer->GetNumItemsLeft(true));
    EXPECT_EQ(2 * kColaPrice + 2 * kFriesPrice, customer->GetPriceOfAllItems());
    // Until he is seated the price follows the order and the records.
    mRecords[SmallCola].mPrice = 20;
    // The new cola record price is read again while unseated: 2 * 20 + 2 * kFriesPrice.
    EXPECT_EQ(2 * 20 + 2 * kFriesPrice, customer->GetPriceOfAllItems());
    // Seated, it stands: later changes of the records do not reach it.
    SeatWaiting(0, customer, 0);
    mRecords[SmallCola].mPrice = 1000;
    EXPECT_EQ(2 * 20 + 2 * kFriesPrice, customer->GetPriceOfAllItems());
    // One of the first order's three units delivered leaves two. Passing false keeps the second
    // order's fries out of the count.
    customer->mItems[0].mNumDelivered = 1;
    EXPECT_EQ(2, customer->GetNumItemsLeft(false));
}

// Only the line matching the held item is hilited, and nullptr clears it. Once the single cola is
// delivered, its line is closed and a held cola no longer hilites it.
TEST_F(OrdersTest, TheHeldItemsMatchIsHilitedWhileItsLineIsOpen) {
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola, SmallFries}), 0);
    customer->CheckHiliteOrder(Make(SmallCola));
    EXPECT_TRUE(customer->mItems[0].mItem->mHilite);
    EXPECT_FALSE(customer->mItems[1].mItem->mHilite);
    customer->CheckHiliteOrder(nullptr);
    EXPECT_FALSE(customer->mItems[0].mItem->mHilite);
    customer->mItems[0].mNumDelivered = 1;
    customer->CheckHiliteOrder(Make(SmallCola));
    EXPECT_FALSE(customer->mItems[0].mItem->mHilite);
}

// Each case builds its own order of two colas and fries and its own stock, so no case sees items
// another took. A robot-bringing cola line lowers the need to one cola. mNeedsShirt adds a shirt
// to what the stock must hold.
TEST_F(OrdersTest, TheStockFillsAnOrderOnlyWithACopyForEveryOpenUnit) {
    const struct {
        const char* mName;
        std::initializer_list<ItemType> mStock;
        bool mRobotBringing;
        bool mNeedsShirt;
        bool mAble;
    } cases[] = {
        {"one cola short", {SmallCola, SmallFries}, false, false, false},
        {"all there", {SmallCola, SmallCola, SmallFries}, false, false, true},
        {"the robot brings one cola", {SmallCola, SmallFries}, true, false, true},
        {"no shirt in stock", {SmallCola, SmallCola, SmallFries}, false, true, false},
        {"a shirt too", {SmallCola, SmallCola, SmallFries, Shirt}, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        auto customer = SmartPtr<Customer>(MakeCustomer({SmallCola, SmallCola, SmallFries}));
        customer->mItems[0].mRobotBringing = c.mRobotBringing;
        customer->mNeedsShirt = c.mNeedsShirt;
        auto stock = Stock(c.mStock);
        EXPECT_EQ(c.mAble, customer->IsAbleToFillOrderFromAvailableItems(*stock));
    }
    // The robot bringing the whole order needs nothing from the kitchen.
    auto customer = SmartPtr<Customer>(MakeCustomer({SmallCola}));
    customer->mRobotFullOrder = true;
    EXPECT_TRUE(customer->IsAbleToFillOrderFromAvailableItems(*Stock({})));
}

// GetAvailableItemsForRobot takes out of the stock what the robot brings. With only the cola line
// marked, that is one of the two colas. With the whole order marked, it is every unit.
TEST_F(OrdersTest, WhatTheRobotBringsIsTakenOutOfTheStock) {
    auto customer = SmartPtr<Customer>(MakeCustomer({SmallCola, SmallCola, SmallFries}));
    customer->mItems[0].mRobotBringing = true;
    auto stock = Stock({SmallCola, SmallCola, SmallFries});
    EXPECT_TRUE(customer->GetAvailableItemsForRobot(*stock));
    // One cola went to the robot: one cola and the fries are left.
    EXPECT_TRUE(stock->IsCompletelyAvailable(Make(SmallCola)));
    EXPECT_FALSE(stock->IsCompletelyAvailable(Make(SmallCola)));
    EXPECT_TRUE(stock->IsCompletelyAvailable(Make(SmallFries)));

    customer->mItems[0].mRobotBringing = false;
    customer->mRobotFullOrder = true;
    // A fresh stock, since the first one was changed by the robot and the checks.
    auto full = Stock({SmallCola, SmallCola, SmallFries});
    EXPECT_TRUE(customer->GetAvailableItemsForRobot(*full));
    EXPECT_FALSE(full->IsCompletelyAvailable(Make(SmallCola)));
    EXPECT_FALSE(full->IsCompletelyAvailable(Make(SmallFries)));
}
