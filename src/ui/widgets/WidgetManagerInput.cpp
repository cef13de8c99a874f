// Mouse, key and wheel dispatch of the widget manager.
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

// Click count -1 or -2 maps to right, 3 to middle, and 0, 1 or 2 to left.
int WidgetManager::ButtonBit(int clickCount) {
    if (clickCount < 0)
        return kRightButton;
    if (clickCount == 3)
        return kMiddleButton;
    return kLeftButton;
}

void WidgetManager::MouseEnter(Widget* widget) {
    // mOver is set before the handler runs, so the handler sees itself as hovered.
    widget->mOver = true;
    widget->MouseEnter();
    if (widget->mShowsFinger)
        widget->ShowFinger(true);
}

void WidgetManager::MouseLeave(Widget* widget) {
    widget->mOver = false;
    widget->MouseLeave();
    if (widget->mShowsFinger)
        widget->ShowFinger(false);
}

void WidgetManager::DropHover() {
    // The hover is cleared before MouseLeave, so a re-entrant hover update cannot send the same
    // widget a second leave.
    Widget* hover = mHoverWidget;
    mHoverWidget = nullptr;
    MouseLeave(hover);
}

void WidgetManager::MousePosition(int x, int y) {
    const int lastX = mLastMouseX;
    const int lastY = mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;

    int localX = 0;
    int localY = 0;
    // GetWidgetAt returns null for a disabled widget, so it is never hovered and hides what lies
    // beneath it.
    Widget* widget = GetWidgetAt(x, y, &localX, &localY);
    if (widget != mHoverWidget) {
        if (mHoverWidget != nullptr)
            DropHover();
        mHoverWidget = widget;
        if (widget != nullptr) {
            MouseEnter(widget);
            // A newly entered widget always gets a move, even if the position did not change.
            widget->MouseMove(localX, localY);
        }
    } else if (widget != nullptr && (lastX != x || lastY != y)) {
        widget->MouseMove(localX, localY);
    }
}

bool WidgetManager::MouseMove(int x, int y) {
    // While any delivered button is held, motion is treated as a drag.
    if (mHeldButtons != 0)
        return MouseDrag(x, y);
    mMouseInWindow = true;
    MousePosition(x, y);
    return true;
}

bool WidgetManager::MouseExit(int, int) {
    mMouseInWindow = false;
    if (mHoverWidget != nullptr)
        DropHover();
    return true;
}

void WidgetManager::RehupMouse() {
    // Re-evaluates hover after the tree changes without any mouse motion. During a capture it can
    // only drop the hover, never add one.
    if (mCaptureWidget == nullptr) {
        if (mMouseInWindow)
            MousePosition(mLastMouseX, mLastMouseY);
    } else if (mHoverWidget != nullptr) {
        if (GetWidgetAt(mLastMouseX, mLastMouseY, nullptr, nullptr) != mCaptureWidget)
            DropHover();
    }
}

bool WidgetManager::MouseDown(int x, int y, int clickCount) {
    const int bit = ButtonBit(clickCount);
    // mButtonState tracks every button physically down. mHeldButtons tracks only those delivered
    // to the capture widget.
    mButtonState |= bit;
    // Hover is updated before the press is delivered.
    MousePosition(x, y);

    if (mPopupCommandWidget != nullptr && !mPopupCommandWidget->Contains(x, y))
        RemovePopupCommandWidget(); // the press goes on to what lies under it

    // The hit test runs again because removing the popup may have changed what lies under the
    // pointer.
    Widget* hit = GetWidgetAt(x, y, nullptr, nullptr);
    // A further button pressed while one is held goes where the first one went.
    Widget* receiver = (mHeldButtons & ~bit) != 0 ? mCaptureWidget : hit;
    // The bit is recorded even when nothing was hit, so later motion goes to MouseDrag.
    mHeldButtons |= bit;
    mCaptureWidget = receiver;
    if (receiver == nullptr)
        return true;

    // Focus moves before MouseDown, so the handler already sees itself as focused.
    if (receiver->WantsFocus())
        SetFocus(receiver);
    receiver->mDown = true;
    const TPoint<int> pos = receiver->GetAbsPos();
    // The handler gets coordinates local to the receiver, taken from its absolute position.
    receiver->MouseDown(x - pos.mX, y - pos.mY, clickCount);
    return true;
}

bool WidgetManager::MouseUp(int x, int y, int clickCount) {
    const int bit = ButtonBit(clickCount);
    mButtonState &= ~bit;
    // A release is delivered only if its bit went to the capture. Otherwise the bit is simply
    // cleared.
    if (mCaptureWidget != nullptr && (mHeldButtons & bit) != 0) {
        mHeldButtons &= ~bit;
        Widget* widget = mCaptureWidget;
        if (mHeldButtons == 0)
            mCaptureWidget = nullptr; // the capture ends with the last button
        widget->mDown = false;
        const TPoint<int> pos = widget->GetAbsPos();
        widget->MouseUp(x - pos.mX, y - pos.mY, clickCount);
    } else {
        mHeldButtons &= ~bit;
    }
    // Runs after the release, so hover can move to whatever is now under the pointer.
    MousePosition(x, y);
    return true;
}

bool WidgetManager::MouseDrag(int x, int y) {
    mMouseInWindow = true;
    mLastMouseX = x;
    mLastMouseY = y;
    // While dragging, only the capture widget can stay hovered.
    if (mHoverWidget != nullptr && mHoverWidget != mCaptureWidget)
        DropHover();
    if (mCaptureWidget == nullptr)
        return true;

    Widget* captured = mCaptureWidget;
    const TPoint<int> pos = captured->GetAbsPos();
    captured->MouseDrag(x - pos.mX, y - pos.mY);

    // While buttons are held only the pressed widget can be hovered.
    Widget* hit = GetWidgetAt(x, y, nullptr, nullptr);
    if (hit != nullptr && hit == mCaptureWidget) {
        if (mHoverWidget == nullptr) {
            mHoverWidget = hit;
            MouseEnter(hit);
        }
    } else if (mHoverWidget != nullptr) {
        DropHover();
    }
    return true;
}

void WidgetManager::DoMouseUps() {
    if (mCaptureWidget == nullptr || mHeldButtons == 0)
        return;
    // Cleared before the releases go out, so a handler that removes or disables the
    // widget does not have the same releases delivered a second time.
    Widget* widget = mCaptureWidget;
    const int buttons = mHeldButtons;
    mCaptureWidget = nullptr;
    mHeldButtons = 0;
    DoMouseUps(widget, buttons);
}

void WidgetManager::DoMouseUps(Widget* widget, int buttons) {
    // Each held button gets one release, in left, right, middle order, at the last mouse position.
    // Each click count maps back to its own bit through ButtonBit. mButtonState is not changed.
    static const int kButtonClicks[][2] = {{kLeftButton, 1}, {kRightButton, -1}, {kMiddleButton, 3}};
    for (const auto& entry : kButtonClicks) {
        if ((buttons & entry[0]) == 0)
            continue;
        widget->mDown = false;
        const TPoint<int> pos = widget->GetAbsPos();
        widget->MouseUp(mLastMouseX - pos.mX, mLastMouseY - pos.mY, entry[1]);
    }
}

// These read the raw button state, not the buttons delivered to the capture.
bool WidgetManager::IsLeftButtonDown() { return (mButtonState & kLeftButton) != 0; }
bool WidgetManager::IsRightButtonDown() { return (mButtonState & kRightButton) != 0; }
bool WidgetManager::IsMiddleButtonDown() { return (mButtonState & kMiddleButton) != 0; }

bool WidgetManager::KeyDown(KeyCode key) {
    // An out-of-range key is still forwarded but is not recorded.
    if (key >= 0 && key < kNumKeyCodes)
        mKeyState[key] = true;
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyDown(key);
    return true;
}

bool WidgetManager::KeyUp(KeyCode key) {
    if (key >= 0 && key < kNumKeyCodes)
        mKeyState[key] = false;
    // Releasing Tab while Control is held is withheld from the focus widget, which never saw
    // Control+Tab as a character.
    const bool ctrlTab = key == KEYCODE_TAB && mKeyState[KEYCODE_CONTROL];
    if (!ctrlTab && mFocusWidget != nullptr)
        mFocusWidget->KeyUp(key);
    return true;
}

bool WidgetManager::KeyChar(char c) {
    // Control+Tab goes only to mCtrlTabWidget and is dropped when none is set.
    if (c == '\t' && mKeyState[KEYCODE_CONTROL]) {
        if (mCtrlTabWidget != nullptr)
            mCtrlTabWidget->KeyChar(c);
    } else if (mFocusWidget != nullptr) {
        mFocusWidget->KeyChar(c);
    }
    return true;
}

void WidgetManager::MouseWheel(int delta) {
    // Wheel input goes to the focused widget, not to the hovered one.
    if (mFocusWidget != nullptr)
        mFocusWidget->MouseWheel(delta);
}

} // namespace Tolo
