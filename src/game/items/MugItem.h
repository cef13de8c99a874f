// A mug of hot chocolate with whip cream on top; the mug keeps its children's steam moving.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class MugItem : public ComplexItem {
public:
    MugItem();
    ~MugItem() override;

    // How a child of the type shows in a mug.
    static ItemType GetTypeForDisplay(ItemType type);

    // Item
    // The flash countdown, then every child's update.
    void Update() override;
    void ArrangeItems() override;

    // ComplexItem
    bool IsItemValid() override;
    ComplexItem* Construct() override;
};

} // namespace Tolo
