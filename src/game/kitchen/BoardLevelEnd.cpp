// The end of a level or round: when it comes in each mode, what it leaves in the player's
// records and where the game goes next.
#include "game/kitchen/Board.h"

#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/app/HighScoreMgr.h"
#include "game/app/MyApp.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TrophyMgr.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {

// Ticks the player may keep an item in the hand once a round could end.
constexpr int kEndGraceTicks = 300;
// Right-click deliveries after which the player has learnt them.
constexpr int kRightClickLearnt = 6;
// A level lost this close to the start of the robot's readiness does not count as unused.
constexpr int kRobotUnusedMargin = 4;
constexpr int kRobotUnusedLost = 1000;
constexpr int kMaxRating = 5;

} // namespace

void Board::CheckEndLevelConditions() {
    // The goal sign has the stage to itself.
    if (mGoalSignTicks >= 1)
        return;
    bool roundOver = false;
    bool waitsForHand = false;
    switch (mLevelSettings->mMode) {
    case GameMode_Challenge:
        if (mCustomersLost > 0) {
            DoEndLevelDialog(false);
            return;
        }
        if (mRoundTimer > 0) {
            mRoundTimer--;
            return;
        }
        roundOver = mCustomersOnBoard == 0;
        waitsForHand = true;
        break;
    case GameMode_Relax:
        roundOver = mCustomersOnBoard == 0 && !AllowAddCustomer();
        waitsForHand = true;
        break;
    default:
        roundOver = mCustomersServed + mCustomersLost >= mTotalCustomers && mCustomersOnBoard == 0;
        break;
    }
    if (!roundOver)
        return;
    if (waitsForHand && mDragItem != nullptr && ++mEndGraceTicks <= kEndGraceTicks)
        return;
    DoEndLevelDialog(false);
}

void Board::StopFillingSounds() {
    for (const SmartPtr<Station>& station : mStations)
        station->StopSound();
}

void Board::DoEndLevelDialog(bool forced) {
    StopFillingSounds();
    const int mode = mLevelSettings->mMode;
    if (!forced && mProfile != nullptr) {
        if (mRightClickDeliveries >= kRightClickLearnt)
            mProfile->SetNeedRightClickTut(false);
        else if (mode == GameMode_Adventure)
            mProfile->SetNeedRightClickTut(true);
    }
    if (!forced && mode == GameMode_Adventure && mProfile != nullptr) {
        CheckShirtlessTutorial(mProfile->mFBHintAnnoying);
        CheckDogBagTutorial(mProfile->mFBHintDogBag);
    }

    mRunning = false;
    mWon = false;
    // The next round's grace starts afresh.
    mEndGraceTicks = 0;
    if (mApp != nullptr) {
        mApp->SetCursorToArrow(false);
        if (mApp->mTrophyMgr != nullptr)
            mApp->mTrophyMgr->mNewTrophies.clear();
    }

    int award = 0;
    switch (mode) {
    case GameMode_Relax:
        mWon = true;
        award = mStarsTotal == kMaxRating * static_cast<int>(mDoneCustomers.size()) ? 3 : 0;
        break;
    case GameMode_Challenge:
        mWon = mCustomersLost == 0;
        if (!mWon && mProfile != nullptr) {
            HighScoreMgr* scores = mApp != nullptr ? mApp->mHighScoreMgr : nullptr;
            // A game over is final: the table is written now, not at shut-down.
            if (scores != nullptr && scores->SubmitChallengeScore(mProfile, mStage, mMoney, mRound, mCustomersServed))
                scores->SaveIfDirty();
            // A new best marks the player's details; they are written below.
            mProfile->CheckChallengeScore(mStage, mMoney);
        }
        break;
    default:
        mWon = mMoney >= mEarningGoal;
        if (mProfile != nullptr) {
            if (mFrittoBotUsed)
                mProfile->SetNoUseFBCount(0);
            else if (mWon && mFrittoBotCustomers == mTotalCustomers)
                mProfile->SetNoUseFBCount(mProfile->mNoUseFBCount + 1);
            else if (!mWon && mFrittoBotCustomers >= mTotalCustomers - kRobotUnusedMargin)
                mProfile->SetNoUseFBCount(kRobotUnusedLost);
        }
        award = GetAwardLevel();
        break;
    }
    // What the level added to the player's records survives a crash from here on.
    if (mProfile != nullptr)
        mProfile->SaveIfDirty();
    if (mApp != nullptr)
        mApp->ShowEndLevelScreen(mWon, award);
}

void Board::FinishEndLevelDialog(bool next) {
    if (mApp != nullptr) {
        mApp->KillDialog(DialogIds::kResultsDialog);
        mApp->KillDialog(DialogIds::kTrophyDialog);
    }
    ZeroRoundMoneyAmounts();
    const auto resetAndFocus = [this]() {
        Reset();
        if (mManager != nullptr)
            mManager->SetFocus(this);
    };
    switch (mLevelSettings->mMode) {
    case GameMode_Adventure:
        if (!mWon)
            resetAndFocus();
        else if (mApp != nullptr)
            mApp->ShowMapScreen(true, -1);
        break;
    case GameMode_Challenge:
        if (mWon)
            StartNextChallengeRound();
        else if (mApp != nullptr)
            mApp->ShowModeScreen(true);
        break;
    case GameMode_Relax:
        if (next)
            StartNextRelaxRound();
        else if (mApp != nullptr)
            mApp->ShowModeScreen(false);
        break;
    default:
        resetAndFocus();
        break;
    }
}

} // namespace Tolo
