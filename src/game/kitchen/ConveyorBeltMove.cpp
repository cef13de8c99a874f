// The belt's tick: items move towards the end and jam there a spacing apart.
#include "game/kitchen/ConveyorBelt.h"

namespace Tolo {

void ConveyorBelt::Update() {
    Station::Update();
    mFull = false;
    if (!mBeltItems.empty() && IsUsable()) {
        const int count = mPath.GetNumPoints();
        // Jammed items from the end back: each rests within a spacing of the one after it.
        int limit = count - 1;
        auto moving = mBeltItems.end();
        bool allJammed = true;
        for (auto it = mBeltItems.end(); it != mBeltItems.begin();) {
            --it;
            if (limit - (*it)->mSlot > BELT_SPACING) {
                moving = it;
                allJammed = false;
                break;
            }
            limit = (*it)->mSlot;
        }
        if (allJammed) {
            if (mBeltItems.front()->mSlot < BELT_SPACING)
                mFull = true;
        } else {
            auto after = moving;
            ++after;
            limit = after == mBeltItems.end() ? count : (*after)->mSlot;
            const int step = static_cast<int>(mSpeed);
            for (auto it = moving;; --it) {
                int p = (*it)->mSlot + step;
                if (limit - p < BELT_SPACING)
                    p = limit - BELT_SPACING;
                if (p < 0)
                    p = 0;
                PlaceOnPath(it->get(), p);
                limit = p;
                if (it == mBeltItems.begin())
                    break;
            }
        }
    }
    // An item may leave the belt during its own update.
    const ItemList items = mBeltItems;
    for (const SmartPtr<Item>& item : items)
        item->Update();
}

} // namespace Tolo
