// The per-channel pitch layer: resampling of every SDL sample format and the cache of
// resampled copies kept per chunk and rate.
#include "app/audio/MixerPitch.h"
#include "app/audio/SDLSoundInstance.h"
#include "app/audio/SDLSoundManager.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolo {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct ResampleCase {
    const char* what;
    std::uint16_t format;
    int channels;
    int rate;
    Bytes input;
    Bytes expected; // worked out by hand from linear interpolation at i * rate / 65536
};

TEST(SoundPitchTest, ResampleFramesInterpolatesEveryFormat) {
    const ResampleCase cases[] = {
        // Frames (0, 100), (1000, -1000): half speed adds the midpoint (500, -450) and
        // repeats the last frame where the next one would lie past the end.
        {"s16 stereo half speed",
         AUDIO_S16LSB,
         2,
         32768,
         {0x00, 0x00, 0x64, 0x00, 0xE8, 0x03, 0x18, 0xFC},
         {0x00, 0x00, 0x64, 0x00, 0xF4, 0x01, 0x3E, 0xFE, 0xE8, 0x03, 0x18, 0xFC, 0xE8, 0x03, 0x18, 0xFC}},
        {"s16 stereo double speed",
         AUDIO_S16LSB,
         2,
         131072,
         {0x00, 0x00, 0x64, 0x00, 0xE8, 0x03, 0x18, 0xFC},
         {0x00, 0x00, 0x64, 0x00}},
        {"s16 stereo normal speed",
         AUDIO_S16LSB,
         2,
         65536,
         {0x00, 0x00, 0x64, 0x00, 0xE8, 0x03, 0x18, 0xFC},
         {0x00, 0x00, 0x64, 0x00, 0xE8, 0x03, 0x18, 0xFC}},
        // -128, 127, 0 as unsigned bytes; the interpolated step truncates toward zero:
        // -128 + 127 = -1 (byte 127), 127 - 63 = 64 (byte 192).
        {"u8 mono half speed", AUDIO_U8, 1, 32768, {0, 255, 128}, {0, 127, 255, 192, 128, 128}},
        // 256, 512 big-endian.
        {"s16 msb half speed",
         AUDIO_S16MSB,
         1,
         32768,
         {0x01, 0x00, 0x02, 0x00},
         {0x01, 0x00, 0x01, 0x80, 0x02, 0x00, 0x02, 0x00}},
        // Unsigned 0x8000 (0) and 0x8100 (256) little-endian.
        {"u16 lsb half speed",
         AUDIO_U16LSB,
         1,
         32768,
         {0x00, 0x80, 0x00, 0x81},
         {0x00, 0x80, 0x80, 0x80, 0x00, 0x81, 0x00, 0x81}},
        {"u16 msb half speed",
         AUDIO_U16MSB,
         1,
         32768,
         {0x80, 0x00, 0x81, 0x00},
         {0x80, 0x00, 0x80, 0x80, 0x81, 0x00, 0x81, 0x00}},
        // Seven frames at 1.5x: four frames from positions 0, 1.5, 3 and 4.5.
        {"s8 one and a half", AUDIO_S8, 1, 98304, {0, 10, 20, 30, 40, 50, 60}, {0, 15, 30, 45}},
        {"s8 three times", AUDIO_S8, 1, 196608, {0, 10, 20, 30, 40, 50, 60}, {0, 30}},
        {"s8 negative", AUDIO_S8, 1, 32768, {0x9C, 0x64}, {0x9C, 0x00, 0x64, 0x64}},
        {"partial frame dropped", AUDIO_S16LSB, 2, 65536, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
        {"only a partial frame", AUDIO_S16LSB, 2, 65536, {1, 2, 3}, {}},
        {"no data", AUDIO_S16LSB, 2, 65536, {}, {}},
        {"zero rate", AUDIO_S16LSB, 1, 0, {1, 2}, {}},
        {"negative rate", AUDIO_S16LSB, 1, -65536, {1, 2}, {}},
        {"no channels", AUDIO_S16LSB, 0, 65536, {1, 2}, {}},
        {"unknown format", 0x1234, 1, 65536, {1, 2}, {}},
    };
    for (const ResampleCase& c : cases) {
        const Bytes out = ResampleFrames(c.input.data(), c.input.size(), c.format, c.channels, c.rate);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(SoundPitchTest, ChannelRatesAreClampedAndDefaultToNormal) {
    EXPECT_EQ(GetChannelPitch(200), kPitchRateNormal);
    EXPECT_EQ(GetChannelPitch(-1), kPitchRateNormal);
    Mix_Pitch(3, 1);
    EXPECT_EQ(GetChannelPitch(3), kPitchRateMin);
    Mix_Pitch(3, 1 << 30);
    EXPECT_EQ(GetChannelPitch(3), kPitchRateMax);
    Mix_Pitch(3, kPitchRateNormal);
    EXPECT_EQ(GetChannelPitch(3), kPitchRateNormal);
    Mix_Pitch(-1, 1000); // ignored
}

TEST(SoundPitchTest, CopiesAreMadeOncePerRateAndFreedWithTheChunk) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioTest::ScratchDir dir;
    ASSERT_TRUE(dir.Valid());
    const int frames = 44100;
    AudioTest::WriteToneWav(dir.Path("tone.wav"), 441.0, frames);

    auto manager = std::make_unique<SDLSoundManager>();
    ASSERT_TRUE(manager->Initialized());
    const int id = manager->LoadSound(dir.Path("tone"));
    ASSERT_GE(id, 0);
    auto* instance = static_cast<SDLSoundInstance*>(manager->GetSoundInstance(unsigned(id)));
    ASSERT_NE(instance, nullptr);
    Mix_Chunk* original = instance->mChunk->mChunk;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    const Uint32 frameBytes = Uint32(channels) * ((format & 0xFF) / 8);
    const Uint32 deviceFrames = original->alen / frameBytes;

    instance->AdjustPitch(12);
    ASSERT_TRUE(instance->Play(true, false));
    EXPECT_EQ(GetNumPitchedCopies(original), 1u);
    Mix_Chunk* playing = Mix_GetChunk(instance->mChannel);
    ASSERT_NE(playing, original);
    EXPECT_EQ(playing->alen, (deviceFrames / 2) * frameBytes);

    ASSERT_TRUE(instance->Play(true, false)); // same rate: the cached copy
    EXPECT_EQ(GetNumPitchedCopies(original), 1u);
    EXPECT_EQ(Mix_GetChunk(instance->mChannel), playing);
    instance->AdjustPitch(-12);
    ASSERT_TRUE(instance->Play(true, false));
    EXPECT_EQ(GetNumPitchedCopies(original), 2u);
    instance->AdjustPitch(0);
    ASSERT_TRUE(instance->Play(true, false));
    EXPECT_EQ(GetNumPitchedCopies(original), 2u);
    EXPECT_EQ(Mix_GetChunk(instance->mChannel), original);

    // A copy still playing when the sample goes is halted before its samples are freed.
    instance->AdjustPitch(5);
    ASSERT_TRUE(instance->Play(true, false));
    manager->ReleaseSounds();
    EXPECT_EQ(GetNumPitchedCopies(original), 3u); // the instance keeps the sample alive
    manager->ReleaseChannels();
    EXPECT_EQ(GetNumPitchedCopies(original), 0u);
    EXPECT_EQ(Mix_Playing(0), 0);
}

} // namespace
} // namespace Tolo
