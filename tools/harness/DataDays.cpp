// "data days": every story day of both stories set up as the game sets it up, with what the
// day asks of the player: how many customers come, how many seats they take, how far apart
// they arrive, how patient they are and the goals in money. The normal story is set up for a
// player who takes the first offer before each level (as "data coverage" does), the expert
// story for an expert player (the whole menu); each level draws its seed from the global
// generator seeded with the level's index, so the answer is the same on every run. The data
// checks hold the days to one another: each day against its neighbours, each expert day
// against the story day of the same number.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "Script.h"
#include "SetupWorld.h"

#include "core/MTRand.h"
#include "game/app/FrittoProfile.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/levels/GameMode.h"
#include "game/levels/ItemChooseInfo.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"
#include "game/levels/LevelSettings.h"

#include <climits>

namespace Tolo {
namespace Harness {

namespace {

// One day set up on a new board: the settings as the level list gives them, and the customer
// queue and goals as the board works them out at level start.
bool DayJson(SetupWorld& world, LevelParser* levels, const LevelSettings& level, unsigned long seed, Json* out,
             std::string* error) {
    Board* board = world.NewBoard();
    levels->mBoard = board;
    SRand(seed + static_cast<unsigned long>(level.mIndex));
    const bool built = levels->InitLevel(level.mIndex);
    gForceItem = nullptr;
    levels->mBoard = nullptr;
    if (!built) {
        *error = "level " + std::to_string(level.mIndex + 1) + " of " + levels->GetLevelFileName() + ": " +
                 levels->GetError();
        return false;
    }
    *board->mLevelSettings = *levels->mCurLevel;
    board->CalcEarningGoals();
    int total = 0;
    for (const SmartPtr<Customer>& customer : board->mCustomerQueue)
        total += customer->GetPriceOfAllItems();

    *out = Json::MakeObject();
    out->Set("index", level.mIndex);
    out->Set("stage", level.mStage);
    out->Set("levelInStage", level.mLevelInStage);
    out->Set("customers", static_cast<int>(board->mCustomerQueue.size()));
    out->Set("seats", level.mCustomerSlots);
    out->Set("slotWaitMin", level.mSlotWaitMin);
    out->Set("minPatience", level.mMinPatience);
    out->Set("patienceMult", level.mPatienceMult);
    // The settings as written: negative is a percentage of the day's orders.
    out->Set("earningGoalSetting", level.mEarningGoal);
    out->Set("expertGoalSetting", level.mExpertGoal);
    out->Set("orderTotal", total);
    out->Set("earningGoal", board->mEarningGoal);
    out->Set("expertGoal", board->mExpertGoal);
    return true;
}

} // namespace

bool RunDays(const DataRequest& request, Json* out, std::string* error, int* status) {
    *status = kDataBadArguments;
    int seed = 1;
    if (!ParseSeedArgument(request.mArgs, &seed, error))
        return false;
    CatalogueWorld catalogue;
    if (!catalogue.Load(error, status))
        return false;
    *status = kDataReadFailed;
    SetupWorld world;
    LevelParser* normal = world.GetApp()->mLevelParser;
    LevelParser expert;
    if (!ParseStoryLevels(normal, &expert, error, status))
        return false;

    FrittoProfile* profile = world.GetProfile();
    Json normalDays = Json::MakeArray();
    profile->mCurStory = 0;
    profile->mStoryItemChoices.clear();
    for (const LevelSettings& level : normal->GetLevels()) {
        if (level.mMode != GameMode_Adventure)
            continue;
        // The offer before the level, taken first, and the level played as the newest one.
        profile->mModeChoicesActive = false;
        ItemChooser::InfoList offer;
        gItemChooser.GetChoices(profile, offer, level.mIndex + 1);
        if (!offer.empty())
            profile->ChooseItem(offer.front().mId, level.mIndex);
        profile->SetCurMaxLevel(level.mIndex);
        Json day;
        if (!DayJson(world, normal, level, static_cast<unsigned long>(seed), &day, error))
            return false;
        normalDays.Push(std::move(day));
    }
    Json expertDays = Json::MakeArray();
    profile->mCurStory = 1;
    for (const LevelSettings& level : expert.GetLevels()) {
        if (level.mMode != GameMode_Adventure)
            continue;
        Json day;
        if (!DayJson(world, &expert, level, static_cast<unsigned long>(seed), &day, error))
            return false;
        expertDays.Push(std::move(day));
    }
    profile->mCurStory = 0;

    *out = Json::MakeObject();
    out->Set("normal", std::move(normalDays));
    out->Set("expert", std::move(expertDays));
    return true;
}

} // namespace Harness
} // namespace Tolo
