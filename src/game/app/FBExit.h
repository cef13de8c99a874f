// The particle that flies the serving robot off the board with a text banner, or back.
#pragma once

#include "game/app/Particle.h"

#include <string>

namespace Tolo {

class Board;

// OUTLINE: the robot's picture (a robot item), the flight, its drawing and the return
// (which tells the tutorial the robot is back) join with the effects.
class FBExit : public Particle {
public:
    FBExit(Board* board, const std::string& text, bool leaving);
    ~FBExit() override;

    Board* mBoard;
    bool mLeaving; // true: the robot leaves the tip meter; false: it comes back
    bool mNoTipMeter;
};

} // namespace Tolo
