// A customer over time: arrival on the board, the patience thresholds the level scales,
// waiting, anger, annoyance, the second order, leaving and walking off.
#include "game/kitchen/Customer.h"

#include "game/app/SoundMgr.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

// The gap passed with every customer sound to AddSoundDelay.
constexpr int kSoundGap = 5;
// The last threshold is never scaled below this.
constexpr float kLeastLastThreshold = 800.0f;
// Thresholds of a customer whose own patience is too short to scale.
constexpr int kLeastThresholdStep = 160;
// Outside Challenge anger shows this long before the customer gives up.
constexpr int kAngerLead = 800;
// In Challenge the grace below zero wait is capped at this many ticks.
constexpr int kChallengeLeastWait = 200;
// A customer is part of the scene after this many ticks of walking in.
constexpr int kArrivalTicks = 99;
// Ticks of annoyance before the customer counts as annoyed. At exactly this tick the mad sound
// plays.
constexpr int kAnnoyedTicks = 100;
// The happy pose lasts this long unless the order is complete.
constexpr int kHappyTicks = 100;
// In the first kAngryBounceTicks of each anger cycle, shakeY flips every 8 ticks. From rest it
// flips to 6, then between -3 and 6.
constexpr int kAngryCycle = 250;
constexpr int kAngryBounceTicks = 99;
constexpr int kAngryBouncePeriod = 8;
constexpr int kBounceUp = -3;
constexpr int kBounceDown = 6;
// The old chap's second menu sound plays this many ticks before his second order replaces the
// first.
constexpr int kOldChapMenuTick = 20;
constexpr int kDogMadDelay = 50;
constexpr int kFlyTicks = 10;

} // namespace

void Customer::AddSound(int soundId, int delay) {
    // Without a board or sound manager the sound is dropped.
    if (mBoard != nullptr && mBoard->mSoundMgr != nullptr)
        mBoard->mSoundMgr->AddSoundDelay(soundId, delay, kSoundGap);
}

void Customer::InitLevel(Board*) {
    // The annoying customer also wants a shirt, which IsPartOfOrder and CheckExtraItems then
    // accept.
    if (mType == kAnnoyingType)
        mNeedsShirt = true;
}

void Customer::SetPos(int x, int y) {
    Station::SetPos(x, y);
}

// Customers can't be picked up from or clicked.
SmartPtr<Item> Customer::GrabItem(int, int, bool) {
    return nullptr;
}

bool Customer::CheckHiliteForClick(int, int) {
    return false;
}

bool Customer::CheckClick(int, int) {
    return false;
}

// Item layout is recomputed for both orders before the customer's own arrangement.
void Customer::DebugArrange() {
    CalcAnimInfo();
    for (std::vector<ItemInfo>* lines : {&mItems, &mSecondItems})
        for (ItemInfo& line : *lines)
            line.mItem->DebugArrange();
    ArrangeItems();
}

// Order matters here. The modes must be set before CalcPatienceLevels picks the anger threshold,
// and mWait is set only after the thresholds exist.
void Customer::AddedToBoard(Board* board) {
    mBoard = board;
    mOnBoard = true;
    // The dog's treat is optional: the order is done without it. (The bubble layout marks
    // the same line when it places it apart.)
    if (mType == kDogBagType && !mItems.empty()) {
        mItems.back().mRequired = false;
        mItems.back().mIsDogLine = true;
    }
    ArrangeItems();
    CalcAnimInfo();
    const LevelSettings& level = *board->mLevelSettings;
    mIsChallenge = level.mMode == GameMode_Challenge;
    mIsRelax = level.mMode == GameMode_Relax;
    mNeverLeave = mIsRelax;
    // A level minimum patience of 300 gives -300, a grace below zero. A negative or zero setting
    // gives 0.
    mMinWait = std::min(0, -level.mMinPatience);
    if (mIsChallenge)
        mStartWait = 0;
    // During an active tutorial the customer never leaves and the wait doesn't grow.
    if (board->mTutorialMgr != nullptr && board->mTutorialMgr->IsActive()) {
        mNeverLeave = true;
        mWaitRunning = false;
    }
    // The price is fixed now, while both orders are still there: the second order later
    // takes the first one's place in mItems.
    if (mOrderPrice == 0)
        mOrderPrice = GetPriceOfAllItems(mItems) + GetPriceOfAllItems(mSecondItems);
    CalcPatienceLevels();
    mWait = mStartWait;
    CreateBubbles(mItems);
    CreateBubbles(mSecondItems);
}

void Customer::RemovedFromBoard() {
    mOnBoard = false;
}

// Scales mPatience in place, so each call multiplies the thresholds again.
void Customer::CalcPatienceLevels() {
    int* t = mPatience;
    if (t[4] <= 0) {
        // Nothing to scale (a customer time below 5 ticks): the least patience, evenly spread.
        for (int i = 0; i < kNumPatienceLevels; i++)
            t[i] = kLeastThresholdStep * (i + 1);
    } else {
        // The board's multiplier scales all thresholds, but the last one never drops below 800.
        // For example, t4 500 × 1.2 = 600 raises the multiplier to 1.6, so t4 becomes 800 and the
        // others grow by 1.6 too.
        float m = mBoard != nullptr ? mBoard->GetPatienceMult() : 1.0f;
        float x = m * static_cast<float>(t[4]);
        if (x < kLeastLastThreshold) {
            m = kLeastLastThreshold / static_cast<float>(t[4]);
            x = m * static_cast<float>(t[4]);
        }
        t[4] = static_cast<int>(x);
        for (int i = 0; i < kNumPatienceLevels - 1; i++)
            t[i] = static_cast<int>(m * static_cast<float>(t[i]));
    }
    // In Challenge anger starts midway between the third and fourth thresholds; otherwise it
    // starts 800 ticks before the last, and not before 0.
    if (mIsChallenge)
        mAngryThreshold = (t[2] + t[3]) / 2;
    else
        mAngryThreshold = std::max(0, t[4] - kAngerLead);
}

// In Challenge the grace scales with the board multiplier and is capped at 200. For example, -300
// at ×1.0 gives -200.
int Customer::GetMinPatience() {
    if (!mIsChallenge)
        return mMinWait;
    const float mult = mBoard != nullptr ? mBoard->GetPatienceMult() : 1.0f;
    const int v = static_cast<int>(static_cast<float>(-mMinWait) * mult);
    return -std::min(v, kChallengeLeastWait);
}

int Customer::GetAngryAnimStartTime(bool annoyed) {
    return annoyed ? mAngryThreshold * 3 / 4 : mAngryThreshold;
}

bool Customer::IsArriving() const {
    return mWalkTimer > 0 && mLeaveTimer == 0 && mAge <= kArrivalTicks;
}

// Only while the board holds an annoying customer. The annoying kinds and the sumo themselves are
// immune.
bool Customer::IsGettingAnnoyed() {
    if (mBoard == nullptr || mBoard->mAnnoyingCount == 0)
        return false;
    if (mType == kAnnoyingType || mType == kDressedAnnoyingType || mType == kSumoType)
        return false;
    return !IsArriving() && !mOrderComplete;
}

bool Customer::IsAnnoyed(bool ignoreArrival) {
    return mAnnoyedTime >= kAnnoyedTicks && (ignoreArrival || (!IsArriving() && !mOrderComplete));
}

void Customer::CheckAnnoyed() {
    if (IsGettingAnnoyed()) {
        // A freeze pauses annoyance without resetting it.
        if (mBoard->mFreezeTicks > 0)
            return;
        if (++mAnnoyedTime == kAnnoyedTicks)
            AddSound(SOUND_ANNOYING_MAD, 0);
    } else if (mAnnoyedTime != 0) {
        // When annoyance ends, it resets and the happy pose starts.
        mAnnoyedTime = 0;
        mHappyTimer = 1;
    }
}

// Five points before the first threshold, down to 2 before the fourth, else 1. For example, a wait
// between t1 and t2 first fails at i = 2 and gives 3.
int Customer::CalcTipPoints() {
    for (int i = 0; i < kNumPatienceLevels - 1; i++) {
        if (mWait < mPatience[i])
            return kNumPatienceLevels - i;
    }
    return 1;
}

int Customer::GetCenterX() const {
    return mX;
}

int Customer::GetCenterY() const {
    // Matches the drawn walk offset, 4 px per walk tick, except for the ninja.
    if (mWalkTimer != 0 && mType != kNinjaType)
        return mY + 4 * mWalkTimer;
    return mY;
}

void Customer::MoveTo(int x, int y) {
    mMoveFrom = ToloVector2(static_cast<float>(mX), static_cast<float>(mY));
    mMoveTo = ToloVector2(static_cast<float>(x), static_cast<float>(y));
    // Update slides from mMoveFrom to mMoveTo over kMoveTicks.
    mMoveTimer = kMoveTicks;
}

void Customer::StopLeaving() {
    if (mLeaveTimer <= 0)
        return;
    mLeaveTimer = 0;
    // A leaving ninja is faded by his walk timer, so resetting it makes him fully visible again.
    if (mType == kNinjaType)
        mWalkTimer = 0;
}

void Customer::DecWaitTime(int amount) {
    // Lowering never raises: a wait already below the floor (the arrival's grace) stays.
    const int floor = std::min(mWait, GetMinPatience());
    mWait = std::max(mWait - amount, floor);
    // A customer whose order isn't complete is called back from leaving.
    if (mLeaveTimer > 0 && !AllComplete(0))
        StopLeaving();
}

void Customer::Update() {
    Station::Update();
    mAge++;
    CheckAnnoyed();

    if (mSecondOrderTimer > 0) {
        mSecondOrderTimer--;
        if (mSecondOrderTimer == kOldChapMenuTick && mType == kOldChapType)
            AddSound(SOUND_OLDCHAP_MENU2, 0);
        if (mSecondOrderTimer == 0) {
            // The second order takes the first one's lines; the price was fixed at arrival.
            mItems = mSecondItems;
            mSecondItems.clear();
            AddSound(SOUND_NEW_CUSTOMER, 0);
            ArrangeItems();
        }
    }
    if (mHappyFxTimer != 0)
        mHappyFxTimer--;
    // The treat completes when the countdown reaches 0, not when it starts at 0.
    if (mDogTreatTimer > 0 && --mDogTreatTimer == 0)
        DoDogTreatComplete();
    if (mMoveTimer > 0) {
        mMoveTimer--;
        // f runs from near 1 down to 0, so the last tick lands exactly on the target.
        const float f = static_cast<float>(mMoveTimer) / kMoveTicks;
        SetPos(static_cast<int>(f * mMoveFrom.x + (1.0f - f) * mMoveTo.x),
               static_cast<int>(f * mMoveFrom.y + (1.0f - f) * mMoveTo.y));
    }
    if (mHappyTimer > 0) {
        // The delay counts down first. A complete order keeps the happy timer running past 100.
        if (mHappyDelay > 0) {
            mHappyDelay--;
        } else if (++mHappyTimer > kHappyTicks && !mOrderComplete) {
            mHappyTimer = 0;
        }
    }

    const bool hurried = mAnnoyedTime >= kAnnoyedTicks && !IsArriving() && !mOrderComplete;
    const int angerStart = GetAngryAnimStartTime(hurried);
    const bool frozen = mBoard != nullptr && mBoard->mFreezeTicks > 0;
    const bool walkingIn = mLeaveTimer <= 0 && mWalkTimer > 0;
    // Relax and tutorial customers never turn angry.
    if (mAngryTimer == 0 && mWait >= angerStart && !mNeverLeave)
        mAngryTimer = 1;
    if (mAngryTimer > 0) {
        // A freeze holds anger at its first tick and stops the shake.
        if (frozen) {
            mAngryTimer = 1;
            mShakeX = mShakeY = 0;
        } else if (mWait < angerStart) {
            mAngryTimer = 0;
        } else if (!walkingIn) {
            const int p = mAngryTimer % kAngryCycle;
            if (p == 1)
                AddSound(SOUND_CUSTOMER_ANGRY, 0);
            if (p <= kAngryBounceTicks && p % kAngryBouncePeriod == 0)
                mShakeY = mShakeY > 0 ? kBounceUp : kBounceDown;
            if (p > kAngryBounceTicks)
                mShakeX = mShakeY = 0;
            mAngryTimer++;
        }
    }

    if (mLeaveTimer <= 0 && mWalkTimer <= 0) {
        if (!frozen && !mRobotServing && mSecondOrderTimer == 0) {
            // A hurried customer's wait grows twice as fast. A freeze, a serving robot or a
            // pending second order holds it.
            if (mWaitRunning)
                mWait += hurried ? 2 : 1;
            if (mWait > mPatience[kNumPatienceLevels - 1]) {
                // Customers who never leave stay pinned at the last threshold instead.
                if (mNeverLeave) {
                    mWait = mPatience[kNumPatienceLevels - 1];
                } else {
                    mWalkTimer = 1;
                    mLeaveTimer = 1;
                }
            }
        }
    } else if (mLeaveTimer <= 0) {
        // The entrance sounds play on the first walk-in tick.
        if (mWalkTimer == kWalkInTicks) {
            if (mType == kNinjaType)
                AddSound(SOUND_NINJAENTER, 0);
            else if (mType == kDogBagType)
                AddSound(SOUND_DOG_MAD, kDogMadDelay);
        }
        // Arrival happens once: the sound plays, and the board recounts its customer kinds.
        if (--mWalkTimer == 0 && !mArrived) {
            mArrived = true;
            if (mType != kNinjaType)
                AddSound(SOUND_NEW_CUSTOMER, 0);
            if (mBoard != nullptr)
                mBoard->CalcCustomerTypes();
        }
    } else if (mWalkTimer <= 0) {
        // A leaving customer waits mLeaveDelay ticks before walking off, dropping anger.
        if (++mLeaveTimer > mLeaveDelay) {
            mWalkTimer = 1;
            mAngryTimer = 0;
        }
    } else {
        if (mType == kNinjaType && mWalkTimer == 1)
            AddSound(SOUND_NINJALEAVE, 0);
        // The walk timer counts up while leaving, and the customer is gone at kWalkOffTicks.
        if (++mWalkTimer >= kWalkOffTicks)
            mGone = true;
    }

    for (ItemInfo& line : mItems) {
        // Items still wanted keep animating; finished lines stop.
        if (line.mNumDelivered != line.mNumNeeded)
            line.mItem->Update();
        if (line.mHideTimer > 0 && --line.mHideTimer == 0)
            line.mShown = false;
        for (auto fly = line.mFlying.begin(); fly != line.mFlying.end();) {
            // erase returns the next element, so the iterator is advanced only when the fly is
            // kept.
            if (--fly->mTicksLeft <= 0) {
                fly = line.mFlying.erase(fly);
                continue;
            }
            const float f = static_cast<float>(fly->mTicksLeft) / kFlyTicks;
            // The start point is made relative to the customer, so it matches DrawOrder's
            // translation, and the fly moves linearly to the target over kFlyTicks.
            fly->mItem->SetPos(f * (fly->mStartX - static_cast<float>(mX)) + (1.0f - f) * fly->mTargetX,
                               f * (fly->mStartY - static_cast<float>(mY)) + (1.0f - f) * fly->mTargetY);
            ++fly;
        }
    }
}

} // namespace Tolo
