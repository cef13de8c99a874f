#include "game/levels/ItemChooseInfo.h"

#include "game/items/ComplexItem.h"
#include "game/levels/StrNoCase.h"

#include <algorithm>

namespace Tolo {

bool ItemChooseInfo::HasType(ItemType type) const {
    return mItemType == type || std::find(mSubTypes.begin(), mSubTypes.end(), type) != mSubTypes.end();
}

bool ItemChooseInfo::HasIngredient(ItemType type) const {
    Item* item = mDisplayItem.get();
    if (item == nullptr)
        return false;
    if (item->IsComplex())
        return static_cast<ComplexItem*>(item)->mItemCounter.GetCount(type) > 0;
    return item->mType == type;
}

bool ItemChooseInfo::ConfigNameEquals(const std::string& name) const { return StrNoCase(mConfigName) == name; }

} // namespace Tolo
