/*
 * Fills, applies and multiplies a row-major 3x3 float matrix. Every product is built in a fresh
 * value, so the operands are never read after being changed.
 */
#include "core/ToloMatrix3.h"

namespace Tolo {

namespace {
constexpr int kDim = 3;
}

void ToloMatrix3::ZeroMatrix() {
    for (auto& row : m)
        for (float& e : row)
            e = 0.0f;
}

void ToloMatrix3::LoadIdentity() {
    ZeroMatrix();
    m[0][0] = m[1][1] = m[2][2] = 1.0f;
}

ToloVector2 ToloMatrix3::operator*(const ToloVector2& v) const {
    // v is taken as (x, y, 1). With identity plus m[0][2] = 5, (1, 2) maps to (6, 2).
    return ToloVector2(m[0][0] * v.x + m[0][1] * v.y + m[0][2], m[1][0] * v.x + m[1][1] * v.y + m[1][2]);
}

ToloVector3 ToloMatrix3::operator*(const ToloVector3& v) const {
    return ToloVector3(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                       m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

ToloMatrix3 ToloMatrix3::operator*(const ToloMatrix3& other) const {
    // Starts unset; the loop assigns all nine elements.
    ToloMatrix3 r;
    for (int i = 0; i < kDim; ++i) {
        for (int j = 0; j < kDim; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < kDim; ++k)
                sum += m[i][k] * other.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

const ToloMatrix3& ToloMatrix3::operator*=(const ToloMatrix3& other) {
    *this = *this * other;
    return *this;
}

} // namespace Tolo
