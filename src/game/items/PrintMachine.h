// Writes a kitchen machine's label into a text file, for the debug listings of the menu.
#pragma once

#include "game/items/ItemType.h"

#include <cstdio>

namespace Tolo {

// The label and one blank for a machine (2-30); nothing for any other value.
void PrintMachine(FILE* file, MachineType machine);

} // namespace Tolo
