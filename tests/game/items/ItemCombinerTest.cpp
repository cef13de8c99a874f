// The item combiner over the real dish classes: which pair makes which dish and in whose place,
// that a test or a refusal leaves both items as they were, the complex-insert lists the item
// file's conveyor flags give, and the factories.
#include "ItemFixture.h"

#include "game/items/ItemCombiner.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/PizzaItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

// The place the item dropped on holds, and the one the dropped item comes from.
constexpr int kTargetSlot = 3;
constexpr float kTargetX = 120.0f, kTargetY = 45.0f;
constexpr int kItemSlot = 7;
constexpr float kItemX = 300.0f, kItemY = 200.0f;
// y + 80, as a slotted item keeps it.
constexpr int kTargetSlotY = 125;

SmartPtr<Item> MakePlain(ItemType type) { return SmartPtr<Item>(new Item(type)); }

// A plain item (no dish type, one piece) or a sandwich or fries dish of the pieces, each added
// with the check.
struct Piece {
    ItemType mDish;
    std::vector<ItemType> mTypes;
};

Piece Plain(ItemType type) { return Piece{ItemType_None, {type}}; }

SmartPtr<Item> Make(const Piece& piece) {
    if (piece.mDish == ItemType_None)
        return MakePlain(piece.mTypes.front());
    SmartPtr<ComplexItem> dish;
    if (piece.mDish == Sandwich)
        dish = new SandwichItem();
    else
        dish = new FryItem();
    for (ItemType type : piece.mTypes)
        EXPECT_TRUE(dish->AddIngredient(type, false)) << "piece " << type << " of dish " << dish->mType;
    return SmartPtr<Item>(dish.get());
}

std::vector<ItemType> SortedTypes(std::vector<ItemType> types) {
    std::sort(types.begin(), types.end());
    return types;
}

std::vector<ItemType> ChildTypes(Item* item) {
    std::vector<ItemType> types;
    if (item->IsComplex())
        for (const SmartPtr<Item>& child : static_cast<ComplexItem*>(item)->mItems)
            types.push_back(child->mType);
    return SortedTypes(types);
}

// Everything a combination could change on an item.
struct ItemState {
    ItemType mType;
    float mX, mY;
    int mSlot, mSlotY;
    bool mInComplex;
    std::vector<Item*> mChildren;
    std::vector<int> mCounts;
    int mTotal;

    static ItemState Of(Item* item) {
        ItemState state{item->mType, item->mX, item->mY, item->mSlot, item->mSlotY, item->mInComplex, {}, {}, 0};
        if (item->IsComplex()) {
            auto* dish = static_cast<ComplexItem*>(item);
            for (const SmartPtr<Item>& child : dish->mItems)
                state.mChildren.push_back(child);
            state.mCounts = dish->mItemCounter.mCounts;
            state.mTotal = dish->mItemCounter.mTotal;
        }
        return state;
    }
    bool operator==(const ItemState& o) const {
        return mType == o.mType && mX == o.mX && mY == o.mY && mSlot == o.mSlot && mSlotY == o.mSlotY &&
               mInComplex == o.mInComplex && mChildren == o.mChildren && mCounts == o.mCounts && mTotal == o.mTotal;
    }
};

class ItemCombinerTest : public ItemFixture {
protected:
    void SetUp() override {
        mCoords += mExtraCoords;
        ItemFixture::SetUp();
        gItemCombiner.Init();
    }
    void TearDown() override {
        gItemCombiner.Destroy();
        ItemFixture::TearDown();
    }

    std::string mExtraCoords;
};

// The three condiments are left out of the base items a dish needs.
class ItemCombinerCondimentsTest : public ItemCombinerTest {
protected:
    void SetUp() override {
        mExtraCoords = "<Item type=\"Ketchup\" conveyor=\"false\" />\n"
                       "<Item type=\"Mustard\" conveyor=\"false\" />\n"
                       "<Item type=\"Ranch\" conveyor=\"false\" />\n";
        ItemCombinerTest::SetUp();
    }
};

// Which item the result is.
enum class Made { Nothing, Target, Item, NewDish };

struct CombineCase {
    const char* mName;
    Piece mItem;   // dropped
    Piece mTarget; // dropped on
    Made mMade;
    ItemType mResultType;
    std::vector<ItemType> mChildren; // of the result, in any order
};

TEST_F(ItemCombinerTest, CombinesEachKindOfPairInTheTargetsPlace) {
    const CombineCase cases[] = {
        // Both counted by the sandwich and the salad: the sandwich comes first.
        {"plain on plain", Plain(Lettuce), Plain(Tomato), Made::NewDish, Sandwich, {Lettuce, Tomato}},
        {"plain on plain, the fries class",
         Plain(SmallFries),
         Plain(Ketchup),
         Made::NewDish,
         ItemType_Fry,
         {SmallFries, Ketchup}},
        {"plain on plain, no class", Plain(Treat), Plain(Shirt), Made::Nothing, ItemType_None, {}},
        // Two top buns make no sandwich, and no other class counts them.
        {"plain on plain, the same twice", Plain(TopBun), Plain(TopBun), Made::Nothing, ItemType_None, {}},
        {"plain on dish",
         Plain(Cheese),
         {Sandwich, {BottomBun, BeefPatty}},
         Made::Target,
         Sandwich,
         {BottomBun, BeefPatty, Cheese}},
        {"plain on dish, refused by the dish and no class",
         Plain(Lettuce),
         {Sandwich, {BottomBun, Lettuce}},
         Made::Nothing,
         ItemType_None,
         {}},
        // The sandwich has no place for a bowl; the salad takes the bowl and the sandwich whole.
        {"plain on dish, refused by the dish, a later class",
         Plain(Bowl),
         {Sandwich, {Lettuce}},
         Made::NewDish,
         Salad,
         {Bowl, Lettuce}},
        {"dish on plain",
         {Sandwich, {BottomBun, BeefPatty}},
         Plain(Cheese),
         Made::Item,
         Sandwich,
         {BottomBun, BeefPatty, Cheese}},
        {"dish on plain, no class", {Sandwich, {BottomBun}}, Plain(BottomBun), Made::Nothing, ItemType_None, {}},
        // The fries take a sandwich of their condiments whole.
        {"dish on dish, taken whole",
         {Sandwich, {Ketchup}},
         {ItemType_Fry, {SmallFries}},
         Made::Target,
         ItemType_Fry,
         {SmallFries, Ketchup}},
        // The sandwich cannot take fries; the fries class counts both dishes.
        {"dish on dish, a new dish",
         {ItemType_Fry, {SmallFries}},
         {Sandwich, {Ketchup}},
         Made::NewDish,
         ItemType_Fry,
         {SmallFries, Ketchup}},
        {"dish on dish, no class",
         {Sandwich, {BottomBun, BeefPatty}},
         {ItemType_Fry, {SmallFries}},
         Made::Nothing,
         ItemType_None,
         {}},
    };

    for (const CombineCase& c : cases) {
        for (const bool test : {true, false}) {
            SCOPED_TRACE(std::string(c.mName) + (test ? " (test)" : ""));
            SmartPtr<Item> item = Make(c.mItem);
            SmartPtr<Item> target = Make(c.mTarget);
            // The dropped item comes from no slot, so only a slot set before the move refreshes
            // its slot's y.
            item->mSlot = item->IsComplex() ? -1 : kItemSlot;
            item->SetPos(kItemX, kItemY);
            target->mSlot = kTargetSlot;
            target->SetPos(kTargetX, kTargetY);
            const ItemState itemBefore = ItemState::Of(item);
            const ItemState targetBefore = ItemState::Of(target);
            SmartPtr<Item> untouched(new Item(Menu));
            SmartPtr<Item> result = untouched;

            const bool combined = CombineItems(item, target, test, &result);

            EXPECT_EQ(c.mMade != Made::Nothing, combined);
            if (test || !combined) {
                EXPECT_EQ(untouched.get(), result.get());
                EXPECT_TRUE(ItemState::Of(item) == itemBefore);
                EXPECT_TRUE(ItemState::Of(target) == targetBefore);
                continue;
            }
            ASSERT_NE(nullptr, result.get());
            if (c.mMade == Made::Target)
                EXPECT_EQ(target.get(), result.get());
            else if (c.mMade == Made::Item)
                EXPECT_EQ(item.get(), result.get());
            else
                EXPECT_TRUE(result.get() != item.get() && result.get() != target.get());
            EXPECT_EQ(c.mResultType, result->mType);
            EXPECT_EQ(SortedTypes(c.mChildren), ChildTypes(result));
            EXPECT_EQ(kTargetSlot, result->mSlot);
            EXPECT_EQ(kTargetX, result->mX);
            EXPECT_EQ(kTargetY, result->mY);
            EXPECT_EQ(kTargetSlotY, result->mSlotY);
        }
    }
}

TEST_F(ItemCombinerTest, TestModeWithoutAResultToWrite) {
    SmartPtr<Item> fries = MakePlain(SmallFries);
    SmartPtr<Item> ketchup = MakePlain(Ketchup);
    EXPECT_TRUE(CombineItems(fries, ketchup, true, nullptr));
    EXPECT_FALSE(CombineItems(MakePlain(Treat), ketchup, true, nullptr));
}

TEST_F(ItemCombinerTest, OnlyStartingADishConstructsOne) {
    SmartPtr<Item> lettuce = MakePlain(Lettuce);
    SmartPtr<Item> tomato = MakePlain(Tomato);
    EXPECT_TRUE(gItemCombiner.CanStartComplexItem(lettuce, tomato, nullptr));
    SmartPtr<ComplexItem> made;
    EXPECT_TRUE(gItemCombiner.CanStartComplexItem(lettuce, tomato, &made));
    ASSERT_NE(nullptr, made.get());
    EXPECT_EQ(Sandwich, made->mType);
    EXPECT_TRUE(made->mItems.empty());

    SmartPtr<ComplexItem> none;
    EXPECT_FALSE(gItemCombiner.CanStartComplexItem(MakePlain(Treat), tomato, &none));
    EXPECT_EQ(nullptr, none.get());
}

// Worked out from the sixteen ingredient maps: every type flagged, the fries share the three
// condiments with the sandwich and the salad, and six types with the snack.
TEST_F(ItemCombinerTest, InsertsFollowTheClassOrderAndTheSharedFlaggedTypes) {
    const struct {
        ItemType mDish;
        std::vector<ItemType> mInserts;
    } cases[] = {
        {Sandwich, {}},
        {Salad, {Sandwich}},
        {ItemType_Fry, {Sandwich, Salad}},
        {Snack, {Sandwich, Salad, ItemType_Fry}},
        {Dinner, {Salad, Dessert, Breakfast}},
    };
    for (int round = 0; round < 2; ++round) {
        // Starting over gives the same lists, not longer ones.
        if (round == 1)
            gItemCombiner.Init();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.mDish) + " in round " + std::to_string(round));
            EXPECT_EQ(c.mInserts, GetIngredientMap(c.mDish)->mComplexInserts);
        }
    }
}

TEST_F(ItemCombinerCondimentsTest, UnflaggedCondimentsNoLongerMakeClassesInsertable) {
    EXPECT_EQ(std::vector<ItemType>{}, GetIngredientMap(ItemType_Fry)->mComplexInserts);
    EXPECT_EQ(std::vector<ItemType>{ItemType_Fry}, GetIngredientMap(Snack)->mComplexInserts);

    // Two common types, flagged or not, over small maps.
    const struct {
        std::vector<ItemType> mA;
        std::vector<ItemType> mB;
        bool mExpected;
    } cases[] = {
        {{BottomBun, Ketchup, Cheese}, {Cheese, Ketchup, Tomato}, true},
        {{BottomBun, Cheese}, {Cheese, BottomBun}, true},
        {{Ketchup, Mustard, Cheese}, {Mustard, Ketchup}, false},
        {{Cheese, BottomBun}, {Cheese, Tomato}, false},
        {{Cheese}, {}, false},
    };
    for (const auto& c : cases) {
        ItemCounterMap a(c.mA.data(), static_cast<int>(c.mA.size()));
        ItemCounterMap b(c.mB.data(), static_cast<int>(c.mB.size()));
        EXPECT_EQ(c.mExpected, gItemCombiner.HasMultipleCommonItems(&a, &b)) << c.mA.size() << " and " << c.mB.size();
        EXPECT_EQ(c.mExpected, gItemCombiner.HasMultipleCommonItems(&b, &a));
    }
}

TEST_F(ItemCombinerTest, MapsAndDishesForLevelsByType) {
    EXPECT_EQ(GetIngredientMap(Snack), gItemCombiner.GetItemCounterMapByType(Snack));
    EXPECT_EQ(nullptr, gItemCombiner.GetItemCounterMapByType(ItemType_Group));
    EXPECT_EQ(nullptr, gItemCombiner.GetItemCounterMapByType(Lettuce));

    for (ItemType type : {ItemType_Group, BottomBun, Butter_Sugar}) {
        SmartPtr<Item> plain = gItemCombiner.ConstructForLevel(type);
        EXPECT_EQ(type, plain->mType);
        EXPECT_FALSE(plain->IsComplex()) << type;
    }
    SmartPtr<Item> snack = gItemCombiner.ConstructForLevel(Snack);
    EXPECT_NE(nullptr, dynamic_cast<SnackItem*>(snack.get()));
    // Customers order baked pizzas, though the prototype is raw.
    SmartPtr<Item> pizza = gItemCombiner.ConstructForLevel(Pizza);
    auto* baked = dynamic_cast<PizzaItem*>(pizza.get());
    ASSERT_NE(nullptr, baked);
    EXPECT_TRUE(baked->mCooked);
}

TEST_F(ItemCombinerTest, WithoutPrototypesNothingCombines) {
    gItemCombiner.Destroy();
    EXPECT_FALSE(gItemCombiner.CanStartComplexItem(MakePlain(Lettuce), MakePlain(Tomato), nullptr));
    SmartPtr<Item> result;
    EXPECT_FALSE(CombineItems(MakePlain(Lettuce), MakePlain(Tomato), false, &result));
    EXPECT_EQ(nullptr, result.get());
    EXPECT_EQ(nullptr, gItemCombiner.GetItemCounterMapByType(Sandwich));
    EXPECT_FALSE(gItemCombiner.ConstructForLevel(Sandwich)->IsComplex());
    // The classes keep their lists.
    EXPECT_EQ(std::vector<ItemType>{Sandwich}, GetIngredientMap(Salad)->mComplexInserts);
}

TEST_F(ItemCombinerTest, FactoriesLeaveOutWhatTheDishRefuses) {
    enum Kind { kSandwich, kSnack, kSalad };
    const struct {
        Kind mKind;
        const char* mCodes;
        std::vector<ItemType> mChildren;
    } cases[] = {
        {kSandwich, "", {BottomBun, TopBun}},
        // The sandwich has no place for a fried egg.
        {kSandwich, "e", {BottomBun, TopBun}},
        {kSandwich, "abcklt", {BottomBun, Bacon, BeefPatty, Cheese, ChickenPatty, Lettuce, Tomato, TopBun}},
        // Unknown codes are skipped, and a second lettuce is refused.
        {kSandwich, "lBzl?", {BottomBun, Lettuce, TopBun}},
        // A snack tray brings its front along.
        {kSnack, "", {SnackTray, SnackTrayFront}},
        {kSnack, "n", {SnackTray, SnackTrayFront, ChickenNugget, ChickenNugget, ChickenNugget}},
        // At most six pieces of meat, and never wings with nuggets.
        {kSnack,
         "nnnw",
         {SnackTray, SnackTrayFront, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget,
          ChickenNugget}},
        // One side only: "s" is the same fries as "f".
        {kSnack, "sfo", {SnackTray, SnackTrayFront, SmallFries}},
        {kSnack, "tce", {SnackTray, SnackTrayFront, SnackToy, Carrot, Celery}},
        {kSalad, "", {Bowl}},
        {kSalad, "lcvx", {Bowl, Lettuce, Croutons, Olives}},
        {kSalad, "ll", {Bowl, Lettuce}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(c.mKind) + " codes '" + c.mCodes + "'");
        SmartPtr<Item> dish;
        if (c.mKind == kSandwich)
            dish = CreateSandwich(c.mCodes).get();
        else if (c.mKind == kSnack)
            dish = CreateSnack(c.mCodes).get();
        else
            dish = CreateSalad(c.mCodes).get();
        EXPECT_EQ(SortedTypes(c.mChildren), ChildTypes(dish));
    }
}

TEST_F(ItemCombinerTest, FromIngredientsDropsEachOnTheDishSoFar) {
    const ItemType none = ItemType_None;
    const struct {
        ItemType mTypes[5];
        ItemType mType;
        std::vector<ItemType> mChildren;
    } cases[] = {
        {{Lettuce, Tomato, none, Cheese, Bacon}, Sandwich, {Lettuce, Tomato}},
        {{BottomBun, none, BeefPatty, TopBun, Cheese}, BottomBun, {}},
        // The second ketchup fits no dish and is skipped.
        {{SmallFries, Ketchup, Ketchup, Mustard, none}, ItemType_Fry, {SmallFries, Ketchup, Mustard}},
        {{Bowl, Lettuce, Tomato, Treat, Croutons}, Salad, {Bowl, Lettuce, Tomato, Croutons}},
        {{Treat, Shirt, none, none, none}, Treat, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mTypes[0]) + " then " + std::to_string(c.mTypes[1]));
        SmartPtr<Item> made = CreateFromIngredients(c.mTypes[0], c.mTypes[1], c.mTypes[2], c.mTypes[3], c.mTypes[4]);
        EXPECT_EQ(c.mType, made->mType);
        EXPECT_EQ(SortedTypes(c.mChildren), ChildTypes(made));
    }
}

} // namespace
} // namespace test
} // namespace Tolo
