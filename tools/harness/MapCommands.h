// The script's lines for the adventure map: showing it (with a building appearing), setting
// its animation clock, clicking a pip, and the map's part of the dump. "show" and "set" hand
// their other forms on to the intro's lines.
#pragma once

#include "Json.h"
#include "Script.h"

namespace Tolo {
namespace Harness {

// "show intro" | "show map [APPEAR]"
bool CheckShowScreen(const ScriptArgs& args, std::string* error);
Outcome RunShowScreen(HarnessApp& app, const ScriptArgs& args);
// "set profile.playLevel N" | "set map.frame N" | "set map.dialog X Y"
bool CheckSetValue(const ScriptArgs& args, std::string* error);
Outcome RunSetValue(HarnessApp& app, const ScriptArgs& args);
// "click-point N": a left click on the centre of pip N of the map.
bool CheckClickPoint(const ScriptArgs& args, std::string* error);
Outcome RunClickPoint(HarnessApp& app, const ScriptArgs& args);

// The map shown: its pips, reached pips, selection, visible building buttons, stage, the
// appear animation and the dialog; where each pip, building, the menu button, the dialog and
// its tail stand on the screen; null when the map is not shown.
Json DumpMap(HarnessApp& app);

} // namespace Harness
} // namespace Tolo
