// The lesson walker's table of the steps: for each lesson box, by its string's name, the clicks
// its words tell the player to make, in their order.
#pragma once

#include <string>
#include <vector>

namespace Tolo {
namespace Harness {
namespace LessonWalk {

// What a step's words tell the player to click.
enum class Act {
    Belt,      // an item of one of the types on the belt
    FreeBelt,  // a free stretch of the belt
    Station,   // the station's picture
    Picture,   // one picture of the station, by its resource name
    Held,      // the item the station holds, where it lies
    Robot,     // the serving robot on the tip meter
    Bubble,    // a customer's order bubble
    Customer,  // a customer
    Right,     // a right click where the pointer is
    RightBelt, // a right click on an item of one of the types on the belt
    RightHeld, // a right click on the item the station holds
};

struct Move {
    Act mAct;
    // Item type names, or one station id ("@fill" the lesson's filling machine).
    std::vector<std::string> mWhat;
};

struct StepWords {
    const char* mName; // the string's name, its variants' suffix left off
    std::vector<Move> mMoves;
};

// The step whose string has this name (its variants' "_altN" suffix left off), or null.
const StepWords* FindStepWords(const std::string& name);

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
