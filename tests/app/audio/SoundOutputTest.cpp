// What reaches the speakers: the mixed output is captured by SDL's disk audio driver and
// a played tone is measured for frequency (zero crossings) and level (RMS).
#include "app/audio/SDLSoundManager.h"
#include "app/audio/SoundInstance.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace Tolo {
namespace {

constexpr double kToneHz = 441.0;
constexpr int kToneRate = 44100;
constexpr int kToneFrames = 10000;     // whole periods, so looping adds no click
constexpr double kToneAmplitude = 0.5; // of full scale
constexpr int kMeasureFrames = 8820;   // 0.2 s at 44100 Hz
constexpr int kSkipFrames = 1024;      // past the start of the sound

struct Measurement {
    double frequency = 0;
    double rms = 0;
    bool found = false;
};

class SoundOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDir.Valid());
        AudioTest::WriteToneWav(mDir.Path("tone.wav"), kToneHz, kToneFrames, kToneRate, kToneAmplitude);
    }

    // Opens the device on the disk driver, plays the tone looping with the given pitch
    // and volume, and measures the captured output. Each capture uses its own device.
    Measurement Capture(const char* fileName, double pitchSteps, double volume) {
        const std::string output = mDir.Path(fileName);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        // About the pace of a real device (1024 frames at 44100 Hz last 23 ms): with no
        // delay the driver writes silence as fast as it can and the capture grows without
        // bound while the test waits.
        setenv("SDL_DISKAUDIODELAY", "20", 1);

        Measurement result;
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        {
            SDLSoundManager manager;
            EXPECT_TRUE(manager.Initialized());
            if (!manager.Initialized())
                return result;
            Mix_QuerySpec(&frequency, &format, &channels);
            const int id = manager.LoadSound(mDir.Path("tone"));
            EXPECT_GE(id, 0);
            SoundInstance* instance = manager.GetSoundInstance(unsigned(id));
            EXPECT_NE(instance, nullptr);
            if (instance == nullptr)
                return result;
            instance->AdjustPitch(pitchSteps);
            instance->SetVolume(volume);
            EXPECT_TRUE(instance->Play(true, false));
            // Wait until the tone has been captured far enough past its start to be
            // measured. The driver writes at its own pace, slower on a loaded machine,
            // so this waits on the captured data itself, up to a generous bound.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (channels > 0 && !Measure(output, channels).found && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        EXPECT_EQ(format, AUDIO_S16SYS);
        EXPECT_EQ(frequency, kToneRate);
        if (format != AUDIO_S16SYS || channels <= 0)
            return result;
        return Measure(output, channels);
    }

    // Finds the first audible frame of the left channel, skips a little and measures a
    // window: frequency from the number of sign changes, level as RMS.
    static Measurement Measure(const std::string& path, int channels) {
        Measurement result;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> samples(bytes.size() / 2);
        if (samples.empty())
            return result;
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        const std::size_t frames = samples.size() / std::size_t(channels);
        std::size_t start = 0;
        while (start < frames && std::abs(samples[start * std::size_t(channels)]) < 64)
            ++start;
        start += kSkipFrames;
        if (start + kMeasureFrames > frames)
            return result;
        int crossings = 0;
        double sumSquares = 0;
        double previous = samples[start * std::size_t(channels)];
        for (std::size_t i = start; i < start + kMeasureFrames; ++i) {
            const double v = samples[i * std::size_t(channels)];
            if ((v >= 0) != (previous >= 0))
                ++crossings;
            previous = v;
            sumSquares += v * v;
        }
        result.frequency = crossings / 2.0 / (double(kMeasureFrames) / kToneRate);
        result.rms = std::sqrt(sumSquares / kMeasureFrames);
        result.found = true;
        return result;
    }

    AudioTest::ScratchDir mDir;
};

TEST_F(SoundOutputTest, PitchAndVolumeReachTheOutput) {
    const Measurement normal = Capture("normal.raw", 0, 1.0);
    const Measurement octaveUp = Capture("octave.raw", 12, 1.0);
    const Measurement half = Capture("half.raw", 0, 0.5);
    ASSERT_TRUE(normal.found);
    ASSERT_TRUE(octaveUp.found);
    ASSERT_TRUE(half.found);

    // A sine of amplitude A has RMS A / sqrt(2).
    const double expectedRms = kToneAmplitude * 32767.0 / std::sqrt(2.0);
    EXPECT_NEAR(normal.frequency, kToneHz, kToneHz * 0.02);
    EXPECT_NEAR(normal.rms, expectedRms, expectedRms * 0.03);
    EXPECT_NEAR(octaveUp.frequency, 2 * kToneHz, 2 * kToneHz * 0.02);
    EXPECT_NEAR(octaveUp.rms, expectedRms, expectedRms * 0.03);
    EXPECT_NEAR(half.frequency, kToneHz, kToneHz * 0.02);
    EXPECT_NEAR(half.rms / normal.rms, 0.5, 0.02);
}

} // namespace
} // namespace Tolo
