/*
 * Keeps one dish's ingredient counts in slots numbered by an ItemCounterMap, with a second check
 * row that availability tests draw down. A test runs InitCheck to copy the counts into the check
 * row, then CanUse for each wanted dish in turn; each success subtracts that dish's pieces.
 * GetUnusedPiece or AddToItemTypeCountMap then read what is left. Every lookup by type goes
 * through SlotOf, so a type the map lacks, or a slot added to the map after construction, reads 0
 * and is never written. Rows are padded only when written, and reads past a row's end return 0.
 */
#include "game/items/ItemCounter.h"

#include "game/items/ItemCounterMap.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

#include <algorithm>

namespace Tolo {

ItemCounter::ItemCounter(const ItemCounterMap& map) : mMap(&map), mCounts(map.GetNumSlots(), 0) {}

int ItemCounter::SlotOf(ItemType type) const {
    const int slot = mMap->GetSlot(type);
    // A slot added to the map after this counter was made has no place in its rows.
    return slot < static_cast<int>(mCounts.size()) ? slot : -1;
}

int ItemCounter::CheckCountAt(int slot) const {
    // Bounds-checked because the check row stays empty until InitCheck, ClearCheck or MakeSnapshot
    // fills it, and CanUse may read slots past the end of either row.
    return slot < static_cast<int>(mCheckCounts.size()) ? mCheckCounts[slot] : 0;
}

void ItemCounter::EnsureCheckRow() {
    if (mCheckCounts.size() < mCounts.size())
        mCheckCounts.resize(mCounts.size(), 0);
}

int ItemCounter::GetCount(ItemType type) const {
    const int slot = SlotOf(type);
    return slot == -1 ? 0 : mCounts[slot];
}

void ItemCounter::IncCount(ItemType type) {
    const int slot = SlotOf(type);
    // The total moves only with a counted slot, so an uncounted type never shifts mTotal.
    if (slot == -1)
        return;
    ++mCounts[slot];
    ++mTotal;
}

void ItemCounter::DecCount(ItemType type) {
    const int slot = SlotOf(type);
    if (slot == -1)
        return;
    --mCounts[slot];
    --mTotal;
}

int ItemCounter::IncCheckCount(ItemType type) {
    const int slot = SlotOf(type);
    if (slot == -1)
        return 0;
    // The check row may still be empty here, as it is before any fill.
    EnsureCheckRow();
    ++mCheckTotal;
    return ++mCheckCounts[slot];
}

int ItemCounter::GetCountOfTypes(const ItemType* types, int count) const {
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += GetCount(types[i]);
    return sum;
}

bool ItemCounter::HasMultiples() const {
    return std::any_of(mCounts.begin(), mCounts.end(), [](int count) { return count > 1; });
}

bool ItemCounter::HasMultiplesOfType(const ItemType* types, int count) const {
    for (int i = 0; i < count; ++i)
        if (GetCount(types[i]) > 1)
            return true;
    return false;
}

bool ItemCounter::HasMultiplesExceptOfTypes(const ItemType* types, int count) const {
    for (size_t slot = 0; slot < mCounts.size(); ++slot) {
        // A slot counts as repeated when its count is above 1 and its type is not among the
        // excluded types.
        if (mCounts[slot] > 1 && std::find(types, types + count, mMap->mSlotTypes[slot]) == types + count)
            return true;
    }
    return false;
}

void ItemCounter::ClearItems() {
    std::fill(mCounts.begin(), mCounts.end(), 0);
    mTotal = 0;
}

void ItemCounter::ClearCheck() {
    // Unlike InitCheck, this leaves mMissingType as it was.
    mCheckCounts.assign(mCounts.size(), 0);
    mCheckTotal = 0;
}

void ItemCounter::InitCheck() {
    MakeSnapshot();
    mMissingType = ItemType_None;
}

void ItemCounter::MakeSnapshot() {
    mCheckCounts = mCounts;
    mCheckTotal = mTotal;
}

void ItemCounter::RestoreSnapshot() {
    const size_t slots = mCounts.size();
    mCounts = mCheckCounts;
    // The check row can be shorter than the counts (never filled) or longer (padded by CanUse
    // against a larger counter). The counts keep exactly one entry per slot.
    mCounts.resize(slots, 0);
    mTotal = mCheckTotal;
}

bool ItemCounter::IsEqual(const ItemCounter& other) const { return mMap == other.mMap && mCounts == other.mCounts; }

ItemType ItemCounter::GetUnusedPiece() const {
    for (size_t slot = 0; slot < mCheckCounts.size() && slot < mCounts.size(); ++slot)
        if (mCheckCounts[slot] > 0)
            return mMap->mSlotTypes[slot];
    return ItemType_None;
}

bool ItemCounter::CanUse(const ItemCounter& other, bool force) {
    // A quick reject on the totals alone, which leaves mMissingType as it was.
    if (!force && other.mCheckTotal > mCheckTotal)
        return false;

    if (mMap == other.mMap) {
        const int slots = static_cast<int>(std::max(mCounts.size(), other.mCounts.size()));
        for (int slot = 0; slot < slots; ++slot) {
            // Every slot is checked before anything is subtracted, so a failure changes nothing.
            // Example: a check row of {2,1} against the other's {1,1} passes and becomes {1,0},
            // with mCheckTotal down by 2.
            if (CheckCountAt(slot) < other.CheckCountAt(slot)) {
                mMissingType = mMap->mSlotTypes[slot];
                return false;
            }
        }
        // The other counter's rows may be longer than this one's, so the row is padded before it
        // is written.
        if (static_cast<int>(mCheckCounts.size()) < slots)
            mCheckCounts.resize(slots, 0);
        for (int slot = 0; slot < slots; ++slot) {
            const int used = other.CheckCountAt(slot);
            if (used != 0) {
                mCheckCounts[slot] -= used;
                mCheckTotal -= used;
            }
        }
        return true;
    }

    // Across maps the pieces are matched by type, each map numbering its slots its own way.
    const int otherSlots = static_cast<int>(other.mCounts.size());
    for (int otherSlot = 0; otherSlot < otherSlots; ++otherSlot) {
        const int needed = other.CheckCountAt(otherSlot);
        if (needed <= 0)
            continue;
        const ItemType type = other.mMap->mSlotTypes[otherSlot];
        const int slot = SlotOf(type);
        // A type this map lacks counts as short by the whole amount needed.
        if (slot == -1 || CheckCountAt(slot) < needed) {
            mMissingType = type;
            return false;
        }
    }
    EnsureCheckRow();
    for (int otherSlot = 0; otherSlot < otherSlots; ++otherSlot) {
        const int needed = other.CheckCountAt(otherSlot);
        if (needed <= 0)
            continue;
        mCheckCounts[SlotOf(other.mMap->mSlotTypes[otherSlot])] -= needed;
        mCheckTotal -= needed;
    }
    return true;
}

bool ItemCounter::AddCounter(const ItemCounter& other) {
    const int otherSlots = static_cast<int>(other.mCounts.size());
    for (int otherSlot = 0; otherSlot < otherSlots; ++otherSlot) {
        const int count = other.mCounts[otherSlot];
        if (count <= 0)
            continue;
        // Over the same map the slots line up directly, but a slot past this counter's row has no
        // place in it.
        const int slot = mMap == other.mMap ? (otherSlot < static_cast<int>(mCounts.size()) ? otherSlot : -1)
                                            : SlotOf(other.mMap->mSlotTypes[otherSlot]);
        if (slot == -1)
            return false;
        mCounts[slot] += count;
        mTotal += count;
    }
    return true;
}

bool ItemCounter::ConvertCheckItems(const std::pair<ItemType, ItemType>* pairs, int count) {
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        const int from = SlotOf(pairs[i].first);
        const int to = SlotOf(pairs[i].second);
        if (from == -1 || to == -1 || from == to || CheckCountAt(from) <= 0)
            continue;
        EnsureCheckRow();
        // This is an assignment, not an addition: from at 2 and to at 1 leave to at 2 and from at
        // 0.
        mCheckCounts[to] = mCheckCounts[from];
        mCheckCounts[from] = 0;
        moved = true;
    }
    return moved;
}

bool ItemCounter::AddToItemTypeCountMap(ItemTypeCountMap& map) const {
    bool added = false;
    for (size_t slot = 0; slot < mCheckCounts.size() && slot < mCounts.size(); ++slot) {
        const int count = mCheckCounts[slot];
        if (count <= 0)
            continue;
        const ItemType simplest = GetSimplestType(mMap->mSlotTypes[slot]);
        // Types outside the item records' range, and types whose record lacks the conveyor flag,
        // are skipped.
        if (simplest < 0 || simplest >= ItemType_Count || !gItemInfo[simplest].mConveyor)
            continue;
        map[simplest] += count;
        added = true;
    }
    return added;
}

} // namespace Tolo
