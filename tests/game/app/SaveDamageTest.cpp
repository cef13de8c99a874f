// A save file found damaged at start-up, as the program runs it (the harness, a child process):
// the player file, the player list, the high scores and the settings, each too large (a
// sparse file), filled with garbage or cut short. The file is kept aside as ".bad", what was
// read instead comes from its backup, and the game's own dialog tells it on the main menu,
// once, naming the backup and where the damaged file is kept.
#include "HarnessProcess.h"
#include "TestDataDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Tolo::test::ReadWholeFile;

const char kToMenu[] = "until screen mainMenu max 3000\n";
const char kQuit[] = "until mainMenu.introFrame 0 max 200\n"
                     "click 405 515\n"
                     "until dialogs [4] max 100\n"
                     "until dialog.scrolling false max 200\n"
                     "click @dialog:4:1000\n";

// The dump's text of a JSON string value, as the harness writes it.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

struct SaveFile {
    const char* name; // under the application-data folder
    const char* header;
    const char* lines; // before the lines of how it was damaged; %s: the backup's path
};

class SaveDamageTest : public ::testing::Test {
protected:
    // Two starts' saves, each file with a backup, kept in "saves" to copy from.
    void MakeSaves();
    void CheckEachDamageOf(const SaveFile& file);

    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("savedamage_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }

    // The harness on the generated resources and the saves in appdata; its stderr.
    std::string Run(const std::string& script) { return RunHarness(script, {}).mErr; }
    // As Run, with more options; a run that is not killed must end with status 0.
    Tolo::test::HarnessResult RunHarness(const std::string& script, const std::vector<std::string>& more) {
        std::ofstream(mDir / "script.txt") << script;
        std::vector<std::string> args = {"--resources", fs::absolute(TOLO_CONTENT_DIR).string(),
                                         "--appdata",   (mDir / "appdata").string(),
                                         "--script",    "script.txt"};
        args.insert(args.end(), more.begin(), more.end());
        const Tolo::test::HarnessResult run = Tolo::test::RunHarness(mDir, args);
        if (run.mSignal == 0) {
            EXPECT_EQ(0, run.mStatus) << run.mErr;
        }
        return run;
    }

    fs::path mDir;
};

void SaveDamageTest::MakeSaves() {
    // Two starts leave the list, player 1's file and the settings; the high scores are a file
    // of the current version. Each has a backup as a save over it leaves one: its copy.
    Run(std::string(kToMenu) + kQuit);
    Run(std::string(kToMenu) + kQuit);
    const fs::path users = mDir / "appdata/users";
    fs::copy_file(std::string(TOLO_TEST_DATA_DIR) + "/game/profiles/highscores-v6.dat", users / "highscores.dat");
    for (const char* name : {"users/users.dat", "users/user1.dat", "users/highscores.dat", "registry.bin"}) {
        const fs::path path = mDir / "appdata" / name;
        ASSERT_TRUE(fs::exists(path)) << name;
        if (!fs::exists(path.string() + ".bak"))
            fs::copy_file(path, path.string() + ".bak");
    }
    fs::copy(mDir / "appdata", mDir / "saves", fs::copy_options::recursive);
}

// Each kind of damage of one file, on a copy of the same saves.
void SaveDamageTest::CheckEachDamageOf(const SaveFile& file) {
    MakeSaves();
    const struct {
        const char* name;
        std::function<void(const fs::path&, const std::string&)> damage; // the file's path and good bytes
        const char* kept;
    } damages[] = {
        // 20 GB, all but nothing of it on the disk.
        {"too large", [](const fs::path& path, const std::string&) { fs::resize_file(path, uintmax_t(20) << 30); },
         "The file, too large to be a save, is kept as:"},
        {"garbage", [](const fs::path& path, const std::string&) { WriteFile(path, std::string(64, '\xa5')); },
         "The damaged file is kept as:"},
        {"cut short",
         [](const fs::path& path, const std::string& good) { WriteFile(path, good.substr(0, good.size() / 2)); },
         "The damaged file is kept as:"},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(std::string(file.name) + ", " + damage.name);
        fs::remove_all(mDir / "appdata");
        fs::copy(mDir / "saves", mDir / "appdata", fs::copy_options::recursive);
        const fs::path path = mDir / "appdata" / file.name;
        const std::string good = ReadWholeFile(path);
        damage.damage(path, good);
        const uintmax_t damagedSize = fs::file_size(path);

        // Told on the main menu in the game's dialog, and once: closed, it does not come back.
        const std::string err = Run(std::string(kToMenu) +
                                    "expect dialogs [100]\n"
                                    "dump told.json\n"
                                    "click @dialog:100:1000\n"
                                    "until updates 30\n"
                                    "expect dialogs []\n" +
                                    kQuit);
        std::string lines = file.lines;
        lines.replace(lines.find("%s"), 2, path.string() + ".bak");
        lines += std::string("\n\n") + damage.kept + "\n" + path.string() + ".bad";
        const std::string told = ReadWholeFile(mDir / "told.json");
        EXPECT_NE(std::string::npos, told.find("\"header\": " + JsonString(file.header))) << told;
        EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;
        EXPECT_NE(std::string::npos, err.find(std::string(file.header) + ": " + lines)) << err;

        // The damaged file is kept aside whole; in its place the game wrote its data again.
        ASSERT_TRUE(fs::exists(path.string() + ".bad"));
        EXPECT_EQ(damagedSize, fs::file_size(path.string() + ".bad"));
        if (damagedSize < 1024 * 1024) {
            EXPECT_NE(good, ReadWholeFile(path.string() + ".bad"));
        }
        EXPECT_TRUE(fs::exists(path));
        EXPECT_LT(fs::file_size(path), 1024u * 1024u);

        // The next start finds nothing to tell (the file in place is the one written, as the
        // checks above show for every kind of damage; one start shows it is read).
        if (std::string(damage.name) == "garbage") {
            Run(std::string(kToMenu) + "expect dialogs []\n" + kQuit);
            EXPECT_FALSE(fs::exists(path.string() + ".bad.2"));
        }
    }
}

TEST_F(SaveDamageTest, APlayerFileIsReadFromItsBackup) {
    CheckEachDamageOf({"users/user1.dat", "Saved Progress Restored",
                       "The saved progress of Player could not be read, so it was read from its backup, as it was "
                       "one save earlier:\n%s"});
}

TEST_F(SaveDamageTest, ThePlayerListIsReadFromItsBackup) {
    CheckEachDamageOf({"users/users.dat", "Player List Restored",
                       "The list of players could not be read, so it was read from its backup, as it was one save "
                       "earlier:\n%s"});
}

TEST_F(SaveDamageTest, TheHighScoresAreReadFromTheirBackup) {
    CheckEachDamageOf({"users/highscores.dat", "High Scores Restored",
                       "The high scores could not be read, so they were read from their backup, as they were one "
                       "save earlier:\n%s"});
}

TEST_F(SaveDamageTest, TheSettingsAreReadFromTheirBackup) {
    CheckEachDamageOf({"registry.bin", "Settings Restored",
                       "The settings could not be read, so they were read from their backup, as they were one save "
                       "earlier:\n%s"});
}

// A damaged file's notice is shown again at each start until the player has closed it,
// however the run that should have shown it ended: killed before the main menu (as a crash
// ends it), killed with the notice open, or ended with the notice open (as a closed window
// ends it). Closed, it is gone for good.
TEST_F(SaveDamageTest, ANoticeComesBackUntilThePlayerHasClosedIt) {
    MakeSaves();
    const SaveFile files[] = {
        {"users/user1.dat", "Saved Progress Restored",
         "The saved progress of Player could not be read, so it was read from its backup, as it was one save "
         "earlier:\n%s"},
        {"registry.bin", "Settings Restored",
         "The settings could not be read, so they were read from their backup, as they were one save earlier:\n%s"},
    };
    const struct {
        const char* name;
        std::string script;
        bool killed;
    } endings[] = {
        {"killed before the main menu", "mark end\n", true},
        {"killed with the notice open", std::string(kToMenu) + "expect dialogs [100]\nmark end\n", true},
        {"ended with the notice open", std::string(kToMenu) + "expect dialogs [100]\n", false},
    };
    for (const SaveFile& file : files) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string(file.name) + ", " + ending.name);
            fs::remove_all(mDir / "appdata");
            fs::copy(mDir / "saves", mDir / "appdata", fs::copy_options::recursive);
            const fs::path path = mDir / "appdata" / file.name;
            WriteFile(path, std::string(64, '\xa5'));

            const Tolo::test::HarnessResult first = RunHarness(ending.script, {"--kill-at", "end"});
            EXPECT_EQ(ending.killed ? SIGKILL : 0, first.mSignal) << first.mErr;
            ASSERT_TRUE(fs::exists(path.string() + ".bad")) << "the damage was not found";

            // The next start tells it, though the file in its place now reads whole.
            std::string lines = file.lines;
            lines.replace(lines.find("%s"), 2, path.string() + ".bak");
            lines += "\n\nThe damaged file is kept as:\n" + path.string() + ".bad";
            Run(std::string(kToMenu) +
                "expect dialogs [100]\n"
                "dump told.json\n"
                "click @dialog:100:1000\n"
                "until updates 30\n"
                "expect dialogs []\n" +
                kQuit);
            const std::string told = ReadWholeFile(mDir / "told.json");
            EXPECT_NE(std::string::npos, told.find("\"header\": " + JsonString(file.header))) << told;
            EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;

            Run(std::string(kToMenu) + "expect dialogs []\n" + kQuit);
            EXPECT_FALSE(fs::exists(path.string() + ".bad.2"));
        }
    }
}

} // namespace
