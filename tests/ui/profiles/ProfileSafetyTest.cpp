// What keeps a player's progress: failed writes that stay dirty and leave the old file,
// one backup generation that a damaged file is read from, damaged and newer files kept
// aside instead of written over, and demo replays that touch no file.
#include "ProfileTestSupport.h"

#include "core/Buffer.h"
#include "ui/profiles/ProfileDisk.h"

#include <filesystem>
#include <new>

namespace Tolo {
namespace test {
namespace {

using ProfileSafetyTest = ProfileTest;

TEST_F(ProfileSafetyTest, AFailedWriteLeavesTheFlagsSetAndTheOldFiles) {
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    TallyProfile* player = AsTally(mgr->mCurProfile);
    player->mCoins = 1;
    ASSERT_TRUE(player->SaveDetails());
    const Bytes oldList = ReadBytes(UserPath("users.dat"));
    const Bytes oldDetails = ReadBytes(UserPath("user1.dat"));
    ASSERT_EQ(oldDetails.size(), 16u);

    player->mCoins = 99;
    player->mDirty = true;
    {
        FileSizeLimit limit(8);
        ASSERT_TRUE(limit.mActive);
        ASSERT_NE(mgr->CreateProfile("Second"), nullptr) << "the player exists though its list is not written";
        EXPECT_FALSE(mgr->Save());
    }
    EXPECT_TRUE(player->mDirty);
    EXPECT_TRUE(mgr->mDirty);
    EXPECT_EQ(ReadBytes(UserPath("users.dat")), oldList);
    EXPECT_EQ(ReadBytes(UserPath("user1.dat")), oldDetails);

    // The next save retries both, and keeps the previous generation.
    EXPECT_TRUE(mgr->Save());
    EXPECT_FALSE(player->mDirty);
    EXPECT_FALSE(mgr->mDirty);
    EXPECT_EQ(ReadBytes(UserPath("user1.dat")), Hex("02000000 63000000 01000000 00000000"));
    EXPECT_EQ(ReadBytes(UserPath("user1.dat.bak")), oldDetails);
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")), oldList);
    auto reread = MakeMgr();
    ASSERT_TRUE(reread->DoLoad());
    EXPECT_EQ(reread->mProfiles.size(), 2u);
}

TEST_F(ProfileSafetyTest, AWriteThatCannotReachTheDiskIsTraced) {
    // A file stands where the profile folder should be.
    WriteBytes(mFolder + "blocked", Hex("00"));
    Profile::mProfileDir = mFolder + "blocked/";
    TallyProfile player;
    player.mId = 2;
    player.mDirty = true;
    EXPECT_FALSE(player.SaveIfDirty());
    EXPECT_TRUE(player.mDirty);
    EXPECT_NE(TraceText().find("writing " + mFolder + "blocked/user2.dat failed"), std::string::npos);
}

TEST_F(ProfileSafetyTest, ADetailFileCutMidBodyLoadsFromItsBackup) {
    TallyProfile player;
    player.mId = 1;
    player.mCoins = 10;
    player.mScores = {1, 2, 3};
    ASSERT_TRUE(player.SaveDetails());
    const Bytes first = ReadBytes(UserPath("user1.dat"));
    player.mCoins = 20;
    ASSERT_TRUE(player.SaveDetails());
    ASSERT_EQ(ReadBytes(UserPath("user1.dat.bak")), first);

    const Bytes whole = ReadBytes(UserPath("user1.dat"));
    const Bytes torn(whole.begin(), whole.begin() + 18);
    WriteBytes(UserPath("user1.dat"), torn);
    TallyProfile restarted;
    restarted.mId = 1;
    restarted.LoadDetails();
    EXPECT_EQ(restarted.mCoins, 10);
    EXPECT_EQ(restarted.mScores, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(restarted.mDirty) << "so that the next save repairs the file";

    ASSERT_TRUE(restarted.SaveDetails());
    EXPECT_EQ(ReadBytes(UserPath("user1.dat.bad")), torn);
    EXPECT_EQ(ReadBytes(UserPath("user1.dat.bak")), first) << "the damaged file never becomes the backup";
    EXPECT_EQ(ReadBytes(UserPath("user1.dat")), first);
}

TEST_F(ProfileSafetyTest, ANewerFileIsKeptAsideUnderItsVersionAndAVersionNoReleaseHadAsDamaged) {
    const Bytes backup = Hex("02000000 05000000 01000000 00000000");
    const Bytes listBackup = Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000");
    const struct {
        const char* name;
        bool list; // users.dat, else the details of player 3
        Bytes bytes;
        const char* keptAs;
        std::vector<std::string> players; // list: the players after the start
        int coins;                        // details: read from the backup or reset
    } cases[] = {
        {"details of a later release", false, Hex("6e000000 01020304"), "user3.dat.v110", {}, 0},
        {"details under a version no release had", false, Hex("dec0ad0b 01020304"), "user3.dat.bad", {}, 5},
        {"list of a later release", true, Hex("03000000 01020304"), "users.dat.v3", {"Ann"}, 0},
        {"list under a format no release had", true, Hex("dec0ad0b 01020304"), "users.dat.bad", {"Ann"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        if (c.list) {
            WriteBytes(UserPath("users.dat"), c.bytes);
            WriteBytes(UserPath("users.dat.bak"), listBackup);
            auto mgr = MakeMgr();
            ASSERT_TRUE(mgr->Load("Player"));
            EXPECT_EQ(Names(*mgr), c.players) << "the backup is read in place of the list";
            EXPECT_TRUE(mgr->Save());
        } else {
            WriteBytes(UserPath("user3.dat"), c.bytes);
            WriteBytes(UserPath("user3.dat.bak"), backup);
            TallyProfile player;
            player.mId = 3;
            testing::internal::CaptureStderr();
            player.LoadDetails();
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(player.mCoins, c.coins) << "a newer file resets the player; its backup is not read";
            // A newer file stays until a write; a damaged one is kept aside at once, and told.
            const bool damaged = std::string(c.keptAs).find(".bad") != std::string::npos;
            EXPECT_EQ(std::filesystem::exists(UserPath("user3.dat")), !damaged);
            EXPECT_EQ(player.TakeNotice().mHeader, damaged ? "Saved Progress Restored" : "");
            ASSERT_TRUE(player.SaveDetails());
            EXPECT_EQ(ReadBytes(UserPath("user3.dat")),
                      c.coins != 0 ? backup : Hex("02000000 00000000 01000000 00000000"));
        }
        EXPECT_EQ(ReadBytes(UserPath(c.keptAs)), c.bytes);
    }
}

TEST_F(ProfileSafetyTest, WithTheListAndItsBackupUnreadableThePlayersComeBackFromTheirFiles) {
    const Bytes damaged = Hex("dec0ad0b 4141");
    WriteBytes(UserPath("users.dat"), damaged);
    WriteBytes(UserPath("users.dat.bak"), Hex("0200"));
    WriteBytes(UserPath("user1.dat"), Hex("02000000 07000000 02000000 00000000"));
    WriteBytes(UserPath("user3.dat"), Hex("02000000 09000000 04000000 00000000"));
    // A deleted player's leftover backup and a kept-aside file are nobody's current file.
    WriteBytes(UserPath("user2.dat.bak"), Hex("02000000 01000000 01000000 00000000"));
    WriteBytes(UserPath("user4.dat.bad"), Hex("02000000 01000000 01000000 00000000"));
    WriteBytes(UserPath("highscores.dat"), Hex("06000000"));
    mApp->RegistryWriteString("UserProfile", "Ann"); // the lost list's name for player 3

    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    ASSERT_EQ(mgr->mProfiles.size(), 2u);
    EXPECT_EQ(mgr->mProfiles.front()->mName, "Player 1");
    EXPECT_EQ(mgr->mProfiles.front()->mId, 1);
    ASSERT_NE(mgr->mCurProfile, nullptr);
    EXPECT_EQ(mgr->mCurProfile->mName, "Player 3");
    EXPECT_EQ(mgr->mCurProfile->mId, 3);
    EXPECT_EQ(AsTally(mgr->mCurProfile)->mCoins, 9) << "the player's own progress";
    EXPECT_EQ(AsTally(mgr->GetProfile("player 1", true))->mCoins, 7);

    // The new list is written at once; the unreadable one is kept as damaged, not as a
    // newer version's.
    EXPECT_FALSE(mgr->mDirty);
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bad")), damaged);
    // So is the unreadable backup, whose place a copy of the new list takes.
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bak.bad")), Hex("0200"));
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")), ReadBytes(UserPath("users.dat")));
    EXPECT_EQ(FileNames(),
              (std::vector<std::string>{"highscores.dat", "user1.dat", "user2.dat.bak", "user3.dat", "user4.dat.bad",
                                        "users.dat", "users.dat.bad", "users.dat.bak", "users.dat.bak.bad"}));
    auto reread = MakeMgr();
    ASSERT_TRUE(reread->DoLoad());
    EXPECT_EQ(reread->mProfiles.size(), 2u);
    EXPECT_EQ(reread->mLastId, 3);
    EXPECT_EQ(reread->mProfiles.back()->mName, "Player 3");
}

// A list read from anywhere but its own file may lack players: each player file it does not
// list brings its player back, as a lost list's rebuild would.
TEST_F(ProfileSafetyTest, PlayersMissingFromTheListReadComeBackFromTheirFiles) {
    // Ann (1) and Bob (2), last id 2: the backup written before Cy (3) was created.
    const Bytes annAndBob = Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000");
    // Ann (1) and a player named as the rebuild would name player 3.
    const Bytes annAndPlayer3 =
        Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0800 506c61796572 2033 01000000");
    // Naming no player and giving out no number: the files are not a deletion's leftovers.
    const Bytes noPlayers = Hex("02000000 00000000 00000000 01000000");
    const struct {
        const char* name;
        const Bytes* backup; // null: no users.dat.bak
        Bytes listBytes;     // empty: no users.dat
        std::vector<std::string> players;
        const char* keptAs; // null: nothing was there to keep
    } cases[] = {
        {"a torn list", &annAndBob, Hex("02000000 03"), {"Ann", "Bob", "Player 3"}, "users.dat.bad"},
        {"a zero-filled list", &annAndBob, Bytes(16, 0), {"Ann", "Bob", "Player 3"}, "users.dat.bad"},
        {"a list naming no player", &annAndBob, noPlayers, {"Ann", "Bob", "Player 3"}, "users.dat.bad"},
        {"a list naming no player, without backup",
         nullptr,
         noPlayers,
         {"Player 1", "Player 2", "Player 3"},
         "users.dat.bad"},
        {"a list of a later release", &annAndBob, Hex("03000000 01020304"), {"Ann", "Bob", "Player 3"}, "users.dat.v3"},
        // 2 with its fourth bit flipped: further above 2 than any later release goes.
        {"a list under a format no release had",
         &annAndBob,
         Hex("0a000000 02000000 00000000"),
         {"Ann", "Bob", "Player 3"},
         "users.dat.bad"},
        {"no list", &annAndBob, Bytes(), {"Ann", "Bob", "Player 3"}, nullptr},
        {"a backup already naming a player \"Player 3\"",
         &annAndPlayer3,
         Hex("0200"),
         {"Ann", "Player 3", "Player 3 (2)"},
         "users.dat.bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        // The name a previous case stored would choose the player.
        mApp->RegistryWriteString("UserProfile", "");
        const bool hasList = !c.listBytes.empty();
        if (hasList)
            WriteBytes(UserPath("users.dat"), c.listBytes);
        if (c.backup != nullptr)
            WriteBytes(UserPath("users.dat.bak"), *c.backup);
        for (int i = 1; i <= 3; ++i)
            WriteBytes(UserPath("user" + std::to_string(i) + ".dat"),
                       Hex("02000000 0" + std::to_string(i) + "000000 01000000 00000000"));

        auto mgr = MakeMgr();
        ASSERT_TRUE(mgr->Load("Player"));
        EXPECT_EQ(Names(*mgr), c.players);
        EXPECT_EQ(mgr->mProfiles.back()->mId, 3);
        EXPECT_EQ(mgr->mCurProfile, mgr->mProfiles.back()) << "no name stored: the last player";
        EXPECT_EQ(AsTally(mgr->mCurProfile)->mCoins, 3) << "his own progress";

        // The list is written at once with everyone in it; what stood in its place is kept,
        // and the backup stays as it was.
        EXPECT_FALSE(mgr->mDirty);
        if (c.keptAs != nullptr) {
            EXPECT_EQ(ReadBytes(UserPath(c.keptAs)), c.listBytes);
        }
        if (c.backup != nullptr) {
            EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")), *c.backup);
        }
        auto reread = MakeMgr();
        ASSERT_TRUE(reread->DoLoad());
        EXPECT_EQ(reread->mProfiles.size(), 3u);
        EXPECT_EQ(reread->mLastId, 3);
        EXPECT_EQ(reread->CreateProfile("Dee")->mId, 4);
    }
}

// With both of a player's files unreadable the player starts afresh, told where the damaged
// file lies, in a notice for the game's dialog and on stderr, not in a message box; a file
// there that cannot be read at all (here a folder in its place) is told the same way. The
// damaged files stay through every later save; one that no free name is left to keep aside
// stays at its path, told so, and his saves are refused rather than written over it.
TEST_F(ProfileSafetyTest, APlayerWhoseFileAndBackupAreUnreadableIsToldWhereTheFileIsKept) {
    const Bytes torn = Hex("02000000 05");
    const Bytes tornBackup = Hex("0200");
    enum Kind { kNone, kTorn, kFolder, kTornNoNameFree };
    const struct {
        const char* name;
        Kind file;
        bool backup;
        const char* namedInTheNotice; // null: no notice
    } cases[] = {
        {"file and backup damaged", kTorn, true, "user1.dat.bad"},
        {"file damaged, no backup", kTorn, false, "user1.dat.bad"},
        {"no file, backup damaged", kNone, true, "user1.dat.bak.bad"},
        {"a file that cannot be read, no backup", kFolder, false, "user1.dat.bad"},
        {"file damaged, every name to keep it aside taken", kTornNoNameFree, false, "user1.dat"},
        {"a new player without files", kNone, false, nullptr},
    };
    auto& platform = *static_cast<ScriptedPlatform*>(mApp->mPlatform);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        platform.mMessageBoxes.clear();
        WriteBytes(UserPath("users.dat"), Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000"));
        if (c.file == kTorn || c.file == kTornNoNameFree)
            WriteBytes(UserPath("user1.dat"), torn);
        if (c.file == kTornNoNameFree) {
            WriteBytes(UserPath("user1.dat.bad"), Hex("00"));
            for (int i = 2; i <= ProfileDisk::kMaxAsideNames; ++i)
                WriteBytes(UserPath("user1.dat.bad." + std::to_string(i)), Hex("00"));
        }
        if (c.file == kFolder)
            std::filesystem::create_directories(UserPath("user1.dat/inside"));
        if (c.backup)
            WriteBytes(UserPath("user1.dat.bak"), tornBackup);
        const auto listBefore = ReadBytes(UserPath("users.dat"));

        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mgr->Load("Player"));
        const std::string err = testing::internal::GetCapturedStderr();
        TallyProfile* ann = AsTally(mgr->mCurProfile);
        ASSERT_NE(ann, nullptr);
        EXPECT_EQ(ann->mCoins, 0);
        EXPECT_EQ(ann->mLevel, 1);
        EXPECT_TRUE(platform.mMessageBoxes.empty());
        if (c.namedInTheNotice == nullptr) {
            EXPECT_TRUE(mgr->mNotices.empty());
            continue;
        }
        ASSERT_EQ(mgr->mNotices.size(), 1u);
        const ProfileNotice& notice = mgr->mNotices[0];
        EXPECT_EQ(notice.mHeader, "Saved Progress Damaged");
        const std::string where = c.file == kTornNoNameFree
                                      ? "The file could not be moved aside. So that it is not written over, it stays "
                                        "where it is, and every save of it fails until it is moved away by hand:\n"
                                      : "The file is kept as:\n";
        EXPECT_EQ(notice.mLines, "The saved progress of Ann is damaged or cannot be read, and no backup of it could be "
                                 "read. Ann starts again from the beginning.\n\n" +
                                     where + UserPath(c.namedInTheNotice));
        EXPECT_NE(err.find(notice.mHeader + ": " + notice.mLines + "\n"), std::string::npos) << err;
        if (c.file == kFolder) {
            EXPECT_TRUE(std::filesystem::exists(UserPath("user1.dat.bad/inside"))) << "kept as it was";
        }

        if (c.file == kTornNoNameFree) {
            ann->mCoins = 4;
            ann->mDirty = true;
            EXPECT_FALSE(mgr->Save());
            EXPECT_EQ(ReadBytes(UserPath("user1.dat")), torn);
            EXPECT_EQ(ReadBytes(UserPath("user1.dat.bad")), Hex("00"));
            continue;
        }
        // He plays on and his progress is saved twice: the second save makes a backup.
        for (int coins : {4, 8}) {
            ann->mCoins = coins;
            ann->mDirty = true;
            ASSERT_TRUE(mgr->Save());
        }
        EXPECT_EQ(ReadBytes(UserPath("user1.dat")), Hex("02000000 08000000 01000000 00000000"));
        if (c.file == kTorn) {
            EXPECT_EQ(ReadBytes(UserPath("user1.dat.bad")), torn);
        }
        if (c.backup) {
            EXPECT_EQ(ReadBytes(UserPath("user1.dat.bak.bad")), tornBackup);
        }
        EXPECT_EQ(ReadBytes(UserPath("users.dat")), listBefore) << "his name stays as it was";
        EXPECT_EQ(mgr->mNotices.size(), 1u) << "told once";
    }
}

// Deleting a player leaves no list naming him where a start reads one: not the list, not its
// backup, whichever of them the start reads; and his files are gone, so no rebuild from the
// player files brings him back either.
TEST_F(ProfileSafetyTest, ADeletedPlayerStaysDeletedWhateverSendsTheListToItsBackup) {
    const Bytes torn = Hex("02000000 03");
    const struct {
        const char* name;
        Bytes list;      // empty: no users.dat
        bool tornBackup; // the backup damaged too
        std::vector<std::string> players;
    } cases[] = {
        {"a torn list", torn, false, {"Ann", "Cy"}},
        {"a zero-filled list", Bytes(16, 0), false, {"Ann", "Cy"}},
        // One that gave out numbers 1 to 3 would be the list of Ann's and Cy's deletions.
        {"a list naming no player, of no number given out",
         Hex("02000000 00000000 00000000 01000000"),
         false,
         {"Ann", "Cy"}},
        {"a list of a later release", Hex("03000000 01020304"), false, {"Ann", "Cy"}},
        {"no list", Bytes(), false, {"Ann", "Cy"}},
        {"list and backup torn", torn, true, {"Player 1", "Player 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        mApp->RegistryWriteString("UserProfile", "");
        {
            auto mgr = MakeMgr();
            ASSERT_TRUE(mgr->Load("Ann"));
            mgr->CreateProfile("Bob");
            mgr->CreateProfile("Cy");
            // Each has played twice: a file and its backup.
            for (const SmartPtr<Profile>& player : mgr->mProfiles) {
                ASSERT_TRUE(player->SaveDetails());
                ASSERT_TRUE(player->SaveDetails());
            }
            Profile* bob = mgr->GetProfile("Bob", false);
            ASSERT_NE(bob, nullptr);
            ASSERT_TRUE(mgr->DeleteProfile(bob));
            EXPECT_FALSE(mgr->mDirty);
        }
        EXPECT_FALSE(std::filesystem::exists(UserPath("user2.dat")));
        EXPECT_FALSE(std::filesystem::exists(UserPath("user2.dat.bak")));

        if (c.list.empty())
            std::filesystem::remove(UserPath("users.dat"));
        else
            WriteBytes(UserPath("users.dat"), c.list);
        if (c.tornBackup)
            WriteBytes(UserPath("users.dat.bak"), torn);
        auto mgr = MakeMgr();
        ASSERT_TRUE(mgr->Load("Player"));
        EXPECT_EQ(Names(*mgr), c.players);
    }
}

// Erasing a deleted player's file can fail; he leaves the list all the same, and the player
// is told which file is left, on stderr too.
TEST_F(ProfileSafetyTest, AFileOfADeletedPlayerThatCannotBeErasedIsTold) {
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Ann"));
    Profile* bob = mgr->CreateProfile("Bob");
    ASSERT_NE(bob, nullptr);
    // A folder with something in it is no file to erase.
    std::filesystem::create_directories(UserPath("user2.dat/inside"));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(mgr->DeleteProfile(bob));
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(mgr->mNotices.size(), 1u);
    const ProfileNotice& notice = mgr->mNotices[0];
    EXPECT_EQ(notice.mHeader, "Player Not Wholly Deleted");
    EXPECT_EQ(notice.mLines, "The saved progress of Bob could not be erased. Remove these files by hand, or Bob may "
                             "come back:\n" +
                                 UserPath("user2.dat") + "\n" + UserPath("user2.dat.bak"));
    EXPECT_NE(err.find(notice.mHeader + ": " + notice.mLines), std::string::npos) << err;
    auto reread = MakeMgr();
    ASSERT_TRUE(reread->DoLoad());
    ASSERT_EQ(reread->mProfiles.size(), 1u);
    EXPECT_EQ(reread->mProfiles.front()->mName, "Ann");
}

// A list rebuilt from the player files is told: who was found, under which names, where to
// rename them, and, when no list could be read at all, why a player who never played cannot
// be found. A damaged list read from its backup is told too, with where it is kept.
TEST_F(ProfileSafetyTest, AListRebuiltOrLostIsToldOnceOnStderrAndAsANotice) {
    const Bytes torn = Hex("02000000 03");
    const Bytes annAndBob = Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000");
    const std::string unplayed = "\n\nA player who had not played yet has no saved progress and cannot be found "
                                 "again: only the list held the name.";
    const std::string restored = "The list of players could not be read, so it was read from its backup, as it was "
                                 "one save earlier:\n" +
                                 UserPath("users.dat.bak") + "\n\nThe damaged file is kept as:\n" +
                                 UserPath("users.dat.bad");
    const struct {
        const char* name;
        Bytes list;   // empty: none
        Bytes backup; // empty: none
        std::vector<int> files;
        const char* header; // null: nothing told
        std::string lines;
        bool restored = false; // the list read from its backup is told first
    } cases[] = {
        {"list and backup torn, two players' files",
         torn,
         torn,
         {1, 3},
         "Players Found Again",
         "The list of players could not be read: 2 players were found again from their saved progress and named "
         "Player 1 and Player 3; rename them under Change player." +
             unplayed},
        {"the backup read, one player missing from it",
         torn,
         annAndBob,
         {1, 2, 3},
         "Players Found Again",
         "The list of players could not be read: 1 player was found again from saved progress and named Player 3; "
         "rename the player under Change player.",
         true},
        {"no list, three players' files",
         Bytes(),
         Bytes(),
         {1, 2, 3},
         "Players Found Again",
         "The list of players could not be read: 3 players were found again from their saved progress and named "
         "Player 1, Player 2 and Player 3; rename them under Change player."},
        {"list and backup torn, no player file",
         torn,
         torn,
         {},
         "Player List Damaged",
         "The list of players could not be read, and no saved progress of a player was found." + unplayed},
        {"the backup read, nobody missing", torn, annAndBob, {1, 2}, "Player List Restored", restored},
        {"a first start", Bytes(), Bytes(), {}, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        if (!c.list.empty())
            WriteBytes(UserPath("users.dat"), c.list);
        if (!c.backup.empty())
            WriteBytes(UserPath("users.dat.bak"), c.backup);
        for (int number : c.files)
            WriteBytes(UserPath("user" + std::to_string(number) + ".dat"), Hex("02000000 01000000 01000000 00000000"));
        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mgr->Load("Player"));
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.header == nullptr) {
            EXPECT_TRUE(mgr->mNotices.empty());
            EXPECT_EQ(err, "");
            continue;
        }
        std::vector<ProfileNotice> expected;
        if (c.restored)
            expected.push_back(ProfileNotice{"Player List Restored", restored});
        expected.push_back(ProfileNotice{c.header, c.lines});
        ASSERT_EQ(mgr->mNotices.size(), expected.size());
        std::string expectedErr;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(mgr->mNotices[i].mHeader, expected[i].mHeader);
            EXPECT_EQ(mgr->mNotices[i].mLines, expected[i].mLines);
            expectedErr += expected[i].mHeader + ": " + expected[i].mLines + "\n";
        }
        EXPECT_EQ(err, expectedErr);
        // A later start reads the list written: nothing more to tell.
        auto restarted = MakeMgr();
        ASSERT_TRUE(restarted->Load("Player"));
        EXPECT_TRUE(restarted->mNotices.empty());
    }
}

// Memory that runs out while a player file is read says nothing about the file: the error
// goes on up, and the file and its backup stay where they are, untold and unrenamed.
TEST_F(ProfileSafetyTest, RunningOutOfMemoryWhileReadingIsNoDamageOfTheFile) {
    class HungryProfile : public TallyProfile {
    public:
        void SyncDetails(DataSync& sync) override {
            if (sync.IsReading())
                throw std::bad_alloc();
            TallyProfile::SyncDetails(sync);
        }
    };
    const Bytes good = Hex("02000000 05000000 01000000 00000000");
    WriteBytes(UserPath("user1.dat"), good);
    WriteBytes(UserPath("user1.dat.bak"), good);
    const auto before = ProfileFiles();
    HungryProfile player;
    player.mId = 1;
    player.mName = "Ann";
    EXPECT_THROW(player.LoadDetails(), std::bad_alloc);
    EXPECT_EQ(ProfileFiles(), before);
    EXPECT_TRUE(player.TakeNotice().mHeader.empty());
    EXPECT_TRUE(static_cast<ScriptedPlatform*>(mApp->mPlatform)->mMessageBoxes.empty());
}

TEST_F(ProfileSafetyTest, APlayerListRebuiltWhileRecordingIsRebuiltAlikeInTheReplay) {
    WriteBytes(UserPath("user2.dat"), Hex("02000000 07000000 02000000 00000000"));
    mApp->mRecordingDemoBuffer = true;
    auto recorded = MakeMgr();
    ASSERT_TRUE(recorded->Load("Player"));
    mApp->mRecordingDemoBuffer = false;
    ASSERT_EQ(recorded->mProfiles.size(), 1u);

    // The replay must see the folder of the recording, not the disk.
    std::filesystem::remove_all(Profile::mProfileDir);
    std::filesystem::create_directories(Profile::mProfileDir);
    WriteBytes(UserPath("user5.dat"), Hex("02000000 01000000 01000000 00000000"));
    mApp->mPlayingDemoBuffer = true;
    mApp->mDemoStream.SeekFront();
    mApp->mDemoCmdUpdate = 0;
    mApp->mDemoReadNext = true;
    mApp->mUpdateCount = 0;
    auto replayed = MakeMgr();
    ASSERT_TRUE(replayed->Load("Player"));
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());
    mApp->mPlayingDemoBuffer = false;
    ASSERT_EQ(replayed->mProfiles.size(), 1u);
    EXPECT_EQ(replayed->mCurProfile->mName, "Player 2");
    EXPECT_EQ(AsTally(replayed->mCurProfile)->mCoins, 7);
}

TEST_F(ProfileSafetyTest, AStartAfterATornListSaveKeepsThePlayersOfTheBackup) {
    {
        auto mgr = MakeMgr();
        ASSERT_TRUE(mgr->Load("Ann"));
        mgr->CreateProfile("Bob");
        mgr->CreateProfile("Cy");
    }
    const Bytes whole = ReadBytes(UserPath("users.dat"));
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")),
              Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000"));
    const Bytes torn(whole.begin(), whole.begin() + 30);
    WriteBytes(UserPath("users.dat"), torn);

    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    ASSERT_EQ(mgr->mProfiles.size(), 2u);
    EXPECT_EQ(mgr->mProfiles.front()->mName, "Ann");
    EXPECT_EQ(mgr->mCurProfile->mName, "Ann") << "the stored name, saved when Bob was created";
    EXPECT_TRUE(mgr->mDirty);
    ASSERT_TRUE(mgr->Save());
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bad")), torn);
    EXPECT_EQ(ReadBytes(UserPath("users.dat")), ReadBytes(UserPath("users.dat.bak")));
}

TEST_F(ProfileSafetyTest, AnUnreadableListIsKeptAsideUnderAFreeName) {
    WriteBytes(UserPath("users.dat.bad"), Hex("00"));
    WriteBytes(UserPath("users.dat"), Hex("0200"));
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bad")), Hex("00")) << "an earlier kept file stays";
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bad.2")), Hex("0200"));
    EXPECT_EQ(mgr->mCurProfile->mId, 1);
}

TEST_F(ProfileSafetyTest, AFileThatCannotBeKeptAsideIsNotWrittenOverAndTheRefusalIsRecorded) {
    const Bytes damaged = Hex("0200");
    WriteBytes(UserPath("users.dat"), damaged);
    WriteBytes(UserPath("users.dat.bad"), Hex("00"));
    for (int i = 2; i <= ProfileDisk::kMaxAsideNames; ++i)
        WriteBytes(UserPath("users.dat.bad." + std::to_string(i)), Hex("00"));

    mApp->mRecordingDemoBuffer = true;
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    // A later command, which the replay finds only if the refused write left its record.
    Buffer kept;
    ASSERT_TRUE(mApp->ReadBufferFromFile(UserPath("users.dat.bad"), &kept));
    mApp->mRecordingDemoBuffer = false;
    EXPECT_EQ(ReadBytes(UserPath("users.dat")), damaged);
    EXPECT_TRUE(mgr->mDirty) << "the list waits for a save that can keep the old file";

    // The replay meets the refused write as a failed one.
    mApp->mPlayingDemoBuffer = true;
    mApp->mDemoStream.SeekFront();
    mApp->mDemoCmdUpdate = 0;
    mApp->mDemoReadNext = true;
    mApp->mUpdateCount = 0;
    auto replayed = MakeMgr();
    ASSERT_TRUE(replayed->Load("Player"));
    Buffer replayedRead;
    EXPECT_TRUE(mApp->ReadBufferFromFile(UserPath("users.dat.bad"), &replayedRead));
    EXPECT_EQ(replayedRead.mData, Hex("00"));
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());
    mApp->mPlayingDemoBuffer = false;
    EXPECT_TRUE(replayed->mDirty);
}

TEST_F(ProfileSafetyTest, AReplayedDemoTouchesNoFile) {
    const auto session = [](ProfileMgr& mgr) {
        mgr.Load("Player");
        Profile* bob = mgr.CreateProfile("Bob");
        mgr.SetCurProfile(bob);
        bob->mDirty = true;
        mgr.RenameProfile(bob, "Robert");
        mgr.DeleteProfile(mgr.GetProfile("Player", false));
        mgr.Save();
    };
    mApp->mRecordingDemoBuffer = true;
    auto recorded = MakeMgr();
    session(*recorded);
    mApp->mRecordingDemoBuffer = false;
    ASSERT_EQ(recorded->mProfiles.size(), 1u);
    ASSERT_EQ(recorded->mCurProfile->mName, "Robert");
    const int recordedId = recorded->mCurProfile->mId;

    // The disk changes before the replay; the replay must see the recording, not the disk.
    std::filesystem::remove_all(Profile::mProfileDir);
    std::filesystem::create_directories(Profile::mProfileDir);
    WriteBytes(UserPath("user1.dat"), Hex("02000000"));
    WriteBytes(UserPath("users.dat"), Hex("03000000"));
    const auto before = ProfileFiles();

    mApp->mPlayingDemoBuffer = true;
    mApp->mDemoStream.SeekFront();
    mApp->mDemoCmdUpdate = 0;
    mApp->mDemoReadNext = true;
    mApp->mUpdateCount = 0;
    auto replayed = MakeMgr();
    session(*replayed);
    EXPECT_TRUE(mApp->mDemoStream.AtEnd()) << "every recorded result was used";
    mApp->mPlayingDemoBuffer = false;

    EXPECT_EQ(ProfileFiles(), before);
    ASSERT_EQ(replayed->mProfiles.size(), 1u);
    EXPECT_EQ(replayed->mCurProfile->mName, "Robert");
    EXPECT_EQ(replayed->mCurProfile->mId, recordedId);
    EXPECT_FALSE(replayed->mDirty) << "the recorded writes succeeded";
}

} // namespace
} // namespace test
} // namespace Tolo
