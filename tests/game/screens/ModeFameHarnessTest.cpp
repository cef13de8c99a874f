// The mode screens and the hall of fame driven through the harness as a player would: from
// the main menu into a Relax and a Challenge run, and through the hall of fame's tabs and
// back, its page state kept.
#include "../app/HarnessProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The main menu of a player whose story reached level 31 (0-based 30), the note of the newly
// opened modes closed.
const char kToMainMenu[] = "until screen mainMenu max 3000\n"
                           "until dialogs [17] max 300\n"
                           "until dialogs-still max 200\n"
                           "click @dialog:17:1000\n"
                           "until mainMenu.introFrame 0 max 300\n";

// Each test gets its own scratch directory, writes a harness script into it and runs the harness
// process there; the harness's exit status is the test's verdict.
class ModeFameHarnessTest : public ::testing::Test {
protected:
    // The directory name joins the process id and the test's name, so two runs of the binary side
    // by side, or two tests in one run, never share files; the earlier remove_all clears whatever
    // a previous run with the same id and name left behind.
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("modefameharness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    // Removes the script and anything the harness wrote beside it.
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on the script; its exit status (0 when every expectation held).
    int Run(const std::string& script) {
        // The temporary stream is destroyed at the end of this statement, so the script is flushed
        // and closed before the harness starts; binary mode writes each "\n" unchanged.
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        // max=30 puts the player on level 31 (0-based 30), as kToMainMenu expects. With 15 levels
        // to a story stage, this opens stages 0 and 1 and no others.
        const Tolo::test::HarnessResult run =
            Tolo::test::RunHarness(mDir, {"--player", "max=30", "--script", "script.txt"});
        // Kept so that a failing status can print the harness's own error text beside it.
        mErr = run.mErr;
        return run.mStatus;
    }

    fs::path mDir;
    std::string mErr;
};

// Enters Relax from the main menu and picks restaurant 1 (radio id 100 + 1). The click on 26 is
// the play button. Restaurant 1 becomes board stage 2, and the choices are on disk as soon as the
// board shows, before the level ends.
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

// The choices checked here are a new player's stored Relax choices. Challenge stage 0 is started
// by its button, whose id is the stage index. The run takes option 3 and stage 0, and both the
// profile and the file keep the Relax choices as they were.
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

// Picks tab 2 and challenge page 5 (clicked id 105), leaves by 5 and comes back by 4. Both picks
// must still be in place, so the state lives outside a single visit. The final tab-1 check reads
// the tenth row of the default story table.
TEST_F(ModeFameHarnessTest, TheHallOfFameKeepsItsTabAndChallengeBetweenVisits) {
    const std::string script = std::string(kToMainMenu) + "click @screen:4\n"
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
