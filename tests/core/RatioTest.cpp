/*
 * Checks how Ratio reduces a pair by the expected sign: 4/-6 becomes -2/3 but -6/4 becomes 3/-2,
 * so a negative can end on either side. A default Ratio equals 1/1.
 */
#include "core/Ratio.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Tolo;

TEST(RatioTest, ReducesWithTheSignOfEuclidsLoop) {
    struct Case {
        int n, d, numerator, denominator;
    };
    const Case cases[] = {
        {640, 480, 4, 3},
        {0, 5, 0, 1},
        {4, -6, -2, 3},
        {-6, 4, 3, -2},
        {-4, -6, 2, 3},
        {7, 7, 1, 1},
        {5, 0, 1, 0},
        {0, 0, 0, 0},               // nothing to reduce by
        {INT_MIN, -1, INT_MIN, -1}, // 2^31 itself fits no int
        {INT_MIN, 2, -1073741824, 1},
    };
    for (const Case& c : cases) {
        const Ratio r(c.n, c.d);
        EXPECT_EQ(r.mNumerator, c.numerator) << c.n << "/" << c.d;
        EXPECT_EQ(r.mDenominator, c.denominator) << c.n << "/" << c.d;
    }
    EXPECT_EQ(Ratio(), Ratio(1, 1));
}
