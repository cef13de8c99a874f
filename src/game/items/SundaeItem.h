// An ice-cream sundae in a small or large cup, with cherry, sprinkles, hot fudge and
// dressings; its size is that of the ice cream it was started with.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class SundaeItem : public ComplexItem {
public:
    SundaeItem();
    ~SundaeItem() override;

    // Item
    void Draw(Graphics* g) override;
    void ArrangeItems() override;
    // Only a sundae on the same ice cream is compared for the error flash.
    bool CanCompareForErrorFlash(Item* other) override;

    // ComplexItem
    bool IsItemValid() override;
    ComplexItem* Construct() override;

private:
    // The first child is a small ice cream.
    bool IsSmall();
};

} // namespace Tolo
