// Test doubles for the application object: a platform whose display results come from a
// list, recording upper layers (widget manager, dialogs, display, resource manager), a
// scripted clock, and a small game application with the hooks and fields a game sets.
#pragma once

#include "app/AppLayerServices.h"
#include "app/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "app/WidgetTreeHooks.h"
#include "core/Ticks.h"
#include "core/ToloRegistry.h"
#include "core/ToloCommon.h"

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
        mInitDisplayArgs.push_back(full);
        mInitDisplayResult = 0;
        if (!mDisplayResults.empty()) {
            mInitDisplayResult = mDisplayResults.front();
            mDisplayResults.pop_front();
        }
        return ScriptedPlatform::InitDisplay(full);
    }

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
};

inline Platform* MakeTablePlatform(ToloAppBase* app) {
    TablePlatform* platform = new TablePlatform(app);
    CurrentPlatform() = platform;
    return platform;
}

// A stand-in for a dialog widget: the layers below see only its pointer.
struct FakeDialog {
    int mId = 0;
    bool mModal = false;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool* mDeleted = nullptr;
    // Preferred height for a width: an arbitrary rule the test can predict.
    int PreferredHeight(int width) const { return width / 4 + 7; }
};

inline FakeDialog* AsFake(Dialog* dialog) { return reinterpret_cast<FakeDialog*>(dialog); }
inline FakeDialog* AsFake(Widget* widget) { return reinterpret_cast<FakeDialog*>(widget); }
inline Dialog* AsDialog(FakeDialog* dialog) { return reinterpret_cast<Dialog*>(dialog); }

// Records every call of the upper layers in the platform's call log, so one list shows
// the order of platform, layer and hook calls together.
class RecordingLayers : public AppLayerServices {
public:
    static void Log(const std::string& call) {
        if (CurrentPlatform() != nullptr)
            CurrentPlatform()->mCalls.push_back(call);
    }

    WidgetManager* CreateWidgetManager(ToloAppBase*) override {
        return reinterpret_cast<WidgetManager*>(&mManagerToken);
    }
    void DeleteWidgetManager(WidgetManager*) override { Log("DeleteWidgetManager"); }
    ResourceManager* CreateResourceManager(ToloAppBase*) override {
        return reinterpret_cast<ResourceManager*>(&mResourceToken);
    }
    void DeleteResourceManager(ResourceManager*) override { Log("DeleteResourceManager"); }
    void DeleteImage(Image* image) override { Log(image != nullptr ? "DeleteImage" : "DeleteImage null"); }
    void DeleteFont(Font* font) override { Log(font != nullptr ? "DeleteFont" : "DeleteFont null"); }
    void Resize(WidgetManager*, const TRect<int>& dest, const TRect<int>& source) override {
        Log(StrFormat("Resize %d %d %d %d / %d %d %d %d", dest.mX, dest.mY, dest.mWidth, dest.mHeight, source.mX,
                      source.mY, source.mWidth, source.mHeight));
    }
    void AddWidget(WidgetManager*, Widget* widget) override { Log(StrFormat("AddWidget %d", AsFake(widget)->mId)); }
    void RemoveWidget(WidgetManager*, Widget* widget) override {
        Log(StrFormat("RemoveWidget %d", AsFake(widget)->mId));
    }
    void AddBaseModal(WidgetManager*, Widget* widget) override {
        Log(StrFormat("AddBaseModal %d", AsFake(widget)->mId));
    }
    void RemoveBaseModal(WidgetManager*, Widget* widget) override {
        Log(StrFormat("RemoveBaseModal %d", AsFake(widget)->mId));
    }
    int GetWidth(Widget* widget) override { return AsFake(widget)->mWidth; }
    void ResizeWidget(Widget* widget, int x, int y, int width, int height) override {
        FakeDialog* dialog = AsFake(widget);
        dialog->mX = x;
        dialog->mY = y;
        dialog->mWidth = width;
        dialog->mHeight = height;
    }
    Dialog* NewDialog(ToloAppBase*, int id, bool modal, const std::string&, const std::string&,
                      const std::string&, int) override {
        auto dialog = std::make_unique<FakeDialog>();
        dialog->mId = id;
        dialog->mModal = modal;
        mMadeDialogs.push_back(std::move(dialog));
        return AsDialog(mMadeDialogs.back().get());
    }
    Widget* AsWidget(Dialog* dialog) override { return reinterpret_cast<Widget*>(dialog); }
    int GetDialogId(Dialog* dialog) override { return AsFake(dialog)->mId; }
    bool IsModal(Dialog* dialog) override { return AsFake(dialog)->mModal; }
    int GetPreferredHeight(Dialog* dialog, int width) override { return AsFake(dialog)->PreferredHeight(width); }

    bool Is3D(NativeDisplay*) override { return m3D; }
    void Set3D(NativeDisplay*, bool on) override {
        Log(StrFormat("Set3D %d", on ? 1 : 0));
        m3D = on;
    }
    bool Is3DRecommended(NativeDisplay*) override { return m3DRecommended; }

    bool ParseResourcesFile(ResourceManager*, const std::string& file) override {
        Log("ParseResourcesFile " + file);
        return mManifestParses;
    }
    std::string GetResourceErrorText(ResourceManager*) override { return mResourceError; }

    int mManagerToken = 0;
    int mResourceToken = 0;
    std::vector<std::unique_ptr<FakeDialog>> mMadeDialogs;
    bool m3D = false;
    bool m3DRecommended = false;
    bool mManifestParses = true;
    std::string mResourceError = "Resource file not found: properties/resources.xml";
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

    static void Log(const std::string& call) { RecordingLayers::Log(call); }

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
        AppLayerServices::Install(&mLayers);
        ScriptedNow() = 1000;
        SetTickSource(&ScriptedTicks);
        SetSleepFunc(&ScriptedSleep);
    }

    void TearDown() override {
        mApp.reset();
        CurrentPlatform() = nullptr;
        AppLayerServices::Install(nullptr);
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

    RecordingLayers mLayers;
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
