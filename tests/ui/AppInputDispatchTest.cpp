// The application's window-event dispatch and safe deletion driving a real widget manager
// through the hooks the widget layer installs.
#include "UiTestSupport.h"

#include "app/platform/ScriptedPlatform.h"
#include "app/ToloAppBase.h"

#include <gtest/gtest.h>

namespace Tolo {
namespace test {
namespace {

// Sets the flag it is given when it is destroyed, so a test can see whether and when the
// application deleted it; that flag must outlive the probe.
class DeletionProbe : public Widget {
public:
    explicit DeletionProbe(bool* deleted) : mDeleted(deleted) {}
    ~DeletionProbe() override { *mDeleted = true; }
    bool* mDeleted;
};

class AppInputDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory must be installed before the application is built so that its platform is a
        // ScriptedPlatform; the static_cast below relies on that order.
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<ToloAppBase>();
        mPlatform = static_cast<ScriptedPlatform*>(mApp->mPlatform);
        mManager = mApp->mWidgetManager;
        mManager->Resize(TRect<int>(0, 0, 200, 200), TRect<int>(0, 0, 200, 200));
        // The widget sits at 10,10, so a click at 30,40 reaches it as 20,30 in its own
        // coordinates, as the expected logs show.
        mWidget = new ProbeWidget(&mLog, "w", 10, 10, 100, 100);
        mManager->AddWidget(mWidget);
        mManager->SetFocus(mWidget);
        // Drops the events from adding and focusing the widget, so each test sees only its own
        // dispatches.
        mLog.clear();
    }

    void TearDown() override {
        // The widget leaves the manager before it is deleted, and both happen before the
        // application goes.
        mManager->RemoveWidget(mWidget);
        delete mWidget;
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    void Dispatch(WinEventType type, int param, int x = 0, int y = 0) {
        mApp->HandleWinEvent(type, param, x, y, nullptr);
        // Handles the deferred messages straight away, so whatever the event queued has happened
        // when Dispatch returns.
        mApp->ProcessDeferredMessages(false);
    }

    std::vector<std::string> ButtonsAndCapture() const {
        std::vector<std::string> seen;
        for (const std::string& entry : mLog) {
            // Keeps only button presses and releases and drops every other entry.
            if (entry.compare(0, 7, "w:Down(") == 0 || entry.compare(0, 5, "w:Up(") == 0)
                seen.push_back(entry);
        }
        return seen;
    }

    std::unique_ptr<ToloAppBase> mApp;
    ScriptedPlatform* mPlatform = nullptr;
    WidgetManager* mManager = nullptr;
    ProbeWidget* mWidget = nullptr;
    EventLog mLog;
};

// Capture is released only when the last held button goes up; the clear keeps calls made by the
// presses out of the check. The log shows the left button as 1 and the right as -1.
TEST_F(AppInputDispatchTest, ClicksReachTheWidgetAndTheCaptureEndsWithTheLastButton) {
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 30, 40);
    Dispatch(WINEVENT_RBUTTONDOWN, 0, 30, 40);
    mPlatform->mCalls.clear();
    Dispatch(WINEVENT_RBUTTONUP, 0, 30, 40);
    EXPECT_FALSE(mPlatform->WasCalled("ReleaseCapture"));
    Dispatch(WINEVENT_LBUTTONUP, 0, 30, 40);
    EXPECT_TRUE(mPlatform->WasCalled("ReleaseCapture"));

    EXPECT_EQ(ButtonsAndCapture(),
              (std::vector<std::string>{"w:Down(20,30,1)", "w:Down(20,30,-1)", "w:Up(20,30,-1)", "w:Up(20,30,1)"}));
}

TEST_F(AppInputDispatchTest, AltReturnLeavesNoKeyHeldInTheTable) {
    Dispatch(WINEVENT_SYSKEYDOWN, 18);
    ASSERT_TRUE(mManager->mKeyState[18]);
    Dispatch(WINEVENT_SYSKEYDOWN, 13);
    EXPECT_FALSE(mManager->mKeyState[18]);
    EXPECT_FALSE(mManager->mKeyState[13]);
}

TEST_F(AppInputDispatchTest, KeysCharactersAndTheWheelGoToTheFocusWidget) {
    Dispatch(WINEVENT_KEYDOWN, 'A');
    Dispatch(WINEVENT_CHAR, 'a');
    Dispatch(WINEVENT_KEYUP, 'A');
    // A wheel step of -120 reaches the widget as -1, per the expected log.
    Dispatch(WINEVENT_MOUSEWHEEL, -120);
    EXPECT_EQ(mLog, (EventLog{"w:KeyDown(65)", "w:KeyChar(a)", "w:KeyUp(65)", "w:Wheel(-1)"}));
}

TEST_F(AppInputDispatchTest, KeyCodesOutsideTheTableReachTheFocusWidgetUnrecorded) {
    // Recorded demos may carry any key number.
    for (int key : {255, 300, 100000, -5}) {
        SCOPED_TRACE(key);
        mLog.clear();
        Dispatch(WINEVENT_KEYDOWN, key);
        Dispatch(WINEVENT_KEYUP, key);
        EXPECT_EQ(mLog, (EventLog{"w:KeyDown(" + std::to_string(key) + ")", "w:KeyUp(" + std::to_string(key) + ")"}));
        for (bool held : mManager->mKeyState)
            EXPECT_FALSE(held);
    }
}

TEST_F(AppInputDispatchTest, LosingFocusReleasesHeldButtons) {
    Dispatch(WINEVENT_INPUTFOCUS, 1);
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 30, 40);
    mLog.clear();
    // Losing focus sends an Up for the held button at its last position and clears the held-button
    // count.
    Dispatch(WINEVENT_INPUTFOCUS, 0);
    EXPECT_EQ(mManager->mHeldButtons, 0);
    EXPECT_EQ(ButtonsAndCapture(), std::vector<std::string>{"w:Up(20,30,1)"});
}

TEST_F(AppInputDispatchTest, SafeDeletedWidgetIsDeletedThroughItsDestructor) {
    bool deleted = false;
    // Deletion waits for ProcessSafeDeleteList and goes through the widget's virtual destructor.
    mApp->SafeDeleteWidget(new DeletionProbe(&deleted));
    EXPECT_FALSE(deleted);
    mApp->ProcessSafeDeleteList();
    EXPECT_TRUE(deleted);
}

} // namespace
} // namespace test
} // namespace Tolo
