// The board's tick in a busy kitchen: four seats taken by customers with three or four order
// lines, six more queued, 30 particles and 10 texts on the board. One measured iteration is
// 100 ticks, what one fast-forwarded update runs, against the 10 ms a tick lasts. The toaster
// toasts in both slots and the oven and the pot fill for the whole scene. No drawing.
#include "core/MTRand.h"
#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/Toaster.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/StationBuilders.h"
#include "ui/dialogs/DialogSkin.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kSeats = 4;
constexpr int kQueued = 6;
constexpr int kParticles = 30;
constexpr int kTexts = 10;
constexpr int kTicksPerUpdate = 100;
// The scene is rebuilt after this many ticks, so that it stays as busy as it started.
constexpr int kSceneTicks = 10000;
constexpr ItemType kOrderTypes[] = {SmallCola, LargeCola, SmallFries, LargeFries, SmallVanillaShake, Treat};

class Kitchen {
public:
    Kitchen() : mRecords(ItemType_Count) {
        gItemInfo = mRecords.data();
        for (ItemType type : kOrderTypes)
            mRecords[type].mPrice = 10;
        // The board's menu button is a skin button.
        DialogSkin::mDefSkin = new DialogSkin();
        MTRand random(17);
        mBoard = std::make_unique<Board>(nullptr);
        gLevelSettings = mBoard->mLevelSettings;
        mBoard->GenerateCustomerSlots(kSeats);
        mBoard->mTotalCustomers = kSeats + kQueued + 1;
        mBoard->mRunning = true;
        for (int i = 0; i < kSeats + kQueued; i++) {
            auto* customer = new Customer();
            customer->mType = static_cast<int>(random.Next(13UL));
            // Patient enough to stay for the whole scene.
            customer->SetAngerTime(1000000, 800);
            const int lines = 3 + static_cast<int>(random.Next(2UL));
            for (int k = 0; k < lines; k++) {
                const SmartPtr<Item> item(new Item(kOrderTypes[random.Next(6UL)]));
                customer->AddItem(item, false);
            }
            if (i < kSeats) {
                mBoard->mCustomerSlots[static_cast<size_t>(i)].AddCustomer(customer);
            } else {
                mBoard->mCustomerQueue.push_back(SmartPtr<Customer>(customer));
            }
        }
        mBoard->mArrivalCountdown = 0;
        auto* toaster = new Toaster();
        toaster->SetPos(330, 420);
        toaster->InitLevel(mBoard.get());
        toaster->mDefToastTime = kSceneTicks + 1;
        mBoard->mStations.push_back(SmartPtr<Station>(toaster));
        for (int slot = 0; slot < Toaster::kSlots; slot++)
            toaster->PlaceItem(SmartPtr<Item>(new Item(slot == 0 ? Bread : WaffleRaw)).get(), slot);
        for (const auto& cook : {std::make_pair(MachineOven, ChickenRaw), std::make_pair(MachinePot, CarrotsRaw)}) {
            SmartPtr<Station> station = CreateMachine(cook.first);
            auto* machine = static_cast<FillingStation*>(station.get());
            machine->SetFillTime(kSceneTicks + 1);
            const SmartPtr<Item> raw(new Item(cook.second));
            raw->SetPos(static_cast<float>(machine->mX), static_cast<float>(machine->mY));
            machine->DropItem(raw.get(), false, nullptr);
            mBoard->mStations.push_back(station);
        }
        for (int i = 0; i < kParticles; i++) {
            auto* particle = new Particle(i % 2 == 0 ? PARTICLE_SPARKLE : PARTICLE_HAPPYBALL);
            particle->mX = static_cast<float>(random.Next(800UL));
            particle->mY = static_cast<float>(random.Next(600UL));
            particle->mVelX = 0.5f;
            mBoard->mParticleMgr->AddParticle(particle);
        }
        for (int i = 0; i < kTexts; i++) {
            auto* text = new FloatingText();
            text->mText = "+$12";
            text->mVelY = -0.3f;
            mBoard->mFloatingTextMgr->mTexts.push_back(SmartPtr<FloatingText>(text));
        }
    }
    ~Kitchen() {
        mBoard.reset();
        gLevelSettings = nullptr;
        gItemInfo = nullptr;
        DialogSkin::mDefSkin = nullptr;
    }
    Board& GetBoard() { return *mBoard; }

private:
    std::vector<ItemInfo> mRecords;
    std::unique_ptr<Board> mBoard;
};

void BM_KitchenTick(benchmark::State& state) {
    SRand(4357);
    auto kitchen = std::make_unique<Kitchen>();
    int ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTicksPerUpdate; i++)
            kitchen->GetBoard().DoUpdate();
        ticks += kTicksPerUpdate;
        if (ticks >= kSceneTicks) {
            state.PauseTiming();
            kitchen.reset();
            kitchen = std::make_unique<Kitchen>();
            ticks = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(kitchen->GetBoard().mTick);
}
BENCHMARK(BM_KitchenTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
