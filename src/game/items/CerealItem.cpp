/*
 * Builds the oatmeal dish on ComplexItem. IsItemValid allows one bowl, with or without milk, and
 * one fruit. The counter check treats a dry bowl as a milk bowl. ArrangeItems places the bowl at
 * the origin and each fruit at an offset from the bowl's upper-left corner. AddMilk changes the
 * bowl child's type, then rebuilds the dish so that the counter, sort and layout follow the new
 * type.
 */
#include "game/items/CerealItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/levels/ItemInfo.h"
#include "graphics/Graphics.h"

#include <utility>

namespace Tolo {

namespace {

const char kCerealPoint[] = "Cereal";

// Milk can still be poured, so a dry bowl serves where one with milk is wanted.
const std::pair<ItemType, ItemType> kCheckConversions[] = {{OatmealBowl, OatmealMilkBowl}};

bool IsFruit(ItemType type) { return type == Apples || type == Blueberries || type == Strawberries; }

} // namespace

CerealItem::CerealItem() : ComplexItem(Cereal, *GetIngredientMap(Cereal)) { mPowerupIconY = 10; }

CerealItem::~CerealItem() = default;

ComplexItem* CerealItem::Construct() { return new CerealItem(); }

bool CerealItem::IsItemValid() {
    const ItemCounter& counter = mItemCounter;
    return counter.GetCount(OatmealMilkBowl) + counter.GetCount(OatmealBowl) <= 1 &&
           counter.GetCount(Apples) + counter.GetCount(Blueberries) + counter.GetCount(Strawberries) <= 1;
}

void CerealItem::InitCounterCheck() {
    mItemCounter.InitCheck();
    // The 1 is the number of pairs in kCheckConversions. The conversion is applied after
    // InitCheck, on the check counts it prepares.
    mItemCounter.ConvertCheckItems(kCheckConversions, 1);
}

void CerealItem::ArrangeItems() {
    int cornerX = 0; // the bowl's upper-left corner
    int cornerY = 0;
    // Children come in sorted order. A fruit uses the corner of the last non-fruit placed before
    // it, so a fruit reached before the bowl would measure from (0, 0).
    for (const SmartPtr<Item>& child : mItems) {
        if (IsFruit(child->mType)) {
            const ItemSubInfo& point = *gItemInfo[child->mType].GetSubInfo(kCerealPoint);
            const ItemInfo& shown = gItemInfo[child->mDisplayType];
            child->SetPos(static_cast<float>(cornerX + point.mAbsX + shown.mOriginX),
                          static_cast<float>(cornerY + point.mAbsY + shown.mOriginY));
        } else {
            child->SetPos(0.0f, 0.0f);
            const TPoint<int> corner = child->GetUpperLeftCorner();
            cornerX = corner.mX;
            cornerY = corner.mY;
        }
    }
}

void CerealItem::DrawFrontMask(Graphics* g) {
    if (mItems.empty())
        return;
    // The translation to the dish's position is undone afterwards, so the caller's frame is left
    // as it was.
    const int dx = static_cast<int>(mX);
    const int dy = static_cast<int>(mY);
    g->Translate(dx, dy);
    mItems.front()->DrawFrontMask(g);
    g->Translate(-dx, -dy);
}

CerealItem* CerealItem::CreateOatmeal(ItemType topping) {
    auto* dish = new CerealItem();
    dish->AddIngredient(OatmealMilkBowl, false);
    dish->AddIngredient(topping, false);
    return dish;
}

bool CerealItem::AddMilk(bool test) {
    if (mItemCounter.GetCount(OatmealBowl) < 1)
        return false;
    if (test)
        return true;
    // Only the first dry bowl changes. The counter still holds OatmealBowl until Rebuild recounts
    // every child.
    for (const SmartPtr<Item>& child : mItems) {
        if (child->mType == OatmealBowl) {
            child->SetType(OatmealMilkBowl);
            break;
        }
    }
    Rebuild();
    return true;
}

} // namespace Tolo
