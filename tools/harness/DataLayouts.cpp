// "data layout": a kitchen layout file read onto a board as a level would read it, with
// every station element where it ended up and what the board was given.
#include "DataCommandRows.h"

#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/FrittoTron.h"
#include "game/kitchen/Station.h"
#include "game/kitchen/TipMeter.h"
#include "game/kitchen/TreatStation.h"
#include "game/levels/LayoutParser.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <memory>

namespace Tolo {
namespace Harness {

namespace {

Platform* MakeScriptedPlatform(ToloAppBase* app) { return new ScriptedPlatform(app); }

// The game's application on the scripted platform with a player and an empty board, as the
// level set-up has them when it reads the layout.
class BoardWorld {
public:
    BoardWorld() {
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<MyApp>();
        // The board's menu button is a skin button; the counted default skin owns it.
        DialogSkin::mDefSkin = new DialogSkin();
        mApp->mProfileMgr->mCurProfile = new FrittoProfile();
        CommonInit();
        mBoard = std::make_unique<Board>(mApp.get());
    }
    ~BoardWorld() {
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
    }
    Board* GetBoard() const { return mBoard.get(); }

private:
    std::unique_ptr<MyApp> mApp;
    std::unique_ptr<Board> mBoard;
};

Json Position(const Station* station) {
    if (station == nullptr)
        return Json();
    Json position = Json::MakeArray();
    position.Push(station->mX);
    position.Push(station->mY);
    return position;
}

} // namespace

bool RunLayout(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    std::string file;
    std::string activeId;
    const std::vector<std::string>& args = request.mArgs;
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
    LayoutParser parser(board);
    if (!activeId.empty())
        parser.SetActiveId(activeId);
    if (!parser.Parse(file)) {
        *error = parser.GetError();
        *status = kDataReadFailed;
        return false;
    }

    Json placed = Json::MakeArray();
    for (const LayoutParser::PlacedStation& entry : parser.GetPlaced()) {
        Json station = Json::MakeObject();
        station.Set("id", entry.mId);
        station.Set("x", entry.mX);
        station.Set("y", entry.mY);
        station.Set("active", entry.mActive);
        placed.Push(std::move(station));
    }
    Json stations = Json::MakeArray();
    for (const SmartPtr<Station>& entry : board->mStations) {
        Json station = Json::MakeObject();
        station.Set("id", entry->mId);
        station.Set("x", entry->mX);
        station.Set("y", entry->mY);
        station.Set("machine", static_cast<int>(entry->mMachineType));
        stations.Push(std::move(station));
    }
    Json belt;
    if (board->mBelt) {
        belt = Json::MakeObject();
        belt.Set("points", board->mBelt->mPath.GetNumPoints());
        belt.Set("robot", Position(board->mFrittoTron.get()));
    }

    *out = Json::MakeObject();
    out->Set("placed", std::move(placed));
    out->Set("stations", std::move(stations));
    out->Set("belt", std::move(belt));
    out->Set("tipMeter", Position(board->mTipMeter.get()));
    out->Set("tray", Position(board->mTreatStation.get()));
    return true;
}

} // namespace Harness
} // namespace Tolo
