// Saves the disk refuses, as the program runs it (the harness, a child process, its disk
// refusing writes as a read-only folder, a file the system will not let go or a full disk
// would): a data folder that takes no save is told on the main menu, a save refused in play is
// told over the screen of the moment, each naming the place and the system's reason, and what
// the player could not see before the run ended is told at the next start; the game goes on
// and ends with status 0, and no saved file is lost or changed.
#include "HarnessProcess.h"
#include "SaveNoticeScripts.h"
#include "TestDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

using Tolo::test::ReadWholeFile;

const char* const kToMenu = Tolo::test::kSaveTestToMenu;
const char* const kQuit = Tolo::test::kSaveTestQuit;
using Tolo::test::JsonString;
const char* const kDumpAndCloseNotice = Tolo::test::kSaveTestDumpAndCloseNotice;

// Every file under folder with its bytes, by its path there.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path());
    }
    return files;
}

class SaveFailGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("savefailgame_" + std::to_string(getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    Tolo::test::HarnessResult Run(const std::string& script, const std::vector<std::string>& extra = {}) {
        std::ofstream(mDir / "script.txt") << script;
        std::vector<std::string> args = {"--resources", fs::absolute(TOLO_CONTENT_DIR).string(),
                                         "--appdata",   (mDir / "appdata").string(),
                                         "--script",    "script.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Tolo::test::RunHarness(mDir, args);
    }

    fs::path mDir;
};

TEST_F(SaveFailGameTest, AFolderThatTakesNoSaveIsToldAtStartAndNothingIsLost) {
    // Two starts leave the list, the player's file, the settings and their backups.
    ASSERT_EQ(0, Run(std::string(kToMenu) + kQuit).mStatus);
    ASSERT_EQ(0, Run(std::string(kToMenu) + kQuit).mStatus);
    const fs::path appData = mDir / "appdata";
    const std::map<std::string, std::string> before = Files(appData);
    ASSERT_EQ(1u, before.count("users/users.dat"));
    ASSERT_EQ(1u, before.count("users/user1.dat"));
    ASSERT_EQ(1u, before.count("registry.bin"));

    const std::string data = appData.string() + "/";
    const std::string users = data + "users/";
    const struct {
        const char* mName;
        const char* mRefused; // --refuse-write's value
        std::string mFolder;  // the folder told
        std::string mWhy;     // the system's reason, as the writer words it
    } cases[] = {
        {"read-only data folder", ":read-only", data,
         "Cannot create a temporary file for '" + data + ".write-check': Read-only file system"},
        {"read-only players' folder", "users/:read-only", users,
         "Cannot create a temporary file for '" + users + ".write-check': Read-only file system"},
        {"full disk", ":full", data, "Cannot write '" + data + ".write-check': No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // Told once, on the main menu; closed, the game goes on to its end.
        const Tolo::test::HarnessResult run =
            Run(std::string(kToMenu) + kDumpAndCloseNotice + kQuit, {"--refuse-write", c.mRefused});
        EXPECT_EQ(0, run.mStatus) << run.mErr;
        const std::string told = ReadWholeFile(mDir / "told.json");
        EXPECT_NE(std::string::npos, told.find("\"header\": \"Nothing Can Be Saved\"")) << told;
        const std::string lines = "The game cannot save in its folder:\n" + c.mFolder + "\n\n" + c.mWhy +
                                  "\n\nYou can play, but what changes in this game (progress, high scores, "
                                  "settings) is lost when it ends.";
        EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;
        EXPECT_NE(std::string::npos, run.mErr.find("Nothing Can Be Saved: The game cannot save in its folder:"))
            << run.mErr;
        // The saves at the end were refused too: every file is as it was.
        EXPECT_EQ(before, Files(appData));
    }
}

TEST_F(SaveFailGameTest, ASaveRefusedInPlayIsToldAtOnceAndOnceMoreWhenTheEndsSaveIsRefused) {
    ASSERT_EQ(0, Run(std::string(kToMenu) + kQuit).mStatus);
    ASSERT_EQ(0, Run(std::string(kToMenu) + kQuit).mStatus);
    const fs::path player = mDir / "appdata/users/user1.dat";
    const std::string before = ReadWholeFile(player);
    ASSERT_FALSE(before.empty());
    // A changed player, saved when the options close; told then, over the menu, and once more
    // (for the next start) when the end of the game's save of him is refused too.
    const Tolo::test::HarnessResult run =
        Run(std::string(kToMenu) +
                "until mainMenu.introFrame 0 max 200\n"
                "expect dialogs []\n"
                "click 405 475\n"
                "until dialogs [5] max 100\n"
                "until dialog.scrolling false max 200\n"
                "click @dialog:5:1000\n"
                "until dialogs [100] max 100\n"
                "dump told.json\n"
                "click @dialog:100:1000\n"
                "until dialogs [] max 100\n" +
                kQuit,
            {"--player", "tutorial=done", "--refuse-write", "users/user1.dat:locked"});
    EXPECT_EQ(0, run.mStatus) << run.mErr;
    const std::string told = ReadWholeFile(mDir / "told.json");
    EXPECT_NE(std::string::npos, told.find("\"header\": \"Not Saved\"")) << told;
    const std::string lines = "The saved progress of Player could not be saved to:\n" + player.string() +
                              "\n\nCannot replace '" + player.string() +
                              "': Operation not permitted\n\nThe file keeps what it held at its last save; the "
                              "game goes on, and saves again at the next chance.";
    EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;
    const std::string header = "Not Saved: The saved progress of Player could not be saved to:";
    const size_t first = run.mErr.find(header);
    EXPECT_NE(std::string::npos, first) << run.mErr;
    EXPECT_EQ(std::string::npos, run.mErr.find(header, first + 1)) << run.mErr;
    const std::string atTheEnd = "Not Saved: The saved progress of Player could not be saved when the game ended";
    const size_t last = run.mErr.find(atTheEnd);
    ASSERT_NE(std::string::npos, last) << run.mErr;
    EXPECT_GT(last, first) << run.mErr;
    EXPECT_EQ(std::string::npos, run.mErr.find(atTheEnd, last + 1)) << run.mErr;
    EXPECT_EQ(before, ReadWholeFile(player));
}

// Nothing refused is told only on stderr: a "Not Saved" notice the player has not closed when
// the run ends (killed, or ended with it open), and the saves refused as the game ends, are
// told at the next start, each until he closes it.
TEST_F(SaveFailGameTest, ARefusalNotClosedAndTheSavesRefusedAtTheEndAreToldAtTheNextStart) {
    const fs::path player = mDir / "appdata/users/user1.dat";
    const std::string why = "Cannot replace '" + player.string() + "': Operation not permitted";
    const std::string inPlay = "The saved progress of Player could not be saved to:\n" + player.string() + "\n\n" +
                               why +
                               "\n\nThe file keeps what it held at its last save; the game goes on, and saves "
                               "again at the next chance.";
    const std::string atTheEnd = "The saved progress of Player could not be saved when the game ended, to:\n" +
                                 player.string() + "\n\n" + why +
                                 "\n\nThe file keeps what it held at its last save; what changed since then is lost.";
    // A changed player saved when the options close: refused, and told over the menu.
    const std::string toNotice = std::string(kToMenu) + "until mainMenu.introFrame 0 max 200\n"
                                                        "click 405 475\n"
                                                        "until dialogs [5] max 100\n"
                                                        "until dialog.scrolling false max 200\n"
                                                        "click @dialog:5:1000\n"
                                                        "until dialogs [100] max 100\n"
                                                        "mark told\n";
    const struct {
        const char* mName;
        bool mKilled;
        std::vector<std::string> mTold; // at the next start, in order
    } endings[] = {
        {"killed with the notice open", true, {inPlay}},
        // Its saves as it ends are refused too.
        {"ended with the notice open", false, {inPlay, atTheEnd}},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.mName);
        fs::remove_all(mDir / "appdata");
        for (size_t i = 0; i < 2; ++i)
            fs::remove(mDir / ("told" + std::to_string(i) + ".json"));
        ASSERT_EQ(0, Run(std::string(kToMenu) + kQuit).mStatus);
        ASSERT_EQ(0, Run(std::string(kToMenu) + kQuit).mStatus);
        const std::map<std::string, std::string> before = Files(mDir / "appdata");

        const Tolo::test::HarnessResult run =
            Run(toNotice, {"--player", "tutorial=done", "--refuse-write", "users/user1.dat:locked", "--kill-at",
                           ending.mKilled ? "told" : "never"});
        EXPECT_EQ(ending.mKilled ? SIGKILL : 0, run.mSignal) << run.mErr;
        EXPECT_EQ(before.at("users/user1.dat"), ReadWholeFile(player));

        // The next start tells each in turn, and then no more.
        std::string script = kToMenu;
        for (size_t i = 0; i < ending.mTold.size(); ++i)
            script += "until dialogs [100] max 100\ndump told" + std::to_string(i) +
                      ".json\nclick @dialog:100:1000\nuntil updates 30\n";
        script += "expect dialogs []\n";
        const Tolo::test::HarnessResult next = Run(script + kQuit);
        EXPECT_EQ(0, next.mStatus) << next.mErr;
        for (size_t i = 0; i < ending.mTold.size(); ++i) {
            const std::string told = ReadWholeFile(mDir / ("told" + std::to_string(i) + ".json"));
            EXPECT_NE(std::string::npos, told.find("\"header\": \"Not Saved\"")) << told;
            EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(ending.mTold[i]))) << told;
        }
        EXPECT_FALSE(fs::exists(mDir / "appdata/notices.dat"));
    }
}

} // namespace
