// A snapshot of what the kitchen holds, asked whether ordered items could be served from it:
// each question takes what it uses, and what is missing is counted by its simplest type.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"
#include "game/items/ItemTypeCountMap.h"

#include <deque>
#include <list>
#include <vector>

namespace Tolo {

class Board;
class ComplexItem;

// The filed items belong to their stations and the hand, which outlive the snapshot; only the
// used list holds references. Configure mRecordUsed, mBasicOnly and mWatchItem before filing.
class AvailableItems {
public:
    // Plain items are filed under the types below this.
    static constexpr int kNumPlainTypes = ItemType_None;
    // Dishes are filed by their type, 246 to 262.
    static constexpr int kFirstDishType = Breakfast;
    static constexpr int kLastDishType = ItemType_ToasterDish;
    static constexpr int kNumDishTypes = kLastDishType - kFirstDishType + 1;
    // With mBasicOnly, types above this (drinks, prepared sides, dishes) are not filed.
    static constexpr int kLastBasicType = 90;

    // One filed plain item; using it means picking up its container when it has one.
    struct AvailableItemInfo {
        Item* mItem = nullptr;
        Item* mContainer = nullptr;
        Item* PickUp() const { return mContainer != nullptr ? mContainer : mItem; }
    };
    using DishList = std::list<ComplexItem*>;

    explicit AvailableItems(Board* board);
    virtual ~AvailableItems();
    AvailableItems(const AvailableItems&) = delete;
    AvailableItems& operator=(const AvailableItems&) = delete;

    // Empties every list and map and forgets the watched item; the flags stay.
    void Clear();
    // asType ItemType_None files the item under its own type; container is the dish that
    // holds it (the toaster dish), else null.
    void AddItem(Item* item, ItemType asType = ItemType_None, Item* container = nullptr);
    // Keeps the list from the most to the fewest ingredients; of equal totals the later first.
    void AddComplexItem(ComplexItem* dish, DishList& list);
    // Null for a type outside the dish types.
    DishList* GetComplexListByType(ItemType type, bool prep);

    bool CheckAvailable(ItemType type);
    void CheckMultiAvailable(ItemType type, int& need, int& remaining);
    bool CheckCompletelyAvailableFromList(ComplexItem* order, DishList& list);
    void CheckComplexCompletelyAvailable(ComplexItem* order, bool followSimplerTypes);
    void StandardCheckComplexCompletelyAvailable(ComplexItem* order);
    void CheckCompletelyAvailable(Item* order);
    // Whether the order could be served from what is left; takes what it uses either way.
    bool IsCompletelyAvailable(Item* order);

    bool IsItemNeeded(ItemType type) const;
    // One needed type, every one equally likely; ItemType_None when nothing is needed.
    ItemType GetNeededItem() const;

    Board* mBoard;
    DishList mDishLists[kNumDishTypes][2]; // [type - 246][IsPrep]
    std::deque<AvailableItemInfo> mItemLists[kNumPlainTypes];
    std::vector<SmartPtr<Item>> mUsedItems;
    Item* mWatchItem;
    bool mWatchItemUsed;
    bool mRecordUsed;
    bool mBasicOnly;
    bool mMissing;
    ItemTypeCountMap mNeeded;
    ItemTypeCountMap mWatchNeeded;

private:
    // Takes the picked-up item: watched-item and used-list bookkeeping.
    void TakeUsed(Item* used, bool checkWatch);
};

} // namespace Tolo
