// Music and effect volumes, the user's and the automatic mutes, and one-shot sounds.
#include "app/ToloAppBase.h"

#include "app/audio/MusicInterface.h"
#include "app/platform/Platform.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"

namespace Tolo {

namespace {

// The volume applied to music and effects while any mute is outstanding.
constexpr double kSilent = 0.0;

} // namespace

MusicInterface* ToloAppBase::CreateMusicInterface() { return mPlatform->CreateMusicInterface(); }

double ToloAppBase::GetMusicVolume() { return mMusicVolume; }

double ToloAppBase::GetSfxVolume() { return mSfxVolume; }

// Mutes are counted, so nested mutes need as many unmutes before sound returns.
bool ToloAppBase::IsMuted() { return mMuteCount > 0; }

// While muted the chosen volume is kept and silence applied; the last unmute brings it back.
void ToloAppBase::SetMusicVolume(double volume) {
    mMusicVolume = volume;
    if (mMusicInterface != nullptr)
        mMusicInterface->SetVolume(IsMuted() ? kSilent : volume);
}

void ToloAppBase::SetSfxVolume(double volume) {
    mSfxVolume = volume;
    if (mSoundManager != nullptr)
        mSoundManager->SetVolume(IsMuted() ? kSilent : volume);
}

// Each call adds one mute. The volumes are applied again so that silence takes effect, and music
// is paused only on the first mute.
void ToloAppBase::Mute(bool autoMute) {
    ++mMuteCount;
    if (autoMute)
        ++mAutoMuteCount;
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
    if (mMuteCount == 1 && mPauseMusicOnMute && mMusicInterface != nullptr)
        mMusicInterface->PauseAllMusic();
}

// An extra unmute leaves the counts at zero. The volumes are still applied again, and music is
// resumed whenever the count is zero afterwards.
void ToloAppBase::Unmute(bool autoMute) {
    if (mMuteCount > 0) {
        --mMuteCount;
        if (autoMute)
            --mAutoMuteCount;
    }
    SetMusicVolume(mMusicVolume);
    SetSfxVolume(mSfxVolume);
    if (mMuteCount == 0 && mPauseMusicOnMute && mMusicInterface != nullptr)
        mMusicInterface->ResumeAllMusic();
}

void ToloAppBase::PlaySample(int id) {
    if (mSoundManager == nullptr)
        return;
    // An unknown id gives no instance, and nothing plays.
    SoundInstance* instance = mSoundManager->GetSoundInstance(static_cast<unsigned int>(id));
    if (instance != nullptr)
        instance->Play(false, true);
}

void ToloAppBase::PlaySample(int id, int pan) {
    if (mSoundManager == nullptr)
        return;
    SoundInstance* instance = mSoundManager->GetSoundInstance(static_cast<unsigned int>(id));
    if (instance == nullptr)
        return;
    // The pan is set before playing, so the sound starts already panned.
    instance->SetPan(pan);
    instance->Play(false, true);
}

} // namespace Tolo
