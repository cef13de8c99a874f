#include "game/items/ToasterItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/levels/ItemInfo.h"

#include <utility>

namespace Tolo {

namespace {

// One piece or two go into the toaster together.
constexpr int kMaxPieces = 2;

} // namespace

ToasterItem::ToasterItem() : ComplexItem(ItemType_ToasterDish, *GetIngredientMap(ItemType_ToasterDish)) {
    mPowerupIconY = 10;
}

ToasterItem::~ToasterItem() = default;

ComplexItem* ToasterItem::Construct() { return new ToasterItem(); }

bool ToasterItem::IsItemValid() { return mItemCounter.mTotal <= kMaxPieces; }

void ToasterItem::SortItems() {
    // No layers: the swap runs on every sort, so a rebuild puts the pair back.
    if (mItems.size() == 2)
        std::swap(mItems[0], mItems[1]);
}

void ToasterItem::ArrangeItems() {
    int x = 0;
    int y = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        Item* child = mItems[i];
        const ItemInfo& shown = gItemInfo[child->mDisplayType];
        if (i > 0) {
            x += shown.mStackDX;
            y += shown.mStackDY;
        }
        child->SetPos(static_cast<float>(x), static_cast<float>(y));
        y -= shown.mHeight;
    }
}

bool ToasterItem::SetOwnerId(const std::string& owner, const std::string& expected) {
    if (!expected.empty() && expected != mOwnerId)
        return false;
    mOwnerId = owner;
    bool changed = false;
    for (const SmartPtr<Item>& child : mItems) {
        if (child->SetOwnerId(owner, std::string()))
            changed = true;
        // In the hand, muffins that share the dish show their side.
        if (child->mType == EnglishMuffinRaw && mItems.size() > 1 && owner == kDragOwner &&
            child->mDisplayType != EnglishMuffinRawSide) {
            child->SetDisplayType(EnglishMuffinRawSide);
            changed = true;
        }
    }
    if (changed) {
        DeleteOutline();
        ArrangeItems();
    }
    return changed;
}

} // namespace Tolo
