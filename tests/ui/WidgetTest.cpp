// Widget's own rules that need no manager: the colour table and Layout.
#include <gtest/gtest.h>

#include "ui/widgets/Widget.h"

namespace Tolo {
namespace {

const Color kOpaqueBlack(0, 0, 0, 255);

TEST(WidgetColorsTest, TheTableGrowsWithOpaqueBlackAndAnswersBeyondItsEnd) {
    Widget widget;
    const Color teal(0, 128, 128, 200);
    widget.SetColor(5, teal);
    ASSERT_EQ(6u, widget.mColors.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kOpaqueBlack, widget.GetColor(i)) << i;
    EXPECT_EQ(teal, widget.GetColor(5));
    EXPECT_EQ(kOpaqueBlack, widget.GetColor(6));
    EXPECT_EQ(kOpaqueBlack, widget.GetColor(-1));
    EXPECT_EQ(Color(1, 2, 3), widget.GetColor(9, Color(1, 2, 3)));
    EXPECT_EQ(teal, widget.GetColor(5, Color(1, 2, 3)));

    // A whole table replaces the old one, alpha 255 unless a fourth column gives it.
    int rgb[][3] = {{10, 20, 30}, {40, 50, 60}};
    widget.SetColors(rgb, 2);
    ASSERT_EQ(2u, widget.mColors.size());
    EXPECT_EQ(Color(40, 50, 60, 255), widget.GetColor(1));
    int rgba[][4] = {{1, 2, 3, 4}};
    widget.SetColors(rgba, 1);
    ASSERT_EQ(1u, widget.mColors.size());
    EXPECT_EQ(Color(1, 2, 3, 4), widget.GetColor(0));
}

TEST(WidgetLayoutTest, FlagsApplyFromTheLowestBitAgainstASiblingOrTheParent) {
    Widget parent;
    parent.Resize(50, 60, 200, 100);
    Widget sibling;
    sibling.Resize(10, 20, 40, 30);
    Widget widget;
    parent.AddWidget(&widget);
    parent.AddWidget(&sibling);

    struct Case {
        int flags;
        Widget* other;
        int leftPad, topPad, widthPad, heightPad;
        TRect<int> expected; // from (0, 0, 10, 10); the sibling is (10, 20, 40, 30)
    };
    const Case cases[] = {
        // w = 40 + 4; x = 10 + (40 - 44) / 2.
        {LF_SAME_WIDTH | LF_CENTER_H, &sibling, 0, 0, 4, 0, TRect<int>(8, 0, 44, 10)},
        {LF_BELOW | LF_ALIGN_LEFT, &sibling, 3, 5, 0, 0, TRect<int>(13, 55, 10, 10)},
        {LF_RIGHT_OF | LF_ALIGN_TOP | LF_SAME_HEIGHT, &sibling, 2, 0, 0, 0, TRect<int>(52, 20, 10, 30)},
        // The height is set (0x80) before the widget is put above (0x100).
        {LF_ABOVE | LF_SET_HEIGHT, &sibling, 0, 1, 0, 7, TRect<int>(0, 14, 10, 7)},
        {LF_LEFT_OF | LF_GROW_TO_BOTTOM, &sibling, 0, 0, 0, 0, TRect<int>(0, 0, 10, 50)},
        // (30 - 41) / 2 = -5, toward zero.
        {LF_SET_HEIGHT | LF_CENTER_V, &sibling, 0, 0, 0, 41, TRect<int>(0, 15, 10, 41)},
        // The left is set (0x10) before the growth (0x10000) reads it.
        {LF_SET_LEFT | LF_GROW_TO_RIGHT, &sibling, 5, 0, 0, 0, TRect<int>(5, 0, 45, 10)},
        {LF_GROW_TO_LEFT | LF_GROW_TO_TOP, &sibling, 0, 0, 1, 2, TRect<int>(0, 0, 11, 22)},
        // Against the parent: measured from (0, 0).
        {LF_ALIGN_RIGHT | LF_ALIGN_BOTTOM, &parent, 0, 0, 0, 0, TRect<int>(190, 90, 10, 10)},
        // Bits above the last flag do nothing.
        {0x400000 | LF_SET_LEFT, &sibling, 7, 0, 0, 0, TRect<int>(7, 0, 10, 10)},
    };
    for (const Case& c : cases) {
        widget.Resize(0, 0, 10, 10);
        widget.Layout(c.flags, c.other, c.leftPad, c.topPad, c.widthPad, c.heightPad);
        EXPECT_EQ(c.expected, widget.GetRect()) << std::hex << c.flags;
    }
    parent.RemoveAllWidgets();
}

} // namespace
} // namespace Tolo
