// HSL shifts of one 800x600 frame of words (the grey and trophy recolourings) beside a
// memcpy of the same frame as the floor.
#include "core/HSLColor.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kFrameWords = 800 * 600;

// A fixed-seed generator, so each run shifts the same frame. The words are arbitrary, alpha byte
// included.
std::vector<std::uint32_t> MakeFrame() {
    std::vector<std::uint32_t> words(kFrameWords);
    std::uint32_t seed = 12345;
    for (std::uint32_t& w : words) {
        seed = seed * 1664525u + 1013904223u;
        w = seed;
    }
    return words;
}

void BM_HSLShiftGrey(benchmark::State& state) {
    const auto src = MakeFrame();
    std::vector<std::uint32_t> dst(kFrameWords);
    for (auto _ : state) {
        // Writes to a separate destination, so every iteration starts from the unchanged source.
        HSLShift(src.data(), dst.data(), kFrameWords, 0, -255, 50);
        benchmark::DoNotOptimize(dst.data());
    }
    // Reports pixels per second: 480,000 words per iteration.
    state.SetItemsProcessed(state.iterations() * kFrameWords);
}
BENCHMARK(BM_HSLShiftGrey);

void BM_HSLShiftHue(benchmark::State& state) {
    const auto src = MakeFrame();
    std::vector<std::uint32_t> dst(kFrameWords);
    for (auto _ : state) {
        HSLShift(src.data(), dst.data(), kFrameWords, 85, 0, 0);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrameWords);
}
BENCHMARK(BM_HSLShiftHue);

void BM_MemcpyFloor(benchmark::State& state) {
    const auto src = MakeFrame();
    std::vector<std::uint32_t> dst(kFrameWords);
    for (auto _ : state) {
        // 1,920,000 bytes per frame, the least any pass over the frame can cost.
        std::memcpy(dst.data(), src.data(), kFrameWords * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrameWords);
}
BENCHMARK(BM_MemcpyFloor);

} // namespace
BENCHMARK_MAIN();
