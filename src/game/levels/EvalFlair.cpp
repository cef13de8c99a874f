#include "game/levels/EvalFlair.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"

namespace Tolo {

EvalFlair::EvalFlair() : mType(ItemType_None), mTargetItem(nullptr) {}

EvalFlair::~EvalFlair() = default;

void EvalFlair::Eval(SmartPtr<Item>& slot) {
    AutoPruneCat category(this);
    mTargetItem = &slot;
    Eval();
}

void EvalFlair::EvalChild(EvalChance* child) { static_cast<EvalFlair*>(child)->Eval(*mTargetItem); }

void EvalFlair::EvalSelf() {
    if (mType == ItemType_None || mType == kNoFlair || mTargetItem == nullptr || !*mTargetItem)
        return;
    SmartPtr<Item> flair = new Item(mType);
    flair->mPruneCategory = gCurPruneCategory;
    flair->mCreateId = mConfigId.empty() ? mId : mConfigId;
    // Held here while the slot may receive a new item.
    const SmartPtr<Item> target = *mTargetItem;
    if (target->IsComplex())
        static_cast<ComplexItem*>(target.get())->BeginAddMultiple();
    const ItemPruneCategory category = target->mPruneCategory;
    CombineItems(flair, target, false, mTargetItem);
    (*mTargetItem)->mPruneCategory = category;
}

} // namespace Tolo
