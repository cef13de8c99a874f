// The series of example dishes the picture export writes, one maker per kind of dish; each
// numbers its pictures from 1 in the order it builds them. Ingredients go in with the dish's
// own check, so one a dish refuses is simply missing from its picture.
#include "game/items/BreakfastItem.h"
#include "game/items/BreakfastSideItem.h"
#include "game/items/DessertItem.h"
#include "game/items/DinnerItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/PizzaItem.h"
#include "game/levels/ItemImageExport.h"

#include <vector>

namespace Tolo {

namespace {

// The plate every dish PlateWith builds starts with, and the first ingredient of each potato list
// and of the dinner plates with two of the same meat.
constexpr ItemType kNone = ItemType_None;
constexpr ItemType kPlate = PlateEntree;

// A list of up to five types for CreateFromIngredients.
struct Ingredients {
    // A default-constructed list has all five slots at kNone, so the lambda in
    // DebugCreateDinnerItemImages only has to fill slots from the front.
    ItemType mTypes[5] = {kNone, kNone, kNone, kNone, kNone};
};

// All five slots are always passed to CreateFromIngredients, including the unused ones.
SmartPtr<Item> Make(const Ingredients& list) {
    const ItemType* t = list.mTypes;
    return CreateFromIngredients(t[0], t[1], t[2], t[3], t[4]);
}

// Numbers follow the order of the lists: the first entry gets 1. A number is used up whether or
// not its file is written.
void SaveList(const std::string& name, const std::vector<Ingredients>& lists) {
    int number = 0;
    for (const Ingredients& list : lists)
        SaveItemImage(Make(list), name, ++number);
}

// A new dish of the class with a plate and the ingredients, each with the dish's check.
template <class Dish>
SmartPtr<ComplexItem> PlateWith(std::initializer_list<ItemType> types) {
    // The plate goes in before any of the listed types. Entries equal to kNone are skipped, so
    // callers can loop over kNone to mean "none of these".
    SmartPtr<ComplexItem> dish(new Dish());
    dish->AddIngredient(kPlate, false);
    for (ItemType type : types)
        if (type != kNone)
            dish->AddIngredient(type, false);
    return dish;
}

// Puts the item in as a whole with AddItem rather than through AddIngredient. A null item, for
// example a failed CreateFromIngredients, is skipped.
void AddWhole(ComplexItem* dish, Item* item) {
    if (item != nullptr)
        dish->AddItem(item, true);
}

// Shared by the pancake and breakfast plate makers; the breakfast maker derives its pair count
// from this array's length.
const ItemType kBreakfastSides[] = {Bacon, SausageLink, SausagePatty, Hashbrown, HomeFries, EggFried};

} // namespace

// Makes 2 × 2 × 3 × 2 = 24 pictures. Jam varies fastest, so Donut1 is the plain donut, Donut2 has
// jam and Donut3 has hot fudge.
void DebugCreateDonutImages() {
    int number = 0;
    for (ItemType sprinkles : {kNone, Sprinkles})
        for (ItemType sugar : {kNone, Sugar})
            for (ItemType topping : {kNone, HotFudge, Cheese})
                for (ItemType jam : {kNone, Jam})
                    SaveItemImage(PlateWith<BreakfastSideItem>({Donut, sprinkles, sugar, topping, jam}), "Donut",
                                  ++number);
}

// The bound 6 matches the six desserts. The first three get 2 pictures each (with and without
// cream) and the last three get 2 × 3 each, so there are 6 + 18 = 24 pictures.
void DebugCreateDessertImages() {
    const ItemType desserts[] = {ApplePie, CarrotCake, CherryPie, CheeseCake, ChocolateCake, StrawberryCake};
    int number = 0;
    for (int i = 0; i < 6; ++i) {
        for (ItemType cream : {kNone, WhipCream}) {
            // Fruit goes only on the last three.
            const std::vector<ItemType> fruits =
                i >= 3 ? std::vector<ItemType>{kNone, Blueberries, Strawberries} : std::vector<ItemType>{kNone};
            for (ItemType fruit : fruits)
                SaveItemImage(PlateWith<DessertItem>({desserts[i], cream, fruit}), "Cake", ++number);
        }
    }
}

// For each stack of 1 to 3 pancakes this makes four pictures: plain, butter, syrup only, then
// butter and syrup. That gives numbers 1 to 12, and the side plates continue from 13.
void DebugCreatePancakePlateImages() {
    int number = 0;
    for (int pancakes = 1; pancakes <= 3; ++pancakes) {
        SmartPtr<ComplexItem> plate = PlateWith<BreakfastItem>({});
        for (int i = 0; i < pancakes; ++i)
            plate->AddIngredient(Pancake, false);
        SaveItemImage(plate, "Pancake", ++number);
        // The copy is taken before the butter goes on, so this branch shows syrup without butter.
        SmartPtr<ComplexItem> syrupOnly(static_cast<ComplexItem*>(plate->Duplicate()));
        plate->AddIngredient(Butter, false);
        SaveItemImage(plate, "Pancake", ++number);
        syrupOnly->AddIngredient(Syrup, false);
        SaveItemImage(syrupOnly, "Pancake", ++number);
        plate->AddIngredient(Syrup, false);
        SaveItemImage(plate, "Pancake", ++number);
    }
    // Each side is added up to three times to a full pancake plate, with one picture per addition.
    // The loop stops at the first addition the dish refuses, so that side gets fewer pictures and
    // no numbers are skipped.
    for (ItemType side : kBreakfastSides) {
        SmartPtr<ComplexItem> plate = PlateWith<BreakfastItem>({Pancake, Pancake, Pancake, Syrup, Butter});
        for (int count = 1; count <= 3; ++count) {
            if (!plate->AddIngredient(side, false))
                break;
            SaveItemImage(plate, "Pancake", ++number);
        }
    }
}

// Every unordered pair of the six sides (15 pairs) grows over three rounds, adding one of each
// side per round and saving after each round: 45 pictures. An addition the dish refuses is
// ignored, so such a picture repeats the previous state.
void DebugCreateBreakfastPlateImages() {
    int number = 0;
    const int sides = static_cast<int>(sizeof(kBreakfastSides) / sizeof(kBreakfastSides[0]));
    for (int a = 0; a < sides; ++a) {
        for (int b = a + 1; b < sides; ++b) {
            SmartPtr<ComplexItem> plate = PlateWith<BreakfastItem>({});
            for (int times = 0; times < 3; ++times) {
                plate->AddIngredient(kBreakfastSides[a], false);
                plate->AddIngredient(kBreakfastSides[b], false);
                SaveItemImage(plate, "Breakfast", ++number);
            }
        }
    }
}

// Four spreads × three bases gives 12 pictures. The spread varies slowest, so Toast1 to Toast3 are
// the bare bases.
void DebugCreateToastImages() {
    const std::vector<std::vector<ItemType>> spreads = {{}, {Butter}, {Jam}, {Butter, Jam}};
    const std::vector<std::vector<ItemType>> bases = {{Toast}, {Toast, Toast}, {EnglishMuffin}};
    int number = 0;
    for (const std::vector<ItemType>& spread : spreads) {
        for (const std::vector<ItemType>& base : bases) {
            SmartPtr<ComplexItem> plate = PlateWith<BreakfastSideItem>({});
            for (ItemType type : base)
                AddWhole(plate, SmartPtr<Item>(new Item(type)));
            for (ItemType type : spread)
                AddWhole(plate, SmartPtr<Item>(new Item(type)));
            SaveItemImage(plate, "Toast", ++number);
        }
    }
}

// Four fruits × twelve toppings × one or two waffles gives up to 96 combinations. Toppings go in
// as whole items, and the fruit goes through the dish's check.
void DebugCreatePancakeWaffleImages() {
    const std::vector<std::vector<ItemType>> toppings = {
        {},
        {Butter},
        {Sugar},
        {Syrup},
        {Butter, Sugar},
        {Butter, Syrup},
        {Sugar, Syrup},
        {Butter, Sugar, Syrup},
        {WhipCream},
        {WhipCream, Sugar},
        {WhipCream, Syrup},
        {WhipCream, Sugar, Syrup},
    };
    int number = 0;
    for (ItemType fruit : {kNone, Blueberries, Strawberries, Apples}) {
        for (const std::vector<ItemType>& topping : toppings) {
            for (int waffles = 1; waffles <= 2; ++waffles) {
                SmartPtr<ComplexItem> plate = PlateWith<BreakfastItem>({});
                for (int i = 0; i < waffles; ++i)
                    plate->AddIngredient(Waffle, false);
                for (ItemType type : topping)
                    AddWhole(plate, SmartPtr<Item>(new Item(type)));
                // A plate that refuses the fruit is dropped before numbering, so the saved
                // pictures stay consecutively numbered.
                if (fruit != kNone && !plate->AddIngredient(fruit, false))
                    continue;
                SaveItemImage(plate, "Waffle", ++number);
            }
        }
    }
}

void DebugCreateDrinkImages() {
    const ItemType drinks[] = {
        LargeDrinkCont,
        LargeCola,
        LargeOrangeSoda,
        LargeLemonLimeSoda,
        SmallDrinkCont,
        SmallCola,
        SmallOrangeSoda,
        SmallLemonLimeSoda,
        LargeVanillaShakePre,
        LargeChocolateShakePre,
        LargeStrawberryShakePre,
        SmallVanillaShakePre,
        SmallChocolateShakePre,
        SmallStrawberryShakePre,
        LargeVanillaShake,
        LargeChocolateShake,
        LargeStrawberryShake,
        SmallVanillaShake,
        SmallChocolateShake,
        SmallStrawberryShake,
        LargeVanillaColaFloat,
        SmallVanillaColaFloat,
        Glass,
        OJ,
        MilkGlass,
        CoffeeMug,
        Coffee,
        HotChocolate,
    };
    // The 28 single drinks get numbers 1 to 28, then hot chocolate with whip cream gets 29, the
    // milk mug 30 and the fudge mug 31.
    std::vector<Ingredients> lists;
    for (ItemType drink : drinks)
        lists.push_back({{drink}});
    lists.push_back({{HotChocolate, WhipCream}});
    lists.push_back({{MilkMug}});
    lists.push_back({{FudgeMug}});
    SaveList("Drink", lists);
}

void DebugCreateCerealImages() {
    // Six bowls, numbered in list order; the last three put one fruit on the oatmeal.
    SaveList("Cereal", {{{FlakesMilkBowl}},
                        {{FruityOsMilkBowl}},
                        {{OatmealMilkBowl}},
                        {{OatmealMilkBowl, Apples}},
                        {{OatmealMilkBowl, Blueberries}},
                        {{OatmealMilkBowl, Strawberries}}});
}

void DebugCreateBreakfastSandwiches() {
    // Every sandwich starts from the raw muffin, with egg and/or sausage patty and optional cheese
    // or bacon: 8 pictures.
    const ItemType m = EnglishMuffinRaw;
    SaveList("BreakSan", {{{m, EggFried}},
                          {{m, EggFried, Cheese}},
                          {{m, EggFried, Bacon}},
                          {{m, EggFried, Cheese, Bacon}},
                          {{m, EggFried, SausagePatty}},
                          {{m, EggFried, SausagePatty, Cheese}},
                          {{m, SausagePatty}},
                          {{m, SausagePatty, Cheese}}});
}

void DebugCreateSaladImages() {
    const ItemType b = Bowl;
    const ItemType l = Lettuce;
    // Each salad is a bowl of lettuce plus up to three more types, which fills all five slots: 20
    // pictures.
    SaveList("Salad", {{{b, l}},
                       {{b, l, Onions}},
                       {{b, l, Olives}},
                       {{b, l, Croutons}},
                       {{b, l, Onions, Olives}},
                       {{b, l, Onions, Croutons}},
                       {{b, l, Olives, Croutons}},
                       {{b, l, Onions, Olives, Croutons}},
                       {{b, l, Tomato}},
                       {{b, l, Tomato, Olives}},
                       {{b, l, Tomato, Croutons}},
                       {{b, l, Tomato, Olives, Croutons}},
                       {{b, l, DinnerCheese}},
                       {{b, l, DinnerCheese, Olives}},
                       {{b, l, DinnerCheese, Croutons}},
                       {{b, l, DinnerCheese, Olives, Croutons}},
                       {{b, l, DinnerCheese, GreenPeppers}},
                       {{b, l, DinnerCheese, Mushrooms}},
                       {{b, l, DinnerCheese, GreenOnions}},
                       {{b, l, DinnerCheese, BaconBits}}});
}

void DebugCreateSoupImages() {
    const ItemType p = PotatoSoup;
    // The soups come with no bowl in the list; the potato soup takes up to all three toppings: 11
    // pictures.
    SaveList("Soup", {{{ChickenSoup}},
                      {{TomatoSoup}},
                      {{p}},
                      {{TomatoSoup, GreenOnions}},
                      {{p, DinnerCheese}},
                      {{p, BaconBits}},
                      {{p, GreenOnions}},
                      {{p, DinnerCheese, BaconBits}},
                      {{p, DinnerCheese, GreenOnions}},
                      {{p, BaconBits, GreenOnions}},
                      {{p, DinnerCheese, BaconBits, GreenOnions}}});
}

void DebugCreatePotatoItemImages() {
    const ItemType p = PotatoBaked;
    // Unlike the soups and salads, the potato list starts with the plate type: 8 pictures.
    SaveList("Potato", {{{kPlate, p}},
                        {{kPlate, p, DinnerCheese}},
                        {{kPlate, p, BaconBits}},
                        {{kPlate, p, GreenOnions}},
                        {{kPlate, p, DinnerCheese, BaconBits}},
                        {{kPlate, p, DinnerCheese, GreenOnions}},
                        {{kPlate, p, BaconBits, GreenOnions}},
                        {{kPlate, p, DinnerCheese, BaconBits, GreenOnions}}});
}

void DebugCreatePizzaImages() {
    int number = 0;
    // The three two-part combinations come first as numbers 1 to 3. The ten ready pizzas follow as
    // 4 to 13, uncooked before cooked, each without topping and then with one of four toppings.
    SaveItemImage("Pizza", ++number, PizzaDough, DinnerCheese);
    SaveItemImage("Pizza", ++number, PizzaDough, TomatoSauce);
    SaveItemImage("Pizza", ++number, DinnerCheese, TomatoSauce);
    for (bool cooked : {false, true})
        for (ItemType topping : {kNone, Pepperoni, GreenPeppers, Mushrooms, Olives})
            SaveItemImage(SmartPtr<Item>(PizzaItem::CreatePizza(topping, cooked).get()), "Pizza", ++number);
}

void DebugCreatePastaItemImages() {
    // Indexed by i, because i % 5 equals i for i from 0 to 4; the first two pictures use the kNone
    // entries.
    const ItemType breads[] = {kNone, kNone, Phouseroll, SplitTopRoll, Kaiserroll};
    const SmartPtr<Item> pastas[] = {CreateFromIngredients(PastaBoiled, TomatoSauce, kNone, kNone, kNone),
                                     CreateFromIngredients(PastaBoiled, DinnerCheese, kNone, kNone, kNone)};
    int number = 0;
    for (int i = 0; i < 5; ++i) {
        SmartPtr<ComplexItem> plate = PlateWith<DinnerItem>({});
        SmartPtr<Item> bread(new Item(breads[i % 5]));
        AddWhole(plate, SmartPtr<Item>(bread->Duplicate()));
        // Even i gets the tomato sauce pasta and odd i gets the cheese pasta. A pasta
        // CreateFromIngredients could not build is left out. Each plate receives a Duplicate, so
        // the prebuilt pastas are reused unchanged.
        if (pastas[i % 2] != nullptr)
            AddWhole(plate, SmartPtr<Item>(pastas[i % 2]->Duplicate()));
        SaveItemImage(plate, "Pasta", ++number);
    }
}

void DebugCreateDinnerItemImages() {
    // Copies the types into the slots in order, leaving the rest at kNone.
    auto make = [](std::initializer_list<ItemType> types) {
        Ingredients list;
        int i = 0;
        for (ItemType type : types)
            list.mTypes[i++] = type;
        return Make(list);
    };
    const ItemType breads[] = {Phouseroll, SplitTopRoll, Cornbread, Kaiserroll};
    const SmartPtr<Item> sides[] = {
        make({PeasBoiled}),          make({CarrotsBoiled}), make({PeasBoiled, CarrotsBoiled}),
        make({SteakFries}),          make({Parsley}),       make({CornCob}),
        make({PotatoBaked}),         make({PotatoMashed}),  make({PotatoBaked, DinnerCheese, BaconBits, GreenOnions}),
        make({PotatoMashed, Gravy}),
    };
    const SmartPtr<Item> mains[] = {
        make({Lasagna}),
        make({Meatloaf}),
        make({ChickenGrilled}),
        make({HamGrilled}),
        make({RibSteakGrilled}),
        make({SalmonGrilled}),
        make({SteakGrilled}),
        make({ChickenStrip, ChickenStrip, ChickenStrip}),
        make({Shrimp, Shrimp, Shrimp, Shrimp, Shrimp}),
        make({ChickenGrilled, Gravy}),
        make({HamGrilled, Gravy}),
        make({RibSteakGrilled, Gravy}),
        make({SteakGrilled, Gravy}),
    };
    int number = 0;
    // Thirteen plates, one per main. Breads cycle every 4 and sides every 10, so plates 11 to 13
    // reuse the first three sides. For example, i = 9 gives SplitTopRoll, mashed potato with
    // gravy, and five shrimp.
    for (int i = 0; i < 13; ++i) {
        SmartPtr<ComplexItem> plate = PlateWith<DinnerItem>({});
        SmartPtr<Item> bread(new Item(breads[i % 4]));
        // Each present part goes in as its own Duplicate, so the prebuilt sides and mains are
        // never changed by the plates.
        for (Item* part : {bread.get(), sides[i % 10].get(), mains[i % 13].get()})
            if (part != nullptr)
                AddWhole(plate, SmartPtr<Item>(part->Duplicate()));
        SaveItemImage(plate, "Dinner", ++number);
    }
    // Numbers 14 to 17: a plate with two of the same grilled meat, built by CreateFromIngredients.
    for (ItemType meat : {SteakGrilled, RibSteakGrilled, HamGrilled, ChickenGrilled})
        SaveItemImage("Dinner", ++number, kPlate, meat, meat);
}

// The snack pictures come from the dish definitions, not from a list here.
void DebugCreateSnackImages() { DebugCreateSpecialImages("SnackPack", Snack); }

void DebugCreateSandwichImages() { DebugCreateSpecialImages("Sandwich", Sandwich); }

} // namespace Tolo
