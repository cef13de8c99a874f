// The conveyor belt: carries items along a fixed path from the cooking robot across the
// kitchen, keeping them a fixed distance apart.
#pragma once

#include "core/PointPath.h"
#include "game/items/PowerupType.h"
#include "game/kitchen/Station.h"

namespace Tolo {

class FrittoTron;

// OUTLINE: the belt's items, their movement, dropping and taking, the inventory report and
// drawing join with the belt's behaviour.
class ConveyorBelt : public Station {
public:
    static constexpr int kDefaultItemSpacing = 50;

    ConveyorBelt();
    ~ConveyorBelt() override;

    void SetFrittoTron(FrittoTron* robot);
    int GetItemSpacing() const;
    // The least distance between two belt items, in path points; shared by every belt.
    void SetItemSpacing(int n);
    int GetHeightAboveGround() const;
    // Puts a power-up on one of the belt's items; false when none takes it.
    bool GivePowerup(PowerupType type, int ticks);
    // Empties the belt.
    void DebugClearItems();

    PointPath mPath; // points one pixel apart; a belt position indexes it
    FrittoTron* mFrittoTron; // not owned
    bool mFull;
    float mSpeed; // path points per tick
    bool mDrawOwnItems; // false while a treat tray draws the belt's items

    static int BELT_SPACING;
};

} // namespace Tolo
