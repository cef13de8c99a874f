// The dump of the board's tip meter with its serving robot, the treat tray and the trash can.
#include "HarnessBoard.h"

#include "game/kitchen/Board.h"

namespace Tolo {
namespace Harness {

namespace {

// Null when the board has no tip meter. "robot" is "meter" when mRobot is set, else "out" when
// mDeliverRobot is set, else "hand".
Json TipMeterJson(Board& board) {
    TipMeter* meter = board.mTipMeter.get();
    if (meter == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("fill", meter->mFill);
    json.Set("display", meter->mDisplayFill);
    json.Set("rise", meter->mRiseTicks);
    json.Set("flash", meter->mFullFlashTicks);
    json.Set("idle", meter->mIdleTicks);
    const char* robot = meter->mRobot ? "meter" : meter->mDeliverRobot ? "out" : "hand";
    json.Set("robot", robot);
    json.Set("legTicks", meter->mLegTicks);
    json.Set("deliverItems", static_cast<int>(meter->mDeliverItems.size()));
    return json;
}

// Null without a treat station; the tray flags are cast so they are written as JSON booleans, not
// numbers.
Json TreatTrayJson(Board& board) {
    TreatStation* tray = board.mTreatStation.get();
    if (tray == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("treats", tray->GetNumTreats());
    json.Set("standing", static_cast<bool>(tray->mTrayOnStation));
    json.Set("flying", static_cast<bool>(tray->mReturningTray));
    return json;
}

// Null without a trash can; only the count of swallowed items is written.
Json TrashJson(Board& board) {
    TrashCan* trash = board.mTrashCan.get();
    if (trash == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("swallowed", static_cast<int>(trash->mSwallowed.size()));
    json.Set("bulge", trash->mBulgeTicks);
    return json;
}

} // namespace

// Each station key is always set, as null when that station is absent, so a script's path still
// finds the key.
void AddBoardStations(Board& board, Json& json) {
    json.Set("tipMeter", TipMeterJson(board));
    json.Set("frittoBotUsed", board.mFrittoBotUsed);
    json.Set("treatTray", TreatTrayJson(board));
    json.Set("trash", TrashJson(board));
}

} // namespace Harness
} // namespace Tolo
