#include "core/ArcLengthFunc.h"
#include "core/DataSync.h"
#include "core/PointPath.h"
#include "core/Spline1.h"
#include "core/Spline2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Tolo;

namespace {

Spline1 MakeSpline1(std::initializer_list<float> values) {
    Spline1 s;
    for (float v : values)
        s.AddPoint(v);
    return s;
}

Spline2 MakeSpline2(std::initializer_list<ToloVector2> points) {
    Spline2 s;
    for (const ToloVector2& p : points)
        s.AddPoint(p.x, p.y);
    s.CalcCoef();
    return s;
}

// Single precision leaves a few units of rounding in the solved slopes.
void ExpectCoef(const Spline1::Coef& c, float a, float b, float cc, float d) {
    const float tolerance = 1e-6f;
    EXPECT_NEAR(a, c.a, tolerance);
    EXPECT_NEAR(b, c.b, tolerance);
    EXPECT_NEAR(cc, c.c, tolerance);
    EXPECT_NEAR(d, c.d, tolerance);
}

} // namespace

TEST(SplineTest, NaturalCubicCoefficients) {
    Spline1 line = MakeSpline1({0, 3});
    EXPECT_EQ(0, line.GetNumCurves()); // nothing computed yet
    line.CalcCoefNaturalCubic();
    ASSERT_EQ(1, line.GetNumCurves());
    ExpectCoef(line.mCoefs[0], 0, 0, 3, 0);
    ExpectCoef(line.mCoefs[1], 0, 0, 0, 3);

    // Slopes D = (1.5, 0, -1.5) worked out by hand from the tridiagonal system.
    Spline1 bump = MakeSpline1({0, 1, 0});
    bump.CalcCoefNaturalCubic();
    ASSERT_EQ(2, bump.GetNumCurves());
    ExpectCoef(bump.mCoefs[0], -0.5f, 0, 1.5f, 0);
    ExpectCoef(bump.mCoefs[1], 0.5f, -1.5f, 0, 1);
    ExpectCoef(bump.mCoefs[2], 0, 0, 0, 0);

    // One value is not enough: earlier coefficients stay.
    bump.mPoints = {5};
    bump.CalcCoefNaturalCubic();
    EXPECT_EQ(2, bump.GetNumCurves());
}

TEST(SplineTest, BezierSegmentsShareTheirEnds) {
    Spline1 s = MakeSpline1({0, 1, 2, 3, 4, 4, 0});
    s.CalcCoefCubicBezier();
    ASSERT_EQ(2, s.GetNumCurves());
    ExpectCoef(s.mCoefs[0], 0, 0, 3, 0); // evenly spaced controls: a straight ramp
    // p = 3, 4, 4, 0: a = -3 + 12 - 12 + 0, b = 9 - 24 + 12, c = 12 - 9.
    ExpectCoef(s.mCoefs[1], -3, -3, 3, 3);
    ExpectCoef(s.mCoefs[2], 0, 0, 0, 0);

    Spline1 tooFew = MakeSpline1({0, 1, 2});
    tooFew.CalcCoefCubicBezier();
    EXPECT_EQ(0, tooFew.GetNumCurves());
}

TEST(SplineTest, AddAndRemovePointIndices) {
    Spline1 s = MakeSpline1({1, 2});
    s.AddPoint(9, -1);
    s.AddPoint(8, s.GetNumPoints());
    s.AddPoint(0, 0);
    s.AddPoint(5, 2);
    EXPECT_EQ(std::vector<float>({0, 1, 5, 2, 9, 8}), s.mPoints);
    s.RemovePoint(1);
    s.RemovePoint(-1); // out of range: the last goes
    s.RemovePoint(99);
    EXPECT_EQ(std::vector<float>({0, 5, 2}), s.mPoints);
    Spline1 empty;
    empty.RemovePoint(0);
    EXPECT_EQ(0, empty.GetNumPoints());
}

TEST(SplineTest, ValueAtPercentAndAtFractionalIndex) {
    Spline1 bump = MakeSpline1({0, 1, 0});
    bump.CalcCoefNaturalCubic();
    Spline1 line = MakeSpline1({0, 3});
    line.CalcCoefNaturalCubic();
    struct Case {
        const Spline1* spline;
        float p;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {&bump, 0.5f, 1.0f},                           // start of curve 1
        {&bump, -2.0f, 0.0f},                          // first curve's d
        {&bump, 1.0f, 0.0f},                           // last control value
        {&bump, 7.0f, 0.0f},  {&bump, 0.25f, 0.6875f}, // curve 0 at t = 0.5: -0.0625 + 0.75
        {&line, 0.5f, 1.5f},  {&line, nan, 0.0f},      // no index from a NaN: the start
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, c.spline->GetValuePercent(c.p)) << c.p;
    EXPECT_FLOAT_EQ(0.6875f, bump.GetValue(0.5f));
    EXPECT_FLOAT_EQ(1.0f - 1.5f * 0.25f + 0.5f * 0.125f, bump.GetValue(1.5f));
    EXPECT_EQ(0.0f, Spline1().GetValuePercent(0.5f));
}

TEST(SplineTest, ArcLengthsAndLengthSearch) {
    Spline2 line = MakeSpline2({ToloVector2(0, 0), ToloVector2(60, 80)}); // length 100
    line.CalcArcLengths();
    ASSERT_EQ(1u, line.mArcLengths.size());
    EXPECT_NEAR(100.0f, line.GetArcLength(0), 1e-3);
    EXPECT_EQ(0.0f, line.GetArcLength(-1));
    EXPECT_EQ(0.0f, line.GetArcLength(1));

    EXPECT_NEAR(0.5f, line.FindArcLengthPiece(0, 50.0f, 0.0f, 1.0f), 1e-4);
    EXPECT_NEAR(0.75f, line.FindArcLengthPiece(0, 25.0f, 0.5f, 1.0f), 1e-4);
    EXPECT_EQ(-1.0f, line.FindArcLengthPiece(0, 150.0f, 0.0f, 1.0f));

    // A bent two-curve spline, against a fine independent midpoint sum.
    Spline2 curve = MakeSpline2({ToloVector2(0, 0), ToloVector2(50, 40), ToloVector2(100, 0)});
    curve.CalcArcLengths();
    ASSERT_EQ(2u, curve.mArcLengths.size());
    for (int c = 0; c < 2; ++c) {
        const ArcLengthFunc speed(curve.mXSpline.mCoefs[c], curve.mYSpline.mCoefs[c]);
        double sum = 0;
        const int steps = 100000;
        for (int i = 0; i < steps; ++i)
            sum += speed((i + 0.5) / steps) / steps;
        EXPECT_NEAR(sum, curve.GetArcLength(c), 0.01) << c;
    }

    // A negative target can never be met: the search still ends.
    const float t = line.FindArcLengthPiece(0, -5.0f, 0.0f, 1.0f);
    EXPECT_GE(t, 0.0f);
}

TEST(SplineTest, ArcLengthParameterizeSpacesPointsEvenly) {
    // x runs monotonically from 0 to 100 along both curves (slopes 35, 50, 65), so the
    // arc length from the start equals x.
    Spline2 s = MakeSpline2({ToloVector2(0, 0), ToloVector2(40, 0), ToloVector2(100, 0)});
    s.ArcLengthParameterize(4);
    ASSERT_EQ(5, s.GetNumPoints());
    ASSERT_EQ(4, s.GetNumCurves());
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(25.0f * i, s.GetPoint(i).x, 0.02f) << i;
        EXPECT_EQ(0.0f, s.GetPoint(i).y);
    }
}

TEST(SplineTest, SamplingAStraightSegment) {
    Spline2 s = MakeSpline2({ToloVector2(0, 0), ToloVector2(100, 0)});
    PointPath path;
    path.CalcFromSpline(s);
    // About one point per pixel after the initial one; each step adds 0.1 px, so a
    // point lands every 10 or 11 steps.
    ASSERT_GE(path.GetNumPoints(), 1 + 90);
    ASSERT_LE(path.GetNumPoints(), 1 + 100);
    EXPECT_EQ(0.0f, path.GetPoint(0).x);
    for (int i = 1; i < path.GetNumPoints(); ++i) {
        const float gap = path.GetPoint(i).x - path.GetPoint(i - 1).x;
        EXPECT_GE(gap, 0.999f) << i;
        EXPECT_LE(gap, 1.11f) << i;
    }
    EXPECT_EQ(std::vector<int>({1}), path.mCurveStarts);
    EXPECT_LE(path.GetPoint(path.GetNumPoints() - 1).x, 100.0f);

    const ToloVector2 mid = path.GetPointF(2.25f);
    EXPECT_FLOAT_EQ(path.GetPoint(2).x + 0.25f * (path.GetPoint(3).x - path.GetPoint(2).x), mid.x);
}

TEST(SplineTest, CurveStartsOfATwoCurvePath) {
    Spline2 s = MakeSpline2({ToloVector2(0, 0), ToloVector2(50, 40), ToloVector2(100, 0)});
    PointPath path;
    path.CalcFromSpline(s);
    ASSERT_EQ(2u, path.mCurveStarts.size());
    EXPECT_EQ(1, path.GetFirstPointOfCurve(0));
    EXPECT_EQ(0, path.GetFirstPointOfCurve(-1));
    EXPECT_EQ(path.GetNumPoints(), path.GetFirstPointOfCurve(2));
    // Curve 1 starts near the middle control point, at roughly its share of the length.
    const float total = s.GetArcLength(0) + s.GetArcLength(1);
    EXPECT_NEAR(s.GetArcLength(0) / total * path.GetNumPoints(), path.GetFirstPointOfCurve(1), 3.0);
    const ToloVector2& first = path.GetPoint(path.GetFirstPointOfCurve(1));
    EXPECT_NEAR(50.0f, first.x, 2.0f);
}

// Bad control values must not hang or recurse forever.
TEST(SplineTest, NonFiniteAndHugeValuesTerminate) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bad : {inf, nan}) {
        Spline2 s = MakeSpline2({ToloVector2(0, 0), ToloVector2(bad, 5), ToloVector2(10, 0)});
        s.CalcArcLengths();
        EXPECT_EQ(2u, s.mArcLengths.size());
        PointPath path;
        path.CalcFromSpline(s);
        EXPECT_GE(path.GetNumPoints(), 1);
        EXPECT_EQ(2u, path.mCurveStarts.size());
    }
    // The absolute tolerance cannot be met at this scale; the depth limit ends it.
    Spline2 huge = MakeSpline2({ToloVector2(0, 0), ToloVector2(1e30f, 1e30f), ToloVector2(2e30f, 0)});
    huge.CalcArcLengths();
    EXPECT_GT(huge.GetArcLength(0), 1.4e30f);
    EXPECT_TRUE(std::isfinite(huge.GetArcLength(1)));

    PointPath none;
    Spline2 uncomputed;
    uncomputed.AddPoint(1, 1);
    none.CalcFromSpline(uncomputed);
    EXPECT_EQ(0, none.GetNumPoints());
}

TEST(SplineTest, StreamsOfSplinesAndPaths) {
    Spline2 s = MakeSpline2({ToloVector2(1, 2), ToloVector2(3, 4)});
    s.CalcArcLengths();
    DataSync w;
    w.OpenWriter(1024);
    s.SyncPoints(w);
    // x values, then y values: count 2, then two floats each.
    const std::vector<uint8_t> expected = {2, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x40, 0x40,
                                           2, 0, 0, 0, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0x40};
    EXPECT_EQ(expected, std::vector<uint8_t>(w.GetDataPtr(), w.GetDataPtr() + w.GetDataLen()));

    DataSync r;
    r.OpenReader(w);
    Spline2 in = MakeSpline2({ToloVector2(9, 9), ToloVector2(8, 8), ToloVector2(7, 7)});
    in.CalcArcLengths();
    in.SyncPoints(r);
    EXPECT_EQ(2, in.GetNumPoints());
    EXPECT_EQ(0, in.GetNumCurves()); // coefficients are not loaded
    EXPECT_TRUE(in.mArcLengths.empty());
    EXPECT_EQ(4.0f, in.GetPoint(1).y);

    PointPath path;
    path.CalcFromSpline(s);
    w.RewindWriter();
    path.SyncState(w);
    EXPECT_EQ(4 + 8 * path.GetNumPoints() + 4 + 4, w.GetDataLen());
    PointPath pathIn;
    r.OpenReader(w);
    pathIn.SyncState(r);
    ASSERT_EQ(path.GetNumPoints(), pathIn.GetNumPoints());
    EXPECT_EQ(path.mCurveStarts, pathIn.mCurveStarts);
    EXPECT_EQ(path.GetPoint(1).x, pathIn.GetPoint(1).x);
}

// The x and y values are two separate vectors in the stream; a damaged file can give
// them different lengths, which the curve code (indexing both by the x count) cannot take.
TEST(SplineTest, StreamWithUnequalXAndYCountsIsRejected) {
    const std::vector<uint8_t> stream = {3, 0, 0, 0, 0, 0, 0,    0,   0, 0, 0x20, 0x41, 0, 0, 0xA0, 0x41, // x: 0 10 20
                                         1, 0, 0, 0, 0, 0, 0xA0, 0x40};                                   // y: 5
    DataSync r;
    r.OpenReader(stream.data(), static_cast<int>(stream.size()));
    Spline2 s;
    EXPECT_THROW(s.SyncPoints(r), ZorvException);
    EXPECT_EQ(0, s.GetNumPoints());
    EXPECT_EQ(0, s.mYSpline.GetNumPoints());
}
