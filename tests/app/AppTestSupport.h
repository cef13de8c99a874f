// Test doubles around the application object: a platform whose display results come from a
// list and whose display can recommend 3D, dialogs that log what the widget manager does
// with them, a scripted clock, and a small game application with the hooks and fields a
// game sets. The widget manager, dialogs and resource manager are the real ones.
#pragma once

#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/Ticks.h"
#include "core/ToloRegistry.h"
#include "core/ToloCommon.h"
#include "graphics/OffscreenDisplay.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Tolo {
namespace testing {

// The platform made for the application under test.
inline ScriptedPlatform*& CurrentPlatform() {
    static ScriptedPlatform* platform = nullptr;
    return platform;
}

// The call log and message boxes of the last platform destroyed, so a test can look at
// what the application's destructor did.
inline std::vector<std::string>& LastCalls() {
    static std::vector<std::string> calls;
    return calls;
}
inline std::vector<ScriptedPlatform::MessageBoxCall>& LastMessageBoxes() {
    static std::vector<ScriptedPlatform::MessageBoxCall> boxes;
    return boxes;
}

inline void LogCall(const std::string& call) {
    if (CurrentPlatform() != nullptr)
        CurrentPlatform()->mCalls.push_back(call);
}

// Whether the last display destroyed was in 3D mode, so a test can look at what the
// application's destructor left.
inline bool& LastDisplay3D() {
    static bool is3D = false;
    return is3D;
}

// An off-screen display that recommends 3D when its platform says so.
class TableDisplay : public OffscreenDisplay {
public:
    TableDisplay(ToloAppBase* app, const bool* recommends3D) : OffscreenDisplay(app), mRecommends3D(recommends3D) {}
    ~TableDisplay() override { LastDisplay3D() = mIs3D; }
    bool Is3DRecommended() override { return *mRecommends3D; }

private:
    const bool* mRecommends3D;
};

// Answers InitDisplay from a list (then 0) and can refuse to start threads.
class TablePlatform : public ScriptedPlatform {
public:
    explicit TablePlatform(ToloAppBase* app) : ScriptedPlatform(app) {}
    ~TablePlatform() override {
        LastCalls() = mCalls;
        LastMessageBoxes() = mMessageBoxes;
        if (CurrentPlatform() == this)
            CurrentPlatform() = nullptr;
    }

    // Also on stderr, so that a death test can match the text of a fatal box.
    int MessageBoxA(const char* text, const char* caption, unsigned long flags, bool modal) override {
        std::fprintf(stderr, "MessageBox [%s] %s\n", caption, text);
        return ScriptedPlatform::MessageBoxA(text, caption, flags, modal);
    }

    int InitDisplay(bool full) override {
        // The widget manager's size shows whether Init resized it before the display.
        mCalls.push_back(StrFormat("ManagerSize %d %d", mApp->mWidgetManager->mWidth, mApp->mWidgetManager->mHeight));
        mInitDisplayArgs.push_back(full);
        mInitDisplayResult = 0;
        if (!mDisplayResults.empty()) {
            mInitDisplayResult = mDisplayResults.front();
            mDisplayResults.pop_front();
        }
        return ScriptedPlatform::InitDisplay(full);
    }
    NativeDisplay* MakeDisplay() override { return new TableDisplay(mApp, &mRecommends3D); }

    HTHREAD_* BeginThread(ThreadProc fn, void* arg) override {
        if (mRefuseThreads) {
            mCalls.push_back("BeginThread refused");
            return nullptr;
        }
        return ScriptedPlatform::BeginThread(fn, arg);
    }

    bool Handle3DProblems() override {
        mCalls.push_back("Handle3DProblems");
        return true;
    }
    void HandlePrematureExit() override { mCalls.push_back("HandlePrematureExit"); }
    void SetThreadPriority(HTHREAD_*, int priority) override {
        mCalls.push_back(StrFormat("SetThreadPriority %d", priority));
    }
    MusicInterface* CreateMusicInterface() override {
        mCalls.push_back("CreateMusicInterface");
        return nullptr;
    }

    std::deque<int> mDisplayResults;
    std::vector<bool> mInitDisplayArgs;
    bool mRefuseThreads = false;
    bool mRecommends3D = false;
};

inline Platform* MakeTablePlatform(ToloAppBase* app) {
    TablePlatform* platform = new TablePlatform(app);
    CurrentPlatform() = platform;
    return platform;
}

// The ids of the probe dialogs deleted so far.
inline std::vector<int>& DeletedDialogs() {
    static std::vector<int> ids;
    return ids;
}

// A real dialog that logs its arrival in and departure from the widget manager and its
// deletion, and prefers a height the test can predict.
class ProbeDialog : public Dialog {
public:
    ProbeDialog(int id, bool modal) : Dialog(nullptr, nullptr, id, modal, "", "", "", BUTTONS_NONE) {}
    ~ProbeDialog() override {
        LogCall(StrFormat("DeleteDialog %d", mId));
        DeletedDialogs().push_back(mId);
    }
    void AddedToManager(WidgetManager* manager) override {
        Dialog::AddedToManager(manager);
        LogCall(StrFormat("AddWidget %d", mId));
    }
    void RemovedFromManager(WidgetManager* manager) override {
        Dialog::RemovedFromManager(manager);
        LogCall(StrFormat("RemoveWidget %d", mId));
    }
    int GetPreferredHeight(int width) override { return width / 4 + 7; }
};

// A scripted millisecond clock: time moves only when a test (or a sleep) moves it.
inline std::atomic<uint32_t>& ScriptedNow() {
    static std::atomic<uint32_t> now{1000};
    return now;
}
inline uint32_t ScriptedTicks() { return ScriptedNow().load(); }
inline void ScriptedSleep(uint32_t ms) { ScriptedNow() += ms; }

// The game's side as the framework relies on it: the fields a game's constructor sets and
// hooks that log themselves into the platform's call log.
class TestGameApp : public ToloAppBase {
public:
    TestGameApp() {
        mCompanyName = "Karvo";
        mCompanyFullName = "Karvo Games";
        mProductName = "FrittoRuza2";
        mWindowTitle = "FrittoRuza2";
        mRegistryKey = "Karvo Games\\FrittoRuza2";
        mDemoFilePrefix = "demos/FrittoRuza2-";
        mWidth = 800;
        mHeight = 600;
        mPauseMusicOnMute = true;
        mDefault3D = true;
    }

    ~TestGameApp() override {
        // The base's Shutdown must find the game's hooks still in place, and the loading
        // thread, which calls this class's LoadingThreadProc, must end before this part of
        // the object is gone.
        Shutdown();
        WaitForLoadingThread();
    }

    static void Log(const std::string& call) { LogCall(call); }

    Dialog* NewDialog(int id, bool modal, const std::string&, const std::string&, const std::string&, int) override {
        return new ProbeDialog(id, modal);
    }

    void InitPropertiesHook() override { Log("InitPropertiesHook"); }
    void AutoDemoHook() override { Log("AutoDemoHook"); }
    void PreDisplayHook() override { Log("PreDisplayHook"); }
    void InitHook() override { Log("InitHook"); }
    void ShutdownHook() override {
        ++mShutdownHookRuns;
        mShutdownHookThread = mPlatform->GetCurrentThreadId();
        Log("ShutdownHook");
    }
    void PreTerminate() override { Log("PreTerminate"); }
    bool ChangeDirHook(const char*) override {
        Log("ChangeDirHook");
        // Tests never leave their working folder.
        return true;
    }
    void DoParseCmdLine() override {
        Log("DoParseCmdLine");
        ToloAppBase::DoParseCmdLine();
    }
    void ReadFromRegistry() override {
        Log("ReadFromRegistry");
        ToloAppBase::ReadFromRegistry();
    }
    void WriteToRegistry() override {
        ++mSettingsWrites;
        mLoadingDoneAtWrite = mLoadingThreadCompleted.load();
        Log("WriteToRegistry");
    }
    void LoadingThreadProc() override {
        if (mLoadingProc)
            mLoadingProc(*this);
    }
    void LoadingThreadCompleted() override { ++mLoadingCompletedCalls; }
    void UpdateFrames() override {
        ToloAppBase::UpdateFrames();
        if (mUpdateHook)
            mUpdateHook(*this);
    }
    void ButtonPress(int id) override { mButtonPresses.push_back(id); }
    void ButtonDepress(int id) override { mButtonDepresses.push_back(id); }
    void ModalOpen() override { Log("ModalOpen"); }
    void ModalClose() override { Log("ModalClose"); }

    std::function<void(TestGameApp&)> mLoadingProc;
    // Runs after every update, as the game's screens do.
    std::function<void(TestGameApp&)> mUpdateHook;
    int mShutdownHookRuns = 0;
    unsigned mShutdownHookThread = 0;
    int mSettingsWrites = 0;
    bool mLoadingDoneAtWrite = false;
    int mLoadingCompletedCalls = 0;
    std::vector<int> mButtonPresses;
    std::vector<int> mButtonDepresses;
};

// Installs the doubles for one test and removes them afterwards.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeTablePlatform);
        DeletedDialogs().clear();
        ScriptedNow() = 1000;
        SetTickSource(&ScriptedTicks);
        SetSleepFunc(&ScriptedSleep);
    }

    void TearDown() override {
        mApp.reset();
        CurrentPlatform() = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        SetTickSource(nullptr);
        SetSleepFunc(nullptr);
    }

    TestGameApp& MakeApp() {
        mApp = std::make_unique<TestGameApp>();
        return *mApp;
    }

    TablePlatform& Platform() { return *static_cast<TablePlatform*>(CurrentPlatform()); }

    // The logged calls that are one of the given names (matched by prefix), in order.
    std::vector<std::string> CallsAmong(const std::vector<std::string>& names) {
        std::vector<std::string> picked;
        for (const std::string& call : Platform().mCalls) {
            for (const std::string& name : names) {
                if (call.compare(0, name.size(), name) == 0) {
                    picked.push_back(call);
                    break;
                }
            }
        }
        return picked;
    }

    std::unique_ptr<TestGameApp> mApp;
};

// An application test with the settings store in a scratch file of this process's own, so
// tests running side by side never share one.
class StoreAppTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        mStorePath = ::testing::TempDir() + "registry_" + std::to_string(getpid()) + ".bin";
        std::remove(mStorePath.c_str());
        RegistryFileOpen(mStorePath);
    }
    void TearDown() override {
        AppTest::TearDown();
        RegistryFileReset();
        std::remove(mStorePath.c_str());
    }

    std::string mStorePath;
};

} // namespace testing
} // namespace Tolo
