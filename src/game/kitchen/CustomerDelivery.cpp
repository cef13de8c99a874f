// What a customer accepts and what each delivery does: order items by hand or right-click,
// the Shirt, treat trays, the serving robot, the power-ups, and the finished order's rating
// and tip.
#include "game/kitchen/Customer.h"

#include "game/app/FrittoProfile.h"
#include "game/app/ItemParticle.h"
#include "game/app/ParticleMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/SamplerItem.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>

namespace Tolo {

namespace {

// Decides whether a customer takes a dropped or right-clicked item, and applies the effects of
// each delivery. DropItem and CompletePartOfOrder send robots, sampler trays and the Shirt to
// their own handlers. Other items are matched against outstanding order lines, with TakeTreat as
// the fallback. CompleteItem counts the line and lowers the wait; when AllComplete reports the
// order done, DoAllComplete pulls the wait under a nearby threshold and then sets the price, tip
// level and tip. Robot deliveries mark lines, or the whole order, first and settle them later in
// CompleteAllItems; StartSingleRobotComplete refuses to start while mRobotServing is set.
constexpr int kFlyTicks = 10;
// Extra wait reduction for a line delivered by hand. Right-click deliveries get only
// mItemPatienceBonus.
constexpr int kHandBonus = 100;
// Window used by CheckFinishOrderTolerance: a wait less than 30 past a threshold is pulled back to
// just under that threshold.
constexpr int kFinishTolerance = 30;
constexpr int kDogLineHideTicks = 50;
// Indexed by mTipLevel. Levels 0 and 1 give no tip and level 5 gives half the price.
constexpr int kTipPercent[] = {0, 0, 10, 20, 35, 50}; // by tip level
// The four hearts are offset sideways from the head, start 15 ticks apart and each lives 75 ticks.
constexpr int kHeartOffsets[] = {0, -10, 10, -20};
constexpr int kHeartStagger = 15;
constexpr int kHeartLife = 75;
constexpr int kShirtLanding = 50;
constexpr int kHappyFxTicks = 50;
constexpr int kSmileyLife = 70;
constexpr int kSmileyFade = 40;
constexpr int kSmileyDelay = 10;
constexpr int kDogBagStars = 6;
// Patience thresholds that DoDogTreatComplete installs once the dog's line is served.
constexpr int kDogBagPatience[Customer::kNumPatienceLevels] = {960, 1920, 2880, 3840, 4800};
constexpr int kDefaultTreatLevel = 100;

// Whether the item's rectangle overlaps the box; the box's edges do not count.
bool Overlaps(const TRect<int>& r, int left, int right, int top, int bottom) {
    // The comparisons are strict: a rect whose mX equals right, or whose right edge equals left,
    // does not overlap.
    return r.mX < right && r.mX + r.mWidth > left && r.mY < bottom && r.mY + r.mHeight > top;
}

} // namespace

// Tells whether the item lands on this customer, and writes its squared distance into distSq so
// that drop targets can be compared.
bool Customer::CheckDrop(Item* item, float& distSq) {
    if (item->mType == Shirt) {
        const ToloVector2 head = GetHeadPos(true);
        const int left = static_cast<int>(head.x - 50.0f);
        const int top = static_cast<int>(head.y - 25.0f);
        const int x = static_cast<int>(item->mX);
        const int y = static_cast<int>(item->mY);
        // A Shirt counts when its position lies in a box 100 wide, starting 50 left of the head,
        // and reaching from 25 above the head down 1000 rows.
        if (x >= left && x < left + 100 && y >= top && y < top + 1000) {
            // Aimed at the head: no machine can be nearer.
            distSq = 0.0f;
            return true;
        }
    }
    const int x = mX;
    const int y = GetCenterY();
    const TRect<int> bounds = item->GetBoundingRect();
    // The dog bag kind's last line has its own target box, below and to the left of the customer,
    // and distance is measured from (x - 121, y + 75).
    if (mType == kDogBagType && !mItems.empty() && mItems.back().mItem->IsEqual(item) &&
        Overlaps(bounds, x - 107, x - 45, y + 75, y + 125)) {
        distSq = DistSquared(static_cast<float>(x - 121), static_cast<float>(y + 75), item->mX, item->mY);
        return true;
    }
    // General target box: 150 wide and 96 tall, centred on (mX, GetCenterY()).
    if (Overlaps(bounds, x - 75, x + 75, y - 48, y + 48)) {
        distSq = DistSquared(static_cast<float>(x), static_cast<float>(y), item->mX, item->mY);
        return true;
    }
    return false;
}

// With test set, only reports whether the drop would be taken, and may set handBack to the
// matching line's prototype. A real match clears handBack, while a sampler drop sets it to the
// tray.
bool Customer::DropItem(Item* item, bool test, SmartPtr<Item>* handBack) {
    if (item->mType == ItemType_Robot)
        return CheckRobotDrop(item, test);
    if (item->mType == ItemType_Sampler)
        return CheckSamplerDrop(item, test, handBack);
    if (item->mType == Shirt && mNeedsShirt)
        return DoPacifyDrop(item, test, false);
    // While gCustomerItemHilite is set, every test drop succeeds before any order check.
    if (gCustomerItemHilite && test)
        return true;
    // A robot filling the whole order shuts out hand deliveries.
    if (mRobotFullOrder)
        return false;
    // The first outstanding line equal to the item wins; a duplicate line stays open for a later
    // delivery.
    for (ItemInfo& line : mItems) {
        if (!IsOutstanding(line) || !line.mItem->IsEqual(item))
            continue;
        if (test) {
            if (handBack != nullptr)
                *handBack = line.mItem;
            return true;
        }
        CompleteItem(line, item, false);
        if (handBack != nullptr)
            *handBack = nullptr;
        return true;
    }
    if (TakeTreat(item, test, false)) {
        if (!test && handBack != nullptr)
            *handBack = nullptr;
        return true;
    }
    // Only a real drop that failed flashes the error.
    if (!test)
        CheckErrorFlash(item, true);
    return false;
}

// Right-click path. Unlike DropItem it has no robot, sampler or highlight checks, and the matched
// item flies into its line after CompleteItem has counted it.
bool Customer::CompletePartOfOrder(Item* item, bool test) {
    if (item->mType == Shirt && mNeedsShirt)
        return DoPacifyDrop(item, test, true);
    for (ItemInfo& line : mItems) {
        if (!IsOutstanding(line) || !line.mItem->IsEqual(item))
            continue;
        if (test)
            return true;
        PlaySound(SOUND_RIGHTCLICK_COMPLETE);
        CompleteItem(line, item, true);
        // After queuing the flight, DoFly rebases the item into coordinates relative to the
        // customer.
        DoFly(line, item);
        return true;
    }
    return TakeTreat(item, test, true);
}

bool Customer::TakeTreat(Item* item, bool test, bool flying) {
    // Reached only when no line of the order is a Treat: this customer eats it as one from
    // the tray, which is what makes a Treat part of every order still waiting for something.
    if (item->mType != Treat || !IsPartOfOrder(item))
        return false;
    if (test)
        return true;
    const int delay = flying ? kFlyTicks : 0;
    // Without a board, the tray level falls back to kDefaultTreatLevel.
    const int level = mBoard != nullptr ? mBoard->mLevelSettings->mSampleTrayLevel : kDefaultTreatLevel;
    DecWaitTime(level);
    AddSound(SOUND_EAT_COOKIE, delay);
    const bool tutorial = mBoard != nullptr && mBoard->mTutorialMgr->IsActive();
    if (!tutorial && mBoard != nullptr && mBoard->mProfile != nullptr)
        mBoard->mProfile->IncItemsServedType(Treat);
    if (flying && mBoard != nullptr && mOnBoard) {
        // No line of the bubble to fly into: it flies to the head.
        auto* particle = new ItemParticle(item, nullptr);
        const ToloVector2 head = GetHeadPos(true);
        particle->mStartX = particle->mX = item->mX;
        particle->mStartY = particle->mY = item->mY;
        particle->mEndX = head.x;
        particle->mEndY = head.y;
        particle->mLife = kFlyTicks;
        mBoard->mParticleMgr->AddParticle(particle);
    }
    if (flying)
        PlaySound(SOUND_RIGHTCLICK_COMPLETE);
    return true;
}

bool Customer::HasOpenLineFor(Item* item) {
    for (const ItemInfo& line : mItems) {
        if (IsOutstanding(line) && line.mItem->IsEqual(item))
            return true;
    }
    return false;
}

// Queues a kFlyTicks-long flight from the item's position to the line's prototype, then shifts the
// item by minus the customer's position.
void Customer::DoFly(ItemInfo& line, Item* item) {
    ItemFly fly;
    fly.mItem = item;
    fly.mStartX = item->mX;
    fly.mStartY = item->mY;
    fly.mTargetX = line.mItem->mX;
    fly.mTargetY = line.mItem->mY;
    fly.mTicksLeft = kFlyTicks;
    line.mFlying.push_back(fly);
    item->SetPos(item->mX - static_cast<float>(mX), item->mY - static_cast<float>(mY));
}

// When flying is set, every sound and effect is delayed by kFlyTicks, the length of the flight.
void Customer::CompleteItem(ItemInfo& line, Item* item, bool flying) {
    const int d = flying ? kFlyTicks : 0;
    const bool tutorial = mBoard != nullptr && mBoard->mTutorialMgr->IsActive();
    FrittoProfile* profile = mBoard != nullptr ? mBoard->mProfile : nullptr;
    if (!tutorial && profile != nullptr && item != nullptr)
        profile->IncItemsServed(item);
    // The delivered count is capped at mNumNeeded, so an extra delivery cannot push it past.
    if (line.mNumDelivered < line.mNumNeeded)
        line.mNumDelivered++;
    // Filling an optional line makes the customer happy after the delay and sets mGotBiscuit.
    if (!line.mRequired) {
        mHappyDelay = d;
        mHappyTimer = 1;
        mGotBiscuit = true;
    }
    line.mItem->mHilite = false;
    line.mItem->ClearErrorFlash();

    // Used at the end to pick the old chap's menu sound only if second items existed when this
    // delivery began.
    const bool secondWasEmpty = mSecondItems.empty();
    const bool complete = AllComplete(d);
    // The dog bag's last line hides 50 ticks after the delay. The dog treat upgrade either waits
    // on mDogTreatTimer for the flight or runs at once.
    if (mType == kDogBagType && !mItems.empty() && &line == &mItems.back()) {
        AddSound(SOUND_EAT_COOKIE, d);
        line.mHideTimer = d + kDogLineHideTicks;
        if (d > 0)
            mDogTreatTimer = d;
        else
            DoDogTreatComplete();
    }
    if (item != nullptr && mBoard != nullptr)
        mBoard->NotifyItemDelivered(this, item, d, flying);
    // A finished order skips the wait reduction and the delivery sound, since DoAllComplete plays
    // its own sound.
    if (complete) {
        DoAllComplete(d);
        return;
    }

    // With mItemPatienceBonus 200 and a hand drop the amount is 300, and a multiplier of 0.5 makes
    // it 150. A multiplier of exactly 1, or below 0, leaves the amount unchanged.
    int amount = mItemPatienceBonus + (flying ? 0 : kHandBonus);
    if (item != nullptr) {
        const float mult = item->GetAngerDecMult();
        if (mult != 1.0f && mult >= 0.0f)
            amount = static_cast<int>(mult * static_cast<float>(amount));
    }
    DecWaitTime(amount);
    // While a second order is pending, the wait is held at most midway between the second and
    // third thresholds, and below mAngryThreshold.
    if (mSecondOrderTimer > 0) {
        mWait = std::min(mWait, (mPatience[1] + mPatience[2]) / 2);
        if (mWait >= mAngryThreshold)
            mWait = mAngryThreshold - 1;
    }
    if (mType == kOldChapType && mSecondOrderTimer > 0 && !secondWasEmpty)
        AddSound(SOUND_OLDCHAP_MENU, d);
    else
        AddSound(SOUND_ITEM_DELIVERED, d);
}

// Returns false while a second order is pending. Once every required line is full and there is no
// second order, optional lines are marked full and hidden and the order is complete. Otherwise the
// second-order timer starts only if it is still 0, at mSecondOrderDelay plus the delay, and the
// call still returns false.
bool Customer::AllComplete(int delay) {
    if (mSecondOrderTimer > 0)
        return false;
    for (const ItemInfo& line : mItems) {
        if (line.mNumDelivered != line.mNumNeeded && line.mRequired)
            return false;
    }
    if (mSecondItems.empty()) {
        for (ItemInfo& line : mItems) {
            if (!line.mRequired) {
                line.mNumDelivered = line.mNumNeeded;
                line.mShown = false;
            }
        }
        mOrderComplete = true;
        return true;
    }
    if (mSecondOrderTimer == 0)
        mSecondOrderTimer = mSecondOrderDelay + delay;
    return false;
}

// With thresholds 1000, 2000, 3000, 4000 and 5000, a wait of 2010 lies in [2000, 3000) and within
// 30, so it becomes 1999, while 2040 stays. Any wait at or past 5000 becomes 4999.
void Customer::CheckFinishOrderTolerance() {
    const int* t = mPatience;
    if (mWait >= t[0]) {
        for (int i = 0; i < kNumPatienceLevels - 1; i++) {
            if (t[i] <= mWait && mWait < t[i + 1]) {
                if (mWait < t[i] + kFinishTolerance)
                    mWait = t[i] - 1;
                break;
            }
        }
    }
    if (mWait >= t[kNumPatienceLevels - 1])
        mWait = t[kNumPatienceLevels - 1] - 1;
}

void Customer::DoAllComplete(int delay) {
    mAngryTimer = 0;
    mWalkTimer = 0;
    mHappyTimer = 1;
    mHappyDelay = delay;
    mOrderComplete = true;
    mLeaveTimer = 1;
    CheckFinishOrderTolerance();
    mPrice = GetPriceOfAllItems();
    mTipLevel = CalcTipPoints();
    // The tip is rounded to the nearest unit: a price of 45 at level 3 gives (20 * 45 + 50) / 100
    // = 9.
    mTip = (kTipPercent[mTipLevel] * mPrice + 50) / 100;
    if (mTipLevel == kNumPatienceLevels)
        PopulateHeartList(delay);
    if (mBoard != nullptr)
        mBoard->NotifyCustomerComplete(this, delay);
    int sound = SOUND_CUSTOMER_FINISHED_LOW;
    if (mTipLevel == 5)
        sound = SOUND_CUSTOMER_FINISHED_HIGH;
    else if (mTipLevel >= 3)
        sound = SOUND_CUSTOMER_FINISHED_MID;
    AddSound(sound, delay);
}

void Customer::PopulateHeartList(int delay) {
    if (mBoard == nullptr)
        return;
    const ToloVector2 head = GetHeadPos(true);
    for (int k = 0; k < 4; k++) {
        auto* heart = new Particle(PARTICLE_HEART);
        heart->mX = heart->mStartX = head.x + static_cast<float>(kHeartOffsets[k]);
        heart->mY = heart->mStartY = head.y;
        // Each heart starts with an age of -(delay + 15k), which staggers the four hearts.
        heart->mAge = -(delay + kHeartStagger * k);
        heart->mLife = kHeartLife;
        mBoard->mParticleMgr->AddParticle(heart);
    }
}

// Marks the first unfinished line for the robot, stops the customer leaving and caps the wait at
// the last threshold. CompleteAllItems counts the line later.
bool Customer::StartSingleRobotComplete(bool test) {
    if (mRobotServing)
        return false;
    for (ItemInfo& line : mItems) {
        if (line.mNumDelivered == line.mNumNeeded)
            continue;
        if (test)
            return true;
        mRobotServing = true;
        mRobotFullOrder = false;
        line.mRobotBringing = true;
        StopLeaving();
        mWait = std::min(mWait, mPatience[kNumPatienceLevels - 1]);
        return true;
    }
    return false;
}

// Refused while second items are queued. Both flags are set before FillOrder runs and are reset if
// it refuses.
bool Customer::CheckRobotDrop(Item* robot, bool test) {
    if (!mSecondItems.empty())
        return false;
    if (test)
        return true;
    if (mBoard == nullptr || mBoard->mTipMeter == nullptr)
        return false;
    mRobotServing = true;
    mRobotFullOrder = true;
    const bool filled = mBoard->mTipMeter->FillOrder(this, robot, false);
    if (!filled) {
        mRobotServing = false;
        mRobotFullOrder = false;
        return false;
    }
    StopLeaving();
    mWait = std::min(mWait, mPatience[kNumPatienceLevels - 1]);
    CheckFinishOrderTolerance();
    return true;
}

// Single-line mode counts each marked, unfinished line through CompleteItem with no item.
// Full-order mode fills every line directly, records each missing unit in the profile, and calls
// DoAllComplete once if anything was missing. Both modes end by clearing the robot flags.
void Customer::CompleteAllItems() {
    TutorialMgr2* tutorial = mBoard != nullptr ? mBoard->mTutorialMgr : nullptr;
    const bool inTutorial = tutorial != nullptr && tutorial->IsActive();
    if (!mRobotFullOrder) {
        for (size_t i = 0; i < mItems.size(); i++) {
            ItemInfo& line = mItems[i];
            if (!line.mRobotBringing)
                continue;
            line.mRobotBringing = false;
            if (line.mNumDelivered == line.mNumNeeded)
                continue;
            // The prototype is held in a local SmartPtr so the tutorial still receives it after
            // CompleteItem.
            const SmartPtr<Item> prototype = line.mItem;
            CompleteItem(line, nullptr, false);
            if (tutorial != nullptr)
                tutorial->NotifyItemDelivered(prototype, false);
        }
    } else {
        FrittoProfile* profile = mBoard != nullptr ? mBoard->mProfile : nullptr;
        bool any = false;
        for (ItemInfo& line : mItems) {
            if (line.mNumDelivered == line.mNumNeeded)
                continue;
            line.mItem->ClearErrorFlash();
            line.mItem->mHilite = false;
            if (!inTutorial && profile != nullptr) {
                for (int k = line.mNumDelivered; k < line.mNumNeeded; k++)
                    profile->IncItemsServed(line.mItem);
            }
            line.mNumDelivered = line.mNumNeeded;
            any = true;
        }
        if (any)
            DoAllComplete(0);
    }
    mGotBiscuit = true;
    mRobotServing = false;
    mRobotFullOrder = false;
}

// Test mode accepts any tray without checks. A real drop fails if the tray is not a SamplerItem,
// the order is complete, the tray is empty, or DecNumItems refuses. AllComplete here can start the
// second-order timer.
bool Customer::CheckSamplerDrop(Item* tray, bool test, SmartPtr<Item>* handBack) {
    if (test)
        return true;
    auto* sampler = dynamic_cast<SamplerItem*>(tray);
    if (sampler == nullptr || AllComplete(0) || sampler->mCurType == ItemType_None)
        return false;
    if (!sampler->DecNumItems())
        return false;
    const int level = mBoard != nullptr ? mBoard->mLevelSettings->mSampleTrayLevel : kDefaultTreatLevel;
    // Only a Treat from the tray lowers the wait; other tray items reduce it by 0.
    DecWaitTime(sampler->mCurType == Treat ? level : 0);
    if (handBack != nullptr)
        *handBack = tray;
    AddSound(SOUND_EAT_COOKIE, 0);
    const bool tutorial = mBoard != nullptr && mBoard->mTutorialMgr->IsActive();
    if (!tutorial && mBoard != nullptr && mBoard->mProfile != nullptr)
        mBoard->mProfile->IncItemsServedType(sampler->mCurType);
    return true;
}

// Takes a Shirt only from a customer who needs one. A flying Shirt becomes a particle that lands
// 50 below the head; a hand drop runs FinishPacifyDrop at once.
bool Customer::DoPacifyDrop(Item* item, bool test, bool flying) {
    if (item->mType != Shirt || !mNeedsShirt)
        return false;
    if (test)
        return true;
    AddSound(SOUND_SHIRT_ON, flying ? kFlyTicks : 0);
    mNeedsShirt = false;
    const bool tutorial = mBoard != nullptr && mBoard->mTutorialMgr->IsActive();
    if (!tutorial && mBoard != nullptr && mBoard->mProfile != nullptr)
        mBoard->mProfile->IncItemsServedType(Shirt);
    if (flying && mBoard != nullptr && mOnBoard) {
        auto* particle = new ItemParticle(item, this);
        const ToloVector2 head = GetHeadPos(true);
        particle->mStartX = particle->mX = item->mX;
        particle->mStartY = particle->mY = item->mY;
        particle->mEndX = head.x;
        particle->mEndY = head.y + static_cast<float>(kShirtLanding);
        particle->mLife = kFlyTicks;
        mBoard->mParticleMgr->AddParticle(particle);
        PlaySound(SOUND_RIGHTCLICK_COMPLETE);
    } else {
        FinishPacifyDrop();
    }
    return true;
}

// Switches the customer to the dressed kind and rebuilds its animations, then has the board
// recount customer kinds.
void Customer::FinishPacifyDrop() {
    mType = kDressedAnnoyingType;
    CalcAnimInfo();
    if (mBoard != nullptr)
        mBoard->CalcCustomerTypes();
}

// Records where the effect starts. Unless AllComplete reports the order done, it stops the
// customer leaving and caps the wait; AllComplete can also start the second-order timer.
void Customer::SetAllHappy(ToloVector2 source) {
    mHappyFxPos = TPoint<int>(static_cast<int>(source.x), static_cast<int>(source.y));
    mHappyFxTimer = kHappyFxTicks;
    if (!AllComplete(0)) {
        StopLeaving();
        mWait = std::min(mWait, mPatience[kNumPatienceLevels - 1]);
    }
}

// Lowers the wait to GetMinPatience when it is above that. The smiley is added only when there is
// a board, and is delayed by 10 ticks on request.
void Customer::DoIndiHappyPowerup(bool delayed) {
    const int least = GetMinPatience();
    if (mWait > least)
        DecWaitTime(mWait - least);
    if (mBoard == nullptr)
        return;
    auto* smiley = new Particle(PARTICLE_BIGSMILEY);
    smiley->mX = smiley->mStartX = static_cast<float>(mX);
    smiley->mY = smiley->mStartY = static_cast<float>(mY);
    smiley->mLife = kSmileyLife;
    smiley->mFadeFrames = kSmileyFade;
    smiley->mAge = delayed ? -kSmileyDelay : 0;
    mBoard->mParticleMgr->AddParticle(smiley);
}

// Installs the dog bag thresholds and rescales the wait in proportion: a wait of 500 against an
// old last threshold of 1000 becomes 2400 against 4800, never below mStartWait. If the old last
// threshold was not positive, the wait is left as it is.
void Customer::DoDogTreatComplete() {
    mNumStars = kDogBagStars;
    const int oldLast = mPatience[kNumPatienceLevels - 1];
    for (int i = 0; i < kNumPatienceLevels; i++)
        mPatience[i] = kDogBagPatience[i];
    CalcPatienceLevels();
    if (oldLast <= 0)
        return;
    const float scaled = static_cast<float>(mWait) / static_cast<float>(oldLast) *
                         static_cast<float>(mPatience[kNumPatienceLevels - 1]);
    mWait = std::max(static_cast<int>(scaled), mStartWait);
}

} // namespace Tolo
