/*
 * Checks FrittoProfile's player record: counts of items and customers served, story and mode item
 * picks, trophies and tutorial flags, money and service per level with running totals, story
 * restarts, relax records and the resets. Each test builds a fresh profile and reads its public
 * lists and fields directly, beside the getters. Reads outside a stored list answer 0, -1 or false
 * instead of failing. The mDirty mark is checked throughout: setters raise it only when a value
 * really changes, and some calls never raise it. Table-driven tests name each case, so a failure
 * points at one call.
 */
#include "game/app/FrittoProfile.h"

#include "game/items/GroupItem.h"
#include "game/items/Item.h"
#include "game/items/SandwichSnackFryItems.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

using namespace Tolo;

// Index 263 can be written directly, so the default served list reaches at least that far. Both
// 264 and -1 read 0, and the other reads answer -1, false or 0 on a fresh profile.
TEST(FrittoProfileTest, ReadsOutsideTheStoredListsGiveTheEmptyAnswer) {
    FrittoProfile profile;
    profile.mItemsServed[263] = 4;
    EXPECT_EQ(4, profile.GetItemsServed(static_cast<ItemType>(263)));
    EXPECT_EQ(0, profile.GetItemsServed(static_cast<ItemType>(264)));
    EXPECT_EQ(0, profile.GetItemsServed(static_cast<ItemType>(-1)));
    EXPECT_EQ(-1, profile.GetItemChoice(0));
    EXPECT_EQ(-1, profile.GetItemChoice(-1));
    EXPECT_FALSE(profile.GotExpert(0));
    EXPECT_EQ(0.0f, profile.GetLevelService(-1));
    EXPECT_FALSE(profile.HasTrophy(-1));
    EXPECT_EQ(0, profile.GetBestChallengeScore(0));
    EXPECT_EQ(0, profile.GetBestChallengeScore(9));
    EXPECT_EQ(-1, profile.mPlayLevel);
    EXPECT_EQ(3, profile.mRelaxOption);
    EXPECT_EQ(-1, profile.mModeState.mTreatsLeft);
}

// Kinds are indexes 0..20, or portrait ids 311 + index, and stars run 0..5. Kind -1000 sums all
// kinds at that star count: 3 + 4 = 7, and adding the Challenge five-star counts 10 + 20 gives 37.
// Stars 6, stars -1, kind 21 and portrait 2 all answer 0.
TEST(FrittoProfileTest, CustomerServiceCountsByIndexOrPortraitAndAddsChallengeFiveStars) {
    FrittoProfile profile;
    profile.mCustomerService[5][2] = 3;
    profile.mCustomerService[5][20] = 4;
    profile.mCustomerService[4][2] = 100;
    profile.mChallengeService5Star[2] = 10;
    profile.mChallengeService5Star[7] = 20;
    const struct {
        int mKind, mStars;
        bool mIsIndex, mAddChallenge;
        int mExpected;
    } cases[] = {
        {2, 5, true, false, 3},
        {313, 5, false, false, 3}, // portrait id 311 + 2
        {2, 5, true, true, 13},
        {2, 4, true, true, 100}, // Challenge counts only five stars
        {-1000, 5, true, false, 7},
        {-1000, 5, true, true, 37},
        {2, 6, true, true, 0},
        {2, -1, true, true, 0},
        {21, 5, true, true, 0},
        {2, 5, false, true, 0}, // portrait id 2 is no kind
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mExpected, profile.GetCustomerService(c.mKind, c.mStars, c.mIsIndex, c.mAddChallenge))
            << "kind " << c.mKind << ", " << c.mStars << " stars";
}

// ChooseItem(item, slot) grows the list with zeros up to the slot and marks the profile changed.
// Once CopyItemChooseToMode runs, picks go to the mode list instead, which grows the same way
// without raising mDirty.
TEST(FrittoProfileTest, PicksGrowTheActiveListAndOnlyStoryPicksMarkTheProfileChanged) {
    FrittoProfile profile;
    profile.ChooseItem(9, 2);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 9}), profile.mStoryItemChoices);
    EXPECT_EQ(0, profile.GetItemChoice(1));
    EXPECT_EQ(9, profile.GetItemChoice(2));
    EXPECT_TRUE(profile.mDirty);

    profile.mDirty = false;
    profile.CopyItemChooseToMode(5); // clamped to the three story picks
    EXPECT_TRUE(profile.mModeChoicesActive);
    EXPECT_EQ(profile.mStoryItemChoices, profile.mModeItemChoices);
    profile.ChooseItem(4, 4);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 9, 0, 4}), profile.mModeItemChoices);
    EXPECT_EQ(3u, profile.mStoryItemChoices.size());
    EXPECT_FALSE(profile.mDirty);

    // A reset forgets the story picks but not a mode run in progress.
    profile.Reset();
    EXPECT_TRUE(profile.mStoryItemChoices.empty());
    EXPECT_EQ(5u, profile.mModeItemChoices.size());
}

// AwardTrophy is true only for a new trophy. Removing one not held, or out of range, changes
// nothing, and trophies never raise mDirty.
TEST(FrittoProfileTest, TrophiesAndTutorialFlags) {
    FrittoProfile profile;
    EXPECT_TRUE(profile.AwardTrophy(5));
    EXPECT_FALSE(profile.AwardTrophy(5));
    EXPECT_TRUE(profile.HasTrophy(5));
    EXPECT_FALSE(profile.HasTrophy(4));
    EXPECT_FALSE(profile.AwardTrophy(-1));
    profile.RemoveTrophy(5);
    profile.RemoveTrophy(50);
    EXPECT_FALSE(profile.HasTrophy(5));
    EXPECT_FALSE(profile.mDirty); // trophies are not saved

    profile.AddTutorialFlag(TUTORIAL_OVEN);
    EXPECT_TRUE(profile.mDirty);
    EXPECT_TRUE(profile.HasDoneTutorial(TUTORIAL_OVEN));
    EXPECT_FALSE(profile.HasDoneTutorial(TUTORIAL_TOASTER));
    // True with only the oven done, so any matching bit of the mask answers true.
    EXPECT_TRUE(profile.HasDoneTutorial(TutorialFlag(TUTORIAL_OVEN | TUTORIAL_TOASTER)));

    profile.mDirty = false;
    profile.SetNoUseFBCount(0); // unchanged
    profile.SetNeedRightClickTut(false);
    EXPECT_FALSE(profile.mDirty);
    profile.SetNoUseFBCount(2);
    EXPECT_TRUE(profile.mDirty);
}

TEST(FrittoProfileTest, LevelMoneyKeepsTheBestAndRaisesTheTotals) {
    FrittoProfile profile;
    EXPECT_EQ(300, profile.SetLevelMoney(5, 300));
    const FrittoProfile::StoryInfo& story = profile.mStories[0];
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 300}), story.mLevelMoney);
    EXPECT_EQ(300, profile.GetMoneyTotal());
    EXPECT_EQ(300, profile.GetMaxMoneyTotal());
    EXPECT_TRUE(profile.mDirty);

    profile.mDirty = false;
    EXPECT_EQ(0, profile.SetLevelMoney(5, 200));
    EXPECT_EQ(300, story.mLevelMoney[5]);
    EXPECT_EQ(300, profile.GetMoneyTotal());
    EXPECT_FALSE(profile.mDirty);

    EXPECT_EQ(50, profile.SetLevelMoney(5, 350));
    EXPECT_EQ(40, profile.SetLevelMoney(2, 40));
    EXPECT_EQ(390, profile.GetMoneyTotal());
    EXPECT_EQ(40, profile.GetMoneyTotalUpTo(4));
    EXPECT_EQ(390, profile.GetMoneyTotalUpTo(500));
    EXPECT_EQ(0, profile.GetMoneyTotalUpTo(-1));
    EXPECT_EQ(350, profile.GetLevelMoney(5));
    EXPECT_EQ(0, profile.GetLevelMoney(6));
    EXPECT_EQ(0, profile.GetLevelMoney(-1));
    EXPECT_EQ(0, profile.mStories[1].mMoney) << "the expert story is another record";
}

// Each entry keeps levels 0..toLevel, and money becomes their sum. From level 7 back to 0 the
// story id rises 3 to 4, a new playthrough, while from 0 it stays. Back to 3 keeps four tens, 40;
// level 120 grows the lists to 121 entries, sums all eight tens to 80, raises the max level and
// completes the story. The tip level always resets to -1, and the max money stays 999.
TEST(FrittoProfileTest, RestartingAStoryAtALevel) {
    const struct {
        int mFromLevel;
        int mToLevel;
        int mStoryId;
        int mMoney;
        size_t mKept;
        bool mCompleted;
    } cases[] = {
        {7, 0, 4, 10, 1, false},   // a new playthrough
        {0, 0, 3, 10, 1, false},   // nothing played yet: the same playthrough
        {7, 3, 3, 40, 4, false},   // back to a level: records above it dropped
        {7, 120, 3, 80, 121, true} // beyond the last level finishes the story
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.mFromLevel) + " to " + std::to_string(c.mToLevel));
        FrittoProfile::StoryInfo story;
        story.mStoryId = 3;
        story.mCurLevel = c.mFromLevel;
        story.mMaxLevel = 9;
        story.mMaxMoney = 999;
        story.mTipMeterFullLevel = 4;
        story.mLevelMoney = {10, 10, 10, 10, 10, 10, 10, 10};
        story.mLevelService = {1.0f, 2.0f};
        story.mExpert = {true};
        story.ResetProgressToLevel(c.mToLevel);
        EXPECT_EQ(c.mStoryId, story.mStoryId);
        EXPECT_EQ(c.mToLevel, story.mCurLevel);
        EXPECT_EQ(std::max(9, c.mToLevel), story.mMaxLevel);
        EXPECT_EQ(-1, story.mTipMeterFullLevel);
        EXPECT_EQ(c.mKept, story.mLevelMoney.size());
        EXPECT_EQ(c.mKept, story.mLevelService.size());
        EXPECT_EQ(c.mKept, story.mExpert.size());
        EXPECT_EQ(c.mMoney, story.mMoney);
        EXPECT_EQ(999, story.mMaxMoney);
        EXPECT_EQ(c.mCompleted, story.mCompleted);
    }
}

// The current level becomes mPlayLevel, 2. Only story 0 cuts its picks to 3 entries, levels 0..2;
// story 1 keeps all 5.
TEST(FrittoProfileTest, RestartingAtThePlayLevelCutsTheStoryPicksOnlyInTheNormalStory) {
    for (int story : {0, 1}) {
        FrittoProfile profile;
        profile.mCurStory = story;
        profile.mStoryItemChoices = {1, 2, 3, 4, 5};
        profile.mStories[story].mCurLevel = 6;
        profile.mPlayLevel = 2;
        EXPECT_FALSE(profile.IsOnMaxLevel());
        profile.ResetProgressToPlayLevel();
        EXPECT_TRUE(profile.IsOnMaxLevel());
        EXPECT_EQ(2, profile.GetCurMaxLevel());
        EXPECT_EQ(story == 0 ? 3u : 5u, profile.mStoryItemChoices.size()) << "story " << story;
    }
}

TEST(FrittoProfileTest, SettersMarkTheProfileChangedOnlyWhenSomethingChanged) {
    using Op = std::function<void(FrittoProfile&)>;
    // Every case starts from service 1.0 on level 2 and a cleared mark. Worse service, debug
    // service, out-of-range customer kind or stars, trophies and an unchanged tutorial leave it
    // clear. An out-of-range served type or customer still raises it.
    const struct {
        const char* mName;
        Op mOp;
        bool mDirty;
    } cases[] = {
        {"same tip level", [](FrittoProfile& p) { p.SetTipMeterFullLevel(-1); }, false},
        {"new tip level", [](FrittoProfile& p) { p.SetTipMeterFullLevel(3); }, true},
        {"same show story", [](FrittoProfile& p) { p.SetShowStory(false); }, false},
        {"show story", [](FrittoProfile& p) { p.SetShowStory(true); }, true},
        {"current level", [](FrittoProfile& p) { p.SetCurMaxLevel(0); }, true},
        {"worse service", [](FrittoProfile& p) { p.SetLevelService(2, 0.0f); }, false},
        {"better service", [](FrittoProfile& p) { p.SetLevelService(2, 1.5f); }, true},
        {"debug service", [](FrittoProfile& p) { p.DebugSetLevelService(2, 9.0f); }, false},
        {"expert goal", [](FrittoProfile& p) { p.SetGotExpert(4); }, true},
        {"low Challenge score", [](FrittoProfile& p) { p.CheckChallengeScore(1, -1); }, false},
        {"Challenge stage 0", [](FrittoProfile& p) { p.CheckChallengeScore(0, 100); }, false},
        {"Challenge score", [](FrittoProfile& p) { p.CheckChallengeScore(8, 0); }, true},
        {"served type out of range", [](FrittoProfile& p) { p.IncItemsServedType(ItemType(264)); }, true},
        {"kind out of range", [](FrittoProfile& p) { p.IncCustomerService(21, 5); }, false},
        {"stars out of range", [](FrittoProfile& p) { p.IncCustomerService(0, 6); }, false},
        {"Challenge kind out of range", [](FrittoProfile& p) { p.IncChallengeService5Star(-1); }, false},
        {"customer out of range", [](FrittoProfile& p) { p.IncTotalCustomersServed(99); }, true},
        {"same shuffle", [](FrittoProfile& p) { p.SetShuffleSongs(false); }, false},
        {"shuffle", [](FrittoProfile& p) { p.SetShuffleSongs(true); }, true},
        {"song not excluded", [](FrittoProfile& p) { p.SetJukeboxExclude(4, false); }, false},
        {"song excluded", [](FrittoProfile& p) { p.SetJukeboxExclude(4, true); }, true},
        {"tutorial reset", [](FrittoProfile& p) { p.ResetTutorial(); }, false},
        {"trophy", [](FrittoProfile& p) { p.AwardTrophy(2); }, false},
        {"debug reset", [](FrittoProfile& p) { p.DebugReset(false); }, true},
    };
    for (const auto& c : cases) {
        FrittoProfile profile;
        profile.SetLevelService(2, 1.0f);
        profile.mDirty = false;
        c.mOp(profile);
        EXPECT_EQ(c.mDirty, profile.mDirty) << c.mName;
    }
}

// The best service is kept, 3 over the later 2, and level -1 is ignored. The average runs over the
// stored levels: (0 + 3) / 2 = 1.5. GetMaxLevel keeps 120 after the current max level drops to 3.
TEST(FrittoProfileTest, ServiceRatingsAndExpertGoals) {
    FrittoProfile profile;
    EXPECT_EQ(0.0f, profile.GetTotalAverageService());
    profile.SetLevelService(1, 3.0f);
    profile.SetLevelService(1, 2.0f);
    profile.SetLevelService(-1, 5.0f);
    EXPECT_EQ((std::vector<float>{0.0f, 3.0f}), profile.mStories[0].mLevelService);
    EXPECT_FLOAT_EQ(1.5f, profile.GetTotalAverageService());
    profile.SetGotExpert(2);
    profile.mDirty = false;
    profile.SetGotExpert(2);
    EXPECT_FALSE(profile.mDirty);
    EXPECT_TRUE(profile.GotExpert(2));
    EXPECT_FALSE(profile.GotExpert(1));
    profile.SetCurMaxLevel(120);
    EXPECT_TRUE(profile.GameCompleted());
    EXPECT_EQ(120, profile.GetMaxLevel());
    profile.SetCurMaxLevel(3);
    EXPECT_EQ(120, profile.GetMaxLevel());
    EXPECT_EQ(3, profile.GetCurMaxLevel());
}

TEST(FrittoProfileTest, RelaxRecordsUseTheFirstSlotAndMoneyStaysWithinRange) {
    const struct {
        int mStart;
        int mAdd;
        int mExpected;
    } cases[] = {
        {10, -20, 0}, {2147483600, 100, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, {0, INT_MIN, 0}, {100, 50, 150},
    };
    for (const auto& c : cases) {
        FrittoProfile profile;
        profile.mRelaxMoney[0] = c.mStart;
        profile.AddRelaxMoney(5, c.mAdd);
        EXPECT_EQ(c.mExpected, profile.GetRelaxMoney(3)) << c.mStart << " + " << c.mAdd;
        EXPECT_EQ(0, profile.mRelaxMoney[5]);
        EXPECT_TRUE(profile.mDirty);
    }
    FrittoProfile profile;
    profile.AddRelaxCustomer(7);
    profile.IncRelaxRound(2, 1500);
    profile.IncRelaxRound(2, 500);
    EXPECT_EQ(1, profile.GetTotalRelaxCustomers());
    EXPECT_EQ(2, profile.GetRelaxRound(6));
    EXPECT_EQ(2000, profile.GetTotalRelaxTime());
    EXPECT_EQ(0, profile.mRelaxRounds[2]);
}

// A served item counts its type and, when set, its display type, so type 5 gets 2 and type 9 gets
// 1.
TEST(FrittoProfileTest, ServedCountsByTypeAndKind) {
    FrittoProfile profile;
    Item item(ItemType(5));
    item.SetDisplayType(ItemType(9));
    profile.IncItemsServed(&item);
    Item plain(ItemType(5));
    profile.IncItemsServed(&plain);
    EXPECT_EQ(2, profile.GetItemsServed(ItemType(5)));
    EXPECT_EQ(1, profile.GetItemsServed(ItemType(9)));

    // Kind 20 is counted by index and by portrait 331 (311 + 20). Kind 21 adds only to the total,
    // 2.
    profile.IncTotalCustomersServed(20);
    profile.IncTotalCustomersServed(21);
    EXPECT_EQ(2, profile.mTotalCustomersServed);
    EXPECT_EQ(1, profile.GetCustomersServed(20, true));
    EXPECT_EQ(1, profile.GetCustomersServed(331, false));
    EXPECT_EQ(0, profile.GetCustomersServed(21, true));
    profile.IncCustomerService(3, 0);
    profile.IncChallengeService5Star(3);
    // Zero stars get no Challenge count, so the answer is 1. Portrait 314 is kind 3: its five-star
    // count 0 plus the Challenge 1 also gives 1.
    EXPECT_EQ(1, profile.GetCustomerService(3, 0, true, true));
    EXPECT_EQ(1, profile.GetCustomerService(314, 5, false, true));
}

// A dish counts itself and then each of its parts, a part's display type too, down through a
// dish held as a part.
TEST(FrittoProfileTest, ServedDishCountsItsPartsInTurn) {
    // Expected counts: Sandwich 1, BottomBun 2 (one direct, one inside the group), Cheese and
    // CheeseMelt 1 each, the group 1, TopBun 0.
    SandwichItem sandwich;
    sandwich.mItems.push_back(new Item(BottomBun));
    Item* cheese = new Item(Cheese);
    cheese->SetDisplayType(CheeseMelt);
    sandwich.mItems.push_back(cheese);
    GroupItem* inner = new GroupItem();
    inner->mItems.push_back(new Item(BottomBun));
    sandwich.mItems.push_back(inner);

    FrittoProfile profile;
    profile.mDirty = false;
    profile.IncItemsServed(&sandwich);
    EXPECT_TRUE(profile.mDirty);
    EXPECT_EQ(1, profile.GetItemsServed(Sandwich));
    EXPECT_EQ(2, profile.GetItemsServed(BottomBun));
    EXPECT_EQ(1, profile.GetItemsServed(Cheese));
    EXPECT_EQ(1, profile.GetItemsServed(CheeseMelt));
    EXPECT_EQ(1, profile.GetItemsServed(ItemType_Group));
    EXPECT_EQ(0, profile.GetItemsServed(TopBun));
}

// Reset zeroes money and served counts but keeps a longer served list at its size. It keeps the
// mode round and treats, and switches mode picks off. It marks the profile changed only when
// something was reset: a second Reset leaves mDirty false.
TEST(FrittoProfileTest, ResetLeavesTheChangedMarkAndTheRunInProgress) {
    FrittoProfile profile;
    profile.SetLevelMoney(3, 100);
    profile.mModeState.mRound = 4;
    profile.mModeState.mTreatsLeft = 2;
    profile.mModeChoicesActive = true;
    profile.mItemsServed.resize(300, 1);
    profile.Reset();
    EXPECT_TRUE(profile.mDirty);
    EXPECT_EQ(4, profile.mModeState.mRound);
    EXPECT_EQ(2, profile.mModeState.mTreatsLeft);
    EXPECT_FALSE(profile.mModeChoicesActive);
    EXPECT_EQ(0, profile.GetMoneyTotal());
    EXPECT_EQ(300u, profile.mItemsServed.size()) << "a longer list read from a file keeps its size";
    EXPECT_EQ(0, profile.mItemsServed[299]);

    profile.mDirty = false;
    profile.Reset();
    EXPECT_FALSE(profile.mDirty);
    // ClearModeState puts the round back to 0 and the treats to -1.
    profile.ClearModeState();
    EXPECT_EQ(0, profile.mModeState.mRound);
    EXPECT_EQ(-1, profile.mModeState.mTreatsLeft);
}

// A mode pick leaves mDirty as it was, so a save already pending is not lost.
TEST(FrittoProfileTest, APendingSaveStaysPendingThroughAModeRunsPicks) {
    FrittoProfile profile;
    profile.CopyItemChooseToMode(0);
    profile.mDirty = true;
    profile.ChooseItem(3, 0);
    EXPECT_TRUE(profile.mDirty);
    EXPECT_EQ((std::vector<uint8_t>{3}), profile.mModeItemChoices);
}

// DebugReset(false) clears each story's level, money and level money. It keeps the story id, max
// level, max money and show flag, and clears the picks, tutorial mask and hint flag. Challenge
// bests are cleared only by DebugReset(true), which also resets the story id to 0.
TEST(FrittoProfileTest, DebugResetForgetsProgressButKeepsPlaythroughsAndRecords) {
    FrittoProfile profile;
    for (int story : {0, 1}) {
        profile.mCurStory = story;
        profile.SetLevelMoney(4, 100);
        profile.SetCurMaxLevel(5);
        profile.mStories[story].mStoryId = 2;
        profile.mStories[story].mShowStory = true;
    }
    profile.mStoryItemChoices = {1};
    profile.mTutorialMask = 3;
    profile.mFBHintDogBag = true;
    profile.mBestChallengeScore[0] = 50;
    profile.DebugReset(false);
    for (const FrittoProfile::StoryInfo& story : profile.mStories) {
        EXPECT_EQ(0, story.mCurLevel);
        EXPECT_EQ(0, story.mMoney);
        EXPECT_TRUE(story.mLevelMoney.empty());
        EXPECT_EQ(2, story.mStoryId);
        EXPECT_EQ(5, story.mMaxLevel);
        EXPECT_EQ(100, story.mMaxMoney);
        EXPECT_TRUE(story.mShowStory);
    }
    EXPECT_TRUE(profile.mStoryItemChoices.empty());
    EXPECT_EQ(0, profile.mTutorialMask);
    EXPECT_FALSE(profile.mFBHintDogBag);
    EXPECT_EQ(50, profile.mBestChallengeScore[0]);

    profile.DebugReset(true);
    EXPECT_EQ(0, profile.mBestChallengeScore[0]);
    EXPECT_EQ(0, profile.mStories[0].mStoryId);
}
