// Record-then-replay runs of a small game with a live loading thread. The replay's loading
// thread ends at a chosen point of the main-loop pass that meets the recorded end of loading,
// or wherever the scheduler puts it; the replay has to match its recording every time.
#include "DemoTestSupport.h"
#include "ThreadGate.h"

#include "core/ToloRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace Tolo {
namespace test {
namespace {

using Tolo::testing::Gate;

// Where the replay's loading thread is let finish, relative to the pass at the update where
// the recording's loading ended.
enum class LoadingEnd {
    Uncontrolled,       // a nearly empty thread, done whenever the scheduler lets it
    BeforeFirstUpdate,  // long before the recorded end
    BeforeProcessDemo,  // in that pass's message loop, before the commands are played
    InsideProcessDemo,  // while an input recorded earlier at that update is played
    BetweenDemoAndHold, // after the loading command was played, before the update's hold
    AfterHold,          // after the update was held a few times for it
};

const char* Name(LoadingEnd end) {
    switch (end) {
    case LoadingEnd::Uncontrolled:
        return "uncontrolled";
    case LoadingEnd::BeforeFirstUpdate:
        return "before the first update";
    case LoadingEnd::BeforeProcessDemo:
        return "before the demo commands of the pass";
    case LoadingEnd::InsideProcessDemo:
        return "while a command of the pass is played";
    case LoadingEnd::BetweenDemoAndHold:
        return "between the demo commands and the hold";
    case LoadingEnd::AfterHold:
        return "after the hold";
    }
    return "?";
}

// The recording's loading thread ends in the message loop of the pass at this update, so its
// end is recorded after the input of that pass and before that update runs.
constexpr int kRecordedLoadUpdate = 60;
constexpr int kUpdates = 300;
// Loop steps a run may take besides those spent waiting for an ungated loading thread.
constexpr int kMaxSteps = 20000;
constexpr int kKeyAtRecordedLoad = 0x4C;
constexpr char kAppKey[] = "Tests\\DemoLoading";

// Everything a run may differ in besides the demo itself.
struct World {
    bool mRecord = true;
    uint32_t mClockStart = kStartTime;
    std::string mProbe; // contents of the probe file; empty: no file
    int mLevel = 0;     // settings value "Level"
    std::string mChef;  // settings value "Chef"
    std::string mClipboard;
    std::map<int, std::vector<WinEvent>> mInput;
    LoadingEnd mLoadingEnd = LoadingEnd::Uncontrolled;
};

struct RunResult {
    // What the game saw, each line with the update count it saw it at.
    std::vector<std::string> mLog;
    // Folds in the random numbers and the loaded state of every update.
    uint64_t mHash = 1469598103934665603ull;
    int mUpdates = 0;
    bool mFinished = false;
    // Where the controlled loading end actually came.
    int mReleaseUpdate = -1;
    bool mDemoLoadDoneAtRelease = false;
    bool mLoadedAtRelease = false;
};

class LoadingGameApp;
LoadingGameApp* gGame = nullptr;

class LoadingGameApp : public LoopTestApp {
public:
    void LoadingThreadProc() override {
        mNumLoadingThreadTasks = 1;
        if (mGate != nullptr)
            mGate->Wait();
        ++mCompletedLoadingThreadTasks;
    }
    void LoadingThreadCompleted() override {
        LoopTestApp::LoadingThreadCompleted();
        Note("loaded");
        ReadTheWorld();
    }
    void UpdateFrames() override {
        LoopTestApp::UpdateFrames();
        Mix(mUpdateCount);
        Mix(Rand());
        Mix(mLoaded ? 1 : 0);
        Mix(mPointerX * 4096 + mPointerY);
        // Away from the recorded end of loading, so that update reads nothing of its own.
        if (mUpdateCount % 25 == 7)
            ReadTheWorld();
        if (mUpdateCount == 150)
            Note(StrFormat("level written %d", RegistryWriteInteger("Level", 99) ? 1 : 0));
    }

    void ReadTheWorld() {
        Note(StrFormat("probe exists %d", FileExists(mProbePath) ? 1 : 0));
        Buffer contents;
        if (ReadBufferFromFile(mProbePath, &contents))
            Note("probe reads " + std::string(contents.mData.begin(), contents.mData.end()));
        else
            Note("probe unreadable");
        int level = -1;
        Note(RegistryReadInteger("Level", &level) ? StrFormat("level %d", level) : "no level");
        std::string chef;
        Note(RegistryReadString("Chef", &chef) ? "chef " + chef : "no chef");
        Note("clipboard " + GetClipboard());
    }

    void Note(const std::string& what) { mResult->mLog.push_back(StrFormat("%d ", mUpdateCount) + what); }
    void Mix(int64_t value) { mResult->mHash = (mResult->mHash ^ static_cast<uint64_t>(value)) * 1099511628211ull; }

    Gate* mGate = nullptr;
    RunResult* mResult = nullptr;
    std::string mProbePath;
    int mPointerX = 0;
    int mPointerY = 0;
    std::function<void()> mOnKeyAtRecordedLoad;
};

// Lets a test act at two points of every pass: before the window events are pumped (and so
// before the pass's demo commands are played) and when the timing decision starts, between
// those commands and the update's hold.
class PassHookPlatform : public LoopTestPlatform {
public:
    explicit PassHookPlatform(ToloAppBase* app) : LoopTestPlatform(app) {}
    void DoMessageLoop() override {
        if (mBeforeMessageLoop)
            mBeforeMessageLoop();
        LoopTestPlatform::DoMessageLoop();
    }
    void Process() override {
        if (mOnProcess)
            mOnProcess();
        LoopTestPlatform::Process();
    }

    std::function<void()> mBeforeMessageLoop;
    std::function<void()> mOnProcess;
};

void LogInput(const std::string& what) { gGame->Note(what); }

// The game's screen: covers the window, holds the focus and logs every input reaching it.
class ReplayScreen : public Widget {
public:
    explicit ReplayScreen(WidgetManager& manager) : mManagerUnderTest(manager) {
        Resize(0, 0, manager.mWidth, manager.mHeight);
        mWantsFocus = true;
        manager.AddWidget(this);
        manager.SetFocus(this);
    }
    ~ReplayScreen() override { mManagerUnderTest.RemoveWidget(this); }

    void Update() override { ++mUpdates; }
    // A live button event moves the pointer first, its replay only when it moved: the
    // position counts, not the number of moves.
    void MouseMove(int x, int y) override {
        gGame->mPointerX = x;
        gGame->mPointerY = y;
    }
    void MouseDrag(int x, int y) override { MouseMove(x, y); }
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int n) override { LogInput(StrFormat("down %d %d %d", x, y, n)); }
    void MouseUp(int x, int y, int n) override { LogInput(StrFormat("up %d %d %d", x, y, n)); }
    void KeyUp(KeyCode key) override { LogInput(StrFormat("key up %d", static_cast<int>(key))); }
    void KeyChar(char c) override { LogInput(StrFormat("char %d", c)); }
    void MouseWheel(int delta) override { LogInput(StrFormat("wheel %d", delta)); }
    void KeyDown(KeyCode key) override {
        LogInput(StrFormat("key down %d", static_cast<int>(key)));
        if (static_cast<int>(key) == kKeyAtRecordedLoad && gGame->mOnKeyAtRecordedLoad)
            gGame->mOnKeyAtRecordedLoad();
    }

    int mUpdates = 0;

private:
    WidgetManager& mManagerUnderTest;
};

// Input on many updates, several events on some, and some right at and after the update
// where the recording's loading ends.
std::map<int, std::vector<WinEvent>> RecordedInput() {
    std::map<int, std::vector<WinEvent>> input;
    for (int u = 2; u < kUpdates - 5; u += 3) {
        const int x = (u * 37) % 800;
        const int y = (u * 11) % 600;
        input[u].push_back(Event(WINEVENT_MOUSEMOVE, 0, x, y));
        if (u % 2 == 0) {
            input[u].push_back(Event(WINEVENT_LBUTTONDOWN, 0, x, y));
            input[u + 1].push_back(Event(WINEVENT_LBUTTONUP, 0, x + 50, y));
        }
        if (u % 5 == 0) {
            input[u].push_back(Event(WINEVENT_KEYDOWN, 0x41 + u % 10));
            input[u].push_back(Event(WINEVENT_CHAR, 'a' + u % 10));
            input[u + 2].push_back(Event(WINEVENT_KEYUP, 0x41 + u % 10));
        }
    }
    input[kRecordedLoadUpdate].push_back(Event(WINEVENT_KEYDOWN, kKeyAtRecordedLoad));
    input[kRecordedLoadUpdate + 1].push_back(Event(WINEVENT_MOUSEWHEEL, -240));
    input[kRecordedLoadUpdate + 1].push_back(Event(WINEVENT_KEYUP, kKeyAtRecordedLoad));
    return input;
}

// Live input during a replay, which playback ignores.
std::map<int, std::vector<WinEvent>> LiveNoise() {
    std::map<int, std::vector<WinEvent>> noise;
    for (int u = 1; u < kUpdates; u += 4)
        noise[u] = {Event(WINEVENT_MOUSEMOVE, 0, u % 700, u % 500), Event(WINEVENT_LBUTTONDOWN, 0, 1, 1),
                    Event(WINEVENT_KEYDOWN, 0x51)};
    return noise;
}

class DemoLoadingReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = MakeTempFolder("demoload");
        ASSERT_FALSE(mFolder.empty());
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new PassHookPlatform(app); });
    }
    void TearDown() override {
        ToloAppBase::SetPlatformFactory(nullptr);
        ScriptedClock::Uninstall();
        RegistryFileReset();
        gGame = nullptr;
        std::filesystem::remove_all(mFolder);
    }

    World Recording(LoadingEnd end) const {
        World world;
        world.mRecord = true;
        world.mClockStart = kStartTime;
        world.mProbe = "kitchen layout v1";
        world.mLevel = 4;
        world.mChef = "Anna";
        world.mClipboard = "recorded clipboard";
        world.mInput = RecordedInput();
        world.mLoadingEnd = end;
        return world;
    }
    // Another clock, other files, settings and clipboard, and input that must not count.
    World Replay(LoadingEnd end) const {
        World world;
        world.mRecord = false;
        world.mClockStart = 7777777;
        world.mProbe = "";
        world.mLevel = 12;
        world.mChef = "";
        world.mClipboard = "live clipboard";
        world.mInput = LiveNoise();
        world.mLoadingEnd = end;
        return world;
    }

    void SetUpWorld(const World& world) {
        ScriptedClock::Install(world.mClockStart);
        const std::string probe = mFolder + "/probe.dat";
        std::filesystem::remove(probe);
        if (!world.mProbe.empty())
            std::ofstream(probe, std::ios::binary) << world.mProbe;
        RegistryFileReset();
        RegistryFileOpen(mFolder + "/no-store-" + std::to_string(getpid()) + ".bin");
        const std::string key = std::string("SOFTWARE\\") + kAppKey;
        const int level = world.mLevel;
        ToloRegistryWrite(key, "Level", 4, reinterpret_cast<const uint8_t*>(&level), 4);
        if (!world.mChef.empty())
            ToloRegistryWrite(key, "Chef", 1, reinterpret_cast<const uint8_t*>(world.mChef.data()),
                              static_cast<uint32_t>(world.mChef.size()));
    }

    RunResult Run(const World& world) {
        SetUpWorld(world);
        RunResult result;
        Gate gate;
        {
            LoadingGameApp app;
            gGame = &app;
            app.mResult = &result;
            app.mProbePath = mFolder + "/probe.dat";
            app.mRegistryKey = kAppKey;
            app.mDemoFilePath = mFolder + "/run.dmo";
            app.mRecordingDemoBuffer = world.mRecord;
            app.mPlayingDemoBuffer = !world.mRecord;
            const bool gated = world.mLoadingEnd != LoadingEnd::Uncontrolled;
            app.mGate = gated ? &gate : nullptr;
            auto* platform = static_cast<PassHookPlatform*>(app.mPlatform);

            bool released = false;
            const auto release = [&] {
                if (released)
                    return;
                released = true;
                result.mReleaseUpdate = app.mUpdateCount;
                result.mDemoLoadDoneAtRelease = app.mDemoLoadDone;
                result.mLoadedAtRelease = app.mLoaded;
                gate.Open();
                app.WaitForLoadingThread(); // the loading has ended before the pass goes on
            };
            // Makes the decision about to be taken an update (and so its hold), when it is one.
            const auto decidingAnUpdate = [&] {
                if (app.mUpdateAppState != 1)
                    return false;
                ScriptedClock::sNow += static_cast<uint32_t>(app.mFrameTime);
                return true;
            };
            int heldPasses = 0;
            switch (world.mLoadingEnd) {
            case LoadingEnd::Uncontrolled:
            case LoadingEnd::BeforeFirstUpdate:
                break;
            case LoadingEnd::BeforeProcessDemo:
                platform->mBeforeMessageLoop = [&] {
                    if (app.mUpdateCount == kRecordedLoadUpdate)
                        release();
                };
                break;
            case LoadingEnd::InsideProcessDemo:
                app.mOnKeyAtRecordedLoad = release;
                break;
            case LoadingEnd::BetweenDemoAndHold:
                platform->mOnProcess = [&] {
                    if (app.mDemoLoadDone && decidingAnUpdate())
                        release();
                };
                break;
            case LoadingEnd::AfterHold:
                // A held update keeps the loop deciding, with no new pass of events.
                platform->mOnProcess = [&] {
                    if (app.mDemoLoadDone && decidingAnUpdate() && ++heldPasses > 3)
                        release();
                };
                break;
            }
            if (world.mRecord && gated) {
                // The recording's loading always ends at the same place.
                app.mOnKeyAtRecordedLoad = nullptr;
                platform->mOnProcess = nullptr;
                platform->mBeforeMessageLoop = [&] {
                    if (app.mUpdateCount == kRecordedLoadUpdate)
                        release();
                };
            }

            app.Init();
            ReplayScreen screen(*app.mWidgetManager);
            platform->mClipboard = world.mClipboard;
            app.StartLoadingThread();
            if (world.mLoadingEnd == LoadingEnd::BeforeFirstUpdate && !world.mRecord)
                release();

            int steps = 0;
            int scriptedFor = -1;
            while (app.mUpdateCount < kUpdates && !app.mShutdown && steps < kMaxSteps) {
                if (app.mUpdateCount != scriptedFor) {
                    scriptedFor = app.mUpdateCount;
                    const auto events = world.mInput.find(app.mUpdateCount);
                    if (events != world.mInput.end())
                        platform->ScriptPass(events->second);
                }
                app.UpdateAppStep(nullptr);
                // An ungated thread always ends; time spent waiting for it is not a fault.
                if (gated || app.mLoadingThreadCompleted.load())
                    ++steps;
                else
                    std::this_thread::yield();
            }
            result.mUpdates = screen.mUpdates;
            result.mFinished = app.mUpdateCount == kUpdates;
            gate.Open(); // a run that never reached its release point still ends its thread
        }
        gGame = nullptr;
        return result;
    }

    void ExpectReplayMatches(const RunResult& recorded, const RunResult& replayed, const std::string& what) {
        EXPECT_TRUE(replayed.mFinished) << what;
        EXPECT_EQ(replayed.mUpdates, recorded.mUpdates) << what;
        EXPECT_EQ(replayed.mLog, recorded.mLog) << what;
        EXPECT_EQ(replayed.mHash, recorded.mHash) << what;
    }

    std::string mFolder;
};

TEST_F(DemoLoadingReplayTest, ReplayMatchesWhereverInThePassTheLiveLoadingEnds) {
    const RunResult recorded = Run(Recording(LoadingEnd::BeforeProcessDemo));
    ASSERT_TRUE(recorded.mFinished);
    ASSERT_EQ(recorded.mReleaseUpdate, kRecordedLoadUpdate);
    // The recording did see its own world, so matching it below means something.
    const std::vector<std::string>& log = recorded.mLog;
    ASSERT_NE(std::find(log.begin(), log.end(), "60 loaded"), log.end());
    ASSERT_NE(std::find(log.begin(), log.end(), "60 probe reads kitchen layout v1"), log.end());
    ASSERT_NE(std::find(log.begin(), log.end(), "60 chef Anna"), log.end());
    ASSERT_NE(std::find(log.begin(), log.end(), "157 level 99"), log.end());
    ASSERT_NE(std::find(log.begin(), log.end(), "60 key down 76"), log.end());
    ASSERT_NE(std::find(log.begin(), log.end(), "61 wheel -2"), log.end());

    const struct {
        LoadingEnd end;
        int releaseUpdate;   // the update the loading ended at
        bool loadCommandRun; // the recorded loading command had been played by then
    } cases[] = {
        {LoadingEnd::BeforeFirstUpdate, 0, false},
        {LoadingEnd::BeforeProcessDemo, kRecordedLoadUpdate, false},
        {LoadingEnd::InsideProcessDemo, kRecordedLoadUpdate, false},
        {LoadingEnd::BetweenDemoAndHold, kRecordedLoadUpdate, true},
        {LoadingEnd::AfterHold, kRecordedLoadUpdate, true},
    };
    for (const auto& c : cases) {
        const RunResult replayed = Run(Replay(c.end));
        const std::string what = Name(c.end);
        EXPECT_EQ(replayed.mReleaseUpdate, c.releaseUpdate) << what;
        EXPECT_EQ(replayed.mDemoLoadDoneAtRelease, c.loadCommandRun) << what;
        EXPECT_FALSE(replayed.mLoadedAtRelease) << what;
        ExpectReplayMatches(recorded, replayed, what);
    }
}

TEST_F(DemoLoadingReplayTest, ReplaysWithANearlyEmptyLoadingThreadAllMatch) {
    // Recorded and replayed loading both end wherever the scheduler lets them.
    constexpr int kRepetitions = 60;
    for (int i = 0; i < kRepetitions; ++i) {
        const RunResult recorded = Run(Recording(LoadingEnd::Uncontrolled));
        ASSERT_TRUE(recorded.mFinished);
        const RunResult replayed = Run(Replay(LoadingEnd::Uncontrolled));
        ExpectReplayMatches(recorded, replayed, StrFormat("repetition %d", i));
        if (HasFailure())
            break;
    }
}

} // namespace
} // namespace test
} // namespace Tolo
