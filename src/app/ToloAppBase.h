// The application object: one per run, reachable through gToloAppBase. It owns the
// platform layer and queues the window events the platform translates.
#pragma once

#include "app/WinEvent.h"
#include "core/TRect.h"
#include "core/Ticks.h"

#include <list>
#include <map>
#include <string>

namespace Tolo {

class Platform;
class WidgetManager;
class Widget;
class NativeDisplay;
class MusicInterface;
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

    // Main loop and frame timing
    // One step of the loop's state machine; false when the loop must unwind (mExitToTop).
    // updated (may be null) tells whether the step ran an update.
    virtual bool UpdateAppStep(bool* updated);
    // Steps until one update has run (true) or the loop must unwind (false).
    virtual bool UpdateApp();
    virtual void DoMainLoop();
    // One timing decision: update, draw or sleep. False only when it wanted to sleep and
    // allowSleep is false.
    virtual bool Process(bool allowSleep);
    // Notices a finished loading thread, then runs one update; whether an update ran.
    virtual bool DoUpdateFrames();
    // One fixed update; subclasses extend it and call the base.
    virtual void UpdateFrames();
    virtual void DoUpdateFramesF(float fraction);
    // Draws the dirty widgets and presents them; whether a frame was presented.
    virtual bool DrawDirtyStuff();
    // Presents the screen image (all of it when rect is null).
    virtual void Redraw(TRect<int>* rect);
    // The widget is deleted once the loop has unwound to the depth it was queued at.
    virtual void SafeDeleteWidget(Widget* widget);
    void ProcessSafeDeleteList();
    void UpdateFTimeAcc();
    // Drops the owed time; relax also drops what the next second of updates would owe.
    void ClearUpdateBacklog(bool relax);

    // Window events and focus
    // Filters and queues one window event. True means the event is fully handled and the
    // operating system must not act on it; then *result (when given) is set to 0.
    virtual bool HandleWinEvent(WinEventType type, int param, int x, int y, int* result);
    // Dispatches the first queued event (singleEvent) or all; whether events remain queued.
    bool ProcessDeferredMessages(bool singleEvent);
    void RehupFocus();
    void SetMinimized(bool minimized);
    void ClearKeysDown();
    virtual void GotFocus();
    virtual void LostFocus();
    virtual bool IsAltKeyUsed(int key);
    // The built-in debug keys; true when the key was consumed.
    virtual bool DebugKeyDown(int key);
    // Called at queue time for key-down events; true consumes the key (not queued).
    virtual bool DebugKeyDownAsync(int key, bool ctrlDown, bool altDown);
    // Called at queue time for a close request.
    virtual void CloseRequestAsync();
    virtual void HandleNotifyGameMessage(int type, int param);
    virtual void HandleGameAlreadyRunning();
    void CopyToClipboard(const std::string& text);
    std::string GetClipboard();
    void SetWindowTitle(const std::string& title);
    virtual bool OpenURL(const std::string& url, bool shutdownAfter);
    virtual void URLOpenFailed(const std::string& url);
    virtual void URLOpenSucceeded(const std::string& url);
    virtual void SEHOccured();
    virtual std::string GetGameSEHInfo();
    virtual void GetSEHWebParams(std::map<std::string, std::string>* params);
    virtual std::string NotifyCrashHook();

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

    // Main loop and frame timing
    struct WidgetSafeDeleteInfo {
        int mUpdateAppDepth = 0;
        Widget* mWidget = nullptr;
    };

    int mFrameTime = kDefaultFrameTimeMs;
    double mUpdateMultiplier = 1.0;
    int mUpdateCount = 0;
    // 0 dispatch events, 1 decide, 2 an update just ran, 3 pass finished.
    int mUpdateAppState = 0;
    int mUpdateAppDepth = 0;
    double mUpdateFTimeAcc = 0.0;
    unsigned mLastTimeCheck = 0;
    int mRelaxUpdateBacklogMs = 0;
    int mNonDrawCount = 0;
    bool mHasPendingDraw = true;
    bool mLastDrawWasEmpty = false;
    bool mDrawing = false;
    unsigned mLastDrawTick = GetAccurateTime();
    unsigned mNextDrawTick = GetAccurateTime();
    bool mWaitForVSync = false;
    bool mShowFPS = false;
    int mFPSMode = 0;
    std::list<WidgetSafeDeleteInfo> mSafeDeleteList;

    // Window events and focus
    bool mMuteOnLostFocus = true;
    bool mDebugKeysEnabled = false;
    bool mMouseIn = false;
    bool mOnlyOneInstance = true;
    bool mCrashed = false;
    bool mURLPending = false;
    std::string mPendingURL;
    unsigned mPendingURLTick = 0;
    bool mShutdownAfterURL = false;

    static constexpr int kDefaultFrameTimeMs = 10;

private:
    // Main loop and frame timing
    bool DrawAndPresent();
    void UpdateFPSOverlay();
    unsigned mPeriodicTick = 0;
    unsigned mRedrawRetryTick = 0;

    // Window events and focus
    void DispatchWinEvent(const WinEvent& event);
    void DispatchMouseEvent(const WinEvent& event);
    void DispatchKeyDown(const WinEvent& event);
    void NoteMouseIn();

public:

    // Interim: members of start-up, loading, volume and screen mode that the loop and the
    // events use, declared here until their own work lands.
    virtual void Shutdown();
    virtual void Popup(const std::string& text, bool fatal);
    virtual int MsgBox(const std::string& text, const std::string& title, int flags);
    virtual void LoadingThreadCompleted();
    virtual void Mute(bool autoMute);
    virtual void Unmute(bool autoMute);
    virtual void SetMusicVolume(double volume);
    virtual void EnforceCursor();
    virtual void DumpPalInfo();
    virtual void Set3DAcclerated(bool is3D, bool reinit);
    virtual bool Is3DAccelerated();
    void CleanSharedImages();
    std::string GetString(const std::string& key, const std::string& def);
    bool mCursorPresentRequest = false;
    MusicInterface* mMusicInterface = nullptr;
    bool mExitToTop = false;
    bool mShutdownRequested = false;
    std::string mPendingErrorText;
    bool mLoadingThreadStarted = false;
    bool mLoadingThreadCompleted = false;
    bool mLoaded = false;
    bool mYieldMainThread = false;
    bool mCleanSharedImages = false;
    bool mForceFullscreen = false;
    bool mForceWindowed = false;
    bool m3DChanged = false;
    bool mUserClosed = false;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    std::string mProductVersion;
    unsigned mStartTick = GetTicks();
};

extern ToloAppBase* gToloAppBase;

} // namespace Tolo
