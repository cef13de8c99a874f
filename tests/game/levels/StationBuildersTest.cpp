// The machines the builders make: rules, sounds, design positions and shadows.
#include "game/items/ItemTypes.h"
#include "game/kitchen/FillingStation.h"
#include "game/levels/StationBuilders.h"
#include "core/ZorvException.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Builds one "source>result" string per rule, walking mRuleOrder so the list keeps the machine's
// rule order, and looking each source up in mFillInfoMap for its result type.
std::vector<std::string> Rules(FillingStation* machine) {
    std::vector<std::string> rules;
    for (ItemType source : machine->mRuleOrder) {
        const FillingStation::FillInfo& info = machine->mFillInfoMap[source];
        // Rest-only, complex-base and ingredient rules are dropped, so only plain fill conversions
        // are listed; MilkMachineRulesInOrder checks the Cereal and Mug rules separately for that
        // reason.
        if (info.mRestOnly || info.mComplexBase || info.mIngredientType != ItemType_None)
            continue;
        rules.push_back(std::string(GetItemTypeName(source)) + ">" + GetItemTypeName(info.mResultType));
    }
    return rules;
}

// dynamic_cast gives nullptr for a station that is not a FillingStation, so callers that may see
// such a station assert on the result before using it.
FillingStation* AsMachine(const SmartPtr<Station>& station) {
    return dynamic_cast<FillingStation*>(station.get());
}

} // namespace

// Only types 2 to 30 build a station; MachineNone and the values just outside the range on both
// sides build nothing.
TEST(StationBuilders, OnlyMachineTypesMakeStations) {
    CommonInit();
    EXPECT_FALSE(CreateMachine(MachineNone));
    EXPECT_FALSE(CreateMachine(static_cast<MachineType>(1)));
    EXPECT_FALSE(CreateMachine(static_cast<MachineType>(31)));
    // Every type in the inclusive range must build a station that reports the same type it was
    // asked for.
    for (int type = 2; type <= 30; ++type) {
        SmartPtr<Station> station = CreateMachine(static_cast<MachineType>(type));
        ASSERT_TRUE(station) << type;
        EXPECT_EQ(station->mMachineType, type);
        // The toaster is left out of the FillingStation and position checks that every other type
        // must pass.
        if (type != MachineToaster) {
            ASSERT_NE(AsMachine(station), nullptr) << type;
            // Every other machine gets a design position, and its last position starts equal to
            // it, so it begins where the design puts it.
            EXPECT_NE(station->mOldPosX, Station::kNoPos) << type;
            EXPECT_EQ(station->mOldPosX, station->mLastPosX) << type;
            EXPECT_EQ(station->mOldPosY, station->mLastPosY) << type;
        }
    }
}

// One row per machine: the fill and done sounds, how early the done sound starts, whether the fill
// sound loops, and the design position.
TEST(StationBuilders, SoundsTimingAndDesignPositions) {
    const struct {
        MachineType mType;
        // The sounds are held as addresses of the sound id globals, so the station must point at
        // the same global, not merely hold an equal value.
        int* mFill;
        int* mDone;
        int mLead;
        bool mLoop;
        int mDesignX, mDesignY;
    } cases[] = {
        {MachineMilkShake, &SOUND_MILKSHAKE, &SOUND_MILKSHAKE_DONE, 30, false, 739, 339},
        {MachineHotFudge, &SOUND_FUDGE_FILL, &SOUND_FUDGE_FILL_DONE, 20, false, 685, 325},
        {MachineOven, &SOUND_SIDE_FILL, &SOUND_OVEN_OPEN, 20, true, 55, 100},
        {MachinePot, &SOUND_BOILINGPOT, &SOUND_BOILINGPOT_END, 20, false, 38, 16},
        {MachineCola, &SOUND_SODA_FILL, &SOUND_SODA_FILL_DONE, 40, false, 530, 104},
        {MachineMilk, &SOUND_DRINK_FILL, &SOUND_DRINK_FILL_DONE, 40, false, 472, 101},
        {MachineCoffee, &SOUND_DRINK_FILL, &SOUND_DRINK_FILL_DONE, 40, false, 585, 99},
        {MachineFries, &SOUND_SIDE_FILL, &SOUND_SIDE_FILL_DONE, 20, false, 287, 101},
        {MachineFlakes, &SOUND_CEREAL_LOOP, &SOUND_CEREAL_DONE, 20, true, 234, 101},
        {MachinePotatoSoup, &SOUND_SOUP, &SOUND_OATMEAL_DONE, 20, true, 342, 96},
        {MachineChocolate, &SOUND_ICECREAM_FILL, &SOUND_ICECREAM_FILL_DONE, 30, false, 698, 150},
        {MachineGravy, &SOUND_CONDIMENT_FILL, &SOUND_CONDIMENT_FILL_DONE, 30, false, 142, 347},
        {MachineWhipCream, &SOUND_WHIPCREAM_FILL, &SOUND_WHIPCREAM_END, 40, false, 69, 367},
        {MachineRanch, &SOUND_CONDIMENT_FILL, &SOUND_CONDIMENT_FILL_DONE, 30, false, 215, 342},
    };
    for (const auto& c : cases) {
        SmartPtr<Station> station = CreateMachine(c.mType);
        FillingStation* machine = AsMachine(station);
        ASSERT_NE(machine, nullptr) << c.mType;
        EXPECT_EQ(machine->mFillSound, c.mFill) << c.mType;
        EXPECT_EQ(machine->mDoneSound, c.mDone) << c.mType;
        // mLead is compared with mDoneSoundLead, the lead of the done sound.
        EXPECT_EQ(machine->mDoneSoundLead, c.mLead) << c.mType;
        EXPECT_EQ(machine->mFillSoundLoop, c.mLoop) << c.mType;
        // The design position is read back from mOldPosX and mOldPosY, which CreateMachine sets.
        EXPECT_EQ(station->mOldPosX, c.mDesignX) << c.mType;
        EXPECT_EQ(station->mOldPosY, c.mDesignY) << c.mType;
    }
}

// The milk machine's plain rules must come in this exact order, as Rules walks mRuleOrder.
TEST(StationBuilders, MilkMachineRulesInOrder) {
    CommonInit();
    SmartPtr<Station> station = CreateDrinkStation(MachineMilk);
    FillingStation* milk = AsMachine(station);
    EXPECT_EQ(Rules(milk), (std::vector<std::string>{"Glass>MilkGlass", "Bowl>MilkBowl", "FlakesBowl>FlakesMilkBowl",
                                                     "FruityOsBowl>FruityOsMilkBowl", "OatmealBowl>OatmealMilkBowl",
                                                     "CoffeeMug>MilkMug", "FudgeMug>HotChocolate"}));
    // Cereal and the plain mug are still in the map but carry flags that keep them out of the
    // Rules list above.
    EXPECT_TRUE(milk->mFillInfoMap[Cereal].mComplexBase);
    EXPECT_TRUE(milk->mFillInfoMap[ItemType_Mug].mRestOnly);
    // Bubbles belong to the cola machine and not to the milk machine.
    EXPECT_FALSE(milk->mBubbles);
    EXPECT_TRUE(AsMachine(CreateDrinkStation(MachineCola))->mBubbles);
}

// Only the vanilla machine has a rule for SmallCola; the chocolate machine's map has no entry for
// it.
TEST(StationBuilders, ColaFloatsOnlyInTheVanillaMachine) {
    SmartPtr<Station> vanilla = CreateIceCreamStation(MachineVanilla);
    SmartPtr<Station> chocolate = CreateIceCreamStation(MachineChocolate);
    EXPECT_EQ(AsMachine(vanilla)->mFillInfoMap.count(SmallCola), 1u);
    EXPECT_EQ(AsMachine(vanilla)->mFillInfoMap[SmallCola].mResultType, static_cast<ItemType>(98));
    EXPECT_EQ(AsMachine(chocolate)->mFillInfoMap.count(SmallCola), 0u);
}

TEST(StationBuilders, CondimentSplatsAndFades) {
    const struct {
        MachineType mType;
        ItemType mIngredient;
        size_t mRules;
        // -1 marks a machine with no splat image, turned into nullptr at the comparison below.
        int mSplatId; // -1: none
        int mFadeStart;
        bool mClipped;
    } cases[] = {
        {MachineKetchup, Ketchup, 34, 248, -20, false}, {MachineMustard, Mustard, 34, 249, -20, false},
        {MachineRanch, Ranch, 34, 250, -20, false},     {MachineSyrup, Syrup, 3, -1, 20, true},
        {MachineWhipCream, WhipCream, 23, -1, 20, true}, {MachineGravy, Gravy, 6, -1, 20, true},
    };
    for (const auto& c : cases) {
        SmartPtr<Station> station = CreateCondimentStation(c.mType);
        FillingStation* machine = AsMachine(station);
        // The rule count must match, and every rule of a condiment machine adds that machine's one
        // ingredient.
        EXPECT_EQ(machine->mFillInfoMap.size(), c.mRules) << c.mType;
        for (const auto& rule : machine->mFillInfoMap)
            EXPECT_EQ(rule.second.mIngredientType, c.mIngredient) << c.mType;
        EXPECT_EQ(machine->mSplatImage, c.mSplatId < 0 ? nullptr : GetImageById(c.mSplatId)) << c.mType;
        EXPECT_TRUE(machine->mAddAtDrop);
        // The splatting condiments start their fade at -20, the clipped streams at 20.
        EXPECT_EQ(machine->mFadeStart, c.mFadeStart) << c.mType;
        EXPECT_EQ(machine->mStreamClipped, c.mClipped) << c.mType;
    }
    // A steak takes whipped cream, not syrup.
    EXPECT_EQ(AsMachine(CreateCondimentStation(MachineWhipCream))->mFillInfoMap.count(SteakGrilled), 1u);
    EXPECT_EQ(AsMachine(CreateCondimentStation(MachineSyrup))->mFillInfoMap.count(SteakGrilled), 0u);
}

// With the switch off, only the machines from MachineCola to MachineStrawberry lose their back
// shadow; all others keep it.
TEST(StationBuilders, BackShadowsFollowTheSwitchOnlyForDrinksSidesAndIceCream) {
    gBackMachineShadows = false;
    for (int type = 2; type <= 30; ++type) {
        // The toaster and the pot are left out of this shadow check.
        if (type == MachineToaster || type == MachinePot)
            continue;
        SmartPtr<Station> station = CreateMachine(static_cast<MachineType>(type));
        const bool follows = (type >= MachineCola && type <= MachineStrawberry);
        const bool hasShadow = static_cast<bool>(AsMachine(station)->mShadowImage);
        EXPECT_EQ(hasShadow, !follows) << type;
    }
    // Turning the switch back on restores the cola machine's shadow and leaves the switch on
    // afterwards.
    gBackMachineShadows = true;
    EXPECT_TRUE(AsMachine(CreateMachine(MachineCola))->mShadowImage);
}

TEST(StationBuilders, OvenWithBottomAndToppingNames) {
    SmartPtr<Station> oven = CreateMachine(MachineOven);
    EXPECT_EQ(AsMachine(oven)->mStaticImages.size(), 2u); // feet and body
    EXPECT_TRUE(AsMachine(oven)->mShadowImage);
    // The oven's stream image moves at speed 15.
    EXPECT_EQ(AsMachine(oven)->mStreamImage->mSpeed, 15);
    // CreateOven(false) keeps a single static image, so the flag decides whether the second one is
    // added.
    EXPECT_EQ(AsMachine(CreateOven(false))->mStaticImages.size(), 1u);
    // Topping names are matched exactly: "HotFudge" builds the hot-fudge machine.
    EXPECT_EQ(CreateToppingStation("HotFudge")->mMachineType, MachineHotFudge);
    // A lower-case or unknown name throws ZorvException with the name in its message; FAIL() is
    // reached only if nothing is thrown.
    try {
        CreateToppingStation("fudge");
        FAIL();
    } catch (const ZorvException& e) {
        EXPECT_EQ(e.mMessage, "Invalid topping type: fudge");
    }
}
