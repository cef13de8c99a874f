#include "game/items/MugItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/levels/ItemInfo.h"

namespace Tolo {

namespace {
constexpr int kPowerupIconY = 10;
} // namespace

MugItem::MugItem() : ComplexItem(ItemType_Mug, *GetIngredientMap(ItemType_Mug)) { mPowerupIconY = kPowerupIconY; }

MugItem::~MugItem() = default;

ComplexItem* MugItem::Construct() { return new MugItem(); }

ItemType MugItem::GetTypeForDisplay(ItemType type) { return type == WhipCream ? WhipCream_Mug : type; }

bool MugItem::IsItemValid() { return !mItemCounter.HasMultiples(); }

void MugItem::ArrangeItems() {
    int y = 0;
    // The upper-left corner of the last child stacked.
    TPoint<int> corner(0, 0);
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetTypeForDisplay(child->mType));
        const ItemType display = child->mDisplayType;
        const ItemInfo& record = gItemInfo[display];
        if (child->mType == WhipCream && record.mAbsX != ItemSubInfo::kUnset) {
            // Its own corner at the absolute point from the drink's corner.
            child->SetPos(static_cast<float>(corner.mX + record.mAbsX + record.mOriginX),
                          static_cast<float>(corner.mY + record.mAbsY + record.mOriginY));
        } else if (display != ItemType_None) {
            child->SetPos(0.0f, static_cast<float>(y));
            corner = child->GetUpperLeftCorner();
            y -= record.mHeight;
        }
    }
}

void MugItem::Update() {
    ComplexItem::Update();
    // The drink's steam keeps moving inside the dish.
    for (const SmartPtr<Item>& child : mItems)
        child->Update();
}

} // namespace Tolo
