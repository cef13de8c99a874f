/*
 * The root container of the widget tree. It maps mouse coordinates between a source and a
 * destination rectangle, runs each frame's update and draw walk over the top-level children with
 * modal flags computed for that walk, and draws deferred overlays in priority order on the walk's
 * context. It also keeps the focus, hover, capture and base-modal roles consistent as modal
 * widgets are pushed and popped. mCurrentGraphics is set only during a draw walk, and
 * FlushDeferredOverlayWidgets depends on that. AddBaseModal and RemoveBaseModal pair up through
 * mPreModalStack in last-in, first-out order.
 */
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

WidgetManager::WidgetManager(ToloAppBase* app) : mApp(app) {
    mManager = this; // the root is attached to itself
    // A null app leaves the manager unfocused until GotFocus is called.
    mHasFocus = app != nullptr && app->mHasFocus;
}

WidgetManager::~WidgetManager() = default;

namespace {

// Fast stretching on and linear blending off, the reverse on the 3D path.
void SetStretchMode(Graphics& g, bool is3D) {
    g.SetFastStretch(!is3D);
    g.SetLinearBlend(is3D);
}

// One axis of the mouse mapping. An empty source or destination span (before the shell's
// first Resize) maps by offset alone rather than dividing by zero.
int MapAxis(int value, int fromOrigin, int fromSize, int toOrigin, int toSize) {
    // The product is formed in 64 bits so that a large offset times a large size cannot overflow
    // int. For example, value 150 from origin 100 and size 200 mapped to origin 10 and size 400
    // gives 50*400/200+10 = 110.
    if (fromSize == 0 || toSize == 0)
        return value - fromOrigin + toOrigin;
    // C++ integer division truncates toward zero, as the mapping requires.
    return static_cast<int>(static_cast<long long>(value - fromOrigin) * toSize / fromSize) + toOrigin;
}

} // namespace

void WidgetManager::Resize(const TRect<int>& mouseDestRect, const TRect<int>& mouseSourceRect) {
    mMouseDestRect = mouseDestRect;
    mMouseSourceRect = mouseSourceRect;
    // The destination rect is taken to have an equal margin on both sides. A destination of (80,
    // 0, 640, 600) gives a width of 2*80+640 = 800 and a height of 600.
    mWidth = 2 * mouseDestRect.mX + mouseDestRect.mWidth;
    mHeight = 2 * mouseDestRect.mY + mouseDestRect.mHeight;
}

void WidgetManager::RemapMouse(int& x, int& y) {
    // Maps from the source rect into the destination rect. UnRemapMouse applies the inverse, but
    // each direction truncates, so a round trip can be off by one unit when the sizes differ.
    x = MapAxis(x, mMouseSourceRect.mX, mMouseSourceRect.mWidth, mMouseDestRect.mX, mMouseDestRect.mWidth);
    y = MapAxis(y, mMouseSourceRect.mY, mMouseSourceRect.mHeight, mMouseDestRect.mY, mMouseDestRect.mHeight);
}

void WidgetManager::UnRemapMouse(int& x, int& y) {
    x = MapAxis(x, mMouseDestRect.mX, mMouseDestRect.mWidth, mMouseSourceRect.mX, mMouseSourceRect.mWidth);
    y = MapAxis(y, mMouseDestRect.mY, mMouseDestRect.mHeight, mMouseSourceRect.mY, mMouseSourceRect.mHeight);
}

// While the application is unfocused, the base flags are passed through mNoFocusFlagsMod.
int WidgetManager::GetWidgetFlags() { return mHasFocus ? mWidgetFlags : mNoFocusFlagsMod.Apply(mWidgetFlags); }

void WidgetManager::InitModalFlags(ModalFlags* flags) {
    // mIsOver starts true only when there is no base modal. DrawScreen sets it once its walk
    // reaches the base modal widget, so children earlier in mChildren are walked with it false.
    flags->mIsOver = mBaseModalWidget == nullptr;
    flags->mOverFlags = GetWidgetFlags();
    // The flags for widgets under the modal are always derived from the current over flags.
    flags->mUnderFlags = mBelowModalFlagsMod.Apply(flags->mOverFlags);
}

bool WidgetManager::UpdateFrame() {
    ModalFlags flags;
    InitModalFlags(&flags);
    ++mUpdateCount;
    mLastManagerUpdate = mUpdateCount; // the manager's own Update is not called
    UpdateAll(&flags);
    // This is the manager's own mDirty, not IsDirty's check of the children.
    return mDirty;
}

bool WidgetManager::UpdateFrameF(float fraction) {
    ModalFlags flags;
    InitModalFlags(&flags);
    // Unlike UpdateFrame, this does not advance mUpdateCount.
    UpdateFAll(&flags, fraction);
    return mDirty;
}

bool WidgetManager::IsDirty() {
    for (Widget* widget : mChildren) {
        // Hidden dirty children do not count, which matches DrawScreen skipping them.
        if (widget->mDirty && widget->mVisible)
            return true;
    }
    return false;
}

bool WidgetManager::DrawScreen() {
    ModalFlags flags;
    InitModalFlags(&flags);
    // Hidden widgets are counted too. A frame whose only dirty children are hidden still runs the
    // loop, draws nothing and returns false.
    const auto dirtyCount = std::count_if(mChildren.begin(), mChildren.end(), [](Widget* w) { return w->mDirty; });

    // Each draw walk collects its own overlays. Any left from an earlier walk, or deferred during
    // DrawWidgetsTo, are dropped here.
    mDeferredOverlays.clear();
    mMinDeferredPriority = INT_MAX;

    // Without a screen image the widgets draw onto nothing.
    Graphics screen(mScreenImage);
    // This points at a stack object, so it must be reset to null before returning.
    mCurrentGraphics = &screen;
    bool drewAny = false;
    if (dirtyCount > 0) {
        Graphics origin(screen);
        // This is the same shift by minus the destination origin that FlushDeferredOverlayWidgets
        // applies to overlays.
        origin.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
        const bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
        for (Widget* widget : mChildren) {
            // From the base modal widget onward, every later child is walked with mIsOver set.
            if (widget == mBaseModalWidget)
                flags.mIsOver = true;
            // A dirty hidden widget keeps its mark until it is shown.
            if (!widget->mDirty || !widget->mVisible)
                continue;
            // Each widget gets a fresh copy, so its translation and stretch settings do not carry
            // over to the next widget.
            Graphics g(origin);
            SetStretchMode(g, is3D);
            g.Translate(widget->mX, widget->mY);
            widget->DrawAll(&flags, &g);
            widget->mDirty = false;
            drewAny = true;
        }
    }
    // With INT_MAX as the limit, every remaining overlay is drawn, at any priority, while
    // mCurrentGraphics is still valid.
    FlushDeferredOverlayWidgets(INT_MAX);
    mCurrentGraphics = nullptr;
    // True only when at least one widget was drawn. Overlays alone do not count.
    return drewAny;
}

// Draws every visible child, dirty or not, on the caller's context. It applies no destination
// shift, does not check the base modal, leaves dirty marks as they are and flushes no overlays.
void WidgetManager::DrawWidgetsTo(Graphics* g) {
    mCurrentGraphics = g;
    ModalFlags flags;
    InitModalFlags(&flags);
    for (Widget* widget : mChildren) {
        if (!widget->mVisible)
            continue;
        Graphics copy(*g);
        SetStretchMode(copy, false);
        copy.Translate(widget->mX, widget->mY);
        widget->DrawAll(&flags, &copy);
    }
    mCurrentGraphics = nullptr;
}

void WidgetManager::DeferOverlay(Widget* widget, int priority) {
    // Duplicates are kept. A widget deferred twice gets DrawOverlay twice.
    mDeferredOverlays.emplace_back(widget, priority);
    mMinDeferredPriority = std::min(mMinDeferredPriority, priority);
}

void WidgetManager::FlushDeferredOverlayWidgets(int limit) {
    // Overlays are drawn only inside a draw walk, on its context.
    if (mCurrentGraphics == nullptr)
        return;
    // Each pass draws every entry at the lowest pending priority and then recomputes the minimum.
    // With priorities 2, 5, 5 and limit 4, the 2 is drawn, the minimum becomes 5, and since 4 <= 5
    // the two 5s stay queued. The first pass runs before the limit is checked.
    for (;;) {
        const int priority = mMinDeferredPriority;
        // By index: an overlay may defer another one while it draws.
        for (size_t i = 0; i < mDeferredOverlays.size(); ++i) {
            Widget* widget = mDeferredOverlays[i].first;
            // Drawn entries are nulled rather than erased, so the indices stay valid while
            // DrawOverlay appends more entries.
            if (widget == nullptr || mDeferredOverlays[i].second != priority)
                continue;
            Graphics g(*mCurrentGraphics);
            g.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
            g.Translate(widget->mX, widget->mY);
            // The 3D choice comes from the current context, not from the application query that
            // DrawScreen uses.
            SetStretchMode(g, mCurrentGraphics->mIs3D);
            // Cleared before the call, so a nested flush made from inside DrawOverlay does not
            // draw this entry again.
            mDeferredOverlays[i].first = nullptr;
            widget->DrawOverlay(&g, priority);
        }
        mMinDeferredPriority = INT_MAX;
        for (const auto& entry : mDeferredOverlays) {
            if (entry.first != nullptr)
                mMinDeferredPriority = std::min(mMinDeferredPriority, entry.second);
        }
        // Nothing is pending any more, so the nulled slots are discarded.
        if (mMinDeferredPriority == INT_MAX) {
            mDeferredOverlays.clear();
            return;
        }
        // Everything still queued is at or above the limit and waits for a later flush.
        if (limit <= mMinDeferredPriority)
            return;
    }
}

Widget* WidgetManager::GetAnyWidgetAt(int x, int y, int* localX, int* localY) {
    bool found = false;
    // Disabled widgets are included. The found flag is local and its value is discarded.
    return GetWidgetAtHelper(x, y, GetWidgetFlags(), &found, localX, localY);
}

Widget* WidgetManager::GetWidgetAt(int x, int y, int* localX, int* localY) {
    Widget* widget = GetAnyWidgetAt(x, y, localX, localY);
    // A disabled widget takes the hit and so shields what lies beneath it.
    if (widget != nullptr && widget->mDisabled)
        return nullptr;
    return widget;
}

void WidgetManager::SetFocus(Widget* widget) {
    if (widget == mFocusWidget)
        return;
    // The old widget is told while mFocusWidget still names it.
    Widget* old = mFocusWidget;
    if (old != nullptr)
        old->LostFocus(); // while still registered
    // That handler may have handed the focus on itself (a closing drop-down gives it back to its
    // owner). The widget asked for still gets it, and only one widget may think it has it.
    if (mFocusWidget != old && mFocusWidget != nullptr && mFocusWidget != widget) {
        Widget* interim = mFocusWidget;
        mFocusWidget = nullptr;
        interim->LostFocus();
    }
    // The handler already handed focus to the requested widget, so it is not sent GotFocus a
    // second time.
    if (widget != nullptr && widget == mFocusWidget)
        return;
    // Only a widget attached to this manager can take focus. A null or foreign widget clears the
    // focus.
    if (widget != nullptr && widget->mManager == this) {
        mFocusWidget = widget;
        // While the application is unfocused, the widget receives GotFocus later, through the
        // manager's GotFocus.
        if (mHasFocus)
            widget->GotFocus();
    } else {
        mFocusWidget = nullptr;
    }
}

void WidgetManager::GotFocus() {
    // Repeated calls are ignored, so the focus widget is told only once.
    if (mHasFocus)
        return;
    mHasFocus = true;
    if (mFocusWidget != nullptr)
        mFocusWidget->GotFocus();
}

void WidgetManager::LostFocus() {
    if (!mHasFocus)
        return;
    // Only mButtonState is reset. mHeldButtons and the capture stay as they are.
    mButtonState = 0;
    for (int key = 0; key < kNumKeyCodes; ++key) {
        if (!mKeyState[key])
            continue;
        // Tab is still seen while Control is held: 9 comes before 17.
        const bool ctrlTab = key == KEYCODE_TAB && mKeyState[KEYCODE_CONTROL];
        // The key is marked released before KeyUp is sent, so the widget no longer sees keys stuck
        // down after the window loses focus.
        mKeyState[key] = false;
        if (!ctrlTab && mFocusWidget != nullptr)
            mFocusWidget->KeyUp(static_cast<KeyCode>(key));
    }
    // Cleared before the focus widget's LostFocus runs.
    mHasFocus = false;
    if (mFocusWidget != nullptr)
        mFocusWidget->LostFocus();
}

// Uses the manager's default below-modal mod.
void WidgetManager::AddBaseModal(Widget* widget) { AddBaseModal(widget, mDefaultModalFlagsMod); }

void WidgetManager::AddBaseModal(Widget* widget, const FlagsMod& belowFlagsMod) {
    // Records what the new modal displaces, so that RemoveBaseModal can restore it.
    PreModalInfo info;
    info.mModalWidget = widget;
    info.mPrevModalWidget = mBaseModalWidget;
    info.mPrevFocusWidget = mFocusWidget;
    info.mPrevFlagsMod = mBelowModalFlagsMod;
    mPreModalStack.push_back(info);
    SetBaseModal(widget, belowFlagsMod);
}

// Replaces the modal state without pushing an entry onto the pre-modal stack.
void WidgetManager::SetBaseModal(Widget* widget, const FlagsMod& belowFlagsMod) {
    mBaseModalWidget = widget;
    mBelowModalFlagsMod = belowFlagsMod;

    // A role is taken only from a widget below the new modal, and only when the mod removes the
    // matching allowance.
    const bool dropsMouse = (belowFlagsMod.mRemoveFlags & WF_ALLOW_MOUSE) != 0;
    const bool dropsFocus = (belowFlagsMod.mRemoveFlags & WF_ALLOW_FOCUS) != 0;
    if (mHoverWidget != nullptr && dropsMouse && IsBelow(mHoverWidget, widget))
        DropHover();
    if (mCaptureWidget != nullptr && dropsMouse && IsBelow(mCaptureWidget, widget)) {
        Widget* captured = mCaptureWidget;
        const int buttons = mHeldButtons;
        // The capture state is cleared before the synthesized releases go out, as in DoMouseUps.
        mCaptureWidget = nullptr;
        mHeldButtons = 0;
        DoMouseUps(captured, buttons);
    }
    if (mFocusWidget != nullptr && dropsFocus && IsBelow(mFocusWidget, widget)) {
        Widget* focused = mFocusWidget;
        mFocusWidget = nullptr;
        focused->LostFocus();
    }
}

void WidgetManager::RemoveBaseModal(Widget* widget) {
    // Only the topmost modal can be removed. A call for any other widget is ignored.
    if (mPreModalStack.empty() || mPreModalStack.back().mModalWidget != widget)
        return;
    // Entries whose widgets were removed meanwhile (their references nulled) unwind in one go.
    while (!mPreModalStack.empty()) {
        const PreModalInfo info = mPreModalStack.back();
        SetBaseModal(info.mPrevModalWidget, info.mPrevFlagsMod);
        // Focus goes back to the saved widget only if nothing has taken focus since.
        if (mFocusWidget == nullptr) {
            mFocusWidget = info.mPrevFocusWidget;
            if (mFocusWidget != nullptr)
                mFocusWidget->GotFocus();
        }
        mPreModalStack.pop_back();
        // Stops at the first entry with a real previous modal. For a stack [A(prev null), B(prev
        // A)], removing B restores A and stops. Entries whose previous modal is null keep
        // unwinding.
        if (info.mPrevModalWidget != nullptr)
            break;
    }
}

void WidgetManager::DisableWidget(Widget* widget) {
    // Every role the widget holds is removed, in this order: hover, capture (with synthesized
    // releases), focus, base modal and Control+Tab target.
    if (widget == mHoverWidget)
        DropHover();
    if (widget == mCaptureWidget) {
        const int buttons = mHeldButtons;
        mCaptureWidget = nullptr;
        mHeldButtons = 0;
        DoMouseUps(widget, buttons);
    }
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == mBaseModalWidget)
        mBaseModalWidget = nullptr;
    // Like the other roles, so a Control+Tab never reaches a removed or disabled widget.
    if (widget == mCtrlTabWidget)
        mCtrlTabWidget = nullptr;
}

void WidgetManager::SetPopupCommandWidget(Widget* widget) {
    // Attached as a child. MouseDown removes it when a press lands outside it.
    mPopupCommandWidget = widget;
    AddWidget(widget);
}

void WidgetManager::RemovePopupCommandWidget() {
    if (mPopupCommandWidget == nullptr)
        return;
    Widget* widget = mPopupCommandWidget;
    // Cleared before RemoveWidget, so any re-entrant call finds no popup.
    mPopupCommandWidget = nullptr;
    RemoveWidget(widget);
}

void WidgetManager::FreeResources() {}

// Pushes null when nothing is focused.
void WidgetManager::PushFocusBookmark() { mFocusBookmarks.push_back(mFocusWidget); }

Widget* WidgetManager::PopFocusBookmark() {
    // An empty stack and a saved null entry both return null.
    if (mFocusBookmarks.empty())
        return nullptr;
    Widget* widget = mFocusBookmarks.back();
    mFocusBookmarks.pop_back();
    return widget;
}

} // namespace Tolo
