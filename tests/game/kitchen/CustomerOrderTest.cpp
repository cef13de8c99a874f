/*
 * Checks how Customer groups ordered items into lines. AddItem puts equal items on one line with a
 * count, except for plated dinners, pizzas and items whose mAllowGroup is false, and items marked
 * mSecondary go to order 1. The tests also cover the line accessors out of range, CopyOrderFrom
 * for the Mimic, and SetAngerTime with stars and image id. Dishes are AnyDish objects built over
 * any type's ingredient map, and the fixture points gItemInfo at a table of empty records for the
 * length of each test.
 */
#include "game/kitchen/Customer.h"

#include "core/SmartPtr.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCounterMaps.h"
#include "game/levels/ItemInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

using namespace Tolo;

namespace {

// Any dish type over its own map, taking whatever it is given; the dinner dish holding plate
// 58 stands for a plated dinner.
class AnyDish : public ComplexItem {
public:
    // IsItemValid always answers true, so any piece list is accepted. Construct yields a new
    // AnyDish of the same type.
    explicit AnyDish(ItemType type) : ComplexItem(type, *GetIngredientMap(type)) {}
    bool IsItemValid() override { return true; }
    ComplexItem* Construct() override { return new AnyDish(mType); }
};

// Returns a raw pointer that callers wrap in SmartPtr. Every piece is expected to be accepted.
Item* MakeDish(ItemType type, std::initializer_list<ItemType> pieces) {
    auto* dish = new AnyDish(type);
    for (ItemType piece : pieces)
        EXPECT_TRUE(dish->AddIngredient(piece, false));
    return dish;
}

// Dishes sort their children by the layers of the item file: an empty one serves here.
class CustomerOrderTest : public ::testing::Test {
protected:
    // The records live in mRecords, so gItemInfo is reset in TearDown and nothing later reads the
    // freed vector.
    void SetUp() override { gItemInfo = mRecords.data(); }
    void TearDown() override { gItemInfo = nullptr; }

    std::vector<ItemInfo> mRecords = std::vector<ItemInfo>(ItemType_Count);
};

// Gives the count of each line in the order, in line order. For example, {2, 1} means two of the
// first item and one of the second.
std::vector<int> LineCounts(const Customer& customer, int order) {
    std::vector<int> counts;
    for (int line = 0; line < customer.GetNumUniqueItems(order); ++line)
        counts.push_back(customer.GetNumDupsByIndex(line, order));
    return counts;
}

// An ungrouped cola gets its own line and the next cola rejoins the first line. When the ungrouped
// cola comes first, the colas after it form a second line instead of joining it. A dinner groups
// only without a PlateEntree.
TEST_F(CustomerOrderTest, EqualItemsShareALineExceptPlatedAndPizzaDishes) {
    using Maker = std::function<Item*()>;
    const Maker cola = [] { return new Item(SmallCola); };
    const Maker fries = [] { return new Item(SmallFries); };
    const Maker platedDinner = [] { return MakeDish(Dinner, {PlateEntree, SteakGrilled}); };
    const Maker dinnerWithoutPlate = [] { return MakeDish(Dinner, {SteakGrilled, Gravy}); };
    const Maker pizza = [] { return MakeDish(Pizza, {PizzaDough, Pepperoni}); };
    const Maker sandwich = [] { return MakeDish(Sandwich, {BottomBun, BeefPatty}); };
    const Maker ungrouped = [] {
        Item* item = new Item(SmallCola);
        item->mAllowGroup = false;
        return item;
    };
    const struct {
        const char* mName;
        std::vector<Maker> mItems;
        std::vector<int> mLines;
    } cases[] = {
        {"two equal drinks", {cola, cola}, {2}},
        {"two equal plated dinners", {platedDinner, platedDinner}, {1, 1}},
        {"two equal dinners without a plate", {dinnerWithoutPlate, dinnerWithoutPlate}, {2}},
        {"two equal pizzas", {pizza, pizza}, {1, 1}},
        {"two equal sandwiches", {sandwich, sandwich}, {2}},
        {"different items", {cola, fries, cola}, {2, 1}},
        {"an item that may not be grouped", {cola, ungrouped, cola}, {2, 1}},
        {"a line whose item may not be grouped", {ungrouped, cola, cola}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        Customer customer;
        std::vector<SmartPtr<Item>> made;
        for (const Maker& make : c.mItems) {
            made.emplace_back(make());
            customer.AddItem(made.back(), false);
        }
        EXPECT_EQ(c.mLines, LineCounts(customer, 0));
        // None of these items is marked mSecondary, so the second order stays empty.
        EXPECT_EQ(0, customer.GetNumUniqueItems(1));
        // A line's prototype is the first item that made it, with its bubbles switched off.
        Item* first = customer.GetItemByIndex(0, 0);
        EXPECT_EQ(made[0].get(), first);
        EXPECT_FALSE(first->mDrawBubbles);
    }
}

// The two secondary colas share one line in order 1, whose prototype is the first of them. The
// plain cola stays alone in order 0.
TEST_F(CustomerOrderTest, ASecondOrderItemGoesToTheSecondOrder) {
    Customer customer;
    SmartPtr<Item> cola(new Item(SmallCola));
    SmartPtr<Item> later(new Item(SmallCola));
    later->mSecondary = true;
    SmartPtr<Item> later2(new Item(SmallCola));
    later2->mSecondary = true;
    customer.AddItem(cola, false);
    customer.AddItem(later, false);
    customer.AddItem(later2, false);
    EXPECT_EQ(std::vector<int>{1}, LineCounts(customer, 0));
    EXPECT_EQ(std::vector<int>{2}, LineCounts(customer, 1));
    EXPECT_EQ(cola.get(), customer.GetItemByIndex(0, 0));
    EXPECT_EQ(later.get(), customer.GetItemByIndex(0, 1));
}

// Both the line and the order index are checked at each bound: past the single line, negative, the
// empty order 1, and orders 2 and −1. Each out-of-range pair gives nullptr and a count of 0.
TEST_F(CustomerOrderTest, TheLineAccessorsAnswerNothingOutsideTheOrders) {
    Customer customer;
    SmartPtr<Item> cola(new Item(SmallCola));
    customer.AddItem(cola, false);
    for (auto [line, order] : {std::make_pair(1, 0), std::make_pair(-1, 0), std::make_pair(0, 1),
                               std::make_pair(0, 2), std::make_pair(0, -1)}) {
        EXPECT_EQ(nullptr, customer.GetItemByIndex(line, order)) << line << "," << order;
        EXPECT_EQ(0, customer.GetNumDupsByIndex(line, order)) << line << "," << order;
    }
    EXPECT_EQ(0, customer.GetNumUniqueItems(2));
}

// The Mimic copies everything but the DogBag's treat line, with prototypes of its own.
TEST_F(CustomerOrderTest, AMimicCopiesTheOrderWithoutTheDogsTreat) {
    // Type 3 is the control case: its Mimic keeps all three first-order lines.
    for (const int type : {Customer::kDogBagType, 3}) {
        SCOPED_TRACE(type);
        Customer source;
        source.mType = type;
        source.mSecondOrderDelay = 321;
        source.mSeenSoda = true;
        source.mSeenFries = true;
        std::vector<SmartPtr<Item>> made = {new Item(SmallCola), new Item(SmallCola), MakeDish(Sandwich, {BeefPatty}),
                                            new Item(Treat)};
        // The Treat becomes the second order. The DogBiscuit added after it forms the third
        // first-order line, and that line is the one the dog bag's Mimic drops.
        made[3]->mSecondary = true;
        made.push_back(new Item(DogBiscuit));
        for (const SmartPtr<Item>& item : made)
            source.AddItem(item, false);
        ASSERT_EQ((std::vector<int>{2, 1, 1}), LineCounts(source, 0));

        Customer mimic;
        mimic.CopyOrderFrom(&source);
        const std::vector<int> expected =
            type == Customer::kDogBagType ? std::vector<int>{2, 1} : std::vector<int>{2, 1, 1};
        EXPECT_EQ(expected, LineCounts(mimic, 0));
        EXPECT_EQ(std::vector<int>{1}, LineCounts(mimic, 1));
        EXPECT_EQ(321, mimic.mSecondOrderDelay);
        EXPECT_TRUE(mimic.mSeenSoda);
        EXPECT_TRUE(mimic.mSeenFries);
        EXPECT_FALSE(mimic.mSeenShake);

        // Each copied line's prototype must be a distinct object that still compares equal to the
        // source's.
        for (int order : {0, 1}) {
            for (int line = 0; line < mimic.GetNumUniqueItems(order); ++line) {
                Item* copy = mimic.GetItemByIndex(line, order);
                Item* original = source.GetItemByIndex(line, order);
                EXPECT_NE(original, copy);
                EXPECT_TRUE(original->IsEqual(copy));
            }
        }
        // Changing the Mimic's prototype leaves the source's as it was.
        mimic.GetItemByIndex(0, 0)->SetType(Bacon);
        EXPECT_EQ(SmallCola, source.GetItemByIndex(0, 0)->mType);
        // Adding a piece to the copied sandwich leaves the source's sandwich with its one
        // BeefPatty, so dish prototypes are not shared either.
        auto* dishCopy = static_cast<ComplexItem*>(mimic.GetItemByIndex(1, 0));
        dishCopy->AddIngredient(Cheese, false);
        EXPECT_EQ(1u, static_cast<ComplexItem*>(source.GetItemByIndex(1, 0))->mItems.size());
    }
}

TEST_F(CustomerOrderTest, PatienceStarsAndPortrait) {
    Customer customer;
    // 1000 over the five patience levels gives steps of 200, and the 77 is stored as the item
    // patience bonus.
    customer.SetAngerTime(1000, 77);
    EXPECT_EQ((std::vector<int>{200, 400, 600, 800, 1000}),
              std::vector<int>(customer.mPatience, customer.mPatience + Customer::kNumPatienceLevels));
    EXPECT_EQ(77, customer.mItemPatienceBonus);
    // The step is rounded down first: 1003 / 5 is 200.
    customer.SetAngerTime(1003, 0);
    EXPECT_EQ(1000, customer.mPatience[4]);
    // SetNumStars stores the count as given, and type 16 maps to image id 327.
    customer.SetNumStars(3);
    EXPECT_EQ(3, customer.mNumStars);
    customer.mType = 16;
    EXPECT_EQ(327, customer.GetImageId());
}

} // namespace
