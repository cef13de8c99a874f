// The game's start-up as the program runs it (the harness, a child process), each row on a
// copy of the generated resources with one thing changed: the data files in their order with
// their error boxes and Retry, the parameters file, and the debug keys that params.xml gives.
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

struct RunResult {
    int mStatus = -1;
    std::string mErr;
    std::string mDump;
};

using Tolo::test::ReadWholeFile;

// How many times text holds part.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

const char kParams[] = "<Properties>\n"
                       "  <Boolean id=\"FullScreen\">false</Boolean>\n"
                       "  <Integer id=\"FSDelay\">0</Integer>\n"
                       "%s"
                       "</Properties>\n";

std::string Params(const std::string& extra) {
    std::string text = kParams;
    text.replace(text.find("%s"), 2, extra);
    return text;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("startup_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // A fresh copy of the resources: links to the generated files, so that a file is changed
    // by writing a new one in its place.
    void MakeResources() {
        fs::remove_all(mDir / "res");
        const fs::path source = fs::absolute(TOLO_CONTENT_DIR);
        fs::create_directories(mDir / "res");
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
            const fs::path target = mDir / "res" / fs::relative(entry.path(), source);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }
    void Replace(const std::string& file, const std::string& text) {
        fs::remove(mDir / "res" / file);
        std::ofstream(mDir / "res" / file, std::ios::binary) << text;
    }
    // The generated file with its first "from" made "to".
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadWholeFile(mDir / "res" / file);
        const size_t at = text.find(from);
        ASSERT_NE(std::string::npos, at) << file << " has no " << from;
        text.replace(at, from.size(), to);
        Replace(file, text);
    }

    // Each run starts without saved files unless keepSaves.
    RunResult Run(const std::string& script, int ticks, bool keepSaves = false) {
        std::ofstream(mDir / "script.txt") << script;
        if (!keepSaves)
            fs::remove_all(mDir / "appdata");
        std::vector<std::string> args = {"--resources", (mDir / "res").string(),
                                         "--appdata",   (mDir / "appdata").string(),
                                         "--script",    "script.txt",
                                         "--dump",      "dump.json"};
        if (ticks > 0) {
            args.push_back("--ticks");
            args.push_back(std::to_string(ticks));
        }
        fs::remove(mDir / "dump.json");
        const Tolo::test::HarnessResult run = Tolo::test::RunHarness(mDir, args);
        RunResult result;
        result.mStatus = run.mStatus;
        result.mErr = run.mErr;
        std::string dump = ReadWholeFile(mDir / "dump.json");
        for (char c : dump) {
            if (c != ' ' && c != '\n')
                result.mDump += c;
        }
        return result;
    }

    fs::path mDir;
};

TEST_F(StartupTest, ADataFileThatDoesNotReadAsksRetryOrCancelAndCancelEndsAsFailed) {
    const struct {
        const char* mName;
        const char* mFile;
        const char* mFrom;
        const char* mTo;
        const char* mTitle;
    } cases[] = {
        {"item coordinates", "levels/Coords.xml", "<", "<<", "Coords.xml error"},
        {"item trees", "levels/ComplexItems.xml", "<", "<Nonsense/><", "ComplexItems.xml error"},
        {"level list", "levels/Game.xml", "CustomerSlots=\"3\"", "CustomerSlots=\"3", "Game.xml error"},
        {"expert level list", "levels/GameExp.xml", "<", "<<", "GameExp.xml error"},
        {"story", "properties/story.xml", "<Story>", "<Chapter>", "Story.xml error"},
        {"a trophy's parameter", "properties/strings.xml", "type=\"all\" count=\"50\"", "count=\"50\"",
         "TrophyMgr error"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        MakeResources();
        Edit(test.mFile, test.mFrom, test.mTo);
        const RunResult result = Run("", 5);
        EXPECT_EQ(1, result.mStatus);
        EXPECT_EQ(1, Count(result.mErr, "game_harness: messagebox ")) << result.mErr;
        EXPECT_EQ(1, Count(result.mErr, std::string("messagebox ") + test.mTitle + ":")) << result.mErr;
    }
}

TEST_F(StartupTest, RetryReadsTheFileAgain) {
    MakeResources();
    Edit("levels/Coords.xml", "<", "<<");
    // Retry (4), then nothing more: the second box is cancelled.
    const RunResult result = Run("answer 4\n", 5);
    EXPECT_EQ(1, result.mStatus);
    EXPECT_EQ(2, Count(result.mErr, "messagebox Coords.xml error:")) << result.mErr;
}

TEST_F(StartupTest, TheDataFilesAreReadInTheirOrder) {
    MakeResources();
    Edit("levels/Game.xml", "CustomerSlots=\"3\"", "CustomerSlots=\"3");
    Edit("levels/Coords.xml", "<", "<<");
    const RunResult result = Run("", 5);
    EXPECT_EQ(1, result.mStatus);
    EXPECT_EQ(1, Count(result.mErr, "messagebox Coords.xml error:")) << result.mErr;
    EXPECT_EQ(0, Count(result.mErr, "Game.xml error")) << result.mErr;
}

TEST_F(StartupTest, WithoutItsParametersTheGameEndsAsFailed) {
    MakeResources();
    fs::remove(mDir / "res/properties/params.xml");
    const RunResult result = Run("", 5);
    EXPECT_EQ(1, result.mStatus);
    EXPECT_EQ(1, Count(result.mErr, "game_harness: messagebox ")) << result.mErr;
    EXPECT_NE(std::string::npos, result.mErr.find("params.xml")) << result.mErr;
}

TEST_F(StartupTest, DebugKeysActOnlyWithCheatAndDebugOn) {
    // The comma key gives the main menu's first ribbon, but only as a debug key.
    const char script[] = "until screen mainMenu max 3000\n"
                          "until mainMenu.introFrame 0 max 200\n"
                          "key COMMA\n"
                          "at 900 dump dump.json\n";
    const struct {
        const char* mName;
        std::string mParams;
        int mRibbons;
    } cases[] = {
        {"absent", Params(""), 0},
        {"both off", Params("  <Boolean id=\"Cheat\">false</Boolean>\n  <Boolean id=\"DebugOn\">false</Boolean>\n"), 0},
        {"only cheats", Params("  <Boolean id=\"Cheat\">true</Boolean>\n"), 0},
        {"only debug keys", Params("  <Boolean id=\"DebugOn\">true</Boolean>\n"), 0},
        {"both on", Params("  <Boolean id=\"Cheat\">true</Boolean>\n  <Boolean id=\"DebugOn\">true</Boolean>\n"), 1},
    };
    MakeResources();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mName);
        Replace("properties/params.xml", test.mParams);
        const RunResult result = Run(script, 0);
        ASSERT_EQ(0, result.mStatus) << result.mErr;
        EXPECT_NE(std::string::npos, result.mDump.find("\"ribbons\":" + std::to_string(test.mRibbons)))
            << result.mDump.substr(result.mDump.find("\"mainMenu\""));
    }
}

TEST_F(StartupTest, AFirstStartReachesTheMainMenuAndQuitSavesThePlayer) {
    MakeResources();
    const RunResult result =
        Run("until screen mainMenu max 3000\n"
            "until mainMenu.introFrame 0 max 200\n"
            "expect loading {\"tasks\":804,\"completed\":804,\"threadStartedAt\":40,\"loaded\":true}\n"
            "expect music.songs [10,11,12,13,14,15]\n"
            "expect profile.curStory 0\n"
            "expect profile.playLevel -1\n"
            "expect mainMenu.modesLocked true\n"
            "expect mainMenu.expertLocked true\n"
            "expect mainMenu.ribbons 0\n"
            "click 405 515\n"
            "until dialogs [4] max 100\n"
            "at 700 click @dialog:4:1000\n",
            0);
    EXPECT_EQ(0, result.mStatus) << result.mErr;
    EXPECT_EQ("", result.mErr);
    EXPECT_TRUE(fs::exists(mDir / "appdata/users/users.dat"));
    EXPECT_TRUE(fs::exists(mDir / "appdata/users/user1.dat"));
    EXPECT_TRUE(fs::exists(mDir / "appdata/registry.bin"));
}

// What start-up finds wrong with the saves is told on the main menu in the game's own
// dialogs, one after the other, each once, and on stderr; never in a message box.
TEST_F(StartupTest, DamagedSavesAreToldOnTheMainMenuInTheGamesDialogs) {
    MakeResources();
    const std::string toMenu = "until screen mainMenu max 3000\n"
                               "until mainMenu.introFrame 0 max 200\n";
    const std::string quit = "click 405 515\n"
                             "until dialogs [4] max 100\n"
                             "until dialog.scrolling false max 200\n"
                             "click @dialog:4:1000\n";
    // A first start leaves the list and player 1's file.
    const RunResult first = Run(toMenu + "expect dialogs []\n" + quit, 0);
    ASSERT_EQ(0, first.mStatus) << first.mErr;
    const fs::path users = mDir / "appdata/users";
    ASSERT_TRUE(fs::exists(users / "user1.dat"));

    // The list and its backup torn, and a player 3 whose file is torn as well: the last player
    // found, so his file is read at start-up.
    for (const char* name : {"users.dat", "users.dat.bak", "user3.dat"}) {
        fs::remove(users / name);
        std::ofstream(users / name, std::ios::binary) << std::string("\x02\x00\x00\x00\x03", 5);
    }
    // The menu waits behind the dialogs.
    const RunResult told = Run("until screen mainMenu max 3000\n"
                               "expect dialogs [100]\n"
                               "click @dialog:100:1000\n"
                               "until updates 30\n"
                               "expect dialogs [100]\n"
                               "click @dialog:100:1000\n"
                               "until mainMenu.introFrame 0 max 200\n"
                               "at 700 dump dump.json\n",
                               0, true);
    ASSERT_EQ(0, told.mStatus) << told.mErr;
    EXPECT_EQ(0, Count(told.mErr, "messagebox")) << told.mErr;
    EXPECT_NE(std::string::npos, told.mDump.find("\"dialogs\":[]")) << "each notice is closed and shown once";
    EXPECT_EQ(1, Count(told.mErr, "Players Found Again: The list of players could not be read: 2 players were found "
                                  "again from their saved progress and named Player 1 and Player 3; rename them "
                                  "under Change player."))
        << told.mErr;
    EXPECT_EQ(1, Count(told.mErr, "Saved Progress Damaged: The saved progress of Player 3 is damaged")) << told.mErr;

    // Told once: the next start reads the list written and the file kept aside.
    const RunResult again = Run(toMenu + "expect dialogs []\n" + quit, 0, true);
    ASSERT_EQ(0, again.mStatus) << again.mErr;
    EXPECT_EQ("", again.mErr);
    EXPECT_TRUE(fs::exists(users / "user3.dat.bad"));
}

} // namespace
