// The script's command for the results' worst case: "longest-tip" makes the shown results
// screen give the tip of the robot with the widest text, whichever a player would be given.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckLongestTip(const ScriptArgs& args, std::string* error);
Outcome RunLongestTip(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
