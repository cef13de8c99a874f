#include "core/Ramps.h"

#include <gtest/gtest.h>

using namespace Tolo;

struct RampCase {
    int t, a, b, n;
    int expected;
};

TEST(RampsTest, LinearCombineTruncatesTowardZeroAndHoldsTheEnds) {
    const RampCase cases[] = {
        {5, 0, 100, 10, 50},
        {-1, 0, 100, 10, 0},
        {10, 0, 100, 10, 100},
        {3, 100, 0, 10, 70},
        {1, 0, -5, 3, -1}, // -5/3 truncates toward zero
        {0, 7, 9, 0, 9},   // n = 0: no division, the far end at once
        {-1, 7, 9, 0, 7},
        // 100000 * 100000 does not fit 32 bits; the ramp is still its midpoint.
        {100000, 0, 100000, 200000, 50000},
        {1, -2147483647 - 1, 2147483647, 2, 0}, // b - a alone passes 32 bits: -1/2
    };
    for (const RampCase& c : cases)
        EXPECT_EQ(LinearCombine(c.t, c.a, c.b, c.n), c.expected) << c.t << " " << c.a << " " << c.b << " " << c.n;
}

TEST(RampsTest, SquaredRampEasesInAndStaysExactForLongRamps) {
    const RampCase cases[] = {
        {0, 0, 100, 10, 0},
        {5, 0, 100, 10, 25},
        {1, 0, 100, 10, 1},
        {10, 0, 100, 10, 100},
        {9, 0, 100, 10, 81},
        {5, 100, 0, 10, 75},
        // n² × a = 3e9 passes 32 bits: 3000 - 3000 × (500/1000)² = 2250.
        {500, 3000, 0, 1000, 2250},
        // t² × (b - a) passes 64 bits: 2e9 × 1/4 of the way.
        {1000000000, 0, 2000000000, 2000000000, 500000000},
    };
    for (const RampCase& c : cases)
        EXPECT_EQ(LinearCombineTSQR(c.t, c.a, c.b, c.n), c.expected) << c.t << " " << c.a << " " << c.n;
}

TEST(RampsTest, RampRisesThenFalls) {
    struct Case {
        int t, expected;
    };
    // 0 up to 100 over 10 ticks, back to 0 over the next 10.
    const Case cases[] = {{-1, 0}, {0, 0}, {5, 50}, {10, 100}, {15, 50}, {19, 10}, {20, 0}, {25, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LinearRamp(c.t, 0, 100, 0, 10, 10), c.expected) << c.t;
    EXPECT_EQ(LinearRamp(3, 5, 6, 7, 0, 0), 7) << "zero-length pieces jump to the last value";
}

TEST(RampsTest, FourPieceRampFollowsEachPiece) {
    for (int t = 0; t <= 30; ++t)
        EXPECT_EQ(LinearRamp4(t, 0, 10, 20, 30, 10, 20, 30), t) << t;
    EXPECT_EQ(LinearRamp4(-1, 5, 10, 20, 30, 10, 20, 30), 5);
    EXPECT_EQ(LinearRamp4(99, 0, 10, 20, 30, 10, 20, 30), 30);
    // Pieces of different slopes: 0→100 over 4, hold at 100, 100→0 over 2.
    EXPECT_EQ(LinearRamp4(2, 0, 100, 100, 0, 4, 8, 10), 50);
    EXPECT_EQ(LinearRamp4(6, 0, 100, 100, 0, 4, 8, 10), 100);
    EXPECT_EQ(LinearRamp4(9, 0, 100, 100, 0, 4, 8, 10), 50);
}

TEST(RampsTest, FloatFormsMatchTheIntegerShapes) {
    EXPECT_FLOAT_EQ(LinearCombineF(5, 0.0f, 1.0f, 10), 0.5f);
    EXPECT_FLOAT_EQ(LinearCombineF(-1, 2.0f, 4.0f, 10), 2.0f);
    EXPECT_FLOAT_EQ(LinearCombineF(10, 2.0f, 4.0f, 10), 4.0f);
    EXPECT_FLOAT_EQ(LinearCombineF(1, 0.0f, 1.0f, 4), 0.25f);
    EXPECT_FLOAT_EQ(LinearRampF(15, 0.0f, 1.0f, 0.0f, 10, 10), 0.5f);
    EXPECT_FLOAT_EQ(LinearRampF(5, 0.0f, 1.0f, 0.0f, 10, 10), 0.5f);
    EXPECT_FLOAT_EQ(LinearRampF(20, 0.0f, 1.0f, 0.25f, 10, 10), 0.25f);
    EXPECT_FLOAT_EQ(LinearRampF(-3, 0.75f, 1.0f, 0.25f, 10, 10), 0.75f);
}
