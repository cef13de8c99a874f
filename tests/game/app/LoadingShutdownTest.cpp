// The window closed while the resources load, as the program runs: the shut-down must wait
// for the loading thread before it deletes the resources and the dialog skin the thread
// loads into, and the run must end as a quit. The thread is held at one resource until the
// window has been closed, and a while longer, so a shut-down that did not wait would find it
// still loading. The test program also runs under the address and thread sanitizers.
#include "game/app/MyApp.h"
#include "game/app/RunGame.h"
#include "resources/ResourceManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace Tolo {
namespace {

namespace fs = std::filesystem;

// How long the held thread waits for the window to close at most, and how long it stays
// held after: time enough for a shut-down that does not wait to delete what it loads into.
constexpr auto kCloseDeadline = std::chrono::seconds(60);
constexpr auto kHeldAfterClose = std::chrono::milliseconds(300);
// A ceiling on the run should the close never come.
constexpr int kGiveUpUpdate = 20000;

// The resource manager of the program, holding the loading thread at its first resource.
class HeldResourceManager : public ResourceManager {
public:
    explicit HeldResourceManager(ToloAppBase* app) : ResourceManager(app), mOwner(app) {}

    // The held resource fails to load once it is let go, as a missing file fails.
    bool mFailHeld = false;

    bool LoadNextResource() override {
        if (!mOwner->IsMainThread() && !mHeldOnce) {
            mHeldOnce = true;
            mHeld.store(true);
            const auto deadline = std::chrono::steady_clock::now() + kCloseDeadline;
            while (!mOwner->mShutdown.load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(kHeldAfterClose);
            if (mFailHeld)
                return Fail("Failed to load image: images/held.png");
        }
        return ResourceManager::LoadNextResource();
    }

    std::atomic<bool> mHeld{false};

private:
    ToloAppBase* mOwner;
    // Only the loading thread reads and writes it.
    bool mHeldOnce = false;
};

// The game, its window closed as soon as the loading thread is held.
class ClosedWhileLoading : public MyApp {
public:
    ClosedWhileLoading() {
        mDefault3D = false;
        delete mResourceManager;
        mHeldManager = new HeldResourceManager(this);
        mResourceManager = mHeldManager;
    }

    void LoadingThreadProc() override {
        mThreadLoading.store(true);
        MyApp::LoadingThreadProc();
        mThreadLoading.store(false);
    }

    void UpdateFrames() override {
        MyApp::UpdateFrames();
        if (mShutdown)
            return;
        if (!mClosed && mHeldManager->mHeld.load()) {
            mClosed = true;
            // As the window's close button sends it.
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (++mUpdates >= kGiveUpUpdate)
            Shutdown();
    }

    void ShutdownHook() override {
        mLoadingAtShutdownHook = mThreadLoading.load();
        MyApp::ShutdownHook();
    }

    HeldResourceManager* mHeldManager = nullptr;
    std::atomic<bool> mThreadLoading{false};
    bool mClosed = false;
    bool mLoadingAtShutdownHook = false;
    int mUpdates = 0;
};

class LoadingShutdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDataHome = fs::path(::testing::TempDir()) / ("loadingshutdown_" + std::to_string(getpid()));
        fs::remove_all(mDataHome);
        setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
        ToloAppBase::SetPlatformFactory(nullptr); // the desktop platform, as the program has
    }
    void TearDown() override { fs::remove_all(mDataHome); }

    fs::path mDataHome;
};

TEST_F(LoadingShutdownTest, ClosingTheWindowWhileTheResourcesLoadWaitsForTheLoadingThread) {
    int status = -1;
    {
        ClosedWhileLoading game;
        game.mStartDir = fs::absolute(TOLO_CONTENT_DIR).string();
        status = RunGame(game);
        ASSERT_TRUE(game.mClosed) << "the loading thread was never held";
        EXPECT_LT(game.mUpdates, kGiveUpUpdate) << "the close did not end the run";
        EXPECT_FALSE(game.mLoadingAtShutdownHook) << "the resources went while the loading thread was loading";
        EXPECT_TRUE(game.mUserClosed);
        EXPECT_FALSE(game.mLoaded);
    }
    EXPECT_EQ(0, status);
}

// A resource that fails while the window closes still ends the run as failed, and says why in
// its box (which, answered at once, also goes to stderr).
TEST_F(LoadingShutdownTest, AResourceFailingWhileTheWindowClosesIsShownBeforeTheRunEnds) {
    int status = -1;
    testing::internal::CaptureStderr();
    {
        ClosedWhileLoading game;
        game.mHeldManager->mFailHeld = true;
        game.mStartDir = fs::absolute(TOLO_CONTENT_DIR).string();
        status = RunGame(game);
        EXPECT_TRUE(game.mClosed) << "the loading thread was never held";
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, status);
    EXPECT_NE(err.find("] Failed to load image: images/held.png"), std::string::npos) << err;
}

} // namespace
} // namespace Tolo
