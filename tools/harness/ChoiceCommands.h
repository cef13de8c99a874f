// The script's command for the item choice's worst case: "longest-choices" makes the intro's
// item-choice dialog offer the catalogue's choices with the widest name and the widest
// descriptions, in place of the level's own offer.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckLongestChoices(const ScriptArgs& args, std::string* error);
Outcome RunLongestChoices(HarnessApp& app, const ScriptArgs& args);
// Offers the catalogue's choices from the given place on (as many as the dialog shows), so a
// check can see every card a level may offer.
bool CheckOfferChoices(const ScriptArgs& args, std::string* error);
Outcome RunOfferChoices(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
