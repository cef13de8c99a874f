// The one or two pieces (bread, English muffin, hash brown, waffle) that go into the toaster
// together, stacked by their item records' stack steps.
#pragma once

#include "game/items/ComplexItem.h"

#include <string>

namespace Tolo {

class ToasterItem : public ComplexItem {
public:
    // The owner id of a dish the player holds.
    static constexpr const char* kDragOwner = "drag";

    ToasterItem();
    ~ToasterItem() override;

    // Passes the owner to every child; two or more muffins in the player's hand show their
    // side picture. A change rearranges the dish.
    bool SetOwnerId(const std::string& owner, const std::string& expected) override;
    void ArrangeItems() override;
    bool IsItemValid() override;
    // Two children change places on every sort, so the piece added last comes first.
    void SortItems() override;
    ComplexItem* Construct() override;
};

} // namespace Tolo
