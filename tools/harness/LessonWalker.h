// The lesson walker: plays the lessons of the level shown as a new player reads them. At each
// step it clicks what the step's words name, found in what the frame draws (a station's
// picture, an item on the belt, a customer or the order bubble), and fails naming the level,
// the pick and the step when that is not drawn, when the game refuses every click on it, or
// when the lessons do not end in a bounded time. Each step's report gives the clicks of it the
// game took, each with the part of the frame it was aimed at and the part the game's own hit
// test found there (walk_lessons.py fails a step where the two differ).
//
//   until lessons-walked max N          holds once no lesson runs any more
//   until lessons-walked stop K max N   holds once the K-th step's box (from 1) is shown,
//                                       for a picture of it; the walk goes on with the next
//                                       line of this kind
//   until lessons-walked slow W max N   a slower player: W updates pass before each step's
//                                       first click
//   until lessons-walked hand W max N   that slower player, who first takes a plate (or the
//                                       lesson's item) into his empty hand where the lesson
//                                       lets him
#pragma once

#include "Script.h"

namespace Tolo {
namespace Harness {

class HarnessApp;

bool CheckLessonsWalked(const ScriptArgs& args, std::string* error);
bool LessonsWalked(HarnessApp& app, const ScriptArgs& args, std::string* wanted, std::string* found);

} // namespace Harness
} // namespace Tolo
