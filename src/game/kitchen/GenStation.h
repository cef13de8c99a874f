// A dispenser of one item type with output places and a button that refills them.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/kitchen/Station.h"

#include <vector>

namespace Tolo {

class AvailableItems;

class GenStation : public Station {
public:
    // One output place, at an offset from the station's position.
    struct ItemInfo {
        int mX = 0;
        int mY = 0;
        SmartPtr<Item> mItem; // null while the place is empty
    };

    explicit GenStation(ItemType type);
    ~GenStation() override;

    // Appends an empty output place at the offset.
    void AddItemPos(int x, int y);

    // Station
    void Update() override;
    void InitLevel(Board* board) override;
    void SetPos(int x, int y) override;
    bool CheckDrop(Item* item, float& distSq) override;
    bool DropItem(Item* item, bool test, SmartPtr<Item>* handBack) override;
    SmartPtr<Item> GrabItem(int x, int y, bool test) override;
    SmartPtr<Item> GrabItem(Item* item) override;
    bool RemoveItem(Item* item, bool force) override;
    bool CheckHiliteForClick(int x, int y) override;
    bool CheckClick(int x, int y) override;
    void GetItems(std::vector<Item*>& items) override;
    void GetAvailableItems(AvailableItems& items) override;
    void SetSpeedy(bool speedy) override;
    void DoSpeedyBlink(int ticks) override;
    void Draw(Graphics* g) override;
    // The refill's progress in the patience bar's frame and fill, on the shelf it emptied.
    void DrawRefillBar(Graphics* g);

    // While a refill runs, files one item of the shelf's type for each place it will fill; the
    // items are kept in keep, which must outlive the snapshot. The cooking robot counts them,
    // so it does not bring what the shelf is about to hold.
    void AddComingItems(AvailableItems& items, std::vector<SmartPtr<Item>>& keep) const;
    // Every empty place gets a new item.
    void GenItems();
    void PositionItems();
    bool IsFull() const;
    bool CanDrop(Item* item) const;
    bool IsNearButton(int x, int y) const;
    // The ticks a refill takes now: 10 with the speed power-up.
    int RefillTime() const;

    ItemType mGenType;
    std::vector<ItemInfo> mPlaces;
    bool mButtonHilite;
    bool mSpeedy;
    int mGenTime; // ticks a refill takes; a layout may set -1, which means the default
    int mCurGenTime;
    int mGenTimer; // 0 idle, else counts up while a refill runs
};

} // namespace Tolo
