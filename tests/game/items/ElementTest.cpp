#include "game/items/Element.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {
// Supplies only what every element must, and counts its draws.
class BareElement : public Element {
public:
    TRect<int> ElementGetBounds() override { return TRect<int>(80, 150, 40, 60); }
    ToloVector2 ElementGetAnchorPoint() override { return ToloVector2(100.0f, 200.0f); }
    void ElementSetAnchorPoint(float, float) override {}
    void Draw(Graphics*) override { mDraws++; }

    int mDraws = 0;
};
} // namespace

TEST(ElementTest, WithoutOverridesTheFlairlessBoundsAreTheBoundsAndElementDrawDraws) {
    BareElement element;
    const TRect<int> bounds = element.ElementGetBoundsMinusFlair();
    EXPECT_EQ(80, bounds.mX);
    EXPECT_EQ(150, bounds.mY);
    EXPECT_EQ(40, bounds.mWidth);
    EXPECT_EQ(60, bounds.mHeight);
    element.ElementDraw(nullptr);
    EXPECT_EQ(1, element.mDraws);
    EXPECT_EQ(0, element.GetRefCount());
}
