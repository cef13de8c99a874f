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
    delete mOutline;
}

void Station::Update() {
    // OUTLINE: counts the attention blink down.
}

TRect<int> Station::ElementGetBounds() {
    // OUTLINE: the 60-pixel square around the reference point.
    return TRect<int>(0, 0, 0, 0);
}

ToloVector2 Station::ElementGetAnchorPoint() {
    return ToloVector2(static_cast<float>(mX), static_cast<float>(mY));
}

void Station::ElementSetAnchorPoint(float, float) {
    // OUTLINE: moves the station (SetPos, then TranslateFromOldPos).
}

void Station::ElementInit() {
    // OUTLINE: puts the station back on its recorded old position.
}

bool Station::CreateOutline() {
    return false;
}

void Station::DoTranslateFromOldPos() {}

ToloVector2 Station::GetRightClickDropPos() {
    return ElementGetAnchorPoint();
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

bool Station::DropItem(Item*, bool, SmartPtr<Item>*) {
    return false;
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

void Station::DoAttentionBlink(int) {
    // OUTLINE: starts the blink countdown.
}

void Station::TranslateFromOldPos() {
    // OUTLINE: works out the deltas and moves the pictures by them.
}

void Station::DeleteOutline() {
    delete mOutline;
    mOutline = nullptr;
}

} // namespace Tolo
