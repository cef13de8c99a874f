/*
 * Checks the free functions that relate item types: the simpler and simplest type of a prepared
 * item, its container, its small version, the group tests, the back and front mask pictures, salad
 * toppings by letter and the placing values read from gItemInfo. For the length of each test, the
 * fixture points each mask global at its own byte of mStandIns and puts the saved pointers back
 * afterwards, so mask results can be compared by address. One table checks chosen types, a loop
 * checks rules over every enum value, and the last two tests need no fixture.
 */
#include "game/items/ItemTypeRelations.h"
#include "game/items/ItemTypes.h"
#include "game/levels/ItemInfo.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

namespace {

// The group tests a type passes, as bits.
constexpr unsigned None = 0;
// One bit for each group test, so Groups can report several at once.
constexpr unsigned Container = 1;
constexpr unsigned Drink = 2;
constexpr unsigned Side = 4;
constexpr unsigned ShakePre = 8;
constexpr unsigned Shake = 16;
constexpr unsigned Sundae = 32;

// Combines the six group tests into one bitmask, so a single comparison checks all six; a type in
// two groups would set two bits.
unsigned Groups(ItemType type) {
    return (IsItemContainer(type) ? Container : 0u) | (IsItemDrink(type) ? Drink : 0u) |
           (IsItemSide(type) ? Side : 0u) | (IsItemMilkShakePre(type) ? ShakePre : 0u) |
           (IsItemMilkShake(type) ? Shake : 0u) | (IsItemSundae(type) ? Sundae : 0u);
}

// The mask globals hold distinct stand-ins while a test runs, so that each mask is told apart
// from the others and from none; they are never drawn.
class ItemTypeRelations : public testing::Test {
protected:
    // Saves each mask global before overwriting it, in kMasks order, so that TearDown can restore
    // it by index.
    void SetUp() override {
        for (size_t i = 0; i < kMasks.size(); ++i) {
            mSaved.push_back(*kMasks[i]);
            *kMasks[i] = reinterpret_cast<Image*>(&mStandIns[i]);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < kMasks.size(); ++i)
            *kMasks[i] = mSaved[i];
    }

    // Sixteen mask globals, matching the sixteen bytes of mStandIns; entry i gets the address of
    // byte i.
    const std::vector<Image**> kMasks = {
        &IMAGE_CONT_DRINKBACK_SM,   &IMAGE_CONT_DRINKBACK_LG,  &IMAGE_CONT_SUNDAEBACK_SM,  &IMAGE_CONT_SUNDAEBACK_LG,
        &IMAGE_GLASS_BACK,          &IMAGE_BOWL_BACK,          &IMAGE_FOOD_SnackTrayFront, &IMAGE_CONT_DRINKFRONT_SM,
        &IMAGE_CONT_DRINKFRONT_LG,  &IMAGE_CONT_SIDESFRONT_SM, &IMAGE_CONT_SIDESFRONT_LG,  &IMAGE_CONT_SUNDAEFRONT_SM,
        &IMAGE_CONT_SUNDAEFRONT_LG, &IMAGE_GLASS_FRONT,        &IMAGE_COFFEEMUG_FRONT,     &IMAGE_BOWL_FRONT,
    };
    char mStandIns[16] = {};
    std::vector<Image*> mSaved;
};

} // namespace

TEST_F(ItemTypeRelations, SimplerSimplestSmallGroupsAndMasks) {
    // noMask in a row means the mask function must return null for that type.
    Image** const noMask = nullptr;
    const struct {
        ItemType type;
        ItemType context;
        ItemType simpler;
        ItemType simplest;
        ItemType small;
        unsigned groups;
        Image** back;
        Image** front;
    } cases[] = {
        // The types whose simpler type depends on where the walk began.
        {SmallVanillaShakePre, SmallVanillaShakePre, SmallDrinkCont, SmallDrinkCont, SmallVanillaShakePre, ShakePre,
         &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
        {SmallVanillaShakePre, SmallVanillaColaFloat, SmallCola, SmallDrinkCont, SmallVanillaShakePre, ShakePre,
         &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
        {LargeVanillaShakePre, LargeVanillaShakePre, LargeDrinkCont, LargeDrinkCont, SmallVanillaShakePre, ShakePre,
         &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
        {LargeVanillaShakePre, LargeVanillaColaFloat, LargeCola, LargeDrinkCont, SmallVanillaShakePre, ShakePre,
         &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
        {FlakesBowl, FlakesBowl, Bowl, Bowl, FlakesBowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
        {FlakesBowl, FlakesMilkBowl, MilkBowl, Bowl, FlakesBowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
        {FruityOsBowl, FruityOsBowl, Bowl, Bowl, FruityOsBowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
        {FruityOsBowl, FruityOsMilkBowl, MilkBowl, Bowl, FruityOsBowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
        {OatmealBowl, OatmealBowl, Bowl, Bowl, OatmealBowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
        {OatmealBowl, Bacon, MilkBowl, Bowl, OatmealBowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
        {FudgeMug, FudgeMug, CoffeeMug, CoffeeMug, FudgeMug, None, noMask, &IMAGE_COFFEEMUG_FRONT},
        {FudgeMug, HotChocolate, MilkMug, CoffeeMug, FudgeMug, None, noMask, &IMAGE_COFFEEMUG_FRONT},
        // The walks of more than one step.
        {SmallVanillaColaFloat, SmallVanillaColaFloat, SmallVanillaShakePre, SmallDrinkCont, SmallVanillaColaFloat,
         None, noMask, noMask},
        {LargeVanillaColaFloat, LargeVanillaColaFloat, LargeVanillaShakePre, LargeDrinkCont, SmallVanillaColaFloat,
         None, noMask, noMask},
        {SmallVanillaShake, SmallVanillaShake, SmallVanillaShakePre, SmallDrinkCont, SmallVanillaShake, Shake,
         &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
        {LargeStrawberryShake, LargeStrawberryShake, LargeStrawberryShakePre, LargeDrinkCont, SmallStrawberryShake,
         Shake, &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
        {FlakesMilkBowl, FlakesMilkBowl, FlakesBowl, Bowl, FlakesMilkBowl, None, &IMAGE_BOWL_BACK, noMask},
        {OatmealMilkBowl, OatmealMilkBowl, OatmealBowl, Bowl, OatmealMilkBowl, None, &IMAGE_BOWL_BACK, noMask},
        {HotChocolate, HotChocolate, FudgeMug, CoffeeMug, HotChocolate, None, noMask, &IMAGE_COFFEEMUG_FRONT},
        // One step.
        {PotatoMashed, PotatoMashed, PotatoRaw, PotatoRaw, PotatoMashed, None, noMask, noMask},
        {SteakGrilled, SteakGrilled, SteakRaw, SteakRaw, SteakGrilled, None, noMask, noMask},
        {Toast, Toast, Bread, Bread, Toast, None, noMask, noMask},
        {MilkGlass, MilkGlass, Glass, Glass, MilkGlass, None, &IMAGE_GLASS_BACK, &IMAGE_GLASS_FRONT},
        {Coffee, Coffee, CoffeeMug, CoffeeMug, Coffee, None, noMask, &IMAGE_COFFEEMUG_FRONT},
        {ChickenSoup, ChickenSoup, Bowl, Bowl, ChickenSoup, None, noMask, noMask},
        {TomatoSoup, TomatoSoup, Bowl, Bowl, TomatoSoup, None, noMask, noMask},
        {SmallFries, SmallFries, SmallSideCont, SmallSideCont, SmallFries, Side, noMask, &IMAGE_CONT_SIDESFRONT_SM},
        {LargeCurlyFries, LargeCurlyFries, LargeSideCont, LargeSideCont, SmallCurlyFries, Side, noMask,
         &IMAGE_CONT_SIDESFRONT_LG},
        {LargeChocolateSundae, LargeChocolateSundae, LargeSundaeCont, LargeSundaeCont, SmallChocolateSundae, Sundae,
         &IMAGE_CONT_SUNDAEBACK_LG, &IMAGE_CONT_SUNDAEFRONT_LG},
        {SmallStrawberrySundae, SmallStrawberrySundae, SmallSundaeCont, SmallSundaeCont, SmallStrawberrySundae, Sundae,
         &IMAGE_CONT_SUNDAEBACK_SM, &IMAGE_CONT_SUNDAEFRONT_SM},
        {LargeCola, LargeCola, LargeDrinkCont, LargeDrinkCont, SmallCola, Drink, &IMAGE_CONT_DRINKBACK_LG,
         &IMAGE_CONT_DRINKFRONT_LG},
        {LargeLemonLimeSoda, LargeLemonLimeSoda, LargeDrinkCont, LargeDrinkCont, SmallLemonLimeSoda, Drink,
         &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
        // Types that are no prepared type are their own simplest type.
        {Bacon, Bacon, Bacon, Bacon, Bacon, None, noMask, noMask},
        {ItemType_None, ItemType_None, ItemType_None, ItemType_None, ItemType_None, None, noMask, noMask},
        {CheeseMelt, CheeseMelt, CheeseMelt, CheeseMelt, CheeseMelt, None, noMask, noMask},
        {GreenOnions, GreenOnions, GreenOnions, GreenOnions, GreenOnions, None, noMask, noMask},
        {SnackTray, SnackTray, SnackTray, SnackTray, SnackTray, None, noMask, &IMAGE_FOOD_SnackTrayFront},
        {Glass, Glass, Glass, Glass, Glass, None, &IMAGE_GLASS_BACK, &IMAGE_GLASS_FRONT},
        {Bowl, Bowl, Bowl, Bowl, Bowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
        // The containers, and the group edges.
        {Carrot, Carrot, Carrot, Carrot, Carrot, None, noMask, noMask},
        {SmallDrinkCont, SmallDrinkCont, SmallDrinkCont, SmallDrinkCont, SmallDrinkCont, Container,
         &IMAGE_CONT_DRINKBACK_SM, &IMAGE_CONT_DRINKFRONT_SM},
        {LargeDrinkCont, LargeDrinkCont, LargeDrinkCont, LargeDrinkCont, SmallDrinkCont, Container,
         &IMAGE_CONT_DRINKBACK_LG, &IMAGE_CONT_DRINKFRONT_LG},
        {LargeSideCont, LargeSideCont, LargeSideCont, LargeSideCont, SmallSideCont, Container, noMask,
         &IMAGE_CONT_SIDESFRONT_LG},
        {LargeSundaeCont, LargeSundaeCont, LargeSundaeCont, LargeSundaeCont, SmallSundaeCont, Container,
         &IMAGE_CONT_SUNDAEBACK_LG, &IMAGE_CONT_SUNDAEFRONT_LG},
        {Treat, Treat, Treat, Treat, Treat, None, noMask, noMask},
        {ItemType_Unused91, ItemType_Unused91, ItemType_Unused91, ItemType_Unused91, ItemType_Unused91, None, noMask,
         noMask},
        {MilkBowl, MilkBowl, Bowl, Bowl, MilkBowl, None, &IMAGE_BOWL_BACK, &IMAGE_BOWL_FRONT},
    };
    // GetContainerType is expected to agree with GetSimplestType in every row. Masks are compared
    // by address, after the fixture's swap.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(GetItemTypeName(c.type)) + " in " + GetItemTypeName(c.context));
        // The context decides the walk: SmallVanillaShakePre walked from itself reaches
        // SmallDrinkCont, but from SmallVanillaColaFloat it reaches SmallCola.
        EXPECT_EQ(GetSimplerType(c.type, c.context), c.simpler);
        EXPECT_EQ(GetSimplestType(c.type), c.simplest);
        EXPECT_EQ(GetContainerType(c.type), c.simplest);
        EXPECT_EQ(GetSmallVersion(c.type), c.small);
        EXPECT_EQ(Groups(c.type), c.groups);
        EXPECT_EQ(GetBackMaskImage(c.type), c.back == nullptr ? nullptr : *c.back);
        EXPECT_EQ(GetFrontMaskImage(c.type), c.front == nullptr ? nullptr : *c.front);
    }
}

TEST_F(ItemTypeRelations, SmallVersionsAndGroupsOverTheWholeRange) {
    for (int value = 0; value < ItemType_Count; ++value) {
        const ItemType type = static_cast<ItemType>(value);
        SCOPED_TRACE(value);
        // The large prepared types are the odd values from 93 to 123, and each maps one down: 95
        // gives 94.
        const bool largePrepared = value >= 93 && value <= 123 && value % 2 == 1;
        // The large containers 20, 22 and 24 map to 19, 21 and 23.
        const bool largeContainer = value == 20 || value == 22 || value == 24;
        EXPECT_EQ(GetSmallVersion(type), largePrepared || largeContainer ? value - 1 : value);
        // Each group is one range; no type is in two.
        const unsigned groups = Groups(type);
        // A mask with one bit set passes groups & (groups - 1) == 0, while 6 (Drink and Side)
        // would fail.
        EXPECT_TRUE(groups == 0 || (groups & (groups - 1)) == 0);
        // Groups are non-empty exactly on 19 to 24, 92 to 97 and 100 to 123, so 98 and 99 are in
        // no group.
        EXPECT_EQ(groups != 0,
                  (value >= 19 && value <= 24) || (value >= 92 && value <= 97) || (value >= 100 && value <= 123));
        // Outside the prepared types every walk stays where it began.
        if (value < 92 || value > 152)
            EXPECT_EQ(GetSimplestType(type), type);
        else
            EXPECT_NE(GetSimplestType(type), type);
    }
}

TEST(ItemTypeRelationsLetters, SaladToppingsByLetter) {
    const struct {
        char letter;
        ItemType type;
    } cases[] = {
        {'c', Croutons}, {'l', Lettuce},       {'o', Onions},        {'t', Tomato},
        {'v', Olives},   {'L', ItemType_None}, {'x', ItemType_None}, {'\0', ItemType_None},
    };
    // Lookup is case-sensitive: 'l' gives Lettuce but 'L' gives none, and unknown letters and '\0'
    // give none too.
    for (const auto& c : cases)
        EXPECT_EQ(GetSaladIngredientByLetter(c.letter), c.type) << c.letter;
}

TEST(ItemTypeRelationsPlacing, DefaultPlacingComesFromTheTypesRecord) {
    // static keeps this table of ItemType_Count records off the stack and alive for as long as
    // gItemInfo points at it.
    static ItemInfo records[ItemType_Count];
    records[Bacon].mLayer = 3;
    records[Bacon].mHeight = 7;
    records[Bacon].mOriginX = 11;
    records[Bacon].mOriginY = 12;
    records[Bacon].mAdjustX = -4;
    records[Bacon].mAdjustY = 5;
    // gItemInfo is swapped for this table and put back at the end. A failed EXPECT does not stop
    // the test, so the restore still runs.
    ItemInfo* const saved = gItemInfo;
    gItemInfo = records;
    EXPECT_EQ(GetLayer(Bacon), 3);
    EXPECT_EQ(GetItemDY(Bacon), 7);
    EXPECT_EQ(GetItemOrigin(Bacon), TPoint<int>(11, 12));
    EXPECT_EQ(GetItemAdjust(Bacon), TPoint<int>(-4, 5));
    // Cheese's record is left untouched, so its origin reads (0, 0).
    EXPECT_EQ(GetItemOrigin(Cheese), TPoint<int>(0, 0));
    gItemInfo = saved;
}
