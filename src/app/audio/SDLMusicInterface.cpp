/*
 * Plays songs through SDL_mixer's single music stream. Songs are loaded into mMusicList by id, and
 * mCurrentSong records the id last started, so the per-id stop, pause, resume, fade-out and
 * IsPlaying calls act only when given that id. The mixer's finished hook sets gSDLSongFinished,
 * and SongFinished consumes it. The constructor opens the shared device first; if that fails, the
 * hook is never installed.
 */
#include "app/audio/SDLMusicInterface.h"

#include "app/audio/SDLAudioDevice.h"

#include <climits>
#include <cmath>

namespace Tolo {

std::atomic<int> gSDLSongFinished{0};

namespace {
// The fade length is this over the speed; for example, speed 0.01 gives 1000 ms.
constexpr double kFadeScaleMs = 10.0;
constexpr double kMusicMaxVolume = MIX_MAX_VOLUME;

void SDLMusicFinishedCallback() { gSDLSongFinished.store(1); }

int LoopsFor(bool noLoop) {
    // 0 plays the song once.
    return noLoop ? 0 : -1; // -1 repeats for ever
}
} // namespace

SDLMusicInterface::SDLMusicInterface() {
    if (!OpenAudioDevice())
        return;
    Mix_HookMusicFinished(SDLMusicFinishedCallback);
}

SDLMusicInterface::~SDLMusicInterface() {
    // The device stays open; only the songs this object loaded go.
    UnloadAllMusic();
}

Mix_Music* SDLMusicInterface::GetSong(int id) const {
    // Negative and out-of-range ids give nullptr, which each caller treats as having no song.
    if (id < 0 || std::size_t(id) >= mMusicList.size())
        return nullptr;
    return mMusicList[std::size_t(id)];
}

int SDLMusicInterface::FadeMilliseconds(double speed) {
    const double ms = kFadeScaleMs / speed;
    // Speed 0 or a tiny one would overflow the conversion: the fade then lasts as long as
    // an int allows. NaN and negative speeds fade at once.
    if (!(ms >= 0.0))
        return 0;
    if (ms >= double(INT_MAX))
        return INT_MAX;
    return int(ms);
}

// Fails for a negative id, an occupied slot (it never replaces; UnloadMusic first) or a file the
// mixer cannot load. The list stays grown even when the load fails.
bool SDLMusicInterface::LoadMusic(int id, const std::string& path) {
    if (id < 0)
        return false;
    if (std::size_t(id) >= mMusicList.size())
        mMusicList.resize(std::size_t(id) + 1, nullptr);
    if (mMusicList[std::size_t(id)] != nullptr)
        return false;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr)
        return false;
    mMusicList[std::size_t(id)] = music;
    return true;
}

void SDLMusicInterface::PlayMusic(int id, int offset, bool noLoop) {
    (void)offset;
    Mix_Music* music = GetSong(id);
    if (music == nullptr)
        return;
    // The mixer has one music stream, so this replaces whatever was playing, and the current id
    // moves to this song.
    Mix_PlayMusic(music, LoopsFor(noLoop));
    mCurrentSong = id;
}

void SDLMusicInterface::StopMusic(int id) {
    // Other ids are ignored, so stopping a song that is not current leaves the current one
    // playing.
    if (id != mCurrentSong)
        return;
    Mix_HaltMusic();
    mCurrentSong = -1;
}

void SDLMusicInterface::PauseMusic(int id) {
    if (id == mCurrentSong)
        Mix_PauseMusic();
}

void SDLMusicInterface::ResumeMusic(int id) {
    if (id == mCurrentSong)
        Mix_ResumeMusic();
}

void SDLMusicInterface::StopAllMusic() {
    Mix_HaltMusic();
    mCurrentSong = -1;
}

void SDLMusicInterface::UnloadMusic(int id) {
    // Halts the song first when it is current, so that mCurrentSong does not name a freed song.
    StopMusic(id);
    Mix_Music* music = GetSong(id);
    if (music == nullptr)
        return;
    Mix_FreeMusic(music);
    mMusicList[std::size_t(id)] = nullptr;
}

void SDLMusicInterface::UnloadAllMusic() {
    // Slots are emptied, but the list keeps its size.
    for (std::size_t id = 0; id < mMusicList.size(); ++id)
        UnloadMusic(int(id));
}

void SDLMusicInterface::PauseAllMusic() { Mix_PauseMusic(); }

void SDLMusicInterface::ResumeAllMusic() { Mix_ResumeMusic(); }

void SDLMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop) {
    (void)offset;
    Mix_Music* music = GetSong(id);
    if (music == nullptr)
        return;
    Mix_FadeInMusic(music, LoopsFor(noLoop), FadeMilliseconds(speed));
    mCurrentSong = id;
}

void SDLMusicInterface::FadeOut(int id, bool stop, double speed) {
    // The mixer stops the song at the end of every fade, so stop changes nothing.
    (void)stop;
    // mCurrentSong keeps the id after the fade ends; IsPlaying then turns false through the mixer
    // query.
    if (id != mCurrentSong || GetSong(id) == nullptr)
        return;
    Mix_FadeOutMusic(FadeMilliseconds(speed));
}

void SDLMusicInterface::FadeOutAll(bool stop, double speed) {
    (void)stop;
    // Fades whatever song is playing; no id is checked.
    Mix_FadeOutMusic(FadeMilliseconds(speed));
}

void SDLMusicInterface::SetSongVolume(int id, double volume) {
    (void)id;
    (void)volume;
}

void SDLMusicInterface::SetSongMaxVolume(int id, double volume) {
    (void)id;
    (void)volume;
}

// Both checks are needed: after a song ends on its own, mCurrentSong still holds its id.
bool SDLMusicInterface::IsPlaying(int id) { return id == mCurrentSong && Mix_PlayingMusic() != 0; }

bool SDLMusicInterface::SongFinished() { return gSDLSongFinished.exchange(0) != 0; }

bool SDLMusicInterface::HasSong(int id) { return GetSong(id) != nullptr; }

void SDLMusicInterface::SetVolume(double volume) {
    const double scaled = volume * kMusicMaxVolume;
    // As for the channels: the mixer ignores negatives and caps at its maximum.
    if (!(scaled >= 0.0))
        return;
    // For example, volume 0.5 gives 64, and 2.0 gives 256, which is capped to 128.
    Mix_VolumeMusic(scaled > kMusicMaxVolume ? MIX_MAX_VOLUME : int(scaled));
}

void SDLMusicInterface::SetMusicAmplify(int id, double amplify) {
    (void)id;
    (void)amplify;
}

void SDLMusicInterface::Update() {}

void SDLMusicInterface::SetSongPos(int id, double seconds) {
    (void)id;
    Mix_SetMusicPosition(seconds);
}

} // namespace Tolo
