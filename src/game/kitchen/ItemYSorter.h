// Orders items from back to front by their y, so that lower items are drawn later and
// appear in front.
#pragma once

#include "game/items/Item.h"

#include <algorithm>

namespace Tolo {

struct ItemYSorter {
    bool operator()(const Item* a, const Item* b) const { return a->mY < b->mY; }

    // Items of equal y keep their order, so a scene draws the same way every run.
    template <class Container>
    static void Sort(Container& items) {
        std::stable_sort(items.begin(), items.end(), ItemYSorter());
    }
};

} // namespace Tolo
