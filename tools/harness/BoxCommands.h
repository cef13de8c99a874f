// The script's commands for layout checks: "fill-seats" seats the level's largest orders in
// every empty seat at once, and "boxes FILE" writes what the next frame draws as boxes.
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
