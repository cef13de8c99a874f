// The robot's choice of what to make next: queued items, then the special items only it
// supplies, then what the seated and queued customers lack (the one the player's dish is for
// asked first).
#include "game/kitchen/FrittoTron.h"

#include "core/MTRand.h"
#include "game/items/AvailableItems.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/GenStation.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <vector>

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

std::vector<Customer*> FrittoTron::SeatedHeldItemFirst() const {
    std::vector<Customer*> seated;
    for (CustomerSlot& slot : mBoard->mCustomerSlots) {
        if (slot.mCustomer)
            seated.push_back(slot.mCustomer.get());
    }
    Item* held = mBoard->mDragItem.get();
    if (held == nullptr)
        return seated;
    // The player's dish is finished first: asked in seat order, an earlier customer would take
    // the belt's part the dish lacks, and the robot would bring that part again and again while
    // what the earlier one lacks never came.
    for (auto it = seated.begin(); it != seated.end(); ++it) {
        AvailableItems heldAlone(mBoard);
        heldAlone.mRecordUsed = true;
        heldAlone.AddItem(held, ItemType_None, nullptr);
        (*it)->IsAbleToFillOrderFromAvailableItems(heldAlone);
        if (!heldAlone.mUsedItems.empty()) {
            std::rotate(seated.begin(), it, it + 1);
            break;
        }
    }
    return seated;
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
    std::vector<SmartPtr<Item>> comingToShelves; // outlives the snapshot that files them
    AvailableItems snapshot(mBoard);
    snapshot.mWatchItem = mBoard->mDragItem.get();
    // The shelves' plates, cups and bowls count with the rest, and so do those a refill is
    // about to bring (the lessons show the shelves and their red buttons): the belt brings only
    // what no shelf holds or is filling, and a kitchen without such a shelf gets it on the belt.
    mBoard->GetAvailableItems(snapshot, true);
    for (const SmartPtr<Station>& station : mBoard->mStations) {
        if (auto* shelf = dynamic_cast<GenStation*>(station.get()))
            shelf->AddComingItems(snapshot, comingToShelves);
    }

    int shortCount = 0;
    for (Customer* customer : SeatedHeldItemFirst()) {
        if (!customer->IsAbleToFillOrderFromAvailableItems(snapshot))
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
