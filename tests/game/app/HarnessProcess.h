// The game harness started as the program it is, in a folder of the test's: its exit status
// and what it printed.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace Tolo {
namespace test {

struct HarnessResult {
    // The exit status; -1 when the harness did not exit by itself (killed, crashed).
    int mStatus = -1;
    std::string mOut;
    std::string mErr;
    // The signal that ended it; 0 when it exited.
    int mSignal = 0;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The program with args, run from folder (its stdout and stderr kept there as files). Each time
// it stops itself (SIGSTOP), whenStopped runs and the program is continued.
inline HarnessResult RunProgram(const std::filesystem::path& folder, const std::string& program,
                                const std::vector<std::string>& args,
                                const std::function<void()>& whenStopped = nullptr) {
    const std::filesystem::path out = folder / "stdout.txt";
    const std::filesystem::path err = folder / "stderr.txt";
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    HarnessResult result;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, whenStopped ? WUNTRACED : 0) == pid && WIFSTOPPED(status)) {
        whenStopped();
        kill(pid, SIGCONT);
    }
    result.mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.mSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result.mOut = ReadWholeFile(out);
    result.mErr = ReadWholeFile(err);
    return result;
}

#ifdef TOLO_GAME_HARNESS_PATH
inline HarnessResult RunHarness(const std::filesystem::path& folder, const std::vector<std::string>& args,
                                const std::function<void()>& whenStopped = nullptr) {
    return RunProgram(folder, TOLO_GAME_HARNESS_PATH, args, whenStopped);
}
#endif

} // namespace test
} // namespace Tolo
