// Reads the level lists ("levels/Game.xml", "levels/GameExp.xml") into numbered level
// settings with their stages and named menu-item lists, and answers the game's look-ups of
// levels by index and by stage. The same class reads the customer files.
#pragma once

#include "core/ToloCommon.h"
#include "core/SmartPtr.h"
#include "core/ZorvParser.h"
#include "game/levels/EvalChance.h"
#include "game/levels/EvalCustomer.h"
#include "game/levels/EvalCustomerImage.h"
#include "game/levels/EvalCustomerTime.h"
#include "game/levels/EvalFlair.h"
#include "game/levels/EvalItem.h"
#include "game/levels/EvalPickNum.h"
#include "game/levels/LevelSettings.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tolo {

class Board;
class Customer;
class FrittoProfile;
class Item;
class ItemChooseInfo;
class ItemCounterMap;
class LayoutParser;
class Station;

class LevelParser : public ZorvParser {
public:
    // Stages run from 0 to this; a level list naming another fails while it is read.
    static constexpr int kMaxStage = 999;

    // The id of the internal flair list that several flairs on one item are gathered in.
    static constexpr const char* kInternalFlairId = "@@@INTERNAL@@@";

    LevelParser();
    // Reads a level list while ParseLevels runs, otherwise a customer file (through Parse),
    // whose trees replace those of the file read before.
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

    // By id, or the first recorded node whose config id matches; letter case ignored; null
    // when none.
    EvalItem* GetEvalItemByName(const ToloString& name, bool byConfigId);
    EvalFlair* GetEvalFlairByName(const ToloString& name, bool byConfigId);
    // Whether an ingredient of the item node, or else its flair, is food in the map.
    static bool ItemHasActualFood(EvalItem* item, ItemCounterMap* map);
    static bool FlairHasActualFood(EvalFlair* flair, ItemCounterMap* map);
    // Whether the menu's forcing step puts the item on an order despite its restrictions.
    bool IsForceItem(Item* item);

    // Customer-file trees by id, letter case ignored.
    template <class T>
    using EvalMap = std::map<ToloString, SmartPtr<T>, StringLessNoCase>;
    EvalMap<EvalCustomer> mEvalCustomers;
    EvalMap<EvalFlair> mEvalFlairs;
    EvalMap<EvalItem> mEvalItems;
    EvalMap<EvalCustomerTime> mEvalCustomerTimes;
    EvalMap<EvalCustomerImage> mEvalCustomerImages;
    EvalMap<EvalPickNum> mEvalPickNums;
    // Every item and flair read while mRecordConfig is on, in file order; never emptied.
    std::vector<SmartPtr<EvalItem>> mConfigItems;
    std::vector<SmartPtr<EvalFlair>> mConfigFlairs;
    bool mRecordConfig = false;
    bool mIgnoreCustomerXML = false;
    // Running defaults of the customers' "wait" and "decwait".
    float mCurWait = kDefaultWait;
    float mCurDecWait = kDefaultDecWait;
    // Level set-up state.
    Board* mBoard = nullptr;
    LevelSettings* mCurLevel = nullptr; // a "Level" element writes here
    FrittoProfile* mCurProfile = nullptr;
    SmartPtr<EvalCustomer> mCurCustomer;
    bool mBlinkLastMachine = false;

    static constexpr float kDefaultWait = 3000.0f;
    static constexpr float kDefaultDecWait = 800.0f;

    // Level set-up: the board of mBoard gets the level's stations, customer slots and queue.
    // False with GetError's text when the level cannot be built; the board may try again.
    bool InitLevel(int index);
    bool DoInitLevel(int index);
    // Seeds the generators and evaluates mCurCustomer into the vector.
    bool DoEvalCurCustomer(std::vector<SmartPtr<Customer>>& customers);
    // One more batch for the board's queue in the endless modes; false when none was added.
    bool AddMoreCustomersToLevel();
    // "Mimic" customers copy the order of the customer before them.
    void PostParseCustomerVec(std::vector<SmartPtr<Customer>>& customers);
    // Tells the menu-item chooser which machines the board has.
    void InitItemChooserFromLayout();
    // The layout's active stations, from the player's menu items.
    void CheckActiveLayout(LayoutParser* layout);
    void CheckActiveLayout(ItemChooseInfo* info);
    void CheckActiveLayout(MachineType type);
    void InsertActiveLayout(const std::string& id);
    // The newest menu item's machines blink at the start of the level.
    void CheckBlinkLastMachine(LayoutParser* layout);
    Station* DoBlinkMachine(LayoutParser* layout, const std::string& id);

    // Menu pruning: the customer tree is cut down to what the player's menu offers.
    void DoPrune(EvalCustomer* node);
    void CalcForceItem();
    void PruneCustomer(EvalCustomer* node);
    void PruneItem(EvalItem* node);
    bool PruneItemFlair(EvalItem* node);
    void PruneFlair(EvalFlair* node);
    // Forcing: a newly unlocked menu item is ordered at least three times when it can be.
    void CheckForceCustomerVec(std::vector<SmartPtr<Customer>>& customers);
    void ForceCustomerVec(std::vector<SmartPtr<Customer>>& customers);
    bool ForceCustomer(EvalCustomer* node);
    bool ForceItem(EvalItem* node);
    bool ForceFlair(EvalFlair* node);
    int GetNumForceItems(Customer* customer);

    // The names the customer file's "IfDef" sections were read with.
    const std::set<ToloString, StringLessNoCase>& GetDefines() const { return mDefines; }

    // Customer numbers the forcing step leaves alone.
    static constexpr int kBizDudeCustomer = 2;
    static constexpr int kMimicCustomer = 16;

protected:
    // A child parser takes the child built so far in the entry (null for the first), the
    // token, the node whose list is read and the flags below, and gives the entry's child.
    static constexpr int kFlagPlus = 1;        // the token ended in '+'
    static constexpr int kFlagSingleEntry = 2; // the list is the one entry of a single-pick node
    using ChildParser = SmartPtr<EvalChance> (LevelParser::*)(EvalChance* child, const ToloString& token,
                                                              EvalChance* node, int flags);

    // Customer files.
    void DoParseCustomers();
    void ParseItem();
    void ParseFlair();
    void ParseCustomer();
    void ParseCustomerTime();
    void ParseCustomerImage();
    void ParsePickNum();
    void ParseReplaceItem();
    void ParseLevelElement();
    void ParseEvalChance(EvalChance* node);
    // Reads the element text that must follow as the node's child list.
    void ParseEval(EvalChance* node, ChildParser parser);
    void ParseEvalText(EvalChance* node, const ToloString& text, ChildParser parser);
    void DoReplaceItem(EvalChance* parent, EvalItem* newItem, const ToloString& id);
    SmartPtr<EvalChance> ParseItemF(EvalChance* child, const ToloString& token, EvalChance* node, int flags);
    SmartPtr<EvalChance> ParseFlairF(EvalChance* child, const ToloString& token, EvalChance* node, int flags);
    SmartPtr<EvalChance> ParseCustomerF(EvalChance* child, const ToloString& token, EvalChance* node, int flags);
    SmartPtr<EvalChance> ParseCustomerTimeF(EvalChance* child, const ToloString& token, EvalChance* node, int flags);
    SmartPtr<EvalChance> ParseCustomerImageF(EvalChance* child, const ToloString& token, EvalChance* node, int flags);
    SmartPtr<EvalChance> ParsePickNumF(EvalChance* child, const ToloString& token, EvalChance* node, int flags);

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

// The menu choice whose item is forced on this level; null when none.
extern ItemChooseInfo* gForceItem;
// The mAllowWeirdOrders of the customer node being pruned.
extern bool gAllowWeirdOrders;
// Stations the newest menu item adds; they blink at the start of the level.
extern std::set<std::string, StringLessNoCase> gLayoutNewItems;
// The layout parser being prepared, while CheckActiveLayout runs.
extern LayoutParser* gLayoutParser;
// The menu item being applied is the newest one.
extern bool gLayoutItemIsNew;

} // namespace Tolo
