// The script's lines for the level intro: choosing the level played, opening the intro and
// ending the process as a crash would, and the intro's part of the dump.
#pragma once

#include "Json.h"
#include "Script.h"

namespace Tolo {
namespace Harness {

// "set profile.playLevel N"
bool CheckSet(const ScriptArgs& args, std::string* error);
Outcome RunSet(HarnessApp& app, const ScriptArgs& args);
// "show intro"
bool CheckShow(const ScriptArgs& args, std::string* error);
Outcome RunShow(HarnessApp& app, const ScriptArgs& args);
// "abort": the process ends at once, without shut-down or saving.
bool CheckAbort(const ScriptArgs& args, std::string* error);
Outcome RunAbort(HarnessApp& app, const ScriptArgs& args);

// The intro shown: its offered choices, its portraits and their marks, and its portrait
// rows; null when no intro is shown.
Json DumpIntro(HarnessApp& app);

} // namespace Harness
} // namespace Tolo
