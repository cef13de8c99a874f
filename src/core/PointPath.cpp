#include "core/PointPath.h"

#include "core/DataSync.h"
#include "core/FileOperations.h"
#include "core/Spline2.h"

#include <cmath>

namespace Tolo {

namespace {
// Each curve is walked in steps of about a tenth of a pixel.
constexpr float kStepsPerPixel = 10.0f;
// A point is kept once the walk has covered this distance since the last one.
constexpr float kPointSpacing = 1.0f;
// Room reserved up front for a path file being written.
constexpr int kPathFileCapacity = 1024;
} // namespace

void PointPath::Clear() {
    mPoints.clear();
    mCurveStarts.clear();
}

void PointPath::CalcFromSpline(Spline2& spline) {
    Clear();
    const int curves = spline.GetNumCurves();
    if (curves < 1)
        return; // no coefficients to walk
    spline.CalcArcLengths();

    float acc = 0;
    ToloVector2 prev = spline.GetValue(0, 0.0f);
    mPoints.push_back(prev);

    float t = 1, dt = 1;
    int curve = -1;
    for (;;) {
        const float next = t + dt;
        // A step too small to move t (a huge arc length) would never finish the curve.
        t = next == t ? 1.0f : next;
        if (t >= 1) {
            if (++curve >= curves)
                break;
            t = 0;
            mCurveStarts.push_back(static_cast<int>(mPoints.size()));
            dt = 1 / (spline.GetArcLength(curve) * kStepsPerPixel);
            if (!(dt > 0)) // a non-finite length: skip the curve rather than walk it forever
                dt = 1;
        }
        const ToloVector2 p = spline.GetValue(curve, t);
        const float dx = p.x - prev.x, dy = p.y - prev.y;
        acc += std::sqrt(dx * dx + dy * dy);
        if (acc >= kPointSpacing) {
            acc = 0;
            mPoints.push_back(p);
        }
        prev = p;
    }
}

ToloVector2 PointPath::GetPointF(float f) const {
    const int i = static_cast<int>(f);
    const float u = f - static_cast<float>(i);
    const ToloVector2& a = mPoints[static_cast<size_t>(i)];
    const ToloVector2& b = mPoints[static_cast<size_t>(i) + 1];
    return ToloVector2(a.x + u * (b.x - a.x), a.y + u * (b.y - a.y));
}

int PointPath::GetFirstPointOfCurve(int curve) const {
    if (curve < 0)
        return 0;
    if (curve >= static_cast<int>(mCurveStarts.size()))
        return static_cast<int>(mPoints.size());
    return mCurveStarts[static_cast<size_t>(curve)];
}

void PointPath::SyncState(DataSync& sync) {
    DataSync_SyncSTLVectorImpl(sync, mPoints, DataSyncFunc_SyncToloVector2());
    DataSync_SyncSTLVectorImpl(sync, mCurveStarts, DataSyncFunc_SyncInt());
}

bool PointPath::SavePoints(const std::string& path) {
    DataSync sync;
    sync.OpenWriter(kPathFileCapacity);
    SyncState(sync);
    return FileOperations::Get().WriteBytesToFile(path, sync.GetDataPtr(), static_cast<size_t>(sync.GetDataLen()));
}

} // namespace Tolo
