// The hover outline's mask of one item picture at thickness 4, which the game makes when
// the mouse first rests on an item, beside the 10 ms budget of one update.
#include "game/items/DrawingHelpers.h"
#include "graphics/Color.h"
#include "graphics/MemoryImage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

using namespace Tolo;

namespace {

constexpr int kThickness = 4;
constexpr double kTickSeconds = 0.010;

// An item picture: an opaque disc whose rim fades out over a few pixels, transparent around.
std::unique_ptr<MemoryImage> MakeItem(int side) {
    auto item = std::make_unique<MemoryImage>();
    item->Create(side, side);
    std::uint32_t* bits = item->GetBits();
    const double centre = (side - 1) / 2.0;
    const double radius = side / 2.0 - 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double inside = radius - std::sqrt(dx * dx + dy * dy);
            const int alpha = inside >= 3.0 ? 255 : inside <= 0.0 ? 0 : static_cast<int>(inside * 85.0);
            bits[y * side + x] = static_cast<std::uint32_t>(alpha) << 24 | 0x00C08040u;
        }
    }
    item->BitsChanged();
    return item;
}

void BM_CreateOutlineImage(benchmark::State& state) {
    const auto item = MakeItem(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<MemoryImage> mask(CreateOutlineImage(item.get(), Color(0, 255, 0), kThickness, nullptr));
        benchmark::DoNotOptimize(mask->mColorIndices);
    }
}
BENCHMARK(BM_CreateOutlineImage)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

// The budget itself: one update of the game's 100 per second, in the same unit.
void BM_OneTick(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(kTickSeconds);
}
BENCHMARK(BM_OneTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
