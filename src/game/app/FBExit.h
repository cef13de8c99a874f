// The particle that flies the serving robot off the board with a text banner, or back.
#pragma once

#include "game/app/Particle.h"

#include <string>

namespace Tolo {

class Board;

// OUTLINE: the robot's picture (a robot item made at construction, turned upright, placed
// at the start, moved along the flight and drawn from age 1 on) joins with the item model.
class FBExit : public Particle {
public:
    FBExit(Board* board, const std::string& text, bool leaving);
    ~FBExit() override;

    bool Update(ParticleMgr* mgr) override;
    void Draw(Graphics* g) override;

    Board* mBoard;
    bool mLeaving; // true: the robot leaves the tip meter; false: it comes back
    bool mNoTipMeter;
};

} // namespace Tolo
