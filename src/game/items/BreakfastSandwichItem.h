// The breakfast sandwich: an English muffin with egg, bacon or sausage, cheese and lettuce,
// each at most once; the muffin's top half comes with its bottom as a hidden, counted part.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class BreakfastSandwichItem : public ComplexItem {
public:
    BreakfastSandwichItem();
    ~BreakfastSandwichItem() override;

    // Stacks the children upwards by the heights of their "BreakfastSandwich" points.
    void ArrangeItems() override;
    bool IsItemValid() override;
    // Adds the muffin's top when the bottom is there without it, then display types and layers.
    void SortItems() override;
    ComplexItem* Construct() override;

    // How a child of the type shows in this sandwich.
    ItemType GetDisplayType(ItemType type);
};

} // namespace Tolo
