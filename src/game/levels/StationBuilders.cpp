/*
 * Builds the kitchen machines. CreateMachine picks a builder by machine type. Each builder makes
 * the station and owns it through a SmartPtr from the start. It then sets the fill and done
 * sounds, the rules that turn an item put on the machine into another item, and the pictures with
 * their board positions. Drink and sides machines share bodies, so one picture set is chosen per
 * body, and only the nozzle, tank or shaker differ. Rules between machines are built to meet. For
 * example, a bowl filled with milk then cereal, or with cereal then milk, ends up as the same
 * item.
 */
#include "game/levels/StationBuilders.h"

#include "core/ToloCommon.h"
#include "core/ZorvException.h"
#include "game/app/BubbleSystem.h"
#include "game/items/ImageInfo.h"
#include "game/kitchen/BoilingPot.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/Oven.h"
#include "game/kitchen/Toaster.h"
#include "resources/ResourceCatalogue.h"

#include <initializer_list>

namespace Tolo {

// This is read only while a machine is built, by SetBody and the ice-cream builder. Changing it
// later leaves stations already built unchanged. The shake, fudge, condiment and bottom-oven
// shadows are set whatever its value.
bool gBackMachineShadows = true;

namespace {

constexpr int kNoLoop = ImageInfo::kNoLoop;
// Applied to every drink machine's stream after its pictures are chosen.
constexpr int kDrinkStreamSpeed = 30;
constexpr int kGrillSpeed = 15;
// The splat picture of ketchup, mustard and ranch: resource id = machine type + this.
constexpr int kSplatIdOffset = 223;
constexpr int kSplatFadeStart = -20; // the ingredient fades in over the fill's last ticks
constexpr int kPourFadeStart = 20;   // ... or from this tick of the fill on
// The soda tanks' drink, in the rows of the body picture (drawn at the design's top): the fizz
// rises there, from the tank's floor to the drink's top under the lid. Each area's columns
// keep a large bubble off the tank's walls.
constexpr int kTankTop = 8;
// Together with kTankTop, the fizz covers rows 8 to 39 of the body picture.
constexpr int kTankHeight = 32;

// The raw item numbers pass straight into ItemType, and nothing checks that they name a real type.
ItemType T(int value) {
    return static_cast<ItemType>(value);
}

// The arguments are the picture, its position, its cel count, then the loop's first and last cels.
// kNoLoop is the default for both.
SmartPtr<ImageInfo> Picture(Image* image, int x, int y, int cels, int loopStart = kNoLoop, int loopEnd = kNoLoop,
                            bool flag = false) {
    return SmartPtr<ImageInfo>(new ImageInfo(image, x, y, cels, loopStart, loopEnd, flag));
}

// The old and last positions both start at the same design point.
void SetDesignPos(Station* station, int x, int y) {
    station->mOldPosX = x;
    station->mOldPosY = y;
    station->mLastPosX = x;
    station->mLastPosY = y;
}

// The lead is stored as given. Callers that pass machine->mDoneSoundLead keep the value the
// machine was built with.
void SetSounds(FillingStation* machine, int* fill, int* done, int lead) {
    machine->mFillSound = fill;
    machine->mDoneSound = done;
    machine->mDoneSoundLead = lead;
}

// The platform, its light and the shadow that every drink and sides body shares.
void SetBody(FillingStation* machine, Image* shadow, int shadowX, int shadowY, Image* platform, int platformX,
             int platformY, Image* light, int lightX, int lightY) {
    // With shadows off, mShadowImage is left untouched.
    if (gBackMachineShadows)
        machine->mShadowImage = Picture(shadow, shadowX, shadowY, 1);
    // Every shared body uses a platform of 3 cels and a light of 4.
    machine->mPlatformImage = Picture(platform, platformX, platformY, 3);
    machine->mPlatformLightImage = Picture(light, lightX, lightY, 4);
}

FillingStation* NewFillingStation(MachineType type, SmartPtr<Station>& holder) {
    auto* machine = new FillingStation();
    // The holder owns the machine before any setup. The raw pointer returned stays valid for as
    // long as the holder does.
    holder = SmartPtr<Station>(machine);
    machine->SetMachineType(type);
    return machine;
}

void AddIngredientRules(FillingStation* machine, std::initializer_list<int> bases, ItemType ingredient) {
    // Each listed base gains the same ingredient, in the order given.
    for (int base : bases)
        machine->AddTypeWithIngredient(T(base), ingredient);
}

void BuildDrinkPictures(FillingStation* machine, MachineType type) {
    // The bodies come in pairs: cola with OJ, orange with milk, and lemon-lime with coffee. Only
    // the three sodas get a BubbleSystem.
    switch (type) {
    case MachineCola:
    case MachineOJ:
        SetBody(machine, IMAGE_COLA_MACHINE_SHADOW, 443, 134, IMAGE_PLATFORM_COLA, 509, 99, IMAGE_PLATFORMLIGHT_COLA,
                512, 107);
        if (type == MachineCola) {
            machine->mStaticImages.push_back(Picture(IMAGE_COLA_MACHINE, 504, 0, 1));
            machine->mForegroundImages.push_back(Picture(IMAGE_COLA_NOZZLE, 506, 0, 1));
            // The bubble area starts at kTankTop and is kTankHeight rows tall. Only the columns
            // and the remaining numbers differ between the three soda tanks.
            machine->mBubbles =
                SmartPtr<BubbleSystem>(new BubbleSystem(511, kTankTop, 32, kTankHeight, 40, 20, 0.2f, 0.1f, 50, 50));
            machine->mStreamImage = Picture(IMAGE_COLA_ANIM, 529, 42, 7, 0, 6);
        } else {
            machine->mStaticImages.push_back(Picture(IMAGE_OJ_MACHINE, 504, 0, 1));
            machine->mForegroundImages.push_back(Picture(IMAGE_OJ_NOZZLE, 506, 0, 1));
            machine->mStreamImage = Picture(IMAGE_ORANGE_ANIM, 529, 42, 7, 0, 6);
        }
        SetDesignPos(machine, 530, 104);
        break;
    case MachineOrange:
    case MachineMilk:
        SetBody(machine, IMAGE_ORANGE_MACHINE_SHADOW, 484, 120, IMAGE_PLATFORM_ORANGE, 448, 96,
                IMAGE_PLATFORMLIGHT_ORANGE, 449, 104);
        if (type == MachineOrange) {
            machine->mStaticImages.push_back(Picture(IMAGE_ORANGE_MACHINE, 461, 0, 1));
            machine->mBubbles =
                SmartPtr<BubbleSystem>(new BubbleSystem(470, kTankTop, 30, kTankHeight, 40, 20, 0.2f, 0.1f, 30, 50));
            machine->mForegroundImages.push_back(Picture(IMAGE_ORANGE_NOZZLE, 459, 0, 1));
            machine->mStreamImage = Picture(IMAGE_ORANGE_ANIM, 470, 39, 7, 0, 6);
        } else {
            machine->mStaticImages.push_back(Picture(IMAGE_MILK_MACHINE, 461, 0, 1));
            machine->mForegroundImages.push_back(Picture(IMAGE_MILK_NOZZLE, 460, 0, 1));
            machine->mStreamImage = Picture(IMAGE_MILK_ANIM, 470, 39, 7, 0, 6);
        }
        SetDesignPos(machine, 472, 101);
        break;
    default: // lemon-lime and coffee
        SetBody(machine, IMAGE_LEMONLIME_MACHINE_SHADOW, 566, 134, IMAGE_PLATFORM_LIME, 564, 96,
                IMAGE_PLATFORMLIGHT_LIME, 572, 102);
        if (type == MachineLemonLime) {
            machine->mStaticImages.push_back(Picture(IMAGE_LEMONLIME_MACHINE, 533, 0, 1));
            machine->mForegroundImages.push_back(Picture(IMAGE_LEMONLIME_NOZZLE, 549, 0, 1));
            machine->mStreamImage = Picture(IMAGE_LIME_ANIM, 583, 39, 7, 0, 6);
            machine->mBubbles =
                SmartPtr<BubbleSystem>(new BubbleSystem(556, kTankTop, 26, kTankHeight, 50, 10, 0.2f, 0.1f, 30, 30));
        } else {
            machine->mStaticImages.push_back(Picture(IMAGE_COFFEE_MACHINE, 533, 0, 1));
            machine->mForegroundImages.push_back(Picture(IMAGE_COFFEE_NOZZLE, 549, 0, 1));
            machine->mStreamImage = Picture(IMAGE_COLA_ANIM, 583, 39, 7, 0, 6);
        }
        SetDesignPos(machine, 585, 99);
        break;
    }
    // Every branch above sets mStreamImage, so it is never null here.
    machine->mStreamImage->mSpeed = kDrinkStreamSpeed;
}

// The three sides bodies; each serves a fried side, a cereal or oatmeal, and a soup.
enum class SidesBody { Fries, OnionRings, CurlyFries };

// All three bodies put their shadow at a Y of 0, and each sets its own design position.
void BuildSidesBody(FillingStation* machine, SidesBody body) {
    switch (body) {
    case SidesBody::Fries:
        SetBody(machine, IMAGE_FRENCHFRY_MACHINE_SHADOW, 196, 0, IMAGE_PLATFORM_FRIES, 267, 97,
                IMAGE_PLATFORMLIGHT_COLA, 269, 105);
        machine->mStaticImages.push_back(Picture(IMAGE_FRENCHFRY_MACHINE, 247, 0, 1));
        SetDesignPos(machine, 287, 101);
        break;
    case SidesBody::OnionRings:
        SetBody(machine, IMAGE_ONIONRING_MACHINE_SHADOW, 173, 0, IMAGE_PLATFORM_ONIONRING, 212, 97,
                IMAGE_PLATFORMLIGHT_ORANGE, 213, 104);
        machine->mStaticImages.push_back(Picture(IMAGE_ONIONRING_MACHINE, 221, 0, 1));
        SetDesignPos(machine, 234, 101);
        break;
    case SidesBody::CurlyFries:
        SetBody(machine, IMAGE_CURLYFRY_MACHINE_SHADOW, 212, 0, IMAGE_PLATFORM_CURLYFRIES, 316, 93,
                IMAGE_PLATFORMLIGHT_LIME, 323, 99);
        machine->mStaticImages.push_back(Picture(IMAGE_CURLYFRY_MACHINE, 289, 0, 1));
        SetDesignPos(machine, 342, 96);
        break;
    }
}

} // namespace

SmartPtr<Station> CreateMachine(MachineType type) {
    // Machines with their own builder are picked first. After that, machine types are sent by
    // range, so each range depends on the order of MachineType.
    switch (type) {
    case MachineMilkShake:
        return CreateMilkShakeStation();
    case MachineHotFudge:
        return CreateHotFudgeStation();
    case MachineToaster:
        return CreateToaster();
    case MachineOven:
        return CreateOven(true);
    case MachinePot:
        return CreateBoilingPot();
    default:
        break;
    }
    if (type >= MachineCola && type <= MachineMilk)
        return CreateDrinkStation(type);
    if (type >= MachineFries && type <= MachineTomatoSoup)
        return CreateSidesStation(type);
    if (type >= MachineVanilla && type <= MachineStrawberry)
        return CreateIceCreamStation(type);
    if (type >= MachineKetchup && type <= MachineGravy)
        return CreateCondimentStation(type);
    // A type outside every range yields an empty SmartPtr, and the caller must check for it.
    return SmartPtr<Station>();
}

SmartPtr<Station> CreateMilkShakeStation() {
    SmartPtr<Station> holder;
    FillingStation* machine = NewFillingStation(MachineMilkShake, holder);
    SetSounds(machine, &SOUND_MILKSHAKE, &SOUND_MILKSHAKE_DONE, 30);
    machine->mHiliteForeground = true;
    // The six rules map consecutive types pairwise: i = 0 turns 106 into 112, and i = 5 turns 111
    // into 117.
    for (int i = 0; i < 6; ++i) // each pre-shake to its shake
        machine->AddType(T(106 + i), T(112 + i));
    machine->mPlatformImage = Picture(IMAGE_PLATFORM_SHAKE, 710, 333, 3);
    machine->mShadowImage = Picture(IMAGE_SHAKE_PLATFORM_SHADOW, 710, 333, 1);
    machine->mShadowIsShadow = false;
    // The mixer animation has 45 cels and loops from cel 6 to 39.
    machine->mStreamImage = Picture(IMAGE_SHAKEMIXERANIM, 722, 234, 45, 6, 39, true);
    machine->mPlatformLightImage = Picture(IMAGE_PLATFORMLIGHT_SHAKE, 711, 343, 4);
    SetDesignPos(machine, 739, 339);
    return holder;
}

SmartPtr<Station> CreateHotFudgeStation() {
    SmartPtr<Station> holder;
    FillingStation* machine = NewFillingStation(MachineHotFudge, holder);
    // The machine's own lead is passed back in, so the hot fudge machine keeps its default lead.
    SetSounds(machine, &SOUND_FUDGE_FILL, &SOUND_FUDGE_FILL_DONE, machine->mDoneSoundLead);
    AddIngredientRules(machine, {118, 119, 120, 121, 122, 123, 261, 56, 248}, HotFudge);
    // These mug rules meet the milk machine's. A coffee mug given fudge then milk, or milk then
    // fudge, ends as HotChocolate either way.
    machine->AddType(CoffeeMug, FudgeMug);
    machine->AddType(MilkMug, HotChocolate);
    machine->mStaticImages.push_back(Picture(IMAGE_HOTFUDGEMACHINE, 666, 220, 1));
    machine->mPlatformImage = Picture(IMAGE_PLATFORM_HOTFUDGE, 652, 317, 3);
    machine->mShadowImage = Picture(IMAGE_HOTFUDGE_PLAFORM_SHADOW, 652, 317, 1);
    machine->mShadowIsShadow = false;
    machine->mStreamImage = Picture(IMAGE_HOTFUDGESTREAM, 679, 261, 61, 20, 40);
    machine->mPlatformLightImage = Picture(IMAGE_PLATFORMLIGHT_HOTFUDGE, 654, 327, 4);
    SetDesignPos(machine, 685, 325);
    return holder;
}

SmartPtr<Station> CreateToaster() {
    // A toaster gets no sounds, rules or pictures here, only a new station.
    return SmartPtr<Station>(new Toaster());
}

SmartPtr<Station> CreateOven(bool bottom) {
    // Only a bottom oven gets feet and a shadow. CreateMachine always asks for a bottom oven.
    auto* oven = new Oven(bottom);
    SmartPtr<Station> holder(oven);
    SetSounds(oven, &SOUND_SIDE_FILL, &SOUND_OVEN_OPEN, oven->mDoneSoundLead);
    oven->mDropSound = &SOUND_OVEN_CLOSE;
    // The fill sound starts at tick 20 and loops until the fill ends.
    oven->mFillSoundStart = 20;
    oven->mFillSoundLoop = true;
    // Each pair turns a base item into its oven result. Type 67 also has a rule in the boiling
    // pot, where it becomes 143 instead of 142.
    const int rules[][2] = {{69, 145}, {70, 146}, {71, 147}, {72, 148}, {73, 149}, {67, 142}};
    for (const auto& rule : rules)
        oven->AddType(T(rule[0]), T(rule[1]));
    if (bottom) {
        oven->mStaticImages.push_back(Picture(IMAGE_OVEN_FEET, -1, 107, 1));
        oven->mShadowImage = Picture(IMAGE_OVEN_SHADOW, -25, 109, 1);
    }
    oven->mStaticImages.push_back(Picture(IMAGE_OVEN, 0, 0, 1));
    oven->mStreamImage = Picture(IMAGE_OVENANIM_GRILL, 10, 30, 11, 0, 10);
    oven->mStreamImage->mSpeed = kGrillSpeed;
    // The design position is the fixed anchor, (55, 100).
    const TPoint<int> design = GetOvenAnchorPoint();
    SetDesignPos(oven, design.mX, design.mY);
    return holder;
}

SmartPtr<Station> CreateBoilingPot() {
    auto* pot = new BoilingPot();
    SmartPtr<Station> holder(pot);
    SetSounds(pot, &SOUND_BOILINGPOT, &SOUND_BOILINGPOT_END, pot->mDoneSoundLead);
    // Four rules map pot bases 65 to 68 onto their boiled results.
    const int rules[][2] = {{65, 140}, {66, 141}, {67, 143}, {68, 144}};
    for (const auto& rule : rules)
        pot->AddType(T(rule[0]), T(rule[1]));
    pot->mStaticImages.push_back(Picture(IMAGE_BOILINGPOT, 0, 0, 1));
    const TPoint<int> design = GetBoilingPotAnchorPoint();
    SetDesignPos(pot, design.mX, design.mY);
    return holder;
}

SmartPtr<Station> CreateDrinkStation(MachineType type) {
    SmartPtr<Station> holder;
    FillingStation* machine = NewFillingStation(type, holder);
    // The three sodas use the soda sounds, and coffee, OJ and milk use the drink sounds. All of
    // them have a lead of 40.
    if (type == MachineCola || type == MachineOrange || type == MachineLemonLime)
        SetSounds(machine, &SOUND_SODA_FILL, &SOUND_SODA_FILL_DONE, 40);
    else
        SetSounds(machine, &SOUND_DRINK_FILL, &SOUND_DRINK_FILL_DONE, 40);
    switch (type) {
    case MachineCola:
    case MachineOrange:
    case MachineLemonLime: {
        // The offset is twice the distance from MachineCola. The cola itself gets 92 and 93, and a
        // soda two types later would get 96 and 97.
        const int offset = 2 * (type - MachineCola);
        machine->AddType(SmallDrinkCont, T(92 + offset));
        machine->AddType(LargeDrinkCont, T(93 + offset));
        if (type == MachineCola) {
            machine->AddType(T(106), T(98)); // vanilla pre-shakes to cola floats
            machine->AddType(T(107), T(99));
        }
        break;
    }
    case MachineCoffee:
        machine->AddType(CoffeeMug, Coffee);
        break;
    case MachineOJ:
        machine->AddType(Glass, T(136));
        break;
    default: // milk
        // A Bowl becomes 124 here, and the cereal machines turn 124 into 128 plus their offset. A
        // Bowl at a cereal machine becomes 125 plus the offset, and this machine turns 125 into
        // 128. Either order therefore reaches the same item.
        machine->AddType(Glass, T(135));
        machine->AddType(Bowl, T(124));
        machine->AddType(T(125), T(128));
        machine->AddType(T(126), T(129));
        machine->AddType(T(127), T(130));
        machine->AddType(CoffeeMug, MilkMug);
        machine->AddType(FudgeMug, HotChocolate);
        machine->AddComplexBaseCheck(Cereal);
        machine->AddDestType(ItemType_Mug, ItemType_None, ItemType_None, ItemType_None);
        break;
    }
    // The pictures are chosen after the rules, and BuildDrinkPictures also sets the stream speed.
    BuildDrinkPictures(machine, type);
    return holder;
}

SmartPtr<Station> CreateSidesStation(MachineType type) {
    SmartPtr<Station> holder;
    FillingStation* machine = NewFillingStation(type, holder);
    // The first switch chooses the sounds and rules, and the second switch chooses the body and
    // its extras.
    switch (type) {
    case MachineFries:
    case MachineOnionRings:
    case MachineCurlyFries: {
        SetSounds(machine, &SOUND_SIDE_FILL, &SOUND_SIDE_FILL_DONE, machine->mDoneSoundLead);
        // The offset is twice the distance from MachineFries, giving each fried side a small and
        // large pair from 100 upwards.
        const int offset = 2 * (type - MachineFries);
        machine->AddType(SmallSideCont, T(100 + offset));
        machine->AddType(LargeSideCont, T(101 + offset));
        machine->AddDestType(ItemType_Fry, T(100 + offset), T(101 + offset), ItemType_None);
        break;
    }
    case MachineFlakes:
    case MachineFruityOs: {
        SetSounds(machine, &SOUND_CEREAL_LOOP, &SOUND_CEREAL_DONE, machine->mDoneSoundLead);
        // Cereal, oatmeal and soup loop their fill sound, while the fried sides play it once.
        machine->mFillSoundLoop = true;
        const int offset = type - MachineFlakes;
        machine->AddType(Bowl, T(125 + offset));
        // AddType returns the new rule. Here it gives the milk bowl its own done sound, in place
        // of the machine's.
        machine->AddType(T(124), T(128 + offset))->mDoneSound = &SOUND_CEREAL_MILK_DONE;
        machine->AddDestType(Cereal, T(128 + offset), ItemType_None, ItemType_None);
        break;
    }
    case MachineOatmeal:
        SetSounds(machine, &SOUND_OATMEAL_LOOP, &SOUND_OATMEAL_DONE, machine->mDoneSoundLead);
        machine->mFillSoundLoop = true;
        machine->AddType(Bowl, T(127));
        machine->AddType(T(124), T(130));
        machine->AddDestType(Cereal, T(130), T(127), ItemType_None);
        break;
    default: { // soups
        SetSounds(machine, &SOUND_SOUP, &SOUND_OATMEAL_DONE, machine->mDoneSoundLead);
        machine->mFillSoundLoop = true;
        // Each soup type is 150 plus the distance from MachineChickenSoup.
        const ItemType soup = T(150 + (type - MachineChickenSoup));
        machine->AddType(Bowl, soup);
        machine->AddDestType(Soup, soup, ItemType_None, ItemType_None);
        break;
    }
    }

    switch (type) {
    case MachineFries:
        BuildSidesBody(machine, SidesBody::Fries);
        machine->mStaticImages.push_back(Picture(IMAGE_CAGEBACK_FRIES, 262, 0, 1));
        machine->mForegroundImages.push_back(Picture(IMAGE_CAGE_FRIES, 262, 0, 1));
        break;
    case MachineFruityOs:
        BuildSidesBody(machine, SidesBody::Fries);
        machine->mForegroundImages.push_back(Picture(IMAGE_FRUITYOS_SHAKE, 260, 0, 4));
        break;
    case MachineTomatoSoup:
        BuildSidesBody(machine, SidesBody::Fries);
        machine->mForegroundImages.push_back(Picture(IMAGE_TOMATOSOUP_SHAKE, 260, -2, 4));
        // Only the soups and oatmeal get a pour stream of 26 cels. The fried sides and cereals
        // have no stream set here.
        machine->mStreamImage = Picture(IMAGE_TOMATOSOUP_POUR, 282, 20, 26);
        break;
    case MachineOnionRings:
        BuildSidesBody(machine, SidesBody::OnionRings);
        machine->mStaticImages.push_back(Picture(IMAGE_CAGEBACK_ONIONRINGS, 209, 0, 1));
        machine->mForegroundImages.push_back(Picture(IMAGE_CAGE_ONIONRINGS, 209, 0, 1));
        break;
    case MachineFlakes:
        BuildSidesBody(machine, SidesBody::OnionRings);
        machine->mForegroundImages.push_back(Picture(IMAGE_FLAKES_SHAKE, 210, 0, 4));
        break;
    case MachineChickenSoup:
        BuildSidesBody(machine, SidesBody::OnionRings);
        machine->mForegroundImages.push_back(Picture(IMAGE_CHICKENSOUP_SHAKE, 210, 0, 4));
        machine->mStreamImage = Picture(IMAGE_CHICKENSOUP_POUR, 229, 20, 26);
        break;
    case MachineCurlyFries:
        BuildSidesBody(machine, SidesBody::CurlyFries);
        machine->mStaticImages.push_back(Picture(IMAGE_CAGEBACK_CURLYFRIES, 313, 0, 1));
        machine->mForegroundImages.push_back(Picture(IMAGE_CAGE_CURLYFRIES, 314, 0, 1));
        break;
    case MachineOatmeal:
        BuildSidesBody(machine, SidesBody::CurlyFries);
        machine->mForegroundImages.push_back(Picture(IMAGE_OATMEAL_SHAKE, 310, 0, 4));
        machine->mStreamImage = Picture(IMAGE_OATMEAL_POUR, 330, 20, 26);
        break;
    default: // potato soup
        BuildSidesBody(machine, SidesBody::CurlyFries);
        machine->mForegroundImages.push_back(Picture(IMAGE_POTATOSOUP_SHAKE, 310, -2, 4));
        machine->mStreamImage = Picture(IMAGE_POTATOSOUP_POUR, 337, 20, 26);
        break;
    }
    return holder;
}

SmartPtr<Station> CreateIceCreamStation(MachineType type) {
    SmartPtr<Station> holder;
    FillingStation* machine = NewFillingStation(type, holder);
    SetSounds(machine, &SOUND_ICECREAM_FILL, &SOUND_ICECREAM_FILL_DONE, 30);
    // The offset is twice the distance from MachineVanilla. This gives each flavour a pre-shake
    // pair from 106 and a sundae pair from 118.
    const int offset = 2 * (type - MachineVanilla);
    machine->AddType(SmallDrinkCont, T(106 + offset)); // pre-shakes
    machine->AddType(LargeDrinkCont, T(107 + offset));
    machine->AddType(SmallSundaeCont, T(118 + offset)); // sundaes
    machine->AddType(LargeSundaeCont, T(119 + offset));
    if (type == MachineVanilla) {
        machine->AddType(T(92), T(98)); // colas to cola floats
        machine->AddType(T(93), T(99));
    }
    machine->AddDestType(ItemType_Sundae, T(118 + offset), T(119 + offset), ItemType_None);

    // Holds one flavour's pictures and positions, so that a single table row replaces three
    // near-identical branches.
    struct Art {
        Image* mShadow;
        int mShadowX, mShadowY;
        Image* mBody;
        int mBodyX, mBodyY;
        Image* mPlatform;
        int mPlatformX, mPlatformY;
        Image* mStream;
        int mStreamX, mStreamY;
        Image* mKnob;
        int mKnobX, mKnobY;
        Image* mLight;
        int mLightX, mLightY;
        int mDesignX, mDesignY;
    };
    const Art arts[] = {
        {IMAGE_VANILLA_MACHINE_SHADOW, 677, 32, IMAGE_VANILLA_MACHINE, 638, 32, IMAGE_PLATFORM_VANILLA, 617, 136,
         IMAGE_STREAM_VANILLA, 628, 66, IMAGE_KNOB_VANILLA, 625, 37, IMAGE_PLATFORMLIGHT_VANILLA, 618, 142, 643, 142},
        {IMAGE_CHOCOLATE_MACHINE_SHADOW, 720, 22, IMAGE_CHOCOLATE_MACHINE, 677, 35, IMAGE_PLATFORM_CHOCOLATE, 675, 143,
         IMAGE_STREAM_CHOCOLATE, 685, 73, IMAGE_KNOB_CHOCOLATE, 680, 44, IMAGE_PLATFORMLIGHT_CHOCOLATE, 676, 151, 698,
         150},
        {IMAGE_STRAWBERRY_MACHINE_SHADOW, 768, 165, IMAGE_STRAWBERRY_MACHINE, 729, 36, IMAGE_PLATFORM_STRAWBERRY, 737,
         143, IMAGE_STREAM_STRAWBERRY, 750, 74, IMAGE_KNOB_STRAWBERRY, 743, 45, IMAGE_PLATFORMLIGHT_STRAWBERRY, 743,
         152, 765, 150},
    };
    // The rows are indexed from MachineVanilla, so they must keep the machine order. CreateMachine
    // only sends types from MachineVanilla to MachineStrawberry here.
    const Art& art = arts[type - MachineVanilla];
    if (gBackMachineShadows)
        machine->mShadowImage = Picture(art.mShadow, art.mShadowX, art.mShadowY, 1);
    machine->mStaticImages.push_back(Picture(art.mBody, art.mBodyX, art.mBodyY, 1));
    machine->mPlatformImage = Picture(art.mPlatform, art.mPlatformX, art.mPlatformY, 3);
    // The stream has 41 cels and loops from 20 to 41. The knob has 51 cels and plays without a
    // loop.
    machine->mStreamImage = Picture(art.mStream, art.mStreamX, art.mStreamY, 41, 20, 41, true);
    machine->mKnobImage = Picture(art.mKnob, art.mKnobX, art.mKnobY, 51, kNoLoop, kNoLoop, true);
    machine->mPlatformLightImage = Picture(art.mLight, art.mLightX, art.mLightY, 4);
    SetDesignPos(machine, art.mDesignX, art.mDesignY);
    return holder;
}

SmartPtr<Station> CreateCondimentStation(MachineType type) {
    SmartPtr<Station> holder;
    FillingStation* machine = NewFillingStation(type, holder);
    if (type == MachineWhipCream)
        SetSounds(machine, &SOUND_WHIPCREAM_FILL, &SOUND_WHIPCREAM_END, 40);
    else
        SetSounds(machine, &SOUND_CONDIMENT_FILL, &SOUND_CONDIMENT_FILL_DONE, 30);

    // Every condiment adds its ingredient when the item is dropped on it.
    machine->mAddAtDrop = true;
    switch (type) {
    case MachineKetchup:
    case MachineMustard:
    case MachineRanch:
        // The ingredient is Ketchup plus the machine's distance from MachineKetchup. This needs
        // the ingredient types to follow the machine order.
        AddIngredientRules(machine, {253, 256, 257, 259, 258, 261, 0,   1,   2,  3,  4,  5,  6,  7,  100, 101, 102,
                                     103, 104, 105, 119, 121, 123, 22, 13, 8,   9,   10, 89, 90, 11, 64,  12,  57},
                           T(Ketchup + (type - MachineKetchup)));
        machine->mSplatImage = GetImageById(type + kSplatIdOffset);
        machine->mFadeStart = kSplatFadeStart;
        break;
    case MachineSyrup:
        AddIngredientRules(machine, {246, 42, 138}, Syrup);
        break;
    case MachineWhipCream:
        AddIngredientRules(machine, {246, 42, 138, 83, 84, 85, 86, 87, 88, 251, 132, 255, 252, 145, 146, 147, 149, 148,
                                     256, 150, 151, 152, 260},
                           WhipCream);
        break;
    default: // gravy
        AddIngredientRules(machine, {252, 145, 146, 143, 147, 149}, Gravy);
        break;
    }
    // The pouring condiments fade in from tick 20 and clip their stream. Ketchup, mustard and
    // ranch keep the -20 splat fade set above.
    if (type == MachineSyrup || type == MachineWhipCream || type == MachineGravy) {
        machine->mFadeStart = kPourFadeStart;
        machine->mStreamClipped = true;
    }

    switch (type) {
    case MachineKetchup:
    case MachineSyrup:
    case MachineGravy: {
        // One place on the board, each pump with its own badge and the base in its own enamel.
        const bool ketchup = type == MachineKetchup;
        const bool syrup = type == MachineSyrup;
        // These three pumps share the shadow, position and light. Syrup and gravy also share the
        // syrup stream.
        machine->mShadowImage = Picture(IMAGE_KETCHUP_MACHINE_SHADOW, 84, 334, 1);
        Image* const body = ketchup ? IMAGE_KETCHUP_MACHINE : syrup ? IMAGE_SYRUP_MACHINE : IMAGE_GRAVY_MACHINE;
        Image* const base = ketchup ? IMAGE_PLATFORM_KETCHUP : syrup ? IMAGE_PLATFORM_SYRUP : IMAGE_PLATFORM_GRAVY;
        machine->mStaticImages.push_back(Picture(body, 59, 238, 1));
        machine->mPlatformImage = Picture(base, 118, 339, 3);
        machine->mStreamImage = Picture(ketchup ? IMAGE_STREAM_KETCHUP : IMAGE_STREAM_SYRUP, 130, 265, 61, 20, 41);
        machine->mPlatformLightImage = Picture(IMAGE_PLATFORMLIGHT_KETCHUP, 124, 351, 4);
        SetDesignPos(machine, 142, 347);
        break;
    }
    case MachineMustard:
    case MachineWhipCream: {
        const bool mustard = type == MachineMustard;
        // Mustard and whipped cream share one place, shadow and light, and differ only in body,
        // platform and stream.
        machine->mShadowImage = Picture(IMAGE_MUSTARD_MACHINE_SHADOW, 0, 364, 1);
        machine->mStaticImages.push_back(Picture(mustard ? IMAGE_MUSTARD_MACHINE : IMAGE_WHIPCREAM_MACHINE, 0, 257, 1));
        machine->mPlatformImage = Picture(mustard ? IMAGE_PLATFORM_MUSTARD : IMAGE_PLATFORM_WHIPCREAM, 42, 360, 3);
        machine->mStreamImage = Picture(mustard ? IMAGE_STREAM_MUSTARD : IMAGE_STREAM_WHIP, 47, 284, 61, 20, 41);
        machine->mPlatformLightImage = Picture(IMAGE_PLATFORMLIGHT_MUSTARD, 54, 371, 4);
        SetDesignPos(machine, 69, 367);
        break;
    }
    default: // ranch
        machine->mShadowImage = Picture(IMAGE_RANCH_MACHINE_SHADOW, 182, 320, 1);
        machine->mStaticImages.push_back(Picture(IMAGE_RANCH_MACHINE, 174, 233, 1));
        machine->mPlatformImage = Picture(IMAGE_PLATFORM_RANCH, 191, 334, 3);
        machine->mStreamImage = Picture(IMAGE_STREAM_RANCH, 212, 260, 61, 20, 41);
        machine->mPlatformLightImage = Picture(IMAGE_PLATFORMLIGHT_RANCH, 195, 346, 4);
        SetDesignPos(machine, 215, 342);
        break;
    }
    return holder;
}

SmartPtr<Station> CreateToppingStation(const std::string& name) {
    // Only "hotfudge" is accepted, in any letter case. Any other name throws through
    // ThrowZorvException.
    if (CompareNoCase(name, "hotfudge") != 0)
        ThrowZorvException("Invalid topping type: %s", name.c_str());
    return CreateHotFudgeStation();
}

TPoint<int> GetOvenAnchorPoint() {
    // This is also the oven's design position, set in CreateOven.
    return TPoint<int>(55, 100);
}

TPoint<int> GetBoilingPotAnchorPoint() {
    return TPoint<int>(38, 16);
}

} // namespace Tolo
