/*
 * Files the kitchen's items, with plain items in per-type queues and dishes in per-dish-type lists
 * split by prep, and answers whether an order could be made from them. Each check consumes what it
 * matches. A plain type is taken from the front of its queue, falling back to simpler types. A
 * dish order is matched first against whole dishes and then against its ingredients, with a prep
 * pass when that helps. What is still short is added to mNeeded, or to mWatchNeeded when the
 * watched item was used, and mMissing is set. Questions share one pool, so the order of asking
 * changes the answers.
 */
#include "game/items/AvailableItems.h"

#include "core/MTRand.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypeRelations.h"
#include "game/kitchen/Toaster.h"
#include "game/levels/ItemInfo.h"

#include <iterator>

namespace Tolo {

namespace {

bool IsPlainType(int type) { return type >= 0 && type < AvailableItems::kNumPlainTypes; }

// Types without the flag are treated as always at hand: nobody could bring them.
bool HasConveyorFlag(ItemType type) {
    return gItemInfo != nullptr && type >= 0 && type < ItemType_Count && gItemInfo[type].mConveyor;
}

} // namespace

AvailableItems::AvailableItems(Board* board)
    : mBoard(board), mWatchItem(nullptr), mWatchItemUsed(false), mRecordUsed(false), mBasicOnly(false),
      mMissing(false) {
    Clear();
}

AvailableItems::~AvailableItems() = default;

void AvailableItems::Clear() {
    for (auto& list : mItemLists)
        list.clear();
    for (auto& pair : mDishLists) {
        pair[0].clear();
        pair[1].clear();
    }
    mNeeded.clear();
    mWatchNeeded.clear();
    mUsedItems.clear();
    mWatchItem = nullptr;
}

void AvailableItems::AddItem(Item* item, ItemType asType, Item* container) {
    // Excluded when either the item's own type or the type it is filed as lies above the basic
    // range.
    if (mBasicOnly && (item->mType > kLastBasicType || (asType != ItemType_None && asType > kLastBasicType)))
        return;
    if (!item->IsComplex()) {
        const ItemType type = asType == ItemType_None ? item->mType : asType;
        if (!IsPlainType(type))
            return;
        const AvailableItemInfo entry{item, container};
        // Questions take from the front, so items without power-ups go first.
        if (item->mNumPowerups > 0)
            mItemLists[type].push_back(entry);
        else
            mItemLists[type].push_front(entry);
        return;
    }
    ComplexItem* dish = static_cast<ComplexItem*>(item);
    // Each toaster slot is filed with the dish as its container, so PickUp hands back the whole
    // dish.
    if (dish->mType == ItemType_ToasterDish) {
        // Each slot is filed as what it toasts into; using any of them takes the toaster dish.
        const std::vector<SmartPtr<Item>> children = dish->mItems;
        for (Item* child : children)
            AddItem(child, Toaster::GetNewType(child->mType), dish);
        return;
    }
    DishList* list = GetComplexListByType(dish->mType, dish->IsPrep());
    if (list != nullptr)
        AddComplexItem(dish, *list);
}

void AvailableItems::AddComplexItem(ComplexItem* dish, DishList& list) {
    auto place = list.begin();
    // The walk stops at the first filed dish whose check total is not above the newcomer's total.
    // For example, with filed totals 5, 3, 3 and a new total of 3, the new dish goes before the
    // first 3, so the later of equal dishes comes first.
    while (place != list.end() && (*place)->mItemCounter.mCheckTotal > dish->mItemCounter.mTotal)
        ++place;
    dish->InitCounterCheck();
    list.insert(place, dish);
}

AvailableItems::DishList* AvailableItems::GetComplexListByType(ItemType type, bool prep) {
    if (type < kFirstDishType || type > kLastDishType)
        return nullptr;
    // For example, type 250 as a prep dish maps to [4][1].
    return &mDishLists[type - kFirstDishType][prep ? 1 : 0];
}

void AvailableItems::TakeUsed(Item* used, bool checkWatch) {
    // CheckAvailable passes false, so a plain single order never marks the watched item as used.
    if (checkWatch && used == mWatchItem)
        mWatchItemUsed = true;
    if (mRecordUsed)
        mUsedItems.emplace_back(used);
}

bool AvailableItems::CheckAvailable(ItemType type) {
    if (!IsPlainType(type) || mItemLists[type].empty())
        return false;
    // The item is picked up before the pop, while the front entry is still valid.
    TakeUsed(mItemLists[type].front().PickUp(), false);
    mItemLists[type].pop_front();
    return true;
}

void AvailableItems::CheckMultiAvailable(ItemType type, int& need, int& remaining) {
    if (need < 1 || !IsPlainType(type))
        return;
    auto& list = mItemLists[type];
    // remaining is the order's check total, so it falls with need. For example, need 3 with 2
    // queued takes both, leaving need at 1 and the total 2 lower.
    while (!list.empty() && need >= 1) {
        TakeUsed(list.front().PickUp(), true);
        list.pop_front();
        --need;
        --remaining;
    }
}

bool AvailableItems::CheckCompletelyAvailableFromList(ComplexItem* order, DishList& list) {
    if (list.empty())
        return false;
    // The walk goes on to the end, whatever is left to find.
    for (auto it = list.begin(); it != list.end();) {
        // Every listed dish the order's counter can use is taken. Success is judged only by
        // whether the check total reaches zero.
        if (order->mItemCounter.CanUse((*it)->mItemCounter, false)) {
            TakeUsed(*it, true);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return order->mItemCounter.mCheckTotal == 0;
}

void AvailableItems::CheckComplexCompletelyAvailable(ComplexItem* order, bool followSimplerTypes) {
    ItemCounter& counter = order->mItemCounter;
    const std::vector<ItemType>& slotTypes = counter.GetMap().mSlotTypes;
    for (size_t slot = 0; slot < slotTypes.size() && slot < counter.mCheckCounts.size(); ++slot) {
        const ItemType slotType = slotTypes[slot];
        int& need = counter.mCheckCounts[slot];
        ItemType type = slotType;
        CheckMultiAvailable(type, need, counter.mCheckTotal);
        if (!followSimplerTypes)
            continue;
        // Each fallback asks for a simpler form of the slot's type, and the chain ends when the
        // type no longer changes.
        while (need >= 1) {
            const ItemType simpler = GetSimplerType(type, slotType);
            if (simpler == type)
                break;
            CheckMultiAvailable(simpler, need, counter.mCheckTotal);
            type = simpler;
        }
    }
}

void AvailableItems::StandardCheckComplexCompletelyAvailable(ComplexItem* order) {
    mWatchItemUsed = false;
    ItemCounter& counter = order->mItemCounter;
    counter.InitCheck();
    // A type without dish lists (no dish class is filed under it) has nothing listed.
    auto fromList = [this, order](ItemType type, bool prep) {
        DishList* list = GetComplexListByType(type, prep);
        return list != nullptr && CheckCompletelyAvailableFromList(order, *list);
    };
    // The tries run in order: a whole dish of the order's type, then dishes of each insert type,
    // then the ingredients.
    if (fromList(order->mType, false))
        return;
    for (ItemType insert : counter.GetMap().mComplexInserts) {
        if (fromList(insert, false))
            return;
    }
    // When the prep conversion reports that it helps, the first ingredient pass skips simpler
    // types. If items are still short, the conversion is reversed and the prep dishes of the
    // order's type and then the ingredients with simpler types are tried.
    const bool prepHelps = order->ConvertCheckItemsToPrepItems(true);
    CheckComplexCompletelyAvailable(order, !prepHelps);
    if (prepHelps && counter.mCheckTotal != 0) {
        order->ConvertCheckItemsToPrepItems(false);
        if (fromList(order->mType, true))
            return;
        CheckComplexCompletelyAvailable(order, true);
    }
    // mMissing is set only when adding the shortfall to a map reports true.
    if (counter.mCheckTotal > 0 && counter.AddToItemTypeCountMap(mWatchItemUsed ? mWatchNeeded : mNeeded))
        mMissing = true;
}

void AvailableItems::CheckCompletelyAvailable(Item* order) {
    if (order->IsComplex()) {
        StandardCheckComplexCompletelyAvailable(static_cast<ComplexItem*>(order));
        return;
    }
    ItemType type = order->mType;
    if (!IsPlainType(type))
        return;
    for (;;) {
        if (CheckAvailable(type))
            return;
        const ItemType simpler = GetSimplerType(type, order->mType);
        if (simpler == type)
            break;
        type = simpler;
    }
    // Counted under the last and simplest type reached. For example, if neither the type nor its
    // simpler forms are queued, the simplest form is the one recorded.
    if (HasConveyorFlag(type)) {
        ++mNeeded[type];
        mMissing = true;
    }
}

bool AvailableItems::IsCompletelyAvailable(Item* order) {
    // Only mMissing is reset here; mNeeded and mWatchNeeded keep growing over successive questions
    // until Clear.
    mMissing = false;
    CheckCompletelyAvailable(order);
    return !mMissing;
}

bool AvailableItems::IsItemNeeded(ItemType type) const {
    const auto needed = mNeeded.find(type);
    if (needed != mNeeded.end() && needed->second > 0)
        return true;
    if (mWatchNeeded.empty())
        return false;
    const auto watched = mWatchNeeded.find(type);
    return watched != mWatchNeeded.end() && watched->second > 0;
}

ItemType AvailableItems::GetNeededItem() const {
    // The needs recorded while the watched item was used take priority over the rest.
    const ItemTypeCountMap& map = mWatchNeeded.empty() ? mNeeded : mWatchNeeded;
    if (map.empty())
        return ItemType_None;
    auto it = map.begin();
    std::advance(it, Rand() % static_cast<int>(map.size()));
    return it->first;
}

} // namespace Tolo
