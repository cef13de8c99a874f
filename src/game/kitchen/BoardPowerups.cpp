// The board's power-ups: when the belt is asked to carry one, what each does when its item
// is delivered, and when they run out.
#include "game/kitchen/Board.h"

#include "core/MTRand.h"
#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/app/SoundMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/GameMode.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "resources/ResourceCatalogue.h"

namespace Tolo {

// Cleared by NotifyItemDelivered before each delivered item's power-ups run, and set by the first
// Relax money power-up that item triggers. Later money-type activations for the same item then
// return early, so the item pays one combined sum.
bool gDidRelaxMoneyPowerup = false;

namespace {

// LevelSettings gives power-up durations in seconds; CreatePowerups multiplies by this to get
// ticks, so a duration of 5 becomes 500 ticks.
constexpr int kTicksPerSecond = 100;
constexpr int kSoundGap = 5;
// Fewer seated than this with an empty queue, and nothing is offered.
constexpr int kFewSeated = 2;
// The speed bolts fly to the machines in this many ticks.
constexpr int kSpeedSpawnTicks = 20;
// An empty open slot counts as -1 items left, which is below any non-negative count. CloseSlot
// therefore picks an empty slot before a seated customer's slot.
constexpr int kEmptySlotItems = -1;

// The item-choice special that unlocks each power-up type.
const ItemChooseType kUnlockSpecial[Board::kNumPowerupTypes] = {
    ItemChooseType_Cookie, ItemChooseType_AllHappy,  ItemChooseType_Money,
    ItemChooseType_Speed,  ItemChooseType_CloseSlot, ItemChooseType_HappyGas,
};

} // namespace

// Each power-up type passes several gates in turn: not expired, a random 1-in-freq draw, spacing
// since the last offer, being unlocked (or free in Relax), and the belt accepting it. Once
// granted, mPowerupLastTime holds the tick the offer ends. For example, a grant at tick 1000 with
// a 5-second duration stores 1500; with freq 300, the earliest next offer of that type is tick
// 1800.
void Board::CreatePowerups() {
    if (mTick < mPowerupStartTick || mTutorialMgr->IsActive())
        return;
    if (mCustomerQueue.empty() && mCustomersOnBoard <= kFewSeated)
        return;
    const int mode = mLevelSettings->mMode;
    for (int t = 0; t < kNumPowerupTypes; t++) {
        if (mPowerupExpired[t])
            continue;
        const int freq = mLevelSettings->mPowerupFreq[t];
        // A frequency below 1 disables the type; otherwise each call has a 1-in-freq chance for
        // it.
        if (freq < 1 || Rand() % freq != 0)
            continue;
        if (mTick - mPowerupLastTime[t] < freq)
            continue;
        // In Relax, the cookie and the Relax money types need no unlocking special.
        const bool freeInRelax =
            mode == GameMode_Relax && (t == Powerup_Cookie || IsRelaxMoneyPowerupInMode(t, mode));
        if (!freeInRelax && !gItemChooser.HasSpecial(kUnlockSpecial[t]))
            continue;
        // A cookie is offered only when there is a treat station with room for another treat.
        if (t == Powerup_Cookie && (mTreatStation == nullptr || mTreatStation->IsFull()))
            continue;
        const int ticks = mLevelSettings->mPowerupDuration[t] * kTicksPerSecond;
        // If the belt refuses, mPowerupLastTime is left as it was, so the type may be offered
        // again on a later call.
        if (mBelt == nullptr || !mBelt->GivePowerup(static_cast<PowerupType>(t), ticks))
            continue;
        mPowerupLastTime[t] = mTick + ticks;
    }
}

// The item may be null. Then the spacing timer is not restarted, the effect's source is the
// origin, no money particle appears and the speed bolts are skipped.
void Board::ActivatePowerup(PowerupType type, Customer* customer, Item* item, bool flying) {
    if (item != nullptr)
        mPowerupLastTime[type] = mTick;
    const int mode = mLevelSettings->mMode;
    if (IsRelaxMoneyPowerupInMode(type, mode)) {
        // One delivered item pays its Relax money once, however many such types it carries.
        if (gDidRelaxMoneyPowerup)
            return;
        gDidRelaxMoneyPowerup = true;
        // Every Relax money type is paid as Powerup_Money, so its level comes from the money
        // type's setting.
        type = Powerup_Money;
    }
    // The level means something different per type: the treat level, freeze ticks, a sum of money,
    // speed ticks or slot-closing ticks.
    const int level = mLevelSettings->mPowerupLevel[type];
    const ToloVector2 source = item != nullptr ? ToloVector2(item->mX, item->mY) : ToloVector2(0.0f, 0.0f);
    switch (type) {
    case Powerup_Cookie:
        if (mTreatStation != nullptr) {
            mSoundMgr->AddSound(SOUND_LOLLIPOP_POWERUP, kSoundGap);
            mTreatStation->AddTreat(item, level);
        }
        break;
    case Powerup_AllHappy:
        mSoundMgr->AddSound(SOUND_FREEZE_POWERUP, kSoundGap);
        mFreezeTicks = level;
        for (CustomerSlot& slot : mCustomerSlots) {
            if (slot.mCustomer)
                slot.mCustomer->SetAllHappy(source);
        }
        break;
    case Powerup_Money: {
        mSoundMgr->AddSound(SOUND_MONEY_POWERUP, kSoundGap);
        // In Relax, the sum is the level times the number of Relax money types the item carries.
        // For example, level 20 with two such types gives 40. Without an item, it is just the
        // level.
        int amount = level;
        if (mode == GameMode_Relax && item != nullptr) {
            int carried = 0;
            for (int t = 0; t < kNumPowerupTypes; t++) {
                if (item->mPowerupTime[t] > 0 && IsRelaxMoneyPowerupInMode(t, mode))
                    carried++;
            }
            amount = level * carried;
        }
        mBonusMoney += amount;
        IncScore(amount);
        if (item != nullptr)
            mParticleMgr->AddMoneyPowerup(source, amount);
        break;
    }
    case Powerup_Speed:
        mSoundMgr->AddSound(SOUND_POWERUP, kSoundGap);
        mSpeedTicks = level;
        SetSpeedMachine(true, item != nullptr ? &source : nullptr);
        break;
    case Powerup_CloseSlot:
        // Closing a slot plays no sound here, unlike the other types.
        CloseSlot(customer, level);
        break;
    case Powerup_HappyGas:
        mSoundMgr->AddSound(SOUND_HAPPY_POWERUP, kSoundGap);
        if (customer != nullptr)
            customer->DoIndiHappyPowerup(flying);
        break;
    default:
        break;
    }
}

// Works only in Adventure and Test, outside a lesson. The count of customers still to serve is the
// queue plus seated customers with unfinished orders. When none remain, cookie, freeze and speed
// expire; when the rest fit in the slots, closing a slot expires. For example, with 4 slots, 1
// queued and 2 unfinished customers make 3, which is at most 4. The mPowerupExpired flag also
// stops CreatePowerups from offering that type again.
void Board::CheckExpirePowerups() {
    const int mode = mLevelSettings->mMode;
    if ((mode != GameMode_Adventure && mode != GameMode_Test) || mTutorialMgr->IsActive())
        return;
    int remaining = static_cast<int>(mCustomerQueue.size());
    for (CustomerSlot& slot : mCustomerSlots) {
        if (slot.mCustomer && !slot.mCustomer->mOrderComplete)
            remaining++;
    }
    const auto expire = [this](PowerupType type) {
        mPowerupExpired[type] = true;
        DoExpirePowerup(type);
    };
    if (remaining == 0) {
        expire(Powerup_Cookie);
        expire(Powerup_AllHappy);
        expire(Powerup_Speed);
    }
    if (remaining <= static_cast<int>(mCustomerSlots.size()))
        expire(Powerup_CloseSlot);
}

// Strips the type from the items GetAvailableItems returns, so expired power-ups cannot be
// delivered any more.
void Board::DoExpirePowerup(PowerupType type) {
    std::vector<Item*> items;
    GetAvailableItems(items, true);
    for (Item* item : items)
        item->ExpirePowerup(type);
}

// Switches every station's speed state. Only when a source point is given does each station get a
// spawn point, which a bolt reaches in kSpeedSpawnTicks. With a null source, as when a saved game
// is restored, the machines change without bolts.
void Board::SetSpeedMachine(bool on, const ToloVector2* from) {
    std::vector<ToloVector2> landings;
    for (const SmartPtr<Station>& station : mStations) {
        station->SetSpeedy(on);
        if (on && from != nullptr) {
            ToloVector2 point;
            if (station->DoSpeedySpawn(point, kSpeedSpawnTicks))
                landings.push_back(point);
        }
    }
    if (from == nullptr)
        return;
    for (const ToloVector2& point : landings) {
        auto* bolt = new Particle(PARTICLE_SPEEDBOLT);
        bolt->mLife = kSpeedSpawnTicks;
        bolt->mStartX = bolt->mX = from->x;
        bolt->mStartY = bolt->mY = from->y;
        bolt->mEndX = point.x;
        bolt->mEndY = point.y;
        mParticleMgr->AddParticle(bolt);
    }
}

void Board::SetSpeedMachineBlink(int ticks) {
    for (const SmartPtr<Station>& station : mStations)
        station->DoSpeedyBlink(ticks);
}

// Closes the open slot with the fewest items left to serve; empty slots count -1 and so come
// first. Afterwards, if every slot is closed, the one with the least closing time left is expired
// at once so the board never stays fully shut.
void Board::CloseSlot(Customer* customer, int ticks) {
    CustomerSlot* best = nullptr;
    int bestLeft = 0;
    for (CustomerSlot& slot : mCustomerSlots) {
        if (slot.mClosedTime > 0)
            continue;
        const int left = slot.mCustomer ? slot.mCustomer->GetNumItemsLeft(false) : kEmptySlotItems;
        const bool mine = customer != nullptr && slot.mCustomer.get() == customer;
        // Because the comparison is strict, a tie keeps the earliest slot unless a later tied slot
        // belongs to the delivering customer. For example, with left counts 1, 1 (this customer's)
        // and 2, the second slot is chosen.
        if (best == nullptr || left < bestLeft || (left == bestLeft && mine)) {
            best = &slot;
            bestLeft = left;
        }
    }
    if (best != nullptr)
        best->SetClosedTime(ticks);

    CustomerSlot* soonest = nullptr;
    for (CustomerSlot& slot : mCustomerSlots) {
        // Any open slot ends the method, so the step below runs only when all slots are closed.
        if (slot.mClosedTime <= 0)
            return;
        if (soonest == nullptr ||
            slot.mClosedTime - slot.mClosedElapsed < soonest->mClosedTime - soonest->mClosedElapsed)
            soonest = &slot;
    }
    // Every place is closed: one opens again soon.
    if (soonest != nullptr)
        soonest->ExpireCloseTime();
}

} // namespace Tolo
