#include "core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

namespace {

constexpr float kEps = 1e-4f;

struct Op {
    char kind; // 'T' translate, 'R' rotate (degrees), 'S' scale
    float a;
    float b;
};

void Apply(Transform& t, ToloTransform2D& reference, const Op& op) {
    switch (op.kind) {
    case 'T':
        t.Translate(op.a, op.b);
        reference.Translate(op.a, op.b);
        break;
    case 'R':
        t.RotateDeg(op.a);
        reference.RotateDeg(op.a);
        break;
    case 'S':
        t.Scale(op.a, op.b);
        reference.Scale(op.a, op.b);
        break;
    }
}

std::string Describe(const std::vector<Op>& ops) {
    std::string s;
    for (const Op& op : ops)
        s += std::string(1, op.kind) + "(" + std::to_string(op.a) + "," + std::to_string(op.b) + ") ";
    return s;
}

struct Case {
    std::vector<Op> ops;
    bool complex;
};

} // namespace

TEST(Transform, FreshIsIdentity) {
    Transform t;
    EXPECT_FALSE(t.mComplex);
    const ToloTransform2D& m = t.GetMatrix();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(m.m[i][j], i == j ? 1.0f : 0.0f);
}

// Whatever form the transform keeps, its matrix must equal the same steps applied
// to a plain matrix, and it must stay simple exactly when the simple form can hold it.
TEST(Transform, StaysSimpleOnlyWhileItCanAndMatchesPlainMatrix) {
    const std::vector<Case> cases = {
        {{}, false},
        {{{'T', 5, 5}, {'R', 90, 0}}, false},
        {{{'R', 90, 0}, {'T', 5, 5}}, false},
        {{{'R', 20, 0}, {'R', 30, 0}}, false},
        {{{'S', 2, 3}}, false},
        {{{'S', -1, 1}}, false},
        {{{'S', -1, 2}}, false},
        {{{'S', -1, 1}, {'S', 1, 2}}, false},
        {{{'S', 2, 2}, {'T', 5, 5}}, false},
        {{{'S', -1, 1}, {'S', -1, 1}}, true},
        {{{'T', 5, 0}, {'S', 2, 2}}, true},
        {{{'S', 2, 2}, {'R', 28.6, 0}}, true},
        {{{'R', 30, 0}, {'S', 2, 2}}, true},
        {{{'S', 1, -1}}, true},
        {{{'S', -2, 1}}, true},
        // A mirror stretched wider would leave an x scale of -2, which drawers
        // cannot tell from a plain stretch.
        {{{'S', -1, 1}, {'S', 2, 1}}, true},
        // Turning or scaling after a post-translation moves that translation too.
        {{{'R', 90, 0}, {'T', 5, 5}, {'R', 90, 0}}, true},
        {{{'S', 2, 2}, {'T', 5, 5}, {'S', 2, 2}}, true},
        // Once complex, every step goes to the matrix.
        {{{'S', 1, -1}, {'T', 3, 4}, {'R', 45, 0}, {'S', 2, 2}}, true},
    };
    for (const Case& c : cases) {
        Transform t;
        ToloTransform2D reference;
        for (const Op& op : c.ops)
            Apply(t, reference, op);
        SCOPED_TRACE(Describe(c.ops));
        EXPECT_EQ(t.mComplex, c.complex);
        const ToloTransform2D& m = t.GetMatrix();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(m.m[i][j], reference.m[i][j], kEps) << i << "," << j;
        if (!t.mComplex) {
            EXPECT_FALSE(t.mHaveRot && t.mHaveScale);
            EXPECT_GE(t.mScaleY, 0.0f);
            EXPECT_TRUE(t.mScaleX >= 0.0f || t.mScaleX == -1.0f);
        }
    }
}

TEST(Transform, TranslationGoesBeforeOrAfterTheTurn) {
    Transform before;
    before.Translate(5.0f, 5.0f);
    before.RotateDeg(90.0f);
    EXPECT_FLOAT_EQ(before.mPreTransX, 5.0f);
    // (1, 0) -> (6, 5), turned: (5, -6).
    ToloVector2 p = before.GetMatrix() * ToloVector2(1.0f, 0.0f);
    EXPECT_NEAR(p.x, 5.0f, kEps);
    EXPECT_NEAR(p.y, -6.0f, kEps);

    Transform after;
    after.RotateDeg(90.0f);
    after.Translate(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(after.mPostTransX, 5.0f);
    EXPECT_FLOAT_EQ(after.mPreTransX, 0.0f);
    // (1, 0) turned is (0, -1), then moved: (5, 4).
    p = after.GetMatrix() * ToloVector2(1.0f, 0.0f);
    EXPECT_NEAR(p.x, 5.0f, kEps);
    EXPECT_NEAR(p.y, 4.0f, kEps);
}

TEST(Transform, SimpleFieldsAndReset) {
    Transform t;
    t.Scale(-1.0f, 1.0f);
    EXPECT_TRUE(t.mHaveScale);
    EXPECT_EQ(t.mScaleX, -1.0f);
    // The stale matrix is rebuilt on demand: mirrored x.
    EXPECT_EQ(t.GetMatrix().m[0][0], -1.0f);

    t.Scale(1.0f, -1.0f);
    EXPECT_TRUE(t.mComplex);
    t.Reset();
    EXPECT_FALSE(t.mComplex);
    EXPECT_FALSE(t.mHaveScale);
    EXPECT_EQ(t.mScaleX, 1.0f);
    t.RotateRad(0.25f);
    t.RotateRad(0.25f);
    EXPECT_FALSE(t.mComplex);
    EXPECT_FLOAT_EQ(t.mRotation, 0.5f);
}

TEST(Transform, MakeComplexKeepsMeaning) {
    Transform t;
    t.Translate(2.0f, 3.0f);
    t.RotateDeg(90.0f);
    t.Translate(1.0f, 1.0f);
    t.MakeComplex();
    EXPECT_TRUE(t.mComplex);
    // (0, 0) -> (2, 3) -> turned (3, -2) -> (4, -1).
    const ToloVector2 p = t.GetMatrix() * ToloVector2(0.0f, 0.0f);
    EXPECT_NEAR(p.x, 4.0f, kEps);
    EXPECT_NEAR(p.y, -1.0f, kEps);
}
