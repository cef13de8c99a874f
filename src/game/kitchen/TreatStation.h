// The sampler tray: a tray of treats that the player carries to waiting customers.
#pragma once

#include "game/kitchen/Station.h"

namespace Tolo {

class Board;
class ConveyorBelt;
class Item;

// OUTLINE: the tray (a counted sampler item), its flight back, taking, dropping and
// drawing join with the tray's behaviour.
class TreatStation : public Station {
public:
    explicit TreatStation(Board* board);
    ~TreatStation() override;

    // Adds n treats, flying from the item when one is given.
    void AddTreat(Item* from, int n);
    // The player takes one treat instead of the whole tray.
    void SetSampleTraySinglePickup(bool single);
    // Links the belt; with drawItems the tray draws the belt's items.
    void SetConveyorBelt(ConveyorBelt* belt, bool drawItems);
    void SetNumTreats(int n);
    // Starts the tray's flight back; false while a tray stands here or another flies.
    bool SetItemFly(Item* tray);
    // The tray holds as many treats as it can.
    bool IsFull();

    Board* mBoard;
    bool mSinglePickup;
    ConveyorBelt* mBelt; // a belt whose items this station draws
};

} // namespace Tolo
