/*
 * Checks the application's start-up and shut-down against the test doubles. It covers the order of
 * Init's steps and what they leave set, Shutdown running only once, the fall-backs when the
 * scripted InitDisplay answers with a failure, the fatal ends that exit with status one, the
 * release order in the destructor, and the question about keeping 3D at exit. Each test builds its
 * app through MakeApp and primes the platform's result list or flags before Init. It then reads
 * the call log, live through Platform() or, once the app is gone, through LastCalls,
 * LastMessageBoxes and LastDisplay3D.
 */
#include "AppTestSupport.h"

#include "core/MTRand.h"
#include "core/ToloRegistry.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::testing;

namespace {

// Name prefixes for CallsAmong; because it matches by prefix, "ManagerSize" also picks
// "ManagerSize 800 600" and "InitDisplay" picks "InitDisplay 0".
const std::vector<std::string> kInitSteps = {
    "AppInit",      "DoParseCmdLine",   "ChangeDirHook",        "InitPropertiesHook",
    "AutoDemoHook", "ReadFromRegistry", "PreDisplayHook",       "ManagerSize",
    "InitDisplay",  "FinishInitWindow", "CreateMusicInterface", "InitHook"};

// Results of the platform's InitDisplay.
constexpr int kOk = 0;
// Only the codes the table and death tests feed in are named; once a test's list runs out,
// TablePlatform answers 0.
constexpr int kCreateFail = 2;
constexpr int kExclusiveFail = 4;
constexpr int kDisplayChangeFail = 5;
constexpr int kInvalidColorDepth = 6;
constexpr int k3DInitFail = 7;

} // namespace

TEST_F(AppTest, InitRunsItsStepsInOrder) {
    TestGameApp& app = MakeApp();
    app.Init();

    // ManagerSize is logged from inside InitDisplay, so "800 600" shows the widget manager already
    // had the app's size when the display started.
    const std::vector<std::string> expected = {
        "AppInit",       "DoParseCmdLine",   "ChangeDirHook",        "InitPropertiesHook",
        "AutoDemoHook",  "ReadFromRegistry", "PreDisplayHook",       "ManagerSize 800 600",
        "InitDisplay 0", "FinishInitWindow", "CreateMusicInterface", "InitHook",
    };
    EXPECT_EQ(CallsAmong(kInitSteps), expected);
    // A first attempt that succeeds makes exactly one InitDisplay call, with full set-up.
    EXPECT_EQ(Platform().mInitDisplayArgs, std::vector<bool>{true});
    EXPECT_EQ(app.mPrimaryThreadId, static_cast<int>(Platform().GetCurrentThreadId()));
    EXPECT_TRUE(app.mSettingsRead);
    EXPECT_EQ(app.mWidgetManager->mMouseDestRect, TRect<int>(0, 0, 800, 600));
    EXPECT_EQ(app.mWidgetManager->mMouseSourceRect, TRect<int>(0, 0, 800, 600));

    // The run's seed is the clock at start-up.
    EXPECT_EQ(app.mTimeLoaded, 1000u);
    // SetUp puts the scripted clock at 1000, so Init seeds with 1000 and the first Rand must equal
    // the first draw of a generator seeded the same way.
    MTRand reference(1000);
    EXPECT_EQ(static_cast<unsigned long>(Rand()), reference.Next());
}

// A line already marked parsed is not parsed again, yet Init still runs through to InitHook.
TEST_F(AppTest, CommandLineParsedBeforeInitIsNotParsedAgain) {
    TestGameApp& app = MakeApp();
    app.mCmdLineParsed = true;
    app.Init();
    EXPECT_FALSE(Platform().WasCalled("DoParseCmdLine"));
    EXPECT_TRUE(Platform().WasCalled("InitHook"));
}

TEST_F(AppTest, InitAndStartAfterShutdownOnlyRecordTheThread) {
    TestGameApp& app = MakeApp();
    app.Shutdown();
    // Cleared so that the empty-log check below sees only what Init and Start did.
    Platform().mCalls.clear();

    app.Init();
    EXPECT_EQ(app.mPrimaryThreadId, static_cast<int>(Platform().GetCurrentThreadId()));
    app.Start();
    // After Shutdown, Start makes no platform call and sets neither the in-start nor the
    // loading-thread flag.
    EXPECT_TRUE(Platform().mCalls.empty());
    EXPECT_FALSE(app.mInStart);
    EXPECT_FALSE(app.mLoadingThreadStarted);
}

TEST_F(AppTest, ShutdownRunsOnceInItsOrder) {
    TestGameApp& app = MakeApp();
    app.Init();
    Platform().mCalls.clear();

    app.Shutdown();
    // The second call does nothing; the hook count staying at 1 shows it.
    app.Shutdown();
    EXPECT_EQ(app.mShutdownHookRuns, 1);
    EXPECT_TRUE(app.mShutdown);
    EXPECT_TRUE(app.mExitToTop);
    // Settings were read in Init, so they are written back.
    EXPECT_EQ(CallsAmong({"ShutdownHook", "WriteToRegistry"}),
              (std::vector<std::string>{"ShutdownHook", "WriteToRegistry"}));
}

// Without Init, mSettingsRead stays unset, so Shutdown runs the hook but skips the settings write.
TEST_F(AppTest, ShutdownWithoutSettingsReadWritesNothing) {
    TestGameApp& app = MakeApp();
    app.Shutdown();
    EXPECT_EQ(app.mShutdownHookRuns, 1);
    EXPECT_EQ(app.mSettingsWrites, 0);
}

// The window-creation table: each row is the wanted mode, the 3D choice, and what the
// platform answers to each InitDisplay in turn.
struct MakeWindowCase {
    const char* mName;
    bool mWindowed;
    bool m3D;
    // Answers handed to InitDisplay in turn; every row has as many as its mExpectedInitDisplays.
    std::vector<int> mResults;
    size_t mExpectedInitDisplays;
    bool mExpectedWindowed;
    // The force flags record that a failure pushed the app out of the mode it asked for.
    bool mExpectedForceFullscreen;
    bool mExpectedForceWindowed;
    bool mExpected3D;
    // Set when the software retry dropped 3D.
    bool mExpected3DChanged;
};

class MakeWindowTable : public AppTest, public ::testing::WithParamInterface<MakeWindowCase> {};

// Every row must end in a working display with no message box, so each scripted list has to finish
// on a success.
TEST_P(MakeWindowTable, FallsBackAsTheResultAsks) {
    const MakeWindowCase& c = GetParam();
    TestGameApp& app = MakeApp();
    app.mIsWindowed = c.mWindowed;
    Platform().mDisplay3D = c.m3D;
    Platform().mDisplayResults.assign(c.mResults.begin(), c.mResults.end());

    app.Init();

    EXPECT_EQ(Platform().mInitDisplayArgs.size(), c.mExpectedInitDisplays);
    EXPECT_EQ(app.mIsWindowed, c.mExpectedWindowed);
    EXPECT_EQ(app.mForceFullscreen, c.mExpectedForceFullscreen);
    EXPECT_EQ(app.mForceWindowed, c.mExpectedForceWindowed);
    EXPECT_EQ(app.Is3DAccelerated(), c.mExpected3D);
    EXPECT_EQ(app.m3DChanged, c.mExpected3DChanged);
    EXPECT_TRUE(Platform().mMessageBoxes.empty());
}

// Rows by case: in full screen, an exclusive or display-change failure moves to a window and sets
// mForceWindowed. In a window, a bad color depth moves to full screen and sets mForceFullscreen.
// With 3D on, other failures retry in software and set m3DChanged, but a bad color depth still
// switches to full screen and keeps 3D.
INSTANTIATE_TEST_SUITE_P(
    Results, MakeWindowTable,
    ::testing::Values(
        MakeWindowCase{"WindowOk", true, false, {kOk}, 1, true, false, false, false, false},
        MakeWindowCase{"FullScreenOk", false, false, {kOk}, 1, false, false, false, false, false},
        MakeWindowCase{
            "ExclusiveFailGoesWindowed", false, false, {kExclusiveFail, kOk}, 2, true, false, true, false, false},
        MakeWindowCase{"DisplayChangeFailGoesWindowed",
                       false,
                       false,
                       {kDisplayChangeFail, kOk},
                       2,
                       true,
                       false,
                       true,
                       false,
                       false},
        MakeWindowCase{
            "ColorDepthGoesFullScreen", true, false, {kInvalidColorDepth, kOk}, 2, false, true, false, false, false},
        // Any other failure with 3D on is retried in software (without 3D it is fatal, below).
        MakeWindowCase{"3DInitFailRetriesSoftware", true, true, {k3DInitFail, kOk}, 2, true, false, false, false, true},
        MakeWindowCase{
            "OtherFailureIn3DRetriesSoftware", true, true, {kCreateFail, kOk}, 2, true, false, false, false, true},
        MakeWindowCase{"ColorDepthIn3DFullScreenRetry",
                       true,
                       true,
                       {kInvalidColorDepth, kOk},
                       2,
                       false,
                       true,
                       false,
                       true,
                       false}),
    [](const ::testing::TestParamInfo<MakeWindowCase>& info) { return std::string(info.param.mName); });

TEST_F(AppTest, SoftwareRetryAfter3DFailureAsksForADisplayWithoutFullSetUp) {
    TestGameApp& app = MakeApp();
    Platform().mDisplay3D = true;
    Platform().mDisplayResults = {k3DInitFail, kOk};
    app.Init();
    // The first call asks for full set-up and the software retry asks for none.
    EXPECT_EQ(Platform().mInitDisplayArgs, (std::vector<bool>{true, false}));
}

TEST_F(AppTest, SuccessfulWindowClearsHiddenStateAndQueuedEvents) {
    TestGameApp& app = MakeApp();
    app.mWindowHidden = true;
    app.mDeferredEvents.push_back(WinEvent());
    app.Init();
    // A working display clears the hidden flag, drops the events queued before it, and leaves the
    // app focused.
    EXPECT_FALSE(app.mWindowHidden);
    EXPECT_TRUE(app.mDeferredEvents.empty());
    EXPECT_TRUE(app.mHasFocus);
}

using AppDeathTest = AppTest;

TEST_F(AppDeathTest, ColorDepthFailingInBothModesEndsWithStatusOne) {
    // Window: bad depth -> full screen; full screen fails -> window again; bad depth again is fatal.
    const auto run = [&] {
        TestGameApp& app = MakeApp();
        Platform().mDisplayResults = {kInvalidColorDepth, kExclusiveFail, kInvalidColorDepth};
        app.Init();
    };
    // The fatal box reaches stderr through TablePlatform's MessageBoxA, which is what this regex
    // matches; the bracket and the dot are escaped for it.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "FATAL ERROR\\] Please set your desktop color depth to 16 bit\\.");
}

// With 3D off, a create failure has no fallback, and the message names the result code.
TEST_F(AppDeathTest, SoftwareDisplayFailureEndsWithStatusOne) {
    const auto run = [&] {
        TestGameApp& app = MakeApp();
        Platform().mDisplayResults = {kCreateFail};
        app.Init();
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "The display could not start: RESULT_DD_CREATE_FAIL");
}

// A failure of the software retry is fatal too; only the start of the message is matched.
TEST_F(AppDeathTest, SoftwareRetryFailingAfter3DEndsWithStatusOne) {
    const auto run = [&] {
        TestGameApp& app = MakeApp();
        Platform().mDisplay3D = true;
        Platform().mDisplayResults = {k3DInitFail, kCreateFail};
        app.Init();
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "The display could not start: ");
}

TEST_F(AppDeathTest, UnreadableManifestEndsWithStatusOne) {
    const auto run = [&] {
        TestGameApp& app = MakeApp();
        // Init succeeds here; only the manifest load afterwards fails.
        app.Init();
        // The test's working folder holds no manifest.
        app.LoadResourceManifest();
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "Resource file not found: properties/resources.xml");
}

TEST_F(AppDeathTest, UnreadableDemoEndsWithStatusOne) {
    const auto run = [&] {
        TestGameApp& app = MakeApp();
        // Demo playback set before Init makes Init look for the demo file, which the working
        // folder lacks.
        app.mPlayingDemoBuffer = true;
        app.Init();
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "Demo file not found: ");
}

TEST_F(AppTest, ChangeDirRunsOnce) {
    TestGameApp& app = MakeApp();
    // Both calls report success, but only the first reaches the hook.
    EXPECT_TRUE(app.DoChangeDir());
    EXPECT_TRUE(app.DoChangeDir());
    EXPECT_EQ(CallsAmong({"ChangeDirHook"}).size(), 1u);
}

TEST_F(AppTest, ConstructionSetsDefaults) {
    TestGameApp& app = MakeApp();
    EXPECT_EQ(gToloAppBase, &app);
    EXPECT_EQ(app.GetString("DIALOG_BUTTON_OK"), "OK");
    EXPECT_EQ(app.GetString("NEW_VERSION_BODY"),
              "There is an update available for this product.  Would you like to visit the web site to download "
              "it?");
    EXPECT_EQ(app.mDemoFileName, "toloapp.dmo");
    // Each of the 512 entries is its index capped at 255; for example, 300 gives 255.
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(app.mAdditiveClampTable[i], i < 255 ? i : 255) << i;
    // Destroying the app clears the global pointer set at construction.
    mApp.reset();
    EXPECT_EQ(gToloAppBase, nullptr);
}

TEST_F(AppTest, DestructorReleasesInItsOrder) {
    TestGameApp& app = MakeApp();
    app.Init();
    // A loading thread and an open dialog 7 give the destructor both a thread to join and a widget
    // to release.
    app.mLoadingProc = [](TestGameApp&) {};
    app.StartLoadingThread();
    app.DoDialog(7, true, "", "", "", 0);
    // Cleared so that the picked calls come only from the destructor.
    Platform().mCalls.clear();
    mApp.reset();

    // The loading thread is joined before anything it may use is freed, the shut-down hook's
    // deletions first among them.
    const std::vector<std::string> expected = {"WaitForThread", "ShutdownHook", "RemoveWidget 7", "DeleteDialog 7",
                                               "DestroyDisplay"};
    // Only these names are picked, keeping their order, so other calls may interleave freely.
    const std::set<std::string> names(expected.begin(), expected.end());
    std::vector<std::string> picked;
    // The platform dies with the app, so its log is read from the copy it left in LastCalls.
    for (const std::string& call : LastCalls()) {
        if (names.count(call) != 0)
            picked.push_back(call);
    }
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(gToloAppBase, nullptr);
}

// The question about keeping 3D at exit, with a settings store in a temporary file.
class Keep3DTest : public StoreAppTest {
protected:
    // An application whose 3D choice was switched on during the run.
    TestGameApp& AppThatSwitched3DOn() {
        TestGameApp& app = MakeApp();
        app.Init();
        // Turning 3D on after Init makes the choice at exit differ from the one at start.
        app.Set3DAcclerated(true, false);
        return app;
    }

    // Returns -1 when no Is3D value is stored; length 4 is the size of the int read into.
    int StoredIs3D() {
        uint32_t type = 0;
        uint32_t length = 4;
        int value = -1;
        if (!ToloRegistryRead("SOFTWARE\\Karvo Games\\FrittoRuza2", "Is3D", &type, reinterpret_cast<uint8_t*>(&value),
                              &length))
            return -1;
        return value;
    }
};

TEST_F(Keep3DTest, NoQuestionWhenTheChoiceDidNotChange) {
    TestGameApp& app = MakeApp();
    app.Init();
    // Setting the display's flag directly leaves the app's own choice unchanged, so nothing is
    // asked and nothing is stored.
    app.mDisplay->mIs3D = true;
    mApp.reset();
    EXPECT_TRUE(LastMessageBoxes().empty());
    EXPECT_EQ(StoredIs3D(), -1);
    // Still in 3D at exit: the platform gets to handle 3D problems.
    EXPECT_EQ(std::count(LastCalls().begin(), LastCalls().end(), "Handle3DProblems"), 1);
}

TEST_F(Keep3DTest, NoQuestionWhenTheSettingsAlreadyHoldTheChoice) {
    TestGameApp& app = AppThatSwitched3DOn();
    // Any stored value, here 0, makes the destructor store the new choice, 1, without asking.
    app.RegistryWriteInteger("Is3D", 0);
    mApp.reset();
    EXPECT_TRUE(LastMessageBoxes().empty());
    EXPECT_EQ(StoredIs3D(), 1);
}

TEST_F(Keep3DTest, YesKeeps3DAndStoresIt) {
    AppThatSwitched3DOn();
    // The confirmation box takes this scripted answer as yes: 3D is stored as 1, the display stays
    // in 3D and Handle3DProblems is not called.
    Platform().mMessageBoxAnswers = {6};
    mApp.reset();
    ASSERT_EQ(LastMessageBoxes().size(), 1u);
    EXPECT_EQ(LastMessageBoxes()[0].mCaption, "Karvo Hardware Acceleration Confirmation");
    EXPECT_EQ(LastMessageBoxes()[0].mFlags, 0x24u);
    EXPECT_EQ(StoredIs3D(), 1);
    EXPECT_TRUE(LastDisplay3D());
    EXPECT_EQ(std::count(LastCalls().begin(), LastCalls().end(), "Handle3DProblems"), 0);
}

TEST_F(Keep3DTest, NoTurns3DOffWithoutStoringIt) {
    AppThatSwitched3DOn();
    // This answer turns the display's 3D off and leaves nothing stored.
    Platform().mMessageBoxAnswers = {7};
    mApp.reset();
    EXPECT_EQ(LastMessageBoxes().size(), 1u);
    EXPECT_EQ(StoredIs3D(), -1);
    EXPECT_FALSE(LastDisplay3D());
    EXPECT_EQ(std::count(LastCalls().begin(), LastCalls().end(), "Handle3DProblems"), 0);
}

TEST_F(Keep3DTest, RecommendedDisplayStoresTheChoiceWithoutAsking) {
    AppThatSwitched3DOn();
    // A display that recommends 3D gets the choice stored with no box shown.
    Platform().mRecommends3D = true;
    mApp.reset();
    EXPECT_TRUE(LastMessageBoxes().empty());
    EXPECT_EQ(StoredIs3D(), 1);
}
