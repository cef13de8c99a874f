// Files a newer version of the game wrote are no damage: a player list whose format or whose
// version after whole players is above this program's is kept aside at once as ".v<N>", its
// backup read in its place, and the player told it is a newer version's. A list whose count
// lost players reads the next player's number where the version stands: that stays damage.
#include "ProfileTestSupport.h"

#include "ui/profiles/ProfileDisk.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

using ProfileNewerTest = ProfileTest;

// Format 2, last number 3, the count, the players' records, then what follows them.
Bytes List(int count, const std::string& records, const std::string& tail) {
    return Hex("02000000 03000000 0" + std::to_string(count) + "000000 " + records + " " + tail);
}

const char* const kAnn = "01000000 0300 416e6e";
const char* const kBob = "02000000 0300 426f62";
const char* const kCy = "03000000 0200 4379";

TEST_F(ProfileNewerTest, ANewerListIsKeptAsideAndToldAndOneThatLostPlayersIsDamage) {
    const std::string annBobCy = std::string(kAnn) + " " + kBob + " " + kCy;
    const Bytes backup = List(3, annBobCy, "01000000");
    const struct {
        const char* name;
        Bytes list;
        const char* keptAs; // null: read
    } cases[] = {
        {"this version's", List(3, annBobCy, "01000000"), nullptr},
        {"a later release's version, nothing after it", List(3, annBobCy, "02000000"), "users.dat.v2"},
        {"a later release's version and its own data", List(3, annBobCy, "07000000 2a000000 0500 68656c6c6f"),
         "users.dat.v7"},
        // Its data could begin as a player would, but do not end as this program's list does.
        {"a later release's version and data that start like a player", List(3, annBobCy, "02000000 0100 41"),
         "users.dat.v2"},
        {"a later release's format", Hex("03000000 09000000 ffffffff"), "users.dat.v3"},
        // Counted one or two short: the next player's number stands where the version does.
        {"a count one lower than the players written", List(2, annBobCy, "01000000"), "users.dat.bad"},
        {"a count two lower than the players written", List(1, annBobCy, "01000000"), "users.dat.bad"},
        {"a count one lower, the player left out numbered 1",
         List(2, std::string(kBob) + " " + kCy + " " + kAnn, "01000000"), "users.dat.bad"},
        {"a version further above than any release went", List(3, annBobCy, "ea030000"), "users.dat.bad"},
        {"a version above, the players not read whole", List(3, std::string(kAnn) + " " + kBob, "02000000"),
         "users.dat.bad"},
    };
    for (const bool withBackup : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? ", with a backup" : ", without backup"));
            std::filesystem::remove_all(Profile::mProfileDir);
            std::filesystem::create_directories(Profile::mProfileDir);
            mApp->RegistryWriteString("UserProfile", "");
            WriteBytes(UserPath("users.dat"), c.list);
            if (withBackup)
                WriteBytes(UserPath("users.dat.bak"), backup);
            for (int number = 1; number <= 3; ++number)
                WriteBytes(UserPath("user" + std::to_string(number) + ".dat"),
                           Hex("02000000 0" + std::to_string(number) + "000000 01000000 00000000"));

            auto mgr = MakeMgr();
            testing::internal::CaptureStderr();
            ASSERT_TRUE(mgr->Load("Player"));
            const std::string err = testing::internal::GetCapturedStderr();
            const bool fromFiles = c.keptAs != nullptr && !withBackup;
            const std::vector<std::string> players =
                fromFiles ? std::vector<std::string>{"Player 1", "Player 2", "Player 3"}
                          : std::vector<std::string>{"Ann", "Bob", "Cy"};
            EXPECT_EQ(Names(*mgr), players);
            if (c.keptAs == nullptr) {
                EXPECT_TRUE(mgr->mNotices.empty());
                EXPECT_EQ(ReadBytes(UserPath("users.dat")), c.list);
                continue;
            }
            // Kept aside whole at once, so the notice names where; a sound list took its place.
            EXPECT_EQ(ReadBytes(UserPath(c.keptAs)), c.list);
            ASSERT_FALSE(mgr->mNotices.empty());
            const bool newer = std::string(c.keptAs).find(".v") != std::string::npos;
            const ProfileNotice& told = mgr->mNotices[0];
            if (newer) {
                EXPECT_EQ(told.mHeader, "Player List of a Newer Version");
                const std::string read =
                    withBackup ? "so it was read from its backup, as it was one save earlier:\n" + UserPath("users.dat.bak")
                               : std::string("and no backup of it could be read.");
                EXPECT_EQ(told.mLines, "The list of players was saved by a newer version of the game, which this "
                                       "version cannot read, " +
                                           read + "\n\nThe newer file is kept, for that version of the game to "
                                                  "read, as:\n" +
                                           UserPath(c.keptAs));
            } else {
                EXPECT_EQ(told.mHeader, withBackup ? "Player List Restored" : "Players Found Again");
            }
            EXPECT_EQ(err.find("saved by a newer version") != std::string::npos, newer) << err;
            // The players found again from their files are told after it.
            if (fromFiles && newer) {
                ASSERT_EQ(mgr->mNotices.size(), 2u);
                EXPECT_EQ(mgr->mNotices[1].mHeader, "Players Found Again");
            }
            mgr->Save();
            EXPECT_FALSE(std::filesystem::exists(UserPath(std::string(c.keptAs) + ".2"))) << "kept once";
            auto reread = MakeMgr();
            ASSERT_TRUE(reread->DoLoad());
            EXPECT_EQ(Names(*reread), Names(*mgr));
        }
    }
}

} // namespace
} // namespace test
} // namespace Tolo
