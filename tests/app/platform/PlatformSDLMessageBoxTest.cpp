// Message boxes: the button layouts and result mapping (answers chosen through
// TOLO_MESSAGEBOX_ANSWER), the main-thread rule, and the hand-off to a dialog program,
// checked with stand-in programs that record the arguments they were given.
#include "PlatformTestSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Tolo::PlatformTest {
namespace {

namespace fs = std::filesystem;

class PlatformSDLMessageBoxTest : public SDLPlatformFixture {
protected:
    void SetUp() override {
        SDLPlatformFixture::SetUp();
        mApp->mPrimaryThreadId = static_cast<int>(mPlatform->GetCurrentThreadId());
        const char* path = std::getenv("PATH");
        mPath = path != nullptr ? path : "/usr/bin:/bin";
        unsetenv("DISPLAY");
        unsetenv("TOLO_MESSAGEBOX_ANSWER");
        mDir = fs::temp_directory_path() / ("tolo-msgbox-" + std::to_string(getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir / "bin");
        setenv("TOLO_FAKE_LOG", mDir.c_str(), 1);
    }
    void TearDown() override {
        // The next test finds the programs the run was started with.
        setenv("PATH", mPath.c_str(), 1);
        fs::remove_all(mDir);
        SDLPlatformFixture::TearDown();
    }

    // A stand-in dialog program: logs its arguments one per line (and the file given
    // after -file), prints TOLO_FAKE_OUTPUT and exits with TOLO_FAKE_STATUS_<name>.
    void FakeProgram(const std::string& name) {
        const fs::path path = mDir / "bin" / name;
        std::ofstream script(path);
        script << "#!/bin/sh\n"
                  "PATH=/usr/bin:/bin\n"
                  "log=\"$TOLO_FAKE_LOG/"
               << name
               << "\"\n"
                  ": > \"$log.args\"\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$log.args\"; done\n"
                  "while [ $# -gt 0 ]; do\n"
                  "  if [ \"$1\" = -file ]; then cat \"$2\" > \"$log.text\"; fi\n"
                  "  shift\n"
                  "done\n"
                  "printf '%s' \"$TOLO_FAKE_OUTPUT\"\n"
                  "exit \"$TOLO_FAKE_STATUS_"
               << name << "\"\n";
        script.close();
        fs::permissions(path, fs::perms::owner_all);
    }

    // Only the stand-ins can be found, on a display.
    void UseFakeDesktop() {
        setenv("PATH", (mDir / "bin").c_str(), 1);
        setenv("DISPLAY", ":99", 1);
    }

    std::vector<std::string> LoggedArgs(const std::string& name) {
        std::ifstream in(mDir / (name + ".args"));
        std::vector<std::string> args;
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        return args;
    }

    std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The program's path on the test's own PATH, or empty.
    std::string ProgramOnPath(const std::string& name) {
        std::string path = Output("command -v " + name);
        while (!path.empty() && path.back() == '\n')
            path.pop_back();
        return path;
    }

    // What a shell command prints on its standard output.
    static std::string Output(const std::string& command) {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }

    // The pixel size field of a full X font name, 0 when it has none.
    static int PixelSize(const std::string& font) {
        std::istringstream fields(font);
        std::string field;
        for (int i = 0; i <= 7 && std::getline(fields, field, '-'); ++i) {
        }
        return std::atoi(field.c_str());
    }

    // An X server of the test's own on a display number it picks itself, stopped with the object.
    class OwnXServer {
    public:
        ~OwnXServer() {
            if (mPid > 0) {
                kill(mPid, SIGTERM);
                waitpid(mPid, nullptr, 0);
            }
        }
        // The display name (":N"), empty when the server did not come up.
        std::string Start(const std::string& program, const std::vector<std::string>& options) {
            int ends[2];
            if (pipe(ends) != 0)
                return std::string();
            std::vector<std::string> args = {program,     "-displayfd", std::to_string(ends[1]),
                                             "-nolisten", "tcp",        "-noreset",
                                             "-screen",   "0",          "800x600x24"};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            mPid = fork();
            if (mPid == 0) {
                close(ends[0]);
                const int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, STDERR_FILENO);
                execv(argv[0], argv.data());
                _exit(127);
            }
            close(ends[1]);
            std::string number;
            char c;
            // The server writes its number once it takes connections, or closes the pipe.
            while (mPid > 0 && read(ends[0], &c, 1) == 1 && c != '\n')
                number += c;
            close(ends[0]);
            return number.empty() ? std::string() : ":" + number;
        }

    private:
        pid_t mPid = -1;
    };

    fs::path mDir;
    std::string mPath;
};

TEST_F(PlatformSDLMessageBoxTest, ResultsFollowTheButtonLayouts) {
    struct Case {
        unsigned long mFlags;
        int mDefault, mAlternate, mOther;
    };
    const Case cases[] = {
        {0, 2, 2, 2},
        {1, 2, 1, 2},
        {2, 5, 3, 4},
        {3, 2, 6, 7},
        {4, 7, 6, 2},
        {5, 2, 4, 2},
        {6, 2, 2, 2},
        {7, 2, 2, 2},
        // Only the three lowest bits choose the buttons.
        {0x10, 2, 2, 2},
        {0x15, 2, 4, 2},
        {0x24, 7, 6, 2},
        {0x33, 2, 6, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.mFlags);
        const std::pair<const char*, int> answers[] = {
            {"default", c.mDefault}, {"alternate", c.mAlternate}, {"other", c.mOther}};
        for (const auto& [answer, result] : answers) {
            setenv("TOLO_MESSAGEBOX_ANSWER", answer, 1);
            EXPECT_EQ(mPlatform->MessageBoxA("text", "title", c.mFlags, true), result) << answer;
        }
    }
}

TEST_F(PlatformSDLMessageBoxTest, AnswerMayBeGivenAsNumber) {
    const std::pair<const char*, int> answers[] = {{"1", 2}, {"0", 4}, {"-1", 2}, {" Alternate ", 4}};
    for (const auto& [answer, result] : answers) {
        setenv("TOLO_MESSAGEBOX_ANSWER", answer, 1);
        EXPECT_EQ(mPlatform->MessageBoxA("text", "title", 5, true), result) << answer;
    }
}

TEST_F(PlatformSDLMessageBoxTest, TitleAndTextGoToStandardError) {
    setenv("TOLO_MESSAGEBOX_ANSWER", "default", 1);
    testing::internal::CaptureStderr();
    mPlatform->MessageBoxA("Could not read file.xml", "Error", 0x10, true);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Error"), std::string::npos);
    EXPECT_NE(printed.find("Could not read file.xml"), std::string::npos);
}

TEST_F(PlatformSDLMessageBoxTest, OffTheMainThreadTheAnswerIsCancelAndNothingIsShown) {
    FakeProgram("xmessage");
    UseFakeDesktop();
    setenv("TOLO_FAKE_STATUS_xmessage", "11", 1);
    int results[2] = {0, 0};
    std::thread worker([&] {
        results[0] = mPlatform->MessageBoxA("text", "title", 4, true);
        results[1] = mPlatform->MessageBoxW(L"text", L"title", 4, true);
    });
    worker.join();
    EXPECT_EQ(results[0], 2);
    EXPECT_EQ(results[1], 2);
    EXPECT_FALSE(fs::exists(mDir / "xmessage.args"));
}

TEST_F(PlatformSDLMessageBoxTest, BeforeTheMainThreadIsRecordedAnyThreadMayAsk) {
    mApp->mPrimaryThreadId = 0;
    setenv("TOLO_MESSAGEBOX_ANSWER", "alternate", 1);
    int result = 0;
    std::thread worker([&] { result = mPlatform->MessageBoxA("text", "title", 4, true); });
    worker.join();
    EXPECT_EQ(result, 6);
}

TEST_F(PlatformSDLMessageBoxTest, WithoutDisplayOrPresetTheDefaultButtonAnswers) {
    FakeProgram("xmessage");
    setenv("PATH", (mDir / "bin").c_str(), 1);
    setenv("TOLO_FAKE_STATUS_xmessage", "11", 1);
    EXPECT_EQ(mPlatform->MessageBoxA("text", "title", 4, true), 7);
    EXPECT_EQ(mPlatform->MessageBoxA("text", "title", 2, true), 5);
    EXPECT_FALSE(fs::exists(mDir / "xmessage.args"));

    // On a display with no dialog program installed, too.
    UseFakeDesktop();
    fs::remove(mDir / "bin" / "xmessage");
    EXPECT_EQ(mPlatform->MessageBoxA("text", "title", 4, true), 7);
}

TEST_F(PlatformSDLMessageBoxTest, XmessageGetsTheTextsAsDataNeverAsCommandOrOptions) {
    FakeProgram("xmessage");
    UseFakeDesktop();
    setenv("TOLO_FAKE_STATUS_xmessage", "11", 1); // the alternate button

    const std::string text = "-display :0 cannot read 'a;b $(touch pwned)` & \"c\"";
    const std::string caption = "-title $HOME";
    EXPECT_EQ(mPlatform->MessageBoxA(text.c_str(), caption.c_str(), 5, true), 4);

    // The box's look (resources, and a font that depends on the server at the display, if
    // one is there) aside, the texts stand only where they are values.
    std::vector<std::string> args;
    const std::vector<std::string> logged = LoggedArgs("xmessage");
    for (size_t i = 0; i < logged.size(); ++i) {
        if ((logged[i] == "-xrm" || logged[i] == "-fn") && i + 1 < logged.size())
            ++i;
        else
            args.push_back(logged[i]);
    }
    ASSERT_EQ(args.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 8),
              (std::vector<std::string>{"-title", caption, "-buttons", "Cancel:10,Retry:11", "-default", "Cancel",
                                        "-center", "-file"}));
    EXPECT_EQ(ReadFile(mDir / "xmessage.text"), text + "\n");
    EXPECT_FALSE(fs::exists(args[8])) << "the text file is removed afterwards";
    EXPECT_FALSE(fs::exists("pwned"));
}

// The plain box as the game starts it, shown for a second by the real dialog program on X
// servers of the test's own: one with the fonts this machine installs, and one with only
// the server's built-in fonts, as on a machine with no font package. Neither may draw a
// warning from it, and the font it is given must be one the server has; where the server
// has a face large enough to read, that is the one.
TEST_F(PlatformSDLMessageBoxTest, ThePlainBoxOnARealServerWarnsOfNothingInAFontTheServerHas) {
    const std::string xmessage = ProgramOnPath("xmessage");
    const std::string xlsfonts = ProgramOnPath("xlsfonts");
    const std::string xvfb = ProgramOnPath("Xvfb");
    if (xmessage.empty() || xlsfonts.empty() || xvfb.empty())
        GTEST_SKIP() << "xmessage, xlsfonts and Xvfb are needed";
    // Logs its arguments, then runs the real box for a second with its own messages kept.
    const fs::path wrapper = mDir / "bin" / "xmessage";
    std::ofstream(wrapper) << "#!/bin/sh\n"
                              ": > \"$TOLO_FAKE_LOG/xmessage.args\"\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$TOLO_FAKE_LOG/xmessage.args\"; done\n"
                              "exec "
                           << xmessage << " \"$@\" -timeout 1 2> \"$TOLO_FAKE_LOG/xmessage.stderr\"\n";
    fs::permissions(wrapper, fs::perms::owner_all);

    struct Server {
        const char* mName;
        std::vector<std::string> mOptions;
        bool mHasLegibleFont;
    };
    const Server servers[] = {{"this machine's fonts", {}, true}, {"built-in fonts only", {"-fp", "built-ins"}, false}};
    for (const Server& server : servers) {
        SCOPED_TRACE(server.mName);
        OwnXServer x;
        const std::string display = x.Start(xvfb, server.mOptions);
        ASSERT_FALSE(display.empty()) << "the X server did not start";
        setenv("DISPLAY", display.c_str(), 1);
        setenv("PATH", (mDir / "bin").c_str(), 1);
        fs::remove(mDir / "xmessage.stderr");

        // The game's box for a second copy: an information icon and one button.
        mPlatform->MessageBoxA("The game is already running. Only one copy can play at a time.", "Fritto Ruza 2", 0x40,
                               true);
        EXPECT_EQ(ReadFile(mDir / "xmessage.stderr"), "");

        const std::vector<std::string> args = LoggedArgs("xmessage");
        ASSERT_FALSE(args.empty()) << "the box was not started";
        const auto option = std::find(args.begin(), args.end(), "-fn");
        const std::string font = option != args.end() && option + 1 != args.end() ? *(option + 1) : "";
        if (server.mHasLegibleFont) {
            EXPECT_FALSE(font.empty()) << "no font chosen though the server has the basic X fonts";
            if (!font.empty()) {
                EXPECT_GE(PixelSize(font), 15) << font;
            }
        }
        if (!font.empty()) {
            const std::string listed = Output(xlsfonts + " -display " + display + " -fn '" + font + "'");
            EXPECT_NE(listed.find(font), std::string::npos) << font << " is not one of the server's fonts";
        }
    }
}

TEST_F(PlatformSDLMessageBoxTest, XmessageStatusesMapToTheButtons) {
    FakeProgram("xmessage");
    UseFakeDesktop();
    // Flags 2: Ignore (default), Abort (alternate), Retry (other); any other status is no button.
    const std::pair<const char*, int> statuses[] = {{"10", 5}, {"11", 3}, {"12", 4}, {"0", 2}, {"1", 2}};
    for (const auto& [status, result] : statuses) {
        setenv("TOLO_FAKE_STATUS_xmessage", status, 1);
        EXPECT_EQ(mPlatform->MessageBoxA("text", "title", 2, true), result) << status;
    }
    EXPECT_EQ(LoggedArgs("xmessage")[3], "Ignore:10,Abort:11,Retry:12");

    // No buttons: the panel's own button.
    setenv("TOLO_FAKE_STATUS_xmessage", "10", 1);
    EXPECT_EQ(mPlatform->MessageBoxA("text", "title", 0x10, true), 2);
    EXPECT_EQ(LoggedArgs("xmessage")[3], "OK:10");
}

TEST_F(PlatformSDLMessageBoxTest, ZenityIsPreferredAndReportsTheButtonByLabel) {
    FakeProgram("zenity");
    FakeProgram("xmessage");
    UseFakeDesktop();
    setenv("TOLO_FAKE_STATUS_zenity", "1", 1);
    setenv("TOLO_FAKE_STATUS_xmessage", "10", 1);

    const std::pair<const char*, int> outputs[] = {{"Cancel\n", 2}, {"Yes\n", 6}, {"No\n", 7}, {"", 2}};
    for (const auto& [output, result] : outputs) {
        setenv("TOLO_FAKE_OUTPUT", output, 1);
        EXPECT_EQ(mPlatform->MessageBoxA("<b>a & b</b>", "title", 3, true), result) << output;
    }
    EXPECT_EQ(LoggedArgs("zenity"),
              (std::vector<std::string>{"--question", "--switch", "--no-markup", "--title=title", "--text=<b>a & b</b>",
                                        "--extra-button=Cancel", "--extra-button=Yes", "--extra-button=No"}));
    EXPECT_FALSE(fs::exists(mDir / "xmessage.args"));
}

TEST_F(PlatformSDLMessageBoxTest, FailingZenityFallsBackToXmessage) {
    FakeProgram("zenity");
    FakeProgram("xmessage");
    UseFakeDesktop();
    setenv("TOLO_FAKE_STATUS_zenity", "255", 1);
    setenv("TOLO_FAKE_STATUS_xmessage", "11", 1);
    EXPECT_EQ(mPlatform->MessageBoxA("text", "title", 4, true), 6);
    EXPECT_FALSE(LoggedArgs("xmessage").empty());
}

TEST_F(PlatformSDLMessageBoxTest, WideTextsAreNarrowedToLatin1) {
    FakeProgram("xmessage");
    UseFakeDesktop();
    setenv("TOLO_FAKE_STATUS_xmessage", "11", 1);
    EXPECT_EQ(mPlatform->MessageBoxW(L"caf\u00e9", L"t\u00eftle", 3, true), 6);
    EXPECT_EQ(ReadFile(mDir / "xmessage.text"), "caf\xe9\n");
    EXPECT_EQ(LoggedArgs("xmessage")[1], "t\xeftle");
}

} // namespace
} // namespace Tolo::PlatformTest
