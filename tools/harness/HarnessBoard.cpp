#include "HarnessBoard.h"

#include "HarnessApp.h"

#include "game/app/FrittoProfile.h"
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

constexpr long kMaxLevelNumber = 10000;

bool ParseNumber(const std::string& text, int* value) {
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < 0 || number > kMaxLevelNumber)
        return false;
    *value = static_cast<int>(number);
    return true;
}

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
    return json;
}

} // namespace

bool ParseLevelName(const std::string& text, bool* staged, int* first, int* second) {
    int a = 0;
    int b = 0;
    const size_t dash = text.find('-');
    bool isStaged = dash != std::string::npos;
    if (isStaged) {
        if (!ParseNumber(text.substr(0, dash), &a) || !ParseNumber(text.substr(dash + 1), &b) || a < 1 || b < 1)
            return false;
    } else if (!ParseNumber(text, &a)) {
        return false;
    }
    if (staged != nullptr)
        *staged = isStaged;
    if (first != nullptr)
        *first = a;
    if (second != nullptr)
        *second = b;
    return true;
}

bool StartHarnessBoard(HarnessApp& app, const std::string& level, std::string* error) {
    bool staged = false;
    int first = 0;
    int second = 0;
    ParseLevelName(level, &staged, &first, &second);
    LevelParser* levels = app.GetLevelParser();
    const int count = levels != nullptr ? static_cast<int>(levels->GetLevels().size()) : 0;
    int index = first;
    if (staged) {
        const int stageStart = levels != nullptr ? levels->GetLevelNumForStage(first) : -1;
        index = stageStart < 0 || second > levels->GetNumLevelsInStage(first) ? -1 : stageStart + second - 1;
    }
    if (index < 0 || index >= count) {
        *error = "the level list has no level " + level;
        return false;
    }
    FrittoProfile* profile = app.GetCurProfile();
    if (profile == nullptr) {
        *error = "--level needs a player (--player)";
        return false;
    }
    profile->mPlayLevel = index;
    // The board's buttons are skin buttons; a run without the loading screen has no skin yet.
    if (DialogSkin::mDefSkin == nullptr)
        DialogSkin::mDefSkin = new DialogSkin();
    auto* board = new Board(&app);
    board->Resize(0, 0, app.mWidth, app.mHeight);
    app.mBoard = board;
    app.mWidgetManager->AddWidget(board);
    app.mWidgetManager->SetFocus(board);
    board->Reset();
    return true;
}

void EndHarnessBoard(HarnessApp& app) {
    Board* board = app.mBoard;
    if (board == nullptr)
        return;
    app.mBoard = nullptr;
    if (board->mParent != nullptr)
        app.mWidgetManager->RemoveWidget(board);
    delete board;
}

void AutoServePerfect(Board& board) {
    for (CustomerSlot& slot : board.mCustomerSlots) {
        Customer* customer = slot.mCustomer.get();
        if (customer == nullptr || customer->mWalkTimer > 0 || customer->mLeaveTimer > 0)
            continue;
        for (size_t i = 0; i < customer->mItems.size() && !customer->mOrderComplete; i++) {
            Customer::ItemInfo& line = customer->mItems[i];
            while (line.mNumDelivered < line.mNumNeeded && !customer->mOrderComplete) {
                const SmartPtr<Item> copy(line.mItem->Duplicate());
                customer->CompleteItem(line, copy, false);
            }
        }
    }
}

Json DumpBoard(HarnessApp& app) {
    Board* board = app.mBoard;
    if (board == nullptr)
        return Json();
    Json json = Json::MakeObject();
    json.Set("running", board->mRunning);
    json.Set("tick", board->mTick);
    json.Set("mode", board->mLevelSettings->mMode);
    json.Set("money", board->mMoney);
    json.Set("displayMoney", board->mDisplayMoney);
    json.Set("roundMoney", board->mRoundMoney);
    json.Set("foodMoney", board->mFoodMoney);
    json.Set("tipMoney", board->mTipMoney);
    json.Set("bonusMoney", board->mBonusMoney);
    json.Set("starsTotal", board->mStarsTotal);
    json.Set("earningGoal", board->mEarningGoal);
    json.Set("expertGoal", board->mExpertGoal);
    json.Set("customersServed", board->mCustomersServed);
    json.Set("customersLost", board->mCustomersLost);
    json.Set("totalCustomers", board->mTotalCustomers);
    json.Set("customersOnBoard", board->mCustomersOnBoard);
    json.Set("customersAdded", board->mCustomersAdded);
    json.Set("waitingCustomers", board->mWaitingCustomers);
    json.Set("roundCustomers", board->mRoundCustomers);
    json.Set("roundTicks", board->mRoundTicks);
    json.Set("roundTimer", board->mRoundTimer);
    json.Set("round", board->mRound);
    json.Set("queue", static_cast<int>(board->mCustomerQueue.size()));
    json.Set("arrivalCountdown", board->mArrivalCountdown);
    Json done = Json::MakeArray();
    for (const SmartPtr<Customer>& customer : board->mDoneCustomers) {
        Json entry = Json::MakeObject();
        entry.Set("kind", customer->mType);
        entry.Set("price", customer->mPrice);
        entry.Set("tip", customer->mTip);
        entry.Set("rating", customer->mTipLevel);
        done.Push(std::move(entry));
    }
    json.Set("done", std::move(done));
    Json slots = Json::MakeArray();
    for (const CustomerSlot& slot : board->mCustomerSlots) {
        Json entry = Json::MakeObject();
        entry.Set("emptyTime", slot.mEmptyTime);
        entry.Set("closedTime", slot.mClosedTime);
        entry.Set("closedElapsed", slot.mClosedElapsed);
        entry.Set("customer", CustomerJson(slot.mCustomer.get()));
        slots.Push(std::move(entry));
    }
    json.Set("slots", std::move(slots));
    return json;
}

Json DumpLevelEnd(HarnessApp& app) {
    if (app.mEndLevelAward < 0)
        return Json();
    Json json = Json::MakeObject();
    json.Set("won", app.mEndLevelWon);
    json.Set("award", app.mEndLevelAward);
    return json;
}

} // namespace Harness
} // namespace Tolo
