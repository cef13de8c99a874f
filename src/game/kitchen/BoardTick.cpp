// The board's tick: what runs in each update and in which order, and how customers come
// to the counter and leave it.
#include "game/kitchen/Board.h"

#include "app/ToloAppBase.h"
#include "game/app/DialogIds.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"
#include "ui/widgets/WidgetManager.h"

#include <algorithm>

namespace Tolo {

namespace {

// Fast-forward: extra ticks per update, and with Shift held.
constexpr int kFastForwardTicks = 9;
constexpr int kFastForwardShiftTicks = 99;
// The new machine sounds every 40 ticks while it blinks.
constexpr int kNewMachineLastTick = 149;
constexpr int kNewMachineSoundPeriod = 40;
constexpr int kNewMachineSoundOffset = 20;
constexpr int kGoalSignTicks = 99;
// After this tick of an Adventure level a full tip meter no longer carries over.
constexpr int kTipMeterCarryTicks = 20;
// The queue of the endless modes is topped up to this many customers.
constexpr int kEndlessQueueLow = 9;
// Over the counter: a customer sliding in would pass under the held item.
constexpr int kCounterTopY = 370;
constexpr int kRelaxRoundCustomers = 20;
constexpr int kShortArrivalWait = 50;
// The machines blink while the speed power-up has this many ticks left.
constexpr int kSpeedBlinkTicks = 300;

bool KeyHeld(MyApp* app, int key) {
    return app != nullptr && app->mWidgetManager != nullptr && key >= 0 &&
           key < WidgetManager::kNumKeyCodes && app->mWidgetManager->mKeyState[key];
}

} // namespace

bool Board::IsPaused() {
    if (mPaused)
        return true;
    if (mApp == nullptr)
        return false;
    return !mApp->mHasFocus || mApp->GetDialogCount() > 0;
}

void Board::Update() {
    Widget::Update();
    if (gStringsReloaded) {
        if (mMenuButton != nullptr) {
            RemoveWidget(mMenuButton);
            delete mMenuButton;
            mMenuButton = nullptr;
        }
        InitButtons();
        mTutorialMgr->StringsReloaded();
        MarkDirty();
    }
    CalcCursor();
    if (!IsPaused()) {
        if (CheatEnabled() && KeyHeld(mApp, 'F')) {
            const int extra = KeyHeld(mApp, KEYCODE_SHIFT) ? kFastForwardShiftTicks : kFastForwardTicks;
            for (int i = 0; i < extra; i++)
                DoUpdate();
        }
        DoUpdate();
        MarkDirty();
        return;
    }
    // The lesson's intro dialog: the particles keep moving under it.
    const bool introOpen = mApp != nullptr && mApp->GetDialog(DialogIds::kLessonIntroDialog) != nullptr;
    if (introOpen && mApp->mHasFocus && !mPaused) {
        mParticleMgr->Update();
        if (!mParticleMgr->mParticles.empty())
            MarkDirty();
    } else {
        mParticleMgr->SetPaused(true);
    }
}

void Board::DoUpdate() {
    mHiliteClickable = false;
    if (!mRunning)
        return;

    if (gDoNewMachineBlink) {
        if (gLevelTime <= kNewMachineLastTick) {
            if ((gLevelTime + kNewMachineSoundOffset) % kNewMachineSoundPeriod == 0)
                PlaySound(SOUND_NEW_MACHINE);
        } else {
            gDoNewMachineBlink = false;
        }
    }

    if (mArrivalCountdown > 0 && --mArrivalCountdown == 0)
        CheckAddNewCustomer();

    if (mGoalSignTicks > 0 && ++mGoalSignTicks > kGoalSignTicks)
        mGoalSignTicks = 0;

    if (mRightClickTicks > 0)
        UpdateRightClickDrop();

    mTick++;
    if (mTick == 1 && mLevelSettings->mMode == GameMode_Adventure && mLevelSettings->mLevelInStage == 1 && mStage > 1 &&
        mApp != nullptr)
        mApp->StartMusicFlourish();

    mRoundTicks++;
    mTutorialMgr->Update();
    UpdateScoreDisplay();

    if (mFreezeTicks > 0)
        mFreezeTicks--;
    if (mSpeedTicks > 0) {
        if (mSpeedTicks == 1)
            SetSpeedMachine(false, nullptr);
        mSpeedTicks--;
        if (mSpeedTicks == kSpeedBlinkTicks)
            SetSpeedMachineBlink(kSpeedBlinkTicks + 1);
    }

    // The queue is refilled until it holds 10 customers or the level list adds none.
    if (mEndless && static_cast<int>(mCustomerQueue.size()) <= kEndlessQueueLow && mLevelParser != nullptr) {
        while (static_cast<int>(mCustomerQueue.size()) <= kEndlessQueueLow && mLevelParser->AddMoreCustomersToLevel()) {
        }
    }

    if (mTick == kTipMeterCarryTicks && mProfile != nullptr && mLevelSettings->mMode == GameMode_Adventure &&
        mProfile->GetTipMeterFullLevel() == mProfile->mPlayLevel)
        mProfile->SetTipMeterFullLevel(-1);

    gLevelTime = mTick;
    CreatePowerups();

    mFloatingTextMgr->Update();
    mParticleMgr->Update();
    mSoundMgr->Update();

    // A station may add or remove stations (customers leave through their slots).
    const std::vector<SmartPtr<Station>> stations = mStations;
    for (const SmartPtr<Station>& station : stations)
        station->Update();
    if (mDragItem != nullptr)
        mDragItem->Update();

    mWaitingCustomers = 0;
    for (CustomerSlot& slot : mCustomerSlots)
        slot.Update();

    CheckEndLevelConditions();
    if (mManager != nullptr)
        CalcHilite();
}

void Board::CheckAddNewCustomer() {
    if (mDragItem != nullptr && mDragItem->mY >= kCounterTopY && mLevelSettings->mSlideCustomersRight) {
        mArrivalCountdown = 1;
        return;
    }
    CustomerSlot* best = nullptr;
    for (CustomerSlot& slot : mCustomerSlots) {
        if (slot.mClosedTime > 0 || slot.HasCustomer())
            continue;
        if (best == nullptr || slot.mEmptyTime > best->mEmptyTime)
            best = &slot;
    }
    if (best == nullptr)
        return;
    best->AddCustomer(nullptr);
    mArrivalCountdown = CustomerSlot::mWaitMin;
}

bool Board::AllowAddCustomer() {
    switch (mLevelSettings->mMode) {
    case GameMode_Challenge:
        return mRoundTimer >= 1;
    case GameMode_Relax:
        return mRoundCustomers + mCustomersOnBoard < kRelaxRoundCustomers;
    default:
        return !mTutorialMgr->IsActive();
    }
}

void Board::AddCustomer(Customer* customer) {
    mStations.push_back(SmartPtr<Station>(customer));
    customer->AddedToBoard(this);
    mCustomersOnBoard++;
    mCustomersAdded++;
    CalcCustomerTypes();
}

void Board::RemoveCustomer(Customer* customer) {
    // The slot may hold the last reference.
    SmartPtr<Customer> keep(customer);
    customer->RemovedFromBoard();
    const auto found = std::find_if(mStations.begin(), mStations.end(),
                                    [customer](const SmartPtr<Station>& s) { return s.get() == customer; });
    if (found != mStations.end()) {
        mStations.erase(found);
        mCustomersOnBoard--;
    }
    if (mTutorialMgr->IsActive())
        mTutorialMgr->NotifyCustomerLeft();
    else
        mDoneCustomers.push_back(keep);
    if (mArrivalCountdown == 0)
        mArrivalCountdown = CustomerSlot::mWaitMin;
    CheckExpirePowerups();
    CalcCustomerTypes();
}

void Board::NotifyCustomerSlotFree() {
    if (mArrivalCountdown == 0)
        mArrivalCountdown = CustomerSlot::mWaitMin;
}

void Board::CheckNoCustomersVisible() {
    if (mCustomersOnBoard == 0 && mArrivalCountdown > kShortArrivalWait)
        mArrivalCountdown = kShortArrivalWait;
}

} // namespace Tolo
