// A count per item type, in type order: what the inventory snapshot adds up of the base
// items that the orders still need.
#pragma once

#include "game/items/ItemType.h"

#include <map>

namespace Tolo {

using ItemTypeCountMap = std::map<ItemType, int>;

} // namespace Tolo
