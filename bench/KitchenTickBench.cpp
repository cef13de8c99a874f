// The board's tick in a busy kitchen: four seats taken by customers with three or four order
// lines, six more queued, 30 particles and 10 texts on the board, 12 items on the belt (3 with
// power-ups) and the robot deciding what to make; the toaster toasts in both slots and the
// oven and the pot fill for the whole scene. One measured iteration is 100 ticks, what one
// fast-forwarded update runs, against the 10 ms a tick lasts; the robot's choice is timed on
// its own. No drawing.
#include "core/MTRand.h"
#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/FrittoTron.h"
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
constexpr int kBeltItems = 12;
constexpr int kBeltPowerups = 3;
constexpr int kBeltPoints = 800;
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
        AddBelt(random);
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
    // A belt whose items jam near its end, so that the robot keeps deciding without a free
    // start, and the robot beside it.
    void AddBelt(MTRand& random) {
        auto* robot = new FrittoTron(mBoard.get());
        mBoard->mFrittoTron = SmartPtr<FrittoTron>(robot);
        mBoard->mStations.push_back(mBoard->mFrittoTron);
        auto* belt = new ConveyorBelt();
        mBoard->mBelt = SmartPtr<ConveyorBelt>(belt);
        for (int i = 0; i < kBeltPoints; i++)
            belt->mPath.mPoints.push_back(ToloVector2(static_cast<float>(i), 150.0f));
        belt->mPath.mCurveStarts = {0, 20};
        mBoard->mStations.push_back(mBoard->mBelt);
        robot->SetBelt(belt);
        for (int i = 0; i < kBeltItems; i++) {
            auto* item = new Item(kOrderTypes[random.Next(6UL)]);
            if (i < kBeltPowerups)
                item->AddPowerup(static_cast<PowerupType>(i), 1000000);
            belt->AddItemToStart(item);
            for (int k = 0; k < 8; k++)
                belt->Update();
        }
    }

public:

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

// The robot's look at the seated and queued customers and the kitchen.
void BM_RobotChoice(benchmark::State& state) {
    SRand(4357);
    Kitchen kitchen;
    FrittoTron& robot = *kitchen.GetBoard().mFrittoTron;
    for (auto _ : state) {
        robot.mCarried = SmartPtr<Item>();
        robot.GenerateItemFromCustomers();
        benchmark::DoNotOptimize(robot.mCarried.get());
    }
}
BENCHMARK(BM_RobotChoice)->Unit(benchmark::kMicrosecond);

// The serving robot's planning for the first seated customer in the same kitchen: the hand
// holds a treat with a power-up that the other seated and queued customers are asked about.
// The goal is 1 % of the 10 ms tick, printed as budget_us beside the time of one call.
void BM_RobotButtonService(benchmark::State& state) {
    SRand(4357);
    Kitchen kitchen;
    Board& board = kitchen.GetBoard();
    auto* meter = new TipMeter(&board);
    board.mTipMeter = SmartPtr<TipMeter>(meter);
    board.mStations.push_back(SmartPtr<Station>(meter));
    meter->SetIs20(true);
    meter->Activate(true);
    const SmartPtr<Item> treat(new Item(Treat));
    treat->AddPowerup(Powerup_Money, 1000);
    board.SetDragItem(treat.get());
    Customer* customer = board.mCustomerSlots[0].mCustomer.get();
    const SmartPtr<RobotItem> robot = meter->mRobot;
    for (auto _ : state) {
        customer->mRobotServing = true;
        customer->mRobotFullOrder = true;
        benchmark::DoNotOptimize(meter->FillOrder(customer, robot.get(), true));
        meter->mDeliverItems.clear();
        meter->mDeliverRobot = SmartPtr<RobotItem>();
        meter->mDeliverCustomer = SmartPtr<Customer>();
    }
    state.counters["budget_us"] = 100.0;
}
BENCHMARK(BM_RobotButtonService)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
