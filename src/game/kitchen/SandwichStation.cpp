#include "game/kitchen/SandwichStation.h"

namespace Tolo {

SandwichStation::SandwichStation() = default;

SandwichStation::~SandwichStation() = default;

} // namespace Tolo
