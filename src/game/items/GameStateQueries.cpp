// Questions about the level being played, asked of the application's current board.
#include "game/items/InterfaceHelpers.h"

#include "app/ToloAppBase.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {

bool gCheatAllowed = false;
bool gLocalize = false;

namespace {
// Newly unlocked machines blink in 20-tick spans during the level's first 150 ticks.
constexpr int kBlinkSpan = 20;
constexpr int kBlinkTicks = 150;

// The powerups that pay money in Relax mode: AllHappy, Money, CloseSlot and HappyGas.
bool IsRelaxMoneyType(int powerup) { return powerup == 1 || powerup == 2 || powerup == 4 || powerup == 5; }
} // namespace

Board* GetCurBoard() {
    // Tools and tests run the framework's own application, which has no board.
    auto* app = dynamic_cast<MyApp*>(gToloAppBase);
    return app != nullptr ? app->mBoard.get() : nullptr;
}

int GetCurGameMode() {
    Board* board = GetCurBoard();
    if (board == nullptr || board->mLevelSettings == nullptr)
        return GameMode_Adventure;
    return board->mLevelSettings->mMode;
}

bool IsRelaxMoneyPowerupInMode(int powerup, int gameMode) {
    return gameMode == GameMode_Relax && IsRelaxMoneyType(powerup);
}

bool IsRelaxMoneyPowerup(int powerup) { return IsRelaxMoneyPowerupInMode(powerup, GetCurGameMode()); }

bool CheckNewMachineBlinkAt(int levelTime) {
    if (levelTime >= kBlinkTicks)
        return false;
    return (levelTime / kBlinkSpan) % 2 == 0;
}

bool CheckNewMachineBlink() { return CheckNewMachineBlinkAt(gLevelTime); }

bool CheatEnabled() { return gToloAppBase != nullptr && gToloAppBase->mDebugKeysEnabled && gCheatAllowed; }

bool BoardIsPaused() {
    Board* board = GetCurBoard();
    return board != nullptr && board->IsPaused();
}

bool BoardIsPausedAndPlaying() {
    Board* board = GetCurBoard();
    return board != nullptr && board->IsPaused() && board->mRunning;
}

TutorialMgr2* GetTutorialMgr2() {
    Board* board = GetCurBoard();
    return board != nullptr ? board->mTutorialMgr : nullptr;
}

bool IsTutorialActive() {
    TutorialMgr2* tutorial = GetTutorialMgr2();
    return tutorial != nullptr && tutorial->mState != TutorialMgr2::kStateNone;
}

} // namespace Tolo
