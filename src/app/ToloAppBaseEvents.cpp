// Window events: queued as the platform drains them, dispatched one per main-loop step to
// the widget manager; focus and minimising; the built-in debug keys; small desktop wrappers.
#include "app/ToloAppBase.h"

#include "app/DebugOverlay.h"
#include "app/platform/KeyCodes.h"
#include "app/platform/Platform.h"
#include "core/PerfProfiler.h"
#include "core/ToloCommon.h"
#include "ui/widgets/WidgetManager.h"

#include <cctype>
#include <cstdio>

namespace Tolo {

namespace {

// The operating system's wheel step; widgets see whole notches.
constexpr int kWheelDelta = 120;
// Platform::ShowWindow's "restore" command.
constexpr int kShowWindowRestore = 9;
// HandleNotifyGameMessage: another copy asks this one to come forward.
constexpr int kGameMessageBringToFront = 0;
// The box that tells a second copy why it ends: an information icon and one button.
constexpr int kInformationBoxFlags = 0x40;

// Held-button bits of the widget manager.
constexpr int kLeftButtonBit = 1;
constexpr int kRightButtonBit = 2;
constexpr int kMiddleButtonBit = 4;

// How a mouse event reaches the widgets: a signed click count and the held-button bit it releases.
struct MouseEventInfo {
    int mClickCount; // 0 for a plain move
    bool mDown;
    int mButtonBit;
};

// Indexed by type - WINEVENT_LBUTTONDOWN.
constexpr MouseEventInfo kMouseEvents[] = {
    {1, true, kLeftButtonBit},    // WINEVENT_LBUTTONDOWN
    {-1, true, kRightButtonBit},  // WINEVENT_RBUTTONDOWN
    {3, true, kMiddleButtonBit},  // WINEVENT_MBUTTONDOWN
    {2, true, kLeftButtonBit},    // WINEVENT_LBUTTONDBLCLK
    {-2, true, kRightButtonBit},  // WINEVENT_RBUTTONDBLCLK
    {1, false, kLeftButtonBit},   // WINEVENT_LBUTTONUP
    {-1, false, kRightButtonBit}, // WINEVENT_RBUTTONUP
    {3, false, kMiddleButtonBit}, // WINEVENT_MBUTTONUP
    {0, false, 0},                // WINEVENT_MOUSEMOVE
};

// System color and display changes trigger the same repaint, so at most one of them waits in the
// queue.
bool IsColorChange(WinEventType type) { return type == WINEVENT_SYSCOLORCHANGE || type == WINEVENT_DISPLAYCHANGE; }

// Depends on the enum running contiguously from WINEVENT_LBUTTONDOWN to WINEVENT_MOUSEMOVE, the
// same span kMouseEvents indexes.
bool IsMouseEvent(WinEventType type) { return type >= WINEVENT_LBUTTONDOWN && type <= WINEVENT_MOUSEMOVE; }

} // namespace

// Called as the platform drains its messages. The event is queued for ProcessDeferredMessages;
// only closing and a few bookkeeping effects happen immediately. A true result sets *result to 0
// and marks the event handled; false leaves it to the platform's default handling.
bool ToloAppBase::HandleWinEvent(WinEventType type, int param, int x, int y, int* result) {
    const auto handled = [result]() {
        if (result != nullptr)
            *result = 0;
        return true;
    };

    if (type < 0 || type > kLastWinEventType)
        return false;
    if (type == WINEVENT_INPUTFOCUS) {
        // Playback takes focus changes from the demo.
        if (mPlayingDemoBuffer)
            return false;
        // Focus is tracked before the popup check, so mActive stays current while a box is open.
        mActive = param != 0;
    }
    // While a message box is up, every other event is dropped without being queued.
    if (mPopupOpen)
        return false;

    const bool keyDown = type == WINEVENT_KEYDOWN || type == WINEVENT_SYSKEYDOWN;
    const bool keyUp = type == WINEVENT_KEYUP || type == WINEVENT_SYSKEYUP;
    if (keyDown || keyUp) {
        if (param == KEYCODE_CONTROL)
            mCtrlDown = keyDown;
        if (param == KEYCODE_MENU)
            mAltDown = keyDown;
        // Ctrl and Alt are updated first, so the async debug hook sees this key's own modifier
        // state.
        if (keyDown && DebugKeyDownAsync(param, mCtrlDown, mAltDown))
            return handled();
    }
    if (mPlayingDemoBuffer) {
        // Live input only steers the playback; the demo replays its own input.
        if (type == WINEVENT_CHAR)
            HandleDemoKeyPress(static_cast<char>(static_cast<signed char>(param)));
        else if (type == WINEVENT_KEYDOWN)
            DebugKeyDown(param);
    }

    // Queue rules: back-to-back timers collapse into one, nothing follows a queued close, and a
    // second color or display change is dropped.
    bool queue = true;
    if (!mDeferredEvents.empty()) {
        const WinEventType last = mDeferredEvents.back().mType;
        if (type == WINEVENT_TIMER && last == WINEVENT_TIMER)
            return false;
        // Nothing may reach the widgets between a close request and the shut-down.
        if (last == WINEVENT_CLOSE)
            queue = false;
        if (IsColorChange(type)) {
            for (const WinEvent& event : mDeferredEvents) {
                if (IsColorChange(event.mType))
                    queue = false;
            }
        }
    }
    if (queue) {
        WinEvent event;
        event.mType = type;
        event.mX = x;
        event.mY = y;
        event.mParam = param;
        mDeferredEvents.push_back(event);
    }

    switch (type) {
    case WINEVENT_APPACTIVE:
        // Set as soon as the event arrives; minimising itself waits for dispatch.
        mWindowHidden = param == 0;
        return false;
    case WINEVENT_SYSKEYDOWN:
        // Alt+F4 goes on to the operating system so that it may close the window.
        if (param == KEYCODE_F4)
            return false;
        // Other system keys are marked handled, so the operating system does not act on Alt
        // combinations.
        return handled();
    case WINEVENT_CLOSE:
        CloseRequestAsync();
        return handled();
    default:
        return false;
    }
}

// Handles events in arrival order. Each one is recorded before it is dispatched, so a demo keeps
// the live order. During playback only a close reaches the widgets. With singleEvent, one event is
// handled per call, and the result says whether more are waiting.
bool ToloAppBase::ProcessDeferredMessages(bool singleEvent) {
    while (!mDeferredEvents.empty()) {
        const WinEvent event = mDeferredEvents.front();
        mDeferredEvents.pop_front();
        if (mRecordingDemoBuffer && !mShutdown)
            DemoRecordWindowMessage(event.mType, event.mParam, event.mX, event.mY);
        if (!mPlayingDemoBuffer || event.mType == WINEVENT_CLOSE)
            DispatchWinEvent(event);
        if (singleEvent)
            break;
    }
    return !mDeferredEvents.empty();
}

void ToloAppBase::DispatchWinEvent(const WinEvent& event) {
    if (IsMouseEvent(event.mType)) {
        // After a crash, mouse input no longer reaches the widgets.
        if (!mCrashed)
            DispatchMouseEvent(event);
        return;
    }

    switch (event.mType) {
    case WINEVENT_APPACTIVE:
        if (!mShutdown)
            SetMinimized(event.mParam == 0);
        break;
    case WINEVENT_WINDOWMOVED:
        if (mPhysWindowed)
            mPlatform->HandleWindowMove();
        break;
    // Each timer polls whether the pointer is inside the window. A change is recorded and, on
    // leaving, the widgets get a MouseExit at the remapped position.
    case WINEVENT_TIMER: {
        if (mCrashed || !mMainLoopRunning)
            break;
        const bool in = mPlatform->IsMouseIn(true);
        if (in != mMouseIn) {
            DemoRecordMouseIn(in);
            if (!in) {
                const TPoint<int> pos = mPlatform->GetMousePos();
                int x = pos.mX;
                int y = pos.mY;
                mWidgetManager->RemapMouse(x, y);
                mWidgetManager->MouseExit(x, y);
            }
            mMouseIn = in;
            EnforceCursor();
        }
        break;
    }
    case WINEVENT_KEYDOWN:
    case WINEVENT_SYSKEYDOWN:
        DispatchKeyDown(event);
        break;
    case WINEVENT_KEYUP:
    case WINEVENT_SYSKEYUP:
        mWidgetManager->KeyUp(static_cast<KeyCode>(event.mParam));
        break;
    case WINEVENT_CHAR:
        mWidgetManager->KeyChar(static_cast<char>(static_cast<signed char>(event.mParam)));
        break;
    case WINEVENT_CLOSE:
        // mUserClosed set here lets later demo syncs during playback return success without
        // reading.
        mUserClosed = true;
        Shutdown();
        break;
    case WINEVENT_MOUSEWHEEL:
        // For example, a param of -240 reaches the widgets as -2.
        mWidgetManager->MouseWheel(static_cast<signed char>(event.mParam / kWheelDelta));
        break;
    case WINEVENT_SYSCOLORCHANGE:
    case WINEVENT_DISPLAYCHANGE:
        mWidgetManager->SysColorChangedAll();
        mWidgetManager->MarkAllDirty();
        break;
    case WINEVENT_INPUTFOCUS:
        if (mCrashed || mShutdown)
            break;
        RehupFocus();
        // Full-screen regains focus with a full repaint.
        if (mActive && !mPhysWindowed)
            mWidgetManager->MarkAllDirty();
        break;
    default:
        break;
    }
}

// Marks the pointer as inside on any mouse event. It does nothing when already inside, so it is
// recorded at most once per entry.
void ToloAppBase::NoteMouseIn() {
    if (mMouseIn)
        return;
    // Playback skips the timer that would notice it, so the recording says so itself.
    DemoRecordMouseIn(true);
    mMouseIn = true;
    EnforceCursor();
}

void ToloAppBase::DispatchMouseEvent(const WinEvent& event) {
    // For example, WINEVENT_RBUTTONUP is index 6, which gives count -1 and the right-button bit.
    const MouseEventInfo& info = kMouseEvents[event.mType - WINEVENT_LBUTTONDOWN];
    int x = event.mX;
    int y = event.mY;
    mWidgetManager->RemapMouse(x, y);
    // Every mouse event moves the pointer first, so the press or release lands at the new spot.
    mWidgetManager->MouseMove(x, y);
    NoteMouseIn();
    if (info.mClickCount == 0)
        return;
    if (info.mDown) {
        mPlatform->SetCapture();
        mWidgetManager->MouseDown(x, y, info.mClickCount);
    } else {
        // The capture stays while another button is still held.
        if ((mWidgetManager->mHeldButtons & ~info.mButtonBit) == 0)
            mPlatform->ReleaseCapture();
        mWidgetManager->MouseUp(x, y, info.mClickCount);
    }
}

void ToloAppBase::DispatchKeyDown(const WinEvent& event) {
    const int key = event.mParam;
    // Alt+Enter toggles the screen mode unless a mode is forced.
    if (key == KEYCODE_RETURN && event.mType == WINEVENT_SYSKEYDOWN && !mForceFullscreen && !mForceWindowed) {
        SwitchScreenMode(!mIsWindowed);
        // The mode switch swallows the key-ups of the keys held for it.
        ClearKeysDown();
        return;
    }
    // Ctrl+Alt+D toggles the debug keys; the D still goes on to the checks below.
    if (key == 'D' && mWidgetManager->mKeyState[KEYCODE_CONTROL] && mWidgetManager->mKeyState[KEYCODE_MENU])
        mDebugKeysEnabled = !mDebugKeysEnabled;
    if (mDebugKeysEnabled && DebugKeyDown(key))
        return;
    mWidgetManager->KeyDown(static_cast<KeyCode>(key));
}

// Focus means active and not minimised. Only a change takes effect: muting, the focus hooks, and
// on loss a release of capture and held buttons.
void ToloAppBase::RehupFocus() {
    const bool focus = mActive && !mMinimized;
    if (focus == mHasFocus)
        return;
    mHasFocus = focus;
    if (focus) {
        if (mMuteOnLostFocus)
            Unmute(true);
        mWidgetManager->GotFocus();
        GotFocus();
    } else {
        if (mMuteOnLostFocus)
            Mute(true);
        mWidgetManager->LostFocus();
        LostFocus();
        mPlatform->ReleaseCapture();
        mWidgetManager->DoMouseUps();
    }
}

// Restoring repaints everything. Either way focus is then re-derived, because it depends on
// mMinimized.
void ToloAppBase::SetMinimized(bool minimized) {
    if (minimized == mMinimized)
        return;
    mMinimized = minimized;
    if (!minimized) {
        if (mMuteOnLostFocus)
            Unmute(true);
        mWidgetManager->MarkAllDirty();
    } else if (mMuteOnLostFocus) {
        Mute(true);
    }
    RehupFocus();
}

void ToloAppBase::ClearKeysDown() {
    for (bool& held : mWidgetManager->mKeyState)
        held = false;
    mAltDown = false;
    mCtrlDown = false;
}

void ToloAppBase::GotFocus() {}

void ToloAppBase::LostFocus() {}

// Lowercases the key first, so both 'R' and 'r' count.
bool ToloAppBase::IsAltKeyUsed(int key) {
    const int lower = std::tolower(key);
    return lower == KEYCODE_RETURN || lower == 'r';
}

// Returns true to swallow F8, F9 and F11. F2 and F3 act but let the key go on to the widgets.
bool ToloAppBase::DebugKeyDown(int key) {
    const bool shift = mWidgetManager->mKeyState[KEYCODE_SHIFT];
    const bool control = mWidgetManager->mKeyState[KEYCODE_CONTROL];
    switch (key) {
    case KEYCODE_F2:
        // Time spent in the profiler's report must not be made up by updates afterwards.
        if (!ToloPerf::IsPerfOn()) {
            ClearUpdateBacklog(false);
            ToloPerf::BeginPerf(false);
        } else {
            ToloPerf::EndPerf();
            MsgBox(ToloPerf::GetResults(), "Perf Results", 0);
            ClearUpdateBacklog(false);
        }
        return false;
    case KEYCODE_F3:
        if (shift) {
            mShowFPS = true;
            // Shift+F3 turns the counter on and alternates mFPSMode between 0 and 1.
            mFPSMode = (mFPSMode + 1) % 2;
        } else {
            mShowFPS = !mShowFPS;
        }
        mWidgetManager->MarkAllDirty();
        if (mShowFPS) {
            // Restarts the counters so the first figure shown covers only the time since now.
            gFPSTimer.Start();
            gForceDisplay = true;
            gFPSDisplay = 0;
            gFrameCount = 0;
        }
        return false;
    case KEYCODE_F8:
        if (shift) {
            Set3DAcclerated(!Is3DAccelerated(), true);
            MsgBox(StrFormat("3D-Mode: %s", Is3DAccelerated() ? "ON" : "OFF"), "Mode Switch", 0);
        } else {
            mPlatform->ShowMemoryUsage();
        }
        return true;
    case KEYCODE_F9:
        return true;
    case KEYCODE_F11:
        if (control)
            DumpPalInfo();
        else if (shift)
            mPlatform->DumpProgramInfo();
        else
            mPlatform->TakeScreenshot();
        return true;
    default:
        return false;
    }
}

// Does nothing and claims no key; a true result would mark the key handled before it is queued.
bool ToloAppBase::DebugKeyDownAsync(int, bool, bool) { return false; }

void ToloAppBase::CloseRequestAsync() {}

// Only the bring-to-front message is acted on; a minimised window is restored first.
void ToloAppBase::HandleNotifyGameMessage(int type, int) {
    if (type != kGameMessageBringToFront)
        return;
    if (mPlatform->IsMinimized())
        mPlatform->ShowWindow(kShowWindowRestore);
    mPlatform->BringToFront();
}

// Does nothing unless single-instance mode is on. Otherwise it tells the user, signals the running
// copy, and exits.
void ToloAppBase::HandleGameAlreadyRunning() {
    if (!mOnlyOneInstance)
        return;
    std::fprintf(stderr, "The game is already running on the data folder %s; this copy gives way to it.\n",
                 GetAppDataFolder().c_str());
    MsgBox(GetString("GAME_ALREADY_RUNNING", "The game is already running. Only one copy can play at a time."),
           mWindowTitle, kInformationBoxFlags);
    mPlatform->NotifyGameCopy();
    // Not a failure: the copy already running takes over.
    DoExit(0);
}

void ToloAppBase::CopyToClipboard(const std::string& text) {
    if (!mPlayingDemoBuffer)
        mPlatform->CopyToClipboard(text);
}

// Playback ignores the live clipboard and takes the recorded text from DemoSyncString.
std::string ToloAppBase::GetClipboard() {
    std::string text = mPlayingDemoBuffer ? std::string() : mPlatform->GetClipboard();
    DemoSyncString(&text);
    return text;
}

void ToloAppBase::SetWindowTitle(const std::string& title) {
    mWindowTitle = title;
    mPlatform->SetWindowTitle(title);
}

// Asking again for the URL already pending returns true without launching a second browser.
bool ToloAppBase::OpenURL(const std::string& url, bool shutdownAfter) {
    if (mURLPending && mPendingURL == url)
        return true;
    mShutdownAfterURL = shutdownAfter;
    mURLPending = true;
    mPendingURL = url;
    mPendingURLTick = GetTicks();
    if (!LaunchWebBrowser(url)) {
        URLOpenFailed(url);
        return false;
    }
    return true;
}

void ToloAppBase::URLOpenFailed(const std::string&) {
    mURLPending = false;
    mPendingURL.clear();
}

void ToloAppBase::URLOpenSucceeded(const std::string&) {
    mURLPending = false;
    mPendingURL.clear();
    if (mShutdownAfterURL)
        Shutdown();
}

void ToloAppBase::SEHOccured() {
    SetMusicVolume(0.0);
    mPlatform->ShowWindow(false);
    mCrashed = true;
    EnforceCursor();
}

std::string ToloAppBase::GetGameSEHInfo() {
    // For example, 3725 seconds formats as 01:02:05.
    const int seconds = static_cast<int>((GetTicks() - mStartTick) / 1000);
    std::string info = "Product: " + mProductName + "\r\n";
    info += "Version: " + mProductVersion + "\r\n";
    info += StrFormat("Time Loaded: %02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    info += std::string("\r\nFullscreen: ") + (mIsWindowed ? "No" : "Yes");
    info += StrFormat("\r\nPrimary ThreadId: %X\r\n", static_cast<unsigned>(mPrimaryThreadId));
    return info;
}

// Adds no parameters.
void ToloAppBase::GetSEHWebParams(std::map<std::string, std::string>*) {}

// Returns an empty string.
std::string ToloAppBase::NotifyCrashHook() { return std::string(); }

} // namespace Tolo
