// Per-channel playback rate for SDL_mixer, which has no pitch control of its own: a sound
// started on a channel whose rate is not normal plays a resampled copy of its chunk.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tolo {

// Rates are 16.16 fixed point.
constexpr int kPitchRateNormal = 65536;
// Four octaves each way; beyond that a copy would be uselessly long or short.
constexpr int kPitchRateMin = kPitchRateNormal / 16;
constexpr int kPitchRateMax = kPitchRateNormal * 16;

// Sets the rate of the sounds started on the channel from now on (clamped to the range
// above). Every caller sets it before playing, so a channel never keeps an old rate.
void Mix_Pitch(int channel, int rate);
// The channel's current rate; kPitchRateNormal for a channel never set.
int GetChannelPitch(int channel);
// Mix_PlayChannelTimed at the channel's rate.
int PlayChannelPitched(int channel, Mix_Chunk* chunk, int loops, int ticks);
// Mix_FreeChunk for the chunk and every resampled copy made of it.
void FreeChunkPitched(Mix_Chunk* chunk);
// Number of resampled copies held for a chunk.
std::size_t GetNumPitchedCopies(Mix_Chunk* chunk);

// Resamples interleaved frames of an SDL audio format by linear interpolation so that
// they play at rate / 65536 times the speed. A trailing partial frame is dropped; an
// unknown format, no channels or a rate below 1 give an empty result.
std::vector<std::uint8_t> ResampleFrames(const std::uint8_t* data, std::size_t bytes, std::uint16_t format,
                                         int channels, int rate);

} // namespace Tolo
