// The board of the --level run: served by the harness when asked, and what the dump reads
// of its play.
#pragma once

#include "Json.h"

#include <string>

namespace Tolo {

class Board;

namespace Harness {

class HarnessApp;

// Completes every outstanding line of each seated customer whose walk-in is over, as a hand
// delivery of a copy of what was ordered.
void AutoServePerfect(Board& board);
// Adds the board's money, counts, goals, finished customers and seats to its dump.
void AddBoardPlay(Board& board, Json& json);
// Adds the tip meter and its robot, the treat tray and the trash can to the board's dump.
void AddBoardStations(Board& board, Json& json);
// The level end the board asked for: won and award; null before any.
Json DumpLevelEnd(HarnessApp& app);
// Adds the belt (its items front first), the robot and the power-ups to the board's dump.
void AddBoardBelt(Board& board, Json& json);

} // namespace Harness
} // namespace Tolo
