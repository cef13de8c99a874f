/*
 * Reads the --level board for the dump and serves it when the harness asks. AutoServePerfect hands
 * each seated customer copies of what the order still lacks until it completes. AddBoardPlay
 * writes the board's money and counters, its finished customers and each seat with its customer,
 * built by CustomerJson and DumpOrder. DumpLevelEnd reports the level end that HarnessApp
 * recorded. All of them read or change the Board's and HarnessApp's fields directly, so they see
 * the state as it is at the moment of the call.
 */
#include "HarnessBoard.h"

#include "HarnessApp.h"
#include "OrderDump.h"

#include "game/app/FrittoProfile.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/widgets/WidgetManager.h"

#include <cerrno>
#include <cstdlib>

namespace Tolo {
namespace Harness {

namespace {

// An empty seat gives a null Json, so the seat's entry shows its customer as null rather than
// leaving the key out.
Json CustomerJson(Customer* customer) {
    if (customer == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("kind", customer->mType);
    json.Set("wait", customer->mWait);
    json.Set("walk", customer->mWalkTimer);
    json.Set("leave", customer->mLeaveTimer);
    json.Set("itemsLeft", customer->GetNumItemsLeft(true));
    json.Set("complete", customer->mOrderComplete);
    json.Set("order", DumpOrder(*customer));
    return json;
}

} // namespace

void AutoServePerfect(Board& board) {
    for (CustomerSlot& slot : board.mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        // Serves only customers who are seated: empty seats are skipped, and so is anyone with a
        // positive walk-in or leave timer.
        if (customer == nullptr || customer->mWalkTimer > 0 || customer->mLeaveTimer > 0)
            continue;
        // Both loops stop as soon as mOrderComplete is set, because CompleteItem may finish the
        // order part way through. For example, a line needing 3 with 1 delivered gets 2 deliveries
        // unless the order completes first.
        for (size_t i = 0; i < customer->mItems.size() && !customer->mOrderComplete; i++) {
            Customer::ItemInfo& line = customer->mItems[i];
            while (line.mNumDelivered < line.mNumNeeded && !customer->mOrderComplete) {
                // Each delivery is a fresh Duplicate of the line's ordered item held by a
                // SmartPtr; the line's own item is never handed over.
                const SmartPtr<Item> copy(line.mItem->Duplicate());
                customer->CompleteItem(line, copy, false);
            }
        }
    }
}

void AddBoardPlay(Board& board, Json& json) {
    json.Set("money", board.mMoney);
    json.Set("displayMoney", board.mDisplayMoney);
    json.Set("roundMoney", board.mRoundMoney);
    json.Set("foodMoney", board.mFoodMoney);
    json.Set("tipMoney", board.mTipMoney);
    json.Set("bonusMoney", board.mBonusMoney);
    json.Set("starsTotal", board.mStarsTotal);
    json.Set("earningGoal", board.mEarningGoal);
    json.Set("expertGoal", board.mExpertGoal);
    json.Set("customersServed", board.mCustomersServed);
    json.Set("customersLost", board.mCustomersLost);
    json.Set("customersOnBoard", board.mCustomersOnBoard);
    json.Set("customersAdded", board.mCustomersAdded);
    json.Set("waitingCustomers", board.mWaitingCustomers);
    json.Set("roundCustomers", board.mRoundCustomers);
    json.Set("roundTicks", board.mRoundTicks);
    // Only the length of the customer queue is dumped, cast to int.
    json.Set("queue", static_cast<int>(board.mCustomerQueue.size()));
    Json done = Json::MakeArray();
    // Finished customers are listed in mDoneCustomers order, with the rating taken from mTipLevel.
    for (const SmartPtr<Customer>& customer : board.mDoneCustomers) {
        Json entry = Json::MakeObject();
        entry.Set("kind", customer->mType);
        entry.Set("price", customer->mPrice);
        entry.Set("tip", customer->mTip);
        entry.Set("rating", customer->mTipLevel);
        done.Push(std::move(entry));
    }
    json.Set("done", std::move(done));
    // Each seat where it stands, then how it is doing.
    Json slots = Json::MakeArray();
    for (const CustomerSlot& slot : board.mCustomerSlots) {
        Json entry = Json::MakeObject();
        entry.Set("x", slot.mSeatX);
        entry.Set("y", slot.mSeatY);
        entry.Set("emptyTime", slot.mEmptyTime);
        entry.Set("closedTime", slot.mClosedTime);
        entry.Set("closedElapsed", slot.mClosedElapsed);
        entry.Set("customer", CustomerJson(slot.mCustomer.get()));
        slots.Push(std::move(entry));
    }
    json.Set("slots", std::move(slots));
}

Json DumpLevelEnd(HarnessApp& app) {
    // A negative mEndLevelAward means no level end has been recorded yet. An award of 0 still
    // counts as a level end and is reported.
    if (app.mEndLevelAward < 0)
        return Json();
    Json json = Json::MakeObject();
    json.Set("won", app.mEndLevelWon);
    json.Set("award", app.mEndLevelAward);
    return json;
}

} // namespace Harness
} // namespace Tolo
