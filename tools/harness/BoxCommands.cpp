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

namespace {

constexpr int kSeenAge = 300;

// An order's size as the bubble shows it: its lines first, then the items they ask for.
std::pair<size_t, int> OrderSize(const Customer& customer) {
    int count = 0;
    for (const Customer::ItemInfo& line : customer.mItems)
        count += line.mNumNeeded;
    return {customer.mItems.size(), count};
}

} // namespace

namespace {

const char kServed[] = "served";

// Whether the arguments end with "served"; the count of the others.
bool EndsServed(const ScriptArgs& args, size_t* others) {
    const bool served = args.Count() > 0 && args.mTokens.back() == kServed;
    *others = args.Count() - (served ? 1 : 0);
    return served;
}

} // namespace

bool CheckFillSeats(const ScriptArgs& args, std::string* error) {
    int kind = 0;
    size_t others = 0;
    EndsServed(args, &others);
    if (others == 0 || (others == 1 && ParseScriptInt(args.mTokens[0], 0, 99, &kind)))
        return true;
    *error = "fill-seats takes nothing, or the customer kind the first seat takes when one comes, and then "
             "\"served\" to serve every line of each order but its last";
    return false;
}

Outcome RunFillSeats(HarnessApp& app, const ScriptArgs& args) {
    int firstKind = -1;
    size_t others = 0;
    const bool served = EndsServed(args, &others);
    if (others == 1)
        ParseScriptInt(args.mTokens[0], 0, 99, &firstKind);
    Board* board = app.mBoard;
    if (board == nullptr)
        return Fail("fill-seats: no level is shown");
    for (CustomerSlot& slot : board->mCustomerSlots) {
        if (slot.HasCustomer() || board->mCustomerQueue.empty())
            continue;
        // The first seat takes the kind asked for when the level brings one.
        const int kind = &slot == &board->mCustomerSlots.front() ? firstKind : -1;
        auto largest = std::max_element(board->mCustomerQueue.begin(), board->mCustomerQueue.end(),
                                        [kind](const SmartPtr<Customer>& a, const SmartPtr<Customer>& b) {
                                            return std::make_pair(a->mType == kind, OrderSize(*a)) <
                                                   std::make_pair(b->mType == kind, OrderSize(*b));
                                        });
        const SmartPtr<Customer> customer = *largest;
        board->mCustomerQueue.erase(largest);
        // Seated here without the queue's sliding: the seat is this one.
        customer->SetPos(slot.mSeatX, slot.mSeatY);
        slot.mCustomer = customer;
        board->AddCustomer(customer);
    }
    // As the customers stand once they have sat down, read their order and shown it whole.
    for (CustomerSlot& slot : board->mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer == nullptr)
            continue;
        customer->mWalkTimer = 0;
        customer->mAge = std::max(customer->mAge, kSeenAge);
        for (Customer::ItemInfo& line : customer->mItems)
            line.mShown = true;
        // Served lines draw grey under their check mark; the last stays open, so the order
        // is still shown.
        for (size_t i = 0; served && i + 1 < customer->mItems.size(); ++i)
            customer->mItems[i].mNumDelivered = customer->mItems[i].mNumNeeded;
        customer->ArrangeItems();
    }
    return Outcome();
}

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
