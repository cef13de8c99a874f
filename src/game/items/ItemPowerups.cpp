// Item: the power-up timers. mNumPowerups always counts the timers above 0, and the cached
// outline goes whenever that count changes, since the outline's height depends on it.
#include "game/items/Item.h"

#include <algorithm>

namespace Tolo {

void Item::AddPowerup(PowerupType type, int ticks) {
    // Non-positive durations are ignored, so no timer is ever started at 0.
    if (ticks <= 0)
        return;
    int& time = mPowerupTime[type];
    if (time > 0) {
        // A running timer is only ever lengthened: 100 ticks left plus a grant of 50 stays 100,
        // and the count and outline are untouched.
        time = std::max(time, ticks);
        return;
    }
    time = ticks;
    ++mNumPowerups;
    DeleteOutline();
}

void Item::ExpirePowerup(PowerupType type) {
    if (mPowerupTime[type] <= 0)
        return;
    mPowerupTime[type] = 0;
    --mNumPowerups;
    DeleteOutline();
}

void Item::TakePowerupsFrom(Item* other) {
    if (other->mNumPowerups <= 0)
        return;
    for (int p = 0; p < Powerup_Count; ++p) {
        const int theirs = other->mPowerupTime[p];
        if (theirs <= 0)
            continue;
        if (mPowerupTime[p] <= 0) {
            mPowerupTime[p] = theirs;
            ++mNumPowerups;
            DeleteOutline();
        } else {
            // For timers both items hold, the longer one is kept; other is not changed.
            mPowerupTime[p] = std::max(mPowerupTime[p], theirs);
        }
    }
    // Resets the flash so the merged icons show steadily.
    mPowerupFlash = 0;
}

void Item::SyncPowerupsFrom(Item* other) {
    if (mNumPowerups <= 0)
        return;
    mNumPowerups = 0;
    for (int p = 0; p < Powerup_Count; ++p) {
        if (mPowerupTime[p] <= 0)
            continue;
        // Only timers this item already runs are copied, and any the other has at 0 drop out of
        // the count; timers only the other has are not taken.
        mPowerupTime[p] = other->mPowerupTime[p];
        if (mPowerupTime[p] > 0)
            ++mNumPowerups;
    }
}

void Item::ClearPowerups() {
    mPowerupFlash = 0;
    mNumPowerups = 0;
    std::fill(std::begin(mPowerupTime), std::end(mPowerupTime), 0);
}

} // namespace Tolo
