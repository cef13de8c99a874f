/*
 * Checks TRect's Intersection, Union and Contains against tables of int cases and a few double
 * cases. Each table row is checked with its operands both ways round, so Intersection and Union
 * must give the same result in either order. The PrintTo overload lets gtest print a failing
 * rectangle as (x, y, width, height).
 */
#include <gtest/gtest.h>

#include "core/TRect.h"

using namespace Tolo;

namespace {

// One table row: name goes into the failure message so the failing row can be found, and expected
// must come out of both a op b and b op a.
struct RectCase {
    const char* name;
    TRect<int> a, b, expected;
};

} // namespace

namespace Tolo {
// gtest finds this through argument-dependent lookup because it sits in Tolo beside TRect; without
// it a failing comparison would print the object's raw bytes.
template <class T>
void PrintTo(const TRect<T>& r, std::ostream* os) {
    *os << "(" << r.mX << ", " << r.mY << ", " << r.mWidth << ", " << r.mHeight << ")";
}
} // namespace Tolo

// The rows fix the edge rules: rectangles that only share an edge give a zero-width or zero-height
// strip on that edge, e.g. {0,0,10,10} with {10,0,5,5} gives {10,0,0,5}, while any gap gives the
// all-zero rectangle rather than a position.
TEST(TRectTest, IntersectionOfIntRectangles) {
    const RectCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 3, 10, 10}, {5, 3, 5, 7}},
        {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, {2, 2, 3, 3}},
        {"touching right edge", {0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
        {"touching bottom edge", {0, 0, 10, 10}, {2, 10, 5, 5}, {2, 10, 5, 0}},
        {"gap of one", {0, 0, 10, 10}, {11, 0, 5, 5}, {0, 0, 0, 0}},
        {"gap below", {0, 0, 10, 10}, {0, 12, 5, 5}, {0, 0, 0, 0}},
        {"negative coordinates", {-10, -10, 15, 15}, {-3, -20, 4, 30}, {-3, -10, 4, 15}},
        {"empty inside", {0, 0, 10, 10}, {4, 4, 0, 0}, {4, 4, 0, 0}},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(c.a.Intersection(c.b), c.expected) << c.name;
        EXPECT_EQ(c.b.Intersection(c.a), c.expected) << c.name << " (swapped)";
    }
}

// The same rules with doubles: {0.5,0.5,2,2} ends at 2.5, so a rectangle starting at 2.5 touches
// it and gives width 0, while one at 2.75 leaves a gap and gives all zeros.
TEST(TRectTest, IntersectionOfDoubleRectangles) {
    TRect<double> d(0.5, 0.5, 2.0, 2.0);
    EXPECT_EQ(d.Intersection(TRect<double>(1.0, 0.0, 4.0, 1.0)), TRect<double>(1.0, 0.5, 1.5, 0.5));
    EXPECT_EQ(d.Intersection(TRect<double>(2.5, 0.0, 1.0, 1.0)), TRect<double>(2.5, 0.5, 0.0, 0.5));
    EXPECT_EQ(d.Intersection(TRect<double>(2.75, 0.0, 1.0, 1.0)), TRect<double>(0, 0, 0, 0));
}

// Union is the bounding box of both, and an empty rectangle still counts by its position:
// {0,0,0,0} with {5,5,5,5} spans 0 to 10.
TEST(TRectTest, UnionCoversBothEvenWhenOneIsEmpty) {
    const RectCase cases[] = {
        {"apart", {0, 0, 2, 2}, {10, 5, 2, 3}, {0, 0, 12, 8}},
        {"nested", {0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {"empty counts by position", {0, 0, 0, 0}, {5, 5, 5, 5}, {0, 0, 10, 10}},
        {"negative", {-5, -5, 2, 2}, {1, 1, 1, 1}, {-5, -5, 7, 7}},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(c.a.Union(c.b), c.expected) << c.name;
        EXPECT_EQ(c.b.Union(c.a), c.expected) << c.name << " (swapped)";
    }
}

// Contains is half-open: with x 10 and width 5 the columns 10 to 14 are inside and 15 is not, and
// rows work the same way.
TEST(TRectTest, ContainsExcludesRightAndBottomEdges) {
    TRect<int> r(10, 20, 5, 5);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_TRUE(r.Contains(TPoint<int>(14, 24)));
    EXPECT_FALSE(r.Contains(15, 20));
    EXPECT_FALSE(r.Contains(10, 25));
    EXPECT_FALSE(r.Contains(9, 20));
}
