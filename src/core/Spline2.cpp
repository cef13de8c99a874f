#include "core/Spline2.h"

#include "core/ArcLengthFunc.h"
#include "core/Buffer.h"
#include "core/DataSync.h"
#include "core/FileOperations.h"
#include "core/ZorvException.h"

#include <cmath>

namespace Tolo {

namespace {
// The bisection stops within this much of the length asked for.
constexpr float kArcLengthTolerance = 0.01f;
// Float bisection reaches a fixed point well within this; a target it cannot meet from
// above (a negative length) would otherwise halve forever.
constexpr int kMaxBisectionSteps = 256;
// Room reserved up front for a path file being written.
constexpr int kPathFileCapacity = 1024;
} // namespace

void Spline2::AddPoint(float x, float y, int index) {
    mXSpline.AddPoint(x, index);
    mYSpline.AddPoint(y, index);
}

void Spline2::RemovePoint(int index) {
    mXSpline.RemovePoint(index);
    mYSpline.RemovePoint(index);
}

void Spline2::SetPoint(int i, float x, float y) {
    mXSpline.SetPoint(i, x);
    mYSpline.SetPoint(i, y);
}

ToloVector2 Spline2::GetPoint(int i) const { return ToloVector2(mXSpline.GetPoint(i), mYSpline.GetPoint(i)); }

void Spline2::Clear() {
    mXSpline.Clear();
    mYSpline.Clear();
    mArcLengths.clear();
}

void Spline2::CalcCoef() {
    mXSpline.CalcCoefNaturalCubic();
    mYSpline.CalcCoefNaturalCubic();
}

ToloVector2 Spline2::GetValue(int curve, float t) const {
    return ToloVector2(mXSpline.GetValue(curve, t), mYSpline.GetValue(curve, t));
}

ToloVector2 Spline2::GetValue(float f) const {
    const int curve = static_cast<int>(f);
    return GetValue(curve, f - static_cast<float>(curve));
}

ToloVector2 Spline2::GetValuePercent(float p) const {
    return ToloVector2(mXSpline.GetValuePercent(p), mYSpline.GetValuePercent(p));
}

float Spline2::GetArcLength(int curve) const {
    if (curve < 0 || curve >= static_cast<int>(mArcLengths.size()))
        return 0.0f;
    return mArcLengths[static_cast<size_t>(curve)];
}

void Spline2::CalcArcLengths() {
    const int curves = GetNumCurves();
    if (curves < 1)
        return;
    mArcLengths.clear();
    for (int i = 0; i < curves; ++i) {
        const ArcLengthFunc speed(mXSpline.mCoefs[static_cast<size_t>(i)], mYSpline.mCoefs[static_cast<size_t>(i)]);
        mArcLengths.push_back(static_cast<float>(AdaptiveQuadriture(0.0, 1.0, speed)));
    }
}

float Spline2::FindArcLengthPiece(int curve, float length, float from, float to) const {
    const ArcLengthFunc speed(mXSpline.mCoefs[static_cast<size_t>(curve)], mYSpline.mCoefs[static_cast<size_t>(curve)]);
    float lower = from, upper = to, t = to;
    for (int step = 0; step < kMaxBisectionSteps; ++step) {
        const float walked = static_cast<float>(AdaptiveQuadriture(from, t, speed));
        const float d = walked - length;
        if (std::fabs(d) < kArcLengthTolerance)
            return t;
        if (d > 0) {
            upper = t;
            t = (lower + t) / 2;
        } else {
            if (t == upper)
                return -1.0f; // the curve does not reach the length before `to`
            lower = t;
            t = (t + upper) / 2;
        }
    }
    return t;
}

void Spline2::ArcLengthParameterize(int n) {
    const int curves = GetNumCurves();
    if (curves < 1 || n < 1)
        return;
    CalcArcLengths();
    float total = 0;
    for (float length : mArcLengths)
        total += length;
    const float step = total / static_cast<float>(n);

    std::vector<float> params;
    int curve = 0;
    float left = GetArcLength(0);
    float from = 0;
    for (int i = 1; i < n; ++i) {
        float s = step;
        // Rounding may leave a sliver past the last curve; stay on the last one then.
        while (left < s && curve + 1 < curves) {
            s -= left;
            ++curve;
            left = GetArcLength(curve);
            from = 0;
        }
        const float t = FindArcLengthPiece(curve, s, from, 1.0f);
        params.push_back(static_cast<float>(curve) + t);
        left -= s;
        from = t;
    }

    std::vector<ToloVector2> points;
    points.push_back(GetPoint(0));
    for (float param : params) {
        const int whole = static_cast<int>(param);
        points.push_back(GetValue(whole, param - static_cast<float>(whole)));
    }
    points.push_back(GetPoint(curves));

    Clear();
    for (const ToloVector2& p : points)
        AddPoint(p.x, p.y);
    CalcCoef();
}

void Spline2::SyncPoints(DataSync& sync) {
    if (sync.IsReading())
        Clear();
    mXSpline.SyncPoints(sync);
    mYSpline.SyncPoints(sync);
    // Both splines are indexed by the x spline's curves; a damaged stream must not leave
    // them of different lengths.
    if (sync.IsReading() && mXSpline.GetNumPoints() != mYSpline.GetNumPoints()) {
        Clear();
        throw ZorvException("Spline2: x and y point counts differ.");
    }
}

bool Spline2::LoadPoints(const std::string& path) {
    Clear();
    Buffer buffer;
    if (!FileOperations::Get().ReadBufferFromFile(path, &buffer, true))
        return false;
    try {
        DataSync sync;
        sync.OpenReader(buffer);
        SyncPoints(sync);
    } catch (const ZorvException&) {
        // Also a file with more x than y values (or the reverse), refused by SyncPoints.
        Clear();
        return false;
    }
    return true;
}

bool Spline2::SavePoints(const std::string& path) {
    DataSync sync;
    sync.OpenWriter(kPathFileCapacity);
    SyncPoints(sync);
    return FileOperations::Get().WriteBytesToFile(path, sync.GetDataPtr(), static_cast<size_t>(sync.GetDataLen()));
}

} // namespace Tolo
