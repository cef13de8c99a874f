// The in-level lessons, one bit each; a player's profile keeps the union of those done.
#pragma once

namespace Tolo {

enum TutorialFlag : int {
    TUTORIAL_BASICS = 1,
    TUTORIAL_FILL_MACHINE = 2,
    TUTORIAL_ROBOT_DRAG = 64,
    TUTORIAL_SAMPLES = 128,
    TUTORIAL_RIGHT_CLICK = 256,
    TUTORIAL_OVEN = 512,
    TUTORIAL_TOASTER = 1024,
    TUTORIAL_ROBOT_CLICK = 2048,
};

} // namespace Tolo
