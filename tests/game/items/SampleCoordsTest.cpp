// The generated item file through the real reader: the named places, fixed points, layers and
// steps that the dishes read when they sort and arrange their children are all there, and
// they stack and group the way the dishes need.
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

const std::string kCoordsFile = std::string(TOLO_CONTENT_DIR) + "/levels/Coords.xml";

class SampleCoords : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        CommonInit();
        sCoords = std::make_unique<CoordParser>();
        sParsed = sCoords->Parse(kCoordsFile);
        if (!sParsed)
            sError = sCoords->GetError();
    }
    static void TearDownTestSuite() { sCoords.reset(); }

    void SetUp() override { ASSERT_TRUE(sParsed) << sError; }

    static ItemType Type(const std::string& name) {
        const ItemType type = GetItemTypeByName(name);
        EXPECT_NE(type, kNoItemType) << name;
        return type;
    }
    static const ItemInfo& Info(const std::string& name) { return sCoords->mItemInfo[Type(name)]; }
    static bool HasPoint(const ItemSubInfo& sub) {
        return sub.mAbsX != ItemSubInfo::kUnset && sub.mAbsY != ItemSubInfo::kUnset;
    }
    static int BreakfastLayer(const std::string& display) {
        const ItemSubInfo* sub = Info(display).GetSubInfoRequired("Breakfast", true);
        EXPECT_NE(sub, nullptr) << display;
        return sub ? sub->mLayer : -1;
    }

    static std::unique_ptr<CoordParser> sCoords;
    static bool sParsed;
    static std::string sError;
};

std::unique_ptr<CoordParser> SampleCoords::sCoords;
bool SampleCoords::sParsed = false;
std::string SampleCoords::sError;

// Whether a named place must give a fixed point, must not (the dish then falls back to its own
// spreading), or is read only for its layer, adjust and height.
enum class Point { Required, Absent, Unread };

struct NamedPlace {
    const char* type;
    const char* name;
    Point point;
};

TEST_F(SampleCoords, EveryNamedPlaceADishLooksUpIsThere) {
    std::vector<NamedPlace> places = {
        // Breakfast plate: the anchors of two and of three groups on the big plate.
        {"PlateEntreeBig", "Breakfast1", Point::Unread},
        {"PlateEntreeBig", "Breakfast2", Point::Unread},
        {"PlateEntreeBig", "Breakfast1b", Point::Unread},
        {"PlateEntreeBig", "Breakfast2b", Point::Unread},
        {"PlateEntreeBig", "Breakfast3b", Point::Unread},
        // Breakfast side plate.
        {"Butter", "Toast", Point::Required},
        {"Butter", "EnglishMuffin", Point::Required},
        {"Jam", "Toast", Point::Required},
        {"Jam", "EnglishMuffin", Point::Required},
        {"HotFudge", "Donut", Point::Required},
        {"Sprinkles", "Donut", Point::Required},
        // Breakfast sandwich, by the display types its children show.
        {"EnglishMuffinBottomRaw", "BreakfastSandwich", Point::Unread},
        {"EnglishMuffinTopRaw", "BreakfastSandwich", Point::Unread},
        {"EggFried_Sandwich", "BreakfastSandwich", Point::Unread},
        {"SausagePatty", "BreakfastSandwich", Point::Unread},
        {"Bacon", "BreakfastSandwich", Point::Unread},
        {"Cheese", "BreakfastSandwich", Point::Unread},
        {"CheeseMelt", "BreakfastSandwich", Point::Unread},
        {"Lettuce", "BreakfastSandwich", Point::Unread},
        // Oatmeal fruit.
        {"Apples", "Cereal", Point::Required},
        {"Blueberries", "Cereal", Point::Required},
        {"Strawberries", "Cereal", Point::Required},
        // Clown plate: rolls take the plate's spread points, so they must give none.
        {"PlateEntree", "ClownPlate", Point::Unread},
        {"SplitTopRoll", "ClownPlate", Point::Absent},
        {"Cornbread", "ClownPlate", Point::Absent},
        {"Kaiserroll", "ClownPlate", Point::Absent},
        {"Phouseroll", "ClownPlate", Point::Absent},
        {"Onions", "ClownPlate", Point::Required},
        // Sundae toppings in a small and a large cup.
        {"HotFudge", "Small", Point::Required},
        {"HotFudge", "Large", Point::Required},
        {"Sprinkles", "Small", Point::Required},
        {"Sprinkles", "Large", Point::Required},
        {"Sprinkles", "SmallFudge", Point::Required},
        {"Sprinkles", "LargeFudge", Point::Required},
        {"Cherry", "Small", Point::Required},
        {"Cherry", "Large", Point::Required},
        {"Cherry", "SmallWithTopping", Point::Required},
        {"Cherry", "LargeWithTopping", Point::Required},
    };
    // Toppings on the top waffle or pancake.
    for (const char* topping : {"Butter", "Syrup", "WhipCream", "Apples", "Blueberries", "Strawberries", "Sugar"}) {
        places.push_back({topping, "Waffle", Point::Required});
        places.push_back({topping, "Pancake", Point::Required});
    }
    // Every display type a breakfast plate shows.
    for (const char* display : {"PlateEntreeBig", "Waffle", "Pancake", "HomeFries", "Hashbrown", "EggFried_Plate",
                                "SausageLink", "SausagePatty_Plate", "Bacon_Plate", "Butter", "Butter_Sugar", "Syrup",
                                "Syrup_Pancake", "Sugar_Waffle", "WhipCream", "Apples", "Blueberries", "Strawberries"})
        places.push_back({display, "Breakfast", Point::Unread});

    for (const NamedPlace& place : places) {
        SCOPED_TRACE(std::string(place.type) + " / " + place.name);
        const ItemSubInfo* sub = Info(place.type).GetSubInfoRequired(place.name, true);
        ASSERT_NE(sub, nullptr);
        if (place.point == Point::Required) {
            EXPECT_TRUE(HasPoint(*sub));
        } else if (place.point == Point::Absent) {
            EXPECT_FALSE(HasPoint(*sub));
        }
    }
}

TEST_F(SampleCoords, FixedPointsDishesReadFromATypesOwnRecordAreGiven) {
    const char* types[] = {
        // Dip cups on the snack tray; whip cream on a mug.
        "SnackDipKetchup", "SnackDipMustard", "SnackDipRanch", "WhipCream_Mug",
        // Pizza toppings, raw and baked.
        "PizzaGreenPeppersUC", "PizzaMushroomsUC", "PizzaOlivesUC", "PizzaPepperoniUC", "PizzaGreenPeppersC",
        "PizzaMushroomsC", "PizzaOlivesC", "PizzaPepperoniC",
        // Soup and salad forms.
        "ShreddedCheese_Soup", "BaconBits_Soup", "GreenOnions_Soup", "SaladLettuce", "SaladTomato", "SaladOnions",
        "SaladOlives", "SaladCroutons", "SaladGreenPeppers", "SaladMushrooms", "SaladCheese", "SaladBaconBits",
        "SaladGreenOnions",
        // Dinner: gravy on what it covers, potato toppings, and the extra shrimp measured from
        // the first one's point.
        "Gravy_MashedPotatos", "Gravy_Chicken", "Gravy_Ham", "Gravy_RibSteak", "Gravy_Steak",
        "ShreddedCheese_Potato", "BaconBits_Potato", "GreenOnions_Potato", "Shrimp", "Shrimp2", "Shrimp3", "Shrimp4",
        "Shrimp5"};
    for (const char* type : types)
        EXPECT_TRUE(HasPoint(Info(type))) << type;
}

TEST_F(SampleCoords, ASandwichStacksBunPattyCheeseTopBunEvenWithThreePatties) {
    const int bun = Info("BottomBun").mLayer;
    const int cheese = Info("Cheese").mLayer;
    const int top = Info("TopBun").mLayer;
    // The walk stops at the first condiment: every condiment must sort after the top bun.
    const int condiment = std::min({Info("Ketchup").mLayer, Info("Mustard").mLayer, Info("Ranch").mLayer});
    // A repeated type sorts 20 layers above its previous piece.
    for (const char* pattyName : {"BeefPatty", "ChickenPatty"}) {
        const int patty = Info(pattyName).mLayer;
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE(std::string(pattyName) + " #" + std::to_string(n + 1));
            EXPECT_LT(bun, patty + 20 * n);
            EXPECT_LT(patty + 20 * n, cheese + 20 * n);
            EXPECT_LT(cheese + 20 * n, top);
            EXPECT_LT(Info("Lettuce").mLayer, top);
            EXPECT_LT(Info("Tomato").mLayer, top);
            EXPECT_GT(Info("Lettuce").mLayer, cheese + 20 * n);
            EXPECT_GT(Info("Tomato").mLayer, cheese + 20 * n);
        }
    }
    EXPECT_LT(top, condiment);
    // Each layer lifts the next one: the sandwich rises.
    for (const char* part : {"BottomBun", "BeefPatty", "ChickenPatty", "Cheese", "CheeseMelt", "Bacon", "Lettuce",
                             "Tomato"})
        EXPECT_GT(Info(part).mHeight, 0) << part;
}

TEST_F(SampleCoords, BreakfastFoodsFormGroupsAndToppingsJoinTheirBase) {
    // Each hot food and each base is a group of its own (layers 1-19, one per kind), so a plate of
    // two kinds is spread over two anchors.
    const char* grouped[] = {"EggFried_Plate", "Bacon_Plate", "SausagePatty_Plate", "SausageLink",
                             "Hashbrown",      "HomeFries",   "Pancake",            "Waffle"};
    std::vector<int> layers;
    for (const char* display : grouped) {
        const int layer = BreakfastLayer(display);
        EXPECT_GE(layer, 1) << display;
        EXPECT_LE(layer, 19) << display;
        for (int other : layers)
            EXPECT_NE(layer, other) << display;
        layers.push_back(layer);
    }
    // Toppings sort above 19, after the waffle or pancake, and so start no group of their own.
    for (const char* topping : {"Butter", "Butter_Sugar", "Syrup", "Syrup_Pancake", "Sugar_Waffle", "WhipCream",
                                "Apples", "Blueberries", "Strawberries"}) {
        EXPECT_GT(BreakfastLayer(topping), 19) << topping;
    }
    // The plate itself is below every group.
    EXPECT_EQ(BreakfastLayer("PlateEntreeBig"), 0);
    // Pancakes and waffles of one group stack up.
    EXPECT_GT(Info("Pancake").GetSubInfo("Breakfast")->mHeight, 0);
    EXPECT_GT(Info("Waffle").GetSubInfo("Breakfast")->mHeight, 0);
}

TEST_F(SampleCoords, TheSecondPieceInAToasterDishSitsBesideTheFirst) {
    // The second piece moves by its own stack step after the first one's height; pieces of one
    // kind must not land on each other.
    const char* pieces[] = {"Bread",     "EnglishMuffinRaw", "HashbrownRaw",  "WaffleRaw",
                            "BreadSide", "EnglishMuffinRawSide", "HashbrownRawSide", "WaffleRawSide",
                            "Toast",     "EnglishMuffin",    "Hashbrown",     "Waffle",
                            "ToastSide", "EnglishMuffinSide", "HashbrownSide", "WaffleSide"};
    for (const char* piece : pieces) {
        const ItemInfo& info = Info(piece);
        const int dx = info.mStackDX;
        const int dy = info.mStackDY - info.mHeight;
        EXPECT_TRUE(dx != 0 || dy != 0) << piece;
    }
}

TEST_F(SampleCoords, EveryTypeIsCountedOnTheBeltButThePartsADishAddsByItself) {
    // A raw muffin's top and a snack tray's front and dips come with what they are drawn with:
    // the cooking robot never brings them alone. Each has a slot in one dish class only, so the
    // combiner's insert lists, which follow these flags, stay as with every flag at its default.
    const std::set<ItemType> addedByTheDish = {EnglishMuffinTopRaw, SnackTrayFront, SnackDipKetchup, SnackDipMustard,
                                               SnackDipRanch};
    for (int type = 0; type < ItemType_Count; ++type)
        EXPECT_EQ(sCoords->mItemInfo[type].mConveyor, addedByTheDish.count(static_cast<ItemType>(type)) == 0) << type;
}

} // namespace
