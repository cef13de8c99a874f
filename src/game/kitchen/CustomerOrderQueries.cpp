// What the board, the hand and the robots ask of a customer's order: what is left, its
// price, whether an item belongs to it and whether the kitchen could fill it.
#include "game/kitchen/Customer.h"

#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"

namespace Tolo {

bool Customer::IsOutstanding(const ItemInfo& line) {
    return line.mNumDelivered != line.mNumNeeded - (line.mRobotBringing ? 1 : 0);
}

int Customer::GetNumItemsLeft(bool includeSecond) const {
    int left = 0;
    for (const ItemInfo& line : mItems)
        left += line.mNumNeeded - line.mNumDelivered;
    if (includeSecond) {
        for (const ItemInfo& line : mSecondItems)
            left += line.mNumNeeded - line.mNumDelivered;
    }
    return left;
}

int Customer::GetPriceOfAllItems(const std::vector<ItemInfo>& list) {
    int price = 0;
    for (const ItemInfo& line : list)
        price += line.mItem->GetPrice() * line.mNumNeeded;
    return price;
}

int Customer::GetPriceOfAllItems() {
    if (mOrderPrice > 0)
        return mOrderPrice;
    return GetPriceOfAllItems(mItems) + GetPriceOfAllItems(mSecondItems);
}

bool Customer::IsPartOfOrder(Item* item) {
    if (item->mType == Shirt && mNeedsShirt)
        return true;
    bool anyOutstanding = false;
    for (const ItemInfo& line : mItems) {
        if (!IsOutstanding(line))
            continue;
        if (line.mItem->IsEqual(item))
            return true;
        anyOutstanding = true;
    }
    return item->mType == Treat && anyOutstanding;
}

bool Customer::IsAbleToFillOrderFromAvailableItems(std::vector<ItemInfo>& list, AvailableItems& snapshot) {
    // Every unit is asked for, so that what one finds is taken before the next asks.
    bool able = true;
    for (ItemInfo& line : list) {
        const int units = line.mNumNeeded - line.mNumDelivered - (line.mRobotBringing ? 1 : 0);
        for (int k = 0; k < units; k++) {
            if (!snapshot.IsCompletelyAvailable(line.mItem))
                able = false;
        }
    }
    return able;
}

bool Customer::IsAbleToFillOrderFromAvailableItems(AvailableItems& snapshot) {
    if (mRobotFullOrder)
        return true;
    bool able = CheckExtraItems(snapshot);
    if (!IsAbleToFillOrderFromAvailableItems(mItems, snapshot))
        able = false;
    if (!mSecondItems.empty() && !IsAbleToFillOrderFromAvailableItems(mSecondItems, snapshot))
        able = false;
    return able;
}

bool Customer::GetAvailableItemsForRobot(AvailableItems& snapshot) {
    for (ItemInfo& line : mItems) {
        const int remaining = line.mNumNeeded - line.mNumDelivered;
        if (remaining <= 0)
            continue;
        const int units = mRobotFullOrder ? remaining : line.mRobotBringing ? 1 : 0;
        for (int k = 0; k < units; k++)
            snapshot.IsCompletelyAvailable(line.mItem);
    }
    return CheckExtraItems(snapshot);
}

bool Customer::CheckExtraItems(AvailableItems& snapshot) {
    if (mOrderComplete || !mNeedsShirt)
        return true;
    if (mShirt == nullptr)
        mShirt = new Item(Shirt);
    return snapshot.IsCompletelyAvailable(mShirt);
}

void Customer::CheckHiliteOrder(Item* held) {
    for (ItemInfo& line : mItems)
        line.mItem->mHilite = held != nullptr && IsOutstanding(line) && line.mItem->IsEqual(held);
}

void Customer::CheckErrorFlash(Item* item, bool flash) {
    bool flashed = false;
    for (ItemInfo& line : mItems) {
        if (!IsOutstanding(line))
            continue;
        Item* prototype = line.mItem;
        const bool comparable =
            item->IsComplex() ? item->CanCompareForErrorFlash(prototype) : prototype->CanCompareForErrorFlash(item);
        if (!comparable || !ComplexItem::FlashMissingIngredient(prototype, item))
            continue;
        flashed = true;
        if (!flash)
            continue;
        // The piece flashes on one side only (a fresh flash of the order's is its missing
        // piece): it is drawn at the hand too, or the order is outlined, so that both where the
        // player looks and the bubble say why the dish was refused.
        auto* ordered = prototype->IsComplex() ? static_cast<ComplexItem*>(prototype) : nullptr;
        if (ordered != nullptr && ordered->mFlashCounter == ComplexItem::kFlashTicks)
            item->FlashLackingPiece(ordered->mFlashIngredient);
        else
            prototype->DoErrorFlash();
    }
    if (!flashed && flash)
        item->DoErrorFlash();
}

int Customer::GetImageNumForMiniDisp() const {
    return mType == kDressedAnnoyingType ? kAnnoyingType : mType;
}

} // namespace Tolo
