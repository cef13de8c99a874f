/*
 * Maps machine type values to lower-case labels and back through one table indexed by MachineType;
 * only slots MachineMilkShake to MachineGravy hold labels.
 */
#include "game/items/MachineTypeLabels.h"

#include "core/ToloCommon.h"

namespace Tolo {

namespace {

// The bounds both functions use. The slots below kFirstMachine hold empty strings and are never
// searched.
constexpr int kFirstMachine = MachineMilkShake;
constexpr int kLastMachine = MachineGravy;

// Indexed by MachineType; 0 and 1 name no machine.
const char* const kMachineLabels[kLastMachine + 1] = {
    "",           "",          "milkshake", "hotfudge",    "toaster",    "oven",       "pot",        "cola",
    "orange",     "lemonlime", "coffee",    "oj",          "milk",       "fries",      "onionrings", "curlyfries",
    "flakes",     "fruityos",  "oatmeal",   "chickensoup", "potatosoup", "tomatosoup", "vanilla",    "chocolate",
    "strawberry", "ketchup",   "mustard",   "ranch",       "syrup",      "whipcream",  "gravy",
};

} // namespace

const char* GetMachineTypeLabel(int machine) {
    // Out-of-range values return an empty string instead of reading past the table.
    if (machine < kFirstMachine || machine > kLastMachine)
        return "";
    return kMachineLabels[machine];
}

MachineType GetMachineTypeByLabel(const std::string& label) {
    // A case-insensitive search of slots kFirstMachine to kLastMachine. Because the empty slots
    // are skipped, an empty label matches nothing and gives MachineNone.
    for (int machine = kFirstMachine; machine <= kLastMachine; ++machine)
        if (stricmp(label.c_str(), kMachineLabels[machine]) == 0)
            return static_cast<MachineType>(machine);
    return MachineNone;
}

} // namespace Tolo
