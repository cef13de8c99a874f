// The sandwich, snack and fries dishes over a small item file of round values
// (tests/data/game/items/dish_coords_sandwichsnackfry.xml): every expected layer, display type
// and position below is worked out by hand from the dishes' rules and that file.
#include "ItemFixture.h"
#include "TestDataDir.h"

#include "game/items/SandwichSnackFryItems.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class SandwichSnackFryTest : public ItemFixture {
protected:
    void SetUp() override {
        std::ifstream in(std::string(TOLO_TEST_DATA_DIR) + "/game/items/dish_coords_sandwichsnackfry.xml",
                         std::ios::binary);
        ASSERT_TRUE(in.good());
        std::stringstream text;
        text << in.rdbuf();
        mCoords = text.str();
        mExtraImages.push_back(gItemImageIds[SmallFries]);
        ItemFixture::SetUp();
        ReplaceImageById(mManager, gItemImageIds[SmallFries], MakeBlock().release());
    }
};

// A dish built the way a player builds one: one checked add at a time, each sorting and
// arranging. The test fails on a refusal.
template <class Dish>
SmartPtr<Dish> Build(const std::vector<ItemType>& types) {
    SmartPtr<Dish> dish(new Dish());
    for (ItemType type : types)
        EXPECT_TRUE(dish->AddIngredient(type, false)) << "refused " << GetItemTypeName(type);
    return dish;
}

// Counts alone, for the validity rules: unchecked adds inside one batch.
template <class Dish>
bool ValidWith(const std::vector<ItemType>& types) {
    SmartPtr<Dish> dish(new Dish());
    dish->BeginAddMultiple();
    for (ItemType type : types)
        dish->AddItem(SmartPtr<Item>(new Item(type)), false);
    dish->EndAddMultiple(false);
    return dish->IsItemValid();
}

std::string Names(const std::vector<ItemType>& types) {
    std::string text;
    for (ItemType type : types)
        text += std::string(text.empty() ? "" : " ") + GetItemTypeName(type);
    return text.empty() ? "(empty)" : text;
}

struct Child {
    ItemType mType;
    ItemType mDisplay;
    int mLayer;
    int mX, mY;
};

std::string Describe(ItemType type, ItemType display, int layer, float x, float y) {
    std::ostringstream out;
    out << GetItemTypeName(type) << " as " << GetItemTypeName(display) << ", layer " << layer << ", at (" << x << ", "
        << y << ")";
    return out.str();
}

std::vector<std::string> Describe(const std::vector<Child>& children) {
    std::vector<std::string> lines;
    for (const Child& c : children)
        lines.push_back(Describe(c.mType, c.mDisplay, c.mLayer, static_cast<float>(c.mX), static_cast<float>(c.mY)));
    return lines;
}

std::vector<std::string> Describe(ComplexItem* dish) {
    std::vector<std::string> lines;
    for (const SmartPtr<Item>& c : dish->mItems)
        lines.push_back(Describe(c->mType, c->mDisplayType, c->mLayer, c->mX, c->mY));
    return lines;
}

struct ArrangeCase {
    const char* mName;
    std::vector<ItemType> mAdded; // in add order
    std::vector<Child> mSorted;   // the children after the last add
};

// ==== Sandwich ====

TEST_F(SandwichSnackFryTest, SandwichValidity) {
    const struct {
        std::vector<ItemType> mTypes;
        bool mValid;
    } cases[] = {
        {{}, true},
        {{BeefPatty, BeefPatty, Cheese, Cheese}, true},
        {{Bacon, Bacon, Bacon, ChickenPatty, ChickenPatty}, true},
        {{BottomBun, Lettuce, Tomato, TopBun, Ketchup, Mustard, Ranch}, true},
        {{TopBun, TopBun}, false},
        {{BottomBun, BeefPatty, BottomBun}, false},
        {{Lettuce, Lettuce}, false},
        {{Tomato, Tomato}, false},
        {{Ketchup, Ketchup}, false},
        {{Mustard, Mustard}, false},
        {{Ranch, Ranch}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mValid, ValidWith<SandwichItem>(c.mTypes)) << Names(c.mTypes);
}

// Stacked upwards from y = 0: each piece at its display type's adjust, the running height
// going down by that type's height. The file's heights: bottom bun 10, lettuce 5, patty 12,
// chicken patty 14, cheese 4, melted cheese 2, bacon 6, tomato 3, top bun 20.
TEST_F(SandwichSnackFryTest, SandwichSortsAndStacks) {
    const struct {
        ArrangeCase mCase;
        int mHeight; // GetHeightFromOrigin: the last child's origin y less its y
    } cases[] = {
        {{"repeats sort a stack step apart, cheese melts on each patty",
          {BottomBun, BeefPatty, BeefPatty, Cheese, Cheese, TopBun},
          {{BottomBun, BottomBun, 10, 2, 0},
           {BeefPatty, BeefPatty, 20, 1, -13},
           {Cheese, CheeseMelt, 30, 4, -20},
           {BeefPatty, BeefPatty, 40, 1, -27},
           {Cheese, CheeseMelt, 50, 4, -34},
           {TopBun, TopBun, 90, -1, -42}}},
         6 + 42},
        {{"cheese on lettuce stays cheese",
          {BottomBun, Cheese, Lettuce},
          {{BottomBun, BottomBun, 10, 2, 0}, {Lettuce, Lettuce, 15, 0, -10}, {Cheese, Cheese, 30, 3, -15}}},
         15},
        {{"cheese on a bottom bun stays cheese",
          {Cheese, BottomBun},
          {{BottomBun, BottomBun, 10, 2, 0}, {Cheese, Cheese, 30, 3, -10}}},
         10},
        {{"a chicken patty melts it",
          {Cheese, ChickenPatty},
          {{ChickenPatty, ChickenPatty, 20, 0, -2}, {Cheese, CheeseMelt, 30, 4, -12}}},
         12},
        {{"the second cheese lies on cheese, not on the patty",
          {BeefPatty, Cheese, Cheese},
          {{BeefPatty, BeefPatty, 20, 1, -3}, {Cheese, CheeseMelt, 30, 4, -10}, {Cheese, Cheese, 50, 3, -14}}},
         14},
        {{"bacon on bacon overlaps 5 more",
          {BottomBun, Bacon, Bacon, TopBun},
          {{BottomBun, BottomBun, 10, 2, 0},
           {Bacon, Bacon, 40, 0, -11},
           {Bacon, Bacon, 60, 0, -22},
           {TopBun, TopBun, 90, -1, -31}}},
         6 + 31},
        {{"bacon apart does not",
          {Bacon, Bacon, Tomato},
          {{Bacon, Bacon, 40, 0, -1}, {Tomato, Tomato, 50, 0, -6}, {Bacon, Bacon, 60, 0, -10}}},
         10},
        // Base: the patty at (1, -13), its condiment point (10, -30): the row's centre is
        // (11, -51) and one condiment stands 15 / 2 = 7 left of it.
        {{"ketchup on the patty",
          {BottomBun, BeefPatty, Ketchup},
          {{BottomBun, BottomBun, 10, 2, 0}, {BeefPatty, BeefPatty, 20, 1, -13}, {Ketchup, Ketchup, 100, 4, -51}}},
         51},
        // Base: the top bun at (-1, -26), its condiment point (0, -10): centre (-1, -44);
        // three stand at 7, -8 (raised 4) and -23, the last child rightmost.
        {{"three condiments on the top bun",
          {BottomBun, BeefPatty, TopBun, Ketchup, Mustard, Ranch},
          {{BottomBun, BottomBun, 10, 2, 0},
           {BeefPatty, BeefPatty, 20, 1, -13},
           {TopBun, TopBun, 90, -1, -26},
           {Ketchup, Ketchup, 100, -23, -44},
           {Mustard, Mustard, 100, -8, -48},
           {Ranch, Ranch, 100, 7, -44}}},
         44},
        {{"a condiment with nothing under it stays where it is", {Mustard}, {{Mustard, Mustard, 100, 0, 0}}}, 0},
        {{"empty", {}, {}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCase.mName);
        SmartPtr<SandwichItem> dish = Build<SandwichItem>(c.mCase.mAdded);
        EXPECT_EQ(Describe(c.mCase.mSorted), Describe(dish));
        EXPECT_EQ(c.mHeight, dish->GetHeightFromOrigin());
    }
}

TEST_F(SandwichSnackFryTest, SandwichCopiesAreSandwiches) {
    SmartPtr<SandwichItem> dish = Build<SandwichItem>({BottomBun, BeefPatty});
    SmartPtr<ComplexItem> empty(dish->Construct());
    EXPECT_EQ(Sandwich, empty->mType);
    EXPECT_TRUE(empty->mItems.empty());
    EXPECT_EQ(10, empty->mPowerupIconY);
    SmartPtr<Item> copy(dish->Duplicate());
    EXPECT_NE(nullptr, dynamic_cast<SandwichItem*>(copy.get()));
    EXPECT_TRUE(copy->IsEqual(dish));
}

// ==== Snack ====

TEST_F(SandwichSnackFryTest, SnackValidity) {
    const std::vector<ItemType> n3 = {ChickenNugget, ChickenNugget, ChickenNugget};
    const struct {
        std::vector<ItemType> mTypes;
        bool mValid;
    } cases[] = {
        {{}, true},
        {{SnackTray, SnackTray}, false},
        {{SnackTray, Ketchup}, true},
        {{Ketchup}, false},
        {{SnackTray, Ketchup, Ranch}, false},
        {{SnackTray, Mustard, Mustard}, false},
        {{SmallFries, SmallOnionRings}, false},
        {{SmallCurlyFries, SmallCurlyFries}, false},
        {{SmallFries, Carrot, Celery, SnackToy}, true},
        {{Carrot, Carrot, Carrot, Carrot, Celery}, false},
        {{ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget}, true},
        {{ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget},
         false},
        {{ChickenWing, ChickenNugget}, false},
        {{SnackTray, SnackToy, SnackToy}, true},
        {{SnackTray, SnackToy, SnackToy, Ranch}, true},
        {{SnackToy, SnackToy, ChickenNugget}, false},
        {{SnackToy, SnackToy, Carrot}, false},
        {{SnackToy, SnackToy, SnackToy, SnackToy}, true},
        {{SnackToy, SnackToy, SnackToy, SnackToy, SnackToy}, false},
        {{SnackToy, ChickenNugget}, true},
        {{SnackTray, ChickenNugget, ChickenNugget, ChickenNugget, Carrot, Carrot}, true},
        {{ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, Carrot}, false},
        {{ChickenNugget, ChickenNugget, ChickenNugget, Carrot, Carrot, Celery}, false},
        {{ChickenWing, ChickenWing, ChickenWing, SmallFries, Celery}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mValid, ValidWith<SnackItem>(c.mTypes)) << Names(c.mTypes);
}

TEST_F(SandwichSnackFryTest, SnackHasSide) {
    const struct {
        std::vector<ItemType> mTypes;
        bool mSide;
    } cases[] = {
        {{SnackTray, SmallFries}, true},
        {{SmallOnionRings}, true},
        {{SnackTray, SmallCurlyFries, Ranch}, true},
        {{SnackTray, Carrot, SnackToy}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mSide, Build<SnackItem>(c.mTypes)->HasSide()) << Names(c.mTypes);
}

// The tray's origin is (40, 20), so pieces are placed from B = (-40, -20): at B plus
// (35 - 3k, 18 + k) in the first band, (50 - 3k, 22 + k) in later ones, plus the adjust of
// the snack form. The raw types' own layers and adjusts in the file must not show.
TEST_F(SandwichSnackFryTest, SnackSortsAndLaysOutItsBands) {
    const ArrangeCase cases[] = {
        {"nuggets then carrots: a carrot after a nugget starts the second band",
         {SnackTray, ChickenNugget, ChickenNugget, ChickenNugget, Carrot, Carrot},
         {{SnackTray, SnackTray, 10, 0, 0},
          {ChickenNugget, SnackNugget, 20, -4, -2},
          {ChickenNugget, SnackNugget, 20, -10, 0},
          {ChickenNugget, SnackNugget, 20, -16, 2},
          {Carrot, SnackCarrot, 30, 10, 4},
          {Carrot, SnackCarrot, 30, 1, 7},
          {SnackTrayFront, SnackTrayFront, 50, 0, 0}}},
        {"a carrot after a nugget starts the second band before the first is full",
         {SnackTray, ChickenNugget, ChickenNugget, Carrot},
         {{SnackTray, SnackTray, 10, 0, 0},
          {ChickenNugget, SnackNugget, 20, -4, -2},
          {ChickenNugget, SnackNugget, 20, -10, 0},
          {Carrot, SnackCarrot, 30, 10, 4},
          {SnackTrayFront, SnackTrayFront, 50, 0, 0}}},
        {"a band holds five steps: a toy at k = 5 stays in the first",
         {SnackTray, ChickenNugget, SmallFries, SnackToy},
         {{SnackTray, SnackTray, 10, 0, 0},
          {ChickenNugget, SnackNugget, 20, -4, -2},
          {SmallFries, SnackFries, 35, -8, -2},
          {SnackToy, SnackToy, 38, -20, -2},
          {SnackTrayFront, SnackTrayFront, 50, 0, 0}}},
        {"celery sorts first; a wing after it starts the second band",
         {SnackTray, ChickenWing, ChickenWing, Celery},
         {{SnackTray, SnackTray, 10, 0, 0},
          {Celery, SnackCelery, 15, -6, -2},
          {ChickenWing, SnackWing, 20, 12, 3},
          {ChickenWing, SnackWing, 20, 6, 5},
          {SnackTrayFront, SnackTrayFront, 50, 0, 0}}},
        // The cup goes to its own absolute point (70, 5) from B; the ketchup to the tray's
        // condiment point (20, -10), 8 higher, 7 left of centre.
        {"a side steps past the band; the dip cup and the ketchup go to their points",
         {SnackTray, ChickenNugget, ChickenNugget, SmallFries, Ketchup},
         {{SnackTray, SnackTray, 10, 0, 0},
          {ChickenNugget, SnackNugget, 20, -4, -2},
          {ChickenNugget, SnackNugget, 20, -10, 0},
          {SmallFries, SnackFries, 35, -14, 0},
          {SnackTrayFront, SnackTrayFront, 50, 0, 0},
          {SnackDipKetchup, SnackDipKetchup, 60, 30, -15},
          {Ketchup, Ketchup, 100, 13, -18}}},
        {"toys step 3 and show as themselves",
         {SnackTray, SnackToy, SnackToy, Mustard},
         {{SnackTray, SnackTray, 10, 0, 0},
          {SnackToy, SnackToy, 38, -5, -7},
          {SnackToy, SnackToy, 38, -14, -4},
          {SnackTrayFront, SnackTrayFront, 50, 0, 0},
          {SnackDipMustard, SnackDipMustard, 60, 31, -16},
          {Mustard, Mustard, 100, 13, -18}}},
        {"six nuggets without a tray fill two bands of three",
         {ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget, ChickenNugget},
         {{ChickenNugget, SnackNugget, 20, -4, -2},
          {ChickenNugget, SnackNugget, 20, -10, 0},
          {ChickenNugget, SnackNugget, 20, -16, 2},
          {ChickenNugget, SnackNugget, 20, 11, 2},
          {ChickenNugget, SnackNugget, 20, 5, 4},
          {ChickenNugget, SnackNugget, 20, -1, 6}}},
        {"empty", {}, {}},
    };
    for (const ArrangeCase& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(Describe(c.mSorted), Describe(Build<SnackItem>(c.mAdded)));
    }
}

// The tray's front and the dip's cup are added once, counted, and kept through a rebuild;
// so snacks of the same ingredients stay equal however they were built.
TEST_F(SandwichSnackFryTest, SnackCompanionsAreCountedOnce) {
    SmartPtr<SnackItem> snack(new SnackItem());
    ASSERT_TRUE(snack->AddIngredient(SnackTray, false));
    EXPECT_EQ(2u, snack->mItems.size());
    EXPECT_EQ(1, snack->mItemCounter.GetCount(SnackTrayFront));
    ASSERT_TRUE(snack->AddIngredient(ChickenNugget, false));
    EXPECT_EQ(3u, snack->mItems.size());
    EXPECT_EQ(1, snack->mItemCounter.GetCount(SnackTrayFront));
    ASSERT_TRUE(snack->AddIngredient(Ranch, false));
    EXPECT_EQ(5u, snack->mItems.size());
    EXPECT_EQ(1, snack->mItemCounter.GetCount(SnackDipRanch));
    EXPECT_EQ(0, snack->mItemCounter.GetCount(SnackDipKetchup));
    EXPECT_EQ(5, snack->mItemCounter.mTotal);

    const std::vector<std::string> before = Describe(snack);
    snack->Rebuild();
    EXPECT_EQ(before, Describe(snack));
    EXPECT_EQ(5, snack->mItemCounter.mTotal);

    // Built the other way round, and in one batch.
    SmartPtr<SnackItem> other(new SnackItem());
    other->BeginAddMultiple();
    EXPECT_TRUE(other->AddIngredient(ChickenNugget, false));
    EXPECT_TRUE(other->AddIngredient(SnackTray, false));
    EXPECT_TRUE(other->AddIngredient(Ranch, false));
    other->EndAddMultiple(false);
    EXPECT_TRUE(other->IsEqual(snack));
    EXPECT_TRUE(snack->IsEqual(other));
    EXPECT_EQ(before, Describe(other));
}

TEST_F(SandwichSnackFryTest, SnackIsHeldByTheTraysHotSpot) {
    // The tray's hot spot (50, 30) less its origin (40, 20); a nugget's own would be (3, 3).
    const std::vector<std::vector<ItemType>> snacks = {{ChickenNugget}, {SnackTray, ChickenNugget}, {}};
    for (const std::vector<ItemType>& types : snacks) {
        SmartPtr<SnackItem> snack = Build<SnackItem>(types);
        snack->SetPos(100.0f, 200.0f);
        const ToloVector2 hot = snack->GetHotSpot();
        EXPECT_EQ(110.0f, hot.x) << Names(types);
        EXPECT_EQ(210.0f, hot.y) << Names(types);
    }
}

// ==== Fries ====

TEST_F(SandwichSnackFryTest, FryValidity) {
    const struct {
        std::vector<ItemType> mTypes;
        bool mValid;
    } cases[] = {
        {{}, true},
        {{SmallFries, Ketchup}, true},
        {{LargeCurlyFries, Ketchup, Mustard, Ranch}, true},
        {{Ketchup, Mustard}, true},
        {{SmallSideCont}, true},
        {{SmallFries, LargeFries}, false},
        {{SmallSideCont, SmallFries}, false},
        {{LargeSideCont, LargeOnionRings}, false},
        {{SmallOnionRings, SmallCurlyFries}, false},
        {{SmallSideCont, SmallSideCont}, false},
        {{SmallFries, Ketchup, Ketchup}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mValid, ValidWith<FryItem>(c.mTypes)) << Names(c.mTypes);
}

// Every child at (0, 0), sorted by its type's layer; the condiments in a row on the first
// child's condiment point: small fries (0, -30), so the row's centre is (0, -38); large fries
// the default (0, -20), centre (0, -28).
TEST_F(SandwichSnackFryTest, FryArrangesOnTheSide) {
    const ArrangeCase cases[] = {
        {"condiments added first still sit on the side",
         {Ketchup, SmallFries, Mustard},
         {{SmallFries, SmallFries, 5, 0, 0}, {Ketchup, Ketchup, 100, -15, -38}, {Mustard, Mustard, 100, 0, -38}}},
        {"one condiment on large fries",
         {LargeFries, Ranch},
         {{LargeFries, LargeFries, 5, 0, 0}, {Ranch, Ranch, 100, -7, -28}}},
        {"empty", {}, {}},
    };
    for (const ArrangeCase& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(Describe(c.mSorted), Describe(Build<FryItem>(c.mAdded)));
    }
}

TEST_F(SandwichSnackFryTest, FryComparesForTheFlashOnlyWithTheSameSide) {
    SmartPtr<FryItem> small = Build<FryItem>({SmallFries});
    SmartPtr<FryItem> smallKetchup = Build<FryItem>({Ketchup, SmallFries});
    SmartPtr<FryItem> large = Build<FryItem>({LargeFries});
    SmartPtr<Item> plainSmall(new Item(SmallFries));
    SmartPtr<Item> plainLarge(new Item(LargeFries));
    const struct {
        const char* mName;
        FryItem* mDish;
        Item* mOther;
        bool mCompare;
    } cases[] = {
        {"large against small", large, small, false},
        {"small with ketchup against small", smallKetchup, small, true},
        {"small against plain small fries", small, plainSmall, true},
        {"small against plain large fries", small, plainLarge, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mCompare, c.mDish->CanCompareForErrorFlash(c.mOther)) << c.mName;
}

// The first child's exact rectangle (the picture is 20 x 10, the origin (10, 8), so it is not
// widened to the grab size), moved by the dish position truncated; the condiments above the
// side are left out.
TEST_F(SandwichSnackFryTest, FryBoundsAreTheSidesOwn) {
    auto text = [](const TRect<int>& r) {
        return std::to_string(r.mX) + "," + std::to_string(r.mY) + " " + std::to_string(r.mWidth) + "x" +
               std::to_string(r.mHeight);
    };
    SmartPtr<FryItem> fries = Build<FryItem>({SmallFries, Ketchup});
    fries->SetPos(100.7f, 50.2f);
    ASSERT_FALSE(Item::mBoundingRectExact);
    EXPECT_EQ("90,42 20x10", text(fries->ElementGetBoundsMinusFlair()));
    EXPECT_FALSE(Item::mBoundingRectExact);

    // Room for the side's power-up icons.
    fries->mItems.front()->mNumPowerups = 1;
    EXPECT_EQ("90,42 20x40", text(fries->ElementGetBoundsMinusFlair()));

    SmartPtr<FryItem> empty(new FryItem());
    empty->SetPos(100.7f, 50.2f);
    EXPECT_EQ("100,50 0x0", text(empty->ElementGetBoundsMinusFlair()));
}

} // namespace
