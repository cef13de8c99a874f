// Item: construction and copies, position and geometry, type and owner, the per-tick update
// and the values orders and customers read.
#include "game/items/Item.h"

#include "core/ToloCommon.h"
#include "game/app/BubbleSystem.h"
#include "game/items/ItemTypeRelations.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "graphics/Image.h"
#include "graphics/ImageHelpers.h"
#include "graphics/MemoryImage.h"

namespace Tolo {

// Shared by all items: mBoundingRectExact turns off the widening for grabs in every bounding
// rectangle.
bool Item::mBoundingRectExact = false;
bool Item::mCreatingOutline = false;
bool Item::mBlackAndWhite = false;
int Item::mGenLevel = -1;
bool Item::mDoingGenLevel = false;

namespace {
// An item in a slot keeps mSlotY 80 below its y.
constexpr int kSlotYOffset = 80;
} // namespace

// mSlot -1 means no slot, so SetPos leaves mSlotY alone; a negative mAngerDecMult defers to the
// type's record.
Item::Item(ItemType type)
    : mSlotY(0), mType(type), mDisplayType(type), mOutlineImage(nullptr), mLanded(0), mX(0.0f), mY(0.0f),
      mVelX(0.0f), mVelY(0.0f), mSlot(-1), mSecondary(false), mAge(0), mNumPowerups(0), mPowerupFlash(0),
      mPowerupTime{}, mErrorFlash(0), mLackingPiece(ItemType_None), mLackingFlash(0), mPowerupIconX(0),
      mPowerupIconY(0), mAngerDecMult(-1.0f), mHilite(false),
      mErrorOutline(false), mInComplex(false), mDrawBubbles(true), mSteaming(false), mShowPowerups(true), mLayer(0),
      mNewItem(false), mPruneCategory(static_cast<ItemPruneCategory>(-1)), mAllowRearrange(true),
      mAllowGroup(true) {}

Item::~Item() {
    // The outline image is owned by the item and freed with it.
    delete mOutlineImage;
}

// ---- Construction and copies ----

Item* Item::Duplicate() {
    Item* copy = new Item(mType);
    CopyTo(copy);
    return copy;
}

void Item::CopyTo(Item* dest) {
    // An outline made for dest's old display type is dropped when the type changes.
    if (dest->mDisplayType != mDisplayType) {
        dest->DeleteOutline();
        dest->mDisplayType = mDisplayType;
    }
    dest->CreateBubbles();
    // dest's own slot decides, as SetPos would before the slot is copied.
    dest->mX = mX;
    dest->mY = mY;
    if (dest->mSlot != -1)
        dest->mSlotY = static_cast<int>(mY + static_cast<float>(kSlotYOffset));
    dest->mVelX = mVelX;
    dest->mVelY = mVelY;
    dest->mPowerupFlash = mPowerupFlash;
    dest->mSlot = mSlot;
    dest->mSecondary = mSecondary;
    dest->mNumPowerups = mNumPowerups;
    // mAge, the error and lacking flashes, the owner and create ids, mLayer and dest's type are
    // not copied.
    for (int p = 0; p < Powerup_Count; ++p)
        dest->mPowerupTime[p] = mPowerupTime[p];
    dest->mAngerDecMult = mAngerDecMult;
    dest->mInComplex = mInComplex;
}

// ---- Position and geometry ----

void Item::SetPos(float x, float y) {
    mX = x;
    mY = y;
    if (mSlot != -1)
        mSlotY = static_cast<int>(y + static_cast<float>(kSlotYOffset));
}

void Item::ElementSetAnchorPoint(float x, float y) {
    SetPos(x, y);
}

ToloVector2 Item::ElementGetAnchorPoint() {
    return ToloVector2(mX, mY);
}

TRect<int> Item::ElementGetBounds() {
    return GetBoundingRectExact();
}

void Item::WidenForGrab(TRect<int>& rect) {
    if (mBoundingRectExact)
        return;
    // A side shorter than kMinGrabSize grows to it and moves back by half the difference, so its
    // centre stays within a pixel.
    if (rect.mWidth < kMinGrabSize) {
        rect.mX -= (kMinGrabSize - rect.mWidth) / 2;
        rect.mWidth = kMinGrabSize;
    }
    if (rect.mHeight < kMinGrabSize) {
        rect.mY -= (kMinGrabSize - rect.mHeight) / 2;
        rect.mHeight = kMinGrabSize;
    }
}

TRect<int> Item::GetExactBoundingRect() {
    const bool kept = mBoundingRectExact;
    // The shared flag is raised only for this call and then restored, so later queries see the
    // caller's setting again.
    mBoundingRectExact = true;
    const TRect<int> rect = GetBoundingRect();
    mBoundingRectExact = kept;
    return rect;
}

TRect<int> Item::GetBoundingRect() {
    Image* image = GetImageByItemType(mDisplayType);
    const ItemInfo& record = gItemInfo[mDisplayType];
    // The rectangle starts at the position minus the type's origin and covers the whole image;
    // with no image it has no size until widened.
    TRect<int> rect(static_cast<int>(mX - static_cast<float>(record.mOriginX)),
                    static_cast<int>(mY - static_cast<float>(record.mOriginY)), image != nullptr ? image->mWidth : 0,
                    image != nullptr ? image->mHeight : 0);
    WidenForGrab(rect);
    return rect;
}

TRect<int> Item::GetBoundingRectExact() {
    TRect<int> rect = GetExactBoundingRect();
    // An item with powerups grows downward by one powerup row.
    if (mNumPowerups > 0)
        rect.mHeight += kPowerupRowHeight;
    return rect;
}

TPoint<int> Item::GetUpperLeftCorner() {
    const ItemInfo& record = gItemInfo[mDisplayType];
    return TPoint<int>(static_cast<int>(mX - static_cast<float>(record.mOriginX)),
                       static_cast<int>(mY - static_cast<float>(record.mOriginY)));
}

ToloVector2 Item::GetHotSpot() {
    // The type's own record: a station's display type does not move where the item is held.
    const ItemInfo& record = gItemInfo[mType];
    return ToloVector2(mX + static_cast<float>(record.mHotX), mY + static_cast<float>(record.mHotY));
}

bool Item::Contains(int x, int y) {
    const TRect<int> r = GetBoundingRect();
    // The right and bottom edges are outside; the widened rectangle counts, so a small item is
    // easier to hit.
    return x >= r.mX && x < r.mX + r.mWidth && y >= r.mY && y < r.mY + r.mHeight;
}

bool Item::CheckPixelCollision(int x, int y) {
    const TPoint<int> corner = GetUpperLeftCorner();
    const std::uint32_t pixel = GetPixelFromImage(GetImageByItemType(mDisplayType), x - corner.mX, y - corner.mY);
    // The point is taken relative to the upper-left corner, and alpha must be above kSolidAlpha,
    // not equal to it.
    return (pixel >> 24) > kSolidAlpha;
}

bool Item::Intersects(Item* other, int margin) {
    TRect<int> a = GetBoundingRect();
    TRect<int> b = other->GetBoundingRect();
    // Both rectangles grow by the margin, so items up to twice the margin apart intersect: margin
    // 5 catches a 9-pixel gap but not a 10-pixel one. A negative margin shrinks them.
    if (margin != 0) {
        for (TRect<int>* r : {&a, &b}) {
            r->mX -= margin;
            r->mY -= margin;
            r->mWidth += 2 * margin;
            r->mHeight += 2 * margin;
        }
    }
    return a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight && b.mY < a.mY + a.mHeight;
}

float Item::GetDistanceSquaredFrom(Item* other) {
    return GetDistanceSquaredFrom(ToloVector2(other->mX, other->mY));
}

float Item::GetDistanceSquaredFrom(ToloVector2 point) {
    const float dx = mX - point.x;
    const float dy = mY - point.y;
    return dx * dx + dy * dy;
}

int Item::GetHeightFromOrigin() {
    return GetItemOrigin(mDisplayType).mY;
}

// ---- Type, owner and flags ----

void Item::SetType(ItemType type) {
    DeleteOutline();
    mType = type;
    mDisplayType = type;
}

bool Item::SetDisplayType(ItemType type) {
    if (type == mDisplayType)
        return false;
    DeleteOutline();
    mDisplayType = type;
    return true;
}

bool Item::SetOwnerId(const std::string& owner, const std::string& expected) {
    // An empty expected owner skips the check. The result says whether the display type changed,
    // so false can still follow a new owner.
    if (!expected.empty() && mOwnerId != expected)
        return false;
    mOwnerId = owner;
    return SetDisplayType(GetDisplayTypeForMachine(mOwnerId, mType));
}

bool Item::HasCreateId(const std::string& id) {
    // Ids compare without regard to letter case.
    return stricmp(id.c_str(), mCreateId.c_str()) == 0;
}

void Item::DoErrorFlash() {
    mErrorFlash = kErrorFlashTicks;
}

void Item::FlashLackingPiece(ItemType piece) {
    mLackingPiece = piece;
    // Flashing ItemType_None clears the lacking flash at once.
    mLackingFlash = piece == ItemType_None ? 0 : kLackingFlashTicks;
}

void Item::ClearErrorFlash() {
    mErrorOutline = false;
    mErrorFlash = 0;
    mLackingFlash = 0;
}

void Item::ArrangeItems() {}

void Item::DebugArrange() {}

bool Item::IsStandardDropable() {
    return true;
}

// ---- Per tick ----

void Item::Update() {
    // Age and bubbles advance even for items inside a dish.
    ++mAge;
    if (mBubbles != nullptr)
        mBubbles->Update();
    // A dish flashes and counts down for its children.
    if (mInComplex)
        return;
    if (mLackingFlash > 0)
        --mLackingFlash;
    if (mErrorFlash > 0) {
        --mErrorFlash;
        // The outline blinks in kBlinkSpan-tick spans, on in the even ones, and is off once the
        // count reaches 0.
        mErrorOutline = mErrorFlash != 0 && (mErrorFlash / kBlinkSpan) % 2 == 0;
    }
    if (mNumPowerups > 0) {
        if (mPowerupFlash != 0)
            --mPowerupFlash;
        for (int& time : mPowerupTime) {
            if (time <= 0)
                continue;
            // Each running timer that reaches 0 removes one powerup and drops the outline; timers
            // already at 0 are idle.
            if (--time == 0) {
                --mNumPowerups;
                DeleteOutline();
            }
        }
    }
}

// ---- Values ----

bool Item::IsEqual(Item* other) {
    return mType == other->mType;
}

ItemType Item::GetBaseIngredient() {
    return mType;
}

bool Item::CanCompareForErrorFlash(Item* other) {
    // Different types still compare when GetBaseIngredient gives the same for both.
    return mType == other->mType || GetBaseIngredient() == other->GetBaseIngredient();
}

bool Item::IsComplex() {
    return false;
}

int Item::GetPrice() {
    const int price = gItemInfo[mDisplayType].mPrice;
    // A display type priced 0 falls back to the real type's price.
    return price != 0 ? price : gItemInfo[mType].mPrice;
}

float Item::GetAngerDecMult() {
    // Only a negative value defers to the type; 0 is kept.
    return mAngerDecMult >= 0.0f ? mAngerDecMult : gItemInfo[mType].mAngerDecMult;
}

} // namespace Tolo
