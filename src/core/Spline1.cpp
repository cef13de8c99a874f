/*
 * Turns a list of control values into one cubic per curve, as a natural cubic spline or as Bezier
 * segments, and evaluates those cubics. Editing the values leaves the coefficients stale until a
 * Calc method runs again; Clear and a read through SyncPoints drop them. Each coefficient table
 * ends with an extra entry holding only the last value.
 */
#include "core/Spline1.h"

#include "core/DataSync.h"

namespace Tolo {

void Spline1::AddPoint(float value, int index) {
    if (index >= 0 && index < GetNumPoints())
        mPoints.insert(mPoints.begin() + index, value);
    else
        mPoints.push_back(value);
}

void Spline1::RemovePoint(int index) {
    if (index >= 0 && index < GetNumPoints())
        mPoints.erase(mPoints.begin() + index);
    else if (!mPoints.empty())
        mPoints.pop_back();
}

void Spline1::Clear() {
    mPoints.clear();
    mCoefs.clear();
}

void Spline1::CalcCoefNaturalCubic() {
    const int count = GetNumPoints();
    if (count < 2)
        return;
    const int n = count - 1;
    const std::vector<float>& x = mPoints;
    std::vector<float> g(static_cast<size_t>(count)), e(static_cast<size_t>(count)), D(static_cast<size_t>(count));

    // Tridiagonal solve for the slopes D at each control value.
    g[0] = 1.0f / 2.0f;
    e[0] = 3.0f * (x[1] - x[0]) * g[0];
    for (int i = 1; i < n; ++i) {
        g[i] = 1.0f / (4.0f - g[i - 1]);
        e[i] = (3.0f * (x[i + 1] - x[i - 1]) - e[i - 1]) * g[i];
    }
    g[n] = 1.0f / (2.0f - g[n - 1]);
    e[n] = (3.0f * (x[n] - x[n - 1]) - e[n - 1]) * g[n];
    D[n] = e[n];
    for (int i = n - 1; i >= 0; --i)
        D[i] = e[i] - g[i] * D[i + 1];

    mCoefs.assign(static_cast<size_t>(count), Coef());
    for (int i = 0; i < n; ++i) {
        Coef& c = mCoefs[static_cast<size_t>(i)];
        // With two values both slopes come out x1 - x0, so a = b = 0 and the curve is the line x0
        // + (x1 - x0) t.
        c.a = 2.0f * (x[i] - x[i + 1]) + D[i] + D[i + 1];
        c.b = 3.0f * (x[i + 1] - x[i]) - 2.0f * D[i] - D[i + 1];
        c.c = D[i];
        c.d = x[i];
    }
    mCoefs[static_cast<size_t>(n)].d = x[n];
}

void Spline1::CalcCoefCubicBezier() {
    // Segments share end values: 7 values give 2 segments, and values past index 3 * segments are
    // ignored.
    const int segments = (GetNumPoints() - 1) / 3;
    if (segments < 1)
        return;
    mCoefs.assign(static_cast<size_t>(segments) + 1, Coef());
    for (int j = 0; j < segments; ++j) {
        const float* p = &mPoints[static_cast<size_t>(3 * j)];
        Coef& c = mCoefs[static_cast<size_t>(j)];
        c.a = -p[0] + 3.0f * p[1] - 3.0f * p[2] + p[3];
        c.b = 3.0f * p[0] - 6.0f * p[1] + 3.0f * p[2];
        c.c = 3.0f * p[1] - 3.0f * p[0];
        c.d = p[0];
    }
    mCoefs[static_cast<size_t>(segments)].d = mPoints[static_cast<size_t>(3 * segments)];
}

float Spline1::GetValue(int curve, float t) const {
    const Coef& c = mCoefs[static_cast<size_t>(curve)];
    return c.a * t * t * t + c.b * t * t + c.c * t + c.d;
}

float Spline1::GetValue(float f) const {
    const int curve = static_cast<int>(f);
    return GetValue(curve, f - static_cast<float>(curve));
}

float Spline1::GetValuePercent(float p) const {
    if (mCoefs.empty())
        return 0.0f;
    if (!(p > 0.0f)) // NaN counts as the start
        return mCoefs.front().d;
    if (p >= 1.0f) {
        const Coef& last = mCoefs.back();
        // The extra entry has a = b = c = 0, so this is the last value.
        return last.a + last.b + last.c + last.d;
    }
    const float s = p * static_cast<float>(GetNumCurves());
    const int curve = static_cast<int>(s);
    return GetValue(curve, s - static_cast<float>(curve));
}

void Spline1::SyncPoints(DataSync& sync) {
    // Coefficients of the old values no longer apply.
    if (sync.IsReading())
        mCoefs.clear();
    DataSync_SyncSTLVectorImpl(sync, mPoints, DataSyncFunc_SyncFloat());
}

} // namespace Tolo
