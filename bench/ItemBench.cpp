// One tick of the kitchen's items: Update over 200 items, half of them dishes of four
// children, measured against the 10 ms a tick lasts; and the hover outline of a five-piece
// dish, made from what the dish draws. Items carry power-ups and bubbles as they do on the
// belt and at customers.
#include "game/items/ComplexItem.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypes.h"
#include "game/levels/ItemInfo.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kItems = 200;
// Long enough that no timer ends while the benchmark runs.
constexpr int kForever = 1 << 30;
constexpr ItemType kSandwichPieces[] = {BottomBun, BeefPatty, Cheese, Lettuce, TopBun};

// A sandwich that takes any pieces and stacks them as a sandwich does.
class BenchDish : public ComplexItem {
public:
    static constexpr int kStep = 8;

    BenchDish() : ComplexItem(Sandwich, *GetIngredientMap(Sandwich)) {}
    bool IsItemValid() override { return true; }
    ComplexItem* Construct() override { return new BenchDish(); }
    void ArrangeItems() override {
        for (size_t i = 0; i < mItems.size(); ++i)
            mItems[i]->SetPos(0.0f, -static_cast<float>(kStep * static_cast<int>(i)));
    }
};

SmartPtr<BenchDish> MakeDish(int pieces) {
    SmartPtr<BenchDish> dish(new BenchDish());
    dish->BeginAddMultiple();
    for (int i = 0; i < pieces; ++i)
        dish->AddIngredient(kSandwichPieces[i % 5], false);
    dish->EndAddMultiple(false);
    return dish;
}

// Every other item is a dish of four; every third item has a power-up, every fourth plain
// one a soda's bubbles.
std::vector<SmartPtr<Item>> MakeItems(int count) {
    std::vector<SmartPtr<Item>> items;
    for (int i = 0; i < count; ++i) {
        SmartPtr<Item> item;
        if (i % 2 == 1) {
            item = MakeDish(4);
        } else {
            item = new Item(i % 4 == 0 ? SmallCola : static_cast<ItemType>(i % 20));
            item->CreateBubbles();
        }
        item->SetPos(static_cast<float>(i * 3 % 800), static_cast<float>(i * 7 % 600));
        if (i % 3 == 0)
            item->AddPowerup(static_cast<PowerupType>(i % Powerup_Count), kForever);
        items.push_back(item);
    }
    return items;
}

void BM_ItemsTick(benchmark::State& state) {
    std::vector<ItemInfo> records(ItemType_Count);
    gItemInfo = records.data();
    std::vector<SmartPtr<Item>> items = MakeItems(kItems);
    for (auto _ : state) {
        for (const SmartPtr<Item>& item : items)
            item->Update();
        benchmark::ClobberMemory();
    }
    items.clear();
    gItemInfo = nullptr;
}

// An opaque 40 x 30 picture for each piece, installed as its item picture for the run.
class PiecePictures {
public:
    PiecePictures() {
        for (ItemType type : kSandwichPieces) {
            auto picture = std::make_unique<MemoryImage>();
            picture->Create(kWidth, kHeight);
            std::uint32_t* bits = picture->GetBits();
            std::fill(bits, bits + kWidth * kHeight, 0xFF80A040u);
            picture->BitsChanged();
            *GetImageRefById(gItemImageIds[type]) = picture.get();
            mPictures.push_back(std::move(picture));
        }
    }
    ~PiecePictures() {
        for (ItemType type : kSandwichPieces)
            *GetImageRefById(gItemImageIds[type]) = nullptr;
    }

private:
    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;
    std::vector<std::unique_ptr<MemoryImage>> mPictures;
};

void BM_DishOutline(benchmark::State& state) {
    CommonInit();
    std::vector<ItemInfo> records(ItemType_Count);
    for (ItemType type : kSandwichPieces) {
        records[type].mOriginX = 20;
        records[type].mOriginY = 15;
    }
    gItemInfo = records.data();
    {
        PiecePictures pictures;
        SmartPtr<BenchDish> dish = MakeDish(5);
        dish->SetPos(300.0f, 200.0f);
        for (auto _ : state) {
            dish->DeleteOutline();
            dish->CreateOutlineGeneric();
            benchmark::DoNotOptimize(dish->mOutlineImage);
        }
    }
    gItemInfo = nullptr;
}

} // namespace

BENCHMARK(BM_ItemsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DishOutline)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
