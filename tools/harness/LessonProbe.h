// What the game would do with a click, asked without making it: the lesson walker samples
// every drawn part of what a step's words name and asks whether a click there would be taken,
// and watches for moments when the lesson refuses what the board would take with no box shown.
#pragma once

#include <string>

namespace Tolo {
namespace Harness {

class HarnessApp;

namespace LessonWalk {

// Whether a click at the window point (with the right button where right) would be taken now,
// as the board and the lesson judge it: empty when it would, else why not. The board's hit
// test is asked with the pointer (and the item in the hand) there, then put back as it was;
// hit receives what the game's hit test found there, as GameHit names it.
std::string ClickRefusal(HarnessApp& app, int x, int y, bool right, std::string* hit);
// The same for the pointer where it is, from the board's own hit test of this update.
std::string ClickRefusalHere(HarnessApp& app, bool right);
// Something the board would let the player take or put somewhere that the lesson refuses now,
// in words ("taking the Bread from the belt"); empty when it refuses nothing of the kind.
std::string LessonRefusal(HarnessApp& app);

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
