#include "game/levels/EvalItem.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"

#include <utility>

namespace Tolo {

EvalItem::EvalItem()
    : mType(ItemType_None), mSecondary(false), mTargetItems(nullptr), mAllowPrune(true), mAllowRearrange(true),
      mAllowGroup(true), mFlairRequired(false), mPrune(true) {}

EvalItem::~EvalItem() = default;

void EvalItem::Eval(std::vector<SmartPtr<Item>>& items) {
    AutoPruneCat category(this);
    mTargetItems = &items;
    const size_t first = items.size();
    Eval();
    if (mShuffle) {
        for (size_t i = 1; first + i < items.size(); ++i)
            std::swap(items[first + i], items[first + gRand2.Next() % (i + 1)]);
    }
    for (size_t i = first; i < items.size(); ++i) {
        Item* item = items[i];
        if (mSecondary)
            item->mSecondary = true;
        if (!mAllowRearrange)
            item->mAllowRearrange = false;
        if (!mAllowGroup)
            item->mAllowGroup = false;
        if (mFlair) {
            mFlair->Eval(items[i]);
            if (items[i] && items[i]->IsComplex())
                static_cast<ComplexItem*>(items[i].get())->EndAddMultiple(true);
        }
    }
}

void EvalItem::EvalChild(EvalChance* child) { static_cast<EvalItem*>(child)->Eval(*mTargetItems); }

void EvalItem::EvalSelf() {
    // A node of no type (a list whose entries were all dropped) makes nothing.
    if (mType == ItemType_None || mTargetItems == nullptr)
        return;
    SmartPtr<Item> item = gItemCombiner.ConstructForLevel(mType);
    if (!item)
        return;
    item->mCreateId = mConfigId.empty() ? mId : mConfigId;
    item->mPruneCategory = gCurPruneCategory;
    if (!mIngredients.empty() && item->IsComplex()) {
        ComplexItem* dish = static_cast<ComplexItem*>(item.get());
        dish->BeginAddMultiple();
        for (ItemType type : mIngredients) {
            SmartPtr<Item> ingredient = new Item(type);
            ingredient->mPruneCategory = gCurPruneCategory;
            dish->AddItem(ingredient, true);
        }
        dish->FinishCreateFromLevel();
        dish->EndAddMultiple(false);
    }
    if (mSecondary)
        item->mSecondary = true;
    item->mAllowRearrange = mAllowRearrange;
    item->mAllowGroup = mAllowGroup;
    mTargetItems->push_back(item);
}

} // namespace Tolo
