// The board's money: the level's goals, the award, and what a finished customer adds to the
// money, the player's statistics and the board's texts.
#include "LevelPlayWorld.h"

#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/TutorialMgr2.h"

#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Finished customers are never placed on the board. mKeep holds a SmartPtr to each one, so the raw
// pointers the tests pass around stay valid until the test ends.
class ScoringTest : public LevelPlayWorld {
protected:
    // A customer who has finished with the price, tip and rating, not on the board.
    Customer* Finished(int type, int price, int tip, int rating) {
        Customer* customer = MakeCustomer({SmallCola}, type);
        customer->mPrice = price;
        customer->mTip = tip;
        customer->mTipLevel = rating;
        // This position is what places the money text: x stays 300, and y is 50 above, at 410.
        customer->SetPos(300, 460);
        mKeep.push_back(SmartPtr<Customer>(customer));
        return customer;
    }
    std::vector<SmartPtr<Customer>> mKeep;
};

} // namespace

// A negative setting is a percentage of the queued orders' prices, rounded down to a multiple of
// five. For example, 80 % of 1234 is 987.2, giving 985, and 1 % is 12.34, giving 10. A positive
// setting is used as it is, and 0 stays 0.
TEST_F(ScoringTest, GoalsAreTheSettingOrAPercentageOfTheQueuedOrdersRoundedDownToFive) {
    mRecords[LargeCola].mPrice = 1234;
    const struct {
        int mSetting;
        int mTotal;
        int mGoal;
    } cases[] = {
        {-80, 1234, 985}, // 80 % is 987.2
        {-100, 1234, 1230},
        {-1, 1234, 10},
        {-80, 0, 0},
        {250, 1234, 250},
        {250, 0, 250},
        {0, 1234, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mSetting);
        // Clearing the queue leaves only this case's order in the total.
        mBoard->mCustomerQueue.clear();
        if (c.mTotal > 0)
            Queue(MakeCustomer({LargeCola}));
        Level().mEarningGoal = c.mSetting;
        Level().mExpertGoal = c.mSetting;
        mBoard->CalcEarningGoals();
        EXPECT_EQ(c.mGoal, mBoard->mEarningGoal);
        EXPECT_EQ(c.mGoal, mBoard->mExpertGoal);
    }
    // The price of every queued order adds up: 2 × 10 + 17 and 1234.
    mBoard->mCustomerQueue.clear();
    Queue(MakeCustomer({SmallCola, SmallCola, SmallFries}));
    Queue(MakeCustomer({LargeCola}));
    Level().mEarningGoal = -100;
    Level().mExpertGoal = 40;
    mBoard->CalcEarningGoals();
    // 20 + 17 + 1234 = 1271, which rounds down to 1270. The positive expert setting of 40 is kept.
    EXPECT_EQ(1270, mBoard->mEarningGoal);
    EXPECT_EQ(40, mBoard->mExpertGoal);
}

TEST_F(ScoringTest, TheAwardComesFromMoneyLostCustomersAndRatings) {
    const struct {
        const char* mName;
        int mMoney;
        int mLost;
        std::vector<int> mRatings;
        int mStory;
        int mAward;
    } cases[] = {
        {"short of the goal", 99, 0, {5, 5}, 0, 0},
        {"one lost", 100, 1, {5, 5}, 0, 1},
        {"all perfect", 100, 0, {5, 5, 5}, 0, 3},
        {"nobody finished", 100, 0, {}, 0, 3},
        {"average 4.67", 100, 0, {5, 5, 4}, 0, 2},
        {"average exactly 4", 100, 0, {5, 4, 3}, 0, 2},
        {"average 3.67", 100, 0, {5, 3, 3}, 0, 1},
        {"expert, all at least 4", 100, 0, {5, 4, 4}, 1, 2},
        {"expert, one below 4", 100, 0, {5, 5, 5, 3}, 1, 1},
        {"expert, all perfect", 100, 0, {5, 5}, 1, 3},
    };
    // The goal is fixed at 100 for every case, so the money of 99 in the first case is one short.
    mBoard->mEarningGoal = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        mBoard->mMoney = c.mMoney;
        mBoard->mCustomersLost = c.mLost;
        mProfile->mCurStory = c.mStory;
        // The finished customers are rebuilt for each case, so the average covers only its
        // ratings.
        mBoard->mDoneCustomers.clear();
        for (int rating : c.mRatings)
            mBoard->mDoneCustomers.push_back(SmartPtr<Customer>(Finished(0, 10, 0, rating)));
        EXPECT_EQ(c.mAward, mBoard->GetAwardLevel());
    }
}

TEST_F(ScoringTest, AFinishedCustomerAddsTipAndPriceAndShowsTheirSumAboveItselfAfterTheDelay) {
    // A price of 37 plus a tip of 19 adds 56, taking the money from 100 to 156.
    Customer* customer = Finished(3, 37, 19, 5);
    mBoard->mMoney = 100;
    // The 10 passed here is the text's delay: the text starts at age -10.
    mBoard->NotifyCustomerComplete(customer, 10);
    EXPECT_EQ(156, mBoard->mMoney);
    EXPECT_EQ(56, mBoard->mRoundMoney);
    EXPECT_EQ(19, mBoard->mTipMoney);
    EXPECT_EQ(37, mBoard->mFoodMoney);
    EXPECT_EQ(5, mBoard->mStarsTotal);
    EXPECT_EQ(1, mBoard->mCustomersServed);
    EXPECT_EQ(1, mBoard->mRoundCustomers);

    ASSERT_EQ(1u, mBoard->mFloatingTextMgr->mTexts.size());
    const FloatingText& text = *mBoard->mFloatingTextMgr->mTexts.front();
    EXPECT_EQ("+" + GetMoneyString(56, true), text.mText);
    EXPECT_EQ(300.0f, text.mX);
    EXPECT_EQ(410.0f, text.mY);
    EXPECT_EQ(-10, text.mAge);
    EXPECT_EQ(0xFFFFFF, text.mColor);
    EXPECT_EQ(0, text.mShadowColor);
    EXPECT_EQ(1, text.mFont);
    EXPECT_EQ(100, text.mLife);
    EXPECT_FLOAT_EQ(-0.3f, text.mVelY);

    // A free order is counted without a text.
    mBoard->NotifyCustomerComplete(Finished(3, 0, 0, 1), 0);
    EXPECT_EQ(1u, mBoard->mFloatingTextMgr->mTexts.size());
    EXPECT_EQ(2, mBoard->mCustomersServed);
    EXPECT_EQ(6, mBoard->mStarsTotal);
}

// Refills seat customers the level start never priced: the OldChap still pays for both his
// orders, though the second has taken the first one's place by the time he finishes.
TEST_F(ScoringTest, ACustomerSeatedDuringPlayPaysForBothHisOrders) {
    Customer* chap = MakeCustomer({SmallCola}, Customer::kOldChapType);
    Item* second = new Item(SmallFries);
    second->mSecondary = true;
    chap->AddItem(second, false);
    SeatWaiting(0, chap, 0);
    // With the patience levels computed and the wait at 0, both deliveries are quick enough for a
    // rating of 5.
    chap->SetAngerTime(5000, 800);
    chap->CalcPatienceLevels();
    chap->mWait = 0;
    ASSERT_TRUE(chap->DropItem(SmartPtr<Item>(new Item(SmallCola)), false, nullptr));
    // Updates run until the second order's timer runs out, capped at 1000 ticks so the test cannot
    // loop forever.
    for (int i = 0; i < 1000 && chap->mSecondOrderTimer > 0; i++)
        chap->Update();
    ASSERT_EQ(SmallFries, chap->GetItemByIndex(0, 0)->mType) << "the second order shows";
    ASSERT_TRUE(chap->DropItem(SmartPtr<Item>(new Item(SmallFries)), false, nullptr));
    ASSERT_TRUE(chap->mOrderComplete);
    ASSERT_EQ(5, chap->mTipLevel);
    // 10 + 17, and half of it as the tip: (50 × 27 + 50) / 100.
    EXPECT_EQ(kColaPrice + kFriesPrice, chap->mPrice);
    EXPECT_EQ(14, chap->mTip);
    EXPECT_EQ(27, mBoard->mFoodMoney);
    EXPECT_EQ(14, mBoard->mTipMoney);
    // The money starts at 0, so it is the price plus the tip: 27 + 14 = 41.
    EXPECT_EQ(41, mBoard->mMoney);
}

// In Adventure and Test, the count at the customer's rating and kind goes up. Challenge counts
// only five-star finishes, and Relax counts its customers and the price plus tip, 20 + 2 = 22.
// Every mode counts the kind as served.
TEST_F(ScoringTest, EachModeKeepsItsOwnStatisticsOfFinishedCustomers) {
    const struct {
        GameMode mMode;
        int mType;
        int mRating;
        int mService;     // the kind's count at the rating
        int mFiveStar;    // Challenge's five-star count of the kind
        int mRelaxServed; // Relax customers
    } cases[] = {
        {GameMode_Adventure, 3, 4, 1, 0, 0},
        {GameMode_Test, 3, 2, 1, 0, 0},
        {GameMode_Challenge, 3, 5, 0, 1, 0},
        {GameMode_Challenge, 3, 4, 0, 0, 0},
        {GameMode_Relax, 3, 5, 0, 0, 1},
        {GameMode_Adventure, Customer::kDressedAnnoyingType, 5, 1, 0, 0}, // counted as the annoying kind
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mMode);
        // Resetting the profile lets each case count from zero.
        mProfile->Reset();
        Level().mMode = c.mMode;
        Customer* customer = Finished(c.mType, 20, 2, c.mRating);
        // The statistics are indexed by this kind, not by the customer type. That is why the
        // dressed annoying type lands on the annoying kind.
        const int kind = customer->GetImageNumForMiniDisp();
        mBoard->NotifyCustomerComplete(customer, 0);
        EXPECT_EQ(c.mService, mProfile->mCustomerService[c.mRating][static_cast<size_t>(kind)]);
        EXPECT_EQ(c.mFiveStar, mProfile->mChallengeService5Star[static_cast<size_t>(kind)]);
        EXPECT_EQ(c.mRelaxServed, mProfile->mRelaxCustomers[0]);
        EXPECT_EQ(1, mProfile->mCustomersServed[static_cast<size_t>(kind)]);
        EXPECT_EQ(c.mMode == GameMode_Relax ? 22 : 0, mProfile->mRelaxMoney[0]);
    }
    // Type 21 maps to the annoying kind as well.
    EXPECT_EQ(Customer::kAnnoyingType, Finished(21, 0, 0, 1)->GetImageNumForMiniDisp());
}

TEST_F(ScoringTest, DuringTheTutorialNoMoneyOrCompletionIsCounted) {
    // With the tutorial manager's state set to 2, neither the finished customer nor IncFoodMoney
    // changes the money, the counts, the texts or the profile.
    mBoard->mTutorialMgr->mState = 2;
    mBoard->NotifyCustomerComplete(Finished(3, 37, 19, 5), 0);
    mBoard->IncFoodMoney(40);
    EXPECT_EQ(0, mBoard->mMoney);
    EXPECT_EQ(0, mBoard->mCustomersServed);
    EXPECT_EQ(0, mBoard->mStarsTotal);
    EXPECT_TRUE(mBoard->mFloatingTextMgr->mTexts.empty());
    EXPECT_EQ(0, mProfile->mTotalCustomersServed);
    // The tutorial state is set back to 0 at the end.
    mBoard->mTutorialMgr->mState = 0;
}

TEST_F(ScoringTest, WithoutAPlayerTheMoneyStillCounts) {
    mBoard->mProfile = nullptr;
    // In the statistics test above, Relax is the mode whose finish writes the profile's relax
    // money. Here it must still add the money without a profile.
    Level().mMode = GameMode_Relax;
    mBoard->NotifyCustomerComplete(Finished(3, 37, 19, 5), 0);
    EXPECT_EQ(56, mBoard->mRoundMoney);
    EXPECT_EQ(1, mBoard->mCustomersServed);
}
