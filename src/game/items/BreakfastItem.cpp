#include "game/items/BreakfastItem.h"

#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/ItemInfo.h"

#include <iterator>
#include <string>

namespace Tolo {

namespace {

// While orders are generated, a plate holds this many hot items at level 0, one more every
// fifteen levels.
constexpr int kBaseHotItems = 3;
constexpr int kLevelsPerHotItem = 15;
// A lone group led by a pancake sits this much off its place.
constexpr int kPancakeNudgeX = 1;
constexpr int kPancakeNudgeY = -3;

const char kBreakfastPoint[] = "Breakfast";

const ItemType kFruits[] = {Apples, Blueberries, Strawberries};
const ItemType kHotItems[] = {HomeFries, Hashbrown, EggFried, SausageLink, SausagePatty, Bacon};
// Placed at the point named after the plate's waffle or pancake, on the piece below them.
const ItemType kToppings[] = {Butter, Syrup, WhipCream, Apples, Blueberries, Strawberries, Sugar};

struct DisplayRule {
    ItemType mType;
    ItemType mDisplay;
};
// The looks that do not depend on what else the plate holds.
const DisplayRule kPlateDisplays[] = {
    {Bacon, Bacon_Plate},  {EggFried, EggFried_Plate},    {SausagePatty, SausagePatty_Plate},
    {Sugar, Sugar_Waffle}, {PlateEntree, PlateEntreeBig},
};

bool IsTopping(ItemType type) {
    for (ItemType topping : kToppings)
        if (topping == type)
            return true;
    return false;
}

} // namespace

BreakfastItem::BreakfastItem() : ComplexItem(Breakfast, *GetIngredientMap(Breakfast)), mNumGroups(0) {
    mPowerupIconY = 10;
}

BreakfastItem::~BreakfastItem() = default;

ComplexItem* BreakfastItem::Construct() { return new BreakfastItem(); }

void BreakfastItem::Draw(Graphics* g) { ComplexItem::Draw(g); }

bool BreakfastItem::IsItemValid() {
    const ItemCounter& counter = mItemCounter;
    const int plates = counter.GetCount(PlateEntree);
    int waffles = counter.GetCount(Waffle);
    int pancakes = counter.GetCount(Pancake);
    const int fruit = counter.GetCountOfTypes(kFruits, static_cast<int>(std::size(kFruits)));
    const int butter = counter.GetCount(Butter);
    const int whipCream = counter.GetCount(WhipCream);
    const int sugar = counter.GetCount(Sugar);
    const int syrup = counter.GetCount(Syrup);
    const int homeFries = counter.GetCount(HomeFries);
    const int hashbrowns = counter.GetCount(Hashbrown);
    const int eggs = counter.GetCount(EggFried);
    const int links = counter.GetCount(SausageLink);
    const int patties = counter.GetCount(SausagePatty);
    const int bacon = counter.GetCount(Bacon);

    // The orders of early levels get small plates; the limit also binds while any level's
    // orders are generated and lasts until the level set-up changes it.
    if (mGenLevel >= 0 && counter.GetCountOfTypes(kHotItems, static_cast<int>(std::size(kHotItems))) >
                              mGenLevel / kLevelsPerHotItem + kBaseHotItems)
        return false;

    // Toppings without their base stand for it, and the rules below see the base.
    if (waffles == 0 && pancakes == 0) {
        if (fruit + sugar + whipCream > 0)
            waffles = 1;
        else if (butter + syrup > 0)
            pancakes = 1;
    }

    int kinds = 0;
    for (int count : {waffles, pancakes, homeFries, hashbrowns, eggs, links, patties, bacon})
        kinds += count > 0 ? 1 : 0;
    if (kinds > 2)
        return false;

    if (waffles > 2)
        return false;
    for (int count : {plates, syrup, butter, whipCream, fruit, sugar, homeFries, bacon})
        if (count > 1)
            return false;
    for (int count : {hashbrowns, eggs, links, patties})
        if (count > 3)
            return false;

    // A waffle stands alone.
    if (waffles > 0 && kinds == 2)
        return false;
    // Pancakes go with at most two eggs, and without sugar, whip cream or fruit.
    if (pancakes > 0 && (eggs == 3 || sugar == 1 || whipCream == 1 || fruit == 1))
        return false;
    if (butter == 1 && (fruit == 1 || whipCream == 1))
        return false;
    if (syrup == 1 && pancakes == 0 && waffles == 0)
        return false;
    if (whipCream == 1 && pancakes == 0 && waffles == 0 && fruit == 0)
        return false;
    return true;
}

ItemType BreakfastItem::GetTypeForDisplay(ItemType type) {
    switch (type) {
    case Butter:
        return mItemCounter.GetCount(Sugar) > 0 && mItemCounter.GetCount(Syrup) == 0 ? Butter_Sugar : Butter;
    case Syrup:
        return mItemCounter.GetCount(Pancake) > 0 ? Syrup_Pancake : Syrup;
    default:
        break;
    }
    for (const DisplayRule& rule : kPlateDisplays)
        if (rule.mType == type)
            return rule.mDisplay;
    return type;
}

void BreakfastItem::SortItems() {
    mNumGroups = 0;
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(GetTypeForDisplay(child->mType));
        child->mLayer = gItemInfo[child->mDisplayType].GetSubInfo(kBreakfastPoint)->mLayer;
    }
    SortItemsByInternalLayer();

    // Only the first child above the group layers is lowered into them, and none once a
    // waffle or pancake has been passed; the children after it start no group.
    int previous = -1;
    bool capped = false;
    for (const SmartPtr<Item>& child : mItems) {
        int layer = child->mLayer;
        if (!capped) {
            if (child->mType == Waffle || child->mType == Pancake)
                capped = true;
            if (layer > kMaxGroupLayer) {
                layer = kMaxGroupLayer;
                child->mLayer = layer;
                capped = true;
            }
        }
        if (layer != previous && layer > 0 && layer <= kMaxGroupLayer)
            ++mNumGroups;
        previous = layer;
    }
}

void BreakfastItem::ArrangeItems() {
    const char* base = mItemCounter.GetCount(Waffle) > 0    ? "Waffle"
                       : mItemCounter.GetCount(Pancake) > 0 ? "Pancake"
                                                            : nullptr;
    int group = 0;
    int previous = -1;
    int cursorX = 0;
    int cursorY = 0;
    int cornerX = 0; // upper-left corner of the last piece placed in a group
    int cornerY = 0;

    for (const SmartPtr<Item>& child : mItems) {
        const ItemInfo& shown = gItemInfo[child->mDisplayType];

        if (base != nullptr && IsTopping(child->mType)) {
            const ItemSubInfo* point = gItemInfo[child->mType].GetSubInfoRequired(base, true);
            if (point == nullptr)
                point = &shown;
            if (point->mAbsX != ItemSubInfo::kUnset) {
                child->SetPos(static_cast<float>(cornerX + point->mAbsX + shown.mOriginX),
                              static_cast<float>(cornerY + point->mAbsY + shown.mOriginY));
                // Toppings pile up on one another.
                cornerY -= GetItemDY(child->mType);
                continue;
            }
        }

        const ItemSubInfo& point = *shown.GetSubInfo(kBreakfastPoint);
        const int layer = child->mLayer;
        if (layer >= 1 && layer <= kMaxGroupLayer && layer != previous) {
            ++group;
            if (mNumGroups >= 2) {
                const std::string name =
                    std::string(kBreakfastPoint) + std::to_string(group) + (mNumGroups > 2 ? "b" : "");
                const ItemSubInfo* anchor = gItemInfo[PlateEntreeBig].GetSubInfo(name);
                cursorX = anchor->mAdjustX;
                cursorY = anchor->mAdjustY;
            } else if (child->mDisplayType == Pancake) {
                cursorX += kPancakeNudgeX;
                cursorY += kPancakeNudgeY;
            }
            // A group of equal pieces is centred on its anchor (the halves truncate toward 0).
            const int more = mItemCounter.GetCount(child->mType) - 1;
            cursorX -= more * point.mAdjustX / 2;
            cursorY -= more * point.mAdjustY / 2;
        }
        child->SetPos(static_cast<float>(cursorX), static_cast<float>(cursorY));
        const TPoint<int> corner = child->GetUpperLeftCorner();
        cornerX = corner.mX;
        cornerY = corner.mY;
        cursorX += point.mAdjustX;
        cursorY += point.mAdjustY - point.mHeight;
        previous = layer;
    }
}

} // namespace Tolo
