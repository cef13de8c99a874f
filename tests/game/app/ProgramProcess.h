// Helpers of the tests that start the game's executable itself under an X server: the
// program as a child process, the command-line X tools run to their end, and the window's
// contents read back.
#pragma once

#include "graphics/codecs/ImageLib.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Tolo {
namespace test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Picture = std::unique_ptr<ImageLib::Image>;

// The program's path as the shell finds it on PATH; empty when it is not there.
inline std::string ProgramPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return std::string();
}

inline bool HaveProgram(const std::string& name) { return !ProgramPath(name).empty(); }

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ToolResult {
    // The exit status; -1 when the tool could not start or did not exit by itself.
    int mStatus = -1;
    std::string mOut;
};

// A command-line tool run to its end, its standard output kept (its errors go to the test's).
inline ToolResult RunTool(const std::vector<std::string>& args) {
    ToolResult result;
    int pipeEnds[2];
    // Closed on exec: only the tool's standard output holds the writing end.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0)
                result.mOut.append(buffer, static_cast<size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
        int status = 0;
        pid_t done = -1;
        do
            done = waitpid(pid, &status, 0);
        while (done < 0 && errno == EINTR);
        if (done == pid && WIFEXITED(status))
            result.mStatus = WEXITSTATUS(status);
    }
    close(pipeEnds[0]);
    return result;
}

// A program (the game, an X server) as a child process, never left running: the destructor
// kills it.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    // The program and its arguments, started in folder (its output kept there), with the
    // test's environment and the extra "NAME=value" settings, which win over the test's own;
    // passFd, when given, is the child's file descriptor 3. It is killed should the test
    // itself be ended before it can clean up.
    bool Start(const std::vector<std::string>& args, const fs::path& folder, int passFd = -1,
               const std::vector<std::string>& extraEnvironment = {}) {
        std::vector<std::string> words = args;
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // Made before the fork: the child only execs.
        std::vector<std::string> settings = extraEnvironment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string setting = *entry;
            const std::string name = setting.substr(0, setting.find('=') + 1);
            const bool overridden = std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                                                [&](const std::string& extra) { return extra.rfind(name, 0) == 0; });
            if (!overridden)
                settings.push_back(setting);
        }
        std::vector<char*> envp;
        for (std::string& setting : settings)
            envp.push_back(setting.data());
        envp.push_back(nullptr);
        const std::string here = folder.string();
        const std::string out = (folder / "stdout.txt").string();
        const std::string err = (folder / "stderr.txt").string();
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent || chdir(here.c_str()) != 0)
                _exit(127);
            const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (outFile < 0 || errFile < 0 || dup2(outFile, STDOUT_FILENO) < 0 || dup2(errFile, STDERR_FILENO) < 0)
                _exit(127);
            if (passFd >= 0 && dup2(passFd, kPassedFd) < 0)
                _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        mPid = child > 0 ? child : -1;
        return child > 0;
    }

    // False once the program has ended (its status is then kept).
    bool Running() {
        if (mPid <= 0)
            return false;
        int status = 0;
        const pid_t done = waitpid(mPid, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR))
            return true;
        mPid = -1;
        mEnded = done > 0;
        mStatus = status;
        return false;
    }

    // True when the program ended before the deadline.
    bool WaitForEnd(Clock::time_point deadline) {
        while (Running()) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return mEnded;
    }

    void Kill() {
        if (mPid <= 0)
            return;
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

    pid_t Pid() const { return mPid; }

    // The exit status, or -1 when the program has not ended by itself.
    int ExitStatus() const { return mEnded && WIFEXITED(mStatus) ? WEXITSTATUS(mStatus) : -1; }

    std::string HowItEnded() const {
        if (!mEnded)
            return "still running";
        if (WIFEXITED(mStatus))
            return "exit status " + std::to_string(WEXITSTATUS(mStatus));
        if (WIFSIGNALED(mStatus))
            return "signal " + std::to_string(WTERMSIG(mStatus));
        return "status " + std::to_string(mStatus);
    }

    static constexpr int kPassedFd = 3;

private:
    pid_t mPid = -1;
    bool mEnded = false;
    int mStatus = 0;
};

// The window's contents as the X server shows them, kept in file; null when they cannot be
// read.
inline Picture CaptureWindow(const std::string& window, const fs::path& file) {
    const ToolResult taken =
        RunTool({"timeout", "20", "import", "-silent", "-window", window, "PNG24:" + file.string()});
    if (taken.mStatus != 0)
        return nullptr;
    return Picture(ImageLib::GetPNGImage(file.string()));
}

} // namespace test
} // namespace Tolo
