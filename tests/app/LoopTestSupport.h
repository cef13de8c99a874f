// Shared pieces of the main-loop and window-event tests: a clock that moves only when told
// to or when the code sleeps, a probe widget that fills the real widget manager and records
// what reaches it, a platform that records the calls the loop makes, and a fixture that
// runs one application on them.
#pragma once

#include "app/DebugOverlay.h"
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"
#include "core/MTRand.h"
#include "core/Ticks.h"
#include "core/ToloCommon.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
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

// The only widget of the application's widget manager, covering the whole window and
// holding the focus; it records what reaches it. The manager maps the window onto half its
// size, so a test sees whether the application maps before dispatching.
class ProbeTree : public Widget {
public:
    void Attach(WidgetManager& manager) {
        mKeys = manager.mKeyState;
        manager.Resize(TRect<int>(0, 0, 400, 300), TRect<int>(0, 0, 800, 600));
        Resize(0, 0, 400, 300);
        mWantsFocus = true;
        manager.AddWidget(this);
        manager.SetFocus(this);
        mDirty = false;
        mCalls.clear();
    }

    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : mCalls) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        }
        return found;
    }

    void Update() override {
        ++mUpdates;
        mTrace += "U";
        if (mDirtyOnUpdate)
            MarkDirty();
        if (mOnUpdate)
            mOnUpdate();
    }
    // "D" per draw of this widget: the manager draws it when it is dirty.
    void Draw(Graphics*) override {
        mRandAllowedInDraw = mRandAllowedInDraw && MTRand::IsRandAllowed();
        ScriptedClock::sNow += mDrawMs;
        mTrace += "D";
    }
    void MarkAllDirty() override {
        Widget::MarkAllDirty();
        mCalls.push_back("MarkAllDirty");
    }
    void SysColorChangedAll() override {
        mCalls.push_back("SysColorChangedAll");
        Widget::SysColorChangedAll();
    }
    void GotFocus() override {
        Widget::GotFocus();
        mCalls.push_back("GotFocus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        mCalls.push_back("LostFocus");
    }
    // The manager tells the widget under the pointer that the pointer left.
    void MouseLeave() override { mCalls.push_back("MouseExit"); }
    void MouseMove(int x, int y) override { mCalls.push_back(StrFormat("MouseMove %d %d", x, y)); }
    void MouseDrag(int x, int y) override { mCalls.push_back(StrFormat("MouseMove %d %d", x, y)); }
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int count) override { mCalls.push_back(StrFormat("MouseDown %d %d %d", x, y, count)); }
    void MouseUp(int x, int y, int count) override { mCalls.push_back(StrFormat("MouseUp %d %d %d", x, y, count)); }
    void MouseWheel(int delta) override { mCalls.push_back(StrFormat("MouseWheel %d", delta)); }
    void KeyDown(KeyCode key) override { mCalls.push_back(StrFormat("KeyDown %d", static_cast<int>(key))); }
    void KeyUp(KeyCode key) override { mCalls.push_back(StrFormat("KeyUp %d", static_cast<int>(key))); }
    void KeyChar(char c) override { mCalls.push_back(StrFormat("KeyChar %d", static_cast<int>(c))); }

    std::vector<std::string> mCalls;
    // "U" per update, "D" per draw.
    std::string mTrace;
    int mUpdates = 0;
    bool mDirtyOnUpdate = false;
    // Milliseconds a draw takes on the scripted clock.
    uint32_t mDrawMs = 0;
    bool mRandAllowedInDraw = true;
    std::function<void()> mOnUpdate;
    // The manager's key table.
    bool* mKeys = nullptr;
};

// Widgets handed to SafeDeleteWidget record their deletion and whether chance was allowed.
struct DeletedWidgets {
    class Token : public Widget {
    public:
        explicit Token(int n) : mN(n) {}
        ~Token() override {
            sDeleted.push_back(mN);
            sRandAllowedInDelete = sRandAllowedInDelete && MTRand::IsRandAllowed();
        }
        int mN;
    };

    static inline std::vector<int> sDeleted;
    static inline bool sRandAllowedInDelete = true;
};

// A system font of the platform that records the texts drawn with it.
class RecordingFont : public Font {
public:
    explicit RecordingFont(std::vector<std::string>* texts) : mTexts(texts) {
        mAscent = 10;
        mHeight = 20;
    }
    void DrawString(Graphics*, int, int, const std::string& text, const Color&, const TRect<int>&) override {
        mTexts->push_back(text);
    }
    Font* Duplicate() override { return new RecordingFont(mTexts); }

private:
    std::vector<std::string>* mTexts;
};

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
        mCalls.push_back(mApp->mWidgetManager->mScreenImage == nullptr ? "ScreenImage none" : "ScreenImage kept");
        const int result = mInitDisplayResults.empty() ? 0 : mInitDisplayResults.front();
        if (!mInitDisplayResults.empty())
            mInitDisplayResults.erase(mInitDisplayResults.begin());
        mInitDisplayResult = result;
        return ScriptedPlatform::InitDisplay(windowed);
    }
    bool IsMinimized() override { return mIsMinimized; }
    Font* CreateFont(const std::string&, int, bool, bool, bool, bool) override {
        return mFontTexts != nullptr ? new RecordingFont(mFontTexts) : nullptr;
    }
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
    // Where the fonts the platform makes record their texts; none are made without it.
    std::vector<std::string>* mFontTexts = nullptr;
};

class LoopTestApp : public ToloAppBase {
public:
    void GotFocus() override { ++mGotFocusCalls; }
    void LostFocus() override { ++mLostFocusCalls; }
    void SwitchScreenMode(bool wantWindowed) override { mScreenModeSwitches.push_back(wantWindowed); }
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
        DeletedWidgets::sDeleted.clear();
        DeletedWidgets::sRandAllowedInDelete = true;
        gIsFailing = false;
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new LoopTestPlatform(app); });
        mApp = new LoopTestApp();
        mApp->mWidgetManager->mHasFocus = true;
        mTree.Attach(*mApp->mWidgetManager);
        mPlatform = static_cast<LoopTestPlatform*>(mApp->mPlatform);
        // As Init does: this thread is the main thread.
        mApp->mPrimaryThreadId = static_cast<int>(mPlatform->GetCurrentThreadId());
    }

    void TearDown() override {
        DeleteApp();
        ToloAppBase::SetPlatformFactory(nullptr);
        gIsFailing = false;
        ScriptedClock::Uninstall();
    }

    // The application goes (once) with everything it owns; the probe tree is the test's.
    void DeleteApp() {
        if (mApp == nullptr)
            return;
        mApp->mWidgetManager->RemoveWidget(&mTree);
        delete mApp;
        mApp = nullptr;
        mPlatform = nullptr;
    }

    // Queues one event through the platform's entry and dispatches the whole queue.
    void Dispatch(WinEventType type, int param, int x = 0, int y = 0) {
        mApp->HandleWinEvent(type, param, x, y, nullptr);
        mApp->ProcessDeferredMessages(false);
    }

    LoopTestApp* mApp = nullptr;
    LoopTestPlatform* mPlatform = nullptr;
    ProbeTree mTree;
};

} // namespace test
} // namespace Tolo
