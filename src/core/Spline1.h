// A one-dimensional piecewise cubic through a list of control values; each curve runs
// from one control value to the next over the parameter range [0, 1].
#pragma once

#include <cstddef>
#include <vector>

namespace Tolo {

class DataSync;

class Spline1 {
public:
    // value(t) = a t^3 + b t^2 + c t + d, in single precision.
    struct Coef {
        float a = 0, b = 0, c = 0, d = 0;
    };

    // Inserts before index when it is a valid index, otherwise appends.
    void AddPoint(float value, int index = -1);
    // Removes that value, or the last one when the index is out of range.
    void RemovePoint(int index);
    void SetPoint(int i, float value) { mPoints[static_cast<size_t>(i)] = value; }
    float GetPoint(int i) const { return mPoints[static_cast<size_t>(i)]; }
    int GetNumPoints() const { return static_cast<int>(mPoints.size()); }
    // One fewer than the coefficient entries: the last entry only holds the end value.
    int GetNumCurves() const { return mCoefs.empty() ? 0 : static_cast<int>(mCoefs.size()) - 1; }
    void Clear();

    // Natural ends (zero curvature); needs at least two values, else nothing changes.
    void CalcCoefNaturalCubic();
    // The values taken as Bezier segments of four that share their end values.
    void CalcCoefCubicBezier();

    float GetValue(int curve, float t) const;
    // The integer part picks the curve, the fraction is its parameter.
    float GetValue(float f) const;
    // 0 is the start of the first curve, 1 the last control value.
    float GetValuePercent(float p) const;

    void SyncPoints(DataSync& sync);

    std::vector<float> mPoints;
    std::vector<Coef> mCoefs;
};

} // namespace Tolo
