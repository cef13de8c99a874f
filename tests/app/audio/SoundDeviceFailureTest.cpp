// Without an audio device every sound "loads" as nothing, nothing plays, and nothing faults.
#include "app/audio/SDLMusicInterface.h"
#include "app/audio/SDLSoundManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace Tolo {
namespace {

TEST(SoundDeviceFailureTest, ManagerAndMusicStayQuiet) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDLSoundManager manager;
    EXPECT_FALSE(manager.Initialized());
    // A load succeeds as with the silent manager, so whoever loads sounds needs no device;
    // an id out of range is still refused.
    EXPECT_TRUE(manager.LoadSound(0u, "anything"));
    EXPECT_FALSE(manager.LoadSound(unsigned(SDLSoundManager::kMaxSounds), "anything"));
    const int named = manager.LoadSound("anything");
    ASSERT_GE(named, 0);
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);
    EXPECT_EQ(manager.GetSoundInstance(unsigned(named)), nullptr);
    EXPECT_EQ(manager.GetNumSounds(), 0);
    manager.StopAllSounds();

    SDLMusicInterface music;
    EXPECT_FALSE(music.LoadMusic(0, "anything.ogg"));
    music.PlayMusic(0, 0, false);
    music.FadeOutAll(true, 0.01);
    music.StopAllMusic();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_FALSE(music.SongFinished());
}

// A machine without a sound card gets one plain line and silence, not the sound library's
// own errors; a device that opens says nothing. Each start-up runs in a fresh process, as
// the program's does, so no earlier SDL state is carried in.
TEST(SoundDeviceFailureTest, NoDeviceIsOneLineAndNothingFromTheSoundLibrary) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct Case {
        const char* name;
        const char* driver;
        const char* alsaConfig; // null: left as it is
        int exitCode;           // 0 when the device opened
        const char* stderrPattern;
    };
    const Case cases[] = {
        // An empty configuration leaves the library no device, as on a machine without one.
        {"no device", "alsa", "/dev/null", 3, "^No sound device: running without sound\\.\n$"},
        {"a device", "dummy", nullptr, 0, "^$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                setenv("SDL_AUDIODRIVER", c.driver, 1);
                if (c.alsaConfig != nullptr)
                    setenv("ALSA_CONFIG_PATH", c.alsaConfig, 1);
                // Made as the platform makes them: the sound manager, then the music.
                SDLSoundManager manager;
                SDLMusicInterface music;
                std::fflush(stderr);
                std::_Exit(manager.Initialized() ? 0 : 3);
            },
            ::testing::ExitedWithCode(c.exitCode), c.stderrPattern);
    }
}

} // namespace
} // namespace Tolo
