// A random on/off blink timer for neon lights and signs, with an optional zap sound.
#pragma once

namespace Tolo {

class SoundMgr;

struct Flicker {
    Flicker();

    void SetParams(int duration, int minWait, int randomWait);
    void CopyParamsFrom(const Flicker& other);
    void SetSoundMgr(SoundMgr* soundMgr, float pan);
    // A random wait below range (or below the random wait range when range < 1); owners
    // use it to spread several flickers apart.
    void InitNextFlickerTimeToRand(int range);
    // Flickers now.
    void DoFlicker();
    // One tick; true when the light went on or off.
    bool Update();

    int mWait;
    int mFlickerCount;
    int mState; // 0 steady (the light shows), 1 dark
    SoundMgr* mSoundMgr; // may be null
    float mPan;
    int mSoundMute; // while set no zap is queued
    int mDuration;
    int mMinWait;
    int mRandomWait;
    float mVolume;
};

} // namespace Tolo
