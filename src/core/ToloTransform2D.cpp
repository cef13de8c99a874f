/*
 * Builds each step as its own 3x3 matrix from identity and left-multiplies it onto the current
 * one, so the newest step acts last on a point.
 */
#include "core/ToloTransform2D.h"

#include <cmath>

namespace Tolo {

void ToloTransform2D::Translate(float tx, float ty) {
    ToloMatrix3 t;
    t.LoadIdentity();
    t.m[0][2] = tx;
    t.m[1][2] = ty;
    *this = t * *this;
}

void ToloTransform2D::RotateRad(float rot) {
    const float c = std::cos(rot);
    const float s = std::sin(rot);
    ToloMatrix3 r;
    r.LoadIdentity();
    // With translation in column 2, points are column vectors: x' = c·x + s·y and y' = -s·x + c·y.
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    *this = r * *this;
}

void ToloTransform2D::RotateDeg(float degrees) { RotateRad(DegToRad(degrees)); }

void ToloTransform2D::Scale(float sx, float sy) {
    ToloMatrix3 s;
    s.LoadIdentity();
    s.m[0][0] = sx;
    s.m[1][1] = sy;
    *this = s * *this;
}

} // namespace Tolo
