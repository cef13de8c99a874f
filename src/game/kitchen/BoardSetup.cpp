// The board's level start: clearing the previous level, the set-up of each mode and the
// order in which the level's parts are prepared.
#include "game/kitchen/Board.h"

#include "app/ToloAppBase.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"

#include <cstdio>

namespace Tolo {

namespace {

// The message box asks for Retry or Cancel; Cancel answers this.
constexpr int kRetryCancelBox = 5;
constexpr int kAnswerCancel = 2;
constexpr int kNeverOffered = -100000;

bool IsEndlessMode(int mode) {
    return mode == GameMode_Challenge || mode == GameMode_Relax;
}

} // namespace

void Board::ClearLevelState() {
    mRunning = false;
    gHaveMilkShakeOrHotFudge = false;
    gHaveIceCream = false;
    gDoNewMachineBlink = false;
    gIceCreamTrans = TPoint<int>(0, 0);
    gMilkShakeTrans = TPoint<int>(0, 0);
    mWon = false;
    mDragOffsetX = mDragOffsetY = 0;
    mRightClickFromX = mRightClickFromY = 0;
    mRightClickTicks = 0;
    mRightClickStation = nullptr;
    gLevelTime = 0;
    mTick = 0;
    mGoalSignTicks = 0;
    mCustomersLost = mCustomersServed = mTotalCustomers = 0;
    mMoney = mDisplayMoney = 0;
    ZeroRoundMoneyAmounts();
    mFoodMoney = mTipMoney = mBonusMoney = mStarsTotal = 0;
    mEarningGoal = mExpertGoal = 0;
    mCustomersOnBoard = mWaitingCustomers = mCustomersAdded = 0;
    mArrivalCountdown = 0;
    mAnnoyingCount = 0;
    mRightClickDeliveries = 0;
    mFrittoBotUsed = false;
    mFrittoBotCustomers = 0;
    mSpeedTicks = mFreezeTicks = 0;
    mDragItem = nullptr;
    mHiliteItem = nullptr;
    mHiliteStation = nullptr;
    mPowerupStartTick = kPowerupStartTick;
    for (int& tick : mPowerupLastTime)
        tick = kNeverOffered;
    ResetExpiredPowerups();

    mStations.clear();
    mOverlayStations.clear();
    mCustomerQueue.clear();
    mDoneCustomers.clear();
    mFloatingTextMgr->Clear();
    mParticleMgr->Clear();
    mSoundMgr->Clear();
    mRound = 0;
    mRoundTimer = 0;
    mEndGraceTicks = 0;
    mTestLevelOffset = 0;
    mPatienceMult = 1.0f;
}

void Board::SetUpMode() {
    const LevelSettings& level = *mLevelSettings;
    mEndless = false;
    mStage = level.mStage;
    switch (level.mMode) {
    case GameMode_Challenge:
        mEndless = true;
        mStage = level.mLevelInStage;
        mRoundTimer = kChallengeRoundTicks;
        // Without a player the run starts afresh.
        mRound = mProfile != nullptr ? mProfile->mModeState.mRound : 0;
        mMoney = mDisplayMoney = mProfile != nullptr ? mProfile->mModeState.mMoney : 0;
        if (mRound > 0)
            mPowerupStartTick = 0;
        break;
    case GameMode_Relax:
        mEndless = true;
        mStage = level.mLevelInStage;
        mRound = mProfile != nullptr ? mProfile->GetRelaxRound(level.mLevelInStage) : 0;
        mPowerupStartTick = 0;
        mDisplayMoney = 0;
        break;
    case GameMode_Test:
        mTestLevelOffset = level.mLevelInStage - mLevelIndex - 1;
        break;
    default:
        break;
    }
}

void Board::AddDemoMarker() {
    if (mApp == nullptr)
        return;
    char text[512];
    std::snprintf(text, sizeof(text), "%2d. %d-%02d - %s", mLevelIndex + 1, mLevelSettings->mStage,
                  mLevelSettings->mLevelInStage, mLevelSettings->mId.c_str());
    mApp->DemoAddMarker(text);
}

bool Board::AskRetryLevel(const std::string& error) {
    if (mApp == nullptr)
        return false;
    if (mApp->MsgBox(error, "Game.xml error", kRetryCancelBox) != kAnswerCancel)
        return true;
    // Ending here skips the shut-down hook, so what it saves is saved first; a program that
    // gives up on its data does not report success.
    mApp->SavePlayerDataAtTheEnd();
    mApp->DoExit(ToloAppBase::kFatalExitCode);
}

void Board::Reset() {
    ClearLevelState();

    mProfile = GetCurProfile();
    mLevelIndex = 0;
    if (mProfile != nullptr) {
        if (mProfile->mPlayLevel == -1)
            mProfile->mPlayLevel = mProfile->GetCurMaxLevel();
        mLevelIndex = mProfile->mPlayLevel;
    }

    // The level is built (stations, customer queue, slots) until it succeeds or the player
    // gives up, which ends the program.
    // Without an application there is nobody to ask: the board stays stopped.
    while (!mLevelParser->InitLevel(mLevelIndex)) {
        if (!AskRetryLevel(mLevelParser->GetError()))
            return;
    }
    *mLevelSettings = *mLevelParser->mCurLevel;
    gLevelSettings = mLevelSettings;
    mLevelId = mLevelSettings->mId;
    if (mTipMeter != nullptr)
        mTipMeter->SetIs20(gItemChooser.HasSpecial(ItemChooseType_TipMeter20));

    SetUpMode();
    AddDemoMarker();

    mTotalCustomers = static_cast<int>(mCustomerQueue.size());
    CalcEarningGoals();
    CalcChallengeSettings();
    CreateBackgroundImage();
    if (mApp != nullptr)
        mApp->ClearUpdateBacklog(false);

    // The robot is ready from the start of the level at which the meter was last full.
    if (mProfile != nullptr && mProfile->GetTipMeterFullLevel() == mLevelIndex &&
        mLevelSettings->mMode == GameMode_Adventure && mTipMeter != nullptr) {
        mFrittoBotCustomers = static_cast<int>(mCustomerQueue.size());
        mTipMeter->Activate(true);
    }
    // After the challenge settings: they lay the slots out again and so reset the countdown.
    if (gDoNewMachineBlink && mFrittoTron != nullptr) {
        mFrittoTron->PauseItemGen(kNewMachineDelay);
        mArrivalCountdown += kNewMachineDelay;
    }

    // A station may change the list while it prepares itself.
    const std::vector<SmartPtr<Station>> stations = mStations;
    for (const SmartPtr<Station>& station : stations)
        station->InitLevel(this);

    if (mApp != nullptr)
        mApp->SetCurMusicFlourish(mStage);

    if (gTutorialTest >= 1) {
        DebugClearDialogs();
        mTutorialMgr->TestTutorial(gTutorialTest);
        gLastTutorialTest = gTutorialTest;
        gTutorialTest = 0;
    } else {
        mTutorialMgr->InitLevel();
    }

    CalcCustomerTypes();
    const bool endless = IsEndlessMode(mLevelSettings->mMode);
    if (endless && mProfile != nullptr)
        CopyModeSettingsFromProfile();

    mRunning = true;
    if (endless)
        DoModeDialog();
}

} // namespace Tolo
