/*
 * Resets item records to their defaults and finds a record's named sub-positions; gItemInfo stays
 * null until the item file has been read.
 */
#include "game/levels/ItemInfo.h"

#include "core/ToloCommon.h"

namespace Tolo {

ItemInfo* gItemInfo = nullptr;

void ItemSubInfo::Clear() {
    mName.clear();
    mAbsX = kUnset;
    mAbsY = kUnset;
    mAdjustX = 0;
    mAdjustY = 0;
    mHeight = 0;
    mLayer = 0;
}

void ItemInfo::Clear() {
    // Resets the base part first, so the record's own default position is cleared too.
    ItemSubInfo::Clear();
    mIcon = false;
    mOriginX = 0;
    mOriginY = 0;
    mHotX = kUnset;
    mHotY = kUnset;
    mPowerupX = 0;
    mPowerupY = 0;
    mMaskDX = 0;
    mMaskDY = 0;
    mCondimentX = 0;
    // The only defaults that are neither zero, kUnset nor a flag, besides brightness and the anger
    // factor.
    mCondimentY = -3;
    mCondimentIconX = 0;
    mCondimentIconY = -20;
    mStackDX = 0;
    mStackDY = 0;
    mBrightness = 64;
    mPrice = 0;
    mDupExtraHeight = 0;
    mConveyor = true;
    mAngerDecMult = 1.0f;
    mAllowPowerup = true;
    mAllowRightClick = true;
    mSubInfos.clear();
}

const ItemSubInfo* ItemInfo::GetSubInfoRequired(const std::string& name, bool required) const {
    for (const ItemSubInfo& sub : mSubInfos)
        if (stricmp(sub.mName.c_str(), name.c_str()) == 0)
            return &sub;
    // Falling back to this returns the record's own ItemSubInfo base.
    return required ? nullptr : this;
}

} // namespace Tolo
