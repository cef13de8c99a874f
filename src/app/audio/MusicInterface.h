// Streamed songs addressed by an integer id, one playing at a time, with fades.
// The base class is the silent music player: every call does nothing and answers false.
#pragma once

#include <string>

namespace Tolo {

class MusicInterface {
public:
    virtual ~MusicInterface() = default;

    virtual bool LoadMusic(int id, const std::string& path) {
        (void)id;
        (void)path;
        return false;
    }
    virtual void PlayMusic(int id, int offset, bool noLoop) {
        (void)id;
        (void)offset;
        (void)noLoop;
    }
    virtual void StopMusic(int id) { (void)id; }
    virtual void PauseMusic(int id) { (void)id; }
    virtual void ResumeMusic(int id) { (void)id; }
    virtual void StopAllMusic() {}
    virtual void UnloadMusic(int id) { (void)id; }
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    virtual void FadeIn(int id, int offset, double speed, bool noLoop) {
        (void)id;
        (void)offset;
        (void)speed;
        (void)noLoop;
    }
    virtual void FadeOut(int id, bool stop, double speed) {
        (void)id;
        (void)stop;
        (void)speed;
    }
    virtual void FadeOutAll(bool stop, double speed) {
        (void)stop;
        (void)speed;
    }
    virtual void SetSongVolume(int id, double volume) {
        (void)id;
        (void)volume;
    }
    virtual void SetSongMaxVolume(int id, double volume) {
        (void)id;
        (void)volume;
    }
    virtual bool IsPlaying(int id) {
        (void)id;
        return false;
    }
    // True once after each end of a song.
    virtual bool SongFinished() { return false; }
    virtual bool HasSong(int id) {
        (void)id;
        return false;
    }
    virtual void SetVolume(double volume) { (void)volume; }
    virtual void SetMusicAmplify(int id, double amplify) {
        (void)id;
        (void)amplify;
    }
    // Called by the application once per fixed update.
    virtual void Update() {}
};

} // namespace Tolo
