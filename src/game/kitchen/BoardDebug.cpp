// Developer aids of the board: ending a level on demand, clearing customers, items and
// dialogs, and re-reading the tuning values.
#include "game/kitchen/Board.h"

#include "core/MTRand.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {

namespace {

// Enough right-click deliveries and a used robot, so the debug end leaves no hint due.
constexpr int kDebugRightClicks = 100;
constexpr double kLostTipShare = 0.4;
constexpr double kLostBonusShare = 0.1;
constexpr double kLostStarsPerCustomer = 2.3;
constexpr double kWonTipShare = 0.4;
constexpr int kWonStarsPerCustomer = 4;
constexpr int kTopRating = 5;

} // namespace

void Board::DebugClearItems() {
    if (mBelt != nullptr)
        mBelt->DebugClearItems();
    if (mFrittoTron != nullptr)
        mFrittoTron->DebugClearItems();
}

void Board::DebugClearCustomers() {
    // The slots report each leaving customer back to the board, which counts it off and
    // schedules the next arrival; the counts are cleared once they are all gone.
    for (CustomerSlot& slot : mCustomerSlots)
        slot.RemoveCustomer();
    mWaitingCustomers = 0;
    mCustomersOnBoard = 0;
    mArrivalCountdown = 0;
}

void Board::ReparseModVal() {
    for (const SmartPtr<Station>& station : mStations)
        station->DebugArrange();
    if (mDragItem != nullptr)
        mDragItem->DebugArrange();
    mTutorialMgr->ReparseModVal();
}

void Board::DebugEndLevel(bool win, int stars) {
    mRightClickDeliveries = kDebugRightClicks;
    mFrittoBotUsed = true;
    DebugClearDialogs();
    DebugClearCustomers();
    const int mode = mLevelSettings->mMode;
    if (mode == GameMode_Adventure || mode == GameMode_Test) {
        for (const SmartPtr<Customer>& customer : mCustomerQueue)
            mDoneCustomers.push_back(customer);
        mCustomerQueue.clear();
        const int goal = mEarningGoal;
        if (!win) {
            mFoodMoney = goal / 3;
            mTipMoney = static_cast<int>(kLostTipShare * goal);
            mBonusMoney = static_cast<int>(kLostBonusShare * goal);
            mMoney = mDisplayMoney = mFoodMoney + mTipMoney + mBonusMoney;
            mStarsTotal = static_cast<int>(kLostStarsPerCustomer * mTotalCustomers);
        } else if (mMoney < goal) {
            mFoodMoney = goal;
            mBonusMoney = 0;
            mTipMoney = static_cast<int>(kWonTipShare * goal);
            mMoney = goal + mTipMoney;
            mStarsTotal = kWonStarsPerCustomer * mTotalCustomers;
        }
    }
    for (const SmartPtr<Customer>& customer : mDoneCustomers) {
        if (stars == 3)
            customer->mTipLevel = kTopRating;
        else if (stars == 2)
            customer->mTipLevel = kTopRating - Rand() % 2;
        else if (customer->mTipLevel == 0)
            customer->mTipLevel = Rand() % (kTopRating + 1);
    }
    DoEndLevelDialog(true);
}

} // namespace Tolo
