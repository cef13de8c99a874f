// Slot, channel and volume rules of the SDL_mixer sound manager, on the dummy audio driver.
#include "app/audio/MixerPitch.h"
#include "app/audio/SDLSoundInstance.h"
#include "app/audio/SDLSoundManager.h"
#include "core/ToloCommon.h"

#include "AudioTestSupport.h"
#include "TestDataDir.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

namespace Tolo {
namespace {

using AudioTest::ScratchDir;
using AudioTest::WriteToneWav;

// The scripted clock the manager's sweeps read.
std::uint32_t gNow = 0;
std::uint32_t ScriptedTicks() { return gNow; }

class SoundManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        ASSERT_TRUE(mDir.Valid());
        gNow = 100000;
        SetTickSource(&ScriptedTicks);
        // A long tone for looping and a very short one that ends almost at once.
        WriteToneWav(mDir.Path("long.wav"), 441.0, 44100);
        WriteToneWav(mDir.Path("short.wav"), 441.0, 100);
        WriteToneWav(mDir.Path("other.wav"), 882.0, 44100);
        mManager = std::make_unique<SDLSoundManager>();
        ASSERT_TRUE(mManager->Initialized());
    }

    void TearDown() override {
        mManager.reset();
        SetTickSource(nullptr);
    }

    std::string Name(const char* name) const { return mDir.Path(name); }

    int LoadOrFail(const char* name) {
        const int id = mManager->LoadSound(Name(name));
        EXPECT_GE(id, 0) << name;
        return id;
    }

    static bool WaitForChannelToEnd(int channel) {
        for (int i = 0; i < 500; ++i) {
            if (Mix_Playing(channel) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    ScratchDir mDir;
    std::unique_ptr<SDLSoundManager> mManager;
};

TEST_F(SoundManagerTest, OutOfRangeIdsAreRefused) {
    EXPECT_FALSE(mManager->LoadSound(256u, Name("long")));
    EXPECT_FALSE(mManager->SetBaseVolume(256, 0.5));
    EXPECT_FALSE(mManager->SetBasePan(256, 10));
    EXPECT_EQ(mManager->GetSoundInstance(256), nullptr);
    EXPECT_TRUE(mManager->SetBaseVolume(255, 0.5));
    EXPECT_TRUE(mManager->SetBasePan(255, 10));
    mManager->ReleaseSound(256); // nothing to do, must not fault
    mManager->KillSoundsById(1000);
}

TEST_F(SoundManagerTest, NamedLoadsFillSlotsFromTheTopAndReuseNames) {
    EXPECT_EQ(mManager->LoadSound(Name("long")), 255);
    EXPECT_EQ(mManager->LoadSound(Name("other")), 254);
    EXPECT_EQ(mManager->LoadSound(Name("long")), 255);
    EXPECT_EQ(mManager->GetNumSounds(), 2);
    EXPECT_EQ(mManager->GetFreeSoundId(), 0);

    // A failed load keeps its name, so the same name answers the same (empty) slot.
    EXPECT_EQ(mManager->LoadSound(Name("missing")), -1);
    EXPECT_EQ(mManager->LoadSound(Name("missing")), 253);
    EXPECT_EQ(mManager->GetNumSounds(), 2);
    EXPECT_EQ(mManager->GetSoundInstance(253), nullptr);

    // A released slot forgets its name and is the highest empty slot again.
    mManager->ReleaseSound(255);
    EXPECT_EQ(mManager->GetNumSounds(), 1);
    EXPECT_EQ(mManager->LoadSound(Name("long")), 255);
}

TEST_F(SoundManagerTest, LoadByIdAndFreeIds) {
    EXPECT_TRUE(mManager->LoadSound(0u, Name("long")));
    EXPECT_TRUE(mManager->LoadSound(2u, Name("short")));
    EXPECT_EQ(mManager->GetFreeSoundId(), 1);
    EXPECT_FALSE(mManager->LoadSound(1u, Name("missing")));
    EXPECT_EQ(mManager->GetFreeSoundId(), 1);
    // Loading over a loaded slot replaces it.
    EXPECT_TRUE(mManager->LoadSound(0u, Name("other")));
    EXPECT_EQ(mManager->GetNumSounds(), 2);
    EXPECT_EQ(mManager->LoadSound(Name("other")), 0);
}

TEST_F(SoundManagerTest, OggIsTriedWhenThereIsNoWav) {
    const std::string oggName = std::string(TOLO_TEST_DATA_DIR) + "/sound/ogg_only_tone";
    const int id = mManager->LoadSound(oggName);
    ASSERT_GE(id, 0);
    EXPECT_EQ(mManager->GetNumSounds(), 1);
    EXPECT_NE(mManager->GetSoundInstance(unsigned(id)), nullptr);
}

TEST_F(SoundManagerTest, ReleasedSoundsKeepTheirNamesAndPlayingSamples) {
    const int id = LoadOrFail("long");
    SoundInstance* instance = mManager->GetSoundInstance(unsigned(id));
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->Play(true, false));

    mManager->ReleaseSounds();
    EXPECT_EQ(mManager->GetNumSounds(), 0);
    EXPECT_EQ(mManager->LoadSound(Name("long")), id); // the name stayed
    EXPECT_EQ(mManager->GetSoundInstance(unsigned(id)), nullptr);
    // The instance still holds its sample and keeps playing.
    EXPECT_TRUE(instance->IsPlaying());
}

TEST_F(SoundManagerTest, ThirtyThirdLoopingSoundGetsNoChannelUntilOneIsReleased) {
    const int id = LoadOrFail("long");
    std::vector<SoundInstance*> playing;
    for (int i = 0; i < SDLSoundManager::kNumChannels; ++i) {
        SoundInstance* instance = mManager->GetSoundInstance(unsigned(id));
        ASSERT_NE(instance, nullptr) << i;
        ASSERT_TRUE(instance->Play(true, true));
        playing.push_back(instance);
    }
    EXPECT_EQ(mManager->GetSoundInstance(unsigned(id)), nullptr);
    gNow += 5000; // a sweep finds nothing finished either
    EXPECT_EQ(mManager->GetSoundInstance(unsigned(id)), nullptr);

    playing[7]->Release();
    SoundInstance* next = mManager->GetSoundInstance(unsigned(id));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(mManager->GetChannelInstance(7), next);
}

TEST_F(SoundManagerTest, FinishedAutoReleaseInstanceIsDeletedBySweepOrChannelSearch) {
    const unsigned shortId = unsigned(LoadOrFail("short"));
    const unsigned longId = unsigned(LoadOrFail("long"));
    mManager->GetSoundInstance(longId); // sweeps once: the next sweep is due after 1000 ms

    // Channel 0 held, channel 1 freed below, channel 2 the short auto-release sound.
    SoundInstance* held = mManager->GetChannelInstance(0);
    ASSERT_NE(held, nullptr);
    held->Play(true, false);
    SoundInstance* killed = mManager->GetSoundInstance(longId);
    ASSERT_TRUE(killed->Play(true, true));
    SoundInstance* finishing = mManager->GetSoundInstance(shortId);
    ASSERT_EQ(mManager->GetChannelInstance(2), finishing);
    ASSERT_TRUE(finishing->Play(false, true));
    mManager->KillSoundsById(longId); // only the auto-release one goes
    EXPECT_EQ(mManager->GetChannelInstance(0), held);
    EXPECT_EQ(mManager->GetChannelInstance(1), nullptr);
    ASSERT_TRUE(WaitForChannelToEnd(2));

    // Within the sweep interval the free channel 1 is found first; channel 2 stays.
    gNow += 1000;
    SoundInstance* onOne = mManager->GetSoundInstance(longId);
    EXPECT_EQ(mManager->GetChannelInstance(1), onOne);
    EXPECT_EQ(mManager->GetChannelInstance(2), finishing);

    // The sweep after more than 1000 ms deletes it.
    onOne->Play(true, false);
    gNow += 1;
    SoundInstance* afterSweep = mManager->GetSoundInstance(longId);
    EXPECT_EQ(mManager->GetChannelInstance(2), afterSweep);
    EXPECT_NE(mManager->GetChannelInstance(1), nullptr);
}

TEST_F(SoundManagerTest, FinishedAutoReleaseInstanceGivesUpItsChannelToTheNextRequest) {
    const unsigned shortId = unsigned(LoadOrFail("short"));
    mManager->GetSoundInstance(shortId)->Release(); // sweep done at this tick
    SoundInstance* first = mManager->GetSoundInstance(shortId);
    ASSERT_EQ(mManager->GetChannelInstance(0), first);
    ASSERT_TRUE(first->Play(false, true));
    ASSERT_TRUE(WaitForChannelToEnd(0));
    SoundInstance* second = mManager->GetSoundInstance(shortId);
    EXPECT_EQ(mManager->GetChannelInstance(0), second);
    EXPECT_EQ(mManager->GetChannelInstance(1), nullptr);
}

TEST_F(SoundManagerTest, StopAllSoundsKeepsAutoReleaseFlags) {
    const unsigned id = unsigned(LoadOrFail("long"));
    SoundInstance* autoInstance = mManager->GetSoundInstance(id);
    SoundInstance* heldInstance = mManager->GetSoundInstance(id);
    autoInstance->Play(true, true);
    heldInstance->Play(true, false);
    mManager->StopAllSounds();
    EXPECT_FALSE(autoInstance->IsPlaying());
    EXPECT_FALSE(heldInstance->IsPlaying());
    EXPECT_TRUE(autoInstance->IsAutoRelease());
    EXPECT_FALSE(heldInstance->IsAutoRelease());
    // A stopped auto-release instance counts as finished; the held one does not.
    EXPECT_TRUE(autoInstance->IsReleased());
    EXPECT_FALSE(heldInstance->IsReleased());

    // Stop on the instance itself clears the flag.
    heldInstance->Play(true, true);
    heldInstance->Stop(true);
    EXPECT_FALSE(heldInstance->IsAutoRelease());
}

TEST_F(SoundManagerTest, PausedInstanceResumesWithoutRestarting) {
    const unsigned id = unsigned(LoadOrFail("long"));
    // The mixer marks a pause with SDL_GetTicks(), so a pause at tick 0 (just after SDL
    // started) would not register.
    while (SDL_GetTicks() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SoundInstance* instance = mManager->GetSoundInstance(id);
    EXPECT_FALSE(instance->IsPlaying()); // never played
    ASSERT_TRUE(instance->Play(true, false));
    EXPECT_TRUE(instance->IsPlaying());
    instance->Stop(false);
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_TRUE(instance->Play(false, true));
    EXPECT_EQ(Mix_Paused(0), 0);
    EXPECT_TRUE(instance->IsPlaying());
    EXPECT_TRUE(instance->IsAutoRelease());
}

TEST_F(SoundManagerTest, ChannelVolumeCombinesBaseInstanceAndMaster) {
    const unsigned id = unsigned(LoadOrFail("long"));
    struct Case {
        double master, base, volume;
        int expected; // int(master * base * volume * 128), truncated
    };
    const Case cases[] = {
        {1.0, 1.0, 1.0, 128}, {0.5, 1.0, 0.5, 32}, {1.0, 0.3, 1.0, 38},
        {0.75, 0.5, 1.0, 48}, {0.1, 0.1, 0.1, 0},  {1.0, 1.0, 2.0, 128},
    };
    for (const Case& c : cases) {
        mManager->ReleaseChannels();
        mManager->SetVolume(c.master);
        SoundInstance* instance = mManager->GetSoundInstance(id);
        ASSERT_NE(instance, nullptr);
        instance->SetBaseVolume(c.base);
        instance->SetVolume(c.volume);
        EXPECT_EQ(Mix_Volume(0, -1), c.expected) << c.master << " " << c.base << " " << c.volume;
        EXPECT_DOUBLE_EQ(instance->GetVolume(), c.volume);
    }
}

TEST_F(SoundManagerTest, SoundBaseVolumeAppliesToNewInstancesAndMasterToLiveOnes) {
    const unsigned id = unsigned(LoadOrFail("long"));
    SoundInstance* before = mManager->GetSoundInstance(id);
    ASSERT_TRUE(mManager->SetBaseVolume(id, 0.5));
    SoundInstance* after = mManager->GetSoundInstance(id);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Mix_Volume(0, -1), 128);
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    mManager->SetVolume(0.5);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(1, -1), 32);
}

TEST_F(SoundManagerTest, PitchRateFollowsSemitones) {
    const unsigned id = unsigned(LoadOrFail("long"));
    Mix_Pitch(0, 90000);
    SoundInstance* instance = mManager->GetSoundInstance(id);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(GetChannelPitch(0), kPitchRateNormal); // a new instance resets its channel

    struct Case {
        double steps;
        int rate;
    };
    // Expected rates worked out separately (in Python) as
    // int(1.0594630943592953 ** steps * 65536); the truncation takes -12 just below half
    // (32767.99999999998).
    const Case cases[] = {
        {12, 131072},
        {-12, 32767},
        {0, 65536},
        {-1, 61857},
        {1, 69432},
        // Beyond four octaves the rate stays at the ends of the supported range.
        {1000, kPitchRateMax},
        {-1000, kPitchRateMin},
        {std::numeric_limits<double>::quiet_NaN(), kPitchRateNormal},
    };
    for (const Case& c : cases) {
        instance->AdjustPitch(c.steps);
        EXPECT_EQ(GetChannelPitch(0), c.rate) << c.steps;
    }
}

TEST_F(SoundManagerTest, KillSoundsByIdLeavesHeldInstancesAndOtherSounds) {
    const unsigned a = unsigned(LoadOrFail("long"));
    const unsigned b = unsigned(LoadOrFail("other"));
    SoundInstance* autoA = mManager->GetSoundInstance(a);
    SoundInstance* heldA = mManager->GetSoundInstance(a);
    SoundInstance* autoB = mManager->GetSoundInstance(b);
    autoA->Play(true, true);
    heldA->Play(true, false);
    autoB->Play(true, true);
    mManager->KillSoundsById(a);
    EXPECT_EQ(mManager->GetChannelInstance(0), nullptr);
    EXPECT_EQ(mManager->GetChannelInstance(1), heldA);
    EXPECT_EQ(mManager->GetChannelInstance(2), autoB);
    EXPECT_TRUE(heldA->IsPlaying());
    EXPECT_TRUE(autoB->IsPlaying());
}

TEST(SilentSoundManagerTest, PlaysNothing) {
    SoundManager silent;
    EXPECT_FALSE(silent.Initialized());
    EXPECT_EQ(silent.GetSoundInstance(0), nullptr);
}

} // namespace
} // namespace Tolo
