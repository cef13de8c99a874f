// One request to play a sound effect: when, which, how often at most, and how.
#pragma once

namespace Tolo {

struct SoundObject {
    int mDelay = 0;      // ticks to wait; 0 or less plays at once
    int mSoundId = -1;   // the sound's resource global
    int mRepeatGap = 1;  // least application updates between two plays; 0 or less: no limit
    float mPan = 0.0f;   // -1 left .. 1 right
    float mVolume = 1.0f;
    float mPitch = 0.0f; // semitones

    SoundObject() = default;
    SoundObject(int delay, int soundId, int repeatGap, float pan, float volume, float pitch)
        : mDelay(delay), mSoundId(soundId), mRepeatGap(repeatGap), mPan(pan), mVolume(volume), mPitch(pitch) {}
};

// Two requests are the same sound when id and pitch match: a sound pitched differently may
// follow at once.
struct SoundObjectLess {
    bool operator()(const SoundObject& a, const SoundObject& b) const {
        if (a.mSoundId != b.mSoundId)
            return a.mSoundId < b.mSoundId;
        return a.mPitch < b.mPitch;
    }
};

} // namespace Tolo
