// The patience widget under a customer: the bar's length within the current tip band, the
// stars, and the ice of the AllHappy power-up.
#include "KitchenDrawSupport.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class StarBarTest : public PlainSkinTest {
protected:
    void SetUp() override {
        PlainSkinTest::SetUp();
        mBar = Strip(80, 4, {kGreen, kGreen, kGreen, kGreen, kGreen, kGreen});
        mStar = Solid(10, 10, kBlue);
        mIce = Solid(10, 10, kRed);
        IMAGE_PATIENCE_BAR = mBar.get();
        IMAGE_PATIENCE_STAR = mStar.get();
        IMAGE_PATIENCE_ICE = mIce.get();
        mBoard = std::make_unique<Board>(nullptr);
        mCustomer.mBoard = mBoard.get();
        mCustomer.mX = 400;
        mCustomer.mY = 300;
        mCustomer.mWalkTimer = 0;
        mCustomer.mAge = 500;
        mCustomer.SetAngerTime(5000, 0); // thresholds 1000, 2000 ... 5000
    }
    void TearDown() override {
        IMAGE_PATIENCE_BAR = nullptr;
        IMAGE_PATIENCE_STAR = nullptr;
        IMAGE_PATIENCE_ICE = nullptr;
        mBoard.reset();
        PlainSkinTest::TearDown();
    }

    // Bar pixels, star count and the canvas of one drawing.
    int BarWidth(Canvas& canvas) { return canvas.RunFrom(377, 378, kGreen); }
    int Stars(Canvas& canvas) {
        int n = 0;
        while (n < 6 && canvas.Is(376 + 15 * n, 360, kBlue))
            n++;
        return n;
    }

    std::unique_ptr<MemoryImage> mBar, mStar, mIce;
    std::unique_ptr<Board> mBoard;
    Customer mCustomer;
};

} // namespace

TEST_F(StarBarTest, TheBarEmptiesOverTheCurrentTipBandOrTheWholePatienceInChallenge) {
    const struct {
        int mStars;
        bool mAnnoyed;
        bool mChallenge;
        int mWait;
        int mWidth; // fill x (12 c + 14), c the bar's cel
        int mShownStars;
    } cases[] = {
        {5, false, false, 2500, 31, 3},                                 // band [2000, 3000): half of 62
        {5, false, true, 2500, 31, 3},                                  // [0, 5000): half as well
        {5, false, false, 2600, 24, 3},                                 // 0.4 of 62
        {5, false, true, 2600, 29, 3},                                  // 0.48 of 62
        {5, false, false, 0, 62, 5},    {5, false, false, -300, 62, 5}, // a grace wait is a full bar
        {5, true, false, 0, 38, 5},                                     // annoyed: 3 stars' bar
        {6, false, false, 0, 74, 5},    {9, false, false, 0, 74, 5},
        {1, false, false, 0, 14, 5},    {5, false, false, 4999, 0, 1}, // the last tick of the last band
        {5, false, false, 6000, 0, 0},                                 // past patience: no bar and no stars
    };
    for (const auto& c : cases) {
        mCustomer.mNumStars = c.mStars;
        mCustomer.mAnnoyedTime = c.mAnnoyed ? 100 : 0;
        mCustomer.mIsChallenge = c.mChallenge;
        mCustomer.mWait = c.mWait;
        Canvas canvas;
        mCustomer.DrawStarBar(canvas.g());
        const std::string what = std::to_string(c.mStars) + (c.mAnnoyed ? " annoyed" : "") +
                                 (c.mChallenge ? " challenge" : "") + " wait " + std::to_string(c.mWait);
        EXPECT_EQ(BarWidth(canvas), c.mWidth) << what;
        EXPECT_EQ(Stars(canvas), c.mShownStars) << what;
    }
}

TEST_F(StarBarTest, StarsStayPastPatienceWhileFrozenOrWhileTheRobotComes) {
    mCustomer.mWait = 5000;
    for (int mode = 0; mode < 3; mode++) {
        mBoard->mFreezeTicks = mode == 1 ? 500 : 0;
        mCustomer.mRobotServing = mode == 2;
        Canvas canvas;
        mCustomer.DrawStarBar(canvas.g());
        EXPECT_EQ(Stars(canvas), mode == 0 ? 0 : 1) << mode;
    }
}

TEST_F(StarBarTest, TheIceShrinksOntoTheBarAndBlinksBeforeItMelts) {
    const struct {
        int mFreeze;
        int mFx;
        bool mSmall; // unscaled at (x - 33, y + 47)
        bool mLarge; // five times as large about its centre
    } cases[] = {
        {1000, 50, false, true}, {1000, 0, true, false}, {300, 0, true, false}, {200, 0, true, false},
        {190, 0, false, false},  {180, 0, false, false}, {160, 0, true, false}, {0, 0, false, false},
    };
    for (const auto& c : cases) {
        mBoard->mFreezeTicks = c.mFreeze;
        mCustomer.mHappyFxTimer = c.mFx;
        Canvas canvas;
        mCustomer.DrawStarBar(canvas.g());
        const std::string what = std::to_string(c.mFreeze) + " fx " + std::to_string(c.mFx);
        EXPECT_EQ(canvas.Is(367, 347, kRed) && canvas.Is(376, 356, kRed) && !canvas.Is(377, 347, kRed), c.mSmall)
            << what;
        // Centred on (372, 353), 50 wide.
        EXPECT_EQ(canvas.Is(350, 353, kRed) && canvas.Is(394, 353, kRed) && !canvas.Is(345, 353, kRed), c.mLarge)
            << what;
    }
}
