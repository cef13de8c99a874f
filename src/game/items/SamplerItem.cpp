/*
 * Runs the treat tray: it counts treats up to kMaxItems and flies new treats in a straight line
 * from a start point to a spot on the tray over kFlyTicks ticks. When a fly ends, Update lands its
 * treats and starts a sparkle. Update counts down the fly and sparkle timers each tick. Draw lays
 * the plate and the treats in two diagonal rows and blinks the treats while the sparkle runs, and
 * Shows hit-tests that same layout. DrawTreatFly draws the treats still in flight. A null board
 * only drops the particles and the sparkle trail.
 */
#include "game/items/SamplerItem.h"

#include "core/MTRand.h"
#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/items/DrawingHelpers.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/levels/ItemInfo.h"
#include "graphics/Graphics.h"
#include "graphics/ImageHelpers.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kSparkleColor = 0xFF8888;
constexpr int kSparkleLife = 50;
constexpr float kTrailSpacing = 5.0f;
// Where the flying treats end, from the tray's corner.
constexpr int kFlyEndDX = 42;
constexpr int kFlyEndDY = 9;
constexpr int kFlyTreatSpacing = 25;
// The tray's bounds reach this far above the plate.
constexpr int kTrayRim = 5;
constexpr int kBrightness = 64;
// The treats blink in spans of this many ticks after a fly lands.
constexpr int kTreatBlinkSpan = 10;

// The treats lie in two diagonal rows: after the break index the second row starts at
// (70, 9); a full tray packs them closer.
struct TreatRows {
    int mBreak;
    int mStepX, mStepY;
};
// With few treats, the row breaks after index 1, so three treats lie at (40,5), (24,13) and (70,9)
// from the tray's corner.
constexpr TreatRows kFewTreats = {1, -16, 8};
constexpr TreatRows kManyTreats = {3, -6, 3};
constexpr int kFewTreatsMax = 4;
constexpr int kFirstRowX = 40, kFirstRowY = 5;
constexpr int kSecondRowX = 70, kSecondRowY = 9;
} // namespace

SamplerItem::SamplerItem(Board* board)
    : Item(ItemType_Sampler), mBoard(board), mCurType(Treat), mNumItems(0), mSparkle(0), mLastAdded(0),
      mDrawTray(true), mFlyTime(0), mFlyCount(0), mMultiPickup(true) {}

SamplerItem::~SamplerItem() = default;

TPoint<int> SamplerItem::GetTrayCorner() {
    // The tray's own record places it, whatever type a station shows it as.
    const ItemInfo& record = gItemInfo[ItemType_Sampler];
    // The tray's corner is its position less the origin of the tray type's record.
    return TPoint<int>(static_cast<int>(mX - static_cast<float>(record.mOriginX)),
                       static_cast<int>(mY - static_cast<float>(record.mOriginY)));
}

TRect<int> SamplerItem::GetBoundingRect() {
    const TPoint<int> corner = GetTrayCorner();
    Image* plate = IMAGE_SNACKTRAY_PLATE;
    // The rect starts kTrayRim above the plate and is that much taller than it; a missing plate
    // image gives a rim-only rect.
    TRect<int> rect(corner.mX, corner.mY - kTrayRim, plate != nullptr ? plate->mWidth : 0,
                    (plate != nullptr ? plate->mHeight : 0) + kTrayRim);
    // Widened even for exact bounds: the tray is always this easy to grab.
    const bool exact = mBoundingRectExact;
    // The flag is cleared only around WidenForGrab and then restored, so the caller's setting
    // survives this call.
    mBoundingRectExact = false;
    WidenForGrab(rect);
    mBoundingRectExact = exact;
    return rect;
}

bool SamplerItem::CheckPixelCollision(int x, int y) {
    const TPoint<int> corner = GetTrayCorner();
    // Only the plate's pixels are tested here; the treats on it are tested in Shows.
    return (GetPixelFromImage(IMAGE_SNACKTRAY_PLATE, x - corner.mX, y - corner.mY) >> 24) > kSolidAlpha;
}

bool SamplerItem::IsStandardDropable() {
    return false;
}

void SamplerItem::SetFillPercent(float f) {
    // The fraction is scaled by 4 and truncated: 1.0 gives 4 treats, half of kMaxItems, and 0.3
    // gives 1.
    mNumItems = static_cast<int>(f * 4.0f);
}

void SamplerItem::IncNumItems(int n) {
    // The count is capped at kMaxItems, and the cached outline is dropped whenever the count may
    // change.
    mNumItems = std::min(mNumItems + n, kMaxItems);
    DeleteOutline();
}

bool SamplerItem::DecNumItems() {
    // An empty tray is left as it is, outline included.
    if (mNumItems < 1)
        return false;
    --mNumItems;
    DeleteOutline();
    return true;
}

void SamplerItem::AddLanded(int n) {
    mNumItems = std::min(mNumItems + n, kMaxItems);
    DeleteOutline();
}

ToloVector2 SamplerItem::GetTreatFlyPos(int t) {
    // t counts down, so t = kFlyTicks gives mFlyStart and t = 0 gives the end spot at the corner
    // plus (42,9); t = 10 gives the midpoint.
    const float f = static_cast<float>(t) / static_cast<float>(kFlyTicks);
    const TPoint<int> corner = GetTrayCorner();
    const ToloVector2 end(static_cast<float>(corner.mX + kFlyEndDX), static_cast<float>(corner.mY + kFlyEndDY));
    return ToloVector2(f * mFlyStart.x + (1.0f - f) * end.x, f * mFlyStart.y + (1.0f - f) * end.y);
}

void SamplerItem::DoTreatFly(ToloVector2 from, int n) {
    // A fly still running lands at once, with no sparkle and no update to mLastAdded.
    if (mFlyTime > 0) {
        AddLanded(mFlyCount);
        mFlyTime = 0;
    }
    // On a full tray, n is dropped and no fly starts, because mFlyTime is already 0.
    if (mNumItems == kMaxItems)
        return;
    mFlyCount = n;
    mFlyStart = from;
    // The sparkle trail runs from the start to the end spot over the same kFlyTicks ticks.
    mFlyTime = kFlyTicks;
    if (mBoard != nullptr)
        mBoard->mParticleMgr->AddSparkleTrail(GetTreatFlyPos(kFlyTicks), GetTreatFlyPos(0), kFlyTicks, kSparkleColor,
                                              kTrailSpacing);
}

void SamplerItem::Update() {
    // The sparkle ticks down from kSparkleTicks, and a particle is made only on even values above
    // kSparkleEnd: 138, 136 and so on down to 102, which is 19 particles. The rest of the
    // countdown only drives the blink in Draw.
    if (mSparkle > 0) {
        --mSparkle;
        if (mBoard != nullptr && mSparkle > kSparkleEnd && mSparkle % 2 == 0) {
            const TRect<int> r = GetBoundingRectExact();
            Particle* sparkle = new Particle(PARTICLE_SPARKLE);
            sparkle->mColor = kSparkleColor;
            sparkle->mLife = kSparkleLife;
            // Each particle starts at a random x along the bottom edge of the exact bounds, with a
            // y speed of 0.2 to just under 0.4 and no x speed.
            const int along = r.mWidth > 0 ? Rand() % r.mWidth : 0;
            sparkle->mX = static_cast<float>(r.mX + along);
            sparkle->mY = static_cast<float>(r.mY + r.mHeight);
            sparkle->mVelX = 0.0f;
            sparkle->mVelY = 0.2f + 0.2f * static_cast<float>(Rand() % 1000) / 1000.0f;
            mBoard->mParticleMgr->AddParticle(sparkle);
        }
    }
    // The landing adds treats up to the cap, so mLastAdded holds the treats actually added; with 7
    // on the tray and 3 landing, it is 1.
    if (mFlyTime > 0 && --mFlyTime == 0) {
        const int before = mNumItems;
        AddLanded(mFlyCount);
        mSparkle = kSparkleTicks;
        mLastAdded = mNumItems - before;
    }
}

void SamplerItem::DrawTreatFly(Graphics* g) {
    if (mFlyTime <= 0)
        return;
    // The treats are placed for the ticks left, so they move from the start point to the tray.
    const ToloVector2 p = GetTreatFlyPos(mFlyTime);
    Image* treat = GetImageByItemType(mCurType);
    if (treat == nullptr)
        return;
    const ItemInfo& record = gItemInfo[mCurType];
    const int y = static_cast<int>(p.y - static_cast<float>(record.mOriginY));
    // The mFlyCount treats lie side by side, kFlyTreatSpacing apart, each offset by the treat
    // type's origin.
    for (int k = 0; k < mFlyCount; ++k)
        g->DrawImage(treat, static_cast<int>(p.x - static_cast<float>(record.mOriginX) +
                                             static_cast<float>(kFlyTreatSpacing * k)),
                     y);
}

std::vector<TPoint<int>> SamplerItem::TreatCorners(int count) {
    std::vector<TPoint<int>> out;
    const TPoint<int> corner = GetTrayCorner();
    const ItemInfo& record = gItemInfo[mCurType];
    // The layout follows mNumItems, not count. Above kFewTreatsMax, the steps are (-6,3) with the
    // break after index 3: (40,5), (34,8), (28,11), (22,14), then (70,9), (64,12) and onward.
    const TreatRows& rows = mNumItems <= kFewTreatsMax ? kFewTreats : kManyTreats;
    int px = kFirstRowX;
    int py = kFirstRowY;
    for (int k = 0; k < count; ++k) {
        out.push_back(TPoint<int>(corner.mX + px - record.mOriginX, corner.mY + py - record.mOriginY));
        if (k == rows.mBreak) {
            px = kSecondRowX;
            py = kSecondRowY;
        } else {
            px += rows.mStepX;
            py += rows.mStepY;
        }
    }
    return out;
}

bool SamplerItem::Shows(int x, int y) {
    // The tray counts only when it is drawn, the point lies in its bounds, and the plate pixel
    // there is solid.
    if (mDrawTray && Contains(x, y) && CheckPixelCollision(x, y))
        return true;
    if (mNumItems <= 0 || mCurType == ItemType_None)
        return false;
    Image* treat = GetImageByItemType(mCurType);
    for (const TPoint<int>& at : TreatCorners(mNumItems))
        if ((GetPixelFromImage(treat, x - at.mX, y - at.mY) >> 24) > kSolidAlpha)
            return true;
    return false;
}

void SamplerItem::Draw(Graphics* g) {
    const TPoint<int> corner = GetTrayCorner();
    if (mDrawTray) {
        // The outline goes under the plate.
        if (mHilite && CreateOutline()) {
            const TRect<int> r = GetBoundingRectExact();
            DrawOutline(g, mOutlineImage, r.mX, r.mY, GetOutlineThickness(), false);
        }
        if (IMAGE_SNACKTRAY_PLATE != nullptr)
            DrawImageHilite(g, IMAGE_SNACKTRAY_PLATE, corner.mX, corner.mY, kBrightness, mHilite);
    }
    if (mNumItems <= 0 || mCurType == ItemType_None)
        return;
    Image* treat = GetImageByItemType(mCurType);
    if (treat == nullptr)
        return;
    // The treats hide while mSparkle / 10 is odd: hidden from 139 to 130, shown from 129 to 120,
    // and so on, ending shown from 9 to 1; at 0 they do not blink.
    const bool blinkedOut = mSparkle > 0 && (mSparkle / kTreatBlinkSpan) % 2 == 1;
    // A blink passes a count of 0, so the tray is still drawn but no treats.
    for (const TPoint<int>& at : TreatCorners(blinkedOut ? 0 : mNumItems))
        DrawImageHilite(g, treat, at.mX, at.mY, kBrightness, mHilite);
}

} // namespace Tolo
