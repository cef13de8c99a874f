// The mode screens and the hall of fame driven through the harness as a player would: from
// the main menu into a Relax and a Challenge run, and through the hall of fame's tabs and
// back, its page state kept.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The main menu of a player whose story reached level 31 (0-based 30), the note of the newly
// opened modes closed.
const char kToMainMenu[] = "until screen mainMenu max 3000\n"
                           "until dialogs [17] max 300\n"
                           "until dialogs-still max 200\n"
                           "click @dialog:17:1000\n"
                           "until mainMenu.introFrame 0 max 300\n";

class ModeFameHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("modefameharness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on the script; its exit status (0 when every expectation held).
    int Run(const std::string& script) {
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        std::vector<std::string> argv = {TOLO_GAME_HARNESS_PATH, "--player", "max=30", "--script", "script.txt"};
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
        std::ifstream in(err, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        mErr = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path mDir;
    std::string mErr;
};

TEST_F(ModeFameHarnessTest, ARelaxRunStartsWithTheChoicesMadeAndSavesThem) {
    const std::string script = std::string(kToMainMenu) +
                               "click @screen:2\n"
                               "until screen mode max 300\n"
                               "until transition false max 300\n"
                               "expect mode.challenge false\n"
                               "expect mode.openStage 1\n"
                               "click @screen:101\n"
                               "click @screen:201\n"
                               "click @screen:26\n"
                               "until screen board max 600\n"
                               "until transition false max 300\n"
                               "expect board.mode 2\n"
                               "expect board.stage 2\n"
                               "expect disk.profile.relax {\"restaurant\":1,\"option\":1,\"check\":false}\n"
                               "expect profile.runState.stage 1\n";
    EXPECT_EQ(0, Run(script)) << mErr;
}

TEST_F(ModeFameHarnessTest, AChallengeStartsFromItsPanelWithoutSavingTheRun) {
    const std::string script = std::string(kToMainMenu) +
                               // A new player's Relax choices, which a Challenge leaves alone.
                               "expect profile.relax {\"restaurant\":0,\"option\":3,\"check\":false}\n"
                               "click @screen:1\n"
                               "until screen mode max 300\n"
                               "until transition false max 300\n"
                               "expect mode.challenge true\n"
                               "click @screen:0\n"
                               "until screen board max 600\n"
                               "until transition false max 300\n"
                               "expect board.mode 1\n"
                               "expect board.round 0\n"
                               "expect profile.runState.stage 0\n"
                               "expect profile.runState.option 3\n"
                               "expect disk.profile.relax {\"restaurant\":0,\"option\":3,\"check\":false}\n";
    EXPECT_EQ(0, Run(script)) << mErr;
}

TEST_F(ModeFameHarnessTest, TheHallOfFameKeepsItsTabAndChallengeBetweenVisits) {
    const std::string script = std::string(kToMainMenu) +
                               "click @screen:4\n"
                               "until screen fame max 300\n"
                               "until transition false max 300\n"
                               "expect fame.page 0\n"
                               "click @screen:2\n"
                               "until fame.page 2 max 50\n"
                               "click @screen:105\n"
                               "until fame.challengePage 5 max 50\n"
                               "click @screen:5\n"
                               "until screen mainMenu max 300\n"
                               "until transition false max 300\n"
                               "click @screen:4\n"
                               "until screen fame max 300\n"
                               "until transition false max 300\n"
                               "expect fame.page 2\n"
                               "expect fame.challengePage 5\n"
                               "click @screen:1\n"
                               "until fame.page 1 max 50\n"
                               // A fresh installation's default story table: ten rows.
                               "expect fame.rows[9][0] Drew\n";
    EXPECT_EQ(0, Run(script)) << mErr;
}

} // namespace
