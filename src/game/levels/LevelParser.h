// Reads the level lists ("levels/Game.xml", "levels/GameExp.xml") into numbered level
// settings with their stages and named menu-item lists, and answers the game's look-ups of
// levels by index and by stage. The same class reads the customer files.
#pragma once

#include "core/ToloCommon.h"
#include "core/ZorvParser.h"
#include "game/levels/LevelSettings.h"

#include <map>
#include <vector>

namespace Tolo {

class LevelParser : public ZorvParser {
public:
    // Stages run from 0 to this; a level list naming another fails while it is read.
    static constexpr int kMaxStage = 999;

    LevelParser();
    bool DoParse() override;
    ~LevelParser() override;

    // Replaces everything read before with the list in the file; false with GetError's text
    // when the file fails, the levels read up to the failure kept but not numbered.
    bool ParseLevels(const ToloString& fileName);

    // Clamped into the list; null only for an empty list.
    LevelSettings* GetLevelByIndex(int index);
    // The index of the stage's first level, -1 for a stage without one (stage 0 never has one).
    int GetLevelNumForStage(int stage) const;
    // The last stage whose first level is not above the index; 1 when none is.
    int GetStageForLevelNum(int index) const;
    // The stage of a level and its place within it, from 1; false when it is in no stage.
    bool GetStageAndLevelFromLevelNum(int index, int& stage, int& level) const;
    int GetNumLevelsInStage(int stage) const;
    int GetLastLevelNumInStage(int stage) const;
    // The menu-item choice ids of a "Mode" list (id without letter case); null when none.
    const std::vector<unsigned char>* GetModeItems(const ToloString& id) const;
    // Gives every level of other the diner look of this list's level of the same index.
    void CopyLocationAttribTo(LevelParser* other) const;

    // The customer number (portrait id less the first portrait's) of a customer kind's name,
    // letter case ignored; -1 for a name no kind has.
    static int GetCustomerImageByName(const ToloString& name);

    const std::vector<LevelSettings>& GetLevels() const { return mLevels; }
    // Stage number to the index of its first level.
    const std::map<int, int>& GetStageMap() const { return mStageMap; }
    // Levels per stage, indexed by stage number.
    const std::vector<int>& GetStageCounts() const { return mStageCounts; }
    const ToloString& GetLevelFileName() const { return mLevelFileName; }

protected:
    // Level lists.
    void DoParseLevels();
    void NumberLevels();
    void ParseLevel(bool isDefVals);
    // The attributes a customer file's "Level" element shares with the level lists: files,
    // pacing, flags, balance, patience and mode items.
    void ParseLevelSettings(LevelSettings* settings);
    void ParseSampleTray(LevelSettings* settings);
    void ParsePowerups(LevelSettings* settings);
    void ParseMedalSettings(LevelSettings* settings);
    void ParseGoals(LevelSettings* settings);
    void ParseDescription(LevelSettings* settings);
    void ParseMode();
    void ParseGameSettings();

    std::vector<LevelSettings> mLevels;
    LevelSettings mDefaultSettings;
    std::map<int, int> mStageMap;
    std::vector<int> mStageCounts;
    std::map<ToloString, std::vector<unsigned char>, StringLessNoCase> mModeItems;
    bool mParsingLevels = false;
    ToloString mLevelFileName;
};

} // namespace Tolo
