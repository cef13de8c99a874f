// A salad: a bowl of lettuce with one leading topping (a special topping with optional cheese,
// or onion, tomato or cheese, the last three with olives and croutons) and its dressings.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class SaladItem : public ComplexItem {
public:
    SaladItem();
    ~SaladItem() override;

    // Item
    // The children, then the power-up icons above them.
    void Draw(Graphics* g) override;
    void ArrangeItems() override;
    // The bowl's height, or whatever lies first.
    int GetHeightFromOrigin() override;

    // ComplexItem
    bool IsItemValid() override;
    void SortItems() override;
    ComplexItem* Construct() override;
};

} // namespace Tolo
