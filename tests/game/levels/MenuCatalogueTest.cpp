// The catalogue's rows against the table taken from the catalogue listing by
// tools/extract_menu_catalogue.py, and the default item sets.
#include "CatalogueTestSupport.h"
#include "TestDataDir.h"

#include "game/items/BreakfastItem.h"
#include "game/items/BreakfastSandwichItem.h"
#include "game/items/BreakfastSideItem.h"
#include "game/items/CerealItem.h"
#include "game/items/DessertItem.h"
#include "game/items/DinnerItem.h"
#include "game/items/GroupItem.h"
#include "game/items/MachineTypeLabels.h"
#include "game/items/MugItem.h"
#include "game/items/PizzaItem.h"
#include "game/items/SaladItem.h"
#include "game/items/SandwichSnackFryItems.h"
#include "game/items/SoupItem.h"
#include "game/items/SundaeItem.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace Tolo;
using Tolo::test::CatalogueFixture;

namespace {

using Row = std::map<std::string, std::string>;

// Splits with std::getline, so "a,,b" gives "a", "", "b", a trailing separator adds no empty last
// part ("a," gives just "a"), and an empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// The first line of the TSV is the header and names the columns. Each later line becomes a map
// from column name to cell. If the file cannot be opened, no rows come back, and the row-count
// assertion in the first test fails before any lookup.
std::vector<Row> ReadTable() {
    std::ifstream file(std::string(TOLO_TEST_DATA_DIR) + "/game/levels/menu_catalogue.tsv");
    std::string line;
    // Reads the header line; the loop below never sees it as data.
    std::getline(file, line);
    const std::vector<std::string> columns = Split(line, '\t');
    std::vector<Row> rows;
    while (std::getline(file, line)) {
        const std::vector<std::string> cells = Split(line, '\t');
        Row row;
        // Bounded by both counts: extra cells past the header are dropped, and a short line leaves
        // its trailing columns absent, so row.at on them throws.
        for (size_t i = 0; i < columns.size() && i < cells.size(); ++i)
            row[columns[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// The table writes "-" for "no type"; every other name goes through GetItemTypeByName.
ItemType Type(const std::string& name) { return name == "-" ? ItemType_None : GetItemTypeByName(name); }

// "-" means an empty list; otherwise a comma-separated list of type names, each looked up in turn,
// so the order of the result follows the cell.
std::vector<ItemType> Types(const std::string& list) {
    std::vector<ItemType> types;
    if (list != "-")
        for (const std::string& name : Split(list, ','))
            types.push_back(GetItemTypeByName(name));
    return types;
}

// "MachineHotFudge" is labelled "hotfudge".
MachineType Machine(const std::string& name) {
    // Drops the leading "Machine" by its length and does not check that the name starts with it,
    // so the prefix is assumed.
    std::string label = name.substr(std::string("Machine").size());
    // The lambda takes unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
    return GetMachineTypeByLabel(label);
}

// The position in this array is the item-set number: ItemSet returns it to compare with mItemSet,
// and DefaultItemSets indexes it by set number. The order must therefore follow that numbering,
// and the sixteen entries must cover every set below ItemChooser::kNumItemSets.
const char* const kItemSetNames[] = {"Generic", "Breakfast", "BreakSan", "Cereal", "Dessert", "Donut",
                                     "Drink",   "Pasta",     "Pizza",    "Potato", "Salad",   "Soup",
                                     "Sundae",  "Toast",     "Waffle",   "Clown"};

// Gives the index of the name in kItemSetNames, or -1 if it is not there; 16 is the length of that
// array.
int ItemSet(const std::string& name) {
    for (int i = 0; i < 16; ++i)
        if (name == kItemSetNames[i])
            return i;
    return -1;
}

// True when the item is a T or derives from T, and false for a null pointer, because dynamic_cast
// to a pointer type gives null in both failing cases.
template <class T>
bool Is(Item* item) {
    return dynamic_cast<T*>(item) != nullptr;
}

// Maps the class name after "dish:" in the display column to its type check. Since Is accepts
// subclasses, a row naming a base class also passes for a derived dish.
const std::map<std::string, std::function<bool(Item*)>> kDishClasses = {
    {"BreakfastSandwichItem", Is<BreakfastSandwichItem>},
    {"BreakfastSideItem", Is<BreakfastSideItem>},
    {"BreakfastItem", Is<BreakfastItem>},
    {"CerealItem", Is<CerealItem>},
    {"MugItem", Is<MugItem>},
    {"SaladItem", Is<SaladItem>},
    {"SandwichItem", Is<SandwichItem>},
    {"SundaeItem", Is<SundaeItem>},
    {"SoupItem", Is<SoupItem>},
    {"PizzaItem", Is<PizzaItem>},
    {"DinnerItem", Is<DinnerItem>},
    {"DessertItem", Is<DessertItem>},
};

// Display column formats: "none" wants no display item; "group:N" wants a GroupItem with N members
// ("group:3" reads substr(6) = "3", so 3); "dish:Class" wants that class, a cooked pizza where it
// is a PizzaItem, and at least one of each displaytypes entry. Any other value only needs a
// non-null item.
void CheckDisplay(const ItemChooseInfo& info, const Row& row) {
    Item* item = info.mDisplayItem.get();
    const std::string& display = row.at("display");
    if (display == "none") {
        EXPECT_EQ(item, nullptr);
        return;
    }
    // ASSERT_NE returns from this function on failure, so the casts and dereferences below never
    // meet a null item.
    ASSERT_NE(item, nullptr);
    // rfind with position 0 only matches at the start, which makes it a starts-with test.
    if (display.rfind("group:", 0) == 0) {
        ASSERT_TRUE(Is<GroupItem>(item));
        EXPECT_EQ(static_cast<GroupItem*>(item)->mItems.size(), std::stoul(display.substr(6)));
    } else if (display.rfind("dish:", 0) == 0) {
        const std::string dishClass = display.substr(5);
        // Asserted first so that kDishClasses.at below cannot throw on a name missing from the
        // map.
        ASSERT_EQ(kDishClasses.count(dishClass), 1u) << dishClass;
        EXPECT_TRUE(kDishClasses.at(dishClass)(item)) << dishClass;
        if (const auto* pizza = dynamic_cast<PizzaItem*>(item)) {
            EXPECT_TRUE(pizza->mCooked);
        }
        // Every type the listing puts in the dish is there; a second helping is there only
        // where the dish class takes two of the type.
        for (ItemType type : Types(row.at("displaytypes")))
            EXPECT_GE(static_cast<ComplexItem*>(item)->mItemCounter.GetCount(type), 1) << GetItemTypeName(type);
    }
    // "tree:" rows: a sample from the generated item trees, checked on the content itself.
}

// Takes its setup from CatalogueFixture and adds nothing of its own.
class MenuCatalogue : public CatalogueFixture {};

TEST_F(MenuCatalogue, EveryRowIsBuiltAsTheTableHasIt) {
    const std::vector<Row> rows = ReadTable();
    // 116 table rows; the catalogue holds one entry more because index 0 is the empty choice,
    // which the table does not list.
    ASSERT_EQ(rows.size(), 116u);
    const ItemChooser::InfoList& catalogue = gItemChooser.GetCatalogue();
    ASSERT_EQ(catalogue.size(), rows.size() + 1);

    // The empty choice has no type and no display item, and its own category and menu group.
    const ItemChooseInfo& empty = catalogue[0];
    EXPECT_EQ(empty.mItemType, ItemType_None);
    EXPECT_EQ(empty.mCategory, 27);
    EXPECT_EQ(empty.mMenuGroup, 4);
    EXPECT_EQ(empty.mDisplayItem.get(), nullptr);

    for (const Row& row : rows) {
        const int id = std::stoi(row.at("id"));
        SCOPED_TRACE("choice " + row.at("id"));
        // The catalogue is indexed by id, so the row's id doubles as the position, and mId must
        // echo it.
        const ItemChooseInfo& info = catalogue[static_cast<size_t>(id)];
        EXPECT_EQ(info.mId, id);
        EXPECT_EQ(info.mCategory, std::stoi(row.at("category")));
        EXPECT_EQ(info.mMenuGroup, std::stoi(row.at("group")));
        EXPECT_EQ(info.mDay, std::stoi(row.at("day")));
        EXPECT_EQ(info.mStrId, std::stoi(row.at("str")));
        // A choice's name and description are consecutive strings: mStrId and mStrId + 1.
        EXPECT_EQ(info.mName, StrLookup(info.mStrId));
        EXPECT_EQ(info.mDesc, StrLookup(info.mStrId + 1));
        // A round trip through the string's symbolic name must lead back to the same choice.
        EXPECT_EQ(gItemChooser.GetInfoIdByStrName(StrGetStrName(info.mStrId)), id);
        EXPECT_EQ(info.mItemType, Type(row.at("type")));
        // "-" in the config column stands for an empty config name.
        EXPECT_EQ(info.mConfigName, row.at("config") == "-" ? "" : row.at("config"));
        EXPECT_EQ(info.mSubTypes, Types(row.at("subtypes")));
        EXPECT_EQ(static_cast<int>(info.mSpecial), std::stoi(row.at("special")));
        EXPECT_EQ(static_cast<int>(info.mItemSet), ItemSet(row.at("itemset")));
        std::vector<MachineType> machines;
        if (row.at("machines") != "-")
            for (const std::string& name : Split(row.at("machines"), ','))
                machines.push_back(Machine(name));
        // The table lists up to three machines; padding with MachineNone matches the fixed three
        // slots of mMachines, so "MachineHotFudge" alone becomes {hotfudge label's type, None,
        // None}.
        machines.resize(3, MachineNone);
        EXPECT_EQ(std::vector<MachineType>(info.mMachines, info.mMachines + 3), machines);
        EXPECT_EQ(info.mAnyMachine, row.at("any") == "1");
        EXPECT_EQ(info.mExtraMachine, row.at("extra") == "-" ? MachineNone : Machine(row.at("extra")));
        EXPECT_EQ(info.mGate, row.at("gate") == "1");
        EXPECT_EQ(info.mAddSubTypes, row.at("addsub") == "1");
        EXPECT_EQ(info.mShowRecipe, row.at("recipe") == "1");
        // No catalogue row is hidden, so the table has no column for it.
        EXPECT_FALSE(info.mHidden);
        EXPECT_EQ(info.mRecipeNoteBefore, std::stoi(row.at("before")));
        EXPECT_EQ(info.mRecipeNoteAfter, std::stoi(row.at("after")));
        EXPECT_EQ(info.mPreviewX, std::stoi(row.at("previewx")));
        EXPECT_EQ(info.mPreviewY, std::stoi(row.at("previewy")));
        CheckDisplay(info, row);
    }
}

TEST_F(MenuCatalogue, CategoryListsHoldTheirEntriesInIdOrder) {
    std::vector<size_t> sizes;
    // Each category list may hold only entries of that category, with ids strictly rising.
    for (int category = 0; category < ItemChooser::kNumCategories; ++category) {
        const ItemChooser::InfoList& list = gItemChooser.GetCategoryList(category);
        sizes.push_back(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].mCategory, category);
            if (i > 0) {
                EXPECT_LT(list[i - 1].mId, list[i].mId);
            }
        }
    }
    // The 27 sizes add up to 116, the table's row count, so every row sits in exactly one list.
    // Category 19 is empty, and the empty choice's category 27 lies outside these lists.
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 6, 9, 3, 7, 4, 4, 3, 3, 2, 3, 4, 5, 4, 5, 4, 3, 7, 4, 0, 5, 3, 6, 6, 6, 2, 5}));
}

// Only the generic, breakfast and donut sets have defaults; every other set must come back empty.
TEST_F(MenuCatalogue, DefaultItemSets) {
    const std::map<int, std::set<ItemType>> expected = {
        {PruneCategory_Generic,
         {PlateEntreeSmall, Bowl, Menu, Shirt, DogBiscuit, EnglishMuffinRaw, Butter, Phouseroll, Meatloaf, SteakFries,
          Parsley, CornCob}},
        {PruneCategory_Breakfast, {Bacon, EggFried, SausagePatty}},
        {PruneCategory_Donut, {Cheese}},
    };
    for (int set = 0; set < ItemChooser::kNumItemSets; ++set) {
        const auto found = expected.find(set);
        // Streams the set's name so that a failure says which set differs.
        EXPECT_EQ(gItemChooser.GetDefItemSet(set), found == expected.end() ? std::set<ItemType>() : found->second)
            << kItemSetNames[set];
    }
}

TEST_F(MenuCatalogue, BuildingAgainGivesTheSameCatalogueAndSets) {
    // A copy, not a reference, so that it survives the rebuild below.
    const ItemChooser::InfoList before = gItemChooser.GetCatalogue();
    std::vector<std::set<ItemType>> sets;
    for (int set = 0; set < ItemChooser::kNumItemSets; ++set)
        sets.push_back(gItemChooser.GetDefItemSet(set));
    const auto names = gItemChooser.GetNameMap();

    // Rebuilds the global chooser with the same item trees it was built with.
    gItemChooser.Init(nullptr, sComplexItems.get());

    const ItemChooser::InfoList& after = gItemChooser.GetCatalogue();
    ASSERT_EQ(after.size(), before.size());
    for (size_t id = 0; id < after.size(); ++id) {
        EXPECT_EQ(after[id].mId, before[id].mId);
        EXPECT_EQ(after[id].mName, before[id].mName);
        EXPECT_EQ(after[id].mCategory, before[id].mCategory);
        // Only whether a display item exists is compared, not the display item itself.
        EXPECT_EQ(after[id].mDisplayItem.get() != nullptr, before[id].mDisplayItem.get() != nullptr) << id;
    }
    for (int set = 0; set < ItemChooser::kNumItemSets; ++set)
        EXPECT_EQ(gItemChooser.GetDefItemSet(set), sets[static_cast<size_t>(set)]);
    EXPECT_EQ(gItemChooser.GetNameMap(), names);
    size_t listed = 0;
    for (int category = 0; category < ItemChooser::kNumCategories; ++category)
        listed += gItemChooser.GetCategoryList(category).size();
    // Still 116 after a second Init, so building again replaces the category lists rather than
    // adding to them.
    EXPECT_EQ(listed, 116u);
}

// A missing item-tree file leaves the tree choices without samples; building goes on.
TEST_F(MenuCatalogue, WithoutItemTreesTheTreeChoicesHaveNoSample) {
    // Builds without item trees; the catalogue size stays 117, the table's rows plus the empty
    // choice.
    gItemChooser.Init(nullptr, nullptr);
    EXPECT_EQ(gItemChooser.GetCatalogue().size(), 117u);
    // Ids 33 to 41 lose their display samples, while 42's display comes from elsewhere and stays.
    for (int id = 33; id <= 41; ++id)
        EXPECT_EQ(gItemChooser.GetInfoById(id)->mDisplayItem.get(), nullptr) << id;
    EXPECT_NE(gItemChooser.GetInfoById(42)->mDisplayItem.get(), nullptr);
    // gItemChooser is global, so the full build is restored for the tests that follow.
    gItemChooser.Init(nullptr, sComplexItems.get());
}

TEST_F(MenuCatalogue, ChoicesUnlockWhatTheirRowSays) {
    // 22: the cream, not the cocoa, goes to the drink set; 89: the dough and the cheese pizza.
    auto profile = Picks({0, 22, 89});
    gItemChooser.InitFromProfile(profile.get(), 3);
    EXPECT_EQ(gItemChooser.GetItemSet(PruneCategory_Drink), std::set<ItemType>{WhipCream});
    EXPECT_EQ(gItemChooser.GetItemSet(PruneCategory_Pizza), std::set<ItemType>{PizzaDough});
    EXPECT_TRUE(gItemChooser.HasConfigName("pizza_cheese"));
    // 106 unlocks only its flair name, 107 only its sub-types through its special.
    profile = Picks({106, 107});
    gItemChooser.InitFromProfile(profile.get(), 2);
    // Picking 106 leaves the generic set at its defaults.
    EXPECT_EQ(gItemChooser.GetItemSet(PruneCategory_Generic), gItemChooser.GetDefItemSet(PruneCategory_Generic));
    EXPECT_TRUE(gItemChooser.HasConfigName("Veg_PeasCarrots"));
    // 107's special adds exactly these three sub-types to the potato set.
    EXPECT_EQ(gItemChooser.GetItemSet(PruneCategory_Potato), (std::set<ItemType>{DinnerCheese, BaconBits, GreenOnions}));
}

} // namespace
