// The script's hand: putting an item in the player's hand, and the hand and the filling
// machines as the dump shows them.
#pragma once

#include "Json.h"
#include "Script.h"

namespace Tolo {
namespace Harness {

class HarnessApp;

bool CheckGive(const ScriptArgs& args, std::string* error);
// A new plain item of the type in the hand of the board being played, at the pointer.
Outcome RunGive(HarnessApp& app, const ScriptArgs& args);
// The hand, the hilite, the cursor, the right-click deliveries and each filling machine;
// null while no board is shown.
void AddBoardHand(HarnessApp& app, Json& json);

} // namespace Harness
} // namespace Tolo
