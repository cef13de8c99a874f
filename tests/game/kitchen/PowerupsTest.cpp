// The board's power-ups with a belt and its robot: when one is offered, what each does when
// its item is delivered, the counter place it closes, and when they run out.
#include "BeltWorld.h"

#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/kitchen/FillingStation.h"
#include "game/levels/GameMode.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {
namespace test {
namespace {

constexpr int kStartTick = 500;
constexpr int kDurationSeconds = 5;
constexpr int kDurationTicks = 500;
constexpr int kNoOffer = -100000;

const ItemChooseType kSpecialOf[Powerup_Count] = {ItemChooseType_Cookie, ItemChooseType_AllHappy,
                                                  ItemChooseType_Money,  ItemChooseType_Speed,
                                                  ItemChooseType_CloseSlot, ItemChooseType_HappyGas};

class PowerupsTest : public BeltWorld {
protected:
    void SetUp() override {
        BeltWorld::SetUp();
        int id = 200;
        for (int* sound : {&SOUND_LOLLIPOP_POWERUP, &SOUND_FREEZE_POWERUP, &SOUND_MONEY_POWERUP, &SOUND_POWERUP,
                           &SOUND_HAPPY_POWERUP})
            *sound = id++;
        mRecords[SmallCola].mAllowPowerup = true;
        Level().mMode = GameMode_Test;
        for (int t = 0; t < Powerup_Count; t++) {
            Level().mPowerupFreq[t] = 0;
            Level().mPowerupDuration[t] = kDurationSeconds;
            Level().mPowerupLevel[t] = 0;
            mBoard->mPowerupLastTime[t] = kNoOffer;
        }
        mBoard->mPowerupStartTick = kStartTick;
        mBoard->mTick = kStartTick;
        // The robot stays out of the way.
        mRobot->PauseItemGen(100000);
    }

    // Offered only this type, once a tick.
    void OfferOnly(PowerupType type) {
        for (int t = 0; t < Powerup_Count; t++)
            Level().mPowerupFreq[t] = t == type ? 1 : 0;
    }
    void FillBelt(int n) {
        for (int i = 0; i < n; i++)
            PutOnBelt(SmallCola, 50 * (i + 1));
    }
    // The belt items carrying the type.
    int Carriers(PowerupType type) const {
        int n = 0;
        for (const SmartPtr<Item>& item : mBelt->mBeltItems)
            n += item->mPowerupTime[type] > 0 ? 1 : 0;
        return n;
    }
    void StripBelt() {
        for (const SmartPtr<Item>& item : mBelt->mBeltItems)
            item->ClearPowerups();
    }
    SmartPtr<Item> Carrying(std::initializer_list<PowerupType> types, float x = 300, float y = 200) {
        SmartPtr<Item> item(new Item(SmallCola));
        item->SetPos(x, y);
        for (PowerupType type : types)
            item->AddPowerup(type, 1000);
        return item;
    }
    int Particles(ParticleType type) const {
        int n = 0;
        for (const SmartPtr<Particle>& particle : mBoard->mParticleMgr->mParticles)
            n += particle->mType == type ? 1 : 0;
        return n;
    }
};

// One way of spoiling an offer that would otherwise be made.
enum class Spoil { None, BeforeStart, Tutorial, EmptyQueueTwoSeated, EmptyQueueThreeSeated, Expired, Freq0,
                   LastTimeNotPast, NotUnlocked, NoCandidate, NoBelt };

TEST_F(PowerupsTest, OfferingPassesEveryTestInTurn) {
    struct Case {
        const char* mName;
        Spoil mSpoil;
        bool mOffered;
    };
    const Case cases[] = {
        {"every test passes", Spoil::None, true},
        {"before the start tick", Spoil::BeforeStart, false},
        {"during the tutorial", Spoil::Tutorial, false},
        {"empty queue, two seated", Spoil::EmptyQueueTwoSeated, false},
        {"empty queue, three seated", Spoil::EmptyQueueThreeSeated, true},
        {"expired in this level", Spoil::Expired, false},
        {"frequency 0", Spoil::Freq0, false},
        {"the last one's time not yet past", Spoil::LastTimeNotPast, false},
        {"not unlocked", Spoil::NotUnlocked, false},
        {"no belt item may carry it", Spoil::NoCandidate, false},
        {"no belt", Spoil::NoBelt, false},
    };
    const SmartPtr<ConveyorBelt> belt = mBoard->mBelt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        gItemChooser = ItemChooser();
        gItemChooser.HandleSpecial(ItemChooseType_Speed);
        OfferOnly(Powerup_Speed);
        mBoard->mBelt = belt;
        mBelt->DebugClearItems();
        PutOnBelt(SmallCola, 100);
        mRecords[SmallCola].mAllowPowerup = true;
        mBoard->mTick = kStartTick;
        mBoard->mPowerupLastTime[Powerup_Speed] = kNoOffer;
        mBoard->mPowerupExpired[Powerup_Speed] = false;
        mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
        mBoard->mCustomerQueue.clear();
        Queue(MakeCustomer({SmallCola}));
        mBoard->mCustomersOnBoard = 0;
        switch (c.mSpoil) {
        case Spoil::None:
            break;
        case Spoil::BeforeStart:
            mBoard->mTick = kStartTick - 1;
            break;
        case Spoil::Tutorial:
            mBoard->mTutorialMgr->mState = TutorialMgr2::kStateWaitForBoard;
            break;
        case Spoil::EmptyQueueTwoSeated:
        case Spoil::EmptyQueueThreeSeated:
            mBoard->mCustomerQueue.clear();
            mBoard->mCustomersOnBoard = c.mSpoil == Spoil::EmptyQueueTwoSeated ? 2 : 3;
            break;
        case Spoil::Expired:
            mBoard->mPowerupExpired[Powerup_Speed] = true;
            break;
        case Spoil::Freq0:
            Level().mPowerupFreq[Powerup_Speed] = 0;
            break;
        case Spoil::LastTimeNotPast:
            mBoard->mPowerupLastTime[Powerup_Speed] = kStartTick;
            break;
        case Spoil::NotUnlocked:
            gItemChooser = ItemChooser();
            break;
        case Spoil::NoCandidate:
            mRecords[SmallCola].mAllowPowerup = false;
            break;
        case Spoil::NoBelt:
            mBoard->mBelt = SmartPtr<ConveyorBelt>();
            break;
        }
        const int lastBefore = mBoard->mPowerupLastTime[Powerup_Speed];

        mBoard->CreatePowerups();
        EXPECT_EQ(Carriers(Powerup_Speed), c.mOffered ? 1 : 0);
        EXPECT_EQ(mBoard->mPowerupLastTime[Powerup_Speed], c.mOffered ? mBoard->mTick + kDurationTicks : lastBefore);
        if (c.mOffered) {
            EXPECT_EQ(mBelt->mBeltItems.front()->mPowerupTime[Powerup_Speed], kDurationTicks);
        }
    }
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
    mBoard->mBelt = belt;
}

TEST_F(PowerupsTest, EachTypeIsUnlockedByItsSpecialExceptTheFreeOnesOfRelax) {
    mBoard->mTreatStation = SmartPtr<TreatStation>(new TreatStation(mBoard.get()));
    Queue(MakeCustomer({SmallCola}));
    FillBelt(10); // money needs ten
    for (int mode : {GameMode_Adventure, GameMode_Relax}) {
        for (int t = 0; t < Powerup_Count; t++) {
            for (bool owned : {false, true}) {
                SCOPED_TRACE("mode " + std::to_string(mode) + ", type " + std::to_string(t) +
                             (owned ? ", owned" : ", not owned"));
                const auto type = static_cast<PowerupType>(t);
                Level().mMode = mode;
                gItemChooser = ItemChooser();
                if (owned)
                    gItemChooser.HandleSpecial(kSpecialOf[t]);
                StripBelt();
                mBoard->mPowerupLastTime[t] = kNoOffer;
                OfferOnly(type);
                mBoard->CreatePowerups();
                const bool freeInRelax = mode == GameMode_Relax && type != Powerup_Speed;
                EXPECT_EQ(Carriers(type), owned || freeInRelax ? 1 : 0);
            }
        }
    }
}

TEST_F(PowerupsTest, TheCookieNeedsATreatTrayAndMoneyTenBeltItems) {
    Queue(MakeCustomer({SmallCola}));
    gItemChooser.HandleSpecial(ItemChooseType_Cookie);
    gItemChooser.HandleSpecial(ItemChooseType_Money);
    FillBelt(9);
    OfferOnly(Powerup_Cookie);
    mBoard->CreatePowerups();
    EXPECT_EQ(Carriers(Powerup_Cookie), 0) << "no tray";
    EXPECT_EQ(mBoard->mPowerupLastTime[Powerup_Cookie], kNoOffer);
    mBoard->mTreatStation = SmartPtr<TreatStation>(new TreatStation(mBoard.get()));
    mBoard->CreatePowerups();
    EXPECT_EQ(Carriers(Powerup_Cookie), 1);

    OfferOnly(Powerup_Money);
    mBoard->CreatePowerups();
    EXPECT_EQ(Carriers(Powerup_Money), 0);
    PutOnBelt(SmallCola, 550);
    mBoard->CreatePowerups();
    EXPECT_EQ(Carriers(Powerup_Money), 1);
}

TEST_F(PowerupsTest, ANewOfferWaitsForTheFrequencyAfterTheLastHasRunItsTime) {
    Queue(MakeCustomer({SmallCola}));
    gItemChooser.HandleSpecial(ItemChooseType_Speed);
    FillBelt(3);
    OfferOnly(Powerup_Speed);
    mBoard->CreatePowerups();
    ASSERT_EQ(Carriers(Powerup_Speed), 1);
    StripBelt();
    for (int tick : {kStartTick + 1, kStartTick + kDurationTicks}) {
        mBoard->mTick = tick;
        mBoard->CreatePowerups();
        EXPECT_EQ(Carriers(Powerup_Speed), 0) << "tick " << tick;
    }
    mBoard->mTick = kStartTick + kDurationTicks + 1;
    mBoard->CreatePowerups();
    EXPECT_EQ(Carriers(Powerup_Speed), 1);
}

TEST_F(PowerupsTest, EachEffect) {
    mBoard->mTreatStation = SmartPtr<TreatStation>(new TreatStation(mBoard.get()));
    mBoard->mTick = 700;
    for (int t = 0; t < Powerup_Count; t++)
        Level().mPowerupLevel[t] = 100 * (t + 1);
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola, SmallFries}), 1500);

    mBoard->ActivatePowerup(Powerup_Cookie, customer, Carrying({}).get(), false);
    EXPECT_EQ(Plays(SOUND_LOLLIPOP_POWERUP), 1);

    mBoard->ActivatePowerup(Powerup_AllHappy, customer, Carrying({}).get(), false);
    EXPECT_EQ(mBoard->mFreezeTicks, 200);
    EXPECT_GT(customer->mHappyFxTimer, 0);
    EXPECT_EQ(customer->mHappyFxPos.mX, 300);

    const int money = mBoard->mMoney;
    mBoard->ActivatePowerup(Powerup_Money, customer, Carrying({}).get(), false);
    EXPECT_EQ(mBoard->mBonusMoney, 300);
    EXPECT_EQ(mBoard->mMoney, money + 300);
    EXPECT_EQ(Particles(PARTICLE_MONEY) > 0, true);

    mBoard->ActivatePowerup(Powerup_Speed, customer, Carrying({}).get(), false);
    EXPECT_EQ(mBoard->mSpeedTicks, 400);

    mBoard->ActivatePowerup(Powerup_CloseSlot, customer, Carrying({}).get(), false);
    EXPECT_EQ(mBoard->mCustomerSlots[1].mClosedTime, 500) << "the empty place closes";

    const int wait = customer->mWait;
    mBoard->ActivatePowerup(Powerup_HappyGas, customer, Carrying({}).get(), false);
    EXPECT_LT(customer->mWait, wait);
    EXPECT_EQ(Particles(PARTICLE_BIGSMILEY), 1);

    for (int t = 0; t < Powerup_Count; t++)
        EXPECT_EQ(mBoard->mPowerupLastTime[t], 700) << "type " << t;

    // Without an item there is no source, and the last time stays.
    mBoard->mPowerupLastTime[Powerup_Money] = kNoOffer;
    mBoard->ActivatePowerup(Powerup_Money, nullptr, nullptr, false);
    EXPECT_EQ(mBoard->mBonusMoney, 600);
    EXPECT_EQ(mBoard->mPowerupLastTime[Powerup_Money], kNoOffer);
}

TEST_F(PowerupsTest, DeliveryReleasesEveryCarriedTypeAndRelaxMoneyPaysOnce) {
    Level().mPowerupLevel[Powerup_Money] = 30;
    Level().mPowerupLevel[Powerup_AllHappy] = 400;
    Level().mPowerupLevel[Powerup_Speed] = 250;
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola, SmallFries}), 0);

    Level().mMode = GameMode_Relax;
    mBoard->NotifyItemDelivered(customer, Carrying({Powerup_AllHappy, Powerup_CloseSlot}).get(), 0, false);
    EXPECT_EQ(mBoard->mBonusMoney, 60) << "two money types, paid once";
    EXPECT_EQ(mBoard->mFreezeTicks, 0);
    for (const CustomerSlot& slot : mBoard->mCustomerSlots)
        EXPECT_LE(slot.mClosedTime, 0);
    mBoard->NotifyItemDelivered(customer, Carrying({Powerup_HappyGas}).get(), 0, false);
    EXPECT_EQ(mBoard->mBonusMoney, 90) << "the next item pays again";

    Level().mMode = GameMode_Test;
    mBoard->NotifyItemDelivered(customer, Carrying({Powerup_AllHappy, Powerup_Speed}).get(), 0, false);
    EXPECT_EQ(mBoard->mFreezeTicks, 400);
    EXPECT_EQ(mBoard->mSpeedTicks, 250);
    EXPECT_EQ(mBoard->mBonusMoney, 90);
}

TEST_F(PowerupsTest, ClosingACounterPlace) {
    UseSlots(3);
    Customer* two = SeatWaiting(0, MakeCustomer({SmallCola, SmallFries}), 0);
    SeatWaiting(2, MakeCustomer({SmallCola}), 0);
    auto& slots = mBoard->mCustomerSlots;

    // The empty place first, then the fewest items left.
    mBoard->CloseSlot(two, 1000);
    EXPECT_EQ(slots[1].mClosedTime, 1000);
    mBoard->CloseSlot(two, 1000);
    EXPECT_EQ(slots[2].mClosedTime, 1000);
    mBoard->CloseSlot(nullptr, 1000);
    EXPECT_EQ(slots[0].mClosedTime, 1000);

    // Every place closed: nothing more closes, and the one nearest its end opens in 200.
    slots[0].mClosedElapsed = 100;
    slots[1].mClosedElapsed = 500;
    slots[2].mClosedElapsed = 10;
    mBoard->CloseSlot(nullptr, 3000);
    EXPECT_EQ(slots[0].mClosedTime, 1000);
    EXPECT_EQ(slots[1].mClosedTime - slots[1].mClosedElapsed, 200);
    EXPECT_EQ(slots[0].mClosedElapsed, 100);
    EXPECT_EQ(slots[2].mClosedElapsed, 10);
}

TEST_F(PowerupsTest, OnATieTheGivenCustomersPlaceCloses) {
    UseSlots(3);
    SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    Customer* mine = SeatWaiting(2, MakeCustomer({SmallFries}), 0);
    SeatWaiting(1, MakeCustomer({SmallFries, SmallCola}), 0);
    mBoard->CloseSlot(mine, 700);
    EXPECT_EQ(mBoard->mCustomerSlots[2].mClosedTime, 700);
    mBoard->CloseSlot(nullptr, 700);
    EXPECT_EQ(mBoard->mCustomerSlots[0].mClosedTime, 700) << "otherwise the earlier place";
}

TEST_F(PowerupsTest, PowerupsRunOutOnlyInAdventureAndTestAsTheLevelEmpties) {
    struct Case {
        const char* mName;
        int mMode;
        int mQueued;
        bool mTutorial;
        std::vector<PowerupType> mExpired;
    };
    const Case cases[] = {
        {"adventure, nobody left", GameMode_Adventure, 0, false,
         {Powerup_Cookie, Powerup_AllHappy, Powerup_Speed, Powerup_CloseSlot}},
        {"test, nobody left", GameMode_Test, 0, false,
         {Powerup_Cookie, Powerup_AllHappy, Powerup_Speed, Powerup_CloseSlot}},
        {"adventure, as many left as places", GameMode_Adventure, 2, false, {Powerup_CloseSlot}},
        {"adventure, more left than places", GameMode_Adventure, 3, false, {}},
        {"challenge", GameMode_Challenge, 0, false, {}},
        {"relax", GameMode_Relax, 0, false, {}},
        {"the tutorial", GameMode_Adventure, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Level().mMode = c.mMode;
        mBoard->mTutorialMgr->mState = c.mTutorial ? TutorialMgr2::kStateWaitForBoard : TutorialMgr2::kStateNone;
        mBoard->mCustomerQueue.clear();
        for (int i = 0; i < c.mQueued; i++)
            Queue(MakeCustomer({SmallCola}));
        mBoard->ResetExpiredPowerups();
        mBelt->DebugClearItems();
        Item* onBelt = PutOnBelt(SmallCola, 100);
        for (int t = 0; t < Powerup_Count; t++)
            onBelt->AddPowerup(static_cast<PowerupType>(t), 1000);

        mBoard->CheckExpirePowerups();
        for (int t = 0; t < Powerup_Count; t++) {
            const bool expired =
                std::find(c.mExpired.begin(), c.mExpired.end(), static_cast<PowerupType>(t)) != c.mExpired.end();
            EXPECT_EQ(mBoard->mPowerupExpired[t], expired) << "type " << t;
            EXPECT_EQ(onBelt->mPowerupTime[t] > 0, !expired) << "type " << t;
        }
    }
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
}

TEST_F(PowerupsTest, TheLastDeliveredItemKeepsItsPowerupThroughTheExpiry) {
    Level().mMode = GameMode_Adventure;
    Level().mPowerupLevel[Powerup_Speed] = 250;
    Customer* customer = SeatWaiting(0, MakeCustomer({SmallCola}), 0);
    customer->mOrderComplete = true;
    Item* onBelt = PutOnBelt(SmallCola, 100);
    onBelt->AddPowerup(Powerup_Speed, 1000);
    mBoard->NotifyItemDelivered(customer, Carrying({Powerup_Speed}).get(), 0, false);
    EXPECT_TRUE(mBoard->mPowerupExpired[Powerup_Speed]);
    EXPECT_EQ(onBelt->mPowerupTime[Powerup_Speed], 0);
    EXPECT_EQ(mBoard->mSpeedTicks, 250);
}

TEST_F(PowerupsTest, SpeedSendsABoltToEachMachineAndEndsWithABlink) {
    FillingStation* machines[2];
    for (int i = 0; i < 2; i++) {
        machines[i] = new FillingStation();
        machines[i]->SetPos(100 + 200 * i, 300);
        mBoard->mStations.push_back(SmartPtr<Station>(machines[i]));
    }
    Level().mPowerupLevel[Powerup_Speed] = 302;
    mBoard->ActivatePowerup(Powerup_Speed, nullptr, Carrying({}, 400, 50).get(), false);
    std::vector<Particle*> bolts;
    for (const SmartPtr<Particle>& particle : mBoard->mParticleMgr->mParticles)
        if (particle->mType == PARTICLE_SPEEDBOLT)
            bolts.push_back(particle.get());
    ASSERT_EQ(bolts.size(), 2u);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(bolts[i]->mLife, 20);
        EXPECT_FLOAT_EQ(bolts[i]->mStartX, 400.0f);
        EXPECT_FLOAT_EQ(bolts[i]->mStartY, 50.0f);
        EXPECT_FLOAT_EQ(bolts[i]->mEndX, static_cast<float>(100 + 200 * i));
        EXPECT_FLOAT_EQ(bolts[i]->mEndY, 300.0f);
        EXPECT_TRUE(machines[i]->mSpeedy);
    }

    Tick(1);
    EXPECT_EQ(machines[0]->mSpeedyBlink, 0);
    Tick(1);
    EXPECT_EQ(mBoard->mSpeedTicks, 300);
    EXPECT_GT(machines[0]->mSpeedyBlink, 0) << "the machines blink for the last 300 ticks";
    Tick(299);
    EXPECT_EQ(mBoard->mSpeedTicks, 1);
    EXPECT_TRUE(machines[1]->mSpeedy);
    Tick(1);
    EXPECT_EQ(mBoard->mSpeedTicks, 0);
    EXPECT_FALSE(machines[1]->mSpeedy);

    // Without a source no bolt flies.
    const size_t before = mBoard->mParticleMgr->mParticles.size();
    mBoard->ActivatePowerup(Powerup_Speed, nullptr, nullptr, false);
    EXPECT_EQ(mBoard->mParticleMgr->mParticles.size(), before);
    EXPECT_TRUE(machines[0]->mSpeedy);
}

} // namespace
} // namespace test
} // namespace Tolo
