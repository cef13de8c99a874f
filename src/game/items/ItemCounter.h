// The ingredient counts of one dish over its class's map, which is what an order is matched
// against; a second "check" row tests whether one dish's pieces can supply another's.
#pragma once

#include "game/items/ItemType.h"
#include "game/items/ItemTypeCountMap.h"

#include <utility>
#include <vector>

namespace Tolo {

class ItemCounterMap;

// A type that the map does not count reads as 0 and is ignored by every change.
//
// The check row has three uses that share its storage: the check counts of an availability
// test (InitCheck, CanUse, GetUnusedPiece, ConvertCheckItems, AddToItemTypeCountMap), the
// snapshot of the counts (MakeSnapshot, RestoreSnapshot), and scratch numbering of equal
// children while a dish sorts (ClearCheck, IncCheckCount). Taking a snapshot therefore loses
// whatever a test left there. Until one of InitCheck, ClearCheck or MakeSnapshot fills it,
// the row reads as all 0.
class ItemCounter {
public:
    // The map must have all its slots already: the counts row is sized here, once.
    explicit ItemCounter(const ItemCounterMap& map);

    int GetCount(ItemType type) const;
    // No lower bound: taking away what was never added makes a count negative.
    void IncCount(ItemType type);
    void DecCount(ItemType type);
    // The new check count; 0 for a type without a slot.
    int IncCheckCount(ItemType type);

    int GetCountOfTypes(const ItemType* types, int count) const;
    bool HasMultiples() const;
    bool HasMultiplesOfType(const ItemType* types, int count) const;
    bool HasMultiplesExceptOfTypes(const ItemType* types, int count) const;

    // The counts only; the check row stays.
    void ClearItems();
    // One 0 per slot in the check row.
    void ClearCheck();
    // The check row becomes the counts, with nothing missing yet.
    void InitCheck();
    void MakeSnapshot();
    void RestoreSnapshot();

    // Over the same map object, with the same count in every slot.
    bool IsEqual(const ItemCounter& other) const;
    // The first slot's type, in slot order, with a check count above 0; ItemType_None when none.
    ItemType GetUnusedPiece() const;
    // Whether the pieces left in this check row can supply other's check row. On success they
    // are taken (so several dishes can be tested in turn against one pool); on failure nothing
    // changes, and mMissingType names the first type short unless the totals alone decided it.
    // The total test applies only without force.
    bool CanUse(const ItemCounter& other, bool force);
    // Adds other's counts. Across maps, stops with false at the first type this map has no
    // slot for and keeps what was added before; a caller that must not keep part of it takes a
    // snapshot first.
    bool AddCounter(const ItemCounter& other);
    // For each (from, to) pair in turn, when both have distinct slots and from's check count is
    // above 0: to's check count becomes from's (replacing it) and from's becomes 0. Whether any
    // pair moved.
    bool ConvertCheckItems(const std::pair<ItemType, ItemType>* pairs, int count);
    // Adds each check count above 0 to the entry of its type's simplest type, when that type's
    // record of the item file has the conveyor flag (gItemInfo must be set). Whether anything
    // was added.
    bool AddToItemTypeCountMap(ItemTypeCountMap& map) const;

    const ItemCounterMap& GetMap() const { return *mMap; }

    // A pointer rather than a reference so that assigning a counter assigns its map too.
    const ItemCounterMap* mMap;
    std::vector<int> mCheckCounts;
    int mCheckTotal = 0;
    ItemType mMissingType = ItemType_None;
    std::vector<int> mCounts;
    int mTotal = 0;

private:
    // The slot of the type in this counter's rows, -1 when it has none.
    int SlotOf(ItemType type) const;
    int CheckCountAt(int slot) const;
    // Pads the check row to one entry per slot before it is written.
    void EnsureCheckRow();
};

} // namespace Tolo
