// "data levels": a level list read and numbered by the game's level parser.
#include "CatalogueWorld.h"
#include "DataCommandRows.h"
#include "Script.h"

#include "game/items/ItemTypes.h"
#include "game/levels/LevelParser.h"

#include <climits>

namespace Tolo {
namespace Harness {

namespace {

// Copies the first count values of a fixed array; LevelJson passes Powerup_Count or Medal_Count,
// the counts that size those arrays.
Json IntArray(const int* values, int count) {
    Json array = Json::MakeArray();
    for (int i = 0; i < count; ++i)
        array.Push(values[i]);
    return array;
}

// Writes each setting as parsed, one key per field; only the mode is turned into a name.
Json LevelJson(const LevelSettings& level) {
    Json out = Json::MakeObject();
    out.Set("index", level.mIndex);
    out.Set("id", level.mId);
    const char* mode = GetGameModeName(level.mMode);
    // A mode for which GetGameModeName gives null is written as its number, so an unknown mode
    // still appears in the output.
    out.Set("mode", mode != nullptr ? Json(mode) : Json(level.mMode));
    out.Set("stage", level.mStage);
    out.Set("levelInStage", level.mLevelInStage);
    out.Set("description", level.mDescription);
    out.Set("layoutFile", level.mLayoutFile);
    out.Set("layoutFileBreakfast", level.mLayoutFileBreakfast);
    out.Set("layoutFileLunch", level.mLayoutFileLunch);
    out.Set("layoutFileDinner", level.mLayoutFileDinner);
    out.Set("activeLayout", level.mActiveLayout);
    out.Set("customerFile", level.mCustomerFile);
    out.Set("customerId", level.mCustomerId);
    out.Set("roomImage", level.mRoomImage);
    out.Set("cloudImage1", level.mCloudImage1);
    out.Set("cloudImage2", level.mCloudImage2);
    out.Set("shadowColor", level.mShadowColor);
    out.Set("specialDraw", level.mSpecialDraw);
    out.Set("levelBalance", level.mLevelBalance);
    out.Set("modeItems", level.mModeItems);
    out.Set("customerSlots", level.mCustomerSlots);
    out.Set("slotWaitMin", level.mSlotWaitMin);
    out.Set("minPatience", level.mMinPatience);
    out.Set("initCustomerDelay", level.mInitCustomerDelay);
    out.Set("patienceMult", level.mPatienceMult);
    out.Set("maxLookAhead", level.mMaxLookAhead);
    out.Set("customerIntro", level.mCustomerIntro);
    out.Set("earningGoal", level.mEarningGoal);
    out.Set("expertGoal", level.mExpertGoal);
    // Indexed by power-up: Cookie, AllHappy, Money, Speed, CloseSlot, HappyGas.
    out.Set("powerupDuration", IntArray(level.mPowerupDuration, Powerup_Count));
    out.Set("powerupFreq", IntArray(level.mPowerupFreq, Powerup_Count));
    out.Set("powerupLevel", IntArray(level.mPowerupLevel, Powerup_Count));
    out.Set("sampleTrayLevel", level.mSampleTrayLevel);
    out.Set("sampleTraySinglePickup", level.mSampleTraySinglePickup);
    out.Set("tipMeterFull", level.mTipMeterFull);
    out.Set("tipMeterDec", level.mTipMeterDec);
    out.Set("slideCustomersRight", level.mSlideCustomersRight);
    out.Set("pruneByLayout", level.mPruneByLayout);
    out.Set("seed", level.mSeed);
    out.Set("testLevelNum", level.mTestLevelNum);
    // Bronze, silver, gold.
    out.Set("medals", IntArray(level.mMedalScore, Medal_Count));
    return out;
}

} // namespace

// Every level in list order; per stage with a first level its first, count and last; the
// level count of every stage from 0.
bool RunLevels(const DataRequest& request, Json* out, std::string* error, int* status) {
    std::string path;
    // TakeOneFile fills error and status itself on failure, so its result is passed straight back.
    if (!request.TakeOneFile(&path, error, status))
        return false;
    // "Mode" lists name menu choices, so the catalogue comes first, as at start-up.
    CatalogueWorld catalogue;
    if (!catalogue.Load(error, status))
        return false;
    LevelParser parser;
    if (!parser.ParseLevels(path)) {
        *error = parser.GetError();
        *status = kDataReadFailed;
        return false;
    }
    Json levels = Json::MakeArray();
    // Levels are written in the parser's list order, not sorted by index or stage.
    for (const LevelSettings& level : parser.GetLevels())
        levels.Push(LevelJson(level));
    Json stages = Json::MakeObject();
    // The stage map pairs each stage with its first level, while count and last are asked of the
    // parser stage by stage; the stage number becomes text because JSON object keys are strings.
    for (const auto& [stage, first] : parser.GetStageMap()) {
        Json entry = Json::MakeObject();
        entry.Set("first", first);
        entry.Set("count", parser.GetNumLevelsInStage(stage));
        entry.Set("last", parser.GetLastLevelNumInStage(stage));
        stages.Set(std::to_string(stage), std::move(entry));
    }
    Json counts = Json::MakeArray();
    // Counts are pushed in the order GetStageCounts gives them, so array position n is stage n.
    for (int count : parser.GetStageCounts())
        counts.Push(count);
    *out = Json::MakeObject();
    out->Set("levels", std::move(levels));
    out->Set("stages", std::move(stages));
    out->Set("stageCounts", std::move(counts));
    return true;
}

// Accepts only "--seed N" pairs with N from 0 to INT_MAX / 2. Any other word, a missing value or
// an out-of-range value is reported as unexpected. For "--seed 7 --seed 9" the last wins and seed
// is 9; with no arguments seed is left untouched.
bool ParseSeedArgument(const std::vector<std::string>& args, int* seed, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size() && ParseScriptInt(args[i + 1], 0, INT_MAX / 2, seed)) {
            ++i;
        } else {
            *error = "unexpected argument '" + args[i] + "'";
            return false;
        }
    }
    return true;
}

bool ParseStoryLevels(LevelParser* normal, LevelParser* expert, std::string* error, int* status) {
    LevelParser* failed = !normal->ParseLevels("levels/Game.xml")      ? normal
                          : !expert->ParseLevels("levels/GameExp.xml") ? expert
                                                                       : nullptr;
    if (failed == nullptr)
        return true;
    *error = failed->GetError();
    *status = kDataReadFailed;
    return false;
}

} // namespace Harness
} // namespace Tolo
