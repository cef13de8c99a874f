#include "game/items/ClownPlate.h"

#include "game/items/ItemCounterMaps.h"
#include "game/levels/ItemInfo.h"

#include <iterator>

namespace Tolo {

namespace {

constexpr int kPowerupIconY = 10;
// The name of a piece's place on the plate in its type's record.
constexpr const char* kSubName = "ClownPlate";

// Where pieces without a place of their own go, in turn: top, right, left, bottom.
struct Point {
    int mX;
    int mY;
};
constexpr Point kFallbackPoints[] = {{0, -10}, {20, 0}, {-20, 0}, {0, 12}};
constexpr int kNumFallbackPoints = static_cast<int>(std::size(kFallbackPoints));

} // namespace

ClownPlate::ClownPlate() : ComplexItem(kClownPlateType, *GetIngredientMap(kClownPlateType)) {
    mPowerupIconY = kPowerupIconY;
}

ClownPlate::~ClownPlate() = default;

ComplexItem* ClownPlate::Construct() { return new ClownPlate(); }

int ClownPlate::GetNumPieces() { return mItemCounter.mTotal - mItemCounter.GetCount(PlateEntree); }

bool ClownPlate::IsItemValid() {
    if (mItemCounter.GetCount(PlateEntree) > 1 || mItemCounter.GetCount(Onions) > 1)
        return false;
    const int pieces = GetNumPieces();
    if (pieces > kMaxPieces)
        return false;
    // The onion stands alone.
    return mItemCounter.GetCount(Onions) == 0 || pieces == 1;
}

void ClownPlate::SortItems() {
    for (const SmartPtr<Item>& child : mItems) {
        child->SetDisplayType(child->mType == PlateEntree ? PlateEntreeBig : child->mType);
        // The type's own record, whatever it shows as.
        child->mLayer = gItemInfo[child->mType].GetSubInfo(kSubName)->mLayer;
    }
    SortItemsByInternalLayer();
}

void ClownPlate::ArrangeItems() {
    const int pieces = GetNumPieces();
    // Two or three pieces leave the top free: left and right, then the bottom.
    int k = (pieces == 2 || pieces == 3) ? 1 : 0;
    for (const SmartPtr<Item>& child : mItems) {
        if (child->mType == PlateEntree) {
            child->SetPos(0.0f, 0.0f);
            continue;
        }
        const ItemSubInfo* place = gItemInfo[child->mType].GetSubInfo(kSubName);
        if (place->mAbsX != ItemSubInfo::kUnset) {
            child->SetPos(static_cast<float>(place->mAbsX), static_cast<float>(place->mAbsY));
            continue;
        }
        child->SetPos(static_cast<float>(kFallbackPoints[k].mX), static_cast<float>(kFallbackPoints[k].mY));
        // With every point taken, the pieces left over keep their places.
        if (++k >= kNumFallbackPoints)
            break;
    }
}

} // namespace Tolo
