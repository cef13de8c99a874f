// A list of the ingredient types one item type is made of, checked against a dish's counts.
#pragma once

#include "core/RefCount.h"
#include "game/items/ItemType.h"

#include <vector>

namespace Tolo {

class ItemCounter;

class ItemRecipe : public RefCount {
public:
    explicit ItemRecipe(ItemType type) : mType(type) {}

    void AddType(ItemType type) { mTypes.push_back(type); }
    // The counter holds exactly as many pieces as the list has entries, and at least one of
    // every listed type.
    bool CheckComplete(const ItemCounter& counter) const;

    ItemType mType;
    std::vector<ItemType> mTypes;
};

} // namespace Tolo
