// A notice stands over every screen from the update it is raised until the player closes it,
// the screen that comes next included, and the game goes on once it is closed: a returning
// player's save refused (the pick's, the day's end, the high scores' after a Challenge round,
// the options') and a damaged file found, each through the harness as the program runs it, the
// notice read from the picture (NoticePicture.h), not only from the list of dialogs.
#include "HarnessTestSupport.h"
#include "NoticePicture.h"
#include "SaveNoticeScripts.h"
#include "TestDataDir.h"

#include "graphics/codecs/ImageLib.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Tolo::test::CornersFound;
using Tolo::test::DialogPlace;
using Tolo::test::HarnessResult;
using Tolo::test::ReadWholeFile;

// Made once: the list, the player's file and the settings, and their backups.
const char kMakeFiles[] = "until screen mainMenu max 3000\n";

class NoticeSeenTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::path(::testing::TempDir()) / ("noticeseen_" + std::to_string(getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        mResources = fs::absolute(TOLO_CONTENT_DIR);
    }
    void TearDown() override { fs::remove_all(mDir); }

    HarnessResult Run(const std::string& script, const std::vector<std::string>& extra) {
        std::ofstream(mDir / "script.txt") << script;
        std::vector<std::string> args = {"--resources", mResources.string(), "--appdata", (mDir / "appdata").string(),
                                         "--script",    "script.txt"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Tolo::test::RunHarness(mDir, args);
    }

    // A returning player of the game's folder: two runs, so every file has its backup too.
    void MakeReturningPlayer(const std::string& player) {
        fs::remove_all(mDir / "appdata");
        for (int run = 0; run < 2; ++run)
            ASSERT_EQ(0, Run(std::string(kMakeFiles) + Tolo::test::kSaveTestQuit, {"--player", player}).mStatus);
    }

    // The notice of the last run's seen.json, as its seen.png shows it.
    CornersFound NoticeInShot() {
        const std::string dump = ReadWholeFile(mDir / "seen.json");
        DialogPlace place;
        if (!Tolo::test::TopDialogPlace(Tolo::test::Compact(dump), &place)) {
            ADD_FAILURE() << "no dialog in " << dump;
            return {};
        }
        return Tolo::test::DialogCornersInShot(mDir / "seen.png", Tolo::test::DialogBackPicture(mResources), place);
    }

    fs::path mDir;
    fs::path mResources;
};

struct Row {
    const char* mName;
    // The returning player (--player of the runs that made his files).
    const char* mPlayer;
    // Done to his files before the run.
    std::function<void(const fs::path& users)> mPrepare;
    // The run's options, the refusal among them.
    std::vector<std::string> mArgs;
    // To the notice over the screen that follows its raise.
    std::string mToNotice;
    // What goes on once it is closed.
    std::string mGoesOn;
};

// The board's clock runs, the results are tallied, the menu takes a click.
const char kBoardRuns[] = "until board.tick 100 max 300\n";
const char kResultsTallied[] = "until results.state DONE max 3000\n";
const char kMenuTakesPlay[] = "until mainMenu.introFrame 0 max 200\n"
                              "click 405 280\n"
                              "until screen map max 500\n";

std::vector<Row> Rows() {
    const auto nothing = [](const fs::path&) {};
    return {
        {"the pick's save",
         "max=1,tutorial=done",
         nothing,
         {"--refuse-write", "users/user1.dat:full"},
         Tolo::test::kSaveTestPickToBoard,
         kBoardRuns},
        {"the day's end save",
         "max=1,tutorial=done",
         nothing,
         {"--level", "0", "--autoserve", "perfect", "--refuse-write", "users/user1.dat:full"},
         Tolo::test::kSaveTestDayToResults,
         kResultsTallied},
        {"the high scores' save after a Challenge round",
         "max=1,tutorial=done",
         nothing,
         {"--level", "12-1", "--mode-round", "2", "--player", "modeMoney=600", "--autoserve", "none", "--refuse-write",
          "users/highscores.dat:full"},
         Tolo::test::kSaveTestChallengeToResults,
         kResultsTallied},
        {"the options' save",
         "max=1,tutorial=done",
         nothing,
         {"--level", "0", "--player", "tutorial=done", "--refuse-write", "users/user1.dat:locked"},
         Tolo::test::kSaveTestOptionsToMenu,
         kMenuTakesPlay},
        {"a damaged player file found at start",
         "max=1,tutorial=done",
         [](const fs::path& users) { std::ofstream(users / "user1.dat", std::ios::binary) << "damaged"; },
         {},
         "until screen mainMenu max 3000\n"
         "until dialogs [100] max 100\n",
         kMenuTakesPlay},
    };
}

TEST_F(NoticeSeenTest, EachNoticeIsSeenOverTheScreenThatFollowsAndTheGameGoesOnOnceItIsClosed) {
    ASSERT_FALSE(Tolo::test::DialogBackPicture(mResources).empty());
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.mName);
        MakeReturningPlayer(row.mPlayer);
        row.mPrepare(mDir / "appdata/users");
        const HarnessResult run = Run(row.mToNotice + Tolo::test::kSaveTestSeeAndCloseNotice + row.mGoesOn, row.mArgs);
        EXPECT_EQ(0, run.mStatus) << run.mErr;
        const CornersFound corners = NoticeInShot();
        EXPECT_TRUE(corners.Seen()) << corners.Describe();
    }
}

// The check reads the picture: a notice drawn without its back (a resource folder whose dialog
// back picture is see-through) is not seen, where the game still counts it as open. A planted
// case tests the check, whose verdict is the same in every build: the sanitizer builds leave it
// to the normal build, as they leave the content checks' planted cases.
TEST_F(NoticeSeenTest, ANoticeThatDrawsNoBackIsNotSeen) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "a planted case runs in the normal build";
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a planted case runs in the normal build";
#endif
    const fs::path generated = mResources;
    mResources = mDir / "res";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(generated)) {
        const fs::path target = mResources / fs::relative(entry.path(), generated);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    const fs::path back = Tolo::test::DialogBackPicture(mResources);
    const std::unique_ptr<Tolo::ImageLib::Image> picture(Tolo::ImageLib::GetPNGImage(back.string()));
    ASSERT_NE(nullptr, picture);
    Tolo::ImageLib::Image clear;
    ASSERT_TRUE(clear.Allocate(picture->mWidth, picture->mHeight));
    fs::remove(back);
    ASSERT_TRUE(Tolo::ImageLib::WritePNGImage(back.string(), &clear));

    MakeReturningPlayer("max=1,tutorial=done");
    const HarnessResult run =
        Run(std::string(Tolo::test::kSaveTestPickToBoard) + Tolo::test::kSaveTestSeeAndCloseNotice,
            {"--refuse-write", "users/user1.dat:full"});
    ASSERT_EQ(0, run.mStatus) << run.mErr;
    // Compared with the generated back picture, as the check above is.
    mResources = generated;
    const CornersFound corners = NoticeInShot();
    EXPECT_GT(corners.mCompared[0], 0);
    EXPECT_FALSE(corners.Seen()) << corners.Describe();
}

} // namespace
