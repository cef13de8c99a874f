// The story and the credits through the harness, run as the program it is: a new player's
// first chapter leads into the first level, and the word typed on the main menu opens the
// credits at their people.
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

class StoryHarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("storyharness_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on the script with the player given; its exit status.
    int Run(const std::string& player, const std::string& script) {
        std::ofstream(mDir / "script.txt", std::ios::binary) << script;
        const Tolo::test::HarnessResult run =
            Tolo::test::RunHarness(mDir, {"--player", player, "--script", "script.txt"});
        mErr = run.mErr;
        return run.mStatus;
    }

    fs::path mDir;
    std::string mErr;
};

// The main menu's Adventure button, once the menu's opening has played.
const char* const kAdventure = "until mainMenu.introFrame 0\nclick @screen:0\n";

TEST_F(StoryHarnessTest, ANewPlayersFirstChapterLeadsStraightIntoTheFirstLevel) {
    EXPECT_EQ(0, Run("tutorial=done", std::string(kAdventure) + "until screen story max 200\n"
                                                                "until transition false max 100\n"
                                                                "expect story.num 0\n"
                                                                "expect story.panel 0\n"
                                                                "expect story.panels 2\n"
                                                                "click @dialog:11:1\n"
                                                                "until story.panel 1 max 10\n"
                                                                "click @dialog:11:1\n"
                                                                "until screen board max 200\n"
                                                                "expect board.levelIndex 0\n"))
        << mErr;
}

TEST_F(StoryHarnessTest, TheWordOnTheMainMenuOpensTheCreditsAtThePeople) {
    EXPECT_EQ(0, Run("tutorial=done", "until mainMenu.introFrame 0\n"
                                      "type credits\n"
                                      "until screen credits max 20\n"
                                      "expect credits.expert false\n"
                                      "dump a.json\n"))
        << mErr;
    std::ifstream in(mDir / "a.json");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string dump = text.str();
    const auto number = [&dump](const std::string& key) {
        const size_t at = dump.find("\"" + key + "\":", dump.find("\"credits\":"));
        return at == std::string::npos ? -1e9 : std::stod(dump.substr(dump.find(':', at) + 1));
    };
    const double scroll = number("scroll");
    const double people = number("people");
    EXPECT_GE(scroll - (people - 500), 0.0) << dump;
    EXPECT_LT(scroll - (people - 500), 1.0) << dump;
}

} // namespace
