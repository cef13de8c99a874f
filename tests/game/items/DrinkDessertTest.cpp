#include "DishRowFixture.h"

#include "game/items/DessertItem.h"
#include "game/items/MugItem.h"
#include "game/items/SundaeItem.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class DrinkDessertTest : public DishRowFixture {
protected:
    DrinkDessertTest() : DishRowFixture("dish_coords_drinkdessert.xml") {}
};

// A dish's children in add order, whether the class accepts the counts, and (when given) the
// children after sorting and arranging.
struct DishCase {
    std::vector<ItemType> mTypes;
    bool mValid;
    std::vector<ChildRow> mChildren;
};

template <class Dish>
void CheckCases(const std::vector<DishCase>& cases) {
    for (const DishCase& c : cases) {
        SCOPED_TRACE(TypesText(c.mTypes));
        SmartPtr<Dish> dish = FillDish(new Dish(), c.mTypes);
        EXPECT_EQ(c.mValid, dish->IsItemValid());
        if (!c.mChildren.empty()) {
            EXPECT_EQ(c.mChildren, ChildRows(dish));
        }
    }
}

// Layers are the types' own (chocolate 1, whip cream 5). The chocolate stacks from (0, 0),
// its corner 10, 20 up and left; the whip cream's corner stands at (3, -5) from the corner of
// the drink below it, its origin 6, 4 further on.
TEST_F(DrinkDessertTest, Mugs) {
    CheckCases<MugItem>({
        {{WhipCream, HotChocolate},
         true,
         {{HotChocolate, HotChocolate, 1, 0, 0}, {WhipCream, WhipCream_Mug, 5, -1, -21}}},
        {{HotChocolate, WhipCream, HotChocolate},
         false,
         {{HotChocolate, HotChocolate, 1, 0, 0},
          {HotChocolate, HotChocolate, 1, 0, -15},
          {WhipCream, WhipCream_Mug, 5, -1, -36}}},
        {{WhipCream}, true, {{WhipCream, WhipCream_Mug, 5, 9, -1}}},
        {{WhipCream, WhipCream}, false, {}},
        {{HotChocolate}, true, {}},
    });
}

TEST_F(DrinkDessertTest, AMugUpdatesItsChildren) {
    SmartPtr<MugItem> mug = FillDish(new MugItem(), {HotChocolate, WhipCream});
    EXPECT_EQ(ItemType_Mug, mug->mType);
    EXPECT_EQ(10, mug->mPowerupIconY);
    mug->SetFlashIngredient(WhipCream);
    mug->Update();
    EXPECT_EQ(99, mug->mFlashCounter);
    for (const SmartPtr<Item>& child : mug->mItems)
        EXPECT_EQ(1, child->mAge) << TypeText(child->mType);
}

// Places: the cup's corner (minus the first child's origin: 20, 40 large, 10, 30 small) plus
// the topping's sub-position plus the origin of its look.
TEST_F(DrinkDessertTest, Sundaes) {
    const ChildRow largeChocolate = {LargeChocolateSundae, LargeChocolateSundae, 0, 0, 0};
    const ChildRow smallVanilla = {SmallVanillaSundae, SmallVanillaSundae, 0, 0, 0};
    CheckCases<SundaeItem>({
        {{LargeChocolateSundae, HotFudge, Sprinkles, Cherry},
         true,
         {largeChocolate,
          {HotFudge, HotFudge, 2, -9, -33},
          {Sprinkles, Sprinkles_Fudge_LG, 3, -7, -27},
          {Cherry, Cherry, 4, -5, -42}}},
        {{SmallVanillaSundae, Sprinkles, Cherry, HotFudge},
         true,
         {smallVanilla,
          {HotFudge, HotFudge_SM, 2, -4, -24},
          {Sprinkles, Sprinkles_Fudge_SM, 3, 2, -17},
          {Cherry, Cherry, 4, -6, -31}}},
        {{LargeVanillaSundae, Sprinkles},
         true,
         {{LargeVanillaSundae, LargeVanillaSundae, 0, 0, 0}, {Sprinkles, Sprinkles_LG, 3, -12, -31}}},
        {{SmallVanillaSundae, Sprinkles}, true, {smallVanilla, {Sprinkles, Sprinkles_SM, 3, -5, -24}}},
        // Sprinkles alone are a topping for the cherry.
        {{SmallVanillaSundae, Sprinkles, Cherry},
         true,
         {smallVanilla, {Sprinkles, Sprinkles_SM, 3, -5, -24}, {Cherry, Cherry, 4, -6, -31}}},
        {{SmallVanillaSundae, Cherry}, true, {smallVanilla, {Cherry, Cherry, 4, -8, -27}}},
        // The large cherry place has no y.
        {{LargeVanillaSundae, Cherry},
         true,
         {{LargeVanillaSundae, LargeVanillaSundae, 0, 0, 0}, {Cherry, Cherry, 4, 0, 0}}},
        // Without ice cream the sundae counts as large, and the first child's look (the
        // sprinkles' large look, origin 1, 1) gives the corner.
        {{Cherry, Sprinkles}, true, {{Sprinkles, Sprinkles_LG, 3, 7, 8}, {Cherry, Cherry, 4, 14, -3}}},
        // The ranch has no place and stands in the condiment row: (0 - 15 / 2, 0 - 8 - 50).
        {{Ranch, LargeChocolateSundae}, true, {largeChocolate, {Ranch, Ranch, 9, -7, -58}}},
        {{SmallVanillaSundae, LargeVanillaSundae}, false, {}},
        {{SmallChocolateSundae, Cherry, Cherry}, false, {}},
        {{LargeStrawberrySundae, Ketchup, Mustard, Ranch}, true, {}},
        {{LargeStrawberrySundae, Ranch, Ranch}, false, {}},
        {{HotFudge}, false, {}},
        {{Mustard}, false, {}},
        {{}, true, {}},
    });
}

// A sundae is only held up against one on the same ice cream.
TEST_F(DrinkDessertTest, SundaesOnOtherIceCreamAreNotComparedForTheErrorFlash) {
    SmartPtr<SundaeItem> smallOffered = FillDish(new SundaeItem(), {SmallVanillaSundae, Cherry});
    SmartPtr<SundaeItem> largeOrdered = FillDish(new SundaeItem(), {LargeVanillaSundae, Cherry});
    SmartPtr<SundaeItem> smallOrdered = FillDish(new SundaeItem(), {SmallVanillaSundae, Sprinkles});
    SmartPtr<Item> plainSmall(new Item(SmallVanillaSundae));
    EXPECT_FALSE(smallOffered->CanCompareForErrorFlash(largeOrdered));
    EXPECT_TRUE(smallOffered->CanCompareForErrorFlash(smallOrdered));
    EXPECT_TRUE(smallOffered->CanCompareForErrorFlash(plainSmall));
    EXPECT_EQ(0, smallOffered->mPowerupIconY);
}

// Each piece stands at its adjust, up a stack of the heights below it.
TEST_F(DrinkDessertTest, Desserts) {
    CheckCases<DessertItem>({
        {{Strawberries, WhipCream, ApplePie, PlateEntree},
         true,
         {{PlateEntree, PlateEntree, 0, 0, 0},
          {ApplePie, ApplePie, 1, 2, -5},
          {WhipCream, WhipCream, 5, 1, -16},
          {Strawberries, Strawberries, 6, -4, -17}}},
        {{PlateEntree, ApplePie, CheeseCake}, false, {}},
        {{PlateEntree, CherryPie, Blueberries, Strawberries}, false, {}},
        {{PlateEntree, ChocolateCake, WhipCream, WhipCream}, false, {}},
        {{PlateEntree, PlateEntree}, false, {}},
        {{StrawberryCake, Blueberries, WhipCream}, true, {}},
    });
}

// A plate a station showed in its own look is a plain plate on the dessert, and stacks by
// the plain plate's height.
TEST_F(DrinkDessertTest, ADessertShowsItsPlatePlain) {
    SmartPtr<DessertItem> dessert(new DessertItem());
    SmartPtr<Item> plate(new Item(PlateEntree));
    plate->SetDisplayType(PlateEntreeBig);
    dessert->BeginAddMultiple();
    dessert->AddItem(plate, false);
    dessert->AddIngredient(ApplePie, false);
    dessert->EndAddMultiple(false);
    EXPECT_EQ((std::vector<ChildRow>{{PlateEntree, PlateEntree, 0, 0, 0}, {ApplePie, ApplePie, 1, 2, -5}}),
              ChildRows(dessert));
    EXPECT_EQ(10, dessert->mPowerupIconY);
}

// The factory adds with the check, so what the dessert refuses is left off.
TEST_F(DrinkDessertTest, CreateDessert) {
    const struct {
        ItemType mDessert;
        std::vector<ItemType> mSorted;
    } cases[] = {
        {CherryPie, {PlateEntree, CherryPie}},
        {PlateEntree, {PlateEntree}},
        {Bread, {PlateEntree}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TypeText(c.mDessert));
        SmartPtr<DessertItem> dessert(DessertItem::CreateDessert(c.mDessert));
        EXPECT_EQ(Dessert, dessert->mType);
        std::vector<ItemType> sorted;
        for (const ChildRow& row : ChildRows(dessert))
            sorted.push_back(row.mType);
        EXPECT_EQ(c.mSorted, sorted);
    }
}

} // namespace
