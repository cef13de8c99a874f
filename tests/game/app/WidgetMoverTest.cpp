// Widget moves: straight lines truncated to whole pixels, delays, a move replaced by the
// next one of the same widget, and a widget left where it is when its move is dropped.
#include "game/app/WidgetMover.h"

#include "ui/widgets/Widget.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolo;

namespace {

// The widget's expected position after an update.
struct Place {
    int mX, mY;
};

// The move goes to (10, 7) over 3 frames after a 2-update delay. Updates 1 and 2 wait. Update 3
// gives 10/3 and 7/3, truncated to (3, 2). Update 4 gives 20/3 and 14/3, truncated to (6, 4).
// Update 5 reaches the target, after which the move is removed.
TEST(WidgetMoverTest, AMoveRunsInWholePixelsAfterItsDelay) {
    Widget widget;
    widget.Move(0, 0);
    WidgetMover mover;
    mover.AddWidget(&widget, 10, 7, 3, 2);
    const Place timeline[] = {{0, 0}, {0, 0}, {0, 0}, {3, 2}, {6, 4}, {10, 7}, {10, 7}};
    for (size_t update = 1; update < sizeof(timeline) / sizeof(timeline[0]); ++update) {
        mover.Update();
        EXPECT_EQ(widget.mX, timeline[update].mX) << "update " << update;
        EXPECT_EQ(widget.mY, timeline[update].mY) << "update " << update;
    }
    EXPECT_TRUE(mover.mMoves.empty());
}

// With 0 frames the move is made inside AddWidget when there is no delay. With a delay of 10, the
// widget jumps in the tenth update.
TEST(WidgetMoverTest, NoFramesMovesAtOnceOrAfterTheDelay) {
    Widget widget;
    WidgetMover mover;
    mover.AddWidget(&widget, 5, 6, 0, 0);
    EXPECT_EQ(widget.mX, 5);
    EXPECT_TRUE(mover.mMoves.empty());

    mover.AddWidget(&widget, 50, 60, 0, 10);
    for (int update = 1; update < 10; ++update) {
        mover.Update();
        ASSERT_EQ(widget.mX, 5) << "update " << update;
    }
    mover.Update();
    EXPECT_EQ(widget.mX, 50);
    EXPECT_EQ(widget.mY, 60);
}

// Moving from 100 to 0 over 10 frames gives 90 after one update. A move to where the widget
// already is drops the earlier move without queuing a new one. Moving from 90 to 190 over 10
// frames gives 100 after one update.
TEST(WidgetMoverTest, ALaterMoveReplacesAnEarlierOneAndTheTargetNeedsNoMove) {
    Widget widget;
    widget.Move(100, 100);
    WidgetMover mover;
    mover.AddWidget(&widget, 0, 100, 10, 0);
    mover.Update();
    EXPECT_EQ(widget.mX, 90);
    mover.AddWidget(&widget, 90, 100, 10, 0);
    EXPECT_TRUE(mover.mMoves.empty()); // it is there already
    mover.AddWidget(&widget, 190, 100, 10, 0);
    mover.Update();
    EXPECT_EQ(mover.mMoves.size(), 1u);
    EXPECT_EQ(widget.mX, 100);
}

// a moves 100 over 4 frames, so it reaches 25 in the first update and stays there once removed.
// b's move goes on undisturbed and reaches 3/4 of 100, which is 75.
TEST(WidgetMoverTest, RemoveWidgetLeavesItWhereItIs) {
    Widget a;
    Widget b;
    WidgetMover mover;
    mover.AddWidget(&a, 100, 0, 4, 0);
    mover.AddWidget(&b, 0, 100, 4, 0);
    mover.Update();
    mover.RemoveWidget(&a);
    mover.Update();
    mover.Update();
    EXPECT_EQ(a.mX, 25);
    EXPECT_EQ(b.mY, 75);
}

} // namespace
