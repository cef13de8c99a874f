/*
 * Keeps a 16.16 playback rate per mixer channel and, when a chunk starts on a channel whose rate
 * is not normal, plays a linearly resampled copy of it instead. Mix_Pitch stores the rate, and
 * PlayChannelPitched reads it, then asks FindOrMakeCopy for a copy built by ResampleFrames and
 * cached per source chunk and rate. The rates and copies live in one function-local static guarded
 * by one mutex. Chunks played this way must be freed through FreeChunkPitched, which frees their
 * cached copies with them.
 */
#include "app/audio/MixerPitch.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace Tolo {

namespace {

// mChunk points into mSamples' buffer, so the vector must not be resized or destroyed while the
// chunk exists; FreeChunkPitched frees the chunk before erasing the entry that owns the vector.
struct PitchedCopy {
    std::vector<std::uint8_t> mSamples; // owned here: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* mChunk = nullptr;
};

struct PitchState {
    std::mutex mMutex; // channels are started on the main thread, chunks freed on any
    // Indexed by channel and grown on demand; slots never set hold kPitchRateNormal.
    std::vector<int> mRates;
    // Keyed by source chunk, then by rate, so each chunk gets at most one copy per distinct
    // clamped rate.
    std::map<Mix_Chunk*, std::map<int, std::unique_ptr<PitchedCopy>>> mCopies;
};

// Built on first use; C++ makes that first initialisation thread-safe, and the mutex covers
// everything after it.
PitchState& State() {
    static PitchState state;
    return state;
}

// Returns 0 for formats it does not handle, such as 32-bit or float samples; ResampleFrames then
// returns nothing, and the sound plays unpitched.
int BytesPerSample(std::uint16_t format) {
    switch (format) {
    case AUDIO_U8:
    case AUDIO_S8:
        return 1;
    case AUDIO_U16LSB:
    case AUDIO_S16LSB:
    case AUDIO_U16MSB:
    case AUDIO_S16MSB:
        return 2;
    default:
        return 0;
    }
}

// Samples are read as signed values so that interpolation works the same for every format.
int ReadSample(const std::uint8_t* p, std::uint16_t format) {
    // Unsigned formats are shifted by their midpoint; for example, U16LSB bytes 0x00 0x80 give
    // 0x8000 - 32768 = 0.
    switch (format) {
    case AUDIO_U8:
        return int(p[0]) - 128;
    case AUDIO_S8:
        return int(std::int8_t(p[0]));
    case AUDIO_U16LSB:
        return int(p[0] | (p[1] << 8)) - 32768;
    case AUDIO_S16LSB:
        return int(std::int16_t(std::uint16_t(p[0] | (p[1] << 8))));
    case AUDIO_U16MSB:
        return int(p[1] | (p[0] << 8)) - 32768;
    case AUDIO_S16MSB:
        return int(std::int16_t(std::uint16_t(p[1] | (p[0] << 8))));
    default:
        return 0;
    }
}

// The inverse of ReadSample, with no clipping: the interpolated value always lies between two
// values that were read, so it fits the format.
void WriteSample(std::uint8_t* p, std::uint16_t format, int value) {
    switch (format) {
    case AUDIO_U8:
        p[0] = std::uint8_t(value + 128);
        break;
    case AUDIO_S8:
        p[0] = std::uint8_t(std::int8_t(value));
        break;
    case AUDIO_U16LSB:
    case AUDIO_S16LSB: {
        std::uint16_t u = format == AUDIO_U16LSB ? std::uint16_t(value + 32768) : std::uint16_t(value);
        p[0] = std::uint8_t(u & 0xFF);
        p[1] = std::uint8_t(u >> 8);
        break;
    }
    case AUDIO_U16MSB:
    case AUDIO_S16MSB: {
        std::uint16_t u = format == AUDIO_U16MSB ? std::uint16_t(value + 32768) : std::uint16_t(value);
        p[0] = std::uint8_t(u >> 8);
        p[1] = std::uint8_t(u & 0xFF);
        break;
    }
    default:
        break;
    }
}

// Called with the state's lock held.
Mix_Chunk* FindOrMakeCopy(PitchState& state, Mix_Chunk* chunk, int rate) {
    // operator[] adds an empty inner map for a new chunk even when no copy is made below;
    // FreeChunkPitched removes it.
    auto& copies = state.mCopies[chunk];
    auto found = copies.find(rate);
    if (found != copies.end())
        return found->second->mChunk;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when no device is open, and the copy must be built in the device's
    // format and channel count, so without a device the caller plays the original.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return nullptr;
    auto copy = std::make_unique<PitchedCopy>();
    copy->mSamples = ResampleFrames(chunk->abuf, chunk->alen, format, channels, rate);
    if (copy->mSamples.empty())
        return nullptr;
    copy->mChunk = Mix_QuickLoad_RAW(copy->mSamples.data(), Uint32(copy->mSamples.size()));
    if (copy->mChunk == nullptr)
        return nullptr;
    // Mix_QuickLoad_RAW gives the copy a default volume, so the source's volume is carried over.
    copy->mChunk->volume = chunk->volume;
    Mix_Chunk* result = copy->mChunk;
    copies.emplace(rate, std::move(copy));
    return result;
}

} // namespace

// Worked example at half speed (rate 32768) with 100 input frames: outFrames is 200, and output
// frame 1 reads pos 32768, so k is 0 and frac is 32768, the midpoint of frames 0 and 1. Frame 199
// reads pos 6520832, so k is 99, and next is clamped to 99.
std::vector<std::uint8_t> ResampleFrames(const std::uint8_t* data, std::size_t bytes, std::uint16_t format,
                                         int channels, int rate) {
    std::vector<std::uint8_t> out;
    const int sampleBytes = BytesPerSample(format);
    if (sampleBytes == 0 || channels <= 0 || rate <= 0 || data == nullptr)
        return out;
    const std::size_t frameBytes = std::size_t(sampleBytes) * std::size_t(channels);
    const std::uint64_t inFrames = bytes / frameBytes;
    if (inFrames == 0)
        return out;
    // Output frame i samples the input at i * rate in 16.16, which stays below inFrames.
    const std::uint64_t outFrames =
        std::max<std::uint64_t>(1, (inFrames * std::uint64_t(kPitchRateNormal)) / std::uint64_t(rate));
    out.resize(std::size_t(outFrames * frameBytes));
    for (std::uint64_t i = 0; i < outFrames; ++i) {
        const std::uint64_t pos = i * std::uint64_t(rate);
        const std::uint64_t k = pos >> 16;
        // Clamped so that the last output frame never reads past the final input frame.
        const std::uint64_t next = std::min(k + 1, inFrames - 1);
        const std::int64_t frac = std::int64_t(pos & 0xFFFF);
        const std::uint8_t* a = data + k * frameBytes;
        const std::uint8_t* b = data + next * frameBytes;
        std::uint8_t* dst = out.data() + i * frameBytes;
        for (int c = 0; c < channels; ++c) {
            const std::int64_t s0 = ReadSample(a + c * sampleBytes, format);
            const std::int64_t s1 = ReadSample(b + c * sampleBytes, format);
            WriteSample(dst + c * sampleBytes, format, int(s0 + (s1 - s0) * frac / kPitchRateNormal));
        }
    }
    return out;
}

void Mix_Pitch(int channel, int rate) {
    if (channel < 0)
        return;
    PitchState& state = State();
    std::lock_guard<std::mutex> lock(state.mMutex);
    if (std::size_t(channel) >= state.mRates.size())
        state.mRates.resize(std::size_t(channel) + 1, kPitchRateNormal);
    // For example, a rate of 2,000,000 is stored as kPitchRateMax, 1,048,576.
    state.mRates[std::size_t(channel)] = std::clamp(rate, kPitchRateMin, kPitchRateMax);
}

int GetChannelPitch(int channel) {
    PitchState& state = State();
    std::lock_guard<std::mutex> lock(state.mMutex);
    if (channel < 0 || std::size_t(channel) >= state.mRates.size())
        return kPitchRateNormal;
    return state.mRates[std::size_t(channel)];
}

// The rate is read under its own lock, and the copy is made under a second one. Any failure, a
// negative channel or a null chunk leaves toPlay as the original chunk, so the sound still starts,
// at normal speed.
int PlayChannelPitched(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    Mix_Chunk* toPlay = chunk;
    const int rate = GetChannelPitch(channel);
    if (chunk != nullptr && rate != kPitchRateNormal) {
        PitchState& state = State();
        std::lock_guard<std::mutex> lock(state.mMutex);
        if (Mix_Chunk* copy = FindOrMakeCopy(state, chunk, rate))
            toPlay = copy;
    }
    return Mix_PlayChannelTimed(channel, toPlay, loops, ticks);
}

void FreeChunkPitched(Mix_Chunk* chunk) {
    if (chunk == nullptr)
        return;
    {
        PitchState& state = State();
        std::lock_guard<std::mutex> lock(state.mMutex);
        // Every copy must be freed before the map entry that owns its samples is erased.
        auto found = state.mCopies.find(chunk);
        if (found != state.mCopies.end()) {
            // Mix_FreeChunk halts any channel still playing the copy before its samples go.
            for (auto& entry : found->second)
                Mix_FreeChunk(entry.second->mChunk);
            state.mCopies.erase(found);
        }
    }
    // The source is freed after the lock is released, even when no copies were ever made.
    Mix_FreeChunk(chunk);
}

std::size_t GetNumPitchedCopies(Mix_Chunk* chunk) {
    PitchState& state = State();
    std::lock_guard<std::mutex> lock(state.mMutex);
    auto found = state.mCopies.find(chunk);
    // A chunk whose copy attempts all failed still counts 0, because its inner map is empty.
    return found == state.mCopies.end() ? 0 : found->second.size();
}

} // namespace Tolo
