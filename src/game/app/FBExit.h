// The particle that flies the serving robot off the board with a text banner, or back.
#pragma once

#include "core/SmartPtr.h"
#include "game/app/Particle.h"

#include <string>

namespace Tolo {

class Board;
class RobotItem;

class FBExit : public Particle {
public:
    FBExit(Board* board, const std::string& text, bool leaving);
    ~FBExit() override;

    bool Update(ParticleMgr* mgr) override;
    void Draw(Graphics* g) override;

    Board* mBoard;
    bool mLeaving; // true: the robot leaves the tip meter; false: it comes back
    bool mNoTipMeter;
    SmartPtr<RobotItem> mRobot; // the picture that flies: upright, moved along the flight
};

} // namespace Tolo
