/*
 * Keeps the belt's items in a list ordered by path position, front nearest the start. A matching
 * draw list holds the same items, and each item's mSlot is its index on the path. Items put on the
 * belt are tagged with the belt's owner id and placed on the path. Removal clears the slot and the
 * tag and drops the item from both lists. The item spacing is a static value that every belt reads
 * and that each new belt resets to the default. The robot is expected to check HasRoomAtStart
 * before it calls AddItemToStart.
 */
#include "game/kitchen/ConveyorBelt.h"

#include "core/MTRand.h"
#include "game/items/AvailableItems.h"
#include "game/levels/ItemInfo.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr float kDefaultSpeed = 8.0f;
constexpr int kHeightAboveGround = 40;
const char* const kBeltOwner = "belt";
} // namespace

int ConveyorBelt::BELT_SPACING = ConveyorBelt::kDefaultItemSpacing;

ConveyorBelt::ConveyorBelt() : mFrittoTron(nullptr), mFull(false), mSpeed(kDefaultSpeed), mDrawOwnItems(true) {
    mId = "belt";
    // Resets the spacing for every belt, not just this one, to the default of 50.
    BELT_SPACING = kDefaultItemSpacing;
}

ConveyorBelt::~ConveyorBelt() = default;

void ConveyorBelt::SetFrittoTron(FrittoTron* robot) {
    mFrittoTron = robot;
}

int ConveyorBelt::GetItemSpacing() const {
    return BELT_SPACING;
}

void ConveyorBelt::SetItemSpacing(int n) {
    BELT_SPACING = n;
}

int ConveyorBelt::GetHeightAboveGround() const {
    return kHeightAboveGround;
}

bool ConveyorBelt::IsUsable() const {
    // A path of fewer than two points has nowhere to carry anything.
    return mPath.GetNumPoints() >= 2;
}

void ConveyorBelt::PlaceOnPath(Item* item, int pos) {
    const int last = mPath.GetNumPoints() - 1;
    // GetPointF reads the point after the whole part, which the last point lacks.
    const ToloVector2 at = pos < last ? mPath.GetPointF(static_cast<float>(pos))
                                      : mPath.GetPoint(std::max(0, std::min(pos, last)));
    item->SetPos(at.x, at.y);
    item->mSlot = pos;
}

void ConveyorBelt::AddItemToStart(Item* item) {
    if (item == nullptr || !IsUsable())
        return;
    // Front, because the list runs from the start; the SmartPtr keeps the item alive while it is
    // on the belt.
    mBeltItems.push_front(SmartPtr<Item>(item));
    mDrawList.push_back(item);
    item->SetOwnerId(kBeltOwner, "");
    PlaceOnPath(item, 0);
}

bool ConveyorBelt::HasType(ItemType type) const {
    for (const SmartPtr<Item>& item : mBeltItems)
        if (item->mType == type)
            return true;
    return false;
}

bool ConveyorBelt::IsAlmostFull() const {
    if (mBeltItems.empty())
        return false;
    // The back item is the one nearest the end: on a 1000-point path, a slot above 800 counts as
    // almost full.
    return mBeltItems.back()->mSlot > mPath.GetNumPoints() - kNearEndPoints;
}

bool ConveyorBelt::HasRoomAtStart() const {
    if (!IsUsable())
        return false;
    if (mBeltItems.empty())
        return true;
    // On 1000 points with spacing 50: a front item at 30 blocks, but a back item at 850 (below
    // 900) still allows it, since the belt keeps moving.
    return mBeltItems.front()->mSlot >= BELT_SPACING ||
           mBeltItems.back()->mSlot < mPath.GetNumPoints() - 2 * BELT_SPACING;
}

bool ConveyorBelt::GivePowerup(PowerupType type, int ticks) {
    // The Money power-up is refused when fewer than 10 items are on the belt.
    if (type == Powerup_Money && static_cast<int>(mBeltItems.size()) < kMoneyPowerupMinItems)
        return false;
    std::vector<Item*> candidates;
    for (const SmartPtr<Item>& item : mBeltItems) {
        if (item->mNumPowerups > 0)
            continue;
        // Items that already carry a power-up, and types whose info disallows one, are skipped;
        // without an info table no item qualifies.
        if (gItemInfo == nullptr || !gItemInfo[item->mType].mAllowPowerup)
            continue;
        candidates.push_back(item.get());
    }
    if (candidates.empty())
        return false;
    // Each candidate has the same chance.
    Item* chosen = candidates[static_cast<size_t>(Rand() % static_cast<int>(candidates.size()))];
    chosen->AddPowerup(type, ticks);
    return true;
}

ConveyorBelt::ItemList::iterator ConveyorBelt::EraseItem(ItemList::iterator pos) {
    Item* item = pos->get();
    // The slot and the owner tag are cleared first, so the item no longer reads as a belt item
    // once it leaves the list.
    item->mSlot = -1;
    item->SetOwnerId("", kBeltOwner);
    mDrawList.erase(std::remove(mDrawList.begin(), mDrawList.end(), item), mDrawList.end());
    // Returns the next iterator, so callers can erase while walking the list.
    return mBeltItems.erase(pos);
}

void ConveyorBelt::ReplaceItem(ItemList::iterator pos, Item* item) {
    Item* old = pos->get();
    const int at = old->mSlot;
    // A combination may hand back the belt item itself, grown.
    old->mSlot = -1;
    // When the combination returns the same item, this sets its slot back to the old position.
    PlaceOnPath(item, at);
    item->SetOwnerId(kBeltOwner, "");
    // If old and item are the same pointer, the draw list stays as it is.
    std::replace(mDrawList.begin(), mDrawList.end(), old, item);
    *pos = SmartPtr<Item>(item);
}

// The force flag is ignored; an item not on the belt gives false.
bool ConveyorBelt::RemoveItem(Item* item, bool) {
    for (auto it = mBeltItems.begin(); it != mBeltItems.end(); ++it) {
        if (it->get() == item) {
            EraseItem(it);
            return true;
        }
    }
    return false;
}

void ConveyorBelt::GetItems(std::vector<Item*>& items) {
    // Appends to the caller's vector without clearing it.
    for (const SmartPtr<Item>& item : mBeltItems)
        items.push_back(item.get());
}

void ConveyorBelt::GetAvailableItems(AvailableItems& items) {
    for (const SmartPtr<Item>& item : mBeltItems)
        items.AddItem(item.get(), ItemType_None, nullptr);
}

void ConveyorBelt::DebugClearItems() {
    // Empties both lists at once; the items' slot and owner fields are left as they were.
    mDrawList.clear();
    mBeltItems.clear();
}

} // namespace Tolo
