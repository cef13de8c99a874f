// A save file the system refuses to open only for a moment (too many open files, an I/O
// error) is tried again; one still refused so is no damage: it stays as it is, is not written
// over in this run, and the player is told what was read in its place. A lasting refusal (no
// permission) is damage, as before. deleted.dat's own failures are told as refused saves.
#include "ProfileTestSupport.h"

#include "core/AtomicFile.h"
#include "core/PassingErrors.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

using ProfileReadRetryTest = ProfileTest;

// While it lives, the first `times` opens of the file at path to read it fail with error
// (-1: every open).
class RefusedOpens {
public:
    RefusedOpens(const std::string& path, int error, int times) : mLeft(std::make_shared<std::atomic<int>>(times)) {
        const auto left = mLeft;
        SetReadOpenFault([path, error, left](const std::string& opened) {
            if (opened != path || *left == 0)
                return 0;
            if (*left > 0)
                --*left;
            return error;
        });
    }
    ~RefusedOpens() { SetReadOpenFault(nullptr); }
    RefusedOpens(const RefusedOpens&) = delete;
    RefusedOpens& operator=(const RefusedOpens&) = delete;

private:
    std::shared_ptr<std::atomic<int>> mLeft;
};

struct Refusal {
    const char* name;
    int error;
    int times;
    const char* outcome; // "read", "left" (not read, left as it is) or "kept aside"
};

const Refusal kRefusals[] = {
    {"too many open files, twice", EMFILE, 2, "read"},
    {"interrupted, three times", EINTR, 3, "read"},
    {"too many open files", EMFILE, -1, "left"},
    {"too many open files in the system", ENFILE, -1, "left"},
    {"an I/O error", EIO, -1, "left"},
    {"would block", EAGAIN, -1, "left"},
    {"no permission", EACCES, -1, "kept aside"},
    {"a loop of links", ELOOP, -1, "kept aside"},
};

TEST_F(ProfileReadRetryTest, ARefusedListIsTriedAgainAndOnlyALastingRefusalIsDamage) {
    const Bytes annAndBob = Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000");
    const Bytes annOnly = Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000");
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        mApp->RegistryWriteString("UserProfile", "");
        FailedSaves::Forget();
        WriteBytes(UserPath("users.dat"), annAndBob);
        WriteBytes(UserPath("users.dat.bak"), annOnly);
        WriteBytes(UserPath("user2.dat"), Hex("02000000 05000000 01000000 00000000"));
        const std::string outcome = refusal.outcome;

        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        {
            const RefusedOpens refused(UserPath("users.dat"), refusal.error, refusal.times);
            ASSERT_TRUE(mgr->Load("Player"));
            mgr->Save();
        }
        const std::string err = testing::internal::GetCapturedStderr();
        const std::vector<std::string> players = outcome == "read" ? std::vector<std::string>{"Ann", "Bob"}
                                                                   : std::vector<std::string>{"Ann", "Player 2"};
        EXPECT_EQ(Names(*mgr), players);
        EXPECT_EQ(std::filesystem::exists(UserPath("users.dat.bad")), outcome == "kept aside");
        if (outcome == "read") {
            EXPECT_TRUE(mgr->mNotices.empty());
            continue;
        }
        ASSERT_FALSE(mgr->mNotices.empty());
        if (outcome == "kept aside") {
            EXPECT_EQ(mgr->mNotices[0].mHeader, "Player List Restored");
            EXPECT_EQ(ReadBytes(UserPath("users.dat.bad")), annAndBob);
            continue;
        }
        // Left as it is, never written over in this run; told what was read in its place.
        EXPECT_EQ(ReadBytes(UserPath("users.dat")), annAndBob);
        EXPECT_EQ(mgr->mNotices[0].mHeader, "Saved File Not Read");
        EXPECT_EQ(mgr->mNotices[0].mLines,
                  "The list of players could not be read just now, even when tried again:\n" + UserPath("users.dat") +
                      "\n\n" + std::strerror(refusal.error) +
                      "\n\nIts backup, one save older, was read in its place:\n" + UserPath("users.dat.bak") +
                      "\n\nThe file may well be whole: it stays as it is, and this game does not save over it. The "
                      "next start reads it again.");
        EXPECT_NE(err.find("Saved File Not Read: "), std::string::npos) << err;
        // Its saves are refused, as any refused save is told.
        const std::vector<ProfileNotice> refused = FailedSaves::Take();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_NE(refused[0].mLines.find("could not be read when the game started"), std::string::npos)
            << refused[0].mLines;
        // The next start, the refusal gone, reads it whole.
        auto next = MakeMgr();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(next->Load("Player"));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Names(*next), (std::vector<std::string>{"Ann", "Bob"}));
        EXPECT_TRUE(next->mNotices.empty());
    }
}

// Beside a list read whole, a backup that cannot be read is kept aside and replaced; one
// refused only for now stays as it is, for a later start to judge.
TEST_F(ProfileReadRetryTest, AListsBackupRefusedForAMomentStays) {
    const Bytes annOnly = Hex("02000000 01000000 01000000 01000000 0300 416e6e 01000000");
    const Bytes older = Hex("02000000 01000000 01000000 01000000 0300 416e6f 01000000");
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        WriteBytes(UserPath("users.dat"), annOnly);
        WriteBytes(UserPath("users.dat.bak"), older);
        auto mgr = MakeMgr();
        {
            const RefusedOpens refused(UserPath("users.dat.bak"), refusal.error, refusal.times);
            ASSERT_TRUE(mgr->Load("Player"));
        }
        const bool keptAside = std::string(refusal.outcome) == "kept aside";
        EXPECT_EQ(std::filesystem::exists(UserPath("users.dat.bak.bad")), keptAside);
        EXPECT_EQ(ReadBytes(UserPath("users.dat.bak")), keptAside ? annOnly : older);
    }
}

TEST_F(ProfileReadRetryTest, ARefusedPlayerFileIsTriedAgainAndOnlyALastingRefusalIsDamage) {
    const Bytes five = Hex("02000000 05000000 01000000 00000000");
    const Bytes three = Hex("02000000 03000000 01000000 00000000");
    for (const bool withBackup : {true, false}) {
        for (const Refusal& refusal : kRefusals) {
            SCOPED_TRACE(std::string(refusal.name) + (withBackup ? ", with a backup" : ", without backup"));
            std::filesystem::remove_all(Profile::mProfileDir);
            std::filesystem::create_directories(Profile::mProfileDir);
            WriteBytes(UserPath("user1.dat"), five);
            if (withBackup)
                WriteBytes(UserPath("user1.dat.bak"), three);
            const std::string outcome = refusal.outcome;
            TallyProfile player;
            player.mId = 1;
            player.mName = "Ann";
            testing::internal::CaptureStderr();
            {
                const RefusedOpens refused(UserPath("user1.dat"), refusal.error, refusal.times);
                player.LoadDetails();
            }
            const ProfileNotice told = player.TakeNotice();
            EXPECT_EQ(player.mCoins, outcome == "read" ? 5 : withBackup ? 3 : 0);
            player.mCoins = 9;
            const bool saved = player.SaveDetails();
            testing::internal::GetCapturedStderr();
            if (outcome == "read") {
                EXPECT_EQ(told.mHeader, "");
                EXPECT_TRUE(saved);
                continue;
            }
            if (outcome == "kept aside") {
                EXPECT_EQ(told.mHeader, withBackup ? "Saved Progress Restored" : "Saved Progress Damaged");
                EXPECT_EQ(ReadBytes(UserPath("user1.dat.bad")), five);
                EXPECT_TRUE(saved);
                continue;
            }
            EXPECT_EQ(told.mHeader, "Saved File Not Read");
            EXPECT_NE(told.mLines.find(withBackup ? "Its backup, one save older, was read in its place"
                                                  : "Nothing could be read in its place"),
                      std::string::npos)
                << told.mLines;
            EXPECT_NE(told.mLines.find("The saved progress of Ann could not be read just now"), std::string::npos)
                << told.mLines;
            // Never written over in this run, nor kept aside.
            EXPECT_FALSE(saved);
            EXPECT_EQ(ReadBytes(UserPath("user1.dat")), five);
            EXPECT_FALSE(std::filesystem::exists(UserPath("user1.dat.bad")));
        }
    }
}

// deleted.dat's own failures reach the player as refused saves do: its save refused, a file
// refused for a passing reason (left, so this run's deletion is not marked in it), a damaged
// or newer file (kept aside).
TEST_F(ProfileReadRetryTest, TheDeletedPlayersFilesFailuresAreToldAsRefusedSaves) {
    const Bytes annAndBob = Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000");
    const Bytes earlier = Hex("01000000 01000000 05000000 0300 5a6f65");
    const struct {
        const char* name;
        Bytes deleted; // before the start
        int refusedRead;  // an errno every open of it fails with; 0: none
        bool refusedSave;
        const char* header;
        const char* said; // in the notice's lines
    } cases[] = {
        {"its save refused", earlier, 0, true, "Not Saved", "The list of deleted players could not be saved to:"},
        {"refused for a passing reason", earlier, EMFILE, false, "Not Saved",
         "could not be read just now, even when tried again (Too many open files), so it is not written over"},
        {"damaged", Hex("01000000 01000000 05"), 0, false, "Deleted Players Damaged", "It is kept as:"},
        {"of a newer version", Hex("02000000 01020304"), 0, false, "Newer Deleted Players Kept",
         "saved by a newer version of the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        mApp->RegistryWriteString("UserProfile", "");
        FailedSaves::Forget();
        WriteBytes(UserPath("users.dat"), annAndBob);
        WriteBytes(UserPath("deleted.dat"), c.deleted);
        auto mgr = MakeMgr();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(mgr->Load("Player"));
        {
            const RefusedOpens refused(UserPath("deleted.dat"), c.refusedRead, c.refusedRead != 0 ? -1 : 0);
            if (c.refusedSave) {
                SetAtomicWriteFault([this](const std::string& path, AtomicWriteStep step) {
                    return path == UserPath("deleted.dat") && step == AtomicWriteStep::Replace ? EPERM : 0;
                });
            }
            ASSERT_TRUE(mgr->DeleteProfile(mgr->GetProfile("Bob", false)));
            SetAtomicWriteFault(nullptr);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        const std::vector<ProfileNotice> told = FailedSaves::Take();
        ASSERT_EQ(told.size(), 1u) << err;
        EXPECT_EQ(told[0].mHeader, c.header);
        EXPECT_NE(told[0].mLines.find(c.said), std::string::npos) << told[0].mLines;
        EXPECT_NE(told[0].mLines.find(UserPath("deleted.dat")), std::string::npos) << told[0].mLines;
        EXPECT_NE(err.find(std::string(c.header) + ": "), std::string::npos) << err;
        if (c.refusedRead != 0 || c.refusedSave) {
            EXPECT_EQ(ReadBytes(UserPath("deleted.dat")), c.deleted) << "left as it was";
        }
        // Bob is deleted all the same.
        EXPECT_EQ(Names(*mgr), std::vector<std::string>{"Ann"});
    }
}

} // namespace
} // namespace test
} // namespace Tolo
