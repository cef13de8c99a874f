// The application object: one per run, reachable through gToloAppBase. It owns the
// platform layer and queues the window events the platform translates.
#pragma once

#include "app/WinEvent.h"

#include <list>
#include <string>

namespace Tolo {

class Platform;
class WidgetManager;
class NativeDisplay;
class ToloAppBase;

// Makes the platform object in the constructor; tests install a scripted platform.
using PlatformFactory = Platform* (*)(ToloAppBase* app);

class ToloAppBase {
public:
    ToloAppBase();
    virtual ~ToloAppBase();

    ToloAppBase(const ToloAppBase&) = delete;
    ToloAppBase& operator=(const ToloAppBase&) = delete;

    // Null restores the desktop platform. Takes effect for applications made afterwards.
    static void SetPlatformFactory(PlatformFactory factory);

    // Screen mode; the base has no display to switch yet.
    virtual void SwitchScreenMode(bool wantWindowed);
    // Draws the dirty widgets and presents them; the base has no display to draw on yet.
    virtual void DrawDirtyStuff();

    // Called at queue time for key-down events; true consumes the key (not queued).
    virtual bool DebugKeyDownAsync(int key, bool ctrlDown, bool altDown);
    // Called at queue time for a close request.
    virtual void CloseRequestAsync();

    // Filters and queues one window event. True means the event is fully handled and the
    // operating system must not act on it; then *result (when given) is set to 0.
    virtual bool HandleWinEvent(WinEventType type, int param, int x, int y, int* result);

    // Identity and paths.
    std::string mCompanyName;
    std::string mCompanyFullName;
    std::string mProductName = "Product";
    std::string mWindowTitle = "ToloApp";
    std::string mStartDir;

    // Owned objects (the widget manager and display are made by their own layers).
    Platform* mPlatform = nullptr;
    WidgetManager* mWidgetManager = nullptr;
    NativeDisplay* mDisplay = nullptr;

    // Window and display.
    bool mIsWindowed = true;
    bool mPhysWindowed = true;
    bool mRedrawAllWhenDirty = false;
    bool mDefault3D = false;

    // Run state.
    int mPrimaryThreadId = 0;
    bool mShutdown = false;
    bool mMainLoopRunning = false;

    // Events and focus.
    std::list<WinEvent> mDeferredEvents;
    bool mActive = false;
    bool mMinimized = false;
    bool mWindowHidden = false;
    bool mHasFocus = false;
    bool mCtrlDown = false;
    bool mAltDown = false;
    bool mPopupOpen = false;
};

extern ToloAppBase* gToloAppBase;

} // namespace Tolo
