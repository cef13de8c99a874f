// The game's executable started as a player starts it: no options, its resources beside it,
// a data folder of its own, and the X server's own window, pointer and clicks. Its window
// must show the main menu as the person who stored the golden picture saw it (drawn on the
// software path, which the game takes where OpenGL is a software rasteriser, as Mesa's under
// the test's X server), and Quit, then the dialog's OK, must end it with status 0 and the
// players' list written.
// TOLO_GAME_PROGRAM names another build of the program to start in place of this tree's:
// the test command starts the program players get (scripts/run.sh's build) through this test.
#include "ProgramProcess.h"
#include "../GoldenPicture.h"
#include "TestDataDir.h"

#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Tolo {
namespace {

using test::ChildProcess;
using test::Clock;
using test::HaveProgram;
using test::Picture;
using test::ReadFile;
using test::RunTool;
using test::ToolResult;
namespace fs = std::filesystem;

constexpr const char* kWindowName = "Fritto Ruza 2";

// The menu board's buttons are centred on x 405, the first with its top at y 270 and one
// every 40 pixels; Quit comes after the six others (top at 510).
constexpr int kQuitX = 405;
constexpr int kQuitY = 520;
// The quit dialog is 500 pixels wide, centred, its top at y 100; with its two lines of text
// it reaches down to y 295, and OK is the left one of the two buttons along its foot (198 to
// 396 across, 218 to 260 down).
constexpr int kOkX = 297;
constexpr int kOkY = 239;
// Where the pointer waits while the menu's picture is taken: the diner's floor, off every
// button, so no button shows its hover look.
constexpr int kRestX = 790;
constexpr int kRestY = 590;

// A rectangle of the window's pixels.
struct Rect {
    int mX;
    int mY;
    int mWidth;
    int mHeight;
};
// Where OK will be: the dialog, once there, has changed these pixels.
constexpr Rect kOkSpot = {kOkX - 10, kOkY - 10, 20, 20};

// The three neon signs flicker at random moments: their rectangles (where the menu draws
// the lit pictures, each 100 x 70) are left out of every comparison.
constexpr Rect kSigns[] = {{56, 31, 100, 70}, {432, 12, 100, 70}, {661, 15, 100, 70}};

// A channel may be a few levels off between runs: the game draws in real time beside its
// loading thread.
constexpr int kTolerance = 8;

// A ceiling on each wait; the sanitizer builds start and load several times slower.
constexpr auto kWindowDeadline = std::chrono::seconds(60);
constexpr auto kMenuDeadline = std::chrono::seconds(180);
constexpr auto kDialogDeadline = std::chrono::seconds(60);
constexpr auto kExitDeadline = std::chrono::seconds(60);
// How long the picture must stay the same before it counts as settled, where no golden
// says what it should be.
constexpr auto kStillFor = std::chrono::seconds(2);
// A picture that has stood still this long without matching its golden is wrong for good.
constexpr auto kGiveUpStillFor = std::chrono::seconds(20);
// Where the pixels are not compared, the menu is told from the loading screen and the
// menu's entrance by at most one pixel in this many differing from the golden.
constexpr int kLooseShare = 50;
// The quit dialog slides down into place within a few updates. Standing still this long, it
// is there: on a loaded machine a program starved of the processor for half a second would
// still be in mid-slide, its body over OK's spot, and the click would fall on the body.
constexpr auto kDialogStillFor = std::chrono::seconds(2);
constexpr auto kPollInterval = std::chrono::milliseconds(100);
// How long a window must stay to be taken for the program's window (see WaitForWindow).
constexpr auto kWindowStaysFor = std::chrono::seconds(2);

// The sanitizer builds (clang) convert the 24-bit pictures up to the whole tolerance apart
// from the gcc build the goldens were made with: there the golden only tells the settled
// menu from the loading screen and the menu's entrance, and the normal build checks the
// pixels.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TOLO_PROGRAM_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLO_PROGRAM_UNDER_SANITIZER 1
#endif
#if defined(TOLO_PROGRAM_UNDER_SANITIZER)
constexpr bool kComparesPixels = false;
#else
constexpr bool kComparesPixels = true;
#endif

// The program under test: this tree's, or the one TOLO_GAME_PROGRAM names.
std::string GamePath() {
    const char* named = std::getenv("TOLO_GAME_PROGRAM");
    return named != nullptr && *named != '\0' ? std::string(named) : std::string(TOLO_GAME_PATH);
}

bool InSign(int x, int y) {
    for (const Rect& sign : kSigns) {
        if (x >= sign.mX && x < sign.mX + sign.mWidth && y >= sign.mY && y < sign.mY + sign.mHeight)
            return true;
    }
    return false;
}

// How two pictures differ outside the signs, by more than a tolerance in some channel.
struct Comparison {
    int mPixels = 0;
    // Where they first differ and how many pixels do; empty when they agree.
    std::string mText;
};

Comparison Compare(const ImageLib::Image& expected, const ImageLib::Image& actual, int tolerance) {
    Comparison result;
    if (expected.mWidth != actual.mWidth || expected.mHeight != actual.mHeight) {
        result.mPixels = actual.mWidth * actual.mHeight;
        result.mText = "the size differs: " + std::to_string(actual.mWidth) + "x" + std::to_string(actual.mHeight) +
                       ", expected " + std::to_string(expected.mWidth) + "x" + std::to_string(expected.mHeight);
        return result;
    }
    for (int y = 0; y < actual.mHeight; ++y) {
        for (int x = 0; x < actual.mWidth; ++x) {
            if (InSign(x, y))
                continue;
            const std::uint32_t a = actual.mBits[y * actual.mWidth + x];
            const std::uint32_t e = expected.mBits[y * expected.mWidth + x];
            bool close = true;
            for (int shift = 0; shift < 24; shift += 8) {
                const int apart = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF);
                close = close && std::abs(apart) <= tolerance;
            }
            if (close)
                continue;
            if (result.mPixels++ == 0) {
                char words[48];
                std::snprintf(words, sizeof words, " (%06X, expected %06X)", a & 0xFFFFFFu, e & 0xFFFFFFu);
                result.mText = "pixel " + std::to_string(x) + "," + std::to_string(y) + words;
            }
        }
    }
    if (result.mPixels > 0)
        result.mText += ", " + std::to_string(result.mPixels) + " pixels differ";
    return result;
}

bool Same(const ImageLib::Image& a, const ImageLib::Image& b) { return Compare(a, b, 0).mPixels == 0; }

bool AreaDiffers(const ImageLib::Image& a, const ImageLib::Image& b, const Rect& area) {
    if (a.mWidth != b.mWidth || a.mHeight != b.mHeight)
        return true;
    for (int y = std::max(area.mY, 0); y < std::min(area.mY + area.mHeight, a.mHeight); ++y) {
        for (int x = std::max(area.mX, 0); x < std::min(area.mX + area.mWidth, a.mWidth); ++x) {
            if (((a.mBits[y * a.mWidth + x] ^ b.mBits[y * b.mWidth + x]) & 0xFFFFFFu) != 0)
                return true;
        }
    }
    return false;
}

class ProgramWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no X display (DISPLAY is not set)";
        for (const char* tool : {"xdotool", "import", "xwininfo", "timeout"}) {
            if (!HaveProgram(tool))
                GTEST_SKIP() << tool << " is not installed";
        }
        mFolder = fs::path(::testing::TempDir()) / ("programwindow_" + std::to_string(getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "data");
        setenv("XDG_DATA_HOME", (mFolder / "data").c_str(), 1);
    }

    void TearDown() override {
        mGame.Kill();
        if (mFolder.empty())
            return;
        if (!HasFailure()) {
            fs::remove_all(mFolder);
            return;
        }
        std::printf("The test's folder, with the last pictures taken, is kept: %s\n", mFolder.c_str());
        std::printf("The program's output:\n%s%s\n", ReadFile(mFolder / "stdout.txt").c_str(),
                    ReadFile(mFolder / "stderr.txt").c_str());
    }

    // The id of the game's window once it is on the screen to stay; empty when it never came.
    // A start that learns only from its window that OpenGL draws on the processor opens it
    // again for the software path, so a window counts once the same one is still found a while
    // after it was first seen.
    std::string WaitForWindow() {
        const Clock::time_point deadline = Clock::now() + kWindowDeadline;
        std::string seen;
        Clock::time_point seenAt;
        while (Clock::now() < deadline) {
            if (!mGame.Running()) {
                ADD_FAILURE() << "the program ended (" << mGame.HowItEnded() << ") before its window showed";
                return "";
            }
            const ToolResult found = RunTool({"timeout", "2", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                              std::string("^") + kWindowName + "$"});
            std::istringstream ids(found.mOut);
            std::string id;
            if (found.mStatus != 0 || !std::getline(ids, id) || id.empty())
                continue;
            if (id != seen) {
                seen = id;
                seenAt = Clock::now();
            } else if (Clock::now() - seenAt >= kWindowStaysFor) {
                return id;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        ADD_FAILURE() << "no window named \"" << kWindowName << "\" showed";
        return "";
    }

    // The window's depth as the X server has it (24 or 16), or 0.
    int WindowDepth(const std::string& window) {
        std::istringstream lines(RunTool({"timeout", "10", "xwininfo", "-id", window}).mOut);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t at = line.find("Depth:");
            if (at != std::string::npos)
                return std::atoi(line.c_str() + at + 6);
        }
        return 0;
    }

    // The window's contents as the X server shows them; null when they cannot be read.
    Picture Capture(const std::string& window, const std::string& name) {
        return test::CaptureWindow(window, mFolder / name);
    }

    bool Xdotool(const std::string& window, int x, int y, bool click) {
        std::vector<std::string> args = {"timeout",  "10",   "xdotool",         "mousemove",
                                         "--window", window, std::to_string(x), std::to_string(y)};
        if (click) {
            args.push_back("click");
            args.push_back("1");
        }
        return RunTool(args).mStatus == 0;
    }

    // The main menu once it has settled: the first picture that matches golden, or with
    // loose set the first that mostly matches it and has stood still for a while; without a
    // golden, the first that has stood still for a while.
    Picture WaitForMenu(const std::string& window, const ImageLib::Image* golden, bool loose,
                        const std::string& goldenName) {
        const Clock::time_point deadline = Clock::now() + kMenuDeadline;
        Picture previous;
        Clock::time_point stillSince = Clock::now();
        std::string difference;
        while (Clock::now() < deadline) {
            if (!mGame.Running()) {
                ADD_FAILURE() << "the program ended (" << mGame.HowItEnded() << ") before the main menu settled";
                return nullptr;
            }
            Picture shot = Capture(window, "menu.png");
            if (shot == nullptr) {
                std::this_thread::sleep_for(kPollInterval);
                continue;
            }
            if (previous == nullptr || !Same(*previous, *shot))
                stillSince = Clock::now();
            const bool still = Clock::now() - stillSince >= kStillFor;
            if (golden == nullptr) {
                if (still)
                    return shot;
            } else {
                const Comparison against = Compare(*golden, *shot, kTolerance);
                difference = against.mText;
                const bool close =
                    loose ? against.mPixels <= shot->mWidth * shot->mHeight / kLooseShare : against.mPixels == 0;
                if (close && (still || !loose))
                    return shot;
                // A picture that stays wrong will not become right.
                if (Clock::now() - stillSince >= kGiveUpStillFor)
                    break;
            }
            previous = std::move(shot);
            std::this_thread::sleep_for(kPollInterval);
        }
        if (difference.empty())
            ADD_FAILURE() << "the main menu did not settle";
        else
            test::ExpectSameAsGolden("the main menu did not settle as it shows: " + difference, goldenName);
        return nullptr;
    }

    // True once the dialog covers the spot where OK will be and the picture has stood
    // still for a while (the dialog has slid in).
    bool WaitForDialog(const std::string& window, const ImageLib::Image& menu) {
        const Clock::time_point deadline = Clock::now() + kDialogDeadline;
        Picture previous;
        Clock::time_point stillSince = Clock::now();
        while (Clock::now() < deadline) {
            if (!mGame.Running()) {
                ADD_FAILURE() << "the program ended (" << mGame.HowItEnded() << ") before the quit dialog showed";
                return false;
            }
            Picture shot = Capture(window, "dialog.png");
            if (shot == nullptr) {
                std::this_thread::sleep_for(kPollInterval);
                continue;
            }
            if (previous == nullptr || !Same(*previous, *shot))
                stillSince = Clock::now();
            if (AreaDiffers(menu, *shot, kOkSpot) && Clock::now() - stillSince >= kDialogStillFor)
                return true;
            previous = std::move(shot);
            std::this_thread::sleep_for(kPollInterval);
        }
        ADD_FAILURE() << "the quit dialog did not show after a click on Quit";
        return false;
    }

    // The window of the started program and its main menu once settled, compared with the
    // golden picture of the window's depth (which TOLO_UPDATE_GOLDEN rewrites when
    // mayUpdateGolden is set, and otherwise leaves unchecked). Null menu after a failure.
    struct SettledMenu {
        std::string mWindow;
        Picture mMenu;
    };
    SettledMenu SeeMainMenu(bool mayUpdateGolden) {
        SettledMenu seen;
        const std::string window = WaitForWindow();
        if (window.empty())
            return seen;

        const int depth = WindowDepth(window);
        if (depth != 24 && depth != 16) {
            ADD_FAILURE() << "the window's depth is " << depth;
            return seen;
        }
        // The 16-bit run of the window tests says so; a 24-bit visual is 32 bits per pixel.
        if (const char* expected = std::getenv("TOLO_EXPECT_BITS_PER_PIXEL")) {
            EXPECT_EQ(std::string(expected), depth == 16 ? "16" : "32") << "the X server's depth is " << depth;
        }
        const std::string golden =
            std::string(TOLO_TEST_DATA_DIR) + "/game/program-mainmenu-" + std::to_string(depth) + "bit.png";
        const bool updating = test::UpdatingGoldens();
        Picture expected;
        if (!updating) {
            expected.reset(ImageLib::GetPNGImage(golden));
            if (expected == nullptr) {
                ADD_FAILURE() << "no golden picture " << golden;
                return seen;
            }
        }

        if (!Xdotool(window, kRestX, kRestY, false)) {
            ADD_FAILURE() << "xdotool cannot move the pointer";
            return seen;
        }
        Picture menu = WaitForMenu(window, expected.get(), !kComparesPixels, golden);
        if (menu == nullptr)
            return seen;
        if (updating && mayUpdateGolden) {
            ImageLib::Image shot;
            EXPECT_TRUE(shot.Allocate(menu->mWidth, menu->mHeight));
            for (int i = 0; i < menu->mWidth * menu->mHeight; ++i)
                shot.mBits[i] = menu->mBits[i] | 0xFF000000u;
            EXPECT_TRUE(ImageLib::WritePNGImage(golden, &shot)) << golden;
        }
        seen.mWindow = window;
        seen.mMenu = std::move(menu);
        return seen;
    }

    // Quit on the menu, then OK on its dialog: the program must end with status 0 and the
    // players' list written.
    void QuitFromTheMenu(const SettledMenu& seen) {
        ASSERT_TRUE(Xdotool(seen.mWindow, kQuitX, kQuitY, true)) << "xdotool cannot click Quit";
        ASSERT_TRUE(WaitForDialog(seen.mWindow, *seen.mMenu));
        ASSERT_TRUE(Xdotool(seen.mWindow, kOkX, kOkY, true)) << "xdotool cannot click OK";
        ASSERT_TRUE(mGame.WaitForEnd(Clock::now() + kExitDeadline))
            << "the program did not end after OK on the quit dialog";
        EXPECT_EQ(0, mGame.ExitStatus()) << mGame.HowItEnded();
        const fs::path players = mFolder / "data" / "Karvo Games" / "FrittoRuza2" / "users" / "users.dat";
        EXPECT_TRUE(fs::exists(players)) << players;
    }

    fs::path mFolder;
    ChildProcess mGame;
};

TEST_F(ProgramWindowTest, ShowsTheMainMenuAndQuitsWithStatusZeroAndThePlayersSaved) {
    ASSERT_TRUE(mGame.Start({GamePath()}, mFolder)) << "cannot start " << GamePath();
    const SettledMenu seen = SeeMainMenu(true);
    if (seen.mMenu == nullptr)
        return;
    QuitFromTheMenu(seen);
}

// A machine without a sound device (no sound card, or a sound server that is not running):
// the game says so once and runs silent, with the same menu, clicks and all, as with sound.
// Sound is asked of the sound library alone, given an empty configuration, so it finds no
// device, as the framework's own sound-device test does.
TEST_F(ProgramWindowTest, WithoutASoundDeviceRunsSilentThroughTheMainMenu) {
    ASSERT_TRUE(mGame.Start({GamePath()}, mFolder, -1, {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/dev/null"}))
        << "cannot start " << GamePath();
    const SettledMenu seen = SeeMainMenu(false);
    if (seen.mMenu != nullptr)
        QuitFromTheMenu(seen);
    // The program really went without a device, and no message box (each is also written to
    // the error output as "[title] text") stood in the player's way.
    std::istringstream errors(ReadFile(mFolder / "stderr.txt"));
    bool toldNoDevice = false;
    for (std::string line; std::getline(errors, line);) {
        toldNoDevice = toldNoDevice || line == "No sound device: running without sound.";
        EXPECT_FALSE(!line.empty() && line[0] == '[') << "a message box: " << line;
    }
    EXPECT_TRUE(toldNoDevice);
}

} // namespace
} // namespace Tolo
