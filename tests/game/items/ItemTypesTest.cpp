/*
 * Checks the item-type tables that CommonInit fills: name-to-type lookup, flair topping names, the
 * food picture id of each type, the customer portrait table with its inverse, and the machine
 * labels. The suite fixture runs CommonInit once before any test, so all tests read the same
 * global tables. One test runs it a second time and checks that the tables come out unchanged.
 * Tests are table driven and print the failing input.
 */
#include "game/items/ItemTypes.h"
#include "game/items/MachineTypeLabels.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

using namespace Tolo;

namespace {

// The blank picture and the first customer portrait have these fixed ids.
constexpr int kBlankImageId = 7;
constexpr int kFirstPortraitId = 311;

class ItemTypes : public testing::Test {
protected:
    // Runs once for the whole suite rather than once per test, so the tables are shared and the
    // repeat-call test starts from an initialised state.
    static void SetUpTestSuite() { CommonInit(); }
};

// These types have no name. The name lookup gives an empty string for them, and no map entry
// points at them.
bool HasNoName(int type) {
    return type == 91 || type == 153 || type == 244 || type == 253 || type == 254 || type == 255 || type == 261 ||
           type == 262;
}

// Types up to 243 and type 263 show a food picture, except the nameless 91 and 153. Every other
// type below kItemImageIdCount is expected to show the blank picture.
bool ShowsFoodPicture(int type) { return (type <= 243 || type == 263) && type != 91 && type != 153; }

int CatalogueId(const std::string& name) { return GetIdByStringId(name.c_str()); }

} // namespace

// Lookup ignores letter case. Unknown names, the empty string and plain "Fries" all give 153, and
// all three plate names give 58.
TEST_F(ItemTypes, NamesLookUpWithoutLetterCase) {
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"bottombun", 0},
        {"BOTTOMBUN", 0},
        {"PlateSide", 58},
        {"PlateEntree", 58},
        {"plateentreesmall", 58},
        {"_Sampler", 245},
        {"Fries", 153}, // only the small and large fries have names
        {"", 153},
        {"SmallFries", 100},
        {"Butter_Sugar", 263},
        // The first name of each row of ten, so a name shifted to a neighbouring value shows.
        {"Croutons", 10},
        {"LargeDrinkCont", 20},
        {"Sprinkles", 30},
        {"Hashbrown", 40},
        {"Apples", 50},
        {"Cornbread", 60},
        {"HamRaw", 70},
        {"SteakFries", 80},
        {"GreenOnions", 90},
        {"SmallCola", 92},
        {"SmallStrawberryShakePre", 110},
        {"SmallChocolateSundae", 120},
        {"OatmealMilkBowl", 130},
        {"CarrotsBoiled", 140},
        {"ChickenSoup", 150},
        {"TomatoSoup", 152},
        {"CheeseMelt", 154},
        {"SaladGreenPeppers", 160},
        {"SnackFries", 170},
        {"Sprinkles_Fudge_LG", 180},
        {"PizzaCheese", 190},
        {"PizzaPepperoniUC", 200},
        {"Gravy_RibSteak", 210},
        {"HashbrownSide", 220},
        {"DonutSugarJam", 230},
        {"Shrimp2", 240},
        {"Shrimp5", 243},
        {"Breakfast", 246},
        {"ClownPlate", 250},
        {"Dinner", 252},
        {"Pizza", 256},
        {"Soup", 260},
    };
    // The name is quoted so that an empty name still shows in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(GetItemTypeByName(c.name), c.type) << '"' << c.name << '"';
}

TEST_F(ItemTypes, EveryNamedValueHasItsNamesAndNoOtherValueHasOne) {
    // The expected counts per type sum to the number of named types plus two, since 58 has three
    // names instead of one.
    EXPECT_EQ(gItemNameToItemTypeMap.size(), 258u);
    // A multiset is used because the check counts how many names point at each type.
    std::multiset<int> named;
    for (const auto& entry : gItemNameToItemTypeMap)
        named.insert(entry.second);
    for (int type = 0; type < ItemType_Count; ++type) {
        const size_t expected = HasNoName(type) ? 0 : type == 58 ? 3 : 1;
        EXPECT_EQ(named.count(type), expected) << type;
        // The first name reads back as the type.
        if (!HasNoName(type))
            EXPECT_EQ(GetItemTypeByName(GetItemTypeName(static_cast<ItemType>(type))), type) << type;
        else
            EXPECT_STREQ(GetItemTypeName(static_cast<ItemType>(type)), "") << type;
    }
    // Of 58's three names, this is the one the reverse lookup returns.
    EXPECT_STREQ(GetItemTypeName(PlateEntreeSmall), "PlateEntreeSmall");
}

// Only six topping names resolve, case-insensitively. Other item names, a trailing space and the
// empty string give 153.
TEST_F(ItemTypes, FlairNamesAreTheSixToppingsOnly) {
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"sprinkles", 30}, {"CHERRY", 29}, {"HotFudge", 31}, {"ketchup", 32}, {"Mustard", 33},
        {"RANCH", 34},     {"Gravy", 153}, {"Cherry ", 153}, {"", 153},       {"BottomBun", 153},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFlairItemTypeByName(c.name), c.type) << '"' << c.name << '"';
}

TEST_F(ItemTypes, NamedPlainTypesShowTheFoodPictureOfTheirFirstName) {
    for (int type = 0; type < kItemImageIdCount; ++type) {
        if (!ShowsFoodPicture(type)) {
            EXPECT_EQ(gItemImageIds[type], kBlankImageId) << type;
            continue;
        }
        const std::string name = GetItemTypeName(static_cast<ItemType>(type));
        // Gravy is the only checked type whose picture is not named after its own name.
        const std::string picture = type == Gravy ? "Gravy_MashedPotatos" : name;
        EXPECT_EQ(gItemImageIds[type], CatalogueId("IMAGE_FOOD_" + picture)) << name;
    }
    EXPECT_EQ(gItemImageIds[58], CatalogueId("IMAGE_FOOD_PlateEntreeSmall"));
    EXPECT_EQ(CatalogueId("IMAGE_BLANKIMAGE"), kBlankImageId);
}

TEST_F(ItemTypes, TheFoodPicturesAreExactlyThoseTheTypesShow) {
    // Every catalogue food picture but the steam and the two unused ones lies in 450-693 and
    // is shown by some type.
    std::set<int> expected;
    // Scans every catalogue id. The rfind at position 0 is a prefix test that keeps only names
    // starting with IMAGE_FOOD_.
    for (int id = 0; id < RESOURCE_ID_MAX; ++id) {
        const std::string name = GetStringIdById(id);
        if (name.rfind("IMAGE_FOOD_", 0) != 0 || name == "IMAGE_FOOD_STEAM" || name == "IMAGE_FOOD_Gravy" ||
            name == "IMAGE_FOOD_PlateSide")
            continue;
        EXPECT_GE(id, 450) << name;
        EXPECT_LE(id, 693) << name;
        expected.insert(id);
    }
    // The non-blank ids in the image table must equal this set exactly, so a missing or misplaced
    // id fails.
    EXPECT_EQ(expected.size(), 244u - 2u);
    const std::set<int> shown(gItemImageIds, gItemImageIds + kItemImageIdCount);
    std::set<int> shownFood = shown;
    // The blank id is dropped because many types share it.
    shownFood.erase(kBlankImageId);
    EXPECT_EQ(shownFood, expected);
}

TEST_F(ItemTypes, ImageByTypeIsTheCurrentPictureOfItsResource) {
    // Distinct stand-ins for the loaded pictures; never drawn.
    static char stand[4];
    const int ids[] = {IMAGE_BLANKIMAGE_ID, IMAGE_FOOD_Gravy_MashedPotatos_ID, IMAGE_FOOD_Gravy_ID,
                       IMAGE_FOOD_PlateEntreeSmall_ID};
    Image* saved[4];
    // Each resource slot is saved and then pointed at its own byte, so the returned pointer shows
    // which slot was read. The slots are restored afterwards.
    for (int i = 0; i < 4; ++i) {
        saved[i] = *GetImageRefById(ids[i]);
        *GetImageRefById(ids[i]) = reinterpret_cast<Image*>(&stand[i]);
    }
    const struct {
        ItemType type;
        int image;
    } cases[] = {
        {Gravy, 1}, {Gravy_MashedPotatos, 1}, {Pizza, 0}, {ItemType_None, 0}, {ItemType_Count, 0}, {PlateSide, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetImageByItemType(c.type), reinterpret_cast<Image*>(&stand[c.image])) << c.type;
    for (int i = 0; i < 4; ++i)
        *GetImageRefById(ids[i]) = saved[i];
}

TEST_F(ItemTypes, CustomerTableAndItsInverse) {
    // ASSERT stops the test early, because every number below is an offset from the first
    // portrait.
    ASSERT_EQ(IMAGE_CUSTOMER_ALIEN_ID, kFirstPortraitId);
    ASSERT_EQ(IMAGE_CUSTOMER_DOGBAG_ID, kFirstPortraitId + 20);
    // Customer numbers in display order: red first, alien last.
    const int numbers[gCustomerTableSize] = {9, 1, 15, 16, 20, 17, 4, 5, 2, 8, 3, 10, 7, 12, 11, 18, 6, 14, 13, 19, 0};
    for (int position = 0; position < gCustomerTableSize; ++position) {
        EXPECT_EQ(gCustomerTable[position] - kFirstPortraitId, numbers[position]) << position;
        EXPECT_EQ(gCustomerIdToTable[numbers[position]], position) << position;
    }
    EXPECT_EQ(gCustomerIdToTable[9], 0);
    EXPECT_EQ(gCustomerIdToTable[0], 20);
    // Offset 20, the last portrait, sits at position 4.
    EXPECT_EQ(gCustomerIdToTable[20], 4);
    EXPECT_EQ(gCustomerTable[0], IMAGE_CUSTOMER_RED_ID);
    EXPECT_EQ(gCustomerTable[14], IMAGE_CUSTOMER_SPORTSCHICK_ID);
}

TEST_F(ItemTypes, CallingCommonInitAgainChangesNothing) {
    int before[kItemImageIdCount];
    // A byte copy lets memcmp compare every image id at once.
    std::memcpy(before, gItemImageIds, sizeof(before));
    CommonInit();
    EXPECT_EQ(gItemNameToItemTypeMap.size(), 258u);
    EXPECT_EQ(std::memcmp(before, gItemImageIds, sizeof(before)), 0);
    EXPECT_EQ(gCustomerIdToTable[0], 20);
}

TEST(MachineTypeLabels, LabelsBothWays) {
    const char* const labels[] = {"milkshake",  "hotfudge",   "toaster", "oven",      "pot",        "cola",
                                  "orange",     "lemonlime",  "coffee",  "oj",        "milk",       "fries",
                                  "onionrings", "curlyfries", "flakes",  "fruityos",  "oatmeal",    "chickensoup",
                                  "potatosoup", "tomatosoup", "vanilla", "chocolate", "strawberry", "ketchup",
                                  "mustard",    "ranch",      "syrup",   "whipcream", "gravy"};
    // Machines 2 to 30 map in order to the 29 labels at index machine - 2. For example, 2 is
    // milkshake and 30 is gravy.
    for (int machine = 2; machine <= 30; ++machine) {
        EXPECT_STREQ(GetMachineTypeLabel(machine), labels[machine - 2]);
        EXPECT_EQ(GetMachineTypeByLabel(labels[machine - 2]), machine);
    }
    // 1 stays free for the kitchen's customers.
    for (int other : {-1, 0, 1, 31})
        EXPECT_STREQ(GetMachineTypeLabel(other), "") << other;
    // Label lookup ignores case but otherwise needs an exact match. A trailing digit or an empty
    // label gives MachineNone.
    EXPECT_EQ(GetMachineTypeByLabel("HotFudge"), MachineHotFudge);
    EXPECT_EQ(GetMachineTypeByLabel("oven1"), MachineNone);
    EXPECT_EQ(GetMachineTypeByLabel(""), MachineNone);
}
