#include "game/items/PizzaItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

#include <iterator>

namespace Tolo {

namespace {

constexpr int kPowerupIconY = 10;

constexpr ItemType kToppings[] = {GreenPeppers, Mushrooms, Olives, Pepperoni};

// How a pizza's pieces show, raw and baked. Baked, the dough shows the whole cheese pizza, so
// sauce and cheese are no longer drawn. Raw sauce and cheese depend on what else is there
// (RawLook).
struct PizzaLook {
    ItemType mType;
    ItemType mRaw;
    ItemType mBaked;
};

constexpr PizzaLook kLooks[] = {
    {PizzaDough, PizzaDough, CheesePizza},          {TomatoSauce, PizzaTomatoSauce, ItemType_None},
    {DinnerCheese, PizzaCheese, ItemType_None},     {GreenPeppers, PizzaGreenPeppersUC, PizzaGreenPeppersC},
    {Mushrooms, PizzaMushroomsUC, PizzaMushroomsC}, {Olives, PizzaOlivesUC, PizzaOlivesC},
    {Pepperoni, PizzaPepperoniUC, PizzaPepperoniC},
};

ItemType RawLook(const PizzaLook& look, const ItemCounter& counter) {
    // Sauce alone is a pot of sauce, and cheese on bare dough is still a heap of cheese: only
    // spread on the pizza do they take the pizza's forms.
    if (look.mType == TomatoSauce && counter.mTotal <= 1)
        return TomatoSauce;
    if (look.mType == DinnerCheese && counter.GetCount(PizzaDough) > 0 && counter.mTotal == 2)
        return DinnerCheese;
    return look.mRaw;
}

ItemType GetDisplayTypeFor(ItemType type, bool cooked, const ItemCounter& counter) {
    for (const PizzaLook& look : kLooks)
        if (look.mType == type)
            return cooked ? look.mBaked : RawLook(look, counter);
    return type;
}

// The plain forms of sauce and cheese sort where their spread forms do.
int GetLayerForType(ItemType display) {
    if (display == TomatoSauce)
        return GetLayer(PizzaTomatoSauce);
    if (display == DinnerCheese)
        return GetLayer(PizzaCheese);
    return GetLayer(display);
}

} // namespace

PizzaItem::PizzaItem(bool cooked) : ComplexItem(Pizza, *GetIngredientMap(Pizza)), mCooked(cooked) {
    mPowerupIconY = kPowerupIconY;
}

PizzaItem::~PizzaItem() = default;

ComplexItem* PizzaItem::Construct() { return new PizzaItem(false); }

ComplexItem* PizzaItem::ConstructForLevel() { return new PizzaItem(true); }

SmartPtr<PizzaItem> PizzaItem::CreatePizza(ItemType topping, bool cooked) {
    SmartPtr<PizzaItem> pizza(new PizzaItem(cooked));
    pizza->AddIngredient(PizzaDough, false);
    pizza->AddIngredient(TomatoSauce, false);
    pizza->AddIngredient(DinnerCheese, false);
    if (topping != ItemType_None)
        pizza->AddIngredient(topping, false);
    return pizza;
}

bool PizzaItem::IsItemValid() {
    if (mItemCounter.HasMultiples())
        return false;
    if (mItemCounter.GetCountOfTypes(kToppings, static_cast<int>(std::size(kToppings))) > 1)
        return false;
    // Whip cream goes on after the oven.
    return mCooked || mItemCounter.GetCount(WhipCream) == 0;
}

bool PizzaItem::IsCookable() {
    return mItemCounter.GetCount(PizzaDough) + mItemCounter.GetCount(DinnerCheese) +
               mItemCounter.GetCount(TomatoSauce) ==
           3;
}

void PizzaItem::Cook() {
    if (mCooked)
        return;
    mCooked = true;
    Rebuild();
}

void PizzaItem::SortItems() {
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetDisplayTypeFor(child->mType, mCooked, mItemCounter));
        child->mLayer = GetLayerForType(child->mDisplayType);
    }
    SortItemsByInternalLayer();
}

void PizzaItem::ArrangeItems() {
    int y = 0;
    for (const SmartPtr<Item>& child : mItems) {
        const ItemInfo& record = gItemInfo[child->mDisplayType];
        if (record.mAbsX != ItemSubInfo::kUnset) {
            child->SetPos(static_cast<float>(record.mAbsX), static_cast<float>(record.mAbsY));
        } else {
            child->SetPos(0.0f, static_cast<float>(y));
            y -= GetItemDY(child->mDisplayType);
        }
    }
    if (!mItems.empty())
        ArrangeCondiments(mItems.front());
}

void PizzaItem::Draw(Graphics* g) { ComplexItem::Draw(g); }

bool PizzaItem::IsEqual(Item* other) {
    auto* pizza = dynamic_cast<PizzaItem*>(other);
    if (pizza == nullptr || pizza->mCooked != mCooked)
        return false;
    return ComplexItem::IsEqual(other);
}

Item* PizzaItem::Duplicate() {
    // The base copy is made by Construct, so it starts raw.
    auto* copy = static_cast<PizzaItem*>(ComplexItem::Duplicate());
    if (mCooked) {
        copy->mCooked = true;
        copy->Rebuild();
    }
    return copy;
}

} // namespace Tolo
