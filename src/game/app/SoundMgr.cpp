/*
 * Delays, throttles and plays sound requests through the application's sound manager. AddSound
 * plays a request at once or queues it, and Update counts each queued delay down once per tick,
 * playing those that reach zero. PlaySoundObject applies volume, pitch and pan only where they
 * differ from neutral. It then checks mLastPlayed, keyed by id and pitch, so that the same sound
 * does not play again within its repeat gap.
 */
#include "game/app/SoundMgr.h"

#include "app/ToloAppBase.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"

namespace Tolo {

namespace {
// Converts a pan in -1..1 to the instance's integer scale of -10000..10000.
constexpr float kPanScale = 10000.0f;
} // namespace

SoundMgr::SoundMgr() = default;

SoundMgr::~SoundMgr() = default;

void SoundMgr::AddSound(const SoundObject& sound) {
    if (sound.mDelay > 0)
        mQueue.push_back(sound);
    else
        PlaySoundObject(sound);
}

void SoundMgr::AddSound(int soundId, int repeatGap) {
    AddSound(SoundObject(0, soundId, repeatGap, 0.0f, 1.0f, 0.0f));
}

void SoundMgr::AddSoundDelay(int soundId, int delay, int repeatGap) {
    AddSound(SoundObject(delay, soundId, repeatGap, 0.0f, 1.0f, 0.0f));
}

void SoundMgr::Update() {
    for (auto it = mQueue.begin(); it != mQueue.end();) {
        // The delay is decremented before the test, so a delay of 1 plays on the first Update. The
        // request is copied before erase because erasing invalidates the iterator.
        if (--it->mDelay <= 0) {
            const SoundObject due = *it;
            it = mQueue.erase(it);
            PlaySoundObject(due);
        } else {
            ++it;
        }
    }
}

void SoundMgr::Clear() { mQueue.clear(); }

void SoundMgr::PlaySoundObject(const SoundObject& sound) {
    // With no application, no sound manager or a negative id, the request is dropped without
    // recording a play.
    if (gToloAppBase == nullptr || gToloAppBase->mSoundManager == nullptr || sound.mSoundId < 0)
        return;
    SoundInstance* instance = gToloAppBase->mSoundManager->GetSoundInstance(static_cast<unsigned>(sound.mSoundId));
    if (instance == nullptr)
        return;
    if (sound.mVolume != 1.0f)
        instance->SetVolume(sound.mVolume);
    if (sound.mPitch != 0.0f)
        instance->AdjustPitch(sound.mPitch);
    if (sound.mPan != 0.0f)
        instance->SetPan(static_cast<int>(sound.mPan * kPanScale));

    // The gap counts application updates, not the owner's ticks: in fast-forward the ticks
    // of one update share one "now".
    const int now = gToloAppBase->mUpdateCount;
    auto last = mLastPlayed.find(sound);
    // For example, with a gap of 3 and a last play at update 10, a request at update 12 is dropped
    // (12-10 < 3). A request at 13 plays and records 13. A gap of 0 or less always plays but still
    // records the time.
    if (sound.mRepeatGap <= 0 || last == mLastPlayed.end()) {
        mLastPlayed[sound] = now;
    } else if (now - last->second < sound.mRepeatGap) {
        instance->Release();
        return;
    } else {
        last->second = now;
    }
    instance->Play(false, true);
}

} // namespace Tolo
