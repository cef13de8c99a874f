// The breakfast dishes: which pieces make a legal breakfast plate, side plate, breakfast
// sandwich, cereal bowl and toaster load, how each shows and orders its children, and where it
// places them. Positions are worked by hand from the records of dish_coords_breakfast.xml.
#include "ItemFixture.h"

#include "TestDataDir.h"

#include "game/items/BreakfastItem.h"
#include "game/items/BreakfastSandwichItem.h"
#include "game/items/BreakfastSideItem.h"
#include "game/items/CerealItem.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypes.h"
#include "game/items/ToasterItem.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <typeinfo>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

// What a test reads of one child once the dish has sorted and arranged.
struct Child {
    ItemType type;
    ItemType display;
    int layer;
    int x;
    int y;
};

bool operator==(const Child& a, const Child& b) {
    return a.type == b.type && a.display == b.display && a.layer == b.layer && a.x == b.x && a.y == b.y;
}

std::ostream& operator<<(std::ostream& out, const Child& c) {
    return out << "{" << GetItemTypeName(c.type) << ", " << GetItemTypeName(c.display) << ", layer " << c.layer << ", ("
               << c.x << ", " << c.y << ")}";
}

std::string Names(const std::vector<ItemType>& types) {
    std::string names;
    for (ItemType type : types)
        names += std::string(names.empty() ? "" : " ") + GetItemTypeName(type);
    return names;
}

std::vector<Child> Children(ComplexItem* dish) {
    std::vector<Child> children;
    for (const SmartPtr<Item>& child : dish->mItems)
        children.push_back({child->mType, child->mDisplayType, child->mLayer, static_cast<int>(child->mX),
                            static_cast<int>(child->mY)});
    return children;
}

std::vector<ItemType> ChildTypes(ComplexItem* dish) {
    std::vector<ItemType> types;
    for (const SmartPtr<Item>& child : dish->mItems)
        types.push_back(child->mType);
    return types;
}

// Pieces come in at this point, so a piece the dish never places is seen there.
constexpr int kUnplaced = 77;

SmartPtr<Item> NewPiece(ItemType type) {
    SmartPtr<Item> piece(new Item(type));
    piece->SetPos(static_cast<float>(kUnplaced), static_cast<float>(kUnplaced));
    return piece;
}

// The dish of the pieces, added with the check in one batch as orders are built; every add
// must be taken.
template <class Dish>
SmartPtr<Dish> Build(const std::vector<ItemType>& types) {
    SmartPtr<Dish> dish(new Dish());
    dish->BeginAddMultiple();
    for (ItemType type : types)
        EXPECT_TRUE(dish->AddItem(NewPiece(type), true)) << GetItemTypeName(type) << " refused";
    dish->EndAddMultiple(false);
    return dish;
}

// The class's rule on exactly these counts, whatever order or prefix the pieces come in.
template <class Dish>
bool ValidWith(const std::vector<ItemType>& types) {
    SmartPtr<Dish> dish(new Dish());
    dish->BeginAddMultiple();
    for (ItemType type : types)
        dish->AddItem(NewPiece(type), false);
    dish->EndAddMultiple(false);
    return dish->IsItemValid();
}

struct ValidityCase {
    std::vector<ItemType> types;
    bool valid;
};

struct LayoutCase {
    std::vector<ItemType> types; // in add order
    std::vector<Child> children; // sorted, placed
};

// Sets the level whose orders are being generated for one scope.
class GenLevel {
public:
    explicit GenLevel(int level) : mSaved(Item::mGenLevel) { Item::mGenLevel = level; }
    ~GenLevel() { Item::mGenLevel = mSaved; }

private:
    int mSaved;
};

class BreakfastDishes : public ItemFixture {
protected:
    void SetUp() override {
        std::ifstream file(std::string(TOLO_TEST_DATA_DIR) + "/game/items/dish_coords_breakfast.xml", std::ios::binary);
        ASSERT_TRUE(file.good());
        std::ostringstream text;
        text << file.rdbuf();
        mCoords = text.str();
        ItemFixture::SetUp();
    }

    template <class Dish>
    void CheckLayouts(const std::vector<LayoutCase>& cases) {
        for (const LayoutCase& c : cases) {
            SCOPED_TRACE(Names(c.types));
            SmartPtr<Dish> dish = Build<Dish>(c.types);
            EXPECT_EQ(c.children, Children(dish));
        }
    }

    template <class Dish>
    void CheckValidity(const std::vector<ValidityCase>& cases) {
        for (const ValidityCase& c : cases)
            EXPECT_EQ(c.valid, ValidWith<Dish>(c.types)) << Names(c.types);
    }
};

// ---- Every class ----

TEST_F(BreakfastDishes, EachClassConstructsAnEmptyDishOfItsOwnTypeAndClass) {
    struct Case {
        std::function<ComplexItem*()> make;
        ItemType type;
    };
    const Case cases[] = {
        {[] { return new BreakfastItem(); }, Breakfast},
        {[] { return new BreakfastSandwichItem(); }, BreakfastSandwich},
        {[] { return new BreakfastSideItem(); }, BreakfastSide},
        {[] { return new CerealItem(); }, Cereal},
        {[] { return new ToasterItem(); }, ItemType_ToasterDish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetItemTypeName(c.type));
        SmartPtr<ComplexItem> prototype(c.make());
        prototype->AddIngredient(prototype->mItemCounter.GetMap().mSlotTypes.front(), false);
        SmartPtr<ComplexItem> made(prototype->Construct());
        const ComplexItem& source = *prototype;
        const ComplexItem& copy = *made;
        EXPECT_EQ(typeid(source), typeid(copy));
        EXPECT_EQ(c.type, made->mType);
        EXPECT_EQ(c.type, made->mDisplayType);
        EXPECT_TRUE(made->mItems.empty());
        EXPECT_EQ(0, made->mItemCounter.mTotal);
        EXPECT_EQ(10, made->mPowerupIconY);
        EXPECT_EQ(&prototype->mItemCounter.GetMap(), &made->mItemCounter.GetMap());
    }
}

// ---- Breakfast plate ----

TEST_F(BreakfastDishes, BreakfastRulesApplyInOrder) {
    CheckValidity<BreakfastItem>({
        // A waffle stands alone, with at most two of them.
        {{Waffle, Syrup}, true},
        {{Waffle, EggFried}, false},
        {{Waffle, Waffle}, true},
        {{Waffle, Waffle, Waffle}, false},
        {{Pancake, Waffle}, false},
        // Pancakes: at most two eggs, no sugar, whip cream or fruit; no upper bound of their own.
        {{Pancake, EggFried, EggFried, Butter}, true},
        {{Pancake, EggFried, EggFried, EggFried, Butter}, false},
        {{PlateEntree, Pancake, EggFried, EggFried, EggFried}, false},
        {{Pancake, Strawberries}, false},
        {{Pancake, Sugar}, false},
        {{Pancake, WhipCream}, false},
        {{Pancake, Pancake, Pancake, Pancake, Pancake, Pancake, Pancake, Syrup, Butter}, true},
        // Toppings alone stand for their base, and the later rules see that base: syrup with
        // sugar is on a waffle, whip cream alone too.
        {{Strawberries}, true},
        {{Syrup}, true},
        {{Butter}, true},
        {{Butter, Syrup}, true},
        {{Sugar, Syrup}, true},
        {{WhipCream}, true},
        {{Butter, Strawberries}, false},
        {{Butter, WhipCream}, false},
        {{Waffle, Butter}, true},
        {{Strawberries, Blueberries}, false},
        // Two kinds at most, and the most of each.
        {{EggFried, Bacon, HomeFries}, false},
        {{EggFried, EggFried, EggFried, SausageLink, SausageLink, SausageLink}, true},
        {{Hashbrown, Hashbrown, Hashbrown}, true},
        {{Hashbrown, Hashbrown, Hashbrown, Hashbrown}, false},
        {{SausagePatty, SausagePatty, SausagePatty, SausagePatty}, false},
        {{HomeFries, HomeFries}, false},
        {{Bacon, Bacon}, false},
        {{PlateEntree, PlateEntree, EggFried}, false},
        {{Pancake, Syrup, Syrup}, false},
    });
}

TEST_F(BreakfastDishes, WhileOrdersAreGeneratedHotItemsAreLimitedByLevel) {
    const std::vector<ItemType> three = {EggFried, EggFried, Bacon};
    const std::vector<ItemType> four = {EggFried, EggFried, SausageLink, SausageLink};
    const struct {
        int level;
        bool threeValid;
        bool fourValid;
    } cases[] = {{-1, true, true}, {0, true, false}, {14, true, false}, {15, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GenLevel level(c.level);
        EXPECT_EQ(c.threeValid, ValidWith<BreakfastItem>(three));
        EXPECT_EQ(c.fourValid, ValidWith<BreakfastItem>(four));
        // Toppings and bases are not hot.
        EXPECT_TRUE(ValidWith<BreakfastItem>({PlateEntree, Pancake, Pancake, Pancake, Pancake, Butter, Syrup}));
    }

    // The limit also binds a plate the player builds while it lasts.
    GenLevel level(0);
    SmartPtr<BreakfastItem> plate = Build<BreakfastItem>({EggFried, EggFried, SausageLink});
    EXPECT_FALSE(plate->AddIngredient(SausageLink, false));
    EXPECT_EQ(3, plate->mItemCounter.mTotal);
    EXPECT_EQ(3u, plate->mItems.size());
}

TEST_F(BreakfastDishes, BreakfastShowsSortsAndPlacesItsChildren) {
    CheckLayouts<BreakfastItem>({
        // Two groups anchor at Breakfast1 and Breakfast2; the two eggs are centred on theirs,
        // half an egg step back, then step on by (14, 0 - 2).
        {{PlateEntree, EggFried, Bacon, EggFried},
         {{PlateEntree, PlateEntreeBig, 0, 0, 0},
          {EggFried, EggFried_Plate, 3, -37, 5},
          {EggFried, EggFried_Plate, 3, -23, 3},
          {Bacon, Bacon_Plate, 6, 30, 5}}},
        {{PlateEntree, Bacon, EggFried},
         {{PlateEntree, PlateEntreeBig, 0, 0, 0},
          {EggFried, EggFried_Plate, 3, -30, 5},
          {Bacon, Bacon_Plate, 6, 30, 5}}},
        // Three groups anchor at Breakfast1b, 2b and 3b; syrup on pancakes has no point of its
        // own, so it forms the third group.
        {{PlateEntree, Pancake, EggFried, EggFried, Syrup},
         {{PlateEntree, PlateEntreeBig, 0, 0, 0},
          {EggFried, EggFried_Plate, 3, -47, 0},
          {EggFried, EggFried_Plate, 3, -33, -2},
          {Pancake, Pancake, 5, 0, 10},
          {Syrup, Syrup_Pancake, 10, 40, -4}}},
        // One group of three links is centred on the cursor: one link step (5, -3) back.
        {{PlateEntree, SausageLink, SausageLink, SausageLink},
         {{PlateEntree, PlateEntreeBig, 0, 0, 0},
          {SausageLink, SausageLink, 4, -5, 3},
          {SausageLink, SausageLink, 4, 0, 0},
          {SausageLink, SausageLink, 4, 5, -3}}},
        // Of two links, half a step back: 5 / 2 and -3 / 2 truncate toward zero to 2 and -1.
        {{SausageLink, SausageLink}, {{SausageLink, SausageLink, 4, -2, 1}, {SausageLink, SausageLink, 4, 3, -2}}},
        {{SausagePatty}, {{SausagePatty, SausagePatty_Plate, 4, 0, 0}}},
        // Toppings on a waffle sit at their own "Waffle" points from the waffle's corner
        // (-10, -6), each one higher by the height of the one before; sugar, without such a
        // point, takes its display type's default point.
        {{Waffle, Syrup}, {{Waffle, Waffle, 5, 0, 0}, {Syrup, Syrup, 30, -2, -3}}},
        {{Waffle, Strawberries, WhipCream, Sugar},
         {{Waffle, Waffle, 5, 0, 0},
          {WhipCream, WhipCream, 31, -1, -6},
          {Strawberries, Strawberries, 33, -5, -2},
          {Sugar, Sugar_Waffle, 34, 2, 4}}},
        // A topping without any point stays in the walk, at the cursor after two waffles.
        {{Apples, Waffle, Waffle},
         {{Waffle, Waffle, 5, -1, 0}, {Waffle, Waffle, 5, 1, -4}, {Apples, Apples, 33, 3, -8}}},
        // A lone group of pancakes moves by (1, -3), then centres; butter sits at its
        // "Pancake" point from the top pancake's corner (-11, -14).
        {{Pancake, Butter, Pancake, Pancake},
         {{Pancake, Pancake, 5, 1, -2},
          {Pancake, Pancake, 5, 1, -6},
          {Pancake, Pancake, 5, 1, -10},
          {Butter, Butter, 32, 2, -15}}},
        // Without a waffle or pancake before it, the first layer above 19 becomes 19 and the
        // only group; the next keeps its layer. Butter shows sugared until syrup comes.
        {{Butter, Syrup}, {{Syrup, Syrup, 19, 0, 0}, {Butter, Butter, 32, 0, 0}}},
        {{Butter, Sugar}, {{Butter, Butter_Sugar, 19, 0, 0}, {Sugar, Sugar_Waffle, 34, 0, 0}}},
        {{Butter, Sugar, Syrup},
         {{Syrup, Syrup, 19, 0, 0}, {Butter, Butter, 32, 0, 0}, {Sugar, Sugar_Waffle, 34, 0, 0}}},
    });
}

TEST_F(BreakfastDishes, BreakfastCountsItsLayerGroups) {
    const struct {
        std::vector<ItemType> types;
        int groups;
    } cases[] = {
        {{PlateEntree}, 0},
        {{Waffle, Syrup}, 1},                          // the syrup's layer stays above 19
        {{Butter, Syrup}, 1},                          // the syrup is lowered and groups alone
        {{PlateEntree, EggFried, EggFried, Bacon}, 2}, // equal layers are one group
        {{Pancake, Syrup}, 2},                         // syrup on pancakes shows at layer 10
        {{PlateEntree, Pancake, EggFried, Syrup}, 3},
    };
    for (const auto& c : cases) {
        SmartPtr<BreakfastItem> plate = Build<BreakfastItem>(c.types);
        EXPECT_EQ(c.groups, plate->mNumGroups) << Names(c.types);
    }
}

TEST_F(BreakfastDishes, BreakfastLooksFollowLaterAdditions) {
    SmartPtr<BreakfastItem> plate = Build<BreakfastItem>({Butter, Sugar});
    ASSERT_EQ(Butter, plate->mItems[0]->mType);
    EXPECT_EQ(Butter_Sugar, plate->mItems[0]->mDisplayType);
    ASSERT_TRUE(plate->AddIngredient(Syrup, false));
    EXPECT_EQ(Butter, plate->GetItemByTypeReverse(Butter)->mDisplayType);
    EXPECT_EQ(Syrup, plate->GetItemByTypeReverse(Syrup)->mDisplayType);
}

// ---- Side plate ----

TEST_F(BreakfastDishes, SidePlateRules) {
    CheckValidity<BreakfastSideItem>({
        {{Toast, Toast, Jam}, true},
        {{Toast, Toast, Toast}, false},
        {{Toast, Toast, Butter, Jam}, true},
        {{EnglishMuffin, Butter, Jam}, true},
        {{Jam}, true},
        {{PlateEntree, Butter, Jam}, true},
        {{Sugar}, true},
        {{Donut, Jam, Sugar}, true},
        {{Donut, Sprinkles}, true},
        {{Donut, Cheese}, true},
        {{Donut, HotFudge, Sprinkles}, true},
        // One of each but toast; one bread or one donut.
        {{Jam, Jam}, false},
        {{PlateEntree, PlateEntree, Toast}, false},
        {{EnglishMuffin, EnglishMuffin}, false},
        {{EnglishMuffin, Toast}, false},
        {{Donut, Toast}, false},
        // Fudge only on a donut, never with cheese; donut toppings and sugar never with bread
        // or butter.
        {{HotFudge}, false},
        {{Donut, Cheese, HotFudge}, false},
        {{Toast, Sugar}, false},
        {{Toast, Cheese}, false},
        {{EnglishMuffin, Sprinkles}, false},
        {{Donut, Butter}, false},
        {{Sugar, Butter}, false},
    });
}

TEST_F(BreakfastDishes, SidePlateShowsSortsAndPlacesItsChildren) {
    CheckLayouts<BreakfastSideItem>({
        // Plate and toasts stack by their heights; spreads sit at their "Toast" points from
        // the top toast's corner (-10, -18).
        {{PlateEntree, Toast, Jam, Butter, Toast},
         {{PlateEntree, PlateEntree, 0, 0, 0},
          {Toast, Toast, 1, 0, -4},
          {Toast, Toast, 1, 0, -10},
          {Jam, Jam_Toast, 4, -4, -13},
          {Butter, Butter, 5, -1, -15}}},
        {{Jam, EnglishMuffin}, {{EnglishMuffin, EnglishMuffin, 1, 0, 0}, {Jam, Jam_EnglishMuffin, 4, -1, -1}}},
        // Cheese lies on the donut without moving the corner the sprinkles go by.
        {{PlateEntree, Sprinkles, Cheese, Donut},
         {{PlateEntree, PlateEntree, 0, 0, 0},
          {Donut, Donut, 1, 0, -4},
          {Cheese, DonutCheese, 9, 0, -11},
          {Sprinkles, DonutSprinkles, 11, -5, -6}}},
        // Fudge has no "Donut" point, so it stacks, and the sprinkles go by its corner.
        {{Donut, HotFudge, Sprinkles},
         {{Donut, Donut, 1, 0, 0}, {HotFudge, DonutFudge, 10, 0, -7}, {Sprinkles, DonutSprinkles, 11, 0, -4}}},
        // On a donut, sugar and jam become its picture and are not placed at all.
        {{Jam, Donut, Sugar},
         {{Donut, DonutSugarJam, 1, 0, 0},
          {Sugar, ItemType_None, 2, kUnplaced, kUnplaced},
          {Jam, ItemType_None, 4, kUnplaced, kUnplaced}}},
        {{Donut, Sugar}, {{Donut, DonutSugar, 1, 0, 0}, {Sugar, ItemType_None, 2, kUnplaced, kUnplaced}}},
        {{Donut, Jam}, {{Donut, DonutJam, 1, 0, 0}, {Jam, ItemType_None, 4, kUnplaced, kUnplaced}}},
        // Alone means nothing but the plate besides; without a base, spreads stack.
        {{Jam}, {{Jam, Jam, 4, 0, 0}}},
        {{PlateEntree, Jam}, {{PlateEntree, PlateEntree, 0, 0, 0}, {Jam, Jam, 4, 0, -4}}},
        {{PlateEntree, Sugar}, {{PlateEntree, PlateEntree, 0, 0, 0}, {Sugar, Sugar, 2, 0, -4}}},
        {{Jam, Sugar}, {{Sugar, Sugar_Waffle, 2, 0, 0}, {Jam, Jam_Toast, 4, 0, 0}}},
    });
}

// ---- Breakfast sandwich ----

TEST_F(BreakfastDishes, BreakfastSandwichRules) {
    CheckValidity<BreakfastSandwichItem>({
        {{EnglishMuffinRaw, EggFried, Bacon, Cheese, Lettuce}, true},
        {{EnglishMuffinRaw, EggFried, SausagePatty, Cheese, Lettuce}, true},
        {{Bacon, SausagePatty}, false},
        {{Cheese, Cheese}, false},
        {{EggFried, EggFried}, false},
    });
}

TEST_F(BreakfastDishes, BreakfastSandwichShowsSortsAndStacksItsChildren) {
    CheckLayouts<BreakfastSandwichItem>({
        // The muffin's top comes with its bottom; each piece sits at its point's step on the
        // running height.
        {{EnglishMuffinRaw, EggFried, Cheese},
         {{EnglishMuffinRaw, EnglishMuffinBottomRaw, 1, 0, 0},
          {EggFried, EggFried_Sandwich, 3, 1, -5},
          {Cheese, CheeseMelt, 5, 0, -5},
          {EnglishMuffinTopRaw, EnglishMuffinTopRaw, 9, 0, -9}}},
        {{Lettuce, Cheese, EnglishMuffinRaw, Bacon},
         {{EnglishMuffinRaw, EnglishMuffinBottomRaw, 1, 0, 0},
          {Bacon, Bacon, 4, -1, -4},
          {Cheese, CheeseMelt, 5, 0, -4},
          {Lettuce, Lettuce, 6, 0, -6},
          {EnglishMuffinTopRaw, EnglishMuffinTopRaw, 9, 0, -9}}},
        {{Cheese, SausagePatty}, {{SausagePatty, SausagePatty, 3, 0, 0}, {Cheese, CheeseMelt, 5, 0, -2}}},
        // Cheese melts only on something hot.
        {{Cheese, Lettuce}, {{Cheese, Cheese, 5, 0, 0}, {Lettuce, Lettuce, 6, 0, -1}}},
    });
}

TEST_F(BreakfastDishes, TheMuffinTopIsCountedOnce) {
    SmartPtr<BreakfastSandwichItem> assembled(new BreakfastSandwichItem());
    ASSERT_TRUE(assembled->AddIngredient(EnglishMuffinRaw, false));
    ASSERT_TRUE(assembled->AddIngredient(EggFried, false));
    EXPECT_EQ(3, assembled->mItemCounter.mTotal);
    EXPECT_EQ(1, assembled->mItemCounter.GetCount(EnglishMuffinTopRaw));
    EXPECT_EQ(3u, assembled->mItems.size());

    // The hidden top is a piece like any other: a second one is refused.
    EXPECT_FALSE(assembled->AddIngredient(EnglishMuffinTopRaw, false));

    // Built the other way round in one batch, as an order is, it is the same sandwich.
    SmartPtr<BreakfastSandwichItem> ordered = Build<BreakfastSandwichItem>({EggFried, EnglishMuffinRaw});
    EXPECT_TRUE(ordered->IsEqual(assembled));

    // Rebuilding and copying keep the one top.
    assembled->Rebuild();
    EXPECT_EQ(1, assembled->mItemCounter.GetCount(EnglishMuffinTopRaw));
    EXPECT_EQ(3u, assembled->mItems.size());
    SmartPtr<Item> copy(assembled->Duplicate());
    EXPECT_TRUE(copy->IsEqual(ordered));
}

// ---- Cereal ----

TEST_F(BreakfastDishes, CerealRules) {
    CheckValidity<CerealItem>({
        {{OatmealMilkBowl, Blueberries}, true},
        {{OatmealMilkBowl, Blueberries, Strawberries}, false},
        {{OatmealBowl, Apples}, true},
        {{OatmealBowl, OatmealMilkBowl}, false},
        {{OatmealBowl, OatmealBowl}, false},
        {{Apples}, true},
    });
}

TEST_F(BreakfastDishes, CerealPutsTheFruitAtTheBowlsPoint) {
    // The bowl's corner is (-20, -10); the fruit's "Cereal" point is measured from it.
    CheckLayouts<CerealItem>({
        {{OatmealMilkBowl, Blueberries},
         {{OatmealMilkBowl, OatmealMilkBowl, 1, 0, 0}, {Blueberries, Blueberries, 2, -6, -6}}},
        {{Strawberries, OatmealBowl}, {{OatmealBowl, OatmealBowl, 1, 0, 0}, {Strawberries, Strawberries, 2, -10, -3}}},
    });
}

TEST_F(BreakfastDishes, MilkIsPouredIntoTheDryBowlOnly) {
    SmartPtr<CerealItem> dish = Build<CerealItem>({OatmealBowl, Blueberries});
    const Item* bowl = dish->mItems[0];

    EXPECT_TRUE(dish->AddMilk(true));
    EXPECT_EQ(OatmealBowl, bowl->mType);
    EXPECT_EQ(1, dish->mItemCounter.GetCount(OatmealBowl));

    EXPECT_TRUE(dish->AddMilk(false));
    EXPECT_EQ(bowl, dish->mItems[0].get());
    EXPECT_EQ(OatmealMilkBowl, bowl->mType);
    EXPECT_EQ(OatmealMilkBowl, bowl->mDisplayType);
    EXPECT_EQ(0, dish->mItemCounter.GetCount(OatmealBowl));
    EXPECT_EQ(1, dish->mItemCounter.GetCount(OatmealMilkBowl));
    EXPECT_EQ(2, dish->mItemCounter.mTotal);
    EXPECT_TRUE(dish->IsEqual(Build<CerealItem>({OatmealMilkBowl, Blueberries})));

    // With milk already in, nothing happens.
    EXPECT_FALSE(dish->AddMilk(true));
    EXPECT_FALSE(dish->AddMilk(false));
    EXPECT_EQ(1, dish->mItemCounter.GetCount(OatmealMilkBowl));
    EXPECT_EQ(2u, dish->mItems.size());
}

TEST_F(BreakfastDishes, ADryBowlCountsAsOneWithMilkWhenAvailabilityIsTested) {
    SmartPtr<CerealItem> ordered = Build<CerealItem>({OatmealMilkBowl, Blueberries});
    SmartPtr<CerealItem> available = Build<CerealItem>({OatmealBowl, Blueberries});
    ordered->InitCounterCheck();

    available->ComplexItem::InitCounterCheck();
    EXPECT_FALSE(available->mItemCounter.CanUse(ordered->mItemCounter, false));
    EXPECT_EQ(OatmealMilkBowl, available->mItemCounter.mMissingType);

    available->InitCounterCheck();
    EXPECT_TRUE(available->mItemCounter.CanUse(ordered->mItemCounter, false));
    // Only the check row is converted: the dish still holds a dry bowl.
    EXPECT_EQ(1, available->mItemCounter.GetCount(OatmealBowl));
}

TEST_F(BreakfastDishes, CreateOatmealMakesABowlWithMilkAndTheTopping) {
    SmartPtr<CerealItem> dish(CerealItem::CreateOatmeal(Strawberries));
    EXPECT_EQ((std::vector<ItemType>{OatmealMilkBowl, Strawberries}), ChildTypes(dish));
    EXPECT_TRUE(dish->IsItemValid());
    // A topping the bowl cannot hold is refused by the check.
    SmartPtr<CerealItem> plain(CerealItem::CreateOatmeal(Bread));
    EXPECT_EQ((std::vector<ItemType>{OatmealMilkBowl}), ChildTypes(plain));
}

// The rim of a dry bowl is drawn in the dish's frame, at the dish position truncated: with the
// bowl's origin (20, 10) a dish at (30.7, 20.9) draws the 4 x 4 rim at (10, 10).
TEST_F(BreakfastDishes, CerealDrawsItsBowlsRimOnly) {
    Image* const saved = IMAGE_BOWL_FRONT;
    auto rim = MakeFilled(4, 4, 0xFF00FF00u);
    IMAGE_BOWL_FRONT = rim.get();

    auto draw = [](CerealItem* dish) {
        auto canvas = MakeFilled(40, 40, kMarker);
        {
            Graphics g(canvas.get());
            dish->DrawFrontMask(&g);
            EXPECT_EQ(0.0f, g.mTransX);
            EXPECT_EQ(0.0f, g.mTransY);
        }
        std::vector<TPoint<int>> drawn;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (PixelAt(*canvas, x, y) != kMarker)
                    drawn.emplace_back(x, y);
        return drawn;
    };

    SmartPtr<CerealItem> dry = Build<CerealItem>({OatmealBowl, Blueberries});
    dry->SetPos(30.7f, 20.9f);
    const std::vector<TPoint<int>> drawn = draw(dry);
    ASSERT_EQ(16u, drawn.size());
    EXPECT_EQ(10, drawn.front().mX);
    EXPECT_EQ(10, drawn.front().mY);
    EXPECT_EQ(13, drawn.back().mX);
    EXPECT_EQ(13, drawn.back().mY);

    SmartPtr<CerealItem> milk = Build<CerealItem>({OatmealMilkBowl});
    milk->SetPos(30.7f, 20.9f);
    EXPECT_TRUE(draw(milk).empty());
    SmartPtr<CerealItem> empty(new CerealItem());
    EXPECT_TRUE(draw(empty).empty());

    IMAGE_BOWL_FRONT = saved;
}

// ---- Toaster ----

TEST_F(BreakfastDishes, AToasterDishHoldsOneOrTwoPieces) {
    CheckValidity<ToasterItem>({
        {{Bread}, true},
        {{Bread, WaffleRaw}, true},
        {{EnglishMuffinRaw, EnglishMuffinRaw}, true},
        {{Bread, Bread, Bread}, false},
    });
    SmartPtr<ToasterItem> dish = Build<ToasterItem>({Bread, WaffleRaw});
    EXPECT_FALSE(dish->AddIngredient(HashbrownRaw, false));
    EXPECT_EQ(2u, dish->mItems.size());
}

TEST_F(BreakfastDishes, ToasterPiecesChangePlacesOnEverySortAndStack) {
    // The second piece steps by its own record's (idx, idy) from the first's height.
    CheckLayouts<ToasterItem>({
        {{Bread, WaffleRaw}, {{WaffleRaw, WaffleRaw, 0, 0, 0}, {Bread, Bread, 0, 4, -2}}},
        {{EnglishMuffinRaw}, {{EnglishMuffinRaw, EnglishMuffinRaw, 0, 0, 0}}},
        {{HashbrownRaw, EnglishMuffinRaw},
         {{EnglishMuffinRaw, EnglishMuffinRaw, 0, 0, 0}, {HashbrownRaw, HashbrownRaw, 0, 0, -2}}},
    });

    // One at a time the same: the piece added second comes first.
    SmartPtr<ToasterItem> dish(new ToasterItem());
    ASSERT_TRUE(dish->AddIngredient(Bread, false));
    ASSERT_TRUE(dish->AddIngredient(WaffleRaw, false));
    EXPECT_EQ((std::vector<ItemType>{WaffleRaw, Bread}), ChildTypes(dish));
    // A rebuild sorts once more, and the pair is back in its add order.
    dish->Rebuild();
    EXPECT_EQ((std::vector<Child>{{Bread, Bread, 0, 0, 0}, {WaffleRaw, WaffleRaw, 0, 2, -5}}), Children(dish));
}

TEST_F(BreakfastDishes, ToasterOwnerPassesToItsPieces) {
    SmartPtr<ToasterItem> two = Build<ToasterItem>({EnglishMuffinRaw, Bread});
    SmartPtr<ToasterItem> one = Build<ToasterItem>({EnglishMuffinRaw});

    // In the player's hand a muffin that shares the dish shows its side and the stack follows
    // the side's record; a lone muffin keeps its picture.
    EXPECT_TRUE(two->SetOwnerId(ToasterItem::kDragOwner, ""));
    EXPECT_EQ(ToasterItem::kDragOwner, two->mOwnerId);
    EXPECT_EQ((std::vector<Child>{{Bread, Bread, 0, 0, 0}, {EnglishMuffinRaw, EnglishMuffinRawSide, 0, 3, -4}}),
              Children(two));
    EXPECT_EQ(ItemType_ToasterDish, two->mDisplayType);
    EXPECT_FALSE(one->SetOwnerId(ToasterItem::kDragOwner, ""));
    EXPECT_EQ(EnglishMuffinRaw, one->mItems[0]->mDisplayType);
    EXPECT_EQ(ToasterItem::kDragOwner, one->mOwnerId);

    // An owner other than the expected one keeps the dish.
    EXPECT_FALSE(two->SetOwnerId("board", "toaster"));
    EXPECT_EQ(ToasterItem::kDragOwner, two->mOwnerId);
    EXPECT_EQ(EnglishMuffinRawSide, two->mItems[1]->mDisplayType);

    // Each piece takes its own look for the new owner: the bread's toaster picture, the
    // muffin's plain one again.
    EXPECT_TRUE(two->SetOwnerId("toaster", ToasterItem::kDragOwner));
    EXPECT_EQ("toaster", two->mOwnerId);
    EXPECT_EQ((std::vector<Child>{{Bread, BreadSide, 0, 0, 0}, {EnglishMuffinRaw, EnglishMuffinRaw, 0, 1, -2}}),
              Children(two));

    // Two muffins both show their side in the hand.
    SmartPtr<ToasterItem> muffins = Build<ToasterItem>({EnglishMuffinRaw, EnglishMuffinRaw});
    EXPECT_TRUE(muffins->SetOwnerId(ToasterItem::kDragOwner, ""));
    EXPECT_EQ(EnglishMuffinRawSide, muffins->mItems[0]->mDisplayType);
    EXPECT_EQ(EnglishMuffinRawSide, muffins->mItems[1]->mDisplayType);
}

} // namespace
} // namespace test
} // namespace Tolo
