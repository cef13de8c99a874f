// Shared by the blit benchmarks: the frame and sprite sizes, the test sprite and its
// premultiplied form for pixman, a display whose pixel format is set by hand (no window)
// for drawing onto display-format surfaces, and the pixel-rate counter.
#pragma once

#include "graphics/SDLDisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Tolo {
namespace bench {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kSprite = 64;
// A frame of unscaled blits: the sprite side by side over the whole frame.
constexpr int kSpritesX = kFrameWidth / kSprite;
constexpr int kSpritesY = kFrameHeight / kSprite;
constexpr std::int64_t kPixelsPerFrame = std::int64_t(kSpritesX) * kSpritesY * kSprite * kSprite;

// 8-8-8 at 32 bits or 5-6-5 at 16.
class BenchDisplay : public SDLDisplay {
public:
    explicit BenchDisplay(bool is16) : SDLDisplay(nullptr) {
        mBitsPerPixel = is16 ? 16 : 32;
        mRedMask = is16 ? 0xF800 : 0xFF0000;
        mGreenMask = is16 ? 0x07E0 : 0xFF00;
        mBlueMask = is16 ? 0x001F : 0xFF;
        mRedShift = is16 ? 11 : 16;
        mGreenShift = is16 ? 5 : 8;
        mBlueShift = 0;
        ComputeChannelBits();
        PostInit();
    }
};

// A 64 x 64 gradient; unless opaque, a disc with a soft rim on transparent corners.
inline std::vector<std::uint32_t> MakeSprite(bool opaque) {
    std::vector<std::uint32_t> words(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
            const double r = std::hypot(x - kSprite / 2 + 0.5, y - kSprite / 2 + 0.5);
            const int a = opaque ? 255 : static_cast<int>(std::lround(std::clamp((30.0 - r) * 32.0, 0.0, 255.0)));
            const std::uint32_t rgb = (std::uint32_t(x * 4) << 16) | (std::uint32_t(y * 4) << 8) | 0x60;
            words[y * kSprite + x] = std::uint32_t(a) << 24 | rgb;
        }
    }
    return words;
}

inline std::vector<std::uint32_t> Premultiplied(const std::vector<std::uint32_t>& words) {
    std::vector<std::uint32_t> out(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const std::uint32_t a = words[i] >> 24;
        const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out[i] = a << 24 | mul((words[i] >> 16) & 0xFF) << 16 | mul((words[i] >> 8) & 0xFF) << 8 | mul(words[i] & 0xFF);
    }
    return out;
}

inline void Count(benchmark::State& state, std::int64_t pixels) {
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace bench
} // namespace Tolo
