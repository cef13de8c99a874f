// Sample data from sound files goes through the pitch resampler: any bytes, format,
// channel count and rate must give a well-formed copy or an empty one.
#include "app/audio/MixerPitch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const std::uint16_t kFormats[] = {AUDIO_U8, AUDIO_S8, AUDIO_U16LSB, AUDIO_S16LSB, AUDIO_U16MSB, AUDIO_S16MSB, 0x1234};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint16_t format = kFormats[data[0] % (sizeof(kFormats) / sizeof(kFormats[0]))];
    const int channels = int(data[1] % 9) - 1; // -1..7
    // Rates from the supported range, plus a few outside it.
    const int rate = int(data[2] % 2 == 0 ? Tolo::kPitchRateMin + (data[3] << 10) : int(std::int8_t(data[3])) * 4096);
    const std::vector<std::uint8_t> out = Tolo::ResampleFrames(data + 4, size - 4, format, channels, rate);
    if (!out.empty()) {
        const int sampleBytes = (format & 0xFF) / 8;
        if (out.size() % std::size_t(sampleBytes * channels) != 0)
            std::abort();
    }
    return 0;
}
