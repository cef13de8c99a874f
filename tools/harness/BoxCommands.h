// The script's commands for layout checks: "fill-seats [KIND]" seats the level's largest orders in
// every empty seat at once (the first seat a customer of KIND when the level brings one), and
// "boxes FILE" writes what a frame draws as boxes.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckFillSeats(const ScriptArgs& args, std::string* error);
Outcome RunFillSeats(HarnessApp& app, const ScriptArgs& args);
bool CheckBoxes(const ScriptArgs& args, std::string* error);
Outcome RunBoxes(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
