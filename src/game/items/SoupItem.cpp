/*
 * Builds a bowl of soup from its children: SortItems gives each topping its soup picture and
 * layer, ArrangeItems places children at fixed points or stacks them upward, and Draw lays the
 * bowl's front over the contents before the power-up icons. A dish is valid when the counter
 * reports no multiples and it holds at most one of the three soups. ArrangeItems reads the display
 * types that SortItems sets.
 */
#include "game/items/SoupItem.h"

#include "game/items/DrawingHelpers.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

#include <iterator>

namespace Tolo {

namespace {

constexpr int kPowerupIconY = 10;

constexpr ItemType kSoups[] = {ChickenSoup, PotatoSoup, TomatoSoup};

struct SoupLook {
    ItemType mType;
    ItemType mDisplay;
};

// Toppings with a separate picture in soup; any other type is shown as itself.
constexpr SoupLook kLooks[] = {
    {DinnerCheese, ShreddedCheese_Soup},
    {BaconBits, BaconBits_Soup},
    {GreenOnions, GreenOnions_Soup},
};

ItemType GetSoupForm(ItemType type) {
    for (const SoupLook& look : kLooks)
        if (look.mType == type)
            return look.mDisplay;
    return type;
}

} // namespace

SoupItem::SoupItem() : ComplexItem(Soup, *GetIngredientMap(Soup)) {
    mPowerupIconY = kPowerupIconY;
    // Drawn after the bowl's front instead.
    mDrawPowerups = false;
}

SoupItem::~SoupItem() = default;

ComplexItem* SoupItem::Construct() { return new SoupItem(); }

bool SoupItem::IsItemValid() {
    return !mItemCounter.HasMultiples() &&
           mItemCounter.GetCountOfTypes(kSoups, static_cast<int>(std::size(kSoups))) <= 1;
}

void SoupItem::SortItems() {
    for (const SmartPtr<Item>& child : mItems) {
        // The display type is set first because the layer is looked up from it.
        child->SetDisplayType(GetSoupForm(child->mType));
        child->mLayer = GetLayer(child->mDisplayType);
    }
    SortItemsByInternalLayer();
}

void SoupItem::ArrangeItems() {
    // Absolute points are measured from the bowl's upper-left corner, the bowl standing at
    // the dish's own point.
    const TPoint<int> bowl = GetItemOrigin(Bowl);
    // Example: two children without fixed points and with DY 20 and 15 sit at y 0 and -20, plus
    // their adjusts; a fixed-point child leaves y unchanged.
    int y = 0;
    for (const SmartPtr<Item>& child : mItems) {
        const ItemInfo& record = gItemInfo[child->mDisplayType];
        if (record.mAbsX != ItemSubInfo::kUnset) {
            child->SetPos(static_cast<float>(record.mAbsX - bowl.mX), static_cast<float>(record.mAbsY - bowl.mY));
        } else {
            const TPoint<int> adjust = GetItemAdjust(child->mDisplayType);
            child->SetPos(static_cast<float>(adjust.mX), static_cast<float>(y + adjust.mY));
            y -= GetItemDY(child->mDisplayType);
        }
    }
}

void SoupItem::Update() {
    ComplexItem::Update();
    // The soup's steam and the toppings' bubbles keep moving inside the dish.
    for (const SmartPtr<Item>& child : mItems)
        child->Update();
}

void SoupItem::Draw(Graphics* g) {
    ComplexItem::Draw(g);
    Item* first = GetFirstItem();
    // The front is drawn only when the bowl is the first child; the translation puts the mask at
    // the dish's point and is undone so later drawing is not shifted.
    if (first != nullptr && first->mType == Bowl) {
        const int dx = static_cast<int>(mX);
        const int dy = static_cast<int>(mY);
        g->Translate(dx, dy);
        first->DrawMask(g, GetBWImageById(IMAGE_BOWL_FRONT_ID, Item::mBlackAndWhite), 0, 0);
        g->Translate(-dx, -dy);
    }
    // The icons sit at the dish's point plus the icon offsets.
    if (mNumPowerups > 0 && mShowPowerups)
        DrawPowerups(g, static_cast<int>(static_cast<float>(mPowerupIconX) + mX),
                     static_cast<int>(static_cast<float>(mPowerupIconY) + mY));
}

} // namespace Tolo
