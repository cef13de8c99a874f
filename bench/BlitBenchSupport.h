// Shared by the blit benchmarks: the frame and sprite sizes, the test sprite and the
// pixel-rate counter (the hand-set display and premultiplication come from BenchSupport.h).
#pragma once

#include "BenchSupport.h"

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

inline void Count(benchmark::State& state, std::int64_t pixels) {
    state.counters["pixels/s"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace bench
} // namespace Tolo
