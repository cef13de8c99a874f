// An item tree's node: its leaves make plain items or dishes with their ingredients, and it
// may top what it made with a flair (a topping or condiment).
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"
#include "game/levels/EvalChance.h"
#include "game/levels/EvalFlair.h"

#include <vector>

namespace Tolo {

class EvalItem : public EvalChance {
public:
    EvalItem();
    ~EvalItem() override;

    using EvalChance::Eval;
    // Appends the items the tree makes.
    void Eval(std::vector<SmartPtr<Item>>& items);

    void EvalSelf() override;
    void EvalChild(EvalChance* child) override;

    ItemType mType;
    bool mSecondary; // the items belong to the second order
    std::vector<SmartPtr<Item>>* mTargetItems;
    SmartPtr<EvalFlair> mFlair;
    std::vector<ItemType> mIngredients;
    bool mAllowPrune;
    bool mAllowRearrange;
    bool mAllowGroup;
    bool mFlairRequired;
    bool mPrune;
};

} // namespace Tolo
