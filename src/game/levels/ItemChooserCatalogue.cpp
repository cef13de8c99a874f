// The fixed catalogue: the default item sets and the 116 choices in id order, each with what
// it unlocks, the machines it needs and its sample item. Profiles store picks by these ids,
// so rows are never reordered or dropped.
#include "game/levels/ItemChooser.h"

#include "core/ZorvException.h"
#include "game/items/BreakfastItem.h"
#include "game/items/BreakfastSandwichItem.h"
#include "game/items/BreakfastSideItem.h"
#include "game/items/CerealItem.h"
#include "game/items/DessertItem.h"
#include "game/items/DinnerItem.h"
#include "game/items/GroupItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/MugItem.h"
#include "game/items/PizzaItem.h"
#include "game/items/SaladItem.h"
#include "game/items/SandwichSnackFryItems.h"
#include "game/items/SoupItem.h"
#include "game/items/StringLookups.h"
#include "game/items/SundaeItem.h"
#include "game/levels/EvalItem.h"
#include "game/levels/LevelParser.h"

#include <initializer_list>
#include <tuple>

namespace Tolo {

namespace {

// The notes of a dish built by joining pieces (a sandwich, a donut with its topping): the order
// of a sandwich's layers, and where a join on the belt goes and what a refused one shows.
constexpr int kStackLayersNote = 1744;
constexpr int kStackJoinsNote = 1745;
// The notes of the dishes that come ready on the belt and go onto a plate, and of those a
// machine fills: what it fills, which machine, and that it holds one at a time.
constexpr int kReadyOnTheBeltNote = 1768;
constexpr int kAsManyAsShownNote = 1769;
constexpr int kCupUnderMachineNote = 1770;
constexpr int kGlassUnderMachineNote = 1771;
constexpr int kMugUnderCoffeeNote = 1772;
constexpr int kBowlUnderSoupNote = 1773;
constexpr int kDishUnderIceCreamNote = 1774;
constexpr int kBoxInFryerNote = 1775;
constexpr int kOneAtATimeNote = 1776;
// A topping added to a dish already made, held in the hand.
constexpr int kToppingLastNote = 187;

// A choice with its "How to Make It" card and its page in the recipe book, with these notes.
void ShowRecipe(ItemChooseInfo& info, int before, int after) {
    // Turns the choice's card on and sets both notes in one call. Callers pass -1 for a side that
    // has no note, as the small sodas and small sides pages do for the note below.
    info.mShowRecipe = true;
    info.mRecipeNoteBefore = before;
    info.mRecipeNoteAfter = after;
}

// A dish of the class filled in one batch, so it is sorted and arranged once.
SmartPtr<Item> FillDish(ComplexItem* dish, std::initializer_list<ItemType> types, bool bubbles = false) {
    // The new dish gets its owner before it is filled, so the raw pointer from `new` is held for
    // the rest of the call and handed back in the same SmartPtr.
    SmartPtr<Item> held(dish);
    // ItemType_None entries are skipped, so callers can pass optional slots as None. For example,
    // AddBreakfastSandwich(…, SausagePatty, ItemType_None) yields a muffin and one patty. The
    // bubbles flag goes to every ingredient alike; only AddMugItem passes true.
    dish->BeginAddMultiple();
    for (ItemType type : types)
        if (type != ItemType_None)
            dish->AddIngredient(type, bubbles);
    dish->EndAddMultiple(false);
    return held;
}

// Adds further ingredients to a factory's dish in one batch.
SmartPtr<Item> AddToDish(const SmartPtr<Item>& item, std::initializer_list<ItemType> types) {
    // A null item, or one that is not complex, comes back unchanged with nothing added. FillDish's
    // own return value is dropped, and the caller's pointer is returned.
    if (item.get() != nullptr && item->IsComplex())
        FillDish(static_cast<ComplexItem*>(item.get()), types);
    return item;
}

// One member of a sample group: the item and its offset inside the group, in whole units.
// MakeGroup takes hold of the raw pointer.
struct Placed {
    Item* mItem;
    int mX;
    int mY;
};

// Builds a group sample, such as several desserts or salads on one card. A null member is skipped,
// so a factory that made nothing leaves a gap rather than a null entry. Each member is wrapped,
// moved to its offset and added in list order.
SmartPtr<Item> MakeGroup(std::initializer_list<Placed> members) {
    SmartPtr<GroupItem> group(new GroupItem());
    for (const Placed& member : members) {
        if (member.mItem == nullptr)
            continue;
        SmartPtr<Item> held(member.mItem);
        held->SetPos(static_cast<float>(member.mX), static_cast<float>(member.mY));
        group->AddItem(held.get());
    }
    // The SmartPtr<GroupItem> is returned as SmartPtr<Item>, the type every mDisplayItem holds.
    return group;
}

// The notes shown above and below a recipe, by item type; -1 for none.
void SetNotesByType(ItemChooseInfo& info, ItemType type,
                    std::initializer_list<std::tuple<ItemType, int, int>> notes) {
    // The first row whose type matches wins, and both notes are set from it. When no row matches,
    // the choice's notes are left as they were, so callers that derive mShowRecipe from the notes
    // see no change.
    for (const auto& [noteType, before, after] : notes) {
        if (noteType == type) {
            info.mRecipeNoteBefore = before;
            info.mRecipeNoteAfter = after;
            return;
        }
    }
}

// The words of a choice that names its size, for a player with one size of its container only.
void SetOneSizeWords(ItemChooseInfo& info, ItemType otherSize, int nameId, int descId) {
    // SetShownWords shows these words when neither the menu nor the offer holds otherSize. For
    // example, a large cola given SmallDrinkCont names its size only when a small drink container
    // is present. A nameId of -1, as the milkshakes and the float pass, gives only a description.
    info.mOtherSize = otherSize;
    info.mOneSizeNameId = nameId;
    info.mOneSizeDescId = descId;
}

} // namespace

// These defaults are what ClearItemSet copies back into the current sets. Only the Generic,
// Breakfast and Donut sets start non-empty, the Donut set with Cheese alone.
void ItemChooser::InitDefItemSet() {
    for (ItemType type : {PlateEntreeSmall, Bowl, Menu, Shirt, DogBiscuit, EnglishMuffinRaw, Butter, Phouseroll,
                          Meatloaf, SteakFries, Parsley, CornCob})
        mDefItemSets[PruneCategory_Generic].insert(type);
    for (ItemType type : {Bacon, EggFried, SausagePatty})
        mDefItemSets[PruneCategory_Breakfast].insert(type);
    mDefItemSets[PruneCategory_Donut].insert(Cheese);
}

// Changing category also clears the machines. A SetMachines call made before SetCurCategory is
// therefore lost, which is why the catalogue builders always set machines after the category, as
// in the oven rows of category 23.
void ItemChooser::SetCurCategory(int category) {
    mCurCategory = category;
    SetMachines(MachineNone);
}

// These values are copied into every row AddItem makes until the next call. The b and c slots
// default to MachineNone, so SetMachines(MachineOJ) needs only the one machine. The any flag is
// stored as each row's mAnyMachine.
void ItemChooser::SetMachines(MachineType a, MachineType b, MachineType c, bool any) {
    mCurMachines[0] = a;
    mCurMachines[1] = b;
    mCurMachines[2] = c;
    mCurAnyMachine = any;
}

// The id is the catalogue's size before the push, so ids are the rows' positions in mInfos, one
// after another. Moving or dropping a row changes every later id that profiles store.
ItemChooseInfo& ItemChooser::AddItem(int day, int strId) {
    ItemChooseInfo info;
    info.mId = static_cast<int>(mInfos.size());
    info.mCategory = mCurCategory;
    info.mMenuGroup = mCurMenuGroup;
    for (int slot = 0; slot < 3; ++slot)
        info.mMachines[slot] = mCurMachines[slot];
    info.mAnyMachine = mCurAnyMachine;
    info.mDay = day;
    info.mStrId = strId;
    // Each choice uses two string ids: strId for its name and strId + 1 for its description. This
    // is why InitPowerups steps its ids by 2.
    info.mName = StrLookup(strId);
    info.mDesc = StrLookup(strId + 1);
    // Keyed by the string's symbolic name. A later row with the same name would overwrite the
    // earlier id.
    mNameMap[StrGetStrName(strId)] = info.mId;
    mInfos.push_back(std::move(info));
    // The reference is good only until the next AddItem, since push_back may move the vector's
    // storage. Every builder therefore finishes with one row before adding the next.
    return mInfos.back();
}

// Breakfast: ids 1-32.
void ItemChooser::InitBreakfast() {
    // Sets the three fields most breakfast rows need and returns the row, so ShowRecipe or
    // SetOneSizeWords can be applied in the same expression.
    auto plain = [this](int day, int strId, ItemType type, bool gate, bool recipe) -> ItemChooseInfo& {
        ItemChooseInfo& info = AddItem(day, strId);
        info.mItemType = type;
        info.mGate = gate;
        info.mShowRecipe = recipe;
        return info;
    };

    // SetCurCategory does not touch the menu group, so a group set here carries through every
    // category until the next assignment.
    mCurMenuGroup = 0;
    SetCurCategory(13);
    AddBreakfastSandwich(true, 0, false, 225, SausagePatty, ItemType_None);
    // Of the four breakfast sandwiches only the fried-egg one is gated. Its sample is a muffin
    // with one egg, since second is None.
    AddBreakfastSandwich(true, 0, true, 227, EggFried, ItemType_None);
    AddBreakfastSandwich(true, 0, false, 229, Cheese, SausagePatty);
    AddBreakfastSandwich(true, 0, false, 231, Bacon, EggFried);

    SetCurCategory(12);
    AddDonut(0, true, 363, Donut, ItemType_None);
    AddDonut(0, false, 369, Sprinkles, ItemType_None);
    AddDonut(0, false, 365, Sugar, ItemType_None);
    AddDonut(0, false, 367, Jam, ItemType_None);
    // This machine applies to the hot fudge donut only; the SetCurCategory(11) that follows clears
    // it again.
    SetMachines(MachineHotFudge);
    AddDonut(0, false, 371, HotFudge, ItemType_None);

    SetCurCategory(11);
    AddBreakfast(0, 393, SausageLink);
    AddBreakfast(0, 395, Pancake);
    AddBreakfast(0, 397, HomeFries);
    AddBreakfast(0, 399, Hashbrown);

    mCurMenuGroup = 1;
    SetCurCategory(15);
    // Each cereal needs its own machine plus milk, so the two-slot SetMachines is repeated before
    // every row.
    SetMachines(MachineFruityOs, MachineMilk);
    ShowRecipe(plain(5, 355, FruityOsMilkBowl, true, true), 143, 144);
    SetMachines(MachineFlakes, MachineMilk);
    ShowRecipe(plain(5, 357, FlakesMilkBowl, false, true), 143, 144);
    SetMachines(MachineOatmeal, MachineMilk);
    ShowRecipe(plain(5, 359, OatmealMilkBowl, false, true), 143, 144);
    {
        // The fruit-on-oatmeal row has no item type of its own. It unlocks through its special and
        // its sub-types, and it still needs the oatmeal and milk machines set just above.
        ItemChooseInfo& info = plain(20, 361, ItemType_None, false, true);
        info.mRecipeNoteBefore = 1780;
        info.mRecipeNoteAfter = kToppingLastNote;
        info.mSubTypes = {Apples, Blueberries, Strawberries};
        info.mSpecial = ItemChooseType_OatmealFruit;
        info.mItemSet = PruneCategory_Cereal;
        // The sample shows one of the three fruits, strawberries, on the oatmeal.
        info.mDisplayItem = CerealItem::CreateOatmeal(Strawberries);
    }

    mCurMenuGroup = 2;
    SetCurCategory(14);
    SetMachines(MachineOJ);
    ShowRecipe(plain(0, 339, OJ, false, true), kGlassUnderMachineNote, kOneAtATimeNote);
    SetMachines(MachineMilk);
    ShowRecipe(plain(0, 337, MilkGlass, false, true), kGlassUnderMachineNote, kOneAtATimeNote);
    SetMachines(MachineCoffee);
    ShowRecipe(plain(0, 341, Coffee, false, true), kMugUnderCoffeeNote, kOneAtATimeNote);
    SetMachines(MachineHotFudge, MachineMilk);
    ShowRecipe(plain(20, 343, HotChocolate, true, true), 145, 146);
    // Whipped cream on hot chocolate needs all three machines together, since the any flag stays
    // false.
    SetMachines(MachineMilk, MachineHotFudge, MachineWhipCream);
    AddMugItem(30, 345, WhipCream, HotChocolate);
    // AddMugItem returns nothing, so its notes are set through the row it has just appended.
    mInfos.back().mRecipeNoteBefore = 147;
    mInfos.back().mRecipeNoteAfter = 148;

    mCurMenuGroup = 3;
    SetCurCategory(16);
    // Toast is passed as its own second ingredient, so the sample plate carries two slices. The
    // jam row below passes Toast as second, giving a plate with jam and a slice.
    AddToast(0, true, 373, Toast, Toast);
    AddToast(0, false, 375, EnglishMuffin, ItemType_None);
    AddToast(0, false, 377, Jam, Toast);

    SetCurCategory(17);
    AddWaffle(5, true, 379, Waffle);
    AddWaffle(5, false, 385, Strawberries);
    AddWaffle(5, false, 383, Blueberries);
    AddWaffle(5, false, 381, Apples);
    AddWaffle(10, false, 387, Sugar);
    // The toaster is restated in slot 0 because SetMachines replaces all three slots. AddWaffle
    // writes only slot 0, which leaves Syrup or WhipCream in slot 1.
    SetMachines(MachineToaster, MachineSyrup);
    AddWaffle(15, false, 389, Syrup);
    SetMachines(MachineToaster, MachineWhipCream);
    AddWaffle(20, false, 391, WhipCream);
}

// Lunch: ids 33-70.
void ItemChooser::InitLunch() {
    auto plain = [this](int day, int strId, ItemType type, bool gate, bool recipe) -> ItemChooseInfo& {
        ItemChooseInfo& info = AddItem(day, strId);
        info.mItemType = type;
        info.mGate = gate;
        info.mShowRecipe = recipe;
        return info;
    };

    mCurMenuGroup = 0;
    SetCurCategory(2);
    // The index of the first sandwich row, so the loop below touches only the rows these calls
    // add.
    const size_t firstSandwich = mInfos.size();
    AddSandwich(0, true, 207, "San_Chicken", false);
    AddSandwich(0, true, 211, "San_Lettuce", true);
    AddSandwich(0, true, 215, "San_Tomato", true);
    AddSandwich(10, true, 213, "San_Bacon", true);
    AddSandwich(15, false, 217, "San_BLT", false);
    AddSandwich(20, true, 209, "San_Double", true);
    AddSandwich(20, false, 219, "San_DoubleBacon", true);
    AddSandwich(25, true, 221, "San_Triple", true);
    AddSandwich(25, false, 223, "San_TripleBacon", true);
    // Every sandwich comes with its card, whichever a player picks first.
    for (size_t i = firstSandwich; i < mInfos.size(); ++i) {
        mInfos[i].mShowRecipe = true;
        mInfos[i].mRecipeNoteBefore = kStackLayersNote;
        mInfos[i].mRecipeNoteAfter = kStackJoinsNote;
    }

    // The two lunch salad rows and the lunch toppings row. AddSaladToppings tells the lunch row
    // from the dinner one by string id 249.
    SetCurCategory(21);
    AddSaladItemType(10, 243, DinnerCheese, ItemType_None, true);
    AddSaladItemType(10, 245, GreenOnions, DinnerCheese, true);
    AddSaladToppings(0, 249);

    SetCurCategory(4);
    // The snack boxes are tree choices as well: each unlocks a config name, and its sample comes
    // from evaluating that tree.
    AddSandwich(15, false, 315, "Snack_3Nuggets", false);
    AddSandwich(15, false, 317, "Snack_6Nuggets", false);
    AddSandwich(15, false, 319, "Snack_NuggetsCelery", false);
    AddSandwich(15, false, 321, "Snack_FunMeal", false);
    AddSandwich(15, false, 323, "Snack_VeggiePack", false);
    // From here the last two fun meals may use any one of the three fryers. The loop below reads
    // mAnyMachine to choose their note below.
    SetMachines(MachineFries, MachineOnionRings, MachineCurlyFries, true);
    AddSandwich(15, false, 325, "Snack_SuperFunMeal", false);
    AddSandwich(15, false, 327, "Snack_VeggieFunMeal", false);
    // The fun meals with small fries say where the fries come from.
    for (size_t i = mInfos.size() - 7; i < mInfos.size(); ++i)
        ShowRecipe(mInfos[i], 1784, mInfos[i].mAnyMachine ? 1785 : -1);

    // Builds the soda rows inside lunch, between the snacks and the sides, so their ids fall
    // there.
    InitSodas();

    mCurMenuGroup = 1;
    SetCurCategory(6);
    SetMachines(MachineFries);
    // Each large side carries the words that omit its size, used when no small side container is
    // on the menu or in the offer.
    SetOneSizeWords(plain(1, 347, LargeFries, true, true), SmallSideCont, 1727, 1728);
    SetMachines(MachineOnionRings);
    SetOneSizeWords(plain(1, 349, LargeOnionRings, false, true), SmallSideCont, 1729, 1730);
    SetMachines(MachineCurlyFries);
    SetOneSizeWords(plain(1, 351, LargeCurlyFries, true, true), SmallSideCont, 1731, 1732);
    // The small sides row allows any one fryer, since each of its sub-types comes from a different
    // machine.
    SetMachines(MachineFries, MachineOnionRings, MachineCurlyFries, true);
    {
        ItemChooseInfo& info = plain(20, 353, ItemType_None, false, true);
        info.mSubTypes = {SmallFries, SmallOnionRings, SmallCurlyFries};
        info.mSpecial = ItemChooseType_SmallSides;
    }
    // The small sides' page shows their row under the equation and has no room for more.
    for (size_t i = mInfos.size() - 4; i < mInfos.size(); ++i)
        ShowRecipe(mInfos[i], kBoxInFryerNote, mInfos[i].mSpecial == ItemChooseType_SmallSides ? -1 : kOneAtATimeNote);

    // Group 3 holds the sundaes, their toppings, the shakes and the float.
    mCurMenuGroup = 3;
    SetCurCategory(7);
    SetMachines(MachineVanilla);
    SetOneSizeWords(plain(3, 407, LargeVanillaSundae, false, true), SmallSundaeCont, 1733, 1734);
    SetMachines(MachineChocolate);
    SetOneSizeWords(plain(3, 409, LargeChocolateSundae, false, true), SmallSundaeCont, 1735, 1736);
    SetMachines(MachineStrawberry);
    SetOneSizeWords(plain(3, 411, LargeStrawberrySundae, false, true), SmallSundaeCont, 1737, 1738);
    // Covers exactly the three sundae rows added just above.
    for (size_t i = mInfos.size() - 3; i < mInfos.size(); ++i)
        ShowRecipe(mInfos[i], kDishUnderIceCreamNote, kOneAtATimeNote);

    SetCurCategory(8);
    // AddSundaeTopping sets its own machines on each call, so every topping row needs any one ice
    // cream machine whatever was set before.
    AddSundaeTopping(5, 413, Cherry);
    AddSundaeTopping(5, 415, HotFudge);
    AddSundaeTopping(5, 417, Sprinkles);

    SetCurCategory(9);
    // The milkshakes row needs any ice cream machine plus the shake machine as its extra one. Its
    // one-size words are a description only (name -1).
    SetMachines(MachineVanilla, MachineChocolate, MachineStrawberry, true);
    {
        ItemChooseInfo& info = plain(10, 419, ItemType_None, false, true);
        info.mRecipeNoteBefore = 155;
        info.mRecipeNoteAfter = 156;
        info.mSubTypes = {LargeVanillaShake, LargeChocolateShake, LargeStrawberryShake};
        info.mSpecial = ItemChooseType_Milkshakes;
        info.mExtraMachine = MachineMilkShake;
        SetOneSizeWords(info, SmallDrinkCont, -1, 1739);
    }
    // The float needs both vanilla and cola, since the any flag is false.
    SetMachines(MachineVanilla, MachineCola);
    ShowRecipe(plain(25, 421, LargeVanillaColaFloat, false, true), 157, 158);
    SetOneSizeWords(mInfos.back(), SmallDrinkCont, -1, 1740);

    // AddCondiments switches to category 10 and group 4, and leaves the group at 4 after InitLunch
    // returns.
    AddCondiments();
}

void ItemChooser::InitSodas() {
    // A second call adds no rows, so the catalogue and its ids stay the same however often this
    // runs.
    if (mSodasBuilt)
        return;
    mSodasBuilt = true;
    mCurMenuGroup = 2;
    SetCurCategory(5);
    // mOneSizeStrId names the one-size words, and the id after it gives their description. For
    // example, cola uses 1721 for its name and 1722 for its description.
    const struct {
        int mStrId;
        int mOneSizeStrId;
        ItemType mType;
        MachineType mMachine;
        bool mGate;
    } sodas[] = {{329, 1721, LargeCola, MachineCola, false},
                 {331, 1723, LargeOrangeSoda, MachineOrange, false},
                 {333, 1725, LargeLemonLimeSoda, MachineLemonLime, true}};
    // Each soda needs only its own machine and becomes available on day 1; only the lemon-lime row
    // is gated.
    for (const auto& soda : sodas) {
        SetMachines(soda.mMachine);
        ItemChooseInfo& info = AddItem(1, soda.mStrId);
        info.mItemType = soda.mType;
        info.mGate = soda.mGate;
        ShowRecipe(info, kCupUnderMachineNote, kOneAtATimeNote);
        SetOneSizeWords(info, SmallDrinkCont, soda.mOneSizeStrId, soda.mOneSizeStrId + 1);
    }
    // The small sodas row accepts any one of the three soda machines.
    SetMachines(MachineCola, MachineOrange, MachineLemonLime, true);
    ItemChooseInfo& small = AddItem(20, 335);
    small.mSubTypes = {SmallCola, SmallOrangeSoda, SmallLemonLimeSoda};
    small.mSpecial = ItemChooseType_SmallSodas;
    // Its page shows the small sodas' row under the equation and has no room for more.
    ShowRecipe(small, kCupUnderMachineNote, -1);
}

void ItemChooser::AddCondiments() {
    SetCurCategory(10);
    mCurMenuGroup = 4;

    SetMachines(MachineKetchup);
    ItemChooseInfo& ketchup = AddItem(30, 423);
    ketchup.mItemType = Ketchup;
    ketchup.mGate = true;
    ShowRecipe(ketchup, 159, 160);
    // The ketchup sample is a group: a sandwich with ketchup 20 units left, and a small fries box
    // with ketchup 20 units right.
    ketchup.mDisplayItem = MakeGroup({{AddToDish(CreateSandwich("b"), {Ketchup}).get(), -20, 0},
                                      {FillDish(new FryItem(), {SmallFries, Ketchup}).get(), 20, 0}});

    SetMachines(MachineMustard);
    ItemChooseInfo& mustard = AddItem(30, 425);
    mustard.mItemType = Mustard;
    ShowRecipe(mustard, 159, 160);
    // Mustard shares ketchup's notes, with a single sandwich as its sample. Unlike ketchup, it is
    // not gated.
    mustard.mDisplayItem = AddToDish(CreateSandwich("b"), {Mustard});

    SetMachines(MachineRanch);
    ItemChooseInfo& ranch = AddItem(30, 427);
    ranch.mItemType = Ranch;
    ShowRecipe(ranch, 1783, 160);
    // Ranch keeps the condiments' note below but has its own note above, and its sample is a salad
    // instead of a sandwich.
    ranch.mDisplayItem = AddToDish(CreateSalad("lt"), {Ranch});
}

// Dinner: ids 71-107.
void ItemChooser::InitDinner() {
    // Dinner's helper takes no recipe flag. Card flags here come from ShowRecipe, AddDinner's note
    // table or the builders themselves.
    auto plain = [this](int day, int strId, ItemType type, bool gate) -> ItemChooseInfo& {
        ItemChooseInfo& info = AddItem(day, strId);
        info.mItemType = type;
        info.mGate = gate;
        return info;
    };

    mCurMenuGroup = 0;
    SetCurCategory(18);
    AddDinner(1, 309, Lasagna);
    // The rolls row sits between lasagna and the chicken strips, and its place in this order is
    // its id.
    AddRolls(0);
    // Passing the strip three times fills a plate with three strips. The type still matches the
    // ChickenStrip row of AddDinner's note table.
    AddDinner(1, 311, ChickenStrip, ChickenStrip, ChickenStrip);
    AddDinner(1, 313, Shrimp, Shrimp, Shrimp);

    SetCurCategory(3);
    // When the type is Lettuce, AddSaladItemType leaves out the repeated lettuce, so the sample
    // bowl holds one.
    AddSaladItemType(1, 233, Lettuce, ItemType_None, true);
    AddSaladItemType(1, 235, Tomato, ItemType_None, true);
    // Any string id other than 249 takes the onions, olives and croutons branch.
    AddSaladToppings(1, 247);

    SetCurCategory(20);
    // Variant 0 and 1 choose between the two sets of three desserts.
    AddDesserts(1, 267, 0);
    AddDesserts(1, 269, 1);
    AddDessert(10, 273, Blueberries, false);
    AddDessert(10, 271, Strawberries, false);
    SetMachines(MachineWhipCream);
    // Only the whipped cream dessert needs a machine; the fruit rows above it need none.
    AddDessert(20, 275, WhipCream, false);

    mCurMenuGroup = 1;
    SetCurCategory(22);
    SetMachines(MachineTomatoSoup);
    ShowRecipe(plain(1, 405, TomatoSoup, true), kBowlUnderSoupNote, kOneAtATimeNote);
    SetMachines(MachineChickenSoup);
    ShowRecipe(plain(1, 401, ChickenSoup, false), kBowlUnderSoupNote, kOneAtATimeNote);
    SetMachines(MachinePotatoSoup);
    ShowRecipe(plain(1, 403, PotatoSoup, true), kBowlUnderSoupNote, kOneAtATimeNote);
    // Cleared so the soup toppings need no machine; otherwise they would keep the potato soup
    // machine.
    SetMachines(MachineNone);
    AddSoupTopping(20, 251, DinnerCheese);
    AddSoupTopping(20, 255, BaconBits);
    AddSoupTopping(20, 253, GreenOnions);

    mCurMenuGroup = 3;
    SetCurCategory(26);
    // Every pizza row needs the oven. The dough row also unlocks the cheese pizza tree by name.
    SetMachines(MachineOven);
    AddPizza(10, 257, PizzaDough, true);
    AddPizza(10, 259, Pepperoni, false);
    AddPizza(10, 261, Olives, false);
    AddPizza(10, 263, GreenPeppers, false);
    AddPizza(10, 265, Mushrooms, false);

    SetCurCategory(23);
    // Set again because SetCurCategory(23) has just cleared the oven.
    SetMachines(MachineOven);
    AddDinner(1, 281, ChickenGrilled);
    // AddDinner returns the row, so the gate can be set on it directly.
    AddDinner(1, 289, SteakGrilled).mGate = true;
    AddDinner(1, 287, SalmonGrilled);
    AddDinner(1, 283, HamGrilled);
    AddDinner(1, 285, RibSteakGrilled);
    SetMachines(MachineOven, MachineGravy);
    // The gravy sample is a plate with gravy, a steak and gravy again. Its notes come from the
    // Gravy row of the table.
    AddDinner(30, 291, Gravy, SteakGrilled, Gravy);

    SetCurCategory(25);
    SetMachines(MachinePot);
    // Pasta rows have no item type. They unlock by config name and need the pot.
    AddPasta(10, 293, TomatoSauce, "Pasta_TomatoSauce");
    AddPasta(10, 295, DinnerCheese, "Pasta_Cheese");

    mCurMenuGroup = 2;
    SetCurCategory(24);
    SetMachines(MachinePot);
    AddDinner(10, 299, PeasBoiled);
    AddDinner(10, 297, CarrotsBoiled);
    AddDinner(10, 301, PotatoMashed);
    // The baked potato is the only oven row among the vegetables; the pot is set again just after
    // it.
    SetMachines(MachineOven);
    AddDinner(10, 303, PotatoBaked);
    SetMachines(MachinePot);
    {
        ItemChooseInfo& info = AddDinner(10, 305, PeasBoiled, CarrotsBoiled);
        // AddDinner picked the peas notes from PeasBoiled, and its card flag stays true. The type
        // is cleared so the row unlocks by config name only, and its notes are replaced here.
        info.mItemType = ItemType_None;
        info.mRecipeNoteBefore = 171;
        info.mRecipeNoteAfter = 172;
        SetFlairConfigName(info, "Veg_PeasCarrots", false);
    }
    SetMachines(MachineOven);
    {
        ItemChooseInfo& info = AddDinner(20, 307, PotatoBaked, DinnerCheese, BaconBits, GreenOnions);
        // The type is cleared so the row unlocks through its sub-types in the Potato set. The
        // baked potato notes AddDinner chose are replaced by 206 with nothing below, and the card
        // flag set by AddDinner stays on.
        info.mItemType = ItemType_None;
        info.mSubTypes = {DinnerCheese, BaconBits, GreenOnions};
        info.mSpecial = ItemChooseType_PotatoToppings;
        info.mItemSet = PruneCategory_Potato;
        info.mRecipeNoteBefore = 206;
        info.mRecipeNoteAfter = -1;
    }
}

// Power-ups: ids 108-116.
void ItemChooser::InitPowerups() {
    mCurMenuGroup = 2;
    SetCurCategory(0);
    const ItemChooseType upgrades[] = {ItemChooseType_TipMeter, ItemChooseType_Samples, ItemChooseType_TipMeter20};
    // String ids step by two across both loops. The three upgrades take 431, 433 and 435, and the
    // six power-ups 437 through 447.
    int strId = 431;
    for (ItemChooseType special : upgrades) {
        // Upgrades come from day 4 and power-ups from day 6. Each row is only a special, with no
        // item type or machines.
        AddItem(4, strId).mSpecial = special;
        strId += 2;
    }
    SetCurCategory(1);
    const ItemChooseType powerups[] = {ItemChooseType_Cookie,   ItemChooseType_Speed,     ItemChooseType_AllHappy,
                                       ItemChooseType_Money,    ItemChooseType_CloseSlot, ItemChooseType_HappyGas};
    for (ItemChooseType special : powerups) {
        AddItem(6, strId).mSpecial = special;
        strId += 2;
    }
}

void ItemChooser::AddBreakfastSandwich(bool showRecipe, int day, bool gate, int strId, ItemType type,
                                       ItemType second) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    info.mShowRecipe = showRecipe;
    // Every breakfast sandwich goes to the BreakSan set and shares one pair of notes. Its sample
    // is a muffin with the filling and the optional second.
    info.mItemSet = PruneCategory_BreakSan;
    info.mRecipeNoteBefore = 173;
    info.mRecipeNoteAfter = 174;
    info.mDisplayItem = FillDish(new BreakfastSandwichItem(), {EnglishMuffinRaw, type, second});
}

void ItemChooser::AddDonut(int day, bool gate, int strId, ItemType type, ItemType second) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    // The plain donut stays out of the Donut set; only its toppings prune into it, where the
    // default set already holds Cheese.
    if (type != Donut)
        info.mItemSet = PruneCategory_Donut;
    SetNotesByType(info, type,
                   {{HotFudge, 177, 187},
                    {Jam, 176, -1},
                    {Sugar, 175, -1},
                    {Sprinkles, 1787, -1},
                    {Donut, kReadyOnTheBeltNote, -1}});
    // A topping is joined to the donut: its card says where the join goes and what a refused
    // one shows.
    if (type != Donut && info.mRecipeNoteAfter == -1)
        info.mRecipeNoteAfter = kStackJoinsNote;
    // All five donut rows added have a table row with a note above, so each shows a card. For
    // example, Jam gives 176 above, and the rule just before turns its -1 below into
    // kStackJoinsNote.
    info.mShowRecipe = info.mRecipeNoteBefore != -1 || info.mRecipeNoteAfter != -1;
    // The plain donut's own type is left out of the third slot, so its sample does not show a
    // second donut.
    info.mDisplayItem =
        FillDish(new BreakfastSideItem(), {PlateEntreeSmall, Donut, type == Donut ? ItemType_None : type, second});
}

void ItemChooser::AddBreakfast(int day, int strId, ItemType type) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    // Pancakes stay out of the Breakfast set; the other sides prune into it.
    if (type != Pancake)
        info.mItemSet = PruneCategory_Breakfast;
    ShowRecipe(info, kReadyOnTheBeltNote, kAsManyAsShownNote);
    // The sample repeats the item so the plate shows two; for Bacon it would show one.
    info.mDisplayItem = FillDish(new BreakfastItem(), {PlateEntreeSmall, type, type == Bacon ? ItemType_None : type});
}

void ItemChooser::AddMugItem(int day, int strId, ItemType type, ItemType second) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mItemSet = PruneCategory_Drink;
    info.mShowRecipe = true;
    // Only the mug passes true for bubbles, and it applies to both the topping and the drink under
    // it.
    info.mDisplayItem = FillDish(new MugItem(), {type, second}, true);
}

void ItemChooser::AddToast(int day, bool gate, int strId, ItemType type, ItemType second) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    SetNotesByType(info, type, {{Jam, 181, -1}, {Toast, 179, 183}, {EnglishMuffin, 180, 183}});
    // Only a row with a note above shows a card. All three toast rows match a table row, with Jam
    // alone having no note below.
    info.mShowRecipe = info.mRecipeNoteBefore != -1;
    // Toast and English muffin are bases kept out of the Toast set, while toppings such as jam
    // prune into it.
    if (type != Toast && type != EnglishMuffin)
        info.mItemSet = PruneCategory_Toast;
    // Only slot 0 is forced to the toaster; slots 1 and 2 keep whatever SetMachines last set.
    info.mMachines[0] = MachineToaster;
    info.mDisplayItem = FillDish(new BreakfastSideItem(), {PlateEntreeSmall, type, second});
}

void ItemChooser::AddWaffle(int day, bool gate, int strId, ItemType type) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    SetNotesByType(info, type,
                   {{WhipCream, 186, 187},
                    {Syrup, 185, 187},
                    {Sugar, 184, -1},
                    {Waffle, 178, 183},
                    {Strawberries, 1778, 187},
                    {Blueberries, 1778, 187},
                    {Apples, 1778, 187}});
    info.mShowRecipe = info.mRecipeNoteBefore != -1;
    if (type != Waffle)
        info.mItemSet = PruneCategory_Waffle;
    info.mMachines[0] = MachineToaster;
    // Two waffles make the base, with the topping added unless the row is the plain waffle.
    info.mDisplayItem =
        FillDish(new BreakfastItem(), {PlateEntreeSmall, Waffle, Waffle, type == Waffle ? ItemType_None : type});
}

void ItemChooser::AddSandwich(int day, bool gate, int strId, const char* configName, bool byConfigId) {
    ItemChooseInfo& info = AddItem(day, strId);
    // The config name is set first, so the row unlocks its tree even when no parser is available
    // to make a sample.
    SetItemConfigName(info, configName, byConfigId);
    info.mGate = gate;
    // mComplexItems is set only while Init runs. Without it, or when the name is not found, the
    // row has no sample.
    EvalItem* tree = mComplexItems != nullptr ? mComplexItems->GetEvalItemByName(configName, byConfigId) : nullptr;
    if (tree == nullptr)
        return;
    // The tree's first alternatives make a steady sample; a tree that cannot be evaluated
    // leaves the choice without one rather than stopping the build.
    std::vector<SmartPtr<Item>> items;
    // This static switch changes how every EvalChance chooses, so it is turned on only around this
    // one Eval. Because the catch is inside, it is turned off again after a ZorvException as well.
    EvalChance::mAlwaysPickFirstOne = true;
    try {
        tree->Eval(items);
    } catch (const ZorvException&) {
        items.clear();
    }
    EvalChance::mAlwaysPickFirstOne = false;
    // Only the first item the tree makes becomes the sample.
    if (!items.empty())
        info.mDisplayItem = items.front();
}

void ItemChooser::AddSaladItemType(int day, int strId, ItemType type, ItemType second, bool gate) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    info.mItemSet = PruneCategory_Salad;
    // Each of the four salad rows picks its note above by string id. The two lunch ones are 243
    // and 245, the dinner ones 233 and 235.
    if (strId == 243)
        info.mRecipeNoteBefore = 192;
    else if (strId == 245)
        info.mRecipeNoteBefore = 193;
    else if (strId == 233)
        info.mRecipeNoteBefore = 1781;
    else if (strId == 235)
        info.mRecipeNoteBefore = 1782;
    info.mShowRecipe = info.mRecipeNoteBefore != -1;
    // The bowl and lettuce always come first; the type is added unless it is the lettuce itself.
    info.mDisplayItem = FillDish(new SaladItem(), {Bowl, Lettuce, type == Lettuce ? ItemType_None : type, second});
}

void ItemChooser::AddSaladToppings(int /*unused*/, int strId) {
    ItemChooseInfo& info = AddItem(1, strId);
    // mAddSubTypes marks the row as unlocking its three sub-types; the day argument is replaced by
    // a fixed day 1.
    info.mAddSubTypes = true;
    info.mItemSet = PruneCategory_Salad;
    info.mShowRecipe = true;
    // 249 is the lunch toppings row. The dinner call passes 247 and takes the branch with onions,
    // olives and croutons.
    if (strId == 249) {
        info.mSubTypes = {BaconBits, Mushrooms, GreenPeppers};
        info.mRecipeNoteBefore = 194;
        info.mPreviewX = 0;
        info.mPreviewY = 0;
        auto salad = [](ItemType topping) {
            return CreateFromIngredients(Bowl, Lettuce, topping, DinnerCheese, ItemType_None);
        };
        // Stepped close enough that the lowest bowl stays on the card's face.
        info.mDisplayItem = MakeGroup({{salad(BaconBits).get(), -15, -20},
                                       {salad(Mushrooms).get(), 0, 0},
                                       {salad(GreenPeppers).get(), 15, 20}});
    } else {
        info.mSubTypes = {Onions, Olives, Croutons};
        info.mRecipeNoteBefore = 191;
        info.mDisplayItem = AddToDish(CreateFromIngredients(Bowl, Lettuce, ItemType_None, ItemType_None, ItemType_None),
                                      {Onions, Olives, Croutons});
    }
}

void ItemChooser::AddSundaeTopping(int day, int strId, ItemType type) {
    // Restated on every call, since the toppings share one category but AddItem reads the current
    // machines.
    SetMachines(MachineVanilla, MachineChocolate, MachineStrawberry, true);
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mItemSet = PruneCategory_Sundae;
    info.mShowRecipe = true;
    // Hot fudge needs its own machine on top of any ice cream one. It also gets its own note above
    // with nothing below, while the others get the "topping last" note below.
    if (type == HotFudge) {
        info.mRecipeNoteBefore = 195;
        info.mExtraMachine = MachineHotFudge;
    } else {
        info.mRecipeNoteBefore = 1777;
        info.mRecipeNoteAfter = kToppingLastNote;
    }
    info.mDisplayItem = FillDish(new SundaeItem(), {LargeVanillaSundae, type});
}

void ItemChooser::AddSoupTopping(int day, int strId, ItemType type) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mItemSet = PruneCategory_Soup;
    if (strId == 251)
        info.mRecipeNoteBefore = 188;
    else if (strId == 253)
        info.mRecipeNoteBefore = 189;
    else if (strId == 255)
        info.mRecipeNoteBefore = 190;
    info.mShowRecipe = info.mRecipeNoteBefore != -1;
    // Built by hand, not with FillDish, because the soup is added with true and the topping with
    // false. FillDish passes one flag to every ingredient.
    SmartPtr<Item> soup(new SoupItem());
    auto* dish = static_cast<ComplexItem*>(soup.get());
    dish->BeginAddMultiple();
    dish->AddIngredient(PotatoSoup, true);
    dish->AddIngredient(type, false);
    dish->EndAddMultiple(false);
    info.mDisplayItem = soup;
}

void ItemChooser::AddPizza(int day, int strId, ItemType type, bool gate) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    info.mItemSet = PruneCategory_Pizza;
    // The dough row carries the cheese pizza config name and its own card. Topping rows share
    // notes 161/162.
    if (type == PizzaDough) {
        ShowRecipe(info, 163, 164);
        SetItemConfigName(info, "Pizza_Cheese", false);
    } else {
        ShowRecipe(info, 161, 162);
    }
    // The dough sample has sauce and cheese but no fourth item; the topping rows add theirs on
    // top.
    info.mDisplayItem = FillDish(new PizzaItem(true),
                                 {PizzaDough, TomatoSauce, DinnerCheese, type == PizzaDough ? ItemType_None : type});
}

ItemChooseInfo& ItemChooser::AddDinner(int day, int strId, ItemType type, ItemType second, ItemType third,
                                       ItemType fourth) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    SetNotesByType(info, type,
                   {{ChickenGrilled, 149, 154},
                    {SteakGrilled, 150, 154},
                    {HamGrilled, 151, 154},
                    {SalmonGrilled, 152, 154},
                    {RibSteakGrilled, 153, 154},
                    {Gravy, 197, 187},
                    {PeasBoiled, 198, 199},
                    {CarrotsBoiled, 200, 201},
                    {PotatoMashed, 202, 203},
                    {PotatoBaked, 204, 205},
                    {Lasagna, kReadyOnTheBeltNote, -1},
                    {ChickenStrip, kReadyOnTheBeltNote, kAsManyAsShownNote},
                    {Shrimp, kReadyOnTheBeltNote, kAsManyAsShownNote}});
    // A type with no table row keeps its notes as they were, and the card flag follows the note
    // above.
    info.mShowRecipe = info.mRecipeNoteBefore != -1;
    // Unused slots stay ItemType_None, so FillDish skips them. Passing only type gives a plate
    // with one item.
    info.mDisplayItem = FillDish(new DinnerItem(), {PlateEntreeSmall, type, second, third, fourth});
    return info;
}

void ItemChooser::AddPasta(int day, int strId, ItemType type, const char* configName) {
    ItemChooseInfo& info = AddItem(day, strId);
    // The middle step, the sauce or the cheese poured over, is the page's own.
    if (type == DinnerCheese)
        ShowRecipe(info, 168, 170);
    else
        ShowRecipe(info, 165, 167);
    SetFlairConfigName(info, configName, false);
    // Every pasta sample is boiled pasta on a plate with the sauce or cheese over it.
    info.mDisplayItem = FillDish(new DinnerItem(), {PlateEntreeSmall, PastaBoiled, type});
}

void ItemChooser::AddDesserts(int day, int strId, int variant) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mAddSubTypes = true;
    // Both dessert rows are gated, and each unlocks its three sub-types rather than one item type.
    info.mGate = true;
    ShowRecipe(info, kReadyOnTheBeltNote, -1);
    if (variant == 0)
        info.mSubTypes = {CheeseCake, CherryPie, ChocolateCake};
    else
        info.mSubTypes = {CarrotCake, ApplePie, StrawberryCake};
    // CreateDessert's raw pointers go straight into MakeGroup, which takes them. The three
    // desserts zigzag at x 15, -15, 15 down the card.
    info.mDisplayItem = MakeGroup({{DessertItem::CreateDessert(info.mSubTypes[0]), 15, -25},
                                   {DessertItem::CreateDessert(info.mSubTypes[1]), -15, 0},
                                   {DessertItem::CreateDessert(info.mSubTypes[2]), 15, 25}});
}

void ItemChooser::AddDessert(int day, int strId, ItemType type, bool gate) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    // The fruit toppings are shown on cheesecake, and whipped cream on chocolate cake. All three
    // prune into the Dessert set.
    if (type == Blueberries || type == Strawberries) {
        info.mItemSet = PruneCategory_Dessert;
        ShowRecipe(info, 1779, kToppingLastNote);
        info.mDisplayItem = FillDish(new DessertItem(), {PlateEntreeSmall, CheeseCake, type});
    } else if (type == WhipCream) {
        info.mItemSet = PruneCategory_Dessert;
        info.mRecipeNoteBefore = 196;
        info.mRecipeNoteAfter = 187;
        info.mShowRecipe = true;
        info.mDisplayItem = FillDish(new DessertItem(), {PlateEntreeSmall, ChocolateCake, WhipCream});
    } else {
        // Any other type gets a plain plate sample, no item set and no card.
        info.mDisplayItem = FillDish(new DessertItem(), {PlateEntreeSmall, type});
    }
}

void ItemChooser::AddRolls(int /*unused*/) {
    // The string id and day are fixed, whatever argument is given. The row unlocks through its
    // special and three sub-types.
    ItemChooseInfo& info = AddItem(1, 277);
    info.mSpecial = ItemChooseType_DinnerRolls;
    ShowRecipe(info, 1786, -1);
    info.mSubTypes = {Cornbread, Kaiserroll, SplitTopRoll};
    // The big plate is listed first, then the three rolls placed left, right and below centre.
    info.mDisplayItem = MakeGroup({{new Item(PlateEntreeBig), 0, 0},
                                   {new Item(Cornbread), -22, -5},
                                   {new Item(Kaiserroll), 22, -5},
                                   {new Item(SplitTopRoll), 0, 12}});
}

void ItemChooser::SetItemConfigName(ItemChooseInfo& info, const char* name, bool /*flag*/) {
    // The name is what HasConfigName checks once the row is picked.
    info.mConfigName = name;
}

void ItemChooser::SetFlairConfigName(ItemChooseInfo& info, const char* name, bool /*flag*/) {
    // Sets the same field as SetItemConfigName; the pasta and the peas-and-carrots rows use this
    // one.
    info.mConfigName = name;
}

ItemChooseInfo& ItemChooser::AddItemType(int day, int strId, ItemType type, bool gate, MachineType machine) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    if (machine != MachineNone)
        info.mMachines[0] = machine;
    return info;
}

ItemChooseInfo& ItemChooser::AddSpecial(int day, int strId, ItemChooseType special) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mSpecial = special;
    return info;
}

ItemChooseInfo& ItemChooser::AddFlairItemType(int day, int strId, ItemType type, bool gate) {
    ItemChooseInfo& info = AddItem(day, strId);
    info.mItemType = type;
    info.mGate = gate;
    return info;
}

void ItemChooser::AddDinnerMeats(int /*unused*/) {
    ItemChooseInfo& info = AddItem(1, 279);
    info.mAddSubTypes = true;
    info.mSubTypes = {RibSteakGrilled, SalmonGrilled, HamGrilled};
    info.mDisplayItem = MakeGroup({{new Item(RibSteakGrilled), 0, -25},
                                   {new Item(SalmonGrilled), -10, 5},
                                   {new Item(HamGrilled), 0, 25}});
}

} // namespace Tolo
