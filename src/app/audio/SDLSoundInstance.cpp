/*
 * One sound effect on a fixed mixer channel, holding a shared reference to its sample so the
 * sample stays alive while it plays. The channel volume is the product of base, instance and
 * manager master volumes, pushed by RehupVolume whenever one of them changes. The pitch is stored
 * per channel and only takes effect at the next Play. Stop(false) pauses, and Play then resumes.
 * Release happens either on request or through IsReleased, once an auto-release instance has
 * finished; the manager polls it and deletes the instance.
 */
#include "app/audio/SDLSoundInstance.h"

#include "app/audio/MixerPitch.h"
#include "app/audio/SDLSoundManager.h"

#include <cmath>

namespace Tolo {

namespace {
constexpr double kSemitoneRatio = 1.0594630943592953; // the twelfth root of 2
constexpr double kMixerMaxVolume = MIX_MAX_VOLUME;
} // namespace

SDLSoundInstance::SDLSoundInstance(SDLSoundManager* manager, const SmartPtr<SDLSoundChunk>& chunk, int channel,
                                   unsigned int soundId)
    : mSoundId(soundId), mManager(manager), mChunk(chunk), mChannel(channel) {
    // A channel must not keep the pitch of the sound it played before.
    Mix_Pitch(mChannel, kPitchRateNormal);
}

void SDLSoundInstance::Release() {
    Stop(true);
    mReleased = true;
}

void SDLSoundInstance::SetBaseVolume(double volume) {
    mBaseVolume = volume;
    RehupVolume();
}

void SDLSoundInstance::SetBasePan(int pan) { mBasePan = pan; }

// Worked examples: 12 steps give 2 * 65536 = 131072; -12 steps give 32768; 60 steps would be 32x,
// so they clamp to 1048576.
int SDLSoundInstance::PitchRateForSteps(double steps) {
    const double rate = std::pow(kSemitoneRatio, steps) * kPitchRateNormal;
    // Checked before the conversion: an out-of-range double to int is undefined.
    if (std::isnan(rate))
        return kPitchRateNormal;
    if (rate < kPitchRateMin)
        return kPitchRateMin;
    if (rate > kPitchRateMax)
        return kPitchRateMax;
    return int(rate);
}

// Heard only from the next Play, because PlayChannelPitched reads the channel's rate when a sound
// starts.
void SDLSoundInstance::AdjustPitch(double steps) { Mix_Pitch(mChannel, PitchRateForSteps(steps)); }

void SDLSoundInstance::SetVolume(double volume) {
    mVolume = volume;
    RehupVolume();
}

void SDLSoundInstance::SetPan(int pan) { mPan = pan; }

void SDLSoundInstance::RehupVolume() {
    const double master = mManager != nullptr ? mManager->mMasterVolume : 1.0;
    // For example, base 1.0, instance 0.5 and master 1.0 give 64 of the mixer's 128.
    const double volume = mBaseVolume * mVolume * master * kMixerMaxVolume;
    // The mixer ignores negative volumes and caps at its maximum; doing both before the
    // conversion keeps a huge or NaN factor from overflowing the int.
    if (!(volume >= 0.0))
        return;
    Mix_Volume(mChannel, volume > kMixerMaxVolume ? MIX_MAX_VOLUME : int(volume));
}

bool SDLSoundInstance::Play(bool looping, bool autoRelease) {
    bool result;
    if (mPaused) {
        mPaused = false;
        Mix_Resume(mChannel);
        result = true;
    } else {
        // Halts anything still on the channel before restarting.
        Stop(true);
        Mix_Chunk* chunk = mChunk.get() != nullptr ? mChunk->mChunk : nullptr;
        // Loops of -1 repeat for ever, and ticks of -1 set no time limit. A null chunk or a mixer
        // failure gives a negative result, so Play returns false.
        result = PlayChannelPitched(mChannel, chunk, looping ? -1 : 0, -1) >= 0;
    }
    // Set after Stop, because Stop clears the flag.
    mAutoRelease = autoRelease;
    mHasPlayed = true;
    return result;
}

void SDLSoundInstance::Stop(bool kill) {
    if (kill) {
        Mix_HaltChannel(mChannel);
        mPaused = false;
    } else {
        mPaused = true;
        Mix_Pause(mChannel);
    }
    // Cleared on both paths, so a stopped instance is released only by an explicit Release.
    mAutoRelease = false;
}

bool SDLSoundInstance::IsPlaying() {
    // Before the first Play it reports false whatever the channel is doing.
    if (!mHasPlayed || mPaused)
        return false;
    return Mix_Playing(mChannel) > 0;
}

bool SDLSoundInstance::IsReleased() {
    if (mReleased)
        return true;
    // A finished auto-release instance releases itself here; the manager deletes it when it next
    // sweeps or looks for a channel.
    if (mAutoRelease && mHasPlayed && !IsPlaying()) {
        Release();
        return true;
    }
    return false;
}

double SDLSoundInstance::GetVolume() { return mVolume; }

void SDLSoundInstance::SetAutoRelease(bool autoRelease) { mAutoRelease = autoRelease; }

bool SDLSoundInstance::IsAutoRelease() { return mAutoRelease; }

unsigned long SDLSoundInstance::GetPosition() { return 0; }

void SDLSoundInstance::SetPosition(unsigned long position) { (void)position; }

} // namespace Tolo
