// Running out of memory during a run, on the main thread or the loading thread, ends it as
// every fatal error does: the fatal-error box, then the fatal exit status, never an abort;
// and the process ends only once the loading thread has stopped.
#include "AppTestSupport.h"

#include "app/RunApplication.h"
#include "resources/ResourceManager.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <thread>

using namespace Tolo;
using namespace Tolo::testing;

namespace {

// Where the run fails.
enum class FailsIn {
    InitHook,      // the start's hook, where the game reads its players' files
    Update,        // the first frame's update
    LoadingThread, // the loading thread, while the main loop runs
    // the loading thread, once the main thread has begun to shut down and waits for it
    LoadingThreadDuringShutdown,
};

// Waits on the loading thread until the main thread has begun its shut-down.
void WaitForShutdown(TestGameApp& app) {
    while (!app.mShutdown)
        std::this_thread::yield();
}

class FailingApp : public TestGameApp {
public:
    FailingApp(FailsIn where, std::function<void()> fail) : mWhere(where), mFail(std::move(fail)) {
        if (where == FailsIn::Update)
            mUpdateHook = [this](TestGameApp&) { mFail(); };
        if (where == FailsIn::LoadingThread)
            mLoadingProc = [this](TestGameApp&) { mFail(); };
        if (where == FailsIn::LoadingThreadDuringShutdown) {
            mUpdateHook = [](TestGameApp& app) { app.Shutdown(); };
            mLoadingProc = [this](TestGameApp& app) {
                WaitForShutdown(app);
                mFail();
            };
        }
    }
    void InitHook() override {
        TestGameApp::InitHook();
        if (mWhere == FailsIn::InitHook)
            mFail();
    }

private:
    FailsIn mWhere;
    std::function<void()> mFail;
};

void RunOutOfMemory() { throw std::bad_alloc(); }

constexpr const char* kOutOfMemory =
    "Fatal error: out of memory.*FATAL ERROR\\] The game ran out of memory and has to stop\\.";

} // namespace

using RunApplicationDeathTest = AppTest;

TEST_F(RunApplicationDeathTest, RunningOutOfMemoryEndsThroughTheFatalErrorBoxWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* mName;
        FailsIn mWhere;
        std::function<void()> mFail;
        const char* mOutput;
    };
    const Case cases[] = {
        {"in the start's hook", FailsIn::InitHook, RunOutOfMemory, kOutOfMemory},
        {"in a frame's update", FailsIn::Update, RunOutOfMemory, kOutOfMemory},
        {"on the loading thread", FailsIn::LoadingThread, RunOutOfMemory, kOutOfMemory},
        {"on the loading thread during the shut-down", FailsIn::LoadingThreadDuringShutdown, RunOutOfMemory,
         kOutOfMemory},
        {"another failure on the loading thread", FailsIn::LoadingThread,
         [] { throw std::runtime_error("the disk went away"); },
         "Fatal error: the disk went away.*FATAL ERROR\\] .*the disk went away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EXIT(
            {
                FailingApp app(c.mWhere, c.mFail);
                RunApplication(app);
            },
            ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode), c.mOutput);
    }
}

// An exit asked for on either thread ends the process only once the loading thread has
// stopped, and one asked for on the loading thread shows the error it stored first.
TEST_F(RunApplicationDeathTest, AnExitEndsTheProcessOnlyAfterTheLoadingThreadHasStopped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* mName;
        std::function<void(TestGameApp&)> mUpdate;
        std::function<void(TestGameApp&)> mLoading;
        int mStatus;
        const char* mOutput;
    };
    const Case cases[] = {
        {"asked for on the main thread while the loading thread runs", [](TestGameApp& app) { app.DoExit(0); },
         [](TestGameApp& app) {
             WaitForShutdown(app);
             std::fputs("the loading thread stopped\n", stderr);
         },
         0, "the loading thread stopped"},
        {"asked for on the loading thread after a resource error", nullptr,
         [](TestGameApp& app) {
             app.mResourceManager->Fail("Failed to load image: images/missing.png");
             app.ShowResourceError(true);
         },
         ToloAppBase::kFatalExitCode, "FATAL ERROR\\] Failed to load image: images/missing\\.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EXIT(
            {
                TestGameApp app;
                app.mUpdateHook = c.mUpdate;
                app.mLoadingProc = c.mLoading;
                RunApplication(app);
                std::exit(99);
            },
            ::testing::ExitedWithCode(c.mStatus), c.mOutput);
    }
}
