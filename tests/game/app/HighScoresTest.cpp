// The high-score tables: ranking rules, the default rows, and "highscores.dat" read from
// files laid out by tests/data/game/profiles/make_profile_files.py, kept aside when they
// cannot be read, backed up, retried after a failed write, and whole after a killed save.
#include "../../ui/profiles/ProfileTestSupport.h"

#include "TestDataDir.h"
#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace Tolo {
namespace test {
namespace {

// Path of a prepared file under the test data folder; LoadFrom copies it into the user folder as
// highscores.dat.
std::string DataFile(const std::string& name) { return std::string(TOLO_TEST_DATA_DIR) + "/game/profiles/" + name; }

// Default story names in table order; relax rows take the same ten shuffled, and every challenge
// row takes one of them.
const char* const kStoryNames[] = {"Alex",   "Sam",   "Robin", "Casey", "Jamie",
                                   "Morgan", "Riley", "Quinn", "Avery", "Drew"};

// Only the four fields the ranking cases set and compare; -1 in profile id and key marks rows that
// belong to no player.
struct Row {
    int mScore;
    int mProfileId;
    int mKey;
    bool mExpert;
};

// Builds the list in the given order without ranking it, so each case starts from exactly the rows
// it names.
HighScoreList MakeList(const std::vector<Row>& rows) {
    HighScoreList list;
    for (const Row& row : rows) {
        SmartPtr<HighScoreInfo> entry(new HighScoreInfo());
        entry->mScore = row.mScore;
        entry->mProfileId = row.mProfileId;
        entry->mKey = row.mKey;
        entry->mExpert = row.mExpert;
        list.mScores.push_back(entry);
    }
    return list;
}

std::vector<Row> Rows(const HighScoreList& list) {
    std::vector<Row> rows;
    for (const SmartPtr<HighScoreInfo>& entry : list.mScores)
        rows.push_back({entry->mScore, entry->mProfileId, entry->mKey, entry->mExpert});
    return rows;
}

// Lets EXPECT_EQ compare whole vectors of rows; the operator<< below prints them when a case
// fails.
bool operator==(const Row& a, const Row& b) {
    return a.mScore == b.mScore && a.mProfileId == b.mProfileId && a.mKey == b.mKey && a.mExpert == b.mExpert;
}

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.mScore << ", " << row.mProfileId << ", " << row.mKey << (row.mExpert ? ", expert" : "")
               << "}";
}

// Ten rows of nobody's, 1000 down to 100.
std::vector<Row> TenRows() {
    std::vector<Row> rows;
    for (int score = 1000; score >= 100; score -= 100)
        rows.push_back({score, -1, -1, false});
    return rows;
}

TEST(HighScoreListTest, SubmittedScoresRankAndReplaceThePlayersEarlierEntry) {
    const std::vector<Row> two = {{500, 1, 0, false}, {300, 2, 0, false}};
    std::vector<Row> elevenWithOwnLast = TenRows();
    // Player 1's own row sits eleventh at 50, below the ten rows that belong to nobody.
    elevenWithOwnLast.push_back({50, 1, 0, false});
    std::vector<Row> tenPlus101 = TenRows();
    // Ten rows with 101 between 200 and 100: where a submitted 101 should land.
    tenPlus101.insert(tenPlus101.begin() + 9, {101, -1, -1, false});

    // mIndex is where the returned entry sits after the submit. The cases pin these rules. A
    // player's row with the same key and kind is replaced by an equal or higher score and kept on
    // a lower one. A key of -1 matches any key. Expert and normal rows never match each other.
    // Rows of profile id -1 never replace one another. A new row must strictly beat the tenth, and
    // a full list then grows to eleven rather than dropping its last row.
    const struct {
        const char* mName;
        std::vector<Row> mBefore;
        Row mSubmit;
        int mIndex; // -1: rejected
        std::vector<Row> mAfter;
    } cases[] = {
        {"higher replaces", two, {600, 1, 0, false}, 0, {{600, 1, 0, false}, {300, 2, 0, false}}},
        {"lower is rejected", two, {400, 1, 0, false}, -1, two},
        {"equal replaces", two, {500, 1, 0, false}, 0, two},
        {"another key is another playthrough",
         two,
         {400, 1, 1, false},
         1,
         {{500, 1, 0, false}, {400, 1, 1, false}, {300, 2, 0, false}}},
        {"key -1 matches any key", {{500, 1, 3, false}}, {600, 1, -1, false}, 0, {{600, 1, -1, false}}},
        {"key -1 lower is rejected", {{500, 1, 3, false}}, {400, 1, -1, false}, -1, {{500, 1, 3, false}}},
        {"expert apart from normal",
         two,
         {400, 1, 0, true},
         1,
         {{500, 1, 0, false}, {400, 1, 0, true}, {300, 2, 0, false}}},
        {"nobody's never replaces",
         {{500, -1, -1, false}},
         {500, -1, -1, false},
         1,
         {{500, -1, -1, false}, {500, -1, -1, false}}},
        {"equal to the tenth is rejected", TenRows(), {100, -1, -1, false}, -1, TenRows()},
        {"one more lands tenth and the list grows", TenRows(), {101, -1, -1, false}, 9, tenPlus101},
        {"a replacement that would rank eleventh keeps the old entry",
         elevenWithOwnLast,
         {60, 1, 0, false},
         -1,
         elevenWithOwnLast},
    };
    for (const auto& c : cases) {
        HighScoreList list = MakeList(c.mBefore);
        HighScoreInfo* entry =
            list.SubmitScore(c.mSubmit.mScore, c.mSubmit.mProfileId, c.mSubmit.mKey, c.mSubmit.mExpert);
        if (c.mIndex < 0) {
            EXPECT_EQ(nullptr, entry) << c.mName;
        } else {
            ASSERT_LT(static_cast<size_t>(c.mIndex), list.mScores.size()) << c.mName;
            EXPECT_EQ(list.mScores[static_cast<size_t>(c.mIndex)].get(), entry) << c.mName;
        }
        EXPECT_EQ(c.mAfter, Rows(list)) << c.mName;
    }
}

class HighScoresTest : public ProfileTest {
protected:
    std::string ScoresPath(const std::string& suffix = std::string()) const {
        return UserPath(std::string("highscores.dat") + suffix);
    }
    // Copies the named data file into place first, or nothing for a first start. srand(7) fixes
    // the random parts of the default rows, so every run builds the same tables.
    std::unique_ptr<HighScoreMgr> LoadFrom(const std::string& file) {
        if (!file.empty())
            WriteBytes(ScoresPath(), ReadBytes(DataFile(file)));
        auto mgr = std::make_unique<HighScoreMgr>(mApp.get());
        std::srand(7);
        mgr->Load();
        return mgr;
    }
};

TEST_F(HighScoresTest, AStoryResultCarriesThePlaythroughAndAChallengeResultNeverReplaces) {
    // SubmitStoryScore takes the score from level 0's money (700), the key from the current
    // story's id (2), the level from SetCurMaxLevel (1) and the service from the level's service
    // (3.0).
    HighScoreMgr mgr(mApp.get());
    FrittoProfile player;
    player.mName = "Ann";
    player.mId = 3;
    player.mCurStory = 1;
    player.mStories[1].mStoryId = 2;
    player.SetLevelMoney(0, 700);
    player.SetLevelService(0, 3.0f);
    player.SetCurMaxLevel(1);
    ASSERT_TRUE(mgr.SubmitStoryScore(&player));
    ASSERT_EQ(1u, mgr.mStoryScores.mScores.size());
    const HighScoreInfo& story = *mgr.mStoryScores.mScores[0];
    EXPECT_EQ("Ann", story.mName);
    EXPECT_EQ(700, story.mScore);
    EXPECT_EQ(3, story.mProfileId);
    EXPECT_EQ(2, story.mKey);
    EXPECT_TRUE(story.mExpert);
    EXPECT_EQ(1, story.mLevel);
    EXPECT_FLOAT_EQ(3.0f, story.mService);
    EXPECT_TRUE(mgr.mDirty);

    // Stages run 1 to 8 and land in mChallengeScores[stage - 1]: 0 and 9 are refused, and 8 goes
    // to index 7.
    EXPECT_FALSE(mgr.SubmitChallengeScore(&player, 0, 100, 1, 1));
    EXPECT_FALSE(mgr.SubmitChallengeScore(&player, 9, 100, 1, 1));
    EXPECT_TRUE(mgr.SubmitChallengeScore(&player, 8, 900, 4, 30));
    // A lower second result from the same player is added as its own row with key -1 rather than
    // rejected, so it sits second behind 900.
    EXPECT_TRUE(mgr.SubmitChallengeScore(&player, 8, 500, 2, 20));
    const auto& stage8 = mgr.mChallengeScores[7].mScores;
    ASSERT_EQ(2u, stage8.size());
    EXPECT_EQ(3, stage8[1]->mProfileId);
    EXPECT_EQ(-1, stage8[1]->mKey);
    EXPECT_EQ(2, stage8[1]->mLevel);
    EXPECT_EQ(20, stage8[1]->mCustomers);
}

TEST_F(HighScoresTest, RenamedPlayersTakeTheirNewNameInEveryTable) {
    // Scores are submitted under the old name with Ann's id. SyncScoresWithProfileMgr renames rows
    // by profile id in the story table and in the challenge table for stage 2 (index 1). It sets
    // mDirty only when a name actually changes, as the second call shows.
    ProfileMgr players(mApp.get(), &FrittoProfile::Factory);
    Profile* ann = players.CreateProfile("Ann");
    HighScoreMgr mgr(mApp.get());
    FrittoProfile old;
    old.mName = "Annie";
    old.mId = ann->mId;
    old.SetLevelMoney(0, 10);
    ASSERT_TRUE(mgr.SubmitStoryScore(&old));
    ASSERT_TRUE(mgr.SubmitChallengeScore(&old, 2, 10, 1, 1));
    mgr.mDirty = false;
    mgr.SyncScoresWithProfileMgr(&players);
    EXPECT_EQ("Ann", mgr.mStoryScores.mScores[0]->mName);
    EXPECT_EQ("Ann", mgr.mChallengeScores[1].mScores[0]->mName);
    EXPECT_TRUE(mgr.mDirty);
    mgr.mDirty = false;
    mgr.SyncScoresWithProfileMgr(&players);
    EXPECT_FALSE(mgr.mDirty);
}

TEST_F(HighScoresTest, AFirstStartFillsEveryTableWithDefaultsAndWritesNothing) {
    // No file is in place, so Load builds every table from the defaults and leaves mDirty false.
    auto mgr = LoadFrom("");
    EXPECT_FALSE(mgr->mDirty);
    const auto& story = mgr->mStoryScores.mScores;
    const int scores[] = {50000, 45000, 40000, 35000, 30000, 25000, 20000, 15000, 10000, 5000};
    const int levels[] = {120, 109, 99, 89, 79, 69, 59, 49, 39, 29};
    const float services[] = {4.2f, 4.1f, 3.9f, 3.7f, 3.8f, 4.4f, 3.2f, 3.5f, 3.8f, 3.9f};
    ASSERT_EQ(10u, story.size());
    std::vector<std::string> storyNames;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(scores[i], story[i]->mScore);
        EXPECT_EQ(levels[i], story[i]->mLevel);
        EXPECT_EQ(services[i], story[i]->mService);
        EXPECT_EQ(-1, story[i]->mProfileId);
        EXPECT_EQ(-1, story[i]->mCustomers);
        EXPECT_EQ(kStoryNames[i], story[i]->mName) << "story rows take the names in table order";
        storyNames.push_back(story[i]->mName);
    }

    const auto& relax = mgr->mRelaxScores.mScores;
    ASSERT_EQ(10u, relax.size());
    std::vector<std::string> relaxNames;
    for (size_t i = 0; i < 10; ++i) {
        const HighScoreInfo& entry = *relax[i];
        // Relax rows: for i = 0 the score is 10000, so customers lie in 666..765, and the time, a
        // multiple of 100, lies between customers*1500 and (customers*15+999)*100.
        EXPECT_EQ(10000 - 1000 * static_cast<int>(i), entry.mScore);
        EXPECT_GE(entry.mCustomers, entry.mScore / 15);
        EXPECT_LE(entry.mCustomers, entry.mScore / 15 + 99);
        EXPECT_GE(entry.mTime, entry.mCustomers * 15 * 100);
        EXPECT_LE(entry.mTime, (entry.mCustomers * 15 + 999) * 100);
        EXPECT_EQ(0, entry.mTime % 100);
        EXPECT_EQ(-1, entry.mLevel);
        relaxNames.push_back(entry.mName);
    }
    std::vector<std::string> sorted = relaxNames;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> sortedStory = storyNames;
    std::sort(sortedStory.begin(), sortedStory.end());
    EXPECT_EQ(sortedStory, sorted) << "Relax rows take the same names, shuffled";

    for (const HighScoreList& list : mgr->mChallengeScores) {
        ASSERT_EQ(10u, list.mScores.size());
        for (size_t i = 0; i < 10; ++i) {
            const HighScoreInfo& entry = *list.mScores[i];
            // Challenge rows run from 1300 down to 400. For 1300, customers lie in 100..109 and
            // the level in 6..8, with the level capped at 11.
            EXPECT_EQ(1300 - 100 * static_cast<int>(i), entry.mScore);
            EXPECT_GE(entry.mCustomers, entry.mScore / 13);
            EXPECT_LE(entry.mCustomers, entry.mScore / 13 + 9);
            EXPECT_GE(entry.mLevel, std::min(entry.mScore / 200, 11));
            EXPECT_LE(entry.mLevel, std::min(entry.mScore / 200 + 2, 11));
            EXPECT_NE(sortedStory.end(), std::find(sortedStory.begin(), sortedStory.end(), entry.mName));
        }
    }

    // A clean manager reports success and creates no file at all.
    EXPECT_TRUE(mgr->SaveIfDirty());
    EXPECT_TRUE(FileNames().empty()) << "defaults are no change";
}

TEST_F(HighScoresTest, DefaultEntriesWriteOnlyTheFieldsTheyHave) {
    auto mgr = LoadFrom("");
    const struct {
        const char* mName;
        HighScoreInfo* mEntry;
        unsigned char mBits;
    } cases[] = {
        {"story", mgr->mStoryScores.mScores[0], 0x30},
        {"relax", mgr->mRelaxScores.mScores[0], 0x0C},
        {"challenge", mgr->mChallengeScores[0].mScores[0], 0x14},
    };
    for (const auto& c : cases) {
        DataSync sync;
        sync.OpenWriter(64);
        c.mEntry->SyncState(sync);
        ASSERT_GT(sync.GetDataLen(), 0);
        EXPECT_EQ(c.mBits, sync.GetDataPtr()[0]) << c.mName;
    }
    DataSync sync;
    sync.OpenWriter(64);
    mgr->mStoryScores.mScores[0]->SyncState(sync);
    // bits, "Alex", 50000, level 120, service 4.2
    EXPECT_EQ(Hex("30 0400 416c6578 50c30000 78000000 66668640"),
              Bytes(sync.GetDataPtr(), sync.GetDataPtr() + sync.GetDataLen()));
}

TEST_F(HighScoresTest, AFileWithFourStoryEntriesIsFilledFromTheTopOfTheDefaults) {
    // The file holds four story rows (Ann 60000, Bob 42000, Ann 33000, Dee 100). Only the six
    // highest defaults are added to bring the table to ten, so Dee's 100 stays tenth above the
    // unused defaults' 20000. Loading them does not count as a change.
    auto mgr = LoadFrom("highscores-v6.dat");
    EXPECT_FALSE(mgr->mDirty);
    std::vector<std::pair<std::string, int>> story;
    for (const SmartPtr<HighScoreInfo>& entry : mgr->mStoryScores.mScores)
        story.emplace_back(entry->mName, entry->mScore);
    const std::vector<std::pair<std::string, int>> expected = {
        {"Ann", 60000},   {"Alex", 50000}, {"Sam", 45000},   {"Bob", 42000},    {"Robin", 40000},
        {"Casey", 35000}, {"Ann", 33000},  {"Jamie", 30000}, {"Morgan", 25000}, {"Dee", 100}};
    EXPECT_EQ(expected, story);
    // Bob's row has customers and time unset, and they read back as -1.
    const HighScoreInfo& bob = *mgr->mStoryScores.mScores[3];
    EXPECT_TRUE(bob.mExpert);
    EXPECT_EQ(2, bob.mProfileId);
    EXPECT_EQ(1, bob.mKey);
    EXPECT_EQ(100, bob.mLevel);
    EXPECT_EQ(3.0f, bob.mService);
    EXPECT_EQ(-1, bob.mCustomers);
    EXPECT_EQ(-1, bob.mTime);

    ASSERT_EQ(10u, mgr->mRelaxScores.mScores.size());
    EXPECT_EQ("Rex", mgr->mRelaxScores.mScores[9]->mName);
    EXPECT_EQ(9000, mgr->mRelaxScores.mScores[9]->mTime);
    EXPECT_EQ(2000, mgr->mRelaxScores.mScores[8]->mScore);
    ASSERT_EQ(10u, mgr->mChallengeScores[2].mScores.size());
    EXPECT_EQ("Cy", mgr->mChallengeScores[2].mScores[0]->mName);
    EXPECT_EQ(9, mgr->mChallengeScores[2].mScores[0]->mLevel);
    EXPECT_EQ(500, mgr->mChallengeScores[2].mScores[9]->mScore);
}

TEST_F(HighScoresTest, AFileThatCannotBeReadGivesDefaultsAndIsKeptBeforeTheFirstWrite) {
    // mKeptAs is the suffix the unreadable file's bytes end up under: .v7 for the newer-format
    // file, .bad for each damaged one.
    const struct {
        const char* mFile;
        const char* mKeptAs;
    } cases[] = {
        {"highscores-v5.dat", ".bad"},         {"highscores-v7.dat", ".v7"},
        {"highscores-truncated.dat", ".bad"},  {"highscores-unknown-id.dat", ".bad"},
        {"highscores-null-entry.dat", ".bad"}, {"highscores-no-release.dat", ".bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFile);
        // Each case starts from an empty profile folder, so an earlier case's .bad or .v7 copy
        // cannot satisfy the checks.
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        // Stderr is captured to keep the load's messages out of the test output.
        testing::internal::CaptureStderr();
        auto mgr = LoadFrom(c.mFile);
        testing::internal::GetCapturedStderr();
        // A damaged file is kept aside at once and told; a newer one is neither.
        const bool damaged = std::string(c.mKeptAs) == ".bad";
        const ProfileNotice notice = mgr->TakeNotice();
        EXPECT_EQ(damaged ? "High Scores Damaged" : "", notice.mHeader);
        if (damaged) {
            EXPECT_EQ("The high scores could not be read, and no backup of them could be read: the tables start "
                      "again with their default entries.\n\nThe damaged file is kept as:\n" +
                          ScoresPath(".bad"),
                      notice.mLines);
        }
        // A damaged file no longer stands as highscores.dat after the load, while the newer-format
        // file stays in place until the first save.
        EXPECT_EQ(!damaged, std::filesystem::exists(ScoresPath()));
        ASSERT_EQ(10u, mgr->mStoryScores.mScores.size());
        EXPECT_EQ("Alex", mgr->mStoryScores.mScores[0]->mName);
        // Integer division: this passes for any 10 to 19 rows.
        EXPECT_EQ(1u, mgr->mRelaxScores.mScores.size() / 10) << "defaults only";
        EXPECT_EQ(1000, mgr->mRelaxScores.mScores[9]->mScore);
        EXPECT_FALSE(mgr->mDirty);

        FrittoProfile player;
        player.mName = "Eve";
        // A save after a failed load keeps a byte-for-byte copy of the unread file under mKeptAs,
        // and the file it writes then loads with the new score.
        ASSERT_TRUE(mgr->SubmitChallengeScore(&player, 1, 5000, 1, 1));
        ASSERT_TRUE(mgr->SaveIfDirty());
        EXPECT_EQ(ReadBytes(DataFile(c.mFile)), ReadBytes(ScoresPath(c.mKeptAs)));

        HighScoreMgr reread(mApp.get());
        EXPECT_TRUE(reread.DoLoad());
        EXPECT_EQ("Eve", reread.mChallengeScores[0].mScores[0]->mName);
    }
}

TEST_F(HighScoresTest, ASaveOverAReadFileKeepsTheOldOneAsBackupWhichADamagedFileIsReadFrom) {
    // Saving over a file that loaded keeps its previous bytes as highscores.dat.bak.
    auto mgr = LoadFrom("highscores-v6.dat");
    FrittoProfile player;
    player.mName = "Eve";
    ASSERT_TRUE(mgr->SubmitChallengeScore(&player, 1, 5000, 1, 1));
    ASSERT_TRUE(mgr->SaveIfDirty());
    EXPECT_FALSE(mgr->mDirty);
    EXPECT_EQ(ReadBytes(DataFile("highscores-v6.dat")), ReadBytes(ScoresPath(".bak")));

    // The main file is then damaged. The next load reads the backup instead, keeps the damaged
    // bytes as .bad, tells "High Scores Restored" and marks the tables dirty.
    WriteBytes(ScoresPath(), ReadBytes(DataFile("highscores-truncated.dat")));
    HighScoreMgr restarted(mApp.get());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(restarted.DoLoad());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ("High Scores Restored", restarted.TakeNotice().mHeader);
    EXPECT_EQ(ReadBytes(DataFile("highscores-truncated.dat")), ReadBytes(ScoresPath(".bad")));
    EXPECT_EQ("Ann", restarted.mStoryScores.mScores[0]->mName);
    EXPECT_TRUE(restarted.mDirty) << "so that the next save repairs the file";
}

TEST_F(HighScoresTest, AFailedWriteStaysUnsavedAndTheNextSaveRetries) {
    // A file stands where the profile folder should be.
    WriteBytes(mFolder + "blocked", Hex("00"));
    // Creating the folder or writing into it fails, because a plain file has that path.
    Profile::mProfileDir = mFolder + "blocked/";
    HighScoreMgr mgr(mApp.get());
    FrittoProfile player;
    player.mName = "Eve";
    ASSERT_TRUE(mgr.SubmitChallengeScore(&player, 1, 5000, 1, 1));
    // The failed save returns false, keeps mDirty set and leaves a trace line naming the file.
    EXPECT_FALSE(mgr.SaveIfDirty());
    EXPECT_TRUE(mgr.mDirty);
    EXPECT_NE(TraceText().find("highscores.dat not saved"), std::string::npos);

    // With the blocker gone, the same manager's next save writes the pending score.
    std::filesystem::remove(mFolder + "blocked");
    EXPECT_TRUE(mgr.SaveIfDirty());
    EXPECT_FALSE(mgr.mDirty);
    HighScoreMgr reread(mApp.get());
    EXPECT_TRUE(reread.DoLoad());
    EXPECT_EQ(5000, reread.mChallengeScores[0].mScores[0]->mScore);
}

// A player and the tables saved over and over, killed at random moments: whatever moment
// the kill lands at, both files still load, from the file or from its backup.
TEST_F(HighScoresTest, SavesKilledAtAnyMomentLeaveBothFilesLoadable) {
    // The fixed seed makes the twenty kill delays, each 0 to 5000 microseconds, the same on every
    // run.
    std::mt19937 random(44);
    std::uniform_int_distribution<int> delayUs(0, 5000);
    for (int round = 0; round < 20; ++round) {
        int started[2];
        ASSERT_EQ(0, pipe(started));
        // The child saves the profile details and the tables in an endless loop; only the kill
        // ends it.
        const pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            close(started[0]);
            FrittoProfile player;
            player.mId = 1;
            player.mName = "Ann";
            player.mTutorialMask = 7;
            HighScoreMgr mgr(mApp.get());
            for (int i = 0;; ++i) {
                player.mTotalCustomersServed = i;
                // Each pass writes i both as customers served and as the money of level i % 120. A
                // reloaded details file therefore agrees with itself only if it comes whole from a
                // single save.
                player.SetLevelMoney(i % 120, i);
                player.SaveDetails();
                mgr.SubmitChallengeScore(&player, 1 + i % 8, i, 1, 1);
                mgr.Save();
                // Two saves in, both files and their backups are on disk: the kill may come.
                const char done = 1;
                if (i == 1 && write(started[1], &done, 1) != 1)
                    _exit(1);
            }
        }
        close(started[1]);
        char done = 0;
        // Blocks until the child has finished two saves, so the kill never lands before every file
        // exists.
        ASSERT_EQ(1, read(started[0], &done, 1));
        close(started[0]);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        // The child must have died by the signal, not by exiting on its own.
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string when = "round " + std::to_string(round);
        {
            FrittoProfile reread;
            reread.mId = 1;
            reread.LoadDetails();
            // Tutorial mask 7 was in every save, so any other value means the details were read
            // partly or not at all.
            EXPECT_EQ(7, reread.mTutorialMask) << when;
            EXPECT_GE(reread.mTotalCustomersServed, 0) << when;
            EXPECT_EQ(reread.mTotalCustomersServed, reread.GetLevelMoney(reread.mTotalCustomersServed % 120)) << when;
        }
        {
            HighScoreMgr reread(mApp.get());
            // The tables must load after every kill, either from the file or from its backup.
            EXPECT_TRUE(reread.DoLoad()) << when;
        }
    }
}

} // namespace
} // namespace test
} // namespace Tolo
