// Setting a level up, as Board::Reset does before the first tick: generated levels 0 and 4
// with fixed seeds, beside the bare XML reader over the same customer and layout files; and
// one batch of further customers of an endless level, against the 10 ms a tick lasts.
#include "app/platform/ScriptedPlatform.h"
#include "core/MTRand.h"
#include "core/XMLParser.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace Tolo;

namespace {

constexpr int kSeed = 17;
// The first Relax level of the generated list: an endless level.
constexpr int kRelaxLevel = 128;

// The game's data and a board as the game has them when a level starts, read once from the
// generated resource folder.
class SetupWorld {
public:
    SetupWorld() {
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        CommonInit();
        StrSetDefines("mac");
        Check(StrLoadData("properties/strings.xml"), "properties/strings.xml");
        Check(mCoords.Parse("levels/Coords.xml"), mCoords.GetError());
        gCoordParser = &mCoords;
        gItemInfo = mCoords.mItemInfo;
        gItemCombiner.Init();
        mComplexItems.mRecordConfig = true;
        Check(mComplexItems.Parse("levels/ComplexItems.xml"), mComplexItems.GetError());
        gItemChooser.Init(nullptr, &mComplexItems);

        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        DialogSkin::mDefSkin = new DialogSkin();
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        mBoard = std::make_unique<Board>(mApp.get());
        mLevels = mBoard->mLevelParser;
        Check(mLevels->ParseLevels("levels/Game.xml"), mLevels->GetError());
        for (const LevelSettings& level : mLevels->GetLevels())
            mLevels->GetLevelByIndex(level.mIndex)->mSeed = kSeed;
    }

    ~SetupWorld() {
        // The board goes before the application whose level list it sets levels up with.
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        CommonShutdown();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
    }

    static SetupWorld& Get() {
        static SetupWorld world;
        return world;
    }

    void SetUp(benchmark::State& state, int index) {
        SRand(1);
        if (!mLevels->InitLevel(index))
            state.SkipWithError(mLevels->GetError().c_str());
    }

    LevelParser* mLevels = nullptr;
    std::unique_ptr<Board> mBoard;

private:
    static void Check(bool ok, const std::string& what) {
        if (!ok) {
            std::fprintf(stderr, "LevelSetupBench: %s\n", what.c_str());
            std::exit(1);
        }
    }

    CoordParser mCoords;
    LevelParser mComplexItems;
    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile = nullptr; // the profile manager's
};

void BM_InitLevel(benchmark::State& state) {
    SetupWorld& world = SetupWorld::Get();
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state)
        world.SetUp(state, index);
}
BENCHMARK(BM_InitLevel)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// Every element of the level's customer file (with the files it includes, which the set-up
// reads too) and of its layout file, through the XML reader alone.
void ReadAll(const std::string& file) {
    XMLParser parser;
    parser.OpenFile(file);
    XMLElement element;
    while (parser.NextElement(&element)) {
        benchmark::DoNotOptimize(element);
        if (element.mType == XMLElement::TYPE_START && element.mValue == "IncludeFile") {
            const auto path = element.mAttributes.find("path");
            if (path != element.mAttributes.end())
                ReadAll("levels/" + path->second);
        }
    }
}

void BM_ReadLevelFiles(benchmark::State& state) {
    SetupWorld& world = SetupWorld::Get();
    const LevelSettings& level = *world.mLevels->GetLevelByIndex(static_cast<int>(state.range(0)));
    const std::string files[] = {"levels/" + level.mCustomerFile, "levels/" + level.mLayoutFile};
    for (auto _ : state) {
        for (const std::string& file : files)
            ReadAll(file);
    }
}
BENCHMARK(BM_ReadLevelFiles)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// One batch of the endless modes' further customers; the queue is emptied between batches.
void BM_AddMoreCustomers(benchmark::State& state) {
    SetupWorld& world = SetupWorld::Get();
    world.SetUp(state, kRelaxLevel);
    for (auto _ : state) {
        if (!world.mLevels->AddMoreCustomersToLevel())
            state.SkipWithError("no customers added");
        state.PauseTiming();
        world.mBoard->mCustomerQueue.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddMoreCustomers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
