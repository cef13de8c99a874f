/*
 * Moves widgets in straight lines over a number of ticks. AddWidget records the start, target,
 * delay and length, and each Update advances every move by one tick. It places the widget by
 * linear interpolation and snaps it to the target when the move ends. A widget has at most one
 * move at a time, because adding a move drops the earlier one.
 */
#include "game/app/WidgetMover.h"

#include "ui/widgets/Widget.h"

namespace Tolo {

void WidgetMover::AddWidget(Widget* widget, int x, int y, int frames, int delay) {
    RemoveWidget(widget);
    if (frames == 0 && delay == 0) {
        widget->Move(x, y);
        return;
    }
    // Already at the target, so no move is queued even if a delay or frames were given.
    if (widget->mX == x && widget->mY == y)
        return;
    MoveInfo move;
    move.mWidget = widget;
    move.mStartX = static_cast<float>(widget->mX);
    move.mStartY = static_cast<float>(widget->mY);
    move.mTargetX = static_cast<float>(x);
    move.mTargetY = static_cast<float>(y);
    move.mFrame = -delay;
    move.mDuration = frames;
    mMoves.push_back(move);
}

void WidgetMover::Update() {
    for (auto it = mMoves.begin(); it != mMoves.end();) {
        MoveInfo& move = *it;
        // For example, start 0, target 100, 4 frames and delay 2: the frames go -1 and 0 with no
        // movement, then 1, 2 and 3 place the widget at 25, 50 and 75, and 4 snaps it to 100. With
        // 0 frames and a delay, it snaps when the frame reaches 0.
        ++move.mFrame;
        if (move.mFrame >= move.mDuration) {
            move.mWidget->Move(static_cast<int>(move.mTargetX), static_cast<int>(move.mTargetY));
            it = mMoves.erase(it);
            continue;
        }
        if (move.mFrame > 0) {
            const float frame = static_cast<float>(move.mFrame);
            const float duration = static_cast<float>(move.mDuration);
            move.mWidget->Move(static_cast<int>(move.mStartX + (move.mTargetX - move.mStartX) * frame / duration),
                               static_cast<int>(move.mStartY + (move.mTargetY - move.mStartY) * frame / duration));
        }
        ++it;
    }
}

void WidgetMover::RemoveWidget(Widget* widget) {
    mMoves.remove_if([widget](const MoveInfo& move) { return move.mWidget == widget; });
}

} // namespace Tolo
