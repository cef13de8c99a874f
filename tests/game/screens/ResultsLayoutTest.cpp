// The results screen's layout: the checker box's whole-pattern widths, the service box's width
// and row limit, the layout pass before the first frame, the rank label and the Challenge
// panel's texts. The fonts measure 10 pixels a character, ascent 10, height 14.
#include "ResultsTestSupport.h"

#include "game/app/FrittoProfile.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "graphics/Graphics.h"

#include <algorithm>

using namespace Tolo;

namespace {

class ResultsLayoutTest : public test::ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        mSavedOutline = FONT_MEDIUM_OUTLINE;
        mSavedTiny = FONT_TINY;
        FONT_MEDIUM_OUTLINE = &mFont;
        FONT_TINY = &mFont;
    }
    void TearDown() override {
        ResultsFixture::TearDown();
        FONT_MEDIUM_OUTLINE = mSavedOutline;
        FONT_TINY = mSavedTiny;
    }

    // One frame drawn without a destination; the texts the shared font drew.
    std::vector<test::RecordingFont::Drawn> DrawFrame() {
        mFont.mDrawn.clear();
        if (mScreen->mOutlineFont != nullptr)
            static_cast<test::RecordingFont*>(mScreen->mOutlineFont)->mDrawn.clear();
        Graphics g(nullptr);
        mScreen->Draw(&g);
        return mFont.mDrawn;
    }

    static const test::RecordingFont::Drawn* Find(const std::vector<test::RecordingFont::Drawn>& drawn,
                                                  const std::string& text) {
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.mText == text; });
        return it == drawn.end() ? nullptr : &*it;
    }

    Font* mSavedOutline = nullptr;
    Font* mSavedTiny = nullptr;
};

TEST_F(ResultsLayoutTest, TheCheckerBoxGrowsToWholePatterns) {
    const struct {
        int mWidth;
        int mGrow;
        int mLeft;
    } cases[] = {
        {203, 5, 2},  // 203 - 100 - 99 = 4
        {199, 0, 0},  // 0
        {208, 0, 0},  // 9
        {195, 13, 6}, // -4: the remainder keeps the sign
        {207, 1, 0},  // 8
    };
    for (const auto& test : cases) {
        const TRect<int> r = EndLevelScreen::CheckerBoxRect(TRect<int>(50, 60, test.mWidth, 70), 100);
        EXPECT_EQ(test.mWidth + test.mGrow, r.mWidth) << test.mWidth;
        EXPECT_EQ(50 - test.mLeft, r.mX) << test.mWidth;
        EXPECT_EQ(60, r.mY);
        EXPECT_EQ(70, r.mHeight);
    }
}

TEST_F(ResultsLayoutTest, AFullGroupWidensTheServiceBoxToTheScreenAndCountsTheRest) {
    PlayLevel(5);
    Finished f;
    f.mStars = Stars(60, 4);
    f.mWon = false;
    Open(MakeBoard(f));
    // Without pictures the label column is "Lost" (40) + 4, plus 32: 76. The box would be
    // 76 + 60 x 21 + 42 = 1378 wide; 768 fit, 610 too many, that is 30 customers, and 2 more
    // leave room for the count.
    EXPECT_EQ(TRect<int>(16, 295, 768, 250), mScreen->mServiceRect);
    EXPECT_EQ(28, mScreen->mMaxPerRow);
    const auto drawn = DrawFrame();
    const auto* rest = Find(drawn, "...+32");
    ASSERT_NE(nullptr, rest);
    EXPECT_EQ(16 + 76 + 28 * 21 + 10 + 4, rest->mX);
}

TEST_F(ResultsLayoutTest, WithoutCustomersTheBoxHasItsMinimumWidthAndNoLimit) {
    PlayLevel(5);
    Finished f;
    f.mStars = {};
    f.mWon = false;
    Open(MakeBoard(f));
    const int minWidth = StrIntLookup(505 * 256);
    ASSERT_GT(minWidth, 118);
    EXPECT_EQ(TRect<int>((800 - minWidth) / 2, 295, minWidth, 250), mScreen->mServiceRect);
    EXPECT_EQ(10000, mScreen->mMaxPerRow);
    EXPECT_EQ(0, mScreen->mServiceStars);
    const auto drawn = DrawFrame();
    // The rating line: its label in the outline font, and no star count text.
    auto* outline = static_cast<test::RecordingFont*>(mScreen->mOutlineFont);
    ASSERT_EQ(1u, outline->mDrawn.size());
    EXPECT_EQ(StrLookup(505), outline->mDrawn[0].mText);
    for (const auto& d : drawn)
        EXPECT_EQ(std::string::npos, d.mText.find("...+"));
    // The lost label sits right-aligned to the label column, which grew to 150 for the box.
    const auto* lost = Find(drawn, StrLookup(504));
    ASSERT_NE(nullptr, lost);
    EXPECT_EQ(mScreen->mServiceRect.mX + 150 - 2 - 10 * static_cast<int>(StrLookup(504).size()), lost->mX);
}

TEST_F(ResultsLayoutTest, TheLayoutPassRecordsTheBoxRowLimitAndBadgeTargetOnly) {
    PlayLevel(5);
    Finished f;
    f.mStars = Stars(5, 5);
    Open(MakeBoard(f));
    // Before the first real frame, and though the badge line is not shown yet.
    EXPECT_EQ(EndLevelScreen::STATE_START, mScreen->mState);
    EXPECT_GT(mScreen->mServiceRect.mWidth, 0);
    EXPECT_GE(mScreen->mBadgeTargetX, 0.0f);
    EXPECT_GE(mScreen->mBadgeTargetY, 0.0f);
    const TRect<int> box = mScreen->mServiceRect;
    const float x = mScreen->mBadgeTargetX;
    const float y = mScreen->mBadgeTargetY;

    mScreen->mServiceRect = TRect<int>();
    mScreen->mMaxPerRow = -5;
    mScreen->mBadgeTargetX = -1000.0f;
    mScreen->mBadgeTargetY = -1000.0f;
    mScreen->mStateTick = 3;
    mScreen->CalcDrawDimensions();
    EXPECT_EQ(box, mScreen->mServiceRect);
    EXPECT_EQ(5, mScreen->mMaxPerRow);
    EXPECT_EQ(x, mScreen->mBadgeTargetX);
    EXPECT_EQ(y, mScreen->mBadgeTargetY);
    EXPECT_EQ(EndLevelScreen::STATE_START, mScreen->mState);
    EXPECT_EQ(3, mScreen->mStateTick);
    EXPECT_EQ(mScreen->mTotalMoney, mScreen->mShownTotal);
    EXPECT_EQ(0, mScreen->mShownBadgeMoney);
    EXPECT_EQ(0, mScreen->mBadgeLineAlpha);
    EXPECT_TRUE(mScreen->mParticleMgr->mParticles.empty());
}

TEST_F(ResultsLayoutTest, TheRankLabelSaysNewExactlyWhenThisLevelReachedTheRank) {
    int threshold = 0;
    GetFrittoRankEx(0, 0, &threshold, nullptr, nullptr, nullptr);
    int above = 0;
    GetFrittoRankEx(0, threshold, &above, nullptr, nullptr, nullptr);
    Finished f;
    f.mWon = false; // the profile's money stays as set here
    f.mStars = Stars(2, 3);
    f.mFood = 20;
    f.mTips = 5;
    f.mGoal = 10;
    const int earned = 25;
    ASSERT_GT(threshold, earned);
    ASSERT_GT(above, threshold + earned);
    const struct {
        int mMoney;
        int mLabel;
    } cases[] = {
        {threshold + earned - 1, 496}, // one short of the rank before this level
        {threshold + earned, 495},     // had it already
        {threshold - 1, 495},          // not reached: the first rank, held before
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mMoney);
        PlayLevel(5);
        mProfile->mStories[0].mMoney = test.mMoney;
        Open(MakeBoard(f));
        EXPECT_EQ(test.mLabel, mScreen->GetRankLabelId());
        const auto drawn = DrawFrame();
        EXPECT_NE(nullptr, Find(drawn, StrLookup(test.mLabel)));
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

TEST_F(ResultsLayoutTest, TheChallengePanelWithAndWithoutAMedal) {
    Finished f;
    f.mMode = GameMode_Challenge;
    f.mWon = false;
    f.mStars = Stars(2, 3);
    Board* board = MakeBoard(f);
    const int* medals = board->mLevelSettings->mMedalScore;
    struct Case {
        int mMoney;
        int mLabelY; // the money label's baseline
        int mNextId; // the next medal's line; 0 none
        int mNext;   // its threshold
        int mNextY;
    };
    const Case cases[] = {
        {0, 120 + 40 + 10, 484, medals[0], 220},
        {medals[0], 120 + 20 + 10, 485, medals[1], 240},
        {medals[2], 120 + 20 + 10, 0, 0, 0},
    };
    board->mMoney = cases[0].mMoney;
    Open(board);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mMoney);
        board->mMoney = test.mMoney;
        const auto drawn = DrawFrame();
        const auto* label = Find(drawn, StrLookup(491));
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(test.mLabelY, label->mY);
        for (int id : {484, 485, 486}) {
            const auto* line = Find(drawn, StrSub(id, GetMoneyString(id == 484   ? medals[0]
                                                                     : id == 485 ? medals[1]
                                                                                 : medals[2],
                                                                     true)));
            if (id == test.mNextId) {
                ASSERT_NE(nullptr, line);
                EXPECT_EQ(test.mNextY, line->mY);
            } else {
                EXPECT_EQ(nullptr, line) << id;
            }
        }
    }
}

} // namespace
