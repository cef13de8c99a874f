// The leak checker of the sanitizer build, with the project's suppressions (tests/lsan.supp),
// still fails a program of ours that leaks, a plain allocation or an X connection never closed
// whose memory the X library allocated, and passes one that frees what it made though the
// OpenGL driver it loaded, SDL's OpenGL window and the X library keep memory of their own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace Tolo {
namespace {

namespace fs = std::filesystem;

// A leak report's first line.
constexpr const char* kLeakReport = "ERROR: LeakSanitizer: detected memory leaks";

struct Ended {
    int mStatus = -1; // the exit status; -1 when it did not start or did not exit by itself
    std::string mErrors;
};

// The child run with one case's name to its end, with the test's environment and the leak
// checker's options set here, whoever runs the test; its error output is kept in errorsFile.
Ended RunChild(const std::string& which, const fs::path& errorsFile) {
    // scripts/test.sh's leak checking.
    std::vector<std::string> settings = {"ASAN_OPTIONS=detect_leaks=1:abort_on_error=0",
                                         std::string("LSAN_OPTIONS=suppressions=") + TOLO_LSAN_SUPPRESSIONS};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string setting = *entry;
        if (setting.rfind("ASAN_OPTIONS=", 0) != 0 && setting.rfind("LSAN_OPTIONS=", 0) != 0)
            settings.push_back(setting);
    }
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::string program = TOLO_LEAKING_CHILD_PATH;
    std::string argument = which;
    char* argv[] = {program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Ended ended;
    if (spawned != 0)
        return ended;
    int status = 0;
    pid_t done = -1;
    do
        done = waitpid(pid, &status, 0);
    while (done < 0 && errno == EINTR);
    if (done == pid && WIFEXITED(status))
        ended.mStatus = WEXITSTATUS(status);
    std::ifstream in(errorsFile);
    std::ostringstream text;
    text << in.rdbuf();
    ended.mErrors = text.str();
    return ended;
}

// The report's leaks, each from its "Direct/Indirect leak of" line to its stack's end.
std::vector<std::string> LeaksIn(const std::string& errors) {
    std::vector<std::string> leaks;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("leak of ") != std::string::npos && line.find("allocated from:") != std::string::npos)
            leaks.emplace_back();
        else if (line.empty() || line.find("SUMMARY:") != std::string::npos)
            continue;
        if (!leaks.empty())
            leaks.back() += line + "\n";
    }
    return leaks;
}

struct Case {
    const char* mName;    // the child's argument
    bool mLeaks;          // the checker must fail it
    const char* mThrough; // a reported leak's stack must name this (a library or function)
};

void PrintTo(const Case& which, std::ostream* out) { *out << which.mName; }

class LeakCheckTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no X display (DISPLAY is not set)";
        mFolder = fs::path(::testing::TempDir()) / ("leakcheck_" + std::string(GetParam().mName) + "_" +
                                                    std::to_string(getpid()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override {
        if (!mFolder.empty() && !HasFailure())
            fs::remove_all(mFolder);
    }
    fs::path mFolder;
};

TEST_P(LeakCheckTest, TheCheckerFailsOurLeaksAndNotTheLibrariesOwn) {
    const Case& which = GetParam();
    const Ended child = RunChild(which.mName, mFolder / "stderr.txt");
    const std::string& errors = child.mErrors;
    if (!which.mLeaks) {
        EXPECT_EQ(0, child.mStatus) << errors;
        EXPECT_EQ(std::string::npos, errors.find(kLeakReport)) << errors;
        return;
    }
    // The leak checker's failure: an exit status other than 0, not a signal or a child that
    // never started.
    EXPECT_GT(child.mStatus, 0) << errors;
    ASSERT_NE(std::string::npos, errors.find(kLeakReport)) << errors;
    bool named = false;
    for (const std::string& leak : LeaksIn(errors))
        named = named || leak.find(which.mThrough) != std::string::npos;
    EXPECT_TRUE(named) << "no reported leak passes through " << which.mThrough << ":\n" << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Children, LeakCheckTest,
    ::testing::Values(Case{"nothing", false, ""},
                      Case{"plain-new", true, "LeakPlainNew"},
                      // Inside the X library, whose own leaks the suppressions name.
                      Case{"x-connection", true, "XOpenDisplay"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.mName;
        for (char& c : name)
            c = c == '-' ? '_' : c;
        return name;
    });

} // namespace
} // namespace Tolo
