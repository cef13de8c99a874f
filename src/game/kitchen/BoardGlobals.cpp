/*
 * Defines the kitchen state shared during a level with its starting values: no level settings,
 * zero time, flags off and no forced item (-1).
 */
#include "game/kitchen/BoardGlobals.h"

namespace Tolo {

LevelSettings* gLevelSettings = nullptr;
int gLevelTime = 0;
bool gDoNewMachineBlink = false;
TPoint<int> gIceCreamTrans(0, 0);
TPoint<int> gMilkShakeTrans(0, 0);
bool gHaveIceCream = false;
bool gHaveMilkShakeOrHotFudge = false;
int gDebugForceItem = -1;
bool gCustomerItemHilite = false;
bool gDrawExtraInfo = false;

} // namespace Tolo
