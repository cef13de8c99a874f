// Helpers for the audio tests: a scratch folder and generated WAV tones.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tolo::AudioTest {

// Writes the lowest bytes bytes of value, least significant first, as WAV fields need; 0x1234 with
// 2 bytes gives 0x34, then 0x12.
inline void PutLE(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

// Writes a 16-bit mono PCM WAV holding a sine tone.
inline void WriteToneWav(const std::string& path, double frequency, int frames, int sampleRate = 44100,
                         double amplitude = 0.5) {
    std::ofstream out(path, std::ios::binary);
    // Two bytes per 16-bit mono frame, so 44100 frames take 88200 bytes.
    const std::uint32_t dataBytes = std::uint32_t(frames) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 header bytes plus the samples.
    PutLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // mono
    PutLE(out, std::uint32_t(sampleRate), 4);
    // Byte rate is sample rate times 2 bytes per frame; block align is 2, then 16 bits per sample.
    PutLE(out, std::uint32_t(sampleRate) * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out.write("data", 4);
    PutLE(out, dataBytes, 4);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * 32767.0 * std::sin(2.0 * pi * frequency * i / sampleRate);
        // The rounded sample goes through int16 to uint16 to keep its two's-complement bits, so -1
        // is written as 0xFFFF. Amplitude 0.5 peaks near 16384.
        PutLE(out, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v)))), 2);
    }
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    // mkdtemp replaces the XXXXXX in place and creates the folder, so the pattern is copied into a
    // writable NUL-terminated buffer. On failure mPath stays empty, Valid is false and nothing is
    // removed later.
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolo-audio-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr)
            mPath = buffer.data();
    }
    ~ScratchDir() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ignored;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ignored);
    }
    // Copying is deleted so that two objects never remove the same folder.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Path(const std::string& name) const { return mPath + "/" + name; }
    bool Valid() const { return !mPath.empty(); }

private:
    std::string mPath;
};

} // namespace Tolo::AudioTest
