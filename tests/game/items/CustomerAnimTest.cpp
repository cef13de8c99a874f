/*
 * Tests that CustomerAnim builds a customer kind's animations from its descriptors, picks one and
 * its time from a Customer's age and timers, and draws the chosen cel at the kind's offset. The
 * fixture installs small grey strips as the global customer pictures, so the grey of the one drawn
 * pixel names the cel that was drawn.
 */
#include "game/items/CustomerAnim.h"

#include "ItemsTestSupport.h"
#include "game/kitchen/Customer.h"
#include "graphics/AnimInfo.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// The dog's picture: 15 cels of 1 x 1, told apart by their grey.
class CustomerAnimTest : public ::testing::Test {
protected:
    // The globals only borrow the strips, which the fixture's unique_ptrs own for the length of
    // one test.
    void SetUp() override {
        mDog = MakeGreyStrip(15);
        IMAGE_CUSTOMER_DOGBAG_DOG = mDog.get();
        mPlain = MakeGreyStrip(2);
        IMAGE_CUSTOMER_ALIEN = mPlain.get();
    }
    // TearDown runs before the members are destroyed, so the globals never point at a freed strip
    // between tests.
    void TearDown() override {
        IMAGE_CUSTOMER_DOGBAG_DOG = nullptr;
        IMAGE_CUSTOMER_ALIEN = nullptr;
    }

    std::unique_ptr<MemoryImage> mDog;
    std::unique_ptr<MemoryImage> mPlain;
};

// kFirstCel stands for no animation at all, for the cases that expect cel 0 to be drawn.
enum Which { kIntro, kTransition, kHappy, kAngry, kIdle, kSecondary, kFirstCel };

// Lets the case table name an animation before any CustomerAnim exists. kFirstCel and any
// out-of-range value give nullptr, which matches a PickAnim that chose nothing.
const AnimInfo* Member(const CustomerAnim& anim, Which which) {
    switch (which) {
    case kIntro:
        return anim.mIntroAnim;
    case kTransition:
        return anim.mAngryTransitionAnim;
    case kHappy:
        return anim.mHappyAnim;
    case kAngry:
        return anim.mAngryAnim;
    case kIdle:
        return anim.mIdleAnim;
    case kSecondary:
        return anim.mSecondaryAnim;
    case kFirstCel:
        return nullptr;
    }
    return nullptr;
}

} // namespace

TEST_F(CustomerAnimTest, DogDescriptorsBecomeCelIndexesAndTimes) {
    CustomerAnim dog(IMAGE_CUSTOMER_DOGBAG_DOG_ID);
    EXPECT_EQ(dog.mKind, 22);
    ASSERT_NE(dog.mIntroAnim, nullptr);
    // Cel indexes in descriptor order: the intro shows cel 1, then cel 0, then cel 1 again.
    EXPECT_EQ(dog.mIntroAnim->mFrameMap, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(dog.mIntroAnim->mTotalAnimTime, 83); // 50 + 25 + the frame delay of 8
    EXPECT_EQ(dog.mIdleAnim->mTotalAnimTime, 316);
    EXPECT_EQ(dog.mAngryAnim->mAnimType, ANIM_LOOP);
    EXPECT_EQ(dog.mHappyAnim->mAnimType, ANIM_ONCE);
    EXPECT_EQ(dog.mSecondaryAnim->mFrameDelay, 4);
    EXPECT_EQ(dog.mOffsetX, -5);
    EXPECT_EQ(dog.mOffsetY, 62);

    // A kind without descriptors gets no animations and zero offsets, yet still answers 1 as its
    // angry-leave frame.
    CustomerAnim plain(IMAGE_CUSTOMER_ALIEN_ID);
    EXPECT_EQ(plain.mIntroAnim, nullptr);
    EXPECT_EQ(plain.mOffsetX, 0);
    EXPECT_EQ(plain.mOffsetY, 0);
    EXPECT_EQ(plain.GetAngryLeaveAnimFrame(), 1);

    // Init rebuilds the set for another kind.
    plain.Init(IMAGE_CUSTOMER_DOGBAG_DOG_ID);
    EXPECT_NE(plain.mIntroAnim, nullptr);
}

TEST_F(CustomerAnimTest, StateChoosesTheAnimationAndItsTime) {
    struct Case {
        const char* mWhat;
        std::function<void(Customer&)> mSet;
        Which mWhich;
        int mTime;
        int mCel; // of the dog's picture, worked out from its descriptors
    };
    // The intro cases cross each step of {1, 0, 1}: ages 0 to 49 show cel 1, 50 to 74 cel 0 and 75
    // to 82 cel 1. At age 83, the intro's total time, the idle loop takes over with the age as its
    // time. The order-change transition beats set happy and angry timers, and a happy timer of 45
    // beats an angry timer of 5. Anger 349 and 375 repeat 99 and 125 one 250-tick cycle later and
    // pick the same animations.
    const Case cases[] = {
        {"arriving", [](Customer& c) { c.mAge = 0; }, kIntro, 0, 1},
        {"arriving 49", [](Customer& c) { c.mAge = 49; }, kIntro, 49, 1},
        {"arriving 50", [](Customer& c) { c.mAge = 50; }, kIntro, 50, 0},
        {"arriving 74", [](Customer& c) { c.mAge = 74; }, kIntro, 74, 0},
        {"arriving 75", [](Customer& c) { c.mAge = 75; }, kIntro, 75, 1},
        {"arriving 82", [](Customer& c) { c.mAge = 82; }, kIntro, 82, 1},
        {"arrived", [](Customer& c) { c.mAge = 83; }, kIdle, 83, 6},
        {"idle", [](Customer& c) { c.mAge = 300; }, kIdle, 300, 1},
        {"order changing",
         [](Customer& c) {
             c.mAge = 200;
             c.mSecondOrderTimer = 30;
             c.mHappyTimer = 5;
             c.mAngryTimer = 5;
         },
         kTransition, 470, 0},
        {"order change not yet counting",
         [](Customer& c) {
             c.mAge = 200;
             c.mSecondOrderTimer = 501;
         },
         kIdle, 200, 13},
        {"happy, delay running",
         [](Customer& c) {
             c.mAge = 200;
             c.mHappyTimer = 5;
             c.mHappyDelay = 3;
         },
         kIdle, 200, 13},
        {"happy",
         [](Customer& c) {
             c.mAge = 200;
             c.mHappyTimer = 45;
             c.mAngryTimer = 5;
         },
         kHappy, 45, 10},
        {"happy at the third threshold",
         [](Customer& c) {
             c.mAge = 200;
             c.mHappyTimer = 45;
             c.mWait = 2400;
         },
         kFirstCel, 0, 0},
        {"anger 99",
         [](Customer& c) {
             c.mAge = 200;
             c.mAngryTimer = 99;
         },
         kSecondary, 99, 0},
        {"anger 100",
         [](Customer& c) {
             c.mAge = 200;
             c.mAngryTimer = 100;
         },
         kAngry, 0, 0},
        {"anger 125",
         [](Customer& c) {
             c.mAge = 200;
             c.mAngryTimer = 125;
         },
         kAngry, 25, 1},
        {"anger 349, second cycle",
         [](Customer& c) {
             c.mAge = 200;
             c.mAngryTimer = 349;
         },
         kSecondary, 349, 0},
        {"anger 375",
         [](Customer& c) {
             c.mAge = 200;
             c.mAngryTimer = 375;
         },
         kAngry, 25, 1},
        {"complete and angry",
         [](Customer& c) {
             c.mAge = 200;
             c.mAngryTimer = 125;
             c.mOrderComplete = true;
         },
         kFirstCel, 0, 0},
    };
    CustomerAnim dog(IMAGE_CUSTOMER_DOGBAG_DOG_ID);
    for (const Case& c : cases) {
        // A fresh Customer for each case, so timers set by one case cannot leak into the next.
        Customer customer;
        c.mSet(customer);
        // No case expects -1, so a time that PickAnim left unwritten shows up as a failure.
        int time = -1;
        const AnimInfo* picked = dog.PickAnim(customer, &time);
        EXPECT_EQ(picked, Member(dog, c.mWhich)) << c.mWhat;
        // With no animation picked the time means nothing, so it is not checked.
        if (c.mWhich != kFirstCel) {
            EXPECT_EQ(time, c.mTime) << c.mWhat;
        }

        // Drawn 5 left of and 62 below the point.
        auto target = MakeFilled(20, 80, kMarker);
        Graphics g(target.get());
        dog.Draw(&g, &customer, 10, 0);
        EXPECT_EQ(CelAt(*target, 5, 62), c.mCel) << c.mWhat;
        // The left, upper and right neighbours must still read -1, so the cel covers exactly one
        // pixel at that spot.
        EXPECT_EQ(CelAt(*target, 4, 62), -1) << c.mWhat;
        EXPECT_EQ(CelAt(*target, 5, 61), -1) << c.mWhat;
        EXPECT_EQ(CelAt(*target, 6, 62), -1) << c.mWhat;
    }
}

TEST_F(CustomerAnimTest, AHilitedCustomerIsLightened) {
    CustomerAnim dog(IMAGE_CUSTOMER_DOGBAG_DOG_ID);
    Customer customer;
    customer.mAge = 83; // idle, cel 6
    customer.mHilite = true;
    auto target = MakeFilled(20, 80, kMarker);
    Graphics g(target.get());
    dog.Draw(&g, &customer, 10, 0);
    // Grey 6 plus grey 6 scaled by 64 / 255, rounded either way.
    const int grey = static_cast<int>(PixelAt(*target, 5, 62) & 0xFF);
    EXPECT_GE(grey, 7);
    EXPECT_LE(grey, 8);
}

TEST_F(CustomerAnimTest, NormalFrameIsTheFirstIdleCel) {
    CustomerAnim dog(IMAGE_CUSTOMER_DOGBAG_DOG_ID);
    auto target = MakeFilled(20, 80, kMarker);
    Graphics g(target.get());
    // No Customer is passed. The cel comes from the kind alone and is drawn at the same offset as
    // in Draw.
    dog.DrawNormalFrame(&g, 10, 0);
    EXPECT_EQ(CelAt(*target, 5, 62), 1);
}
