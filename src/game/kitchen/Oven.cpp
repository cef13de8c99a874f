#include "game/kitchen/Oven.h"

#include "game/items/PizzaItem.h"
#include "graphics/MemoryImage.h"

#include <cmath>
#include <cstdint>

namespace Tolo {

namespace {
constexpr int kHiliteLevel = 48;
constexpr int kBoltX = 120, kBoltY = 36;

// Whether the door, where it is drawn, shows the point: a pixel at least half opaque, as a
// machine's other pictures count.
bool Shows(const Oven::DoorPicture& door, int x, int y) {
    constexpr std::uint32_t kHalfOpaque = 128;
    auto* image = dynamic_cast<MemoryImage*>(door.mImage);
    if (image == nullptr)
        return false;
    const TRect<int> cel = image->GetCelRect(door.mCel);
    const int cx = x - door.mX;
    const int cy = y - door.mY;
    if (cx < 0 || cy < 0 || cx >= cel.mWidth || cy >= cel.mHeight)
        return false;
    const std::uint32_t* bits = image->GetBits();
    if (bits == nullptr)
        return false;
    const std::uint32_t pixel = bits[static_cast<long>(cel.mY + cy) * image->mWidth + (cel.mX + cx)];
    return (pixel >> 24) >= kHalfOpaque;
}
} // namespace

Oven::Oven(bool) {
    mMachineType = MachineOven;
    mAllowRightClickDrop = true;
    mHiliteLevel = kHiliteLevel;
    mShowBar = false;
    mOvenFillInfo.mResultType = ItemType_None;
    mOvenFillInfo.mIngredientType = ItemType_None;
    mOvenFillInfo.mSpecial = 1;
}

Oven::~Oven() = default;

FillingStation::FillInfo* Oven::GetFillInfo(Item* item, bool& restOnly) {
    auto* pizza = item != nullptr && item->mType == Pizza ? dynamic_cast<PizzaItem*>(item) : nullptr;
    if (pizza == nullptr)
        return nullptr;
    if (pizza->mCooked) {
        restOnly = true;
        return nullptr;
    }
    if (!pizza->IsCookable())
        return nullptr;
    mOvenFillInfo.mSpecial = 1;
    return &mOvenFillInfo;
}

bool Oven::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    if (!FillingStation::DropItem(item, test, handBack))
        return false;
    if (!test && mHeldItem && !IsFillComplete()) {
        mRawItem = SmartPtr<Item>(mHeldItem->Duplicate());
        FinalizeFill();
    }
    return true;
}

void Oven::FinalizeFill() {
    // The item changes at the drop; the end of the fill has nothing more to do.
    if (IsFillComplete())
        return;
    FillingStation::FinalizeFill();
    if (mCurFillInfo != nullptr && mCurFillInfo->mSpecial == 1 && mHeldItem && mHeldItem->mType == Pizza)
        if (auto* pizza = dynamic_cast<PizzaItem*>(mHeldItem.get()))
            pizza->Cook();
}

Station::BodyLayer Oven::BodyLayerAt(int x, int y) {
    // The door is drawn each frame, over every machine's still pictures.
    if (Shows(Door(), x, y))
        return BodyLayer::Moving;
    return FillingStation::BodyLayerAt(x, y);
}

bool Oven::HeldItemShows(int x, int y) {
    if (!IsOvenFilling())
        return FillingStation::HeldItemShows(x, y);
    // DrawItem moves the drawing by the slide; the point moves back by it.
    const float f = DoorFraction();
    const int sx = x - static_cast<int>(std::lround(kItemSlideX * f));
    const int sy = y - static_cast<int>(std::lround(kItemSlideY * f));
    for (const SmartPtr<Item>* item : {&mHeldItem, &mRawItem})
        if (*item && (*item)->CheckPixelCollision(sx, sy))
            return true;
    return false;
}

bool Oven::DoSpeedySpawn(ToloVector2& pos, int frames) {
    mSpeedySpawnDelay = frames;
    pos = ToloVector2(static_cast<float>(kBoltX + mOldPosDeltaX), static_cast<float>(kBoltY + mOldPosDeltaY));
    return true;
}

} // namespace Tolo
