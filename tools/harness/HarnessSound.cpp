/*
 * Implements the silent sound manager. Loaded ids are kept in a set. Each GetSoundInstance call
 * for a loaded id makes a new SilentInstance that the manager owns. Playing that instance calls
 * back into LogPlay, which records the id with the application's update count at that moment.
 * Instances track only their playing, released, auto-release and volume state, so the game's
 * queries on them stay consistent while nothing is heard.
 */
#include "HarnessSound.h"

#include "app/ToloAppBase.h"

namespace Tolo {
namespace Harness {

namespace {

// Keeps only the state the game reads back; pan, pitch and position calls are accepted and
// dropped, and the position always reads as 0.
class SilentInstance : public SoundInstance {
public:
    SilentInstance(HarnessSoundManager* owner, int id) : mOwner(owner), mId(id) {}
    void Release() override {
        mReleased = true;
        mPlaying = false;
    }
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double volume) override { mVolume = volume; }
    void SetPan(int) override {}
    // Every Play is logged through the owner, even on an instance already playing or released, and
    // it always reports success.
    bool Play(bool, bool autoRelease) override {
        mOwner->LogPlay(mId);
        mAutoRelease = autoRelease;
        mPlaying = true;
        return true;
    }
    void Stop(bool) override { mPlaying = false; }
    bool IsPlaying() override { return mPlaying; }
    bool IsReleased() override { return mReleased; }
    double GetVolume() override { return mVolume; }
    void SetAutoRelease(bool autoRelease) override { mAutoRelease = autoRelease; }
    bool IsAutoRelease() override { return mAutoRelease; }
    unsigned long GetPosition() override { return 0; }
    void SetPosition(unsigned long) override {}

private:
    HarnessSoundManager* mOwner;
    int mId;
    bool mPlaying = false;
    bool mReleased = false;
    bool mAutoRelease = false;
    double mVolume = 1.0;
};

} // namespace

// Only the id is kept: the name is ignored, the load always succeeds, and a repeated id simply
// stays in the set.
bool HarnessSoundManager::LoadSound(unsigned int id, const std::string&) {
    mLoaded.insert(id);
    return true;
}

// Takes the lowest free id, so an id given up by ReleaseSound can be handed out again.
int HarnessSoundManager::LoadSound(const std::string& name) {
    const int id = GetFreeSoundId();
    LoadSound(static_cast<unsigned>(id), name);
    return id;
}

void HarnessSoundManager::ReleaseSound(unsigned int id) { mLoaded.erase(id); }

// Unloaded ids give null; otherwise every call makes a fresh instance, even for the same id, and
// the instance keeps the id for the play log.
SoundInstance* HarnessSoundManager::GetSoundInstance(unsigned int id) {
    if (mLoaded.count(id) == 0)
        return nullptr;
    mInstances.push_back(std::make_unique<SilentInstance>(this, static_cast<int>(id)));
    return mInstances.back().get();
}

// Ids start at 1: a sound global left at 0 (its group not loaded) then finds no sound
// instead of another's.
int HarnessSoundManager::GetFreeSoundId() {
    // Searches upward from 1: with ids 1, 2 and 4 loaded it returns 3.
    unsigned int id = 1;
    while (mLoaded.count(id) != 0)
        ++id;
    return static_cast<int>(id);
}

void HarnessSoundManager::LogPlay(int soundId) {
    // A play made before the application exists is stamped with update 0.
    mPlays.push_back(Play{soundId, gToloAppBase != nullptr ? gToloAppBase->mUpdateCount : 0});
}

} // namespace Harness
} // namespace Tolo
