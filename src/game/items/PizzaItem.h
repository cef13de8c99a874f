// A pizza: dough with sauce, cheese and at most one topping, raw until the oven bakes it; a
// baked pizza shows its dough as the whole cheese pizza.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/ComplexItem.h"

namespace Tolo {

class PizzaItem : public ComplexItem {
public:
    explicit PizzaItem(bool cooked = false);
    ~PizzaItem() override;

    // A pizza of dough, sauce, cheese and the topping (none for ItemType_None), each added
    // with the check.
    static SmartPtr<PizzaItem> CreatePizza(ItemType topping, bool cooked);

    // Item
    void Draw(Graphics* g) override;
    void ArrangeItems() override;
    // Only a pizza in the same baked state can match.
    bool IsEqual(Item* other) override;
    // A copy of a baked pizza is baked too.
    Item* Duplicate() override;

    // ComplexItem
    bool IsItemValid() override;
    void SortItems() override;
    ComplexItem* Construct() override;
    // Customers order baked pizzas.
    ComplexItem* ConstructForLevel() override;

    // Dough, sauce and cheese, once each: the oven may bake it.
    bool IsCookable();
    // Bakes a raw pizza; a baked one is left alone.
    void Cook();

    bool mCooked;
};

} // namespace Tolo
