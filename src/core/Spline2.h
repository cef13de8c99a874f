// A 2D spline: an x and a y Spline1 over the same parameter, with the arc length of
// each curve for walking it at an even speed.
#pragma once

#include "core/Spline1.h"
#include "core/ToloVector2.h"

#include <string>
#include <vector>

namespace Tolo {

class DataSync;

class Spline2 {
public:
    void AddPoint(float x, float y, int index = -1);
    void RemovePoint(int index);
    void SetPoint(int i, float x, float y);
    ToloVector2 GetPoint(int i) const;
    int GetNumPoints() const { return mXSpline.GetNumPoints(); }
    int GetNumCurves() const { return mXSpline.GetNumCurves(); }
    void Clear();

    void CalcCoef();
    ToloVector2 GetValue(int curve, float t) const;
    ToloVector2 GetValue(float f) const;
    ToloVector2 GetValuePercent(float p) const;

    // 0 for a curve outside the list.
    float GetArcLength(int curve) const;
    // Needs the coefficients.
    void CalcArcLengths();
    // The parameter in [from, to] at which the length walked from `from` is about
    // length, or -1 when the curve ends before that.
    float FindArcLengthPiece(int curve, float length, float from, float to) const;
    // Replaces the control points by n + 1 points splitting the spline into n curves of
    // equal arc length.
    void ArcLengthParameterize(int n);

    // The x control values, then the y control values.
    void SyncPoints(DataSync& sync);
    // A path file through the installed file operations (core/FileOperations.h). Loading
    // leaves the spline empty and returns false for a missing or malformed file; the
    // coefficients are not computed.
    bool LoadPoints(const std::string& path);
    bool SavePoints(const std::string& path);

    Spline1 mXSpline;
    Spline1 mYSpline;
    std::vector<float> mArcLengths;
};

} // namespace Tolo
