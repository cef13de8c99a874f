// The robot's choice of what to make next: queued items, then the special items only it
// supplies, then what the seated and queued customers lack (the shelves' dispensers aside).
#include "game/kitchen/FrittoTron.h"

#include "core/MTRand.h"
#include "game/items/AvailableItems.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/GenStation.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
// With this many customers short the robot picks what they need at once.
constexpr int kEnoughShort = 3;
// With fewer short, it picks now when Rand() % 100 is at most this.
constexpr int kChooseNowPercent = 64;
const ItemType kPriorityTypes[] = {Menu, Shirt, DogBiscuit};
} // namespace

void FrittoTron::GenerateItem() {
    if (!mNextItems.empty()) {
        mCarried = mNextItems.front();
        mNextItems.pop_front();
    } else if (mBoard == nullptr || mBoard->mTutorialMgr == nullptr || !mBoard->mTutorialMgr->IsActive()) {
        GenerateItemFromCustomers();
    }
    if (mCarried) {
        mCarried->SetOwnerId("belt", "");
        if (!mConveyorSoundPlayed) {
            mConveyorSoundPlayed = true;
            PlaySound(SOUND_CONVEYOR);
        }
    } else {
        mPauseTimer = ConveyorBelt::BELT_SPACING;
    }
}

bool FrittoTron::CheckForPriorityItem(AvailableItems& snapshot) {
    for (ItemType type : kPriorityTypes) {
        if (snapshot.IsItemNeeded(type) && !(mBelt && mBelt->HasType(type))) {
            mCarried = SmartPtr<Item>(new Item(type));
            return true;
        }
    }
    return false;
}

void FrittoTron::GenerateItemFromCustomers() {
    if (mBoard == nullptr)
        return;
    AvailableItems snapshot(mBoard);
    snapshot.mWatchItem = mBoard->mDragItem.get();
    // The dispensers' stock is left out: the belt brings what a waiting customer needs even
    // while a plate or a bowl waits on a shelf, which a player may not know of.
    for (const SmartPtr<Station>& station : mBoard->mStations) {
        if (station && dynamic_cast<GenStation*>(station.get()) == nullptr)
            station->GetAvailableItems(snapshot);
    }
    if (mBoard->mDragItem)
        snapshot.AddItem(mBoard->mDragItem.get(), ItemType_None, nullptr);

    int shortCount = 0;
    for (CustomerSlot& slot : mBoard->mCustomerSlots) {
        if (slot.mCustomer && !slot.mCustomer->IsAbleToFillOrderFromAvailableItems(snapshot))
            shortCount++;
    }
    if (CheckForPriorityItem(snapshot))
        return;

    ItemType type = ItemType_None;
    if (shortCount >= kEnoughShort || (shortCount >= 1 && Rand() % 100 <= kChooseNowPercent)) {
        type = snapshot.GetNeededItem();
        shortCount = kEnoughShort;
    }

    auto& queue = mBoard->mCustomerQueue;
    if (shortCount < kEnoughShort) {
        bool first = true;
        for (auto it = queue.begin(); it != queue.end() && shortCount < kEnoughShort; ++it) {
            if (!(*it)->IsAbleToFillOrderFromAvailableItems(snapshot))
                shortCount++;
            if (first) {
                first = false;
                if (CheckForPriorityItem(snapshot))
                    return;
            }
        }
    } else if (!queue.empty()) {
        queue.front()->IsAbleToFillOrderFromAvailableItems(snapshot);
        if (CheckForPriorityItem(snapshot))
            return;
    }

    if (type == ItemType_None)
        type = snapshot.GetNeededItem();
    if (type == ItemType_None)
        return;
    mCarried = SmartPtr<Item>(new Item(type));
}

} // namespace Tolo
