#include "game/kitchen/TipMeter.h"

namespace Tolo {

namespace {
constexpr float kDefaultFullAmount = 1000.0f;
} // namespace

TipMeter::TipMeter(Board* board)
    : mBoard(board), mFullAmount(kDefaultFullAmount), mDrainPerTick(0.0f), mFill(0.0f), mDisplayFill(0.0f),
      mRiseTicks(0), mActivateDelay(0), mIs20(false), mSkipCountdown(false) {}

TipMeter::~TipMeter() = default;

void TipMeter::InitFromLevelSettings(const LevelSettings&) {
    // OUTLINE: takes the full amount and the drain from the level.
}

void TipMeter::DelayActivate(int) {
    // OUTLINE: fills the meter and schedules the robot's release.
}

void TipMeter::Activate(bool) {
    // OUTLINE: fills the meter and readies the robot.
}

bool TipMeter::ImmediateDeactivate() {
    // OUTLINE: returns the robot and empties the meter.
    return false;
}

void TipMeter::SetPercentFull(float) {
    // OUTLINE: sets the fill and the shown fill, clamped below full (the meter's behaviour).
}

void TipMeter::SetIs20(bool is20) {
    mIs20 = is20;
    // OUTLINE: puts the robot at its home point for the flag.
}

bool TipMeter::DoSingleItemComplete(Item*, bool) {
    // OUTLINE: reserves a line of each seated customer and sends the robot (the meter's
    // behaviour).
    return false;
}

} // namespace Tolo
