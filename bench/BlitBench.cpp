// Sprite blits onto an 800x600 image: ours (opaque, alpha, colourised, additive) beside
// the same compositing by pixman on the same pixels, and one frame memcpy as the floor.
#include "BenchSupport.h"
#include "graphics/MemoryImage.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Tolo;
using bench::Premultiplied;

namespace {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kSprite = 64;
constexpr int kSpritesX = kFrameWidth / kSprite;
constexpr int kSpritesY = kFrameHeight / kSprite;
constexpr int64_t kPixelsPerFrame = int64_t(kSpritesX) * kSpritesY * kSprite * kSprite;

// A disc with a soft edge: opaque middle, partial rim, transparent corners.
std::vector<std::uint32_t> MakeSprite(bool opaque) {
    std::vector<std::uint32_t> words(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
            const double r = std::hypot(x - kSprite / 2 + 0.5, y - kSprite / 2 + 0.5);
            int a = opaque ? 255 : static_cast<int>(std::lround(std::clamp((30.0 - r) * 32.0, 0.0, 255.0)));
            const std::uint32_t rgb = (std::uint32_t(x * 4) << 16) | (std::uint32_t(y * 4) << 8) | 0x60;
            words[y * kSprite + x] = std::uint32_t(a) << 24 | rgb;
        }
    }
    return words;
}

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
    std::vector<std::uint32_t> background(kFrameWidth * kFrameHeight, 0xFF204060);
    std::vector<std::uint32_t> sprite = Premultiplied(MakeSprite(opaqueSprite));
    pixman_image_t* dest =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameWidth, kFrameHeight, background.data(), kFrameWidth * 4);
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
    state.counters["pixels/s"] =
        benchmark::Counter(double(kPixelsPerFrame), benchmark::Counter::kIsIterationInvariantRate);
    if (mask != nullptr)
        pixman_image_unref(mask);
    pixman_image_unref(src);
    pixman_image_unref(dest);
}

const Color kTint(255, 160, 64, 200);
const pixman_color_t kPixmanTint = {0xFFFF, 0xA0A0, 0x4040, 0xC8C8};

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
