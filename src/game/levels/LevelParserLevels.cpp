// The level-list format: "Level", "DefVals", "Mode", "GameSettings" and "IncludeFile" at the
// top level, then the numbering of the levels by position and by stage.
#include "game/levels/LevelParser.h"

#include "core/ZorvException.h"
#include "game/levels/ItemChooser.h"

#include <climits>
#include <cstring>

namespace Tolo {

namespace {

// Attribute suffixes, in PowerupType order.
const char* const kPowerupNames[Powerup_Count] = {"Cookie", "AllHappy", "Money", "Speed", "CloseSlot", "HappyGas"};
// A negative group frequency leaves each type's own frequency unchanged.
const int kNoPowerupFreq = -1;
const int kDefaultPowerupDuration = 30;
// Menu-item names in a "Mode" list are separated by commas and blanks.
const char* const kModeItemSeparators = ", \t\r\n";

// A group of attributes is read only when the first attribute name at or after the prefix in
// the element's case-blind order starts with the prefix in exactly this case: "powerupFreq"
// alone turns the power-ups off, whereas "PowerupFreq" with it turns them on.
bool GroupPresent(const XMLElementEx& element, const char* prefix) {
    // An element whose attributes all sort before the prefix gets end(), which means the group is
    // absent.
    const auto first = element.mAttributes.lower_bound(prefix);
    return first != element.mAttributes.end() && first->first.compare(0, std::strlen(prefix), prefix) == 0;
}

// A goal is an integer, negated when a '%' anywhere makes it a percentage.
void ReadGoal(const XMLElementEx& element, const char* name, int& goal) {
    // An empty or missing attribute leaves the goal untouched.
    const ToloString& text = element.GetString(name);
    if (text.empty())
        return;
    const int value = ZorvParseInt(text.c_str(), nullptr, true, 0);
    if (text.find('%') == ToloString::npos)
        goal = value;
    else
        goal = value == INT_MIN ? INT_MAX : -value;
}

} // namespace

// Dispatches each top-level start element until NextElement finds no more, and throws on any
// unknown name. NumberLevels runs only after the loop ends, so it numbers every level read,
// including any that DoInclude adds.
void LevelParser::DoParseLevels() {
    while (NextElement(XMLElement::TYPE_START)) {
        const ToloString& name = mElement.mValue;
        if (name == "Level")
            ParseLevel(false);
        else if (name == "DefVals")
            ParseLevel(true);
        else if (name == "Mode")
            ParseMode();
        else if (name == "GameSettings")
            ParseGameSettings();
        else if (name == "IncludeFile")
            DoInclude();
        else
            ThrowZorvException("Unexpected element: %s", name.c_str());
    }
    NumberLevels();
}

// Walks mLevels in order and treats each run of equal consecutive stages as one stage. For stages
// 0,0,1,1,1 it stores mStageCounts[0]=2, maps stage 1 to index 2 in mStageMap, and stores
// mStageCounts[1]=3.
void LevelParser::NumberLevels() {
    // Grows the count table with zeros, so any stage with no run of levels keeps a count of 0.
    auto recordCount = [this](int stage, int count) {
        if (static_cast<size_t>(stage) >= mStageCounts.size())
            mStageCounts.resize(static_cast<size_t>(stage) + 1, 0);
        mStageCounts[static_cast<size_t>(stage)] = count;
    };

    // Starting at stage 0 with no levels seen means a list that opens with stage 1 records a count
    // of 0 for stage 0.
    int previousStage = 0;
    int levelInStage = 1;
    for (size_t index = 0; index < mLevels.size(); ++index) {
        LevelSettings& level = mLevels[index];
        if (level.mStage != previousStage) {
            recordCount(previousStage, levelInStage - 1);
            mStageMap[level.mStage] = static_cast<int>(index);
            previousStage = level.mStage;
            levelInStage = 1;
        }
        level.mIndex = static_cast<int>(index);
        level.mLevelInStage = levelInStage++;
        // Challenge and Relax levels are played in the story's diners: the k-th of a stage
        // looks like the first level of stage k.
        if (level.mMode == GameMode_Challenge || level.mMode == GameMode_Relax)
            GetLevelByIndex(GetLevelNumForStage(level.mLevelInStage))->CopyLocationAttribTo(&level);
    }
    // The last run has no stage change after it, so its count is recorded here.
    recordCount(previousStage, levelInStage - 1);
}

void LevelParser::ParseLevel(bool isDefVals) {
    // A "DefVals" element writes straight into mDefaultSettings, and each later "Level" starts as
    // a copy of it. Defaults therefore reach only the levels that come after them.
    LevelSettings* settings = &mDefaultSettings;
    if (isDefVals) {
        // The three meal layouts are read only from "DefVals". A level falls back to them below,
        // or picks one by meal during set-up.
        mElement.GetStringIfPresent("LayoutFileBreakfast", settings->mLayoutFileBreakfast);
        mElement.GetStringIfPresent("LayoutFileLunch", settings->mLayoutFileLunch);
        mElement.GetStringIfPresent("LayoutFileDinner", settings->mLayoutFileDinner);
    } else {
        mLevels.emplace_back();
        // The new record is copied from the defaults before any of its own attributes are read, so
        // those attributes override the defaults.
        mLevels.back() = mDefaultSettings;
        settings = &mLevels.back();
        mElement.GetStringIfPresent("id", settings->mId);
        if (settings->mId.empty())
            settings->mId = StrFormat("Level %d", static_cast<int>(mLevels.size()));
    }

    const ToloString& modeName = mElement.GetString("Mode");
    if (!modeName.empty()) {
        const int mode = GetGameModeByName(modeName);
        if (mode < 0)
            ThrowZorvException("Unknown mode: %s", modeName.c_str());
        settings->mMode = mode;
    }

    // Stage numbers index the stage counts, so one outside the range is refused here.
    int stage = 0;
    // Without a "Stage" attribute the stage inherited from the defaults stays.
    if (mElement.GetIntIfPresent("Stage", stage)) {
        if (stage < 0 || stage > kMaxStage)
            ThrowZorvException("Invalid stage: %s", mElement.GetString("Stage").c_str());
        settings->mStage = stage;
    }

    ParseLevelSettings(settings);

    const ToloString& intro = mElement.GetString("CustomerIntro");
    if (!intro.empty()) {
        const int customer = GetCustomerImageByName(intro);
        if (customer < 0)
            ThrowZorvException("Invalid Customer Type: %s", intro.c_str());
        settings->mCustomerIntro = customer;
    }

    ParseSampleTray(settings);
    ParsePowerups(settings);
    ParseMedalSettings(settings);
    ParseGoals(settings);

    // The required fields are checked only for real levels, after the defaults and the level's own
    // attributes are merged. A "DefVals" element may leave any of them empty.
    if (!isDefVals) {
        settings->mIndex = static_cast<int>(mLevels.size()) - 1;
        if (settings->mLayoutFile.empty()) {
            const ToloString* mealLayouts[] = {&mDefaultSettings.mLayoutFileBreakfast,
                                               &mDefaultSettings.mLayoutFileLunch, &mDefaultSettings.mLayoutFileDinner};
            // With no layout of its own, a level cycles through the default breakfast, lunch and
            // dinner layouts by index. Index 4 gives 4 % 3 = 1, which is lunch.
            settings->mLayoutFile = *mealLayouts[settings->mIndex % 3];
        }
        // This check comes after the fallback, so it fails only when the chosen meal layout is
        // empty too.
        if (settings->mLayoutFile.empty())
            throw ZorvException("LayoutFile required");
        if (settings->mCustomerFile.empty())
            throw ZorvException("Customer File required");
        if (settings->mCustomerId.empty())
            throw ZorvException("Customer Id required");
        if (settings->mMode == GameMode_Challenge && settings->mModeItems.empty())
            throw ZorvException("Challenge level needs mode items");
    }

    // The description is read last because it is the element's body, which follows all the
    // attributes.
    ParseDescription(settings);
}

void LevelParser::ParseLevelSettings(LevelSettings* settings) {
    const XMLElementEx& e = mElement;
    e.GetStringIfPresent("LayoutFile", settings->mLayoutFile);
    e.GetStringIfPresent("RoomImage", settings->mRoomImage);
    e.GetStringIfPresent("CloudImage1", settings->mCloudImage1);
    e.GetStringIfPresent("CloudImage2", settings->mCloudImage2);
    e.GetStringIfPresent("CustomerFile", settings->mCustomerFile);
    e.GetStringIfPresent("CustomerId", settings->mCustomerId);
    e.GetStringIfPresent("ActiveLayout", settings->mActiveLayout);

    e.GetIntIfPresent("CustomerSlots", settings->mCustomerSlots);
    e.GetIntIfPresent("SlotWaitMin", settings->mSlotWaitMin);
    e.GetIntIfPresent("MinPatience", settings->mMinPatience);
    e.GetIntIfPresent("InitCustomerDelay", settings->mInitCustomerDelay);
    e.GetIntIfPresent("Seed", settings->mSeed);
    e.GetIntIfPresent("MaxLookAhead", settings->mMaxLookAhead);
    e.GetIntIfPresent("TipMeterFull", settings->mTipMeterFull);
    e.GetIntIfPresent("TipMeterDec", settings->mTipMeterDec);
    e.GetIntIfPresent("ShadowColor", settings->mShadowColor);
    e.GetIntIfPresent("SpecialDraw", settings->mSpecialDraw);
    e.GetIntIfPresent("TestLevelNum", settings->mTestLevelNum);

    e.GetBoolIfPresent("SlideCustomersRight", settings->mSlideCustomersRight);
    e.GetBoolIfPresent("PruneByLayout", settings->mPruneByLayout);

    e.GetStringIfPresent("LevelBalance", settings->mLevelBalance);
    e.GetFloatIfPresent("PatienceMult", settings->mPatienceMult);

    // GetModeItems must already know the named list when the level is read, so the list's "Mode"
    // element has to come earlier.
    if (e.GetStringIfPresent("ModeItems", settings->mModeItems) && GetModeItems(settings->mModeItems) == nullptr)
        ThrowZorvException("Mode items not found: %s", settings->mModeItems.c_str());
}

void LevelParser::ParseSampleTray(LevelSettings* settings) {
    // Without the group, the tray settings inherited from the defaults stay as they are.
    if (!GroupPresent(mElement, "SampleTray"))
        return;
    mElement.GetIntIfPresent("SampleTray_Level", settings->mSampleTrayLevel);
    mElement.GetBoolIfPresent("SampleTray_SinglePickup", settings->mSampleTraySinglePickup);
}

void LevelParser::ParsePowerups(LevelSettings* settings) {
    if (!GroupPresent(mElement, "Powerup"))
        return;
    // A group-wide "PowerupFreq" sets every type's frequency first, and the per-type attributes
    // below override it. With PowerupFreq=5 and PowerupFreq_Money=2, every type gets 5 except
    // Money, which gets 2.
    const int freq = mElement.GetInt("PowerupFreq", kNoPowerupFreq);
    if (freq >= 0)
        for (int& entry : settings->mPowerupFreq)
            entry = freq;
    const int duration = mElement.GetInt("PowerupDuration", kDefaultPowerupDuration);
    for (int type = 0; type < Powerup_Count; ++type) {
        const ToloString name = kPowerupNames[type];
        mElement.GetIntIfPresent("PowerupFreq_" + name, settings->mPowerupFreq[type]);
        mElement.GetIntIfPresent("PowerupLevel_" + name, settings->mPowerupLevel[type]);
        // Unlike frequency and level, each duration is always rewritten whenever the group is
        // present. The value comes from the per-type attribute, then "PowerupDuration", then 30,
        // so durations inherited from the defaults are replaced.
        settings->mPowerupDuration[type] = mElement.GetInt("PowerupDuration_" + name, duration);
    }
}

void LevelParser::ParseMedalSettings(LevelSettings* settings) {
    if (!GroupPresent(mElement, "Medal"))
        return;
    mElement.GetIntIfPresent("Medal_Gold", settings->mMedalScore[Medal_Gold]);
    mElement.GetIntIfPresent("Medal_Silver", settings->mMedalScore[Medal_Silver]);
    mElement.GetIntIfPresent("Medal_Bronze", settings->mMedalScore[Medal_Bronze]);
}

void LevelParser::ParseGoals(LevelSettings* settings) {
    // Goals are read whatever the prefix, and an absent or empty attribute keeps the inherited
    // goal. "80" stores 80, and "80%" stores -80.
    ReadGoal(mElement, "EarningGoal", settings->mEarningGoal);
    ReadGoal(mElement, "ExpertGoal", settings->mExpertGoal);
}

void LevelParser::ParseDescription(LevelSettings* settings) {
    // After a start element, the next node must be either its text or its end. Running out of
    // input counts as a missing end.
    if (!NextElement())
        ThrowUnexpectedElement(XMLElement::TYPE_END);
    if (mElement.mType == XMLElement::TYPE_ELEMENT) {
        // Text is stored as the description, and EndElement then consumes the closing tag that
        // must follow it.
        settings->mDescription = mElement.mValue;
        EndElement();
    } else if (mElement.mType != XMLElement::TYPE_END) {
        throw ZorvException("Expecting either end element or description text.");
    }
}

void LevelParser::ParseMode() {
    const ToloString id = mElement.GetStringReq("id");
    // With "copy", the new list starts as a copy of an earlier list, and the names below are
    // appended to it.
    const ToloString copy = mElement.GetString("copy");
    std::vector<unsigned char> items;
    if (!copy.empty()) {
        const std::vector<unsigned char>* source = GetModeItems(copy);
        if (source == nullptr)
            ThrowZorvException("Mode copy not found: %s", copy.c_str());
        items = *source;
    }
    const auto existing = mModeItems.find(id);
    // An id that already holds a non-empty list is refused. One stored with no items may be
    // defined again.
    if (existing != mModeItems.end() && !existing->second.empty())
        ThrowZorvException("Mode id already exists: %s", id.c_str());

    NextElementReq(XMLElement::TYPE_ELEMENT);
    const ToloString& text = mElement.mValue;
    size_t pos = 0;
    // Splits the body on commas and blanks. "cola, fries" yields "cola" then "fries", and
    // separators at either end are skipped.
    while (pos < text.size()) {
        const size_t start = text.find_first_not_of(kModeItemSeparators, pos);
        if (start == ToloString::npos)
            break;
        size_t end = text.find_first_of(kModeItemSeparators, start);
        if (end == ToloString::npos)
            end = text.size();
        const ToloString name = text.substr(start, end - start);
        const int choice = gItemChooser.GetInfoIdByStrName(name);
        if (choice < 0)
            ThrowZorvException("Invalid mode item: %s", name.c_str());
        // Each item is kept as the chooser id in one byte.
        items.push_back(static_cast<unsigned char>(choice));
        pos = end;
    }
    EndElement();
    // The list is stored only after the closing tag is consumed, so a failure partway leaves no
    // entry for the id.
    mModeItems[id] = std::move(items);
}

// The settings element is skipped whole, up to and including its end.
void LevelParser::ParseGameSettings() { EndElement(); }

} // namespace Tolo
