// The boiling pot: a filling machine that cooks with a rule of its own.
#pragma once

#include "game/kitchen/FillingStation.h"

namespace Tolo {

// OUTLINE: the pot's own rule, fill and drawing join with the pot's behaviour.
class BoilingPot : public FillingStation {
public:
    BoilingPot();
    ~BoilingPot() override;
};

} // namespace Tolo
