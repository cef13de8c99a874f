// A bowl of soup with its toppings; the bowl's front is drawn over what it holds, and the
// soup keeps its children's steam moving.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class SoupItem : public ComplexItem {
public:
    SoupItem();
    ~SoupItem() override;

    // Item
    // The children, the bowl's front over them, then the power-up icons above all.
    void Draw(Graphics* g) override;
    // The flash countdown, then every child's update.
    void Update() override;
    void ArrangeItems() override;

    // ComplexItem
    bool IsItemValid() override;
    void SortItems() override;
    ComplexItem* Construct() override;
};

} // namespace Tolo
