/*
 * A dessert dish whose counts are valid only with no multiples, at most one of the six slices and
 * at most one of the two berries. Its arrangement stacks the children upward in their sorted
 * order, starting from the dish's point.
 */
#include "game/items/DessertItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"

#include <iterator>

namespace Tolo {

namespace {

// The powerup icon row sits this far below the dish's point, since Draw adds mY to it.
constexpr int kPowerupIconY = 10;

constexpr ItemType kSlices[] = {ApplePie, CarrotCake, CheeseCake, CherryPie, ChocolateCake, StrawberryCake};
constexpr ItemType kBerries[] = {Blueberries, Strawberries};

} // namespace

DessertItem::DessertItem() : ComplexItem(Dessert, *GetIngredientMap(Dessert)) { mPowerupIconY = kPowerupIconY; }

DessertItem::~DessertItem() = default;

ComplexItem* DessertItem::Construct() { return new DessertItem(); }

// The plate goes in first, so the dessert is checked against a dish that already holds it. The
// results of both checked adds are not looked at.
DessertItem* DessertItem::CreateDessert(ItemType dessert) {
    auto* item = new DessertItem();
    item->AddIngredient(PlateEntree, false);
    item->AddIngredient(dessert, false);
    return item;
}

bool DessertItem::IsItemValid() {
    return !mItemCounter.HasMultiples() &&
           mItemCounter.GetCountOfTypes(kSlices, static_cast<int>(std::size(kSlices))) <= 1 &&
           mItemCounter.GetCountOfTypes(kBerries, static_cast<int>(std::size(kBerries))) <= 1;
}

void DessertItem::ArrangeItems() {
    // Each child rests where the previous one ended. If the plate's DY is d, the next child sits
    // at -d plus its own adjust, so changing the child order changes the stack.
    int y = 0;
    for (const SmartPtr<Item>& child : mItems) {
        // A plate a station showed in its own way is a plain plate again here.
        if (child->mType == PlateEntree)
            child->SetDisplayType(PlateEntree);
        const ItemType display = child->mDisplayType;
        const TPoint<int> adjust = GetItemAdjust(display);
        child->SetPos(static_cast<float>(adjust.mX), static_cast<float>(y + adjust.mY));
        y -= GetItemDY(display);
    }
}

} // namespace Tolo
