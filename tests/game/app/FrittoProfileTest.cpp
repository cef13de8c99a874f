#include "game/app/FrittoProfile.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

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
    EXPECT_TRUE(profile.HasDoneTutorial(TutorialFlag(TUTORIAL_OVEN | TUTORIAL_TOASTER)));

    profile.mDirty = false;
    profile.SetNoUseFBCount(0); // unchanged
    profile.SetNeedRightClickTut(false);
    EXPECT_FALSE(profile.mDirty);
    profile.SetNoUseFBCount(2);
    EXPECT_TRUE(profile.mDirty);
}
