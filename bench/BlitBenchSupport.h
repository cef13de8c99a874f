// Shared by the blit benchmarks: the frame and sprite sizes, the test sprite and the
// pixel-rate counter (the hand-set display and premultiplication come from BenchSupport.h).
#pragma once

#include "BenchSupport.h"

#include "graphics/Color.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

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

// The tint of the colourised runs, ours and pixman's (its 16-bit channels and alpha).
inline const Color kTint(255, 160, 64, 200);
inline constexpr pixman_color_t kPixmanTint = {0xFFFF, 0xA0A0, 0x4040, 0xC8C8};

// A frame of unscaled sprites composed by pixman onto a destination of the given format
// (2 or 4 bytes a pixel), through a solid mask of the tint when one is given.
inline void RunPixmanSprites(benchmark::State& state, pixman_format_code_t destFormat, int bytesPerPixel, bool opaque,
                             pixman_op_t op, const pixman_color_t* tint) {
    std::vector<std::uint32_t> background(kFrameWidth * kFrameHeight, 0xFF204060);
    std::vector<std::uint32_t> sprite = Premultiplied(MakeSprite(opaque));
    pixman_image_t* dest =
        pixman_image_create_bits(destFormat, kFrameWidth, kFrameHeight, background.data(), kFrameWidth * bytesPerPixel);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, sprite.data(), kSprite * 4);
    pixman_image_t* mask = nullptr;
    if (tint != nullptr) {
        mask = pixman_image_create_solid_fill(tint);
        pixman_image_set_component_alpha(mask, 1);
    }
    for (auto _ : state) {
        for (int sy = 0; sy < kSpritesY; ++sy)
            for (int sx = 0; sx < kSpritesX; ++sx)
                pixman_image_composite32(op, src, mask, dest, 0, 0, 0, 0, sx * kSprite, sy * kSprite, kSprite, kSprite);
        benchmark::DoNotOptimize(background.data());
    }
    if (mask != nullptr)
        pixman_image_unref(mask);
    pixman_image_unref(src);
    pixman_image_unref(dest);
    Count(state, kPixelsPerFrame);
}

} // namespace bench
} // namespace Tolo
