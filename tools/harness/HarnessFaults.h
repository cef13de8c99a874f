// Faults planted in the game's code for one run (--fault), for the checks that must find
// them: a test instrument, never part of the game.
//   swapped-oven-clicks      a drop where either oven is drawn goes to the oven not drawn
//                            there (the click order of the two ovens swapped);
//   robot-counts-twice:TYPE  the cooking robot counts every ordered item of the type (an order
//                            line, or a part of one) twice, so it brings one more of each than
//                            the orders need;
//   robot-brings-junk:TYPE   every other item the cooking robot brings is of the type,
//                            whatever the orders want.
#pragma once

#include <string>
#include <vector>

namespace Tolo {

class Board;

namespace Harness {

// Whether the text names a fault; error says why not.
bool CheckFault(const std::string& fault, std::string* error);
// Plants the faults in the board of the level being played; once, as it starts running.
void PlantFaults(const std::vector<std::string>& faults, Board& board);

} // namespace Harness
} // namespace Tolo
