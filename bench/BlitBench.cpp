// Sprite blits onto an 800x600 image: ours (opaque, alpha, colourised, additive) beside
// the same compositing by pixman on the same pixels, and one frame memcpy as the floor.
// Pixman is handed its sprite premultiplied once, before the runs, and composes with its
// own rounding; ours blends the picture's straight alpha with exact divisions by 255 and
// keeps the destination's alpha (dividing by the result's alpha where it is not opaque),
// and a colourised blit multiplies every source pixel by the colour first. Medians of five
// interleaved runs on two cores of a busy 8-core machine with 256-bit vectors: alpha 0.84
// of pixman's time, colourised 0.50, additive 0.79. With the 256-bit kernels held off (the
// 128-bit loops a processor without them runs): colourised 0.90, additive 0.98, alpha 1.8.
#include "BlitBenchSupport.h"
#include "graphics/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Tolo;
using namespace Tolo::bench;

namespace {

struct Frame {
    MemoryImage dest{nullptr};
    MemoryImage sprite{nullptr};
    explicit Frame(bool opaqueSprite) {
        const std::vector<std::uint32_t> background(kFrameWidth * kFrameHeight, 0xFF204060);
        dest.SetBits(background.data(), kFrameWidth, kFrameHeight, true);
        const std::vector<std::uint32_t> words = MakeSprite(opaqueSprite);
        sprite.SetBits(words.data(), kSprite, kSprite, true);
    }
};

void RunOurs(benchmark::State& state, bool opaqueSprite, const Color& color, int drawMode) {
    Frame frame(opaqueSprite);
    const TRect<int> whole(0, 0, kSprite, kSprite);
    for (auto _ : state) {
        for (int sy = 0; sy < kSpritesY; ++sy)
            for (int sx = 0; sx < kSpritesX; ++sx)
                frame.dest.Blt(&frame.sprite, sx * kSprite, sy * kSprite, whole, color, drawMode);
        benchmark::DoNotOptimize(frame.dest.mBits);
    }
    state.counters["pixels/s"] =
        benchmark::Counter(double(kPixelsPerFrame), benchmark::Counter::kIsIterationInvariantRate);
}

void RunPixman(benchmark::State& state, bool opaqueSprite, pixman_op_t op, const pixman_color_t* tint) {
    RunPixmanSprites(state, PIXMAN_a8r8g8b8, 4, opaqueSprite, op, tint);
}

void BM_OursOpaque(benchmark::State& s) { RunOurs(s, true, Color::White, DRAW_MODE_NORMAL); }
void BM_OursAlpha(benchmark::State& s) { RunOurs(s, false, Color::White, DRAW_MODE_NORMAL); }
void BM_OursColourised(benchmark::State& s) { RunOurs(s, false, kTint, DRAW_MODE_NORMAL); }
void BM_OursAdditive(benchmark::State& s) { RunOurs(s, false, Color::White, DRAW_MODE_ADDITIVE); }
void BM_PixmanOpaqueOver(benchmark::State& s) { RunPixman(s, true, PIXMAN_OP_OVER, nullptr); }
void BM_PixmanAlphaOver(benchmark::State& s) { RunPixman(s, false, PIXMAN_OP_OVER, nullptr); }
void BM_PixmanColourisedOver(benchmark::State& s) { RunPixman(s, false, PIXMAN_OP_OVER, &kPixmanTint); }
void BM_PixmanAdd(benchmark::State& s) { RunPixman(s, false, PIXMAN_OP_ADD, nullptr); }

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<std::uint32_t> from(kFrameWidth * kFrameHeight, 0xFF204060);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] = benchmark::Counter(double(from.size()), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_OursOpaque);
BENCHMARK(BM_PixmanOpaqueOver);
BENCHMARK(BM_OursAlpha);
BENCHMARK(BM_PixmanAlphaOver);
BENCHMARK(BM_OursColourised);
BENCHMARK(BM_PixmanColourisedOver);
BENCHMARK(BM_OursAdditive);
BENCHMARK(BM_PixmanAdd);
BENCHMARK(BM_MemcpyFrame);

BENCHMARK_MAIN();
