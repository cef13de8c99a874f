// The script's command for the trophy dialog's worst case: "won-trophies" makes the four
// trophies with the longest titles the newly won ones and opens the dialog the main menu
// opens for them, with the player's rank above them.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckWonTrophies(const ScriptArgs& args, std::string* error);
Outcome RunWonTrophies(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
