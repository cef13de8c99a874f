// The inventory snapshot: what it files where, what each question takes, and what it counts
// as missing, over a small item file whose conveyor flags are listed in the fixture.
#include "ItemWorldFixture.h"

#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

using namespace Tolo;
using test::ItemWorldFixture;

namespace {

// Each helper holds a SmartPtr to every item it makes in mKeep, so the raw pointers handed to a
// snapshot stay backed until the fixture is destroyed.
class AvailableItemsTest : public ItemWorldFixture {
protected:
    // The optional Speed powerup of 500 gives an otherwise identical item a powerup, which the
    // take-order test uses to split its four cheeses into two kinds.
    Item* Plain(ItemType type, bool powerup = false) {
        SmartPtr<Item> item = new Item(type);
        if (powerup)
            item->AddPowerup(Powerup_Speed, 500);
        mKeep.push_back(item);
        return item;
    }

    // A dish as an order builds it: every part added with the dish's check in one batch.
    ComplexItem* Dish(ItemType type, std::initializer_list<ItemType> parts) {
        // ConstructForLevel supplies the empty dish of the given type, and the parts below go in
        // as an order builds them.
        SmartPtr<Item> item = gItemCombiner.ConstructForLevel(type);
        EXPECT_TRUE(item->IsComplex());
        ComplexItem* dish = static_cast<ComplexItem*>(item.get());
        // The parts go in checked inside one batch, and FinishCreateFromLevel runs before
        // EndAddMultiple closes the batch, the same sequence an order uses.
        dish->BeginAddMultiple();
        for (ItemType part : parts) {
            SmartPtr<Item> piece = new Item(part);
            dish->AddItem(piece, true);
        }
        dish->FinishCreateFromLevel();
        dish->EndAddMultiple(true);
        mKeep.push_back(item);
        return dish;
    }

    // A single piece goes in unchecked and outside a batch, the way a toaster is loaded by hand
    // rather than as an order.
    ComplexItem* ToasterWith(ItemType type) {
        SmartPtr<Item> item = gItemCombiner.ConstructForLevel(ItemType_ToasterDish);
        SmartPtr<Item> piece = new Item(type);
        static_cast<ComplexItem*>(item.get())->AddItem(piece, false);
        mKeep.push_back(item);
        return static_cast<ComplexItem*>(item.get());
    }

    // The items a question took, in the order they were taken; the list only fills while
    // mRecordUsed is set.
    static std::vector<Item*> Used(const AvailableItems& snapshot) {
        std::vector<Item*> used;
        for (Item* item : snapshot.mUsedItems)
            used.push_back(item);
        return used;
    }

    std::vector<SmartPtr<Item>> mKeep;
};

// A missing cola is counted under its cup, LargeDrinkCont, and a patty under itself. Mustard and
// ItemType_None are both reported as available, so the map stays at two entries.
TEST_F(AvailableItemsTest, AnEmptySnapshotCountsEachMissingPlainItemUnderItsSimplestType) {
    AvailableItems snapshot(nullptr);
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Plain(LargeCola)));
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Plain(BeefPatty)));
    EXPECT_EQ(snapshot.mNeeded, (ItemTypeCountMap{{BeefPatty, 1}, {LargeDrinkCont, 1}}));
    EXPECT_TRUE(snapshot.mWatchNeeded.empty());
    // A type nobody could bring (no conveyor flag) counts as at hand.
    EXPECT_TRUE(snapshot.IsCompletelyAvailable(Plain(Mustard)));
    // So does a type beyond the plain ones.
    EXPECT_TRUE(snapshot.IsCompletelyAvailable(Plain(ItemType_None)));
    EXPECT_EQ(snapshot.mNeeded.size(), 2u);
}

// The first question takes the only cola. The second finds none and adds one LargeDrinkCont to
// mNeeded, while the used list still holds just the one cola.
TEST_F(AvailableItemsTest, EachQuestionTakesWhatItUses) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    Item* cola = Plain(LargeCola);
    snapshot.AddItem(cola);
    EXPECT_TRUE(snapshot.IsCompletelyAvailable(Plain(LargeCola)));
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Plain(LargeCola)));
    EXPECT_EQ(Used(snapshot), std::vector<Item*>{cola});
    EXPECT_EQ(snapshot.mNeeded, (ItemTypeCountMap{{LargeDrinkCont, 1}}));
}

// The cup alone satisfies the cola order, so nothing is recorded as missing.
TEST_F(AvailableItemsTest, AnEmptyCupStandsInForTheDrinkMadeInIt) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    Item* cup = Plain(LargeDrinkCont);
    snapshot.AddItem(cup);
    EXPECT_TRUE(snapshot.IsCompletelyAvailable(Plain(LargeCola)));
    EXPECT_EQ(Used(snapshot), std::vector<Item*>{cup});
    EXPECT_TRUE(snapshot.mNeeded.empty());
}

// With a, b, c and d added in that order, the four takes return c, a, b, d. The two items without
// powerups come first, newest first (c then a), and after them the powerup items in add order (b
// then d).
TEST_F(AvailableItemsTest, ItemsWithoutPowerupsAreTakenFirstNewestFirst) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    Item* a = Plain(Cheese);
    Item* b = Plain(Cheese, true);
    Item* c = Plain(Cheese);
    Item* d = Plain(Cheese, true);
    for (Item* item : {a, b, c, d})
        snapshot.AddItem(item);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(snapshot.CheckAvailable(Cheese));
    EXPECT_FALSE(snapshot.CheckAvailable(Cheese));
    EXPECT_EQ(Used(snapshot), (std::vector<Item*>{c, a, b, d}));
}

// Bread inside the toaster is filed under Toast, not Bread, and the toast order takes the whole
// toaster item.
TEST_F(AvailableItemsTest, AToastingPieceIsFiledAsToastAndTakesTheToaster) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    ComplexItem* toaster = ToasterWith(Bread);
    snapshot.AddItem(toaster);
    EXPECT_TRUE(snapshot.mItemLists[Bread].empty());
    EXPECT_TRUE(snapshot.IsCompletelyAvailable(Plain(Toast)));
    EXPECT_EQ(Used(snapshot), std::vector<Item*>{toaster});
}

// With mBasicOnly set, the cola, the fries, the sandwich and the toaster's toast are never filed,
// so only the cheese can answer an order.
TEST_F(AvailableItemsTest, BasicOnlyIgnoresDrinksPreparedSidesAndDishes) {
    AvailableItems snapshot(nullptr);
    snapshot.mBasicOnly = true;
    snapshot.AddItem(Plain(LargeCola));
    snapshot.AddItem(Plain(LargeFries));
    snapshot.AddItem(Dish(Sandwich, {BottomBun, BeefPatty, TopBun}));
    snapshot.AddItem(Plain(Cheese));
    snapshot.AddItem(ToasterWith(Bread)); // filed as toast, a prepared type
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Plain(LargeCola)));
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Dish(Sandwich, {BottomBun, BeefPatty, TopBun})));
    EXPECT_TRUE(snapshot.IsCompletelyAvailable(Plain(Cheese)));
    EXPECT_TRUE(snapshot.mItemLists[Toast].empty());
}

// The list is sorted by ingredient count, highest first: large (4) comes before the two 3-part
// dishes, then small (2). Between the tied pair, tieLater, added last, comes first. A type with no
// dishes gets nullptr rather than an empty list.
TEST_F(AvailableItemsTest, DishListsRunFromTheMostIngredientsLaterFirstOnTies) {
    AvailableItems snapshot(nullptr);
    ComplexItem* small = Dish(Sandwich, {BottomBun, TopBun});
    ComplexItem* large = Dish(Sandwich, {BottomBun, BeefPatty, Cheese, TopBun});
    ComplexItem* tieFirst = Dish(Sandwich, {BottomBun, BeefPatty, TopBun});
    ComplexItem* tieLater = Dish(Sandwich, {BottomBun, Bacon, TopBun});
    for (ComplexItem* dish : {small, large, tieFirst, tieLater})
        snapshot.AddItem(dish);
    const AvailableItems::DishList& list = *snapshot.GetComplexListByType(Sandwich, false);
    EXPECT_EQ(std::vector<ComplexItem*>(list.begin(), list.end()),
              (std::vector<ComplexItem*>{large, tieLater, tieFirst, small}));
    EXPECT_EQ(snapshot.GetComplexListByType(ItemType_None, false), nullptr);
}

// The partial dish supplies the bottom bun and patty, and the plain top bun fills in. Only the
// cheese is counted as missing, yet the answer is false and both items remain taken.
TEST_F(AvailableItemsTest, APartialDishIsPooledWithPlainItemsAndOnlyTheRestIsNeeded) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    ComplexItem* partial = Dish(Sandwich, {BottomBun, BeefPatty});
    Item* top = Plain(TopBun);
    snapshot.AddItem(partial);
    snapshot.AddItem(top);
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Dish(Sandwich, {BottomBun, BeefPatty, Cheese, TopBun})));
    EXPECT_EQ(Used(snapshot), (std::vector<Item*>{partial, top}));
    EXPECT_EQ(snapshot.mNeeded, (ItemTypeCountMap{{Cheese, 1}}));
    // What was taken stays taken.
    EXPECT_TRUE(snapshot.GetComplexListByType(Sandwich, false)->empty());
    EXPECT_TRUE(snapshot.mItemLists[TopBun].empty());
}

// The dish made of raw peas and carrots counts as prep and stands in for the boiled vegetables.
// The plain plate is taken before the raw dish.
TEST_F(AvailableItemsTest, ARawVegetablePlateStandsInForTheBoiledOnes) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    ComplexItem* raw = Dish(Dinner, {PeasRaw, CarrotsRaw});
    ASSERT_TRUE(raw->IsPrep());
    Item* plate = Plain(PlateEntree);
    snapshot.AddItem(raw);
    snapshot.AddItem(plate);
    EXPECT_TRUE(snapshot.IsCompletelyAvailable(Dish(Dinner, {PlateEntree, PeasBoiled, CarrotsBoiled})));
    EXPECT_EQ(Used(snapshot), (std::vector<Item*>{plate, raw}));
    EXPECT_TRUE(snapshot.mNeeded.empty());
}

// Only the set of used items is compared here, so the order in which the fries dish and the tray
// were taken is not pinned down.
TEST_F(AvailableItemsTest, AFriesDishGoesWholeIntoAnOrderedSnack) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    ComplexItem* fries = Dish(ItemType_Fry, {SmallFries});
    Item* tray = Plain(SnackTray);
    snapshot.AddItem(fries);
    snapshot.AddItem(tray);
    ComplexItem* order = Dish(Snack, {SnackTray, SmallFries});
    snapshot.IsCompletelyAvailable(order);
    const std::vector<Item*> used = Used(snapshot);
    EXPECT_EQ(std::set<Item*>(used.begin(), used.end()), (std::set<Item*>{fries, tray}));
    EXPECT_EQ(snapshot.mNeeded.count(SmallSideCont), 0u);
}

// Because the dish order took the watched bun, its missing patty and top bun are counted in
// mWatchNeeded, and mNeeded stays empty.
TEST_F(AvailableItemsTest, ADishOrderThatTookTheWatchedItemCountsInTheWatchMap) {
    AvailableItems snapshot(nullptr);
    Item* bun = Plain(BottomBun);
    snapshot.mWatchItem = bun;
    snapshot.AddItem(bun);
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Dish(Sandwich, {BottomBun, BeefPatty, TopBun})));
    EXPECT_EQ(snapshot.mWatchNeeded, (ItemTypeCountMap{{BeefPatty, 1}, {TopBun, 1}}));
    EXPECT_TRUE(snapshot.mNeeded.empty());
    // A plain order never counts there, watched or not.
    EXPECT_FALSE(snapshot.IsCompletelyAvailable(Plain(Bacon)));
    EXPECT_EQ(snapshot.mNeeded, (ItemTypeCountMap{{Bacon, 1}}));
}

// An empty snapshot yields ItemType_None. An entry with a count of zero is not reported as needed.
TEST_F(AvailableItemsTest, NeededItemQueries) {
    AvailableItems snapshot(nullptr);
    EXPECT_EQ(snapshot.GetNeededItem(), ItemType_None);
    snapshot.mNeeded[Cheese] = 2;
    snapshot.mNeeded[Bacon] = 0;
    EXPECT_TRUE(snapshot.IsItemNeeded(Cheese));
    EXPECT_FALSE(snapshot.IsItemNeeded(Bacon));
    EXPECT_FALSE(snapshot.IsItemNeeded(TopBun));
    snapshot.mWatchNeeded[TopBun] = 1;
    EXPECT_TRUE(snapshot.IsItemNeeded(TopBun));
    // While mWatchNeeded holds anything, every draw returns its type, here TopBun each time in 20
    // draws.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(snapshot.GetNeededItem(), TopBun);
    snapshot.mWatchNeeded.clear();
    std::set<ItemType> drawn;
    // Once the watch map is empty, draws come from mNeeded. The zero-count Bacon entry is still
    // drawn, so 200 draws produce both Bacon and Cheese.
    for (int i = 0; i < 200; ++i)
        drawn.insert(snapshot.GetNeededItem());
    EXPECT_EQ(drawn, (std::set<ItemType>{Bacon, Cheese}));
}

// Clear empties the contents, the needs and the watched item, but both flags set before the call
// stay set.
TEST_F(AvailableItemsTest, ClearKeepsTheConfigurationButTheWatchedItem) {
    AvailableItems snapshot(nullptr);
    snapshot.mRecordUsed = true;
    snapshot.mBasicOnly = true;
    snapshot.mWatchItem = Plain(Cheese);
    snapshot.AddItem(Plain(Cheese));
    snapshot.mNeeded[Cheese] = 1;
    snapshot.Clear();
    EXPECT_TRUE(snapshot.mRecordUsed);
    EXPECT_TRUE(snapshot.mBasicOnly);
    EXPECT_EQ(snapshot.mWatchItem, nullptr);
    EXPECT_TRUE(snapshot.mNeeded.empty());
    EXPECT_FALSE(snapshot.CheckAvailable(Cheese));
}

} // namespace
