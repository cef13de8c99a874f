/*
 * Tests ComplexItem, the item that keeps child items in mItems and counts their ingredients in an
 * ItemCounter bound to a per-type ingredient map, using the TestDish and MakeDish helpers from
 * DishFixture. Data enters through AddItem, AddIngredient or the prototype's TestCanStartComplex.
 * It lands in the counter and the child list, and a batch depth decides when the dish sorts and
 * arranges. The queries, price, equality, flash, outline and drawing tests then read those
 * children back. The sandwich map's insert list and Item::mBoundingRectExact are global, so the
 * tests that change them put them back before they end.
 */
#include "DishFixture.h"

#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypeRelations.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

using ComplexItemTest = DishFixture;

// Lists the children's mType in mItems order, so a test can compare the order a sort left behind.
// It reads mType, not the display type.
std::vector<ItemType> ChildTypes(ComplexItem* dish) {
    std::vector<ItemType> types;
    for (const SmartPtr<Item>& child : dish->mItems)
        types.push_back(child->mType);
    return types;
}

// Raw child pointers in order, used to prove that the same objects survive refused adds and
// rebuilds, not copies of them.
std::vector<Item*> Children(ComplexItem* dish) {
    std::vector<Item*> children;
    for (const SmartPtr<Item>& child : dish->mItems)
        children.push_back(child);
    return children;
}

// Formats a rectangle as "x,y wxh", e.g. "100,50 60x45", so a failed comparison prints all four
// fields at once.
std::string RectText(const TRect<int>& r) {
    return std::to_string(r.mX) + "," + std::to_string(r.mY) + " " + std::to_string(r.mWidth) + "x" +
           std::to_string(r.mHeight);
}

// A default TestDish is a Sandwich shown as a Sandwich. Its counter points at the sandwich map
// itself, as the pointer comparison shows. With no children, the first-item and base-ingredient
// queries give null and ItemType_None.
TEST_F(ComplexItemTest, ADishStartsEmptyOverItsMap) {
    TestDish dish;
    EXPECT_EQ(Sandwich, dish.mType);
    EXPECT_EQ(Sandwich, dish.mDisplayType);
    EXPECT_EQ(GetIngredientMap(Sandwich), &dish.mItemCounter.GetMap());
    EXPECT_EQ(0, dish.mItemCounter.mTotal);
    EXPECT_TRUE(dish.mItems.empty());
    EXPECT_EQ(ItemType_None, dish.mFlashIngredient);
    EXPECT_EQ(0, dish.mFlashCounter);
    EXPECT_TRUE(dish.mDrawPowerups);
    EXPECT_TRUE(dish.IsComplex());
    EXPECT_EQ(nullptr, dish.GetFirstItem());
    EXPECT_EQ(ItemType_None, dish.GetBaseIngredient());
}

// The order match: equal counts, whatever the order the children came in; a one-child dish
// also stands for the plain item it holds.
TEST_F(ComplexItemTest, DishesMatchByTheirCounts) {
    // Plain items serve as the right-hand side, to check that a one-child dish equals the item it
    // holds.
    SmartPtr<Item> patty(new Item(BeefPatty));
    SmartPtr<Item> bun(new Item(BottomBun));
    SmartPtr<TestDish> pattyOnly = MakeDish({BeefPatty});
    SmartPtr<TestDish> pattyAndBun = MakeDish({BeefPatty, BottomBun});
    SmartPtr<TestDish> bunAndPatty = MakeDish({BottomBun, BeefPatty});
    SmartPtr<TestDish> twoPatties = MakeDish({BeefPatty, BeefPatty});
    SmartPtr<TestDish> empty = MakeDish({});
    SmartPtr<TestDish> empty2 = MakeDish({});
    // The same type over the snack map: never equal, whatever the counts.
    SmartPtr<TestDish> otherMap = MakeDish({Ketchup}, Sandwich, Snack);
    SmartPtr<TestDish> ketchup = MakeDish({Ketchup});
    // Type Snack over the sandwich map, so only the dish type differs from pattyOnly.
    SmartPtr<TestDish> snack = MakeDish({BeefPatty}, Snack, Sandwich);

    // Each row calls mA->IsEqual(mB) in that direction only.
    const struct {
        const char* mName;
        Item* mA;
        Item* mB;
        bool mEqual;
    } cases[] = {
        {"patty dish, plain patty", pattyOnly, patty, true},
        {"patty dish, plain bun", pattyOnly, bun, false},
        {"patty and bun, plain patty", pattyAndBun, patty, false},
        {"added in either order", pattyAndBun, bunAndPatty, true},
        {"one patty against two", pattyOnly, twoPatties, false},
        {"patty dish against empty", pattyOnly, empty, false},
        {"two empty dishes", empty, empty2, true},
        {"same counts, other map", otherMap, ketchup, false},
        {"another dish type holding one patty", snack, pattyOnly, false},
    };
    for (const auto& c : cases) {
        // Names the row in any failure message from the loop body.
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mEqual, c.mA->IsEqual(c.mB));
    }
}

TEST_F(ComplexItemTest, AnAddTakesTheItemCountsItAndFinishes) {
    TestDish dish;
    SmartPtr<Item> bun(new Item(BottomBun));
    bun->mNewItem = true;
    // The powerup is put on the bun before the add; the checks below expect the dish to carry its
    // time and count afterwards.
    bun->AddPowerup(static_cast<PowerupType>(1), 300);
    ASSERT_TRUE(dish.AddItem(bun, true));
    EXPECT_EQ(1, dish.mItemCounter.GetCount(BottomBun));
    ASSERT_EQ(1u, dish.mItems.size());
    EXPECT_EQ(bun.get(), dish.mItems[0].get());
    EXPECT_TRUE(bun->mInComplex);
    // The add clears the child's new-item flag, as well as marking it as held in a complex.
    EXPECT_FALSE(bun->mNewItem);
    EXPECT_EQ(300, dish.mPowerupTime[1]);
    EXPECT_EQ(1, dish.mNumPowerups);
    // One sort and one arrange per add made outside any batch.
    EXPECT_EQ(1, dish.mSorts);
    EXPECT_EQ(1, dish.mArranges);
    // Outside a batch the flag stays until a batch closes.
    EXPECT_TRUE(dish.mFinishAddPending);
}

// A refused checked add changes nothing; an unchecked one always appends, counting what it can.
TEST_F(ComplexItemTest, ACheckedAddThatTheClassRefusesChangesNothing) {
    // The bun and patty fill the sandwich rule, so each checked add below has a reason to be
    // refused.
    SmartPtr<TestDish> dish = MakeDish({BottomBun, BeefPatty});
    const std::vector<Item*> before = Children(dish);
    const std::vector<int> counts = dish->mItemCounter.mCounts;
    const int sorts = dish->mSorts;

    // A second bottom bun breaks the one-bun rule; the SmallCola has no slot in the sandwich map;
    // AddIngredient refuses the second bun too, even with false as its second argument.
    SmartPtr<Item> secondBun(new Item(BottomBun));
    EXPECT_FALSE(dish->AddItem(secondBun, true));
    SmartPtr<Item> noSlot(new Item(SmallCola));
    EXPECT_FALSE(dish->AddItem(noSlot, true));
    EXPECT_FALSE(dish->AddIngredient(BottomBun, false));
    // A dish whose counts would make two buns.
    SmartPtr<TestDish> other = MakeDish({BottomBun, Cheese});
    EXPECT_FALSE(dish->AddItem(other, true));

    // The child list, counts, total and sort count must all be as before the four refusals.
    EXPECT_EQ(before, Children(dish));
    EXPECT_EQ(counts, dish->mItemCounter.mCounts);
    EXPECT_EQ(2, dish->mItemCounter.mTotal);
    EXPECT_EQ(sorts, dish->mSorts);
    // A refused item is not marked as in a complex.
    EXPECT_FALSE(secondBun->mInComplex);

    // Unchecked, the same items go in; the soda is drawn but not counted.
    EXPECT_TRUE(dish->AddItem(secondBun, false));
    EXPECT_TRUE(dish->AddItem(noSlot, false));
    // The unchecked add counted the second bun past the rule: two buns plus the patty give a total
    // of 3, and the soda gives a fourth child.
    EXPECT_EQ(2, dish->mItemCounter.GetCount(BottomBun));
    EXPECT_EQ(3, dish->mItemCounter.mTotal);
    EXPECT_EQ(4u, dish->mItems.size());
}

TEST_F(ComplexItemTest, AddingADishMergesItsCountsAndSharesItsChildren) {
    SmartPtr<TestDish> dish = MakeDish({BottomBun, BeefPatty});
    SmartPtr<TestDish> other = MakeDish({Cheese, BeefPatty});
    // Taken before the add, because the merge moves these children into the other dish.
    const std::vector<Item*> theirs = Children(other);
    // Set so the test can see the merge clear it on the shared child.
    theirs[0]->mNewItem = true;
    other->AddPowerup(static_cast<PowerupType>(2), 500);

    ASSERT_TRUE(dish->AddItem(other, true));
    // Patty 1 + 1 = 2, cheese 1, total 2 + 2 = 4, and all four children are now in one list.
    EXPECT_EQ(2, dish->mItemCounter.GetCount(BeefPatty));
    EXPECT_EQ(1, dish->mItemCounter.GetCount(Cheese));
    EXPECT_EQ(4, dish->mItemCounter.mTotal);
    ASSERT_EQ(4u, dish->mItems.size());
    for (Item* child : theirs) {
        EXPECT_NE(dish->mItems.end(), std::find(dish->mItems.begin(), dish->mItems.end(), child));
        EXPECT_TRUE(child->mInComplex);
        EXPECT_FALSE(child->mNewItem);
    }
    // The dish that was added is not a child itself.
    EXPECT_EQ(dish->mItems.end(), std::find(dish->mItems.begin(), dish->mItems.end(), other.get()));
    // The added dish's powerup time comes across with its children.
    EXPECT_EQ(500, dish->mPowerupTime[2]);
}

// Another kind of dish goes in whole only when the map allows it; a checked add that fails
// part-way restores the counts, an unchecked one keeps what was added.
TEST_F(ComplexItemTest, ADishOfAnotherKindGoesInOnlyAsAnAllowedInsert) {
    // This is the global sandwich map, changed below and restored from keptInserts at the end.
    ItemCounterMap& map = *GetIngredientMap(Sandwich);
    const std::vector<ItemType> keptInserts = map.mComplexInserts;

    SmartPtr<TestDish> dip = MakeDish({Ketchup}, Snack, Snack);
    // Ketchup has a sandwich slot, the tray's front does not: counted in this order.
    SmartPtr<TestDish> tray = MakeDish({Ketchup, SnackTrayFront}, Snack, Snack);

    SmartPtr<TestDish> dish = MakeDish({BottomBun});
    // Snack is not yet in the map's complex inserts, so both the add and the counter step refuse
    // the dip and no child is appended.
    EXPECT_FALSE(dish->AddItem(dip, true));
    EXPECT_FALSE(dish->AddToItemCounter(dip));
    EXPECT_EQ(1u, dish->mItems.size());

    // Lets a Snack dish go in whole as an insert into a sandwich.
    map.mComplexInserts.push_back(Snack);
    EXPECT_TRUE(dish->CheckAddToItemCounter(dip, true));
    EXPECT_EQ(0, dish->mItemCounter.GetCount(Ketchup)); // only a test
    // Ketchup is counted first, then SnackTrayFront fails, so the checked add undoes the ketchup:
    // the count stays 0 and the total stays 1.
    EXPECT_FALSE(dish->AddItem(tray, true));
    EXPECT_EQ(0, dish->mItemCounter.GetCount(Ketchup));
    EXPECT_EQ(1, dish->mItemCounter.mTotal);
    EXPECT_EQ(1u, dish->mItems.size());

    // Unchecked, the ketchup count stays while the front is skipped: the total is 1 + 1 = 2, and
    // both tray children join the bun for three children.
    EXPECT_TRUE(dish->AddItem(tray, false));
    EXPECT_EQ(1, dish->mItemCounter.GetCount(Ketchup));
    EXPECT_EQ(2, dish->mItemCounter.mTotal);
    EXPECT_EQ(3u, dish->mItems.size());

    SmartPtr<TestDish> second = MakeDish({BeefPatty});
    // With Snack allowed, a checked add of the dip into another sandwich counts its ketchup.
    EXPECT_TRUE(second->AddItem(dip, true));
    EXPECT_EQ(1, second->mItemCounter.GetCount(Ketchup));
    map.mComplexInserts = keptInserts;
}

TEST_F(ComplexItemTest, BatchesFinishOnceWhenTheOutermostCloses) {
    TestDish dish;
    // Depth 1: each add below sets the pending flag but does not sort.
    dish.BeginAddMultiple();
    for (ItemType type : {TopBun, BeefPatty, BottomBun})
        ASSERT_TRUE(dish.AddIngredient(type, false));
    EXPECT_EQ(0, dish.mSorts);
    EXPECT_TRUE(dish.mFinishAddPending);
    // Closing the only level pays the single owed sort and arrange. The layer sort turns the added
    // order top, patty, bottom into bottom, patty, top.
    dish.EndAddMultiple(false);
    EXPECT_EQ(1, dish.mSorts);
    EXPECT_EQ(1, dish.mArranges);
    EXPECT_EQ((std::vector<ItemType>{BottomBun, BeefPatty, TopBun}), ChildTypes(&dish));

    // Closing everything at once, from two levels deep.
    dish.BeginAddMultiple();
    dish.BeginAddMultiple();
    ASSERT_TRUE(dish.AddIngredient(Cheese, false));
    // With true, EndAddMultiple closes both levels at once, and the add inside costs one sort.
    dish.EndAddMultiple(true);
    EXPECT_EQ(0, dish.mAddMultipleDepth);
    EXPECT_EQ(2, dish.mSorts);

    // At depth 0 nothing happens, and a batch without an add owes nothing.
    dish.EndAddMultiple(false);
    EXPECT_EQ(0, dish.mAddMultipleDepth);
    dish.BeginAddMultiple();
    dish.EndAddMultiple(false);
    EXPECT_EQ(2, dish.mSorts);
}

// An add outside any batch finishes at once but leaves its flag, which the next batch to
// close pays again.
TEST_F(ComplexItemTest, AnAddOutsideABatchIsOwedToTheNextBatchThatCloses) {
    TestDish dish;
    // Outside a batch the add sorts at once (1) but leaves mFinishAddPending set.
    ASSERT_TRUE(dish.AddIngredient(BeefPatty, false));
    EXPECT_EQ(1, dish.mSorts);
    EXPECT_TRUE(dish.mFinishAddPending);
    dish.BeginAddMultiple();
    // The next batch to close sees the flag, sorts again (2) and clears it, so the batch after
    // that owes nothing.
    dish.EndAddMultiple(false);
    EXPECT_EQ(2, dish.mSorts);
    EXPECT_FALSE(dish.mFinishAddPending);
    dish.BeginAddMultiple();
    dish.EndAddMultiple(false);
    EXPECT_EQ(2, dish.mSorts);
}

TEST_F(ComplexItemTest, RebuildAddsTheFormerChildrenAgainAndRecomputesTheirLook) {
    SmartPtr<TestDish> dish = MakeDish({BottomBun, Cheese, BeefPatty, TopBun});
    // Equal layers keep their order in the sort, so the former order shows through.
    std::swap(dish->mItems[0], dish->mItems[1]);
    const std::vector<Item*> former = Children(dish);
    const std::vector<int> counts = dish->mItemCounter.mCounts;
    for (const SmartPtr<Item>& child : dish->mItems) {
        // Scrambled so the test can see the rebuild recompute every layer and position.
        child->mLayer = 99;
        child->SetPos(-5.0f, -5.0f);
    }
    // An outline exists beforehand, so the test can show that the rebuild drops it.
    ASSERT_TRUE(dish->CreateOutline());
    const int sorts = dish->mSorts;

    // With mAltLook set, the checks expect every rebuilt child to show as Bacon.
    dish->mAltLook = true;
    dish->Rebuild();
    EXPECT_EQ(former, Children(dish));
    // Cheese was swapped ahead of BottomBun and stays there, while the patty and top bun keep
    // their layer order.
    EXPECT_EQ((std::vector<ItemType>{Cheese, BottomBun, BeefPatty, TopBun}), ChildTypes(dish));
    EXPECT_EQ(counts, dish->mItemCounter.mCounts);
    EXPECT_EQ(4, dish->mItemCounter.mTotal);
    // The rebuild re-adds all four children under one finish: exactly one extra sort.
    EXPECT_EQ(sorts + 1, dish->mSorts);
    EXPECT_EQ(nullptr, dish->mOutlineImage);
    EXPECT_FALSE(dish->mFinishAddPending);
    for (size_t i = 0; i < dish->mItems.size(); ++i) {
        Item* child = dish->mItems[i];
        EXPECT_EQ(GetLayer(child->mType), child->mLayer);
        EXPECT_EQ(Bacon, child->mDisplayType);
        // The arrange lays children in a row, kSpacing apart by index: 0, kSpacing, 2·kSpacing,
        // 3·kSpacing.
        EXPECT_EQ(static_cast<float>(TestDish::kSpacing * static_cast<int>(i)), child->mX);
    }

    // Inside an open batch the rebuild is owed to the batch's end.
    dish->BeginAddMultiple();
    // The batch is open, so the rebuild's sort waits for EndAddMultiple.
    dish->Rebuild();
    EXPECT_EQ(sorts + 1, dish->mSorts);
    dish->EndAddMultiple(false);
    EXPECT_EQ(sorts + 2, dish->mSorts);
}

TEST_F(ComplexItemTest, DuplicateCopiesDeeplyWithoutSortingOrArranging) {
    SmartPtr<TestDish> dish = MakeDish({BottomBun, Cheese, BeefPatty});
    dish->SetPos(12.0f, 34.0f);
    // The children are out of layer order, so a matching ChildTypes below proves the copy did not
    // sort.
    std::swap(dish->mItems[0], dish->mItems[2]); // no longer in layer order
    dish->mItems[1]->SetPos(7.0f, 8.0f);

    SmartPtr<Item> copy(dish->Duplicate());
    // Duplicate keeps the dynamic type, so the copy is a TestDish too.
    auto* dishCopy = dynamic_cast<TestDish*>(copy.get());
    ASSERT_NE(nullptr, dishCopy);
    // The copy must equal the original from either side.
    EXPECT_TRUE(dish->IsEqual(copy));
    EXPECT_TRUE(copy->IsEqual(dish));
    EXPECT_EQ(12.0f, copy->mX);
    EXPECT_EQ(34.0f, copy->mY);
    // The copy's counters are its own and still 0: copying neither sorts nor arranges.
    EXPECT_EQ(0, dishCopy->mSorts);
    EXPECT_EQ(0, dishCopy->mArranges);
    EXPECT_EQ(ChildTypes(dish), ChildTypes(dishCopy));
    for (size_t i = 0; i < dish->mItems.size(); ++i) {
        // The children are new objects with the same positions, each marked as in a complex.
        EXPECT_NE(dish->mItems[i].get(), dishCopy->mItems[i].get());
        EXPECT_EQ(dish->mItems[i]->mX, dishCopy->mItems[i]->mX);
        EXPECT_EQ(dish->mItems[i]->mY, dishCopy->mItems[i]->mY);
        EXPECT_TRUE(dishCopy->mItems[i]->mInComplex);
    }
}

TEST_F(ComplexItemTest, ThePriceIsTheDishsOwnPlusItsChildren) {
    // Sandwich 20, bun 7, cheese 0, patty 5, bacon 11 (a child no rule counts still pays).
    SmartPtr<TestDish> dish = MakeDish({BottomBun, Cheese, BeefPatty});
    // 20 + 7 + 0 + 5 = 32.
    EXPECT_EQ(32, dish->GetPrice());
    SmartPtr<Item> bacon(new Item(Bacon));
    // Added unchecked; the bacon's 11 takes the price to 43.
    dish->AddItem(bacon, false);
    EXPECT_EQ(43, dish->GetPrice());
    // An empty dish costs only its own 20.
    EXPECT_EQ(20, MakeDish({})->GetPrice());
}

TEST_F(ComplexItemTest, TheQueriesLookAtTheChildrenAndTheCounts) {
    SmartPtr<TestDish> dish = MakeDish({BottomBun, BeefPatty, BeefPatty, Lettuce});
    const std::vector<Item*> children = Children(dish); // bun, patty, patty, lettuce
    // Set with a capital letter; the lower-case query below still finds it.
    children[1]->mCreateId = "Grill";
    children[2]->mPruneCategory = PruneCategory_Pasta;

    EXPECT_EQ(children[0], dish->GetFirstItem());
    EXPECT_EQ(BottomBun, dish->GetFirstItemType());
    EXPECT_EQ(BottomBun, dish->GetBaseIngredient());
    // Searching from the back finds the second patty, children[2], not the first.
    EXPECT_EQ(children[2], dish->GetItemByTypeReverse(BeefPatty));
    EXPECT_EQ(nullptr, dish->GetItemByTypeReverse(Cheese));
    // A child the counter does not hold is not looked for.
    SmartPtr<Item> soda(new Item(SmallCola));
    dish->mItems.push_back(soda);
    // The soda is a child but not in the counter, so the reverse search returns null.
    EXPECT_EQ(nullptr, dish->GetItemByTypeReverse(SmallCola));
    // The lettuce is a marker in this item file, the soda is not.
    EXPECT_EQ(soda.get(), dish->GetLastRealItem());
    dish->mItems.pop_back();
    // With the soda gone, the trailing lettuce is passed over and the second patty is the last
    // real item.
    EXPECT_EQ(children[2], dish->GetLastRealItem());

    EXPECT_TRUE(dish->HasCreateId("grill"));
    EXPECT_FALSE(dish->HasCreateId("Fryer"));
    dish->mCreateId = "Fryer";
    // The dish's own create id is consulted as well as its children's.
    EXPECT_TRUE(dish->HasCreateId("Fryer"));

    // Needs a child of that type in that category: only the second patty carries Pasta, and no bun
    // does.
    EXPECT_TRUE(dish->HasIngreidentWithPruneType(BeefPatty, PruneCategory_Pasta));
    EXPECT_FALSE(dish->HasIngreidentWithPruneType(BeefPatty, PruneCategory_Pizza));
    EXPECT_FALSE(dish->HasIngreidentWithPruneType(BottomBun, PruneCategory_Pasta));

    SmartPtr<Item> patty(new Item(BeefPatty));
    SmartPtr<Item> cheese(new Item(Cheese));
    EXPECT_TRUE(dish->HasAtLeastOneSameIngredient(patty));
    EXPECT_FALSE(dish->HasAtLeastOneSameIngredient(cheese));
    // A dish argument is compared by ingredients: the patty is shared, while cheese and a top bun
    // are not.
    EXPECT_TRUE(dish->HasAtLeastOneSameIngredient(MakeDish({Cheese, BeefPatty})));
    EXPECT_FALSE(dish->HasAtLeastOneSameIngredient(MakeDish({Cheese, TopBun})));
}

TEST_F(ComplexItemTest, ItemHasIngredientAsksTheTypeOrTheDishsCounts) {
    SmartPtr<Item> patty(new Item(BeefPatty));
    patty->mPruneCategory = PruneCategory_Generic;
    SmartPtr<TestDish> dish = MakeDish({BottomBun, BeefPatty});
    dish->mItems[1]->mPruneCategory = PruneCategory_Pasta;
    // A plain cheese shown as bacon is still cheese.
    SmartPtr<Item> cheese(new Item(Cheese));
    cheese->SetDisplayType(Bacon);

    const struct {
        const char* mName;
        Item* mItem;
        ItemType mType;
        // -1 in the rows means any category.
        int mCategory;
        bool mHas;
    } cases[] = {
        {"plain, any category", patty, BeefPatty, -1, true},
        {"plain, its category", patty, BeefPatty, PruneCategory_Generic, true},
        {"plain, another category", patty, BeefPatty, PruneCategory_Pasta, false},
        {"plain, another type", patty, Cheese, -1, false},
        {"plain, by type not display type", cheese, Cheese, -1, true},
        {"plain, its display type", cheese, Bacon, -1, false},
        {"dish, counted type", dish, BeefPatty, -1, true},
        {"dish, child of the category", dish, BeefPatty, PruneCategory_Pasta, true},
        {"dish, child of another category", dish, BottomBun, PruneCategory_Pasta, false},
        {"dish, type it lacks", dish, Cheese, -1, false},
        {"dish, its own type", dish, Sandwich, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mHas, ItemHasIngredient(c.mItem, c.mType, c.mCategory));
    }

    const ItemType list[] = {Cheese, TopBun, BeefPatty};
    // The list form asks whether any of the first n types is held. With n = 3 the patty matches;
    // with n = 2 only cheese and top bun are asked.
    EXPECT_TRUE(ItemHasIngredient(dish, list, 3, -1));
    EXPECT_FALSE(ItemHasIngredient(dish, list, 2, -1));
    // Zero and negative counts match nothing.
    EXPECT_FALSE(ItemHasIngredient(dish, list, 0, -1));
    EXPECT_FALSE(ItemHasIngredient(dish, list, -1, -1));
    // The only listed type the dish holds is the patty, whose category is Pasta, not Generic.
    EXPECT_FALSE(ItemHasIngredient(dish, list, 3, PruneCategory_Generic));
}

TEST_F(ComplexItemTest, ThePrototypeTestCountsTwoItemsAgainstTheClassRule) {
    TestDish prototype;
    SmartPtr<Item> bun(new Item(BottomBun));
    SmartPtr<Item> bun2(new Item(BottomBun));
    SmartPtr<Item> patty(new Item(BeefPatty));
    SmartPtr<Item> soda(new Item(SmallCola));

    SmartPtr<ComplexItem> made;
    // Bun then patty is allowed, and the out pointer gets a new empty TestDish rather than the
    // prototype.
    EXPECT_TRUE(prototype.TestCanStartComplex(bun, patty, &made));
    ASSERT_NE(nullptr, made.get());
    EXPECT_NE(nullptr, dynamic_cast<TestDish*>(made.get()));
    EXPECT_TRUE(made->mItems.empty());
    EXPECT_EQ(0, made->mItemCounter.mTotal);
    // The prototype keeps the counts until the next test, which starts afresh.
    EXPECT_EQ(2, prototype.mItemCounter.mTotal);
    // The out pointer can be left off; two patties pass, since the counts start afresh.
    EXPECT_TRUE(prototype.TestCanStartComplex(patty, patty));

    SmartPtr<ComplexItem> none;
    // A refusal leaves the out pointer null.
    EXPECT_FALSE(prototype.TestCanStartComplex(bun, bun2, &none));
    EXPECT_EQ(nullptr, none.get());
    // The soda fails in either position.
    EXPECT_FALSE(prototype.TestCanStartComplex(soda, patty, &none));
    EXPECT_FALSE(prototype.TestCanStartComplex(patty, soda, &none));
    EXPECT_EQ(nullptr, none.get());
    // The prototype only counts; it never takes children.
    EXPECT_TRUE(prototype.mItems.empty());
}

// An ordered dish that lacks nothing of the offered one shows what the offered one is missing;
// an offered one with something too many shows that.
TEST_F(ComplexItemTest, AMismatchFlashesTheIngredientInWhichTheItemsDiffer) {
    struct Case {
        const char* mName;
        SmartPtr<Item> mOrdered, mOffered;
        bool mResult;
        ItemType mOrderedFlash, mOfferedFlash;
    };
    auto plain = [](ItemType type) { return SmartPtr<Item>(new Item(type)); };
    // Wraps MakeDish so dishes and plain items fit the same SmartPtr<Item> field.
    auto dish = [](std::initializer_list<ItemType> types) { return SmartPtr<Item>(MakeDish(types)); };
    const ItemType none = ItemType_None;
    Case cases[] = {
        {"offered lacks cheese", dish({BottomBun, BeefPatty, Cheese}), dish({BottomBun, BeefPatty}), true, Cheese,
         none},
        {"offered has bacon too", dish({BottomBun, BeefPatty, Cheese}), dish({BottomBun, BeefPatty, Cheese, Bacon}),
         true, none, Bacon},
        {"equal dishes", dish({BottomBun, BeefPatty}), dish({BeefPatty, BottomBun}), false, none, none},
        {"plain ordered, dish offered", plain(BeefPatty), dish({BottomBun, BeefPatty}), true, none, BottomBun},
        {"dish ordered, plain offered", dish({BeefPatty, TopBun}), plain(BeefPatty), true, TopBun, none},
        {"one-child dish and its item", dish({BeefPatty}), plain(BeefPatty), false, none, none},
        {"two plain items", plain(BeefPatty), plain(Cheese), false, none, none},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The static call returns whether it set a flash on either side.
        EXPECT_EQ(c.mResult, ComplexItem::FlashMissingIngredient(c.mOrdered, c.mOffered));
        for (auto [item, flash] : {std::make_pair(c.mOrdered.get(), c.mOrderedFlash),
                                   std::make_pair(c.mOffered.get(), c.mOfferedFlash)}) {
            // Plain items have no flash state to check.
            if (!item->IsComplex())
                continue;
            auto* d = static_cast<ComplexItem*>(item);
            EXPECT_EQ(flash, d->mFlashIngredient);
            // A flashed dish has its counter at kFlashTicks; an unflashed one stays at 0.
            EXPECT_EQ(flash == none ? 0 : ComplexItem::kFlashTicks, d->mFlashCounter);
        }
    }
}

TEST_F(ComplexItemTest, AFlashCountsDownAndEndsWhenTheDishIsPickedUp) {
    TestDish dish;
    // ItemType_None sets nothing and returns false.
    EXPECT_FALSE(dish.SetFlashIngredient(ItemType_None));
    EXPECT_EQ(0, dish.mFlashCounter);
    EXPECT_TRUE(dish.SetFlashIngredient(Cheese));
    EXPECT_EQ(100, dish.mFlashCounter);
    // Each Update counts down by one.
    dish.Update();
    EXPECT_EQ(99, dish.mFlashCounter);
    dish.mHilite = true;
    // Once mHilite is set, the next Update drops the counter straight to 0, and later updates keep
    // it there.
    dish.Update();
    EXPECT_EQ(0, dish.mFlashCounter);
    dish.Update();
    EXPECT_EQ(0, dish.mFlashCounter);

    dish.SetFlashIngredient(Cheese);
    dish.mErrorFlash = 50;
    // Clearing the error flash also clears the ingredient flash and its counter.
    dish.ClearErrorFlash();
    EXPECT_EQ(0, dish.mFlashCounter);
    EXPECT_EQ(ItemType_None, dish.mFlashIngredient);
    EXPECT_EQ(0, dish.mErrorFlash);
}

// Children stand 40 apart from the dish at (10, 30); a 20 x 10 picture with origin (0, 0).
// The pictures are opaque here, so that outlines spread beyond them: a child is outlined
// when the pixel two left of its picture was drawn.
class DishDrawingTest : public DishFixture {
protected:
    // The dish's position in every drawing test, matching the frame in the comment above.
    static constexpr int kDishX = 10;
    static constexpr int kDishY = 30;

    void SetUp() override {
        DishFixture::SetUp();
        // Filled in place: the pictures are the fixture's own.
        for (ItemType type : {Bacon, Cheese, Shrimp}) {
            // The pictures must be MemoryImage so their bits can be written; ASSERT_NE stops SetUp
            // here otherwise.
            auto* picture = dynamic_cast<MemoryImage*>(GetImageByItemType(type));
            ASSERT_NE(nullptr, picture);
            std::uint32_t* bits = picture->GetBits();
            // Fills the whole kBlockWidth × kBlockHeight picture, so every pixel is drawn.
            std::fill(bits, bits + kBlockWidth * kBlockHeight, 0xFF0000FFu);
            picture->BitsChanged();
            picture->CommitBits();
        }
    }

    // Draws the dish on a fresh 200 × 80 canvas filled with kMarker. For each child it samples the
    // pixel two left of that child's picture at mid-height; e.g. child 1 is sampled at (10 + 40 −
    // 2, 35) = (48, 35). The scoped Graphics is gone before pixels are read.
    std::vector<bool> Outlined(ComplexItem* dish) {
        auto canvas = MakeFilled(200, 80, kMarker);
        {
            Graphics g(canvas.get());
            dish->Draw(&g);
        }
        std::vector<bool> outlined;
        for (size_t i = 0; i < dish->mItems.size(); ++i) {
            const int x = kDishX + TestDish::kSpacing * static_cast<int>(i) - 2;
            outlined.push_back(PixelAt(*canvas, x, kDishY + 5) != kMarker);
        }
        return outlined;
    }
};

TEST_F(DishDrawingTest, TheFlashingChildBlinksInTwentyTickSpans) {
    SmartPtr<TestDish> dish = MakeDish({Bacon, Bacon, BeefPatty});
    ASSERT_EQ((std::vector<ItemType>{Bacon, Bacon, BeefPatty}), ChildTypes(dish));
    dish->SetPos(kDishX, kDishY);
    // Starts the counter at 100, as the flash test shows.
    dish->SetFlashIngredient(Bacon);

    // Run lengths of the last bacon's outline over 101 ticks, from the counter's 100 down to 0.
    std::vector<std::pair<bool, int>> runs;
    for (int tick = 0; tick <= 100; ++tick) {
        const std::vector<bool> outlined = Outlined(dish);
        // The first bacon and the patty never show an outline; only outlined[1] changes.
        EXPECT_FALSE(outlined[0]) << tick;
        EXPECT_FALSE(outlined[2]) << tick;
        if (runs.empty() || runs.back().first != outlined[1])
            runs.emplace_back(outlined[1], 0);
        ++runs.back().second;
        dish->Update();
    }
    // At counter 100 nothing shows. From 99 down, on and off alternate in spans of 20; the last
    // on-span has 19 ticks, because counter 0 shows nothing: 1 + 20·4 + 19 + 1 = 101 ticks.
    const std::vector<std::pair<bool, int>> expected = {{false, 1},  {true, 20}, {false, 20}, {true, 20},
                                                        {false, 20}, {true, 19}, {false, 1}};
    EXPECT_EQ(expected, runs);
    for (const SmartPtr<Item>& child : dish->mItems) {
        EXPECT_TRUE(child->mInComplex);
        // Flashing leaves no error outline on any child.
        EXPECT_FALSE(child->mErrorOutline);
    }
}

TEST_F(DishDrawingTest, OfTheShrimpTheFirstFlashes) {
    SmartPtr<TestDish> dish = MakeDish({Shrimp, Shrimp}, Dinner, Dinner);
    dish->SetPos(kDishX, kDishY);
    dish->SetFlashIngredient(Shrimp);
    // 99 is a tick on which the flash is drawn, per the previous test.
    dish->mFlashCounter = 99;
    EXPECT_EQ((std::vector<bool>{true, false}), Outlined(dish));
    // A hidden child does not flash: the next one of its type does.
    dish->mItems[0]->mDisplayType = ItemType_None;
    EXPECT_EQ((std::vector<bool>{false, true}), Outlined(dish));
}

TEST_F(DishDrawingTest, ANewChildIsDrawnWithTheFadeAlpha) {
    SmartPtr<TestDish> dish = MakeDish({Bacon, Cheese});
    dish->SetPos(kDishX, kDishY);
    // Starts the fade on the cheese, the second child, which sits 40 to the right of the bacon.
    dish->StartNewItemFade(dish->mItems[1]);
    auto draw = [&] {
        auto canvas = MakeFilled(200, 80, kMarker);
        Graphics g(canvas.get());
        dish->Draw(&g);
        // Drawing leaves the Graphics colorize setting off.
        EXPECT_FALSE(g.GetColorizeImages());
        return std::make_pair(PixelAt(*canvas, kDishX + 5, kDishY + 5),
                              PixelAt(*canvas, kDishX + TestDish::kSpacing + 5, kDishY + 5));
    };
    // The bacon is drawn normally. Both pictures hold the same fill, so its pixel is what a fully
    // drawn cheese gives.
    const std::uint32_t drawnAlone = draw().first;
    EXPECT_NE(kMarker, drawnAlone);
    // The fade starts at 0, so the cheese's spot stays kMarker.
    EXPECT_EQ(kMarker, draw().second); // fade 0: not drawn
    dish->SetNewItemFade(255);
    EXPECT_EQ(drawnAlone, draw().second);
    dish->SetNewItemFade(100);
    // A fade of 100 blends the cheese with the background: neither kMarker nor the full colour.
    const std::uint32_t faint = draw().second;
    EXPECT_NE(kMarker, faint);
    EXPECT_NE(drawnAlone, faint);
    // Ending the fade clears mNewItem; after that, a fade of 0 no longer hides the cheese.
    dish->EndNewItemFade();
    EXPECT_FALSE(dish->mItems[1]->mNewItem);
    dish->SetNewItemFade(0);
    EXPECT_EQ(drawnAlone, draw().second);
}

TEST_F(DishDrawingTest, AHighlightedDishDrawsOneOutlineAroundAllItsChildren) {
    SmartPtr<TestDish> dish = MakeDish({Bacon, Cheese});
    dish->SetPos(kDishX, kDishY);
    dish->mHilite = true;
    auto canvas = MakeFilled(200, 80, kMarker);
    {
        Graphics g(canvas.get());
        dish->Draw(&g);
    }
    ASSERT_NE(nullptr, dish->mOutlineImage);
    // Exact bounds (0, -2, 59, 12), one outline thickness wider on each side.
    EXPECT_EQ(59 + 8, dish->mOutlineImage->mWidth);
    EXPECT_EQ(12 + 8, dish->mOutlineImage->mHeight);
    // Outline shows at x 8, left of the bacon, and at x 70, right of the cheese.
    EXPECT_NE(kMarker, PixelAt(*canvas, kDishX - 2, kDishY + 5));
    EXPECT_NE(kMarker, PixelAt(*canvas, kDishX + 60, kDishY + 5));
    EXPECT_EQ(kMarker, PixelAt(*canvas, kDishX + 30, kDishY + 5)); // between the children
    // The children's own flags are as they were.
    EXPECT_FALSE(dish->mItems[0]->mHilite);
    EXPECT_EQ(static_cast<float>(kDishX), dish->mX);
}

// The bounds unite the shown children's with the dish's own point; the hit test asks the
// children in the dish's frame.
TEST_F(ComplexItemTest, BoundsHitAndHeightComeFromTheShownChildren) {
    TestDish dish;
    SmartPtr<Item> bacon(new Item(Bacon)); // origin (0, 0)
    SmartPtr<Item> hidden(new Item(Bacon));
    dish.mItems.push_back(bacon);
    dish.mItems.push_back(hidden);
    // Child positions are relative to the dish.
    bacon->SetPos(30.0f, 20.0f);
    hidden->SetPos(-300.0f, -300.0f);
    // Hidden children are left out of the bounds, the hit test and the height.
    hidden->mDisplayType = ItemType_None;
    dish.SetPos(100.5f, 50.7f);

    // The fractional position 100.5, 50.7 becomes 100, 50.
    EXPECT_EQ("100,50 60x45", RectText(dish.GetBoundingRect()));
    Item::mBoundingRectExact = true;
    // Exact: the dish point (0, 0) united with the bacon's 20 × 10 picture at (30, 20) gives 50 ×
    // 30; the far-off hidden child adds nothing.
    EXPECT_EQ("100,50 50x30", RectText(dish.GetBoundingRect()));
    Item::mBoundingRectExact = false;
    // Contains uses the non-exact rect, 100..159 by 50..94, so 160 falls outside.
    EXPECT_TRUE(dish.Contains(100, 50));
    EXPECT_TRUE(dish.Contains(159, 94));
    EXPECT_FALSE(dish.Contains(160, 94));

    // Points go into the dish frame by subtracting its fractional position and truncating: 131 −
    // 100.5 = 30.5 gives 30, and 72 − 50.7 = 21.3 gives 21.
    const struct {
        int mX, mY;
        bool mHit;
    } hits[] = {
        {131, 72, true},  // (30, 21) in the dish: the picture's second row
        {131, 71, false}, // (30, 20): its faint first row
        {130, 72, false}, // (29, 21): left of it
        {150, 80, true},  // (49, 29): its last pixel
        {151, 72, false}, // (50, 21): right of it
    };
    for (const auto& h : hits)
        EXPECT_EQ(h.mHit, dish.CheckPixelCollision(h.mX, h.mY)) << h.mX << "," << h.mY;

    // Height: origin y less the child's y, the largest over the shown children, at least 0.
    EXPECT_EQ(0, dish.GetHeightFromOrigin());
    SmartPtr<Item> bun(new Item(BottomBun)); // origin y 3
    SmartPtr<Item> cheese(new Item(Cheese)); // origin y 2
    bun->SetPos(0.0f, -10.0f);
    cheese->SetPos(0.0f, -20.5f);
    dish.mItems.push_back(bun);
    dish.mItems.push_back(cheese);
    // Bun: 3 − (−10) = 13; cheese: 2 − (−20.5) = 22.5, truncated to 22; the largest is 22.
    EXPECT_EQ(22, dish.GetHeightFromOrigin());
    // A dish with no children gives 0.
    EXPECT_EQ(0, TestDish().GetHeightFromOrigin());
}

// The sandwich's condiment icon point is (10, -20) from the base; the row sits 8 above it.
TEST_F(ComplexItemTest, CondimentsStandInARowCentredOnTheIconPoint) {
    const struct {
        std::initializer_list<ItemType> mCondiments;
        std::vector<std::pair<int, int>> mPlaces; // of the condiments in child order
    } cases[] = {
        {{Ketchup}, {{53, 72}}},
        {{Ketchup, Mustard}, {{45, 72}, {60, 72}}},
        {{Ketchup, Mustard, Ranch}, {{38, 72}, {53, 68}, {68, 72}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mCondiments.size()) + " condiments");
        for (bool itemForm : {false, true}) {
            // The base bun is child 0, so the condiments start at index 1.
            SmartPtr<TestDish> dish = MakeDish({BottomBun});
            for (ItemType type : c.mCondiments)
                ASSERT_TRUE(dish->AddIngredient(type, false));
            // The last condiment is given slot 2 before arranging; the check below ties its mSlotY
            // to its final y.
            dish->mItems.back()->mSlot = 2;
            if (itemForm) {
                SmartPtr<Item> base(new Item(Sandwich));
                // The item form at (50.9, 100.9) must place children exactly like the integer form
                // at (50, 100).
                base->SetPos(50.9f, 100.9f);
                dish->ArrangeCondiments(base);
            } else {
                // From base (50, 100) the icon point is (60, 80), and the row sits 8 above it at y
                // 72, as each single-row case shows.
                dish->ArrangeCondiments(Sandwich, 50, 100);
            }
            for (size_t i = 0; i < c.mPlaces.size(); ++i) {
                Item* child = dish->mItems[i + 1];
                EXPECT_EQ(c.mPlaces[i].first, child->mX) << i;
                EXPECT_EQ(c.mPlaces[i].second, child->mY) << i;
            }
            // The slot y is the last condiment's y + 80.
            EXPECT_EQ(c.mPlaces.back().second + 80, dish->mItems.back()->mSlotY);
            // The bun is no condiment and stays where the dish put it.
            EXPECT_EQ(0.0f, dish->mItems[0]->mX);
        }
    }
    SmartPtr<TestDish> plain = MakeDish({BottomBun, BeefPatty});
    // With no condiments present, the arrange leaves the patty at kSpacing.
    plain->ArrangeCondiments(Sandwich, 50, 100);
    EXPECT_EQ(TestDish::kSpacing, plain->mItems[1]->mX);
}

TEST_F(ComplexItemTest, DefaultsOfTheClassOperations) {
    TestDish dish;
    EXPECT_FALSE(dish.IsPrep());
    EXPECT_FALSE(dish.ConvertCheckItemsToPrepItems(true));
    // ConstructForLevel makes a new dish of the same dynamic type.
    SmartPtr<ComplexItem> made(dish.ConstructForLevel());
    EXPECT_NE(nullptr, dynamic_cast<TestDish*>(made.get()));
    // Counts and appends a marked child without sorting.
    dish.InternalAddItemType(Cheese);
    EXPECT_EQ(1, dish.mItemCounter.GetCount(Cheese));
    ASSERT_EQ(1u, dish.mItems.size());
    EXPECT_TRUE(dish.mItems[0]->mInComplex);
    EXPECT_EQ(0, dish.mSorts);
    ASSERT_TRUE(dish.CreateOutline());
    // DebugArrange arranges once and drops the outline made just before.
    dish.DebugArrange();
    EXPECT_EQ(nullptr, dish.mOutlineImage);
    EXPECT_EQ(1, dish.mArranges);
}

} // namespace
