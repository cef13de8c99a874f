/*
 * Checks that a bare X3DInterface reports failure from Init and RecoverBits and starts with an
 * empty transform stack, and that the stack composes pushed matrices. With the second argument
 * true, the new matrix is multiplied on the left of the current top; with false it is pushed
 * alone; each pop restores the earlier top, and a pop on an empty stack leaves it empty.
 */
#include "graphics/X3DInterface.h"

#include "core/ToloTransform2D.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

// Compares entry by entry within float tolerance, and each mismatch names its row and column.
void ExpectMatrix(const ToloMatrix3& actual, const float (&expected)[3][3]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_FLOAT_EQ(actual.m[i][j], expected[i][j]) << i << "," << j;
}

} // namespace

TEST(X3DInterface, BaseDoesNothing) {
    X3DInterface renderer(nullptr, nullptr);
    EXPECT_FALSE(renderer.Init());
    EXPECT_FALSE(renderer.RecoverBits(nullptr));
    EXPECT_TRUE(X3DInterface::mErrorString.empty());
    EXPECT_TRUE(renderer.mTransformStack.empty());
}

TEST(X3DInterface, TransformStack) {
    X3DInterface renderer(nullptr, nullptr);
    // A pop with nothing pushed must leave the stack empty rather than fail.
    renderer.PopTransform();
    EXPECT_TRUE(renderer.mTransformStack.empty());

    ToloTransform2D translate;
    translate.Translate(10.0f, 0.0f);
    ToloTransform2D scale;
    scale.Scale(2.0f, 3.0f);

    // Nothing to join with: the matrix itself.
    renderer.PushTransform(translate, true);
    ASSERT_EQ(renderer.mTransformStack.size(), 1u);
    ExpectMatrix(renderer.mTransformStack.back(), {{1, 0, 10}, {0, 1, 0}, {0, 0, 1}});

    // The new matrix on the left: scale x translate moves by 10, then scales to 20.
    renderer.PushTransform(scale, true);
    ASSERT_EQ(renderer.mTransformStack.size(), 2u);
    ExpectMatrix(renderer.mTransformStack.back(), {{2, 0, 20}, {0, 3, 0}, {0, 0, 1}});

    // Without joining, the top is the scale alone: the translation below it plays no part.
    renderer.PushTransform(scale, false);
    ExpectMatrix(renderer.mTransformStack.back(), {{2, 0, 0}, {0, 3, 0}, {0, 0, 1}});

    // Two pops from three entries leave only the first translation.
    renderer.PopTransform();
    renderer.PopTransform();
    ASSERT_EQ(renderer.mTransformStack.size(), 1u);
    ExpectMatrix(renderer.mTransformStack.back(), {{1, 0, 10}, {0, 1, 0}, {0, 0, 1}});
}
