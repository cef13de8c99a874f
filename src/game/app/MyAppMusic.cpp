// Music: the loading song, and the playlist played once through in shuffled or configured
// order, filtered by the player's jukebox.
#include "game/app/MyApp.h"

#include "app/audio/MusicInterface.h"
#include "app/audio/SDLMusicInterface.h"
#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Tolo {

namespace {

// The loading song is also what IsPlayingMainMusic counts as not main music, since it is at or
// below kSongIdOffset.
constexpr int kLoadingSong = 0;
// Playlist songs are the file number plus this.
constexpr int kSongIdOffset = 9;
// The credits song, kept off the first place of the first playlist.
constexpr int kCreditsSong = 10;
// Position that DebugJumpMusicToEnd seeks the current song to.
constexpr double kDebugSongEnd = 118.0;

bool Contains(const std::vector<int>& songs, int song) {
    return std::find(songs.begin(), songs.end(), song) != songs.end();
}

// Music order is no game logic: it takes the C library's generator, not the game's.
void RandomShuffle(std::vector<int>& songs) {
    // A Fisher-Yates pass: each slot i swaps with a random slot in [0, i], so sizes 0 and 1 are
    // left as they are.
    for (size_t i = 1; i < songs.size(); ++i)
        std::swap(songs[i], songs[static_cast<size_t>(std::rand()) % (i + 1)]);
}

} // namespace

// Parses a comma-separated list of file numbers from the SongOrder setting into song ids. For
// example, " 3, 1,-2,x" yields 12 and 10: -2 is read but dropped, and "x" has no digits, so
// parsing stops there.
void MyApp::ReadSongOrder() {
    mSongOrder.clear();
    const std::string text = GetString("SongOrder", "");
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
            ++pos;
    };
    while (pos < text.size()) {
        skipBlanks();
        const size_t start = pos;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        long number = 0;
        bool digits = false;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            // Numbers past any song are kept from growing without bound.
            number = std::min(number * 10 + (text[pos] - '0'), 1000000L);
            digits = true;
            ++pos;
        }
        // A sign with no digits, or any other text, ends the list, keeping what was read so far.
        if (!digits)
            break;
        if (text[start] == '-')
            number = -number;
        // Zero and negative numbers are parsed so the commas stay in step, but they add no song.
        if (number > 0)
            mSongOrder.push_back(static_cast<int>(number) + kSongIdOffset);
        skipBlanks();
        if (pos >= text.size() || text[pos] != ',')
            break;
        ++pos;
    }
}

void MyApp::PlayMusic(int song, bool advance) {
    mMusicInterface->SetSongVolume(song, 1.0);
    mMusicInterface->StopAllMusic();
    mMusicInterface->PlayMusic(song, 0, true);
    mCurSong = song;
    // Only when the song at the current position is the one just started does the position move
    // on, so playing any other song leaves the playlist place untouched.
    if (advance && mPlaylistPos >= 0 && mPlaylistPos < static_cast<int>(mPlaylist.size()) &&
        mPlaylist[mPlaylistPos] == song)
        ++mPlaylistPos;
}

void MyApp::PlayMainMusic() {
    // The first playlist of the process, and the guard of the one retry below.
    static bool firstTime = true;
    static bool recursing = false;

    // An empty jukebox means silence, with -1 marking that no song plays.
    if (mPlaylist.empty()) {
        mCurSong = -1;
        mMusicInterface->StopAllMusic();
        firstTime = false;
        return;
    }
    // A single song just keeps playing, and its position never moves.
    if (mPlaylist.size() == 1) {
        PlayMusic(mPlaylist[0], false);
        firstTime = false;
        return;
    }
    const int size = static_cast<int>(mPlaylist.size());
    if (mPlaylistPos >= size) {
        ShuffleMusic();
        // No song plays twice in a row across a reshuffle.
        if (mPlaylist[0] == mCurSong)
            std::swap(mPlaylist[0], mPlaylist[1 + Rand() % (size - 1)]);
        // This also overrides the position ShuffleMusic may have set for the ordered case.
        mPlaylistPos = 0;
    }
    // Only the very first random playlist is adjusted; a configured order keeps its own first
    // song.
    if (firstTime && mSongOrder.empty()) {
        if (mPlaylist[0] == kCreditsSong)
            std::swap(mPlaylist[0], mPlaylist[1]);
        // FirstSong is a file number, so 2 would look for song id 11 among the songs after the
        // first.
        const int first = GetInteger("FirstSong", -1);
        if (first >= 0) {
            const auto found = std::find(mPlaylist.begin() + 1, mPlaylist.end(), first + kSongIdOffset);
            if (found != mPlaylist.end())
                std::swap(mPlaylist[0], *found);
        }
    }
    firstTime = false;

    if (mPlaylistPos < 0 || mPlaylistPos >= size)
        mPlaylistPos = 0;
    const int song = mPlaylist[mPlaylistPos];
    // Skips a repeat of the current song by advancing once and calling again. The recursion may
    // reshuffle if that step passed the end. The flag keeps the inner call from skipping again.
    // Example: [12,15,11] at 0 with 12 playing goes to 1, plays 15 and leaves the position at 2.
    if (song == mCurSong && !recursing) {
        ++mPlaylistPos;
        recursing = true;
        PlayMainMusic();
        recursing = false;
        return;
    }
    PlayMusic(song, false);
    ++mPlaylistPos;
}

void MyApp::ShuffleMusic() {
    if (mSongOrder.empty() || mShuffleSongs) {
        RandomShuffle(mPlaylist);
        return;
    }
    std::vector<int> ordered;
    // Order is the configured one, and playlist songs not named there are dropped. For example,
    // order [12,10,13] and playlist [10,11,12] give [12,10]; with 10 playing, the position becomes
    // 2.
    for (int song : mSongOrder) {
        if (Contains(mPlaylist, song))
            ordered.push_back(song);
    }
    // If none of the configured songs are in the jukebox, the playlist falls back to random order.
    if (ordered.empty()) {
        RandomShuffle(mPlaylist);
        return;
    }
    mPlaylist = ordered;
    const auto playing = std::find(mPlaylist.begin(), mPlaylist.end(), mCurSong);
    if (playing != mPlaylist.end())
        mPlaylistPos = static_cast<int>(playing - mPlaylist.begin()) + 1;
}

void MyApp::SetShuffleSongs(bool on) {
    mShuffleSongs = on;
    ShuffleMusic();
}

void MyApp::SyncMixWithProfile() {
    FrittoProfile* profile = GetCurProfile();
    if (profile == nullptr)
        return;
    mShuffleSongs = profile->mShuffleSongs;
    // Rebuilds from the full song list, so exclusions lifted in the profile come back in.
    mPlaylist.clear();
    for (int song : mSongs) {
        if (!profile->mJukeboxExclusions.Contains(song))
            mPlaylist.push_back(song);
    }
    ShuffleMusic();
    // The value 0 (loading) and -1 (stopped) are not main songs, so only a playing song that the
    // jukebox now excludes is replaced.
    if (mCurSong > 0 && !Contains(mPlaylist, mCurSong))
        PlayMainMusic();
}

void MyApp::PlayLoadingMusic() {
    mCurSong = kLoadingSong;
    mMusicInterface->StopAllMusic();
    mMusicInterface->PlayMusic(kLoadingSong, 0, false);
}

void MyApp::StopAllMusic() {
    mCurSong = -1;
    mMusicInterface->StopAllMusic();
}

bool MyApp::IsPlayingMainMusic() const { return mCurSong > kSongIdOffset; }

// The flag keeps pause and resume calls to the interface paired, even when callers repeat them.
void MyApp::PauseMusic() {
    if (mMusicPaused)
        return;
    mMusicPaused = true;
    mMusicInterface->PauseAllMusic();
}

void MyApp::ResumeMusic() {
    if (!mMusicPaused)
        return;
    mMusicPaused = false;
    mMusicInterface->ResumeAllMusic();
}

void MyApp::SetCurMusicFlourish(int n) {
    // Requests of 2 and up shift down by one: 3 asks for song 2, while 1 and 0 are kept as they
    // are. Any id the interface lacks, or a missing interface, stores -1.
    const int id = n >= 2 ? n - 1 : n;
    mCurFlourish = mMusicInterface != nullptr && mMusicInterface->HasSong(id) ? id : -1;
}

void MyApp::StartMusicFlourish() {}

void MyApp::DebugJumpMusicToEnd() {
    // Only the SDL interface can seek; with any other interface this does nothing.
    if (auto* sdl = dynamic_cast<SDLMusicInterface*>(mMusicInterface))
        sdl->SetSongPos(mCurSong, kDebugSongEnd);
}

} // namespace Tolo
