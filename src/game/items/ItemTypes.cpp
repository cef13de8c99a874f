/*
 * Builds the item-type and customer lookup tables at start-up from constant tables, then answers
 * name, flair, picture and portrait-position queries from them. kItemTypeNames, in type order,
 * gives each name and, for plain foods, its picture id. CommonInit copies the names into
 * gItemNameToItemTypeMap and the ids into gItemImageIds, then gives every still-empty picture slot
 * the blank image. It also inverts gCustomerTable into gCustomerIdToTable. The look-up functions
 * only read these globals, so CommonInit must run before GetItemTypeByName or GetImageByItemType
 * give real answers.
 */
#include "game/items/ItemTypes.h"

#include "resources/ResourceCatalogue.h"

namespace Tolo {

// Keyed by name with a case-insensitive ordering and filled only by CommonInit. Since emplace
// leaves an existing key alone, a name listed twice maps to its first entry.
std::map<std::string, ItemType, StringLessNoCase> gItemNameToItemTypeMap;
// Indexed directly by ItemType value. As a global it starts all zero, and CommonInit turns every
// slot without a picture into the blank image id, including the extra slot past the last type.
int gItemImageIds[kItemImageIdCount];

// The customer portraits in display order; a position in this table is what gCustomerIdToTable
// answers.
const int gCustomerTable[gCustomerTableSize] = {
    IMAGE_CUSTOMER_RED_ID,       IMAGE_CUSTOMER_BIZCHICK_ID,  IMAGE_CUSTOMER_OLDCHAP_ID,
    IMAGE_CUSTOMER_MIMIC_ID,     IMAGE_CUSTOMER_DOGBAG_ID,    IMAGE_CUSTOMER_SKATER_ID,
    IMAGE_CUSTOMER_COWBOY_ID,    IMAGE_CUSTOMER_COWGIRL_ID,   IMAGE_CUSTOMER_BIZDUDE_ID,
    IMAGE_CUSTOMER_PUNK_ID,      IMAGE_CUSTOMER_CLOWN_ID,     IMAGE_CUSTOMER_SCHOOLGIRLS_ID,
    IMAGE_CUSTOMER_MOMANDKID_ID, IMAGE_CUSTOMER_SPORTSFAN_ID, IMAGE_CUSTOMER_SPORTSCHICK_ID,
    IMAGE_CUSTOMER_ANNOYING_ID,  IMAGE_CUSTOMER_HIPPY_ID,     IMAGE_CUSTOMER_SURFER_ID,
    IMAGE_CUSTOMER_SUMO_ID,      IMAGE_CUSTOMER_NINJA_ID,     IMAGE_CUSTOMER_ALIEN_ID,
};
// For each customer number (portrait id minus IMAGE_CUSTOMER_ALIEN_ID), its position in
// gCustomerTable. A number that no portrait yields stays 0.
int gCustomerIdToTable[gCustomerTableSize];

namespace {

// Zero is also what the last pass of CommonInit replaces with the blank image. An entry marked
// kNoImage therefore ends up blank, unless another entry for the same type gave it a picture.
constexpr int kNoImage = 0;

// One row of kItemTypeNames: a data-file name, the type it stands for and the picture to set for
// that type.
struct ItemTypeNameEntry {
    const char* mName;
    ItemType mType;
    int mImageId; // kNoImage: the type shows the blank image, or the name is not its first
};

// A plain item shows the food picture named like it; the macro takes the enumerator, its data
// name and its picture from one token, so they cannot drift apart.
#define TOLO_FOOD(name)                                                                                                \
    { #name, name, IMAGE_FOOD_##name##_ID }

// In value order; dishes and special items draw themselves from their parts.
const ItemTypeNameEntry kItemTypeNames[] = {
    TOLO_FOOD(BottomBun),
    TOLO_FOOD(BeefPatty),
    TOLO_FOOD(ChickenPatty),
    TOLO_FOOD(Cheese),
    TOLO_FOOD(Lettuce),
    TOLO_FOOD(Tomato),
    TOLO_FOOD(Bacon),
    TOLO_FOOD(TopBun),
    TOLO_FOOD(Onions),
    TOLO_FOOD(Olives),
    TOLO_FOOD(Croutons),
    TOLO_FOOD(GreenPeppers),
    TOLO_FOOD(Mushrooms),
    TOLO_FOOD(SnackTray),
    TOLO_FOOD(SnackToy),
    TOLO_FOOD(ChickenNugget),
    TOLO_FOOD(ChickenWing),
    TOLO_FOOD(Celery),
    TOLO_FOOD(Carrot),
    TOLO_FOOD(SmallDrinkCont),
    TOLO_FOOD(LargeDrinkCont),
    TOLO_FOOD(SmallSideCont),
    TOLO_FOOD(LargeSideCont),
    TOLO_FOOD(SmallSundaeCont),
    TOLO_FOOD(LargeSundaeCont),
    TOLO_FOOD(Treat),
    TOLO_FOOD(Menu),
    TOLO_FOOD(Shirt),
    TOLO_FOOD(DogBiscuit),
    TOLO_FOOD(Cherry),
    TOLO_FOOD(Sprinkles),
    TOLO_FOOD(HotFudge),
    TOLO_FOOD(Ketchup),
    TOLO_FOOD(Mustard),
    TOLO_FOOD(Ranch),
    {"Gravy", Gravy, IMAGE_FOOD_Gravy_MashedPotatos_ID}, // the plain gravy picture is unused
    TOLO_FOOD(Glass),
    TOLO_FOOD(CoffeeMug),
    TOLO_FOOD(Bread),
    TOLO_FOOD(HashbrownRaw),
    TOLO_FOOD(Hashbrown),
    TOLO_FOOD(WaffleRaw),
    TOLO_FOOD(Pancake),
    TOLO_FOOD(EggFried),
    TOLO_FOOD(SausageLink),
    TOLO_FOOD(SausagePatty),
    TOLO_FOOD(HomeFries),
    TOLO_FOOD(Butter),
    TOLO_FOOD(Syrup),
    TOLO_FOOD(WhipCream),
    TOLO_FOOD(Apples),
    TOLO_FOOD(Blueberries),
    TOLO_FOOD(Strawberries),
    TOLO_FOOD(Jam),
    TOLO_FOOD(Sugar),
    TOLO_FOOD(EnglishMuffinRaw),
    TOLO_FOOD(Donut),
    TOLO_FOOD(Bowl),
    TOLO_FOOD(PlateEntreeSmall),
    {"PlateEntree", PlateEntree, kNoImage},
    {"PlateSide", PlateSide, kNoImage},
    TOLO_FOOD(SplitTopRoll),
    TOLO_FOOD(Cornbread),
    TOLO_FOOD(Kaiserroll),
    TOLO_FOOD(Phouseroll),
    TOLO_FOOD(TomatoSauce),
    TOLO_FOOD(DinnerCheese),
    TOLO_FOOD(CarrotsRaw),
    TOLO_FOOD(PeasRaw),
    TOLO_FOOD(PotatoRaw),
    TOLO_FOOD(PastaRaw),
    TOLO_FOOD(ChickenRaw),
    TOLO_FOOD(HamRaw),
    TOLO_FOOD(RibSteakRaw),
    TOLO_FOOD(SalmonRaw),
    TOLO_FOOD(SteakRaw),
    TOLO_FOOD(ChickenStrip),
    TOLO_FOOD(Shrimp),
    TOLO_FOOD(Parsley),
    TOLO_FOOD(CornCob),
    TOLO_FOOD(Lasagna),
    TOLO_FOOD(Meatloaf),
    TOLO_FOOD(SteakFries),
    TOLO_FOOD(PizzaDough),
    TOLO_FOOD(Pepperoni),
    TOLO_FOOD(ApplePie),
    TOLO_FOOD(CarrotCake),
    TOLO_FOOD(CheeseCake),
    TOLO_FOOD(CherryPie),
    TOLO_FOOD(ChocolateCake),
    TOLO_FOOD(StrawberryCake),
    TOLO_FOOD(BaconBits),
    TOLO_FOOD(GreenOnions),
    TOLO_FOOD(SmallCola),
    TOLO_FOOD(LargeCola),
    TOLO_FOOD(SmallOrangeSoda),
    TOLO_FOOD(LargeOrangeSoda),
    TOLO_FOOD(SmallLemonLimeSoda),
    TOLO_FOOD(LargeLemonLimeSoda),
    TOLO_FOOD(SmallVanillaColaFloat),
    TOLO_FOOD(LargeVanillaColaFloat),
    TOLO_FOOD(SmallFries),
    TOLO_FOOD(LargeFries),
    TOLO_FOOD(SmallOnionRings),
    TOLO_FOOD(LargeOnionRings),
    TOLO_FOOD(SmallCurlyFries),
    TOLO_FOOD(LargeCurlyFries),
    TOLO_FOOD(SmallVanillaShakePre),
    TOLO_FOOD(LargeVanillaShakePre),
    TOLO_FOOD(SmallChocolateShakePre),
    TOLO_FOOD(LargeChocolateShakePre),
    TOLO_FOOD(SmallStrawberryShakePre),
    TOLO_FOOD(LargeStrawberryShakePre),
    TOLO_FOOD(SmallVanillaShake),
    TOLO_FOOD(LargeVanillaShake),
    TOLO_FOOD(SmallChocolateShake),
    TOLO_FOOD(LargeChocolateShake),
    TOLO_FOOD(SmallStrawberryShake),
    TOLO_FOOD(LargeStrawberryShake),
    TOLO_FOOD(SmallVanillaSundae),
    TOLO_FOOD(LargeVanillaSundae),
    TOLO_FOOD(SmallChocolateSundae),
    TOLO_FOOD(LargeChocolateSundae),
    TOLO_FOOD(SmallStrawberrySundae),
    TOLO_FOOD(LargeStrawberrySundae),
    TOLO_FOOD(MilkBowl),
    TOLO_FOOD(FlakesBowl),
    TOLO_FOOD(FruityOsBowl),
    TOLO_FOOD(OatmealBowl),
    TOLO_FOOD(FlakesMilkBowl),
    TOLO_FOOD(FruityOsMilkBowl),
    TOLO_FOOD(OatmealMilkBowl),
    TOLO_FOOD(Coffee),
    TOLO_FOOD(HotChocolate),
    TOLO_FOOD(MilkMug),
    TOLO_FOOD(FudgeMug),
    TOLO_FOOD(MilkGlass),
    TOLO_FOOD(OJ),
    TOLO_FOOD(Toast),
    TOLO_FOOD(Waffle),
    TOLO_FOOD(EnglishMuffin),
    TOLO_FOOD(CarrotsBoiled),
    TOLO_FOOD(PeasBoiled),
    TOLO_FOOD(PotatoBaked),
    TOLO_FOOD(PotatoMashed),
    TOLO_FOOD(PastaBoiled),
    TOLO_FOOD(ChickenGrilled),
    TOLO_FOOD(HamGrilled),
    TOLO_FOOD(RibSteakGrilled),
    TOLO_FOOD(SalmonGrilled),
    TOLO_FOOD(SteakGrilled),
    TOLO_FOOD(ChickenSoup),
    TOLO_FOOD(PotatoSoup),
    TOLO_FOOD(TomatoSoup),
    TOLO_FOOD(CheeseMelt),
    TOLO_FOOD(TomatoConveyor),
    TOLO_FOOD(SaladBaconBits),
    TOLO_FOOD(SaladCroutons),
    TOLO_FOOD(SaladCheese),
    TOLO_FOOD(SaladGreenOnions),
    TOLO_FOOD(SaladGreenPeppers),
    TOLO_FOOD(SaladLettuce),
    TOLO_FOOD(SaladMushrooms),
    TOLO_FOOD(SaladOlives),
    TOLO_FOOD(SaladOnions),
    TOLO_FOOD(SaladTomato),
    TOLO_FOOD(SnackNugget),
    TOLO_FOOD(SnackWing),
    TOLO_FOOD(SnackCelery),
    TOLO_FOOD(SnackCarrot),
    TOLO_FOOD(SnackFries),
    TOLO_FOOD(SnackOnionRings),
    TOLO_FOOD(SnackCurlyFries),
    TOLO_FOOD(SnackTrayFront),
    TOLO_FOOD(SnackDipKetchup),
    TOLO_FOOD(SnackDipMustard),
    TOLO_FOOD(SnackDipRanch),
    TOLO_FOOD(Sprinkles_SM),
    TOLO_FOOD(Sprinkles_Fudge_SM),
    TOLO_FOOD(Sprinkles_LG),
    TOLO_FOOD(Sprinkles_Fudge_LG),
    TOLO_FOOD(HotFudge_SM),
    TOLO_FOOD(PlateEntreeConveyor),
    TOLO_FOOD(PlateEntreeBig),
    TOLO_FOOD(CarrotsPeas),
    TOLO_FOOD(CarrotsPeas_Raw),
    TOLO_FOOD(MacNCheese),
    TOLO_FOOD(PastaTomatoSauce),
    TOLO_FOOD(PastaDinnerPlate),
    TOLO_FOOD(PizzaDoughConveyor),
    TOLO_FOOD(PizzaCheese),
    TOLO_FOOD(PizzaTomatoSauce),
    TOLO_FOOD(CheesePizza),
    TOLO_FOOD(PizzaGreenPeppersC),
    TOLO_FOOD(PizzaGreenPeppersUC),
    TOLO_FOOD(PizzaMushroomsC),
    TOLO_FOOD(PizzaMushroomsUC),
    TOLO_FOOD(PizzaOlivesC),
    TOLO_FOOD(PizzaOlivesUC),
    TOLO_FOOD(PizzaPepperoniC),
    TOLO_FOOD(PizzaPepperoniUC),
    TOLO_FOOD(ShreddedCheese_Soup),
    TOLO_FOOD(BaconBits_Soup),
    TOLO_FOOD(GreenOnions_Soup),
    TOLO_FOOD(ShreddedCheese_Potato),
    TOLO_FOOD(BaconBits_Potato),
    TOLO_FOOD(GreenOnions_Potato),
    TOLO_FOOD(Gravy_Chicken),
    TOLO_FOOD(Gravy_Ham),
    TOLO_FOOD(Gravy_MashedPotatos),
    TOLO_FOOD(Gravy_RibSteak),
    TOLO_FOOD(Gravy_Steak),
    TOLO_FOOD(Jam_EnglishMuffin),
    TOLO_FOOD(Jam_Toast),
    TOLO_FOOD(Sugar_Waffle),
    TOLO_FOOD(Syrup_Pancake),
    TOLO_FOOD(BreadSide),
    TOLO_FOOD(HashbrownRawSide),
    TOLO_FOOD(WaffleRawSide),
    TOLO_FOOD(ToastSide),
    TOLO_FOOD(HashbrownSide),
    TOLO_FOOD(WaffleSide),
    TOLO_FOOD(EnglishMuffinRawSide),
    TOLO_FOOD(EnglishMuffinSide),
    TOLO_FOOD(EnglishMuffinBottomRaw),
    TOLO_FOOD(EnglishMuffinTopRaw),
    TOLO_FOOD(EnglishMuffinBottom),
    TOLO_FOOD(EnglishMuffinTop),
    TOLO_FOOD(DonutSugar),
    TOLO_FOOD(DonutJam),
    TOLO_FOOD(DonutSugarJam),
    TOLO_FOOD(DonutSprinkles),
    TOLO_FOOD(DonutFudge),
    TOLO_FOOD(DonutCheese),
    TOLO_FOOD(EggFried_Plate),
    TOLO_FOOD(EggFried_Sandwich),
    TOLO_FOOD(SausagePatty_Plate),
    TOLO_FOOD(SausagePatty_Sandwich),
    TOLO_FOOD(Bacon_Plate),
    TOLO_FOOD(WhipCream_Mug),
    TOLO_FOOD(Shrimp2),
    TOLO_FOOD(Shrimp3),
    TOLO_FOOD(Shrimp4),
    TOLO_FOOD(Shrimp5),
    {"_Sampler", ItemType_Sampler, kNoImage},
    {"Breakfast", Breakfast, kNoImage},
    {"BreakfastSandwich", BreakfastSandwich, kNoImage},
    {"BreakfastSide", BreakfastSide, kNoImage},
    {"Cereal", Cereal, kNoImage},
    {"ClownPlate", ClownPlate, kNoImage},
    {"Dessert", Dessert, kNoImage},
    {"Dinner", Dinner, kNoImage},
    {"Pizza", Pizza, kNoImage},
    {"Sandwich", Sandwich, kNoImage},
    {"Salad", Salad, kNoImage},
    {"Snack", Snack, kNoImage},
    {"Soup", Soup, kNoImage},
    TOLO_FOOD(Butter_Sugar),
};

#undef TOLO_FOOD

// Ties the table length to kItemTypeNameCount in the header, so adding a row without updating the
// count fails to compile.
static_assert(sizeof(kItemTypeNames) / sizeof(kItemTypeNames[0]) == kItemTypeNameCount, "one entry per name");

// A name accepted by GetFlairItemTypeByName and the type it gives.
struct FlairName {
    const char* mName;
    ItemType mType;
};

const FlairName kFlairNames[] = {
    {"Cherry", Cherry},   {"HotFudge", HotFudge}, {"Ketchup", Ketchup},
    {"Mustard", Mustard}, {"Ranch", Ranch},       {"Sprinkles", Sprinkles},
};

} // namespace

// Runs three steps: invert the customer table, load names and pictures from kItemTypeNames, then
// fill every empty picture slot. The fill must come after the load, or listed pictures would be
// overwritten by the blank image.
void CommonInit() {
    for (int position = 0; position < gCustomerTableSize; ++position) {
        // Example: a portrait whose id is IMAGE_CUSTOMER_ALIEN_ID + 3, standing at position 5,
        // gives gCustomerIdToTable[3] = 5. A number outside 0-20 is skipped, so no write goes past
        // the table.
        const int number = gCustomerTable[position] - IMAGE_CUSTOMER_ALIEN_ID;
        if (number >= 0 && number < gCustomerTableSize)
            gCustomerIdToTable[number] = position;
    }

    // Walks the rows in table order. The map keeps the first of any duplicate name, and a type's
    // picture is set by the last of its rows that carries one.
    for (const ItemTypeNameEntry& entry : kItemTypeNames) {
        gItemNameToItemTypeMap.emplace(entry.mName, entry.mType);
        if (entry.mImageId != kNoImage)
            gItemImageIds[entry.mType] = entry.mImageId;
    }

    // Covers types with no row, rows marked kNoImage and the extra slot at ItemType_Count. Every
    // slot ends with either a listed picture or IMAGE_BLANKIMAGE_ID.
    for (int& id : gItemImageIds)
        if (id <= 0)
            id = IMAGE_BLANKIMAGE_ID;
}

ItemType GetItemTypeByName(const std::string& name) {
    // An empty name is answered without searching the map.
    if (name.empty())
        return kNoItemType;
    // The map's case-insensitive ordering makes "cheese" and "Cheese" find the same entry.
    const auto found = gItemNameToItemTypeMap.find(name);
    return found == gItemNameToItemTypeMap.end() ? kNoItemType : found->second;
}

// A linear, case-insensitive search of the six flair names. Any other name, even a valid item name
// such as "Lettuce", gives kNoItemType.
ItemType GetFlairItemTypeByName(const std::string& name) {
    for (const FlairName& flair : kFlairNames)
        if (stricmp(name.c_str(), flair.mName) == 0)
            return flair.mType;
    return kNoItemType;
}

// A linear scan of kItemTypeNames. A value that appears in no row, such as one past the table,
// returns the empty string rather than null.
const char* GetItemTypeName(ItemType type) {
    // The first entry of a value is its first name.
    for (const ItemTypeNameEntry& entry : kItemTypeNames)
        if (entry.mType == type)
            return entry.mName;
    return "";
}

// There is no range check: the type indexes gItemImageIds directly, so it must lie in 0 to
// ItemType_Count. Before CommonInit runs, every slot holds 0.
Image* GetImageByItemType(ItemType type) { return GetImageById(gItemImageIds[type]); }

} // namespace Tolo
