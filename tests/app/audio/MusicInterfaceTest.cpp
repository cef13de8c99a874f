// Song slots, the current song, volume, fades and the end-of-song flag of the SDL_mixer
// music interface, on the dummy audio driver.
#include "app/audio/SDLMusicInterface.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <chrono>
#include <climits>
#include <memory>
#include <thread>

namespace Tolo {
namespace {

class MusicInterfaceTest : public ::testing::Test {
protected:
    // An overwrite flag of 0 lets an SDL_AUDIODRIVER already set in the environment take
    // precedence; this runs once, before any test creates the interface.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        ASSERT_TRUE(mDir.Valid());
        // At 44100 Hz, the song lasts one second and the blip (441 frames) lasts 10 ms, both at
        // 441 Hz.
        AudioTest::WriteToneWav(mDir.Path("song.wav"), 441.0, 44100);
        AudioTest::WriteToneWav(mDir.Path("blip.wav"), 441.0, 441);
        mMusic = std::make_unique<SDLMusicInterface>();
        mMusic->SongFinished(); // nothing left over from an earlier test
    }

    void TearDown() override { mMusic.reset(); }

    std::string Song() const { return mDir.Path("song.wav"); }

    AudioTest::ScratchDir mDir;
    std::unique_ptr<SDLMusicInterface> mMusic;
};

// Loading into slot 3 grows the list to four slots. A negative id, an occupied slot and a missing
// file are refused, and a failed load leaves its slot empty. Ids past the end are simply absent,
// and unloading frees a slot for reuse.
TEST_F(MusicInterfaceTest, SongSlotsGrowOnDemandAndRefuseReuse) {
    EXPECT_FALSE(mMusic->LoadMusic(-1, Song()));
    ASSERT_TRUE(mMusic->LoadMusic(3, Song()));
    EXPECT_EQ(mMusic->mMusicList.size(), 4u);
    for (int id : {-1, 0, 1, 2, 4})
        EXPECT_FALSE(mMusic->HasSong(id)) << id;
    EXPECT_TRUE(mMusic->HasSong(3));
    EXPECT_FALSE(mMusic->LoadMusic(3, Song()));
    EXPECT_FALSE(mMusic->LoadMusic(1, mDir.Path("missing.wav")));
    EXPECT_FALSE(mMusic->HasSong(1));

    mMusic->UnloadMusic(3);
    EXPECT_FALSE(mMusic->HasSong(3));
    EXPECT_TRUE(mMusic->LoadMusic(3, Song()));
}

TEST_F(MusicInterfaceTest, OnlyTheCurrentSongIsStoppedPausedOrFaded) {
    ASSERT_TRUE(mMusic->LoadMusic(5, Song()));
    ASSERT_TRUE(mMusic->LoadMusic(7, Song()));
    mMusic->PlayMusic(7, 0, false);
    EXPECT_EQ(mMusic->mCurrentSong, 7);
    EXPECT_TRUE(mMusic->IsPlaying(7));
    EXPECT_FALSE(mMusic->IsPlaying(5));

    // Stop, pause and fade calls that name a song other than the current one leave the mixer
    // untouched.
    mMusic->StopMusic(5);
    mMusic->PauseMusic(5);
    mMusic->FadeOut(5, true, 1.0);
    EXPECT_TRUE(mMusic->IsPlaying(7));
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);

    mMusic->PauseMusic(7);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    mMusic->ResumeMusic(7);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    mMusic->StopMusic(7);
    EXPECT_EQ(mMusic->mCurrentSong, -1);
    EXPECT_FALSE(mMusic->IsPlaying(7));

    // Songs not loaded are not started.
    mMusic->PlayMusic(6, 0, false);
    mMusic->PlayMusic(100, 0, false);
    mMusic->FadeIn(-3, 0, 0.01, false);
    EXPECT_EQ(mMusic->mCurrentSong, -1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MusicInterfaceTest, FadeInMakesTheSongCurrentAndUnloadStopsIt) {
    ASSERT_TRUE(mMusic->LoadMusic(2, Song()));
    // A speed of 0.01 means a 1000 ms fade, so the song is still fading in when checked.
    mMusic->FadeIn(2, 0, 0.01, false);
    EXPECT_EQ(mMusic->mCurrentSong, 2);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    mMusic->UnloadAllMusic();
    EXPECT_EQ(mMusic->mCurrentSong, -1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(mMusic->HasSong(2));
}

TEST_F(MusicInterfaceTest, SongFinishedReportsEachEndOnce) {
    ASSERT_TRUE(mMusic->LoadMusic(0, mDir.Path("blip.wav")));
    mMusic->PlayMusic(0, 0, true);
    bool finished = false;
    // Polls up to 500 times at 10 ms, about five seconds, for the 10 ms blip to end.
    for (int i = 0; i < 500 && !finished; ++i) {
        finished = mMusic->SongFinished();
        if (!finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(finished);
    // The end is reported once; asking again returns false.
    EXPECT_FALSE(mMusic->SongFinished());
    EXPECT_FALSE(mMusic->IsPlaying(0));
}

TEST_F(MusicInterfaceTest, VolumeIsScaledToTheMixerRange) {
    struct Case {
        double volume;
        int expected; // int(volume * 128), truncated; the mixer caps at 128
    };
    // 0.85 * 128 = 108.8 gives 108, 0.999 gives 127, and 3.0 gives 384, capped at 128.
    const Case cases[] = {{1.0, 128}, {0.85, 108}, {0.5, 64}, {0.0, 0}, {0.999, 127}, {3.0, 128}};
    for (const Case& c : cases) {
        mMusic->SetVolume(c.volume);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.expected) << c.volume;
    }
    mMusic->SetVolume(0.5);
    mMusic->SetVolume(-1.0); // the mixer ignores a negative volume
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST(MusicFadeTest, FadeLengthIsTenMillisecondsOverSpeed) {
    struct Case {
        double speed;
        int ms;
    };
    // The fade length is 10 / speed ms, truncated: 0.003 gives 3333.33, so 3333, and 20 gives 0.5,
    // so 0. Zero and tiny speeds saturate at INT_MAX, and a negative speed gives 0.
    const Case cases[] = {
        {0.01, 1000},
        {1.0, 10},
        {0.004, 2500},
        {0.003, 3333},
        {20.0, 0},
        // Out of the usual range: no overflow of the conversion.
        {0.0, INT_MAX},
        {1e-12, INT_MAX},
        {-1.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SDLMusicInterface::FadeMilliseconds(c.speed), c.ms) << c.speed;
}

TEST(SilentMusicTest, DoesNothing) {
    // The base interface loads nothing, plays nothing and never reports a song end.
    MusicInterface silent;
    EXPECT_FALSE(silent.LoadMusic(0, "anything"));
    silent.PlayMusic(0, 0, false);
    EXPECT_FALSE(silent.IsPlaying(0));
    EXPECT_FALSE(silent.SongFinished());
}

} // namespace
} // namespace Tolo
