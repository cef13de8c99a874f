// "data flash", "data powerup", "data tray" and "data robot-cel": an item's error flash and
// power-up timers, the treat tray and the robot's direction, each run through the game's items.
#include "DataCommandRows.h"
#include "Script.h"

#include "app/ToloAppBase.h"
#include "app/platform/ScriptedPlatform.h"
#include "core/ToloCommon.h"
#include "game/items/Item.h"
#include "game/items/RobotItem.h"
#include "game/items/SamplerItem.h"
#include "resources/ResourceCatalogue.h"
#include "resources/ResourceManager.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace Tolo {
namespace Harness {

namespace {

constexpr int kFlashTicks = 100;
constexpr int kMaxTicks = 1000000;

// The value after a flag at args[i], read as an integer in the range; false with the error.
bool TakeInt(const std::vector<std::string>& args, size_t* i, int low, int high, int* value, std::string* error) {
    const std::string& flag = args[*i];
    if (*i + 1 >= args.size() || !ParseScriptInt(args[*i + 1], low, high, value)) {
        *error = flag + " takes a number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    ++*i;
    return true;
}

bool Unknown(const std::string& arg, std::string* error, int* status) {
    *error = "unknown argument '" + arg + "'";
    *status = kDataBadArguments;
    return false;
}

} // namespace

// Runs of the red outline over the 100 ticks after DoErrorFlash: [[on, ticks], ...].
bool RunFlash(const DataRequest& request, Json* out, std::string* error, int* status) {
    if (!request.mArgs.empty())
        return Unknown(request.mArgs[0], error, status);
    Item item(BottomBun);
    item.DoErrorFlash();
    *out = Json::MakeArray();
    bool outline = false;
    int length = 0;
    for (int t = 0; t < kFlashTicks; ++t) {
        item.Update();
        if (length > 0 && item.mErrorOutline != outline) {
            Json run = Json::MakeArray();
            run.Push(outline);
            run.Push(length);
            out->Push(std::move(run));
            length = 0;
        }
        outline = item.mErrorOutline;
        ++length;
    }
    Json run = Json::MakeArray();
    run.Push(outline);
    run.Push(length);
    out->Push(std::move(run));
    return true;
}

// --add P:T starts power-up P for T ticks (in order), then --ticks N updates: the six timers
// and the number running.
bool RunPowerup(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    Item item(BottomBun);
    int ticks = 0;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--ticks") {
            if (!TakeInt(args, &i, 0, kMaxTicks, &ticks, error))
                return false;
        } else if (args[i] == "--add" && i + 1 < args.size()) {
            const std::string& pair = args[++i];
            const size_t colon = pair.find(':');
            int type = 0;
            int time = 0;
            if (colon == std::string::npos || !ParseScriptInt(pair.substr(0, colon), 0, Powerup_Count - 1, &type) ||
                !ParseScriptInt(pair.substr(colon + 1), INT_MIN, INT_MAX, &time)) {
                *error = "--add takes P:T with a power-up P from 0 to 5 and ticks T, not '" + pair + "'";
                return false;
            }
            item.AddPowerup(static_cast<PowerupType>(type), time);
        } else {
            return Unknown(args[i], error, status);
        }
    }
    for (int t = 0; t < ticks; ++t)
        item.Update();
    Json timers = Json::MakeArray();
    for (int time : item.mPowerupTime)
        timers.Push(time);
    *out = Json::MakeObject();
    out->Set("timers", std::move(timers));
    out->Set("running", item.mNumPowerups);
    return true;
}

// A tray without a board: --items N treats put on it, --inc N more added, --fly N treats
// flying in, then --ticks N updates.
bool RunTray(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    SamplerItem tray(nullptr);
    int items = 0;
    int inc = 0;
    int fly = 0;
    int ticks = 0;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        bool read = false;
        if (args[i] == "--items")
            read = TakeInt(args, &i, 0, SamplerItem::kMaxItems, &items, error);
        else if (args[i] == "--inc")
            read = TakeInt(args, &i, 0, INT_MAX / 2, &inc, error);
        else if (args[i] == "--fly")
            read = TakeInt(args, &i, 0, INT_MAX / 2, &fly, error);
        else if (args[i] == "--ticks")
            read = TakeInt(args, &i, 0, kMaxTicks, &ticks, error);
        else
            return Unknown(args[i], error, status);
        if (!read)
            return false;
    }
    tray.IncNumItems(items);
    if (inc != 0)
        tray.IncNumItems(inc);
    if (fly != 0)
        tray.DoTreatFly(ToloVector2(0.0f, 0.0f), fly);
    for (int t = 0; t < ticks; ++t)
        tray.Update();
    *out = Json::MakeObject();
    out->Set("items", tray.mNumItems);
    out->Set("sparkle", tray.mSparkle);
    out->Set("lastAdded", tray.mLastAdded);
    return true;
}

namespace {
Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }
} // namespace

// The cel of the resource folder's robot strip that each --angle A (radians) chooses.
bool RunRobotCel(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::vector<float> angles;
    const std::vector<std::string>& args = request.mArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        char* end = nullptr;
        if (args[i] != "--angle" || i + 1 >= args.size())
            return Unknown(args[i], error, status);
        const std::string& text = args[++i];
        const float angle = std::strtof(text.c_str(), &end);
        if (text.empty() || *end != '\0') {
            *error = "--angle takes an angle in radians, not '" + text + "'";
            *status = kDataBadArguments;
            return false;
        }
        angles.push_back(angle);
    }
    // The strip comes from the resource folder the way the game loads it.
    ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
    auto app = std::make_unique<ToloAppBase>();
    ResourceManager* manager = app->mResourceManager;
    const bool loaded = manager->ParseResourcesFile("properties/resources.xml") &&
                        LoadImageById(manager, IMAGE_FRITTOBOT_ROTATE_ID) != nullptr;
    if (loaded) {
        *out = Json::MakeArray();
        RobotItem robot;
        for (float angle : angles) {
            robot.SetRotationAng(angle);
            out->Push(robot.mRotationCel);
        }
    } else {
        *error = manager->GetErrorText();
        *status = kDataReadFailed;
    }
    manager->DeleteResources("");
    app->CleanSharedImages();
    app.reset();
    ToloAppBase::SetPlatformFactory(nullptr);
    return loaded;
}

} // namespace Harness
} // namespace Tolo
