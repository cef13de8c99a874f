// A player's detail file: the version in front of the subclass's details, older layouts
// read under their own version, and newer, damaged or missing files resetting the player.
#include "ProfileTestSupport.h"

#include <filesystem>

namespace Tolo {
namespace test {
namespace {

using ProfileDetailsTest = ProfileTest;

// Only the id is set because the id alone picks the detail file: id 3 saves to "user3.dat" under
// the profile folder, as the first test checks through GetDetailPath.
TallyProfile MakePlayer(int id) {
    TallyProfile player;
    player.mId = id;
    return player;
}

TEST_F(ProfileDetailsTest, DetailsAreWrittenBehindTheCurrentVersion) {
    TallyProfile player = MakePlayer(3);
    player.mCoins = 7;
    player.mLevel = 3;
    player.mScores = {5, 9};
    player.mDirty = true;
    // A successful save clears mDirty, so a later SaveIfDirty on the same player writes nothing.
    ASSERT_TRUE(player.SaveDetails());
    EXPECT_FALSE(player.mDirty);
    EXPECT_EQ(player.GetDetailPath(), UserPath("user3.dat"));
    EXPECT_EQ(ReadBytes(UserPath("user3.dat")), Hex("02000000 07000000 03000000 02000000 05000000 09000000"));

    // Without details of its own a player writes the base version alone.
    Profile plain;
    plain.mId = 4;
    ASSERT_TRUE(plain.SaveDetails());
    EXPECT_EQ(ReadBytes(UserPath("user4.dat")), Hex("01000000"));
}

TEST_F(ProfileDetailsTest, EachKindOfDetailFileLoadsAsItShould) {
    // Each case gives the file's bytes and the coins, level, scores and reset flag a load must
    // leave; a null bytes pointer means the file is absent.
    const struct {
        const char* name;
        const char* bytes; // null: no file
        int coins;
        int level;
        std::vector<int32_t> scores;
        bool reset;
    } cases[] = {
        {"current version", "02000000 07000000 03000000 02000000 05000000 09000000", 7, 3, {5, 9}, false},
        {"older layout without scores", "01000000 07000000 03000000", 7, 3, {100}, false},
        {"newer version: nothing read", "03000000 07000000 03000000 00000000", 0, 1, {}, true},
        {"count the subclass cannot take", "02000000 07000000 03000000 ffffffff", 0, 1, {}, true},
        {"count past the end", "02000000 07000000 03000000 03000000 01000000", 0, 1, {}, true},
        {"cut mid-body", "02000000 07000000 03", 0, 1, {}, true},
        {"empty file", "", 0, 1, {}, true},
        {"no file", nullptr, 0, 1, {}, true},
    };
    for (const auto& c : cases) {
        // The file is removed first so that a case without bytes does not find the file written by
        // the case before it.
        std::filesystem::remove(UserPath("user1.dat"));
        if (c.bytes != nullptr)
            WriteBytes(UserPath("user1.dat"), Hex(c.bytes));
        TallyProfile player = MakePlayer(1);
        // All three are set to 100 before loading so an untouched value shows: the older layout
        // keeps scores {100} because it has none to read, while every reset case replaces them
        // with 0, 1 and an empty list.
        player.mCoins = 100;
        player.mLevel = 100;
        player.mScores = {100};
        player.LoadDetails();
        EXPECT_EQ(player.mCoins, c.coins) << c.name;
        EXPECT_EQ(player.mLevel, c.level) << c.name;
        EXPECT_EQ(player.mScores, c.scores) << c.name;
        // mResets is compared only against zero, so a case passes for any number of resets.
        EXPECT_EQ(player.mResets > 0, c.reset) << c.name;
        // In every case, whether read or reset, a load leaves the player clean.
        EXPECT_FALSE(player.mDirty) << c.name;
    }
}

TEST_F(ProfileDetailsTest, SaveIfDirtyWritesOnlyADirtyPlayer) {
    TallyProfile player = MakePlayer(2);
    // A clean player counts as saved: SaveIfDirty returns true without creating a file.
    EXPECT_TRUE(player.SaveIfDirty());
    EXPECT_FALSE(std::filesystem::exists(UserPath("user2.dat")));
    player.mDirty = true;
    EXPECT_TRUE(player.SaveIfDirty());
    EXPECT_TRUE(std::filesystem::exists(UserPath("user2.dat")));
    EXPECT_FALSE(player.mDirty);
}

TEST_F(ProfileDetailsTest, TheProfileFolderLiesInTheApplicationDataFolderUnlessAbsolute) {
    // The application data folder is shared state, so it is saved here and restored at the end for
    // the tests that run later.
    const std::string previousAppData = GetAppDataFolder();
    SetAppDataFolder(mFolder + "appdata/");
    // With false the name is joined to the application data folder and a trailing slash is added,
    // giving "appdata/users/"; the folder is created.
    Profile::InitProfileDir("users", false);
    EXPECT_EQ(Profile::mProfileDir, mFolder + "appdata/users/");
    EXPECT_TRUE(std::filesystem::is_directory(mFolder + "appdata/users"));
    // With true the path is used as it stands, and its missing parents are created as well.
    Profile::InitProfileDir(mFolder + "elsewhere/deep/", true);
    EXPECT_EQ(Profile::mProfileDir, mFolder + "elsewhere/deep/");
    EXPECT_TRUE(std::filesystem::is_directory(mFolder + "elsewhere/deep"));

    mApp->mPlayingDemoBuffer = true;
    // The trailing slash is still added, giving "replayed/", but while a demo buffer plays no
    // folder is created.
    Profile::InitProfileDir(mFolder + "replayed", true);
    mApp->mPlayingDemoBuffer = false;
    EXPECT_EQ(Profile::mProfileDir, mFolder + "replayed/");
    EXPECT_FALSE(std::filesystem::exists(mFolder + "replayed")) << "a replay makes no folder";
    SetAppDataFolder(previousAppData);
}

} // namespace
} // namespace test
} // namespace Tolo
