// The refused saves of the other save tests on real disks instead of the file writer's fault:
// a data folder (or its players' folder) mounted read-only, and a small file system filled up,
// at start or while a day is played (the harness stopped at its script's mark meanwhile). The
// program runs through the harness as players run it: the notice is seen in its picture, the
// game goes on, and every file of the data folder keeps its bytes. Mounting takes root; where
// it cannot be done the tests are skipped.
#include "HarnessTestSupport.h"
#include "NoticePicture.h"
#include "SaveNoticeScripts.h"
#include "TestDataDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Tolo::test::HarnessResult;
using Tolo::test::JsonString;
using Tolo::test::ReadWholeFile;

bool Quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Mounts made for a test, taken down in the reverse order when it ends.
class Mounts {
public:
    Mounts() = default;
    Mounts(const Mounts&) = delete;
    Mounts& operator=(const Mounts&) = delete;
    ~Mounts() {
        for (auto it = mMounted.rbegin(); it != mMounted.rend(); ++it)
            Quietly("umount " + Quoted(*it));
    }

    // A file system of its own on folder, of size bytes (kept in memory).
    bool Small(const fs::path& folder, int kilobytes) {
        fs::create_directories(folder);
        return Mount(folder, "mount -t tmpfs -o size=" + std::to_string(kilobytes) + "k tmpfs " + Quoted(folder));
    }
    // The folder, as it is, made read-only where it stands.
    bool ReadOnly(const fs::path& folder) {
        return Mount(folder, "mount --bind " + Quoted(folder) + " " + Quoted(folder)) &&
               Quietly("mount -o remount,bind,ro " + Quoted(folder));
    }

private:
    bool Mount(const fs::path& folder, const std::string& command) {
        if (!Quietly(command))
            return false;
        mMounted.push_back(folder);
        return true;
    }
    std::vector<fs::path> mMounted;
};

// Fills the file system holding folder up to its last byte, with a file of its own there.
void Fill(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, '\0');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
        filler.flush();
    filler.close();
    // What the stream held back goes in byte by byte until the disk takes no more.
    std::ofstream rest(folder / "filler-rest", std::ios::binary);
    rest.rdbuf()->pubsetbuf(nullptr, 0);
    while (rest.put('\0'))
        ;
}

// Every file under folder with its bytes, by its path there.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path());
    }
    return files;
}

// The files whose bytes differ between two such lists, or that only one of them holds.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& file : before) {
        const auto found = after.find(file.first);
        if (found == after.end() || found->second != file.second)
            changed.push_back(file.first);
    }
    for (const auto& file : after) {
        if (before.count(file.first) == 0)
            changed.push_back(file.first);
    }
    return changed;
}

class RealDiskSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("realdisk_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        mDisk = mDir / "disk";
        mAppData = mDisk / "appdata";
    }
    void TearDown() override {
        mMounts.reset();
        fs::remove_all(mDir);
    }

    HarnessResult Run(const std::string& script, const std::vector<std::string>& extra,
                      const std::function<void()>& atStop = nullptr) {
        std::ofstream(mDir / "script.txt") << script;
        std::vector<std::string> args = {"--resources", fs::absolute(TOLO_CONTENT_DIR).string(),
                                         "--appdata",   mAppData.string(),
                                         "--script",    "script.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Tolo::test::RunHarness(mDir, args, atStop);
    }

    // A fresh disk of its own with a returning player's files (two runs: each has its backup).
    bool MakeDiskWithPlayer() {
        mMounts = std::make_unique<Mounts>();
        if (!mMounts->Small(mDisk, 1024))
            return false;
        for (int run = 0; run < 2; ++run) {
            const HarnessResult made = Run(std::string(Tolo::test::kSaveTestToMenu) + Tolo::test::kSaveTestQuit,
                                           {"--player", "max=1,tutorial=done"});
            EXPECT_EQ(0, made.mStatus) << made.mErr;
        }
        return true;
    }

    // The notice of the last run's seen.json, as its seen.png shows it.
    void ExpectNoticeSeen(const std::string& header, const std::string& lines) {
        const std::string dump = ReadWholeFile(mDir / "seen.json");
        EXPECT_NE(std::string::npos, dump.find("\"header\": " + JsonString(header))) << dump;
        EXPECT_NE(std::string::npos, dump.find("\"lines\": " + JsonString(lines))) << dump;
        Tolo::test::DialogPlace place;
        ASSERT_TRUE(Tolo::test::TopDialogPlace(Tolo::test::Compact(dump), &place)) << dump;
        const Tolo::test::CornersFound corners = Tolo::test::DialogCornersInShot(
            mDir / "seen.png", Tolo::test::DialogBackPicture(fs::absolute(TOLO_CONTENT_DIR)), place);
        EXPECT_TRUE(corners.Seen()) << corners.Describe();
    }

    fs::path mDir;
    fs::path mDisk;
    fs::path mAppData;
    std::unique_ptr<Mounts> mMounts;
};

const char kSkipWhy[] = "no file system can be mounted here (it takes root and a kernel that mounts tmpfs)";

// As the start's check meets them: told on the menu, naming the folder and the system's reason.
TEST_F(RealDiskSaveTest, AFolderThatTakesNoSaveIsToldAtStartAndNothingIsLost) {
    const struct {
        const char* mName;
        const char* mFolder; // under the data folder: the one made read-only, or none for a full disk
        const char* mTold;   // the folder told, under the data folder
        const char* mWords;  // how the writer words the step refused
        int mError;
    } cases[] = {
        {"read-only data folder", "", "", "Cannot create a temporary file for", EROFS},
        {"read-only players' folder", "users/", "users/", "Cannot create a temporary file for", EROFS},
        {"full disk", nullptr, "", "Cannot write", ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        if (!MakeDiskWithPlayer())
            GTEST_SKIP() << kSkipWhy;
        if (c.mFolder != nullptr)
            ASSERT_TRUE(mMounts->ReadOnly(mAppData / c.mFolder));
        else
            Fill(mDisk);
        const std::map<std::string, std::string> before = Files(mAppData);

        const HarnessResult run = Run(std::string(Tolo::test::kSaveTestToMenu) +
                                          Tolo::test::kSaveTestSeeAndCloseNotice + Tolo::test::kSaveTestQuit,
                                      {"--player", "tutorial=done"});
        EXPECT_EQ(0, run.mStatus) << run.mErr;
        const std::string folder = mAppData.string() + "/" + c.mTold;
        ExpectNoticeSeen("Nothing Can Be Saved",
                         "The game cannot save in its folder:\n" + folder + "\n\n" + c.mWords + " '" + folder +
                             ".write-check': " + std::strerror(c.mError) +
                             "\n\nYou can play, but what changes in this game (progress, high scores, settings) is "
                             "lost when it ends.");
        EXPECT_EQ(std::vector<std::string>(), Changed(before, Files(mAppData)));
        mMounts.reset();
    }
}

// The disk changes while a day is played: the players' folder made read-only before the pick's
// save, the disk filled before the day's end. Told over the screen that follows, which goes
// on once the notice is closed.
TEST_F(RealDiskSaveTest, ASaveRefusedInPlayIsSeenOverTheNextScreenAndNothingIsLost) {
    const struct {
        const char* mName;
        std::vector<std::string> mArgs;
        std::string mToNotice;
        std::string mGoesOn;
        bool mReadOnly; // else the disk is filled
        const char* mWords;
        int mError;
    } cases[] = {
        {"players' folder made read-only before the pick",
         {"--stop-at", "pick"},
         Tolo::test::kSaveTestPickToBoard,
         "until board.tick 100 max 300\n",
         true,
         "Cannot create a temporary file for",
         EROFS},
        {"disk filled during the day",
         {"--stop-at", "day", "--level", "0", "--autoserve", "perfect"},
         Tolo::test::kSaveTestDayToResults,
         "until results.state DONE max 3000\n",
         false,
         "Cannot write",
         ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        if (!MakeDiskWithPlayer())
            GTEST_SKIP() << kSkipWhy;
        std::map<std::string, std::string> before;
        bool changed = false;
        const HarnessResult run = Run(c.mToNotice + Tolo::test::kSaveTestSeeAndCloseNotice + c.mGoesOn, c.mArgs, [&] {
            changed = c.mReadOnly ? mMounts->ReadOnly(mAppData / "users") : (Fill(mDisk), true);
            before = Files(mAppData);
        });
        ASSERT_TRUE(changed);
        EXPECT_EQ(0, run.mStatus) << run.mErr;
        const std::string player = (mAppData / "users/user1.dat").string();
        ExpectNoticeSeen("Not Saved", "The saved progress of Player could not be saved to:\n" + player + "\n\n" +
                                          c.mWords + " '" + player + "': " + std::strerror(c.mError) +
                                          "\n\nThe file keeps what it held at its last save; the game goes on, "
                                          "and saves again at the next chance.");
        // Only the notices kept for the next start are new (the players' folder made read-only
        // leaves the data folder's own to take them): the end's save was refused too.
        std::vector<std::string> expected;
        if (c.mReadOnly)
            expected.push_back("notices.dat");
        EXPECT_EQ(expected, Changed(before, Files(mAppData)));
        mMounts.reset();
    }
}

} // namespace
