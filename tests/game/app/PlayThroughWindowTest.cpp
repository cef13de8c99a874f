// A demo recorded from the game's real window under the test's X display, driven by xdotool
// as a person would play (a new player, the opening story, the first tutorial bubble, back
// to the main menu and Quit), then replayed without a window to the same state.
#include "PlayThroughFixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace Tolo {
namespace test {
namespace {

constexpr char kWindowTitle[] = "Fritto Ruza 2";

// Whole seconds of waiting, longer in the sanitizer builds, which run the game slower.
std::chrono::milliseconds Wait(double seconds) {
#if defined(TOLO_PLAYTHROUGH_UNDER_SANITIZER)
    seconds *= 3;
#endif
    return std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::string();
}

class PlayThroughWindowTest : public PlayThroughTest {
protected:
    void SetUp() override {
        PlayThroughTest::SetUp();
        mXdotool = FindOnPath("xdotool");
    }
    void TearDown() override {
        if (mGame > 0) {
            kill(mGame, SIGKILL);
            waitpid(mGame, nullptr, 0);
        }
        PlayThroughTest::TearDown();
    }

    // The harness in a window, recording; false when it could not be started.
    bool StartWindow() {
        std::vector<std::string> args = {TOLO_GAME_HARNESS_PATH, "--window", "--record", "window.dmo",
                                         "--appdata", "appdata", "--dump", "recorded.json"};
        std::vector<char*> pointers;
        for (std::string& arg : args)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        const std::filesystem::path err = mDir / "window-stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, mDir.c_str());
        const int spawned = posix_spawn(&mGame, pointers[0], &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return spawned == 0;
    }

    // xdotool with args; its output.
    HarnessResult Xdotool(const std::vector<std::string>& args) { return RunProgram(mDir, mXdotool, args); }

    // The game's window id once it stays, waited for; empty when it did not show. A start that
    // learns only from its window that OpenGL draws on the processor opens it again for the
    // software path, so a window counts once the same one is still found two seconds after it
    // was first seen.
    std::string WaitForWindow() {
        const auto end = std::chrono::steady_clock::now() + Wait(30);
        std::string seen;
        auto seenAt = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end) {
            const HarnessResult found = Xdotool({"search", "--name", kWindowTitle});
            std::istringstream ids(found.mOut);
            std::string id;
            // The largest window of that name is the game's (SDL may also make a small one).
            std::string best;
            int bestArea = 0;
            while (ids >> id) {
                const HarnessResult geometry = Xdotool({"getwindowgeometry", "--shell", id});
                const size_t w = geometry.mOut.find("WIDTH=");
                const size_t h = geometry.mOut.find("HEIGHT=");
                if (w == std::string::npos || h == std::string::npos)
                    continue;
                const int area = std::stoi(geometry.mOut.substr(w + 6)) * std::stoi(geometry.mOut.substr(h + 7));
                if (area > bestArea) {
                    bestArea = area;
                    best = id;
                }
            }
            if (bestArea >= 800 * 600) {
                if (best != seen) {
                    seen = best;
                    seenAt = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - seenAt >= std::chrono::seconds(2)) {
                    return best;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return std::string();
    }

    // A left click at (x, y) of the game's window, then a pause for what it starts.
    void Click(int x, int y, double pauseSeconds) {
        const HarnessResult moved = Xdotool(
            {"mousemove", "--window", mWindow, std::to_string(x), std::to_string(y), "sleep", "0.2", "click", "1"});
        EXPECT_EQ(0, moved.mStatus) << moved.mErr;
        std::this_thread::sleep_for(Wait(pauseSeconds));
    }

    // The game's exit status once it has ended by itself; -1 when it had to be killed.
    int WaitForExit(double seconds) {
        const auto end = std::chrono::steady_clock::now() + Wait(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(mGame, &status, WNOHANG) == mGame) {
                mGame = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

    std::string mXdotool;
    std::string mWindow;
    pid_t mGame = 0;
};

TEST_F(PlayThroughWindowTest, ADemoRecordedInTheWindowReplaysWithoutOneToTheSameState) {
    if (mXdotool.empty() || std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs xdotool and an X display";
    ASSERT_TRUE(StartWindow());
    mWindow = WaitForWindow();
    ASSERT_FALSE(mWindow.empty()) << "no window \"" << kWindowTitle << "\"\n" << ReadWholeFile(mDir / "window-stderr.txt");

    // Loading, then the main menu's opening.
    std::this_thread::sleep_for(Wait(12));
    // Points on the 800 x 600 window where the menu and dialogs put their buttons once still.
    Click(405, 248, 3);  // the player's button: the player list
    Click(400, 369, 3);  // Create New Player
    const HarnessResult typed = Xdotool({"type", "--delay", "120", "Tester"});
    EXPECT_EQ(0, typed.mStatus) << typed.mErr;
    std::this_thread::sleep_for(Wait(1));
    Click(309, 303, 3);  // OK: "Tester" is the player
    Click(405, 284, 5);  // Adventure: the opening story
    Click(635, 515, 2);  // its next panel
    Click(635, 515, 8);  // on to the board of level 0 and its first tutorial bubble
    Click(400, 275, 2);  // the bubble's OK
    Click(745, 8, 3);    // the board's menu button: the options
    Click(400, 454, 10); // back to the main menu and its opening
    Click(405, 522, 3);  // Quit
    Click(297, 239, 0);  // OK
    ASSERT_EQ(0, WaitForExit(30)) << ReadWholeFile(mDir / "window-stderr.txt");

    const std::string recorded = ReadWholeFile(mDir / "recorded.json");
    EXPECT_NE(std::string::npos, recorded.find("\"name\": \"Tester\"")) << "the window run made no player";
    const HarnessResult replayed =
        RunHarness(mDir, {"--replay", "window.dmo", "--appdata", "replay", "--dump", "replayed.json"});
    ASSERT_EQ(0, replayed.mStatus) << replayed.mErr;
    ExpectSameStateApartFromWallAndDisk(recorded, ReadWholeFile(mDir / "replayed.json"));
}

} // namespace
} // namespace test
} // namespace Tolo
