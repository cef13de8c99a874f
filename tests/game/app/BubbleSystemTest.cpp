// Rising fizz: the area is filled at the start, bubbles that rise out are replaced at the
// bottom in the same update, and translating moves area and bubbles together.
#include "game/app/BubbleSystem.h"

#include "game/kitchen/BoardGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Tolo;

namespace {

TEST(BubbleSystemTest, ItStartsFullWithBubblesAnywhereInTheArea) {
    std::srand(7);
    BubbleSystem fizz(100, 200, 30, 50, 6, 3, 0.5f, 0.25f, 100, 50);
    EXPECT_EQ(fizz.mNumSmall, 6);
    EXPECT_EQ(fizz.mNumLarge, 3);
    ASSERT_EQ(fizz.mBubbles.size(), 9u);
    int large = 0;
    for (const BubbleSystem::Bubble& bubble : fizz.mBubbles) {
        large += bubble.mLarge;
        EXPECT_GE(bubble.mX, 100.0f);
        EXPECT_LT(bubble.mX, 130.0f);
        EXPECT_GE(bubble.mY, 200.0f);
        EXPECT_LT(bubble.mY, 250.0f);
        EXPECT_LE(bubble.mSpeed, -0.5f);
        EXPECT_GT(bubble.mSpeed, -0.75f);
        EXPECT_GE(bubble.mShade, 100);
        EXPECT_LT(bubble.mShade, 150);
        EXPECT_GE(bubble.mPhase, 0);
        EXPECT_LT(bubble.mPhase, 10000);
    }
    // Small ones first.
    EXPECT_TRUE(fizz.mBubbles.back().mLarge);
    EXPECT_FALSE(fizz.mBubbles.front().mLarge);
    EXPECT_EQ(large, 3);

    // The C library's generator: the same seed, the same fizz.
    std::srand(7);
    BubbleSystem again(100, 200, 30, 50, 6, 3, 0.5f, 0.25f, 100, 50);
    auto a = fizz.mBubbles.begin();
    for (const BubbleSystem::Bubble& bubble : again.mBubbles) {
        EXPECT_EQ(bubble.mX, a->mX);
        EXPECT_EQ(bubble.mY, a->mY);
        ++a;
    }
}

TEST(BubbleSystemTest, BubblesThatRiseOutAreReplacedAtTheBottomInTheSameUpdate) {
    std::srand(3);
    gLevelTime = 0;
    // Faster than the area is high: every bubble leaves in each update.
    BubbleSystem fizz(0, 0, 10, 20, 4, 2, 100.0f, 0.0f, 50, 1);
    for (int update = 0; update < 3; ++update) {
        fizz.Update();
        EXPECT_EQ(fizz.mNumSmall, 4);
        EXPECT_EQ(fizz.mNumLarge, 2);
        ASSERT_EQ(fizz.mBubbles.size(), 6u);
        for (const BubbleSystem::Bubble& bubble : fizz.mBubbles)
            EXPECT_FLOAT_EQ(bubble.mY, 19.0f); // the bottom row
    }
}

TEST(BubbleSystemTest, BubblesSwayButStayInsideTheArea) {
    std::srand(5);
    BubbleSystem fizz(0, 0, 1, 1000, 20, 0, 0.1f, 0.0f, 50, 1);
    for (gLevelTime = 0; gLevelTime < 200; ++gLevelTime) {
        fizz.Update();
        for (const BubbleSystem::Bubble& bubble : fizz.mBubbles) {
            ASSERT_GE(bubble.mX, 0.0f);
            ASSERT_LE(bubble.mX, 1.0f);
        }
    }
    gLevelTime = 0;
}

TEST(BubbleSystemTest, TranslateMovesTheAreaAndEveryBubble) {
    std::srand(9);
    BubbleSystem fizz(10, 20, 30, 40, 2, 1, 0.5f, 0.0f, 50, 10);
    const BubbleSystem::Bubble first = fizz.mBubbles.front();
    fizz.Translate(5, -7);
    EXPECT_EQ(fizz.mX, 15);
    EXPECT_EQ(fizz.mY, 13);
    EXPECT_FLOAT_EQ(fizz.mBubbles.front().mX, first.mX + 5.0f);
    EXPECT_FLOAT_EQ(fizz.mBubbles.front().mY, first.mY - 7.0f);
}

} // namespace
