/*
 * Builds the breakfast sandwich on ComplexItem. IsItemValid rejects a counter that reports
 * multiples, and more than one of bacon and sausage patty together. SortItems completes the
 * muffin, then gives each child a display type and a layer from that display type's
 * "BreakfastSandwich" point. ArrangeItems places the children in the sorted order and reads the
 * display type the sort set, so sorting must come first.
 */
#include "game/items/BreakfastSandwichItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/levels/ItemInfo.h"

namespace Tolo {

namespace {

const char kSandwichPoint[] = "BreakfastSandwich";

} // namespace

BreakfastSandwichItem::BreakfastSandwichItem() : ComplexItem(BreakfastSandwich, *GetIngredientMap(BreakfastSandwich)) {
    mPowerupIconY = 10;
}

BreakfastSandwichItem::~BreakfastSandwichItem() = default;

ComplexItem* BreakfastSandwichItem::Construct() { return new BreakfastSandwichItem(); }

bool BreakfastSandwichItem::IsItemValid() {
    return !mItemCounter.HasMultiples() && mItemCounter.GetCount(Bacon) + mItemCounter.GetCount(SausagePatty) <= 1;
}

ItemType BreakfastSandwichItem::GetDisplayType(ItemType type) {
    switch (type) {
    case EggFried:
        return EggFried_Sandwich;
    case EnglishMuffinRaw:
        return EnglishMuffinBottomRaw;
    case Cheese:
        // Cheese shows melted once any hot filling is counted. For example, cheese with an egg
        // gives CheeseMelt, while cheese with nothing hot stays Cheese.
        return mItemCounter.GetCount(SausagePatty) > 0 || mItemCounter.GetCount(EggFried) > 0 ||
                       mItemCounter.GetCount(Bacon) > 0
                   ? CheeseMelt
                   : Cheese;
    default:
        return type;
    }
}

void BreakfastSandwichItem::SortItems() {
    // The top half is counted, so that an ordered sandwich and an assembled one stay equal.
    if (mItemCounter.GetCount(EnglishMuffinRaw) > 0 && mItemCounter.GetCount(EnglishMuffinTopRaw) == 0)
        InternalAddItemType(EnglishMuffinTopRaw);
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetDisplayType(child->mType));
        // The layer is read from the display type's record, so melted cheese can sort differently
        // from plain cheese.
        child->mLayer = gItemInfo[child->mDisplayType].GetSubInfo(kSandwichPoint)->mLayer;
    }
    SortItemsByInternalLayer();
}

void BreakfastSandwichItem::ArrangeItems() {
    // y starts at the dish's origin and falls by each child's height. With heights 10 and 6, the
    // first child sits at its mAdjustY and the second at -10 plus its own mAdjustY.
    int y = 0;
    for (const SmartPtr<Item>& child : mItems) {
        const ItemSubInfo& point = *gItemInfo[child->mDisplayType].GetSubInfo(kSandwichPoint);
        child->SetPos(static_cast<float>(point.mAdjustX), static_cast<float>(y + point.mAdjustY));
        y -= point.mHeight;
    }
}

} // namespace Tolo
