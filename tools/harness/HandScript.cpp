/*
 * Implements the give command and the hand part of the board dump. CheckGive runs when the script
 * is read and accepts only a single token that names an item type, so RunGive looks the type up
 * again without checking it. RunGive puts a new item in the board's hand at the pointer, and
 * AddBoardHand writes the hand, the hilite, the cursor, the counters and each filling machine into
 * the board's JSON.
 */
#include "HandScript.h"

#include "HarnessApp.h"
#include "ItemTypeNames.h"
#include "OrderDump.h"

#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/FillingStation.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {
namespace Harness {

bool CheckGive(const ScriptArgs& args, std::string* error) {
    CommonInit(); // the type names, which the script is read before the game knows
    // Exactly one token is allowed, and a name that maps to kNoItemType fails the check.
    if (args.Count() == 1 && GetItemTypeByName(args.mTokens[0]) != kNoItemType)
        return true;
    *error = "give takes the name of an item type";
    return false;
}

Outcome RunGive(HarnessApp& app, const ScriptArgs& args) {
    Outcome outcome;
    Board* board = app.mBoard.get();
    if (board == nullptr) {
        outcome.mOk = false;
        outcome.mMessage = "give: no board is shown";
        return outcome;
    }
    SmartPtr<Item> item(new Item(GetItemTypeByName(args.mTokens[0])));
    board->SetDragItem(item.get());
    // Offsets are zeroed so that the item sits at the pointer itself, not where a drag would have
    // grabbed it.
    board->mDragOffsetX = 0;
    board->mDragOffsetY = 0;
    const TPoint<int> at = board->GetAbsPos();
    // The pointer is in window coordinates; subtracting the board's absolute position gives the
    // board coordinates MoveItem takes.
    board->MoveItem(app.mWidgetManager->mLastMouseX - at.mX, app.mWidgetManager->mLastMouseY - at.mY);
    board->DragItemChanged();
    return outcome;
}

void AddBoardHand(HarnessApp& app, Json& json) {
    // The board must be non-null; the dump's board field calls this only when mBoard is set.
    Board* board = app.mBoard.get();
    Json hand;
    if (Item* item = board->mDragItem.get()) {
        hand = Json::MakeObject();
        hand.Set("type", TypeJson(item->mType));
        hand.Set("x", item->mX);
        hand.Set("y", item->mY);
        hand.Set("contents", ItemContentsJson(*item));
    }
    json.Set("hand", std::move(hand));
    json.Set("hiliteStation", board->mHiliteStation ? Json(board->mHiliteStation->mId) : Json());
    json.Set("cursor", app.mCursorNum);
    json.Set("rightClickDeliveries", board->mRightClickDeliveries);
    json.Set("customersServed", board->mCustomersServed);
    // In station order; ids may repeat or be empty, so a list rather than a map.
    Json machines = Json::MakeArray();
    for (const SmartPtr<Station>& station : board->mStations) {
        auto* machine = dynamic_cast<FillingStation*>(station.get());
        if (machine == nullptr)
            continue;
        Json entry = Json::MakeObject();
        entry.Set("id", machine->mId);
        entry.Set("fillCount", machine->mFillCount);
        entry.Set("fillTime", machine->mFillTime);
        // heldType stays null while the machine holds nothing.
        entry.Set("heldType", machine->mHeldItem ? TypeJson(machine->mHeldItem->mType) : Json());
        machines.Push(std::move(entry));
    }
    json.Set("fillingMachines", std::move(machines));
}

} // namespace Harness
} // namespace Tolo
