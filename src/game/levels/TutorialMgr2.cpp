/*
 * Runs a level's scripted lessons as a numbered state machine. InitLevel picks at most one lesson
 * from the profile and the level's item choice, and BeginTutorial maps its flag to a first state.
 * SetState resets every per-step permission before RunScriptEntry sets the step's own. The
 * kitchen's hooks count actions or move the step on, and its veto calls answer from the station
 * ids the step set, refusing everything while a state change is pending. Update runs the tick
 * countdowns, and EndTutorial records the flag on the profile and hands the board back to normal
 * play.
 */
#include "game/levels/TutorialMgr2.h"

#include "core/ToloCommon.h"
#include "game/app/BubbleText.h"
#include "game/app/DialogIds.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/levels/GameMode.h"
#include "game/levels/ItemChooseInfo.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelSettings.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

// Set from the test table by TestTutorial and reset to 0 by Clear, so constructing or clearing the
// manager turns the forced machine off.
int gMachineColaTest = 0;
int gTutorialTest = 0;
int gLastTutorialTest = 0;

namespace {

// Each lesson's flag and the state it opens with.
struct LessonStart {
    TutorialFlag mFlag;
    TutorialMgr2::StateType mFirstState;
};
// Searched in order by BeginTutorial; every TutorialFlag value has exactly one row here.
constexpr LessonStart kLessonStarts[] = {
    {TUTORIAL_BASICS, 2},       {TUTORIAL_FILL_MACHINE, 16}, {TUTORIAL_ROBOT_DRAG, 57}, {TUTORIAL_SAMPLES, 72},
    {TUTORIAL_RIGHT_CLICK, 52}, {TUTORIAL_OVEN, 28},         {TUTORIAL_TOASTER, 38},    {TUTORIAL_ROBOT_CLICK, 62},
};

// The right-click lesson is for players still in the first part of the story.
constexpr int kRightClickMaxLevelBelow = 20;
// Together with the check in InitLevel, the lesson runs on play levels 4 to 19 inclusive, and only
// while the profile's highest level is below 20. For example, replaying level 5 after reaching
// level 22 shows nothing.
constexpr int kRightClickFirstLevel = 4;
constexpr int kRightClickLastLevel = 19;

// The first two are customer image ids that BoardHasCustomerType looks for in the queue. The
// banners are string ids that RobotHintDone checks again to clear the matching profile hint.
constexpr int kAnnoyingImageId = 329;
constexpr int kDogBagImageId = 331;
constexpr int kBannerNoRobot = 1610;
constexpr int kBannerAnnoying = 1611;
constexpr int kBannerDogBag = 1612;
// The no-robot hint comes once mNoUseFBCount reaches 2; RobotHintDone sets the count back to 0.
constexpr int kNoRobotLevelsForHint = 2;

// The powers-ups wait this long after a lesson, so the level does not open with a gift.
constexpr int kPowerupPauseAfterLesson = 500;
// Handed to the belt's PauseItemGen in EndTutorial, together with the power-up delay above.
constexpr int kBeltPauseAfterLesson = 2;

// The blinking right mouse button shows once the bubble has grown.
constexpr int kRightMouseFromFrame = 14;
// Draw shows the pressed button during alternating 30-step halves of gLevelTime: values 0-29 show
// it, 30-59 do not, and so on.
constexpr int kRightMouseBlinkTicks = 30;

// An empty permission names no station, not the stations that have no id.
bool SameStation(Station* station, const std::string& id) {
    // The match ignores case, and a null station matches nothing.
    return station != nullptr && !id.empty() && stricmp(station->mId.c_str(), id.c_str()) == 0;
}

} // namespace

// The board may be null; the app and profile then stay null, and InitLevel starts nothing. The
// Clear in the body also zeroes gMachineColaTest.
TutorialMgr2::TutorialMgr2(Board* board)
    : mApp(board != nullptr ? board->mApp : nullptr), mBoard(board),
      mProfile(board != nullptr ? board->GetCurProfile() : nullptr), mCustomerDelay(0), mHasCola(false),
      mFillContainerType(ItemType_None), mFillOrderType(ItemType_None), mBannerStrId(-1), mRightMouseX(0),
      mRightMouseY(0), mDeliverCount(0), mTipMeterWasFull(false), mDialogHeaderId(-1), mDialogTextId(-1),
      mDialogAlign(0), mVariant(0), mRawType(ItemType_None), mCookedType(ItemType_None), mAllowRightClickDeliver(false),
      mAllowNonRightClick(true), mPickupAdvances(false), mDropAdvances(false), mDeliverAdvances(false),
      mGoneAdvances(false), mClickAdvances(false), mAllowBeltPlace(false), mAllowRobotHilite(true), mWaitSeated(false),
      mTrayTakenTreats(-1), mAdvanceDelay(0),
      mBeltItemType(ItemType_None), mFlag(TutorialFlag(0)), mState(kStateNone), mPendingState(kStateNone),
      mPendingDelay(0), mBlinkDelay(0), mTextId(-1), mReloading(false) {
    Clear();
}

TutorialMgr2::~TutorialMgr2() = default;

// Resets lesson progress but not the per-step permissions, grab and drop ids or advance flags,
// which SetState rewrites on every entry. It also leaves mProfile, mHasCola and mFillStation
// alone.
void TutorialMgr2::Clear() {
    mState = kStateNone;
    mPendingState = kStateNone;
    mPendingDelay = 0;
    mPendingCustomers.clear();
    mCustomerDelay = 0;
    // The bubbles are dropped outright rather than sent through ExitBubble, so no exit animation
    // plays.
    mBubble = nullptr;
    mExitingBubbles.clear();
    mWaitBubble = nullptr;
    mBlinkStation.clear();
    mBlinkDelay = 0;
    mFlag = TutorialFlag(0);
    mBannerStrId = -1;
    mDialogHeaderId = -1;
    mDialogTextId = -1;
    mDialogAlign = 0;
    mTipMeterWasFull = false;
    mVariant = 0;
    mRawType = ItemType_None;
    mCookedType = ItemType_None;
    mRightMouseX = 0;
    mRightMouseY = 0;
    mDeliverCount = 0;
    mTrayTakenTreats = -1;
    mTextId = -1;
    gMachineColaTest = 0;
}

void TutorialMgr2::InitLevel() {
    Clear();
    // The board may have changed players since the last level.
    mProfile = mBoard != nullptr ? mBoard->GetCurProfile() : nullptr;
    if (mProfile == nullptr || mBoard->mLevelSettings == nullptr)
        return;
    // Only adventure mode's first story (mCurStory 0) gets lessons.
    if (mBoard->mLevelSettings->mMode != GameMode_Adventure || mProfile->mCurStory != 0)
        return;

    const int level = mProfile->mPlayLevel;
    // Level 0 is always the basics lesson. Other levels map the level's chosen item to at most one
    // lesson. The tests run in order, so an item of type LargeCola gets the fill lesson even when
    // its special is samples.
    if (level == 0) {
        BeginTutorial(TUTORIAL_BASICS);
    } else {
        const ItemChooseInfo* choice = gItemChooser.GetInfoById(mProfile->GetItemChoice(level));
        TutorialFlag flag = TutorialFlag(0);
        int variant = 0;
        if (choice != nullptr) {
            const ItemType type = choice->mItemType;
            const ItemChooseType special = choice->mSpecial;
            if (type == LargeCola || type == LargeFries)
                flag = TUTORIAL_FILL_MACHINE;
            else if (special == ItemChooseType_Samples)
                flag = TUTORIAL_SAMPLES;
            else if (special == ItemChooseType_TipMeter)
                flag = TUTORIAL_ROBOT_DRAG;
            else if (special == ItemChooseType_TipMeter20)
                flag = TUTORIAL_ROBOT_CLICK;
            else if (type >= Toast && type <= EnglishMuffin) {
                flag = TUTORIAL_TOASTER;
                variant = type == Toast ? 1 : 0;
            } else if (type == SteakGrilled) {
                flag = TUTORIAL_OVEN;
            } else if (type == ChickenGrilled) {
                flag = TUTORIAL_OVEN;
                variant = 1;
            }
        }
        if (flag != 0) {
            mVariant = variant;
            BeginTutorial(flag);
            // BeginTutorial starts nothing for a lesson the profile has done. The variant is then
            // reset so GetAltStrId does not pick alternate strings for the right-click lesson or
            // the robot hint.
            if (mState == kStateNone)
                mVariant = 0;
        }
    }

    // The right-click lesson only comes when no item lesson started.
    if (mState == kStateNone && mProfile->GetMaxLevel() < kRightClickMaxLevelBelow && level >= kRightClickFirstLevel &&
        level <= kRightClickLastLevel && mProfile->mNeedRightClickTut)
        BeginTutorial(TUTORIAL_RIGHT_CLICK);
    // The robot hint is the last resort: it is checked only when no lesson started this level.
    if (mState == kStateNone)
        CheckFrittoBotBanner();
}

void TutorialMgr2::BeginTutorial(TutorialFlag flag) {
    // A lesson already done is skipped silently, leaving mState as it was; callers test mState to
    // see whether anything started.
    if (mProfile == nullptr || mProfile->HasDoneTutorial(flag))
        return;
    // Set before entering the state, so EndTutorial, whenever it runs, records this lesson on the
    // profile.
    mFlag = flag;
    for (const LessonStart& start : kLessonStarts) {
        if (start.mFlag == flag) {
            SetState(start.mFirstState, false);
            return;
        }
    }
}

// Bypasses HasDoneTutorial and leaves mFlag 0, so finishing a test lesson records nothing on the
// profile.
void TutorialMgr2::TestTutorial(int n) {
    Clear();
    mProfile = mBoard != nullptr ? mBoard->GetCurProfile() : nullptr;
    // n: the state to enter, the machine test value and the variant.
    struct TestEntry {
        StateType mState;
        int mColaTest;
        int mVariant;
    };
    static constexpr TestEntry kTests[] = {
        {2, 0, 0},  {16, 1, 0}, {16, 2, 0}, {28, 0, 0}, {28, 0, 1}, {38, 0, 0},
        {38, 0, 1}, {57, 0, 0}, {62, 0, 0}, {72, 0, 0}, {52, 0, 0}, {kStateRobotHint, 0, 0},
    };
    // n is 1-based into the table. For example, n = 3 enters state 16 with gMachineColaTest 2 (the
    // fries machine), and n = 12 enters the robot hint with the no-robot banner. An out-of-range n
    // still leaves everything cleared.
    if (n < 1 || n > static_cast<int>(sizeof(kTests) / sizeof(kTests[0])))
        return;
    const TestEntry& test = kTests[n - 1];
    gMachineColaTest = test.mColaTest;
    mVariant = test.mVariant;
    if (test.mState == kStateRobotHint)
        mBannerStrId = kBannerNoRobot;
    SetState(test.mState, false);
}

bool TutorialMgr2::IsActive() const { return mState != kStateNone; }

void TutorialMgr2::SetState(StateType state, bool reenter) {
    // kStateEnd is never stored in mState: it ends the lesson at once.
    if (state == kStateEnd) {
        EndTutorial();
        return;
    }
    // Without a board manager, the wanted state is parked in mPendingState with delay 1 under
    // kStateWaitForBoard. Update's countdown then retries it on the next tick.
    if (mBoard == nullptr || mBoard->mManager == nullptr) {
        mPendingState = state;
        mPendingDelay = 1;
        mState = kStateWaitForBoard;
        return;
    }

    // A reload re-enters the state the player is in: what was already counted or scheduled
    // in it stays, or a lesson waiting on it would never move on.
    const StateType keptPendingState = mPendingState;
    const int keptPendingDelay = mPendingDelay;
    const int keptDeliverCount = mDeliverCount;

    // Each entry starts from refusing grabs, drops and clicks, since kInvalidStation matches no
    // station, while allowing non-right clicks and the robot highlight. The script entry then
    // opens what the step allows.
    mState = state;
    mPendingState = kStateNone;
    mPendingDelay = 0;
    mRightMouseX = 0;
    mRightMouseY = 0;
    mDeliverCount = 0;
    mGrab1 = mGrab2 = kInvalidStation;
    mDrop1 = mDrop2 = mDrop3 = kInvalidStation;
    mClick = kInvalidStation;
    mAllowRightClickDeliver = false;
    mAllowNonRightClick = true;
    mPickupAdvances = mDropAdvances = mDeliverAdvances = mGoneAdvances = mClickAdvances = false;
    mAllowBeltPlace = false;
    mAllowRobotHilite = true;
    mWaitSeated = false;
    mAdvanceDelay = 0;
    mBeltItemType = ItemType_None;
    mBlinkStation.clear();
    mBlinkDelay = 0;

    if (reenter) {
        mPendingState = keptPendingState;
        mPendingDelay = keptPendingDelay;
        mDeliverCount = keptDeliverCount;
    } else {
        // A fresh entry forgets the tray count and sends the old bubble off to exit, so a new
        // bubble is made below.
        mTrayTakenTreats = -1;
        ExitBubble();
    }

    if (state != kStateNone) {
        // On re-entry the existing bubble is reused in place.
        if (mBubble == nullptr) {
            mBubble = new BubbleText();
            mBubble->mSmallFont = true;
            // A lesson's words are read at once: its box shows at full size rather than
            // growing from a speck whose text cannot be read.
            mBubble->mGrow = false;
        }
        // Cleared so that only a text the entry itself sets through InitText keeps the bubble.
        mTextId = -1;
        RunScriptEntry(reenter);
    }
    // A step whose entry set no text shows no bubble. The mState test skips this when the entry
    // already moved to another state, for example by ending the lesson.
    if (mState == state && mTextId < 0)
        mBubble = nullptr;
}

// With ticks of 1 or more, the current bubble stays up until Update's countdown enters the state.
// Meanwhile every veto refuses and every hook is ignored, because mPendingState is set.
void TutorialMgr2::SetStateDelay(StateType state, int ticks) {
    if (ticks < 1) {
        SetState(state, false);
        return;
    }
    mPendingState = state;
    mPendingDelay = ticks;
}

// Steps are numbered one after another in the script, so advancing is state + 1. With
// mAdvanceDelay of 30, the bubble exits now and the next step enters 30 Updates later.
void TutorialMgr2::IncState() {
    if (mAdvanceDelay < 1) {
        SetState(mState + 1, false);
        return;
    }
    ExitBubble();
    mPendingState = mState + 1;
    mPendingDelay = mAdvanceDelay;
}

// The bubble moves to mExitingBubbles, where Update and Draw keep playing its exit until
// IsFinished removes it.
void TutorialMgr2::ExitBubble() {
    if (mBubble == nullptr)
        return;
    mBubble->DoExit();
    mExitingBubbles.push_back(mBubble);
    mBubble = nullptr;
}

int TutorialMgr2::StartDelay() const { return gDoNewMachineBlink ? Board::kNewMachineDelay : 2; }

// Puts the board back into normal play: clears the lesson's customers and items, holds power-ups
// for 500 board ticks and pauses the belt. It also rebuilds the same number of customer slots and
// reactivates the tip meter when mTipMeterWasFull is set. The final Clear sets mState to
// kStateNone, so IsActive turns false.
void TutorialMgr2::EndTutorial() {
    if (mProfile != nullptr && mFlag != 0)
        mProfile->AddTutorialFlag(mFlag);
    if (mBoard != nullptr) {
        mBoard->DebugClearCustomers();
        mBoard->DebugClearItems();
        mBoard->mPowerupStartTick = mBoard->mTick + kPowerupPauseAfterLesson;
        if (mBoard->mFrittoTron != nullptr) {
            mBoard->mFrittoTron->mConveyorSoundPlayed = false;
            mBoard->mFrittoTron->PauseItemGen(kBeltPauseAfterLesson);
        }
        // Regenerating with the current count gives fresh slots; a board with no slots is left as
        // it is.
        if (!mBoard->mCustomerSlots.empty())
            mBoard->GenerateCustomerSlots(static_cast<int>(mBoard->mCustomerSlots.size()));
        if (mTipMeterWasFull && mBoard->mTipMeter != nullptr)
            mBoard->mTipMeter->Activate(true);
    }
    Clear();
}

void TutorialMgr2::Update() {
    if (mState == kStateNone)
        return;
    if (gStringsReloaded)
        StringsReloaded();

    // The countdowns run in a fixed order each tick: the delayed blink, then queued customers,
    // then a pending state. A step entered this tick therefore already sees customers seated in
    // the same tick.
    if (mBlinkDelay > 0 && --mBlinkDelay == 0)
        DoAttentionBlink(mBlinkStation, 0);

    if (mCustomerDelay > 0 && --mCustomerDelay == 0) {
        // Swapped out first, so mPendingCustomers is empty before they are seated and
        // CustomersArriving stops counting them.
        std::list<SmartPtr<Customer>> seated;
        seated.swap(mPendingCustomers);
        for (const SmartPtr<Customer>& customer : seated)
            DoAddCustomer(customer);
    }

    if (mPendingDelay > 0 && --mPendingDelay == 0)
        SetState(mPendingState, false);

    if (mBubble != nullptr) {
        // Held back (a click on the board included) while what its words tell of walks in.
        if (mWaitSeated && mBubble->mFrame <= 0 && CustomersArriving())
            mBubble->mFrame = std::min(mBubble->mFrame + 1, -1);
        else
            mBubble->Update();
    }
    // Exiting bubbles keep animating until they report IsFinished, then leave the list.
    for (auto it = mExitingBubbles.begin(); it != mExitingBubbles.end();) {
        (*it)->Update();
        if ((*it)->IsFinished())
            it = mExitingBubbles.erase(it);
        else
            ++it;
    }
    // Runs after the bubble updates, so the wait box sees this tick's bubble and pending state.
    UpdateWaitBox();
}

void TutorialMgr2::Draw(Graphics* g) {
    if (mBubble != nullptr) {
        mBubble->Draw(g);
        Image* mouse = IMAGE_RIGHTMOUSE;
        // The mouse icon needs a right-mouse offset from InitText and a bubble past frame 14 that
        // is not exiting.
        if (mRightMouseX > 0 && mouse != nullptr && mBubble->mFrame > kRightMouseFromFrame &&
            mBubble->mExitFrame == 0) {
            // mRightMouseX counts in from the bubble's right edge. With left 100, width 300, icon
            // width 40 and offset 20, the icon sits at x 340.
            const int x = mBubble->mLeft + mBubble->mWidth - mouse->mWidth - mRightMouseX;
            const int y = mBubble->mTop + mRightMouseY;
            g->DrawImage(mouse, x, y);
            Image* pressed = IMAGE_RIGHTMOUSE_ON;
            if (pressed != nullptr && (gLevelTime / kRightMouseBlinkTicks) % 2 == 0)
                g->DrawImage(pressed, x, y);
        }
    }
    for (const SmartPtr<BubbleText>& bubble : mExitingBubbles)
        bubble->Draw(g);
    if (mWaitBubble != nullptr)
        mWaitBubble->Draw(g);
}

void TutorialMgr2::StringsReloaded() {
    // Before the board is shown there is no step to rebuild yet.
    if (mState <= kStateWaitForBoard)
        return;
    // mReloading stops DoIntroDialog from scrolling the dialog on again while it is rebuilt.
    mReloading = true;
    // Dropped so the old text does not stay on the board.
    mWaitBubble = nullptr;
    // Re-entry keeps the pending change, its delay, the delivery count and the bubble's place.
    SetState(mState, true);
    // Only the lesson's own dialog is rebuilt; another dialog open at the time is not its.
    if (mDialogHeaderId >= 0 && mApp != nullptr && mApp->GetDialog(DialogIds::kLessonIntroDialog) != nullptr)
        DoIntroDialog(mDialogTextId, mDialogHeaderId, mDialogAlign);
    mReloading = false;
}

// Unlike StringsReloaded, this re-enters fresh: pending changes and counts are lost, and the
// bubble exits and is made anew.
void TutorialMgr2::ReparseModVal() {
    if (mState > kStateWaitForBoard)
        SetState(mState, false);
}

bool TutorialMgr2::CustomersArriving() const {
    // Customers queued by AddCustomer, or waiting on its countdown, count as arriving.
    if (!mPendingCustomers.empty() || mCustomerDelay > 0)
        return true;
    if (mBoard == nullptr)
        return false;
    for (const CustomerSlot& slot : mBoard->mCustomerSlots)
        if (slot.mCustomer && slot.mCustomer->IsArriving())
            return true;
    return false;
}

// The checks run in priority order: the annoying customer, then the dog bag, then the levels
// played without the robot. Clear wipes any lesson in progress and sets mFlag to 0, so ending the
// hint records no tutorial flag.
bool TutorialMgr2::CheckFrittoBotBanner() {
    if (mState == kStateRobotHintShown || mProfile == nullptr)
        return false;
    int banner = -1;
    if (mProfile->mFBHintAnnoying && BoardHasCustomerType(kAnnoyingImageId))
        banner = kBannerAnnoying;
    else if (mProfile->mFBHintDogBag && BoardHasCustomerType(kDogBagImageId))
        banner = kBannerDogBag;
    else if (mProfile->mNoUseFBCount >= kNoRobotLevelsForHint)
        banner = kBannerNoRobot;
    if (banner < 0)
        return false;
    Clear();
    mBannerStrId = banner;
    SetState(kStateRobotHint, false);
    return true;
}

// Clears only the hint that was shown, picked by its banner id, and marks the profile dirty so it
// is saved.
void TutorialMgr2::RobotHintDone() {
    if (mProfile != nullptr) {
        if (mBannerStrId == kBannerAnnoying)
            mProfile->mFBHintAnnoying = false;
        else if (mBannerStrId == kBannerDogBag)
            mProfile->mFBHintDogBag = false;
        else if (mBannerStrId == kBannerNoRobot)
            mProfile->SetNoUseFBCount(0);
        mProfile->mDirty = true;
    }
}

// ---- vetoes

bool TutorialMgr2::AllowGrabItem(Station* station, Item*) {
    if (Ending())
        return true;
    // Between steps nothing may be taken, not even from a station the next step will allow.
    if (mPendingState != kStateNone)
        return false;
    // At most two stations per step; empty ids and kInvalidStation match none.
    return SameStation(station, mGrab1) || SameStation(station, mGrab2);
}

bool TutorialMgr2::AllowDropItem(Station* station, Item*) {
    if (Ending())
        return true;
    if (mPendingState != kStateNone)
        return false;
    // Up to three drop targets; SetAllowDeliver puts the customers into the first.
    return SameStation(station, mDrop1) || SameStation(station, mDrop2) || SameStation(station, mDrop3);
}

bool TutorialMgr2::PermitsClick(Station* station) const {
    return Ending() || (mPendingState == kStateNone && SameStation(station, mClick));
}

// An advancing click moves the step on before the kitchen acts on it, and the click itself still
// goes through.
bool TutorialMgr2::AllowClick(Station* station) {
    if (!PermitsClick(station))
        return false;
    if (mClickAdvances && !Ending())
        IncState();
    return true;
}

bool TutorialMgr2::AllowRightClickDeliver() {
    return Ending() || (mPendingState == kStateNone && mAllowRightClickDeliver);
}

bool TutorialMgr2::AllowNonRightClick() { return Ending() || (mPendingState == kStateNone && mAllowNonRightClick); }

// Without a lesson everything passes. ItemType_None asks whether an item may be placed, answered
// by mAllowBeltPlace. Any other type passes when the step names no belt type or names that very
// type.
bool TutorialMgr2::IsAllowedBeltPickup(ItemType type) {
    if (!IsActive() || Ending())
        return true;
    if (mPendingState != kStateNone)
        return false;
    if (type == ItemType_None)
        return mAllowBeltPlace;
    return mBeltItemType == ItemType_None || type == mBeltItemType;
}

bool TutorialMgr2::AllowRobotHilite() {
    if (!IsActive() || Ending())
        return true;
    return mPendingState == kStateNone && mAllowRobotHilite;
}

// ---- hooks

// A click comes before the step's bubble has shown up: the lesson refuses most clicks, and a
// refusal with no box on the board tells the player nothing of what to do instead.
void TutorialMgr2::NotifyBoardClick() {
    if (mState != kStateNone && mBubble)
        mBubble->ShowNow();
}

// Taking an item into the hand advances under mPickupAdvances, and emptying the hand advances
// under mDropAdvances. Otherwise the row's hand rule decides.
void TutorialMgr2::NotifyDragItemChange() {
    if (mState == kStateNone || mPendingState != kStateNone)
        return;
    const bool holding = mBoard != nullptr && mBoard->mDragItem != nullptr;
    if ((mPickupAdvances && holding) || (mDropAdvances && !holding)) {
        IncState();
        return;
    }
    ApplyHandRule();
}

void TutorialMgr2::NotifyItemDelivered(Item*, bool) {
    if (mState == kStateNone || mPendingState != kStateNone)
        return;
    // Counted even when the step does not advance on it. SetState keeps the count across a reload,
    // so a step waiting for several deliveries still finishes.
    ++mDeliverCount;
    if (mDeliverAdvances) {
        IncState();
        return;
    }
    ApplyEventRule(kEventDelivered);
}

void TutorialMgr2::NotifyItemGone(Item*) {
    if (mState == kStateNone || mPendingState != kStateNone)
        return;
    if (mGoneAdvances) {
        IncState();
        return;
    }
    ApplyEventRule(kEventGone);
}

// This hook and the ones below only forward their event to the row's rule.
void TutorialMgr2::NotifyCustomerLeft() {
    if (mState == kStateNone || mPendingState != kStateNone)
        return;
    ApplyEventRule(kEventCustomerLeft);
}

void TutorialMgr2::NotifyBeginFill() {
    if (mState == kStateNone || mPendingState != kStateNone)
        return;
    ApplyEventRule(kEventFillStart);
}

void TutorialMgr2::NotifyEndFill() {
    if (mState == kStateNone || mPendingState != kStateNone)
        return;
    ApplyEventRule(kEventFillEnd);
}

void TutorialMgr2::NotifyFrittoBotBack() {
    if (mState == kStateNone || mPendingState != kStateNone)
        return;
    ApplyEventRule(kEventRobotBack);
}

} // namespace Tolo
