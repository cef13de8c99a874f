// Kitchen state that the layout reader, the board and its drawing share while a level
// runs; Board::Reset clears it at every level start.
#pragma once

#include "core/TRect.h"

namespace Tolo {

class LevelSettings;

// The current board's copy of its level's settings while a level is loaded; null otherwise.
extern LevelSettings* gLevelSettings;
// Ticks since the current level started.
extern int gLevelTime;
// The board is blinking a machine that is new in this level.
extern bool gDoNewMachineBlink;
// Displacements of the ice-cream and shake machines from their design positions, which the
// board's background drawing follows.
extern TPoint<int> gIceCreamTrans;
extern TPoint<int> gMilkShakeTrans;
extern bool gHaveIceCream;
extern bool gHaveMilkShakeOrHotFudge;
// A debug choice of item for the next level; -1 none.
extern int gDebugForceItem;
// The player's option: seated customers mark the order lines the item in hand fits.
extern bool gCustomerItemHilite;
// The board draws its debug information lines.
extern bool gDrawExtraInfo;
// A delivered item has paid its Relax money power-up (it pays once, whatever it carries).
extern bool gDidRelaxMoneyPowerup;

} // namespace Tolo
