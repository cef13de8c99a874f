// Timed straight-line moves of widgets: sliding dialogs and panels.
#pragma once

#include <list>

namespace Tolo {

class Widget;

class WidgetMover {
public:
    struct MoveInfo {
        Widget* mWidget = nullptr;
        float mStartX = 0.0f, mStartY = 0.0f;
        float mTargetX = 0.0f, mTargetY = 0.0f;
        int mFrame = 0; // negative: a delay
        int mDuration = 100;
    };

    // Replaces any move of the widget: to (x, y) over frames ticks after delay ticks; with
    // no frames and no delay it moves at once.
    void AddWidget(Widget* widget, int x, int y, int frames, int delay);
    void Update();
    // Drops the widget's moves and leaves it where it is.
    void RemoveWidget(Widget* widget);

    std::list<MoveInfo> mMoves;
};

} // namespace Tolo
