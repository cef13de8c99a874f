// The harness's lines for the level intro, run as the program it is: choosing the level
// played, the dump's player picks and intro, and a run ended at once by "abort".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

class IntroHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("introharness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on the script in the test's folder; its exit status.
    int Run(const std::string& script) {
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        std::vector<std::string> argv = {TOLO_GAME_HARNESS_PATH, "--player", "tutorial=done", "--script", "script.txt"};
        std::vector<char*> pointers;
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        const fs::path err = mDir / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, mDir.c_str());
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << pointers[0];
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        mErr = ReadFile(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path mDir;
    std::string mErr;
};

TEST_F(IntroHarnessTest, TheLevelPlayedIsSetAndTheDumpShowsPicksAndNoIntro) {
    ASSERT_EQ(0, Run("set profile.playLevel 3\nexpect profile.playLevel 3\ndump a.json\n")) << mErr;
    const std::string dump = ReadFile(mDir / "a.json");
    EXPECT_NE(std::string::npos, dump.find("\"storyItemChoices\":[]")) << dump;
    EXPECT_NE(std::string::npos, dump.find("\"intro\":null")) << dump;
}

TEST_F(IntroHarnessTest, ALevelOutsideTheStoryIsAScriptError) {
    EXPECT_NE(0, Run("set profile.playLevel 120\n"));
    EXPECT_NE(std::string::npos, mErr.find("set")) << mErr;
    EXPECT_NE(0, Run("set profile.money 3\n"));
}

TEST_F(IntroHarnessTest, AbortEndsTheRunWhereItStands) {
    EXPECT_EQ(0, Run("dump a.json\nabort\ndump b.json\n")) << mErr;
    EXPECT_TRUE(fs::exists(mDir / "a.json"));
    EXPECT_FALSE(fs::exists(mDir / "b.json"));
}

} // namespace
