/*
 * Keeps the sampler tray on its stand. The station builds one tray, mTray, with four treats;
 * mTrayOnStation points to it while it stands there. TakeTray clears that pointer when the player
 * carries the tray off. It is set again by DropItem, or by Update once the flight started by
 * SetItemFly has run kReturnTicks ticks in mReturningTray. PositionTray keeps a standing tray at
 * the stand's spot whenever the station moves. With single pickup, a grab takes one treat and
 * leaves the tray.
 */
#include "game/kitchen/TreatStation.h"

#include "game/items/DrawingHelpers.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/ConveyorBelt.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
constexpr int kTrayX = 553, kTrayY = 266;
constexpr int kBaseX = 508, kBaseY = 260;
constexpr int kHiliteIntensity = 64;
} // namespace

TreatStation::TreatStation(Board* board)
    : mTray(new SamplerItem(board)), mReturnTimer(0), mReturnFromX(0.0f), mReturnFromY(0.0f), mBoard(board),
      mSinglePickup(false), mBelt(nullptr) {
    mTray->mCurType = Treat;
    mTray->mNumItems = kStartTreats;
    mTrayOnStation = mTray;
    // Places the new tray at once, since mTrayOnStation was just set.
    PositionTray();
}

TreatStation::~TreatStation() = default;

void TreatStation::AddTreat(Item* from, int n) {
    if (from != nullptr)
        mTray->DoTreatFly(ToloVector2(from->mX, from->mY), n);
    else
        mTray->IncNumItems(n);
}

void TreatStation::SetSampleTraySinglePickup(bool single) {
    mSinglePickup = single;
    mTray->mMultiPickup = !single;
}

void TreatStation::SetConveyorBelt(ConveyorBelt* belt, bool drawItems) {
    mBelt = belt;
    if (belt != nullptr && drawItems)
        belt->mDrawOwnItems = false;
}

int TreatStation::GetNumTreats() {
    return mTray->mNumItems;
}

void TreatStation::SetNumTreats(int n) {
    mTray->mNumItems = n;
    // The tray's cached outline is dropped after the count is set directly, so the next one is
    // built anew.
    mTray->DeleteOutline();
}

bool TreatStation::IsFull() {
    return mTray->mNumItems >= SamplerItem::kMaxItems;
}

bool TreatStation::SetItemFly(Item* tray) {
    auto* sampler = dynamic_cast<SamplerItem*>(tray);
    // A tray is refused while one stands here or another is already flying back.
    if (sampler == nullptr || mTrayOnStation || mReturningTray)
        return false;
    mReturningTray = sampler;
    mReturnTimer = kReturnTicks;
    mReturnFromX = sampler->mX;
    mReturnFromY = sampler->mY;
    return true;
}

SmartPtr<Item> TreatStation::GrabSingleItem() {
    // The tray's count is reduced first; a false answer means nothing was taken, and no treat is
    // made.
    if (!mTray->DecNumItems())
        return SmartPtr<Item>();
    SmartPtr<Item> treat(new Item(mTray->mCurType));
    treat->SetPos(mTray->mX, mTray->mY);
    return treat;
}

ToloVector2 TreatStation::GetTrayPos() {
    // The spot depends only on the fixed tray coordinates and the position delta, not on mX/mY.
    return ToloVector2(static_cast<float>(kTrayX + mOldPosDeltaX), static_cast<float>(kTrayY + mOldPosDeltaY));
}

void TreatStation::PositionTray() {
    if (!mTrayOnStation)
        return;
    const ToloVector2 place = GetTrayPos();
    mTrayOnStation->SetPos(place.x, place.y);
}

void TreatStation::SetPos(int x, int y) {
    Station::SetPos(x, y);
    PositionTray();
}

void TreatStation::DoTranslateFromOldPos() {
    PositionTray();
}

void TreatStation::Update() {
    if (mBlinkCount > 0)
        --mBlinkCount;
    if (mTrayOnStation)
        mTrayOnStation->Update();
    if (!mReturningTray)
        return;
    // On the last tick the flying tray becomes the standing one and snaps to its place.
    if (--mReturnTimer <= 0) {
        mTrayOnStation = mReturningTray;
        mReturningTray = SmartPtr<SamplerItem>();
        mReturnTimer = 0;
        PositionTray();
        return;
    }
    // f falls from 1 to 0 over the flight. After the first Update the timer is 19, so f = 0.95 and
    // the tray sits 95% of the way back at its start; it reaches the stand on tick 20.
    const float f = static_cast<float>(mReturnTimer) / static_cast<float>(kReturnTicks);
    const ToloVector2 place = GetTrayPos();
    mReturningTray->SetPos(f * mReturnFromX + (1.0f - f) * place.x, f * mReturnFromY + (1.0f - f) * place.y);
}

bool TreatStation::CheckDrop(Item* item, float& distSq) {
    if (item == nullptr || item->mType != ItemType_Sampler)
        return false;
    // distSq is written for any sampler, even one too far; 2500 means within 50 units of (mX, mY).
    distSq = item->GetDistanceSquaredFrom(ToloVector2(static_cast<float>(mX), static_cast<float>(mY)));
    return distSq < kDropDistSq;
}

bool TreatStation::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    auto* sampler = dynamic_cast<SamplerItem*>(item);
    if (sampler == nullptr || mTrayOnStation)
        return false;
    // A test answers without changing anything.
    if (test)
        return true;
    mTrayOnStation = sampler;
    PositionTray();
    // Nothing is handed back to the player's hand.
    if (handBack != nullptr)
        *handBack = SmartPtr<Item>();
    return true;
}

SmartPtr<Item> TreatStation::TakeTray() {
    // The tray is taken into the result before mTrayOnStation is cleared, and its sparkle and the
    // blink are reset.
    SmartPtr<Item> tray(mTrayOnStation.get());
    mTrayOnStation->mSparkle = 0;
    mTrayOnStation = SmartPtr<SamplerItem>();
    mBlinkCount = 0;
    return tray;
}

Station::BodyLayer TreatStation::BodyLayerAt(int x, int y) {
    if (mTrayOnStation && mTrayOnStation->Shows(x, y))
        return BodyLayer::Moving;
    return PictureShows(IMAGE_SNACKTRAY_BASE, 0, kBaseX + mOldPosDeltaX, kBaseY + mOldPosDeltaY, x, y)
               ? BodyLayer::Still
               : BodyLayer::None;
}

SmartPtr<Item> TreatStation::GrabItem(int x, int y, bool test) {
    // The tray comes away at a click on it, its treats or its stand.
    if (!mTrayOnStation || mTrayOnStation->mNumItems < 1 ||
        (!mTrayOnStation->Contains(x, y) && BodyLayerAt(x, y) == BodyLayer::None))
        return SmartPtr<Item>();
    if (test)
        return SmartPtr<Item>(mTrayOnStation.get());
    if (mSinglePickup)
        return GrabSingleItem();
    return TakeTray();
}

SmartPtr<Item> TreatStation::GrabItem(Item* item) {
    if (!mTrayOnStation || item != mTrayOnStation.get() || mTrayOnStation->mNumItems < 1)
        return SmartPtr<Item>();
    if (mSinglePickup)
        return GrabSingleItem();
    return TakeTray();
}

bool TreatStation::NeedDrawOverlay() {
    // The overlay is needed while a tray flies back or treats fly onto the standing tray.
    return mReturningTray || (mTrayOnStation && mTrayOnStation->mFlyTime > 0);
}

void TreatStation::DrawOverlay(Graphics* g) {
    if (mReturningTray)
        mReturningTray->Draw(g);
    if (mTrayOnStation)
        mTrayOnStation->DrawTreatFly(g);
}

void TreatStation::DrawStaticBackground(Graphics* g) {
    if (IMAGE_SNACKTRAY_BASE != nullptr)
        DrawImageHilite(g, IMAGE_SNACKTRAY_BASE, kBaseX + mOldPosDeltaX, kBaseY + mOldPosDeltaY, kHiliteIntensity,
                        mHilite);
}

bool TreatStation::CreateOutline() {
    if (mOutline != nullptr)
        return true;
    auto* base = dynamic_cast<MemoryImage*>(IMAGE_SNACKTRAY_BASE);
    if (base == nullptr)
        return false;
    mOutline = CreateOutlineImage(base, Color(GetOutlineColor()), GetOutlineThickness(), nullptr);
    return mOutline != nullptr;
}

void TreatStation::Draw(Graphics* g) {
    // A new station blinks in: hidden in the blink's dark spans, then shown for good.
    if (mNewMachineBlink && CheckNewMachineBlink())
        return;
    // The count is cut into spans of kBlinkTicks/2 ticks, and even spans are the lit ones;
    // kBlinkTicks/2 must not be zero.
    const bool blinking = mBlinkCount > 0 && (mBlinkCount / (kBlinkTicks / 2)) % 2 == 0;
    // The stand is outlined and lit when highlighted, or in a lit blink span while no tray stands
    // on it.
    if (mHilite || (blinking && !mTrayOnStation)) {
        const int x = kBaseX + mOldPosDeltaX;
        const int y = kBaseY + mOldPosDeltaY;
        if (CreateOutline())
            DrawOutline(g, mOutline, x, y, GetOutlineThickness(), false);
        if (IMAGE_SNACKTRAY_BASE != nullptr)
            DrawImageHilite(g, IMAGE_SNACKTRAY_BASE, x, y, kHiliteIntensity, mHilite);
    }
    if (mTrayOnStation) {
        // The tray's own flag is saved and restored, so the blink forces its highlight only for
        // this draw.
        const bool hilite = mTrayOnStation->mHilite;
        if (blinking)
            mTrayOnStation->mHilite = true;
        mTrayOnStation->Draw(g);
        mTrayOnStation->mHilite = hilite;
    }
    // A belt handed over has its items drawn here last, so that they pass in front of the tray.
    if (mBelt != nullptr && !mBelt->mDrawOwnItems) {
        // They are the belt's, as a watcher of the drawing is told.
        const DrawPart part("station", DrawObserver::Current() != nullptr ? mBelt->mId : std::string());
        mBelt->DrawItems(g);
    }
}

} // namespace Tolo
