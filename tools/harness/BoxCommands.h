// The script's command for layout checks "boxes FILE": what a frame draws, as boxes (the seats
// are filled by "fill-seats", SeatCommands.h).
#pragma once

#include "Json.h"
#include "Script.h"

namespace Tolo {
namespace Harness {

// What the frame shown now draws, as the boxes "boxes" writes: the frame's, then a level's
// cached room picture drawn again apart.
Json RecordFrameBoxes(HarnessApp& app);
bool CheckBoxes(const ScriptArgs& args, std::string* error);
Outcome RunBoxes(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
