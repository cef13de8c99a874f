// One tick of the kitchen's items: Update over 200 items, measured against the 10 ms a tick
// lasts. Plain items here carry power-ups and bubbles as they do on the belt and at customers.
#include "game/items/Item.h"
#include "game/levels/ItemInfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kItems = 200;
// Long enough that no timer ends while the benchmark runs.
constexpr int kForever = 1 << 30;

// Every third item has a power-up, every fourth a soda's bubbles.
std::vector<std::unique_ptr<Item>> MakePlainItems(int count) {
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<Item>(i % 4 == 0 ? SmallCola : static_cast<ItemType>(i % 20));
        item->SetPos(static_cast<float>(i * 3 % 800), static_cast<float>(i * 7 % 600));
        if (i % 3 == 0)
            item->AddPowerup(static_cast<PowerupType>(i % Powerup_Count), kForever);
        item->CreateBubbles();
        items.push_back(std::move(item));
    }
    return items;
}

void BM_ItemsTick(benchmark::State& state) {
    std::vector<ItemInfo> records(ItemType_Count);
    gItemInfo = records.data();
    std::vector<std::unique_ptr<Item>> items = MakePlainItems(kItems);
    for (auto _ : state) {
        for (const std::unique_ptr<Item>& item : items)
            item->Update();
        benchmark::ClobberMemory();
    }
    items.clear();
    gItemInfo = nullptr;
}

} // namespace

BENCHMARK(BM_ItemsTick)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
