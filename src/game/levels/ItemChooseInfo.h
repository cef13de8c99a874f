// One unlockable menu choice of the catalogue: what picking it unlocks, which machines it
// needs, when it may be offered and the sample item that shows it.
#pragma once

#include "core/SmartPtr.h"
#include "game/items/Item.h"
#include "game/items/ItemPruneCategory.h"
#include "game/items/ItemType.h"

#include <string>
#include <vector>

namespace Tolo {

// The catalogue lists; a level's meal (its index modulo 3) decides which are offered.
enum ItemChooseCategory : int {
    ItemChooseCategory_Upgrade = 0,
    ItemChooseCategory_Powerup = 1,
    ItemChooseCategory_Count = 27,
    ItemChooseCategory_None = 27,
};

// The specials a choice can unlock; 0 is none.
enum ItemChooseType : int {
    ItemChooseType_None = 0,
    ItemChooseType_TipMeter = 1,
    ItemChooseType_Samples = 2,
    ItemChooseType_TipMeter20 = 3,
    ItemChooseType_Speed = 4,
    ItemChooseType_AllHappy = 5,
    ItemChooseType_Money = 6,
    ItemChooseType_Cookie = 7,
    ItemChooseType_CloseSlot = 8,
    ItemChooseType_HappyGas = 9,
    ItemChooseType_SmallSodas = 10,
    ItemChooseType_SmallSides = 11,
    ItemChooseType_OatmealFruit = 12,
    ItemChooseType_PotatoToppings = 13,
    ItemChooseType_DinnerRolls = 14,
    ItemChooseType_Milkshakes = 18,
};

class ItemChooseInfo {
public:
    // The item type or one of the sub-types.
    bool HasType(ItemType type) const;
    // Whether the display item is, or as a dish holds, the type; false without one.
    bool HasIngredient(ItemType type) const;
    bool ConfigNameEquals(const std::string& name) const;

    int mId = 0;
    int mSortKey = 0;
    ItemType mItemType = ItemType_None;
    std::vector<ItemType> mSubTypes;
    int mCategory = ItemChooseCategory_None;
    int mMenuGroup = 4;
    ItemChooseType mSpecial = ItemChooseType_None;
    ItemPruneCategory mItemSet = PruneCategory_Generic;
    MachineType mMachines[3] = {MachineNone, MachineNone, MachineNone};
    bool mAnyMachine = false;
    MachineType mExtraMachine = MachineNone;
    int mDay = 0; // earliest level-day (level number / 3) of a first-pass offer
    int mStrId = 0;
    std::string mName;
    std::string mDesc;
    std::string mConfigName;
    SmartPtr<Item> mDisplayItem; // shared by copies
    int mPreviewX = 0;
    int mPreviewY = 0;
    bool mGate = false;
    bool mAddSubTypes = false;
    bool mHidden = false;
    bool mShowRecipe = false;
    int mRecipeNoteBefore = -1;
    int mRecipeNoteAfter = -1;
    // A choice whose words name its size ("Large Cola", "a large cup") names it only where the
    // player can tell it from another: while no container of the other size (mOtherSize) is
    // on the menu or offered beside it, it reads the words of these strings (-1: keep that
    // text) instead.
    ItemType mOtherSize = ItemType_None;
    int mOneSizeNameId = -1;
    int mOneSizeDescId = -1;
};

} // namespace Tolo
