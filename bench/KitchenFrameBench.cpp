// One frame of a busy kitchen (four seated customers with long orders and six queued, every
// machine filling, particles and floating texts) drawn by the board onto an 800 x 600 screen
// at 32 and 16 bits, against the 10 ms a tick lasts: the steady frame, the frames of the
// new-machine blink, and the two moving sceneries. The first frame warms the caches.
#include "BenchSupport.h"
#include "app/platform/ScriptedPlatform.h"
#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/MyApp.h"
#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/Toaster.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/StationBuilders.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/SDLImage.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/DialogSkin.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

using namespace Tolo;
using bench::BenchDisplay;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The game's data and pictures, loaded once for every benchmark of the run.
struct World {
    World() {
        // Every path loaded below is relative to the content directory.
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        app = std::make_unique<MyApp>();
        app->mHasFocus = true;
        CommonInit();
        StrLoadData("properties/strings.xml");
        coords.Parse("levels/Coords.xml");
        gCoordParser = &coords;
        // Points into coords, which lives in the static World, so the item table stays valid for
        // the whole run.
        gItemInfo = coords.mItemInfo;
        gItemCombiner.Init();
        ResourceManager* manager = app->mResourceManager;
        manager->ParseResourcesFile("properties/resources.xml");
        // Loads every image and font resource by id; ids of other kinds are skipped.
        for (int id = 0; id < RESOURCE_ID_MAX; id++) {
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                LoadImageById(manager, id);
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = manager->LoadFont(gResourceNames[id]);
        }
        DialogSkin::mDefSkin = new DialogSkin();
    }
    std::unique_ptr<MyApp> app;
    CoordParser coords;
};

// Built on the first call and shared by every benchmark, so the content loads only once per run.
World& TheWorld() {
    static World world;
    return world;
}

// Machine types of the busy kitchen, each with the container it fills.
const int kMachines[][2] = {{7, 19},  {8, 20},  {10, 37}, {12, 36}, {13, 21}, {14, 22},
                            {16, 57}, {22, 23}, {25, 0},  {26, 0},  {3, 118}};

std::unique_ptr<Board> BusyKitchen(int specialDraw, bool newMachine) {
    // Called first, so the world and the globals it sets exist before the Board is constructed.
    TheWorld();
    auto board = std::make_unique<Board>(TheWorld().app.get());
    // The board's background pointer is replaced, so the old image is deleted first; the new one
    // is a blank 800 x 600 image.
    delete board->mBackgroundImage;
    auto* background = new MemoryImage();
    background->Create(kWidth, kHeight);
    board->mBackgroundImage = background;
    LevelSettings& level = *board->mLevelSettings;
    // specialDraw 2 gives stage 3 with the frame and boat; 1 gives stage 2 with two clouds; 0
    // gives stage 1 with empty scenery names.
    level.mRoomImage = specialDraw == 2 ? "room_stage3.png" : specialDraw == 1 ? "room_stage2.png" : "room_stage1.png";
    level.mSpecialDraw = specialDraw;
    level.mCloudImage1 = specialDraw == 1 ? "scenery_cloud1.png" : specialDraw == 2 ? "scenery_frame.png" : "";
    level.mCloudImage2 = specialDraw == 1 ? "scenery_cloud2.png" : specialDraw == 2 ? "scenery_boat.png" : "";
    board->mEarningGoal = 900;
    board->mDisplayMoney = 350;
    for (const auto& m : kMachines) {
        SmartPtr<Station> station = CreateMachine(static_cast<MachineType>(m[0]));
        auto* machine = dynamic_cast<FillingStation*>(station.get());
        // Machine types that are not filling stations are left out of the kitchen.
        if (machine == nullptr)
            continue;
        machine->mX = machine->mOldPosX;
        machine->mY = machine->mOldPosY;
        const ItemType source = static_cast<ItemType>(m[1] != 0 ? m[1] : 0);
        // When the map has no rule for the container, mCurFillInfo is null.
        const auto rule = machine->mFillInfoMap.find(source);
        machine->mHeldItem = SmartPtr<Item>(new Item(source));
        machine->mHeldItem->SetPos(static_cast<float>(machine->mX), static_cast<float>(machine->mY));
        machine->mCurFillInfo = rule != machine->mFillInfoMap.end() ? &rule->second : nullptr;
        // 120 of 200, so each machine draws mid-fill.
        machine->mFillCount = 120;
        machine->mFillTime = 200;
        // Only the machine of type 7 blinks, and only in the blink benchmarks.
        machine->mNewMachineBlink = newMachine && m[0] == 7;
        board->mStations.push_back(station);
    }
    // The cooking machines at work: both toaster slots toasting, the oven and the pot filling.
    auto* toaster = new Toaster();
    toaster->SetPos(330, 420);
    board->mStations.push_back(SmartPtr<Station>(toaster));
    for (int slot = 0; slot < Toaster::kSlots; slot++) {
        // PlaceItem gets a raw pointer from a temporary SmartPtr, so the item outlives this
        // statement only if the toaster keeps its own reference.
        toaster->PlaceItem(SmartPtr<Item>(new Item(slot == 0 ? Bread : WaffleRaw)).get(), slot);
        toaster->mToastCount[slot] = 120;
        toaster->PositionItem(slot);
    }
    for (const auto& cook : {std::make_pair(MachineOven, ChickenRaw), std::make_pair(MachinePot, CarrotsRaw)}) {
        SmartPtr<Station> station = CreateMachine(cook.first);
        // The static_cast relies on CreateMachine returning a FillingStation for the oven and the
        // pot.
        auto* machine = static_cast<FillingStation*>(station.get());
        machine->mX = machine->mOldPosX;
        machine->mY = machine->mOldPosY;
        const SmartPtr<Item> raw(new Item(cook.second));
        raw->SetPos(static_cast<float>(machine->mX), static_cast<float>(machine->mY));
        machine->DropItem(raw.get(), false, nullptr);
        machine->mFillCount = 120;
        board->mStations.push_back(station);
    }
    // A global; RunFrames clears it after its loop so later benchmarks do not blink.
    gDoNewMachineBlink = newMachine;
    board->GenerateCustomerSlots(4);
    // ItemType_None entries are skipped, so the seats order 3, 4, 3 and 4 items.
    const ItemType orders[4][4] = {{SmallCola, SmallFries, SmallVanillaSundae, ItemType_None},
                                   {LargeCola, SmallCola, LargeFries, SmallOnionRings},
                                   {Coffee, MilkGlass, SmallCurlyFries, ItemType_None},
                                   {LargeOrangeSoda, SmallFries, SmallFries, SmallVanillaShake}};
    for (int slot = 0; slot < 4; slot++) {
        auto* customer = new Customer();
        // Customer types 0, 3, 6 and 9, so each seat draws differently.
        customer->mType = slot * 3;
        customer->SetAngerTime(4000, 800);
        customer->mAngryThreshold = 2400;
        for (ItemType type : orders[slot])
            if (type != ItemType_None)
                customer->AddToItemInfo(customer->mItems, SmartPtr<Item>(new Item(type)).get(), true, false);
        customer->CalcAnimInfo();
        customer->ArrangeItems();
        CustomerSlot& seat = board->mCustomerSlots[static_cast<size_t>(slot)];
        customer->mX = seat.mSeatX;
        customer->mY = seat.mSeatY;
        customer->mWalkTimer = 0;
        // Ages 300 to 450 and waits 0 to 2,100 in steps of 700, so the four customers are at
        // different points.
        customer->mAge = 300 + slot * 50;
        customer->mWait = 700 * slot;
        customer->mBoard = board.get();
        seat.mCustomer = SmartPtr<Customer>(customer);
    }
    // Six default customers wait in the queue.
    for (int i = 0; i < 6; i++)
        board->mCustomerQueue.push_back(SmartPtr<Customer>(new Customer()));
    for (int i = 0; i < 30; i++) {
        // Types cycle 0 to 3 at x 100 to 680 and y 200 to 345.
        auto* particle = new Particle(static_cast<ParticleType>(i % 4));
        particle->mX = static_cast<float>(100 + 20 * i);
        particle->mY = static_cast<float>(200 + 5 * i);
        particle->mLife = 1000;
        board->mParticleMgr->AddParticle(particle);
    }
    for (int i = 0; i < 10; i++) {
        auto* text = new FloatingText();
        // Texts "+$0" to "+$90", spread from x 150 to 600 along y 300.
        text->mText = "+$" + std::to_string(10 * i);
        text->mX = static_cast<float>(150 + 50 * i);
        text->mY = static_cast<float>(300);
        text->mLife = 1000;
        text->mFont = FONT_MEDIUM_ID;
        board->mFloatingTextMgr->AddText(text);
    }
    // Comes last, after every station and customer is in place.
    board->CreateBackgroundImage();
    return board;
}

void RunFrames(benchmark::State& state, bool is16, int specialDraw, bool blink) {
    // The board is built before the screen, so its setup is not timed.
    std::unique_ptr<Board> board = BusyKitchen(specialDraw, blink);
    BenchDisplay display(is16);
    SDLImage screen(&display);
    const std::vector<std::uint32_t> black(kWidth * kHeight, 0xFF000000u);
    screen.SetBits(black.data(), kWidth, kHeight, true);
    screen.GenerateDDSurface();
    screen.LockSurface();
    Graphics g(&screen);
    // The first frame fills the caches; the blink frames run over the first 150 ticks.
    gLevelTime = 0;
    // Untimed warming frame at level time 0.
    board->Draw(&g);
    int tick = 0;
    for (auto _ : state) {
        // The blink runs cycle level times 0 to 149 (tick 151 gives 1). The other runs start at
        // 300 and keep rising (tick 151 gives 451).
        gLevelTime = blink ? tick % 150 : 300 + tick;
        board->Draw(&g);
        tick++;
        benchmark::DoNotOptimize(screen.mLockedBits);
    }
    // Unlocked and globals reset after the loop, so the next benchmark starts with a clean state.
    screen.UnlockSurface();
    gDoNewMachineBlink = false;
    gLevelTime = 0;
}

// The two numbers pick the scenery (0 steady, 1 clouds, 2 boats) and whether machine 7 blinks.
void BM_KitchenSteady32(benchmark::State& s) { RunFrames(s, false, 0, false); }
void BM_KitchenSteady16(benchmark::State& s) { RunFrames(s, true, 0, false); }
void BM_KitchenBlink32(benchmark::State& s) { RunFrames(s, false, 0, true); }
void BM_KitchenBlink16(benchmark::State& s) { RunFrames(s, true, 0, true); }
void BM_KitchenClouds32(benchmark::State& s) { RunFrames(s, false, 1, false); }
void BM_KitchenClouds16(benchmark::State& s) { RunFrames(s, true, 1, false); }
void BM_KitchenBoats32(benchmark::State& s) { RunFrames(s, false, 2, false); }
void BM_KitchenBoats16(benchmark::State& s) { RunFrames(s, true, 2, false); }

} // namespace

BENCHMARK(BM_KitchenSteady32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitchenSteady16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitchenBlink32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitchenBlink16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitchenClouds32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitchenClouds16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitchenBoats32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KitchenBoats16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
