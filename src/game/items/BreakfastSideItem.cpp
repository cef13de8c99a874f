/*
 * Builds the side plate on ComplexItem. IsItemValid limits the counts and pairings of bread, donut
 * and their toppings. SortItems gives each child a display type that depends on the rest of the
 * plate, and a layer from the plate's own table. ArrangeItems stacks the sorted children upward
 * and places spreads relative to the last stacked piece. The arrangement hides and sizes children
 * by the display type the sort chose, so sorting must come first. A child shown as ItemType_None
 * keeps its place in the list and the counter, but is never positioned.
 */
#include "game/items/BreakfastSideItem.h"

#include "game/items/ItemCounterMap.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

namespace Tolo {

namespace {

struct LayerRule {
    ItemType mType;
    int mLayer;
};
// The side plate's own order; other types take their record's layer.
const LayerRule kSideLayers[] = {
    {PlateEntree, 0}, {Toast, 1},  {EnglishMuffin, 1}, {Donut, 1},     {Sugar, 2},
    {Jam, 4},         {Butter, 5}, {Cheese, 9},        {HotFudge, 10}, {Sprinkles, 11},
};

// Placed at the point named after the plate's base, on the base.
const ItemType kSpreads[] = {Sprinkles, HotFudge, Butter, Jam};

bool IsSpread(ItemType type) {
    for (ItemType spread : kSpreads)
        if (spread == type)
            return true;
    return false;
}

} // namespace

BreakfastSideItem::BreakfastSideItem() : ComplexItem(BreakfastSide, *GetIngredientMap(BreakfastSide)) {
    mPowerupIconY = 10;
}

BreakfastSideItem::~BreakfastSideItem() = default;

ComplexItem* BreakfastSideItem::Construct() { return new BreakfastSideItem(); }

bool BreakfastSideItem::IsItemValid() {
    const ItemCounter& counter = mItemCounter;
    // Each slot type of the dish's map except Toast is limited to one.
    for (ItemType type : counter.GetMap().mSlotTypes)
        if (type != Toast && counter.GetCount(type) > 1)
            return false;

    const int toast = counter.GetCount(Toast);
    const int donut = counter.GetCount(Donut);
    const int butter = counter.GetCount(Butter);
    const int cheese = counter.GetCount(Cheese);
    const int sugar = counter.GetCount(Sugar);
    const int fudge = counter.GetCount(HotFudge);
    const int sprinkles = counter.GetCount(Sprinkles);

    if (toast > 2)
        return false;
    // Two toasts are one piece of bread; a plate holds one bread or one donut.
    const int bread = (toast > 0 ? 1 : 0) + counter.GetCount(EnglishMuffin);
    if (donut + bread > 1)
        return false;
    if (cheese > 0 && fudge > 0)
        return false;
    // Donut toppings and sugar never go with bread or butter.
    if (cheese + sprinkles + fudge + sugar + donut > 0 && butter + bread > 0)
        return false;
    // Hot fudge needs a donut, while cheese, sprinkles and sugar without a donut still pass this
    // check.
    if (fudge > 0 && donut == 0)
        return false;
    return true;
}

// A table entry wins over the record's layer. Bread (1) therefore sorts under sugar (2), jam (4)
// and butter (5), whatever GetLayer would give them.
int BreakfastSideItem::GetItemLayer(ItemType type) {
    for (const LayerRule& rule : kSideLayers)
        if (rule.mType == type)
            return rule.mLayer;
    return GetLayer(type);
}

ItemType BreakfastSideItem::GetTypeForDisplay(ItemType type) {
    const ItemCounter& counter = mItemCounter;
    const bool donut = counter.GetCount(Donut) > 0;
    // Nothing on the plate but this one piece.
    const bool alone = counter.GetCount(PlateEntree) + 1 == counter.mTotal;
    switch (type) {
    case Cheese:
        return donut ? DonutCheese : Cheese;
    case Sprinkles:
        return donut ? DonutSprinkles : Sprinkles;
    case HotFudge:
        return donut ? DonutFudge : HotFudge;
    case Jam:
        // Jam and sugar on a donut are folded into the donut's own display type below, so their
        // own children are hidden.
        if (donut)
            return ItemType_None;
        if (counter.GetCount(EnglishMuffin) > 0)
            return Jam_EnglishMuffin;
        return alone ? Jam : Jam_Toast;
    case Sugar:
        if (donut)
            return ItemType_None;
        return alone ? Sugar : Sugar_Waffle;
    case Donut: {
        const bool jam = counter.GetCount(Jam) > 0;
        if (counter.GetCount(Sugar) > 0)
            return jam ? DonutSugarJam : DonutSugar;
        return jam ? DonutJam : Donut;
    }
    default:
        return type;
    }
}

void BreakfastSideItem::SortItems() {
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetTypeForDisplay(child->mType));
        child->mLayer = GetItemLayer(child->mType);
    }
    SortItemsByInternalLayer();
}

void BreakfastSideItem::ArrangeItems() {
    // The first base found in this order names the point at which spreads are placed. Validity
    // already keeps toast, muffin and donut from appearing together.
    const char* base = mItemCounter.GetCount(Toast) > 0           ? "Toast"
                       : mItemCounter.GetCount(EnglishMuffin) > 0 ? "EnglishMuffin"
                       : mItemCounter.GetCount(Donut) > 0         ? "Donut"
                                                                  : nullptr;
    int y = 0;
    int cornerX = 0; // upper-left corner of the last piece stacked
    int cornerY = 0;
    for (const SmartPtr<Item>& child : mItems) {
        // A hidden child moves neither y nor the corner, so the next piece takes its place.
        if (child->mDisplayType == ItemType_None)
            continue;
        const ItemInfo& shown = gItemInfo[child->mDisplayType];
        if (base != nullptr && IsSpread(child->mType)) {
            const ItemSubInfo* point = gItemInfo[child->mType].GetSubInfo(base);
            // A spread without an absolute place at the base point falls through and is stacked
            // like any other piece. Placed spreads do not update the corner, so several spreads
            // all measure from the same stacked piece.
            if (point->mAbsX != ItemSubInfo::kUnset) {
                child->SetPos(static_cast<float>(cornerX + point->mAbsX + shown.mOriginX),
                              static_cast<float>(cornerY + point->mAbsY + shown.mOriginY));
                continue;
            }
        }
        child->SetPos(0.0f, static_cast<float>(y));
        // Cheese lies on what is below it and takes no room of its own.
        if (child->mType != Cheese) {
            const TPoint<int> corner = child->GetUpperLeftCorner();
            cornerX = corner.mX;
            cornerY = corner.mY;
            y -= shown.mHeight;
        }
    }
}

} // namespace Tolo
