// "data export MAKER": one maker of the example-dish pictures run in the resource folder as
// the game's debug key would run it; prints the pictures it wrote into "samplepics".
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "HarnessSound.h"
#include "Json.h"
#include "app/platform/ScriptedPlatform.h"
#include "game/app/MyApp.h"
#include "game/levels/ItemImageExport.h"
#include "game/levels/LevelParser.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace Tolo {
namespace Harness {

namespace {

// Set as the platform factory just before the MyApp is made, so the app built in RunExport runs on
// a ScriptedPlatform.
Platform* MakeExportPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// The exact, case-sensitive name the command's one argument must match, and the function that
// writes that set of pictures.
struct Maker {
    const char* mName; // the pictures' name
    void (*mRun)();
};

// The whole table is scanned and the last match wins; the names here are all distinct, so each
// picks exactly one maker.
const Maker kMakers[] = {
    {"Donut", &DebugCreateDonutImages},
    {"Cake", &DebugCreateDessertImages},
    {"Pancake", &DebugCreatePancakePlateImages},
    {"Breakfast", &DebugCreateBreakfastPlateImages},
    {"Toast", &DebugCreateToastImages},
    {"Waffle", &DebugCreatePancakeWaffleImages},
    {"Drink", &DebugCreateDrinkImages},
    {"Cereal", &DebugCreateCerealImages},
    {"BreakSan", &DebugCreateBreakfastSandwiches},
    {"Salad", &DebugCreateSaladImages},
    {"Soup", &DebugCreateSoupImages},
    {"Potato", &DebugCreatePotatoItemImages},
    {"Pizza", &DebugCreatePizzaImages},
    {"Pasta", &DebugCreatePastaItemImages},
    {"Dinner", &DebugCreateDinnerItemImages},
    {"SnackPack", &DebugCreateSnackImages},
    {"Sandwich", &DebugCreateSandwichImages},
    {"gradient", &DebugCreateGradient},
};

namespace fs = std::filesystem;

// The pictures of the folder, with when each was last written.
std::set<std::pair<std::string, fs::file_time_type>> Pictures() {
    // Name and write time together: a picture the maker rewrites under a name already present gets
    // a new time, so it still counts as written.
    std::set<std::pair<std::string, fs::file_time_type>> pictures;
    // The error code keeps the iteration from throwing; a missing or unreadable folder gives an
    // empty set, and a failed time read leaves its own value.
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(kSamplePicsFolder, failure))
        pictures.insert({entry.path().filename().string(), entry.last_write_time(failure)});
    return pictures;
}

} // namespace

// Status starts as bad arguments, so the two early returns need not set it; any argument count but
// one fails before anything is loaded.
bool RunExport(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    if (request.mArgs.size() != 1) {
        *error = "one maker, not " + std::to_string(request.mArgs.size()) + " arguments";
        return false;
    }
    const Maker* maker = nullptr;
    for (const Maker& candidate : kMakers)
        if (request.mArgs[0] == candidate.mName)
            maker = &candidate;
    if (maker == nullptr) {
        *error = "no maker '" + request.mArgs[0] + "'";
        return false;
    }

    // The factory must be in place before MyApp is constructed; AppEnd, declared after app, is
    // destroyed before it, so the factory is cleared on every return, the failures included.
    ToloAppBase::SetPlatformFactory(&MakeExportPlatform);
    auto app = std::make_unique<MyApp>();
    struct AppEnd {
        ~AppEnd() { ToloAppBase::SetPlatformFactory(nullptr); }
    } appEnd;
    // The harness sound manager replaces the app's before the catalogue and resources below are
    // loaded.
    app->mSoundManager = new HarnessSoundManager();
    CatalogueWorld data;
    if (!data.Load(error, status))
        return false;
    // The sandwich and snack pictures come from the application's own dish definitions.
    if (!app->mComplexItemParser->Parse("levels/ComplexItems.xml")) {
        *error = app->mComplexItemParser->GetError();
        *status = kDataReadFailed;
        return false;
    }
    // Three steps in this order: read the resource list, load the LoadingThread group, extract it;
    // the chain stops at the first failure, whose text GetErrorText gives.
    ResourceManager* manager = app->mResourceManager;
    if (!manager->ParseResourcesFile("properties/resources.xml") || !manager->LoadResources("LoadingThread") ||
        !ExtractLoadingThreadResources(manager)) {
        *error = manager->GetErrorText();
        *status = kDataReadFailed;
        return false;
    }

    // Only entries absent from this snapshot are reported: a file left untouched keeps both name
    // and time and is dropped.
    const auto before = Pictures();
    maker->mRun();
    std::vector<std::string> written;
    for (const auto& picture : Pictures())
        if (before.count(picture) == 0)
            written.push_back(picture.first);
    std::sort(written.begin(), written.end());

    *out = Json::MakeObject();
    out->Set("maker", maker->mName);
    out->Set("folder", kSamplePicsFolder);
    Json files = Json::MakeArray();
    for (const std::string& file : written)
        files.Push(file);
    out->Set("files", std::move(files));
    // These run only on success, before the app's unique_ptr destroys MyApp on return.
    manager->DeleteResources("");
    app->CleanSharedImages();
    return true;
}

} // namespace Harness
} // namespace Tolo
