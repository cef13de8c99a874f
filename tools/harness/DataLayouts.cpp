// "data machine": a kitchen machine as its builder makes it, with its pictures named by
// their resources; "data layout": a kitchen layout file read onto a board as a level would
// read it, with every station element where it ended up and what the board was given.
#include "BoardWorld.h"
#include "DataCommandRows.h"
#include "ItemTypeNames.h"
#include "Script.h"

#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/BubbleSystem.h"
#include "game/items/ImageInfo.h"
#include "game/items/ItemTypes.h"
#include "game/items/MachineTypeLabels.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/Station.h"
#include "game/kitchen/TipMeter.h"
#include "game/kitchen/Toaster.h"
#include "game/kitchen/TreatStation.h"
#include "game/levels/LayoutParser.h"
#include "game/levels/StationBuilders.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <climits>
#include <memory>
#include <utility>

namespace Tolo {
namespace Harness {

namespace {

// Null when the board has no such station, so optional parts such as the robot or tray come out as
// null.
Json Position(const Station* station) {
    if (station == nullptr)
        return Json();
    Json position = Json::MakeArray();
    position.Push(station->mX);
    position.Push(station->mY);
    return position;
}

// A sound setting points at the global of its sound: named by that global's resource.
Json SoundJson(const int* sound) {
    if (sound == nullptr)
        return Json();
    // A linear search over every resource id, comparing the setting's pointer with each global's
    // address; the first match names it.
    for (int id = 0; id < RESOURCE_ID_MAX; ++id)
        if (gResources[id] == sound)
            return Json(GetStringIdById(id));
    // "?" tells a pointer to no resource global apart from null, which means no sound.
    return Json("?");
}

Json ImageName(Image* image) {
    if (image == nullptr)
        return Json();
    // GetIdByImage gives RESOURCE_ID_MAX, one past the last id, for an image it cannot find, shown
    // as "?".
    const int id = GetIdByImage(image);
    if (id == RESOURCE_ID_MAX)
        return Json("?");
    return Json(GetStringIdById(id));
}

Json PictureJson(const char* setting, const ImageInfo& info) {
    Json picture = Json::MakeObject();
    picture.Set("setting", setting);
    picture.Set("resource", ImageName(info.mImage));
    picture.Set("x", info.mX);
    picture.Set("y", info.mY);
    picture.Set("cels", info.mNumCels);
    Json loop;
    // Only mLoopStart is checked; when it is kNoLoop the loop is null and mLoopEnd is not shown.
    if (info.mLoopStart != ImageInfo::kNoLoop) {
        loop = Json::MakeArray();
        loop.Push(info.mLoopStart);
        loop.Push(info.mLoopEnd);
    }
    picture.Set("loop", std::move(loop));
    picture.Set("flag", info.mShowIdle);
    picture.Set("speed", info.mSpeed);
    return picture;
}

// Each source in mRuleOrder lands in exactly one of four lists, tested in this priority: complex
// base, then ingredient, then plain result, then rest-only; a source with mComplexBase set goes to
// baseCheck even if it also names an ingredient.
Json MachineJson(const FillingStation& machine) {
    Json rules = Json::MakeArray();
    Json ingredients = Json::MakeArray();
    Json baseCheck = Json::MakeArray();
    // The types that may only rest here, each limited to dishes on its bases.
    Json rest = Json::MakeArray();
    Json times = Json::MakeObject();
    for (ItemType source : machine.mRuleOrder) {
        // at() throws for a type missing from the map, so every type in mRuleOrder needs a
        // FillInfo.
        const FillingStation::FillInfo& info = machine.mFillInfoMap.at(source);
        if (info.mComplexBase)
            baseCheck.Push(TypeJson(source));
        else if (info.mIngredientType != ItemType_None)
            ingredients.Push(Json(TypeText(source) + "+" + TypeText(info.mIngredientType)));
        else if (!info.mRestOnly)
            rules.Push(Json(TypeText(source) + ">" + TypeText(info.mResultType)));
        else {
            Json entry = Json::MakeObject();
            entry.Set("type", TypeJson(source));
            Json bases = Json::MakeArray();
            for (ItemType base : info.mBaseTypes)
                bases.Push(TypeJson(base));
            entry.Set("bases", std::move(bases));
            rest.Push(std::move(entry));
        }
        // Zero times are left out, so ruleTimes lists only the sources with a non-zero time beside
        // the fillTime default.
        if (info.mFillTime != 0)
            times.Set(TypeText(source), info.mFillTime);
    }
    Json sounds = Json::MakeObject();
    sounds.Set("fill", SoundJson(machine.mFillSound));
    sounds.Set("done", SoundJson(machine.mDoneSound));
    sounds.Set("drop", SoundJson(machine.mDropSound));
    sounds.Set("fillStart", machine.mFillSoundStart);
    sounds.Set("loop", machine.mFillSoundLoop);
    sounds.Set("doneLead", machine.mDoneSoundLead);

    Json pictures = Json::MakeArray();
    // Pointers to the members themselves, so an empty SmartPtr is skipped below; these follow the
    // static and front pictures in this fixed order.
    const std::pair<const char*, const SmartPtr<ImageInfo>*> single[] = {
        {"shadow", &machine.mShadowImage},     {"stream", &machine.mStreamImage},
        {"knob", &machine.mKnobImage},         {"platform", &machine.mPlatformImage},
        {"light", &machine.mPlatformLightImage},
    };
    for (const SmartPtr<ImageInfo>& info : machine.mStaticImages)
        pictures.Push(PictureJson("static", *info));
    for (const SmartPtr<ImageInfo>& info : machine.mForegroundImages)
        pictures.Push(PictureJson("front", *info));
    for (const auto& entry : single)
        if (*entry.second)
            pictures.Push(PictureJson(entry.first, **entry.second));

    Json bubbles;
    // Without a bubble system, bubbles stays null.
    if (machine.mBubbles) {
        const BubbleSystem& system = *machine.mBubbles;
        bubbles = Json::MakeObject();
        Json area = Json::MakeArray();
        for (int value : {system.mX, system.mY, system.mWidth, system.mHeight})
            area.Push(value);
        bubbles.Set("area", std::move(area));
        bubbles.Set("small", system.mTargetSmall);
        bubbles.Set("large", system.mTargetLarge);
        bubbles.Set("rise", system.mRiseSpeed);
        bubbles.Set("riseVariance", system.mRiseVariance);
        bubbles.Set("shade", system.mShadeBase);
        bubbles.Set("shadeRange", system.mShadeRange);
    }

    Json out = Json::MakeObject();
    out.Set("rules", std::move(rules));
    out.Set("ingredients", std::move(ingredients));
    out.Set("baseCheck", std::move(baseCheck));
    out.Set("rest", std::move(rest));
    out.Set("fillTime", machine.mDefFillTime);
    out.Set("ruleTimes", std::move(times));
    out.Set("sounds", std::move(sounds));
    out.Set("shadowIsShadow", machine.mShadowIsShadow);
    out.Set("pictures", std::move(pictures));
    out.Set("splat", ImageName(machine.mSplatImage));
    out.Set("streamClipped", machine.mStreamClipped);
    // The fade start is shown only when mAddAtDrop is set; otherwise null whatever mFadeStart
    // holds.
    out.Set("fade", machine.mAddAtDrop ? Json(machine.mFadeStart) : Json());
    out.Set("bubbles", std::move(bubbles));
    return out;
}

} // namespace

bool RunMachine(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    if (request.mArgs.size() != 1) {
        *error = "one machine type, not " + std::to_string(request.mArgs.size()) + " arguments";
        return false;
    }
    const std::string& arg = request.mArgs[0];
    int type = GetMachineTypeByLabel(arg);
    // MachineNone means no label matched; the number is then any int, not checked against the
    // machine types, and a null station from CreateMachine is reported as a null station.
    if (type == MachineNone && !ParseScriptInt(arg, INT_MIN, INT_MAX, &type)) {
        *error = "a machine is a label or a number, not '" + arg + "'";
        return false;
    }

    // Level resources are loaded before CreateMachine and unloaded only after the station is
    // released at the end; a load failure returns before any station exists.
    BoardWorld world;
    if (!world.LoadLevelResources(error, status))
        return false;
    SmartPtr<Station> station = CreateMachine(static_cast<MachineType>(type));

    *out = Json::MakeObject();
    out->Set("type", type);
    const char* label = GetMachineTypeLabel(type);
    // Null for a missing or empty label.
    out->Set("label", (label != nullptr && *label != '\0') ? Json(label) : Json());
    if (!station) {
        out->Set("station", Json());
    } else {
        Json design = Json::MakeArray();
        design.Push(station->mOldPosX);
        design.Push(station->mOldPosY);
        // The Toaster branch below runs only when the station is not a FillingStation.
        out->Set("station", dynamic_cast<const FillingStation*>(station.get()) != nullptr ? "filling" : "plain");
        out->Set("design", std::move(design));
        if (const auto* machine = dynamic_cast<const FillingStation*>(station.get())) {
            Json details = MachineJson(*machine);
            // Copies MachineJson's keys to the top level; MachineJson sets all thirteen, so Find
            // never gives null here.
            for (const char* key : {"rules", "ingredients", "baseCheck", "rest", "fillTime", "ruleTimes", "sounds",
                                    "shadowIsShadow", "pictures", "splat", "streamClipped", "fade", "bubbles"})
                out->Set(key, *details.Find(key));
        } else if (dynamic_cast<const Toaster*>(station.get()) != nullptr) {
            // The toaster's rules are its own code: what each type it takes comes out as.
            Json rules = Json::MakeArray();
            // Every item type is tried; those GetNewType maps to ItemType_None are left out.
            for (int source = 0; source < ItemType_Count; ++source) {
                const ItemType result = Toaster::GetNewType(static_cast<ItemType>(source));
                if (result != ItemType_None)
                    rules.Push(Json(TypeText(static_cast<ItemType>(source)) + ">" + TypeText(result)));
            }
            out->Set("rules", std::move(rules));
        }
    }
    // Released before UnloadLevelResources so no station outlives the resources it was built with.
    station = SmartPtr<Station>();
    world.UnloadLevelResources();
    return true;
}

bool RunLayout(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::string file;
    std::string activeId;
    const std::vector<std::string>& args = request.mArgs;
    // "--active ID" may come anywhere and the first word without "--" is the file; a second file,
    // any other "--" word or a trailing "--active" with no id is an error. Example: "k.xml
    // --active A" gives file k.xml and id A.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--active" && i + 1 < args.size())
            activeId = args[++i];
        else if (file.empty() && args[i].rfind("--", 0) != 0)
            file = request.FilePath(args[i]);
        else {
            *error = "unexpected argument '" + args[i] + "'";
            return false;
        }
    }
    if (file.empty()) {
        *error = "a layout file is needed";
        return false;
    }

    BoardWorld world;
    Board* board = world.GetBoard();
    const LayoutParser* parser = world.ReadLayout(file, activeId, error);
    // ReadLayout fills in the error itself; only the status is set here.
    if (parser == nullptr) {
        *status = kDataReadFailed;
        return false;
    }

    Json placed = Json::MakeArray();
    // The elements as the parser placed them, with their active flags, beside the stations the
    // world's board holds after the read.
    for (const LayoutParser::PlacedStation& entry : parser->GetPlaced()) {
        Json station = Json::MakeObject();
        station.Set("id", entry.mId);
        station.Set("x", entry.mX);
        station.Set("y", entry.mY);
        station.Set("active", entry.mActive);
        placed.Push(std::move(station));
    }
    Json stations = world.StationsJson(
        [](Station* station, Json* entry) { entry->Set("machine", static_cast<int>(station->mMachineType)); });
    Json belt;
    // Null without a belt; with one, the robot is still null when the board has no FrittoTron.
    if (board->mBelt) {
        belt = Json::MakeObject();
        belt.Set("points", board->mBelt->mPath.GetNumPoints());
        belt.Set("robot", Position(board->mFrittoTron.get()));
    }

    *out = Json::MakeObject();
    out->Set("placed", std::move(placed));
    out->Set("stations", std::move(stations));
    out->Set("belt", std::move(belt));
    // Each null when the board lacks that part.
    out->Set("tipMeter", Position(board->mTipMeter.get()));
    out->Set("tray", Position(board->mTreatStation.get()));
    return true;
}

} // namespace Harness
} // namespace Tolo
