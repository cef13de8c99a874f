#include "game/kitchen/Oven.h"

namespace Tolo {

Oven::Oven(bool) {
    mMachineType = MachineOven;
    mAllowRightClickDrop = true;
}

Oven::~Oven() = default;

} // namespace Tolo
