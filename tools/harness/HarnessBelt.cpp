// What the dump reads of the belt, its robot and the board's power-ups.
#include "HarnessBoard.h"
#include "OrderDump.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"

namespace Tolo {
namespace Harness {

// Fills the "belt", "robot" and "powerups" keys. When the board has no belt or no robot, the key
// holds a null Json, so a missing belt can be told apart from an empty one.
void AddBoardBelt(Board& board, Json& json) {
    Json belt;
    if (board.mBelt) {
        belt = Json::MakeObject();
        belt.Set("points", board.mBelt->mPath.GetNumPoints());
        belt.Set("full", board.mBelt->mFull);
        Json items = Json::MakeArray();
        // Each item carries both its numeric type and its name, along with its slot, position,
        // active power-ups and contents, in mBeltItems order.
        for (const SmartPtr<Item>& item : board.mBelt->mBeltItems) {
            Json entry = Json::MakeObject();
            entry.Set("type", static_cast<int>(item->mType));
            entry.Set("name", GetItemTypeName(item->mType));
            entry.Set("pos", item->mSlot);
            entry.Set("x", item->mX);
            entry.Set("y", item->mY);
            Json powerups = Json::MakeArray();
            // A power-up is listed only while its timer is positive, by index. For example, time
            // left on types 0 and 2 gives [0, 2].
            for (int t = 0; t < Powerup_Count; t++) {
                if (item->mPowerupTime[t] > 0)
                    powerups.Push(t);
            }
            entry.Set("powerups", std::move(powerups));
            entry.Set("contents", ItemContentsJson(*item));
            items.Push(std::move(entry));
        }
        belt.Set("items", std::move(items));
    }
    json.Set("belt", std::move(belt));

    Json robot;
    if (board.mFrittoTron) {
        robot = Json::MakeObject();
        robot.Set("progress", board.mFrittoTron->mProgress);
        robot.Set("pause", board.mFrittoTron->mPauseTimer);
        robot.Set("eye", board.mFrittoTron->mEyePos);
        robot.Set("expression", board.mFrittoTron->mExpression);
    }
    json.Set("robot", std::move(robot));

    Json powerups = Json::MakeObject();
    Json last = Json::MakeArray();
    Json expired = Json::MakeArray();
    // Both arrays are indexed by power-up type, so "last"[t] and "expired"[t] describe the same
    // type.
    for (int t = 0; t < Board::kNumPowerupTypes; t++) {
        last.Push(board.mPowerupLastTime[t]);
        expired.Push(board.mPowerupExpired[t]);
    }
    powerups.Set("last", std::move(last));
    powerups.Set("expired", std::move(expired));
    powerups.Set("freeze", board.mFreezeTicks);
    powerups.Set("speed", board.mSpeedTicks);
    // This is the same mBonusMoney that AddBoardPlay writes as "bonusMoney".
    powerups.Set("bonus", board.mBonusMoney);
    json.Set("powerups", std::move(powerups));
}

} // namespace Harness
} // namespace Tolo
