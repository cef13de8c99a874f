// The order work a tick may do: a full kitchen's snapshot (50 plain items, 10 dishes) asked
// about the orders of 8 customers, as the serving robot asks; and one customer whose
// second-order requirement never holds, so its order is drawn the full 1000 times. Both are
// measured against the 10 ms a tick lasts.
#include "core/MTRand.h"
#include "game/items/AvailableItems.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Customer.h"
#include "game/levels/EvalCustomer.h"
#include "game/levels/ItemInfo.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kPlainItems = 50;
constexpr int kDishes = 10;
constexpr int kCustomers = 8;
constexpr ItemType kPlainTypes[] = {BottomBun, BeefPatty, Cheese, Lettuce, TopBun, LargeDrinkCont, SmallCola,
                                    LargeCola, SmallFries, LargeFries, Bacon, Tomato, ChickenPatty};

// Item records with every base item flagged for the conveyor, and the combiner's prototypes.
class ItemWorld {
public:
    ItemWorld() : mRecords(ItemType_Count) {
        for (ItemInfo& record : mRecords)
            record.mConveyor = true;
        gItemInfo = mRecords.data();
        CommonInit();
        gItemCombiner.Init();
    }
    ~ItemWorld() {
        gItemCombiner.Destroy();
        gItemInfo = nullptr;
    }

private:
    std::vector<ItemInfo> mRecords;
};

SmartPtr<Item> MakeDish(ItemType type, std::initializer_list<ItemType> parts) {
    SmartPtr<Item> item = gItemCombiner.ConstructForLevel(type);
    ComplexItem* dish = static_cast<ComplexItem*>(item.get());
    dish->BeginAddMultiple();
    for (ItemType part : parts) {
        SmartPtr<Item> piece = new Item(part);
        dish->AddItem(piece, true);
    }
    dish->FinishCreateFromLevel();
    dish->EndAddMultiple(true);
    return item;
}

void BM_OrderQuestions(benchmark::State& state) {
    ItemWorld world;
    std::vector<SmartPtr<Item>> kitchen;
    for (int i = 0; i < kPlainItems; ++i)
        kitchen.push_back(new Item(kPlainTypes[i % std::size(kPlainTypes)]));
    for (int i = 0; i < kDishes; ++i)
        kitchen.push_back(i % 2 == 0 ? MakeDish(Sandwich, {BottomBun, BeefPatty, Cheese})
                                     : MakeDish(Sandwich, {BottomBun, ChickenPatty}));
    // Each customer orders a sandwich, a drink and a side.
    std::vector<SmartPtr<Item>> orders;
    for (int i = 0; i < kCustomers; ++i) {
        orders.push_back(i % 2 == 0 ? MakeDish(Sandwich, {BottomBun, BeefPatty, Cheese, Lettuce, TopBun})
                                    : MakeDish(Sandwich, {BottomBun, ChickenPatty, Tomato, TopBun}));
        orders.push_back(new Item(i % 3 == 0 ? LargeCola : SmallCola));
        orders.push_back(new Item(i % 2 == 0 ? LargeFries : SmallFries));
    }
    for (auto _ : state) {
        AvailableItems snapshot(nullptr);
        snapshot.mRecordUsed = true;
        for (Item* item : kitchen)
            snapshot.AddItem(item);
        int available = 0;
        for (Item* order : orders)
            available += snapshot.IsCompletelyAvailable(order) ? 1 : 0;
        benchmark::DoNotOptimize(available);
    }
}
BENCHMARK(BM_OrderQuestions);

void BM_SecondaryRequiredCustomer(benchmark::State& state) {
    ItemWorld world;
    SmartPtr<EvalItem> sandwich = new EvalItem();
    sandwich->mType = Sandwich;
    sandwich->mIngredients = {BottomBun, BeefPatty, Cheese, TopBun};
    SmartPtr<EvalItem> drink = new EvalItem();
    drink->mType = LargeCola;
    SmartPtr<EvalItem> order = new EvalItem();
    order->mMulti = true;
    order->mList = true;
    order->AddChild(sandwich, 1, false, false, false);
    order->AddChild(drink, 1, false, false, false);
    SmartPtr<EvalCustomer> customer = new EvalCustomer();
    customer->mItems = order;
    customer->mSecondaryRequired = true;
    gRand.SRand(1);
    gRand2.SRand(2);
    for (auto _ : state) {
        std::vector<SmartPtr<Customer>> made;
        customer->Eval(made);
        benchmark::DoNotOptimize(made.data());
    }
}
BENCHMARK(BM_SecondaryRequiredCustomer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
