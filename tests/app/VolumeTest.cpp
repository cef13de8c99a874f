// Music and effect volumes under user and automatic mutes, pausing music on mute, and the
// one-shot sounds.
#include "SettingsTestSupport.h"

#include "app/audio/MusicInterface.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"

#include <map>
#include <string>
#include <vector>

namespace Tolo {
namespace {

using testing::ScriptedAppTest;

// What reached the sound and music layers, in order.
struct AudioLog {
    // Each applied volume is appended, so back() is the one in effect and the size counts the
    // calls.
    std::vector<double> mMusicVolumes;
    std::vector<double> mSfxVolumes;
    std::vector<std::string> mMusicCalls;
    std::vector<std::string> mSampleCalls;
};

// Logs volume, pause and resume calls into the shared AudioLog.
class RecordingMusic : public MusicInterface {
public:
    explicit RecordingMusic(AudioLog* log) : mLog(log) {}
    void SetVolume(double volume) override { mLog->mMusicVolumes.push_back(volume); }
    void PauseAllMusic() override { mLog->mMusicCalls.push_back("PauseAll"); }
    void ResumeAllMusic() override { mLog->mMusicCalls.push_back("ResumeAll"); }
    AudioLog* mLog;
};

// Only Play and SetPan are logged, each prefixed with the sound id; every other call does nothing.
class RecordingInstance : public SoundInstance {
public:
    RecordingInstance(AudioLog* log, unsigned int id) : mLog(log), mId(id) {}
    void Release() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double) override {}
    void SetPan(int pan) override { Log("SetPan " + std::to_string(pan)); }
    bool Play(bool looping, bool autoRelease) override {
        Log(std::string("Play looping=") + (looping ? "1" : "0") + " autoRelease=" + (autoRelease ? "1" : "0"));
        return true;
    }
    void Stop(bool) override {}
    bool IsPlaying() override { return false; }
    bool IsReleased() override { return false; }
    double GetVolume() override { return 1.0; }
    void SetAutoRelease(bool) override {}
    bool IsAutoRelease() override { return false; }
    unsigned long GetPosition() override { return 0; }
    void SetPosition(unsigned long) override {}

private:
    void Log(const std::string& call) { mLog->mSampleCalls.push_back(std::to_string(mId) + " " + call); }
    AudioLog* mLog;
    unsigned int mId;
};

// Knows only sound 5.
class RecordingSounds : public SoundManager {
public:
    // GetSoundInstance returns the one instance for this id and nullptr for any other, so a sample
    // with another id plays nothing.
    static constexpr unsigned int kKnownSound = 5;
    explicit RecordingSounds(AudioLog* log) : mLog(log), mInstance(log, kKnownSound) {}
    void SetVolume(double volume) override { mLog->mSfxVolumes.push_back(volume); }
    SoundInstance* GetSoundInstance(unsigned int id) override { return id == kKnownSound ? &mInstance : nullptr; }
    AudioLog* mLog;
    RecordingInstance mInstance;
};

class VolumeTest : public ScriptedAppTest<ToloAppBase> {
protected:
    // The recorders replace the sound and music layers after the base SetUp has made the
    // application, and pause-on-mute is on for every test here.
    void SetUp() override {
        ScriptedAppTest::SetUp();
        mApp->mMusicInterface = new RecordingMusic(&mLog);
        mApp->mSoundManager = new RecordingSounds(&mLog);
        mApp->mPauseMusicOnMute = true;
    }

    // The volumes applied last.
    double Music() const { return mLog.mMusicVolumes.empty() ? -1.0 : mLog.mMusicVolumes.back(); }
    // Returns -1 when no volume has been applied yet, a value no real volume equals.
    double Sfx() const { return mLog.mSfxVolumes.empty() ? -1.0 : mLog.mSfxVolumes.back(); }

    AudioLog mLog;
};

// Mute(false) is a user mute and Mute(true) an automatic one. While any mute stands, both layers
// get 0.0, and only the unmute that clears the last one reapplies the chosen volumes.
TEST_F(VolumeTest, MutingSilencesBothAndTheLastUnmuteRestores) {
    mApp->SetMusicVolume(0.6);
    mApp->SetSfxVolume(0.4);
    EXPECT_DOUBLE_EQ(Music(), 0.6);
    EXPECT_DOUBLE_EQ(Sfx(), 0.4);

    mApp->Mute(false);
    mApp->Mute(true);
    EXPECT_TRUE(mApp->IsMuted());
    EXPECT_DOUBLE_EQ(Music(), 0.0);
    EXPECT_DOUBLE_EQ(Sfx(), 0.0);

    mApp->Unmute(true);
    EXPECT_TRUE(mApp->IsMuted());
    EXPECT_DOUBLE_EQ(Music(), 0.0);

    mApp->Unmute(false);
    EXPECT_FALSE(mApp->IsMuted());
    EXPECT_DOUBLE_EQ(Music(), 0.6);
    EXPECT_DOUBLE_EQ(Sfx(), 0.4);
    // The chosen volumes never change while muted.
    EXPECT_DOUBLE_EQ(mApp->GetMusicVolume(), 0.6);
    EXPECT_DOUBLE_EQ(mApp->GetSfxVolume(), 0.4);
}

// mMuteCount counts every mute and mAutoMuteCount the automatic ones, giving 3 and 2 here. Two
// automatic unmutes leave 1 and 0, and the user mute keeps the music at 0.0.
TEST_F(VolumeTest, AUserMuteOutlastsTheAutomaticUnmutes) {
    mApp->Mute(true);
    mApp->Mute(true);
    mApp->Mute(false);
    EXPECT_EQ(mApp->mMuteCount, 3);
    EXPECT_EQ(mApp->mAutoMuteCount, 2);
    mApp->Unmute(true);
    mApp->Unmute(true);
    EXPECT_TRUE(mApp->IsMuted());
    EXPECT_EQ(mApp->mMuteCount, 1);
    EXPECT_EQ(mApp->mAutoMuteCount, 0);
    EXPECT_DOUBLE_EQ(Music(), 0.0);
}

// The setters store the new volume at once, but the layers keep 0.0 until the last unmute applies
// 0.3 and 0.2.
TEST_F(VolumeTest, AVolumeSetWhileMutedTakesEffectOnTheLastUnmute) {
    mApp->Mute(false);
    mApp->SetMusicVolume(0.3);
    mApp->SetSfxVolume(0.2);
    EXPECT_DOUBLE_EQ(mApp->GetMusicVolume(), 0.3);
    EXPECT_DOUBLE_EQ(Music(), 0.0);
    EXPECT_DOUBLE_EQ(Sfx(), 0.0);
    mApp->Unmute(false);
    EXPECT_DOUBLE_EQ(Music(), 0.3);
    EXPECT_DOUBLE_EQ(Sfx(), 0.2);
}

// With no mutes, Unmute leaves both counts at 0 instead of going below zero, and applies each
// volume exactly once.
TEST_F(VolumeTest, UnmuteWithoutAMuteOnlyReappliesTheVolumes) {
    mApp->SetMusicVolume(0.7);
    mApp->SetSfxVolume(0.1);
    mLog.mMusicVolumes.clear();
    mLog.mSfxVolumes.clear();
    mApp->Unmute(true);
    EXPECT_EQ(mApp->mMuteCount, 0);
    EXPECT_EQ(mApp->mAutoMuteCount, 0);
    EXPECT_EQ(mLog.mMusicVolumes, std::vector<double>{0.7});
    EXPECT_EQ(mLog.mSfxVolumes, std::vector<double>{0.1});
}

// Music pauses only on the first mute and resumes only when the last one is undone. With
// mPauseMusicOnMute false, neither call is made.
TEST_F(VolumeTest, MusicPausesOnTheFirstMuteAndResumesOnTheLastUnmute) {
    mApp->Mute(true);
    mApp->Mute(false);
    mApp->Unmute(false);
    EXPECT_EQ(mLog.mMusicCalls, std::vector<std::string>{"PauseAll"});
    mApp->Unmute(true);
    EXPECT_EQ(mLog.mMusicCalls, (std::vector<std::string>{"PauseAll", "ResumeAll"}));

    mLog.mMusicCalls.clear();
    mApp->mPauseMusicOnMute = false;
    mApp->Mute(false);
    mApp->Unmute(false);
    EXPECT_TRUE(mLog.mMusicCalls.empty());
}

// With both layers null, the volume calls, the mute calls and PlaySample still return, and only
// the stored numbers change.
TEST_F(VolumeTest, WithoutSoundOrMusicOnlyTheNumbersChange) {
    delete mApp->mMusicInterface;
    mApp->mMusicInterface = nullptr;
    delete mApp->mSoundManager;
    mApp->mSoundManager = nullptr;
    mApp->SetMusicVolume(0.5);
    mApp->Mute(false);
    mApp->Unmute(false);
    mApp->PlaySample(RecordingSounds::kKnownSound);
    EXPECT_DOUBLE_EQ(mApp->GetMusicVolume(), 0.5);
    EXPECT_FALSE(mApp->IsMuted());
}

// A known sound plays once, not looping and releasing itself. Without a pan no SetPan call is
// made, while with -300 SetPan comes before Play. Sound 6 is unknown, so its two calls log
// nothing.
TEST_F(VolumeTest, OneShotSoundsPlayOnceAndReleaseThemselves) {
    mApp->PlaySample(RecordingSounds::kKnownSound);
    mApp->PlaySample(RecordingSounds::kKnownSound, -300);
    mApp->PlaySample(6);
    mApp->PlaySample(6, 100);
    EXPECT_EQ(mLog.mSampleCalls, (std::vector<std::string>{"5 Play looping=0 autoRelease=1", "5 SetPan -300",
                                                           "5 Play looping=0 autoRelease=1"}));
}

} // namespace
} // namespace Tolo
