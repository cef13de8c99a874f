// The scroll bar of lists: a track with a proportional thumb between two arrow buttons,
// holding a value in 0 .. maximum - page and reporting every change to its listener.
#pragma once

#include "ui/controls/ButtonWidget.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class ScrollListener;

// An arrow button; draws a bevelled box with an arrow when it has no image.
class ScrollbuttonWidget : public ButtonWidget {
public:
    ScrollbuttonWidget(int id, ButtonListener* listener, int arrowType);
    ~ScrollbuttonWidget() override;

    void Draw(Graphics* g) override;

    bool mHorizontal = false;
    int mArrowType; // 0 automatic, 1 up, 2 down, 3 left, 4 right
};

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    ScrollbarWidget(int id, ScrollListener* listener);
    ~ScrollbarWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;
    void MouseDrag(int x, int y) override;

    virtual void SetInvisIfNoScroll(bool invisIfNoScroll);
    virtual void SetMaxValue(double maxValue);
    virtual void SetPageSize(double pageSize);
    virtual void SetValue(double value);
    virtual void SetHorizontal(bool horizontal);
    // Places the arrow buttons too, which the plain Resize does not.
    virtual void ResizeScrollbar(int x, int y, int width, int height);
    virtual bool AtBottom();
    virtual void GoToBottom();
    virtual void DrawThumb(Graphics* g, int x, int y, int width, int height);
    virtual int GetTrackSize();
    virtual int GetThumbSize();
    virtual int GetThumbPosition();
    virtual void ClampValue();
    virtual void SetThumbPosition(int position);
    using ButtonListener::ButtonPress;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void ButtonDownTick(int id) override;
    virtual int ThumbCompare(int x, int y);

    ScrollbuttonWidget* mUpButton;
    ScrollbuttonWidget* mDownButton;
    bool mInvisIfNoScroll = false;
    int mId;
    double mValue = 0.0;
    double mMaxValue = 0.0;
    double mPageSize = 0.0;
    bool mHorizontal = false;
    bool mThumbDragging = false;
    int mThumbPosAtPress = 0;
    int mPressX = 0;
    int mPressY = 0;
    int mPageRegion = 0;
    int mPageTicks = 0;
    int mArrowTicks = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    ScrollListener* mListener; // null: nobody is told
    int mMinThumbSize = 8;

private:
    // Nothing to scroll: no thumb, and no division by a zero range.
    bool HasNoThumb() const { return mPageSize >= mMaxValue; }
    void Report();
};

} // namespace Tolo
