/*
 * Builds and queries one slot table: each added type takes the next slot, recorded both in a
 * type-indexed array and in per-slot type and food lists that grow together, so a lookup by type
 * is one array read.
 */
#include "game/items/ItemCounterMap.h"

#include <algorithm>

namespace Tolo {

ItemCounterMap::ItemCounterMap() { Init(); }

ItemCounterMap::ItemCounterMap(const ItemType* foodTypes, int foodCount, const ItemType* nonFoodTypes, int nonFoodCount)
    : ItemCounterMap() {
    AddItems(foodTypes, foodCount);
    // Food types go in first because AddNonFood only flags types that already have a slot.
    if (nonFoodTypes != nullptr)
        AddNonFood(nonFoodTypes, nonFoodCount);
}

void ItemCounterMap::Init() { std::fill(std::begin(mSlotByType), std::end(mSlotByType), -1); }

void ItemCounterMap::AddItem(ItemType type) {
    if (type < 0 || type >= ItemType_Count || mSlotByType[type] != -1)
        return;
    // The slot is the count before the push, so the first three types get 0, 1 and 2.
    mSlotByType[type] = GetNumSlots();
    mSlotTypes.push_back(type);
    mIsFood.push_back(true);
}

void ItemCounterMap::AddItems(const ItemType* types, int count) {
    for (int i = 0; i < count; ++i)
        AddItem(types[i]);
}

void ItemCounterMap::AddNonFood(const ItemType* types, int count) {
    for (int i = 0; i < count; ++i) {
        const int slot = GetSlot(types[i]);
        if (slot != -1)
            mIsFood[slot] = false;
    }
}

int ItemCounterMap::GetSlot(ItemType type) const {
    if (type < 0 || type >= ItemType_Count)
        return -1;
    return mSlotByType[type];
}

bool ItemCounterMap::IsFood(ItemType type) const {
    const int slot = GetSlot(type);
    return slot != -1 && mIsFood[slot];
}

bool ItemCounterMap::IsAllowedComplexInsert(ItemType type) const {
    return std::find(mComplexInserts.begin(), mComplexInserts.end(), type) != mComplexInserts.end();
}

} // namespace Tolo
