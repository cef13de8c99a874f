// A sound effect on one SDL_mixer channel; made and deleted by SDLSoundManager.
#pragma once

#include "app/audio/SDLSoundChunk.h"
#include "app/audio/SoundInstance.h"
#include "core/SmartPtr.h"

namespace Tolo {

class SDLSoundManager;

class SDLSoundInstance : public SoundInstance {
public:
    SDLSoundInstance(SDLSoundManager* manager, const SmartPtr<SDLSoundChunk>& chunk, int channel, unsigned int soundId);

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool autoRelease) override;
    void Stop(bool kill) override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override;
    void SetAutoRelease(bool autoRelease) override;
    bool IsAutoRelease() override;
    unsigned long GetPosition() override;
    void SetPosition(unsigned long position) override;

    // Sets the channel's mixer volume from the base, instance and master volumes.
    void RehupVolume();
    // The 16.16 playback rate for a number of semitone steps, kept within the mixer's range.
    static int PitchRateForSteps(double steps);

    unsigned int mSoundId;
    SDLSoundManager* mManager;
    SmartPtr<SDLSoundChunk> mChunk;
    int mChannel;
    bool mAutoRelease = false;
    bool mHasPlayed = false;
    bool mReleased = false;
    int mBasePan = 0;
    int mPan = 0;
    double mBaseVolume = 1.0;
    double mVolume = 1.0;
    bool mPaused = false;
};

} // namespace Tolo
