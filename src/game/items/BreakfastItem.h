// The big breakfast plate: waffles or pancakes with their toppings, or eggs, sausages, bacon,
// hash browns and home fries, in at most two kinds, laid out in layer groups on the plate.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class BreakfastItem : public ComplexItem {
public:
    // Layers 1 to this form the plate's groups; the first layer above it is lowered to it.
    static constexpr int kMaxGroupLayer = 19;

    BreakfastItem();
    ~BreakfastItem() override;

    void Draw(Graphics* g) override;
    // Groups are anchored at the plate's Breakfast1.. points, toppings at the Waffle or
    // Pancake point of the piece below them.
    void ArrangeItems() override;
    bool IsItemValid() override;
    // Display types, layers from each display type's "Breakfast" point, and the group count.
    void SortItems() override;
    ComplexItem* Construct() override;

    // How a child of the type shows on this plate, given what the plate counts.
    ItemType GetTypeForDisplay(ItemType type);

    int mNumGroups; // the layer groups found by the last sort
};

} // namespace Tolo
