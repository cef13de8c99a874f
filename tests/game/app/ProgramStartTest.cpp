// The game's executable started again and again, each time as the first client of an X
// server of its own (as a virtual server started just for the game has it): every start must
// either open the game's titled window and take typed keys, or end with status 1 and say why.
// The X server resets when its last client leaves, so a start whose first connection is only
// a probe meets a server that is resetting; the starts repeat to meet that moment.
// Without any display the program must end the same way, never run somewhere without a window.
#include "ProgramProcess.h"

#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Tolo {
namespace {

using test::ChildProcess;
using test::Clock;
using test::Picture;
using test::ProgramPath;
using test::ReadFile;
using test::RunTool;
using test::ToolResult;
namespace fs = std::filesystem;

constexpr const char* kWindowName = "Fritto Ruza 2";
// What the program's error box says when it cannot open its window.
constexpr const char* kNoWindowMessage = "no window can be opened";

// Before the fix, from one start in ten to one in two met the resetting server, as the
// machine's load had it; the test with the dropped connection below meets it every time.
constexpr int kStarts = 10;

// The typed word that opens the credits from the main menu; the space before it drops any
// letters the menu has already taken.
constexpr const char* kCreditsWord = " credits";
// Where the pointer waits: the diner's floor, off every button of the main menu.
constexpr int kRestX = 790;
constexpr int kRestY = 590;

// Ceilings on each wait; the sanitizer builds start several times slower.
constexpr auto kServerDeadline = std::chrono::seconds(20);
constexpr auto kConnectDeadline = std::chrono::seconds(20);
constexpr auto kWindowDeadline = std::chrono::seconds(60);
constexpr auto kKeysDeadline = std::chrono::seconds(60);
constexpr auto kEndDeadline = std::chrono::seconds(60);
constexpr auto kPollInterval = std::chrono::milliseconds(100);
// How long windows must stay to be taken for the program's (see WaitForWindows).
constexpr auto kWindowStaysFor = std::chrono::seconds(2);
constexpr auto kTypeInterval = std::chrono::milliseconds(400);

// SDL's video, once started, holds two connections to the X server; its probe holds one.
constexpr int kStartedVideoSockets = 2;

// An X server of its own, on a display number it picks itself.
class XServer {
public:
    // The display name (":N"), or empty when the server did not come up. With resets, the
    // server resets whenever its last client leaves, as a server started without options does.
    std::string Start(const fs::path& folder, bool resets) {
        const std::string program = ProgramPath("Xvfb");
        int pipeEnds[2];
        if (program.empty() || pipe(pipeEnds) != 0)
            return std::string();
        fs::create_directories(folder);
        std::vector<std::string> args = {program,     "-displayfd", std::to_string(ChildProcess::kPassedFd),
                                         "-nolisten", "tcp",        "-screen",
                                         "0",         "1024x768x24"};
        if (!resets)
            args.push_back("-noreset");
        const bool started = mServer.Start(args, folder, pipeEnds[1]);
        close(pipeEnds[1]);
        std::string number;
        const Clock::time_point deadline = Clock::now() + kServerDeadline;
        while (started && Clock::now() < deadline && number.find('\n') == std::string::npos) {
            pollfd wait = {pipeEnds[0], POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0)
                continue;
            char buffer[32];
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, static_cast<size_t>(got));
        }
        close(pipeEnds[0]);
        const size_t end = number.find('\n');
        if (end == std::string::npos || end == 0)
            return std::string();
        return ":" + number.substr(0, end);
    }

    void Stop() { mServer.Kill(); }

private:
    ChildProcess mServer;
};

// Local X displays listen on these sockets (the abstract one is tried first).
const std::string kDisplaySocketStem = "/tmp/.X11-unix/X";
// The proxy's display numbers are looked for from here on, past the servers' own.
constexpr int kFirstProxyDisplay = 600;
constexpr int kLastProxyDisplay = 999;

// A display of the test's own in front of an X server: it passes each connection through to
// the server, but closes the one it is told to the moment it comes, as a resetting server
// closes a connection that came too late. It runs as a child process.
class DroppingDisplay {
public:
    DroppingDisplay() = default;
    DroppingDisplay(const DroppingDisplay&) = delete;
    DroppingDisplay& operator=(const DroppingDisplay&) = delete;
    ~DroppingDisplay() { Stop(); }

    // The proxy's display name (":N") in front of server (":N"), dropping the drop-th
    // connection (1 for the first); empty when it could not start.
    std::string Start(const std::string& server, int drop) {
        int listener = -1;
        int number = kFirstProxyDisplay;
        for (; number <= kLastProxyDisplay && listener < 0; ++number)
            listener = Listen(number);
        if (listener < 0)
            return std::string();
        const std::string serverPath = kDisplaySocketStem + server.substr(1);
        const pid_t parent = getpid();
        mPid = fork();
        if (mPid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(1);
            Pass(listener, serverPath, drop);
            _exit(0);
        }
        close(listener);
        if (mPid < 0)
            return std::string();
        return ":" + std::to_string(number - 1);
    }

    void Stop() {
        if (mPid <= 0)
            return;
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

private:
    static sockaddr_un Address(const std::string& path, bool abstract, socklen_t& length) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const size_t start = abstract ? 1 : 0;
        std::memcpy(address.sun_path + start, path.c_str(), path.size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + path.size() + (abstract ? 0 : 1));
        return address;
    }

    // A socket listening as display number, or -1 when another has that number.
    static int Listen(int number) {
        if (fs::exists(kDisplaySocketStem + std::to_string(number)))
            return -1;
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un address = Address(kDisplaySocketStem + std::to_string(number), true, length);
        if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            listen(listener, 16) != 0) {
            if (listener >= 0)
                close(listener);
            return -1;
        }
        return listener;
    }

    static int ConnectTo(const std::string& path) {
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un address = Address(path, false, length);
        if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            return server;
        if (server >= 0)
            close(server);
        return -1;
    }

    static bool WriteAll(int fd, const char* data, ssize_t size) {
        while (size > 0) {
            const ssize_t written = write(fd, data, static_cast<size_t>(size));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

    // The proxy's loop: each accepted connection paired with one to the server, bytes passed
    // both ways until either side closes.
    static void Pass(int listener, const std::string& serverPath, int drop) {
        std::vector<std::pair<int, int>> pairs;
        int accepted = 0;
        for (;;) {
            std::vector<pollfd> waits = {{listener, POLLIN, 0}};
            for (const std::pair<int, int>& pair : pairs) {
                waits.push_back({pair.first, POLLIN, 0});
                waits.push_back({pair.second, POLLIN, 0});
            }
            if (poll(waits.data(), waits.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            std::vector<bool> closed(pairs.size(), false);
            for (size_t i = 1; i < waits.size(); ++i) {
                if (waits[i].revents == 0 || closed[(i - 1) / 2])
                    continue;
                const std::pair<int, int>& pair = pairs[(i - 1) / 2];
                const int to = waits[i].fd == pair.first ? pair.second : pair.first;
                char buffer[65536];
                const ssize_t got = read(waits[i].fd, buffer, sizeof buffer);
                if (got > 0 && WriteAll(to, buffer, got))
                    continue;
                if (got < 0 && errno == EINTR)
                    continue;
                closed[(i - 1) / 2] = true;
            }
            for (size_t i = pairs.size(); i-- > 0;) {
                if (!closed[i])
                    continue;
                close(pairs[i].first);
                close(pairs[i].second);
                pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
            }
            if ((waits[0].revents & POLLIN) == 0)
                continue;
            const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            const int server = ++accepted == drop ? -1 : ConnectTo(serverPath);
            if (server < 0) {
                close(client);
                continue;
            }
            pairs.emplace_back(client, server);
        }
    }

    pid_t mPid = -1;
};

// How many sockets the process holds open.
int SocketCount(pid_t pid) {
    int count = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        if (fs::read_symlink(entry.path(), unreadable).string().rfind("socket:", 0) == 0)
            ++count;
    }
    return count;
}

bool Dark(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) < 40 && ((pixel >> 8) & 0xFF) < 40 && (pixel & 0xFF) < 40;
}

bool Light(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200;
}

// The credits screen: black bands along the top and the foot, pale paper between. The main
// menu and the loading screen show neither.
bool ShowsCredits(const ImageLib::Image& picture) {
    if (picture.mWidth != 800 || picture.mHeight != 600)
        return false;
    for (int x = 0; x < 800; x += 10) {
        for (int y : {10, 50}) {
            if (!Dark(picture.mBits[y * 800 + x]))
                return false;
        }
        if (x >= 20 && x < 780 && !Light(picture.mBits[300 * 800 + x]))
            return false;
    }
    return true;
}

class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import", "timeout"}) {
            if (ProgramPath(tool).empty())
                GTEST_SKIP() << tool << " is not installed";
        }
        mFolder = fs::path(::testing::TempDir()) / ("programstart_" + std::to_string(getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder / "data");
        setenv("XDG_DATA_HOME", (mFolder / "data").c_str(), 1);
        if (const char* display = std::getenv("DISPLAY"))
            mDisplay = display;
    }

    void TearDown() override {
        if (mDisplay)
            setenv("DISPLAY", mDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
        if (mFolder.empty())
            return;
        if (!HasFailure())
            fs::remove_all(mFolder);
        else
            std::printf("The test's folder, with each start's output and last picture, is kept: %s\n", mFolder.c_str());
    }

    // An ended start is right only when it ended with status 1 and said why; empty when so.
    static std::string CheckEnded(const ChildProcess& game, const fs::path& folder) {
        const std::string errors = ReadFile(folder / "stderr.txt");
        if (game.ExitStatus() == 1 && errors.find(kNoWindowMessage) != std::string::npos)
            return std::string();
        return "it ended (" + game.HowItEnded() + ") without a window, printing: " + errors;
    }

    // The visible windows of the process once they stay, or none once the deadline has passed
    // or it ended. A start that learns only from its window that OpenGL draws on the processor
    // opens it again for the software path, so the windows count once the same ones are still
    // found a while after they were seen.
    static std::vector<std::string> WaitForWindows(ChildProcess& game) {
        const Clock::time_point deadline = Clock::now() + kWindowDeadline;
        std::vector<std::string> seen;
        Clock::time_point seenAt;
        while (game.Running() && Clock::now() < deadline) {
            std::istringstream ids(
                RunTool({"timeout", "10", "xdotool", "search", "--onlyvisible", "--pid", std::to_string(game.Pid())})
                    .mOut);
            std::vector<std::string> windows;
            for (std::string id; std::getline(ids, id);) {
                if (!id.empty())
                    windows.push_back(id);
            }
            if (windows != seen) {
                seen = windows;
                seenAt = Clock::now();
            } else if (!windows.empty() && Clock::now() - seenAt >= kWindowStaysFor) {
                return windows;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        return {};
    }

    // True once the typed word has opened the credits: the word is typed again and again,
    // as the main menu may still be loading.
    static bool KeysArrive(ChildProcess& game, const std::string& window, const fs::path& folder) {
        RunTool({"timeout", "10", "xdotool", "mousemove", "--window", window, std::to_string(kRestX),
                 std::to_string(kRestY)});
        const Clock::time_point deadline = Clock::now() + kKeysDeadline;
        while (game.Running() && Clock::now() < deadline) {
            // Typed as a keyboard types: to the window that has the focus.
            RunTool({"timeout", "10", "xdotool", "windowfocus", "--sync", window});
            RunTool({"timeout", "10", "xdotool", "type", "--delay", "20", kCreditsWord});
            std::this_thread::sleep_for(kTypeInterval);
            const Picture shot = test::CaptureWindow(window, folder / "window.png");
            if (shot != nullptr && ShowsCredits(*shot))
                return true;
        }
        return false;
    }

    // The started game's window checked: it has the game's name and takes typed keys, or the
    // game ended with status 1 and said why. Empty when so, else what was wrong; windowsOpened
    // counts the titled windows that took keys.
    static std::string CheckStart(ChildProcess& game, const fs::path& folder, int& windowsOpened) {
        const std::vector<std::string> windows = WaitForWindows(game);
        if (windows.empty()) {
            if (!game.WaitForEnd(Clock::now() + kEndDeadline))
                return "neither a window showed nor did the program end";
            return CheckEnded(game, folder);
        }
        std::string wrong;
        std::string titled;
        for (const std::string& window : windows) {
            const std::string name = RunTool({"timeout", "10", "xdotool", "getwindowname", window}).mOut;
            if (name == std::string(kWindowName) + "\n")
                titled = window;
        }
        if (windows.size() != 1)
            wrong += std::to_string(windows.size()) + " windows showed; ";
        if (titled.empty())
            wrong += "no window is named \"" + std::string(kWindowName) + "\"; ";
        if (!KeysArrive(game, titled.empty() ? windows.front() : titled, folder))
            wrong += "typed keys did not reach the game (the credits' word did not open them); ";
        if (wrong.empty())
            ++windowsOpened;
        return wrong;
    }

    // One start on a server of its own; empty when the start was right, else what was wrong.
    std::string StartOnce(int start, int& windowsOpened) {
        const fs::path folder = mFolder / ("start" + std::to_string(start));
        XServer server;
        const std::string display = server.Start(folder / "xserver", true);
        if (display.empty())
            return "the X server did not come up";
        setenv("DISPLAY", display.c_str(), 1);

        ChildProcess game;
        if (!game.Start({TOLO_GAME_PATH}, folder))
            return std::string("cannot start ") + TOLO_GAME_PATH;
        // The test's own tools stay off the server until the program has its connections:
        // a client of the test's would keep the server from resetting.
        const Clock::time_point connectDeadline = Clock::now() + kConnectDeadline;
        while (game.Running() && SocketCount(game.Pid()) < kStartedVideoSockets && Clock::now() < connectDeadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return CheckStart(game, folder, windowsOpened);
    }

    fs::path mFolder;
    std::optional<std::string> mDisplay;
};

TEST_F(ProgramStartTest, EveryStartOpensTheTitledWindowThatTakesKeysOrEndsWithStatusOne) {
    int windowsOpened = 0;
    for (int start = 1; start <= kStarts; ++start) {
        const std::string wrong = StartOnce(start, windowsOpened);
        EXPECT_EQ("", wrong) << "start " << start << " of " << kStarts;
    }
    // A working X server each time: the program has no reason to give up.
    EXPECT_EQ(kStarts, windowsOpened);
}

// The moment a start meets on a resetting server, made certain: SDL's first connection, its
// probe, passes, and the connection right after it is closed at once.
TEST_F(ProgramStartTest, AStartWhoseSecondConnectionIsDroppedStillOpensTheTitledWindowThatTakesKeys) {
    XServer server;
    const std::string display = server.Start(mFolder / "xserver", false);
    ASSERT_FALSE(display.empty()) << "the X server did not come up";
    DroppingDisplay proxy;
    const std::string proxyDisplay = proxy.Start(display, 2);
    ASSERT_FALSE(proxyDisplay.empty()) << "no display number is free for the proxy";

    // The game talks through the proxy; the test's tools go to the server itself.
    setenv("DISPLAY", proxyDisplay.c_str(), 1);
    ChildProcess game;
    const fs::path folder = mFolder / "start";
    fs::create_directories(folder);
    ASSERT_TRUE(game.Start({TOLO_GAME_PATH}, folder)) << "cannot start " << TOLO_GAME_PATH;
    setenv("DISPLAY", display.c_str(), 1);
    int windowsOpened = 0;
    EXPECT_EQ("", CheckStart(game, folder, windowsOpened));
    EXPECT_EQ(1, windowsOpened);
}

// One data folder, one running game: a second start on the folder says that the game is
// already running (on stderr and in its box) and ends with status 0, the first going on as it
// was, its files untouched (a damaged settings file, which a start that reads it keeps aside,
// stays as it is); a start on another folder runs beside it; and the first, killed as a crash
// ends it, leaves no lock behind.
TEST_F(ProgramStartTest, ASecondStartOnTheSameDataFolderGivesWayToTheFirst) {
    XServer server;
    const std::string display = server.Start(mFolder / "xserver", false);
    ASSERT_FALSE(display.empty()) << "the X server did not come up";
    setenv("DISPLAY", display.c_str(), 1);
    // The second start's box is answered at once, wherever the test runs.
    const std::string answer = "TOLO_MESSAGEBOX_ANSWER=default";
    auto start = [&](ChildProcess& game, const std::string& name, const std::vector<std::string>& settings) {
        const fs::path folder = mFolder / name;
        fs::create_directories(folder);
        return game.Start({TOLO_GAME_PATH}, folder, -1, settings);
    };

    ChildProcess first;
    ASSERT_TRUE(start(first, "first", {answer})) << "cannot start " << TOLO_GAME_PATH;
    ASSERT_FALSE(WaitForWindows(first).empty())
        << "the first start showed no window: " << ReadFile(mFolder / "first" / "stderr.txt");

    fs::path lockFile;
    for (const auto& entry : fs::recursive_directory_iterator(mFolder / "data")) {
        if (entry.path().filename() == "running.lock")
            lockFile = entry.path();
    }
    ASSERT_FALSE(lockFile.empty()) << "the first start took no lock";
    const fs::path settings = lockFile.parent_path() / "registry.bin";
    const std::string damaged(64, '\xa5');
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << damaged;

    ChildProcess second;
    ASSERT_TRUE(start(second, "second", {answer}));
    ASSERT_TRUE(second.WaitForEnd(Clock::now() + kEndDeadline)) << "the second start did not end";
    EXPECT_EQ(0, second.ExitStatus()) << second.HowItEnded();
    EXPECT_EQ(ReadFile(settings), damaged) << "the second start touched the first's settings";
    EXPECT_FALSE(fs::exists(settings.string() + ".bad")) << "the second start kept the first's settings aside";
    const std::string said = ReadFile(mFolder / "second" / "stderr.txt");
    EXPECT_NE(said.find("The game is already running on the data folder " + (mFolder / "data").string()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(std::string("[") + kWindowName + "] The game is already running."), std::string::npos) << said;
    EXPECT_TRUE(first.Running()) << first.HowItEnded();
    EXPECT_FALSE(WaitForWindows(first).empty()) << "the first start's window went";

    ChildProcess elsewhere;
    ASSERT_TRUE(start(elsewhere, "elsewhere", {answer, "XDG_DATA_HOME=" + (mFolder / "data2").string()}));
    EXPECT_FALSE(WaitForWindows(elsewhere).empty())
        << "a start on another data folder showed no window: " << ReadFile(mFolder / "elsewhere" / "stderr.txt");
    elsewhere.Kill();

    first.Kill();
    ChildProcess again;
    ASSERT_TRUE(start(again, "again", {answer}));
    EXPECT_FALSE(WaitForWindows(again).empty())
        << "the start after the killed one showed no window: " << ReadFile(mFolder / "again" / "stderr.txt");
}

// The string table's text of the given name in the game's resources, empty when it has none.
std::string TableText(const std::string& name) {
    const std::string table =
        ReadFile(fs::path(TOLO_GAME_PATH).parent_path() / "resources" / "properties" / "strings.xml");
    const std::string start = "<String id=\"" + name + "\">";
    const size_t from = table.find(start);
    if (from == std::string::npos)
        return std::string();
    const size_t begin = from + start.size();
    return table.substr(begin, table.find("</String>", begin) - begin);
}

// Without a display to open its window on, the program says so, in the string table's words
// and naming no other system, and ends with status 1.
TEST_F(ProgramStartTest, WithoutADisplayTheProgramEndsWithStatusOneAndSaysWhy) {
    const std::string words = TableText("FAILED_INIT_DIRECTDRAW");
    EXPECT_FALSE(words.empty()) << "the string table has no text for a display that cannot start";
    struct Case {
        const char* mName;
        // The display's name; null leaves DISPLAY unset.
        const char* mDisplay;
    };
    const Case cases[] = {{"no DISPLAY", nullptr}, {"no X server at the display", ":no-server"}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.mName);
        const fs::path folder = mFolder / (row.mDisplay == nullptr ? "unset" : "no-server");
        fs::create_directories(folder);
        if (row.mDisplay == nullptr)
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", row.mDisplay, 1);
        ChildProcess game;
        ASSERT_TRUE(game.Start({TOLO_GAME_PATH}, folder)) << "cannot start " << TOLO_GAME_PATH;
        ASSERT_TRUE(game.WaitForEnd(Clock::now() + kEndDeadline)) << "the program did not end";
        EXPECT_EQ("", CheckEnded(game, folder));
        const std::string said = ReadFile(folder / "stderr.txt");
        if (!words.empty()) {
            EXPECT_NE(said.find("] " + words + " "), std::string::npos) << said;
        }
        EXPECT_EQ(said.find("DirectDraw"), std::string::npos) << said;
    }
}

} // namespace
} // namespace Tolo
