// The game profile's Challenge and Relax records, statistics, trophies, picks, tutorial
// progress and settings.
#include "game/app/FrittoProfile.h"

#include "game/app/FrittoProfileHelpers.h"
#include "game/items/ComplexItem.h"
#include "game/items/Item.h"

#include <algorithm>
#include <climits>

namespace Tolo {

using namespace FrittoProfileHelpers;

// Stages count from 1, so stage 1 reads slot 0, and a stage outside 1..kNumModeLevels reads as 0.
int FrittoProfile::GetBestChallengeScore(int stage) const {
    return stage >= 1 && stage <= kNumModeLevels ? mBestChallengeScore[stage - 1] : 0;
}

// A tie passes: with a best of 500, a score of 500 writes 500 again, marks the profile for saving
// and returns true. Only a lower score or a bad stage returns false and changes nothing.
bool FrittoProfile::CheckChallengeScore(int stage, int score) {
    if (stage < 1 || stage > kNumModeLevels || score < mBestChallengeScore[stage - 1])
        return false;
    mBestChallengeScore[stage - 1] = score;
    mDirty = true;
    return true;
}

// Every Relax record sits in slot 0 whatever stage the first argument names, so the per-stage
// getters and the totals below all read the same slot.
void FrittoProfile::AddRelaxMoney(int, int amount) {
    // Added wide, so that neither a loss below zero nor a gain past the largest total wraps.
    mRelaxMoney[0] = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(mRelaxMoney[0]) + amount, 0, INT_MAX));
    mDirty = true;
}

void FrittoProfile::AddRelaxCustomer(int) {
    ++mRelaxCustomers[0];
    mDirty = true;
}

void FrittoProfile::IncRelaxRound(int, int ticks) {
    ++mRelaxRounds[0];
    mRelaxTime[0] += ticks;
    mDirty = true;
}

int FrittoProfile::GetRelaxMoney(int) const { return mRelaxMoney[0]; }

int FrittoProfile::GetRelaxCustomers(int) const { return mRelaxCustomers[0]; }

int FrittoProfile::GetRelaxRound(int) const { return mRelaxRounds[0]; }

int FrittoProfile::GetRelaxTime(int) const { return mRelaxTime[0]; }

int FrittoProfile::GetTotalRelaxMoney() const { return mRelaxMoney[0]; }

int FrittoProfile::GetTotalRelaxCustomers() const { return mRelaxCustomers[0]; }

int FrittoProfile::GetTotalRelaxTime() const { return mRelaxTime[0]; }

void FrittoProfile::ClearModeState() { mModeState = ModeState(); }

// The save flag is set before the range check, so an unknown type still sets it while counting
// nothing.
void FrittoProfile::IncItemsServedType(ItemType type) {
    mDirty = true;
    if (InRange(mItemsServed, type))
        ++mItemsServed[type];
}

// One item can raise several counters: its type, its display type when that differs, and, for a
// complex item, each part through this same call at every depth. A null item only sets the save
// flag.
void FrittoProfile::IncItemsServed(Item* item) {
    mDirty = true;
    if (item == nullptr)
        return;
    if (item->mType >= 0 && item->mType < ItemType_Count)
        IncItemsServedType(item->mType);
    if (item->mDisplayType != item->mType && item->mDisplayType >= 0 && item->mDisplayType < ItemType_Count)
        IncItemsServedType(item->mDisplayType);
    if (item->IsComplex()) {
        for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(item)->mItems)
            IncItemsServed(part);
    }
}

int FrittoProfile::GetItemsServed(ItemType type) const { return InRange(mItemsServed, type) ? mItemsServed[type] : 0; }

// With isIndex false, kind is an id counted from kFirstPortraitId, so kFirstPortraitId + 2 gives
// index 2; anything below 0 becomes -1, which InRange rejects.
int FrittoProfile::KindIndex(int kind, bool isIndex) {
    const int index = isIndex ? kind : kind - kFirstPortraitId;
    return index >= 0 ? index : -1;
}

// Here kind is used directly as an index. The total grows even for a kind outside the table, so it
// can exceed the sum of the per-kind counts.
void FrittoProfile::IncTotalCustomersServed(int kind) {
    if (InRange(mCustomersServed, kind))
        ++mCustomersServed[kind];
    ++mTotalCustomersServed;
    mDirty = true;
}

// Raises the same per-kind counter as IncTotalCustomersServed but leaves the total alone, and sets
// the save flag only when it counted.
void FrittoProfile::NoteCustomerKindMet(int kind) {
    if (InRange(mCustomersServed, kind)) {
        ++mCustomersServed[kind];
        mDirty = true;
    }
}

int FrittoProfile::GetCustomersServed(int kind, bool isIndex) const {
    const int index = KindIndex(kind, isIndex);
    return InRange(mCustomersServed, index) ? mCustomersServed[index] : 0;
}

void FrittoProfile::IncChallengeService5Star(int kind) {
    if (!InRange(mChallengeService5Star, kind))
        return;
    ++mChallengeService5Star[kind];
    mDirty = true;
}

int FrittoProfile::GetChallengeService5Star(int kind, bool isIndex) const {
    const int index = KindIndex(kind, isIndex);
    return InRange(mChallengeService5Star, index) ? mChallengeService5Star[index] : 0;
}

// stars picks a row from 0 to kMaxStars and kind indexes that row directly; anything out of range
// is dropped.
void FrittoProfile::IncCustomerService(int kind, int stars) {
    if (stars < 0 || stars > kMaxStars || !InRange(mCustomerService[stars], kind))
        return;
    ++mCustomerService[stars][kind];
    mDirty = true;
}

// kAllKinds sums the whole row. Challenge five-star counts are added only with addChallenge at
// kMaxStars: a row summing to 10 plus 3 Challenge entries gives 13. Sums are clamped at INT_MAX
// instead of wrapping.
int FrittoProfile::GetCustomerService(int kind, int stars, bool isIndex, bool addChallenge) const {
    if (stars < 0 || stars > kMaxStars)
        return 0;
    const std::vector<int>& served = mCustomerService[stars];
    const bool withChallenge = addChallenge && stars == kMaxStars;
    if (kind == kAllKinds)
        return ClampToInt(static_cast<int64_t>(ClampedSum(served)) +
                          (withChallenge ? ClampedSum(mChallengeService5Star) : 0));
    const int index = KindIndex(kind, isIndex);
    const int count = InRange(served, index) ? served[index] : 0;
    return ClampToInt(static_cast<int64_t>(count) + (withChallenge ? GetChallengeService5Star(kind, isIndex) : 0));
}

bool FrittoProfile::HasTrophy(int id) const { return InRange(mTrophies, id) && mTrophies[id]; }

// Grows the list with false up to id, so id 4 on an empty list gives five entries. Returns true
// only for the first award of an id.
bool FrittoProfile::AwardTrophy(int id) {
    if (id < 0)
        return false;
    GrowTo(mTrophies, id, false);
    const bool newly = !mTrophies[id];
    mTrophies[id] = true;
    return newly;
}

void FrittoProfile::RemoveTrophy(int id) {
    if (InRange(mTrophies, id))
        mTrophies[id] = false;
}

bool FrittoProfile::HasDoneTutorial(TutorialFlag flag) const { return (mTutorialMask & flag) != 0; }

void FrittoProfile::AddTutorialFlag(TutorialFlag flag) {
    mTutorialMask |= flag;
    mDirty = true;
}

void FrittoProfile::ResetTutorial() {
    mNeedRightClickTut = false;
    mNoUseFBCount = 0;
    mTutorialMask = 0;
}

void FrittoProfile::SetNeedRightClickTut(bool need) {
    if (mNeedRightClickTut == need)
        return;
    mNeedRightClickTut = need;
    mDirty = true;
}

void FrittoProfile::SetNoUseFBCount(int count) {
    if (mNoUseFBCount == count)
        return;
    mNoUseFBCount = count;
    mDirty = true;
}

void FrittoProfile::SetShuffleSongs(bool shuffle) {
    if (mShuffleSongs == shuffle)
        return;
    mShuffleSongs = shuffle;
    mDirty = true;
}

// Returns whether the set changed, as Insert or Erase report it; excluding an already excluded
// song returns false.
bool FrittoProfile::SetJukeboxExclude(int song, bool exclude) {
    const bool changed = exclude ? mJukeboxExclusions.Insert(song) : mJukeboxExclusions.Erase(song);
    if (changed)
        mDirty = true;
    return changed;
}

// During a mode run the pick goes to the mode list. Either list is grown with zeros up to level,
// so level 3 on picks [a, b] gives [a, b, 0, id].
void FrittoProfile::ChooseItem(int id, int level) {
    if (level < 0)
        return;
    std::vector<uint8_t>& picks = mModeChoicesActive ? mModeItemChoices : mStoryItemChoices;
    GrowTo(picks, level, uint8_t(0));
    // The file keeps one byte per pick: the catalogue stays within 256 ids.
    picks[level] = static_cast<uint8_t>(id);
    // A mode run's picks are not saved, so they leave a pending save as it was.
    if (!mModeChoicesActive)
        mDirty = true;
}

// Reads story picks only, even during a mode run; -1 means no pick is stored for that level.
int FrittoProfile::GetItemChoice(int level) const {
    return InRange(mStoryItemChoices, level) ? mStoryItemChoices[level] : -1;
}

// Copies the first n story picks, with n clamped to the stored count (8 asked of 5 copies 5), and
// sends later ChooseItem calls to the mode list.
void FrittoProfile::CopyItemChooseToMode(int n) {
    n = std::clamp(n, 0, static_cast<int>(mStoryItemChoices.size()));
    mModeItemChoices.assign(mStoryItemChoices.begin(), mStoryItemChoices.begin() + n);
    mModeChoicesActive = true;
}

void FrittoProfile::ClearItemChoose() { mStoryItemChoices.clear(); }

} // namespace Tolo
