#include "game/items/ItemCombiner.h"

#include "game/items/BreakfastItem.h"
#include "game/items/BreakfastSandwichItem.h"
#include "game/items/BreakfastSideItem.h"
#include "game/items/CerealItem.h"
#include "game/items/ClownPlate.h"
#include "game/items/DessertItem.h"
#include "game/items/DinnerItem.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/MugItem.h"
#include "game/items/PizzaItem.h"
#include "game/items/SoupItem.h"
#include "game/items/SundaeItem.h"
#include "game/items/ToasterItem.h"
#include "game/levels/ItemInfo.h"

#include <utility>

namespace Tolo {

ItemCombiner gItemCombiner;

namespace {

using PrototypeMaker = ComplexItem* (*)();

template <class Dish>
ComplexItem* MakeDish() {
    return new Dish();
}

ComplexItem* MakeUncookedPizza() { return new PizzaItem(false); }

// The order classes are tried in: the earlier of two classes accepting a pair wins, and only an
// earlier class may be taken whole by a later one.
constexpr PrototypeMaker kPrototypeMakers[ItemCombiner::kNumPrototypes] = {
    &MakeDish<SandwichItem>,
    &MakeDish<SaladItem>,
    &MakeDish<FryItem>,
    &MakeDish<SnackItem>,
    &MakeDish<BreakfastSideItem>,
    &MakeDish<DessertItem>,
    &MakeDish<BreakfastSandwichItem>,
    &MakeDish<BreakfastItem>,
    &MakeDish<SundaeItem>,
    &MakeDish<DinnerItem>,
    &MakeUncookedPizza,
    &MakeDish<SoupItem>,
    &MakeDish<CerealItem>,
    &MakeDish<ToasterItem>,
    &MakeDish<MugItem>,
    &MakeDish<class ClownPlate>,
};

constexpr ItemType kFirstDishType = Breakfast;
constexpr ItemType kLastDishType = ItemType_ToasterDish;

// Before the item file is read every record holds its defaults, and a type's conveyor flag is
// set unless the file clears it.
bool HasConveyorFlag(ItemType type) { return gItemInfo == nullptr || gItemInfo[type].mConveyor; }

// A factory's code letter and what it adds, how many times.
struct CodeRow {
    char mCode;
    ItemType mType;
    int mAdds;
};

constexpr CodeRow kSandwichCodes[] = {
    {'a', Bacon, 1},        {'b', BeefPatty, 1}, {'c', Cheese, 1}, {'e', EggFried, 1},
    {'k', ChickenPatty, 1}, {'l', Lettuce, 1},   {'t', Tomato, 1},
};

constexpr CodeRow kSnackCodes[] = {
    {'c', Carrot, 1},     {'e', Celery, 1},          {'f', SmallFries, 1},
    {'s', SmallFries, 1}, {'n', ChickenNugget, 3},   {'o', SmallOnionRings, 1},
    {'t', SnackToy, 1},   {'u', SmallCurlyFries, 1}, {'w', ChickenWing, 3},
};

constexpr CodeRow kSaladCodes[] = {
    {'c', Croutons, 1}, {'l', Lettuce, 1}, {'o', Onions, 1}, {'t', Tomato, 1}, {'v', Olives, 1},
};

template <size_t N>
const CodeRow* FindCode(const CodeRow (&rows)[N], char code) {
    for (const CodeRow& row : rows)
        if (row.mCode == code)
            return &row;
    return nullptr;
}

// Adds each code's ingredients with the dish's check; unknown characters add nothing.
template <size_t N>
void AddCodes(ComplexItem* dish, const CodeRow (&rows)[N], const char* codes) {
    if (codes == nullptr)
        return;
    for (const char* c = codes; *c != '\0'; ++c) {
        const CodeRow* row = FindCode(rows, *c);
        if (row == nullptr)
            continue;
        for (int i = 0; i < row->mAdds; ++i)
            dish->AddIngredient(row->mType, false);
    }
}

// The combined item takes the place of the one dropped on: the slot first, so that SetPos
// refreshes the slot's y for the new slot.
void TakePlace(Item* item, int slot, float x, float y) {
    item->mSlot = slot;
    item->SetPos(x, y);
}

} // namespace

ItemCombiner::ItemCombiner() = default;

ItemCombiner::~ItemCombiner() = default;

void ItemCombiner::Init() {
    mPrototypes.clear();
    mPrototypes.reserve(kNumPrototypes);
    for (PrototypeMaker make : kPrototypeMakers)
        mPrototypes.push_back(SmartPtr<ComplexItem>(make()));
    DetermineComplexInsert();
}

void ItemCombiner::DetermineComplexInsert() {
    // Emptied first so that the lists follow the item file of this call alone.
    for (const SmartPtr<ComplexItem>& prototype : mPrototypes)
        GetIngredientMap(prototype->mType)->mComplexInserts.clear();
    for (size_t i = 0; i < mPrototypes.size(); ++i) {
        ItemCounterMap* later = GetIngredientMap(mPrototypes[i]->mType);
        for (size_t j = 0; j < i; ++j) {
            if (HasMultipleCommonItems(later, GetIngredientMap(mPrototypes[j]->mType)))
                later->mComplexInserts.push_back(mPrototypes[j]->mType);
        }
    }
}

bool ItemCombiner::HasMultipleCommonItems(ItemCounterMap* a, ItemCounterMap* b) {
    int common = 0;
    bool flagged = false;
    for (ItemType type : a->mSlotTypes) {
        if (b->GetSlot(type) == -1)
            continue;
        ++common;
        if (HasConveyorFlag(type))
            flagged = true;
    }
    return common >= 2 && flagged;
}

bool ItemCombiner::CanStartComplexItem(Item* item, Item* target, SmartPtr<ComplexItem>* newDish) {
    for (const SmartPtr<ComplexItem>& prototype : mPrototypes) {
        if (prototype->TestCanStartComplex(item, target, newDish))
            return true;
    }
    return false;
}

bool ItemCombiner::CombineItems(Item* item, Item* target, bool test, SmartPtr<Item>* result) {
    const int slot = target->mSlot;
    const float x = target->mX;
    const float y = target->mY;

    // A dish dropped on a plain item holds it, in the plain item's place.
    if (item->IsComplex() && !target->IsComplex())
        std::swap(item, target);

    if (target->IsComplex()) {
        auto* dish = static_cast<ComplexItem*>(target);
        if (test) {
            if (dish->CheckAddToItemCounter(item, true))
                return true;
        } else if (dish->AddItem(item, true)) {
            TakePlace(dish, slot, x, y);
            if (result != nullptr)
                *result = dish;
            return true;
        }
        // Refused whole: the pair may still start a dish of another class.
    }

    SmartPtr<ComplexItem> made;
    if (!CanStartComplexItem(item, target, test ? nullptr : &made))
        return false;
    if (test)
        return true;

    TakePlace(made, slot, x, y);
    // Unchecked: the prototype has already accepted the pair.
    made->BeginAddMultiple();
    made->AddItem(target, false);
    made->AddItem(item, false);
    made->EndAddMultiple(false);
    if (result != nullptr)
        *result = made.get();
    return true;
}

ItemCounterMap* ItemCombiner::GetItemCounterMapByType(ItemType type) {
    for (const SmartPtr<ComplexItem>& prototype : mPrototypes) {
        if (prototype->mType == type)
            return GetIngredientMap(type);
    }
    return nullptr;
}

SmartPtr<Item> ItemCombiner::ConstructForLevel(ItemType type) {
    if (type >= kFirstDishType && type <= kLastDishType) {
        for (const SmartPtr<ComplexItem>& prototype : mPrototypes) {
            if (prototype->mType == type)
                return SmartPtr<Item>(prototype->ConstructForLevel());
        }
    }
    return SmartPtr<Item>(new Item(type));
}

void ItemCombiner::Destroy() { mPrototypes.clear(); }

bool CombineItems(Item* item, Item* target, bool test, SmartPtr<Item>* result) {
    return gItemCombiner.CombineItems(item, target, test, result);
}

SmartPtr<SandwichItem> CreateSandwich(const char* codes) {
    SmartPtr<SandwichItem> sandwich(new SandwichItem());
    sandwich->BeginAddMultiple();
    sandwich->AddIngredient(BottomBun, false);
    AddCodes(sandwich, kSandwichCodes, codes);
    sandwich->AddIngredient(TopBun, false);
    sandwich->EndAddMultiple(false);
    return sandwich;
}

SmartPtr<SnackItem> CreateSnack(const char* codes) {
    // No batch: every add finishes the dish at once.
    SmartPtr<SnackItem> snack(new SnackItem());
    snack->AddIngredient(SnackTray, false);
    AddCodes(snack, kSnackCodes, codes);
    return snack;
}

SmartPtr<SaladItem> CreateSalad(const std::string& codes) {
    SmartPtr<SaladItem> salad(new SaladItem());
    salad->AddIngredient(Bowl, false);
    AddCodes(salad, kSaladCodes, codes.c_str());
    return salad;
}

SmartPtr<Item> CreateFromIngredients(ItemType first, ItemType second, ItemType third, ItemType fourth, ItemType fifth) {
    SmartPtr<Item> result(new Item(first));
    const ItemType rest[] = {second, third, fourth, fifth};
    for (ItemType type : rest) {
        if (type == ItemType_None)
            break;
        SmartPtr<Item> piece(new Item(type));
        SmartPtr<Item> combined;
        if (gItemCombiner.CombineItems(piece, result, false, &combined))
            result = combined;
    }
    return result;
}

} // namespace Tolo
