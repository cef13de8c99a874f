// The item types one dish class counts (its ingredient map): a slot per type, in the order the
// types were added, whether each counts as food, and the dishes it may take whole.
#pragma once

#include "game/items/ItemType.h"

#include <vector>

namespace Tolo {

class ItemCounterMap {
public:
    // No slots: every type unmapped.
    ItemCounterMap();
    // The food types take slots in list order; the non-food list (which may be null) then
    // clears the food bit of those of its types that have a slot.
    ItemCounterMap(const ItemType* foodTypes, int foodCount, const ItemType* nonFoodTypes = nullptr,
                   int nonFoodCount = 0);
    // Counters refer to their map by address, so a map is never copied.
    ItemCounterMap(const ItemCounterMap&) = delete;
    ItemCounterMap& operator=(const ItemCounterMap&) = delete;

    // Unmaps every type again; the lists are left as they are.
    void Init();
    // The type takes the next slot, as food. A type outside 0-263 or one that already has a
    // slot is ignored, so that every slot stays reachable from its type.
    void AddItem(ItemType type);
    void AddItems(const ItemType* types, int count);
    // Types without a slot are skipped.
    void AddNonFood(const ItemType* types, int count);

    // -1 when the map does not count the type (any value outside 0-263 included).
    int GetSlot(ItemType type) const;
    int GetNumSlots() const { return static_cast<int>(mSlotTypes.size()); }
    bool IsFood(ItemType type) const;
    bool IsAllowedComplexInsert(ItemType type) const;

    int mSlotByType[ItemType_Count];
    std::vector<ItemType> mSlotTypes;
    std::vector<bool> mIsFood;
    // Dish types a dish of this map may take whole; the item combiner fills it at start-up.
    std::vector<ItemType> mComplexInserts;
};

} // namespace Tolo
