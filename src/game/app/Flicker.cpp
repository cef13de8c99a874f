/*
 * Takes a light through a random wait, then a flicker of random on/off ticks, then a new wait;
 * with the defaults a wait lasts 300 to 1099 ticks and a flicker 50.
 */
#include "game/app/Flicker.h"

#include "app/ToloAppBase.h"
#include "core/MTRand.h"
#include "game/app/SoundMgr.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {
constexpr int kDefaultDuration = 50;
constexpr int kDefaultMinWait = 300;
constexpr int kDefaultRandomWait = 800;
constexpr int kZapSounds = 5;
constexpr int kZapGap = 5;

// Zero for an empty or negative range, so % never gets a divisor of 0 or less.
int Random(int range) { return range > 0 ? Rand() % range : 0; }
} // namespace

Flicker::Flicker()
    : mWait(0), mFlickerCount(0), mState(0), mSoundMgr(nullptr), mPan(0.0f), mSoundMute(0),
      mDuration(kDefaultDuration), mMinWait(kDefaultMinWait), mRandomWait(kDefaultRandomWait), mVolume(1.0f) {}

void Flicker::SetParams(int duration, int minWait, int randomWait) {
    mDuration = duration;
    mMinWait = minWait;
    mRandomWait = randomWait;
}

void Flicker::CopyParamsFrom(const Flicker& other) { SetParams(other.mDuration, other.mMinWait, other.mRandomWait); }

void Flicker::SetSoundMgr(SoundMgr* soundMgr, float pan) {
    mSoundMgr = soundMgr;
    mPan = pan;
}

void Flicker::InitNextFlickerTimeToRand(int range) {
    mFlickerCount = 0;
    mWait = Random(range >= 1 ? range : mRandomWait);
}

void Flicker::DoFlicker() {
    mState = 0;
    mWait = 0;
    mFlickerCount = mDuration;
}

bool Flicker::Update() {
    const int before = mState;
    // While the app lacks focus, the light stays steady and no wait or flicker runs.
    if (gToloAppBase == nullptr || !gToloAppBase->mHasFocus) {
        mWait = 0;
        mFlickerCount = 0;
        mState = 0;
    } else if (mWait > 0) {
        // The flicker starts on the next tick; the zap is one of the 5 sounds from SOUND_ZAPPY1_ID
        // on.
        if (--mWait == 0) {
            mFlickerCount = mDuration;
            if (mSoundMgr != nullptr && mSoundMute == 0) {
                const int zap = GetSoundById(SOUND_ZAPPY1_ID + Random(kZapSounds));
                mSoundMgr->AddSound(SoundObject(0, zap, kZapGap, mPan, mVolume, 0.0f));
            }
        }
    } else if (mFlickerCount > 0) {
        --mFlickerCount;
        // A re-roll may keep the state, so not every flicker tick reports a change.
        mState = Rand() % 2;
    } else {
        mState = 0;
        mWait = mMinWait + Random(mRandomWait);
    }
    return mState != before;
}

} // namespace Tolo
