// The harness's own level: a board made for the level the command line names, served by
// the harness when asked, and what the dump and the script read of it.
#pragma once

#include "Json.h"

#include <string>

namespace Tolo {

class Board;

namespace Harness {

class HarnessApp;

// "N" (a level index) or "STAGE-LEVEL" (the level's place in its stage, from 1); the parts
// go to the pointers that are given.
bool ParseLevelName(const std::string& text, bool* staged, int* first, int* second);
// Makes and shows the board for the level and starts it; false with an error text when the
// level list has no such level.
bool StartHarnessBoard(HarnessApp& app, const std::string& level, std::string* error);
// Removes and deletes the harness's board.
void EndHarnessBoard(HarnessApp& app);
// Completes every outstanding line of each seated customer whose walk-in is over, as a hand
// delivery of a copy of what was ordered.
void AutoServePerfect(Board& board);
// The board's money, counts, goals, finished customers and seats; null without a board.
Json DumpBoard(HarnessApp& app);
// The level end the board asked for: won and award; null before any.
Json DumpLevelEnd(HarnessApp& app);

} // namespace Harness
} // namespace Tolo
