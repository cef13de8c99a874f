// The customer's side of a right-click delivery, as far as the hand needs it: which order
// line an item fits, and counting it delivered.
#include "game/kitchen/Customer.h"

namespace Tolo {

namespace {

// The first line still waiting for an item equal to this one.
Customer::ItemInfo* FindOpenLine(std::vector<Customer::ItemInfo>& lines, Item* item) {
    for (Customer::ItemInfo& line : lines) {
        if (line.mItem && !line.mRobotBringing && line.mNumDelivered < line.mNumNeeded && line.mItem->IsEqual(item))
            return &line;
    }
    return nullptr;
}

} // namespace

bool Customer::IsPartOfOrder(Item* item) { return item != nullptr && FindOpenLine(mItems, item) != nullptr; }

bool Customer::CompletePartOfOrder(Item* item, bool test) {
    ItemInfo* line = item != nullptr ? FindOpenLine(mItems, item) : nullptr;
    if (line == nullptr)
        return false;
    if (test)
        return true;
    // OUTLINE: the Shirt, the sound, the item's flight into the bubble, the wait it takes
    // off and the completion join with the customer's delivery.
    line->mNumDelivered++;
    return true;
}

void Customer::CheckHiliteOrder(Item* held) {
    for (ItemInfo& line : mItems) {
        if (line.mItem)
            line.mItem->mHilite = held != nullptr && line.mNumDelivered < line.mNumNeeded && line.mItem->IsEqual(held);
    }
}

} // namespace Tolo
