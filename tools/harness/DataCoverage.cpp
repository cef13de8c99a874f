// "data coverage": how much of the game the content's levels use, as a report for the person
// who writes them. Every level a player can reach is set up as the game sets it up, with fixed
// seeds: the normal story for a player who takes the first offer before each level, the expert
// story, and each Challenge and Relax level for each of the three meals. What their customers
// order and who comes is compared with what the game has: the machine kinds, the dish classes,
// the catalogue's config names and menu choices, the customer kinds and the trophies.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "Script.h"
#include "SetupWorld.h"

#include "core/MTRand.h"
#include "core/Localizer.h"
#include "game/app/FrittoProfile.h"
#include "game/items/ComplexItem.h"
#include "game/items/ItemCounterMaps.h"
#include "game/items/ItemTypes.h"
#include "game/items/MachineTypeLabels.h"
#include "game/items/StringLookups.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/FillingStation.h"
#include "game/kitchen/Station.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LayoutParser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/StationBuilders.h"
#include "game/levels/TrophyMgr.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Tolo {
namespace Harness {

namespace {

constexpr int kFirstMachine = 2;
constexpr int kLastMachine = 30;
// The menu choices of these categories are power-ups and upgrades, never ordered.
constexpr int kLastPowerupCategory = 1;
// "Ordered at least three times": the aim of the game's forcing of a newly picked item.
constexpr int kForcedAim = 3;
// The levels after a pick on which the new item should still be ordered.
constexpr int kLevelsAfterPick = 2;
constexpr int kNumMeals = 3;
const char* const kMealNames[kNumMeals] = {"breakfast", "lunch", "dinner"};
// Served counts of the player who serves everything the content lets him, many times over.
constexpr int kPlenty = 1000000;
constexpr float kFiveStars = 5.0f;
// Relax goes on round after round for as long as the player likes, and every round counts to
// the customer totals: the totals are held to this many rounds of each Relax level beyond one
// pass of the rest, some hundreds of hours of play at a few minutes a round.
constexpr int kRelaxRoundsPerLevel = 1000;

// The customer kinds by the names the files give them; the game's own look-up numbers them.
const char* const kCustomerKindNames[] = {
    "Alien",     "BizChick", "BizDude",  "Clown",       "Cowboy",         "Cowgirl",   "Hippy",
    "MomAndKid", "Punk",     "Standard", "SchoolGirls", "SoftballPlayer", "SportsFan", "Sumo",
    "Surfer",    "OldChap",  "Mimic",    "Skater",      "Annoying",       "Ninja",     "DogBag",
};

// The dish types no type name stands for: a flair on a side, a drink or a sundae makes them.
const std::map<ItemType, const char*> kUnnamedDishes = {
    {ItemType_Fry, "Fry (a side with a flair)"},
    {ItemType_Mug, "Mug (a hot drink with a flair)"},
    {ItemType_Sundae, "Sundae (a sundae with a topping)"},
};

std::string TypeName(ItemType type) {
    const auto unnamed = kUnnamedDishes.find(type);
    if (unnamed != kUnnamedDishes.end())
        return unnamed->second;
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? name : std::to_string(type);
}

// The dishes a customer can order: every class with an ingredient map but the sandwich group
// (it shares the sandwich's) and the toaster's tray (a machine's, never served).
std::vector<ItemType> OrderableDishTypes() {
    std::vector<ItemType> types;
    for (int type = 0; type < ItemType_Count; ++type) {
        if (type != ItemType_Group && type != ItemType_ToasterDish && GetIngredientMap(ItemType(type)) != nullptr)
            types.push_back(ItemType(type));
    }
    return types;
}

// A choice by its string-table name, as the mode lists name it.
std::string ChoiceName(const ItemChooseInfo& info) {
    const std::string name = info.mStrId > 0 ? StrGetStrName(info.mStrId) : std::string();
    return name.empty() ? info.mName : name;
}

// Words of a part's name too general to say which part it is.
const char* const kGeneralWords[] = {"raw", "small", "large", "big", "entree"};

// The lower-case words of a name: "BottomBun" gives "bottom" and "bun", "fruityos" itself.
std::vector<std::string> NameWords(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isupper(u) && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
        if (std::isalpha(u))
            word += static_cast<char>(std::tolower(u));
    }
    if (!word.empty())
        words.push_back(word);
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const std::string& w) {
                                   return w.size() < 3 || std::find(std::begin(kGeneralWords), std::end(kGeneralWords),
                                                                    w) != std::end(kGeneralWords);
                               }),
                words.end());
    return words;
}

// The parts of one dish the player puts together: the children its class counts (a snack's
// tray front, drawn with the tray, is not one), by type name.
void AddDishParts(Item* item, std::vector<std::string>* parts, size_t* largest) {
    if (item == nullptr || !item->IsComplex())
        return;
    auto* dish = static_cast<ComplexItem*>(item);
    if (item->mType == ItemType_Group) {
        for (const SmartPtr<Item>& member : dish->mItems)
            AddDishParts(member.get(), parts, largest);
        return;
    }
    size_t counted = 0;
    for (const SmartPtr<Item>& child : dish->mItems) {
        if (child == nullptr || dish->mItemCounter.GetCount(child->mType) <= 0)
            continue;
        ++counted;
        const char* name = GetItemTypeName(child->mType);
        if (name != nullptr && *name != '\0')
            parts->push_back(name);
    }
    *largest = std::max(*largest, counted);
}

// What a player must put together for the choice: the parts of its sample dish when one has
// two or more, and the machines when it goes through two or more in turn (every one listed,
// not any one of them, or one and an extra); empty when it is made in one step.
std::vector<std::string> BuiltParts(const ItemChooseInfo& info) {
    std::vector<std::string> parts;
    size_t largest = 0;
    AddDishParts(info.mDisplayItem.get(), &parts, &largest);
    if (largest < 2)
        parts.clear();
    // Any one of a choice's machines is a step that names none of them.
    std::vector<std::string> machines;
    int steps = 0;
    for (MachineType machine : info.mMachines) {
        if (machine == MachineNone)
            continue;
        if (!info.mAnyMachine)
            machines.push_back(GetMachineTypeLabel(machine));
        steps = info.mAnyMachine ? 1 : steps + 1;
    }
    if (info.mExtraMachine != MachineNone) {
        machines.push_back(GetMachineTypeLabel(info.mExtraMachine));
        ++steps;
    }
    if (steps >= 2)
        parts.insert(parts.end(), machines.begin(), machines.end());
    return parts;
}

// The lower-case letters of a text, nothing else: "Lemon-Lime" reads "lemonlime".
std::string Letters(const std::string& text) {
    std::string letters;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u))
            letters += static_cast<char>(std::tolower(u));
    }
    return letters;
}

// What a choice served as it comes is put on: the pieces of its sample by type name (the
// dinner rolls' plate and the rolls on it); empty without a sample.
std::vector<std::string> ServedParts(const ItemChooseInfo& info) {
    std::vector<std::string> parts;
    Item* sample = info.mDisplayItem.get();
    if (sample == nullptr)
        return parts;
    std::vector<Item*> pieces = {sample};
    if (sample->IsComplex()) {
        pieces.clear();
        for (const SmartPtr<Item>& member : static_cast<ComplexItem*>(sample)->mItems)
            pieces.push_back(member.get());
    }
    for (Item* piece : pieces) {
        const char* name = piece != nullptr ? GetItemTypeName(piece->mType) : nullptr;
        if (name != nullptr && *name != '\0')
            parts.push_back(name);
    }
    return parts;
}

// Whether the description names every part: some word of each part's name appears in it, read
// as lower-case letters only ("hash browns" names Hashbrown, "Fruity O's" the fruityos machine).
bool DescriptionNamesParts(const std::string& description, const std::vector<std::string>& parts) {
    const std::string letters = Letters(description);
    for (const std::string& part : parts) {
        const std::vector<std::string> words = NameWords(part);
        const bool named = std::any_of(words.begin(), words.end(),
                                       [&letters](const std::string& w) { return letters.find(w) != std::string::npos; });
        if (!named)
            return false;
    }
    return true;
}

// The words the game's texts give the containers a machine fills and the machines a choice
// made in one step needs, as its lessons name them ("the fryer", "an empty cup"). A container
// is named by its whole phrase, size included: a small cup makes a small drink.
const std::map<ItemType, const char*> kContainerWords = {
    {SmallDrinkCont, "small cup"},
    {LargeDrinkCont, "large cup"},
    {SmallSideCont, "small box"},
    {LargeSideCont, "large box"},
    {SmallSundaeCont, "small sundae dish"},
    {LargeSundaeCont, "large sundae dish"},
    {Glass, "glass"},
    {CoffeeMug, "mug"},
    {Bowl, "bowl"},
};
// A machine is named by each of its words somewhere in the description, so one sentence can
// list several ("the cola, orange soda or lemon-lime machine").
const std::map<MachineType, const char*> kMachineWords = {
    {MachineCola, "cola machine"},
    {MachineOrange, "orange soda machine"},
    {MachineLemonLime, "lemon-lime machine"},
    {MachineCoffee, "coffee machine"},
    {MachineOJ, "juice machine"},
    {MachineMilk, "milk machine"},
    {MachineFries, "fries fryer"},
    {MachineOnionRings, "onion rings fryer"},
    {MachineCurlyFries, "curly fries fryer"},
    {MachineChickenSoup, "chicken soup machine"},
    {MachinePotatoSoup, "potato soup machine"},
    {MachineTomatoSoup, "tomato soup machine"},
    {MachineVanilla, "vanilla machine"},
    {MachineChocolate, "chocolate machine"},
    {MachineStrawberry, "strawberry machine"},
};

// One way a choice made in one step is made: the container goes into the machine.
struct FillStep {
    ItemType mContainer = ItemType_None;
    MachineType mMachine = MachineNone;
};

// How the machines of the choice make it, from their own fill rules: for each machine, the
// containers it turns into the choice's item or one of its sub-types.
std::vector<FillStep> FillSteps(const ItemChooseInfo& info) {
    std::vector<FillStep> steps;
    for (MachineType machine : info.mMachines) {
        if (machine == MachineNone)
            continue;
        const SmartPtr<Station> station = CreateMachine(machine);
        const auto* filler = dynamic_cast<const FillingStation*>(station.get());
        if (filler == nullptr)
            continue;
        for (const auto& [source, rule] : filler->mFillInfoMap) {
            const ItemType made = rule.mResultType;
            const bool wanted = made != ItemType_None &&
                                (made == info.mItemType ||
                                 std::find(info.mSubTypes.begin(), info.mSubTypes.end(), made) != info.mSubTypes.end());
            if (wanted && !rule.mRestOnly)
                steps.push_back({source, machine});
        }
    }
    return steps;
}

// Whether the description says how each step is made: the container's phrase and every word
// of the machine's name. What is missing is told in *missing* ("large cup", or "no words for
// container Tray" for a container the table above does not know).
bool DescriptionNamesSteps(const std::string& description, const std::vector<FillStep>& steps, std::string* missing) {
    const std::string letters = Letters(description);
    for (const FillStep& step : steps) {
        const auto container = kContainerWords.find(step.mContainer);
        const auto machine = kMachineWords.find(step.mMachine);
        if (container == kContainerWords.end()) {
            *missing = "no words for container " + TypeName(step.mContainer);
            return false;
        }
        if (machine == kMachineWords.end()) {
            *missing = std::string("no words for machine ") + GetMachineTypeLabel(step.mMachine);
            return false;
        }
        if (letters.find(Letters(container->second)) == std::string::npos) {
            *missing = container->second;
            return false;
        }
        std::istringstream words(machine->second);
        std::string word;
        while (words >> word) {
            if (letters.find(Letters(word)) == std::string::npos) {
                *missing = machine->second;
                return false;
            }
        }
    }
    return true;
}

// What the set-ups found.
struct Findings {
    std::set<int> mLayoutMachines; // in the layout files of the story's levels
    std::set<int> mBuiltMachines;  // built on a level of the first-offer route
    std::set<ItemType> mOrderedTypes;
    std::set<std::string> mConfigs;
    std::set<int> mChoices;
    std::set<int> mKinds;
    FrittoProfile mServed; // every ordered item served once
    // Customers of each kind, by the kind the trophies count, that the modes counting the
    // five-star service trophies bring: every story and expert story level played once, and
    // one play of every Challenge level (see Coverage::Run).
    std::map<int, int> mStoryKindCounts;
    std::map<int, int> mChallengeKindCounts;
    // Customers one round of each Relax level brings, the most of any meal, summed.
    int mRelaxRoundCustomers = 0;
    int mLevels = 0;
    int mCustomers = 0;
    bool mAnyTray = false;
};

// One level of the first-offer route with an item picked before it.
struct RoutePick {
    int mIndex = 0;
    const ItemChooseInfo* mChoice = nullptr;
    int mOrdered = 0;
    int mOrderedAfter[kLevelsAfterPick] = {-1, -1}; // -1: no such level
};

class Coverage {
public:
    Coverage(SetupWorld& world, unsigned long seed) : mWorld(world), mSeed(seed) {
        for (const ItemChooseInfo& info : gItemChooser.GetCatalogue()) {
            if (!info.mConfigName.empty())
                mConfigNames.insert(info.mConfigName);
            if (info.mId > 0 && info.mCategory > kLastPowerupCategory)
                mOrderable.push_back(&info);
        }
    }

    bool Run(LevelParser* normal, LevelParser* expert, std::string* error);
    std::string Report(TrophyMgr* trophies, LevelParser* normal, LevelParser* expert);

private:
    // The level set up on a new board with the list's parser; false with its error.
    bool SetUp(LevelParser* levels, int index, std::string* error);
    void Collect(LevelParser* levels);
    void CollectItem(LevelParser* levels, Item* item);
    // Items of the choice in the board's queue, as the game counts a forced item's orders.
    int CountOrdered(LevelParser* levels, const ItemChooseInfo* choice);
    bool RunRoute(LevelParser* normal, std::string* error);
    void ReadStoryLayouts(LevelParser* normal);
    int CountTrophies(TrophyMgr* trophies, LevelParser* normal, LevelParser* expert, std::vector<std::string>* missing);

    SetupWorld& mWorld;
    unsigned long mSeed;
    std::set<std::string, StringLessNoCase> mConfigNames;
    std::vector<const ItemChooseInfo*> mOrderable;
    Findings mFound;
    std::vector<RoutePick> mRoute;
    int mRouteLevels = 0;
    int mExpertLevels = 0;
    int mModeSetUps = 0;
};

bool Coverage::SetUp(LevelParser* levels, int index, std::string* error) {
    Board* board = mWorld.NewBoard();
    levels->mBoard = board;
    // Each level draws its own seed from the global generator, as the game's set-up does.
    SRand(mSeed + static_cast<unsigned long>(index));
    const bool built = levels->InitLevel(index);
    // What the set-up forced is let go, as the board lets it go once the level runs.
    gForceItem = nullptr;
    if (!built) {
        *error = "level " + std::to_string(index + 1) + " of " + levels->GetLevelFileName() + ": " + levels->GetError();
        return false;
    }
    ++mFound.mLevels;
    Collect(levels);
    return true;
}

void Coverage::Collect(LevelParser* levels) {
    Board* board = mWorld.GetBoard();
    for (const SmartPtr<Customer>& customer : board->mCustomerQueue) {
        ++mFound.mCustomers;
        mFound.mKinds.insert(customer->mType);
        // Some customers come in wanting a shirt, which is served like an item.
        if (customer->mNeedsShirt)
            mFound.mServed.IncItemsServedType(Shirt);
        for (int order = 0; order < 2; ++order) {
            for (int i = 0; i < customer->GetNumUniqueItems(order); ++i)
                CollectItem(levels, customer->GetItemByIndex(i, order));
        }
    }
    if (board->mTreatStation)
        mFound.mAnyTray = true;
    if (board->mLevelSettings != nullptr && board->mLevelSettings->mMode == GameMode_Adventure) {
        for (const SmartPtr<Customer>& customer : board->mCustomerQueue)
            ++mFound.mStoryKindCounts[customer->GetImageNumForMiniDisp()];
    }
}

void Coverage::CollectItem(LevelParser* levels, Item* item) {
    if (item == nullptr)
        return;
    mFound.mOrderedTypes.insert(item->mType);
    mFound.mServed.IncItemsServed(item);
    for (const std::string& name : mConfigNames) {
        if (item->HasCreateId(name))
            mFound.mConfigs.insert(name);
    }
    // A choice is ordered when the game would count the item as that choice forced.
    for (const ItemChooseInfo* choice : mOrderable) {
        if (mFound.mChoices.count(choice->mId) != 0)
            continue;
        gForceItem = const_cast<ItemChooseInfo*>(choice);
        if (levels->IsForceItem(item))
            mFound.mChoices.insert(choice->mId);
    }
    gForceItem = nullptr;
}

int Coverage::CountOrdered(LevelParser* levels, const ItemChooseInfo* choice) {
    gForceItem = const_cast<ItemChooseInfo*>(choice);
    int count = 0;
    for (const SmartPtr<Customer>& customer : mWorld.GetBoard()->mCustomerQueue)
        count += levels->GetNumForceItems(customer.get());
    gForceItem = nullptr;
    return count;
}

bool Coverage::RunRoute(LevelParser* normal, std::string* error) {
    FrittoProfile* profile = mWorld.GetProfile();
    profile->mCurStory = 0;
    profile->mStoryItemChoices.clear();
    for (const LevelSettings& level : normal->GetLevels()) {
        if (level.mMode != GameMode_Adventure)
            continue;
        const int index = level.mIndex;
        // The offer before the level, to the player's picks of the levels before it.
        profile->mModeChoicesActive = false;
        ItemChooser::InfoList offer;
        gItemChooser.GetChoices(profile, offer, index + 1);
        if (!offer.empty())
            profile->ChooseItem(offer.front().mId, index);
        // Played as the player's current level, so the new item is forced as in the game.
        profile->SetCurMaxLevel(index);
        if (!SetUp(normal, index, error))
            return false;
        ++mRouteLevels;
        for (const SmartPtr<Station>& station : mWorld.GetBoard()->mStations) {
            if (station->mMachineType >= kFirstMachine && station->mMachineType <= kLastMachine)
                mFound.mBuiltMachines.insert(station->mMachineType);
        }
        // The items picked before this level and before the two levels before it.
        for (RoutePick& pick : mRoute) {
            const int after = index - pick.mIndex - 1;
            if (after >= 0 && after < kLevelsAfterPick)
                pick.mOrderedAfter[after] = CountOrdered(normal, pick.mChoice);
        }
        const ItemChooseInfo* picked = offer.empty() ? nullptr : gItemChooser.GetInfoById(offer.front().mId);
        if (picked != nullptr && picked->mCategory > kLastPowerupCategory) {
            RoutePick pick;
            pick.mIndex = index;
            pick.mChoice = picked;
            pick.mOrdered = CountOrdered(normal, picked);
            mRoute.push_back(pick);
        }
    }
    return true;
}

void Coverage::ReadStoryLayouts(LevelParser* normal) {
    std::set<std::string> files;
    for (const LevelSettings& level : normal->GetLevels()) {
        if (level.mMode == GameMode_Adventure)
            files.insert(level.mLayoutFile);
    }
    for (const std::string& file : files) {
        // With no active set every station of the file is built.
        LayoutParser layout(mWorld.NewBoard());
        if (!layout.Parse("levels/" + file))
            continue; // the set-ups report a layout that does not read
        for (const SmartPtr<Station>& station : mWorld.GetBoard()->mStations) {
            if (station->mMachineType >= kFirstMachine && station->mMachineType <= kLastMachine)
                mFound.mLayoutMachines.insert(station->mMachineType);
        }
    }
}

bool Coverage::Run(LevelParser* normal, LevelParser* expert, std::string* error) {
    if (!RunRoute(normal, error))
        return false;
    ReadStoryLayouts(normal);

    FrittoProfile* profile = mWorld.GetProfile();
    profile->mCurStory = 1;
    for (const LevelSettings& level : expert->GetLevels()) {
        if (level.mMode != GameMode_Adventure)
            continue;
        if (!SetUp(expert, level.mIndex, error))
            return false;
        ++mExpertLevels;
    }
    expert->mBoard = nullptr;

    // The modes for a player who has finished the story on the first-offer route.
    profile->mCurStory = 0;
    profile->SetCurMaxLevel(FrittoProfile::kNumStoryLevels);
    for (const LevelSettings& level : normal->GetLevels()) {
        if (level.mMode != GameMode_Challenge && level.mMode != GameMode_Relax)
            continue;
        // A Challenge level goes on round after round until a customer is lost, so one play
        // has no end of its own. Its balance lists the rounds that grow harder; past them the
        // rounds only repeat the last. One play is taken as those rounds, each bringing the
        // most of each kind that the level's customer set-up queues for any one meal.
        std::map<int, int> mostInARound;
        int mostCustomersInARound = 0;
        for (int meal = 0; meal < kNumMeals; ++meal) {
            profile->ClearModeState();
            profile->mModeState.mOption = meal;
            if (!SetUp(normal, level.mIndex, error)) {
                *error += std::string(" (") + kMealNames[meal] + ")";
                return false;
            }
            ++mModeSetUps;
            std::map<int, int> kinds;
            for (const SmartPtr<Customer>& customer : mWorld.GetBoard()->mCustomerQueue)
                ++kinds[customer->GetImageNumForMiniDisp()];
            for (const auto& [kind, count] : kinds)
                mostInARound[kind] = std::max(mostInARound[kind], count);
            mostCustomersInARound =
                std::max(mostCustomersInARound, static_cast<int>(mWorld.GetBoard()->mCustomerQueue.size()));
        }
        if (level.mMode == GameMode_Relax)
            mFound.mRelaxRoundCustomers += mostCustomersInARound;
        if (level.mMode == GameMode_Challenge) {
            const std::string balance = level.mLevelBalance;
            const int rounds = 1 + static_cast<int>(std::count(balance.begin(), balance.end(), ','));
            for (const auto& [kind, count] : mostInARound)
                mFound.mChallengeKindCounts[kind] += rounds * count;
        }
    }
    normal->mBoard = nullptr;
    return true;
}

// The trophies a player who serves everything the levels let him, perfectly, would hold: a
// profile with plenty of every item ordered, every customer of every kind the story, the
// expert story and one play of each Challenge level bring served with five stars (the modes
// whose service the five-star trophies count; Relax counts none), the top rating and the
// expert goal on every story level, the gold medal on every Challenge level, the money at
// plenty and the customer total at what every mode brings (kRelaxRoundsPerLevel), checked by
// the game's own trophy checks. A five-star trophy out of reach is named with its kind, its
// count and how many can come, a total trophy with its count and how many can come.
int Coverage::CountTrophies(TrophyMgr* trophies, LevelParser* normal, LevelParser* expert,
                            std::vector<std::string>* missing) {
    FrittoProfile best;
    for (int type = 0; type < ItemType_Count; ++type) {
        if (mFound.mServed.GetItemsServed(ItemType(type)) > 0)
            best.mItemsServed[static_cast<size_t>(type)] = kPlenty;
    }
    // The treat tray hands out treats, which count as served.
    if (mFound.mAnyTray)
        best.mItemsServed[Treat] = kPlenty;
    for (const auto& [kind, count] : mFound.mStoryKindCounts) {
        if (kind >= 0 && kind < FrittoProfile::kNumCustomerKinds)
            best.mCustomerService[FrittoProfile::kMaxStars][static_cast<size_t>(kind)] = count;
    }
    best.mChallengeService5Star.assign(FrittoProfile::kNumCustomerKinds, 0);
    for (const auto& [kind, count] : mFound.mChallengeKindCounts) {
        if (kind >= 0 && kind < FrittoProfile::kNumCustomerKinds)
            best.mChallengeService5Star[static_cast<size_t>(kind)] = count;
    }
    // Every mode counts to the totals: one pass of the story, the expert story and the
    // Challenge levels, and the Relax levels' rounds.
    int64_t totalCustomers = static_cast<int64_t>(kRelaxRoundsPerLevel) * mFound.mRelaxRoundCustomers;
    for (const auto& [kind, count] : mFound.mStoryKindCounts)
        totalCustomers += count;
    for (const auto& [kind, count] : mFound.mChallengeKindCounts)
        totalCustomers += count;
    best.mTotalCustomersServed = static_cast<int>(std::min<int64_t>(totalCustomers, INT_MAX));
    LevelParser* stories[FrittoProfile::kNumStories] = {normal, expert};
    for (int story = 0; story < FrittoProfile::kNumStories; ++story) {
        best.mCurStory = story;
        bool any = false;
        for (const LevelSettings& level : stories[story]->GetLevels()) {
            if (level.mMode != GameMode_Adventure)
                continue;
            best.SetLevelService(level.mIndex, kFiveStars);
            best.SetGotExpert(level.mIndex);
            any = true;
        }
        if (any) {
            best.mStories[story].mCompleted = true;
            best.mStories[story].mMaxMoney = kPlenty;
        }
    }
    best.mCurStory = 0;
    const int firstChallenge = normal->GetLevelNumForStage(12);
    const int firstRelax = normal->GetLevelNumForStage(13);
    for (int k = 0; k < FrittoProfile::kNumModeLevels; ++k) {
        const int index = firstChallenge + k;
        if (firstChallenge >= 0 && index < static_cast<int>(normal->GetLevels().size()) &&
            normal->GetLevels()[static_cast<size_t>(index)].mMode == GameMode_Challenge)
            best.mBestChallengeScore[k] = normal->GetLevels()[static_cast<size_t>(index)].mMedalScore[Medal_Gold];
    }
    if (firstRelax >= 0)
        best.mRelaxMoney[0] = kPlenty;

    trophies->CheckTrophies(&best, -1, false);
    int reached = 0;
    for (const SmartPtr<TrophyInfo>& trophy : trophies->mTrophies) {
        if (trophy->mCompleted) {
            ++reached;
            continue;
        }
        std::string name = std::to_string(trophy->mId) + " " + trophy->mTitle;
        if (trophy->mCategory == TROPHY_CUSTOMER_SERVICE) {
            const int bound = best.GetCustomerService(trophy->mParam, FrittoProfile::kMaxStars, false, true) +
                              best.GetCustomerService(trophy->mParam2, FrittoProfile::kMaxStars, false, true);
            name += " (" + std::to_string(trophy->mCount) + " " + trophy->mCustomerNamePlural + " needed; " +
                    std::to_string(bound) + " can come)";
        } else if (trophy->mCategory == TROPHY_TOTAL_CUSTOMERS) {
            name += " (" + std::to_string(trophy->mCount) + " customers needed; " +
                    std::to_string(best.mTotalCustomersServed) + " can come)";
        }
        missing->push_back(name);
    }
    return reached;
}

// "what: n of m", then the missing ones, a few to a line.
void Figure(std::ostringstream& out, const std::string& what, int found, const std::vector<std::string>& missing) {
    out << what << ": " << found << " of " << found + static_cast<int>(missing.size()) << "\n";
    if (missing.empty())
        return;
    out << "  missing:";
    int column = 11;
    for (size_t i = 0; i < missing.size(); ++i) {
        const std::string& name = missing[i];
        const std::string text = name + (i + 1 < missing.size() ? "," : "");
        if (column + 1 + static_cast<int>(text.size()) > 96) {
            out << "\n   ";
            column = 3;
        }
        out << " " << text;
        column += 1 + static_cast<int>(text.size());
    }
    out << "\n";
}

std::string Coverage::Report(TrophyMgr* trophies, LevelParser* normal, LevelParser* expert) {
    std::ostringstream out;
    out << "levels set up: " << mFound.mLevels << " (the story on the first-offer route " << mRouteLevels
        << ", the expert story " << mExpertLevels << ", Challenge and Relax " << mModeSetUps
        << " for the three meals), seed " << mSeed << "\n";

    std::vector<std::string> missing;
    for (int machine = kFirstMachine; machine <= kLastMachine; ++machine) {
        if (mFound.mLayoutMachines.count(machine) == 0)
            missing.push_back(GetMachineTypeLabel(machine));
    }
    Figure(out, "machine kinds in the story's layouts", static_cast<int>(mFound.mLayoutMachines.size()), missing);
    missing.clear();
    for (int machine = kFirstMachine; machine <= kLastMachine; ++machine) {
        if (mFound.mBuiltMachines.count(machine) == 0)
            missing.push_back(GetMachineTypeLabel(machine));
    }
    Figure(out, "machine kinds built on the first-offer route", static_cast<int>(mFound.mBuiltMachines.size()),
           missing);

    missing.clear();
    int found = 0;
    for (ItemType type : OrderableDishTypes()) {
        if (mFound.mOrderedTypes.count(type) != 0)
            ++found;
        else
            missing.push_back(TypeName(type));
    }
    Figure(out, "dish classes ordered", found, missing);

    missing.clear();
    for (const std::string& name : mConfigNames) {
        if (mFound.mConfigs.count(name) == 0)
            missing.push_back(name);
    }
    Figure(out, "catalogue configs ordered", static_cast<int>(mFound.mConfigs.size()), missing);

    missing.clear();
    for (const ItemChooseInfo* choice : mOrderable) {
        if (mFound.mChoices.count(choice->mId) == 0)
            missing.push_back(ChoiceName(*choice));
    }
    Figure(out, "menu choices ordered", static_cast<int>(mFound.mChoices.size()), missing);

    // Every choice says how it is made before it is needed: a dish built of parts names its
    // parts (and its machines in turn), one filled in one step its container and machine, one
    // served as it comes what it is served on.
    missing.clear();
    found = 0;
    for (const ItemChooseInfo* choice : mOrderable) {
        std::string what;
        const std::vector<std::string> parts = BuiltParts(*choice);
        const std::vector<FillStep> steps = FillSteps(*choice);
        bool told = false;
        if (!parts.empty())
            told = DescriptionNamesParts(choice->mDesc, parts);
        else if (!steps.empty())
            told = DescriptionNamesSteps(choice->mDesc, steps, &what);
        else if (const std::vector<std::string> served = ServedParts(*choice); !served.empty())
            told = DescriptionNamesParts(choice->mDesc, served);
        else
            what = "nothing tells how it is made";
        if (told)
            ++found;
        else
            missing.push_back(ChoiceName(*choice) + (what.empty() ? "" : " (" + what + ")"));
    }
    Figure(out, "choices told how they are made", found, missing);

    missing.clear();
    found = 0;
    for (const char* name : kCustomerKindNames) {
        if (mFound.mKinds.count(LevelParser::GetCustomerImageByName(name)) != 0)
            ++found;
        else
            missing.push_back(name);
    }
    Figure(out, "customer kinds that come", found, missing);

    missing.clear();
    found = CountTrophies(trophies, normal, expert, &missing);
    Figure(out, "trophies reachable", found, missing);

    missing.clear();
    found = 0;
    int foundAfter = 0;
    std::vector<std::string> missingAfter;
    for (const RoutePick& pick : mRoute) {
        const std::string name = std::to_string(pick.mIndex + 1) + " " + ChoiceName(*pick.mChoice);
        if (pick.mOrdered >= kForcedAim)
            ++found;
        else
            missing.push_back(name + " (" + std::to_string(pick.mOrdered) + ")");
        // The levels after the pick that the story has.
        bool after = true;
        std::string counts;
        for (int count : pick.mOrderedAfter) {
            if (count < 0)
                continue;
            after = after && count >= kForcedAim;
            counts += (counts.empty() ? "" : "/") + std::to_string(count);
        }
        if (after && pick.mOrdered >= kForcedAim)
            ++foundAfter;
        else
            missingAfter.push_back(name + " (" + std::to_string(pick.mOrdered) + (counts.empty() ? "" : "/") + counts +
                                   ")");
    }
    Figure(out, "levels of the first-offer route whose new item is ordered 3 times or more", found, missing);
    Figure(out, "and on the two levels after it too", foundAfter, missingAfter);
    return out.str();
}

} // namespace

bool RunCoverage(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    int seed = 1;
    if (!ParseSeedArgument(request.mArgs, &seed, error))
        return false;
    CatalogueWorld catalogue;
    if (!catalogue.Load(error, status))
        return false;
    *status = kDataReadFailed;
    SetupWorld world;
    // The trophies take the normal list, as the game's do before a player is chosen.
    LevelParser* normal = world.GetApp()->mLevelParser;
    LevelParser expert;
    if (!ParseStoryLevels(normal, &expert, error, status))
        return false;
    TrophyMgr* trophies = world.GetApp()->mTrophyMgr;
    if (!trophies->InitTrophies()) {
        *error = trophies->mError;
        return false;
    }
    Coverage coverage(world, static_cast<unsigned long>(seed));
    const bool ran = coverage.Run(normal, &expert, error);
    expert.mBoard = nullptr;
    if (!ran)
        return false;
    *out = Json(coverage.Report(trophies, normal, &expert));
    return true;
}

} // namespace Harness
} // namespace Tolo
