// Music on SDL_mixer: songs loaded per id, one current song, fades timed by a speed.
#pragma once

#include "app/audio/MusicInterface.h"

#include <SDL_mixer.h>

#include <atomic>
#include <vector>

namespace Tolo {

// Set by the mixer's thread when a song ends; read and cleared on the main thread.
extern std::atomic<int> gSDLSongFinished;

class SDLMusicInterface : public MusicInterface {
public:
    SDLMusicInterface();
    ~SDLMusicInterface() override;

    SDLMusicInterface(const SDLMusicInterface&) = delete;
    SDLMusicInterface& operator=(const SDLMusicInterface&) = delete;

    bool LoadMusic(int id, const std::string& path) override;
    void PlayMusic(int id, int offset, bool noLoop) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void StopAllMusic() override;
    void UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int id, int offset, double speed, bool noLoop) override;
    void FadeOut(int id, bool stop, double speed) override;
    void FadeOutAll(bool stop, double speed) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    bool IsPlaying(int id) override;
    bool SongFinished() override;
    bool HasSong(int id) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int id, double amplify) override;
    void Update() override;
    // Moves the playing song to a position in seconds; id is not consulted.
    virtual void SetSongPos(int id, double seconds);

    // Fade length in milliseconds for a fade speed: 10 / speed, truncated.
    static int FadeMilliseconds(double speed);

    std::vector<Mix_Music*> mMusicList;
    int mCurrentSong = -1;

private:
    Mix_Music* GetSong(int id) const;
};

} // namespace Tolo
