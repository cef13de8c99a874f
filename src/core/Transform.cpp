#include "core/Transform.h"

namespace Tolo {

Transform::Transform() { Reset(); }

void Transform::Reset() {
    LoadIdentity();
    mNeedCalcMatrix = true;
    mComplex = false;
    mHaveRot = false;
    mHaveScale = false;
    mPreTransX = mPreTransY = 0.0f;
    mPostTransX = mPostTransY = 0.0f;
    mScaleX = mScaleY = 1.0f;
    mRotation = 0.0f;
}

void Transform::CalcMatrix() {
    if (!mNeedCalcMatrix)
        return;
    mNeedCalcMatrix = false;

    LoadIdentity();
    m[0][2] = mPreTransX;
    m[1][2] = mPreTransY;
    if (mHaveScale) {
        // A held scale always has a zero pre-translation, so the diagonal is enough.
        m[0][0] = mScaleX;
        m[1][1] = mScaleY;
    } else if (mHaveRot) {
        ToloTransform2D::RotateRad(mRotation);
    }
    if (HasPostTrans())
        ToloTransform2D::Translate(mPostTransX, mPostTransY);
}

void Transform::MakeComplex() {
    if (mComplex)
        return;
    CalcMatrix();
    mComplex = true;
}

const ToloTransform2D& Transform::GetMatrix() {
    CalcMatrix();
    return *this;
}

void Transform::Translate(float tx, float ty) {
    if (mComplex) {
        ToloTransform2D::Translate(tx, ty);
        return;
    }
    mNeedCalcMatrix = true;
    if (mHaveRot || mHaveScale) {
        mPostTransX += tx;
        mPostTransY += ty;
    } else {
        mPreTransX += tx;
        mPreTransY += ty;
    }
}

bool Transform::HasPostTrans() const { return mPostTransX != 0.0f || mPostTransY != 0.0f; }

void Transform::RotateRad(float rot) {
    // A turn after a post-translation would also have to move that translation,
    // which the simple form cannot hold.
    if (!mComplex && !mHaveScale && !HasPostTrans()) {
        mHaveRot = true;
        mRotation += rot;
        mNeedCalcMatrix = true;
        return;
    }
    MakeComplex();
    ToloTransform2D::RotateRad(rot);
}

void Transform::RotateDeg(float degrees) { RotateRad(DegToRad(degrees)); }

void Transform::Scale(float sx, float sy) {
    if (!mComplex) {
        // Drawers read a negative x scale as a mirror only when it is exactly -1,
        // so a scale that would leave any other negative x scale goes complex.
        const float newScaleX = mScaleX * sx;
        const bool mirrorOk = (sx >= 0.0f && newScaleX >= 0.0f) || newScaleX == -1.0f;
        // As with turns, a scale after a post-translation would have to scale it too.
        if (!mHaveRot && mPreTransX == 0.0f && mPreTransY == 0.0f && !HasPostTrans() && sy >= 0.0f && mirrorOk) {
            mHaveScale = true;
            mScaleX = newScaleX;
            mScaleY *= sy;
            mNeedCalcMatrix = true;
            return;
        }
        MakeComplex();
    }
    ToloTransform2D::Scale(sx, sy);
}

} // namespace Tolo
