/*
 * Tests how the application takes window events from the platform. HandleWinEvent decides at once
 * whether an event is queued, whether it counts as handled and which reactions run immediately.
 * Queued events reach the widget tree and the platform later, through ProcessDeferredMessages or
 * the fixture's Dispatch helper. Each test sets flags on the app, sends events, then compares the
 * queue, the app's state and the calls recorded by the fixture's widget tree (mTree) and platform
 * (mPlatform). Mouse, keyboard, focus, debug keys, screen-mode switching, single-instance handling
 * and crash reporting are covered in turn.
 */
#include "DemoTestSupport.h"

#include "app/platform/KeyCodes.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace Tolo {
namespace test {
namespace {

// Flattens the deferred queue to its event types in queue order, so a test can compare it with a
// plain list of ints.
std::vector<int> QueuedTypes(const ToloAppBase& app) {
    std::vector<int> types;
    for (const WinEvent& event : app.mDeferredEvents)
        types.push_back(event.mType);
    return types;
}

// One queueing scenario: the raw event types sent one after another, and the types expected to
// remain in the queue afterwards.
struct QueueCase {
    const char* name;
    std::vector<int> sent; // event types, in order
    std::vector<int> queued;
};

class QueueRulesTest : public LoopFixture, public ::testing::WithParamInterface<QueueCase> {};

// Every event is sent with zero parameters and a null result pointer, so only the event type can
// decide what gets queued.
TEST_P(QueueRulesTest, QueuesWhatTheRulesLetThrough) {
    // The cast lets the out-of-range values -1 and 22 reach HandleWinEvent unchanged, to show they
    // are not queued.
    for (int type : GetParam().sent)
        mApp->HandleWinEvent(static_cast<WinEventType>(type), 0, 0, 0, nullptr);
    EXPECT_EQ(QueuedTypes(*mApp), GetParam().queued);
}

// Only adjacent duplicates of type 2 merge: {2, 2} leaves one, but {2, 11, 2} keeps all three.
// Once a 17 is queued nothing else is added, not even another 17. While a 19 is queued, both 20
// and a second 19 are dropped, yet a lone 20 is kept.
INSTANTIATE_TEST_SUITE_P(Cases, QueueRulesTest,
                         ::testing::Values(QueueCase{"TimersCoalesce", {2, 2}, {2}},
                                           QueueCase{"TimerAfterMoveIsKept", {11, 2}, {11, 2}},
                                           QueueCase{"TimersApartAreKept", {2, 11, 2}, {2, 11, 2}},
                                           QueueCase{"NothingAfterClose", {17, 11, 3, 17}, {17}},
                                           QueueCase{"OneColourChangeAtATime", {19, 11, 20, 19}, {19, 11}},
                                           QueueCase{"LoneDisplayChange", {20}, {20}},
                                           QueueCase{"OutOfRangeTypes", {-1, 22, 11}, {11}}),
                         [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// The key code or parameter goes into the event's first argument, and handled is the return value
// HandleWinEvent must give.
struct ResultCase {
    const char* name;
    WinEventType type;
    int param;
    bool handled;
};

class QueueResultTest : public LoopFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(QueueResultTest, TellsThePlatformWhetherTheEventIsHandled) {
    // The result starts at 99, so the second check can tell whether HandleWinEvent wrote 0 into it
    // (handled) or left it alone (not handled).
    int result = 99;
    EXPECT_EQ(mApp->HandleWinEvent(GetParam().type, GetParam().param, 0, 0, &result), GetParam().handled);
    EXPECT_EQ(result, GetParam().handled ? 0 : 99);
}

INSTANTIATE_TEST_SUITE_P(Cases, QueueResultTest,
                         ::testing::Values(ResultCase{"SysKeyDown", WINEVENT_SYSKEYDOWN, 'X', true},
                                           // Alt+F4 is left to the operating system, which closes the window.
                                           ResultCase{"AltF4", WINEVENT_SYSKEYDOWN, KEYCODE_F4, false},
                                           ResultCase{"Close", WINEVENT_CLOSE, 0, true},
                                           ResultCase{"KeyDown", WINEVENT_KEYDOWN, 'X', false},
                                           ResultCase{"SysKeyUp", WINEVENT_SYSKEYUP, 'X', false},
                                           ResultCase{"Hidden", WINEVENT_APPACTIVE, 0, false}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// Checks reactions that happen when the event is queued, before any dispatch.
TEST_F(LoopFixture, QueueTimeReactions) {
    mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr);
    EXPECT_EQ(mApp->mCloseRequests, 1);
    // The close request's reaction still runs for a second close, which is not queued.
    mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr);
    EXPECT_EQ(mApp->mCloseRequests, 2);
    EXPECT_EQ(mApp->mDeferredEvents.size(), 1u);

    // For the app-active event, a parameter of 0 sets mWindowHidden and 1 clears it, straight
    // away.
    mApp->HandleWinEvent(WINEVENT_APPACTIVE, 0, 0, 0, nullptr);
    EXPECT_TRUE(mApp->mWindowHidden);
    mApp->HandleWinEvent(WINEVENT_APPACTIVE, 1, 0, 0, nullptr);
    EXPECT_FALSE(mApp->mWindowHidden);

    mApp->HandleWinEvent(WINEVENT_INPUTFOCUS, 1, 0, 0, nullptr);
    EXPECT_TRUE(mApp->mActive);
    // Focus is derived only when the event is dispatched.
    EXPECT_FALSE(mApp->mHasFocus);
}

// With 'Q' set as the key the async hook consumes, HandleWinEvent reports it handled and does not
// queue it.
TEST_F(LoopFixture, ModifierKeysAreTrackedAndOfferedToTheAsyncHook) {
    mApp->mAsyncConsumedKey = 'Q';
    mApp->HandleWinEvent(WINEVENT_KEYDOWN, KEYCODE_CONTROL, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_SYSKEYDOWN, KEYCODE_MENU, 0, 0, nullptr);
    int result = 99;
    EXPECT_TRUE(mApp->HandleWinEvent(WINEVENT_KEYDOWN, 'Q', 0, 0, &result));
    EXPECT_EQ(result, 0);
    mApp->HandleWinEvent(WINEVENT_KEYUP, KEYCODE_CONTROL, 0, 0, nullptr);
    mApp->HandleWinEvent(WINEVENT_KEYDOWN, 'W', 0, 0, nullptr);

    // Each entry reads "key ctrl alt", with the modifier state tracked after that event, so 17 and
    // 18 are the control and menu codes here. The key-up of control is not offered to the hook,
    // yet the following 'W' already shows ctrl as 0.
    EXPECT_EQ(mApp->mAsyncKeys, (std::vector<std::string>{"17 1 0", "18 1 1", "81 1 1", "87 0 1"}));
    EXPECT_TRUE(mApp->mAltDown);
    EXPECT_FALSE(mApp->mCtrlDown);
    // The consumed key is not queued.
    EXPECT_EQ(QueuedTypes(*mApp), (std::vector<int>{12, 13, 14, 12}));
}

// While a system popup is open, a close is neither handled nor queued, and the focus event is not
// queued either.
TEST_F(LoopFixture, EventsDuringASystemPopupAreDropped) {
    mApp->mPopupOpen = true;
    EXPECT_FALSE(mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr));
    mApp->HandleWinEvent(WINEVENT_INPUTFOCUS, 1, 0, 0, nullptr);
    EXPECT_TRUE(mApp->mDeferredEvents.empty());
    // Focus is still followed.
    EXPECT_TRUE(mApp->mActive);
}

// Three key-ups are queued. Asking for one dispatches only the first and returns true; asking for
// all dispatches the other two and returns false.
TEST_F(LoopFixture, ProcessDeferredMessagesDispatchesOneOrAll) {
    for (int key : {65, 66, 67})
        mApp->HandleWinEvent(WINEVENT_KEYUP, key, 0, 0, nullptr);
    EXPECT_TRUE(mApp->ProcessDeferredMessages(true));
    EXPECT_EQ(mTree.mCalls, std::vector<std::string>{"KeyUp 65"});
    EXPECT_FALSE(mApp->ProcessDeferredMessages(false));
    EXPECT_EQ(mTree.mCalls, (std::vector<std::string>{"KeyUp 65", "KeyUp 66", "KeyUp 67"}));
}

// One mouse event type, with the calls expected on the widget tree and on the platform after
// dispatch.
struct MouseCase {
    WinEventType type;
    std::vector<std::string> tree;
    std::vector<std::string> platform;
};

class MouseDispatchTest : public LoopFixture, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseDispatchTest, MapsMovesAndPassesTheClickCount) {
    mApp->mMouseIn = true;
    // A release reaches the widget that holds that button.
    const struct {
        WinEventType mType;
        int mBit;
    } kReleases[] = {{WINEVENT_LBUTTONUP, 1}, {WINEVENT_RBUTTONUP, 2}, {WINEVENT_MBUTTONUP, 4}};
    for (const auto& release : kReleases) {
        // For a release, mTree becomes the capture widget holding just that button, so the release
        // has a widget to go to.
        if (release.mType == GetParam().type) {
            mApp->mWidgetManager->mCaptureWidget = &mTree;
            mApp->mWidgetManager->mHeldButtons = release.mBit;
        }
    }
    // Cleared so that only the calls made by this dispatch are compared.
    mPlatform->mCalls.clear();
    Dispatch(GetParam().type, 0, 40, 60);
    EXPECT_EQ(mTree.mCalls, GetParam().tree);
    EXPECT_EQ(mPlatform->mCalls, GetParam().platform);
}

// The widget manager maps the window onto half its size, so (40, 60) arrives as (20, 30).
INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseDispatchTest,
    ::testing::Values(MouseCase{WINEVENT_LBUTTONDOWN, {"MouseMove 20 30", "MouseDown 20 30 1"}, {"SetCapture"}},
                      MouseCase{WINEVENT_RBUTTONDOWN, {"MouseMove 20 30", "MouseDown 20 30 -1"}, {"SetCapture"}},
                      MouseCase{WINEVENT_MBUTTONDOWN, {"MouseMove 20 30", "MouseDown 20 30 3"}, {"SetCapture"}},
                      MouseCase{WINEVENT_LBUTTONDBLCLK, {"MouseMove 20 30", "MouseDown 20 30 2"}, {"SetCapture"}},
                      MouseCase{WINEVENT_RBUTTONDBLCLK, {"MouseMove 20 30", "MouseDown 20 30 -2"}, {"SetCapture"}},
                      MouseCase{WINEVENT_LBUTTONUP, {"MouseMove 20 30", "MouseUp 20 30 1"}, {"ReleaseCapture"}},
                      MouseCase{WINEVENT_RBUTTONUP, {"MouseMove 20 30", "MouseUp 20 30 -1"}, {"ReleaseCapture"}},
                      MouseCase{WINEVENT_MBUTTONUP, {"MouseMove 20 30", "MouseUp 20 30 3"}, {"ReleaseCapture"}},
                      MouseCase{WINEVENT_MOUSEMOVE, {"MouseMove 20 30"}, {}}));

// The button released, the held-button bits before the release, and whether the platform's capture
// is released.
struct CaptureCase {
    WinEventType up;
    int held;
    bool released;
};

class CaptureReleaseTest : public LoopFixture, public ::testing::WithParamInterface<CaptureCase> {};

// Capture is released only when the released button was the last one held. With nothing held, a
// left release still releases it.
TEST_P(CaptureReleaseTest, CaptureEndsOnlyWithTheLastHeldButton) {
    mApp->mWidgetManager->mHeldButtons = GetParam().held;
    Dispatch(GetParam().up, 0, 0, 0);
    EXPECT_EQ(mPlatform->WasCalled("ReleaseCapture"), GetParam().released);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CaptureReleaseTest,
                         ::testing::Values(CaptureCase{WINEVENT_RBUTTONUP, 1 | 2, false}, // left still held
                                           CaptureCase{WINEVENT_RBUTTONUP, 2, true},
                                           CaptureCase{WINEVENT_LBUTTONUP, 1 | 4, false}, // middle still held
                                           CaptureCase{WINEVENT_MBUTTONUP, 4, true},
                                           CaptureCase{WINEVENT_LBUTTONUP, 0, true}));

TEST_F(LoopFixture, PointerEnteringAndLeavingTheWindow) {
    // The timer's pointer check runs only while the main loop is running; the test below shows it
    // is ignored before that.
    mApp->mMainLoopRunning = true;
    // A move inside the window marks the pointer as in.
    Dispatch(WINEVENT_MOUSEMOVE, 0, 10, 10);
    EXPECT_TRUE(mApp->mMouseIn);

    // The timer notices the pointer has left and tells the widgets where, mapped.
    mPlatform->mMouseIn = false;
    mPlatform->mMousePos = TPoint<int>(100, 50);
    // The timer event, parameter 100, asks the platform whether the pointer is still inside.
    Dispatch(WINEVENT_TIMER, 100);
    EXPECT_FALSE(mApp->mMouseIn);
    EXPECT_EQ(mTree.CallsStartingWith("MouseExit"), std::vector<std::string>{"MouseExit"});

    // Back in: no exit again.
    mPlatform->mMouseIn = true;
    Dispatch(WINEVENT_TIMER, 100);
    EXPECT_TRUE(mApp->mMouseIn);
    EXPECT_EQ(mTree.CallsStartingWith("MouseExit").size(), 1u);
}

// Playback ignores the timer, so a recording must say when a mouse event brought the
// pointer in; otherwise the replay thinks the pointer is outside and shows the wrong cursor.
TEST_F(DemoFixture, PointerEnteringWithAMouseEventIsRecordedForPlayback) {
    // Recording is switched on before the moves, so both mouse events and whatever marks the
    // pointer as entering go into mDemoStream.
    mApp->mMainLoopRunning = true;
    mApp->mRecordingDemoBuffer = true;
    Dispatch(WINEVENT_MOUSEMOVE, 0, 10, 20);
    Dispatch(WINEVENT_MOUSEMOVE, 0, 12, 20);
    ASSERT_TRUE(mApp->mMouseIn);
    // A copy is taken, because playback works on mDemoStream itself.
    const Buffer recorded = mApp->mDemoStream;

    // Cleared so that only the replayed recording can set the pointer as inside again.
    mApp->mMouseIn = false;
    StartPlayback(recorded);
    mApp->ProcessDemo();
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());
    EXPECT_TRUE(mApp->mMouseIn);
}

TEST_F(LoopFixture, TimerAndMouseAreIgnoredWhenTheyMustBe) {
    mPlatform->mMouseIn = false;
    mApp->mMouseIn = true;
    // The platform says the pointer is out, yet mMouseIn stays true, because the loop has not
    // started.
    Dispatch(WINEVENT_TIMER, 100); // the main loop is not running yet
    EXPECT_TRUE(mApp->mMouseIn);

    mApp->mMainLoopRunning = true;
    // After a crash, both the timer and mouse buttons are ignored: the pointer state holds and the
    // widgets see nothing.
    mApp->mCrashed = true;
    Dispatch(WINEVENT_TIMER, 100);
    Dispatch(WINEVENT_LBUTTONDOWN, 0, 4, 4);
    EXPECT_TRUE(mApp->mMouseIn);
    EXPECT_TRUE(mTree.mCalls.empty());
}

TEST_F(LoopFixture, AltReturnSwitchesTheScreenModeAndClearsHeldKeys) {
    mTree.mKeys[KEYCODE_MENU] = true;
    mTree.mKeys[KEYCODE_RETURN] = true;
    // The menu key only goes into the queue here; it sets mAltDown, and Dispatch later delivers it
    // as the "KeyDown 18" checked below.
    mApp->HandleWinEvent(WINEVENT_SYSKEYDOWN, KEYCODE_MENU, 0, 0, nullptr);
    Dispatch(WINEVENT_SYSKEYDOWN, KEYCODE_RETURN);

    // One switch is made, with the argument false. Both held keys are cleared in the tree's table
    // and Alt is forgotten. The Return itself never reaches the widgets.
    EXPECT_EQ(mApp->mScreenModeSwitches, std::vector<bool>{false});
    EXPECT_FALSE(mTree.mKeys[KEYCODE_MENU]);
    EXPECT_FALSE(mTree.mKeys[KEYCODE_RETURN]);
    EXPECT_FALSE(mApp->mAltDown);
    EXPECT_EQ(mTree.CallsStartingWith("KeyDown"), std::vector<std::string>{"KeyDown 18"});
}

TEST_F(LoopFixture, AltReturnWithAForcedModeIsAnOrdinaryKey) {
    // With a forced screen mode there is nothing to switch, so the Return goes to the widgets as
    // KeyDown 13.
    mApp->mForceFullscreen = true;
    Dispatch(WINEVENT_SYSKEYDOWN, KEYCODE_RETURN);
    EXPECT_TRUE(mApp->mScreenModeSwitches.empty());
    EXPECT_EQ(mTree.CallsStartingWith("KeyDown"), std::vector<std::string>{"KeyDown 13"});
    // A plain Return never switches.
    mApp->mForceFullscreen = false;
    Dispatch(WINEVENT_KEYDOWN, KEYCODE_RETURN);
    EXPECT_TRUE(mApp->mScreenModeSwitches.empty());
}

TEST_F(LoopFixture, ControlAltDTogglesTheDebugKeys) {
    // The toggle reads control and menu from the widget tree's key table, not from the app's own
    // modifier flags.
    mTree.mKeys[KEYCODE_CONTROL] = true;
    mTree.mKeys[KEYCODE_MENU] = true;
    Dispatch(WINEVENT_SYSKEYDOWN, 'D');
    EXPECT_TRUE(mApp->mDebugKeysEnabled);
    Dispatch(WINEVENT_SYSKEYDOWN, 'D');
    EXPECT_FALSE(mApp->mDebugKeysEnabled);

    // Without both modifiers held, 'D' is only a key.
    mTree.mKeys[KEYCODE_MENU] = false;
    Dispatch(WINEVENT_KEYDOWN, 'D');
    EXPECT_FALSE(mApp->mDebugKeysEnabled);
    // Three key-downs: the two toggling presses also reached the widgets, as did the plain 'D'.
    EXPECT_EQ(mTree.CallsStartingWith("KeyDown").size(), 3u);
}

struct DebugKeyCase {
    const char* name;
    int key;
    // platformCall is the platform call the key must make exactly once, or empty to check none.
    // consumed means no KeyDown reaches the widgets.
    int modifier; // key code held in the widget manager's table, 0 for none
    const char* platformCall;
    bool consumed;
};

class DebugKeysTest : public LoopFixture, public ::testing::WithParamInterface<DebugKeyCase> {};

TEST_P(DebugKeysTest, BuiltInKeysAndWhetherTheyReachTheWidgets) {
    const DebugKeyCase& c = GetParam();
    mApp->mDebugKeysEnabled = true;
    if (c.modifier != 0)
        mTree.mKeys[c.modifier] = true;
    Dispatch(WINEVENT_KEYDOWN, c.key);
    // An empty call name skips the platform check and leaves only the consumption check.
    if (c.platformCall[0] != '\0') {
        EXPECT_EQ(mPlatform->Count(c.platformCall), 1);
    }
    EXPECT_EQ(mTree.CallsStartingWith("KeyDown").empty(), c.consumed);

    // With the debug keys off every key reaches the widgets and nothing else happens.
    mPlatform->mCalls.clear();
    mTree.mCalls.clear();
    // Turning the debug keys off makes every key an ordinary one, so each case must then yield
    // exactly one KeyDown and no platform call.
    mApp->mDebugKeysEnabled = false;
    Dispatch(WINEVENT_KEYDOWN, c.key);
    EXPECT_EQ(mTree.CallsStartingWith("KeyDown").size(), 1u);
    if (c.platformCall[0] != '\0') {
        EXPECT_EQ(mPlatform->Count(c.platformCall), 0);
    }
}

// With debug keys on, F8, F9 and F11 with or without Shift or Control are swallowed, while F3 and
// a letter pass through. Shift turns F11's screenshot into a program-info dump.
INSTANTIATE_TEST_SUITE_P(
    Keys, DebugKeysTest,
    ::testing::Values(DebugKeyCase{"F8", 119, 0, "ShowMemoryUsage", true}, DebugKeyCase{"F9", 120, 0, "", true},
                      DebugKeyCase{"F11", 122, 0, "TakeScreenshot", true},
                      DebugKeyCase{"ShiftF11", 122, KEYCODE_SHIFT, "DumpProgramInfo", true},
                      DebugKeyCase{"ControlF11", 122, KEYCODE_CONTROL, "", true}, DebugKeyCase{"F3", 114, 0, "", false},
                      DebugKeyCase{"Letter", 'A', 0, "", false}),
    [](const ::testing::TestParamInfo<DebugKeyCase>& info) { return std::string(info.param.name); });

TEST_F(LoopFixture, ControlF11WritesTheImageMemoryReport) {
    // The report goes to the working directory: a scratch one, shared with no other test.
    char oldDir[4096];
    // The old directory is saved so it can be restored; chdir changes it for the whole process.
    ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
    char scratch[] = "/tmp/controlf11-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    ASSERT_EQ(chdir(scratch), 0);
    mApp->mDebugKeysEnabled = true;
    mTree.mKeys[KEYCODE_CONTROL] = true;
    Dispatch(WINEVENT_KEYDOWN, 122);
    // Zero-filled, so if the report is never written the final prefix check fails on an empty
    // line.
    char line[64] = {};
    if (std::FILE* report = std::fopen("_pal.txt", "r")) {
        EXPECT_NE(std::fgets(line, sizeof line, report), nullptr);
        std::fclose(report);
        std::remove("_pal.txt");
    }
    // The directory is restored and the folder removed before the last check, so a failing check
    // does not leave them behind.
    EXPECT_EQ(chdir(oldDir), 0);
    rmdir(scratch);
    // An rfind at position 0 returning 0 means the line starts with "Pal Mem: ".
    EXPECT_EQ(std::string(line).rfind("Pal Mem: ", 0), 0u) << line;
}

TEST_F(LoopFixture, ShiftF8SwitchesThreeDAndSaysSo) {
    mApp->mDebugKeysEnabled = true;
    mTree.mKeys[KEYCODE_SHIFT] = true;
    // With Shift held, F8 opens exactly one message box and is kept from the widgets.
    Dispatch(WINEVENT_KEYDOWN, 119);
    ASSERT_EQ(mPlatform->mMessageBoxes.size(), 1u);
    EXPECT_EQ(mPlatform->mMessageBoxes[0].mCaption, "Mode Switch");
    // The interim screen-mode code has no display, so 3D stays off.
    EXPECT_EQ(mPlatform->mMessageBoxes[0].mText, "3D-Mode: OFF");
    EXPECT_TRUE(mTree.CallsStartingWith("KeyDown").empty());
}

struct WheelCase {
    // The raw wheel parameter, and the notch count the widgets should receive.
    int param;
    int delta;
};

class WheelTest : public LoopFixture, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, WheelReachesWidgetsInNotches) {
    Dispatch(WINEVENT_MOUSEWHEEL, GetParam().param);
    EXPECT_EQ(mTree.mCalls, std::vector<std::string>{StrFormat("MouseWheel %d", GetParam().delta)});
}

// One notch is 120, and division truncates toward zero, so -60 gives 0 and 360 gives 3. 24000
// gives 200 notches, which wraps in a signed char to 200 - 256 = -56.
INSTANTIATE_TEST_SUITE_P(Notches, WheelTest,
                         ::testing::Values(WheelCase{120, 1}, WheelCase{-120, -1}, WheelCase{360, 3}, WheelCase{-60, 0},
                                           // Kept to a signed char, as the widgets take it.
                                           WheelCase{120 * 200, -56}));

TEST_F(LoopFixture, CharactersArriveAsSignedChars) {
    Dispatch(WINEVENT_CHAR, 'a');
    // 0xE9 is 233, which as a signed char is 233 - 256 = -23.
    Dispatch(WINEVENT_CHAR, 0xE9);
    EXPECT_EQ(mTree.mCalls, (std::vector<std::string>{"KeyChar 97", "KeyChar -23"}));
}

TEST_F(LoopFixture, ColourAndDisplayChangesRepaintEverything) {
    // A display change makes the widgets refresh their system colours first, then marks everything
    // for repainting.
    Dispatch(WINEVENT_DISPLAYCHANGE, 0);
    EXPECT_EQ(mTree.mCalls, (std::vector<std::string>{"SysColorChangedAll", "MarkAllDirty"}));
}

TEST_F(LoopFixture, WindowMovesAreHandledOnlyInAWindow) {
    // The first move comes in the fixture's default state and is the only one counted; after
    // mPhysWindowed is cleared, the second has no effect.
    Dispatch(WINEVENT_WINDOWMOVED, 0);
    mApp->mPhysWindowed = false;
    Dispatch(WINEVENT_WINDOWMOVED, 0);
    EXPECT_EQ(mPlatform->Count("HandleWindowMove"), 1);
}

TEST_F(LoopFixture, CloseShutsDownAndNothingElseReachesTheWidgets) {
    mApp->HandleWinEvent(WINEVENT_CLOSE, 0, 0, 0, nullptr);
    // Queued after a close, the button event is dropped, and the close itself never reaches the
    // widgets.
    mApp->HandleWinEvent(WINEVENT_LBUTTONDOWN, 0, 1, 1, nullptr);
    mApp->ProcessDeferredMessages(false);
    EXPECT_TRUE(mApp->mUserClosed);
    EXPECT_TRUE(mApp->mShutdown);
    EXPECT_TRUE(mTree.mCalls.empty());
}

// Focus: mActive follows the focus event, mMinimized the app-active event.
class FocusTest : public LoopFixture {
protected:
    // Each focus test starts with the window focused and with empty call logs and a zero focus
    // counter, so checks count only what the test itself causes.
    void SetUp() override {
        LoopFixture::SetUp();
        Dispatch(WINEVENT_INPUTFOCUS, 1);
        mTree.mCalls.clear();
        mPlatform->mCalls.clear();
        mApp->mGotFocusCalls = 0;
    }
};

TEST_F(FocusTest, GainingFocusNotifiesOnce) {
    EXPECT_TRUE(mApp->mHasFocus);
    // A focus gain while already focused makes no got-focus call and leaves nothing muted.
    Dispatch(WINEVENT_INPUTFOCUS, 1);
    EXPECT_EQ(mApp->mGotFocusCalls, 0);
    EXPECT_EQ(mApp->mMuteCount, 0);
}

TEST_F(FocusTest, LosingFocusMutesAndReleasesTheMouse) {
    mApp->mWidgetManager->mCaptureWidget = &mTree;
    mApp->mWidgetManager->mHeldButtons = WidgetManager::kLeftButton;
    // Losing focus with the left button held: the widgets hear LostFocus, then a left release at
    // (0, 0), and the platform's capture is released.
    Dispatch(WINEVENT_INPUTFOCUS, 0);
    EXPECT_FALSE(mApp->mHasFocus);
    EXPECT_EQ(mApp->mLostFocusCalls, 1);
    EXPECT_EQ(mApp->mAutoMuteCount, 1);
    // The held button is released on the widget that holds it.
    EXPECT_EQ(mTree.mCalls, (std::vector<std::string>{"LostFocus", "MouseUp 0 0 1"}));
    EXPECT_TRUE(mPlatform->WasCalled("ReleaseCapture"));

    Dispatch(WINEVENT_INPUTFOCUS, 1);
    EXPECT_TRUE(mApp->mHasFocus);
    EXPECT_EQ(mApp->mGotFocusCalls, 1);
    // Regaining focus makes one got-focus call and lifts the automatic mute, bringing the count
    // back to 0.
    EXPECT_EQ(mApp->mMuteCount, 0);
}

TEST_F(FocusTest, MinimisingMutesTwiceAndRestoringUndoesBoth) {
    // Minimising the active window: one app-active event, no focus event.
    Dispatch(WINEVENT_APPACTIVE, 0);
    EXPECT_TRUE(mApp->mMinimized);
    EXPECT_FALSE(mApp->mHasFocus);
    // One app-active event both loses focus and minimises, and each of these adds its own mute,
    // giving 2. Lost focus is still reported only once.
    EXPECT_EQ(mApp->mMuteCount, 2);
    EXPECT_EQ(mApp->mAutoMuteCount, 2);
    EXPECT_EQ(mApp->mLostFocusCalls, 1);
    EXPECT_EQ(mTree.CallsStartingWith("LostFocus").size(), 1u);

    Dispatch(WINEVENT_APPACTIVE, 1);
    EXPECT_FALSE(mApp->mMinimized);
    EXPECT_TRUE(mApp->mHasFocus);
    EXPECT_EQ(mApp->mMuteCount, 0);
    EXPECT_EQ(mApp->mAutoMuteCount, 0);
    EXPECT_EQ(mApp->mGotFocusCalls, 1);
    // Restoring lifts both mutes, gives focus back with a single got-focus call and repaints once.
    EXPECT_EQ(mTree.CallsStartingWith("MarkAllDirty").size(), 1u);
}

TEST_F(FocusTest, NoAutomaticMutesWhenTurnedOff) {
    // With muting on focus loss off, minimising mutes nothing but focus loss is still reported.
    mApp->mMuteOnLostFocus = false;
    Dispatch(WINEVENT_APPACTIVE, 0);
    EXPECT_EQ(mApp->mMuteCount, 0);
    EXPECT_EQ(mApp->mLostFocusCalls, 1);
}

TEST_F(FocusTest, FocusInFullScreenRepaints) {
    mApp->mPhysWindowed = false;
    // Unlike the windowed case, a focus event in full screen repaints even though the window
    // already had focus.
    Dispatch(WINEVENT_INPUTFOCUS, 1);
    EXPECT_EQ(mTree.mCalls, std::vector<std::string>{"MarkAllDirty"});
}

TEST_F(FocusTest, FocusAndMinimisingAreIgnoredAfterShutDown) {
    // After shutdown, neither the minimise nor the focus loss has any effect, whether dispatched
    // or queued and then processed.
    mApp->Shutdown();
    Dispatch(WINEVENT_APPACTIVE, 0);
    mApp->HandleWinEvent(WINEVENT_INPUTFOCUS, 0, 0, 0, nullptr);
    mApp->ProcessDeferredMessages(false);
    EXPECT_FALSE(mApp->mMinimized);
    EXPECT_TRUE(mApp->mHasFocus);
}

TEST_F(LoopFixture, AnotherCopyBringsThisOneForward) {
    mPlatform->mIsMinimized = true;
    // Between them, the notifications with first arguments 0 and 1 make exactly these two platform
    // calls, in this order, while the platform reports the window minimised.
    mApp->HandleNotifyGameMessage(0, 0);
    mApp->HandleNotifyGameMessage(1, 0);
    EXPECT_EQ(mPlatform->mCalls, (std::vector<std::string>{"ShowWindow 9", "BringToFront"}));
}

TEST_F(LoopFixture, SecondCopyGivesWayToTheFirst) {
    mApp->mOnlyOneInstance = false;
    mApp->HandleGameAlreadyRunning();
    EXPECT_FALSE(mApp->mShutdown);
    mApp->mOnlyOneInstance = true;
    // EXPECT_EXIT runs the call in a child process, which must exit with code 0 after writing a
    // message that matches the pattern to standard error.
    EXPECT_EXIT(mApp->HandleGameAlreadyRunning(), ::testing::ExitedWithCode(0),
                "The game is already running on the data folder");
}

TEST_F(LoopFixture, AltKeysTheApplicationUses) {
    // Key 13 and 'r' in either case are Alt keys the application uses; 'x' is not.
    EXPECT_TRUE(mApp->IsAltKeyUsed(13));
    EXPECT_TRUE(mApp->IsAltKeyUsed('r'));
    EXPECT_TRUE(mApp->IsAltKeyUsed('R'));
    EXPECT_FALSE(mApp->IsAltKeyUsed('x'));
}

TEST_F(LoopFixture, BrowserHandOffFailsOnThisPlatformAndCanBeRetried) {
    // A failed hand-off does not block a second attempt, which fails the same way.
    EXPECT_FALSE(mApp->OpenURL("http://example.invalid/", true));
    EXPECT_FALSE(mApp->OpenURL("http://example.invalid/", true));
    // Reporting success shuts the application down.
    mApp->URLOpenSucceeded("http://example.invalid/");
    EXPECT_TRUE(mApp->mShutdown);
}

TEST_F(LoopFixture, TitleAndClipboardGoThroughThePlatform) {
    mApp->SetWindowTitle("Kitchen");
    EXPECT_EQ(mApp->mWindowTitle, "Kitchen");
    EXPECT_TRUE(mPlatform->WasCalled("SetWindowTitle Kitchen"));
    mApp->CopyToClipboard("soup");
    EXPECT_EQ(mApp->GetClipboard(), "soup");
}

TEST_F(LoopFixture, CrashInformationText) {
    mApp->mProductName = "Diner";
    mApp->mProductVersion = "1.2";
    mApp->mPrimaryThreadId = 0x2A;
    mApp->mIsWindowed = false;
    // The scripted clock moves on by 3723999 ms, yet the text shows 01:02:03, so the 999 ms are
    // dropped rather than rounded up. The thread id 0x2A prints as bare upper-case hex, a
    // non-windowed app shows "Fullscreen: Yes", and every line ends in CRLF.
    ScriptedClock::sNow += (1 * 3600 + 2 * 60 + 3) * 1000 + 999;
    EXPECT_EQ(mApp->GetGameSEHInfo(), "Product: Diner\r\nVersion: 1.2\r\nTime Loaded: 01:02:03\r\nFullscreen: Yes\r\n"
                                      "Primary ThreadId: 2A\r\n");
    EXPECT_EQ(mApp->NotifyCrashHook(), "");
}

TEST_F(LoopFixture, CrashReactionHidesTheWindowAndStopsInput) {
    // A crash marks the app as crashed and hides the window with ShowWindow 0; the earlier test
    // shows input is then ignored.
    mApp->SEHOccured();
    EXPECT_TRUE(mApp->mCrashed);
    EXPECT_TRUE(mPlatform->WasCalled("ShowWindow 0"));
}

} // namespace
} // namespace test
} // namespace Tolo
