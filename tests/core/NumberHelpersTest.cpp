/*
 * Table-driven and direct checks of three helpers: GetDebugKeyNum turns a key from the digit row
 * or its shifted symbols into 1 to 20 unless that exceeds a maximum, GetPow2Index gives the
 * exponent of an exact power of two, and GetCanonicalAngle brings an angle into minus pi to pi by
 * whole turns.
 */
#include "core/NumberHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace Tolo;

TEST(NumberHelpersTest, DebugKeysGiveNumbersUpToMax) {
    struct Case {
        int key, max, expected;
    };
    // '%' is 15, above a maximum of 10, so it gives 0; '9' equals a maximum of 9 and is kept,
    // while '0' (10) is not.
    const Case cases[] = {
        {'1', 20, 1},
        {'9', 20, 9},
        {'0', 20, 10},
        {'!', 20, 11},
        {'@', 20, 12},
        {'#', 20, 13},
        {'$', 20, 14},
        {'%', 20, 15},
        {'^', 20, 16},
        {'&', 20, 17},
        {'*', 20, 18},
        {'(', 20, 19},
        {')', 20, 20},
        {'%', 10, 0},
        {'9', 9, 9},
        {'0', 9, 0},
        {'a', 20, 0},
        {'A', 20, 0},
        // Keys beyond a byte (virtual key codes) are not characters: no number, no crash.
        {0x131, 20, 0},
        {-5, 20, 0},
        {INT_MAX, 20, 0},
        {INT_MIN, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDebugKeyNum(c.key, c.max), c.expected) << c.key << " " << c.max;
}

TEST(NumberHelpersTest, PowerOfTwoIndex) {
    struct Case {
        int v, expected;
    };
    // INT_MIN has the bit pattern of 1 << 31, hence 31; 1 gives 0 just like a non-power, so a 0
    // result alone does not tell them apart.
    const Case cases[] = {{2, 1}, {4, 2}, {1024, 10}, {1 << 30, 30}, {INT_MIN, 31}, {1, 0},
                          {0, 0}, {3, 0}, {6, 0},     {-2, 0},       {INT_MAX, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GetPow2Index(c.v), c.expected) << c.v;
}

TEST(NumberHelpersTest, CanonicalAngleStepsWholeTurns) {
    EXPECT_EQ(GetCanonicalAngle(0.0f), 0.0f);
    EXPECT_EQ(GetCanonicalAngle(3.1415927f), 3.1415927f) << "the bound itself stays";
    EXPECT_EQ(GetCanonicalAngle(4.0f), 4.0f - 6.2831855f);
    EXPECT_EQ(GetCanonicalAngle(-4.0f), -4.0f + 6.2831855f);
    // 13 lies two turns above the range, 13 - 12.566 ≈ 0.434; exact equality expects the same
    // rounding as subtracting one float turn at a time.
    EXPECT_EQ(GetCanonicalAngle(13.0f), 13.0f - 6.2831855f - 6.2831855f);
    EXPECT_NEAR(GetCanonicalAngle(1.0f + 100 * 6.2831855f), 1.0f, 1e-3f);
}

TEST(NumberHelpersTest, CanonicalAngleEndsOnEveryInput) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(GetCanonicalAngle(inf), inf);
    EXPECT_EQ(GetCanonicalAngle(-inf), -inf);
    EXPECT_TRUE(std::isnan(GetCanonicalAngle(std::numeric_limits<float>::quiet_NaN())));
    // Far too large for a turn to change the float: reduced, not looped on.
    for (float huge : {1e30f, -1e30f, std::numeric_limits<float>::max(), 1e8f}) {
        // At 1e8 neighbouring floats are 8 apart, so adding or subtracting a turn of about 6.28
        // leaves the value unchanged; the result must still land in range.
        const float a = GetCanonicalAngle(huge);
        EXPECT_GE(a, -3.1415927f) << huge;
        EXPECT_LE(a, 3.1415927f) << huge;
    }
}
