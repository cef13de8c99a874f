/*
 * Reads the board back from what the frame actually drew, so the lesson walker can check a step's
 * words against it. DrawnParts reduces the recorded frame boxes to their visible rectangles, each
 * tagged with its innermost station or seat part. DrawnAt and ItemDrawnAt test points against that
 * list, and DrawnBoard uses it to report which stations, seats and items are seen. ErrorSoundSince
 * and GameHit read the sound log and the board's own hilite; DrawnParts records the boxes anew on
 * each call, and GameHit calls it itself.
 */
#include "LessonBoard.h"

#include "BoxCommands.h"
#include "HarnessApp.h"
#include "HarnessSound.h"
#include "StationDump.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/Toaster.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <cctype>

namespace Tolo {
namespace Harness {
namespace LessonWalk {

namespace {

// Reads a rectangle stored as a JSON array of four integers, in the order TRect's constructor
// takes them; false when the value is missing or has fewer than four elements.
bool ReadRect(const Json* json, TRect<int>* rect) {
    if (json == nullptr || json->At(3) == nullptr)
        return false;
    *rect = TRect<int>(static_cast<int>(json->At(0)->GetInteger()), static_cast<int>(json->At(1)->GetInteger()),
                       static_cast<int>(json->At(2)->GetInteger()), static_cast<int>(json->At(3)->GetInteger()));
    return true;
}

// The item's type name and, for a dish, those of what is on it.
void AddItemNames(Item* item, Json& names) {
    if (item == nullptr)
        return;
    // Depth first: a dish's own type comes before its parts, and a part that is itself a dish adds
    // its own parts in turn.
    names.Push(Json(std::string(GetItemTypeName(item->mType))));
    if (item->IsComplex())
        for (const SmartPtr<Item>& part : static_cast<ComplexItem*>(item)->mItems)
            AddItemNames(part.get(), names);
}

// Whether a machine holds something it is still making: words that say "while it fries"
// hold only then.
bool AtWork(Station* station) {
    // A filling machine is at work while it holds something not yet filled, and a toaster while
    // any slot holds something not done; every other station counts as idle.
    if (auto* machine = dynamic_cast<FillingStation*>(station))
        return machine->mHeldItem && !machine->IsFillComplete();
    if (auto* toaster = dynamic_cast<Toaster*>(station))
        for (int slot = 0; slot < Toaster::kSlots; ++slot)
            if (toaster->mSlotItem[slot] && !toaster->IsDone(slot))
                return true;
    return false;
}

} // namespace

std::vector<DrawnBox> DrawnParts(HarnessApp& app) {
    std::vector<DrawnBox> out;
    const Json boxes = RecordFrameBoxes(app);
    for (size_t i = 0; const Json* box = boxes.At(i); ++i) {
        TRect<int> seen, clip;
        // Boxes lacking either rectangle are skipped, and so are boxes whose seen area lies wholly
        // outside their clip.
        if (!ReadRect(box->Find("seen"), &seen) || !ReadRect(box->Find("clip"), &clip))
            continue;
        const TRect<int> shown = seen.Intersection(clip);
        if (shown.mWidth <= 0 || shown.mHeight <= 0)
            continue;
        const Json* parts = box->Find("parts");
        std::string innermost;
        // The last station or seat tag in the box's part list wins; boxes drawn inside no station
        // or seat are dropped.
        for (size_t k = 0; parts != nullptr && parts->At(k) != nullptr; ++k) {
            const std::string& part = parts->At(k)->GetString();
            if (part.rfind("station:", 0) == 0 || part.rfind("seat:", 0) == 0)
                innermost = part;
        }
        if (!innermost.empty())
            out.push_back(
                DrawnBox{shown, box->Find("name") != nullptr ? box->Find("name")->GetString() : "", innermost});
    }
    return out;
}

bool DrawnAt(const std::vector<DrawnBox>& drawn, const std::string& part, int x, int y) {
    for (const DrawnBox& box : drawn)
        if (box.mPart == part && box.mShown.Contains(x, y))
            return true;
    return false;
}

// Pictures of the belt machine are excluded, because its band lies under the belt items, so only a
// picture drawn over the band counts.
bool ItemDrawnAt(const std::vector<DrawnBox>& drawn, int x, int y) {
    for (const DrawnBox& box : drawn)
        if (box.mPart.rfind("station:", 0) == 0 && box.mPart != std::string("station:") + kBeltMachineId &&
            box.mShown.Contains(x, y))
            return true;
    return false;
}

std::vector<std::string> ClickedItemNames(Item& item) {
    Json names = Json::MakeArray();
    AddItemNames(&item, names);
    // A dish is also named as the plate it sits on, after its own names: a plated entree yields
    // its type, its parts, then "PlateEntree".
    if (item.IsComplex())
        names.Push(Json(std::string("PlateEntree")));
    std::vector<std::string> out;
    for (size_t i = 0; names.At(i) != nullptr; ++i)
        out.push_back(names.At(i)->GetString());
    return out;
}

Json DrawnBoard(HarnessApp& app, const std::vector<DrawnBox>& drawn) {
    Board* board = app.mBoard;
    const TPoint<int> at = board->GetAbsPos();
    Json stations = Json::MakeArray();
    Json items = Json::MakeArray();
    for (const SmartPtr<Station>& station : board->mStations) {
        // Customers are stations too, but they are reported under seats, so they are left out
        // here.
        if (!station || dynamic_cast<Customer*>(station.get()) != nullptr)
            continue;
        const std::string part = "station:" + station->mId;
        bool seen = false;
        for (const DrawnBox& box : drawn)
            seen = seen || box.mPart == part;
        Json entry = StationIdentity(station.get());
        entry.Set("seen", seen);
        entry.Set("at_work", AtWork(station.get()));
        // What it holds where it draws it: words that send the player to "the plate on the
        // work table" hold only while the table shows one.
        Json holds = Json::MakeArray();
        // Held-item slots 0 to 3 are queried. An item counts only where one of this station's own
        // pictures covers its position, which is board-relative and so is offset by the board's
        // absolute position.
        for (int n = 0; n < 4; ++n) {
            Item* item = StationHeldItem(station.get(), n);
            if (item != nullptr &&
                DrawnAt(drawn, part, at.mX + static_cast<int>(item->mX), at.mY + static_cast<int>(item->mY))) {
                // Every seen item also goes into the flat items list, so the same name appears
                // there and in its station's holds.
                AddItemNames(item, items);
                AddItemNames(item, holds);
            }
        }
        entry.Set("holds", std::move(holds));
        stations.Push(std::move(entry));
    }
    Json belt = Json::MakeArray();
    // With no belt, the belt list stays empty.
    if (board->mBelt)
        for (const SmartPtr<Item>& item : board->mBelt->mBeltItems)
            if (ItemDrawnAt(drawn, at.mX + static_cast<int>(item->mX), at.mY + static_cast<int>(item->mY))) {
                AddItemNames(item.get(), items);
                AddItemNames(item.get(), belt);
            }
    // The dragged item is reported whether or not it is drawn.
    AddItemNames(board->mDragItem.get(), items);
    Json hand = Json::MakeArray();
    AddItemNames(board->mDragItem.get(), hand);
    Json seats = Json::MakeArray();
    for (const CustomerSlot& slot : board->mCustomerSlots) {
        if (!slot.mCustomer)
            continue;
        // Seat parts are numbered from 1 while slot indices start at 0, so slot 0 is "seat:1".
        const std::string part = "seat:" + std::to_string(slot.mIndex + 1);
        bool customer = false, order = false;
        for (const DrawnBox& box : drawn) {
            customer = customer || box.mPart == part + ":customer";
            order = order || box.mPart == part + ":order";
        }
        Json wants = Json::MakeArray();
        for (const Customer::ItemInfo& line : slot.mCustomer->mItems)
            AddItemNames(line.mItem.get(), wants);
        Json entry = Json::MakeObject();
        entry.Set("seat", slot.mIndex + 1);
        entry.Set("customer", customer);
        entry.Set("order", order);
        // Still walking in, or on the way out: not yet, or no longer, the customer the words
        // can tell of.
        entry.Set("arriving", slot.mCustomer->IsArriving());
        // Any positive leave timer counts as leaving.
        entry.Set("leaving", slot.mCustomer->mLeaveTimer > 0);
        entry.Set("wants", std::move(wants));
        seats.Push(std::move(entry));
    }
    Json out = Json::MakeObject();
    out.Set("stations", std::move(stations));
    out.Set("seats", std::move(seats));
    out.Set("items", std::move(items));
    out.Set("belt", std::move(belt));
    out.Set("hand", std::move(hand));
    return out;
}

bool ErrorSoundSince(HarnessApp& app, size_t index) {
    HarnessSoundManager* sounds = app.GetSounds();
    // index is a position in the play log; a harness without a sound manager reports no error
    // sound.
    for (size_t i = index; sounds != nullptr && i < sounds->mPlays.size(); ++i)
        if (sounds->mPlays[i].mSoundId == SOUND_ERROR)
            return true;
    return false;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string GameHit(HarnessApp& app) {
    Board* board = app.mBoard;
    Station* station = board->mHiliteStation.get();
    // Without a hilited station, a click would reach nothing.
    if (station == nullptr)
        return "nothing";
    auto* customer = dynamic_cast<Customer*>(station);
    // The station id is lower-cased here.
    if (customer == nullptr)
        return "station:" + Lower(station->mId);
    for (const CustomerSlot& slot : board->mCustomerSlots) {
        if (slot.mCustomer.get() != customer)
            continue;
        const std::string seat = "seat:" + std::to_string(slot.mIndex + 1);
        const TPoint<int> at = board->GetAbsPos();
        // The drop point: the customer's x and his vertical centre, made absolute.
        const int x = at.mX + customer->mX;
        const int y = at.mY + customer->GetCenterY();
        const std::vector<DrawnBox> drawn = DrawnParts(app);
        // The order bubble is tried before the customer, so where both are drawn at the drop point
        // the bubble is the answer.
        for (const char* part : {":order", ":customer"})
            if (DrawnAt(drawn, seat + part, x, y))
                return seat + part;
        return seat + ": nothing drawn at his drop point";
    }
    // Reached when the hilited customer sits in none of the board's slots.
    return "a customer in no seat";
}

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
