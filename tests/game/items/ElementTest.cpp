/*
 * Tests the behaviour Element supplies on top of the four members a subclass must override. It
 * checks that the flairless bounds fall back to the plain bounds and that ElementDraw reaches
 * Draw. It also checks that setting the upper-left corner moves the anchor so the bounds start at
 * the given point, that a no-shadow draw turns the shadow switch off only for the call, and the
 * outline constants. Two local subclasses stand in for items: one has fixed bounds and counts
 * draws, the other's bounds follow its anchor by an offset.
 */
#include "game/items/Element.h"

#include "game/items/DrawingHelpers.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {
// Supplies only what every element must, and counts its draws.
class BareElement : public Element {
public:
    // Bounds and anchor are fixed and setting the anchor is ignored, so this class can only
    // exercise the defaults that do not move anything.
    TRect<int> ElementGetBounds() override { return TRect<int>(80, 150, 40, 60); }
    ToloVector2 ElementGetAnchorPoint() override { return ToloVector2(100.0f, 200.0f); }
    void ElementSetAnchorPoint(float, float) override {}
    void Draw(Graphics*) override { mDraws++; }

    // Incremented by each Draw, so the test can see that one ElementDraw call reached Draw exactly
    // once.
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
    // Nothing in the test takes a reference to the stack element, and the count stays 0.
    EXPECT_EQ(0, element.GetRefCount());
}

namespace {
// An element whose bounds move with its anchor point, as an item's do.
class MovingElement : public Element {
public:
    MovingElement(float x, float y, TRect<int> offset) : mX(x), mY(y), mOffset(offset) {}
    TRect<int> ElementGetBounds() override {
        // The anchor is truncated to int before the offset is added, so a fractional anchor loses
        // its fraction in the bounds.
        return TRect<int>(static_cast<int>(mX) + mOffset.mX, static_cast<int>(mY) + mOffset.mY, mOffset.mWidth,
                          mOffset.mHeight);
    }
    ToloVector2 ElementGetAnchorPoint() override { return ToloVector2(mX, mY); }
    void ElementSetAnchorPoint(float x, float y) override {
        mX = x;
        mY = y;
    }
    // Records the shadow switch as seen inside Draw, so the test can check it was off during the
    // call.
    void Draw(Graphics*) override { mShadowsWhileDrawing = gEnableShadows; }

    float mX, mY;
    TRect<int> mOffset;
    bool mShadowsWhileDrawing = true;
};
} // namespace

TEST(ElementTest, TheUpperLeftCornerPlacesTheAnchorByItsWholeOffset) {
    struct Case {
        float mX, mY;
        float mAnchorX, mAnchorY; // after ElementSetUpperLeftCorner (10, 20)
    };
    // Bounds (80, 150, 40, 60) for an anchor at (100, 200) and (100.5, 200).
    const Case cases[] = {
        {100.0f, 200.0f, 30.0f, 70.0f},
        // -20.5 truncates to -20: the anchor lands on 30, not 30.5.
        {100.5f, 200.0f, 30.0f, 70.0f},
    };
    for (const Case& test : cases) {
        MovingElement element(test.mX, test.mY, TRect<int>(0, 0, 40, 60));
        // The offset is chosen so the bounds start at (80, 150) for either anchor: 80 - 100 = -20
        // in both cases, since 100.5 truncates to 100.
        element.mOffset.mX = 80 - static_cast<int>(test.mX);
        element.mOffset.mY = 150 - static_cast<int>(test.mY);
        ASSERT_EQ(80, element.ElementGetBounds().mX);
        element.ElementSetUpperLeftCorner(10, 20);
        EXPECT_FLOAT_EQ(test.mAnchorX, element.mX) << test.mX;
        EXPECT_FLOAT_EQ(test.mAnchorY, element.mY) << test.mX;
        // The delta is anchor minus the bounds' corner: 30 - 10 = 20 and 70 - 20 = 50, the same in
        // both cases once the fraction is gone.
        const ToloVector2 delta = element.ElementGetPosDelta();
        EXPECT_FLOAT_EQ(20.0f, delta.x) << test.mX;
        EXPECT_FLOAT_EQ(50.0f, delta.y) << test.mX;
    }
}

TEST(ElementTest, DrawingWithoutShadowsPutsTheSwitchBack) {
    // Both starting values are tried, so the test shows the switch is put back to what it was
    // rather than simply set to true.
    for (const bool before : {true, false}) {
        MovingElement element(0.0f, 0.0f, TRect<int>(0, 0, 1, 1));
        gEnableShadows = before;
        element.ElementDrawNoShadow(nullptr);
        EXPECT_FALSE(element.mShadowsWhileDrawing);
        EXPECT_EQ(before, gEnableShadows);
    }
    // Leaves the global at true so later tests start from shadows on.
    gEnableShadows = true;
}

TEST(ElementTest, TheSelectionOutlineIsFourPixelsOfGreen) {
    EXPECT_EQ(4, Element::GetOutlineThickness());
    EXPECT_EQ(0x00FF00, Element::GetOutlineColor());
}
