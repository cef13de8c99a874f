/*
 * Holds the level-list entry points and the look-ups over their results. DoParse picks the reader
 * from mParsingLevels, which only ParseLevels turns on, around its own Parse call, so any other
 * Parse reads a customer file. ParseLevels first empties the levels, stage tables, mode items and
 * defaults. The stage look-ups then read mStageMap, which maps a stage to the index of its first
 * level, and mStageCounts, which holds the number of levels per stage.
 */
#include "game/levels/LevelParser.h"

#include "core/ZorvException.h"

#include <algorithm>

namespace Tolo {

LevelParser::LevelParser() = default;

LevelParser::~LevelParser() = default;

bool LevelParser::DoParse() {
    if (mParsingLevels) {
        DoParseLevels();
        return true;
    }
    DoParseCustomers();
    return true;
}

bool LevelParser::ParseLevels(const ToloString& fileName) {
    mLevelFileName = fileName;
    mLevels.clear();
    mStageMap.clear();
    mStageCounts.clear();
    mModeItems.clear();
    mDefaultSettings = LevelSettings();
    // The flag is cleared as soon as Parse returns, so the next Parse call reads a customer file
    // again.
    mParsingLevels = true;
    const bool ok = Parse(fileName);
    mParsingLevels = false;
    return ok;
}

LevelSettings* LevelParser::GetLevelByIndex(int index) {
    if (mLevels.empty())
        return nullptr;
    if (index < 0)
        return &mLevels.front();
    if (static_cast<size_t>(index) >= mLevels.size())
        return &mLevels.back();
    return &mLevels[static_cast<size_t>(index)];
}

int LevelParser::GetLevelNumForStage(int stage) const {
    const auto found = mStageMap.find(stage);
    return found == mStageMap.end() ? -1 : found->second;
}

int LevelParser::GetStageForLevelNum(int index) const {
    int stage = 1;
    // mStageMap is ordered by stage, so the loop stops at the first stage that starts after index
    // and keeps the one before it. With {1:0, 2:5}, index 7 gives 2 and index 3 gives 1.
    for (const auto& [candidate, first] : mStageMap) {
        if (first > index)
            break;
        stage = candidate;
    }
    return stage;
}

bool LevelParser::GetStageAndLevelFromLevelNum(int index, int& stage, int& level) const {
    stage = GetStageForLevelNum(index);
    if (stage == -1)
        return false;
    const int first = GetLevelNumForStage(stage);
    if (first == -1)
        return false;
    // The level is counted from 1 within its stage: a stage whose first level is index 5 makes
    // index 7 level 3.
    level = index - first + 1;
    return true;
}

int LevelParser::GetNumLevelsInStage(int stage) const {
    if (stage < 0 || static_cast<size_t>(stage) >= mStageCounts.size())
        return 0;
    return mStageCounts[static_cast<size_t>(stage)];
}

int LevelParser::GetLastLevelNumInStage(int stage) const {
    const int first = GetLevelNumForStage(stage);
    if (first == -1)
        return 0;
    // A stage that has a first level but no count entry is treated as a single level.
    if (stage < 0 || static_cast<size_t>(stage) >= mStageCounts.size())
        return first;
    return first + mStageCounts[static_cast<size_t>(stage)] - 1;
}

const std::vector<unsigned char>* LevelParser::GetModeItems(const ToloString& id) const {
    const auto found = mModeItems.find(id);
    return found == mModeItems.end() ? nullptr : &found->second;
}

void LevelParser::CopyLocationAttribTo(LevelParser* other) const {
    // Only indices present in both lists are copied; the extra levels of the longer list keep
    // their own look.
    const size_t count = std::min(mLevels.size(), other->mLevels.size());
    for (size_t i = 0; i < count; ++i)
        mLevels[i].CopyLocationAttribTo(&other->mLevels[i]);
}

} // namespace Tolo
