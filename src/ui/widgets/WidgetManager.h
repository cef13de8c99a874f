// The root of the widget tree and the only place where input, time and drawing enter it:
// hover, capture of the pressed widget, keyboard focus, base-modal widgets, deferred
// overlays, the mouse mapping, and drawing the dirty top-level widgets.
#pragma once

#include <climits>
#include <utility>
#include <vector>

#include "core/TRect.h"
#include "app/platform/KeyCodes.h"
#include "ui/widgets/WidgetContainer.h"

namespace Tolo {

class ToloAppBase;
class MemoryImage;

class WidgetManager : public WidgetContainer {
public:
    static constexpr int kNumKeyCodes = 255;
    // Held-button bits.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;

    struct PreModalInfo {
        Widget* mModalWidget = nullptr;
        Widget* mPrevModalWidget = nullptr;
        Widget* mPrevFocusWidget = nullptr;
        FlagsMod mPrevFlagsMod;
    };

    explicit WidgetManager(ToloAppBase* app);
    ~WidgetManager() override;

    void DisableWidget(Widget* widget) override;
    void SetFocus(Widget* widget) override;

    void Resize(const TRect<int>& mouseDestRect, const TRect<int>& mouseSourceRect);
    void RemapMouse(int& x, int& y);
    void UnRemapMouse(int& x, int& y);

    bool UpdateFrame();
    bool UpdateFrameF(float fraction);
    bool DrawScreen();
    void DrawWidgetsTo(Graphics* g);
    bool IsDirty();

    void DeferOverlay(Widget* widget, int priority);
    void FlushDeferredOverlayWidgets(int limit);

    int GetWidgetFlags();
    void InitModalFlags(ModalFlags* flags);
    Widget* GetAnyWidgetAt(int x, int y, int* localX, int* localY);
    Widget* GetWidgetAt(int x, int y, int* localX, int* localY);

    bool MouseMove(int x, int y);
    bool MouseDown(int x, int y, int clickCount);
    bool MouseUp(int x, int y, int clickCount);
    bool MouseDrag(int x, int y);
    bool MouseExit(int x, int y);
    void MouseWheel(int delta);
    void MousePosition(int x, int y);
    void RehupMouse();
    void MouseEnter(Widget* widget);
    void MouseLeave(Widget* widget);
    void DoMouseUps();
    void DoMouseUps(Widget* widget, int buttons);
    bool IsLeftButtonDown();
    bool IsRightButtonDown();
    bool IsMiddleButtonDown();

    bool KeyDown(KeyCode key);
    bool KeyUp(KeyCode key);
    bool KeyChar(char c);

    void GotFocus();
    void LostFocus();

    void AddBaseModal(Widget* widget);
    void AddBaseModal(Widget* widget, const FlagsMod& belowFlagsMod);
    void SetBaseModal(Widget* widget, const FlagsMod& belowFlagsMod);
    void RemoveBaseModal(Widget* widget);

    void SetPopupCommandWidget(Widget* widget);
    void RemovePopupCommandWidget();

    void FreeResources();

    // Saves the focused widget (none included) for whoever must give the focus back later,
    // such as a dialog that runs its own update loop.
    void PushFocusBookmark();
    // The widget saved by the matching push, or null when it has left the manager since.
    Widget* PopFocusBookmark();

    // The held-button bit of a click count: negative right, 3 middle, else left.
    static int ButtonBit(int clickCount);

    Widget* mCtrlTabWidget = nullptr;
    Graphics* mCurrentGraphics = nullptr;
    ToloAppBase* mApp;
    MemoryImage* mScreenImage = nullptr;
    Widget* mPopupCommandWidget = nullptr;
    std::vector<std::pair<Widget*, int>> mDeferredOverlays;
    int mMinDeferredPriority = INT_MAX;
    bool mHasFocus = false;
    Widget* mFocusWidget = nullptr;
    Widget* mCaptureWidget = nullptr;
    Widget* mHoverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    FlagsMod mNoFocusFlagsMod;
    FlagsMod mBelowModalFlagsMod;
    FlagsMod mDefaultModalFlagsMod{0, WF_ALLOW_MOUSE | WF_ALLOW_FOCUS};
    std::vector<PreModalInfo> mPreModalStack;
    // Nulled when their widgets leave the manager, like the pre-modal entries.
    std::vector<Widget*> mFocusBookmarks;
    TRect<int> mMouseDestRect;
    TRect<int> mMouseSourceRect;
    bool mMouseInWindow = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mHeldButtons = 0;
    int mButtonState = 0;
    bool mKeyState[kNumKeyCodes] = {};
    int mWidgetFlags = WF_UPDATE | WF_DRAW | WF_CLIP | WF_ALLOW_MOUSE | WF_ALLOW_FOCUS;

private:
    void DropHover();
};

} // namespace Tolo
