// The oven: a filling machine that grills raw meat and potatoes and bakes pizzas behind
// its door.
#pragma once

#include "game/kitchen/FillingStation.h"

namespace Tolo {

// OUTLINE: the pizza rule, the kept raw item, the fill and the door drawing join with the
// oven's own behaviour.
class Oven : public FillingStation {
public:
    // The layout builder picks the oven's pictures by bottom; the behaviour does not use it.
    explicit Oven(bool bottom);
    ~Oven() override;
};

} // namespace Tolo
