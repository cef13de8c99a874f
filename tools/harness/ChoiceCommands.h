// The script's command for the item choice's worst case: "longest-choices" makes the intro's
// item-choice dialog offer the catalogue's choices with the widest name and the widest
// descriptions, in place of the level's own offer.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckLongestChoices(const ScriptArgs& args, std::string* error);
Outcome RunLongestChoices(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
