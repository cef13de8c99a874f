// The loading thread: started once, runs the game's LoadingThreadProc, reports progress to
// the loading screen; its completion, or what ended it early (an exception, an exit asked
// for on it), is noticed on the main thread.
#include "app/ToloAppBase.h"

#include "app/platform/Platform.h"
#include "app/LoadingThreadExit.h"

#include <algorithm>

namespace Tolo {

namespace {

// Thread priorities as the platform numbers them.
constexpr int kLoadingThreadPriority = 3;
constexpr int kNormalThreadPriority = 2;

thread_local bool tOnLoadingThread = false;

} // namespace

void LoadingThreadExit::MarkThisThread() { tOnLoadingThread = true; }

bool LoadingThreadExit::OnLoadingThread() { return tOnLoadingThread; }

unsigned ToloAppBase::LoadingThreadProcStub(void* app) {
    ToloAppBase* self = static_cast<ToloAppBase*>(app);
    LoadingThreadExit::MarkThisThread();
    // Nothing may escape the thread: the process would abort beside the main thread. The
    // main thread ends the run instead, the way it ends it for its own failures.
    try {
        self->LoadingThreadProc();
    } catch (const LoadingThreadExit& exit) {
        self->HandLoadingThreadEnd(nullptr, exit.mCode);
        return 0;
    } catch (...) {
        self->HandLoadingThreadEnd(std::current_exception(), -1);
        return 0;
    }
    // Release: whatever the procedure wrote is visible to the thread that sees the flag.
    self->mLoadingThreadCompleted.store(true, std::memory_order_release);
    return 0;
}

void ToloAppBase::HandLoadingThreadEnd(std::exception_ptr failure, int exitCode) {
    {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        mLoadingThreadFailure = std::move(failure);
        mLoadingThreadExitCode = exitCode;
    }
    mShutdownRequested.store(true, std::memory_order_release);
}

void ToloAppBase::EndIfLoadingThreadEndedEarly() {
    std::exception_ptr failure;
    int exitCode = -1;
    {
        std::lock_guard<std::recursive_mutex> lock(mCritSect);
        failure.swap(mLoadingThreadFailure);
        std::swap(exitCode, mLoadingThreadExitCode);
    }
    if (failure == nullptr && exitCode < 0)
        return;
    // The run ends here, a shut-down under way or not: what the thread queued says why.
    ShowErrorsAtRunEnd();
    if (failure != nullptr)
        EndOnException(failure);
    DoExit(exitCode);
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
    EndIfLoadingThreadEndedEarly();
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
