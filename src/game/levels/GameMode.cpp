#include "game/levels/GameMode.h"

#include "core/ToloCommon.h"

namespace Tolo {

namespace {

const char* const kGameModeNames[GameMode_Count] = {"Adventure", "Challenge", "Relax", "Test"};

} // namespace

const char* GetGameModeName(int mode) { return mode >= 0 && mode < GameMode_Count ? kGameModeNames[mode] : nullptr; }

int GetGameModeByName(const ToloString& name) {
    for (int mode = 0; mode < GameMode_Count; ++mode)
        if (stricmp(name.c_str(), kGameModeNames[mode]) == 0)
            return mode;
    return -1;
}

} // namespace Tolo
