// A filling machine's fill over time: how long it lasts, its drop, fill and done sounds, the
// exchange of a finished item, the speed power-up, the ingredient's fade-in and what the
// machine reports while it fills.
#include "KitchenFixture.h"

#include "game/items/AvailableItems.h"
#include "game/items/CerealItem.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemTypeRelations.h"
#include "game/levels/TutorialMgr2.h"

namespace Tolo {
namespace test {
namespace {

// Distinct ids for each sound. The machines hold pointers to them, and the recorder counts plays
// by id, so each sound can be told apart.
int gFillId = 904, gDoneId = 905, gDropId = 906, gRuleDoneId = 907;

class FillCycle : public KitchenFixture {
protected:
    // A cup machine with every sound of its own; the cup becomes a cola.
    FillingStation* SoundMachine(int fillTime, int lead) {
        // The machine turns a SmallDrinkCont into a SmallCola and sits at (100, 100); every case
        // below drops and grabs around that point.
        FillingStation* machine = AddPlainMachine(SmallDrinkCont, SmallCola, 100, 100);
        machine->mFillSound = &gFillId;
        machine->mDoneSound = &gDoneId;
        machine->mDropSound = &gDropId;
        machine->mFillSoundLoop = true;
        machine->SetFillTime(fillTime);
        machine->mDoneSoundLead = lead;
        return machine;
    }
    // Updates until the fill is complete (at most the limit); the updates that played the sound.
    std::vector<int> RunFill(FillingStation* machine, int sound, int limit = 1000) {
        // The updates are numbered from 1, so a recorded number is the update on which the sound
        // count rose. The loop stops at completion or at the limit.
        std::vector<int> when;
        for (int update = 1; update <= limit && !machine->IsFillComplete(); ++update) {
            const int before = mSounds->Count(sound);
            machine->Update();
            if (mSounds->Count(sound) > before)
                when.push_back(update);
        }
        return when;
    }
    // Returns the newest sound instance the recorder handed out, or null if there is none.
    RecordingSounds::Instance* LastInstance() {
        return mSounds->mInstances.empty() ? nullptr : mSounds->mInstances.back().get();
    }
};

TEST_F(FillCycle, TheDoneSoundPlaysOnceTheLeadBeforeTheEndAndNeverForAFillNoLongerThanTheLead) {
    const struct {
        int mFillTime, mLead;
        int mAt; // update of the done sound; 0 none
    } cases[] = {{200, 20, 180}, {200, 40, 160}, {41, 40, 1}, {40, 40, 0}, {10, 20, 0}};
    for (const auto& c : cases) {
        FillingStation* machine = SoundMachine(c.mFillTime, c.mLead);
        const SmartPtr<Item> cup = Make(SmallDrinkCont);
        ASSERT_TRUE(machine->DropItem(cup.get(), false, nullptr));
        const std::vector<int> when = RunFill(machine, gDoneId);
        // When the fill is complete, the fill count equals the fill time.
        EXPECT_EQ(machine->mFillCount, c.mFillTime) << c.mFillTime << "/" << c.mLead;
        EXPECT_EQ(cup->mType, SmallCola);
        EXPECT_EQ(when, c.mAt == 0 ? std::vector<int>{} : std::vector<int>{c.mAt}) << c.mFillTime << "/" << c.mLead;
        for (int i = 0; i < 50; ++i)
            machine->Update(); // a finished item waits silently
        EXPECT_EQ(mSounds->Count(gDoneId), c.mAt == 0 ? 0 : 1);
        // Recorded plays are cleared so the next case counts only its own sounds.
        mSounds->mPlays.clear();
    }
}

TEST_F(FillCycle, ARulesOwnDoneSoundComesBeforeTheMachines) {
    FillingStation* machine = SoundMachine(100, 20);
    machine->mFillInfoMap[SmallDrinkCont].mDoneSound = &gRuleDoneId;
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    ASSERT_TRUE(machine->DropItem(cup.get(), false, nullptr));
    // A rule's own done sound replaces the machine's and keeps the same timing: 100 - 20 = 80.
    EXPECT_EQ(RunFill(machine, gRuleDoneId), std::vector<int>{80});
    EXPECT_EQ(mSounds->Count(gDoneId), 0);
}

TEST_F(FillCycle, HowLongAFillLasts) {
    const struct {
        const char* mName;
        int mRuleTime, mDefault;
        bool mSpeedy, mTutorial;
        int mFillTime;
    } cases[] = {
        {"rule time 0: the machine's", 0, 150, false, false, 150},
        {"the rule's own", 70, 150, false, false, 70},
        {"a rule time below 0: the machine's", -5, 150, false, false, 150},
        {"speedy", 70, 150, true, false, 10},
        {"in a tutorial", 70, 150, false, true, 100},
        {"speedy in a tutorial", 0, 150, true, true, 10},
    };
    for (const auto& c : cases) {
        mBoard->mTutorialMgr->mState = c.mTutorial ? 1 : TutorialMgr2::kStateNone;
        FillingStation* machine = AddPlainMachine(SmallDrinkCont, SmallCola, 100, 100);
        machine->mFillInfoMap[SmallDrinkCont].mFillTime = c.mRuleTime;
        machine->SetFillTime(c.mDefault);
        machine->SetSpeedy(c.mSpeedy);
        const SmartPtr<Item> cup = Make(SmallDrinkCont);
        ASSERT_TRUE(machine->DropItem(cup.get(), false, nullptr)) << c.mName;
        EXPECT_EQ(machine->GetFillTime(), c.mFillTime) << c.mName;
        RunFill(machine, gDoneId);
        EXPECT_EQ(machine->mFillCount, c.mFillTime) << c.mName;
        EXPECT_EQ(cup->mType, SmallCola) << c.mName;
    }
    // The tutorial state is put back so later tests are not affected.
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
}

TEST_F(FillCycle, ATimeForAContainerReachesEveryRuleFilledInIt) {
    FillingStation* vanilla = AddMachine(static_cast<MachineType>(22), 100, 100);
    ASSERT_EQ(GetContainerType(SmallCola), SmallDrinkCont);
    // The time set for the container also applies to SmallCola, whose container it is, while
    // LargeDrinkCont keeps 200.
    ASSERT_TRUE(vanilla->SetSubFillTime(60, SmallDrinkCont));
    const struct {
        ItemType mType;
        int mFillTime;
    } cases[] = {{SmallDrinkCont, 60}, {SmallCola, 60}, {LargeDrinkCont, 200}};
    for (const auto& c : cases) {
        const SmartPtr<Item> item = Make(c.mType);
        ASSERT_TRUE(vanilla->DropItem(item.get(), false, nullptr)) << c.mType;
        EXPECT_EQ(vanilla->GetFillTime(), c.mFillTime) << c.mType;
        // The machine is emptied between cases so each drop is accepted.
        vanilla->Clear();
    }
}

TEST_F(FillCycle, AFinishedItemIsExchangedForACupOrCombinedWithWhatGoesWithIt) {
    FillingStation* fries = AddMachine(static_cast<MachineType>(13), 100, 100);
    // Empties the machine and drops finished SmallFries, which it holds as complete at once, then
    // returns them.
    auto finish = [&] {
        fries->Clear();
        const SmartPtr<Item> done = Make(SmallFries);
        EXPECT_TRUE(fries->DropItem(done.get(), false, nullptr));
        EXPECT_TRUE(fries->IsFillComplete());
        return done;
    };

    // Going together: the player takes the combination, the machine is empty.
    finish();
    SmartPtr<Item> handBack;
    // Ketchup goes with the fries: the hand gets one complex item holding one of each, and the
    // machine is left empty with a fill count of 0.
    ASSERT_TRUE(fries->DropItem(Make(Ketchup).get(), false, &handBack));
    ASSERT_TRUE(handBack && handBack->IsComplex());
    EXPECT_EQ(static_cast<ComplexItem*>(handBack.get())->mItemCounter.GetCount(SmallFries), 1);
    EXPECT_EQ(static_cast<ComplexItem*>(handBack.get())->mItemCounter.GetCount(Ketchup), 1);
    EXPECT_FALSE(fries->mHeldItem);
    EXPECT_EQ(fries->mFillCount, 0);

    // A test drop previews the finished item and changes nothing.
    SmartPtr<Item> done = finish();
    SmartPtr<Item> preview;
    // A test drop hands back the finished fries as a preview and leaves the machine unchanged.
    ASSERT_TRUE(fries->DropItem(Make(Ketchup).get(), true, &preview));
    EXPECT_EQ(preview.get(), done.get());
    EXPECT_EQ(fries->mHeldItem.get(), done.get());
    EXPECT_EQ(done->mType, SmallFries);

    // Not going together: the finished fries go to the hand and the container starts filling.
    const SmartPtr<Item> cont = Make(SmallSideCont);
    // A container that does not go with the fries swaps with them: the fries go to the hand, and
    // the container starts filling.
    ASSERT_TRUE(fries->DropItem(cont.get(), false, &handBack));
    EXPECT_EQ(handBack.get(), done.get());
    EXPECT_EQ(fries->mHeldItem.get(), cont.get());
    EXPECT_FALSE(fries->IsFillComplete());

    // ... but only when there is a hand to take them.
    finish();
    // Without a handBack pointer the swap cannot happen, so the drop is refused and the fries
    // stay.
    EXPECT_FALSE(fries->DropItem(Make(SmallSideCont).get(), false, nullptr));
    EXPECT_EQ(fries->mHeldItem->mType, SmallFries);
}

TEST_F(FillCycle, AMachineThatIsFillingRefusesEvenWhatWouldCombine) {
    auto* machine = new FillingStation();
    machine->AddTypeWithIngredient(SmallFries, Ketchup);
    mBoard->mStations.push_back(SmartPtr<Station>(machine));
    const SmartPtr<Item> fries = Make(SmallFries);
    ASSERT_TRUE(machine->DropItem(fries.get(), false, nullptr));
    ASSERT_FALSE(machine->IsFillComplete());
    const SmartPtr<Item> ketchup = Make(Ketchup);
    // CombineItems, run as a test, shows that ketchup and fries would combine, yet the filling
    // machine refuses the ketchup for both a real drop and a test drop.
    ASSERT_TRUE(CombineItems(ketchup.get(), fries.get(), true, nullptr));
    SmartPtr<Item> handBack;
    EXPECT_FALSE(machine->DropItem(ketchup.get(), false, &handBack));
    EXPECT_FALSE(machine->DropItem(ketchup.get(), true, &handBack));
    EXPECT_EQ(machine->mHeldItem.get(), fries.get());

    // Without adding at the drop, the ingredient goes in when the fill ends.
    RunFill(machine, gDoneId);
    // Once the fill ends, the held item is complex and holds one Ketchup.
    ASSERT_TRUE(machine->mHeldItem->IsComplex());
    EXPECT_EQ(static_cast<ComplexItem*>(machine->mHeldItem.get())->mItemCounter.GetCount(Ketchup), 1);
}

TEST_F(FillCycle, AFinishedProductPutBackIsCompleteAtOnceAndSilent) {
    FillingStation* machine = SoundMachine(200, 20);
    const SmartPtr<Item> cola = Make(SmallCola, 5.0f, 5.0f);
    // A finished cola dropped back is complete at once and snapped to the machine's x of 100, with
    // no drop, fill or done sound over 250 updates.
    ASSERT_TRUE(machine->DropItem(cola.get(), false, nullptr));
    EXPECT_TRUE(machine->IsFillComplete());
    EXPECT_EQ(cola->mType, SmallCola);
    EXPECT_FLOAT_EQ(cola->mX, 100.0f);
    for (int i = 0; i < 250; ++i)
        machine->Update();
    EXPECT_TRUE(mSounds->mPlays.empty());
    // Grabbing it returns the same cola and empties the machine.
    EXPECT_EQ(machine->GrabItem(cola.get()).get(), cola.get());
    EXPECT_FALSE(machine->mHeldItem);
}

TEST_F(FillCycle, SpeedyFillsTakeTenTicksWithTheDoneSoundAtTheDrop) {
    FillingStation* machine = SoundMachine(200, 20);
    machine->SetSpeedy(true);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    ASSERT_TRUE(machine->DropItem(cup.get(), false, nullptr));
    // A speedy drop plays the drop sound and then the done sound straight away, and keeps no sound
    // instance.
    EXPECT_EQ(mSounds->mPlays, (std::vector<int>{gDropId, gDoneId}));
    EXPECT_EQ(machine->mSoundInstance, nullptr);
    RunFill(machine, gDoneId);
    EXPECT_EQ(machine->mFillCount, 10);
    EXPECT_EQ(cup->mType, SmallCola);
    // The done sound stays at one play, so the fill does not play it again at its end.
    EXPECT_EQ(mSounds->Count(gDoneId), 1);

    // Without a done sound a speedy fill plays its fill sound.
    machine->Clear();
    // Without a done sound, a speedy fill plays the fill sound, held for 50 ticks, the minimum
    // seen in the clamping cases below.
    machine->mDoneSound = nullptr;
    mSounds->mPlays.clear();
    ASSERT_TRUE(machine->DropItem(Make(SmallDrinkCont).get(), false, nullptr));
    EXPECT_EQ(mSounds->mPlays, (std::vector<int>{gDropId, gFillId}));
    EXPECT_EQ(machine->mSoundTicks, 50);
}

TEST_F(FillCycle, SwitchingSpeedyOnFinishesTheFillUnderWay) {
    FillingStation* machine = SoundMachine(200, 20);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    ASSERT_TRUE(machine->DropItem(cup.get(), false, nullptr));
    for (int i = 0; i < 5; ++i)
        machine->Update();
    RecordingSounds::Instance* sound = LastInstance();
    ASSERT_NE(sound, nullptr);
    machine->mSpeedyBlink = 7;
    // Turning speedy on completes the running fill, releases its sound instance and zeroes the
    // sound ticks and the blink counter.
    machine->SetSpeedy(true);
    EXPECT_TRUE(machine->IsFillComplete());
    EXPECT_EQ(cup->mType, SmallCola);
    EXPECT_TRUE(sound->mReleased);
    EXPECT_EQ(machine->mSoundTicks, 0);
    EXPECT_EQ(machine->mSpeedyBlink, 0);
    machine->SetSpeedy(true); // no change: nothing happens
    EXPECT_EQ(machine->mFillCount, 200);
}

TEST_F(FillCycle, TheFillSoundLastsTheFillWithinLimitsAndFadesOverItsLastThirtyTicks) {
    // The sound ticks equal the fill time, clamped between 50 and 100000.
    const struct { int mFillTime, mSoundTicks; } clamps[] = {{20, 50}, {100, 100}, {200000, 100000}};
    for (const auto& c : clamps) {
        FillingStation* machine = SoundMachine(c.mFillTime, 20);
        ASSERT_TRUE(machine->DropItem(Make(SmallDrinkCont).get(), false, nullptr));
        EXPECT_EQ(machine->mSoundTicks, c.mSoundTicks) << c.mFillTime;
    }

    FillingStation* machine = SoundMachine(100, 20);
    ASSERT_TRUE(machine->DropItem(Make(SmallDrinkCont).get(), false, nullptr));
    RecordingSounds::Instance* sound = LastInstance();
    ASSERT_NE(sound, nullptr);
    // A looping instance is not released automatically, so the machine must release it itself at
    // the end.
    EXPECT_TRUE(sound->mLooping);
    EXPECT_FALSE(sound->mAutoRelease);
    const struct {
        int mUpdates;
        double mVolume;
    } fade[] = {{70, 1.0}, {71, 29.0 / 30}, {85, 15.0 / 30}, {99, 1.0 / 30}};
    int done = 0;
    for (const auto& f : fade) {
        for (; done < f.mUpdates; ++done)
            machine->Update();
        EXPECT_DOUBLE_EQ(sound->mVolume, f.mVolume) << f.mUpdates;
        EXPECT_FALSE(sound->mReleased) << f.mUpdates;
    }
    // The 100th update ends the fill, releases the instance and drops the machine's pointer to it.
    machine->Update();
    EXPECT_TRUE(sound->mReleased);
    EXPECT_EQ(machine->mSoundInstance, nullptr);
}

TEST_F(FillCycle, APausedFillSoundResumesOnTheNextUpdate) {
    FillingStation* machine = SoundMachine(200, 20);
    ASSERT_TRUE(machine->DropItem(Make(SmallDrinkCont).get(), false, nullptr));
    RecordingSounds::Instance* sound = LastInstance();
    ASSERT_NE(sound, nullptr);
    // StopSound pauses the instance rather than killing it, and flags the machine as paused.
    machine->StopSound();
    EXPECT_FALSE(sound->mPlaying);
    EXPECT_FALSE(sound->mKilled);
    EXPECT_TRUE(machine->mSoundPaused);
    // The next Update plays the instance again: a second play, still looping, with 199 of its 200
    // ticks left.
    machine->Update();
    EXPECT_TRUE(sound->mPlaying);
    EXPECT_EQ(sound->mPlayCount, 2);
    EXPECT_TRUE(sound->mLooping);
    EXPECT_FALSE(machine->mSoundPaused);
    EXPECT_EQ(machine->mSoundTicks, 199);
}

TEST_F(FillCycle, ALaterFillSoundStartAndARefusedInstance) {
    FillingStation* machine = SoundMachine(100, 20);
    // The fill sound starts 30 updates into the fill, so the drop plays only the drop sound, and
    // the fill sound comes on the 30th update.
    machine->mFillSoundStart = 30;
    ASSERT_TRUE(machine->DropItem(Make(SmallDrinkCont).get(), false, nullptr));
    EXPECT_EQ(mSounds->mPlays, std::vector<int>{gDropId});
    for (int i = 0; i < 29; ++i)
        machine->Update();
    EXPECT_EQ(mSounds->Count(gFillId), 0);
    machine->Update();
    EXPECT_EQ(mSounds->Count(gFillId), 1);
    EXPECT_EQ(machine->mSoundTicks, 100);

    // No channel free: the fill goes on in silence.
    FillingStation* quiet = SoundMachine(100, 20);
    // The recorder refuses to hand out instances, so the machine keeps none, yet the cup still
    // becomes a cola.
    mSounds->mRefuse = true;
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    ASSERT_TRUE(quiet->DropItem(cup.get(), false, nullptr));
    EXPECT_EQ(quiet->mSoundInstance, nullptr);
    RunFill(quiet, gDoneId);
    EXPECT_EQ(cup->mType, SmallCola);
}

TEST_F(FillCycle, TheAddedIngredientFadesInFromTheFadeStart) {
    const struct {
        int mFadeStart, mFillTime;
        std::vector<std::pair<int, int>> mFades; // after so many updates, the fade
    } cases[] = {
        {20, 100, {{20, 0}, {21, 3}, {60, 127}, {99, 251}, {100, 255}}},
        {-20, 100, {{80, 0}, {81, 12}, {90, 127}, {100, 255}}},
        {-200, 100, {{1, 2}, {50, 127}}}, // counted back past the start: from the first tick
        {20, 10, {{5, 127}, {10, 255}}},  // a start not before the end: over the whole fill
        {0, 100, {{50, 0}, {100, 0}}},    // no fade
    };
    for (const auto& c : cases) {
        auto* machine = new FillingStation();
        machine->AddTypeWithIngredient(SmallFries, Ketchup);
        // The ingredient is added at the drop, so the held item is already complex when the fade
        // is checked.
        machine->mAddAtDrop = true;
        machine->mFadeStart = c.mFadeStart;
        machine->SetFillTime(c.mFillTime);
        mBoard->mStations.push_back(SmartPtr<Station>(machine));
        ASSERT_TRUE(machine->DropItem(Make(SmallFries).get(), false, nullptr));
        auto* dish = dynamic_cast<ComplexItem*>(machine->mHeldItem.get());
        ASSERT_NE(dish, nullptr);
        int done = 0;
        for (const auto& f : c.mFades) {
            for (; done < f.first; ++done)
                machine->Update();
            EXPECT_EQ(dish->mNewItemFade, f.second) << c.mFadeStart << "/" << c.mFillTime << " after " << f.first;
        }
        // Once the fill is complete, no child is marked new and the Ketchup was added only once.
        if (machine->IsFillComplete()) {
            for (const SmartPtr<Item>& child : dish->mItems)
                EXPECT_FALSE(child->mNewItem) << "the fade ends with the fill";
            EXPECT_EQ(dish->mItemCounter.GetCount(Ketchup), 1) << "added once";
        }
    }
}

TEST_F(FillCycle, CerealInTheMilkMachineGetsMilkAndStaysCereal) {
    FillingStation* milk = AddMachine(MachineMilk, 100, 100);
    auto* cereal = new CerealItem();
    const SmartPtr<Item> keep(cereal);
    // The bowl in the cereal becomes a milk bowl, while the same cereal object stays in the
    // machine with its type unchanged.
    ASSERT_TRUE(cereal->AddIngredient(OatmealBowl, false));
    ASSERT_TRUE(milk->DropItem(cereal, false, nullptr));
    EXPECT_FALSE(milk->IsFillComplete());
    RunFill(milk, gDoneId);
    EXPECT_EQ(milk->mHeldItem.get(), cereal);
    EXPECT_EQ(cereal->mType, Cereal);
    EXPECT_EQ(cereal->mItemCounter.GetCount(OatmealMilkBowl), 1);
    EXPECT_EQ(cereal->mItemCounter.GetCount(OatmealBowl), 0);
}

TEST_F(FillCycle, WhatTheMachineReportsWhileItFillsAndAfter) {
    FillingStation* machine = SoundMachine(50, 20);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    ASSERT_TRUE(machine->DropItem(cup.get(), false, nullptr));
    {
        AvailableItems items(mBoard);
        machine->GetAvailableItems(items);
        // While filling, the machine reports what the cup will become, not the cup itself, and
        // lists nothing that can be taken.
        EXPECT_EQ(items.mItemLists[SmallCola].size(), 1u) << "what it will become";
        EXPECT_TRUE(items.mItemLists[SmallDrinkCont].empty());
        std::vector<Item*> list;
        machine->GetItems(list);
        EXPECT_TRUE(list.empty()) << "nothing to take yet";
        // Neither grab form and no unforced removal can take an unfinished item.
        EXPECT_FALSE(machine->GrabItem(100, 100, true));
        EXPECT_FALSE(machine->GrabItem(cup.get()));
        EXPECT_FALSE(machine->RemoveItem(cup.get(), false));
    }
    RunFill(machine, gDoneId);
    {
        AvailableItems items(mBoard);
        machine->GetAvailableItems(items);
        EXPECT_EQ(items.mItemLists[SmallCola].size(), 1u);
        std::vector<Item*> list;
        machine->GetItems(list);
        EXPECT_EQ(list, std::vector<Item*>{cup.get()});
        // A test grab at the machine's point returns the cup but leaves it held. A grab 50 pixels
        // away misses, and a real grab takes the cup away.
        EXPECT_EQ(machine->GrabItem(100, 100, true).get(), cup.get());
        EXPECT_EQ(machine->mHeldItem.get(), cup.get()) << "a test grab leaves it";
        EXPECT_FALSE(machine->GrabItem(150, 100, true)) << "away from the item";
        EXPECT_EQ(machine->GrabItem(100, 100, false).get(), cup.get());
        EXPECT_FALSE(machine->mHeldItem);
    }
    // A forced removal takes an unfinished item too.
    const SmartPtr<Item> second = Make(SmallDrinkCont);
    ASSERT_TRUE(machine->DropItem(second.get(), false, nullptr));
    EXPECT_FALSE(machine->RemoveItem(second.get(), false));
    // A forced removal takes the unfinished cup and resets the fill count to 0.
    EXPECT_TRUE(machine->RemoveItem(second.get(), true));
    EXPECT_EQ(machine->mFillCount, 0);
}

TEST_F(FillCycle, TheDropTestIsAFiftyPixelRadiusWhateverTheMachineHolds) {
    FillingStation* machine = AddPlainMachine(SmallDrinkCont, SmallCola, 100, 100);
    const struct {
        float mX, mY;
        bool mAccepted;
    } cases[] = {{100, 100, true}, {130, 140, false}, {130, 139, true}, {150, 100, false}, {51, 100, true}};
    for (const auto& c : cases) {
        float distSq = -1.0f;
        const SmartPtr<Item> cup = Make(SmallDrinkCont, c.mX, c.mY);
        EXPECT_EQ(machine->CheckDrop(cup.get(), distSq), c.mAccepted) << c.mX << "," << c.mY;
        const float expected = (c.mX - 100) * (c.mX - 100) + (c.mY - 100) * (c.mY - 100);
        // A refused drop leaves distSq at its starting value of -1.
        EXPECT_FLOAT_EQ(distSq, c.mAccepted ? expected : -1.0f);
    }
    ASSERT_TRUE(machine->DropItem(Make(SmallDrinkCont).get(), false, nullptr));
    float distSq = 0;
    // A machine that already holds an item still accepts a drop inside the radius and reports
    // 10*10 = 100.
    EXPECT_TRUE(machine->CheckDrop(Make(SmallDrinkCont, 110, 100).get(), distSq));
    EXPECT_FLOAT_EQ(distSq, 100.0f);
}

} // namespace
} // namespace test
} // namespace Tolo
