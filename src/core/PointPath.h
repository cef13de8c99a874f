// A spline sampled into points about one pixel apart, which moving objects follow by
// fractional index.
#pragma once

#include "core/ToloVector2.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Tolo {

class DataSync;
class Spline2;

class PointPath {
public:
    void CalcFromSpline(Spline2& spline);

    ToloVector2& GetPoint(int i) { return mPoints[static_cast<size_t>(i)]; }
    // Between point i and i + 1; the caller keeps f below the number of points minus 1.
    ToloVector2 GetPointF(float f) const;
    int GetNumPoints() const { return static_cast<int>(mPoints.size()); }
    int GetFirstPointOfCurve(int curve) const;
    void Clear();

    // The points (x then y each), then the curve starts.
    void SyncState(DataSync& sync);
    // Writes SyncState's stream through the installed file operations.
    bool SavePoints(const std::string& path);

    std::vector<ToloVector2> mPoints;
    std::vector<int> mCurveStarts;
};

} // namespace Tolo
