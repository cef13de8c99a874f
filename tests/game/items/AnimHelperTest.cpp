/*
 * Covers how a cel list such as "2,3:20" is turned into cels and per-cel times, and how AnimHelper
 * steps through those cels tick by tick with pauses between runs, random pause lengths and keyword
 * animation types. Grey test strips let CelAt tell which cel was drawn onto a target filled with
 * kMarker.
 */
#include "game/items/AnimHelper.h"

#include "ItemsTestSupport.h"
#include "core/MTRand.h"
#include "game/items/CustomerAnim.h"
#include "graphics/AnimInfo.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

// Each number is shifted by the base, and a number after a colon is that cel's time. The offset is
// added only when the shifted cel is not 0: "1" with base -1 stays 0, while "3:7" gives 2 + 5 = 7.
// Text that is empty or not a number reads as 0 before the shift.
TEST(CelListTest, CelsAreShiftedAndTimesKept) {
    struct Case {
        const char* mText;
        int mBase, mOffset;
        std::vector<int> mCels, mTimes;
    };
    const Case cases[] = {
        {"2,3,4:20", -1, 0, {1, 2, 3}, {0, 0, 20}},
        {"1", -1, 5, {0}, {0}}, // the offset skips a cel that comes out 0
        {"3:7", -1, 5, {7}, {7}},
        {"7:100,1", 0, 0, {7, 1}, {100, 0}},
        {"", -1, 0, {-1}, {0}}, // an empty entry reads as cel 0
        {"x,2", -1, 0, {-1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<AnimInfo> anim(GetAnimInfoFromString(c.mText, c.mBase, c.mOffset, nullptr));
        EXPECT_EQ(anim->mFrameMap, c.mCels) << c.mText;
        EXPECT_EQ(anim->mPerFrameDelay, c.mTimes) << c.mText;
    }
}

// The arguments are the cel list, the pause minimum 5, the pause range 0 and 2 ticks per cel.
// While paused mCel is -1, and Update returns true only on ticks where the cel changes.
TEST(AnimHelperTest, PlaysARunThenPausesExactlyThePauseMinimum) {
    auto strip = MakeGreyStrip(3);
    AnimHelper helper;
    helper.InitImage(strip.get(), 0, 0);
    EXPECT_EQ(helper.mNumCels, 3);
    helper.InitAnimInfo("1,2,3", 5, 0, 2);
    EXPECT_EQ(helper.mCountdown, 5);
    EXPECT_EQ(helper.mCel, -1);

    // Two ticks a cel; after the run's 6 ticks the last cel holds for the tick that ends
    // it, then 5 ticks of nothing, then the run again.
    struct Tick {
        int mCel;
        bool mChanged;
    };
    const std::vector<Tick> expected = {
        {-1, false}, {-1, false}, {-1, false}, {-1, false}, {-1, false}, // the first pause
        {0, true},   {1, true},   {1, false},  {2, true},   {2, false},  {2, false},
        {-1, true},  {-1, false}, {-1, false}, {-1, false}, {-1, false}, // the pause between runs
        {0, true},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const bool changed = helper.Update();
        EXPECT_EQ(helper.mCel, expected[i].mCel) << "tick " << i + 1;
        EXPECT_EQ(changed, expected[i].mChanged) << "tick " << i + 1;
    }
}

// Seeding the global generator and a reference generator alike lets the test predict the first
// draw: the pause is the minimum plus draw % range.
TEST(AnimHelperTest, PauseRangeDrawsFromTheGlobalGenerator) {
    auto strip = MakeGreyStrip(2);
    AnimHelper helper;
    helper.InitImage(strip.get(), 0, 0);
    SRand(1234);
    MTRand reference(1234);
    helper.InitAnimInfo("once", 30, 17, 0);
    EXPECT_EQ(helper.mCountdown, 30 + static_cast<int>(reference.Next() % 17));
    EXPECT_EQ(helper.mFrameDelay, 8); // a delay of 0 keeps the default
}

// Keywords are recognised in mixed and upper case. PingPong over 3 cels runs 0, 1, 2, 1. ONCE
// leaves the frame map empty, and with a delay of 1 its total time is 3 cels × 1.
TEST(AnimHelperTest, KeywordsPickTheAnimationType) {
    auto strip = MakeGreyStrip(3);
    AnimHelper helper;
    helper.InitImage(strip.get(), 0, 0);

    helper.InitAnimInfo("PingPong", 0, 0, 1);
    EXPECT_EQ(helper.mAnimInfo->mAnimType, ANIM_PINGPONG);
    EXPECT_EQ(helper.mAnimInfo->mFrameMap, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(helper.mCel, 0); // no pause: the first cel shows at once

    helper.InitAnimInfo("ONCE", 0, 0, 1);
    EXPECT_EQ(helper.mAnimInfo->mAnimType, ANIM_ONCE);
    EXPECT_TRUE(helper.mAnimInfo->mFrameMap.empty());
    EXPECT_EQ(helper.mAnimInfo->mTotalAnimTime, 3);
}

// The image is placed at x = 1. Before a cel is set nothing is drawn, and the marker pixel reads
// -1. After mCel becomes 2, only pixel (1, 0) shows cel 2.
TEST(AnimHelperTest, DrawsItsCelOnlyWhileOneIsShown) {
    auto strip = MakeGreyStrip(3);
    AnimHelper helper;
    helper.InitImage(strip.get(), 1, 0);
    auto target = MakeFilled(2, 1, kMarker);
    Graphics g(target.get());
    helper.Draw(&g);
    EXPECT_EQ(CelAt(*target, 1, 0), -1);
    helper.mCel = 2;
    helper.Draw(&g);
    EXPECT_EQ(CelAt(*target, 1, 0), 2);
    EXPECT_EQ(CelAt(*target, 0, 0), -1);
}
