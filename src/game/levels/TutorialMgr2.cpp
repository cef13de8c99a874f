#include "game/levels/TutorialMgr2.h"

#include "game/kitchen/Board.h"

namespace Tolo {

int gTutorialTest = 0;
int gLastTutorialTest = 0;

TutorialMgr2::TutorialMgr2(Board* board)
    : mBoard(board), mProfile(board != nullptr ? board->GetCurProfile() : nullptr), mFlag(TutorialFlag(0)),
      mState(kStateNone) {
    Clear();
}

TutorialMgr2::~TutorialMgr2() = default;

void TutorialMgr2::Clear() {
    mState = kStateNone;
    mFlag = TutorialFlag(0);
    // OUTLINE: also empties the pending customers, bubbles and blink and resets the lesson's
    // texts, dialog arguments and food types.
}

void TutorialMgr2::InitLevel() {
    Clear();
    // OUTLINE: chooses the lesson from the mode, the play level and the profile.
}

void TutorialMgr2::TestTutorial(int) {
    // OUTLINE: enters the test lesson's first state.
}

bool TutorialMgr2::IsActive() const {
    return mState != kStateNone;
}

void TutorialMgr2::EndTutorial() {
    // OUTLINE: ends the lesson, cleans up the level and records the flag in the profile.
}

void TutorialMgr2::Update() {
    // OUTLINE: advances delays, pending customers, blinks and bubbles.
}

void TutorialMgr2::Draw(Graphics*) {
    // OUTLINE: draws the bubbles.
}

void TutorialMgr2::StringsReloaded() {
    // OUTLINE: re-enters the current state to rebuild its texts.
}

void TutorialMgr2::ReparseModVal() {
    // OUTLINE: re-enters the current state.
}

void TutorialMgr2::NotifyDragItemChange() {
    // OUTLINE: advances the step the hand's change ends.
}

void TutorialMgr2::NotifyItemDelivered(Item*, bool) {
    // OUTLINE: advances the step a delivery ends.
}

void TutorialMgr2::NotifyItemGone(Item*) {
    // OUTLINE: advances the step a thrown-away item ends.
}

void TutorialMgr2::NotifyCustomerLeft() {
    // OUTLINE: advances the step a leaving customer ends.
}

void TutorialMgr2::NotifyBeginFill() {
    // OUTLINE: advances the step a starting fill ends.
}

void TutorialMgr2::NotifyEndFill() {
    // OUTLINE: advances the step a finished fill ends.
}

void TutorialMgr2::NotifyFrittoBotBack() {
    // OUTLINE: advances the robot hint when the robot is back.
}

bool TutorialMgr2::AllowGrabItem(Station*, Item*) {
    // OUTLINE: the step's grab stations.
    return false;
}

bool TutorialMgr2::AllowDropItem(Station*, Item*) {
    // OUTLINE: the step's drop stations.
    return false;
}

bool TutorialMgr2::AllowClick(Station*) {
    // OUTLINE: the step's click station.
    return false;
}

bool TutorialMgr2::AllowRightClickDeliver() {
    // OUTLINE: the step's right-click permission.
    return false;
}

bool TutorialMgr2::AllowNonRightClick() {
    // OUTLINE: the step's left-click permission.
    return false;
}

bool TutorialMgr2::IsAllowedBeltPickup(ItemType) {
    if (!IsActive())
        return true;
    // OUTLINE: the step's belt place and belt item type.
    return false;
}

bool TutorialMgr2::AllowRobotHilite() {
    if (!IsActive())
        return true;
    // OUTLINE: the step's robot permission.
    return false;
}

} // namespace Tolo
