// What the lesson walker reads of the frame: the pictures drawn for each station and seat, the
// board as the step's words are checked against it, and what the game's own hit test finds
// under the pointer.
#pragma once

#include "Json.h"

#include "core/TRect.h"

#include <string>
#include <vector>

namespace Tolo {

class Item;

namespace Harness {

class HarnessApp;

namespace LessonWalk {

// The machine whose pictures draw the belt's band.
constexpr const char* kBeltMachineId = "frittotron";

struct DrawnBox {
    TRect<int> mShown;
    std::string mName; // the picture's resource
    std::string mPart; // the innermost "station:", "seat:" or "lesson" part
};

// The shown part of every picture the frame draws for a station or a seat.
std::vector<DrawnBox> DrawnParts(HarnessApp& app);
bool DrawnAt(const std::vector<DrawnBox>& drawn, const std::string& part, int x, int y);
// An item on the belt is drawn by the belt, or by a station that draws the belt's items over
// its own (the treat tray's): any station's picture there but the band under them.
bool ItemDrawnAt(const std::vector<DrawnBox>& drawn, int x, int y);
// The names words may give the item a click is on: a dish on a plate is "the plate" too.
std::vector<std::string> ClickedItemNames(Item& item);
// What the frame draws of the board, as the words of a step are checked against it
// (walk_lessons.py): every station with its class, what a machine makes and whether any of
// its pictures is seen; every seat's customer and order bubble, seen or not, and what the
// order wants; and the items seen on the belt, in the stations and in the hand.
Json DrawnBoard(HarnessApp& app, const std::vector<DrawnBox>& drawn);
// Whether the game played its error sound (a click refused) since the play of that index.
bool ErrorSoundSince(HarnessApp& app, size_t index);
std::string Lower(std::string text);
// What the game's own hit test finds under the pointer, as the drawn part it acts on: the
// board works out each update (its hilite) the station a click there would take from, put
// into or click. A customer takes what is put on him by his drop point, which his order
// bubble is drawn around: the part of his seat drawn at that point is the one a click there
// reaches. "nothing" where the game finds nothing.
std::string GameHit(HarnessApp& app);

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
