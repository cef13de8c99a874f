// A 2D transform that stays in a cheap simple form (pre-translation, one rotation or
// one scale, post-translation) while it can, so drawers can pick plain, mirrored,
// stretched or rotated blits; it falls back to the full matrix once it cannot.
#pragma once

#include "core/ToloTransform2D.h"

namespace Tolo {

class Transform : public ToloTransform2D {
public:
    bool mNeedCalcMatrix;
    bool mComplex;
    bool mHaveRot;
    bool mHaveScale;
    float mPreTransX, mPreTransY;
    float mPostTransX, mPostTransY;
    float mScaleX, mScaleY;
    float mRotation; // radians

    Transform();

    void Reset();
    void Translate(float tx, float ty);
    void RotateRad(float rot);
    void RotateDeg(float degrees);
    void Scale(float sx, float sy);
    void MakeComplex();
    const ToloTransform2D& GetMatrix();

private:
    void CalcMatrix();
    bool HasPostTrans() const;
};

} // namespace Tolo
