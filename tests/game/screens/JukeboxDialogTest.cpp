// The jukebox on the real application: its rows and size with and without a configured song
// order, the play buttons following the current song, the mix boxes changing the playlist
// (with or without a player) and starting music, the shuffle switch, and the player's
// choices saved when it closes.
#include "../app/GameDialogHarness.h"

#include "core/ToloRegistry.h"
#include "game/app/FrittoProfile.h"
#include "game/items/InterfaceHelpers.h"
#include "game/screens/JukeboxDialog.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kJukebox = 19;

class JukeboxDialogTest : public GameDialogHarness {
protected:
    void SetUp() override {
        GameDialogHarness::SetUp();
        LoadStrings({{0, {"OK", ""}},
                     {636, {"Jukebox", ""}},
                     {637, {"Pick songs", ""}},
                     {638, {"Song A", ""}},
                     {639, {"Song B", ""}},
                     {640, {"Song C", ""}},
                     {644, {"Shuffle", ""}}});
        App()->mSongs = {10, 11, 12};
        App()->mPlaylist = {10, 11, 12};
        App()->mCurSong = -1;
        RegistryFileOpen(mFolder + "registry.bin");
    }
    void TearDown() override {
        GameDialogHarness::TearDown();
        RegistryFileReset();
    }

    JukeboxDialog* Open() {
        App()->DoJukeboxDialog();
        SettleScrolling();
        return dynamic_cast<JukeboxDialog*>(mApp->GetDialog(kJukebox));
    }
    SimpleCheckbox* Mix(JukeboxDialog* dialog, int song) {
        for (SimpleCheckbox* box : dialog->mMixBoxes)
            if (box->mId == song + JukeboxDialog::kMixIdBase)
                return box;
        return nullptr;
    }
    SimpleCheckbox* Play(JukeboxDialog* dialog, int song) {
        for (SimpleCheckbox* box : dialog->mPlayButtons)
            if (box->mId == song)
                return box;
        return nullptr;
    }
    // The songs whose play buttons are checked.
    std::vector<int> Playing(JukeboxDialog* dialog) {
        std::vector<int> songs;
        for (SimpleCheckbox* box : dialog->mPlayButtons)
            if (box->IsChecked())
                songs.push_back(box->mId);
        return songs;
    }
    FrittoProfile* AddPlayer() {
        ProfileMgr* players = App()->mProfileMgr;
        players->SetCurProfile(players->CreateProfile("Ann"));
        return App()->GetCurProfile();
    }
};

// Play buttons 24 x 24 at x 40, a row every 29 pixels from y 150; mix boxes from x 69, their
// texts 8 pixels a character after a 20-pixel box and a 5-pixel gap.
TEST_F(JukeboxDialogTest, RowsAndSizeWithoutASongOrder) {
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->mPlayButtons.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(dialog->mPlayButtons[row]->GetRect(), TRect<int>(40, 150 + 29 * row, 24, 24));
        EXPECT_EQ(dialog->mMixBoxes[row]->mX, 69);
        EXPECT_EQ(dialog->mMixBoxes[row]->mY, 150 + 29 * row);
        EXPECT_EQ(dialog->mMixBoxes[row]->mUncheckedTextColor, Color(0xBBBBBB));
    }
    EXPECT_EQ(dialog->mMixBoxes[1]->mLabel, "Song B");
    EXPECT_FALSE(dialog->mShuffleBox->mVisible);
    // 400 + 40 wide, 150 + 3 x 29 + 90 high, centred at y 20.
    EXPECT_EQ(dialog->GetRect(), TRect<int>(400 - 220, 20, 440, 327));
    EXPECT_EQ(mManager->mFocusWidget, dialog);
}

TEST_F(JukeboxDialogTest, ASongOrderGivesTheRowsAndTheShuffleBox) {
    App()->mSongOrder = {12, 10};
    App()->mShuffleSongs = true;
    LoadStrings({{644, {"Shuffle", ""}}, {640, {std::string(50, 'c'), ""}}});
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->mPlayButtons.size(), 2u);
    EXPECT_EQ(dialog->mPlayButtons[0]->mId, 12);
    EXPECT_EQ(dialog->mPlayButtons[1]->mId, 10);
    EXPECT_TRUE(dialog->mShuffleBox->mVisible);
    EXPECT_TRUE(dialog->mShuffleBox->IsChecked());
    EXPECT_EQ(dialog->mShuffleBox->mX, 60);
    EXPECT_EQ(dialog->mShuffleBox->mY, 150 + 2 * 29 + 10);
    // The long name reaches 69 + 20 + 5 + 400; the shuffle row adds 10 + 20 + 5.
    EXPECT_EQ(dialog->mWidth, 494 + 40);
    EXPECT_EQ(dialog->mHeight, 208 + 35 + 90);
}

TEST_F(JukeboxDialogTest, TheMixBoxesShowThePlaylistAndChangeIt) {
    App()->mPlaylist = {11};
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Mix(dialog, 10)->IsChecked());
    EXPECT_TRUE(Mix(dialog, 11)->IsChecked());
    EXPECT_FALSE(Mix(dialog, 12)->IsChecked());

    // Without a player the playlist still changes.
    ASSERT_EQ(App()->GetCurProfile(), nullptr);
    ClickChild(dialog, Mix(dialog, 11));
    EXPECT_TRUE(App()->mPlaylist.empty()) << "the only song left the mix";
    EXPECT_EQ(App()->mCurSong, -1);

    ClickChild(dialog, Mix(dialog, 12));
    EXPECT_EQ(App()->mPlaylist, std::vector<int>{12});
    EXPECT_EQ(App()->mCurSong, 12) << "nothing played, so the mix starts";
    Updates(1);
    EXPECT_EQ(Playing(dialog), std::vector<int>{12});
}

TEST_F(JukeboxDialogTest, APlayersMixChoicesAreRecordedAndSavedWhenItCloses) {
    FrittoProfile* ann = AddPlayer();
    ASSERT_NE(ann, nullptr);
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ClickChild(dialog, Mix(dialog, 11));
    ClickChild(dialog, Mix(dialog, 12));
    ClickChild(dialog, Mix(dialog, 12));
    EXPECT_EQ(std::vector<int>(ann->mJukeboxExclusions), std::vector<int>{11});
    EXPECT_TRUE(ann->mDirty);

    mApp->KillDialog(kJukebox);
    mApp->ProcessSafeDeleteList();
    EXPECT_FALSE(ann->mDirty);
    FrittoProfile reread;
    reread.mId = ann->mId;
    reread.mName = ann->mName;
    reread.LoadDetails();
    EXPECT_EQ(std::vector<int>(reread.mJukeboxExclusions), std::vector<int>{11});
}

TEST_F(JukeboxDialogTest, APlayButtonPlaysItsSongAndTheButtonsFollowTheCurrentSong) {
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Playing(dialog).empty());
    App()->mPlaylistPos = 1;
    ClickChild(dialog, Play(dialog, 11));
    EXPECT_EQ(App()->mCurSong, 11);
    EXPECT_EQ(Playing(dialog), std::vector<int>{11});
    EXPECT_EQ(App()->mPlaylistPos, 2) << "the next song was played, so the list moves past it";

    // Clicking the playing song's button again plays it again and keeps it checked.
    ClickChild(dialog, Play(dialog, 11));
    EXPECT_EQ(Playing(dialog), std::vector<int>{11});

    // A song started elsewhere shows at the next update.
    App()->mCurSong = 10;
    Updates(1);
    EXPECT_EQ(Playing(dialog), std::vector<int>{10});
}

TEST_F(JukeboxDialogTest, TheShuffleBoxSetsTheApplicationAndThePlayer) {
    App()->mSongOrder = {10, 11, 12};
    App()->mShuffleSongs = false;
    FrittoProfile* ann = AddPlayer();
    ann->SetShuffleSongs(false);
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ClickChild(dialog, dialog->mShuffleBox);
    EXPECT_TRUE(App()->mShuffleSongs);
    EXPECT_TRUE(ann->mShuffleSongs);
    ClickChild(dialog, dialog->mShuffleBox);
    EXPECT_FALSE(App()->mShuffleSongs);
    EXPECT_FALSE(ann->mShuffleSongs);
    // In order again: the configured order, filtered to the playlist.
    EXPECT_EQ(App()->mPlaylist, (std::vector<int>{10, 11, 12}));
}

TEST_F(JukeboxDialogTest, ReturnPlaysTheNextSongOnlyWithCheats) {
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(CheatEnabled());
    mManager->KeyChar(13);
    EXPECT_EQ(App()->mCurSong, -1);

    mApp->mDebugKeysEnabled = true;
    gCheatAllowed = true;
    mManager->KeyChar(13);
    gCheatAllowed = false;
    EXPECT_NE(std::find(App()->mPlaylist.begin(), App()->mPlaylist.end(), App()->mCurSong), App()->mPlaylist.end());
}

// The program may end with the dialogs still open: they leave the manager after the game's
// part of the application is gone, and the player is saved by the shut-down itself.
TEST_F(JukeboxDialogTest, TheApplicationCanEndWithTheOptionsAndJukeboxOpen) {
    FrittoProfile* ann = AddPlayer();
    ASSERT_NE(ann, nullptr);
    const int32_t id = ann->mId;
    App()->DoOptionsDialog();
    JukeboxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ClickChild(dialog, Mix(dialog, 10));
    EndApplication();

    FrittoProfile reread;
    reread.mId = id;
    reread.mName = "Ann";
    reread.LoadDetails();
    EXPECT_EQ(std::vector<int>(reread.mJukeboxExclusions), std::vector<int>{10});
}

} // namespace
