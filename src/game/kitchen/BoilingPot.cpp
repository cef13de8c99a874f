#include "game/kitchen/BoilingPot.h"

namespace Tolo {

BoilingPot::BoilingPot() {
    mMachineType = MachinePot;
    mAllowRightClickDrop = true;
}

BoilingPot::~BoilingPot() = default;

} // namespace Tolo
