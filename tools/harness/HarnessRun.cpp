#include "HarnessRun.h"

#include "HarnessApp.h"
#include "HarnessDemo.h"
#include "HarnessPlatform.h"
#include "HarnessWindowPlatform.h"
#include "ScriptRunner.h"

#include "app/RunApplication.h"
#include "core/MTRand.h"
#include "core/PassingErrors.h"
#include "core/Ticks.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace Tolo {
namespace Harness {

namespace {

// The writes the run's disk refuses, stood in for by the file writer's fault.
void RefuseWrites(const std::vector<RefusedWrite>& refused, const std::string& appData) {
    if (refused.empty()) {
        SetAtomicWriteFault(nullptr);
        return;
    }
    SetAtomicWriteFault([refused, appData](const std::string& path, AtomicWriteStep step) {
        const std::string file = std::filesystem::path(path).lexically_normal().string();
        for (const RefusedWrite& write : refused) {
            const std::string name = std::filesystem::path(appData + write.mName).lexically_normal().string();
            const bool folder = write.mName.empty() || write.mName.back() == '/';
            const bool match = folder ? file.compare(0, name.size(), name) == 0 : file == name;
            if (match && step == write.mStep)
                return write.mError;
        }
        return 0;
    });
}

// The opens for reading the run's disk refuses, stood in for by the readers' file-open fault.
void RefuseReads(const std::vector<RefusedRead>& refused, const std::string& appData) {
    if (refused.empty()) {
        SetReadOpenFault(nullptr);
        return;
    }
    SetReadOpenFault([refused, appData](const std::string& path) {
        const std::string file = std::filesystem::path(path).lexically_normal().string();
        for (const RefusedRead& read : refused) {
            if (file == std::filesystem::path(appData + read.mName).lexically_normal().string())
                return read.mError;
        }
        return 0;
    });
}

constexpr int kRunFailed = 1;
constexpr int kScriptError = 2;

// The clock moves only when the main thread sleeps, so each update takes exactly its 10 ms
// of scripted time however long it really took. Other threads sleep for real and leave it.
std::atomic<uint32_t> gNow{kScriptedClockStart};
std::thread::id gMainThread;

uint32_t ScriptedTicks() { return gNow.load(); }

void ScriptedSleep(uint32_t ms) {
    if (std::this_thread::get_id() == gMainThread)
        gNow += ms;
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Read by the platform factories, which take no arguments of their own.
std::string gAppDataFolder;
int gBits = 24;

Platform* MakeHarnessPlatform(ToloAppBase* app) { return new HarnessPlatform(app, gAppDataFolder, gBits); }

Platform* MakeWindowPlatform(ToloAppBase* app) { return new HarnessWindowPlatform(app, gAppDataFolder); }

// The run's real duration and start: the only values of a dump that differ between two runs
// of the same input, kept under one key so comparisons can drop them.
Json WallClock(std::time_t startedAt, std::chrono::steady_clock::time_point start) {
    Json wall = Json::MakeObject();
    wall.Set("startedAt", static_cast<int64_t>(startedAt));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    wall.Set("ms", static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    return wall;
}

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The given folder (made when missing), or a new temporary one that is removed after.
class AppDataFolder {
public:
    explicit AppDataFolder(const std::string& given) {
        std::error_code failure;
        if (!given.empty()) {
            std::filesystem::create_directories(given, failure);
            mPath = given;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path(failure) / "game_harness-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern;
            mTemporary = true;
        }
    }
    ~AppDataFolder() {
        if (mTemporary) {
            std::error_code ignored;
            std::filesystem::remove_all(mPath, ignored);
        }
    }
    AppDataFolder(const AppDataFolder&) = delete;
    AppDataFolder& operator=(const AppDataFolder&) = delete;

    // Empty when no folder could be made.
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    bool mTemporary = false;
};

} // namespace

int RunGame(const HarnessOptions& options) {
    std::unique_ptr<ScriptRunner> script;
    if (!options.mScript.empty()) {
        std::string text;
        std::string error;
        if (!ReadFile(options.mScript, &text)) {
            std::fprintf(stderr, "game_harness: cannot read the script %s\n", options.mScript.c_str());
            return kScriptError;
        }
        script = std::make_unique<ScriptRunner>();
        if (!script->Load(text, &error)) {
            std::fprintf(stderr, "game_harness: %s: %s\n", options.mScript.c_str(), error.c_str());
            return kScriptError;
        }
    }

    if (!options.mReplay.empty()) {
        std::string error;
        if (!CheckDemoFile(options.mReplay, &error)) {
            std::fprintf(stderr, "game_harness: cannot replay %s: %s\n", options.mReplay.c_str(), error.c_str());
            return kRunFailed;
        }
    }

    const std::time_t startedAt = std::time(nullptr);
    const auto start = std::chrono::steady_clock::now();
    AppDataFolder appData(options.mAppData);
    if (appData.Path().empty()) {
        std::fprintf(stderr, "game_harness: cannot make an application-data folder\n");
        return kRunFailed;
    }
    gAppDataFolder = appData.Path() + "/";
    RefuseWrites(options.mRefusedWrites, gAppDataFolder);
    RefuseReads(options.mRefusedReads, gAppDataFolder);
    gBits = options.mBits;
    gMainThread = std::this_thread::get_id();
    gNow = kScriptedClockStart;
    // A window runs in real time; the demo it records keeps the game's timing.
    if (!options.mWindow) {
        SetTickSource(&ScriptedTicks);
        SetSleepFunc(&ScriptedSleep);
    }
    SRand(options.mSeed);
    std::srand(options.mSeed);
    ToloAppBase::SetPlatformFactory(options.mWindow ? &MakeWindowPlatform : &MakeHarnessPlatform);
    // As the program's entry sets it: the pause and right-click keys, the "mac" strings.
    gMacBuild = 1;

    bool failed = false;
    std::string failure;
    Json dump;
    {
        HarnessApp app(options, script.get());
        app.mStartDir = options.mResources;
        RunApplication(app);
        if (app.mRunEnded) {
            failed = app.mRunFailed;
            failure = app.mFailure;
            dump = app.mFinalDump;
        } else {
            dump = app.MakeDump();
            failed = app.mRunFailed;
            failure = app.mFailure;
            if (script != nullptr && !script->Finished()) {
                failed = true;
                failure = "the game ended by itself after update " + std::to_string(app.mUpdateCount) + " while " +
                          script->Waiting();
            }
        }
    }
    ToloAppBase::SetPlatformFactory(nullptr);
    SetTickSource(nullptr);
    SetSleepFunc(nullptr);
    dump.Set("wall", WallClock(startedAt, start));

    if (!options.mDump.empty() && !WriteFile(options.mDump, dump.ToText())) {
        std::fprintf(stderr, "game_harness: could not write the dump %s\n", options.mDump.c_str());
        failed = true;
    }
    if (!failure.empty()) {
        const std::string where = script != nullptr ? options.mScript + ": " : std::string();
        std::fprintf(stderr, "game_harness: %s%s\n", where.c_str(), failure.c_str());
    }
    return failed ? kRunFailed : 0;
}

} // namespace Harness
} // namespace Tolo
