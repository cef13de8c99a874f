// The two-slot toaster: toasts bread and cooks raw hash browns, waffles and English muffins.
#pragma once

#include "game/kitchen/Station.h"

namespace Tolo {

class Board;

// OUTLINE: the slots, their timers, dropping, taking out, sounds, speed power-up, inventory
// report and drawing join with the toaster's behaviour.
class Toaster : public Station {
public:
    Toaster();
    ~Toaster() override;

    // What an item of the type becomes once toasted; 153 when it does not toast.
    static ItemType GetNewType(ItemType type);

    Board* mBoard; // set by InitLevel
};

} // namespace Tolo
