#include "BoxCommands.h"

#include "BoxRecorder.h"
#include "HarnessApp.h"
#include "StationDump.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/kitchen/FillingStation.h"
#include "game/levels/LevelSettings.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Tolo {
namespace Harness {

bool CheckBoxes(const ScriptArgs& args, std::string* error) {
    if (args.Count() == 1)
        return true;
    *error = "boxes takes one file name";
    return false;
}

Json RecordFrameBoxes(HarnessApp& app) {
    Json boxes = Json::MakeArray();
    WidgetManager* widgets = app.mWidgetManager;
    if (widgets == nullptr || widgets->mScreenImage == nullptr)
        return boxes;
    {
        // The whole frame as the widgets draw it, onto the screen.
        BoxRecorder recorder(widgets->mScreenImage, "frame", &boxes);
        Graphics g(widgets->mScreenImage);
        widgets->DrawWidgetsTo(&g);
    }
    Board* board = app.mBoard;
    if (board != nullptr && board->mParent != nullptr) {
        // A level's stations draw their still parts once, into the cached room picture: drawn
        // again here, apart, so that every part of a station is told.
        MemoryImage scratch;
        scratch.Create(board->mWidth, board->mHeight);
        BoxRecorder recorder(&scratch, "background", &boxes);
        Graphics g(&scratch);
        g.Translate(board->mX, board->mY);
        board->DrawBackgroundImage(&g, false);
    }
    return boxes;
}

Outcome RunBoxes(HarnessApp& app, const ScriptArgs& args) {
    const std::string path = app.ResolvePath(args.mTokens[0]);
    WidgetManager* widgets = app.mWidgetManager;
    if (widgets == nullptr || widgets->mScreenImage == nullptr)
        return Fail("boxes: no screen");
    Json boxes = RecordFrameBoxes(app);
    Board* board = app.mBoard;
    Json json = Json::MakeObject();
    json.Set("width", app.mWidth);
    json.Set("height", app.mHeight);
    if (board != nullptr && board->mParent != nullptr) {
        Json seats = Json::MakeArray();
        for (const CustomerSlot& slot : board->mCustomerSlots) {
            Json seat = Json::MakeObject();
            seat.Set("x", slot.mSeatX);
            seat.Set("y", slot.mSeatY);
            Customer* customer = slot.mCustomer.get();
            seat.Set("customerType", customer != nullptr ? Json(customer->mType) : Json());
            seats.Push(seat);
        }
        json.Set("seats", seats);
        // Each station's class and what a machine makes: what a lesson's words name is found
        // among them.
        Json stations = Json::MakeArray();
        for (const SmartPtr<Station>& station : board->mStations) {
            if (!station || dynamic_cast<Customer*>(station.get()) != nullptr)
                continue;
            Json entry = StationIdentity(station.get());
            stations.Push(std::move(entry));
        }
        json.Set("stations", stations);
        json.Set("level", board->mLevelSettings->mIndex + 1);
        // The room picture's file under images/diners: the checks read its parts beside it.
        json.Set("room", board->mLevelSettings->mRoomImage);
    }
    // The open dialogs' ids, oldest first: the checks tell which dialogs the frame shows.
    Json dialogs = Json::MakeArray();
    for (const Dialog* dialog : app.mDialogList)
        dialogs.Push(dialog->mId);
    json.Set("dialogs", dialogs);
    json.Set("boxes", boxes);
    std::ofstream out(path, std::ios::binary);
    out << json.ToText();
    out.close();
    if (!out)
        return Fail("could not write the boxes " + path);
    return Outcome();
}

} // namespace Harness
} // namespace Tolo
