#include "HarnessApp.h"

#include "Dump.h"
#include "FxScene.h"
#include "HarnessBoard.h"
#include "HarnessDemo.h"
#include "HarnessFaults.h"
#include "HarnessRun.h"
#include "HarnessSound.h"
#include "HarnessPlatform.h"
#include "Screen16Display.h"
#include "PlayerServe.h"
#include "PlayerSettings.h"
#include "ScriptRunner.h"

#include "game/levels/ItemChooser.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "graphics/MemoryImage.h"
#include "graphics/OffscreenDisplay.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

// Without --ticks a script that never finishes still ends: after an hour of play.
constexpr int kDefaultLastTick = 360000;
constexpr std::uint32_t kOpaque = 0xFF000000;

} // namespace

HarnessApp::HarnessApp(const HarnessOptions& options, ScriptRunner* script) : mOptions(options), mScript(script) {
    for (const ShotRequest& shot : mOptions.mShots)
        mLastShotTick = std::max(mLastShotTick, shot.mTick);
    SetUpDemo(*this, mOptions.mRecord, mOptions.mReplay);
}

void HarnessApp::PreDisplayHook() {
    std::srand(kScriptedClockStart);
    MyApp::PreDisplayHook();
}

HarnessApp::~HarnessApp() {
    if (mFxScene != nullptr && mFxScene->mParent != nullptr)
        mWidgetManager->RemoveWidget(mFxScene.get());
}

void HarnessApp::InitPropertiesHook() {
    // The game's data files are read next; their error boxes take the script's answers.
    if (mScript != nullptr)
        mScript->RunLeadingAnswers(*this);
    MyApp::InitPropertiesHook();
}

void HarnessApp::InitHook() {
    MyApp::InitHook();
    // The players are loaded now; the first update comes after.
    ApplyPlayerSettings(*this, mOptions.mPlayer);
    if (mOptions.mCheats) {
        mDebugKeysEnabled = true;
        gCheatAllowed = true;
    }
    if (!mOptions.mLevel.empty()) {
        // The level stands in for the game's screens, as the effects scene does below: else
        // the loading screen's end would show the main menu and take the board away.
        if (!ReplaceLoadingScreen())
            return;
        StartLevel();
    }
    if (!mOptions.mFx)
        return;
    // The effects scene stands in for the game's screens.
    if (!ReplaceLoadingScreen())
        return;
    mFxScene = std::make_unique<FxScene>();
    mWidgetManager->AddWidget(mFxScene.get());
}

bool HarnessApp::ReplaceLoadingScreen() {
    // The loading screen goes before it starts the loading thread, and the thread's work is
    // done here instead, all of it: every group it loads (a board's pictures, the map's), the
    // small character pictures and the game's dialog skin. The loading then has finished, as
    // when the game shows a board, before the run's scene is made. A run with both a level and
    // the effects scene comes here twice and loads once.
    if (mLoaded)
        return true;
    KillWidgets();
    LoadingThreadProc();
    if (mShutdown) {
        // The resource error has been shown; the game cannot go on without its pictures.
        DoExit(kFatalExitCode);
        return false;
    }
    mLoadingThreadCompleted.store(true);
    // Recorded as the main loop records the thread's end, so that a replay, which loads here
    // too, finds the end in its demo and goes on.
    DemoRecordLoadingComplete();
    CheckLoadingThreadCompleted();
    return true;
}

void HarnessApp::ShutdownHook() {
    // Before the game's own shut-down, which writes files (and so adds to a demo).
    std::string demoError;
    if (!MarkRunEnd(*this, &demoError) && !mRunFailed) {
        mRunFailed = true;
        mFailure = demoError;
    }
    if (mFxScene != nullptr && mFxScene->mParent != nullptr)
        mWidgetManager->RemoveWidget(mFxScene.get());
    MyApp::ShutdownHook();
    if (mLoadedLevelData)
        CommonShutdown();
}

HarnessSoundManager* HarnessApp::GetSounds() { return dynamic_cast<HarnessSoundManager*>(mSoundManager); }

HarnessPlatform& HarnessApp::GetPlatform() { return *static_cast<HarnessPlatform*>(mPlatform); }

HarnessPlatform* HarnessApp::GetScriptedPlatform() { return dynamic_cast<HarnessPlatform*>(mPlatform); }

std::string HarnessApp::ResolvePath(const std::string& path) const { return AbsolutePath(mOptions.mStartFolder, path); }

Json HarnessApp::MakeDump() { return BuildDump(*this); }

void HarnessApp::UpdateFrames() {
    // The loading thread runs in real time; waited for here, it ends within the update after
    // it started whatever the machine's speed, so every run counts the same updates (and
    // draws the same random numbers) from there on, and a demo replays in step.
    while (mLoadingThreadStarted && !mLoadingThreadCompleted.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MyApp::UpdateFrames();
    if (!mShutdown)
        AfterUpdate();
}

void HarnessApp::AfterUpdate() {
    HarnessPlatform* platform = GetScriptedPlatform();
    // Nobody reads the platform's call log here; it would grow with every frame.
    if (platform != nullptr)
        platform->mCalls.clear();
    if (mRunFailed) {
        EndRun();
        return;
    }
    if (mOptions.mAutoserve == "perfect" && mBoard != nullptr && mBoard->mRunning)
        AutoServePerfect(*mBoard);
    if ((mOptions.mAutoserve == "player" || mOptions.mAutoserve == "paced") && mBoard != nullptr && mBoard->mRunning) {
        if (!mPlayer) {
            mPlayer = mOptions.mAutoserve == "paced" ? std::make_unique<PlayerServer>(mOptions.mSeed)
                                                     : std::make_unique<PlayerServer>();
            PlantFaults(mOptions.mFaults, *mBoard);
        }
        mPlayer->Update(*this, *mBoard);
    }
    const int tick = mUpdateCount;
    if (mLoadingThreadStartedAt < 0 && mLoadingThreadStarted)
        mLoadingThreadStartedAt = tick;
    for (const ShotRequest& shot : mOptions.mShots) {
        std::string error;
        if (shot.mTick == tick && !WriteShot(shot.mPath, &error)) {
            mRunFailed = true;
            mFailure = error;
            EndRun();
            return;
        }
    }
    if (mScript != nullptr) {
        mScript->Step(*this);
        if (mScript->Failed()) {
            mRunFailed = true;
            mFailure = mScript->FailureText();
            EndRun();
            return;
        }
    }
    const bool scriptDone = mScript == nullptr || mScript->Finished();
    // Without --ticks the run lasts until the script's last input has reached the game.
    const bool inputDelivered = platform != nullptr && !platform->HasPendingInput() && mDeferredEvents.empty();
    bool longEnough = inputDelivered;
    if (mOptions.mTicks > 0)
        longEnough = tick >= mOptions.mTicks;
    else if (mPlayingDemoBuffer)
        longEnough = ReplayReachedRunEnd(*this);
    else if (mOptions.mWindow)
        longEnough = false; // a person ends it, in the game
    if (scriptDone && tick >= mLastShotTick && longEnough) {
        EndRun();
        return;
    }
    const int lastTick = mOptions.mTicks > 0 ? mOptions.mTicks : kDefaultLastTick;
    if (tick >= lastTick) {
        mRunFailed = true;
        const std::string waiting =
            !scriptDone ? mScript->Waiting() : "the shot at update " + std::to_string(mLastShotTick) + " was due";
        mFailure = "the run ended after update " + std::to_string(tick) + " while " + waiting;
        EndRun();
    }
}

void HarnessApp::EndRun() {
    mRunEnded = true;
    mFinalDump = MakeDump();
    Shutdown();
}

bool HarnessApp::DrawDirtyStuff() {
    if (mOptions.mNoDraw && !mDrawingShot) {
        // As a frame with nothing to draw: the loop then waits out the update step.
        mLastDrawWasEmpty = true;
        mHasPendingDraw = false;
        return false;
    }
    return MyApp::DrawDirtyStuff();
}

bool HarnessApp::WriteShot(const std::string& path, std::string* error) {
    mDrawingShot = true;
    DrawDirtyStuff();
    mDrawingShot = false;
    auto* display = dynamic_cast<OffscreenDisplay*>(mDisplay);
    MemoryImage* screen = display != nullptr ? display->GetScreenMemoryImage() : nullptr;
    const std::uint32_t* bits = screen != nullptr ? screen->GetBits() : nullptr;
    // A 16-bit screen is read from its surface: its pixel words would be a stale copy.
    std::vector<std::uint32_t> words16;
    if (auto* display16 = dynamic_cast<Screen16Display*>(mDisplay)) {
        words16 = display16->ReadScreen();
        if (words16.size() == static_cast<size_t>(mWidth) * mHeight)
            bits = words16.data();
    }
    ImageLib::Image shot;
    if (bits == nullptr || !shot.Allocate(mWidth, mHeight)) {
        *error = "no screen to take a shot of";
        return false;
    }
    const size_t count = static_cast<size_t>(mWidth) * mHeight;
    // What the window shows has no transparency, whatever the screen image's alpha holds.
    for (size_t i = 0; i < count; ++i)
        shot.mBits[i] = bits[i] | kOpaque;
    // A script names its pictures' folder; it need not be made beforehand.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    if (!ImageLib::WritePNGImage(path, &shot)) {
        *error = "could not write the shot " + path;
        return false;
    }
    return true;
}

} // namespace Harness
} // namespace Tolo
