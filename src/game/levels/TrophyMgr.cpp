// The trophy catalogue: fifteen groups of trophies, each trophy named by a pair of strings
// whose parameters tune it, and the Relax badge ladder.
#include "game/levels/TrophyMgr.h"

#include "core/ToloCommon.h"
#include "core/ZorvException.h"
#include "game/app/MyApp.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelParser.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Tolo {

namespace {

// One group of the catalogue. Each trophy is written as its shape digit and colour letter
// (B bronze, S silver, G gold), as passed to InitTrophy before the strings override them.
struct TrophyGroup {
    // String id of the group's first title; each trophy takes two ids and an items-served trophy
    // four, so 809 plus 24 × 2 gives 857, and 857 plus 24 × 4 gives 953, the next group's first
    // id.
    int mFirstStringId;
    TrophyCat mCategory;
    int mMode;
    int mPriority;
    // Passed on as the expert flag; InitTrophy clamps it to 0 or 1.
    int mStory;
    // Count used when a trophy's strings give no "count" parameter.
    int mDefaultCount;
    const char* mTrophies;
};

const TrophyGroup kCatalogue[] = {
    {777, TROPHY_TOTAL_CUSTOMERS, -1, 0, 0, 0, "3B3B3B3S3S3S3G3G"},
    {793, TROPHY_PERFECT_LEVELS, 0, 0, 0, 0, "5B"},
    {795, TROPHY_STORY_MONEY, 0, 0, 0, 0, "2B4S3S2G3G1G"},
    {807, TROPHY_GAME_COMPLETED, 0, 100, 0, 0, "1G"},
    {809, TROPHY_CUSTOMER_SERVICE, -1, 0, 0, 0, "4S1G5S2G3G3S4G2S1B2S3S4G5G4S3S2G1S3S2G5G4G1G2G3G"},
    {857, TROPHY_ITEMS_SERVED, -1, 0, 0, 0, "2B3B4B5S4S1S2G3G5B4B3B2S3S2S1G4G1B2B3B4S2S3S4G5G"},
    {953, TROPHY_STAGE_EXPERT, 0, 10, 0, 0, "5B4B1B5S4S1S4G1G"},
    {969, TROPHY_STAGE_FIVE_STAR, 0, 20, 0, 0, "3B4B3S4S4S4G3G4G"},
    {985, TROPHY_CHALLENGE_MEDAL, 1, 30, 0, 1, "3S5S3S5S3S5S3S5S"},
    {1001, TROPHY_CHALLENGE_MEDAL, 1, 30, 0, 2, "3G5G3G5G3G5G3G5G"},
    {1017, TROPHY_PERFECT_LEVELS, 0, 0, 1, 0, "5G"},
    {1019, TROPHY_STORY_MONEY, 0, 0, 1, 0, "2G4G3G2G3G1G"},
    {1031, TROPHY_GAME_COMPLETED, 0, 100, 1, 0, "1G"},
    {1033, TROPHY_STAGE_EXPERT, 0, 10, 1, 0, "5S4S1S5S4G1G4G1G"},
    {1049, TROPHY_STAGE_FIVE_STAR, 0, 20, 1, 0, "3G4G3G4G4G4G3G4G"},
};

// Any letter other than B or S yields gold.
TrophyColor ColorOfLetter(char letter) {
    return letter == 'B' ? TROPHY_BRONZE : letter == 'S' ? TROPHY_SILVER : TROPHY_GOLD;
}

// Customer-service trophies take colour and names from their customer kind, by kind number.
struct CustomerTrophyLook {
    TrophyColor mColor;
    int mNameId; // singular; the plural is the next id
};

// Indexed by the customer kind from LevelParser::GetCustomerImageByName; its 21 entries bound the
// kinds InitCustomerService accepts.
const CustomerTrophyLook kCustomerLooks[] = {
    {TROPHY_GOLD, 775},   {TROPHY_SILVER, 737}, {TROPHY_GOLD, 751},   {TROPHY_SILVER, 755}, {TROPHY_SILVER, 747},
    {TROPHY_SILVER, 749}, {TROPHY_SILVER, 767}, {TROPHY_SILVER, 759}, {TROPHY_GOLD, 753},   {TROPHY_BRONZE, 735},
    {TROPHY_SILVER, 757}, {TROPHY_SILVER, 763}, {TROPHY_SILVER, 761}, {TROPHY_GOLD, 771},   {TROPHY_SILVER, 769},
    {TROPHY_BRONZE, 739}, {TROPHY_SILVER, 741}, {TROPHY_SILVER, 743}, {TROPHY_SILVER, 765}, {TROPHY_GOLD, 773},
    {TROPHY_SILVER, 745},
};

constexpr int kAllCustomersNameId = 731; // "customer"; 732 the plural
// A kind's portrait id is the kind plus this, e.g. kind 0 gives 311 and kind 20 gives 331.
constexpr int kFirstPortraitId = 311;
constexpr int kAllCustomers = -1000;
// mParam restarts after this many trophies of a group.
constexpr int kParamRun = 8;

struct FlairKeyword {
    const char* mKeyword;
    int mBit;
};

// Tokens must match a whole keyword, letter case ignored, so "BirdWings" never matches
// "BirdWingsWide".
const FlairKeyword kFlairKeywords[] = {
    {"Laurel", FLAIR_LAUREL},
    {"ButterflyWings", FLAIR_BUTTERFLY_WINGS},
    {"Ring", FLAIR_RING},
    {"Horseshoe", FLAIR_HORSESHOE},
    {"BirdWings", FLAIR_BIRD_WINGS},
    {"BirdWingsWide", FLAIR_BIRD_WINGS_WIDE},
    {"BigRibbon", FLAIR_BIG_RIBBON},
    {"Ribbon", FLAIR_RIBBON},
    {"BigStar", FLAIR_BIG_STAR},
    {"Crown", FLAIR_CROWN},
    {"ThreeStars", FLAIR_THREE_STARS},
};

} // namespace

// With no app the level parser pointer stays null.
TrophyMgr::TrophyMgr(MyApp* app) : mApp(app), mLevelParser(app != nullptr ? app->GetLevelParser() : nullptr) {}

TrophyMgr::~TrophyMgr() { DeleteTrophyImages(); }

// Rebuilds the badges and the whole catalogue from scratch; on the first ZorvException it stores
// the message in mError and returns false, leaving the trophies built before the failure in
// mTrophies.
bool TrophyMgr::InitTrophies() {
    InitRelaxBadges();
    mError.clear();
    mTrophies.clear();
    mLastTrophy = nullptr;
    CreateTrophyBadge();
    try {
        for (const TrophyGroup& group : kCatalogue) {
            // SetCurCategory zeroes mCurCount, so the group's default count must be set after it.
            SetCurCategory(group.mCategory, group.mMode, group.mPriority, group.mStory);
            mCurCount = group.mDefaultCount;
            mNextStrId = group.mFirstStringId;
            // Two characters per trophy; a trailing odd character is ignored.
            const size_t count = std::strlen(group.mTrophies) / 2;
            for (size_t i = 0; i < count; ++i) {
                // In the 24-trophy groups mParam runs 0-7 three times.
                if (i % kParamRun == 0)
                    mNextParam = 0;
                const char* trophy = group.mTrophies + 2 * i;
                // TROPHY_NONE makes InitTrophy take the group's category; the third argument is
                // unused.
                InitTrophy(trophy[0] - '0', ColorOfLetter(trophy[1]), 0, TROPHY_NONE);
            }
        }
    } catch (const ZorvException& e) {
        mError = e.mMessage;
        return false;
    }
    return true;
}

// Links each badge to its neighbours' scores; the first badge gets no previous score and the last
// no next one.
void TrophyMgr::InitRelaxBadges() {
    mRelaxBadges.clear();
    for (int i = 0; i < kNumRelaxBadges; ++i) {
        SmartPtr<RelaxBadgeInfo> badge(new RelaxBadgeInfo(gRelaxBadgeScores[i]));
        if (i > 0)
            badge->mPrevScore = gRelaxBadgeScores[i - 1];
        if (i < kNumRelaxBadges - 1)
            badge->mNextScore = gRelaxBadgeScores[i + 1];
        mRelaxBadges.push_back(badge);
    }
}

void TrophyMgr::SetCurCategory(TrophyCat category, int mode, int priority, int story) {
    mCurCategory = category;
    mCurMode = mode;
    mCurPriority = priority;
    mCurExpert = story;
    mNextParam = 0;
    mCurCount = 0;
}

// Consumes the next title and description ids; mId is the position in mTrophies, so the catalogue
// order fixes every trophy's id.
void TrophyMgr::InitTrophy(int shape, TrophyColor color, int, TrophyCat category) {
    const int id = mNextStrId;
    mNextStrId += 2;
    SmartPtr<TrophyInfo> trophy(new TrophyInfo());
    trophy->mId = static_cast<int>(mTrophies.size());
    trophy->mStringId = id;
    trophy->mShape = shape;
    trophy->mCategory = category != TROPHY_NONE ? category : mCurCategory;
    trophy->mParam = mNextParam++;
    // A "count" parameter on the title string overrides the group's default.
    trophy->mCount = StrGetIntByName(id, "count", mCurCount);
    trophy->mGameMode = mCurMode;
    trophy->mPriority = mCurPriority;
    trophy->mExpert = mCurExpert < 0 ? 0 : mCurExpert > 1 ? 1 : mCurExpert;

    const std::string title = StrLookup(id);
    const std::string desc = StrLookup(id + 1);
    // Texts without "%s" are kept as looked up; if either has one, both are rebuilt with the count
    // through StrSubComma.
    if (title.find("%s") == std::string::npos && desc.find("%s") == std::string::npos) {
        trophy->mTitle = title;
        trophy->mDesc = desc;
    } else {
        trophy->mTitle = StrSubComma(id, trophy->mCount);
        trophy->mDesc = StrSubComma(id + 1, trophy->mCount);
    }

    // Runs before the colour checks below, so a customer kind's colour can still be overridden by
    // a "color" parameter.
    if (trophy->mCategory == TROPHY_CUSTOMER_SERVICE)
        InitCustomerService(trophy);
    else if (trophy->mCategory == TROPHY_ITEMS_SERVED)
        InitFoodServed(trophy);

    // "color" 1, 2 or 3 maps to gold, silver or bronze; other values leave the colour as it is.
    const int colorParam = StrGetIntByName(id, "color", -1);
    if (colorParam >= 1 && colorParam <= 3)
        trophy->mColor = TrophyColor(colorParam - 1);
    // A "trophy" parameter of 1-7 replaces the catalogue's shape digit.
    const int shapeParam = StrGetIntByName(id, "trophy", -1);
    if (shapeParam >= 1 && shapeParam <= 7)
        trophy->mShape = shapeParam;
    const std::string flair = StrGetParamByName(id, "flair");
    if (!flair.empty())
        ParseTrophyFlair(trophy, flair);
    // The catalogue letter is used only when neither the strings nor the customer kind chose a
    // colour.
    if (trophy->mColor == TROPHY_COLOR_NONE)
        trophy->mColor = color;

    mTrophies.push_back(trophy);
    mLastTrophy = trophy;
}

// Needs a "type" parameter; a failure here aborts the build through ErrorExit, so the lines after
// it never run with a bad kind.
void TrophyMgr::InitCustomerService(TrophyInfo* trophy) {
    const std::string type = StrGetParamByName(trophy->mStringId, "type");
    if (type.empty())
        ErrorExit(trophy, "Missing Type");
    if (StringToLower(type) == "all") {
        // Replaces the group position set by InitTrophy.
        trophy->mParam = kAllCustomers;
        trophy->mCustomerName = StrLookup(kAllCustomersNameId);
        trophy->mCustomerNamePlural = StrLookup(kAllCustomersNameId + 1);
        return;
    }
    const int kind = LevelParser::GetCustomerImageByName(type);
    if (kind < 0 || kind >= static_cast<int>(std::size(kCustomerLooks)))
        ErrorExit(trophy, "Invalid Customer Type");
    // From here on mParam holds the portrait id instead of the trophy's place in its group.
    trophy->mParam = kind + kFirstPortraitId;
    trophy->mColor = kCustomerLooks[kind].mColor;
    trophy->mCustomerName = StrLookup(kCustomerLooks[kind].mNameId);
    trophy->mCustomerNamePlural = StrLookup(kCustomerLooks[kind].mNameId + 1);
}

void TrophyMgr::InitFoodServed(TrophyInfo* trophy) {
    // The trophy also owns the item noun, singular and plural, after its description.
    mNextStrId += 2;
    // "first" is required; "last", "first2" and "last2" may be absent and then stay kNoItemType.
    trophy->mFirstType = GetTypeFromStr(trophy, "first", kNoItemType);
    if (trophy->mFirstType == kNoItemType)
        ErrorExit(trophy, "Missing first type");
    trophy->mLastType = GetTypeFromStr(trophy, "last", kNoItemType);
    trophy->mFirstType2 = GetTypeFromStr(trophy, "first2", kNoItemType);
    trophy->mLastType2 = GetTypeFromStr(trophy, "last2", kNoItemType);
}

// An absent parameter yields the default; a present name that matches no item type is an error,
// never the default.
ItemType TrophyMgr::GetTypeFromStr(TrophyInfo* trophy, const std::string& name, ItemType defaultType) {
    const std::string text = StrGetParamByName(trophy->mStringId, name);
    if (text.empty())
        return defaultType;
    const ItemType type = GetItemTypeByName(text);
    if (type == kNoItemType)
        ErrorExit(trophy, "Invalid Type: " + text);
    return type;
}

// Splits on commas, skips empty pieces from repeated or edge commas, and ORs the bits;
// "Crown,,Ring" gives 512 | 4 = 516, and a repeated keyword changes nothing.
void TrophyMgr::ParseTrophyFlair(TrophyInfo* trophy, const std::string& text) {
    int flair = 0;
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && text[pos] == ',')
            ++pos;
        if (pos >= text.size())
            break;
        // With no further comma, find returns npos and the token runs to the end.
        const size_t end = std::min(text.find(',', pos), text.size());
        // White space is kept: " Crown" is no keyword.
        const std::string token = text.substr(pos, end - pos);
        const std::string lower = StringToLower(token);
        int bit = 0;
        for (const FlairKeyword& keyword : kFlairKeywords) {
            if (lower == StringToLower(keyword.mKeyword))
                bit = keyword.mBit;
        }
        if (bit == 0)
            ErrorExit(trophy, "Unknown flair: " + token);
        flair |= bit;
        pos = end;
    }
    // Replaces any earlier flair rather than adding to it.
    trophy->mFlair = flair;
}

// The message names the trophy's title string, e.g. "TrophyMgr: <name> - Missing Type".
void TrophyMgr::ErrorExit(TrophyInfo* trophy, const std::string& message) {
    const std::string text = "TrophyMgr: " + StrGetStrName(trophy->mStringId) + " - " + message;
    // The names and texts come from the string file: never a format.
    ThrowZorvException("%s", text.c_str());
}

} // namespace Tolo
