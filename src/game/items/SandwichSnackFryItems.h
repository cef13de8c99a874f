// The counter dishes: a sandwich stacked from bun to bun, a snack tray with its pieces and one
// dip, and a side of fries (or rings) in its container; each with condiments on top.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

// Buns, patties and toppings stacked upwards in layer order; a condiment ends the stack.
class SandwichItem : public ComplexItem {
public:
    SandwichItem();
    ~SandwichItem() override;

    void Draw(Graphics* g) override;
    void ArrangeItems() override;
    // Of the top child only; 0 when empty.
    int GetHeightFromOrigin() override;

    // Patties, cheese and bacon may repeat; nothing else may.
    bool IsItemValid() override;
    // Each further child of a type sorts a stack step above the one before it.
    void SortItems() override;
    ComplexItem* Construct() override;
    void FinishCreateFromLevel() override;
};

// A tray of nuggets or wings, vegetables, one small side, toys and one dip. The tray's front
// and the dip's cup are extra children, counted like ingredients, so equal snacks stay equal.
class SnackItem : public ComplexItem {
public:
    SnackItem();
    ~SnackItem() override;

    void Draw(Graphics* g) override;
    void ArrangeItems() override;
    // Where the tray is held, whatever the snack holds.
    ToloVector2 GetHotSpot() override;

    bool IsItemValid() override;
    // Shows each piece in its snack form and adds the missing drawing companions.
    void SortItems() override;
    ComplexItem* Construct() override;

    // Whether it holds small fries, onion rings or curly fries.
    bool HasSide();
    // Appends one counted plain companion when the source is counted and the companion not.
    void CheckAddDrawItem(ItemType source, ItemType companion);
};

// One container or one side, sharing one picture, with at most one of each condiment.
class FryItem : public ComplexItem {
public:
    FryItem();
    ~FryItem() override;

    // The first child's exact bounds: the condiments are left out.
    TRect<int> ElementGetBoundsMinusFlair() override;
    void Draw(Graphics* g) override;
    void ArrangeItems() override;
    // Only a dish of the same side: an equal type alone is not enough.
    bool CanCompareForErrorFlash(Item* other) override;

    bool IsItemValid() override;
    ComplexItem* Construct() override;
};

} // namespace Tolo
