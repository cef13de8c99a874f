/*
 * Checks and runs the script's map lines ("show map", "set map.frame", "set map.dialog",
 * "click-point") and builds the map's part of the dump. Each Check validates the tokens first, and
 * its Run reads them again without testing the parse result, so a Run relies on its Check having
 * passed. Forms whose first token is not a map word are handed on to the intro's CheckShow/RunShow
 * and CheckSet/RunSet. Clicks go through the platform as a move, a press and a release at one
 * point. DumpMap reads MapScreen and MapDialog fields directly and returns null Json while no map
 * is shown.
 */
#include "MapCommands.h"

#include "HarnessApp.h"
#include "HarnessPlatform.h"
#include "IntroCommands.h"

#include "game/app/BubbleText.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/BuildingButton.h"
#include "game/screens/MapDialog.h"
#include "game/screens/MapScreen.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"

#include <climits>
#include <cstring>
#include <string>

namespace Tolo {
namespace Harness {

namespace {

// Sets only the type and position; the same three-event sequence is built from it for every click.
WinEvent MouseEvent(WinEventType type, int x, int y) {
    WinEvent event;
    event.mType = type;
    event.mX = x;
    event.mY = y;
    return event;
}

// An empty argument list never matches, so it falls through to the intro's own check and its
// error.
bool IsMapForm(const ScriptArgs& args, const char* word) { return args.Count() >= 1 && args.mTokens[0] == word; }

} // namespace

bool CheckShowScreen(const ScriptArgs& args, std::string* error) {
    // When CheckShow fails, its message is replaced by one naming every form; the comma expression
    // yields false.
    if (!IsMapForm(args, "map"))
        return CheckShow(args, error) || (*error = "show takes intro, or map and an appear index from -1 to 8", false);
    int appear = 0;
    // A bare "show map" passes, and so does one index in -1..8: "show map 3" passes, "show map 9"
    // fails.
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
    // -1 stays when no index is given; a given token has already passed CheckShowScreen, so its
    // parse is not tested here.
    int appear = -1;
    if (args.Count() == 2)
        ParseScriptInt(args.mTokens[1], -1, 8, &appear);
    // The index is stored on the app before DoShowMapScreen is called.
    app.mMapAppearIndex = appear;
    app.DoShowMapScreen();
    return Outcome();
}

bool CheckSetValue(const ScriptArgs& args, std::string* error) {
    if (IsMapForm(args, "map.dialog")) {
        int value = 0;
        // Both tokens are parsed into one variable because only their validity matters here;
        // RunSetValue parses them again into x and y.
        if (args.Count() == 3 && ParseScriptInt(args.mTokens[1], -10000, 10000, &value) &&
            ParseScriptInt(args.mTokens[2], -10000, 10000, &value))
            return true;
        *error = "set map.dialog takes the dialog's X and Y";
        return false;
    }
    if (!IsMapForm(args, "map.frame"))
        return CheckSet(args, error) ||
               (*error = "set takes profile.playLevel N, map.frame N or map.dialog X Y", false);
    int frame = 0;
    // Any frame from 0 to INT_MAX passes; negative frames fail.
    if (args.Count() == 2 && ParseScriptInt(args.mTokens[1], 0, INT_MAX, &frame))
        return true;
    *error = "set map.frame takes a frame of 0 or more";
    return false;
}

Outcome RunSetValue(HarnessApp& app, const ScriptArgs& args) {
    if (!IsMapForm(args, "map.frame") && !IsMapForm(args, "map.dialog"))
        return RunSet(app, args);
    // Both map forms need a map screen, so this test comes before either form is handled.
    MapScreen* map = app.mMapScreen.get();
    if (map == nullptr)
        return Fail("the map is not shown");
    if (IsMapForm(args, "map.dialog")) {
        // Moves the dialog as the map would; the next selection places it again.
        MapDialog* dialog = map->mMapDialog;
        if (dialog == nullptr)
            return Fail("the map has no dialog");
        int x = 0;
        int y = 0;
        ParseScriptInt(args.mTokens[1], -10000, 10000, &x);
        ParseScriptInt(args.mTokens[2], -10000, 10000, &y);
        // Only the position changes; the current width and height are passed back unchanged.
        dialog->Resize(x, y, dialog->mWidth, dialog->mHeight);
        return Outcome();
    }
    // Parses straight into the map's frame counter; MarkDirty then has the change drawn.
    ParseScriptInt(args.mTokens[1], 0, INT_MAX, &map->mFrame);
    map->MarkDirty();
    return Outcome();
}

bool CheckClickPoint(const ScriptArgs& args, std::string* error) {
    int point = 0;
    // The check allows any pip up to the compile-time maximum; whether this map has that many is
    // only known at run time.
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
    // The map may hold fewer points than kNumMapPoints, so an index the check accepted can still
    // fail here.
    if (index >= static_cast<int>(map->mMapPoints.size()))
        return Fail("the map has no pip " + args.mTokens[0]);
    const MapScreen::MapPoint& point = map->mMapPoints[static_cast<size_t>(index)];
    // Pip positions are relative to the map, so the map's origin is added: a map at (10, 20) with
    // a pip at (100, 50) is clicked at (110, 70).
    const int x = map->mX + point.mX;
    const int y = map->mY + point.mY;
    std::string error;
    if (!CheckInWindow(app, x, y, &error))
        return Fail("pip " + args.mTokens[0] + ": " + error);
    // The pointer is moved onto the pip before pressing and releasing there, the order a real
    // mouse would produce.
    app.GetPlatform().Send({MouseEvent(WINEVENT_MOUSEMOVE, x, y), MouseEvent(WINEVENT_LBUTTONDOWN, x, y),
                            MouseEvent(WINEVENT_LBUTTONUP, x, y)});
    return Outcome();
}

namespace {

// The rectangle as [x, y, width, height].
Json RectJson(const TRect<int>& rect) {
    Json json = Json::MakeArray();
    for (int value : {rect.mX, rect.mY, rect.mWidth, rect.mHeight})
        json.Push(Json(value));
    return json;
}

// The resource id of a picture ("" when no id names it).
std::string PictureId(Image* picture) {
    // Scans every resource id and keeps the first whose name starts with "IMAGE_" and whose loaded
    // image is this very pointer; a null picture skips the loop.
    for (int id = 0; picture != nullptr && id < RESOURCE_ID_MAX; ++id) {
        const char* name = GetStringIdById(id);
        if (name != nullptr && std::strncmp(name, "IMAGE_", 6) == 0 && GetImageById(id) == picture)
            return name;
    }
    return "";
}

} // namespace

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
    // The index comes from pointer distance into mMapPoints: a selection at &mMapPoints[2] gives
    // 2; no selection gives -1.
    json.Set("selected", map->mCurMapPoint != nullptr
                             ? static_cast<int>(map->mCurMapPoint - map->mMapPoints.data())
                             : -1);
    Json buttons = Json::MakeArray();
    // Only visible buttons are listed here, by index; "buildings" below has an entry for every
    // index, with a null rect where there is no button.
    for (int i = 0; i < MapScreen::kNumBuildingButtons; ++i) {
        if (map->mBuildingButtons[i] != nullptr && map->mBuildingButtons[i]->mVisible)
            buttons.Push(Json(i));
    }
    json.Set("buttons", std::move(buttons));
    // Where things stand on the screen, for checks of what the dialog covers: each pip's
    // picture with its reached flag, each building's clickable rectangle, the menu button.
    Json pips = Json::MakeArray();
    for (const MapScreen::MapPoint& point : map->mMapPoints) {
        Json pip = Json::MakeObject();
        pip.Set("rect", RectJson(map->GetPipRect(point)));
        pip.Set("active", point.mActive);
        // A pip with no level reports stage 0.
        pip.Set("stage", point.mLevel != nullptr ? point.mLevel->mStage : 0);
        pips.Push(std::move(pip));
    }
    json.Set("pips", std::move(pips));
    Json buildings = Json::MakeArray();
    for (int i = 0; i < MapScreen::kNumBuildingButtons; ++i) {
        BuildingButton* button = map->mBuildingButtons[i];
        Json building = Json::MakeObject();
        building.Set("rect", button != nullptr ? RectJson(button->GetRect()) : Json());
        building.Set("visible", button != nullptr && button->mVisible);
        // The picture the building is drawn as, and where (none for the billboard).
        TPoint<int> at;
        const std::string picture = PictureId(map->GetBuildingPicture(i, &at));
        // "picture" and "pictureAt" are left out when no image id names the picture.
        if (!picture.empty()) {
            building.Set("picture", picture);
            Json place = Json::MakeArray();
            place.Push(Json(at.mX));
            place.Push(Json(at.mY));
            building.Set("pictureAt", std::move(place));
        }
        buildings.Push(std::move(building));
    }
    json.Set("buildings", std::move(buildings));
    json.Set("menu", map->mMenuButton != nullptr ? RectJson(map->mMenuButton->GetRect()) : Json());
    // Where the billboard wrote the player's total, rank and next rank in the last frame drawn.
    Json billboardText = Json::MakeArray();
    for (const TRect<int>& rect : map->mBillboardTextRects)
        billboardText.Push(RectJson(rect));
    json.Set("billboardText", std::move(billboardText));
    // The hint a hovered building shows, where it was last drawn (null while none is).
    json.Set("hint", map->mShowHintBubble && map->mHintBubble != nullptr ? RectJson(map->mHintBubble->GetRect())
                                                                         : Json());
    json.Set("activeStage", map->mActiveStage);
    Json appear = Json::MakeObject();
    appear.Set("stage", map->mAppearStage);
    appear.Set("countdown", map->mAppearCountdown);
    json.Set("appear", std::move(appear));
    json.Set("frame", map->mFrame);
    MapDialog* dialog = map->mMapDialog;
    // The dialog counts as shown only when the app's dialog under kDialogId is this same object;
    // "dialogRect" is still given whenever a dialog exists.
    const bool shown = dialog != nullptr && app.GetDialog(MapDialog::kDialogId) == dialog;
    json.Set("dialogVisible", shown && dialog->mVisible);
    // The short-circuit means the buttons are read only when the dialog is shown.
    json.Set("playButton", shown && dialog->mPlayButton->mVisible);
    json.Set("replayButton", shown && dialog->mReplayButton->mVisible);
    json.Set("dialogRect", dialog != nullptr ? RectJson(dialog->GetRect()) : Json());
    // The tail: its tip at the selected pip, then the two points on the oval.
    Json tail;
    // The tail stays null unless the dialog marks its triangle valid.
    if (dialog != nullptr && dialog->mTriangleValid) {
        tail = Json::MakeArray();
        for (const auto& point : dialog->mTriangle) {
            Json xy = Json::MakeArray();
            xy.Push(Json(point.mX));
            xy.Push(Json(point.mY));
            tail.Push(std::move(xy));
        }
    }
    json.Set("dialogTail", std::move(tail));
    return json;
}

} // namespace Harness
} // namespace Tolo
