#include "MapCommands.h"

#include "HarnessApp.h"
#include "HarnessPlatform.h"
#include "IntroCommands.h"

#include "game/screens/BuildingButton.h"
#include "game/screens/MapDialog.h"
#include "game/screens/MapScreen.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"

#include <climits>

namespace Tolo {
namespace Harness {

namespace {

WinEvent MouseEvent(WinEventType type, int x, int y) {
    WinEvent event;
    event.mType = type;
    event.mX = x;
    event.mY = y;
    return event;
}

bool IsMapForm(const ScriptArgs& args, const char* word) { return args.Count() >= 1 && args.mTokens[0] == word; }

} // namespace

bool CheckShowScreen(const ScriptArgs& args, std::string* error) {
    if (!IsMapForm(args, "map"))
        return CheckShow(args, error) || (*error = "show takes intro, or map and an appear index from -1 to 8", false);
    int appear = 0;
    if (args.Count() == 1 || (args.Count() == 2 && ParseScriptInt(args.mTokens[1], -1, 8, &appear)))
        return true;
    *error = "show map takes an appear index from -1 to 8, or nothing";
    return false;
}

Outcome RunShowScreen(HarnessApp& app, const ScriptArgs& args) {
    if (!IsMapForm(args, "map"))
        return RunShow(app, args);
    if (app.GetCurProfile() == nullptr)
        return Fail("there is no player");
    // The map's dialog is skinned; without a skin it could not be built.
    if (DialogSkin::mDefSkin == nullptr)
        return Fail("the map needs the dialog skin, which is installed at the end of loading");
    int appear = -1;
    if (args.Count() == 2)
        ParseScriptInt(args.mTokens[1], -1, 8, &appear);
    app.mMapAppearIndex = appear;
    app.DoShowMapScreen();
    return Outcome();
}

bool CheckSetValue(const ScriptArgs& args, std::string* error) {
    if (!IsMapForm(args, "map.frame"))
        return CheckSet(args, error) || (*error = "set takes profile.playLevel N or map.frame N", false);
    int frame = 0;
    if (args.Count() == 2 && ParseScriptInt(args.mTokens[1], 0, INT_MAX, &frame))
        return true;
    *error = "set map.frame takes a frame of 0 or more";
    return false;
}

Outcome RunSetValue(HarnessApp& app, const ScriptArgs& args) {
    if (!IsMapForm(args, "map.frame"))
        return RunSet(app, args);
    MapScreen* map = app.mMapScreen.get();
    if (map == nullptr)
        return Fail("the map is not shown");
    ParseScriptInt(args.mTokens[1], 0, INT_MAX, &map->mFrame);
    map->MarkDirty();
    return Outcome();
}

bool CheckClickPoint(const ScriptArgs& args, std::string* error) {
    int point = 0;
    if (args.Count() == 1 && ParseScriptInt(args.mTokens[0], 0, MapScreen::kNumMapPoints - 1, &point))
        return true;
    *error = "click-point takes a pip from 0 to " + std::to_string(MapScreen::kNumMapPoints - 1);
    return false;
}

Outcome RunClickPoint(HarnessApp& app, const ScriptArgs& args) {
    MapScreen* map = app.mMapScreen.get();
    if (map == nullptr)
        return Fail("the map is not shown");
    int index = 0;
    ParseScriptInt(args.mTokens[0], 0, MapScreen::kNumMapPoints - 1, &index);
    if (index >= static_cast<int>(map->mMapPoints.size()))
        return Fail("the map has no pip " + args.mTokens[0]);
    const MapScreen::MapPoint& point = map->mMapPoints[static_cast<size_t>(index)];
    const int x = map->mX + point.mX;
    const int y = map->mY + point.mY;
    std::string error;
    if (!CheckInWindow(app, x, y, &error))
        return Fail("pip " + args.mTokens[0] + ": " + error);
    app.GetPlatform().Send({MouseEvent(WINEVENT_MOUSEMOVE, x, y), MouseEvent(WINEVENT_LBUTTONDOWN, x, y),
                            MouseEvent(WINEVENT_LBUTTONUP, x, y)});
    return Outcome();
}

Json DumpMap(HarnessApp& app) {
    MapScreen* map = app.mMapScreen.get();
    if (map == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("points", static_cast<int>(map->mMapPoints.size()));
    int active = 0;
    for (const MapScreen::MapPoint& point : map->mMapPoints)
        active += point.mActive ? 1 : 0;
    json.Set("active", active);
    json.Set("selected", map->mCurMapPoint != nullptr
                             ? static_cast<int>(map->mCurMapPoint - map->mMapPoints.data())
                             : -1);
    Json buttons = Json::MakeArray();
    for (int i = 0; i < MapScreen::kNumBuildingButtons; ++i) {
        if (map->mBuildingButtons[i] != nullptr && map->mBuildingButtons[i]->mVisible)
            buttons.Push(Json(i));
    }
    json.Set("buttons", std::move(buttons));
    json.Set("activeStage", map->mActiveStage);
    Json appear = Json::MakeObject();
    appear.Set("stage", map->mAppearStage);
    appear.Set("countdown", map->mAppearCountdown);
    json.Set("appear", std::move(appear));
    json.Set("frame", map->mFrame);
    MapDialog* dialog = map->mMapDialog;
    const bool shown = dialog != nullptr && app.GetDialog(MapDialog::kDialogId) == dialog;
    json.Set("dialogVisible", shown && dialog->mVisible);
    json.Set("playButton", shown && dialog->mPlayButton->mVisible);
    json.Set("replayButton", shown && dialog->mReplayButton->mVisible);
    return json;
}

} // namespace Harness
} // namespace Tolo
