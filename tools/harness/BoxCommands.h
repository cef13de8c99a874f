// The script's commands for layout checks: "fill-seats [KIND]" seats the level's largest orders in
// every empty seat at once (the first seat a customer of KIND when the level brings one), and
// "boxes FILE" writes what a frame draws as boxes.
#pragma once

#include "Json.h"
#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckFillSeats(const ScriptArgs& args, std::string* error);
Outcome RunFillSeats(HarnessApp& app, const ScriptArgs& args);
// What the frame shown now draws, as the boxes "boxes" writes: the frame's, then a level's
// cached room picture drawn again apart.
Json RecordFrameBoxes(HarnessApp& app);
bool CheckBoxes(const ScriptArgs& args, std::string* error);
Outcome RunBoxes(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
