/*
 * The work table holds at most one item in mItem, which Hold keeps at the station's point. A drop
 * on an empty table places the item. On an occupied table the drop first tries CombineItems with
 * the held item, and otherwise swaps the two through handBack. A click on the item or on the table
 * picture takes the item away. The table and its shadow are still pictures drawn by
 * DrawStaticBackground, while Draw adds the hilite outline and the item each frame.
 */
#include "game/kitchen/SandwichStation.h"

#include "game/items/AvailableItems.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/ItemCombiner.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
// 2500 is 50 px squared, the reach of a drop onto the table.
constexpr float kDropRadiusSq = 2500.0f;
constexpr int kTableX = 517, kTableY = 352;
constexpr int kShadowX = 504, kShadowY = 416;
constexpr int kShadowAlphaAdjust = -30;
constexpr int kHiliteGrey = 64;
} // namespace

SandwichStation::SandwichStation() = default;

SandwichStation::~SandwichStation() = default;

void SandwichStation::Hold(const SmartPtr<Item>& item) {
    mItem = item;
    if (mItem)
        mItem->SetPos(static_cast<float>(mX), static_cast<float>(mY));
}

void SandwichStation::Update() {
    if (mBlinkCount > 0)
        mBlinkCount--;
    if (mItem)
        mItem->Update();
}

void SandwichStation::Clear() { mItem = SmartPtr<Item>(); }

void SandwichStation::SetPos(int x, int y) {
    mX = x;
    mY = y;
    // Re-holding the current item moves it to the new point.
    Hold(mItem);
}

bool SandwichStation::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr || !item->IsStandardDropable())
        return false;
    const float d = item->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    if (d >= kDropRadiusSq)
        return false;
    distSq = d;
    return true;
}

bool SandwichStation::DropItem(Item* dropped, bool test, SmartPtr<Item>* handBack) {
    if (dropped == nullptr || !dropped->IsStandardDropable())
        return false;
    SmartPtr<Item> item(dropped);
    if (!mItem) {
        if (test)
            return true;
        // Placing an item stops any attention blink.
        mBlinkCount = 0;
        Hold(item);
        return true;
    }
    SmartPtr<Item> combined;
    if (CombineItems(item.get(), mItem.get(), test, &combined)) {
        if (test) {
            if (handBack != nullptr)
                *handBack = mItem;
            return true;
        }
        mBlinkCount = 0;
        // When CombineItems gives no separate result, the table's own item stays held.
        Hold(combined ? combined : mItem);
        // With a hand given, the held result goes to the hand and the table is left empty.
        if (handBack != nullptr) {
            *handBack = mItem;
            mItem = SmartPtr<Item>();
        }
        return true;
    }
    // Without a hand to take the table's item there is nowhere for either of them to go.
    if (handBack == nullptr)
        return test;
    *handBack = mItem;
    // The two items swap: the table's item has gone to the hand, and the dropped one takes its
    // place.
    if (!test)
        Hold(item);
    return true;
}

Station::BodyLayer SandwichStation::BodyLayerAt(int x, int y) {
    if (ItemShows(mItem.get(), x, y))
        return BodyLayer::Moving;
    // The table picture, drawn at its shifted spot, is the still part of the body.
    return PictureShows(IMAGE_CONVEYOR_WORKTABLE, 0, kTableX + mOldPosDeltaX, kTableY + mOldPosDeltaY, x, y)
               ? BodyLayer::Still
               : BodyLayer::None;
}

SmartPtr<Item> SandwichStation::GrabItem(int x, int y, bool test) {
    // What lies on the table comes away at a click on it or anywhere on the table.
    if (!mItem || (!mItem->Contains(x, y) && BodyLayerAt(x, y) == BodyLayer::None))
        return SmartPtr<Item>();
    SmartPtr<Item> item = mItem;
    if (!test)
        mItem = SmartPtr<Item>();
    return item;
}

SmartPtr<Item> SandwichStation::GrabItem(Item* item) {
    if (item == nullptr || item != mItem.get())
        return SmartPtr<Item>();
    SmartPtr<Item> taken = mItem;
    mItem = SmartPtr<Item>();
    return taken;
}

bool SandwichStation::RemoveItem(Item* item, bool) {
    if (item == nullptr || item != mItem.get())
        return false;
    mItem = SmartPtr<Item>();
    return true;
}

void SandwichStation::GetItems(std::vector<Item*>& items) {
    if (mItem)
        items.push_back(mItem.get());
}

void SandwichStation::GetAvailableItems(AvailableItems& items) {
    if (mItem)
        items.AddItem(mItem.get(), ItemType_None, nullptr);
}

void SandwichStation::DebugArrange() {
    if (mItem && mItem->mType == Sandwich)
        mItem->ArrangeItems();
}

bool SandwichStation::CreateOutline() {
    // The outline is traced once from the table picture and then reused; tracing needs a memory
    // image.
    if (mOutline != nullptr)
        return true;
    auto* source = dynamic_cast<MemoryImage*>(IMAGE_CONVEYOR_WORKTABLE);
    if (source == nullptr)
        return false;
    mOutline = CreateOutlineImage(source, Color(GetOutlineColor()), GetOutlineThickness(), nullptr);
    return mOutline != nullptr;
}

void SandwichStation::DrawStaticBackground(Graphics* g) {
    if (IMAGE_WORKSTATION_SHADOW != nullptr)
        DrawShadow(g, IMAGE_WORKSTATION_SHADOW, kShadowX + mOldPosDeltaX, kShadowY + mOldPosDeltaY, kShadowAlphaAdjust);
    if (IMAGE_CONVEYOR_WORKTABLE != nullptr)
        g->DrawImage(IMAGE_CONVEYOR_WORKTABLE, kTableX + mOldPosDeltaX, kTableY + mOldPosDeltaY);
}

void SandwichStation::Draw(Graphics* g) {
    // The outline and grey hilite show while the station is hilited or on the lit half of a blink.
    if (ShowsHilite()) {
        const int x = kTableX + mOldPosDeltaX;
        const int y = kTableY + mOldPosDeltaY;
        if (CreateOutline())
            DrawOutline(g, mOutline, x, y, GetOutlineThickness(), false);
        if (IMAGE_CONVEYOR_WORKTABLE != nullptr)
            DrawImageHilite(g, IMAGE_CONVEYOR_WORKTABLE, x, y, kHiliteGrey);
    }
    if (mItem)
        mItem->Draw(g);
}

} // namespace Tolo
