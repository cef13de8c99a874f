// A save file found damaged at start-up, as the program runs it (the harness, a child process):
// the player file, the player list, the high scores and the settings, each too large (a
// sparse file), filled with garbage, cut short or there but unreadable. The file is kept aside
// as ".bad", what was read instead comes from its backup, and the game's own dialog tells it
// on the main menu, once, naming the backup and where the damaged file is kept; a file that
// cannot be kept aside stays as it is, never written over, and the dialog says so.
#include "HarnessProcess.h"
#include "SaveNoticeScripts.h"
#include "TestDataDir.h"

#include "core/KeepAside.h"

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

using Tolo::kMaxAsideNames;
using Tolo::test::ReadWholeFile;

const char* const kToMenu = Tolo::test::kSaveTestToMenu;
const char* const kQuit = Tolo::test::kSaveTestQuit;
using Tolo::test::JsonString;
const char* const kDumpAndCloseNotice = Tolo::test::kSaveTestDumpAndCloseNotice;

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
}

// What stands at path, in a few words: nothing, a link and where it leads, or a file's size
// and, when small, its bytes.
std::string Describe(const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status))
        return "a link to " + fs::read_symlink(path).string();
    if (!fs::is_regular_file(status))
        return "nothing";
    const uintmax_t size = fs::file_size(path);
    return std::to_string(size) + " bytes" + (size < 1024 * 1024 ? ": " + ReadWholeFile(path) : "");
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
        bool keptAside; // else it stays at its path, and the saves over it are refused
    } damages[] = {
        // 20 GB, all but nothing of it on the disk.
        {"too large", [](const fs::path& path, const std::string&) { fs::resize_file(path, uintmax_t(20) << 30); },
         "The file, too large to be a save, is kept as:", true},
        {"garbage", [](const fs::path& path, const std::string&) { WriteFile(path, std::string(64, '\xa5')); },
         "The damaged file is kept as:", true},
        {"cut short",
         [](const fs::path& path, const std::string& good) { WriteFile(path, good.substr(0, good.size() / 2)); },
         "The damaged file is kept as:", true},
        // There, but not even opened: a link that leads back to itself (a permission does not
        // stop root, which the tests may run as).
        {"a link to itself",
         [](const fs::path& path, const std::string&) {
             fs::remove(path);
             fs::create_symlink(path.filename(), path);
         },
         "The file, which cannot be read, is kept as:", true},
        {"garbage, with every name to keep it aside taken",
         [](const fs::path& path, const std::string&) {
             WriteFile(path, std::string(64, '\xa5'));
             WriteFile(path.string() + ".bad", "kept before");
             for (int i = 2; i <= kMaxAsideNames; ++i)
                 WriteFile(path.string() + ".bad." + std::to_string(i), "kept before");
         },
         "The file could not be moved aside. So that it is not written over, it stays where it is, and every save "
         "of it fails until it is moved away by hand:",
         false},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(std::string(file.name) + ", " + damage.name);
        fs::remove_all(mDir / "appdata");
        fs::copy(mDir / "saves", mDir / "appdata", fs::copy_options::recursive);
        const fs::path path = mDir / "appdata" / file.name;
        const std::string good = ReadWholeFile(path);
        damage.damage(path, good);
        const std::string damaged = Describe(path);

        // Told on the main menu in the game's dialog, and once: closed, it does not come back.
        const std::string err = Run(std::string(kToMenu) + kDumpAndCloseNotice + kQuit);
        std::string lines = file.lines;
        lines.replace(lines.find("%s"), 2, path.string() + ".bak");
        const fs::path kept = damage.keptAside ? fs::path(path.string() + ".bad") : path;
        lines += std::string("\n\n") + damage.kept + "\n" + kept.string();
        const std::string told = ReadWholeFile(mDir / "told.json");
        EXPECT_NE(std::string::npos, told.find("\"header\": " + JsonString(file.header))) << told;
        EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;
        EXPECT_NE(std::string::npos, err.find(std::string(file.header) + ": " + lines)) << err;

        // The damaged file is kept aside whole; in its place the game wrote its data again.
        // One that could not be moved is left as it was, and so is every file kept before.
        EXPECT_EQ(damaged, Describe(kept));
        if (damage.keptAside) {
            EXPECT_TRUE(fs::is_regular_file(path));
            EXPECT_LT(fs::file_size(path), 1024u * 1024u);
        } else {
            EXPECT_EQ("kept before", ReadWholeFile(path.string() + ".bad"));
            EXPECT_EQ("kept before", ReadWholeFile(path.string() + ".bad." + std::to_string(kMaxAsideNames)));
            EXPECT_FALSE(fs::exists(path.string() + ".bad." + std::to_string(kMaxAsideNames + 1)));
        }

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
            Run(std::string(kToMenu) + kDumpAndCloseNotice + kQuit);
            const std::string told = ReadWholeFile(mDir / "told.json");
            EXPECT_NE(std::string::npos, told.find("\"header\": " + JsonString(file.header))) << told;
            EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;

            Run(std::string(kToMenu) + "expect dialogs []\n" + kQuit);
            EXPECT_FALSE(fs::exists(path.string() + ".bad.2"));
        }
    }
}

// A file a newer version of the game wrote is no damage: it is kept aside for that version
// under its own version (".v2") at once, what was read in its place is its backup, and the
// dialog on the main menu says it is a newer version's. The next start finds nothing to tell.
TEST_F(SaveDamageTest, ANewerVersionsFileIsKeptForItAndToldAsNewer) {
    MakeSaves();
    // The version at the front of the settings, at the back of the list (no data follows it),
    // the format at the front of the notices.
    const auto frontVersion2 = [](const std::string& good) { return std::string("\x02\0\0\0", 4) + good.substr(4); };
    const auto backVersion2 = [](const std::string& good) {
        return good.substr(0, good.size() - 4) + std::string("\x02\0\0\0", 4);
    };
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> newer; // of the good bytes ("" for none)
        const char* header;
        const char* lines; // %s: the backup's path; then where the file is kept
        const char* kept;
    } files[] = {
        {"registry.bin", frontVersion2, "Settings of a Newer Version",
         "The settings were saved by a newer version of the game, which this version cannot read, so they were "
         "read from their backup, as they were one save earlier:\n%s",
         "The newer file is kept, for that version of the game to read, as:"},
        {"users/users.dat", backVersion2, "Player List of a Newer Version",
         "The list of players was saved by a newer version of the game, which this version cannot read, so it "
         "was read from its backup, as it was one save earlier:\n%s",
         "The newer file is kept, for that version of the game to read, as:"},
        {"notices.dat", [](const std::string&) { return std::string("\x02\0\0\0whatever it holds", 20); },
         "Notices of a Newer Version",
         "A newer version of the game left notices not yet shown, in a way this version cannot read. They are "
         "kept, for that version to show, as:",
         nullptr},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        fs::remove_all(mDir / "appdata");
        fs::copy(mDir / "saves", mDir / "appdata", fs::copy_options::recursive);
        const fs::path path = mDir / "appdata" / file.name;
        const std::string newer = file.newer(fs::exists(path) ? ReadWholeFile(path) : std::string());
        WriteFile(path, newer);

        const std::string err = Run(std::string(kToMenu) + kDumpAndCloseNotice + kQuit);
        std::string lines = file.lines;
        if (lines.find("%s") != std::string::npos)
            lines.replace(lines.find("%s"), 2, path.string() + ".bak");
        if (file.kept != nullptr)
            lines += std::string("\n\n") + file.kept;
        lines += "\n" + path.string() + ".v2";
        const std::string told = ReadWholeFile(mDir / "told.json");
        EXPECT_NE(std::string::npos, told.find("\"header\": " + JsonString(file.header))) << told;
        EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;
        EXPECT_NE(std::string::npos, err.find(std::string(file.header) + ": " + lines)) << err;
        EXPECT_EQ(std::string::npos, told.find("amaged")) << "not told as damage: " << told;
        EXPECT_EQ(newer, ReadWholeFile(path.string() + ".v2"));
        EXPECT_FALSE(fs::exists(path.string() + ".bad"));

        Run(std::string(kToMenu) + "expect dialogs []\n" + kQuit);
        EXPECT_FALSE(fs::exists(path.string() + ".v2.2"));
    }
}

// A save file the system refuses to open for a passing reason, even when tried again, is no
// damage: it stays byte for byte (no save of the run writes over it), its backup is read, the
// dialog says so, and the next start reads it whole. A lasting refusal (no permission) is
// damage as before: the file is kept aside.
TEST_F(SaveDamageTest, AFileRefusedForAMomentStaysAndIsReadAgainAtTheNextStart) {
    MakeSaves();
    const std::string stays = "\n\nThe file may well be whole: it stays as it is, and this game does not save over "
                              "it. The next start reads it again.";
    const struct {
        const char* name;
        const char* refusal;
        const char* header;
        const char* lines; // %s: the file's path
        bool keptAside;
    } cases[] = {
        {"registry.bin", "busy", "Saved File Not Read",
         "The settings could not be read just now, even when tried again:\n%s\n\nToo many open files\n\nIts "
         "backup, one save older, was read in its place:\n%s.bak",
         false},
        {"users/users.dat", "io", "Saved File Not Read",
         "The list of players could not be read just now, even when tried again:\n%s\n\nInput/output error\n\nIts "
         "backup, one save older, was read in its place:\n%s.bak",
         false},
        {"users/user1.dat", "denied", "Saved Progress Restored",
         "The saved progress of Player could not be read, so it was read from its backup, as it was one save "
         "earlier:\n%s.bak\n\nThe file, which cannot be read, is kept as:\n%s.bad",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mDir / "appdata");
        fs::copy(mDir / "saves", mDir / "appdata", fs::copy_options::recursive);
        const fs::path path = mDir / "appdata" / c.name;
        const std::string before = ReadWholeFile(path);

        const std::string err =
            RunHarness(std::string(kToMenu) + kDumpAndCloseNotice + kQuit,
                       {"--refuse-read", std::string(c.name) + ":" + c.refusal})
                .mErr;
        std::string lines = c.lines;
        for (size_t at = lines.find("%s"); at != std::string::npos; at = lines.find("%s"))
            lines.replace(at, 2, path.string());
        if (!c.keptAside)
            lines += stays;
        const std::string told = ReadWholeFile(mDir / "told.json");
        EXPECT_NE(std::string::npos, told.find("\"header\": " + JsonString(c.header))) << told;
        EXPECT_NE(std::string::npos, told.find("\"lines\": " + JsonString(lines))) << told;
        EXPECT_EQ(c.keptAside, fs::exists(path.string() + ".bad"));
        if (c.keptAside) {
            EXPECT_EQ(before, ReadWholeFile(path.string() + ".bad"));
            continue;
        }
        EXPECT_EQ(before, ReadWholeFile(path)) << "written over: " << err;

        Run(std::string(kToMenu) + "expect dialogs []\n" + kQuit);
    }
}

} // namespace
