// The ingredient maps of the dish classes: what each kind of dish may hold, and which of its
// pieces count as food. Each dish class counts over its own map.
#pragma once

#include "game/items/ItemType.h"

namespace Tolo {

class ItemCounterMap;

// The map of the dish type (246-262; the group, 254, shares the sandwich's), null for any
// other type. The sixteen maps are built together on the first call, whenever that is, so a
// map is complete before any counter over it exists; they live until exit.
ItemCounterMap* GetIngredientMap(ItemType dishType);

} // namespace Tolo
