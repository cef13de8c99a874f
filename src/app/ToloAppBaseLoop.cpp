// The main loop: fixed-length updates, drawing only when something changed, and the
// deferred deletion of widgets removed while the loop runs.
#include "app/ToloAppBase.h"

#include "app/DebugOverlay.h"
#include "app/DemoPlayback.h"
#include "app/audio/MusicInterface.h"
#include "app/platform/Platform.h"
#include "app/ScreenDrawLock.h"
#include "core/MTRand.h"
#include "core/ToloCommon.h"
#include "graphics/NativeDisplay.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tolo {

namespace {

// Owed update time never grows beyond this, so a stall is made up by at most 20 updates.
constexpr double kMaxOwedMs = 200.0;
// After ClearUpdateBacklog(true), this much elapsed time is not made up by updates.
constexpr int kRelaxBacklogMs = 1000;
// Once loaded, a draw is forced after this many updates (times the update multiplier).
constexpr double kUpdatesPerForcedDraw = 10.0;
// While the loading thread runs, the main thread sleeps at most this long per pass.
constexpr int kMaxLoadingYieldMs = 250;
// A frame is presented at least this often even when nothing was drawn.
constexpr unsigned kMaxPresentGapMs = 999;
// Spacing of presentations while loading: the drawing time, at least this much, ...
constexpr unsigned kMinLoadingDrawMs = 15;
// ... plus this much.
constexpr unsigned kLoadingPresentGapMs = 35;
constexpr unsigned kScreenSaverIntervalMs = 1000;
constexpr unsigned kRedrawRetryMs = 1000;
constexpr double kFPSIntervalMs = 1000.0;

// Whether a has reached b on a clock that may wrap.
bool Reached(unsigned a, unsigned b) { return static_cast<int32_t>(a - b) >= 0; }

} // namespace

void ToloAppBase::DoMainLoop() {
    while (!mShutdown) {
        mExitToTop = false;
        UpdateApp();
    }
}

bool ToloAppBase::UpdateApp() {
    for (;;) {
        bool updated = false;
        if (!UpdateAppStep(&updated))
            return false;
        if (updated)
            return true;
    }
}

bool ToloAppBase::UpdateAppStep(bool* updated) {
    if (updated != nullptr)
        *updated = false;
    if (mExitToTop)
        return false;
    if (mUpdateAppState == 3)
        mUpdateAppState = 0;

    ++mUpdateAppDepth;
    if (mUpdateAppState == 0) {
        mPlatform->DoMessageLoop();
        ProcessDemo();
        if (!ProcessDeferredMessages(true))
            mUpdateAppState = 1;
    }
    // The step that dispatches the last queued event goes on to the timing decision.
    if (mUpdateAppState == 1 || mUpdateAppState == 2) {
        const int countBefore = mUpdateCount;
        Process(true);
        if (updated != nullptr)
            *updated = mUpdateCount != countBefore;
    }
    --mUpdateAppDepth;
    return true;
}

bool ToloAppBase::Process(bool allowSleep) {
    mPlatform->Process();
    // Asked for by another thread; the boxes that thread queued are shown first.
    if (mShutdownRequested)
        Shutdown();

    const double step = mFrameTime / mUpdateMultiplier;
    if (ProcessDemoFastForward())
        return true;
    if (mPlayingDemoBuffer && mDemoPaused) {
        mUpdateAppState = 3;
        ProcessSafeDeleteList();
        return true;
    }
    const unsigned start = GetAccurateTime();
    UpdateFTimeAcc();

    int slept = 0;
    bool drawOrWait = mUpdateAppState != 1 && mUpdateAppState != 2;
    if (mUpdateAppState == 1) {
        // The count includes this decision, so a draw comes after ten updates have run.
        ++mNonDrawCount;
        const bool forceDraw = mNonDrawCount > std::ceil(mUpdateMultiplier * kUpdatesPerForcedDraw) && mLoaded;
        if (forceDraw || mUpdateFTimeAcc < step) {
            drawOrWait = true;
        } else {
            if (DoUpdateFrames())
                mUpdateAppState = 2;
            mHasPendingDraw = true;
        }
    } else if (mUpdateAppState == 2) {
        mUpdateAppState = 3;
        ProcessSafeDeleteList();
        DoUpdateFramesF(1.0f);
        ProcessSafeDeleteList();
        mUpdateFTimeAcc -= step;
        if (mRelaxUpdateBacklogMs > 0)
            mUpdateFTimeAcc = 0.0;
    }

    if (drawOrWait) {
        mUpdateAppState = 3;
        mNonDrawCount = 0;
        if (mHasPendingDraw && !FrameDueLater()) {
            DrawDirtyStuff();
        } else {
            const int wait = static_cast<int>(step - mUpdateFTimeAcc);
            if (wait >= 1) {
                if (!allowSleep)
                    return false;
                ThreadSleep(static_cast<uint32_t>(wait));
                slept = wait;
            }
        }
    }

    if (mYieldMainThread) {
        // Leaves the loading thread about two thirds of the processor.
        const int64_t worked = static_cast<int32_t>(GetAccurateTime() - start);
        const int64_t yield = std::min<int64_t>(2 * worked - 3 * slept, kMaxLoadingYieldMs);
        if (yield >= 0) {
            if (!allowSleep)
                return false;
            ThreadSleep(static_cast<uint32_t>(yield));
        }
    }

    ProcessSafeDeleteList();
    return true;
}

bool ToloAppBase::FrameDueLater() {
    // Through OpenGL every frame renders the dirty widgets again and swaps the whole back
    // buffer, which a software rasterizer pays for in full; frames closer together than the
    // display's own are never seen. The draw waits for a later update instead, so updates
    // keep their pace and the frame shows the newest state. The software path draws only
    // what changed; in a window (mPaceFramesToDisplay) it too skips the frames the screen
    // would not show, and what changed meanwhile stays marked for the next one.
    if (gIsFailing || mDisplay == nullptr || (!Is3DAccelerated() && !mPaceFramesToDisplay))
        return false;
    const unsigned frameMs = mDisplay->mMillisPerFrame;
    return frameMs > 0 && GetAccurateTime() - mLastDrawTick < frameMs;
}

void ToloAppBase::UpdateFTimeAcc() {
    const unsigned now = GetAccurateTime();
    if (mLastTimeCheck != 0) {
        const unsigned elapsed = now - mLastTimeCheck;
        mUpdateFTimeAcc = std::min(mUpdateFTimeAcc + elapsed, kMaxOwedMs);
        if (mRelaxUpdateBacklogMs > 0)
            mRelaxUpdateBacklogMs =
                static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(mRelaxUpdateBacklogMs) - elapsed));
    }
    mLastTimeCheck = now;
}

void ToloAppBase::ClearUpdateBacklog(bool relax) {
    mLastTimeCheck = GetAccurateTime();
    mUpdateFTimeAcc = 0.0;
    if (relax)
        mRelaxUpdateBacklogMs = kRelaxBacklogMs;
}

bool ToloAppBase::DoUpdateFrames() {
    // A shut-down application is not updated again: whether the pass that shut it down would
    // still have run an update depends on the clock, which a replay of a demo does not share.
    if (mShutdown)
        return false;
    if (mPlayingDemoBuffer) {
        if (DemoHoldsUpdate())
            return false;
    } else if (!mLoaded && mLoadingThreadCompleted.load(std::memory_order_acquire)) {
        // Recorded before the completion runs, so whatever that records follows it in playback.
        DemoRecordLoadingComplete();
        CheckLoadingThreadCompleted();
    }
    UpdateFrames();
    return true;
}

void ToloAppBase::UpdateFrames() {
    ++mUpdateCount;
    if (!mMinimized)
        mWidgetManager->UpdateFrame();
    if (mMusicInterface != nullptr)
        mMusicInterface->Update();
    if (mCleanSharedImages)
        CleanSharedImages();
    ShowQueuedPopups();
}

void ToloAppBase::DoUpdateFramesF(float) {}

void ToloAppBase::SafeDeleteWidget(Widget* widget) {
    WidgetSafeDeleteInfo info;
    info.mUpdateAppDepth = mUpdateAppDepth;
    info.mWidget = widget;
    mSafeDeleteList.push_back(info);
}

void ToloAppBase::CancelSafeDelete(Widget* widget) {
    // The entry is blanked rather than erased: the queue may be in the middle of its walk,
    // holding an iterator to it. A blank entry goes on the next walk, deleting nothing.
    for (WidgetSafeDeleteInfo& info : mSafeDeleteList) {
        if (info.mWidget == widget)
            info.mWidget = nullptr;
    }
}

void ToloAppBase::ProcessSafeDeleteList() {
    MTRand::SetRandAllowed(false);
    // A widget's destructor may queue more widgets; the walk sees them as well.
    for (auto it = mSafeDeleteList.begin(); it != mSafeDeleteList.end();) {
        if (it->mUpdateAppDepth >= mUpdateAppDepth) {
            Widget* widget = it->mWidget;
            it = mSafeDeleteList.erase(it);
            delete widget;
        } else {
            ++it;
        }
    }
    MTRand::SetRandAllowed(true);
}

void ToloAppBase::DeleteQueuedWidgets() {
    // Nothing runs any more, so no loop level holds them.
    mUpdateAppDepth = 0;
    ProcessSafeDeleteList();
}

void ToloAppBase::UpdateFPSOverlay() {
    if (mFPSMode == 0) {
        if (!CreateFPSFont())
            return;
        ++gFrameCount;
        const double duration = gFPSTimer.GetDuration();
        if (duration >= kFPSIntervalMs || gForceDisplay) {
            gFPSTimer.Stop();
            if (gForceDisplay) {
                gForceDisplay = false;
                gFPSDisplay = 0;
            } else {
                gFPSDisplay = static_cast<int>(gFrameCount * 1000 / duration + 0.5);
            }
            gFPSTimer.Start();
            gFrameCount = 0;
            RenderOverlayText(gFPSImage, StrFormat("FPS: %d", gFPSDisplay));
        }
    } else if (mFPSMode == 1 && mWidgetManager != nullptr) {
        RenderOverlayText(gFPSImage, StrFormat("%d,%d", mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY));
    }
}

bool ToloAppBase::DrawDirtyStuff() {
    if (mDrawing)
        return false;
    MTRand::SetRandAllowed(false);
    const bool presented = DrawAndPresent();
    MTRand::SetRandAllowed(true);
    return presented;
}

bool ToloAppBase::DrawAndPresent() {
    if (gIsFailing) {
        Redraw(nullptr);
        mHasPendingDraw = false;
        mLastDrawWasEmpty = true;
        return false;
    }

    if (mShowFPS) {
        UpdateFPSOverlay();
        if (mPlayingDemoBuffer)
            CalculateDemoTimeLeft();
    }

    const unsigned beforeDraw = GetAccurateTime();
    if (beforeDraw - mPeriodicTick > kScreenSaverIntervalMs) {
        mPeriodicTick = beforeDraw;
        mPlatform->UpdateScreenSaverInfo(beforeDraw);
    }

    if (mRedrawAllWhenDirty && mWidgetManager->IsDirty())
        mWidgetManager->MarkAllDirty();
    mDrawing = true;
    bool drew;
    {
        const ScreenDrawLock screenLock(this);
        drew = mWidgetManager->DrawScreen();
    }
    mDrawing = false;

    const unsigned now = GetAccurateTime();
    const bool wantPresent = drew || now - mLastDrawTick > kMaxPresentGapMs || mCursorPresentRequest;
    if (!wantPresent || !Reached(now, mNextDrawTick)) {
        mLastDrawWasEmpty = true;
        mHasPendingDraw = false;
        return false;
    }

    if (!drew && mRedrawAllWhenDirty) {
        mWidgetManager->MarkAllDirty();
        mDrawing = true;
        {
            const ScreenDrawLock screenLock(this);
            mWidgetManager->DrawScreen();
        }
        mDrawing = false;
    }
    mLastDrawWasEmpty = false;
    if (mShowFPS && gFPSImage != nullptr)
        DrawDebugOverlay(*this);

    if (mWaitForVSync && mPhysWindowed) {
        const unsigned frameMs = mDisplay != nullptr ? mDisplay->mMillisPerFrame : 0;
        const unsigned sinceLast = GetAccurateTime() - mLastDrawTick;
        if (sinceLast < frameMs)
            ThreadSleep(frameMs - sinceLast);
    }

    const unsigned presentStart = GetAccurateTime();
    mLastDrawTick = presentStart;
    Redraw(nullptr);
    UpdateFTimeAcc();
    const unsigned presentEnd = GetAccurateTime();

    if (mLoadingThreadStarted && !mLoadingThreadCompleted) {
        // Presenting steals time from the loading thread, so space the presents out.
        const unsigned drawTime = std::max(presentEnd - presentStart, kMinLoadingDrawMs);
        mNextDrawTick += drawTime + kLoadingPresentGapMs;
        if (Reached(presentEnd, mNextDrawTick))
            mNextDrawTick = presentEnd;
    } else {
        mNextDrawTick = presentEnd;
    }

    mCursorPresentRequest = false;
    mHasPendingDraw = false;
    return true;
}

void ToloAppBase::Redraw(TRect<int>* rect) {
    if (mDrawing || mShutdown)
        return;
    if (mPlatform->Redraw(rect)) {
        gIsFailing = false;
        mRedrawRetryTick = 0;
        return;
    }

    gIsFailing = true;
    const unsigned ticks = GetTicks();
    const bool mayRetry = mActive || (ticks - mRedrawRetryTick > kRedrawRetryMs && mPhysWindowed);
    if (!mayRetry || mPlatform->IsMinimized() || mMinimized)
        return;

    mRedrawRetryTick = ticks;
    mWidgetManager->mScreenImage = nullptr;
    int result = mPlatform->InitDisplay(false);
    if (result == RESULT_INVALID_COLORDEPTH && mPhysWindowed) {
        if (mActive && !mForceWindowed) {
            SwitchScreenMode(false);
            mForceFullscreen = true;
        }
    } else if (result == RESULT_3D_INIT_FAIL && Is3DAccelerated()) {
        m3DChanged = true;
        Set3DAcclerated(false, false);
        result = mPlatform->InitDisplay(false);
        if (result != RESULT_OK)
            Popup(DescribeDisplayFailure(result), true);
    }
}

} // namespace Tolo
