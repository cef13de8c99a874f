/*
 * Answers whether the board and the lesson would take a click, and what the lesson refuses now,
 * without any click being made. Judge replays the order of checks a press goes through, reading
 * the hilite fields the board's hit test left behind. ClickRefusal moves the pointer and the
 * carried item to a point, reruns that hit test, judges, and puts both back. LessonRefusal needs
 * no pointer: it walks every station and asks the lesson about each take or drop the board itself
 * would accept.
 */
#include "LessonProbe.h"

#include "HarnessApp.h"
#include "LessonBoard.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/FrittoTron.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/widgets/WidgetManager.h"

#include <vector>

namespace Tolo {
namespace Harness {
namespace LessonWalk {

namespace {

// The hand's item type whose right click is judged only by the lesson's AllowRightClickDeliver,
// instead of by asking CompleteDragItem whether anything takes it.
constexpr ItemType kTreatTrayType = static_cast<ItemType>(245);

std::string Named(Station* station) { return station == nullptr ? std::string("nothing") : "the " + station->mId; }

// What a press of the button would do where the board's hit test of the pointer stands, as
// Board::MouseDown goes: empty when the press is taken, else why not.
std::string Judge(Board* board, bool right) {
    TutorialMgr2* tutorial = board->mTutorialMgr;
    // Outside an active lesson every lesson check below is skipped, so only the board's own rules
    // can refuse.
    const bool lesson = tutorial != nullptr && tutorial->IsActive();
    if (board->mRightClickTicks > 0)
        return "an item is on its way to a machine";
    Item* hand = board->mDragItem.get();
    Station* station = board->mHiliteStation.get();
    Item* item = board->mHiliteItem.get();
    if (hand != nullptr) {
        if (right) {
            if (hand->mType == kTreatTrayType)
                return !lesson || tutorial->AllowRightClickDeliver() ? std::string()
                                                                     : "the lesson refuses sending the tray home";
            return board->CompleteDragItem(nullptr, true) ? std::string()
                                                          : "nobody and nothing takes it on a right click";
        }
        if (station == nullptr)
            return "nothing there takes what is in the hand";
        // The station the item would go on, or else one the board would click.
        SmartPtr<Item> kept;
        // When DropItem reports the station would not take the hand's item, the press is judged as
        // a plain click on that station, through PermitsClick.
        if (!station->DropItem(hand, true, &kept))
            return !lesson || tutorial->PermitsClick(station) ? std::string()
                                                              : "the lesson refuses a click on " + Named(station);
        return !lesson || tutorial->AllowDropItem(station, hand) ? std::string()
                                                                 : "the lesson refuses putting it on " + Named(station);
    }
    // With an empty hand a right click needs an item, its station and a taker; it then still
    // passes through the grab check below, so the lesson can refuse the take itself.
    if (right) {
        if (item == nullptr || station == nullptr)
            return "nothing there to take";
        if (!board->CompleteDragItem(item, true))
            return "nobody and nothing takes it on a right click";
    } else if (lesson && !tutorial->AllowNonRightClick()) {
        return "the lesson takes only a right click";
    }
    if (item != nullptr && station != nullptr)
        return !lesson || tutorial->AllowGrabItem(station, item)
                   ? std::string()
                   : "the lesson refuses taking the " + std::string(GetItemTypeName(item->mType)) + " from " +
                         Named(station);
    // A right press never reaches here, since every right-press path returns above.
    if (!right && board->mHiliteClickable && station != nullptr)
        return !lesson || tutorial->PermitsClick(station) ? std::string()
                                                          : "the lesson refuses a click on " + Named(station);
    return "nothing there to take";
}

} // namespace

std::string ClickRefusalHere(HarnessApp& app, bool right) { return Judge(app.mBoard, right); }

std::string ClickRefusal(HarnessApp& app, int x, int y, bool right, std::string* hit) {
    Board* board = app.mBoard;
    WidgetManager* widgets = app.mWidgetManager;
    // The real pointer and the carried item's position are saved first, because the probe
    // overwrites both.
    const int pointerX = widgets->mLastMouseX, pointerY = widgets->mLastMouseY;
    const TPoint<int> at = board->GetAbsPos();
    Item* hand = board->mDragItem.get();
    const float handX = hand != nullptr ? hand->mX : 0.0f, handY = hand != nullptr ? hand->mY : 0.0f;
    // The board's own hit test with the pointer, and what it carries, there.
    widgets->mLastMouseX = x;
    widgets->mLastMouseY = y;
    // MoveItem takes board coordinates, so the window point is shifted by the board's absolute
    // position.
    board->MoveItem(x - at.mX, y - at.mY);
    board->CalcHilite();
    const std::string refusal = Judge(board, right);
    // GameHit reads the probed hit test, so it must run before the pointer is put back.
    if (hit != nullptr)
        *hit = GameHit(app);
    widgets->mLastMouseX = pointerX;
    widgets->mLastMouseY = pointerY;
    if (hand != nullptr)
        hand->SetPos(handX, handY);
    // Recomputing after the restore leaves the hilite matching the real pointer, so
    // ClickRefusalHere and the next update see no trace of the probe.
    board->CalcHilite();
    return refusal;
}

std::string LessonRefusal(HarnessApp& app) {
    Board* board = app.mBoard;
    TutorialMgr2* tutorial = board->mTutorialMgr;
    if (tutorial == nullptr || !tutorial->InLesson())
        return std::string();
    Item* hand = board->mDragItem.get();
    for (const SmartPtr<Station>& station : board->mStations) {
        if (!station)
            continue;
        auto* customer = dynamic_cast<Customer*>(station.get());
        if (hand == nullptr) {
            // What the station gives out: the belt's items, a machine's finished one, ...
            std::vector<Item*> items;
            // Customers are never asked for items, so items stays empty for them and only other
            // stations' items are checked.
            if (customer == nullptr)
                station->GetItems(items);
            for (Item* item : items) {
                const bool belt = station.get() == board->mBelt.get();
                // The belt has an extra lesson gate by item type; the first refused item found, in
                // station order, is the one reported.
                if (!tutorial->AllowGrabItem(station.get(), item) ||
                    (belt && !tutorial->IsAllowedBeltPickup(item->mType)))
                    return "taking the " + std::string(GetItemTypeName(item->mType)) + " from the " + station->mId;
            }
            continue;
        }
        // Where the item in the hand may go: the belt takes it where there is room, which
        // depends on the pointer; a customer only what he ordered.
        if (station.get() == board->mBelt.get() || dynamic_cast<FrittoTron*>(station.get()) != nullptr)
            continue;
        SmartPtr<Item> kept;
        // A customer counts as taking the item only when he has an open line for it and is no
        // longer arriving; other stations are asked through DropItem as in Judge.
        if (customer != nullptr ? customer->HasOpenLineFor(hand) && !customer->IsArriving()
                                : station->DropItem(hand, true, &kept)) {
            if (!tutorial->AllowDropItem(station.get(), hand))
                return "putting the " + std::string(GetItemTypeName(hand->mType)) + " on the " +
                       (customer != nullptr ? std::string("customer") : station->mId);
        }
    }
    return std::string();
}

} // namespace LessonWalk
} // namespace Harness
} // namespace Tolo
