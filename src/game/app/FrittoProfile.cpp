#include "game/app/FrittoProfile.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kDefaultRelaxOption = 3; // a different meal each round

template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

int Sum(const std::vector<int>& list) {
    int sum = 0;
    for (int n : list)
        sum += n;
    return sum;
}
} // namespace

void FrittoProfile::StoryInfo::Reset() {
    *this = StoryInfo();
}

FrittoProfile::FrittoProfile()
    : mCurStory(0), mPlayLevel(-1), mModeChoicesActive(false), mModesUnlockedShown(false),
      mExpertUnlockedShown(false), mFBHintDogBag(false), mFBHintAnnoying(false), mStaticBackground(false),
      mNeedRightClickTut(false), mNoUseFBCount(0), mTutorialMask(0), mBestChallengeScore(), mRelaxCustomers(),
      mRelaxMoney(), mRelaxRounds(), mRelaxTime(), mRelaxRestaurant(0), mRelaxOption(kDefaultRelaxOption),
      mRelaxCheckOption(false), mItemsServed(ItemType_Count), mChallengeService5Star(kNumCustomerKinds),
      mCustomersServed(kNumCustomerKinds), mTotalCustomersServed(0), mShuffleSongs(false), mNextResultsTip(0) {
    for (std::vector<int>& stars : mCustomerService)
        stars.assign(kNumCustomerKinds, 0);
    FrittoProfile::Reset();
}

FrittoProfile::~FrittoProfile() = default;

Profile* FrittoProfile::Factory() {
    return new FrittoProfile();
}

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
    // The statistics keep their sizes: a file may have held longer lists.
    std::fill(mItemsServed.begin(), mItemsServed.end(), 0);
    for (std::vector<int>& stars : mCustomerService)
        std::fill(stars.begin(), stars.end(), 0);
    std::fill(mChallengeService5Star.begin(), mChallengeService5Star.end(), 0);
    std::fill(mCustomersServed.begin(), mCustomersServed.end(), 0);
    mStoryItemChoices.clear();
    mTrophies.clear();
    mJukeboxExclusions.clear();
    mShuffleSongs = false;
    // The mode picks and the mode run state belong to a run in progress and stay.
}

const FrittoProfile::StoryInfo& FrittoProfile::CurStory() const {
    return mStories[mCurStory == 1 ? 1 : 0];
}

int FrittoProfile::GetCurMaxLevel() const {
    return CurStory().mCurLevel;
}

int FrittoProfile::GetMaxLevel() const {
    return CurStory().mMaxLevel;
}

bool FrittoProfile::GameCompleted() const {
    return CurStory().mCompleted;
}

int FrittoProfile::GetMaxMoneyTotal() const {
    return CurStory().mMaxMoney;
}

bool FrittoProfile::GotExpert(int level) const {
    const StoryInfo& story = CurStory();
    return InRange(story.mExpert, level) && story.mExpert[level];
}

float FrittoProfile::GetLevelService(int level) const {
    const StoryInfo& story = CurStory();
    return InRange(story.mLevelService, level) ? story.mLevelService[level] : 0.0f;
}

int FrittoProfile::GetBestChallengeScore(int stage) const {
    return stage >= 1 && stage <= kNumModeLevels ? mBestChallengeScore[stage - 1] : 0;
}

int FrittoProfile::GetRelaxMoney(int) const {
    return mRelaxMoney[0];
}

void FrittoProfile::ClearModeState() {
    mModeState = ModeState();
}

int FrittoProfile::GetItemsServed(ItemType type) const {
    return InRange(mItemsServed, type) ? mItemsServed[type] : 0;
}

int FrittoProfile::KindIndex(int kind, bool isIndex) {
    const int index = isIndex ? kind : kind - kFirstPortraitId;
    return index >= 0 ? index : -1;
}

int FrittoProfile::GetChallengeService5Star(int kind, bool isIndex) const {
    const int index = KindIndex(kind, isIndex);
    return InRange(mChallengeService5Star, index) ? mChallengeService5Star[index] : 0;
}

int FrittoProfile::GetCustomerService(int kind, int stars, bool isIndex, bool addChallenge) const {
    if (stars < 0 || stars > kMaxStars)
        return 0;
    const std::vector<int>& served = mCustomerService[stars];
    const bool withChallenge = addChallenge && stars == kMaxStars;
    if (kind == kAllKinds)
        return Sum(served) + (withChallenge ? Sum(mChallengeService5Star) : 0);
    const int index = KindIndex(kind, isIndex);
    const int count = InRange(served, index) ? served[index] : 0;
    return count + (withChallenge ? GetChallengeService5Star(kind, isIndex) : 0);
}

bool FrittoProfile::HasTrophy(int id) const {
    return InRange(mTrophies, id) && mTrophies[id];
}

bool FrittoProfile::AwardTrophy(int id) {
    if (id < 0)
        return false;
    if (id >= static_cast<int>(mTrophies.size()))
        mTrophies.resize(id + 1, false);
    const bool newly = !mTrophies[id];
    mTrophies[id] = true;
    return newly;
}

void FrittoProfile::RemoveTrophy(int id) {
    if (InRange(mTrophies, id))
        mTrophies[id] = false;
}

bool FrittoProfile::HasDoneTutorial(TutorialFlag flag) const {
    return (mTutorialMask & flag) != 0;
}

void FrittoProfile::AddTutorialFlag(TutorialFlag flag) {
    mTutorialMask |= flag;
    mDirty = true;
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

void FrittoProfile::ChooseItem(int id, int level) {
    if (level < 0)
        return;
    std::vector<uint8_t>& picks = mModeChoicesActive ? mModeItemChoices : mStoryItemChoices;
    if (level >= static_cast<int>(picks.size()))
        picks.resize(level + 1, 0);
    picks[level] = static_cast<uint8_t>(id);
    // A mode run's picks are not saved, so they leave a pending save as it was.
    if (!mModeChoicesActive)
        mDirty = true;
}

int FrittoProfile::GetItemChoice(int level) const {
    return InRange(mStoryItemChoices, level) ? mStoryItemChoices[level] : -1;
}

void FrittoProfile::CopyItemChooseToMode(int n) {
    n = std::clamp(n, 0, static_cast<int>(mStoryItemChoices.size()));
    mModeItemChoices.assign(mStoryItemChoices.begin(), mStoryItemChoices.begin() + n);
    mModeChoicesActive = true;
}

void FrittoProfile::ClearItemChoose() {
    mStoryItemChoices.clear();
}

} // namespace Tolo
