// The bank of loaded sound effects, addressed by a small id, and the factory of playing
// instances. The base class is the silent manager: it loads nothing and plays nothing.
#pragma once

#include <string>

namespace Tolo {

class SoundInstance;

class SoundManager {
public:
    virtual ~SoundManager() = default;

    virtual bool Initialized() { return false; }
    virtual bool LoadSound(unsigned int id, const std::string& name) {
        (void)id;
        (void)name;
        return true;
    }
    // Returns the slot the sound went to, or -1.
    virtual int LoadSound(const std::string& name) {
        (void)name;
        return 0;
    }
    virtual void ReleaseSound(unsigned int id) { (void)id; }
    virtual void SetVolume(double volume) { (void)volume; }
    virtual bool SetBaseVolume(unsigned int id, double volume) {
        (void)id;
        (void)volume;
        return true;
    }
    virtual bool SetBasePan(unsigned int id, int pan) {
        (void)id;
        (void)pan;
        return true;
    }
    // The manager keeps ownership of the instance; null when nothing can play.
    virtual SoundInstance* GetSoundInstance(unsigned int id) {
        (void)id;
        return nullptr;
    }
    virtual void KillSoundsById(unsigned int id) { (void)id; }
    virtual void ReleaseSounds() {}
    virtual void ReleaseChannels() {}
    virtual void Flush() {}
    virtual void StopAllSounds() {}
    virtual int GetFreeSoundId() { return 0; }
    virtual int GetNumSounds() { return 0; }
    virtual void SetCooperativeWindow(void* window, bool isWindowed) {
        (void)window;
        (void)isWindowed;
    }
};

} // namespace Tolo
