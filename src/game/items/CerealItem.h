// A bowl of oatmeal, with or without its milk yet, and at most one fruit on top; a bowl
// without milk counts as one with milk when availability is tested.
#pragma once

#include "game/items/ComplexItem.h"

namespace Tolo {

class CerealItem : public ComplexItem {
public:
    CerealItem();
    ~CerealItem() override;

    // The first child's front mask (the bowl's rim), in the dish's frame.
    void DrawFrontMask(Graphics* g) override;
    // The bowl at the dish's point; a fruit at the bowl's "Cereal" point.
    void ArrangeItems() override;
    bool IsItemValid() override;
    ComplexItem* Construct() override;
    void InitCounterCheck() override;

    // A new dish (owned by the caller) of a bowl with milk and the topping, both added with
    // the check; the catalogue's picture of its oatmeal entry.
    static CerealItem* CreateOatmeal(ItemType topping);
    // Pours the milk into the first bowl without it; false when there is none. With test
    // set, only says whether it could.
    bool AddMilk(bool test);
};

} // namespace Tolo
