// The sound manager on SDL_mixer: 256 sound slots and 32 mixer channels, each channel
// holding at most one instance, which the manager owns.
#pragma once

#include "app/audio/SDLSoundChunk.h"
#include "app/audio/SoundManager.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <string>

namespace Tolo {

class SDLSoundInstance;

class SDLSoundManager : public SoundManager {
public:
    static constexpr int kMaxSounds = 256;
    static constexpr int kNumChannels = 32;
    // Finished auto-release instances are swept at most this often.
    static constexpr std::uint32_t kReleaseSweepMs = 1000;

    SDLSoundManager();
    ~SDLSoundManager() override;

    SDLSoundManager(const SDLSoundManager&) = delete;
    SDLSoundManager& operator=(const SDLSoundManager&) = delete;

    bool Initialized() override;
    // True without a device (nothing is loaded, nothing will play); otherwise whether the
    // file loaded.
    bool LoadSound(unsigned int id, const std::string& name) override;
    int LoadSound(const std::string& name) override;
    void ReleaseSound(unsigned int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(unsigned int id, double volume) override;
    bool SetBasePan(unsigned int id, int pan) override;
    SoundInstance* GetSoundInstance(unsigned int id) override;
    void KillSoundsById(unsigned int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    void Flush() override;
    void StopAllSounds() override;
    int GetFreeSoundId() override;
    int GetNumSounds() override;
    void SetCooperativeWindow(void* window, bool isWindowed) override;

    // The instance on a mixer channel, null when the channel is free.
    SoundInstance* GetChannelInstance(int channel) const;

    bool mInitialized = false;
    int mMaxSounds = kMaxSounds;
    int mNumChannels = kNumChannels;
    SmartPtr<SDLSoundChunk> mSounds[kMaxSounds];
    std::string mSoundNames[kMaxSounds];
    double mBaseVolumes[kMaxSounds];
    int mBasePans[kMaxSounds];
    SDLSoundInstance* mChannels[kNumChannels] = {};
    double mMasterVolume = 1.0;
    std::uint32_t mLastReleaseTick = 0;

private:
    // Index of a free channel (deleting a released instance found on the way), or -1.
    int FindFreeChannel();
    void DeleteChannelInstance(int channel);
};

} // namespace Tolo
