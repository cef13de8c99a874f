// The game's player profile: progress through the two stories, Challenge and Relax records,
// statistics, trophies, unlocked menu items, tutorial progress and a mode run in progress.
#pragma once

#include "core/VectorSet.h"
#include "game/items/ItemType.h"
#include "game/levels/TutorialFlag.h"
#include "ui/profiles/Profile.h"

#include <cstdint>
#include <vector>

namespace Tolo {

class DataSync;
class Item;

class FrittoProfile : public Profile {
public:
    static constexpr int kNumStories = 2; // 0 normal, 1 expert
    static constexpr int kNumStoryLevels = 120;
    static constexpr int kNumModeLevels = 8;
    static constexpr int kNumCustomerKinds = 21;
    static constexpr int kMaxStars = 5;
    // Operations taking a customer kind as a portrait resource id subtract this.
    static constexpr int kFirstPortraitId = 311;
    // As a customer kind: every kind.
    static constexpr int kAllKinds = -1000;
    static constexpr int kNumModeSlots = 4;

    // The progress through one story; level indices are 0-based, and reaching
    // kNumStoryLevels finishes it.
    struct StoryInfo {
        void Reset();
        // Moves the current level, raising the highest one; no dirty flag.
        void SetCurMaxLevel(int level);
        // Restarts the story at a level: the per-level records above it are dropped.
        void ResetProgressToLevel(int level);
        void SyncState(DataSync& sync);

        int mStoryId = 0; // playthrough number
        int mMaxLevel = 0;
        int mCurLevel = 0; // the next one to play
        int mMoney = 0;
        int mMaxMoney = 0;
        int mTipMeterFullLevel = -1;
        bool mCompleted = false;
        bool mShowStory = false;
        std::vector<int> mLevelMoney;
        std::vector<float> mLevelService;
        std::vector<bool> mExpert;
    };

    // A Challenge or Relax run in progress; not saved.
    struct ModeState {
        int mStage = 0;
        int mOption = 0;
        bool mCheckOption = false;
        int mRound = 0;
        int mMoney = 0;
        bool mTipMeterFull = false;
        float mTipMeterFill = 0.0f;
        int mTreatsLeft = -1; // -1: the level has no treat station
        int mSlotClosedTime[kNumModeSlots] = {};
        int mSlotClosedElapsed[kNumModeSlots] = {};
        int mFreezeTicks = 0;
        int mSpeedTicks = 0;
        int mCustomersServed = 0;
        bool mIntroShown = false;
    };

    // The detail version written, and the newest one read; files from kOldestVersion on
    // are read.
    static constexpr int kCurVersion = 109;
    static constexpr int kOldestVersion = 102;

    FrittoProfile();
    ~FrittoProfile() override;

    static Profile* Factory();

    void Reset() override;
    // Throws ZorvException for a version older than kOldestVersion, so that the file is
    // treated as damaged and kept rather than written over.
    void SyncDetails(DataSync& sync) override;
    int GetCurVersion() override;

    // The current story's progress.
    int GetStoryId() const;
    int GetCurMaxLevel() const;
    int GetMaxLevel() const;
    bool GameCompleted() const;
    int GetMoneyTotal() const;
    int GetMaxMoneyTotal() const;
    int GetTipMeterFullLevel() const;
    bool GetShowStory() const;
    void SetTipMeterFullLevel(int level);
    void SetShowStory(bool show);
    void SetCurMaxLevel(int level);
    int GetLevelMoney(int level) const;
    // The money of levels 0..n.
    int GetMoneyTotalUpTo(int n) const;
    // Keeps the better money of a level; returns the gain.
    int SetLevelMoney(int level, int money);
    float GetLevelService(int level) const;
    // Keeps the better rating of a level.
    void SetLevelService(int level, float service);
    void DebugSetLevelService(int level, float service);
    float GetTotalAverageService() const;
    bool GotExpert(int level) const;
    void SetGotExpert(int level);
    // No level chosen, or the chosen one is the one the player is on.
    bool IsOnMaxLevel() const;
    // Restarts the current story at the play level.
    void ResetProgressToPlayLevel();

    // stage 1..8
    int GetBestChallengeScore(int stage) const;
    // Stores a score not below the stage's best; true when stored.
    bool CheckChallengeScore(int stage, int score);
    // Relax keeps one record (slot 0), whatever the level.
    void AddRelaxMoney(int level, int amount);
    void AddRelaxCustomer(int level);
    void IncRelaxRound(int level, int ticks);
    int GetRelaxMoney(int level) const;
    int GetRelaxCustomers(int level) const;
    int GetRelaxRound(int level) const;
    int GetRelaxTime(int level) const;
    int GetTotalRelaxMoney() const;
    int GetTotalRelaxCustomers() const;
    int GetTotalRelaxTime() const;
    void ClearModeState();

    void IncItemsServedType(ItemType type);
    // Counts the item's type and display type, and a dish's parts.
    void IncItemsServed(Item* item);
    int GetItemsServed(ItemType type) const;
    void IncTotalCustomersServed(int kind);
    // A kind served in a lesson: met, so no longer new, but not one of the day's customers.
    void NoteCustomerKindMet(int kind);
    int GetCustomersServed(int kind, bool isIndex) const;
    void IncChallengeService5Star(int kind);
    void IncCustomerService(int kind, int stars);
    // Customers served with the stars, of one kind (by portrait id, or by index with
    // isIndex) or of every kind with kAllKinds; with addChallenge and 5 stars the Challenge
    // five-star services count too.
    int GetCustomerService(int kind, int stars, bool isIndex, bool addChallenge) const;
    int GetChallengeService5Star(int kind, bool isIndex) const;

    // Trophies are worked out afresh from the statistics and never saved.
    bool HasTrophy(int id) const;
    // True when newly awarded.
    bool AwardTrophy(int id);
    void RemoveTrophy(int id);

    bool HasDoneTutorial(TutorialFlag flag) const;
    void AddTutorialFlag(TutorialFlag flag);
    // Forgets the lessons done; no dirty flag.
    void ResetTutorial();
    void SetNeedRightClickTut(bool need);
    void SetNoUseFBCount(int count);
    void SetShuffleSongs(bool shuffle);
    // True when the exclusion set changed.
    bool SetJukeboxExclude(int song, bool exclude);
    // Without full, only the progress and the tutorials are forgotten.
    void DebugReset(bool full);

    // Stores the catalogue id for the level index in the active pick list.
    void ChooseItem(int id, int level);
    // The story pick of the level index; -1 when none.
    int GetItemChoice(int level) const;
    // The mode list becomes the first n story picks and the active one.
    void CopyItemChooseToMode(int n);
    void ClearItemChoose();

    StoryInfo mStories[kNumStories];
    int mCurStory;  // which story the story operations use; not saved
    int mPlayLevel; // the level being played; -1 none; not saved
    bool mModeChoicesActive; // picks go to and come from the mode list; not saved
    bool mModesUnlockedShown;
    bool mExpertUnlockedShown;
    bool mFBHintDogBag;   // the robot hint for the "DogBag" customers is still due
    bool mFBHintAnnoying; // the robot hint for the "Annoying" customers is still due
    bool mStaticBackground;
    bool mNeedRightClickTut;
    int mNoUseFBCount; // levels played in a row without the serving robot
    int mTutorialMask; // the lessons done
    int mBestChallengeScore[kNumModeLevels];
    // Only slot 0 of the Relax arrays is used; the others are carried through the file.
    int mRelaxCustomers[kNumModeLevels];
    int mRelaxMoney[kNumModeLevels];
    int mRelaxRounds[kNumModeLevels];
    int mRelaxTime[kNumModeLevels];
    int mRelaxRestaurant;
    int mRelaxOption; // 0 breakfast, 1 lunch, 2 dinner, 3 a different meal each round
    bool mRelaxCheckOption; // all meals
    std::vector<int> mItemsServed; // one count per item type
    std::vector<int> mCustomerService[kMaxStars + 1]; // per star rating, per customer kind
    std::vector<int> mChallengeService5Star;
    std::vector<int> mCustomersServed;
    int mTotalCustomersServed;
    std::vector<uint8_t> mStoryItemChoices; // saved
    std::vector<uint8_t> mModeItemChoices;  // not saved
    std::vector<bool> mTrophies;            // not saved
    VectorSet<int> mJukeboxExclusions;
    bool mShuffleSongs;
    int mNextResultsTip;
    ModeState mModeState;

private:
    const StoryInfo& CurStory() const;
    StoryInfo& CurStory();
    // The index of a kind given as an index or a portrait id; -1 outside.
    static int KindIndex(int kind, bool isIndex);
};

} // namespace Tolo
