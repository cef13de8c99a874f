// The board's money: takings and tips of finished customers, the shown money running after
// the score, the level's money goals and the award they earn.
#include "game/kitchen/Board.h"

#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/FrittoProfile.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

namespace {

// The highest rating a customer can give.
constexpr int kMaxRating = 5;
// The shown money covers this fraction of the gap each tick.
constexpr int kDisplaySteps = 50;
constexpr int kGoalSoundGap = 5;
constexpr int kStandardTextColor = 0x00FF00;
constexpr int kStandardTextSecondColor = 1;
constexpr float kStandardTextRise = -0.3f;
constexpr int kStandardTextLife = 100;
constexpr int kCompleteTextRaise = 50;
constexpr int kCompleteTextFont = 1;
constexpr int kWhite = 0xFFFFFF;
// A goal below 0 is a percentage of the level's takings, rounded down to this.
constexpr int kGoalRounding = 5;
constexpr int kExpertStory = 1;
constexpr float kExpertRating = 4.0f;

// A non-negative setting is an absolute sum. A negative one is a percentage of total, rounded down
// to a multiple of kGoalRounding. For example, -80 with a total of 437 gives 34960 / 100 = 349,
// then 349 / 5 * 5 = 345. The long long product avoids overflow.
int GoalFrom(int setting, int total) {
    if (setting >= 0)
        return setting;
    const long long percent = -static_cast<long long>(setting);
    return static_cast<int>(percent * total / 100 / kGoalRounding * kGoalRounding);
}

} // namespace

// Returns the text so callers can restyle it, as NotifyCustomerComplete does.
FloatingText* Board::AddStandardText(const std::string& text, int x, int y, int fontId) {
    auto* floating = new FloatingText();
    floating->mText = text;
    floating->mX = static_cast<float>(x);
    floating->mY = static_cast<float>(y);
    floating->mColor = kStandardTextColor;
    floating->mShadowColor = kStandardTextSecondColor;
    floating->mFont = fontId;
    floating->mVelY = kStandardTextRise;
    floating->mLife = kStandardTextLife;
    mFloatingTextMgr->AddText(floating);
    return floating;
}

// Ignored during a lesson. mMoney is the level total and mRoundMoney the current round; in Relax,
// the profile's per-stage money grows too.
void Board::IncScore(int money) {
    if (mTutorialMgr->IsActive())
        return;
    mMoney += money;
    mRoundMoney += money;
    if (mLevelSettings->mMode == GameMode_Relax && mProfile != nullptr)
        mProfile->AddRelaxMoney(mStage, money);
}

void Board::IncFoodMoney(int money) {
    mFoodMoney += money;
    IncScore(money);
}

// Floats the price plus tip over the customer, counts the customer, records profile statistics by
// mode, and then adds tip and price to the score. The tip also goes to the tip meter, and the
// rating to the star total.
void Board::NotifyCustomerComplete(Customer* customer, int delay) {
    if (mTutorialMgr->IsActive()) {
        // A lesson's customer pays nothing and is not one of the day's, but the player has met
        // and served that kind: the next day's list must not call it new.
        if (mProfile != nullptr)
            mProfile->NoteCustomerKindMet(customer->GetImageNumForMiniDisp());
        return;
    }
    const int price = customer->mPrice;
    const int tip = customer->mTip;
    const int rating = customer->mTipLevel;
    // A free order shows no text, but its tip is still counted below.
    if (price > 0) {
        FloatingText* text = AddStandardText("+" + GetMoneyString(price + tip, true), customer->mX,
                                             customer->mY - kCompleteTextRaise, kCompleteTextFont);
        // The text starts at age -delay, which holds it back for that many ticks relative to
        // others.
        text->mAge = -delay;
        text->mColor = kWhite;
        text->mShadowColor = 0;
    }
    mCustomersServed++;
    mRoundCustomers++;

    if (mProfile != nullptr) {
        const int kind = customer->GetImageNumForMiniDisp();
        switch (mLevelSettings->mMode) {
        case GameMode_Relax:
            mProfile->AddRelaxCustomer(mStage);
            break;
        case GameMode_Challenge:
            // Only five-star service is recorded in Challenge.
            if (rating == kMaxRating)
                mProfile->IncChallengeService5Star(kind);
            break;
        default:
            mProfile->IncCustomerService(kind, rating);
            break;
        }
        mProfile->IncTotalCustomersServed(kind);
    }

    IncScore(tip);
    mTipMoney += tip;
    if (mTipMeter != nullptr)
        mTipMeter->AddTip(static_cast<float>(tip));
    mStarsTotal += rating;
    IncScore(price);
    mFoodMoney += price;
}

void Board::NotifyItemDelivered(Customer* customer, Item* item, int, bool flying) {
    mTutorialMgr->NotifyItemDelivered(item, flying);
    // The delivered item has left the kitchen, so an expiry here leaves its own power-ups.
    if (customer != nullptr && customer->mOrderComplete)
        CheckExpirePowerups();
    // Cleared before the item's power-ups run, so each delivered item can pay Relax money once.
    gDidRelaxMoneyPowerup = false;
    if (item == nullptr)
        return;
    // Each power-up type the item carries is activated in type order.
    for (int t = 0; t < kNumPowerupTypes; t++) {
        if (item->mPowerupTime[t] > 0)
            ActivatePowerup(static_cast<PowerupType>(t), customer, item, flying);
    }
}

void Board::AddAnger(int ticks) {
    if (mFrittoTron != nullptr)
        mFrittoTron->AddAnger(ticks);
}

int Board::GetScoreForDisplay() {
    // Relax shows the current round's money, because each round starts its display from zero.
    return mLevelSettings->mMode == GameMode_Relax ? mRoundMoney : mMoney;
}

void Board::UpdateScoreDisplay() {
    const int target = GetScoreForDisplay();
    if (mDisplayMoney == target)
        return;
    // The step is a fiftieth of the gap, truncated toward zero but at least 1 in the right
    // direction. For example, a gap of 120 gives 2, while a gap of 30 gives 1.
    int step = (target - mDisplayMoney) / kDisplaySteps;
    if (step == 0)
        step = target > mDisplayMoney ? 1 : -1;
    const int before = mDisplayMoney;
    mDisplayMoney += step;
    const int mode = mLevelSettings->mMode;
    // The goal sign starts only on the tick the shown money first crosses the goal upward while
    // running. CheckEndLevelConditions waits while mGoalSignTicks is set.
    if ((mode == GameMode_Adventure || mode == GameMode_Test) && mRunning && before < mEarningGoal &&
        mDisplayMoney >= mEarningGoal) {
        mGoalSignTicks = 1;
        mSoundMgr->AddSound(SOUND_GOAL, kGoalSoundGap);
    }
    MarkDirty();
}

void Board::CalcEarningGoals() {
    int total = 0;
    // The total counts only the customers queued at the time of the call.
    for (const SmartPtr<Customer>& customer : mCustomerQueue)
        total += customer->GetPriceOfAllItems();
    mEarningGoal = GoalFrom(mLevelSettings->mEarningGoal, total);
    mExpertGoal = GoalFrom(mLevelSettings->mExpertGoal, total);
}

// Below the goal the award is 0, and any lost customer gives 1. If every finished customer gave
// five stars the award is 3, which is also the result when no customers are finished. In the
// expert story, all ratings of at least 4 give 2; otherwise a service rating of at least 4.0 gives
// 2, and anything less gives 1.
int Board::GetAwardLevel() {
    if (mMoney < mEarningGoal)
        return 0;
    if (mCustomersLost > 0)
        return 1;
    int sum = 0;
    bool allPerfect = true;
    bool allAtLeast4 = true;
    for (const SmartPtr<Customer>& customer : mDoneCustomers) {
        sum += customer->mTipLevel;
        allPerfect = allPerfect && customer->mTipLevel == kMaxRating;
        allAtLeast4 = allAtLeast4 && customer->mTipLevel >= 4;
    }
    if (allPerfect)
        return 3;
    const bool expert = mProfile != nullptr && mProfile->mCurStory == kExpertStory;
    if (expert)
        return allAtLeast4 ? 2 : 1;
    return CalcServiceRating(sum, static_cast<int>(mDoneCustomers.size())) >= kExpertRating ? 2 : 1;
}

void Board::SetFrittoBotActivated() {
    // Only the first activation counts; later calls keep the stored number.
    if (mFrittoBotCustomers >= 1)
        return;
    int count = static_cast<int>(mCustomerQueue.size());
    for (CustomerSlot& slot : mCustomerSlots) {
        if (slot.HasUnfinishedCustomer())
            count++;
    }
    // DoEndLevelDialog compares this with mTotalCustomers: an equal count means the robot was on
    // before anyone was served.
    mFrittoBotCustomers = count;
}

} // namespace Tolo
