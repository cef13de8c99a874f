/*
 * Looks up the machine's label and writes it followed by one blank; a null file, or a null or
 * empty label, writes nothing.
 */
#include "game/items/PrintMachine.h"

#include "game/items/MachineTypeLabels.h"

namespace Tolo {

void PrintMachine(FILE* file, MachineType machine) {
    const char* label = GetMachineTypeLabel(machine);
    if (file == nullptr || label == nullptr || *label == '\0')
        return;
    std::fprintf(file, "%s ", label);
}

} // namespace Tolo
