/*
 * Tests the per-dish item counter and its ingredient maps against the data CommonInit loads once
 * for the suite. A counter is built over a dish's map and filled by repeated IncCount calls from a
 * "Name:N" string. The main table then runs one action of counter C against counter O and compares
 * C's count row, total, check row, check total, missing type and unused piece. Both counters call
 * InitCheck before the action, and the expectations show that this starts each check row as a copy
 * of its counts. Later tests cover a check row that was never filled, the pieces still needed,
 * each dish map's slot layout and a map built by hand.
 */
#include "game/items/ItemCounter.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemRecipe.h"
#include "game/items/ItemTypes.h"
#include "game/levels/ItemInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace Tolo;

namespace {

// The whole suite relies on CommonInit running once before its first test, so the type names and
// the ingredient maps are ready for every case.
class ItemCounterTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CommonInit(); }
};

// A name that does not resolve is flagged as a non-fatal failure and ItemType_None is still
// returned, so the case goes on and reports its other mismatches.
ItemType Named(const std::string& name) {
    const ItemType type = GetItemTypeByName(name);
    EXPECT_NE(type, ItemType_None) << "no type is named " << name;
    return type;
}

// "Name:N,Name:N" (empty for none), in the harness's form.
std::vector<std::pair<ItemType, int>> ParseCounts(const std::string& text) {
    std::vector<std::pair<ItemType, int>> counts;
    std::stringstream in(text);
    std::string piece;
    // Each comma-separated piece is split at its first colon, so "BeefPatty:2" gives (BeefPatty,
    // 2). An empty string yields no piece and therefore no pairs.
    while (std::getline(in, piece, ',')) {
        const size_t colon = piece.find(':');
        // A piece without a colon makes find return npos, and npos + 1 wraps to 0. The substr then
        // holds the whole piece, and stoi is handed the name itself.
        counts.emplace_back(Named(piece.substr(0, colon)), std::stoi(piece.substr(colon + 1)));
    }
    return counts;
}

// The map is dereferenced unchecked, so dishType must have an ingredient map. Counts are added one
// IncCount at a time, so "BeefPatty:2" increments twice and a count of zero or less adds nothing.
ItemCounter MakeCounter(ItemType dishType, const std::string& counts) {
    ItemCounter counter(*GetIngredientMap(dishType));
    for (const auto& [type, count] : ParseCounts(counts))
        for (int i = 0; i < count; ++i)
            counter.IncCount(type);
    return counter;
}

// Gives the same string as a type-to-count map to compare with NonZero. If a type is listed twice,
// its last count wins.
std::map<ItemType, int> Expected(const std::string& counts) {
    std::map<ItemType, int> expected;
    for (const auto& [type, count] : ParseCounts(counts))
        expected[type] = count;
    return expected;
}

// The slots of a row that are not 0, by type.
std::map<ItemType, int> NonZero(const ItemCounter& counter, const std::vector<int>& row) {
    std::map<ItemType, int> found;
    // Each slot index is mapped back to its type through the counter's map, so rows compare by
    // type. Zero slots are dropped, just as Expected simply omits absent types.
    for (size_t slot = 0; slot < row.size(); ++slot)
        if (row[slot] != 0)
            found[counter.GetMap().mSlotTypes[slot]] = row[slot];
    return found;
}

using Act = std::function<bool(ItemCounter& c, ItemCounter& o)>;

// One row of the main table holds the map and starting counts of C and O, the action, and what the
// action returns. It also holds C's rows, totals, missing type and GetUnusedPiece result
// afterwards, with the rows in the ParseCounts form.
struct CounterCase {
    const char* mName;
    // Counter C, which acts, and counter O, which it is tested against; both InitCheck'ed.
    ItemType mMapC;
    const char* mCountsC;
    ItemType mMapO;
    const char* mCountsO;
    Act mAct;
    // C afterwards.
    bool mResult;
    const char* mCounts;
    int mTotal;
    const char* mCheck;
    int mCheckTotal;
    ItemType mMissing;
    ItemType mUnused;
};

// Fixes the force flag so a row can name the action. C's check row is the pool that gets used up
// against O.
Act CanUse(bool force) {
    return [force](ItemCounter& c, ItemCounter& o) { return c.CanUse(o, force); };
}

// ConvertCheckItems takes an array of from/to pairs and its length, so one pair is passed as an
// array of one.
bool Convert(ItemCounter& c, ItemType from, ItemType to) {
    const std::pair<ItemType, ItemType> pair(from, to);
    return c.ConvertCheckItems(&pair, 1);
}

// The cases show that CheckComplete wants exactly these pieces: a bun and a patty pass, while an
// extra cheese, or a second bun in place of the patty, fails.
bool CompleteFor(const ItemCounter& c) {
    ItemRecipe recipe(Sandwich);
    recipe.AddType(BottomBun);
    recipe.AddType(BeefPatty);
    return recipe.CheckComplete(c);
}

// Short name for "no type" in the missing and unused columns.
constexpr ItemType kNone = ItemType_None;

} // namespace

TEST_F(ItemCounterTest, OperationsLeaveTheCountsAndTheCheckRowAsTheRulesSay) {
    // These arrays outlive the table, so the lambdas capture them by reference. Each is passed
    // together with its element count.
    const ItemType bunAndCheese[] = {BottomBun, Cheese};
    const ItemType patty[] = {BeefPatty};
    const ItemType cheese[] = {Cheese};
    const CounterCase cases[] = {
        {"a type without a slot reads 0 and is not counted", Sandwich, "BottomBun:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) {
             // Pancake has no slot in the sandwich map, and -1 and ItemType_Count lie outside the
             // type range. All three increments are ignored, so the total stays 1.
             c.IncCount(Pancake);
             c.IncCount(ItemType(-1));
             c.IncCount(ItemType_Count);
             return c.GetCount(Pancake) == 0 && c.GetCount(ItemType_Count) == 0;
         },
         true, "BottomBun:1", 1, "BottomBun:1", 1, kNone, BottomBun},
        {"a count may go below 0", Sandwich, "", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) {
             // Decrementing a zero count gives -1 for both the slot and the total, while the check
             // row stays empty.
             c.DecCount(Cheese);
             return true;
         },
         true, "Cheese:-1", -1, "", 0, kNone, kNone},
        {"two patties are multiples", Sandwich, "BottomBun:1,BeefPatty:2", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return c.HasMultiples(); }, true, "BottomBun:1,BeefPatty:2", 3,
         "BottomBun:1,BeefPatty:2", 3, kNone, BottomBun},
        {"multiples of a list without the patty", Sandwich, "BottomBun:1,BeefPatty:2", Sandwich, "",
         [&](ItemCounter& c, ItemCounter&) { return c.HasMultiplesOfType(bunAndCheese, 2); }, false,
         "BottomBun:1,BeefPatty:2", 3, "BottomBun:1,BeefPatty:2", 3, kNone, BottomBun},
        {"multiples of a list with the patty", Sandwich, "BottomBun:1,BeefPatty:2", Sandwich, "",
         [&](ItemCounter& c, ItemCounter&) { return c.HasMultiplesOfType(patty, 1); }, true,
         "BottomBun:1,BeefPatty:2", 3, "BottomBun:1,BeefPatty:2", 3, kNone, BottomBun},
        {"multiples except the patty", Sandwich, "BottomBun:1,BeefPatty:2", Sandwich, "",
         [&](ItemCounter& c, ItemCounter&) { return c.HasMultiplesExceptOfTypes(patty, 1); }, false,
         "BottomBun:1,BeefPatty:2", 3, "BottomBun:1,BeefPatty:2", 3, kNone, BottomBun},
        {"multiples except the cheese", Sandwich, "BottomBun:1,BeefPatty:2", Sandwich, "",
         [&](ItemCounter& c, ItemCounter&) { return c.HasMultiplesExceptOfTypes(cheese, 1); }, true,
         "BottomBun:1,BeefPatty:2", 3, "BottomBun:1,BeefPatty:2", 3, kNone, BottomBun},

        // CanUse over one map.
        {"the pieces supply a smaller sandwich and are taken", Sandwich, "BottomBun:1,BeefPatty:2", Sandwich,
         "BottomBun:1,BeefPatty:1", CanUse(false), true, "BottomBun:1,BeefPatty:2", 3, "BeefPatty:1", 1, kNone,
         BeefPatty},
        {"without force a larger total fails before any slot", Sandwich, "BeefPatty:1", Sandwich,
         "BottomBun:1,BeefPatty:1", CanUse(false), false, "BeefPatty:1", 1, "BeefPatty:1", 1, kNone, BeefPatty},
        {"with force the walk names the first type short", Sandwich, "BeefPatty:1", Sandwich,
         "BottomBun:1,BeefPatty:1", CanUse(true), false, "BeefPatty:1", 1, "BeefPatty:1", 1, BottomBun, BeefPatty},
        {"a type short after one that fits takes nothing", Sandwich, "BottomBun:2", Sandwich, "BottomBun:1,BeefPatty:1",
         CanUse(false), false, "BottomBun:2", 2, "BottomBun:2", 2, BeefPatty, BottomBun},
        {"one pool serves several tests until it runs out", Sandwich, "BeefPatty:2", Sandwich, "BeefPatty:1",
         [](ItemCounter& c, ItemCounter& o) { return c.CanUse(o, false) && c.CanUse(o, false) && !c.CanUse(o, false); },
         true, "BeefPatty:2", 2, "", 0, kNone, kNone},

        // CanUse across maps: pieces are matched by type.
        {"a snack cannot supply a bun, even with force", Snack, "", Sandwich, "BottomBun:1", CanUse(true), false, "", 0,
         "", 0, BottomBun, kNone},
        {"ketchup from a sandwich supplies a snack's", Sandwich, "Cheese:1,Ketchup:1", Snack, "Ketchup:1",
         CanUse(false), true, "Cheese:1,Ketchup:1", 2, "Cheese:1", 1, kNone, Cheese},
        {"too little ketchup across maps", Sandwich, "Ketchup:1", Snack, "Ketchup:2", CanUse(true), false, "Ketchup:1",
         1, "Ketchup:1", 1, Ketchup, Ketchup},

        // AddCounter.
        {"a sandwich onto a sandwich merges the counts", Sandwich, "BottomBun:1", Sandwich, "BottomBun:1,Cheese:1",
         [](ItemCounter& c, ItemCounter& o) { return c.AddCounter(o); }, true, "BottomBun:2,Cheese:1", 3, "BottomBun:1",
         1, kNone, BottomBun},
        {"a partial add across maps is kept", BreakfastSandwich, "", Sandwich, "Cheese:1,TopBun:1",
         [](ItemCounter& c, ItemCounter& o) { return c.AddCounter(o); }, false, "Cheese:1", 1, "", 0, kNone, kNone},

        // ConvertCheckItems.
        {"a dry oatmeal bowl counts as one with milk", Cereal, "OatmealBowl:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return Convert(c, OatmealBowl, OatmealMilkBowl); }, true, "OatmealBowl:1",
         1, "OatmealMilkBowl:1", 1, kNone, OatmealMilkBowl},
        {"a second conversion has nothing to move", Cereal, "OatmealBowl:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) {
             // The first conversion moves the only dry bowl in the check row to the milk bowl's
             // slot, so the second finds nothing to move and returns false.
             Convert(c, OatmealBowl, OatmealMilkBowl);
             return Convert(c, OatmealBowl, OatmealMilkBowl);
         },
         false, "OatmealBowl:1", 1, "OatmealMilkBowl:1", 1, kNone, OatmealMilkBowl},
        {"a conversion replaces the target's count", Cereal, "OatmealMilkBowl:2,OatmealBowl:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return Convert(c, OatmealBowl, OatmealMilkBowl); }, true,
         "OatmealMilkBowl:2,OatmealBowl:1", 3, "OatmealMilkBowl:1", 3, kNone, OatmealMilkBowl},
        {"a conversion to a type without a slot moves nothing", Cereal, "OatmealBowl:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return Convert(c, OatmealBowl, FlakesMilkBowl); }, false, "OatmealBowl:1",
         1, "OatmealBowl:1", 1, kNone, OatmealBowl},

        // The check row's other uses share its storage.
        {"a snapshot overwrites what a test left", Sandwich, "BottomBun:1,BeefPatty:2", Sandwich,
         "BottomBun:1,BeefPatty:1",
         [](ItemCounter& c, ItemCounter& o) {
             // The test leaves C's check row at one patty. MakeSnapshot then copies the counts
             // over it, and RestoreSnapshot copies them back over the counts, so the cheese added
             // in between is gone and both rows read bun and two patties.
             c.CanUse(o, false);
             c.MakeSnapshot();
             c.IncCount(Cheese);
             c.RestoreSnapshot();
             return true;
         },
         true, "BottomBun:1,BeefPatty:2", 3, "BottomBun:1,BeefPatty:2", 3, kNone, BottomBun},
        {"numbering equal children", Sandwich, "BeefPatty:2", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) {
             // Once the check row is cleared, each IncCheckCount returns the new check count of
             // its type, so equal children are numbered 1 and 2. Pancake has no slot and gets 0
             // without touching the row.
             c.ClearCheck();
             return c.IncCheckCount(BeefPatty) == 1 && c.IncCheckCount(BeefPatty) == 2 && c.IncCheckCount(Pancake) == 0;
         },
         true, "BeefPatty:2", 2, "BeefPatty:2", 2, kNone, BeefPatty},
        {"clearing the items keeps the check row", Sandwich, "BottomBun:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) {
             // Only the count row and its total are emptied; the check row still holds what
             // InitCheck copied.
             c.ClearItems();
             return true;
         },
         true, "", 0, "BottomBun:1", 1, kNone, BottomBun},

        // IsEqual.
        {"the same counts added in another order are equal", Sandwich, "BottomBun:1,BeefPatty:1", Sandwich,
         "BeefPatty:1,BottomBun:1", [](ItemCounter& c, ItemCounter& o) { return c.IsEqual(o); }, true,
         "BottomBun:1,BeefPatty:1", 2, "BottomBun:1,BeefPatty:1", 2, kNone, BottomBun},
        {"other counts are not equal", Sandwich, "BottomBun:1,BeefPatty:1", Sandwich, "BottomBun:1,BeefPatty:2",
         [](ItemCounter& c, ItemCounter& o) { return c.IsEqual(o); }, false, "BottomBun:1,BeefPatty:1", 2,
         "BottomBun:1,BeefPatty:1", 2, kNone, BottomBun},
        {"empty counters over other maps are not equal", Snack, "", Sandwich, "",
         [](ItemCounter& c, ItemCounter& o) { return c.IsEqual(o); }, false, "", 0, "", 0, kNone, kNone},

        // IsFood.
        {"syrup is no food on a breakfast plate", Breakfast, "", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return c.GetMap().IsFood(Syrup); }, false, "", 0, "", 0, kNone, kNone},
        {"a pancake is food", Breakfast, "", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return c.GetMap().IsFood(Pancake); }, true, "", 0, "", 0, kNone, kNone},
        {"bread has no slot on a breakfast plate", Breakfast, "", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return c.GetMap().IsFood(Bread); }, false, "", 0, "", 0, kNone, kNone},

        // ItemRecipe of bun and patty.
        {"one bun and one patty complete the recipe", Sandwich, "BottomBun:1,BeefPatty:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return CompleteFor(c); }, true, "BottomBun:1,BeefPatty:1", 2,
         "BottomBun:1,BeefPatty:1", 2, kNone, BottomBun},
        {"an extra cheese spoils it", Sandwich, "BottomBun:1,BeefPatty:1,Cheese:1", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return CompleteFor(c); }, false, "BottomBun:1,BeefPatty:1,Cheese:1", 3,
         "BottomBun:1,BeefPatty:1,Cheese:1", 3, kNone, BottomBun},
        {"two buns have the right total but no patty", Sandwich, "BottomBun:2", Sandwich, "",
         [](ItemCounter& c, ItemCounter&) { return CompleteFor(c); }, false, "BottomBun:2", 2, "BottomBun:2", 2, kNone,
         BottomBun},
    };
    // Every case builds fresh counters, so no case sees another's changes, and both counters run
    // InitCheck before the action.
    for (const CounterCase& test : cases) {
        SCOPED_TRACE(test.mName);
        ItemCounter c = MakeCounter(test.mMapC, test.mCountsC);
        ItemCounter o = MakeCounter(test.mMapO, test.mCountsO);
        c.InitCheck();
        o.InitCheck();
        EXPECT_EQ(test.mAct(c, o), test.mResult);
        // Rows are compared as maps of their nonzero slots, so slot order is ignored and a zero
        // count matches an absent entry.
        EXPECT_EQ(NonZero(c, c.mCounts), Expected(test.mCounts));
        EXPECT_EQ(c.mTotal, test.mTotal);
        EXPECT_EQ(NonZero(c, c.mCheckCounts), Expected(test.mCheck));
        EXPECT_EQ(c.mCheckTotal, test.mCheckTotal);
        EXPECT_EQ(c.mMissingType, test.mMissing);
        // Across these rows, the unused piece is the first slot type in map order with a nonzero
        // check count, and kNone when the check row is all zeros.
        EXPECT_EQ(c.GetUnusedPiece(), test.mUnused);
    }
}

// Neither counter ever calls InitCheck, so both check rows start out as zeros while C counts a
// bun.
TEST_F(ItemCounterTest, ACheckRowNeverFilledReadsAsZeros) {
    ItemCounter c = MakeCounter(Sandwich, "BottomBun:1");
    const ItemCounter o = MakeCounter(Snack, "Ketchup:1");
    // An unfilled check row leaves no unused piece, even though the count row has a bun.
    EXPECT_EQ(c.GetUnusedPiece(), ItemType_None);
    // The conversion looks only at the check row, where the bun has no count, so nothing moves.
    EXPECT_FALSE(Convert(c, BottomBun, TopBun));
    ItemTypeCountMap needed;
    EXPECT_FALSE(c.AddToItemTypeCountMap(needed));
    EXPECT_TRUE(c.CanUse(o, false)); // o's check row is empty too
    // IncCheckCount still works on the zero row and starts the cheese at 1.
    EXPECT_EQ(c.IncCheckCount(Cheese), 1);
    EXPECT_EQ(NonZero(c, c.mCheckCounts), Expected("Cheese:1"));
    // RestoreSnapshot copies the check row over the counts, so the bun is lost and only the cheese
    // remains.
    c.RestoreSnapshot();
    EXPECT_EQ(NonZero(c, c.mCounts), Expected("Cheese:1"));
    // The count row keeps one entry per sandwich slot, which is eleven, even after the restore.
    EXPECT_EQ(c.mCounts.size(), 11u);
}

TEST_F(ItemCounterTest, StillNeededPiecesAddUpUnderTheirSimplestConveyorType) {
    // A record has the flag unless the item file clears it.
    static ItemInfo records[ItemType_Count];
    // Only the plate loses the conveyor flag, so every other type in the dinner map counts as a
    // conveyor type.
    records[PlateEntree].mConveyor = false;
    // The global table is swapped for the local one and put back at the end, so later tests see
    // the records CommonInit loaded.
    ItemInfo* const saved = gItemInfo;
    gItemInfo = records;

    // Boiled carrots and peas are made from the raw ones; the plate has no conveyor flag.
    ItemCounter plate = MakeCounter(Dinner, "PlateEntree:1,CarrotsBoiled:2,CarrotsRaw:1,PeasBoiled:1");
    plate.InitCheck();
    // The sum is added on top of the existing entry. Two boiled carrots, one raw carrot and the
    // raw carrot already present make four raw carrots. The boiled peas become one raw pea, and
    // the unflagged plate is left out.
    ItemTypeCountMap needed{{CarrotsRaw, 1}};
    EXPECT_TRUE(plate.AddToItemTypeCountMap(needed));
    EXPECT_EQ(needed, (ItemTypeCountMap{{CarrotsRaw, 4}, {PeasRaw, 1}}));

    // A plate alone has only the unflagged piece, so nothing is added, the map stays empty and the
    // call returns false.
    ItemCounter bare = MakeCounter(Dinner, "PlateEntree:1");
    bare.InitCheck();
    ItemTypeCountMap untouched;
    EXPECT_FALSE(bare.AddToItemTypeCountMap(untouched));
    EXPECT_TRUE(untouched.empty());

    gItemInfo = saved;
}

TEST_F(ItemCounterTest, TheDishMapsHoldTheirSlotsInOrder) {
    // Each row gives the number cast to ItemType that looks the map up, the slot count, the slot
    // type names in slot order, and the names of the slots that are not food. Both name lists are
    // split on whitespace.
    const struct {
        const char* mClass;
        int mDishType;
        int mNumSlots;
        const char* mSlots;
        const char* mNonFood;
    } cases[] = {
        {"BreakfastItem", 246, 16,
         "PlateEntree Hashbrown HomeFries EggFried SausageLink SausagePatty Bacon Waffle Pancake Butter Syrup "
         "WhipCream "
         "Sugar Apples Blueberries Strawberries",
         "PlateEntree Butter Syrup WhipCream Sugar Apples Blueberries Strawberries"},
        {"BreakfastSandwichItem", 247, 7,
         "EnglishMuffinRaw EnglishMuffinTopRaw EggFried Bacon Cheese SausagePatty Lettuce",
         "EnglishMuffinRaw EnglishMuffinTopRaw Bacon Cheese"},
        {"BreakfastSideItem", 248, 10,
         "PlateEntree Toast EnglishMuffin Donut Butter Jam Sugar Sprinkles HotFudge Cheese",
         "PlateEntree Butter Jam Sugar Sprinkles HotFudge"},
        {"CerealItem", 249, 5, "OatmealMilkBowl Apples Blueberries Strawberries OatmealBowl", ""},
        {"ClownPlate", 250, 6, "PlateEntree SplitTopRoll Cornbread Kaiserroll Phouseroll Onions", ""},
        {"DessertItem", 251, 10,
         "PlateEntree ApplePie CarrotCake CheeseCake CherryPie ChocolateCake StrawberryCake WhipCream Blueberries "
         "Strawberries",
         ""},
        {"DinnerItem", 252, 30,
         "PlateEntree SplitTopRoll Cornbread Kaiserroll Phouseroll TomatoSauce DinnerCheese CarrotsRaw CarrotsBoiled "
         "PeasRaw PeasBoiled ChickenGrilled HamGrilled RibSteakGrilled SteakGrilled SalmonGrilled PotatoBaked "
         "PotatoMashed PastaBoiled ChickenStrip Shrimp Lasagna Meatloaf Parsley CornCob SteakFries BaconBits "
         "GreenOnions Gravy WhipCream",
         ""},
        {"FryItem", 253, 11,
         "SmallSideCont LargeSideCont SmallFries SmallOnionRings SmallCurlyFries LargeFries LargeOnionRings "
         "LargeCurlyFries Ketchup Mustard Ranch",
         ""},
        {"MugItem", 255, 2, "HotChocolate WhipCream", ""},
        {"PizzaItem", 256, 9,
         "PizzaDough DinnerCheese TomatoSauce GreenPeppers Mushrooms Olives Pepperoni Ranch WhipCream", ""},
        {"SaladItem", 258, 14,
         "Lettuce Tomato Onions Olives Croutons GreenPeppers Mushrooms DinnerCheese BaconBits GreenOnions Bowl Ketchup "
         "Mustard Ranch",
         ""},
        {"SandwichItem", 257, 11,
         "BottomBun BeefPatty ChickenPatty Cheese Lettuce Tomato Bacon TopBun Ketchup Mustard Ranch", ""},
        {"SnackItem", 259, 16,
         "SnackTray ChickenNugget ChickenWing Celery Carrot SmallFries SmallOnionRings SmallCurlyFries SnackToy "
         "Ketchup "
         "Mustard Ranch SnackTrayFront SnackDipKetchup SnackDipMustard SnackDipRanch",
         ""},
        {"SoupItem", 260, 7, "ChickenSoup PotatoSoup TomatoSoup DinnerCheese BaconBits GreenOnions WhipCream", ""},
        {"SundaeItem", 261, 12,
         "SmallVanillaSundae LargeVanillaSundae SmallChocolateSundae LargeChocolateSundae SmallStrawberrySundae "
         "LargeStrawberrySundae Cherry Sprinkles HotFudge Ketchup Mustard Ranch",
         ""},
        {"ToasterItem", 262, 4, "Bread EnglishMuffinRaw HashbrownRaw WaffleRaw", ""},
    };
    // Collects each map found, so that the sixteen rows can be checked to reach sixteen different
    // maps.
    std::set<const ItemCounterMap*> distinct;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mClass);
        const ItemCounterMap* map = GetIngredientMap(ItemType(test.mDishType));
        ASSERT_NE(map, nullptr);
        distinct.insert(map);
        std::vector<ItemType> slots;
        std::istringstream slotNames(test.mSlots);
        for (std::string name; slotNames >> name;)
            slots.push_back(Named(name));
        std::set<ItemType> nonFood;
        std::istringstream nonFoodNames(test.mNonFood);
        for (std::string name; nonFoodNames >> name;)
            nonFood.insert(Named(name));

        EXPECT_EQ(map->GetNumSlots(), test.mNumSlots);
        EXPECT_EQ(map->mSlotTypes, slots);
        // This suite runs only CommonInit, and every one of these maps has an empty insert list.
        EXPECT_TRUE(map->mComplexInserts.empty());
        // Every type in range is checked in both directions. Its slot must be its index in the
        // list, or -1 when it is absent, and it is food only when it has a slot and is missing
        // from the non-food list.
        for (int type = 0; type < ItemType_Count; ++type) {
            const auto at = std::find(slots.begin(), slots.end(), ItemType(type));
            const int slot = at == slots.end() ? -1 : static_cast<int>(at - slots.begin());
            EXPECT_EQ(map->mSlotByType[type], slot) << "type " << type;
            EXPECT_EQ(map->IsFood(ItemType(type)), slot != -1 && nonFood.count(ItemType(type)) == 0) << "type " << type;
        }
    }
    EXPECT_EQ(distinct.size(), 16u);
    // ItemType_Group shares the sandwich's map. The listed plain types, the sampler, None,
    // Butter_Sugar and the out-of-range Count get no map.
    EXPECT_EQ(GetIngredientMap(ItemType_Group), GetIngredientMap(Sandwich));
    for (ItemType other : {BottomBun, ItemType_Sampler, ItemType_None, Butter_Sugar, ItemType_Count})
        EXPECT_EQ(GetIngredientMap(other), nullptr) << other;
}

TEST_F(ItemCounterTest, AMapGivesEachTypeOneSlot) {
    // The repeated Cheese and the out-of-range -1 and ItemType_Count take no slot, so the three
    // remaining types fill slots 0 to 2 in the order first seen.
    const ItemType types[] = {Cheese, Bacon, Cheese, ItemType(-1), ItemType_Count, Lettuce};
    // Pancake is in the non-food list but not among the types, so it gets neither a slot nor a
    // food flag. Bacon is the only slot marked non-food.
    const ItemType nonFood[] = {Bacon, Pancake};
    ItemCounterMap map(types, 6, nonFood, 2);
    EXPECT_EQ(map.mSlotTypes, (std::vector<ItemType>{Cheese, Bacon, Lettuce}));
    EXPECT_EQ(map.mIsFood, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(map.GetSlot(Lettuce), 2);
    EXPECT_EQ(map.GetSlot(Pancake), -1);
    // The insert list starts empty and is a plain vector. Pushing a type makes it allowed, and
    // every other type stays refused.
    EXPECT_FALSE(map.IsAllowedComplexInsert(Snack));
    map.mComplexInserts.push_back(Snack);
    EXPECT_TRUE(map.IsAllowedComplexInsert(Snack));
    EXPECT_FALSE(map.IsAllowedComplexInsert(Sandwich));
}
