// A 3x3 matrix with 2D building steps; each step applies after the ones already in it.
#pragma once

#include "core/ToloMatrix3.h"

namespace Tolo {

// Degrees to radians in single precision with this fixed value of pi, so angles
// convert the same way everywhere.
constexpr float kToloPi = 3.1415927f;
inline float DegToRad(float degrees) { return degrees * kToloPi / 180.0f; }

class ToloTransform2D : public ToloMatrix3 {
public:
    ToloTransform2D() { LoadIdentity(); }
    // Identity only when asked; otherwise the elements are left for the caller to fill.
    explicit ToloTransform2D(bool loadIdentity) {
        if (loadIdentity)
            LoadIdentity();
    }
    ToloTransform2D(const ToloMatrix3& matrix) : ToloMatrix3(matrix) {}
    ToloTransform2D& operator=(const ToloMatrix3& matrix) {
        ToloMatrix3::operator=(matrix);
        return *this;
    }

    // Each left-multiplies: M = T x M, R x M, S x M.
    void Translate(float tx, float ty);
    // On a y-down screen a positive angle turns +x toward -y.
    void RotateRad(float rot);
    void RotateDeg(float degrees);
    void Scale(float sx, float sy);
};

} // namespace Tolo
