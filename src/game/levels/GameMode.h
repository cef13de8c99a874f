// The four ways a level is played, as level lists name them and level settings store them.
#pragma once

#include "core/ToloString.h"

namespace Tolo {

enum GameMode : int {
    GameMode_Adventure = 0,
    GameMode_Challenge = 1,
    GameMode_Relax = 2,
    GameMode_Test = 3,
    GameMode_Count = 4,
};

// "Adventure", "Challenge", "Relax" or "Test"; null for any other number.
const char* GetGameModeName(int mode);
// The mode of a name, letter case ignored; -1 for a name no mode has.
int GetGameModeByName(const ToloString& name);

} // namespace Tolo
