// Deleting a player: the list and its backup are written without him before his files go,
// so whatever fails on the way, a later start finds him whole (listed, with his progress)
// or not at all, never listed without his progress; the notice names the file that still
// names him. A backup left naming him, or damaged, is put right at the next start.
#include "ProfileTestSupport.h"

#include "ui/profiles/ProfileDisk.h"

#include <filesystem>
#include <functional>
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

    // What a later start makes of player number 2: "gone", "whole" or "empty".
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
        return "gone";
    }
};

TEST_F(ProfileDeleteTest, AFailureAtEachStepLeavesThePlayerWholeOrGoneAndNamesTheFileThatStillNamesHim) {
    const std::string listPath = Profile::mProfileDir + "users.dat";
    const struct {
        const char* name;
        // Sets the failure up; what it returns lives while the deletion runs.
        std::function<std::shared_ptr<void>()> fail;
        std::string notice; // the notice's lines, %s for the folder; empty: none
    } cases[] = {
        {"nothing fails", [] { return nullptr; }, ""},
        {"no file can be written", [] { return std::make_shared<FileSizeLimit>(8); },
         "The list of players could not be saved, so it still names Bob until a later save succeeds; the saved "
         "progress of Bob is kept:\n%susers.dat"},
        // A folder with something in it can be neither written over nor removed.
        {"the list's backup can be neither replaced nor removed",
         [this] {
             std::filesystem::remove(UserPath("users.dat.bak"));
             std::filesystem::create_directories(UserPath("users.dat.bak/inside"));
             return nullptr;
         },
         "The backup of the list of players could not be replaced, so it still names Bob until a later save or "
         "start replaces it; the saved progress of Bob is kept:\n%susers.dat.bak"},
        {"his file cannot be erased",
         [this] {
             std::filesystem::remove(UserPath("user2.dat"));
             std::filesystem::create_directories(UserPath("user2.dat/inside"));
             return nullptr;
         },
         "The saved progress of Bob could not be erased. Remove these files by hand, or Bob may come "
         "back:\n%suser2.dat\n%suser2.dat.bak"},
    };
    // How the next start finds the list.
    const struct {
        const char* name;
        std::function<void()> damage;
    } starts[] = {
        {"as it was left", [] {}},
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
            // The folder standing for his file that could not be erased holds no progress of
            // his: it goes, as the notice asks of the player. The one standing for the stuck
            // backup stays, for the start to deal with.
            if (std::filesystem::is_directory(UserPath("user2.dat")))
                std::filesystem::remove_all(UserPath("user2.dat"));
            start.damage();
            const std::string bobThen = BobAtTheNextStart();
            EXPECT_NE(bobThen, "empty");
            if (std::string(c.name) == "nothing fails") {
                EXPECT_EQ(bobThen, "gone");
            }
        }
    }
}

// At a start with a list read whole, a backup that names a player the list does not (a
// deletion could not replace it) is replaced by a copy of the list, and a damaged one is
// kept aside first; one of a newer program, or one that names only listed players, stays.
TEST_F(ProfileDeleteTest, AStaleOrDamagedBackupIsPutRightAtTheNextStart) {
    const Bytes annOnly = Hex("02000000 02000000 01000000 01000000 0300 416e6e 01000000 01000000");
    const Bytes annAndBob =
        Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000 01000000");
    const Bytes newer = Hex("03000000 01020304");
    const struct {
        const char* name;
        Bytes backup; // empty: a folder with something in it
        Bytes backupAfter;
        bool keptAside;
    } cases[] = {
        {"naming a player the list does not", annAndBob, annOnly, false},
        {"torn", Hex("02000000 03"), annOnly, true},
        {"zero-filled", Bytes(16, 0), annOnly, true},
        {"of a format no release has", Hex("ffffff7f 02000000 00000000"), annOnly, true},
        {"unreadable", Bytes(), annOnly, true},
        {"of a newer program", newer, newer, false},
        {"naming the listed players only", annOnly, annOnly, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        WriteBytes(UserPath("users.dat"), annOnly);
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
    }
}

} // namespace
} // namespace test
} // namespace Tolo
