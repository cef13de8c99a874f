// Deleting a player: the list and its backup are written without him before his files go,
// so whatever fails on the way, a later start finds him whole (listed, with his progress)
// or not at all, never listed without his progress; the notice names the file that still
// names him. A backup left naming him, or damaged, is put right at the next start.
#include "ProfileTestSupport.h"

#include "ui/profiles/ProfileDisk.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace Tolo {
namespace test {
namespace {

constexpr int32_t kBobsCoins = 7;

class ProfileDeleteTest : public ProfileTest {
protected:
    // Ann and Bob (number 2), each with a file and its backup; Bob has kBobsCoins.
    std::unique_ptr<ProfileMgr> TwoPlayers() {
        auto mgr = MakeMgr();
        EXPECT_TRUE(mgr->Load("Ann"));
        Profile* bob = mgr->CreateProfile("Bob");
        EXPECT_EQ(bob->mId, 2);
        AsTally(bob)->mCoins = kBobsCoins;
        for (const SmartPtr<Profile>& player : mgr->mProfiles) {
            EXPECT_TRUE(player->SaveDetails());
            EXPECT_TRUE(player->SaveDetails());
        }
        // A save more, so the list's backup names Bob too.
        mgr->mDirty = true;
        EXPECT_TRUE(mgr->Save());
        return mgr;
    }

    // What a later start makes of player number 2: "gone", "whole", "empty", or "unlisted"
    // when his file is left for a lost list to bring back.
    std::string BobAtTheNextStart() {
        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(mgr->Load("Player"));
        testing::internal::GetCapturedStderr();
        for (const SmartPtr<Profile>& player : mgr->mProfiles) {
            if (player->mId != 2)
                continue;
            player->LoadDetails();
            return AsTally(player)->mCoins == kBobsCoins ? "whole" : "empty";
        }
        return std::filesystem::exists(UserPath("user2.dat")) ? "unlisted" : "gone";
    }
};

TEST_F(ProfileDeleteTest, AFailureAtEachStepLeavesThePlayerWholeOrGoneAndNamesTheFileThatStillNamesHim) {
    const std::string listPath = Profile::mProfileDir + "users.dat";
    const struct {
        const char* name;
        // Sets the failure up; what it returns lives while the deletion runs.
        std::function<std::shared_ptr<void>()> fail;
        bool listWritten;
        std::string notice; // the notice's lines, %s for the folder; empty: none
    } cases[] = {
        {"nothing fails", [] { return nullptr; }, true, ""},
        {"no file can be written", [] { return std::make_shared<FileSizeLimit>(8); }, false,
         "The list of players could not be saved, so it still names Bob until a later save succeeds; the saved "
         "progress of Bob is kept:\n%susers.dat"},
        // A folder with something in it can be neither written over nor removed.
        {"the list's backup can be neither replaced nor removed",
         [this] {
             std::filesystem::remove(UserPath("users.dat.bak"));
             std::filesystem::create_directories(UserPath("users.dat.bak/inside"));
             return nullptr;
         },
         true,
         "The backup of the list of players could not be replaced, so it still names Bob until a later save or "
         "start replaces it; the saved progress of Bob is kept:\n%susers.dat.bak"},
        {"his file cannot be erased",
         [this] {
             std::filesystem::remove(UserPath("user2.dat"));
             std::filesystem::create_directories(UserPath("user2.dat/inside"));
             return nullptr;
         },
         true,
         "The saved progress of Bob could not be erased. Remove these files by hand, or Bob may come "
         "back:\n%suser2.dat\n%suser2.dat.bak"},
    };
    // How the next start finds the list.
    const struct {
        const char* name;
        std::function<void()> damage; // null: none
    } starts[] = {
        {"as it was left", nullptr},
        {"the list torn", [this] { WriteBytes(UserPath("users.dat"), Hex("02000000 03")); }},
        {"the list and its backup torn",
         [this] {
             WriteBytes(UserPath("users.dat"), Hex("02000000 03"));
             std::filesystem::remove_all(UserPath("users.dat.bak"));
             WriteBytes(UserPath("users.dat.bak"), Hex("02000000 03"));
         }},
    };
    for (const auto& c : cases) {
        for (const auto& start : starts) {
            SCOPED_TRACE(std::string(c.name) + ", then " + start.name);
            std::filesystem::remove_all(Profile::mProfileDir);
            std::filesystem::create_directories(Profile::mProfileDir);
            mApp->RegistryWriteString("UserProfile", "");
            auto mgr = TwoPlayers();
            const Bytes bobsFile = ReadBytes(UserPath("user2.dat"));
            Profile* bob = mgr->GetProfile("Bob", false);
            testing::internal::CaptureStderr();
            {
                const std::shared_ptr<void> failure = c.fail();
                ASSERT_TRUE(mgr->DeleteProfile(bob));
            }
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(Names(*mgr), std::vector<std::string>{"Ann"});
            std::string expected = c.notice;
            for (size_t at = expected.find("%s"); at != std::string::npos; at = expected.find("%s"))
                expected.replace(at, 2, Profile::mProfileDir);
            if (expected.empty()) {
                EXPECT_TRUE(mgr->mNotices.empty());
            } else {
                ASSERT_EQ(mgr->mNotices.size(), 1u);
                EXPECT_EQ(mgr->mNotices[0].mHeader, "Player Not Wholly Deleted");
                EXPECT_EQ(mgr->mNotices[0].mLines, expected);
            }
            mgr.reset();
            // The folder only made the erase fail: what a failed erase leaves is his file.
            if (std::filesystem::is_directory(UserPath("user2.dat"))) {
                std::filesystem::remove_all(UserPath("user2.dat"));
                WriteBytes(UserPath("user2.dat"), bobsFile);
            }
            if (start.damage != nullptr)
                start.damage();
            const std::string bobThen = BobAtTheNextStart();
            EXPECT_NE(bobThen, "empty");
            // Beside the list read whole, a start finishes a deletion the list holds.
            if (start.damage == nullptr) {
                EXPECT_EQ(bobThen, c.listWritten ? "gone" : "whole");
            }
        }
    }
}

// A deletion writes, in this order, his mark in deleted.dat, the list's backup, the list, his
// file and his file's backup; a crash can cut it short after any step, and a write or an
// erase can fail. The files each cut leaves are those of a whole deletion with the steps not
// taken put back as they were before it. The next start, reading the list whole, finds him
// whole when the list still names him (and forgets his mark), else puts his files away and
// tells so; the other players stay whole. With the list and its backup lost later, he comes
// back no more, and his number is never given out again.
TEST_F(ProfileDeleteTest, ADeletionCutShortIsFinishedAtTheNextStart) {
    const struct {
        const char* name;
        std::vector<std::string> restored; // files put back as before the deletion; %d his number
        bool eraseFails;
        bool listedNoMore; // the deletion reached the list
    } cuts[] = {
        {"ended before anything was written",
         {"deleted.dat", "users.dat.bak", "users.dat", "user%d.dat", "user%d.dat.bak"},
         false,
         false},
        {"ended after his mark", {"users.dat.bak", "users.dat", "user%d.dat", "user%d.dat.bak"}, false, false},
        {"ended after the list's backup", {"users.dat", "user%d.dat", "user%d.dat.bak"}, false, false},
        {"its backup not replaced", {"users.dat.bak", "user%d.dat", "user%d.dat.bak"}, false, true},
        {"ended before his files were erased", {"user%d.dat", "user%d.dat.bak"}, false, true},
        {"ended after his file was erased", {"user%d.dat.bak"}, false, true},
        {"his file could not be erased", {"user%d.dat"}, true, true},
        {"not cut short", {}, false, true},
    };
    const struct {
        const char* name;
        std::vector<std::string> players; // the deleted one is Bob
        std::vector<std::string> after;   // the players of the next start once he is gone
    } groups[] = {
        {"one player left", {"Bob"}, {"Player"}},
        {"several", {"Ann", "Bob", "Cy"}, {"Ann", "Cy"}},
    };
    for (const auto& cut : cuts) {
        for (const auto& group : groups) {
            SCOPED_TRACE(std::string(cut.name) + ", " + group.name);
            std::filesystem::remove_all(Profile::mProfileDir);
            std::filesystem::create_directories(Profile::mProfileDir);
            mApp->RegistryWriteString("UserProfile", "");
            std::map<std::string, int32_t> coins; // each player's, by name
            int bobsNumber = 0;
            std::map<std::string, Bytes> before;
            {
                auto mgr = MakeMgr();
                for (const std::string& name : group.players) {
                    Profile* player = mgr->CreateProfile(name);
                    ASSERT_NE(player, nullptr);
                    AsTally(player)->mCoins = coins[name] = 10 * player->mId;
                    // Played twice: a file and its backup.
                    ASSERT_TRUE(player->SaveDetails());
                    ASSERT_TRUE(player->SaveDetails());
                }
                // A save more, so the list's backup names everyone too.
                mgr->mDirty = true;
                ASSERT_TRUE(mgr->Save());
                before = ProfileFiles();
                Profile* bob = mgr->GetProfile("Bob", false);
                bobsNumber = bob->mId;
                if (cut.eraseFails) {
                    std::filesystem::remove(bob->GetDetailPath());
                    std::filesystem::create_directories(bob->GetDetailPath() + "/inside");
                }
                testing::internal::CaptureStderr();
                ASSERT_TRUE(mgr->DeleteProfile(bob));
                testing::internal::GetCapturedStderr();
                EXPECT_EQ(mgr->mNotices.size(), cut.eraseFails ? 1u : 0u);
            }
            const std::string bobsFile = "user" + std::to_string(bobsNumber) + ".dat";
            std::vector<std::string> hisFilesLeft;
            for (std::string name : cut.restored) {
                if (name.find("%d") != std::string::npos) {
                    name.replace(name.find("%d"), 2, std::to_string(bobsNumber));
                    hisFilesLeft.push_back(name);
                }
                std::filesystem::remove_all(UserPath(name));
                if (before.count(name) != 0)
                    WriteBytes(UserPath(name), before.at(name));
            }

            auto mgr = MakeMgr();
            testing::internal::CaptureStderr();
            ASSERT_TRUE(mgr->Load("Player"));
            const std::string err = testing::internal::GetCapturedStderr();
            if (!cut.listedNoMore) {
                EXPECT_EQ(Names(*mgr), group.players);
            } else {
                EXPECT_EQ(Names(*mgr), group.after);
            }
            // Put away under a name no start reads, and told.
            std::string told;
            if (cut.listedNoMore && !hisFilesLeft.empty()) {
                told = "Deleted Player Put Away: The saved progress of Bob, a deleted player, was still in the "
                       "folder: the deletion had been cut short. It is now put away, where no start reads it:";
                for (const std::string& file : hisFilesLeft) {
                    told += "\n" + UserPath(file + ".deleted");
                    EXPECT_EQ(ReadBytes(UserPath(file + ".deleted")), before.at(file));
                }
                told += "\n";
            }
            EXPECT_EQ(err, told);
            EXPECT_EQ(mgr->mNotices.size(), told.empty() ? 0u : 1u);
            for (const std::string& file : FileNames()) {
                EXPECT_EQ(file.find(".bad"), std::string::npos) << file;
                if (cut.listedNoMore) {
                    EXPECT_NE(file, bobsFile);
                    EXPECT_NE(file, bobsFile + ".bak");
                }
            }
            // His mark stays as long as he is deleted; a deletion that never reached the list
            // leaves none.
            const Bytes marked = Concat({Hex("01000000 01000000"), Hex("0" + std::to_string(bobsNumber) + "000000"),
                                         Hex("0300 426f62")});
            if (cut.listedNoMore) {
                EXPECT_EQ(ReadBytes(UserPath("deleted.dat")), marked);
            } else if (std::filesystem::exists(UserPath("deleted.dat"))) {
                EXPECT_EQ(ReadBytes(UserPath("deleted.dat")), Hex("01000000 00000000"));
            }
            for (const SmartPtr<Profile>& player : mgr->mProfiles) {
                if (coins.count(player->mName) == 0)
                    continue;
                player->LoadDetails();
                EXPECT_EQ(AsTally(player)->mCoins, coins[player->mName]) << player->mName;
                EXPECT_EQ(ReadBytes(player->GetDetailPath()),
                          before.at(player->GetDetailPath().substr(Profile::mProfileDir.size())));
            }
            mgr.reset();

            // The list and its backup lost later: every player file comes back, his only when
            // he was never deleted; his number is never another player's.
            WriteBytes(UserPath("users.dat"), Hex("02000000 03"));
            WriteBytes(UserPath("users.dat.bak"), Hex("02000000 03"));
            mgr = MakeMgr();
            testing::internal::CaptureStderr();
            ASSERT_TRUE(mgr->Load("Player"));
            testing::internal::GetCapturedStderr();
            const Profile* newcomer = mgr->CreateProfile("Newcomer");
            ASSERT_NE(newcomer, nullptr);
            bool bobBack = false;
            for (const SmartPtr<Profile>& player : mgr->mProfiles) {
                if (player->mId != bobsNumber)
                    continue;
                bobBack = true;
                EXPECT_EQ(player->mName, "Player " + std::to_string(bobsNumber));
                player->LoadDetails();
                EXPECT_EQ(AsTally(player)->mCoins, coins.at("Bob"));
            }
            EXPECT_EQ(bobBack, !cut.listedNoMore);
        }
    }
}

// A list that lost a player yet looks whole, its count one lower than the players written, is
// damage: it is kept aside, and the players come from its backup, or from their files when
// the backup was cut alike. No player's file is put away, and the backup is not replaced by it.
TEST_F(ProfileDeleteTest, AListCutByOneEntryPutsNoPlayerAway) {
    const std::string ann = "01000000 0300 416e6e";
    const std::string bob = "02000000 0300 426f62";
    const std::string cy = "03000000 0200 4379";
    // Format 2, last number 3, the count, the players, version 1.
    const auto list = [](int count, const std::vector<std::string>& players) {
        std::string text = "02000000 03000000 0" + std::to_string(count) + "000000";
        for (const std::string& player : players)
            text += " " + player;
        return Hex(text + " 01000000");
    };
    const struct {
        const char* name;
        std::vector<std::string> records;
        std::vector<std::string> named; // the players, as the list names them
    } orders[] = {
        {"the last player's number read as the version", {ann, bob, cy}, {"Ann", "Bob", "Cy"}},
        {"the last player's number 1 passing as the version", {bob, cy, ann}, {"Bob", "Cy", "Ann"}},
    };
    for (const auto& order : orders) {
        for (const bool backupCutToo : {false, true}) {
            SCOPED_TRACE(std::string(order.name) + (backupCutToo ? ", the backup cut alike" : ", the backup whole"));
            std::filesystem::remove_all(Profile::mProfileDir);
            std::filesystem::create_directories(Profile::mProfileDir);
            mApp->RegistryWriteString("UserProfile", "");
            const Bytes cut = list(2, order.records);
            WriteBytes(UserPath("users.dat"), cut);
            WriteBytes(UserPath("users.dat.bak"), backupCutToo ? cut : list(3, order.records));
            for (int number = 1; number <= 3; ++number) {
                for (const char* suffix : {"", ".bak"})
                    WriteBytes(UserPath("user" + std::to_string(number) + ".dat" + suffix),
                               Hex("02000000 0" + std::to_string(number) + "000000 01000000 00000000"));
            }
            const std::map<std::string, Bytes> before = ProfileFiles();

            auto mgr = MakeMgr();
            testing::internal::CaptureStderr();
            ASSERT_TRUE(mgr->Load("Player"));
            testing::internal::GetCapturedStderr();
            const std::vector<std::string> rebuilt = {"Player 1", "Player 2", "Player 3"};
            EXPECT_EQ(Names(*mgr), backupCutToo ? rebuilt : order.named);
            EXPECT_EQ(mgr->mNotices.size(), 1u);
            if (!mgr->mNotices.empty()) {
                EXPECT_EQ(mgr->mNotices[0].mHeader, backupCutToo ? "Players Found Again" : "Player List Restored");
            }
            EXPECT_EQ(ReadBytes(UserPath("users.dat.bad")), cut);
            if (!backupCutToo) {
                EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")), before.at("users.dat.bak"));
            }
            for (const auto& [name, bytes] : before) {
                if (name.compare(0, 5, "users") != 0) {
                    EXPECT_EQ(ReadBytes(UserPath(name)), bytes) << name;
                }
            }
            for (const std::string& file : FileNames())
                EXPECT_EQ(file.find(".deleted"), std::string::npos) << file;
            EXPECT_EQ(mgr->CreateProfile("Dee")->mId, 4);
        }
    }
}

// deleted.dat proves a deletion only when read whole, as the game writes it: anything else is
// kept aside (a newer version's under its format) and proves nothing, so Bob's file, of a
// number the list gave out but no longer names, stays; a later deletion writes a fresh one.
TEST_F(ProfileDeleteTest, ADeletedPlayersFileProvesADeletionOnlyWhenReadWhole) {
    const Bytes annOnly = Hex("02000000 02000000 01000000 01000000 0300 416e6e 01000000");
    const Bytes bobsFile = Hex("02000000 05000000 01000000 00000000");
    const struct {
        const char* name;
        Bytes deleted;      // empty: a folder with something in it
        const char* keptAs; // null: read, or nothing there
        bool proves;
    } cases[] = {
        {"Bob's mark", Hex("01000000 01000000 02000000 0300 426f62"), nullptr, true},
        {"Bob's mark among others", Hex("01000000 02000000 02000000 0300 426f62 05000000 0100 5a"), nullptr, true},
        {"another player's mark only", Hex("01000000 01000000 05000000 0100 5a"), nullptr, false},
        {"cut in Bob's name", Hex("01000000 01000000 02000000 0300 426f"), "deleted.dat.bad", false},
        {"a byte after Bob's mark", Hex("01000000 01000000 02000000 0300 426f62 00"), "deleted.dat.bad", false},
        {"a count one lower than the marks", Hex("01000000 00000000 02000000 0300 426f62"), "deleted.dat.bad", false},
        {"a negative count", Hex("01000000 ffffffff"), "deleted.dat.bad", false},
        {"number 0", Hex("01000000 01000000 00000000 0300 426f62"), "deleted.dat.bad", false},
        {"Bob twice", Hex("01000000 02000000 02000000 0300 426f62 02000000 0300 426f62"), "deleted.dat.bad",
         false},
        {"zero-filled", Bytes(12, 0), "deleted.dat.bad", false},
        {"a newer version's", Hex("02000000 01020304"), "deleted.dat.v2", false},
        {"of a format no release has", Hex("ffffff7f 01000000 02000000 0300 426f62"), "deleted.dat.bad", false},
        {"unreadable", Bytes(), "deleted.dat.bad", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        mApp->RegistryWriteString("UserProfile", "");
        WriteBytes(UserPath("users.dat"), annOnly);
        WriteBytes(UserPath("user2.dat"), bobsFile);
        if (c.deleted.empty())
            std::filesystem::create_directories(UserPath("deleted.dat/inside"));
        else
            WriteBytes(UserPath("deleted.dat"), c.deleted);
        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mgr->Load("Player"));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(*mgr), std::vector<std::string>{"Ann"});
        EXPECT_EQ(std::filesystem::exists(UserPath("user2.dat")), !c.proves);
        EXPECT_EQ(std::filesystem::exists(UserPath("user2.dat.deleted")), c.proves);
        EXPECT_EQ(mgr->mNotices.size(), c.proves ? 1u : 0u);
        if (c.keptAs != nullptr) {
            EXPECT_FALSE(std::filesystem::exists(UserPath("deleted.dat")));
            EXPECT_TRUE(std::filesystem::exists(UserPath(c.keptAs)));
            if (!c.deleted.empty()) {
                EXPECT_EQ(ReadBytes(UserPath(c.keptAs)), c.deleted);
            }
        } else {
            EXPECT_EQ(ReadBytes(UserPath("deleted.dat")), c.deleted);
        }
        // Ann's deletion: a file of her mark alone where none could be read.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mgr->DeleteProfile(mgr->GetProfile("Ann", false)));
        testing::internal::GetCapturedStderr();
        const Bytes annsMark = Hex("01000000 0300 416e6e");
        if (c.keptAs != nullptr) {
            EXPECT_EQ(ReadBytes(UserPath("deleted.dat")), Concat({Hex("01000000 01000000"), annsMark}));
        } else {
            const Bytes& before = c.deleted;
            // One mark more, Ann's: the marks go by number, so hers (1) comes first.
            Bytes expected = Concat({Hex("01000000"), Hex("0" + std::to_string(before[4] + 1) + "000000"), annsMark,
                                     Bytes(before.begin() + 8, before.end())});
            EXPECT_EQ(ReadBytes(UserPath("deleted.dat")), expected);
        }
    }
}

// Only numbers the list gave out can be a deletion's: a player file of a number it has not
// given out beside a list naming nobody still makes the list damaged, and one beside a list
// naming players brings its player back; a file kept aside as damaged is left as it is.
TEST_F(ProfileDeleteTest, FilesOfNumbersTheListHasNotGivenOutAreNoLeftovers) {
    const Bytes file = Hex("02000000 05000000 01000000 00000000");
    const struct {
        const char* name;
        Bytes list;
        std::vector<std::string> files;
        std::vector<std::string> players;
        std::vector<std::string> after; // the folder's files after the start
    } cases[] = {
        {"a list naming nobody, last number 1, beside user3.dat",
         Hex("02000000 01000000 00000000 01000000"),
         {"user3.dat"},
         {"Player 3"},
         {"user3.dat", "users.dat", "users.dat.bad"}},
        {"a list naming Ann, last number 1, beside user3.dat",
         Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000"),
         {"user1.dat", "user3.dat"},
         {"Ann", "Player 3"},
         {"user1.dat", "user3.dat", "users.dat", "users.dat.bak"}},
        {"a list naming Ann, last number 2, beside user2.dat.bad",
         Hex("02000000 02000000 01000000 01000000 0300 416e6e 01000000"),
         {"user1.dat", "user2.dat.bad"},
         {"Ann"},
         {"user1.dat", "user2.dat.bad", "users.dat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        WriteBytes(UserPath("users.dat"), c.list);
        for (const std::string& name : c.files)
            WriteBytes(UserPath(name), file);
        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mgr->Load("Player"));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(*mgr), c.players);
        EXPECT_EQ(FileNames(), c.after);
    }
}

// At a start with a list read whole, a backup that names a player the list does not, whose
// deletion is marked (a deletion could not replace it), is replaced by a copy of the list, and
// a damaged one is kept aside first; one of a newer program, one that names only listed
// players, or one naming a player whom no deletion marked (the list may have lost him), stays.
TEST_F(ProfileDeleteTest, AStaleOrDamagedBackupIsPutRightAtTheNextStart) {
    const Bytes annOnly = Hex("02000000 02000000 01000000 01000000 0300 416e6e 01000000");
    const Bytes annAndBob = Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000");
    const Bytes newer = Hex("03000000 01020304");
    // deleted.dat: format 1, one player, Bob (2).
    const Bytes bobDeleted = Hex("01000000 01000000 02000000 0300 426f62");
    const struct {
        const char* name;
        Bytes backup; // empty: a folder with something in it
        Bytes backupAfter;
        bool keptAside;
        Bytes deleted; // deleted.dat; empty: none
    } cases[] = {
        {"naming a player deleted since", annAndBob, annOnly, false, bobDeleted},
        {"naming a player whom no deletion marked", annAndBob, annAndBob, false, Bytes()},
        {"naming a player whom no deletion marked, beside a damaged deleted.dat", annAndBob, annAndBob, false,
         Concat({bobDeleted, Hex("00")})},
        {"torn", Hex("02000000 03"), annOnly, true, Bytes()},
        {"zero-filled", Bytes(16, 0), annOnly, true, Bytes()},
        {"of a format no release has", Hex("ffffff7f 02000000 00000000"), annOnly, true, Bytes()},
        {"unreadable", Bytes(), annOnly, true, Bytes()},
        {"of a newer program", newer, newer, false, Bytes()},
        {"naming the listed players only", annOnly, annOnly, false, Bytes()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        WriteBytes(UserPath("users.dat"), annOnly);
        WriteBytes(UserPath("user2.dat"), Hex("02000000 05000000 01000000 00000000"));
        if (!c.deleted.empty())
            WriteBytes(UserPath("deleted.dat"), c.deleted);
        if (c.backup.empty())
            std::filesystem::create_directories(UserPath("users.dat.bak/inside"));
        else
            WriteBytes(UserPath("users.dat.bak"), c.backup);
        auto mgr = MakeMgr();
        ASSERT_TRUE(mgr->Load("Player"));
        EXPECT_EQ(Names(*mgr), std::vector<std::string>{"Ann"});
        EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")), c.backupAfter);
        EXPECT_EQ(std::filesystem::exists(UserPath("users.dat.bak.bad")), c.keptAside);
        if (c.keptAside && !c.backup.empty()) {
            EXPECT_EQ(ReadBytes(UserPath("users.dat.bak.bad")), c.backup);
        }
        // Bob's file goes only once no list names him and his deletion is marked.
        const bool putAway = c.deleted == bobDeleted && c.backupAfter == annOnly;
        EXPECT_EQ(std::filesystem::exists(UserPath("user2.dat")), !putAway);
        EXPECT_EQ(std::filesystem::exists(UserPath("user2.dat.deleted")), putAway);
    }
}

} // namespace
} // namespace test
} // namespace Tolo
