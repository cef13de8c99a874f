// Without an audio device nothing loads or plays, and nothing faults.
#include "app/audio/SDLMusicInterface.h"
#include "app/audio/SDLSoundManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Tolo {
namespace {

TEST(SoundDeviceFailureTest, ManagerAndMusicStayQuiet) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDLSoundManager manager;
    EXPECT_FALSE(manager.Initialized());
    EXPECT_FALSE(manager.LoadSound(0u, "anything"));
    EXPECT_EQ(manager.LoadSound("anything"), -1);
    EXPECT_EQ(manager.GetSoundInstance(0), nullptr);
    manager.StopAllSounds();

    SDLMusicInterface music;
    EXPECT_FALSE(music.LoadMusic(0, "anything.ogg"));
    music.PlayMusic(0, 0, false);
    music.FadeOutAll(true, 0.01);
    music.StopAllMusic();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_FALSE(music.SongFinished());
}

} // namespace
} // namespace Tolo
