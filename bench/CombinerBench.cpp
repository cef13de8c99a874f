// The combiner's drop test, which the kitchen runs for the stations while the player hovers an
// item: every pair of plain types, dishes dropped on every plain type, and a hover round of
// one test per station measured against the 10 ms a tick lasts. A counting operator new in this
// program reports the allocations per test call, which must stay at none.
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/levels/ItemInfo.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> gAllocations{0};

// Out of line, so the compiler does not pair a new expression with the free inside.
[[gnu::noinline]] void* CountedAllocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }

} // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

using namespace Tolo;

namespace {

// The plain types a player can carry; the dish types and the two special items follow them.
constexpr int kPlainTypes = 244;
constexpr int kStations = 30;

// Item records at their defaults (every conveyor flag set, as the item file leaves them) and
// the combiner set up over them, for one benchmark.
class CombinerSetUp {
public:
    CombinerSetUp() : mRecords(ItemType_Count) {
        CommonInit();
        gItemInfo = mRecords.data();
        gItemCombiner.Init();
    }
    ~CombinerSetUp() {
        gItemCombiner.Destroy();
        gItemInfo = nullptr;
    }

private:
    std::vector<ItemInfo> mRecords;
};

std::vector<SmartPtr<Item>> MakePlainItems() {
    std::vector<SmartPtr<Item>> items;
    for (int type = 0; type < kPlainTypes; ++type)
        items.push_back(SmartPtr<Item>(new Item(ItemType(type))));
    return items;
}

// One dish of several classes, built the way the game's factories build them.
std::vector<SmartPtr<Item>> MakeDishes() {
    std::vector<SmartPtr<Item>> dishes = {
        SmartPtr<Item>(CreateSandwich("bclt").get()),
        SmartPtr<Item>(CreateSnack("nf").get()),
        SmartPtr<Item>(CreateSalad("lt").get()),
    };
    const ItemType none = ItemType_None;
    const ItemType recipes[][5] = {
        {SmallFries, Ketchup, none, none, none},
        {PlateEntree, Pancake, Butter, Syrup, none},
        {PlateEntree, Toast, Butter, none, none},
        {ChickenGrilled, PotatoMashed, Gravy, none, none},
        {PizzaDough, TomatoSauce, DinnerCheese, Pepperoni, none},
        {ChickenSoup, DinnerCheese, none, none, none},
        {SmallVanillaSundae, HotFudge, Cherry, none, none},
        {HotChocolate, WhipCream, none, none, none},
    };
    for (const auto& r : recipes) {
        SmartPtr<Item> made = CreateFromIngredients(r[0], r[1], r[2], r[3], r[4]);
        if (made->IsComplex())
            dishes.push_back(made);
    }
    return dishes;
}

void ReportAllocations(benchmark::State& state, long allocations, long calls) {
    state.counters["allocs_per_call"] = calls > 0 ? static_cast<double>(allocations) / static_cast<double>(calls) : 0;
    state.counters["calls"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}

void BM_PlainOnPlain(benchmark::State& state) {
    CombinerSetUp setUp;
    std::vector<SmartPtr<Item>> items = MakePlainItems();
    long calls = 0;
    long combined = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        for (const SmartPtr<Item>& item : items)
            for (const SmartPtr<Item>& target : items)
                combined += CombineItems(item, target, true, nullptr) ? 1 : 0;
        allocations += gAllocations.load() - before;
        calls += static_cast<long>(items.size() * items.size());
    }
    ReportAllocations(state, allocations, calls);
    benchmark::DoNotOptimize(combined);
}
BENCHMARK(BM_PlainOnPlain)->Unit(benchmark::kMillisecond);

void BM_DishOnPlain(benchmark::State& state) {
    CombinerSetUp setUp;
    std::vector<SmartPtr<Item>> items = MakePlainItems();
    std::vector<SmartPtr<Item>> dishes = MakeDishes();
    long calls = 0;
    long combined = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        for (const SmartPtr<Item>& dish : dishes)
            for (const SmartPtr<Item>& target : items)
                combined += CombineItems(dish, target, true, nullptr) ? 1 : 0;
        allocations += gAllocations.load() - before;
        calls += static_cast<long>(dishes.size() * items.size());
    }
    ReportAllocations(state, allocations, calls);
    state.counters["dishes"] = static_cast<double>(dishes.size());
    benchmark::DoNotOptimize(combined);
}
BENCHMARK(BM_DishOnPlain)->Unit(benchmark::kMicrosecond);

// The held item tested against what each of 30 stations holds: dishes in the making, plain
// ingredients and empty containers, some of which take it and most of which do not.
void BM_HoverRound(benchmark::State& state) {
    CombinerSetUp setUp;
    std::vector<SmartPtr<Item>> dishes = MakeDishes();
    std::vector<SmartPtr<Item>> stations;
    for (int i = 0; i < kStations; ++i) {
        if (i % 3 == 0)
            stations.push_back(dishes[static_cast<size_t>(i / 3) % dishes.size()]);
        else
            stations.push_back(SmartPtr<Item>(new Item(ItemType((i * 37) % kPlainTypes))));
    }
    const SmartPtr<Item> held(new Item(Cheese));
    long calls = 0;
    long combined = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        for (const SmartPtr<Item>& station : stations)
            combined += CombineItems(held, station, true, nullptr) ? 1 : 0;
        allocations += gAllocations.load() - before;
        calls += kStations;
    }
    ReportAllocations(state, allocations, calls);
    benchmark::DoNotOptimize(combined);
}
BENCHMARK(BM_HoverRound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
