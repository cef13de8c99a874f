/*
 * Builds the jukebox dialog: each song gets a row with a picture-only play checkbox and a named
 * mix checkbox, then a shuffle checkbox follows, and the rows set the dialog's size. Every
 * checkbox reports to CheckboxChecked, which routes by id. The shuffle id goes to the shuffle
 * setting, ids at or above kMixIdBase are mix boxes, and any other id is a song id from a play
 * button. Play buttons mirror the application's current song and are resynced by Update whenever
 * it changes. Mix boxes mirror the application's playlist, and profile changes are saved when the
 * dialog leaves its manager.
 */
#include "game/screens/JukeboxDialog.h"

#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/StringLookups.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kStrHeader = 636;
constexpr int kStrLines = 637;
constexpr int kStrButton = 0;
// A song's name is this string id plus the song id.
constexpr int kStrSongNameBase = 628;
constexpr int kStrShuffle = 644;
constexpr int kLeftJustified = -1;
constexpr int kFirstRowTop = 150;
constexpr int kPlayButtonLeft = 40;
constexpr int kRowGap = 5;
constexpr int kMinRowsWidth = 400;
constexpr int kShuffleLeft = 60;
constexpr int kShuffleGap = 10;
constexpr int kExtraWidth = 40;
constexpr int kExtraHeight = 90;
const Color kExcludedTextColor(0xBBBBBB);
constexpr char kKeyReturn = 13;
constexpr char kKeyLineFeed = 10;
} // namespace

JukeboxDialog::JukeboxDialog(MyApp* app)
    : SimpleDialog(kDialogId, true, StrLookup(kStrHeader), StrLookup(kStrLines), StrLookup(kStrButton), BUTTONS_FOOTER),
      mApp(app) {
    mLinesAlign = kLeftJustified;
    // Rows follow the configured song order when there is one, otherwise the full song list.
    const std::vector<int>& songs = !app->mSongOrder.empty() ? app->mSongOrder : app->mSongs;
    int y = kFirstRowTop;
    int width = kMinRowsWidth;
    for (int song : songs) {
        // The play button's id is the song id itself, so CheckboxChecked passes it straight to
        // PlayMusic.
        auto* play = new SimpleCheckbox("", song, this, IMAGE_JUKEBUTTON);
        // No text: the button is its picture.
        play->Resize(kPlayButtonLeft, y, play->mBoxWidth, play->mBoxHeight);
        // Mix box ids are offset by kMixIdBase. For example, song 3 gets id 1003 and the label
        // string 631.
        SimpleCheckbox* mix = mSkin->CreateCheckbox(StrLookup(kStrSongNameBase + song), kMixIdBase + song, this);
        // An unchecked mix box means the song is left out of the playlist, so its text is drawn
        // greyed.
        mix->mUncheckedTextColor = kExcludedTextColor;
        mix->Move(play->mX + play->mWidth + kRowGap, y);
        AddWidget(play);
        AddWidget(mix);
        mPlayButtons.push_back(play);
        mMixBoxes.push_back(mix);
        // Rows stack downward by the button's height plus the gap. For example, a 30-pixel button
        // on the first row at 150 puts the next row at 185.
        y += play->mHeight + kRowGap;
        // The dialog's content width is the rightmost mix-box edge, but never less than 400.
        width = std::max(width, mix->mX + mix->mWidth);
    }
    mShuffleBox = mSkin->CreateCheckbox(StrLookup(kStrShuffle), kShuffleId, this);
    // The shuffle box is added as a child even when hidden, so it is owned and removed like the
    // other widgets.
    if (app->mSongOrder.empty()) {
        // Without a configured order the playlist is always shuffled.
        mShuffleBox->SetVisible(false);
    } else {
        // The shuffle row takes the application's current setting and adds its own height, so the
        // dialog grows to fit it.
        mShuffleBox->SetChecked(app->mShuffleSongs, false);
        mShuffleBox->Move(kShuffleLeft, y + kShuffleGap);
        y += kShuffleGap + mShuffleBox->mHeight + kRowGap;
    }
    AddWidget(mShuffleBox);
    mWidth = width + kExtraWidth;
    mHeight = y + kExtraHeight;
    // Sets the initial check states from the application before the dialog is shown.
    SyncCurSongId();
    SyncCurMix();
}

JukeboxDialog::~JukeboxDialog() { RemoveAllWidgets(true); }

void JukeboxDialog::SyncCurSongId() {
    // Remembers the song shown, so Update only resyncs when the application's current song
    // differs.
    mShownSong = mApp->mCurSong;
    for (SimpleCheckbox* play : mPlayButtons)
        play->SetChecked(play->mId == mShownSong, false);
}

void JukeboxDialog::SyncCurMix() {
    const std::vector<int>& playlist = mApp->mPlaylist;
    for (SimpleCheckbox* mix : mMixBoxes) {
        // Recovers the song id by removing the mix-id offset.
        const int song = mix->mId - kMixIdBase;
        // A box is checked only if its song is found in the playlist, using a linear search per
        // box.
        mix->SetChecked(std::find(playlist.begin(), playlist.end(), song) != playlist.end(), false);
    }
}

void JukeboxDialog::ChangeMix(int song, bool included) {
    // The profile stores exclusion, the inverse of inclusion. With no profile, only the in-memory
    // playlist changes.
    if (FrittoProfile* profile = mApp->GetCurProfile())
        profile->SetJukeboxExclude(song, !included);
    std::vector<int>& playlist = mApp->mPlaylist;
    const auto found = std::find(playlist.begin(), playlist.end(), song);
    // Adds only if the song is absent and erases only if present, so repeated clicks never
    // duplicate or miss an entry.
    if (included && found == playlist.end())
        playlist.push_back(song);
    else if (!included && found != playlist.end())
        playlist.erase(found);
    mApp->ShuffleMusic();
    // A current song of -1 means nothing is playing. Adding the first song to an empty mix then
    // starts the main music.
    if (mApp->mCurSong == -1 && !playlist.empty())
        mApp->PlayMainMusic();
}

void JukeboxDialog::CheckboxChecked(int id, bool checked) {
    // Routing relies on the three id ranges. The shuffle id is 42, mix ids are 1000 and up, and
    // everything else is a song id.
    if (id == kShuffleId) {
        mApp->SetShuffleSongs(checked);
        if (FrittoProfile* profile = mApp->GetCurProfile())
            profile->SetShuffleSongs(checked);
    } else if (id >= kMixIdBase) {
        ChangeMix(id - kMixIdBase, checked);
    } else {
        // A click toggles only the clicked box, so the resync unchecks the previous song's button
        // and checks the one now playing.
        mApp->PlayMusic(id, true);
        SyncCurSongId();
    }
}

void JukeboxDialog::Update() {
    // Lets the base dialog update first, then catches songs that changed outside the dialog, such
    // as when one ends and the next begins.
    SimpleDialog::Update();
    if (mApp->mCurSong != mShownSong)
        SyncCurSongId();
}

void JukeboxDialog::KeyChar(char c) {
    // These keys only act when cheats are on. Return restarts the main music, and line feed jumps
    // the current track to its end.
    if (!CheatEnabled())
        return;
    if (c == kKeyReturn)
        mApp->PlayMainMusic();
    else if (c == kKeyLineFeed)
        mApp->DebugJumpMusicToEnd();
}

void JukeboxDialog::RemovedFromManager(WidgetManager* manager) {
    SimpleDialog::RemovedFromManager(manager);
    // The mix and shuffle choices reach the player's file now, not only at the next level
    // end or shut-down. Asked through the global: a dialog still open when the application
    // ends leaves the manager after the game's part of the application is gone.
    auto* app = dynamic_cast<MyApp*>(gToloAppBase);
    if (FrittoProfile* profile = app != nullptr ? app->GetCurProfile() : nullptr)
        profile->SaveIfDirty();
}

} // namespace Tolo
