#include "AppTestSupport.h"
#include "ThreadGate.h"

#include "resources/ResourceManager.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>

using namespace Tolo;
using namespace Tolo::testing;

TEST_F(AppTest, ProgressFollowsTheTaskCounts) {
    TestGameApp& app = MakeApp();
    struct Case {
        bool mStarted;
        int mTotal;
        int mDone;
        double mExpected;
    };
    const Case cases[] = {
        {false, 4, 2, 0.0}, // not started yet
        {true, 0, 0, 0.0},  // started, total not set yet
        {true, 0, 3, 0.0},  // counting before the total is known
        {true, 4, 0, 0.0},  {true, 4, 3, 0.75}, {true, 4, 4, 1.0}, {true, 4, 6, 1.0}, // never above 1
    };
    for (const Case& c : cases) {
        app.mLoadingThreadStarted = c.mStarted;
        app.mNumLoadingThreadTasks = c.mTotal;
        app.mCompletedLoadingThreadTasks = c.mDone;
        EXPECT_DOUBLE_EQ(app.GetLoadingThreadProgress(), c.mExpected)
            << c.mStarted << " " << c.mDone << "/" << c.mTotal;
    }
    app.mNumLoadingThreadTasks = 4;
    app.mCompletedLoadingThreadTasks = 1;
    app.mLoaded = true;
    EXPECT_DOUBLE_EQ(app.GetLoadingThreadProgress(), 1.0);
}

TEST_F(AppTest, LoadingThreadReportsProgressAndCompletesOnTheMainThread) {
    TestGameApp& app = MakeApp();
    app.Init();
    Gate halfDone;
    Gate goOn;
    app.mLoadingProc = [&](TestGameApp& self) {
        self.mNumLoadingThreadTasks = 4;
        self.mCompletedLoadingThreadTasks += 2;
        halfDone.Open();
        goOn.Wait();
        self.mCompletedLoadingThreadTasks += 2;
    };

    EXPECT_DOUBLE_EQ(app.GetLoadingThreadProgress(), 0.0);
    app.StartLoadingThread();
    EXPECT_TRUE(app.mYieldMainThread);
    halfDone.Wait();
    EXPECT_DOUBLE_EQ(app.GetLoadingThreadProgress(), 0.5);
    EXPECT_FALSE(app.CheckLoadingThreadCompleted());
    goOn.Open();
    app.WaitForLoadingThread();
    EXPECT_EQ(app.mLoadingThreadHandle, nullptr);

    // Completion is noticed once, on the main thread.
    EXPECT_FALSE(app.mLoaded);
    EXPECT_TRUE(app.CheckLoadingThreadCompleted());
    EXPECT_FALSE(app.CheckLoadingThreadCompleted());
    EXPECT_EQ(app.mLoadingCompletedCalls, 1);
    EXPECT_TRUE(app.mLoaded);
    EXPECT_FALSE(app.mYieldMainThread);
    EXPECT_DOUBLE_EQ(app.GetLoadingThreadProgress(), 1.0);
    EXPECT_EQ(CallsAmong({"SetThreadPriority"}),
              (std::vector<std::string>{"SetThreadPriority 3", "SetThreadPriority 2"}));
}

TEST_F(AppTest, LoadingThreadStartsOnlyOnce) {
    TestGameApp& app = MakeApp();
    app.Init();
    app.StartLoadingThread();
    app.StartLoadingThread();
    app.WaitForLoadingThread();
    app.StartLoadingThread();
    EXPECT_EQ(CallsAmong({"BeginThread"}).size(), 1u);
}

TEST_F(AppTest, ShutdownAndErrorFromTheLoadingThreadWaitForTheMainThread) {
    TestGameApp& app = MakeApp();
    app.Init();
    app.mResourceManager->Fail("Failed to load image: images/missing.png");
    app.mLoadingProc = [](TestGameApp& self) {
        self.ShowResourceError(false);
        self.Shutdown();
    };
    app.StartLoadingThread();
    app.WaitForLoadingThread();

    EXPECT_TRUE(app.mShutdownRequested);
    EXPECT_FALSE(app.mShutdown);
    EXPECT_EQ(app.mShutdownHookRuns, 0);
    EXPECT_TRUE(Platform().mMessageBoxes.empty());
    EXPECT_EQ(app.TakePendingErrorText(), "Failed to load image: images/missing.png");
    EXPECT_EQ(app.TakePendingErrorText(), "");
}

// The whole run as the program's entry drives it: the loading thread asks for the
// shut-down after its work, the main loop shows its error and performs it.
TEST_F(AppTest, MainLoopCarriesOutAShutdownAskedByTheLoadingThread) {
    TestGameApp& app = MakeApp();
    app.Init();
    app.mResourceManager->Fail("Failed to load sound: sounds/boom");
    app.mLoadingProc = [](TestGameApp& self) {
        self.mNumLoadingThreadTasks = 2;
        self.mCompletedLoadingThreadTasks += 2;
        self.ShowResourceError(false);
        self.mShutdownRequested = true;
    };
    const unsigned mainThread = Platform().GetCurrentThreadId();
    Platform().mCalls.clear();

    app.Start();

    EXPECT_TRUE(app.mShutdown);
    EXPECT_EQ(app.mShutdownHookRuns, 1);
    EXPECT_EQ(app.mShutdownHookThread, mainThread);
    ASSERT_EQ(Platform().mMessageBoxes.size(), 1u);
    EXPECT_EQ(Platform().mMessageBoxes[0].mText, "Failed to load sound: sounds/boom");
    EXPECT_EQ(Platform().mMessageBoxes[0].mCaption, "FATAL ERROR");
    EXPECT_EQ(app.mLoadingThreadHandle, nullptr);
    EXPECT_FALSE(app.mInStart);
}

// A font that fails on the loading thread queues its boxes for the main thread; when the
// failure ends the program, they must still be shown, before the resource error.
// Run in a child process: the run moves the framework's working folder and ends the
// application.
TEST_F(AppTest, FontBoxesQueuedByTheLoadingThreadShowBeforeARequestedShutdown) {
    const std::string folder = ::testing::TempDir() + StrFormat("fontbox_%d/", static_cast<int>(getpid()));
    std::filesystem::create_directories(folder + "fonts");
    std::ofstream(folder + "resources.xml") << "<?xml version=\"1.0\"?>\n<ResourceManifest>"
                                               "<Resources id=\"Fonts\"><Font path=\"fonts/broken.txt\" id=\"BROKEN\"/>"
                                               "</Resources></ResourceManifest>\n";
    // The second command names a layer that was never made.
    std::ofstream(folder + "fonts/broken.txt") << "CreateLayer Main;\nLayerSetImage Oops 'x.png';\n";

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeEnds[0]);
        gToloWorkingDir = folder;
        TestGameApp& app = MakeApp();
        app.Init();
        if (!app.mResourceManager->ParseResourcesFile("resources.xml"))
            _exit(2);
        app.mLoadingProc = [](TestGameApp& self) {
            if (!self.mResourceManager->LoadResources("Fonts"))
                self.ShowResourceError(false);
            self.Shutdown();
        };
        // The thread has queued the box and asked for the shut-down before the main loop runs
        // at all, so no frame update comes between the two.
        app.StartLoadingThread();
        app.WaitForLoadingThread();
        app.mAutoStartLoadingThread = false;
        app.Start();
        // The platform records only the boxes shown on the main thread.
        std::string report = app.mShutdown ? "shut down\n" : "running\n";
        for (const ScriptedPlatform::MessageBoxCall& box : Platform().mMessageBoxes)
            report += box.mCaption + "|" + box.mText + "\n";
        const bool written = write(pipeEnds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(written ? 0 : 3);
    }
    close(pipeEnds[1]);
    std::string report;
    char chunk[512];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof(chunk))) > 0;)
        report.append(chunk, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    // A layer parameter naming no layer reports two messages, each its own box.
    const auto fontBox = [&](const std::string& message) {
        return "FATAL ERROR|Font Descriptor Error in " + folder + "fonts/broken.txt\r\n" + message +
               " on Line 2:\r\n\r\nLayerSetImage Oops 'x.png'\n";
    };
    EXPECT_EQ(report, "shut down\n" + fontBox("Undefined Layer") + fontBox("Invalid Paramater Type") +
                          "FATAL ERROR|Failed to load font: fonts/broken.txt\n");
}

// What the loading thread queued to say what went wrong is shown however the program ends
// before a frame update could show it: the player closing the window, or a shut-down on the
// main thread, shows it as a shut-down the loading thread asked for does; so does a shut-down
// already under way when the thread fails, which the thread finds only once it has begun.
TEST_F(AppTest, BoxesQueuedByTheLoadingThreadShowBeforeAnyShutdown) {
    struct Case {
        const char* mName;
        bool mCloseWindow;     // else the main thread shuts down
        bool mFailsAtShutdown; // the thread fails only once the shut-down has begun
    };
    for (const Case& c : {Case{"window closed", true, false}, Case{"shut down on the main thread", false, false},
                          Case{"failed while the window closes", true, true},
                          Case{"failed while the main thread shuts down", false, true}}) {
        SCOPED_TRACE(c.mName);
        mApp.reset();
        TestGameApp& app = MakeApp();
        app.Init();
        app.mResourceManager->Fail("Failed to load font: fonts/broken.txt");
        const auto fail = [](TestGameApp& self) {
            self.PopupOnMainThread("Font Descriptor Error");
            self.ShowResourceError(false);
        };
        if (c.mFailsAtShutdown) {
            app.mLoadingProc = [fail](TestGameApp& self) {
                while (!self.mShutdown)
                    std::this_thread::yield();
                fail(self);
            };
        } else {
            app.mLoadingProc = fail;
            app.StartLoadingThread();
            app.WaitForLoadingThread();
        }
        Platform().mMessageBoxes.clear();

        if (c.mCloseWindow) {
            // The close is the first event the loop dispatches: no update runs before it.
            Platform().ScriptPass({WinEvent{WINEVENT_CLOSE, 0, 0, 0}});
            app.mAutoStartLoadingThread = c.mFailsAtShutdown;
            app.Start();
        } else {
            if (c.mFailsAtShutdown)
                app.StartLoadingThread();
            app.Shutdown();
        }

        EXPECT_TRUE(app.mShutdown);
        std::vector<std::string> shown;
        for (const ScriptedPlatform::MessageBoxCall& box : Platform().mMessageBoxes)
            shown.push_back(box.mCaption + "|" + box.mText);
        EXPECT_EQ(shown, (std::vector<std::string>{"FATAL ERROR|Font Descriptor Error",
                                                   "FATAL ERROR|Failed to load font: fonts/broken.txt"}));
    }
}

TEST_F(AppTest, EndStartWaitsForTheLoadingThreadBeforeWritingSettings) {
    TestGameApp& app = MakeApp();
    app.Init();
    app.mLoadingProc = [](TestGameApp& self) {
        // Still loading when the player closes the window; stops a little later.
        while (!self.mShutdown)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    Platform().ScriptPass({WinEvent{WINEVENT_CLOSE, 0, 0, 0}});
    Platform().mCalls.clear();

    app.Start();

    // The shut-down waits for the loading thread before its hook, then for the cursor thread.
    EXPECT_EQ(CallsAmong({"ShutdownHook", "WaitForThread", "PreTerminate", "WriteToRegistry"}),
              (std::vector<std::string>{"WaitForThread", "ShutdownHook", "WaitForThread", "WriteToRegistry",
                                        "PreTerminate", "WriteToRegistry"}));
    // The last write came after the loading thread had returned.
    EXPECT_TRUE(app.mLoadingDoneAtWrite);
}

TEST_F(AppTest, StartWithoutAutoStartLeavesTheLoadingThreadToTheGame) {
    TestGameApp& app = MakeApp();
    app.Init();
    app.mAutoStartLoadingThread = false;
    Platform().ScriptPass({WinEvent{WINEVENT_CLOSE, 0, 0, 0}});
    app.Start();
    EXPECT_FALSE(app.mLoadingThreadStarted);
    EXPECT_TRUE(app.mShutdown);
}

using LoadingThreadDeathTest = AppTest;

TEST_F(LoadingThreadDeathTest, AThreadThatCannotStartIsFatal) {
    const auto run = [&] {
        TestGameApp& app = MakeApp();
        app.Init();
        Platform().mRefuseThreads = true;
        app.StartLoadingThread();
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "Unable to start the loading thread\\.");
}

// A loading thread that ends the run while the main thread is already shutting down: what it
// queued, and what ended it, are shown before the process ends with the fatal status.
TEST_F(LoadingThreadDeathTest, WhatTheThreadQueuedIsShownWhenItEndsTheRunDuringAShutdown) {
    const struct {
        const char* mName;
        std::function<void(TestGameApp&)> mFail;
        const char* mSaid; // on stderr, in this order
    } cases[] = {
        {"a fatal box asked for on the thread",
         [](TestGameApp& self) { self.Popup("Failed to load image: images/missing.png", true); },
         "MessageBox \\[FATAL ERROR\\] Failed to load image: images/missing.png"},
        {"a resource error that ends the run",
         [](TestGameApp& self) {
             self.PopupOnMainThread("Font Descriptor Error");
             self.ShowResourceError(true);
         },
         "MessageBox \\[FATAL ERROR\\] Font Descriptor Error\n"
         "MessageBox \\[FATAL ERROR\\] Failed to load sound: sounds/boom"},
        {"an exception after a queued box",
         [](TestGameApp& self) {
             self.PopupOnMainThread("Font Descriptor Error");
             throw std::runtime_error("the loading broke");
         },
         "MessageBox \\[FATAL ERROR\\] Font Descriptor Error\n"
         "Fatal error: the loading broke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const auto run = [&] {
            TestGameApp& app = MakeApp();
            app.Init();
            app.mResourceManager->Fail("Failed to load sound: sounds/boom");
            app.mLoadingProc = [&c](TestGameApp& self) {
                while (!self.mShutdown)
                    std::this_thread::yield();
                c.mFail(self);
            };
            app.StartLoadingThread();
            app.Shutdown();
            std::exit(0);
        };
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), c.mSaid);
    }
}
