/*
 * Implements the test platform by logging each call into mCalls as a string, so tests can check
 * behaviour with WasCalled prefixes instead of a real window. Window events come in batches queued
 * by ScriptPass, and each DoMessageLoop pass hands the application one batch. Message boxes record
 * their text in mMessageBoxes and take their answers from mMessageBoxAnswers. InitDisplay builds
 * an off-screen display through MakeDisplay and points the widget manager's screen image at it,
 * and DestroyDisplay clears that pointer before deleting the display. Threads are plain
 * std::thread objects behind the opaque handle, and a thread-local counter numbers them.
 */
#include "app/platform/ScriptedPlatform.h"

#include "app/ToloAppBase.h"
#include "core/ToloCommon.h"
#include "graphics/MemoryImage.h"
#include "graphics/OffscreenDisplay.h"
#include "graphics/OffscreenImage.h"
#include "ui/widgets/WidgetManager.h"

#include <atomic>
#include <thread>

namespace Tolo {

namespace {

// Thread ids start at 1 so that 0 keeps meaning "no thread recorded".
std::atomic<unsigned> gNextThreadId{1};

unsigned CurrentThreadId() {
    // Initialised once per thread on its first call, so a thread keeps one id for its lifetime;
    // the first thread to ask gets 1, the next 2, and so on.
    thread_local const unsigned id = gNextThreadId++;
    return id;
}

} // namespace

ScriptedPlatform::ScriptedPlatform(ToloAppBase* app) : Platform(app) {}

ScriptedPlatform::~ScriptedPlatform() = default;

void ScriptedPlatform::ScriptPass(const std::vector<WinEvent>& events) { mScriptedPasses.push_back(events); }

bool ScriptedPlatform::WasCalled(const std::string& prefix) const {
    for (const std::string& call : mCalls) {
        // Compares only the first prefix.size() characters, so "SetCursor" matches "SetCursor 3";
        // a call shorter than the prefix never matches, and an empty prefix matches any recorded
        // call.
        if (call.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

void ScriptedPlatform::AppInit() {
    mCalls.push_back("AppInit");
    // With no window to report activation or focus, the app and its widget manager are marked
    // active and focused directly.
    mApp->mActive = true;
    mApp->mHasFocus = true;
    mApp->mWidgetManager->mHasFocus = true;
}

NativeDisplay* ScriptedPlatform::MakeDisplay() { return new OffscreenDisplay(mApp); }

int ScriptedPlatform::InitDisplay(bool) {
    // The entry carries the preset result, so a test can tell a forced failure from a success by
    // its prefix.
    mCalls.push_back(StrFormat("InitDisplay %d", mInitDisplayResult));
    mApp->mPhysWindowed = mApp->mIsWindowed;
    // A display is made only when none exists, so a retry after a failed init reuses it and keeps
    // the 3D flag from its creation.
    if (mApp->mDisplay == nullptr) {
        mApp->mDisplay = MakeDisplay();
        mApp->mDisplay->mIs3D = mDisplay3D;
    }
    if (mInitDisplayResult == RESULT_OK) {
        // A display from an overridden MakeDisplay that is not an OffscreenDisplay is not
        // initialised here and gives no screen image.
        if (auto* display = dynamic_cast<OffscreenDisplay*>(mApp->mDisplay)) {
            display->Init(mApp->mWidth, mApp->mHeight);
            mApp->mWidgetManager->mScreenImage = display->GetScreenMemoryImage();
        }
    }
    mApp->DemoSyncRefreshRate();
    return mInitDisplayResult;
}

void ScriptedPlatform::DestroyDisplay() {
    mCalls.push_back("DestroyDisplay");
    // The screen image came from the display deleted next, so the pointer is cleared first to
    // leave nothing dangling.
    if (mApp->mWidgetManager != nullptr)
        mApp->mWidgetManager->mScreenImage = nullptr;
    delete mApp->mDisplay;
    mApp->mDisplay = nullptr;
}

bool ScriptedPlatform::Redraw(TRect<int>*) {
    mCalls.push_back("Redraw");
    return true;
}

void ScriptedPlatform::SetCursor(int number) { mCalls.push_back(StrFormat("SetCursor %d", number)); }

void ScriptedPlatform::ShowCursor(bool show) { mCalls.push_back(StrFormat("ShowCursor %d", show ? 1 : 0)); }

void ScriptedPlatform::SetCursorPos(int x, int y) { mCalls.push_back(StrFormat("SetCursorPos %d %d", x, y)); }

void ScriptedPlatform::ShowWindow(int show) { mCalls.push_back(StrFormat("ShowWindow %d", show)); }

int ScriptedPlatform::MessageBoxA(const char* text, const char* caption, unsigned long flags, bool) {
    // As on the desktop: off the main thread (once one is recorded) the answer is Cancel and
    // nothing is shown.
    if (mApp->mPrimaryThreadId != 0 && static_cast<int>(GetCurrentThreadId()) != mApp->mPrimaryThreadId)
        return kDefaultMessageBoxResult;
    // Only boxes on the main thread, or before a main thread is recorded, reach this point; null
    // text or caption is stored as empty.
    MessageBoxCall call;
    call.mText = text != nullptr ? text : "";
    call.mCaption = caption != nullptr ? caption : "";
    call.mFlags = flags;
    mMessageBoxes.push_back(call);
    mCalls.push_back(StrFormat("MessageBox %lu", flags));
    // Once the answers run out every box gives kDefaultMessageBoxResult; with answers {6}, the
    // first box returns 6 and the second returns 2.
    if (mMessageBoxAnswers.empty())
        return kDefaultMessageBoxResult;
    const int answer = mMessageBoxAnswers.front();
    mMessageBoxAnswers.pop_front();
    return answer;
}

int ScriptedPlatform::MessageBoxW(const wchar_t* text, const wchar_t* caption, unsigned long flags, bool modal) {
    // Wide text is narrowed and handed to MessageBoxA, so both entry points share the thread
    // check, the log and the answer queue.
    const std::string narrowText = WStringToString(text != nullptr ? text : L"");
    const std::string narrowCaption = WStringToString(caption != nullptr ? caption : L"");
    return MessageBoxA(narrowText.c_str(), narrowCaption.c_str(), flags, modal);
}

void ScriptedPlatform::BeginPopup() { mCalls.push_back("BeginPopup"); }
void ScriptedPlatform::EndPopup() { mCalls.push_back("EndPopup"); }
void ScriptedPlatform::SetCapture() { mCalls.push_back("SetCapture"); }
void ScriptedPlatform::ReleaseCapture() { mCalls.push_back("ReleaseCapture"); }
bool ScriptedPlatform::IsMouseIn(bool) { return mMouseIn; }
TPoint<int> ScriptedPlatform::GetMousePos() { return mMousePos; }
void ScriptedPlatform::SetWindowTitle(const std::string& title) { mCalls.push_back("SetWindowTitle " + title); }
void ScriptedPlatform::FinishInitWindow() { mCalls.push_back("FinishInitWindow"); }

void ScriptedPlatform::DoMessageLoop() {
    if (mScriptedPasses.empty())
        return;
    // The batch is copied because pop_front destroys the front element; an empty queue makes the
    // pass do nothing.
    const std::vector<WinEvent> events = mScriptedPasses.front();
    mScriptedPasses.pop_front();
    for (const WinEvent& event : events) {
        // Once an event sets mShutdown, the rest of the batch is dropped rather than kept for a
        // later pass.
        if (mApp->mShutdown)
            break;
        mApp->HandleWinEvent(event.mType, event.mParam, event.mX, event.mY, nullptr);
    }
}

void ScriptedPlatform::CopyToClipboard(const std::string& text) { mClipboard = text; }

std::string ScriptedPlatform::GetClipboard() { return mClipboard; }

NativeImage* ScriptedPlatform::CreateNativeImage() { return new OffscreenImage(mApp, mApp->mDisplay); }

unsigned ScriptedPlatform::GetCurrentThreadId() { return CurrentThreadId(); }

HTHREAD_* ScriptedPlatform::BeginThread(ThreadProc fn, void* arg) {
    if (fn == nullptr)
        return nullptr;
    mCalls.push_back("BeginThread");
    // The heap-allocated std::thread serves as the handle; WaitForThread must join and delete it,
    // since destroying a joinable std::thread terminates the program. A null fn returns null and
    // is not logged.
    return reinterpret_cast<HTHREAD_*>(new std::thread(fn, arg));
}

void ScriptedPlatform::WaitForThread(HTHREAD_* thread) {
    if (thread == nullptr)
        return;
    mCalls.push_back("WaitForThread");
    std::thread* worker = reinterpret_cast<std::thread*>(thread);
    worker->join();
    delete worker;
}

} // namespace Tolo
