// A player created while the list's save was refused has a file of a number the list on disk
// never gave out. Once the game is killed, the next start reads that list whole: the player
// comes back from his file, as from a list read from its backup, and is told; never hidden. A
// player deleted meanwhile (marked in deleted.dat) stays deleted, and numbers stay above all.
#include "ProfileTestSupport.h"

#include "core/AtomicFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

using ProfileBeyondListTest = ProfileTest;

// While it lives, every write of the file at path is refused as by a full disk.
class RefusedWrites {
public:
    explicit RefusedWrites(const std::string& path) {
        SetAtomicWriteFault([path](const std::string& written, AtomicWriteStep step) {
            return written == path && step == AtomicWriteStep::Write ? ENOSPC : 0;
        });
    }
    ~RefusedWrites() { SetAtomicWriteFault(nullptr); }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
};

TEST_F(ProfileBeyondListTest, APlayerCreatedWhileTheListsSaveWasRefusedComesBackAndIsTold) {
    {
        auto mgr = MakeMgr();
        ASSERT_TRUE(mgr->Load("Ann"));
        ASSERT_EQ(mgr->mCurProfile->mId, 1);
        testing::internal::CaptureStderr();
        {
            const RefusedWrites full(UserPath("users.dat"));
            for (const char* name : {"Bob", "Cy", "Dee"}) {
                Profile* player = mgr->CreateProfile(name);
                ASSERT_NE(player, nullptr);
                AsTally(player)->mCoins = 10 * player->mId;
                ASSERT_TRUE(player->SaveDetails()) << "only the list is refused";
            }
            // Cy is deleted: his mark is written, the list is not, so his file stays.
            ASSERT_TRUE(mgr->DeleteProfile(mgr->GetProfile("Cy", false)));
        }
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(std::filesystem::exists(UserPath("user3.dat")));
        // Killed here: nothing more is saved.
    }
    const Bytes listBefore = ReadBytes(UserPath("users.dat"));

    auto mgr = MakeMgr();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(mgr->Load("Player"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Names(*mgr), (std::vector<std::string>{"Ann", "Player 2", "Player 4"}));
    ASSERT_EQ(mgr->mNotices.size(), 2u);
    const std::string found = "The list of players did not name 2 players whose saved progress was found: the list "
                              "was not saved after they were created. They are back, named Player 2 and Player 4; "
                              "rename them under Change player.";
    EXPECT_EQ(mgr->mNotices[0].mHeader, "Players Found Again");
    EXPECT_EQ(mgr->mNotices[0].mLines, found);
    EXPECT_NE(err.find("Players Found Again: " + found), std::string::npos) << err;
    // Cy, deleted, stays deleted: his file is put away and told, as any deletion cut short.
    EXPECT_EQ(mgr->mNotices[1].mHeader, "Deleted Player Put Away");
    EXPECT_FALSE(std::filesystem::exists(UserPath("user3.dat")));
    EXPECT_TRUE(std::filesystem::exists(UserPath("user3.dat.deleted")));
    for (const SmartPtr<Profile>& player : mgr->mProfiles) {
        player->LoadDetails();
        EXPECT_EQ(AsTally(player)->mCoins, player->mId == 1 ? 0 : 10 * player->mId) << player->mName;
    }
    // Written at once: the list names them now, and the list before is its backup.
    EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")), listBefore);
    auto reread = MakeMgr();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(reread->Load("Player"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Names(*reread), Names(*mgr));
    EXPECT_TRUE(reread->mNotices.empty()) << "told once";
    // No number is given out twice, Cy's included.
    EXPECT_EQ(reread->CreateProfile("Eve")->mId, 5);
}

// Which files beside a list read whole bring a player back: a player's own file of a number
// above the list's last, unless marked deleted; not a backup or a kept-aside file alone.
TEST_F(ProfileBeyondListTest, OnlyAPlayersOwnFileAboveTheListAndNotDeletedBringsHimBack) {
    const Bytes annOnly = Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000");
    const Bytes file = Hex("02000000 05000000 01000000 00000000");
    const struct {
        const char* name;
        std::vector<std::string> files;
        Bytes deleted; // deleted.dat; empty: none
        std::vector<std::string> players;
        int told; // notices
    } cases[] = {
        {"one file above", {"user2.dat"}, Bytes(), {"Ann", "Player 2"}, 1},
        {"one file far above", {"user9.dat"}, Bytes(), {"Ann", "Player 9"}, 1},
        {"its backup alone", {"user2.dat.bak"}, Bytes(), {"Ann"}, 0},
        {"a file kept aside alone", {"user2.dat.bad"}, Bytes(), {"Ann"}, 0},
        {"a file above, marked deleted", {"user2.dat"}, Hex("01000000 01000000 02000000 0300 426f62"), {"Ann"}, 1},
        {"a file above beside an unreadable deleted.dat", {"user2.dat"}, Hex("01000000 05"), {"Ann", "Player 2"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        mApp->RegistryWriteString("UserProfile", "Ann");
        FailedSaves::Forget();
        WriteBytes(UserPath("users.dat"), annOnly);
        WriteBytes(UserPath("user1.dat"), file);
        for (const std::string& name : c.files)
            WriteBytes(UserPath(name), file);
        if (!c.deleted.empty())
            WriteBytes(UserPath("deleted.dat"), c.deleted);
        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mgr->Load("Player"));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(*mgr), c.players);
        EXPECT_EQ(static_cast<int>(mgr->mNotices.size()), c.told);
        EXPECT_EQ(mgr->mCurProfile->mName, "Ann");
        for (const std::string& name : c.files) {
            // Only a deleted player's files are put away.
            EXPECT_EQ(std::filesystem::exists(UserPath(name)), c.players.size() > 1 || c.told == 0) << name;
        }
    }
}

// A replay touches no file: it brings back the players the recording brought back, a deleted
// one left out as it was, from the recording alone.
TEST_F(ProfileBeyondListTest, PlayersBroughtBackWhileRecordingComeBackAlikeInTheReplay) {
    WriteBytes(UserPath("users.dat"), Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000"));
    WriteBytes(UserPath("user1.dat"), Hex("02000000 05000000 01000000 00000000"));
    WriteBytes(UserPath("user2.dat"), Hex("02000000 07000000 01000000 00000000"));
    WriteBytes(UserPath("user3.dat"), Hex("02000000 09000000 01000000 00000000"));
    WriteBytes(UserPath("deleted.dat"), Hex("01000000 01000000 03000000 0200 4379"));
    mApp->mRecordingDemoBuffer = true;
    auto recorded = MakeMgr();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(recorded->Load("Player"));
    testing::internal::GetCapturedStderr();
    mApp->mRecordingDemoBuffer = false;
    EXPECT_EQ(Names(*recorded), (std::vector<std::string>{"Ann", "Player 2"}));

    std::filesystem::remove_all(Profile::mProfileDir);
    std::filesystem::create_directories(Profile::mProfileDir);
    mApp->mPlayingDemoBuffer = true;
    mApp->mDemoStream.SeekFront();
    mApp->mDemoCmdUpdate = 0;
    mApp->mDemoReadNext = true;
    mApp->mUpdateCount = 0;
    auto replayed = MakeMgr();
    ASSERT_TRUE(replayed->Load("Player"));
    EXPECT_TRUE(mApp->mDemoStream.AtEnd());
    mApp->mPlayingDemoBuffer = false;
    EXPECT_EQ(Names(*replayed), Names(*recorded));
    EXPECT_TRUE(std::filesystem::is_empty(Profile::mProfileDir)) << "a replay writes nothing";
}

} // namespace
} // namespace test
} // namespace Tolo
