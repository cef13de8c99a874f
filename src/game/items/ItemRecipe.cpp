/*
 * Tests a dish counter against a recipe list: the piece total must equal the list length, and each
 * listed type must be present.
 */
#include "game/items/ItemRecipe.h"

#include "game/items/ItemCounter.h"

#include <algorithm>

namespace Tolo {

bool ItemRecipe::CheckComplete(const ItemCounter& counter) const {
    if (counter.mTotal != static_cast<int>(mTypes.size()))
        return false;
    return std::all_of(mTypes.begin(), mTypes.end(), [&](ItemType type) { return counter.GetCount(type) >= 1; });
}

} // namespace Tolo
