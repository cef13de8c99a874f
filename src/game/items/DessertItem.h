// A dessert plate: one slice of pie or cake with whip cream and at most one kind of berry.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class DessertItem : public ComplexItem {
public:
    DessertItem();
    ~DessertItem() override;

    // A plate with the dessert on it, both added with the check; owned by the caller.
    static DessertItem* CreateDessert(ItemType dessert);

    // Item
    void ArrangeItems() override;

    // ComplexItem
    bool IsItemValid() override;
    ComplexItem* Construct() override;
};

} // namespace Tolo
