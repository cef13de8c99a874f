#include "game/items/SaladItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

#include <iterator>

namespace Tolo {

namespace {

// Toppings laid on a salad without a bowl sit this high, in place of the bowl's origin.
constexpr int kNoBowlY = -8;

// Each of them makes a salad of its own kind, where only cheese may join it.
constexpr ItemType kSpecialToppings[] = {GreenPeppers, Mushrooms, GreenOnions, BaconBits};
// What every salad may hold besides its topping; ketchup, mustard and ranch are its dressings.
constexpr ItemType kSaladBase[] = {Bowl, Lettuce, Ketchup, Mustard, Ranch};

struct SaladLook {
    ItemType mType;
    ItemType mDisplay;
};

constexpr SaladLook kSaladForms[] = {
    {Lettuce, SaladLettuce},         {Tomato, SaladTomato},       {Onions, SaladOnions},
    {Olives, SaladOlives},           {Croutons, SaladCroutons},   {GreenPeppers, SaladGreenPeppers},
    {Mushrooms, SaladMushrooms},     {DinnerCheese, SaladCheese}, {BaconBits, SaladBaconBits},
    {GreenOnions, SaladGreenOnions},
};

ItemType GetSaladForm(ItemType type) {
    for (const SaladLook& look : kSaladForms)
        if (look.mType == type)
            return look.mDisplay;
    return type;
}

} // namespace

SaladItem::SaladItem() : ComplexItem(Salad, *GetIngredientMap(Salad)) {
    // Drawn after the children instead.
    mDrawPowerups = false;
}

SaladItem::~SaladItem() = default;

ComplexItem* SaladItem::Construct() { return new SaladItem(); }

bool SaladItem::IsItemValid() {
    const ItemCounter& counter = mItemCounter;
    if (counter.HasMultiples())
        return false;
    const int special = counter.GetCountOfTypes(kSpecialToppings, static_cast<int>(std::size(kSpecialToppings)));
    const int base = counter.GetCountOfTypes(kSaladBase, static_cast<int>(std::size(kSaladBase)));
    const int cheese = counter.GetCount(DinnerCheese);
    const int total = counter.mTotal;
    if (special > 1)
        return false;
    if (special == 1)
        return total == special + cheese + base;
    // Olives and croutons go with any other leading topping.
    const int extras = counter.GetCount(Olives) + counter.GetCount(Croutons);
    if (counter.GetCount(Onions) > 0)
        return total == base + counter.GetCount(Onions) + extras;
    if (counter.GetCount(Tomato) > 0)
        return total == base + counter.GetCount(Tomato) + extras;
    if (cheese > 0)
        return total == base + cheese + extras;
    return true;
}

void SaladItem::SortItems() {
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetSaladForm(child->mType));
        child->mLayer = GetLayer(child->mDisplayType);
    }
    SortItemsByInternalLayer();
}

void SaladItem::ArrangeItems() {
    // Absolute points are measured from the bowl's upper-left corner, the bowl standing at
    // the dish's own point.
    const TPoint<int> bowl = GetItemOrigin(Bowl);
    const int by = mItemCounter.GetCount(Bowl) > 0 ? -bowl.mY : kNoBowlY;
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetSaladForm(child->mType));
        if (child->mType == Bowl) {
            child->SetPos(0.0f, 0.0f);
            continue;
        }
        const ItemInfo& record = gItemInfo[child->mDisplayType];
        child->SetPos(static_cast<float>(record.mAbsX + record.mOriginX - bowl.mX),
                      static_cast<float>(record.mAbsY + record.mOriginY + by));
    }
    if (!mItems.empty())
        ArrangeCondiments(mItems.front());
}

int SaladItem::GetHeightFromOrigin() {
    Item* first = GetFirstItem();
    if (first == nullptr)
        return 0;
    return static_cast<int>(static_cast<float>(first->GetHeightFromOrigin()) - first->mY);
}

void SaladItem::Draw(Graphics* g) {
    ComplexItem::Draw(g);
    if (mNumPowerups > 0 && mShowPowerups)
        DrawPowerups(g, static_cast<int>(static_cast<float>(mPowerupIconX) + mX),
                     static_cast<int>(static_cast<float>(mPowerupIconY) + mY));
}

} // namespace Tolo
