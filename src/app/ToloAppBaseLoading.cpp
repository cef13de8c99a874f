// The loading thread: started once, runs the game's LoadingThreadProc, reports progress to
// the loading screen; its completion is noticed on the main thread.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"

#include <algorithm>

namespace Tolo {

namespace {

// Thread priorities as the platform numbers them.
constexpr int kLoadingThreadPriority = 3;
constexpr int kNormalThreadPriority = 2;

} // namespace

unsigned ToloAppBase::LoadingThreadProcStub(void* app) {
    ToloAppBase* self = static_cast<ToloAppBase*>(app);
    self->LoadingThreadProc();
    // Release: whatever the procedure wrote is visible to the thread that sees the flag.
    self->mLoadingThreadCompleted.store(true, std::memory_order_release);
    return 0;
}

unsigned ToloAppBase::CursorThreadProcStub(void* app) {
    static_cast<ToloAppBase*>(app)->mPlatform->CursorThreadProc();
    return 0;
}

void ToloAppBase::StartLoadingThread() {
    if (mLoadingThreadStarted)
        return;
    WaitForLoadingThread();
    mYieldMainThread = true;
    mPlatform->SetThreadPriority(nullptr, kLoadingThreadPriority);
    mLoadingThreadStarted = true;
    mLoadingThreadHandle = mPlatform->BeginThread(&ToloAppBase::LoadingThreadProcStub, this);
    if (mLoadingThreadHandle == nullptr) {
        // Nothing would ever finish the loading, and the loading screen would wait for good.
        mYieldMainThread = false;
        Popup(GetString("LOADING_THREAD_FAILED", "Unable to start the loading thread."), true);
    }
}

void ToloAppBase::StartCursorThread() {
    if (mCursorThreadHandle == nullptr)
        mCursorThreadHandle = mPlatform->BeginThread(&ToloAppBase::CursorThreadProcStub, this);
}

void ToloAppBase::WaitForLoadingThread() {
    if (mLoadingThreadHandle == nullptr)
        return;
    mPlatform->WaitForThread(mLoadingThreadHandle);
    mLoadingThreadHandle = nullptr;
}

void ToloAppBase::LoadingThreadProc() {}

void ToloAppBase::LoadingThreadCompleted() {}

bool ToloAppBase::CheckLoadingThreadCompleted() {
    if (mLoaded || !mLoadingThreadCompleted.load(std::memory_order_acquire))
        return false;
    mPlatform->SetThreadPriority(nullptr, kNormalThreadPriority);
    mYieldMainThread = false;
    mLoaded = true;
    LoadingThreadCompleted();
    return true;
}

double ToloAppBase::GetLoadingThreadProgress() {
    if (mLoaded)
        return 1.0;
    const int total = mNumLoadingThreadTasks.load(std::memory_order_relaxed);
    if (!mLoadingThreadStarted || total == 0)
        return 0.0;
    const int done = mCompletedLoadingThreadTasks.load(std::memory_order_relaxed);
    return std::min(1.0, static_cast<double>(done) / total);
}

} // namespace Tolo
