/*
 * Keeps the player's profile data and the rules for changing it. Story operations go through
 * CurStory, so the same calls read or write the normal or expert story by mCurStory. Per-level
 * lists grow when a level is first written and are cut back by ResetProgressToLevel. Setters of
 * saved data set mDirty, mostly only on a real change. Reset returns the saved data to defaults
 * while keeping list sizes.
 */
#include "game/app/FrittoProfile.h"

#include "game/app/FrittoProfileHelpers.h"

#include <algorithm>

namespace Tolo {

using namespace FrittoProfileHelpers;

namespace {

// Zeroes every entry and grows to size, never shrinking: a list of 25 with size 21 stays 25 long,
// all zero.
void ZeroAtLeast(std::vector<int>& list, size_t size) {
    std::fill(list.begin(), list.end(), 0);
    if (list.size() < size)
        list.resize(size, 0);
}

} // namespace

// Assigning a fresh StoryInfo restores every member's default and empties the per-level lists.
void FrittoProfile::StoryInfo::Reset() {
    *this = StoryInfo();
}

void FrittoProfile::StoryInfo::SetCurMaxLevel(int level) {
    // Reaching level 120 marks the story completed; this method never clears the flag.
    if (level >= kNumStoryLevels)
        mCompleted = true;
    mCurLevel = level;
    mMaxLevel = std::max(mMaxLevel, level);
}

void FrittoProfile::StoryInfo::ResetProgressToLevel(int level) {
    if (mCurLevel > 0 && level == 0)
        ++mStoryId; // a new playthrough, told apart in the high scores
    else if (level >= kNumStoryLevels)
        mCompleted = true;
    mCurLevel = level;
    mMaxLevel = std::max(mMaxLevel, level);
    mTipMeterFullLevel = -1;
    // Level 3 keeps entries 0..3, and level -1 or below keeps none; resizing pads only lists that
    // were shorter.
    const size_t kept = static_cast<size_t>(std::max(level + 1, 0));
    mLevelMoney.resize(kept, 0);
    mLevelService.resize(kept, 0.0f);
    mExpert.resize(kept, false);
    // The total is rebuilt from the levels kept; mMaxMoney is not lowered.
    mMoney = ClampedSum(mLevelMoney);
}

FrittoProfile::FrittoProfile()
    : mCurStory(0), mPlayLevel(-1), mModeChoicesActive(false), mModesUnlockedShown(false), mExpertUnlockedShown(false),
      mFBHintDogBag(false), mFBHintAnnoying(false), mStaticBackground(false), mNeedRightClickTut(false),
      mNoUseFBCount(0), mTutorialMask(0), mBestChallengeScore(), mRelaxCustomers(), mRelaxMoney(), mRelaxRounds(),
      mRelaxTime(), mRelaxRestaurant(0), mRelaxOption(kDefaultRelaxOption), mRelaxCheckOption(false),
      mTotalCustomersServed(0), mShuffleSongs(false), mNextResultsTip(0) {
    // Reset sizes the statistics.
    FrittoProfile::Reset();
}

FrittoProfile::~FrittoProfile() = default;

Profile* FrittoProfile::Factory() {
    return new FrittoProfile();
}

int FrittoProfile::GetCurVersion() { return kCurVersion; }

void FrittoProfile::Reset() {
    for (StoryInfo& story : mStories)
        story.Reset();
    mCurStory = 0;
    mPlayLevel = -1;
    mModeChoicesActive = false;
    mModesUnlockedShown = false;
    mExpertUnlockedShown = false;
    mFBHintDogBag = false;
    mFBHintAnnoying = false;
    mStaticBackground = false;
    mNeedRightClickTut = false;
    mNoUseFBCount = 0;
    mTutorialMask = 0;
    for (int i = 0; i < kNumModeLevels; i++) {
        mBestChallengeScore[i] = 0;
        mRelaxCustomers[i] = 0;
        mRelaxMoney[i] = 0;
        mRelaxRounds[i] = 0;
        mRelaxTime[i] = 0;
    }
    mTotalCustomersServed = 0;
    mNextResultsTip = 0;
    mRelaxRestaurant = 0;
    mRelaxCheckOption = false;
    mRelaxOption = kDefaultRelaxOption;
    // The statistics keep their sizes, as a file may have held longer lists; a read that
    // broke off may have left one shorter than the game's tables, which it grows back to.
    ZeroAtLeast(mItemsServed, ItemType_Count);
    for (std::vector<int>& stars : mCustomerService)
        ZeroAtLeast(stars, kNumCustomerKinds);
    ZeroAtLeast(mChallengeService5Star, kNumCustomerKinds);
    ZeroAtLeast(mCustomersServed, kNumCustomerKinds);
    mStoryItemChoices.clear();
    mTrophies.clear();
    mJukeboxExclusions.clear();
    mShuffleSongs = false;
    // The mode picks and the mode run state belong to a run in progress and stay.
}

void FrittoProfile::DebugReset(bool full) {
    mDirty = true;
    if (full) {
        Reset();
        return;
    }
    // The partial reset keeps each story's highest level, best money, completion and playthrough
    // number.
    mPlayLevel = -1;
    for (StoryInfo& story : mStories) {
        story.mCurLevel = 0;
        story.mMoney = 0;
        story.mTipMeterFullLevel = -1;
        story.mLevelMoney.clear();
        story.mLevelService.clear();
        story.mExpert.clear();
    }
    mStoryItemChoices.clear();
    mStaticBackground = false;
    mTutorialMask = 0;
    mNeedRightClickTut = false;
    mNoUseFBCount = 0;
    mFBHintDogBag = false;
    mFBHintAnnoying = false;
}

const FrittoProfile::StoryInfo& FrittoProfile::CurStory() const {
    // Any mCurStory other than 1 selects story 0, so the index stays in the array.
    return mStories[mCurStory == 1 ? 1 : 0];
}

FrittoProfile::StoryInfo& FrittoProfile::CurStory() { return mStories[mCurStory == 1 ? 1 : 0]; }

int FrittoProfile::GetStoryId() const { return CurStory().mStoryId; }

int FrittoProfile::GetCurMaxLevel() const {
    // Returns the current level, not the highest; GetMaxLevel gives that.
    return CurStory().mCurLevel;
}

int FrittoProfile::GetMaxLevel() const {
    return CurStory().mMaxLevel;
}

bool FrittoProfile::GameCompleted() const {
    return CurStory().mCompleted;
}

int FrittoProfile::GetMoneyTotal() const { return CurStory().mMoney; }

int FrittoProfile::GetMaxMoneyTotal() const {
    return CurStory().mMaxMoney;
}

int FrittoProfile::GetTipMeterFullLevel() const { return CurStory().mTipMeterFullLevel; }

bool FrittoProfile::GetShowStory() const { return CurStory().mShowStory; }

void FrittoProfile::SetTipMeterFullLevel(int level) {
    StoryInfo& story = CurStory();
    // The dirty flag is set only on a change.
    if (story.mTipMeterFullLevel == level)
        return;
    story.mTipMeterFullLevel = level;
    mDirty = true;
}

void FrittoProfile::SetShowStory(bool show) {
    StoryInfo& story = CurStory();
    if (story.mShowStory == show)
        return;
    story.mShowStory = show;
    mDirty = true;
}

void FrittoProfile::SetCurMaxLevel(int level) {
    CurStory().SetCurMaxLevel(level);
    mDirty = true;
}

int FrittoProfile::GetLevelMoney(int level) const {
    const StoryInfo& story = CurStory();
    return InRange(story.mLevelMoney, level) ? story.mLevelMoney[level] : 0;
}

int FrittoProfile::GetMoneyTotalUpTo(int n) const {
    const std::vector<int>& money = CurStory().mLevelMoney;
    // Levels past the list count as 0: n = 4 with three entries sums those three.
    const int count = std::min(n + 1, static_cast<int>(money.size()));
    return ClampedSum(money, count);
}

int FrittoProfile::SetLevelMoney(int level, int money) {
    if (level < 0)
        return 0;
    StoryInfo& story = CurStory();
    GrowTo(story.mLevelMoney, level, 0);
    int& best = story.mLevelMoney[level];
    // Best 150 and money 200: a gain of 50 is added to the story total and mMaxMoney follows.
    // Money 120 changes nothing and returns 0.
    if (best >= money)
        return 0;
    const int gain = ClampToInt(static_cast<int64_t>(money) - best);
    best = money;
    story.mMoney = ClampToInt(static_cast<int64_t>(story.mMoney) + gain);
    mDirty = true;
    story.mMaxMoney = std::max(story.mMaxMoney, story.mMoney);
    return gain;
}

float FrittoProfile::GetLevelService(int level) const {
    const StoryInfo& story = CurStory();
    return InRange(story.mLevelService, level) ? story.mLevelService[level] : 0.0f;
}

void FrittoProfile::SetLevelService(int level, float service) {
    if (level < 0)
        return;
    StoryInfo& story = CurStory();
    GrowTo(story.mLevelService, level, 0.0f);
    // Only a better rating is stored and marks the profile dirty.
    if (service > story.mLevelService[level]) {
        story.mLevelService[level] = service;
        mDirty = true;
    }
}

void FrittoProfile::DebugSetLevelService(int level, float service) {
    if (level < 0)
        return;
    StoryInfo& story = CurStory();
    GrowTo(story.mLevelService, level, 0.0f);
    // Overwrites even with a lower rating, and does not set mDirty.
    story.mLevelService[level] = service;
}

float FrittoProfile::GetTotalAverageService() const {
    const std::vector<float>& service = CurStory().mLevelService;
    if (service.empty())
        return 0.0f;
    float sum = 0.0f;
    for (float rating : service)
        sum += rating;
    // Unplayed levels padded with 0 count in the mean: ratings 4, 0, 5 give 3.
    return sum / static_cast<float>(service.size());
}

bool FrittoProfile::GotExpert(int level) const {
    const StoryInfo& story = CurStory();
    return InRange(story.mExpert, level) && story.mExpert[level];
}

void FrittoProfile::SetGotExpert(int level) {
    if (level < 0)
        return;
    StoryInfo& story = CurStory();
    GrowTo(story.mExpert, level, false);
    // Dirty only the first time the level is marked.
    if (!story.mExpert[level]) {
        story.mExpert[level] = true;
        mDirty = true;
    }
}

bool FrittoProfile::IsOnMaxLevel() const { return mPlayLevel < 0 || mPlayLevel == CurStory().mCurLevel; }

void FrittoProfile::ResetProgressToPlayLevel() {
    CurStory().ResetProgressToLevel(mPlayLevel);
    if (mCurStory == 0)
        mStoryItemChoices.resize(static_cast<size_t>(std::max(mPlayLevel + 1, 0)), 0);
}

} // namespace Tolo
