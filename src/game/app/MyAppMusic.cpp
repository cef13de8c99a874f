// The application's music: the playlist of the player's mix, its order and the song playing.
#include "game/app/MyApp.h"

#include "app/audio/MusicInterface.h"
#include "app/audio/SDLMusicInterface.h"
#include "core/MTRand.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Tolo {

namespace {
constexpr int kCreditsSong = 10;
// Song ids are the file numbers plus this.
constexpr int kSongIdOffset = 9;
constexpr double kJumpToEndSeconds = 118.0;

// The C library's rand drives the shuffle, as the game's other music choices do.
void ShuffleWithRand(std::vector<int>& songs) {
    for (size_t i = 1; i < songs.size(); ++i)
        std::swap(songs[i], songs[static_cast<size_t>(std::rand()) % (i + 1)]);
}
} // namespace

void MyApp::PlayMusic(int song, bool advance) {
    // A platform without a music device gives no interface; the choice is still recorded.
    if (mMusicInterface != nullptr) {
        mMusicInterface->SetSongVolume(song, 1.0);
        mMusicInterface->StopAllMusic();
        mMusicInterface->PlayMusic(song, 0, true);
    }
    mCurSong = song;
    if (advance && mPlaylistPos >= 0 && mPlaylistPos < static_cast<int>(mPlaylist.size()) &&
        mPlaylist[mPlaylistPos] == song)
        ++mPlaylistPos;
}

void MyApp::PlayMainMusic() {
    static bool firstTime = true;
    static bool recursing = false;
    if (mPlaylist.empty()) {
        mCurSong = -1;
        if (mMusicInterface != nullptr)
            mMusicInterface->StopAllMusic();
        firstTime = false;
        return;
    }
    if (mPlaylist.size() == 1) {
        PlayMusic(mPlaylist[0], false);
        firstTime = false;
        return;
    }
    if (mPlaylistPos >= static_cast<int>(mPlaylist.size())) {
        ShuffleMusic();
        // No song plays twice in a row across a reshuffle.
        if (mPlaylist[0] == mCurSong)
            std::swap(mPlaylist[0], mPlaylist[1 + Rand() % (mPlaylist.size() - 1)]);
        mPlaylistPos = 0;
    }
    if (firstTime && mSongOrder.empty()) {
        // The credits song does not open the game.
        if (mPlaylist[0] == kCreditsSong)
            std::swap(mPlaylist[0], mPlaylist[1]);
        const int first = GetInteger("FirstSong", -1);
        if (first >= 0) {
            const auto found = std::find(mPlaylist.begin() + 1, mPlaylist.end(), first + kSongIdOffset);
            if (found != mPlaylist.end())
                std::swap(mPlaylist[0], *found);
        }
    }
    firstTime = false;
    const int song = mPlaylist[std::min<size_t>(mPlaylistPos, mPlaylist.size() - 1)];
    if (song == mCurSong && !recursing) {
        ++mPlaylistPos;
        recursing = true;
        PlayMainMusic();
        recursing = false;
    } else {
        PlayMusic(song, false);
        ++mPlaylistPos;
    }
}

void MyApp::ShuffleMusic() {
    if (mSongOrder.empty() || mShuffleSongs) {
        ShuffleWithRand(mPlaylist);
        return;
    }
    std::vector<int> ordered;
    for (int song : mSongOrder) {
        if (std::find(mPlaylist.begin(), mPlaylist.end(), song) != mPlaylist.end())
            ordered.push_back(song);
    }
    if (ordered.empty()) {
        ShuffleWithRand(mPlaylist);
        return;
    }
    mPlaylist = ordered;
    // The order continues behind the song playing.
    const auto playing = std::find(mPlaylist.begin(), mPlaylist.end(), mCurSong);
    if (playing != mPlaylist.end())
        mPlaylistPos = static_cast<int>(playing - mPlaylist.begin()) + 1;
}

void MyApp::SetShuffleSongs(bool on) {
    mShuffleSongs = on;
    ShuffleMusic();
}

void MyApp::DebugJumpMusicToEnd() {
    if (auto* music = dynamic_cast<SDLMusicInterface*>(mMusicInterface))
        music->SetSongPos(mCurSong, kJumpToEndSeconds);
}

} // namespace Tolo
