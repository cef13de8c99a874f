// A dispenser of one item type with output places and a button that refills them.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/kitchen/Station.h"

#include <vector>

namespace Tolo {

// OUTLINE: filling the places, taking, putting back, the refill button, speed power-up,
// inventory report and drawing join with the dispenser's behaviour.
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

    ItemType mGenType;
    std::vector<ItemInfo> mPlaces;
    bool mButtonHilite;
    bool mSpeedy;
    int mGenTime; // ticks a refill takes; a layout may set -1
    int mCurGenTime;
    int mGenTimer; // 0 idle, else counts up while a refill runs
};

} // namespace Tolo
