// The game's dialogs in a real run of the harness: the skin the loading installs, the board's
// menu button and pause key, and the options dialog's game buttons.
#include "HarnessProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Removes spaces and newlines outside quoted strings, flipping inString at each double quote, so a
// dump written as `"id": 5, "visible": true` can be matched as `"id":5,"visible":true`. Spaces
// inside strings stay.
std::string ReadCompact(const fs::path& path) {
    std::string out;
    bool inString = false;
    for (char c : Tolo::test::ReadWholeFile(path)) {
        if (c == '"')
            inString = !inString;
        if (inString || (c != ' ' && c != '\n'))
            out += c;
    }
    return out;
}

// The number after "key": at the first place the key appears after from.
int NumberAfter(const std::string& json, const std::string& key, size_t from = 0) {
    // Searches only from `from`, so passing the offset of "board": reads the board's own value and
    // not an earlier key of the same name.
    const size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos)
        return -1000;
    // Skips the key's two quotes and its colon. For example, `"tick":42,` gives 42, because stoi
    // stops at the comma.
    return std::stoi(json.substr(at + key.size() + 3));
}

// Each test gets its own folder under the test temp directory, named by process id and test name.
// It is removed both before and after the test, so no run sees files left by an earlier one.
class OptionsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("optionsflow_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // Runs the script with the options; the exit status and the error output.
    int Run(const std::string& script, std::vector<std::string> options, std::string* err) {
        std::ofstream(mDir / "script.txt") << script;
        // The appdata and script options go before the caller's options, and both name paths
        // relative to the folder handed to RunHarness.
        options.insert(options.begin(), {"--appdata", "appdata", "--script", "script.txt"});
        const Tolo::test::HarnessResult run = Tolo::test::RunHarness(mDir, options);
        *err = run.mErr;
        return run.mStatus;
    }
    std::string Dump(const std::string& name) { return ReadCompact(mDir / name); }

    fs::path mDir;
};

// The quit button at 405,515 opens dialog 4. The dump is taken while that dialog is open, so
// topSparkles counts the sparkles of the game skin's newly created dialog.
TEST_F(OptionsFlowTest, TheLoadingInstallsTheGameSkinAndNewDialogsGetTheirSparkles) {
    std::string err;
    const int status = Run("until screen mainMenu max 3000\n"
                           "expect skin.kind \"game\"\n"
                           "until mainMenu.introFrame 0 max 200\n"
                           // The quit button asks first.
                           "click 405 515\n"
                           "until dialogs [4] max 100\n"
                           "dump quit.json\n",
                           {}, &err);
    ASSERT_EQ(0, status) << err;
    const std::string dump = Dump("quit.json");
    EXPECT_NE(std::string::npos, dump.find("\"skin\":{\"kind\":\"game\",\"topSparkles\":2}")) << dump;
}

TEST_F(OptionsFlowTest, TheOptionsFromTheMenuOpenTheHelpOverThemAndItsButtonClosesIt) {
    std::string err;
    // The click at 405,475 opens the options (dialog 5). `@dialog:5:5` clicks its control with id
    // 5, which opens dialog 10 over it. Id 1000 is each dialog's OK, and clicking it closes the
    // dialogs one at a time down to none.
    const int status = Run("until screen mainMenu max 3000\n"
                           "until mainMenu.introFrame 0 max 200\n"
                           "click 405 475\n"
                           "until dialogs [5] max 100\n"
                           "at 900 dump options.json\n"
                           "click @dialog:5:5\n"
                           "until dialogs [5,10] max 10\n"
                           "expect skin.kind \"game\"\n"
                           "at 1100 click @dialog:10:1000\n"
                           "until dialogs [5] max 10\n"
                           "at 1200 click @dialog:5:1000\n"
                           "until dialogs [] max 10\n",
                           {}, &err);
    ASSERT_EQ(0, status) << err;
    const std::string options = Dump("options.json");
    // From the menu neither the way back to it nor a game button shows.
    for (int id : {0, 9, 10})
        EXPECT_EQ(std::string::npos, options.find("{\"id\":" + std::to_string(id) + ",\"visible\":true")) << id;
    EXPECT_NE(std::string::npos, options.find("{\"id\":5,\"visible\":true")) << options;
}

TEST_F(OptionsFlowTest, TheBoardsMenuButtonOpensTheOptionsAndRestartStartsTheLevelAgain) {
    std::string err;
    // The click at 745,8 is the board's menu button. The options open without pausing the board,
    // and control 9 then closes them and restarts the level.
    const int status = Run("at 50 click 745 8\n"
                           "until dialogs [5] max 100\n"
                           "expect board.paused false\n"
                           "at 250 dump options.json\n"
                           "click @dialog:5:9\n"
                           "until dialogs [] max 10\n"
                           "dump restarted.json\n",
                           {"--player", "tutorial=done", "--level", "0"}, &err);
    ASSERT_EQ(0, status) << err;
    const std::string options = Dump("options.json");
    // A story level: the restart shows, the way back to the modes does not.
    EXPECT_NE(std::string::npos, options.find("{\"id\":9,\"visible\":true")) << options;
    EXPECT_EQ(std::string::npos, options.find("{\"id\":10,\"visible\":true")) << options;
    const std::string restarted = Dump("restarted.json");
    const int tick = NumberAfter(restarted, "tick", restarted.find("\"board\":"));
    // Right after the restart, the board's tick is back near zero, allowing up to two updates.
    EXPECT_GE(tick, 0);
    EXPECT_LE(tick, 2);
}

TEST_F(OptionsFlowTest, ThePauseKeyStopsTheKitchenAndTheSpaceBarDoesNot) {
    std::string err;
    // The board is paused at update 20. Equal ticks at updates 21 and 121 show the board did not
    // advance over those 100 updates. A second p resumes it, and the space bar pressed afterwards
    // must leave it running.
    const int status = Run("at 20 key p\n"
                           "at 21 dump paused.json\n"
                           "at 121 dump later.json\n"
                           "at 122 key p\n"
                           "at 123 key space\n"
                           "at 124 expect board.paused false\n",
                           {"--player", "tutorial=done", "--level", "0"}, &err);
    ASSERT_EQ(0, status) << err;
    const std::string paused = Dump("paused.json");
    const std::string later = Dump("later.json");
    EXPECT_NE(std::string::npos, paused.find("\"paused\":true")) << paused;
    const int tick = NumberAfter(paused, "tick", paused.find("\"board\":"));
    EXPECT_GT(tick, 0);
    EXPECT_EQ(tick, NumberAfter(later, "tick", later.find("\"board\":")));
}

} // namespace
