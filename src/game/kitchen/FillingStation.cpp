#include "game/kitchen/FillingStation.h"

#include "game/app/BubbleSystem.h"

namespace Tolo {

namespace {
constexpr int kDefaultFillTime = 200;
constexpr int kDefaultDoneSoundLead = 20;
} // namespace

FillingStation::FillingStation()
    : mFillCount(0), mDefFillTime(kDefaultFillTime), mFillTime(kDefaultFillTime), mCurFillInfo(nullptr),
      mFillSound(nullptr), mDoneSound(nullptr), mDropSound(nullptr), mFillSoundStart(0), mLoopFillSound(false),
      mDoneSoundLead(kDefaultDoneSoundLead), mHiliteForeground(false), mShadowIsShadow(true),
      mSplatImage(nullptr), mStreamClipped(false), mStreamStopsEarly(true), mNewItemFade(false),
      mNewItemFadeStart(0) {}

FillingStation::~FillingStation() = default;

void FillingStation::FinalizeFill() {
    // OUTLINE: turns the held item into the rule's result.
}

FillingStation::FillInfo* FillingStation::GetFillInfo(Item*, bool&) {
    return nullptr;
}

void FillingStation::DrawBackground(Graphics*) {
    // OUTLINE: draws the background pictures.
}

void FillingStation::DrawForeground(Graphics*) {
    // OUTLINE: draws the pictures in front of the item.
}

FillingStation::FillInfo* FillingStation::AddType(ItemType, ItemType) {
    // OUTLINE: creates or updates the source type's rule and lets the result rest here.
    return nullptr;
}

void FillingStation::AddTypeWithIngredient(ItemType, ItemType) {
    // OUTLINE: sets the rule's ingredient type and item.
}

void FillingStation::AddDestType(ItemType, ItemType, ItemType, ItemType) {
    // OUTLINE: makes the rule rest-only with its bases.
}

void FillingStation::AddComplexBaseCheck(ItemType) {
    // OUTLINE: sets the rule's complex-base flag.
}

void FillingStation::ClearTypes() {
    // OUTLINE: clears the station, then every rule and rest type.
}

void FillingStation::SetFillTime(int ticks) {
    mDefFillTime = ticks;
}

bool FillingStation::SetSubFillTime(int, ItemType) {
    // OUTLINE: gives the time to the matching rules.
    return false;
}

void FillingStation::CopyTimesFrom(FillingStation*) {
    // OUTLINE: takes the other machine's default and matching per-rule times.
}

void FillingStation::SetDrawBackground(FillingStation*) {
    // OUTLINE: links the background partner.
}

void FillingStation::SetDrawForeground(FillingStation*) {
    // OUTLINE: takes over the other machine's foreground.
}

} // namespace Tolo
