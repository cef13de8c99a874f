// A level comes together: the customer file read for the meal, the player's menu for the
// level, the layout's active stations, the pruned customer tree evaluated into the board's
// queue, and the newest menu item's machines made to blink.
#include "game/levels/LevelParser.h"

#include "core/MTRand.h"
#include "core/ZorvException.h"
#include "game/app/FrittoProfile.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/Customer.h"
#include "game/kitchen/CustomerSlot.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LayoutParser.h"
#include "game/levels/StationBuilders.h"

#include <utility>

namespace Tolo {

// Ids of stations that the player's newest menu pick switched on. The set is cleared at each
// set-up and read when the machines blink.
std::set<std::string, StringLessNoCase> gLayoutNewItems;
// Non-null only while CheckActiveLayout fills a layout. While it is null, InsertActiveLayout does
// nothing.
LayoutParser* gLayoutParser = nullptr;
// True only while the last of the player's picks is being applied.
bool gLayoutItemIsNew = false;

namespace {

constexpr int kLevelsPerStage = 15;
// The meals a Challenge or Relax round plays; 3 changes with the round.
constexpr int kNumMeals = 3;
constexpr int kMealByRound = 3;
const char* const kMealDefines[kNumMeals] = {"Breakfast", "Lunch", "Dinner"};
// The special drawing under which the machines draw no shadows behind them.
constexpr int kNoBackShadowsDraw = 1;

// The layout's station ids of each machine type.
struct MachineIds {
    MachineType mType;
    const char* mIds[2];
};
// An entry with two ids switches on both stations, and a null second slot is skipped. Machine
// types not in the table add no station.
const MachineIds kMachineIds[] = {
    {static_cast<MachineType>(2), {"milkshake", nullptr}},
    {static_cast<MachineType>(3), {"hotfudge", nullptr}},
    {static_cast<MachineType>(4), {"toaster", nullptr}},
    {static_cast<MachineType>(5), {"oven1", "oven2"}},
    {static_cast<MachineType>(6), {"pot1", "pot2"}},
    {static_cast<MachineType>(7), {"cola", nullptr}},
    {static_cast<MachineType>(8), {"orange", nullptr}},
    {static_cast<MachineType>(9), {"lemonlime", nullptr}},
    {static_cast<MachineType>(10), {"coffee", nullptr}},
    {static_cast<MachineType>(11), {"oj", nullptr}},
    {static_cast<MachineType>(12), {"milk", nullptr}},
    {static_cast<MachineType>(13), {"fries", nullptr}},
    {static_cast<MachineType>(14), {"onionrings", nullptr}},
    {static_cast<MachineType>(15), {"curlyfries", nullptr}},
    {static_cast<MachineType>(16), {"flakes", nullptr}},
    {static_cast<MachineType>(17), {"fruityos", nullptr}},
    {static_cast<MachineType>(18), {"oatmeal", nullptr}},
    {static_cast<MachineType>(19), {"chickensoup", nullptr}},
    {static_cast<MachineType>(20), {"potatosoup", nullptr}},
    {static_cast<MachineType>(21), {"tomatosoup", nullptr}},
    {static_cast<MachineType>(22), {"vanilla", nullptr}},
    {static_cast<MachineType>(23), {"chocolate", nullptr}},
    {static_cast<MachineType>(24), {"strawberry", nullptr}},
    {static_cast<MachineType>(25), {"ketchup", nullptr}},
    {static_cast<MachineType>(26), {"mustard", nullptr}},
    {static_cast<MachineType>(27), {"ranch", nullptr}},
    {static_cast<MachineType>(28), {"syrup", nullptr}},
    {static_cast<MachineType>(29), {"whipcream", nullptr}},
    {static_cast<MachineType>(30), {"gravy", nullptr}},
};

// A file name from the data stays inside the resource folder, as the other readers keep it.
bool IsSafeDataFileName(const std::string& name) {
    // Rejects empty names, names starting with a slash or backslash, and any name holding a colon.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Splits on both slash kinds and rejects a segment that is exactly "..". So "a/../b" fails,
    // while "a..b" and "x/" pass, the last ending on an empty segment.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const size_t stop = end == std::string::npos ? name.size() : end;
        if (name.compare(start, stop - start, "..") == 0 && stop - start == 2)
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

// The profile the set-up reads and writes when the board plays for nobody: a new player's.
FrittoProfile* StandInProfile() {
    // One static profile is reused, and it is reset on each call so nothing carries over from an
    // earlier level.
    static FrittoProfile profile;
    profile.Reset();
    profile.mCurStory = 0;
    profile.mPlayLevel = -1;
    profile.mModeChoicesActive = false;
    profile.mModeItemChoices.clear();
    profile.ClearModeState();
    return &profile;
}

} // namespace

bool LevelParser::InitLevel(int index) {
    // Shadows are turned off before the set-up, so a failure before the level is chosen leaves
    // them off.
    gBackMachineShadows = false;
    return DoInitLevel(index);
}

bool LevelParser::DoInitLevel(int index) {
    if (mBoard == nullptr) {
        Fail("No board to set the level up on.");
        return false;
    }
    mCurProfile = mBoard->GetCurProfile();
    if (mCurProfile == nullptr)
        mCurProfile = StandInProfile();
    FrittoProfile* profile = mCurProfile;
    // Stays -1 unless a branch below sets a generation level.
    Item::mGenLevel = -1;
    // Stays set after a failed set-up until one succeeds.
    Item::mDoingGenLevel = true;
    gLayoutNewItems.clear();
    mBlinkLastMachine = false;

    // The shared state above is reset before the index check, so a bad index still leaves it
    // reset.
    if (index < 0 || static_cast<size_t>(index) >= mLevels.size()) {
        Fail(StrFormat("Level not found: %d", index));
        return false;
    }
    mCurLevel = &mLevels[static_cast<size_t>(index)];
    LevelSettings& level = *mCurLevel;
    gPickVar = nullptr;
    // The previous level's customer tree is dropped, so a failed set-up cannot keep using it.
    mCurCustomer = SmartPtr<EvalCustomer>();
    gBackMachineShadows = level.mSpecialDraw != kNoBackShadowsDraw;

    ClearDefines();
    switch (level.mMode) {
    case GameMode_Adventure:
        // Pruning by layout uses the "All" define. Otherwise the meal follows the level index, so
        // index 5 gives Dinner.
        if (level.mPruneByLayout)
            AddDefine("All");
        else
            AddDefine(kMealDefines[level.mIndex % kNumMeals]);
        break;
    case GameMode_Challenge:
    case GameMode_Relax: {
        FrittoProfile::ModeState& state = profile->mModeState;
        if (state.mCheckOption) {
            AddDefine("All");
            // The forced pruning is written into the level record and stays for later set-ups of
            // the same level.
            level.mPruneByLayout = true;
        }
        if (state.mRound < 0)
            state.mRound = 0;
        // An option of 3 picks the meal from the round, so round 4 gives 4 % 3 = 1, which is
        // Lunch. Options 0 to 2 pick that meal directly.
        const int meal = state.mOption == kMealByRound ? state.mRound % kNumMeals : state.mOption;
        const ToloString* mealLayouts[kNumMeals] = {&level.mLayoutFileBreakfast, &level.mLayoutFileLunch,
                                                    &level.mLayoutFileDinner};
        // Any other option leaves the layout file and the defines as they were.
        if (meal >= 0 && meal < kNumMeals) {
            level.mLayoutFile = *mealLayouts[meal];
            if (!state.mCheckOption)
                AddDefine(kMealDefines[meal]);
        }
        break;
    }
    default:
        break;
    }

    if (!IsSafeDataFileName(level.mCustomerFile)) {
        Fail(StrFormat("Invalid file name: %s", level.mCustomerFile.c_str()));
        return false;
    }
    if (!Parse("levels/" + level.mCustomerFile))
        return false;
    // A "Level" element of the customer file may have rewritten the record.
    const auto customer = mEvalCustomers.find(mCurLevel->mCustomerId);
    // Fails both when no customer has the level's id and when the stored entry is empty.
    if (customer == mEvalCustomers.end() || !customer->second) {
        Fail("Need customers");
        return false;
    }
    mCurCustomer = customer->second;

    mBoard->GenerateCustomerSlots(level.mCustomerSlots);
    CustomerSlot::mWaitMin = level.mSlotWaitMin;

    const bool normalStory = profile->mCurStory == 0;
    if (level.mMode != GameMode_Test) {
        // Each position in a stage covers 15 generation levels: the third level of a stage gives n
        // = 45 and a generation level of 44.
        const int n = level.mLevelInStage * kLevelsPerStage;
        // A Relax level within the player's reach copies the player's choices for n. Otherwise
        // Challenge and Relax use the level's mode list, or the story choices when that list is
        // not found.
        if (level.mMode == GameMode_Relax && n <= profile->GetCurMaxLevel()) {
            Item::mGenLevel = n - 1;
            profile->CopyItemChooseToMode(n);
        } else if (level.mMode == GameMode_Challenge || level.mMode == GameMode_Relax) {
            profile->mModeChoicesActive = true;
            const std::vector<unsigned char>* items = GetModeItems(level.mModeItems);
            if (items != nullptr)
                profile->mModeItemChoices.assign(items->begin(), items->end());
            else
                profile->mModeItemChoices = profile->mStoryItemChoices;
            Item::mGenLevel = n - 1;
        } else if (normalStory) {
            // In the normal story an ordinary level uses the choices up to the level after its own
            // index.
            profile->CopyItemChooseToMode(level.mIndex + 1);
            Item::mGenLevel = level.mIndex + 1;
        } else {
            gItemChooser.InitAll(profile);
        }
    } else if (level.mTestLevelNum > 0) {
        profile->mModeChoicesActive = true;
        profile->mModeItemChoices.clear();
        gItemChooser.MakeRandomChoices(profile, level.mTestLevelNum);
        gItemChooser.InitFromProfile(profile, level.mTestLevelNum);
    } else {
        gItemChooser.InitAll(profile);
    }

    // Machines blink only on the furthest Adventure level the player has reached in the normal
    // story.
    mBlinkLastMachine =
        level.mMode == GameMode_Adventure && level.mIndex == profile->GetCurMaxLevel() && normalStory;

    // The layout parser holds the level's stations; it goes with every return below.
    LayoutParser layout(mBoard);
    layout.SetActiveId(level.mActiveLayout);
    // An empty active set would build every station. Adding "nothing" makes it non-empty, so only
    // the stations of the player's picks and the workstation are built.
    if (level.mActiveLayout.empty() && (level.mMode != GameMode_Test || level.mTestLevelNum > 0)) {
        // A non-empty active set builds only the stations it names.
        layout.InsertActive("nothing");
        CheckActiveLayout(&layout);
    }
    if (!IsSafeDataFileName(level.mLayoutFile)) {
        Fail(StrFormat("Invalid file name: %s", level.mLayoutFile.c_str()));
        return false;
    }
    if (!layout.Parse("levels/" + level.mLayoutFile)) {
        Fail(layout.GetError());
        return false;
    }

    // Must follow the layout parse, because it reads the stations that the parse put on the board.
    InitItemChooserFromLayout();
    DoPrune(mCurCustomer.get());

    std::vector<SmartPtr<Customer>> customers;
    if (!DoEvalCurCustomer(customers))
        return false;
    // Forcing evaluates customers again, and a tree can fail there as in the first run.
    try {
        CheckForceCustomerVec(customers);
    } catch (const ZorvException& e) {
        gForceItem = nullptr;
        Fail(e.mMessage);
        return false;
    }
    // Runs before the local layout is destroyed, since it looks the stations up through it.
    if (mBlinkLastMachine)
        CheckBlinkLastMachine(&layout);
    PostParseCustomerVec(customers);

    // The queue is cleared before the new customers go in, and each customer is set up for the
    // board as it is queued.
    mBoard->mCustomerQueue.clear();
    for (const SmartPtr<Customer>& added : customers) {
        mBoard->mCustomerQueue.push_back(added);
        added->InitLevel(mBoard);
    }
    if (mBoard->mTipMeter)
        mBoard->mTipMeter->InitFromLevelSettings(level);

    // Cleared only on success, so every failed return above leaves it set.
    Item::mDoingGenLevel = false;
    return true;
}

bool LevelParser::DoEvalCurCustomer(std::vector<SmartPtr<Customer>>& customers) {
    if (!mCurCustomer) {
        Fail("DoEvalCurCustomer: mCurCustomer is null.");
        return false;
    }
    // A level seed of 1 or more makes the first generator repeatable. Otherwise it is seeded from
    // Rand().
    int seed = mCurLevel != nullptr ? mCurLevel->mSeed : 0;
    if (seed < 1)
        seed = Rand();
    gRand.SRand(static_cast<unsigned long>(seed));
    gRand2.SRand(static_cast<unsigned long>(Rand()));
    try {
        mCurCustomer->Eval(customers);
    } catch (const ZorvException& e) {
        Fail(e.mMessage);
        return false;
    }
    return true;
}

// Needs a customer tree and a board. It evaluates one more batch through the same seeding and adds
// the batch to both the queue and the total count.
bool LevelParser::AddMoreCustomersToLevel() {
    if (!mCurCustomer || mBoard == nullptr)
        return false;
    mBoard->ResetExpiredPowerups();
    gPickVar = nullptr;
    std::vector<SmartPtr<Customer>> batch;
    // An empty batch counts as a failure, so the queue and total stay unchanged.
    if (!DoEvalCurCustomer(batch) || batch.empty())
        return false;
    PostParseCustomerVec(batch);
    mBoard->mTotalCustomers += static_cast<int>(batch.size());
    for (const SmartPtr<Customer>& added : batch) {
        mBoard->mCustomerQueue.push_back(added);
        added->InitLevel(mBoard);
    }
    return true;
}

void LevelParser::PostParseCustomerVec(std::vector<SmartPtr<Customer>>& customers) {
    if (customers.empty())
        return;
    // A mimic needs someone before it to copy.
    if (customers.front()->mType == kMimicCustomer) {
        for (size_t i = 1; i < customers.size(); ++i) {
            if (customers[i]->mType != kMimicCustomer) {
                std::swap(customers.front(), customers[i]);
                break;
            }
        }
    }
    // Runs front to back, so a chain of mimics copies down the line. [Mimic, A, Mimic] becomes [A,
    // Mimic, Mimic], and both mimics end up with A's order.
    for (size_t i = 1; i < customers.size(); ++i) {
        if (customers[i]->mType == kMimicCustomer)
            customers[i]->CopyOrderFrom(customers[i - 1].get());
    }
}

void LevelParser::InitItemChooserFromLayout() {
    ItemChooser::MachineSet machines;
    // Collects each distinct machine type found on the stations the layout built.
    for (const SmartPtr<Station>& station : mBoard->mStations) {
        if (station->mMachineType != MachineNone)
            machines.insert(station->mMachineType);
    }
    gItemChooser.InitFromMachineSet(mCurProfile, machines);
}

void LevelParser::CheckActiveLayout(LayoutParser* layout) {
    gLayoutItemIsNew = false;
    gLayoutParser = layout;
    // Mode choices replace the story's only while they are active.
    const std::vector<uint8_t>& picks =
        mCurProfile->mModeChoicesActive ? mCurProfile->mModeItemChoices : mCurProfile->mStoryItemChoices;
    for (size_t k = 0; k < picks.size(); ++k) {
        ItemChooseInfo* info = gItemChooser.GetInfoById(picks[k]);
        // Ids the chooser does not know are skipped. If the last pick is unknown, no station
        // counts as new.
        if (info == nullptr)
            continue;
        if (k + 1 == picks.size())
            gLayoutItemIsNew = true;
        CheckActiveLayout(info);
    }
    // The table is always there, and never new.
    layout->InsertActive("workstation");
    // Reset so that later InsertActiveLayout calls outside this fill do nothing.
    gLayoutParser = nullptr;
}

void LevelParser::CheckActiveLayout(ItemChooseInfo* info) {
    // Some special picks switch on a station of their own. The extra machine is always added, and
    // the listed machines only when the pick is not satisfied by any machine.
    switch (info->mSpecial) {
    case ItemChooseType_Samples:
        InsertActiveLayout("samples");
        break;
    case ItemChooseType_TipMeter:
    case ItemChooseType_TipMeter20:
        InsertActiveLayout("tipmeter");
        break;
    case ItemChooseType_Milkshakes:
        InsertActiveLayout("milkshake");
        break;
    default:
        break;
    }
    CheckActiveLayout(info->mExtraMachine);
    if (!info->mAnyMachine) {
        for (MachineType machine : info->mMachines)
            CheckActiveLayout(machine);
    }
}

void LevelParser::CheckActiveLayout(MachineType type) {
    for (const MachineIds& entry : kMachineIds) {
        if (entry.mType != type)
            continue;
        for (const char* id : entry.mIds) {
            if (id != nullptr)
                InsertActiveLayout(id);
        }
    }
}

void LevelParser::InsertActiveLayout(const std::string& id) {
    if (gLayoutParser == nullptr)
        return;
    // An id is recorded as new only when InsertActive returns true during the last pick.
    if (gLayoutParser->InsertActive(id) && gLayoutItemIsNew)
        gLayoutNewItems.insert(id);
}

void LevelParser::CheckBlinkLastMachine(LayoutParser* layout) {
    for (const std::string& id : gLayoutNewItems)
        DoBlinkMachine(layout, id);
}

// An id with no station sets nothing and returns null. Any station found also turns on the
// board-wide blink flag.
Station* LevelParser::DoBlinkMachine(LayoutParser* layout, const std::string& id) {
    Station* station = layout->GetStationById(id);
    if (station != nullptr) {
        gDoNewMachineBlink = true;
        station->mNewMachineBlink = true;
    }
    return station;
}

} // namespace Tolo
