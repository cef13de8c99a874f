/*
 * Construction and reset of one counter seat: Init binds the seat to its board, index and
 * position, and clears its customer along with its empty-time and closing tick counters.
 */
#include "game/kitchen/CustomerSlot.h"

namespace Tolo {

int CustomerSlot::mWaitMin = 300;

CustomerSlot::CustomerSlot()
    : mBoard(nullptr), mSeatX(0), mSeatY(0), mIndex(0), mEmptyTime(0), mClosedTime(0), mClosedElapsed(0) {}

CustomerSlot::~CustomerSlot() = default;

void CustomerSlot::Init(Board* board, int index, int x, int y) {
    mBoard = board;
    mIndex = index;
    mSeatX = x;
    mSeatY = y;
    mCustomer = nullptr;
    mEmptyTime = 0;
    mClosedTime = 0;
    mClosedElapsed = 0;
}

bool CustomerSlot::HasCustomer() const {
    return mCustomer != nullptr;
}

} // namespace Tolo
