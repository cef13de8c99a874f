// The small breakfast side plate: one toast (or two), an English muffin or a donut, with the
// spreads and toppings that suit it; on a donut, jam and sugar become part of its picture.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class BreakfastSideItem : public ComplexItem {
public:
    BreakfastSideItem();
    ~BreakfastSideItem() override;

    // Spreads sit at the base's Toast, EnglishMuffin or Donut point; the rest stack upwards.
    void ArrangeItems() override;
    bool IsItemValid() override;
    void SortItems() override;
    ComplexItem* Construct() override;

    // The sort key of a child of the type on this plate.
    int GetItemLayer(ItemType type);
    // How a child of the type shows, given what the plate counts; ItemType_None hides it.
    ItemType GetTypeForDisplay(ItemType type);
};

} // namespace Tolo
