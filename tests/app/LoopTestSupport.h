// Shared pieces of the main-loop and window-event tests: a clock that moves only when told
// to or when the code sleeps, a stand-in for the widget manager that records what the
// application asks of it, a platform that records the calls the loop makes, and a fixture
// that runs one application on them.
#pragma once

#include "app/DebugOverlay.h"
#include "app/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "app/WidgetTreeHooks.h"
#include "core/MTRand.h"
#include "core/Ticks.h"
#include "core/ToloCommon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

class ScriptedClock {
public:
    static uint32_t Ticks() { return sNow; }
    static void Sleep(uint32_t ms) {
        sSleeps.push_back(ms);
        sNow += ms;
    }
    static void Install(uint32_t start) {
        sNow = start;
        sSleeps.clear();
        SetTickSource(&Ticks);
        SetSleepFunc(&Sleep);
    }
    static void Uninstall() {
        SetTickSource(nullptr);
        SetSleepFunc(nullptr);
    }

    static inline uint32_t sNow = 0;
    static inline std::vector<uint32_t> sSleeps;
};

// Stands in for the widget manager. Mouse coordinates are remapped by halving them, so a
// test sees whether the application maps before dispatching.
struct FakeWidgetTree {
    WidgetManager* AsManager() { return reinterpret_cast<WidgetManager*>(this); }
    static FakeWidgetTree* From(WidgetManager* manager) { return reinterpret_cast<FakeWidgetTree*>(manager); }

    std::vector<std::string> mCalls;
    // "U" per update, "D" per DrawScreen that drew, "d" per DrawScreen that drew nothing.
    std::string mTrace;
    int mUpdates = 0;
    bool mDirty = false;
    bool mDirtyOnUpdate = false;
    // Milliseconds a DrawScreen call takes on the scripted clock.
    uint32_t mDrawMs = 0;
    bool mKeys[255] = {};
    int mHeldButtons = 0;
    int mLastX = 0;
    int mLastY = 0;
    bool mRandAllowedInDraw = true;
    std::function<void()> mOnUpdate;

    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : mCalls) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        }
        return found;
    }
};

// Widgets handed to SafeDeleteWidget are tokens; deleting one records it.
struct DeletedWidgets {
    static Widget* Token(int n) { return reinterpret_cast<Widget*>(&sTokens[n]); }
    static int Index(Widget* widget) { return static_cast<int>(reinterpret_cast<char*>(widget) - sTokens); }

    static inline char sTokens[16] = {};
    static inline std::vector<int> sDeleted;
    static inline bool sRandAllowedInDelete = true;
};

inline void InstallFakeWidgetTree() {
    WidgetTreeHooks& h = gWidgetTreeHooks;
    h.mMarkAllDirty = [](WidgetManager* m) { FakeWidgetTree::From(m)->mCalls.push_back("MarkAllDirty"); };
    h.mUpdateFrame = [](WidgetManager* m) {
        FakeWidgetTree* tree = FakeWidgetTree::From(m);
        ++tree->mUpdates;
        tree->mTrace += "U";
        if (tree->mDirtyOnUpdate)
            tree->mDirty = true;
        if (tree->mOnUpdate)
            tree->mOnUpdate();
        return tree->mDirty;
    };
    h.mIsDirty = [](WidgetManager* m) { return FakeWidgetTree::From(m)->mDirty; };
    h.mDrawScreen = [](WidgetManager* m) {
        FakeWidgetTree* tree = FakeWidgetTree::From(m);
        tree->mRandAllowedInDraw = tree->mRandAllowedInDraw && MTRand::IsRandAllowed();
        ScriptedClock::sNow += tree->mDrawMs;
        const bool drew = tree->mDirty;
        tree->mTrace += drew ? "D" : "d";
        tree->mDirty = false;
        return drew;
    };
    h.mGotFocus = [](WidgetManager* m) { FakeWidgetTree::From(m)->mCalls.push_back("GotFocus"); };
    h.mLostFocus = [](WidgetManager* m) { FakeWidgetTree::From(m)->mCalls.push_back("LostFocus"); };
    h.mDoMouseUps = [](WidgetManager* m) { FakeWidgetTree::From(m)->mCalls.push_back("DoMouseUps"); };
    h.mRemapMouse = [](WidgetManager*, int& x, int& y) {
        x /= 2;
        y /= 2;
    };
    h.mMouseMove = [](WidgetManager* m, int x, int y) {
        FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("MouseMove %d %d", x, y));
    };
    h.mMouseDown = [](WidgetManager* m, int x, int y, int count) {
        FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("MouseDown %d %d %d", x, y, count));
    };
    h.mMouseUp = [](WidgetManager* m, int x, int y, int count) {
        FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("MouseUp %d %d %d", x, y, count));
    };
    h.mMouseExit = [](WidgetManager* m, int x, int y) {
        FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("MouseExit %d %d", x, y));
    };
    h.mMouseWheel = [](WidgetManager* m, int delta) {
        FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("MouseWheel %d", delta));
    };
    h.mKeyDown = [](WidgetManager* m, int key) { FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("KeyDown %d", key)); };
    h.mKeyUp = [](WidgetManager* m, int key) { FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("KeyUp %d", key)); };
    h.mKeyChar = [](WidgetManager* m, char c) {
        FakeWidgetTree::From(m)->mCalls.push_back(StrFormat("KeyChar %d", static_cast<int>(c)));
    };
    h.mSysColorChangedAll = [](WidgetManager* m) { FakeWidgetTree::From(m)->mCalls.push_back("SysColorChangedAll"); };
    h.mIsKeyDown = [](WidgetManager* m, int key) { return key >= 0 && key < 255 && FakeWidgetTree::From(m)->mKeys[key]; };
    h.mClearKeysDown = [](WidgetManager* m) {
        FakeWidgetTree* tree = FakeWidgetTree::From(m);
        for (bool& key : tree->mKeys)
            key = false;
        tree->mCalls.push_back("ClearKeysDown");
    };
    h.mGetHeldButtons = [](WidgetManager* m) { return FakeWidgetTree::From(m)->mHeldButtons; };
    h.mGetLastMousePos = [](WidgetManager* m, int& x, int& y) {
        x = FakeWidgetTree::From(m)->mLastX;
        y = FakeWidgetTree::From(m)->mLastY;
    };
    h.mClearScreenImage = [](WidgetManager* m) { FakeWidgetTree::From(m)->mCalls.push_back("ClearScreenImage"); };
    h.mDeleteWidget = [](Widget* widget) {
        DeletedWidgets::sDeleted.push_back(DeletedWidgets::Index(widget));
        DeletedWidgets::sRandAllowedInDelete = DeletedWidgets::sRandAllowedInDelete && MTRand::IsRandAllowed();
    };
}

// Records the platform calls the loop and the dispatch make beyond what the scripted
// platform records itself.
class LoopTestPlatform : public ScriptedPlatform {
public:
    explicit LoopTestPlatform(ToloAppBase* app) : ScriptedPlatform(app) {}

    bool Redraw(TRect<int>* rect) override {
        ScriptedPlatform::Redraw(rect);
        ScriptedClock::sNow += mRedrawMs;
        return mRedrawSucceeds;
    }
    int InitDisplay(bool windowed) override {
        const int result = mInitDisplayResults.empty() ? 0 : mInitDisplayResults.front();
        if (!mInitDisplayResults.empty())
            mInitDisplayResults.erase(mInitDisplayResults.begin());
        mInitDisplayResult = result;
        return ScriptedPlatform::InitDisplay(windowed);
    }
    bool IsMinimized() override { return mIsMinimized; }
    void BringToFront() override { mCalls.push_back("BringToFront"); }
    void HandleWindowMove() override { mCalls.push_back("HandleWindowMove"); }
    void ShowMemoryUsage() override { mCalls.push_back("ShowMemoryUsage"); }
    void TakeScreenshot() override { mCalls.push_back("TakeScreenshot"); }
    void DumpProgramInfo() override { mCalls.push_back("DumpProgramInfo"); }
    void UpdateScreenSaverInfo(unsigned long) override { mCalls.push_back("UpdateScreenSaverInfo"); }

    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : mCalls)
            n += c == call ? 1 : 0;
        return n;
    }

    bool mRedrawSucceeds = true;
    uint32_t mRedrawMs = 0;
    std::vector<int> mInitDisplayResults;
    bool mIsMinimized = false;
};

class LoopTestApp : public ToloAppBase {
public:
    void GotFocus() override { ++mGotFocusCalls; }
    void LostFocus() override { ++mLostFocusCalls; }
    void SwitchScreenMode(bool wantWindowed) override {
        mScreenModeSwitches.push_back(wantWindowed);
    }
    void CloseRequestAsync() override { ++mCloseRequests; }
    void LoadingThreadCompleted() override { ++mLoadingCompletions; }
    bool DebugKeyDownAsync(int key, bool ctrl, bool alt) override {
        mAsyncKeys.push_back(StrFormat("%d %d %d", key, ctrl ? 1 : 0, alt ? 1 : 0));
        return key == mAsyncConsumedKey;
    }

    int mGotFocusCalls = 0;
    int mLostFocusCalls = 0;
    int mCloseRequests = 0;
    int mLoadingCompletions = 0;
    std::vector<bool> mScreenModeSwitches;
    std::vector<std::string> mAsyncKeys;
    int mAsyncConsumedKey = -1;
};

// The clock starts well away from 0, which the timing code treats as "not yet measured".
constexpr uint32_t kStartTime = 100000;

class LoopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptedClock::Install(kStartTime);
        mSavedHooks = gWidgetTreeHooks;
        InstallFakeWidgetTree();
        DeletedWidgets::sDeleted.clear();
        DeletedWidgets::sRandAllowedInDelete = true;
        gIsFailing = false;
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new LoopTestPlatform(app); });
        mApp = new LoopTestApp();
        mApp->mWidgetManager = mTree.AsManager();
        mPlatform = static_cast<LoopTestPlatform*>(mApp->mPlatform);
        // As Init does: this thread is the main thread.
        mApp->mPrimaryThreadId = static_cast<int>(mPlatform->GetCurrentThreadId());
    }

    void TearDown() override {
        mApp->mWidgetManager = nullptr;
        delete mApp;
        ToloAppBase::SetPlatformFactory(nullptr);
        gWidgetTreeHooks = mSavedHooks;
        gIsFailing = false;
        ScriptedClock::Uninstall();
    }

    // Queues one event through the platform's entry and dispatches the whole queue.
    void Dispatch(WinEventType type, int param, int x = 0, int y = 0) {
        mApp->HandleWinEvent(type, param, x, y, nullptr);
        mApp->ProcessDeferredMessages(false);
    }

    LoopTestApp* mApp = nullptr;
    LoopTestPlatform* mPlatform = nullptr;
    FakeWidgetTree mTree;
    WidgetTreeHooks mSavedHooks;
};

} // namespace test
} // namespace Tolo
