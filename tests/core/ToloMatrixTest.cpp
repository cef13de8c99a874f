/*
 * Checks ToloVector2 arithmetic, ToloMatrix3 products and ToloTransform2D steps against
 * hand-worked numbers. Matrices are built row by row through MakeMatrix, so m[i][j] is row i,
 * column j, and the expected products follow the usual row-times-column rule. The transform tests
 * fix two conventions: each added step applies to a point after the steps added before it, and a
 * positive angle turns +x toward -y.
 */
#include "core/ToloMatrix3.h"
#include "core/ToloTransform2D.h"
#include "core/ToloVector2.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

// Tolerance for ExpectNear, where results such as a quarter turn carry rounding; values that must
// come out exact are checked with EXPECT_FLOAT_EQ or EXPECT_EQ instead.
constexpr float kEps = 1e-5f;

// Needs exactly nine values, read row by row into m[i][j]; every caller here passes nine.
ToloMatrix3 MakeMatrix(std::initializer_list<float> rowByRow) {
    ToloMatrix3 m;
    auto it = rowByRow.begin();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = *it++;
    return m;
}

void ExpectNear(ToloVector2 actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, kEps);
    EXPECT_NEAR(actual.y, y, kEps);
}

} // namespace

// LinearCombine extrapolates outside 0..1 (t = 1.5 gives (3, 6)), while ConvexCombine clamps t
// into 0..1, so 1.5 yields b itself and -0.5 yields a.
TEST(ToloVector2, CombinesClampOnlyWhenConvex) {
    const ToloVector2 a(0.0f, 0.0f);
    const ToloVector2 b(2.0f, 4.0f);
    ExpectNear(a.LinearCombine(b, 0.5f), 1.0f, 2.0f);
    ExpectNear(a.LinearCombine(b, 1.5f), 3.0f, 6.0f);
    ExpectNear(a.LinearCombine(b, -0.5f), -1.0f, -2.0f);
    ExpectNear(a.ConvexCombine(b, 0.5f), 1.0f, 2.0f);
    ExpectNear(a.ConvexCombine(b, 1.5f), 2.0f, 4.0f);
    ExpectNear(a.ConvexCombine(b, -0.5f), 0.0f, 0.0f);
}

TEST(ToloVector2, ArithmeticAndDistance) {
    ExpectNear(ToloVector2(3.0f, -6.0f) / 3.0f, 1.0f, -2.0f);
    // DistSquared takes the two points as four loose coordinates: (1, 2) to (4, 6) is 3² + 4² =
    // 25.
    EXPECT_FLOAT_EQ(DistSquared(1.0f, 2.0f, 4.0f, 6.0f), 25.0f);
    EXPECT_FLOAT_EQ(ToloVector2(3.0f, 4.0f).Magnitude(), 5.0f);
    ExpectNear(ToloVector2(3.0f, 4.0f).Normalize(), 0.6f, 0.8f);
    // A zero vector must not turn into NaNs.
    ExpectNear(ToloVector2().Normalize(), 0.0f, 0.0f);
}

TEST(ToloMatrix3, IdentityAndZero) {
    ToloMatrix3 m = MakeMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9});
    m.LoadIdentity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m.m[i][j], i == j ? 1.0f : 0.0f) << i << "," << j;
    m.ZeroMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m.m[i][j], 0.0f);
}

TEST(ToloMatrix3, VectorProducts) {
    // Worked: the (1, 1) product gives x = 1 + 2 + 3 = 6 and y = 4 + 5 + 6 = 15; the 3D product
    // also uses the last row, so z = 7 + 8 + 9 = 24.
    const ToloMatrix3 m = MakeMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The 2D product is affine: the last row plays no part.
    ExpectNear(m * ToloVector2(1.0f, 1.0f), 6.0f, 15.0f);
    const ToloVector3 v = m * ToloVector3(1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(v.x, 6.0f);
    EXPECT_FLOAT_EQ(v.y, 15.0f);
    EXPECT_FLOAT_EQ(v.z, 24.0f);
}

TEST(ToloMatrix3, ProductIsThisTimesOther) {
    const ToloMatrix3 a = MakeMatrix({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const ToloMatrix3 b = MakeMatrix({9, 8, 7, 6, 5, 4, 3, 2, 1});
    // Worked entry [0][0]: 1·9 + 2·6 + 3·3 = 30. Since *= must match a * b, it multiplies the
    // other matrix on the right as well.
    const float expected[3][3] = {{30, 24, 18}, {84, 69, 54}, {138, 114, 90}};
    const ToloMatrix3 p = a * b;
    ToloMatrix3 q = a;
    q *= b;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(p.m[i][j], expected[i][j]) << i << "," << j;
            EXPECT_FLOAT_EQ(q.m[i][j], expected[i][j]) << i << "," << j;
        }
    }
}

// A 90-degree turn sends (1, 0) to (0, -1) and (0, 1) to (1, 0); DegToRad(180) must equal the
// float value of pi exactly, not just nearly.
TEST(ToloTransform2D, RotationTurnsXAxisTowardNegativeY) {
    ToloTransform2D t;
    t.RotateDeg(90.0f);
    ExpectNear(t * ToloVector2(1.0f, 0.0f), 0.0f, -1.0f);
    ExpectNear(t * ToloVector2(0.0f, 1.0f), 1.0f, 0.0f);
    EXPECT_EQ(DegToRad(180.0f), 3.1415927f);
}

TEST(ToloTransform2D, EachStepAppliesAfterEarlierOnes) {
    // Translate then scale: (1, 1) moves to (4, 5) and is then doubled to (8, 10); the reverse
    // order below gives (2, 2) and then (5, 6).
    ToloTransform2D translateThenScale;
    translateThenScale.Translate(3.0f, 4.0f);
    translateThenScale.Scale(2.0f, 2.0f);
    ExpectNear(translateThenScale * ToloVector2(1.0f, 1.0f), 8.0f, 10.0f);

    ToloTransform2D scaleThenTranslate;
    scaleThenTranslate.Scale(2.0f, 2.0f);
    scaleThenTranslate.Translate(3.0f, 4.0f);
    ExpectNear(scaleThenTranslate * ToloVector2(1.0f, 1.0f), 5.0f, 6.0f);

    // Translate (10, 0), then a quarter turn: (0, 0) -> (10, 0) -> (0, -10).
    ToloTransform2D translateThenRotate;
    translateThenRotate.Translate(10.0f, 0.0f);
    translateThenRotate.RotateRad(kToloPi / 2.0f);
    ExpectNear(translateThenRotate * ToloVector2(0.0f, 0.0f), 0.0f, -10.0f);
}

// Assigning a ToloMatrix3 and constructing from one must both copy all nine entries, the last row
// included.
TEST(ToloTransform2D, CopiesFromMatrix) {
    const ToloMatrix3 m = MakeMatrix({1, 2, 3, 4, 5, 6, 0, 0, 1});
    ToloTransform2D t(false);
    t = m;
    const ToloTransform2D u(m);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(t.m[i][j], m.m[i][j]);
            EXPECT_EQ(u.m[i][j], m.m[i][j]);
        }
    }
}
