#include "game/kitchen/Oven.h"

#include "game/items/PizzaItem.h"

namespace Tolo {

namespace {
constexpr int kHiliteLevel = 48;
constexpr int kBoltX = 120, kBoltY = 36;
} // namespace

Oven::Oven(bool) {
    mMachineType = MachineOven;
    mAllowRightClickDrop = true;
    mHiliteLevel = kHiliteLevel;
    mShowBar = false;
    mOvenFillInfo.mResultType = ItemType_None;
    mOvenFillInfo.mIngredientType = ItemType_None;
    mOvenFillInfo.mSpecial = 1;
}

Oven::~Oven() = default;

FillingStation::FillInfo* Oven::GetFillInfo(Item* item, bool& restOnly) {
    auto* pizza = item != nullptr && item->mType == Pizza ? dynamic_cast<PizzaItem*>(item) : nullptr;
    if (pizza == nullptr)
        return nullptr;
    if (pizza->mCooked) {
        restOnly = true;
        return nullptr;
    }
    if (!pizza->IsCookable())
        return nullptr;
    mOvenFillInfo.mSpecial = 1;
    return &mOvenFillInfo;
}

bool Oven::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    if (!FillingStation::DropItem(item, test, handBack))
        return false;
    if (!test && mHeldItem && !IsFillComplete()) {
        mRawItem = SmartPtr<Item>(mHeldItem->Duplicate());
        FinalizeFill();
    }
    return true;
}

void Oven::FinalizeFill() {
    // The item changes at the drop; the end of the fill has nothing more to do.
    if (IsFillComplete())
        return;
    FillingStation::FinalizeFill();
    if (mCurFillInfo != nullptr && mCurFillInfo->mSpecial == 1 && mHeldItem && mHeldItem->mType == Pizza)
        if (auto* pizza = dynamic_cast<PizzaItem*>(mHeldItem.get()))
            pizza->Cook();
}

bool Oven::DoSpeedySpawn(ToloVector2& pos, int frames) {
    mSpeedySpawnDelay = frames;
    pos = ToloVector2(static_cast<float>(kBoltX + mOldPosDeltaX), static_cast<float>(kBoltY + mOldPosDeltaY));
    return true;
}

} // namespace Tolo
