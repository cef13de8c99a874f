// 3x3 float matrix, row by row; points are column vectors multiplied on the right.
#pragma once

#include "core/ToloVector2.h"

namespace Tolo {

class ToloMatrix3 {
public:
    // m[row][column]; in 2D use the translation is m[0][2], m[1][2].
    float m[3][3];

    // Elements are left unset, as callers fill them right after.
    ToloMatrix3() {}

    void ZeroMatrix();
    void LoadIdentity();

    // Affine product: the last row is not used and there is no division.
    ToloVector2 operator*(const ToloVector2& v) const;
    ToloVector3 operator*(const ToloVector3& v) const;
    // this x other.
    ToloMatrix3 operator*(const ToloMatrix3& other) const;
    const ToloMatrix3& operator*=(const ToloMatrix3& other);
};

} // namespace Tolo
