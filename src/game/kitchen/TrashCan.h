// The recycler: items dropped into it are swallowed with an animation.
#pragma once

#include "game/kitchen/Station.h"

namespace Tolo {

class Board;

// OUTLINE: swallowing (the list of items going down), the bulge animation and drawing
// join with the trash can's behaviour.
class TrashCan : public Station {
public:
    explicit TrashCan(Board* board);
    ~TrashCan() override;

    Board* mBoard;
    int mBulgeTicks; // 0 idle
};

} // namespace Tolo
