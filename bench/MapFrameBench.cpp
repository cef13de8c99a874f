// One frame of the adventure map (clouds, sunbeam, buildings with their decorations, the
// billboard and the pips) drawn by the map onto an 800 x 600 screen at 32 and 16 bits for a
// player half way through the story, against the 10 ms a tick lasts: the map redraws every
// tick while it is shown. The first frame warms the caches.
#include "BenchSupport.h"
#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelParser.h"
#include "game/screens/MapScreen.h"
#include "graphics/Graphics.h"
#include "graphics/SDLImage.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

using namespace Tolo;
using bench::BenchDisplay;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPlayerLevel = 60;

// The game's data and pictures and a player on level 60, set up once for the run.
struct World {
    World() {
        std::filesystem::current_path(TOLO_CONTENT_DIR);
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Platform* { return new ScriptedPlatform(app); });
        app = std::make_unique<MyApp>();
        app->mHasFocus = true;
        CommonInit();
        StrLoadData("properties/strings.xml");
        app->mLevelParser->ParseLevels("levels/Game.xml");
        ResourceManager* manager = app->mResourceManager;
        manager->ParseResourcesFile("properties/resources.xml");
        for (int id = 0; id < RESOURCE_ID_MAX; id++) {
            if (gResourceKinds[id] == RESOURCE_KIND_IMAGE)
                LoadImageById(manager, id);
            else if (gResourceKinds[id] == RESOURCE_KIND_FONT)
                *GetFontRefById(id) = manager->LoadFont(gResourceNames[id]);
        }
        DialogSkin::mDefSkin = new DialogSkin();
        profile = static_cast<FrittoProfile*>(FrittoProfile::Factory());
        profile->mCurStory = 0;
        profile->mStories[0].mCurLevel = kPlayerLevel;
        profile->mStories[0].mMaxLevel = kPlayerLevel;
        for (int level = 0; level < kPlayerLevel; ++level) {
            profile->SetLevelMoney(level, 300 + level);
            if (level % 3 == 0)
                profile->SetGotExpert(level);
        }
        app->mProfileMgr->mCurProfile = profile;
        map = std::make_unique<MapScreen>(app.get());
        map->Resize(0, 0, kWidth, kHeight);
    }
    std::unique_ptr<MyApp> app;
    FrittoProfile* profile = nullptr; // the profile manager's
    std::unique_ptr<MapScreen> map;
};

World& TheWorld() {
    static World world;
    return world;
}

void RunFrames(benchmark::State& state, bool is16) {
    MapScreen& map = *TheWorld().map;
    BenchDisplay display(is16);
    SDLImage screen(&display);
    const std::vector<std::uint32_t> black(kWidth * kHeight, 0xFF000000u);
    screen.SetBits(black.data(), kWidth, kHeight, true);
    screen.GenerateDDSurface();
    screen.LockSurface();
    Graphics g(&screen);
    map.mFrame = 0;
    map.Draw(&g);
    for (auto _ : state) {
        ++map.mFrame;
        map.Draw(&g);
        map.DrawOverlay(&g, 0);
        benchmark::DoNotOptimize(screen.mLockedBits);
    }
    screen.UnlockSurface();
}

void BM_MapFrame32(benchmark::State& s) { RunFrames(s, false); }
void BM_MapFrame16(benchmark::State& s) { RunFrames(s, true); }

} // namespace

BENCHMARK(BM_MapFrame32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFrame16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
