// The player list: its file byte for byte, start-up, creating, renaming and deleting
// players, and how player numbers are handed out.
#include "ProfileTestSupport.h"

#include <filesystem>

namespace Tolo {
namespace test {
namespace {

// "Player" in the list: number, then the 2-byte length and the six letters.
const char* const kPlayerRecord = "0600 506c61796572";

std::vector<int> Ids(const ProfileMgr& mgr) {
    std::vector<int> ids;
    for (const SmartPtr<Profile>& profile : mgr.mProfiles)
        ids.push_back(profile->mId);
    return ids;
}

using ProfileListTest = ProfileTest;

// On a first start with no list file, Load with a default name creates that player as number 1 and
// writes the list during Load. The expected bytes are format 2, last id 1, a count of 1, the
// player's record numbered 1, and then the manager's version.
TEST_F(ProfileListTest, AFirstStartWritesTheListOfTheDefaultPlayerAtOnce) {
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    ASSERT_NE(mgr->mCurProfile, nullptr);
    EXPECT_EQ(mgr->mCurProfile->mName, "Player");
    EXPECT_EQ(mgr->mCurProfile->mId, 1);
    EXPECT_EQ(mgr->mLastId, 1);
    // A clean manager after Load shows that the list was already saved, not left waiting for a
    // later Save.
    EXPECT_FALSE(mgr->mDirty);
    EXPECT_EQ(ReadBytes(UserPath("users.dat")),
              Hex(std::string("02000000 01000000 01000000 01000000") + kPlayerRecord + "01000000"));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"users.dat"}) << "no details saved yet, no backup of a new file";
    EXPECT_EQ(StoredCurrentName(), "") << "the player became current after the list was written";

    // Only Save stores the current player's name, which is why the stored name was still empty
    // just before this call.
    EXPECT_TRUE(mgr->Save());
    EXPECT_EQ(StoredCurrentName(), "Player");
}

// With no list file and an empty default name, Load has no player to create, so it fails and no
// file is written.
TEST_F(ProfileListTest, WithoutAListOrADefaultNameThereIsNoPlayer) {
    auto mgr = MakeMgr();
    EXPECT_FALSE(mgr->Load(""));
    EXPECT_EQ(mgr->mCurProfile, nullptr);
    EXPECT_TRUE(mgr->mProfiles.empty());
    EXPECT_TRUE(FileNames().empty());
}

// Each row writes users.dat, reads it with a fresh HookedProfileMgr and checks the outcome. A
// failed read must leave no names, no ids and a last id of 0, just as if there had been no list.
TEST_F(ProfileListTest, ListFormatsAreReadAsTheirFormatSays) {
    // The field read is the expected DoLoad result. The fields names, ids and lastId are what a
    // successful read leaves, listed in file order.
    const struct {
        const char* name;
        const char* bytes;
        bool read;
        std::vector<std::string> names;
        std::vector<int> ids;
        int lastId;
        int hookValue;   // 0: the hook did not run (it may run before bytes left over are found)
        int hookVersion; // the stream's version inside the hook
    } cases[] = {
        {"format 1 ends after the records",
         "01000000 07000000 02000000 03000000 0300 416e6e 07000000 0300 426f62",
         true,
         {"Ann", "Bob"},
         {3, 7},
         7,
         0,
         0},
        // A format of 1 or below reads as format 1, but one naming nobody is a zero-filled
        // file, and lost.
        {"format 0 naming a player reads as format 1",
         "00000000 02000000 01000000 02000000 0100 5a",
         true,
         {"Z"},
         {2},
         2,
         0,
         0},
        {"a negative format naming a player reads as format 1",
         "ffffffff 03000000 01000000 03000000 0100 5a",
         true,
         {"Z"},
         {3},
         3,
         0,
         0},
        {"format 0 naming nobody is lost", "00000000 02000000 00000000", false, {}, {}, 0, 0, 0},
        {"zero-filled", "00000000 00000000 00000000 00000000", false, {}, {}, 0, 0, 0},
        {"format 2 with the hook's data under the file's version",
         "02000000 07000000 02000000 03000000 0300 416e6e 07000000 0300 426f62 04000000 2a000000",
         true,
         {"Ann", "Bob"},
         {3, 7},
         7,
         42,
         4},
        // Read whole or not at all: a list that lost a player would pass him off as deleted.
        {"a negative count", "02000000 05000000 ffffffff 01000000 09000000", false, {}, {}, 0, 0, 0},
        // Ann and Bob written, counted as one: Bob's number reads as a version above 5, but
        // the bytes from there read as Bob and the list's own end, whose data the hook read
        // while that was judged.
        {"a count one lower than the players written",
         "02000000 07000000 01000000 03000000 0300 416e6e 07000000 0300 426f62 04000000 2a000000",
         false, {}, {}, 0, 42, 4},
        // Ann, Bob (1) and the hook's data, counted as one: Bob's 1 passes as the version and
        // the start of his name as the hook's Long, but bytes are left over.
        {"a count one lower, the player left out numbered 1",
         "02000000 07000000 01000000 03000000 0300 416e6e 01000000 0300 426f62 04000000 2a000000",
         false, {}, {}, 0, 0x6f420003, 1},
        {"a byte after the hook's data", "02000000 01000000 01000000 01000000 0100 41 04000000 2a000000 00", false, {},
         {}, 0, 42, 4},
        {"a byte after format 1's records", "01000000 07000000 01000000 03000000 0300 416e6e 00", false, {}, {}, 0, 0,
         0},
        {"a version above the manager's is a later release's, and not read",
         "02000000 01000000 00000000 06000000 2a000000", false, {}, {}, 0, 0, 0},
        {"version 0", "02000000 01000000 00000000 00000000 2a000000", false, {}, {}, 0, 0, 0},
        {"a player number 0", "02000000 07000000 01000000 00000000 0300 416e6e 01000000 2a000000", false, {}, {}, 0, 0,
         0},
        {"a player number above the last given out",
         "02000000 07000000 01000000 08000000 0300 416e6e 01000000 2a000000", false, {}, {}, 0, 0, 0},
        {"a player number given twice",
         "02000000 07000000 02000000 03000000 0300 416e6e 03000000 0300 426f62 01000000 2a000000",
         false, {}, {}, 0, 0, 0},
        {"format 3 is a later release's, and not read", "03000000 ffffffff", false, {}, {}, 0, 0, 0},
    };
    // A new manager for each row keeps players and flags from one read out of the next, and the
    // file is overwritten before the manager is built.
    for (const auto& c : cases) {
        WriteBytes(UserPath("users.dat"), Hex(c.bytes));
        HookedProfileMgr mgr(mApp.get());
        EXPECT_EQ(mgr.DoLoad(), c.read) << c.name;
        EXPECT_EQ(Names(mgr), c.names) << c.name;
        EXPECT_EQ(Ids(mgr), c.ids) << c.name;
        EXPECT_EQ(mgr.mLastId, c.lastId) << c.name;
        // A failed read leaves the manager dirty and a successful one leaves it clean, so mDirty
        // is checked as the opposite of read.
        EXPECT_EQ(mgr.mDirty, !c.read) << c.name;
        // The hook fields can be set even on a failed read, because leftover bytes are only found
        // after the hook has read its part. The two count-one-lower rows and the trailing-byte row
        // show this.
        EXPECT_EQ(mgr.mHookValue, c.hookValue) << c.name;
        EXPECT_EQ(mgr.mHookVersion, c.hookVersion) << c.name;
    }
}

// Every prefix of a valid list, from zero bytes to one byte short, must fail whole. It must leave
// no players, a last id of 0 and a dirty manager, with no partial list kept.
TEST_F(ProfileListTest, AListCutAnywhereReadsAsNoList) {
    const Bytes whole = Hex("02000000 07000000 02000000 03000000 0300 416e6e 07000000 0300 426f62 01000000 2a000000");
    for (size_t length = 0; length < whole.size(); ++length) {
        // The cast gives the signed offset that iterator arithmetic takes, so the copy runs from
        // the start up to length bytes.
        WriteBytes(UserPath("users.dat"), Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        HookedProfileMgr mgr(mApp.get());
        EXPECT_FALSE(mgr.DoLoad()) << length;
        EXPECT_TRUE(mgr.mProfiles.empty()) << length;
        EXPECT_EQ(mgr.mLastId, 0) << length;
        EXPECT_TRUE(mgr.mDirty) << length;
    }
    // Reading the uncut bytes proves that the shorter files failed only because they were cut, and
    // the hook sees its value of 42.
    WriteBytes(UserPath("users.dat"), whole);
    HookedProfileMgr mgr(mApp.get());
    EXPECT_TRUE(mgr.DoLoad());
    EXPECT_EQ(mgr.mHookValue, 42);
}

// Numbers come from mLastId, not from the highest number still listed. After Cy, number 3, is
// deleted, the last id stays 3 and Dan gets 4.
TEST_F(ProfileListTest, ADeletedPlayersNumberIsNotHandedOutAgain) {
    auto mgr = MakeMgr();
    Profile* ann = mgr->CreateProfile("Ann");
    mgr->CreateProfile("Bob");
    Profile* cy = mgr->CreateProfile("Cy");
    ASSERT_NE(cy, nullptr);
    EXPECT_EQ(cy->mId, 3);
    // Cy is marked dirty before his details are saved twice, so both his detail file and its
    // backup exist for the deletion to remove.
    cy->mDirty = true;
    ASSERT_TRUE(cy->SaveDetails());
    ASSERT_TRUE(cy->SaveDetails()) << "a second save leaves a backup";
    ASSERT_TRUE(std::filesystem::exists(UserPath("user3.dat.bak")));
    // Ann is made current so that the deleted player is not the current one; deleting the current
    // player is checked separately below.
    mgr->mCurProfile = ann;
    // This SmartPtr holds its own reference to Cy, so the object outlives DeleteProfile and can be
    // passed back in once it is no longer listed.
    const SmartPtr<Profile> deleted(cy);

    ASSERT_TRUE(mgr->DeleteProfile(cy));
    EXPECT_FALSE(std::filesystem::exists(UserPath("user3.dat")));
    EXPECT_FALSE(std::filesystem::exists(UserPath("user3.dat.bak"))) << "the backup goes with the file";
    // The deletion is in the list file at once.
    EXPECT_EQ(ReadBytes(UserPath("users.dat")),
              Hex("02000000 03000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 01000000"));

    Profile* dan = mgr->CreateProfile("Dan");
    ASSERT_NE(dan, nullptr);
    EXPECT_EQ(dan->mId, 4);
    EXPECT_EQ(dan->GetDetailPath(), UserPath("user4.dat"));
    // The list now records a last id of 4 and three players, with Dan's record numbered 4 after
    // Ann's and Bob's.
    EXPECT_EQ(ReadBytes(UserPath("users.dat")),
              Hex("02000000 04000000 03000000 01000000 0300 416e6e 02000000 0300 426f62 04000000 0300 44616e "
                  "01000000"));
    EXPECT_FALSE(mgr->DeleteProfile(deleted)) << "no longer in the list";
}

// The file lists two players, numbered 1 and 2, whose names differ only in case. Lookup returns
// the first one listed, and CreateProfile refuses a name that matches a listed one in any case. A
// longer name such as "Anne" is not a match, and no player is added.
TEST_F(ProfileListTest, NamesCompareIgnoringCaseAndTheFirstMatchWins) {
    WriteBytes(UserPath("users.dat"), Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 614e4e "
                                          "01000000"));
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->DoLoad());
    Profile* found = mgr->GetProfile("ANN", false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->mId, 1);
    EXPECT_EQ(mgr->CreateProfile("aNn"), nullptr);
    EXPECT_EQ(mgr->GetProfile("Anne", false), nullptr);
    EXPECT_EQ(mgr->mProfiles.size(), 2u);
}

TEST_F(ProfileListTest, ANewerListIsKeptAsideAndItsPlayersComeBackFromTheirFiles) {
    const Bytes newer = Hex("03000000 09000000 02000000 01000000 0100 41");
    WriteBytes(UserPath("users.dat"), newer);
    WriteBytes(UserPath("user1.dat"), Hex("6f000000 01"));
    WriteBytes(UserPath("user2.dat"), Hex("6f000000 02"));
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    ASSERT_NE(mgr->mCurProfile, nullptr);
    EXPECT_EQ(Names(*mgr), (std::vector<std::string>{"Player 1", "Player 2"}));
    EXPECT_EQ(mgr->mCurProfile->mId, 2) << "the last of the list";
    // format 2, last id 2, two players, manager version 1.
    EXPECT_EQ(ReadBytes(UserPath("users.dat")), Hex("02000000 02000000 02000000 01000000 0800 506c61796572 2031 "
                                                    "02000000 0800 506c61796572 2032 01000000"));
    EXPECT_EQ(ReadBytes(UserPath("users.dat.v3")), newer);
    // The newer program's player files are not read, and stay until a save keeps them aside.
    EXPECT_EQ(ReadBytes(UserPath("user1.dat")), Hex("6f000000 01"));
    EXPECT_EQ(ReadBytes(UserPath("user2.dat")), Hex("6f000000 02"));
    // The rebuilt list's last id is 2, taken from the highest player file, so the next new player
    // gets 3.
    EXPECT_EQ(mgr->CreateProfile("New")->mId, 3);
}

// Every leftover name except userx.dat carries a number. Only user1.dat brings a player back, but
// the numbers raise the last id to 5, so new players are numbered from 6.
TEST_F(ProfileListTest, WithTheListLostNumbersOfLeftoverFilesAreSkipped) {
    for (const char* name :
         {"user1.dat", "user2.dat.bak", "user3.dat.v110", "user4.data", "user4x.dat", "userx.dat", "user5.dat.bad.2"})
        WriteBytes(UserPath(name), Hex("01000000"));
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->Load("Player"));
    ASSERT_NE(mgr->mCurProfile, nullptr);
    // Only user1.dat is a player's own file: that player comes back.
    EXPECT_EQ(Names(*mgr), std::vector<std::string>{"Player 1"});
    EXPECT_EQ(mgr->mCurProfile->mId, 1);
    // Numbers are given out in rising order: 5 was, so 4 was too, and may be a player
    // deleted whole.
    EXPECT_EQ(mgr->CreateProfile("Next")->mId, 6);
    EXPECT_EQ(mgr->CreateProfile("Last")->mId, 7);
}

// The last id in this list is the largest int, so the next number wraps around. The manager then
// passes over 1, which the listed player holds, and hands out 2.
TEST_F(ProfileListTest, TheLargestNumberInADamagedListWrapsAround) {
    WriteBytes(UserPath("users.dat"), Hex("02000000 ffffff7f 01000000 01000000 0100 41 01000000"));
    auto mgr = MakeMgr();
    ASSERT_TRUE(mgr->DoLoad());
    Profile* next = mgr->CreateProfile("B");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->mId, 2) << "1 belongs to the listed player";
}

// The stored name picks the current player, ignoring case. An unknown or empty stored name falls
// back to the last listed player, and the default name adds no player when the list already has
// players.
TEST_F(ProfileListTest, TheStoredNameChoosesThePlayerElseTheLastOne) {
    WriteBytes(UserPath("users.dat"), Hex("02000000 02000000 02000000 01000000 0300 416e6e 02000000 0300 426f62 "
                                          "01000000"));
    // This is Bob's detail file, read when he becomes current; the final check expects 11 coins
    // from it.
    WriteBytes(UserPath("user2.dat"), Hex("02000000 0b000000 02000000 00000000"));
    const struct {
        const char* stored;
        const char* current;
    } cases[] = {{"ANN", "Ann"}, {"Nobody", "Bob"}, {"", "Bob"}};
    for (const auto& c : cases) {
        // Each row stores its name under UserProfile before a fresh manager loads, so Load sees
        // that row's name.
        mApp->RegistryWriteString("UserProfile", c.stored);
        auto mgr = MakeMgr();
        ASSERT_TRUE(mgr->Load("Player")) << c.stored;
        ASSERT_NE(mgr->mCurProfile, nullptr) << c.stored;
        EXPECT_EQ(mgr->mCurProfile->mName, c.current) << c.stored;
        EXPECT_EQ(mgr->mProfiles.size(), 2u) << "no default player when the list has players";
    }
    // The last row left an empty stored name, so Bob is current again, and his details from
    // user2.dat are read into the TallyProfile.
    auto mgr = MakeMgr();
    mgr->Load("");
    EXPECT_EQ(AsTally(mgr->mCurProfile)->mCoins, 11) << "the current player's details are read";
}

// With mProfileDir cleared, Save still reports success but writes no list or detail file and
// stores no name. The player also stays dirty, since nothing was written.
TEST_F(ProfileListTest, WithoutAProfileFolderSaveWritesNothing) {
    Profile::mProfileDir.clear();
    auto mgr = MakeMgr();
    Profile* player = mgr->CreateProfile("Player");
    ASSERT_NE(player, nullptr);
    mgr->mCurProfile = player;
    player->mDirty = true;
    EXPECT_TRUE(mgr->Save());
    EXPECT_EQ(StoredCurrentName(), "");
    EXPECT_TRUE(player->mDirty);
    EXPECT_FALSE(std::filesystem::exists(mFolder + "users.dat"));
    EXPECT_FALSE(std::filesystem::exists(mFolder + "user1.dat"));
}

// GetProfile with false only looks the player up. With true it rereads the details from the saved
// file, replacing the unsaved 9 coins with the saved 5.
TEST_F(ProfileListTest, ReadingAPlayerAgainDropsItsUnsavedDetails) {
    auto mgr = MakeMgr();
    TallyProfile* ann = AsTally(mgr->CreateProfile("Ann"));
    ann->mCoins = 5;
    ASSERT_TRUE(ann->SaveDetails());
    ann->mCoins = 9;
    ann->mDirty = true;
    EXPECT_EQ(mgr->GetProfile("ann", false), ann);
    EXPECT_EQ(ann->mCoins, 9);
    EXPECT_EQ(mgr->GetProfile("ann", true), ann);
    EXPECT_EQ(ann->mCoins, 5);
    EXPECT_TRUE(ann->mDirty) << "reading the details leaves the flag alone";
}

// The four refused renames are an empty name, another player's name in other letters, a profile
// not in the list, and null. Each one leaves the name, the manager's flag and the list file's
// bytes unchanged.
TEST_F(ProfileListTest, RenamingRefusesEmptyAndTakenNamesAndIsSavedAtOnce) {
    auto mgr = MakeMgr();
    TallyProfile* ann = AsTally(mgr->CreateProfile("Ann"));
    mgr->CreateProfile("Bob");
    // A TallyProfile built on the stack is never listed, so it stands for a player the manager
    // does not hold.
    TallyProfile stranger;
    const Bytes before = ReadBytes(UserPath("users.dat"));
    const struct {
        const char* name;
        Profile* profile;
        const char* newName;
    } refused[] = {{"empty", ann, ""},
                   {"another player's", ann, "BOB"},
                   {"not listed", &stranger, "Cy"},
                   {"no player", nullptr, "Cy"}};
    for (const auto& c : refused) {
        EXPECT_FALSE(mgr->RenameProfile(c.profile, c.newName)) << c.name;
        EXPECT_EQ(ann->mName, "Ann") << c.name;
        EXPECT_FALSE(mgr->mDirty) << c.name;
    }
    EXPECT_EQ(ReadBytes(UserPath("users.dat")), before);

    // Its own name in other letters: the unsaved details stay.
    ann->mCoins = 77;
    ann->mDirty = true;
    // A player's own name in other letters is allowed, because only other players' names count as
    // taken. The list is rewritten at once, so the manager stays clean.
    ASSERT_TRUE(mgr->RenameProfile(ann, "ANN"));
    EXPECT_EQ(ann->mName, "ANN");
    EXPECT_EQ(ann->mCoins, 77);
    EXPECT_TRUE(ann->mDirty);
    EXPECT_FALSE(mgr->mDirty);
    // The record keeps number 1 and its length; only its letters change.
    EXPECT_EQ(ReadBytes(UserPath("users.dat")),
              Hex("02000000 02000000 02000000 01000000 0300 414e4e 02000000 0300 426f62 01000000"));
}

// Deleting the current player clears mCurProfile and rewrites the list with no players. The last
// id stays 1, so that number is not handed out again.
TEST_F(ProfileListTest, DeletingTheCurrentPlayerLeavesNoneCurrent) {
    auto mgr = MakeMgr();
    Profile* ann = mgr->CreateProfile("Ann");
    mgr->SetCurProfile(ann);
    mgr->mEditProfile = ann;
    ASSERT_TRUE(mgr->DeleteProfile(ann));
    EXPECT_EQ(mgr->mCurProfile, nullptr);
    EXPECT_TRUE(mgr->mProfiles.empty());
    EXPECT_EQ(mgr->mEditProfile->mName, "Ann") << "the dialog's reference keeps the player alive";
    EXPECT_EQ(ReadBytes(UserPath("users.dat")), Hex("02000000 01000000 00000000 01000000"));
}

} // namespace
} // namespace test
} // namespace Tolo
