// The tip meter: fills with the customers' tips and, when full, releases the serving robot.
#pragma once

#include "game/kitchen/Station.h"

namespace Tolo {

class Board;
class LevelSettings;

// OUTLINE: the robot (a counted robot item), tips, draining, the robot's delivery, the 20
// button and drawing join with the meter's behaviour.
class TipMeter : public Station {
public:
    explicit TipMeter(Board* board);
    ~TipMeter() override;

    // The meter's fill and drain from the level.
    void InitFromLevelSettings(const LevelSettings& settings);
    // Shows the meter full and activates the robot after the ticks.
    void DelayActivate(int ticks);
    void Activate(bool skipRise);
    // Empties the meter and returns the robot; whether the meter was full.
    bool ImmediateDeactivate();
    // Stores the second-mode flag and places the robot again.
    void SetIs20(bool is20);
    // Sets the fill, kept below full.
    void SetPercentFull(float fill);
    // The serving robot serves one order line of each customer in turn; false when none can.
    bool DoSingleItemComplete(Item* robot, bool test);
    // Fills the meter at once, or empties it when full.
    void DebugActivate();

    Board* mBoard;
    float mFullAmount; // tip money that fills the meter
    float mDrainPerTick;
    float mFill; // 0..1
    float mDisplayFill;
    int mRiseTicks;
    int mActivateDelay;
    bool mIs20;
    // When set, the next finished activation clears it instead of starting the countdown.
    bool mSkipCountdown;
};

} // namespace Tolo
