// A customer's portrait: the animation set built from its kind's strings, the fade of the
// Ninja, the red tints of annoyance and anger, and where the portrait is drawn.
#include "KitchenDrawSupport.h"
#include "game/kitchen/Customer.h"
#include "graphics/AnimInfo.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Before each test the fixture installs a white strip of 12 cels, each 20 x 10, as the alien
// portrait. Type 0 customers draw from it, so the portrait tests below can expect exact pixels and
// sizes.
class CustomerAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A white portrait of 12 cels, 20 x 10 each.
        mPortrait = Strip(
            20, 10, {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite});
        IMAGE_CUSTOMER_ALIEN = mPortrait.get();
    }
    // The strip is owned by mPortrait and is freed with the fixture, so the global is cleared here
    // so that no later test reads a freed image.
    void TearDown() override { IMAGE_CUSTOMER_ALIEN = nullptr; }

    std::unique_ptr<MemoryImage> mPortrait;
};

} // namespace

// Each row pairs a customer type with the highest cel its angry animation uses, as
// GetMaxFrameInAnim reports it. Types 0, 9, 15 and 21 expect 0.
TEST_F(CustomerAnimTest, HappyCelsAreShiftedByTheHighestAngryCel) {
    // The frame map counts cels from 0, the strings from 1.
    const struct {
        int mType;
        int mMax;
    } cases[] = {{0, 0}, {1, 2}, {2, 3}, {3, 6}, {8, 5}, {9, 0}, {15, 0}, {21, 0}};
    for (const auto& c : cases) {
        Customer customer;
        customer.mType = c.mType;
        customer.CalcAnimInfo();
        // ASSERT ends the test here if there is no angry animation, before it is used below.
        ASSERT_NE(customer.mAngryAnim, nullptr);
        EXPECT_EQ(GetMaxFrameInAnim(customer.mAngryAnim, c.mType), c.mMax) << c.mType;
        // Type 1's happy string starts "1,2": cel 0 stays, cel 1 becomes 1 + 2.
        if (c.mType == 1) {
            EXPECT_EQ(customer.mHappyAnim->mFrameMap[0], 0);
            EXPECT_EQ(customer.mHappyAnim->mFrameMap[1], 3);
        }
    }
}

// Types below 16 expect the angry loop's last entry to be cel 0 held for 100; types 16 and 20
// expect it not to be. Every type shares the loop and once kinds and the delays of 8 and 4. Only
// the dog bag type gets an extra animation.
TEST_F(CustomerAnimTest, OlderKindsEndTheirAngryLoopResting) {
    for (int type : {0, 7, 15, 16, 20}) {
        Customer customer;
        customer.mType = type;
        customer.CalcAnimInfo();
        const AnimInfo& angry = *customer.mAngryAnim;
        const bool rests = type < 16;
        EXPECT_EQ(angry.mFrameMap.back() == 0 && angry.mPerFrameDelay.back() == 100, rests) << type;
        EXPECT_EQ(angry.mAnimType, ANIM_LOOP);
        EXPECT_EQ(angry.mFrameDelay, 8);
        EXPECT_EQ(customer.mHappyAnim->mAnimType, ANIM_ONCE);
        EXPECT_EQ(customer.mAngryStartAnim->mFrameDelay, 4);
        EXPECT_EQ(customer.mExtraAnim != nullptr, type == Customer::kDogBagType) << type;
    }
}

// Type 19 is the Ninja. Walk timers 0 and 30 both give full opacity, and type 0 stays at 255
// mid-walk. The values between fit 255 minus 255 times walk over the span, rounded down, where the
// span is 30 coming in and 50 leaving. For example, 255 − 255·15/30 = 255 − 127 = 128, and 255 −
// 255·49/50 = 255 − 249 = 6.
TEST_F(CustomerAnimTest, ANinjaFadesInOverThirtyTicksAndOutOverFifty) {
    const struct {
        int mType;
        int mWalk;
        bool mLeaving;
        int mAlpha;
    } cases[] = {
        {19, 15, false, 128}, {19, 15, true, 179}, {19, 0, false, 255}, {19, 30, false, 255},
        {19, 1, false, 247},  {19, 49, true, 6},   {0, 15, false, 255},
    };
    for (const auto& c : cases) {
        Customer customer;
        customer.mType = c.mType;
        customer.mWalkTimer = c.mWalk;
        customer.mLeaveTimer = c.mLeaving ? 1 : 0;
        EXPECT_EQ(customer.GetAlpha(), c.mAlpha) << c.mType << " " << c.mWalk << " " << c.mLeaving;
    }
}

// For white tinted (255, t, t), annoyance alone gives t = 167 at 50 and 80 at 100. Anger gives no
// tint 249 past the threshold, 155 at 600 and 80 at 5000. With both, annoyance 30 gives 202, not
// anger's 155. The clear pixels left of and above (217, 339) pin the portrait's corner exactly
// there.
TEST_F(CustomerAnimTest, ThePortraitStandsAtItsOffsetAndReddensWithAnnoyanceAndAnger) {
    // Type 0 has the image offset (-23, 28): drawn at (x + ox - 160, y + oy + 11).
    const int left = 400 - 23 - 160;
    const int top = 300 + 28 + 11;
    const struct {
        int mAnnoyed;
        int mAngryTimer;
        int mWaitPastThreshold;
        int mGreen; // of white tinted (255, t, t)
    } cases[] = {
        {0, 0, 0, 255},     {50, 0, 0, 167},    {100, 0, 0, 80},     {0, 150, 600, 155},
        {0, 150, 5000, 80}, {0, 150, 249, 255}, {30, 150, 600, 202}, // annoyance wins over anger
    };
    for (const auto& c : cases) {
        Customer customer;
        customer.mType = 0;
        customer.CalcAnimInfo();
        customer.mX = 400;
        customer.mY = 300;
        customer.mWalkTimer = 0;
        customer.mAnnoyedTime = c.mAnnoyed;
        customer.mAngryTimer = c.mAngryTimer;
        customer.mAngryThreshold = 1000;
        // mWait is set relative to the threshold of 1000, so mWaitPastThreshold is exactly how far
        // the wait runs past it.
        customer.mWait = 1000 + c.mWaitPastThreshold;
        Canvas canvas;
        customer.Draw(canvas.g());
        EXPECT_NEAR(canvas.Red(left, top), 255, 2);
        EXPECT_NEAR(canvas.Green(left, top), c.mGreen, 2) << c.mAnnoyed << " " << c.mWaitPastThreshold;
        EXPECT_EQ(canvas.At(left - 1, top), kClear);
        EXPECT_EQ(canvas.At(left, top - 1), kClear);
    }
}

// With a walk timer of 10, type 0 is drawn 40 rows lower than when standing. GetHeadPos(true)
// follows that shift, while GetHeadPos(false) stays at the standing height for both types.
TEST_F(CustomerAnimTest, AWalkingCustomerIsDrawnLowerButANinjaNever) {
    auto ninja = Strip(20, 10, {kWhite});
    IMAGE_CUSTOMER_NINJA = ninja.get();
    for (int type : {0, 19}) {
        Customer customer;
        customer.mType = type;
        customer.CalcAnimInfo();
        customer.mX = 400;
        customer.mY = 300;
        customer.mWalkTimer = 10;
        Canvas canvas;
        customer.Draw(canvas.g());
        const TPoint<int> offset = GetCustomerImageOffsetOld(type);
        const int top = 300 + offset.mY + 11 + (type == 19 ? 0 : 40);
        const int x = 400 + offset.mX - 160;
        EXPECT_GT(canvas.At(x, top) >> 24, 0u) << type;
        EXPECT_EQ(canvas.At(x, top - 1), kClear) << type;
        // The head follows the walk the same way.
        const ToloVector2 head = customer.GetHeadPos(true);
        EXPECT_FLOAT_EQ(head.y, static_cast<float>(top + GetCustomerHeadOffset(type).mY));
        EXPECT_FLOAT_EQ(customer.GetHeadPos(false).y, static_cast<float>(300 + offset.mY + 11));
    }
    // The Ninja strip is local to this test, so the global is cleared before the strip is
    // destroyed.
    IMAGE_CUSTOMER_NINJA = nullptr;
}

TEST_F(CustomerAnimTest, ThePortraitHeightDumpReportsAFailedWrite) {
    namespace fs = std::filesystem;
    // The directory name carries the process id so that parallel test runs do not share it. The
    // working directory is switched because the dump goes to "_customers.txt" in the current
    // directory.
    const fs::path dir = fs::path(::testing::TempDir()) / ("customers_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path before = fs::current_path();
    fs::current_path(dir);

    ASSERT_TRUE(Customer::WriteCustomerImageHeights());
    std::ifstream in("_customers.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // This ASSERT keeps lines[0] below from being read when the dump is short. 21 lines are
    // expected.
    ASSERT_EQ(lines.size(), 21u);
    // Type 0: oy 28; its portrait here is 12 cels of 20 x 10.
    EXPECT_EQ(lines[0], "IMAGE_CUSTOMER_ALIEN\tNeeded=104\tUnused=-94\tSavings=-22560");

    fs::remove("_customers.txt");
    fs::create_directory("_customers.txt"); // cannot be opened as a file
    EXPECT_FALSE(Customer::WriteCustomerImageHeights());

    // The original working directory is restored before the temporary tree is removed.
    fs::current_path(before);
    fs::remove_all(dir);
}
