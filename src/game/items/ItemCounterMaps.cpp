/*
 * Holds the ingredient data of every dish class as constant lists and turns them into one table of
 * ItemCounterMap objects on first request. Each row pairs a dish type with its slot list and an
 * optional non-food list. The builder walks the rows in order, so map i belongs to row i.
 * GetIngredientMap finds a dish's row by linear search and returns the map at the same index.
 */
#include "game/items/ItemCounterMaps.h"

#include "game/items/ItemCounterMap.h"

#include <cstddef>

namespace Tolo {

namespace {

// Element count of a fixed array as an int, taken from the array's type so that editing a list
// cannot leave its count stale.
template <typename T, size_t N>
constexpr int Count(const T (&)[N]) {
    return static_cast<int>(N);
}

// Slots in counting order; every slot is food unless listed as non-food.
constexpr ItemType kBreakfastSlots[] = {PlateEntree, Hashbrown, HomeFries,   EggFried,    SausageLink, SausagePatty,
                                        Bacon,       Waffle,    Pancake,     Butter,      Syrup,       WhipCream,
                                        Sugar,       Apples,    Blueberries, Strawberries};
// Every entry here must also be in the slot list, since AddNonFood skips unmapped types; the eight
// left as food are the cooked pieces from Hashbrown to Pancake.
constexpr ItemType kBreakfastNonFood[] = {PlateEntree, Butter, Syrup,       WhipCream,
                                          Sugar,       Apples, Blueberries, Strawberries};
// Order sets the slot index: EnglishMuffinRaw gets slot 0 and Lettuce slot 6.
constexpr ItemType kBreakfastSandwichSlots[] = {EnglishMuffinRaw, EnglishMuffinTopRaw, EggFried, Bacon,
                                                Cheese,           SausagePatty,        Lettuce};
// Leaves EggFried, SausagePatty and Lettuce as the food of this map.
constexpr ItemType kBreakfastSandwichNonFood[] = {EnglishMuffinRaw, EnglishMuffinTopRaw, Bacon, Cheese};
constexpr ItemType kBreakfastSideSlots[] = {PlateEntree, Toast, EnglishMuffin, Donut,    Butter,
                                            Jam,         Sugar, Sprinkles,     HotFudge, Cheese};
// Toast, EnglishMuffin, Donut and Cheese stay food; the plate and the toppings do not.
constexpr ItemType kBreakfastSideNonFood[] = {PlateEntree, Butter, Jam, Sugar, Sprinkles, HotFudge};
// Rows without a non-food list count every slot as food.
constexpr ItemType kCerealSlots[] = {OatmealMilkBowl, Apples, Blueberries, Strawberries, OatmealBowl};
constexpr ItemType kClownPlateSlots[] = {PlateEntree, SplitTopRoll, Cornbread, Kaiserroll, Phouseroll, Onions};
constexpr ItemType kDessertSlots[] = {PlateEntree,   ApplePie,       CarrotCake, CheeseCake,  CherryPie,
                                      ChocolateCake, StrawberryCake, WhipCream,  Blueberries, Strawberries};
constexpr ItemType kDinnerSlots[] = {
    PlateEntree,   SplitTopRoll, Cornbread,   Kaiserroll,     Phouseroll, TomatoSauce,     DinnerCheese, CarrotsRaw,
    CarrotsBoiled, PeasRaw,      PeasBoiled,  ChickenGrilled, HamGrilled, RibSteakGrilled, SteakGrilled, SalmonGrilled,
    PotatoBaked,   PotatoMashed, PastaBoiled, ChickenStrip,   Shrimp,     Lasagna,         Meatloaf,     Parsley,
    CornCob,       SteakFries,   BaconBits,   GreenOnions,    Gravy,      WhipCream};
constexpr ItemType kFrySlots[] = {SmallSideCont, LargeSideCont,   SmallFries,      SmallOnionRings, SmallCurlyFries,
                                  LargeFries,    LargeOnionRings, LargeCurlyFries, Ketchup,         Mustard,
                                  Ranch};
constexpr ItemType kMugSlots[] = {HotChocolate, WhipCream};
constexpr ItemType kPizzaSlots[] = {PizzaDough, DinnerCheese, TomatoSauce, GreenPeppers, Mushrooms,
                                    Olives,     Pepperoni,    Ranch,       WhipCream};
constexpr ItemType kSaladSlots[] = {Lettuce,      Tomato,    Onions,      Olives, Croutons, GreenPeppers, Mushrooms,
                                    DinnerCheese, BaconBits, GreenOnions, Bowl,   Ketchup,  Mustard,      Ranch};
constexpr ItemType kSandwichSlots[] = {BottomBun, BeefPatty, ChickenPatty, Cheese,  Lettuce, Tomato,
                                       Bacon,     TopBun,    Ketchup,      Mustard, Ranch};
constexpr ItemType kSnackSlots[] = {
    SnackTray, ChickenNugget, ChickenWing, Celery, Carrot,         SmallFries,      SmallOnionRings, SmallCurlyFries,
    SnackToy,  Ketchup,       Mustard,     Ranch,  SnackTrayFront, SnackDipKetchup, SnackDipMustard, SnackDipRanch};
constexpr ItemType kSoupSlots[] = {ChickenSoup, PotatoSoup,  TomatoSoup, DinnerCheese,
                                   BaconBits,   GreenOnions, WhipCream};
constexpr ItemType kSundaeSlots[] = {SmallVanillaSundae,
                                     LargeVanillaSundae,
                                     SmallChocolateSundae,
                                     LargeChocolateSundae,
                                     SmallStrawberrySundae,
                                     LargeStrawberrySundae,
                                     Cherry,
                                     Sprinkles,
                                     HotFudge,
                                     Ketchup,
                                     Mustard,
                                     Ranch};
constexpr ItemType kToasterSlots[] = {Bread, EnglishMuffinRaw, HashbrownRaw, WaffleRaw};

// One dish class's source lists; a null non-food pointer with count 0 means all slots are food.
struct IngredientMapRow {
    ItemType mDishType;
    const ItemType* mSlots;
    int mNumSlots;
    const ItemType* mNonFood;
    int mNumNonFood;
};

// Constant data, so the table is complete even while other files' statics are being built.
constexpr IngredientMapRow kIngredientMapRows[] = {
    {Breakfast, kBreakfastSlots, Count(kBreakfastSlots), kBreakfastNonFood, Count(kBreakfastNonFood)},
    {BreakfastSandwich, kBreakfastSandwichSlots, Count(kBreakfastSandwichSlots), kBreakfastSandwichNonFood,
     Count(kBreakfastSandwichNonFood)},
    {BreakfastSide, kBreakfastSideSlots, Count(kBreakfastSideSlots), kBreakfastSideNonFood,
     Count(kBreakfastSideNonFood)},
    {Cereal, kCerealSlots, Count(kCerealSlots), nullptr, 0},
    {ClownPlate, kClownPlateSlots, Count(kClownPlateSlots), nullptr, 0},
    {Dessert, kDessertSlots, Count(kDessertSlots), nullptr, 0},
    {Dinner, kDinnerSlots, Count(kDinnerSlots), nullptr, 0},
    {ItemType_Fry, kFrySlots, Count(kFrySlots), nullptr, 0},
    {ItemType_Mug, kMugSlots, Count(kMugSlots), nullptr, 0},
    {Pizza, kPizzaSlots, Count(kPizzaSlots), nullptr, 0},
    {Salad, kSaladSlots, Count(kSaladSlots), nullptr, 0},
    {Sandwich, kSandwichSlots, Count(kSandwichSlots), nullptr, 0},
    {Snack, kSnackSlots, Count(kSnackSlots), nullptr, 0},
    {Soup, kSoupSlots, Count(kSoupSlots), nullptr, 0},
    {ItemType_Sundae, kSundaeSlots, Count(kSundaeSlots), nullptr, 0},
    {ItemType_ToasterDish, kToasterSlots, Count(kToasterSlots), nullptr, 0},
};

// Sixteen, the number of rows and of built maps.
constexpr int kNumIngredientMaps = Count(kIngredientMapRows);

// The built maps, filled by a single constructor run so that all rows are done before any map is
// handed out.
struct IngredientMaps {
    IngredientMaps() {
        for (int i = 0; i < kNumIngredientMaps; ++i) {
            const IngredientMapRow& row = kIngredientMapRows[i];
            // A type repeated within one slot list would be ignored by AddItem, keeping the slot
            // count equal to the number of distinct types.
            mMaps[i].AddItems(row.mSlots, row.mNumSlots);
            // With a null list the count is 0, so the loop never reads the pointer.
            mMaps[i].AddNonFood(row.mNonFood, row.mNumNonFood);
        }
    }
    // An array rather than a vector: ItemCounterMap can be neither copied nor moved, and index i
    // matches row i.
    ItemCounterMap mMaps[kNumIngredientMaps];
};

} // namespace

// Returns a pointer into the function-local static, valid until exit, so callers may keep it.
ItemCounterMap* GetIngredientMap(ItemType dishType) {
    // Built on first use rather than as file statics: dishes, prototypes and counters made
    // while other files' statics are built would otherwise find them unbuilt.
    static IngredientMaps maps;
    // The group holds a sandwich's pieces.
    const ItemType mapType = dishType == ItemType_Group ? Sandwich : dishType;
    // Linear scan of sixteen rows; each dish type appears in one row only, so the first match is
    // the only one.
    for (int i = 0; i < kNumIngredientMaps; ++i)
        if (kIngredientMapRows[i].mDishType == mapType)
            return &maps.mMaps[i];
    // Any type without a row, raw ingredients included, gets null, so callers must check.
    return nullptr;
}

} // namespace Tolo
