// "data kitchens": every story level of both level lists (the normal and the expert one) with
// the kitchen it is played in: its layout file, its room picture and its seat count, and the
// menu choice ids a player can pick. The fit check plays one level of each kitchen so that no
// kitchen a player sees goes unseen.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "SetupWorld.h"

#include "game/levels/GameMode.h"
#include "game/levels/ItemChooseInfo.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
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
    return true;
}

} // namespace Harness
} // namespace Tolo
