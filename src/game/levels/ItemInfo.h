// The per-type records of the item file: where an item's picture sits, where a dish places its
// children, what the item costs and how it may be handled.
#pragma once

#include <string>
#include <vector>

namespace Tolo {

// One named position of a child inside a dish; the leading part of ItemInfo is the type's own.
struct ItemSubInfo {
    // An absolute coordinate holding this was not given.
    static constexpr int kUnset = -1000;

    ItemSubInfo() { Clear(); }
    void Clear();

    std::string mName; // looked up without regard to case
    int mAbsX;         // a child's origin relative to the dish's upper-left corner
    int mAbsY;
    int mAdjustX; // added to the place a dish arranges the child at
    int mAdjustY;
    int mHeight; // the step the item takes up in a stack
    int mLayer;  // the order in which a dish sorts and draws its children
};

struct ItemInfo : ItemSubInfo {
    ItemInfo() { Clear(); }
    void Clear();

    // The first sub-position of that name, letter case ignored; when none has it, null if
    // required, else this record's own default position.
    const ItemSubInfo* GetSubInfoRequired(const std::string& name, bool required) const;
    // Never null.
    const ItemSubInfo* GetSubInfo(const std::string& name) const { return GetSubInfoRequired(name, false); }

    bool mIcon;   // a marker on a dish, not a real ingredient
    int mOriginX; // the point of the picture that sits at the item's position
    int mOriginY;
    int mHotX; // where the item is held; relative to the origin once the file is read
    int mHotY;
    int mPowerupX; // centre of the row of power-up icons
    int mPowerupY;
    int mMaskDX; // offset of the back and front masks
    int mMaskDY;
    int mCondimentX; // kept, read by nothing
    int mCondimentY;
    int mCondimentIconX; // where a dish shows its condiment icons
    int mCondimentIconY;
    int mStackDX; // step per further child in a toaster dish's stack
    int mStackDY;
    int mBrightness; // strength of the additive highlight
    int mPrice;
    int mDupExtraHeight;                // kept, read by nothing
    bool mConveyor;                     // counted among the base items a dish needs
    float mAngerDecMult;                // factor on the customer's waiting counter on delivery
    bool mAllowPowerup;                 // the belt may put a power-up on it
    bool mAllowRightClick;              // it may be handed over by right-clicking
    std::vector<ItemSubInfo> mSubInfos; // in file order
};

// The first of the 264 records of the application's coordinate parser, set once the item file
// has been read; a type's record is gItemInfo[type].
extern ItemInfo* gItemInfo;

} // namespace Tolo
