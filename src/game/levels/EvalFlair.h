// A flair tree's node: its leaves put a topping or condiment on an item that was made.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"
#include "game/levels/EvalChance.h"

namespace Tolo {

class EvalFlair : public EvalChance {
public:
    // The explicit "no flair" leaf.
    static constexpr ItemType kNoFlair = ItemType_Count;

    EvalFlair();
    ~EvalFlair() override;

    using EvalChance::Eval;
    // Tops the item in the slot; the slot receives the combined item.
    void Eval(SmartPtr<Item>& slot);

    void EvalSelf() override;
    void EvalChild(EvalChance* child) override;

    ItemType mType; // ItemType_None or kNoFlair: a leaf that adds nothing
    SmartPtr<Item>* mTargetItem;
};

} // namespace Tolo
