/*
 * Runs the boiling pot's fill: it decides which items it takes, changes the item as it is dropped
 * in, and keeps what the drawing needs to show the fill. A complex dinner plate with at least two
 * raw carrots or peas is matched to the pot's own dinner rule. Every other item is left to the
 * base filling station's rules. A drop records a copy of the raw item, its offset from the pot and
 * how it fell, then finishes the fill at once. The fill's later end therefore changes nothing
 * more.
 */
#include "game/kitchen/BoilingPot.h"

#include "core/MTRand.h"
#include "game/items/ComplexItem.h"
#include "game/items/DrawingHelpers.h"
#include "graphics/MemoryImage.h"

namespace Tolo {

namespace {
constexpr int kHiliteLevel = 48;
constexpr int kBoltX = 10, kBoltY = 40;
constexpr int kRightClickRise = 20;
} // namespace

// mBoilPhase starts at a random count from 0 to 999, so pots on one board start their boil
// animations on different cels.
BoilingPot::BoilingPot() : mDropOffsetX(0.0f), mDropOffsetY(0.0f), mFallTicks(0), mBoilPhase(Rand() % 1000) {
    mMachineType = MachinePot;
    mAllowRightClickDrop = true;
    mHiliteLevel = kHiliteLevel;
    mShowBar = false;
    mOvenFillInfo.mResultType = ItemType_None;
    mOvenFillInfo.mIngredientType = ItemType_None;
    // mSpecial 1 is the mark FinalizeFill checks to tell this dinner rule apart from the base
    // station's fill rules.
    mOvenFillInfo.mSpecial = 1;
}

BoilingPot::~BoilingPot() = default;

FillingStation::FillInfo* BoilingPot::GetFillInfo(Item* item, bool& restOnly) {
    if (item == nullptr || item->mType != Dinner || !item->IsComplex())
        return nullptr;
    const ItemCounter& counter = static_cast<ComplexItem*>(item)->mItemCounter;
    // Counts are summed, so one raw carrot alone (1 + 0) does not match, while two raw peas (0 +
    // 2) do.
    if (counter.GetCount(CarrotsRaw) + counter.GetCount(PeasRaw) > 1)
        return &mOvenFillInfo;
    // A plate whose counted items are all boiled carrots and peas only sets restOnly; restOnly is
    // not written in any other case, so the caller's value stands.
    if (counter.GetCount(CarrotsBoiled) + counter.GetCount(PeasBoiled) == counter.mTotal)
        restOnly = true;
    return nullptr;
}

bool BoilingPot::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    // Read before the base drop, which may move the item to the pot.
    const float fromX = item != nullptr ? item->mX : 0.0f;
    const float fromY = item != nullptr ? item->mY : 0.0f;
    if (!FillingStation::DropItem(item, test, handBack))
        return false;
    if (!test && mHeldItem && !IsFillComplete()) {
        // The copy keeps the raw look for the falling and sinking phases, since the held item is
        // cooked straight away by FinalizeFill below.
        mRawItem = SmartPtr<Item>(mHeldItem->Duplicate());
        mDropOffsetX = fromX - static_cast<float>(mX);
        mDropOffsetY = fromY - static_cast<float>(mY);
        // -1 is read as the default 10-tick fall the first time ItemPhase runs; a right click gets
        // no fall at all.
        mFallTicks = Station::mIsRightClickDrop ? 0 : -1;
        FinalizeFill();
    }
    return true;
}

void BoilingPot::FinalizeFill() {
    // The item changes at the drop; the end of the fill has nothing more to do.
    if (IsFillComplete())
        return;
    FillingStation::FinalizeFill();
    // Only the dinner rule (mSpecial 1) on a complex dinner plate is changed here; every other
    // fill keeps the base result.
    if (mCurFillInfo == nullptr || mCurFillInfo->mSpecial != 1 || !mHeldItem || mHeldItem->mType != Dinner ||
        !mHeldItem->IsComplex())
        return;
    auto* dish = static_cast<ComplexItem*>(mHeldItem.get());
    bool changed = false;
    for (const SmartPtr<Item>& child : dish->mItems) {
        if (child->mType == CarrotsRaw) {
            child->SetType(CarrotsBoiled);
            changed = true;
        } else if (child->mType == PeasRaw) {
            child->SetType(PeasBoiled);
            changed = true;
        }
    }
    // Rebuild runs only when at least one child changed type, so a plate with nothing raw is left
    // as it is.
    if (changed)
        dish->Rebuild();
}

void BoilingPot::Update() {
    FillingStation::Update();
    // Advances every tick, idle or filling, and drives the choice of cel for the steam, flame and
    // boil animations.
    mBoilPhase++;
}

ToloVector2 BoilingPot::GetRightClickDropPos() {
    // The offset this gives, (0, -20) from the pot, is exactly the drop offset for which ItemPhase
    // skips the fall.
    return ToloVector2(static_cast<float>(mX), static_cast<float>(mY - kRightClickRise));
}

bool BoilingPot::CreateOutline() {
    // The outline is built once and then kept; it needs the first static image to be a
    // MemoryImage.
    if (mOutline != nullptr)
        return true;
    if (mStaticImages.empty() || mStaticImages.front() == nullptr)
        return false;
    auto* source = dynamic_cast<MemoryImage*>(mStaticImages.front()->mImage);
    if (source == nullptr)
        return false;
    mOutline = CreateOutlineImage(source, Color(GetOutlineColor()), GetOutlineThickness(), nullptr);
    return mOutline != nullptr;
}

bool BoilingPot::DoSpeedySpawn(ToloVector2& pos, int frames) {
    mSpeedySpawnDelay = frames;
    // The same place, relative to the pot, where DrawForeground draws the speed bolt.
    pos = ToloVector2(static_cast<float>(kBoltX + mOldPosDeltaX), static_cast<float>(kBoltY + mOldPosDeltaY));
    return true;
}

} // namespace Tolo
