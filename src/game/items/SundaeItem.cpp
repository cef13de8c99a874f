#include "game/items/SundaeItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/levels/ItemInfo.h"

#include <iterator>
#include <vector>

namespace Tolo {

namespace {

constexpr ItemType kBases[] = {SmallVanillaSundae,   LargeVanillaSundae,    SmallChocolateSundae,
                               LargeChocolateSundae, SmallStrawberrySundae, LargeStrawberrySundae};
constexpr ItemType kSmallBases[] = {SmallVanillaSundae, SmallChocolateSundae, SmallStrawberrySundae};
// At most one of each on a sundae.
constexpr ItemType kToppings[] = {Cherry, Sprinkles, HotFudge, Ketchup, Mustard, Ranch};
// What may not wait for the ice cream, unlike a cherry and sprinkles.
constexpr ItemType kNeedBase[] = {HotFudge, Ketchup, Mustard, Ranch};

// Where a topping sits (a sub-position of its type's record) and how it shows; ItemType_None
// keeps the child's own look.
struct SundaePlace {
    const char* mName;
    ItemType mLook;
};

struct SizedPlace {
    SundaePlace mSmall;
    SundaePlace mLarge;
};

constexpr SizedPlace kSprinklesPlace = {{"Small", Sprinkles_SM}, {"Large", Sprinkles_LG}};
constexpr SizedPlace kSprinklesOnFudgePlace = {{"SmallFudge", Sprinkles_Fudge_SM}, {"LargeFudge", Sprinkles_Fudge_LG}};
constexpr SizedPlace kFudgePlace = {{"Small", HotFudge_SM}, {"Large", HotFudge}};
constexpr SizedPlace kCherryOnToppingPlace = {{"SmallWithTopping", ItemType_None}, {"LargeWithTopping", ItemType_None}};
constexpr SizedPlace kCherryPlace = {{"Small", ItemType_None}, {"Large", ItemType_None}};

// Null for a child without a place of its own (the ice cream, the dressings).
const SizedPlace* GetPlace(ItemType type, bool fudge, bool sprinkles) {
    switch (type) {
    case Sprinkles:
        return fudge ? &kSprinklesOnFudgePlace : &kSprinklesPlace;
    case HotFudge:
        return &kFudgePlace;
    case Cherry:
        return fudge || sprinkles ? &kCherryOnToppingPlace : &kCherryPlace;
    default:
        return nullptr;
    }
}

int CountOf(const ItemCounter& counter, const ItemType* types, size_t n) {
    return counter.GetCountOfTypes(types, static_cast<int>(n));
}

} // namespace

SundaeItem::SundaeItem() : ComplexItem(ItemType_Sundae, *GetIngredientMap(ItemType_Sundae)) {}

SundaeItem::~SundaeItem() = default;

ComplexItem* SundaeItem::Construct() { return new SundaeItem(); }

bool SundaeItem::IsItemValid() {
    if (mItemCounter.HasMultiplesOfType(kToppings, static_cast<int>(std::size(kToppings))))
        return false;
    const int bases = CountOf(mItemCounter, kBases, std::size(kBases));
    if (bases > 1)
        return false;
    if (bases == 1)
        return true;
    return CountOf(mItemCounter, kNeedBase, std::size(kNeedBase)) == 0;
}

bool SundaeItem::IsSmall() {
    const ItemType first = GetFirstItemType();
    for (ItemType small : kSmallBases)
        if (first == small)
            return true;
    return false;
}

void SundaeItem::ArrangeItems() {
    if (mItems.empty())
        return;
    const bool small = IsSmall();
    const bool fudge = mItemCounter.GetCount(HotFudge) > 0;
    const bool sprinkles = mItemCounter.GetCount(Sprinkles) > 0;

    // Looks first: the cup's corner below is taken from the first child's look, which is
    // then the same however often the sundae has been arranged.
    std::vector<const char*> names;
    names.reserve(mItems.size());
    for (const SmartPtr<Item>& child : mItems) {
        const SizedPlace* sized = GetPlace(child->mType, fudge, sprinkles);
        if (sized == nullptr) {
            names.push_back(nullptr);
            continue;
        }
        const SundaePlace& place = small ? sized->mSmall : sized->mLarge;
        if (place.mLook != ItemType_None)
            child->SetDisplayType(place.mLook);
        names.push_back(place.mName);
    }

    // The cup's upper-left corner, the cup standing at the dish's own point.
    const ItemInfo& cup = gItemInfo[mItems.front()->mDisplayType];
    const int bx = -cup.mOriginX;
    const int by = -cup.mOriginY;
    for (size_t i = 0; i < mItems.size(); ++i) {
        Item* child = mItems[i];
        const ItemSubInfo* sub = names[i] != nullptr ? gItemInfo[child->mType].GetSubInfo(names[i]) : nullptr;
        if (sub == nullptr || sub->mAbsX == ItemSubInfo::kUnset || sub->mAbsY == ItemSubInfo::kUnset) {
            child->SetPos(0.0f, 0.0f);
            continue;
        }
        const ItemInfo& look = gItemInfo[child->mDisplayType];
        child->SetPos(static_cast<float>(bx + sub->mAbsX + look.mOriginX),
                      static_cast<float>(by + sub->mAbsY + look.mOriginY));
    }
    ArrangeCondiments(mItems.front());
}

bool SundaeItem::CanCompareForErrorFlash(Item* other) { return GetBaseIngredient() == other->GetBaseIngredient(); }

void SundaeItem::Draw(Graphics* g) { ComplexItem::Draw(g); }

} // namespace Tolo
