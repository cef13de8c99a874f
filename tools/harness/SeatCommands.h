// The script's command that fills a level's seats for layout checks:
//   fill-seats [KIND] [seats N] [kinds K,K,...] [lower N] [served]
// seats the level's largest orders in every empty seat at once, standing as once sat down
// (the first seat a customer of KIND when the level brings one). "seats N" lays the board
// out for N seats first; "kinds" seats new customers of these kinds, one a seat in turn, with
// copies of the largest orders, in place of whoever sits there (so that a script can show
// every kind at every seat, frame after frame, without using up the level's customers); "lower
// N" seats them N px below their seats (the fit check's planted fault of a row drawn too low);
// "served" serves every line of each order but its last.
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

bool CheckFillSeats(const ScriptArgs& args, std::string* error);
Outcome RunFillSeats(HarnessApp& app, const ScriptArgs& args);

} // namespace Harness
} // namespace Tolo
