#include "game/kitchen/TrashCan.h"

namespace Tolo {

TrashCan::TrashCan(Board* board) : mBoard(board), mBulgeTicks(0) {
    mId = "trash";
}

TrashCan::~TrashCan() = default;

} // namespace Tolo
