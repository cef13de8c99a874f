/*
 * Groups items under ComplexItem. AddItem appends children, and Update and ArrangeItems pass to
 * each child in order. Draw hands the work to ComplexItem::Draw, inside a crop rectangle once
 * SetCropRect has turned mCrop on. The crop is kept relative to the group and moved to screen
 * coordinates at each draw.
 */
#include "game/items/GroupItem.h"

#include "game/items/ItemCounterMaps.h"
#include "graphics/Graphics.h"

namespace Tolo {

GroupItem::GroupItem() : ComplexItem(ItemType_Group, *GetIngredientMap(ItemType_Group)), mCrop(false) {}

GroupItem::~GroupItem() = default;

ComplexItem* GroupItem::Construct() {
    return new GroupItem();
}

void GroupItem::AddItem(Item* item) {
    mItems.push_back(item);
}

void GroupItem::SetCropRect(int x, int y, int width, int height) {
    mCropRect = TRect<int>(x, y, width, height);
    mCrop = true;
}

void GroupItem::Update() {
    for (const SmartPtr<Item>& child : mItems)
        child->Update();
}

void GroupItem::ArrangeItems() {
    for (const SmartPtr<Item>& child : mItems)
        child->ArrangeItems();
}

void GroupItem::Draw(Graphics* g) {
    if (!mCrop) {
        ComplexItem::Draw(g);
        return;
    }
    // Kept in destination pixels and put back as they were: SetClipRect would translate it.
    const TRect<int> kept = g->mClipRect;
    // The float sum truncates: a crop at (10, 5) on a group at (100.6, 200) clips from (110, 205).
    g->ClipRect(static_cast<int>(static_cast<float>(mCropRect.mX) + mX),
                static_cast<int>(static_cast<float>(mCropRect.mY) + mY), mCropRect.mWidth, mCropRect.mHeight);
    ComplexItem::Draw(g);
    g->mClipRect = kept;
}

Item* GroupItem::Duplicate() {
    auto* copy = static_cast<GroupItem*>(ComplexItem::Duplicate());
    copy->mCrop = mCrop;
    copy->mCropRect = mCropRect;
    return copy;
}

} // namespace Tolo
