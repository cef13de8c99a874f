// "data kitchens": every story level of both level lists (the normal and the expert one) with
// the kitchen it is played in: its layout file, its room picture and its seat count, the menu
// choice ids a player can pick, and the station ids each pick makes a kitchen build. The fit
// check plays one level of each kitchen so that no kitchen a player sees goes unseen, with the
// picks that build every station a pick can add.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "SetupWorld.h"

#include "game/levels/GameMode.h"
#include "game/levels/ItemChooseInfo.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LayoutParser.h"
#include "game/levels/LevelSettings.h"

namespace Tolo {
namespace Harness {

namespace {

Json LevelsJson(const LevelParser& levels) {
    Json list = Json::MakeArray();
    for (const LevelSettings& level : levels.GetLevels()) {
        if (level.mMode != GameMode_Adventure)
            continue; // the modes' and the test levels have kitchens of their own choosing
        Json entry = Json::MakeObject();
        entry.Set("index", level.mIndex);
        entry.Set("stage", level.mStage);
        entry.Set("layout", std::string(level.mLayoutFile));
        entry.Set("room", std::string(level.mRoomImage));
        entry.Set("seats", level.mCustomerSlots);
        list.Push(std::move(entry));
    }
    return list;
}

// Per pick, the station ids it makes a kitchen build, as the level's set-up applies it.
Json PickStationsJson(LevelParser* levels) {
    Json picks = Json::MakeObject();
    for (const ItemChooseInfo& info : gItemChooser.GetCatalogue()) {
        LayoutParser layout(nullptr);
        gLayoutParser = &layout;
        gLayoutItemIsNew = false;
        ItemChooseInfo pick = info;
        levels->CheckActiveLayout(&pick);
        gLayoutParser = nullptr;
        Json ids = Json::MakeArray();
        for (const std::string& id : layout.GetActiveSet())
            ids.Push(id);
        picks.Set(std::to_string(info.mId), std::move(ids));
    }
    return picks;
}

} // namespace

bool RunKitchens(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    if (!request.mArgs.empty()) {
        *error = "no arguments, not " + std::to_string(request.mArgs.size());
        return false;
    }
    CatalogueWorld catalogue;
    if (!catalogue.Load(error, status))
        return false;
    *status = kDataReadFailed;
    SetupWorld world;
    LevelParser* normal = world.GetApp()->mLevelParser;
    LevelParser expert;
    if (!ParseStoryLevels(normal, &expert, error, status))
        return false;
    // The expert story plays in the normal one's rooms, as the game gives them.
    normal->CopyLocationAttribTo(&expert);
    Json picks = Json::MakeArray();
    for (const ItemChooseInfo& info : gItemChooser.GetCatalogue())
        picks.Push(info.mId);

    *out = Json::MakeObject();
    out->Set("normal", LevelsJson(*normal));
    out->Set("expert", LevelsJson(expert));
    out->Set("picks", std::move(picks));
    out->Set("pickStations", PickStationsJson(normal));
    return true;
}

} // namespace Harness
} // namespace Tolo
