#include "DishRowFixture.h"

#include "game/items/ClownPlate.h"
#include "game/items/PizzaItem.h"
#include "game/items/SaladItem.h"
#include "game/items/SoupItem.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class PizzaSoupSaladClownTest : public DishRowFixture {
protected:
    PizzaSoupSaladClownTest() : DishRowFixture("dish_coords_pizzasoupsaladclown.xml") {}
};

// A dish's children in add order, whether the class accepts the counts, and (when given) the
// children after sorting and arranging.
struct DishCase {
    std::vector<ItemType> mTypes;
    bool mValid;
    std::vector<ChildRow> mChildren;
};

template <class Dish>
void CheckCases(const std::vector<DishCase>& cases, Dish* (*make)()) {
    for (const DishCase& c : cases) {
        SCOPED_TRACE(TypesText(c.mTypes));
        SmartPtr<Dish> dish = FillDish(make(), c.mTypes);
        EXPECT_EQ(c.mValid, dish->IsItemValid());
        if (!c.mChildren.empty()) {
            EXPECT_EQ(c.mChildren, ChildRows(dish));
        }
    }
}

PizzaItem* RawPizza() { return new PizzaItem(false); }
PizzaItem* BakedPizza() { return new PizzaItem(true); }

// Positions: the stack climbs by each piece's height from (0, 0); absolute points stand apart
// from it. Raw sauce and cheese take their pizza forms once spread, and sort by those forms'
// layers (2 and 3) even when shown plain.
TEST_F(PizzaSoupSaladClownTest, RawPizzas) {
    CheckCases<PizzaItem>(
        {
            {{Olives, DinnerCheese, PizzaDough, TomatoSauce},
             true,
             {{PizzaDough, PizzaDough, 1, 0, 0},
              {TomatoSauce, PizzaTomatoSauce, 2, 0, -4},
              {DinnerCheese, PizzaCheese, 3, 0, -6},
              {Olives, PizzaOlivesUC, 4, 0, -8}}},
            // Cheese on bare dough is still the plain cheese.
            {{DinnerCheese, PizzaDough},
             true,
             {{PizzaDough, PizzaDough, 1, 0, 0}, {DinnerCheese, DinnerCheese, 3, 0, -4}}},
            {{TomatoSauce}, true, {{TomatoSauce, TomatoSauce, 2, 0, 0}}},
            // Without dough the cheese is spread.
            {{DinnerCheese, TomatoSauce},
             true,
             {{TomatoSauce, PizzaTomatoSauce, 2, 0, 0}, {DinnerCheese, PizzaCheese, 3, 0, -2}}},
            // Mushrooms have a point of their own; the whip cream goes on the stack.
            {{WhipCream, Mushrooms, PizzaDough},
             false,
             {{PizzaDough, PizzaDough, 1, 0, 0},
              {Mushrooms, PizzaMushroomsUC, 4, 7, -9},
              {WhipCream, WhipCream, 5, 0, -4}}},
            // The ranch is set in the condiment row of the dough: (10 - 15 / 2, 0 - 8 - 30).
            {{Ranch, PizzaDough, TomatoSauce, DinnerCheese},
             true,
             {{PizzaDough, PizzaDough, 1, 0, 0},
              {TomatoSauce, PizzaTomatoSauce, 2, 0, -4},
              {DinnerCheese, PizzaCheese, 3, 0, -6},
              {Ranch, Ranch, 9, 3, -38}}},
            {{PizzaDough, TomatoSauce, DinnerCheese, Mushrooms, Olives}, false, {}},
            {{PizzaDough, Pepperoni, GreenPeppers}, false, {}},
            {{PizzaDough, PizzaDough}, false, {}},
            {{PizzaDough, TomatoSauce, DinnerCheese, Pepperoni}, true, {}},
            {{}, true, {}},
        },
        &RawPizza);
}

// Baked, the dough shows the whole pizza and sauce and cheese vanish (153, which sorts at the
// empty record's layer 0 and takes no height); whip cream is allowed.
TEST_F(PizzaSoupSaladClownTest, BakedPizzas) {
    CheckCases<PizzaItem>(
        {
            {{PizzaDough, TomatoSauce, DinnerCheese, Mushrooms, WhipCream},
             true,
             {{TomatoSauce, ItemType_None, 0, 0, 0},
              {DinnerCheese, ItemType_None, 0, 0, 0},
              {PizzaDough, CheesePizza, 1, 0, 0},
              {Mushrooms, PizzaMushroomsC, 4, 8, -11},
              {WhipCream, WhipCream, 5, 0, -6}}},
            {{PizzaDough, Olives}, true, {{PizzaDough, CheesePizza, 1, 0, 0}, {Olives, PizzaOlivesC, 4, 0, -6}}},
            {{PizzaDough, WhipCream, WhipCream}, false, {}},
            {{PizzaDough, Olives, Mushrooms}, false, {}},
        },
        &BakedPizza);
}

TEST_F(PizzaSoupSaladClownTest, OnlyDoughSauceAndCheeseMakeAPizzaCookable) {
    const struct {
        std::vector<ItemType> mTypes;
        bool mCookable;
    } cases[] = {
        {{PizzaDough, TomatoSauce, DinnerCheese}, true},
        {{PizzaDough, TomatoSauce, DinnerCheese, Olives}, true},
        {{PizzaDough, DinnerCheese}, false},
        {{TomatoSauce, DinnerCheese, Olives}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TypesText(c.mTypes));
        EXPECT_EQ(c.mCookable, FillDish(RawPizza(), c.mTypes)->IsCookable());
    }
}

TEST_F(PizzaSoupSaladClownTest, CookingBakesOnce) {
    SmartPtr<PizzaItem> pizza = FillDish(RawPizza(), {PizzaDough, TomatoSauce, DinnerCheese, Olives});
    pizza->Cook();
    EXPECT_TRUE(pizza->mCooked);
    EXPECT_EQ((std::vector<ChildRow>{{TomatoSauce, ItemType_None, 0, 0, 0},
                                     {DinnerCheese, ItemType_None, 0, 0, 0},
                                     {PizzaDough, CheesePizza, 1, 0, 0},
                                     {Olives, PizzaOlivesC, 4, 0, -6}}),
              ChildRows(pizza));

    // A baked pizza is not rebuilt: a child moved by hand stays where it is.
    pizza->mItems.back()->SetPos(33.0f, 44.0f);
    pizza->Cook();
    EXPECT_EQ(33, static_cast<int>(pizza->mItems.back()->mX));
    EXPECT_EQ(44, static_cast<int>(pizza->mItems.back()->mY));
}

TEST_F(PizzaSoupSaladClownTest, OrdersGetBakedPizzasAndPlayersRawOnes) {
    PizzaItem prototype;
    SmartPtr<ComplexItem> ordered(prototype.ConstructForLevel());
    SmartPtr<ComplexItem> started(prototype.Construct());
    EXPECT_TRUE(static_cast<PizzaItem*>(ordered.get())->mCooked);
    EXPECT_FALSE(static_cast<PizzaItem*>(started.get())->mCooked);
    EXPECT_EQ(Pizza, ordered->mType);
    EXPECT_EQ(10, prototype.mPowerupIconY);
}

// Pizzas match only in the same baked state, and never a plain item, even the one they hold.
TEST_F(PizzaSoupSaladClownTest, PizzasMatchInTheSameBakedStateOnly) {
    const std::vector<ItemType> types = {PizzaDough, TomatoSauce, DinnerCheese};
    SmartPtr<PizzaItem> raw = FillDish(RawPizza(), types);
    SmartPtr<PizzaItem> raw2 = FillDish(RawPizza(), {DinnerCheese, TomatoSauce, PizzaDough});
    SmartPtr<PizzaItem> baked = FillDish(BakedPizza(), types);
    SmartPtr<PizzaItem> baked2 = FillDish(BakedPizza(), types);
    SmartPtr<PizzaItem> doughOnly = FillDish(RawPizza(), {PizzaDough});
    SmartPtr<Item> dough(new Item(PizzaDough));
    SmartPtr<Item> plainPizza(new Item(Pizza));

    EXPECT_TRUE(raw->IsEqual(raw2));
    EXPECT_TRUE(baked->IsEqual(baked2));
    EXPECT_FALSE(raw->IsEqual(baked));
    EXPECT_FALSE(baked->IsEqual(raw));
    EXPECT_FALSE(doughOnly->IsEqual(dough));
    EXPECT_FALSE(raw->IsEqual(plainPizza));
}

TEST_F(PizzaSoupSaladClownTest, ACopyKeepsTheBakedState) {
    for (bool cooked : {false, true}) {
        SCOPED_TRACE(cooked);
        SmartPtr<PizzaItem> pizza = PizzaItem::CreatePizza(Olives, cooked);
        SmartPtr<Item> copy(pizza->Duplicate());
        auto* copied = static_cast<PizzaItem*>(copy.get());
        EXPECT_EQ(cooked, copied->mCooked);
        EXPECT_TRUE(pizza->IsEqual(copy));
        // Layers aside: a plain child's copy does not carry its layer, which every sort sets.
        ASSERT_EQ(pizza->mItems.size(), copied->mItems.size());
        for (size_t i = 0; i < pizza->mItems.size(); ++i) {
            Item* from = pizza->mItems[i];
            Item* to = copied->mItems[i];
            EXPECT_NE(from, to);
            EXPECT_EQ(from->mType, to->mType);
            EXPECT_EQ(from->mDisplayType, to->mDisplayType);
            EXPECT_EQ(from->mX, to->mX);
            EXPECT_EQ(from->mY, to->mY);
        }
    }
}

// The factory adds with the check, so a topping the pizza refuses is left off.
TEST_F(PizzaSoupSaladClownTest, CreatePizza) {
    const struct {
        ItemType mTopping;
        bool mCooked;
        std::vector<ItemType> mSorted;
    } cases[] = {
        {ItemType_None, false, {PizzaDough, TomatoSauce, DinnerCheese}},
        {Mushrooms, true, {TomatoSauce, DinnerCheese, PizzaDough, Mushrooms}},
        {WhipCream, false, {PizzaDough, TomatoSauce, DinnerCheese}},
        {WhipCream, true, {TomatoSauce, DinnerCheese, PizzaDough, WhipCream}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TypeText(c.mTopping) + (c.mCooked ? " baked" : " raw"));
        SmartPtr<PizzaItem> pizza = PizzaItem::CreatePizza(c.mTopping, c.mCooked);
        EXPECT_EQ(c.mCooked, pizza->mCooked);
        std::vector<ItemType> sorted;
        for (const ChildRow& row : ChildRows(pizza))
            sorted.push_back(row.mType);
        EXPECT_EQ(c.mSorted, sorted);
    }
}

SoupItem* NewSoup() { return new SoupItem(); }

// Positions: (adjust x, y + adjust y) up a stack of heights, or an absolute point less the
// bowl's origin (30, 12).
TEST_F(PizzaSoupSaladClownTest, Soups) {
    CheckCases<SoupItem>(
        {
            {{WhipCream, BaconBits, DinnerCheese, GreenOnions, ChickenSoup},
             true,
             {{ChickenSoup, ChickenSoup, 1, 2, -1},
              {GreenOnions, GreenOnions_Soup, 2, 0, -6},
              {DinnerCheese, ShreddedCheese_Soup, 3, 10, -5},
              {BaconBits, BaconBits_Soup, 4, -3, -5},
              {WhipCream, WhipCream, 5, 0, -8}}},
            {{ChickenSoup, TomatoSoup}, false, {}},
            {{TomatoSoup, DinnerCheese, DinnerCheese}, false, {}},
            {{DinnerCheese, BaconBits}, true, {}},
            {{PotatoSoup}, true, {}},
        },
        &NewSoup);
}

TEST_F(PizzaSoupSaladClownTest, ASoupUpdatesItsChildrenAndDrawsItsOwnIcons) {
    SmartPtr<SoupItem> soup = FillDish(NewSoup(), {ChickenSoup, DinnerCheese});
    EXPECT_FALSE(soup->mDrawPowerups);
    EXPECT_EQ(10, soup->mPowerupIconY);
    soup->SetFlashIngredient(DinnerCheese);
    soup->Update();
    EXPECT_EQ(99, soup->mFlashCounter);
    for (const SmartPtr<Item>& child : soup->mItems)
        EXPECT_EQ(1, child->mAge) << TypeText(child->mType);
}

// The bowl's front picture stands in for the real one.
class SoupDrawingTest : public PizzaSoupSaladClownTest {
protected:
    static constexpr std::uint32_t kFront = 0xFFFF0000u;

    void SetUp() override {
        mExtraImages.push_back(IMAGE_BOWL_FRONT_ID);
        PizzaSoupSaladClownTest::SetUp();
        ReplaceImageById(mManager, IMAGE_BOWL_FRONT_ID, MakeFilled(40, 20, kFront).release());
    }
};

// The bowl's front covers what the bowl holds, from the bowl's own corner: the dish position
// (100, 100) less the bowl's origin (30, 12). The soup's block lies at (102, 99), 20 x 10.
// Without a bowl first there is no front.
TEST_F(SoupDrawingTest, ASoupInABowlDrawsTheBowlsFrontOverIt) {
    for (bool bowl : {true, false}) {
        SCOPED_TRACE(bowl);
        std::vector<ItemType> types = {ChickenSoup};
        if (bowl)
            types.insert(types.begin(), Bowl);
        SmartPtr<SoupItem> soup = FillDish(NewSoup(), types);
        soup->SetPos(100.0f, 100.0f);
        auto canvas = MakeFilled(200, 200, kMarker);
        {
            Graphics g(canvas.get());
            soup->Draw(&g);
        }
        EXPECT_EQ(bowl ? kFront : kMarker, PixelAt(*canvas, 70, 88));
        EXPECT_EQ(bowl ? kFront : kMarker, PixelAt(*canvas, 70, 107));
        EXPECT_EQ(kMarker, PixelAt(*canvas, 110, 88));
        // The soup under the front, and beside it.
        if (bowl)
            EXPECT_EQ(kFront, PixelAt(*canvas, 105, 101));
        else
            EXPECT_NE(kMarker, PixelAt(*canvas, 105, 101));
        EXPECT_NE(kMarker, PixelAt(*canvas, 115, 101));
        EXPECT_NE(kFront, PixelAt(*canvas, 115, 101));
    }
}

SaladItem* NewSalad() { return new SaladItem(); }

// Toppings sit at (absolute x + origin x - 30, absolute y + origin y - 12) from the bowl's
// origin (30, 12), or with -8 for the y term without a bowl; the ranch stands in the condiment
// row of the bowl: (5 - 15 / 2, 0 - 8 - 25).
TEST_F(PizzaSoupSaladClownTest, Salads) {
    CheckCases<SaladItem>(
        {
            {{Ranch, Olives, Tomato, Lettuce, Bowl, Croutons},
             true,
             {{Bowl, Bowl, 0, 0, 0},
              {Lettuce, SaladLettuce, 1, 2, 2},
              {Tomato, SaladTomato, 2, -6, -4},
              {Olives, SaladOlives, 3, -3, 0},
              {Croutons, SaladCroutons, 3, 10, -10},
              {Ranch, Ranch, 9, -2, -33}}},
            {{Lettuce, Mushrooms, DinnerCheese},
             true,
             {{Lettuce, SaladLettuce, 1, 2, 6},
              {Mushrooms, SaladMushrooms, 2, 5, -3},
              {DinnerCheese, SaladCheese, 4, -10, 4}}},
            // Onion and tomato each want to lead.
            {{Bowl, Lettuce, Ranch, Tomato, Olives, Croutons, Onions}, false, {}},
            {{Bowl, Lettuce, Onions, Olives, Croutons, Mustard}, true, {}},
            {{Bowl, Lettuce, Tomato, DinnerCheese}, false, {}},
            {{Bowl, Lettuce, DinnerCheese, Olives, Croutons, Ketchup}, true, {}},
            // A special topping goes only with cheese.
            {{Bowl, Lettuce, Mushrooms, Olives}, false, {}},
            {{Bowl, Lettuce, BaconBits, Croutons}, false, {}},
            {{Bowl, Lettuce, GreenOnions, Ranch}, true, {}},
            {{Bowl, Lettuce, GreenPeppers, Mushrooms}, false, {}},
            {{Lettuce, Lettuce}, false, {}},
            {{Bowl, Lettuce, Olives, Croutons}, true, {}},
            {{}, true, {}},
        },
        &NewSalad);
}

// The height is the first child's, not the tallest child's (the ranch's 33 here).
TEST_F(PizzaSoupSaladClownTest, ASaladIsAsHighAsItsFirstChild) {
    EXPECT_EQ(12, FillDish(NewSalad(), {Ranch, Lettuce, Bowl, Croutons})->GetHeightFromOrigin());
    EXPECT_EQ(2, FillDish(NewSalad(), {Lettuce, Croutons})->GetHeightFromOrigin());
    EXPECT_EQ(0, FillDish(NewSalad(), {})->GetHeightFromOrigin());
    SmartPtr<SaladItem> salad(NewSalad());
    EXPECT_FALSE(salad->mDrawPowerups);
    EXPECT_EQ(0, salad->mPowerupIconY);
}

class ClownPlate* NewClownPlate() {
    return new class ClownPlate();
}

// Layers come from the type's "ClownPlate" place (plate 0, split roll 3, onion 2) or its own
// record (cornbread 4, kaiser roll 5, house roll 6), never from the big plate it shows as.
// Pieces without a place take (0, -10), (20, 0), (-20, 0), (0, 12) in turn, from the second
// point for two or three pieces.
TEST_F(PizzaSoupSaladClownTest, ClownPlates) {
    const ChildRow plate = {PlateEntree, PlateEntreeBig, 0, 0, 0};
    const auto roll = [](int x, int y) { return ChildRow{Kaiserroll, Kaiserroll, 5, x, y}; };
    CheckCases<class ClownPlate>(
        {
            {{PlateEntree, Kaiserroll}, true, {plate, roll(0, -10)}},
            {{Kaiserroll, PlateEntree, Kaiserroll}, true, {plate, roll(20, 0), roll(-20, 0)}},
            {{PlateEntree, Kaiserroll, Cornbread, Kaiserroll},
             true,
             {plate, {Cornbread, Cornbread, 4, 20, 0}, roll(-20, 0), roll(0, 12)}},
            {{PlateEntree, Kaiserroll, Kaiserroll, Cornbread, Kaiserroll},
             true,
             {plate, {Cornbread, Cornbread, 4, 0, -10}, roll(20, 0), roll(-20, 0), roll(0, 12)}},
            // Five pieces are too many; the fifth finds no point and stays where it was.
            {{PlateEntree, Kaiserroll, Kaiserroll, Kaiserroll, Kaiserroll, Cornbread},
             false,
             {plate,
              {Cornbread, Cornbread, 4, 0, -10},
              roll(20, 0),
              roll(-20, 0),
              roll(0, 12),
              roll(kUnplaced, kUnplaced)}},
            // A piece with a place of its own takes no fallback point.
            {{PlateEntree, Kaiserroll, SplitTopRoll, Kaiserroll},
             true,
             {plate, {SplitTopRoll, SplitTopRoll, 3, 4, -6}, roll(20, 0), roll(-20, 0)}},
            {{PlateEntree, Phouseroll}, true, {plate, {Phouseroll, Phouseroll, 6, -15, 5}}},
            {{Onions, PlateEntree}, true, {plate, {Onions, Onions, 2, 0, -10}}},
            {{PlateEntree, Onions, Kaiserroll}, false, {}},
            {{Onions, Onions}, false, {}},
            {{PlateEntree, PlateEntree, Kaiserroll}, false, {}},
            {{Kaiserroll, Kaiserroll, Kaiserroll, Kaiserroll}, true, {}},
            {{Kaiserroll, Kaiserroll, Kaiserroll, Kaiserroll, Cornbread}, false, {}},
            {{PlateEntree}, true, {plate}},
        },
        &NewClownPlate);
}

TEST_F(PizzaSoupSaladClownTest, AClownPlateIsItsOwnDishType) {
    class ClownPlate plate;
    SmartPtr<ComplexItem> fresh(plate.Construct());
    EXPECT_EQ(kClownPlateType, plate.mType);
    EXPECT_EQ(ItemType(250), fresh->mType);
    EXPECT_NE(nullptr, dynamic_cast<class ClownPlate*>(fresh.get()));
    EXPECT_EQ(10, plate.mPowerupIconY);
}

} // namespace
