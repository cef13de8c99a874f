// The work table: a place to put one item down and to combine two items.
#pragma once

#include "game/kitchen/Station.h"

namespace Tolo {

// OUTLINE: the held item (a counted Item), dropping, combining, taking and drawing join
// with the table's behaviour.
class SandwichStation : public Station {
public:
    SandwichStation();
    ~SandwichStation() override;
};

} // namespace Tolo
