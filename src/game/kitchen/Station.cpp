/*
 * Base of the kitchen stations. It holds the position, the hilite and blink state, the outline
 * image and the old-position records, and gives an empty or refusing default for each action a
 * derived station may override. A layout move goes through ElementSetAnchorPoint, which sets the
 * position and then lets TranslateFromOldPos work out deltas for DoTranslateFromOldPos to move
 * parts by. The default BodyLayerAt tests by pixel the items a station holds and the one it would
 * give.
 */
#include "game/kitchen/Station.h"

#include "graphics/Image.h"

namespace Tolo {

bool Station::mIsRightClickDrop = false;

Station::Station()
    : mMachineType(MachineNone), mHilite(false), mNewMachineBlink(false), mRedrawOver(false),
      mOutline(nullptr), mOldPosX(kNoPos), mOldPosY(kNoPos), mOldPosDeltaX(0), mOldPosDeltaY(0),
      mLastPosX(kNoPos), mLastPosY(kNoPos), mLastPosDeltaX(0), mLastPosDeltaY(0), mBlinkCount(0),
      mX(0), mY(0), mAllowRightClickDrop(false), mDropPri(0) {}

Station::~Station() {
    // The station owns its outline, and DeleteOutline frees it early.
    delete mOutline;
}

void Station::Update() {
    if (mBlinkCount >= 1)
        mBlinkCount--;
}

TRect<int> Station::ElementGetBounds() {
    // The bounds form a square of side 2*kHalfSize centred on the position.
    return TRect<int>(mX - kHalfSize, mY - kHalfSize, 2 * kHalfSize, 2 * kHalfSize);
}

ToloVector2 Station::ElementGetAnchorPoint() {
    return ToloVector2(static_cast<float>(mX), static_cast<float>(mY));
}

void Station::ElementSetAnchorPoint(float x, float y) {
    // The conversion truncates towards zero, so -3.7 lands on -3.
    SetPos(static_cast<int>(x), static_cast<int>(y));
    TranslateFromOldPos();
}

void Station::ElementInit() {
    // kNoPos means no old position was recorded, so the current position stays.
    if (mOldPosX == kNoPos)
        return;
    mX = mOldPosX;
    mY = mOldPosY;
}

bool Station::CreateOutline() {
    return false;
}

void Station::DoTranslateFromOldPos() {}

ToloVector2 Station::GetRightClickDropPos() {
    return ToloVector2(static_cast<float>(mX), static_cast<float>(mY));
}

void Station::Clear() {}

void Station::InitLevel(Board*) {}

void Station::SetPos(int x, int y) {
    mX = x;
    mY = y;
}

bool Station::NeedDrawOverlay() {
    return false;
}

void Station::StopSound() {}

void Station::DrawStaticBackground(Graphics*) {}

void Station::DrawOverlay(Graphics*) {}

bool Station::CheckDrop(Item*, float&) {
    return false;
}

Station::BodyLayer Station::BodyLayerAt(int x, int y) {
    // The items it holds and the one it would give at the point (the serving robot at the tip
    // meter, the treat tray) are drawn with its moving parts.
    std::vector<Item*> items;
    GetItems(items);
    // A test grab only asks what a click here would take and leaves it in place.
    const SmartPtr<Item> offered = GrabItem(x, y, true);
    if (offered)
        items.push_back(offered.get());
    for (Item* item : items)
        if (item != nullptr && item->CheckPixelCollision(x, y))
            return BodyLayer::Moving;
    return BodyLayer::None;
}

bool Station::KnowsItsPictures() const {
    return false;
}

bool Station::DropItem(Item*, bool, SmartPtr<Item>*) {
    return false;
}

bool Station::DropItemAt(Item* item, int, int, bool test, SmartPtr<Item>* handBack) {
    return DropItem(item, test, handBack);
}

SmartPtr<Item> Station::GrabItem(int, int, bool) {
    return SmartPtr<Item>();
}

SmartPtr<Item> Station::GrabItem(Item*) {
    return SmartPtr<Item>();
}

bool Station::CheckHiliteForClick(int, int) {
    return false;
}

bool Station::RemoveItem(Item*, bool) {
    return false;
}

bool Station::CheckClick(int, int) {
    return false;
}

void Station::GetItems(std::vector<Item*>&) {}

void Station::GetAvailableItems(AvailableItems&) {}

void Station::SetSpeedy(bool) {}

bool Station::DoSpeedySpawn(ToloVector2&, int) {
    return false;
}

void Station::DoSpeedyBlink(int) {}

void Station::SetMachineType(MachineType type) {
    mMachineType = type;
}

void Station::DebugArrange() {}

void Station::DoAttentionBlink(int n) {
    // If kBlinkTicks were 20, two blinks would start the count at 39. ShowsHilite then keeps 39 to
    // 30 dark, 29 to 20 lit, 19 to 10 dark and 9 to 1 lit.
    mBlinkCount = kBlinkTicks * n - 1;
}

bool Station::ShowsHilite() const {
    // Each blink is a dark half followed by a lit half; the count runs down from the dark one.
    return mHilite || (mBlinkCount > 0 && (mBlinkCount / (kBlinkTicks / 2)) % 2 == 0);
}

void Station::TranslateFromOldPos() {
    if (mOldPosX == kNoPos)
        return;
    // The old delta measures from the recorded old position, and the last delta from where the
    // previous translation left the station.
    mOldPosDeltaX = mX - mOldPosX;
    mOldPosDeltaY = mY - mOldPosY;
    mLastPosDeltaX = mX - mLastPosX;
    mLastPosDeltaY = mY - mLastPosY;
    DoTranslateFromOldPos();
    // A later translation moves the parts only by the new step.
    mLastPosX = mX;
    mLastPosY = mY;
}

void Station::DeleteOutline() {
    delete mOutline;
    mOutline = nullptr;
}

} // namespace Tolo
