#include "LoopTestSupport.h"

#include "graphics/MemoryImage.h"
#include "graphics/OffscreenDisplay.h"

#include "app/DebugOverlay.h"

#include <algorithm>
#include <cstdlib>

namespace Tolo {
namespace test {
namespace {

// Steps the loop until it first sleeps (the loop is idle again) and returns the trace of
// updates and draws. The bound only stops a broken loop from spinning forever.
std::string RunUntilIdle(ToloAppBase& app, ProbeTree& tree) {
    tree.mTrace.clear();
    const size_t sleepsBefore = ScriptedClock::sSleeps.size();
    for (int step = 0; step < 1000 && ScriptedClock::sSleeps.size() == sleepsBefore; ++step)
        app.UpdateAppStep(nullptr);
    return tree.mTrace;
}

struct IdleCase {
    double owed;
    uint32_t elapsed;
    std::vector<uint32_t> sleeps;
};

class IdlePassTest : public LoopFixture, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdlePassTest, SleepsTheRestOfTheStepAndDrawsNothing) {
    const IdleCase& c = GetParam();
    mApp->ClearUpdateBacklog(false);
    mApp->mUpdateFTimeAcc = c.owed;
    mApp->mHasPendingDraw = false;
    ScriptedClock::sNow += c.elapsed;

    mApp->UpdateAppStep(nullptr);

    EXPECT_EQ(ScriptedClock::sSleeps, c.sleeps);
    EXPECT_EQ(mApp->mUpdateCount, 0);
    EXPECT_EQ(mTree.mTrace, "");
    EXPECT_FALSE(mPlatform->WasCalled("Redraw"));
    EXPECT_EQ(mApp->mUpdateAppState, 3);
}

// wait = int(10 - owed), truncated; nothing is slept below one millisecond.
INSTANTIATE_TEST_SUITE_P(Owed, IdlePassTest,
                         ::testing::Values(IdleCase{0.0, 0, {10}}, IdleCase{2.5, 4, {3}}, IdleCase{0.0, 9, {1}},
                                           IdleCase{9.5, 0, {}}));

TEST_F(LoopFixture, ProcessThatMustNotSleepReturnsFalseInstead) {
    mApp->ClearUpdateBacklog(false);
    mApp->mHasPendingDraw = false;
    mApp->mUpdateAppState = 1;

    EXPECT_FALSE(mApp->Process(false));
    EXPECT_TRUE(ScriptedClock::sSleeps.empty());
}

struct StallCase {
    bool loaded;
    std::string trace;
};

class StallTest : public LoopFixture, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallTest, OneSecondStallIsMadeUpByTwentyUpdates) {
    mApp->mLoaded = GetParam().loaded;
    mTree.mDirtyOnUpdate = true;
    std::vector<double> owedAtUpdate;
    mTree.mOnUpdate = [&]() { owedAtUpdate.push_back(mApp->mUpdateFTimeAcc); };
    mApp->ClearUpdateBacklog(false);
    mApp->mHasPendingDraw = false;
    ScriptedClock::sNow += 1000;

    EXPECT_EQ(RunUntilIdle(*mApp, mTree), GetParam().trace);

    // Owed time is capped at 200 ms and each update pays one 10 ms step of it.
    std::vector<double> expectedOwed;
    for (int owed = 200; owed > 0; owed -= 10)
        expectedOwed.push_back(owed);
    EXPECT_EQ(owedAtUpdate, expectedOwed);
    EXPECT_EQ(ScriptedClock::sSleeps, std::vector<uint32_t>{10});
    EXPECT_EQ(mPlatform->Count("Redraw"),
              static_cast<int>(std::count(GetParam().trace.begin(), GetParam().trace.end(), 'D')));
}

INSTANTIATE_TEST_SUITE_P(Loading, StallTest,
                         ::testing::Values(
                             // Once loaded, a draw is forced after every ten updates.
                             StallCase{true, "UUUUUUUUUUDUUUUUUUUUUD"},
                             // While loading there is no such limit: the draw waits for the backlog.
                             StallCase{false, "UUUUUUUUUUUUUUUUUUUUD"}));

struct PaceCase {
    bool is3D;
    bool paced;        // software frames wait for the display's too (the desktop window)
    std::string trace; // of the first 50 ms
    int draws;         // in one second
};

class FramePaceTest : public LoopFixture, public ::testing::WithParamInterface<PaceCase> {};

// Updates keep to 100 a second on either screen. The software screen draws after every
// update unless its frames are paced (the desktop window); the 3D screen, and a paced
// software one, present at most once per display frame (16 ms), so with updates 10 ms apart
// they draw after every second one.
TEST_P(FramePaceTest, UpdatesKeepTheirPaceWhileThe3DScreenDrawsOncePerDisplayFrame) {
    if (GetParam().is3D || GetParam().paced) {
        mApp->mDisplay = new OffscreenDisplay(mApp);
        mApp->mDisplay->mIs3D = GetParam().is3D;
        mApp->mDisplay->mMillisPerFrame = 16;
    }
    mApp->mPaceFramesToDisplay = GetParam().paced;
    mTree.mDirtyOnUpdate = true;
    mApp->mLoaded = true;
    mApp->ClearUpdateBacklog(false);
    mApp->mHasPendingDraw = false;
    mApp->mLastDrawTick = ScriptedClock::sNow;

    // Up to the sleep after the update at 1000 ms.
    std::string trace;
    while (ScriptedClock::sSleeps.size() < 101) {
        mApp->UpdateAppStep(nullptr);
        if (ScriptedClock::sNow <= kStartTime + 50)
            trace = mTree.mTrace;
    }

    EXPECT_EQ(trace, GetParam().trace);
    EXPECT_EQ(mTree.mUpdates, 100);
    EXPECT_EQ(std::count(mTree.mTrace.begin(), mTree.mTrace.end(), 'D'), GetParam().draws);
    EXPECT_EQ(mPlatform->Count("Redraw"), GetParam().draws);
    // Between updates the loop sleeps; it never waits for a frame by spinning.
    EXPECT_EQ(ScriptedClock::sSleeps, std::vector<uint32_t>(101, 10));
}

INSTANTIATE_TEST_SUITE_P(Screens, FramePaceTest,
                         ::testing::Values(PaceCase{false, false, "UDUDUDUDUD", 100},
                                           PaceCase{true, false, "UUDUUDU", 50}, PaceCase{false, true, "UUDUUDU", 50}));

TEST_F(LoopFixture, RelaxedBacklogIsNotMadeUpForOneSecond) {
    mTree.mDirtyOnUpdate = true;
    mApp->ClearUpdateBacklog(true);
    mApp->mHasPendingDraw = false;

    ScriptedClock::sNow += 500;
    EXPECT_EQ(RunUntilIdle(*mApp, mTree), "UD");
    EXPECT_EQ(mApp->mUpdateFTimeAcc, 0.0);

    // This stall uses up the rest of the relaxed second, so it is made up again.
    ScriptedClock::sNow += 600;
    EXPECT_EQ(RunUntilIdle(*mApp, mTree), "UUUUUUUUUUUUUUUUUUUUD");
    EXPECT_EQ(mApp->mRelaxUpdateBacklogMs, 0);
}

struct SafeDeleteCase {
    int queuedAt;
    int processedAt;
    bool deleted;
};

class SafeDeleteDepthTest : public LoopFixture, public ::testing::WithParamInterface<SafeDeleteCase> {};

TEST_P(SafeDeleteDepthTest, WidgetIsDeletedOnlyOnceItsLevelIsNoLongerRunning) {
    const SafeDeleteCase& c = GetParam();
    mApp->mUpdateAppDepth = c.queuedAt;
    mApp->SafeDeleteWidget(new DeletedWidgets::Token(0));
    mApp->mUpdateAppDepth = c.processedAt;
    mApp->ProcessSafeDeleteList();

    EXPECT_EQ(DeletedWidgets::sDeleted.size(), c.deleted ? 1u : 0u);
    EXPECT_EQ(mApp->mSafeDeleteList.size(), c.deleted ? 0u : 1u);
    // Back at the outermost level the widget still waiting goes too.
    mApp->mUpdateAppDepth = 0;
    mApp->ProcessSafeDeleteList();
}

INSTANTIATE_TEST_SUITE_P(Depths, SafeDeleteDepthTest,
                         ::testing::Values(SafeDeleteCase{2, 3, false}, SafeDeleteCase{2, 2, true},
                                           SafeDeleteCase{2, 1, true}, SafeDeleteCase{1, 2, false}));

// Widgets queued once the main loop has made its last pass (by the shut-down itself, or in an
// application whose loop never ran) go with the application, wherever they were queued.
TEST_F(LoopFixture, WidgetsStillQueuedAreDeletedWithTheApplication) {
    mApp->Shutdown();
    mApp->SafeDeleteWidget(new DeletedWidgets::Token(1));
    mApp->mUpdateAppDepth = 2;
    mApp->SafeDeleteWidget(new DeletedWidgets::Token(2));
    mApp->mUpdateAppDepth = 0;

    DeleteApp();

    EXPECT_EQ(DeletedWidgets::sDeleted, (std::vector<int>{1, 2}));
}

TEST_F(LoopFixture, NestedLoopLeavesTheOuterLevelsWidgetsAlone) {
    mApp->mUpdateFTimeAcc = 50.0;
    mApp->mLastTimeCheck = ScriptedClock::sNow;
    bool deletedDuringNestedLoop = true;
    int depthInNestedUpdate = 0;
    int updates = 0;
    mTree.mOnUpdate = [&]() {
        if (++updates == 1) {
            // A widget removed at the outer level, then a modal loop of its own.
            mApp->SafeDeleteWidget(new DeletedWidgets::Token(1));
            mApp->UpdateApp();
            deletedDuringNestedLoop = !DeletedWidgets::sDeleted.empty() && DeletedWidgets::sDeleted[0] == 1;
        } else {
            depthInNestedUpdate = mApp->mUpdateAppDepth;
            mApp->SafeDeleteWidget(new DeletedWidgets::Token(2));
        }
    };

    mApp->mUpdateAppState = 1;
    mApp->UpdateAppStep(nullptr);

    EXPECT_EQ(depthInNestedUpdate, 2);
    EXPECT_FALSE(deletedDuringNestedLoop);
    EXPECT_EQ(DeletedWidgets::sDeleted, (std::vector<int>{2, 1}));
    EXPECT_FALSE(DeletedWidgets::sRandAllowedInDelete);
    EXPECT_TRUE(MTRand::IsRandAllowed());
}

TEST_F(LoopFixture, UpdateAppStepUnwindsOnExitToTop) {
    bool updated = true;
    mApp->mExitToTop = true;
    EXPECT_FALSE(mApp->UpdateAppStep(&updated));
    EXPECT_FALSE(updated);
    EXPECT_FALSE(mApp->UpdateApp());
    EXPECT_EQ(mApp->mUpdateAppDepth, 0);
}

TEST_F(LoopFixture, QueuedEventsAreDispatchedOneStepEachBeforeTheDecision) {
    mApp->mLastTimeCheck = ScriptedClock::sNow;
    mPlatform->ScriptPass({{WINEVENT_KEYDOWN, 0, 0, 65}, {WINEVENT_KEYDOWN, 0, 0, 66}, {WINEVENT_KEYDOWN, 0, 0, 67}});

    mApp->UpdateAppStep(nullptr);
    EXPECT_EQ(mTree.CallsStartingWith("KeyDown"), std::vector<std::string>{"KeyDown 65"});
    EXPECT_EQ(mApp->mUpdateAppState, 0);
    mApp->UpdateAppStep(nullptr);
    EXPECT_EQ(mApp->mUpdateAppState, 0);
    EXPECT_TRUE(mTree.mTrace.empty());
    // The last event and the timing decision (here the first draw) share a step.
    mApp->UpdateAppStep(nullptr);
    EXPECT_EQ(mTree.CallsStartingWith("KeyDown").size(), 3u);
    // Nothing was dirty, so the draw drew nothing.
    EXPECT_EQ(mTree.mTrace, "");
    EXPECT_FALSE(mApp->mHasPendingDraw);
    EXPECT_EQ(mApp->mUpdateAppState, 3);
}

TEST_F(LoopFixture, AnEventThatShutsTheApplicationDownEndsItsUpdatesThoughTimeIsOwed) {
    mApp->ClearUpdateBacklog(false);
    ScriptedClock::sNow += 100;
    const int before = mApp->mUpdateCount;
    mPlatform->ScriptPass({{WINEVENT_CLOSE, 0, 0, 0}});

    mApp->UpdateAppStep(nullptr);
    ASSERT_TRUE(mApp->mShutdown);
    EXPECT_EQ(mApp->mUpdateCount, before);
    EXPECT_FALSE(mApp->DoUpdateFrames());
    EXPECT_EQ(mApp->mUpdateCount, before);
}

TEST_F(LoopFixture, DrawingBarsRandomNumbers) {
    mTree.mDirty = true;
    EXPECT_TRUE(mApp->DrawDirtyStuff());
    EXPECT_FALSE(mTree.mRandAllowedInDraw);
    EXPECT_TRUE(MTRand::IsRandAllowed());
}

TEST_F(LoopFixture, FrameIsPresentedAtLeastOncePerSecond) {
    mApp->mLastDrawTick = ScriptedClock::sNow;
    std::string presented;
    for (uint32_t at : {500u, 999u, 1000u, 1500u, 2001u}) {
        ScriptedClock::sNow = kStartTime + at;
        presented += mApp->DrawDirtyStuff() ? "P" : "-";
    }
    EXPECT_EQ(presented, "--P-P");
    EXPECT_FALSE(mApp->mLastDrawWasEmpty);
}

TEST_F(LoopFixture, AcceptedCursorImageIsPresentedOnce) {
    mApp->mLastDrawTick = ScriptedClock::sNow;
    mApp->mCursorPresentRequest = true;
    EXPECT_TRUE(mApp->DrawDirtyStuff());
    EXPECT_FALSE(mApp->mCursorPresentRequest);
    EXPECT_FALSE(mApp->DrawDirtyStuff());
}

TEST_F(LoopFixture, RedrawAllWhenDirtyRepaintsTheWholeScreen) {
    mApp->mRedrawAllWhenDirty = true;
    mTree.mDirty = true;
    mApp->DrawDirtyStuff();
    EXPECT_EQ(mTree.CallsStartingWith("MarkAllDirty").size(), 1u);
    EXPECT_EQ(mTree.mTrace, "D");

    // A present that is due with nothing drawn repaints everything first.
    mTree.mCalls.clear();
    mTree.mTrace.clear();
    ScriptedClock::sNow += 1000;
    EXPECT_TRUE(mApp->DrawDirtyStuff());
    EXPECT_EQ(mTree.CallsStartingWith("MarkAllDirty").size(), 1u);
    // The first draw found nothing dirty; the second repaints everything.
    EXPECT_EQ(mTree.mTrace, "D");
}

struct SpacingCase {
    bool loading;
    uint32_t drawMs;
    std::vector<uint32_t> presents; // times after the start
};

class PresentSpacingTest : public LoopFixture, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(PresentSpacingTest, PresentsWhileLoadingAreSpacedOut) {
    const SpacingCase& c = GetParam();
    mApp->mLoadingThreadStarted = c.loading;
    mPlatform->mRedrawMs = c.drawMs;
    // Something to draw every 5 ms.
    std::vector<uint32_t> presents;
    while (ScriptedClock::sNow < kStartTime + 200) {
        mTree.mDirty = true;
        const uint32_t before = ScriptedClock::sNow;
        if (mApp->DrawDirtyStuff())
            presents.push_back(before - kStartTime);
        ScriptedClock::sNow += 5;
    }
    EXPECT_EQ(presents, c.presents);
}

INSTANTIATE_TEST_SUITE_P(Loading, PresentSpacingTest,
                         ::testing::Values(
                             // max(drawing time, 15) + 35 ms between presents.
                             SpacingCase{true, 5, {0, 50, 100, 150}}, SpacingCase{true, 30, {0, 65, 130, 195}},
                             // Not loading: every call presents.
                             SpacingCase{false, 30, {0, 35, 70, 105, 140, 175}}));

struct YieldCase {
    bool pendingDraw;
    uint32_t drawMs;
    std::vector<uint32_t> sleeps;
};

class LoadingYieldTest : public LoopFixture, public ::testing::WithParamInterface<YieldCase> {};

TEST_P(LoadingYieldTest, MainThreadSleepsTwiceItsWorkMinusThriceItsSleep) {
    const YieldCase& c = GetParam();
    mApp->mYieldMainThread = true;
    mApp->mLoadingThreadStarted = true;
    mApp->ClearUpdateBacklog(false);
    mApp->mHasPendingDraw = c.pendingDraw;
    mTree.mDirty = true;
    mTree.mDrawMs = c.drawMs;
    mApp->mUpdateAppState = 1;

    mApp->UpdateAppStep(nullptr);
    EXPECT_EQ(ScriptedClock::sSleeps, c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(Passes, LoadingYieldTest,
                         ::testing::Values(YieldCase{true, 40, {80}}, YieldCase{true, 200, {250}},
                                           YieldCase{true, 0, {0}},
                                           // A sleeping pass: 2 * 10 - 3 * 10 < 0, no extra sleep.
                                           YieldCase{false, 0, {10}}));

TEST_F(LoopFixture, ProcessMustNotYieldWhenSleepingIsNotAllowed) {
    mApp->mYieldMainThread = true;
    mApp->mUpdateAppState = 1;
    mApp->ClearUpdateBacklog(false);
    mApp->mHasPendingDraw = true;
    EXPECT_FALSE(mApp->Process(false));
    EXPECT_TRUE(ScriptedClock::sSleeps.empty());
}

TEST_F(LoopFixture, LoadingCompletionIsNoticedAtTheNextUpdate) {
    mApp->mLoadingThreadCompleted = true;
    mApp->mYieldMainThread = true;

    EXPECT_TRUE(mApp->DoUpdateFrames());
    EXPECT_TRUE(mApp->DoUpdateFrames());
    EXPECT_EQ(mApp->mLoadingCompletions, 1);
    EXPECT_TRUE(mApp->mLoaded);
    EXPECT_FALSE(mApp->mYieldMainThread);
    EXPECT_EQ(mApp->mUpdateCount, 2);
}

TEST_F(LoopFixture, MinimisedApplicationUpdatesWithoutTheWidgets) {
    mApp->mMinimized = true;
    mApp->UpdateFrames();
    EXPECT_EQ(mApp->mUpdateCount, 1);
    EXPECT_EQ(mTree.mUpdates, 0);
}

TEST_F(LoopFixture, FailedPresentRebuildsTheDisplayAndThenOnlyRetriesPresenting) {
    mApp->mActive = true;
    mPlatform->mRedrawSucceeds = false;
    mTree.mDirty = true;
    EXPECT_TRUE(mApp->DrawDirtyStuff());
    EXPECT_TRUE(gIsFailing);
    // The screen image is forgotten before the display is made again.
    EXPECT_TRUE(mPlatform->WasCalled("ScreenImage none"));
    EXPECT_TRUE(mPlatform->WasCalled("InitDisplay"));

    mTree.mDirty = true;
    mTree.mTrace.clear();
    EXPECT_FALSE(mApp->DrawDirtyStuff());
    EXPECT_EQ(mTree.mTrace, "");
    EXPECT_TRUE(mApp->mLastDrawWasEmpty);

    mPlatform->mRedrawSucceeds = true;
    mApp->DrawDirtyStuff();
    EXPECT_FALSE(gIsFailing);
}

struct RetryCase {
    bool active;
    bool windowed;
    bool minimized;
    uint32_t sinceLastRetry;
    bool rebuilds;
};

class PresentRetryTest : public LoopFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(PresentRetryTest, DisplayIsRebuiltWhenActiveOrOncePerSecondInAWindow) {
    const RetryCase& c = GetParam();
    mPlatform->mRedrawSucceeds = false;
    // A first failure while active sets the retry tick.
    mApp->mActive = true;
    mApp->Redraw(nullptr);
    mPlatform->mCalls.clear();

    mApp->mActive = c.active;
    mApp->mPhysWindowed = c.windowed;
    mPlatform->mIsMinimized = c.minimized;
    ScriptedClock::sNow += c.sinceLastRetry;
    mApp->Redraw(nullptr);
    EXPECT_EQ(mPlatform->WasCalled("InitDisplay"), c.rebuilds);
}

INSTANTIATE_TEST_SUITE_P(Cases, PresentRetryTest,
                         ::testing::Values(RetryCase{true, true, false, 0, true},
                                           RetryCase{false, true, false, 1000, false},
                                           RetryCase{false, true, false, 1001, true},
                                           RetryCase{false, false, false, 5000, false},
                                           RetryCase{true, true, true, 0, false}));

TEST_F(LoopFixture, UnusableColourDepthInAWindowFallsBackToFullScreen) {
    mApp->mActive = true;
    mPlatform->mRedrawSucceeds = false;
    mPlatform->mInitDisplayResults = {6};
    mApp->Redraw(nullptr);
    EXPECT_EQ(mApp->mScreenModeSwitches, std::vector<bool>{false});
    EXPECT_TRUE(mApp->mForceFullscreen);
}

// Gives the application a display in 3D mode.
void Use3DDisplay(ToloAppBase& app) {
    app.mDisplay = new OffscreenDisplay(&app);
    app.mDisplay->mIs3D = true;
}

TEST_F(LoopFixture, ThreeDFailureWhilePresentingFallsBackToSoftware) {
    Use3DDisplay(*mApp);
    mApp->mActive = true;
    mPlatform->mRedrawSucceeds = false;
    mPlatform->mInitDisplayResults = {7, 0};
    mApp->Redraw(nullptr);

    EXPECT_FALSE(mApp->Is3DAccelerated());
    EXPECT_TRUE(mApp->m3DChanged);
    EXPECT_EQ(mPlatform->Count("InitDisplay 7") + mPlatform->Count("InitDisplay 0"), 2);
}

TEST_F(LoopFixture, DisplayThatCannotBeMadeEvenWithoutThreeDIsFatal) {
    EXPECT_EXIT(
        {
            Use3DDisplay(*mApp);
            mApp->mActive = true;
            mPlatform->mRedrawSucceeds = false;
            mPlatform->mInitDisplayResults.push_back(7);
            mPlatform->mInitDisplayResults.push_back(2);
            mApp->Redraw(nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

struct VSyncCase {
    bool waitForVSync;
    bool windowed;
    uint32_t sinceLastPresent;
    std::vector<uint32_t> sleeps;
};

class VSyncTest : public LoopFixture, public ::testing::WithParamInterface<VSyncCase> {};

TEST_P(VSyncTest, WindowedPresentsWaitForTheRestOfTheDisplayFrame) {
    mApp->mDisplay = new OffscreenDisplay(mApp);
    mApp->mDisplay->mMillisPerFrame = 16;
    mApp->mWaitForVSync = GetParam().waitForVSync;
    mApp->mPhysWindowed = GetParam().windowed;
    mApp->mLastDrawTick = ScriptedClock::sNow;
    ScriptedClock::sNow += GetParam().sinceLastPresent;
    mTree.mDirty = true;
    EXPECT_TRUE(mApp->DrawDirtyStuff());
    EXPECT_EQ(ScriptedClock::sSleeps, GetParam().sleeps);
}

INSTANTIATE_TEST_SUITE_P(Cases, VSyncTest,
                         ::testing::Values(VSyncCase{true, true, 5, {11}}, VSyncCase{true, true, 16, {}},
                                           VSyncCase{true, false, 5, {}}, VSyncCase{false, true, 5, {}}));

TEST_F(LoopFixture, ShutDownApplicationDoesNotPresent) {
    mApp->mShutdown = true;
    mApp->Redraw(nullptr);
    EXPECT_FALSE(mPlatform->WasCalled("Redraw"));
}

TEST_F(LoopFixture, FrameRateOverlayReadsTheFramesOfEachSecond) {
    std::vector<std::string> rendered;
    mPlatform->mFontTexts = &rendered;

    // F3 shows 0 at once, then once a second the frames drawn in it: 40 frames 25 ms apart,
    // then 10 frames 100 ms apart, then 7 frames 150 ms apart (7 in 1.05 s, 6.7 a second).
    mApp->mDebugKeysEnabled = true;
    Dispatch(WINEVENT_KEYDOWN, 114);
    mApp->DrawDirtyStuff();
    EXPECT_EQ(rendered, std::vector<std::string>{"FPS: 0"});
    const struct {
        int mFrames;
        uint32_t mApartMs;
    } seconds[] = {{40, 25}, {10, 100}, {7, 150}};
    for (const auto& second : seconds) {
        for (int frame = 0; frame < second.mFrames; ++frame) {
            ScriptedClock::sNow += second.mApartMs;
            mApp->DrawDirtyStuff();
        }
    }
    EXPECT_EQ(rendered, (std::vector<std::string>{"FPS: 0", "FPS: 40", "FPS: 10", "FPS: 7"}));
    rendered.clear();

    // Shift+F3 shows the mouse position instead, every frame.
    mTree.mKeys[16] = true;
    mApp->mWidgetManager->mLastMouseX = 12;
    mApp->mWidgetManager->mLastMouseY = 34;
    Dispatch(WINEVENT_KEYDOWN, 114);
    mApp->DrawDirtyStuff();
    mApp->DrawDirtyStuff();
    EXPECT_EQ(rendered, (std::vector<std::string>{"12,34", "12,34"}));
    ASSERT_NE(gFPSImage, nullptr);
    EXPECT_EQ(gFPSImage->mWidth, kFPSImageWidth);
    EXPECT_EQ(gFPSImage->mHeight, 20 + 4) << "the font's height and 4";
}

// An application that quits after a fixed number of updates.
class CountingApp : public ToloAppBase {
public:
    void UpdateFrames() override {
        ToloAppBase::UpdateFrames();
        if (mUpdateCount == kUpdates)
            Shutdown();
    }
    static constexpr int kUpdates = 1000;
};

TEST(MainLoopRunTest, ThousandUpdatesTakeTenScriptedSecondsAndExitCleanly) {
    EXPECT_EXIT(
        {
            ScriptedClock::Install(kStartTime);
            ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
            int code = 0;
            {
                CountingApp app;
                static_cast<ScriptedPlatform*>(app.mPlatform)
                    ->ScriptPass({{WINEVENT_MOUSEMOVE, 5, 5, 0}, {WINEVENT_TIMER, 0, 0, 100}});
                app.Init();
                const uint32_t started = ScriptedClock::sNow;
                app.Start();
                app.Shutdown();
                // One 10 ms step per update, slept while idle.
                if (app.mUpdateCount != CountingApp::kUpdates || ScriptedClock::sNow - started != 10000)
                    code = 2;
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace test
} // namespace Tolo
