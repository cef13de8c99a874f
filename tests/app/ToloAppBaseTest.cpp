// The application object on the scripted platform: the platform factory and the queueing
// rules of HandleWinEvent; and the scripted platform itself.
#include "app/platform/KeyCodes.h"
#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tolo {
namespace {

// Set by TrackedPlatform's destructor, so a test can see that deleting the application deleted its
// platform.
bool gPlatformDeleted = false;

class TrackedPlatform : public ScriptedPlatform {
public:
    using ScriptedPlatform::ScriptedPlatform;
    ~TrackedPlatform() override { gPlatformDeleted = true; }
};

// The factory handed to SetPlatformFactory; the application object calls it to make its platform,
// passing itself.
Platform* MakeTrackedPlatform(ToloAppBase* app) { return new TrackedPlatform(app); }

// Records every key offered at queue time, consumes only 'Q', and counts close requests.
class TestApp : public ToloAppBase {
public:
    // Returning true reports the key as handled, which keeps it out of the queue, as
    // KeyConsumedAtQueueTimeIsNotQueued shows.
    bool DebugKeyDownAsync(int key, bool ctrlDown, bool altDown) override {
        mAsyncKeys.push_back({key, ctrlDown, altDown});
        return key == 'Q';
    }
    void CloseRequestAsync() override { ++mCloseRequests; }

    struct AsyncKey {
        int mKey;
        bool mCtrl;
        bool mAlt;
    };
    std::vector<AsyncKey> mAsyncKeys;
    int mCloseRequests = 0;
};

class ToloAppBaseTest : public ::testing::Test {
protected:
    // The factory is set before the application is made because the constructor takes its platform
    // from it. gPlatformDeleted is cleared before the application exists, so only this test's
    // deletion can set it.
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(&MakeTrackedPlatform);
        gPlatformDeleted = false;
        mApp = new TestApp();
        mPlatform = static_cast<ScriptedPlatform*>(mApp->mPlatform);
    }
    // mApp is null when a test has already deleted it itself, and deleting null does nothing.
    void TearDown() override {
        delete mApp;
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    // Only the types of the queued events, in queue order, so whole queues can be compared.
    std::vector<WinEventType> QueuedTypes() const {
        std::vector<WinEventType> types;
        for (const WinEvent& event : mApp->mDeferredEvents)
            types.push_back(event.mType);
        return types;
    }

    TestApp* mApp = nullptr;
    ScriptedPlatform* mPlatform = nullptr;
};

// The platform is the factory's type and points back to the application, and gToloAppBase tracks
// the live application. Deleting the application deletes the platform and clears gToloAppBase.
TEST_F(ToloAppBaseTest, PlatformComesFromTheFactoryAndIsDeletedWithTheApplication) {
    EXPECT_NE(dynamic_cast<TrackedPlatform*>(mApp->mPlatform), nullptr);
    EXPECT_EQ(mApp->mPlatform->mApp, mApp);
    EXPECT_EQ(gToloAppBase, mApp);
    delete mApp;
    mApp = nullptr;
    EXPECT_TRUE(gPlatformDeleted);
    EXPECT_EQ(gToloAppBase, nullptr);
}

// HandleWinEvent takes the type, a parameter, x, y and an optional result. Queued events return
// false and keep their fields.
TEST_F(ToloAppBaseTest, EventsAreQueuedWithTheirFields) {
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_LBUTTONDOWN, 0, 12, 34, nullptr));
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_MOUSEWHEEL, -120, 0, 0, nullptr));
    ASSERT_EQ(mApp->mDeferredEvents.size(), 2u);
    const WinEvent& first = mApp->mDeferredEvents.front();
    EXPECT_EQ(first.mType, WINEVENT_LBUTTONDOWN);
    EXPECT_EQ(first.mX, 12);
    EXPECT_EQ(first.mY, 34);
    EXPECT_EQ(mApp->mDeferredEvents.back().mParam, -120);
}

// Both values are refused: the call returns false and nothing is queued.
TEST_F(ToloAppBaseTest, UnknownTypesAreRefused) {
    EXPECT_FALSE(mApp->HandleWinEvent(static_cast<WinEventType>(-1), 0, 0, 0, nullptr));
    EXPECT_FALSE(mApp->HandleWinEvent(static_cast<WinEventType>(22), 0, 0, 0, nullptr));
    EXPECT_TRUE(mApp->mDeferredEvents.empty());
}

// A timer straight after another timer is dropped, while a timer after another event is kept.
TEST_F(ToloAppBaseTest, TimerRightAfterTimerIsDropped) {
    mApp->HandleWinEvent(WINEVENT_TIMER, 100, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_TIMER, 100, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_MOUSEMOVE, 0, 1, 1, nullptr);
    mApp->HandleWinEvent(WINEVENT_TIMER, 100, 0, 0, nullptr);
    EXPECT_EQ(QueuedTypes(), (std::vector<WinEventType>{WINEVENT_TIMER, WINEVENT_MOUSEMOVE, WINEVENT_TIMER}));
}

// After a close, ordinary events are neither queued nor handled. A later close still returns true
// and calls CloseRequestAsync, and a system key down is still reported handled. The window is
// hidden and only the first close stays queued; the result, preset to 5, is set to 0.
TEST_F(ToloAppBaseTest, NothingIsQueuedAfterACloseButReactionsStillRun) {
    int result = 5;
    EXPECT_TRUE(mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, &result));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_LBUTTONDOWN, 0, 1, 1, nullptr));
    EXPECT_TRUE(mApp->HandleWinEvent(WINEVENT_SYSKEYDOWN, 'X', 0, 0, nullptr));
    EXPECT_TRUE(mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr));
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_APPACTIVE, 0, 0, 0, nullptr));
    EXPECT_TRUE(mApp->mWindowHidden);
    EXPECT_EQ(QueuedTypes(), std::vector<WinEventType>{WINEVENT_CLOSE});
    EXPECT_EQ(mApp->mCloseRequests, 2);
}

// While a colour change is queued, a second one and a display change are not queued, but a mouse
// move between them is.
TEST_F(ToloAppBaseTest, OneColourChangeAtATime) {
    mApp->HandleWinEvent(WINEVENT_SYSCOLORCHANGE, 0, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_MOUSEMOVE, 0, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_DISPLAYCHANGE, 0, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_SYSCOLORCHANGE, 0, 0, 0, nullptr);
    EXPECT_EQ(QueuedTypes(), (std::vector<WinEventType>{WINEVENT_SYSCOLORCHANGE, WINEVENT_MOUSEMOVE}));
}

// With a popup open, events return false and are not queued, yet focus still updates mActive. Once
// the popup closes, focus events are queued again.
TEST_F(ToloAppBaseTest, PopupDropsEventsButFocusIsStillTracked) {
    mApp->mPopupOpen = true;
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_INPUTFOCUS, 1, 0, 0, nullptr));
    EXPECT_TRUE(mApp->mActive);
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr));
    EXPECT_TRUE(mApp->mDeferredEvents.empty());
    mApp->mPopupOpen = false;
    mApp->HandleWinEvent(WINEVENT_INPUTFOCUS, 0, 0, 0, nullptr);
    EXPECT_FALSE(mApp->mActive);
    EXPECT_EQ(QueuedTypes(), std::vector<WinEventType>{WINEVENT_INPUTFOCUS});
}

// mCtrlDown and mAltDown change as the keys are queued, before any frame. Each key down is offered
// to DebugKeyDownAsync with the flags as they stand, so the third offer ('A') carries both.
TEST_F(ToloAppBaseTest, ModifierKeysAreTrackedAtQueueTime) {
    mApp->HandleWinEvent(WINEVENT_KEYDOWN, KEYCODE_CONTROL, 0, 0, nullptr);
    EXPECT_TRUE(mApp->mCtrlDown);
    // Alt comes in as a system key down, which HandleWinEvent reports handled.
    EXPECT_TRUE(mApp->HandleWinEvent(WINEVENT_SYSKEYDOWN, KEYCODE_MENU, 0, 0, nullptr));
    EXPECT_TRUE(mApp->mAltDown);
    mApp->HandleWinEvent(WINEVENT_KEYDOWN, 'A', 0, 0, nullptr);
    ASSERT_EQ(mApp->mAsyncKeys.size(), 3u);
    EXPECT_TRUE(mApp->mAsyncKeys[2].mCtrl);
    EXPECT_TRUE(mApp->mAsyncKeys[2].mAlt);
    mApp->HandleWinEvent(WINEVENT_KEYUP, KEYCODE_CONTROL, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_SYSKEYUP, KEYCODE_MENU, 0, 0, nullptr);
    EXPECT_FALSE(mApp->mCtrlDown);
    EXPECT_FALSE(mApp->mAltDown);
    EXPECT_EQ(mApp->mAsyncKeys.size(), 3u) << "key-ups are not offered";
}

// 'Q' is consumed by TestApp, so HandleWinEvent returns true, sets the result to 0 and queues
// nothing.
TEST_F(ToloAppBaseTest, KeyConsumedAtQueueTimeIsNotQueued) {
    int result = 9;
    EXPECT_TRUE(mApp->HandleWinEvent(WINEVENT_KEYDOWN, 'Q', 0, 0, &result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(mApp->mDeferredEvents.empty());
}

// Alt with Return is reported handled, but Alt with F4 and the system key up are not. All three
// are still queued.
TEST_F(ToloAppBaseTest, AltKeysAreHandledExceptAltF4) {
    EXPECT_TRUE(mApp->HandleWinEvent(WINEVENT_SYSKEYDOWN, KEYCODE_RETURN, 0, 0, nullptr));
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_SYSKEYDOWN, KEYCODE_F4, 0, 0, nullptr));
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_SYSKEYUP, KEYCODE_RETURN, 0, 0, nullptr));
    EXPECT_EQ(mApp->mDeferredEvents.size(), 3u);
}

// Each DoMessageLoop delivers exactly one scripted pass, in the order scripted; with none pending,
// the loop adds nothing.
TEST_F(ToloAppBaseTest, ScriptedPassesArriveOnePerMessageLoop) {
    mPlatform->ScriptPass({{WINEVENT_MOUSEMOVE, 3, 4, 0}, {WINEVENT_LBUTTONDOWN, 3, 4, 0}});
    mPlatform->ScriptPass({{WINEVENT_CLOSE, 0, 0, 0}});
    mPlatform->DoMessageLoop();
    EXPECT_EQ(QueuedTypes(), (std::vector<WinEventType>{WINEVENT_MOUSEMOVE, WINEVENT_LBUTTONDOWN}));
    EXPECT_EQ(mApp->mDeferredEvents.front().mX, 3);
    mPlatform->DoMessageLoop();
    EXPECT_EQ(mApp->mDeferredEvents.size(), 3u);
    EXPECT_EQ(mPlatform->PendingPasses(), 0u);
    mPlatform->DoMessageLoop();
    EXPECT_EQ(mApp->mDeferredEvents.size(), 3u);
}

// A pending pass is not delivered once mShutdown is set.
TEST_F(ToloAppBaseTest, ScriptedPassStopsAtShutdown) {
    mPlatform->ScriptPass({{WINEVENT_MOUSEMOVE, 0, 0, 0}});
    mApp->mShutdown = true;
    mPlatform->DoMessageLoop();
    EXPECT_TRUE(mApp->mDeferredEvents.empty());
}

// Preset answers are used in order, one per box, from either the narrow or the wide call. Once
// they run out, the default result comes back. Every box is recorded with its text and flags.
TEST_F(ToloAppBaseTest, ScriptedMessageBoxesAnswerFromThePreset) {
    mApp->mPrimaryThreadId = static_cast<int>(mPlatform->GetCurrentThreadId());
    mPlatform->mMessageBoxAnswers = {6, 7};
    EXPECT_EQ(mPlatform->MessageBoxA("Keep it?", "Question", 0x24, true), 6);
    EXPECT_EQ(mPlatform->MessageBoxW(L"Again?", L"Question", 0x24, true), 7);
    EXPECT_EQ(mPlatform->MessageBoxA("More?", "Question", 0x24, true), ScriptedPlatform::kDefaultMessageBoxResult);
    ASSERT_EQ(mPlatform->mMessageBoxes.size(), 3u);
    EXPECT_EQ(mPlatform->mMessageBoxes[1].mText, "Again?");
    EXPECT_EQ(mPlatform->mMessageBoxes[1].mFlags, 0x24u);
}

// The thread procedure: it increments the int its argument points to.
unsigned CountRun(void* arg) {
    ++*static_cast<int*>(arg);
    return 0;
}

// The scripted BeginThread runs the procedure and WaitForThread waits for it, so runs is 1
// afterwards. Both calls are logged for WasCalled.
TEST_F(ToloAppBaseTest, ScriptedThreadsRunAndAreJoined) {
    int runs = 0;
    HTHREAD_* thread = mPlatform->BeginThread(&CountRun, &runs);
    ASSERT_NE(thread, nullptr);
    mPlatform->WaitForThread(thread);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(mPlatform->WasCalled("BeginThread"));
    EXPECT_TRUE(mPlatform->WasCalled("WaitForThread"));
}

} // namespace
} // namespace Tolo
