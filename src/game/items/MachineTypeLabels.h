// The lower-case labels by which layout files and debug listings name the kitchen machines.
#pragma once

#include "game/items/ItemType.h"

#include <string>

namespace Tolo {

// The machine's label; empty for a value that is no machine (anything outside 2-30).
const char* GetMachineTypeLabel(int machine);
// Letter case ignored; MachineNone for a text that labels no machine.
MachineType GetMachineTypeByLabel(const std::string& label);

} // namespace Tolo
