// A player list or player file larger than any the game writes is a damaged file: it is not
// read, it is kept aside as ".bad", the player is told as of any damage (read from the backup
// or started afresh, and where the file is kept), and the run goes on.
// Sparse files stand for the huge ones, so no test writes gigabytes.
#include "ProfileTestSupport.h"

#include "ui/profiles/ProfileDisk.h"

#include <filesystem>

namespace Tolo {
namespace test {
namespace {

using ProfileSizeLimitTest = ProfileTest;

void MakeSparse(const std::string& path, uintmax_t size) {
    { std::ofstream create(path, std::ios::binary | std::ios::app); }
    std::filesystem::resize_file(path, size);
}

constexpr uintmax_t kHuge = uintmax_t(3) << 30; // 3 GB

TEST_F(ProfileSizeLimitTest, AHugeListIsKeptAsideAndThePlayersComeBackFromTheirFiles) {
    {
        auto mgr = MakeMgr();
        ASSERT_TRUE(mgr->Load("Ann"));
        ASSERT_TRUE(mgr->mCurProfile->SaveDetails());
    }
    // A huge list beside a huge backup: neither is read.
    MakeSparse(UserPath("users.dat"), kHuge);
    MakeSparse(UserPath("users.dat.bak"), kHuge);
    auto mgr = MakeMgr();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(mgr->Load("Player"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Names(*mgr), std::vector<std::string>{"Player 1"});
    ASSERT_EQ(mgr->mNotices.size(), 1u);
    EXPECT_EQ(mgr->mNotices[0].mHeader, "Players Found Again");
    EXPECT_EQ(std::filesystem::file_size(UserPath("users.dat.bad")), kHuge);
    EXPECT_LT(std::filesystem::file_size(UserPath("users.dat")), 1024u);
    EXPECT_NE(TraceText().find(UserPath("users.dat") + " is larger than any save (3221225472 bytes)"),
              std::string::npos);
}

TEST_F(ProfileSizeLimitTest, AHugePlayerFileIsReadFromItsBackupOrToldAsDamaged) {
    const Bytes good = Hex("02000000 05000000 01000000 00000000");
    const struct {
        const char* name;
        bool goodBackup;
        int32_t coins; // what the player starts with
    } cases[] = {{"with a good backup", true, 5}, {"with a huge backup", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        MakeSparse(UserPath("user1.dat"), kHuge);
        if (c.goodBackup)
            WriteBytes(UserPath("user1.dat.bak"), good);
        else
            MakeSparse(UserPath("user1.dat.bak"), kHuge);
        TallyProfile player;
        player.mId = 1;
        player.mName = "Ann";
        testing::internal::CaptureStderr();
        player.LoadDetails();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(player.mCoins, c.coins);
        const ProfileNotice notice = player.TakeNotice();
        EXPECT_EQ(notice.mHeader, c.goodBackup ? "Saved Progress Restored" : "Saved Progress Damaged");
        EXPECT_NE(notice.mLines.find(c.goodBackup
                                         ? "The file, too large to be a save, is kept as:\n" + UserPath("user1.dat.bad")
                                         : UserPath("user1.dat.bad")),
                  std::string::npos)
            << notice.mLines;
        ASSERT_TRUE(player.SaveDetails());
        EXPECT_EQ(std::filesystem::file_size(UserPath("user1.dat.bad")), kHuge);
        EXPECT_LT(std::filesystem::file_size(UserPath("user1.dat")), 1024u);
    }
}

// The limit itself: a file of exactly the limit is read (and found damaged by what it holds,
// zeros), one byte more is not read at all.
TEST_F(ProfileSizeLimitTest, AFileOfTheLimitIsReadAndOneByteMoreIsNot) {
    for (const uintmax_t size : {uintmax_t(ProfileDisk::kMaxFileBytes), uintmax_t(ProfileDisk::kMaxFileBytes) + 1}) {
        SCOPED_TRACE(size);
        std::filesystem::remove_all(Profile::mProfileDir);
        std::filesystem::create_directories(Profile::mProfileDir);
        MakeSparse(UserPath("user1.dat"), size);
        TallyProfile player;
        player.mId = 1;
        player.mName = "Ann";
        testing::internal::CaptureStderr();
        player.LoadDetails();
        testing::internal::GetCapturedStderr();
        const bool toldLarger = TraceText().find("user1.dat is larger than any save") != std::string::npos;
        EXPECT_EQ(toldLarger, size > ProfileDisk::kMaxFileBytes);
    }
}

} // namespace
} // namespace test
} // namespace Tolo
