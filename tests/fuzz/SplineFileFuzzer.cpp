// Reads a curve file (x values, then y values) and a sampled path from arbitrary bytes,
// then computes the curve as the level loader does: a damaged file may only end in
// ZorvException.
#include "core/DataSync.h"
#include "core/PointPath.h"
#include "core/Spline2.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

using namespace Tolo;

namespace {
// Sampling walks a curve in tenths of a pixel and keeps a point per pixel; beyond this
// length a run only measures time and memory, not safety.
constexpr float kMaxSampledLength = 20000.0f;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DataSync sync;
    sync.OpenReader(data, static_cast<int>(size));
    Spline2 spline;
    try {
        spline.SyncPoints(sync);
        PointPath stored;
        stored.SyncState(sync);
    } catch (const ZorvException&) {
        return 0;
    }
    if (spline.GetNumPoints() < 2)
        return 0;
    spline.CalcCoef();
    spline.CalcArcLengths();
    float total = 0;
    for (int i = 0; i < spline.GetNumCurves(); ++i)
        total += spline.GetArcLength(i);
    (void)spline.GetValuePercent(0.5f);
    if (std::isfinite(total) && total < kMaxSampledLength) {
        PointPath path;
        path.CalcFromSpline(spline);
    }
    return 0;
}
