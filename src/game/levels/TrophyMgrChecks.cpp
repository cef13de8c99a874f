// The trophy checks against a player's profile with their progress texts, the order in which
// newly won trophies are shown, paging and the Relax badge ladder.
#include "game/levels/TrophyMgr.h"

#include "core/ToloCommon.h"
#include "game/app/FrittoProfile.h"
#include "game/items/InterfaceHelpers.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/LevelParser.h"

#include <algorithm>

namespace Tolo {

namespace {

// Stages of the level list holding the eight Challenge and the eight Relax levels.
constexpr int kChallengeStage = 12;
constexpr int kRelaxStage = 13;
constexpr int kNumModeLevels = 8;
constexpr int kLevelsPerStage = 15;
constexpr float kFiveStars = 5.0f;
constexpr int kNoMedal = -1;
// The trophies the test flag collects.
constexpr int kTestTrophies[] = {42, 43};

// String ids of the progress texts and their words.
constexpr int kStrNoMedal = 609;
constexpr int kStrChallengeMedal = 615;
constexpr int kStrRelaxMedal = 616;
constexpr int kStrLevelsMissing = 720;
constexpr int kStrStageLevels = 721;
constexpr int kStrCustomers = 722;
constexpr int kStrCustomersShort = 723;
constexpr int kStrItems = 724;
constexpr int kStrItemsShort = 725;
constexpr int kStrPerfectLevels = 726;
constexpr int kStrTotalCustomers = 727;
constexpr int kStrTotalCustomersShort = 728;
constexpr int kStrStoryMoney = 729;
constexpr int kStrExpertStoryMoney = 730;
constexpr int kStrCustomer = 731; // 732 the plural
constexpr int kStrLevel = 733;    // 734 the plural

// The current story's per-level service ratings at five stars.
int CountPerfectLevels(const FrittoProfile* profile) {
    // Index 1 is used only when the current story is 1; any other value reads story 0.
    const FrittoProfile::StoryInfo& story = profile->mStories[profile->mCurStory == 1 ? 1 : 0];
    return static_cast<int>(std::count_if(story.mLevelService.begin(), story.mLevelService.end(),
                                          [](float service) { return service >= kFiveStars; }));
}

// Turns the kNoMedal value (no level settings were found) into the no-medal text; any other value
// goes to GetMedalName.
std::string MedalName(int medal) { return medal == kNoMedal ? StrLookup(kStrNoMedal) : GetMedalName(medal); }

// Sums the items served over the inclusive type range first..last, e.g. types 5 to 7 add three
// counts. No first type gives 0, no last type counts the first type alone, and a first above the
// last also gives 0.
int SumServed(const FrittoProfile* profile, ItemType first, ItemType last) {
    if (first == kNoItemType)
        return 0;
    if (last == kNoItemType)
        return profile->GetItemsServed(first);
    int sum = 0;
    for (int type = first; type <= last; ++type)
        sum += profile->GetItemsServed(ItemType(type));
    return sum;
}

} // namespace

void TrophyMgr::CheckTrophies(FrittoProfile* profile, int mode, bool test) {
    if (profile == nullptr)
        return;
    // Cleared before the test branch, so each call reports only its own new trophies.
    mNewTrophies.clear();
    // Refreshed on each call because the medal checks add a trophy's param to these level numbers;
    // without a level parser both are 0.
    mFirstChallengeLevel = mLevelParser != nullptr ? mLevelParser->GetLevelNumForStage(kChallengeStage) : 0;
    mFirstRelaxLevel = mLevelParser != nullptr ? mLevelParser->GetLevelNumForStage(kRelaxStage) : 0;
    if (test) {
        // Only sample indices inside the list are collected; nothing is checked or written to the
        // profile.
        for (int index : kTestTrophies) {
            if (index < static_cast<int>(mTrophies.size())) {
                mNewTrophies.push_back(mTrophies[index]);
                SortNewTrophies();
            }
        }
        return;
    }
    const int story = profile->mCurStory;
    for (const SmartPtr<TrophyInfo>& trophy : mTrophies) {
        // Mode -1 takes every trophy, and a trophy of game mode -1 takes part in any mode.
        // Otherwise the modes must match, and in mode 0 the trophy's mExpert must equal the
        // current story. For example, mode 0 with story 1 skips a mode-0 trophy whose mExpert is
        // 0.
        const bool takesPart = mode == -1 || trophy->mGameMode == -1 ||
                               (trophy->mGameMode == mode && (mode != 0 || trophy->mExpert == story));
        if (!takesPart)
            continue;
        // The story accessors read the trophy's own story.
        profile->mCurStory = trophy->mExpert;
        // Reloaded from the profile, so "newly won" is judged against the saved award and not the
        // cached flag.
        trophy->mCompleted = profile->HasTrophy(trophy->mId);
        if (CheckTrophy(trophy, profile)) {
            if (!trophy->mCompleted) {
                // Only a trophy not held before is awarded. It is reported only in a game mode, so
                // a full re-evaluation with mode -1 awards silently.
                profile->AwardTrophy(trophy->mId);
                if (mode != -1)
                    mNewTrophies.push_back(trophy);
            }
            trophy->mCompleted = true;
        } else if (trophy->mCompleted) {
            trophy->mCompleted = false;
            // A trophy whose check now fails is also taken back in the profile, keeping the
            // profile and the flags in step.
            profile->RemoveTrophy(trophy->mId);
        }
    }
    // Puts back the story the loop switched per trophy; the loop has no early exit, so this always
    // runs.
    profile->mCurStory = story;
    SortNewTrophies();
}

bool TrophyMgr::CheckTrophy(TrophyInfo* trophy, FrittoProfile* profile) {
    // Cleared first, so a trophy whose check sets no text, such as a passed medal or the completed
    // game, shows none. Any category not listed never completes.
    trophy->mProgress.clear();
    trophy->mProgressShort.clear();
    switch (trophy->mCategory) {
    case TROPHY_CHALLENGE_MEDAL:
        return CheckChallengeMedal(trophy, profile);
    case TROPHY_RELAX_GOLD:
        return CheckRelaxGold(trophy, profile);
    case TROPHY_STAGE_EXPERT:
        // The star count acts only as a switch: CheckServiceLevel compares 5 against the rating
        // and treats any other value as the expert goal.
        return CheckServiceLevel(trophy, profile, 4);
    case TROPHY_STAGE_FIVE_STAR:
        return CheckServiceLevel(trophy, profile, 5);
    case TROPHY_ALL_CHALLENGE_MEDALS:
        return CheckAllAroundMedal(trophy, profile, true, false);
    case TROPHY_ALL_RELAX_MEDALS:
        return CheckAllAroundMedal(trophy, profile, false, true);
    case TROPHY_ALL_AROUND_MEDALS:
        return CheckAllAroundMedal(trophy, profile, true, true);
    case TROPHY_CUSTOMER_SERVICE:
        return CheckCustomerService(trophy, profile);
    case TROPHY_ITEMS_SERVED:
        return CheckItemServe(trophy, profile);
    case TROPHY_PERFECT_LEVELS:
        return CheckPerfectLevels(trophy, profile);
    case TROPHY_TOTAL_CUSTOMERS:
        return CheckTotalCustomers(trophy, profile);
    case TROPHY_STORY_MONEY:
        return CheckStoryMoney(trophy, profile);
    case TROPHY_GAME_COMPLETED:
        return profile->GameCompleted();
    default:
        return false;
    }
}

// The param picks the Challenge level counted from 0 from the stage start, and mCount is the
// lowest medal that wins. For example, param 3 reads level mFirstChallengeLevel + 3 and the best
// score of stage 4.
bool TrophyMgr::CheckChallengeMedal(TrophyInfo* trophy, FrittoProfile* profile) {
    LevelSettings* level =
        mLevelParser != nullptr ? mLevelParser->GetLevelByIndex(mFirstChallengeLevel + trophy->mParam) : nullptr;
    // The profile keeps the Challenge bests by stage, counted from 1.
    const int medal =
        level != nullptr ? level->GetMedalForScore(profile->GetBestChallengeScore(trophy->mParam + 1)) : kNoMedal;
    if (medal >= trophy->mCount)
        return true;
    trophy->mProgress = StrSub(kStrChallengeMedal, MedalName(medal));
    return false;
}

bool TrophyMgr::CheckRelaxGold(TrophyInfo* trophy, FrittoProfile* profile) {
    LevelSettings* level =
        mLevelParser != nullptr ? mLevelParser->GetLevelByIndex(mFirstRelaxLevel + trophy->mParam) : nullptr;
    const int money = profile->GetRelaxMoney(trophy->mParam);
    // Passing needs money at or above the level's gold threshold; without level settings the check
    // never passes.
    if (level != nullptr && money >= level->mMedalScore[Medal_Gold])
        return true;
    // The progress text names the medal the money does reach.
    trophy->mProgress = StrSub(kStrRelaxMedal, MedalName(level != nullptr ? level->GetMedalForScore(money) : kNoMedal));
    return false;
}

// Here mParam is the medal each level needs, unlike the single-medal checks, which use mCount.
// Each level below it counts once per mode, so both modes can count up to 16. Levels without
// settings are not counted.
bool TrophyMgr::CheckAllAroundMedal(TrophyInfo* trophy, FrittoProfile* profile, bool challenge, bool relax) {
    int missing = 0;
    for (int i = 0; i < kNumModeLevels && mLevelParser != nullptr; ++i) {
        if (challenge) {
            LevelSettings* level = mLevelParser->GetLevelByIndex(mFirstChallengeLevel + i);
            if (level != nullptr && level->GetMedalForScore(profile->GetBestChallengeScore(i + 1)) < trophy->mParam)
                ++missing;
        }
        if (relax) {
            LevelSettings* level = mLevelParser->GetLevelByIndex(mFirstRelaxLevel + i);
            if (level != nullptr && level->GetMedalForScore(profile->GetRelaxMoney(i)) < trophy->mParam)
                ++missing;
        }
    }
    if (missing == 0)
        return true;
    trophy->mProgress = StrSub(kStrLevelsMissing, IntToString(missing));
    return false;
}

bool TrophyMgr::CheckServiceLevel(TrophyInfo* trophy, FrittoProfile* profile, int stars) {
    // Stage p covers levels 15p to 15p+14, e.g. param 2 checks levels 30 to 44.
    const int first = kLevelsPerStage * trophy->mParam;
    int passed = 0;
    for (int level = first; level < first + kLevelsPerStage; ++level) {
        // Four stars stands for the expert goal, five for a perfect rating.
        const bool pass = stars == 5 ? profile->GetLevelService(level) >= kFiveStars : profile->GotExpert(level);
        passed += pass ? 1 : 0;
    }
    // Every one of the 15 levels must pass; otherwise the progress text shows how many did.
    if (passed == kLevelsPerStage)
        return true;
    trophy->mProgress = StrSub(kStrStageLevels, IntToString(passed));
    return false;
}

bool TrophyMgr::CheckCustomerService(TrophyInfo* trophy, FrittoProfile* profile) {
    // Adds the counts of two customer kinds, mParam and mParam2.
    const int total = profile->GetCustomerService(trophy->mParam, 5, false, true) +
                      profile->GetCustomerService(trophy->mParam2, 5, false, true);
    const std::string count = CommaSeperate(total);
    // The singular name is used only for exactly one customer; zero takes the plural.
    trophy->mProgress = StrSub(kStrCustomers, count, total == 1 ? trophy->mCustomerName : trophy->mCustomerNamePlural);
    trophy->mProgressShort = StrSub(kStrCustomersShort, count);
    // Unlike the medal checks, the progress texts are set whether or not the trophy passes.
    return total >= trophy->mCount;
}

bool TrophyMgr::CheckItemServe(TrophyInfo* trophy, FrittoProfile* profile) {
    const int total = SumServed(profile, trophy->mFirstType, trophy->mLastType) +
                      SumServed(profile, trophy->mFirstType2, trophy->mLastType2);
    const std::string count = CommaSeperate(total);
    // The item word is looked up relative to the trophy's mStringId: +2 for exactly one item, +3
    // for any other total, 0 included.
    trophy->mProgress = StrSub(kStrItems, count, StrLookup(trophy->mStringId + (total == 1 ? 2 : 3)));
    trophy->mProgressShort = StrSub(kStrItemsShort, count);
    return total >= trophy->mCount;
}

bool TrophyMgr::CheckPerfectLevels(TrophyInfo* trophy, FrittoProfile* profile) {
    const int perfect = CountPerfectLevels(profile);
    // The id kStrLevel is used for exactly one level, and the next id for every other count.
    trophy->mProgress = StrSub(kStrPerfectLevels, IntToString(perfect), StrLookup(kStrLevel + (perfect == 1 ? 0 : 1)));
    return perfect >= trophy->mCount;
}

bool TrophyMgr::CheckTotalCustomers(TrophyInfo* trophy, FrittoProfile* profile) {
    const int total = profile->mTotalCustomersServed;
    const std::string count = CommaSeperate(total);
    trophy->mProgress = StrSub(kStrTotalCustomers, count, StrLookup(kStrCustomer + (total == 1 ? 0 : 1)));
    trophy->mProgressShort = StrSub(kStrTotalCustomersShort, count);
    return total >= trophy->mCount;
}

bool TrophyMgr::CheckStoryMoney(TrophyInfo* trophy, FrittoProfile* profile) {
    // CheckTrophies has already switched the profile's story to the trophy's mExpert; mExpert also
    // picks the normal or the expert text.
    const int money = profile->GetMaxMoneyTotal();
    trophy->mProgress =
        StrSub(trophy->mExpert == 0 ? kStrStoryMoney : kStrExpertStoryMoney, GetMoneyString(money, true));
    return money >= trophy->mCount;
}

void TrophyMgr::SortNewTrophies() {
    std::vector<SmartPtr<TrophyInfo>>& list = mNewTrophies;
    // A stable sort, so trophies that Pred ranks equal keep their order of being won.
    std::stable_sort(list.begin(), list.end(), [](const SmartPtr<TrophyInfo>& a, const SmartPtr<TrophyInfo>& b) {
        return TrophyInfo::Pred(a, b);
    });
    // At most one trophy of each all-around medal kind leads, and the stage-expert trophies
    // follow every stage-five-star one of the same haul.
    std::vector<SmartPtr<TrophyInfo>> moved;
    std::vector<SmartPtr<TrophyInfo>> left;
    bool seenAllAround[3] = {false, false, false};
    bool seenFiveStar = false;
    // The second and later trophy of each all-around kind, and any stage-expert trophy that comes
    // after a five-star one, move to the end in their sorted order. For example, [FiveStar A,
    // Expert B, AllRelax C, AllRelax D] becomes [A, C, B, D]. An expert trophy sorted before every
    // five-star one stays in front.
    for (const SmartPtr<TrophyInfo>& trophy : list) {
        const TrophyCat category = trophy->mCategory;
        bool keepBack = false;
        // Treats the categories from TROPHY_ALL_CHALLENGE_MEDALS to TROPHY_ALL_AROUND_MEDALS as
        // one consecutive run, indexing seenAllAround 0 to 2.
        if (category >= TROPHY_ALL_CHALLENGE_MEDALS && category <= TROPHY_ALL_AROUND_MEDALS) {
            bool& seen = seenAllAround[category - TROPHY_ALL_CHALLENGE_MEDALS];
            keepBack = seen;
            seen = true;
        } else if (category == TROPHY_STAGE_EXPERT) {
            keepBack = seenFiveStar;
        } else if (category == TROPHY_STAGE_FIVE_STAR) {
            seenFiveStar = true;
        }
        (keepBack ? left : moved).push_back(trophy);
    }
    moved.insert(moved.end(), left.begin(), left.end());
    list.swap(moved);
}

bool TrophyMgr::AllComplete() const {
    // True for an empty list.
    return std::all_of(mTrophies.begin(), mTrophies.end(),
                       [](const SmartPtr<TrophyInfo>& trophy) { return trophy->mCompleted; });
}

int TrophyMgr::GetNumTrophiesCompleted() const {
    return static_cast<int>(std::count_if(mTrophies.begin(), mTrophies.end(),
                                          [](const SmartPtr<TrophyInfo>& trophy) { return trophy->mCompleted; }));
}

int TrophyMgr::GetNumPages() const {
    if (mTrophies.empty())
        return 1;
    // Rounds up to whole pages of eight: 8 trophies give 1 page and 9 give 2. An empty list still
    // has one page.
    return (static_cast<int>(mTrophies.size()) - 1) / kTrophiesPerPage + 1;
}

TrophyInfo* TrophyMgr::GetTrophyByIndex(int index, bool makeImage) {
    if (index < 0 || index >= static_cast<int>(mTrophies.size()))
        return nullptr;
    // The list keeps its reference; the caller gets a plain pointer.
    TrophyInfo* trophy = mTrophies[index];
    if (makeImage)
        CheckCreateTrophyImage(trophy);
    return trophy;
}

TrophyInfo* TrophyMgr::GetTrophyById(int id) {
    // A linear search; with duplicate ids the earliest in the list wins.
    for (const SmartPtr<TrophyInfo>& trophy : mTrophies) {
        if (trophy->mId == id)
            return trophy;
    }
    return nullptr;
}

RelaxBadgeInfo* TrophyMgr::GetRelaxBadge(int score) {
    if (score < 0)
        return nullptr;
    // Scanning from the end finds the highest-index badge whose threshold the score reaches. Null
    // comes back when that badge's picture could not be made.
    for (int i = static_cast<int>(mRelaxBadges.size()) - 1; i >= 0; --i) {
        RelaxBadgeInfo* badge = mRelaxBadges[i];
        if (badge->mScore <= score) {
            CreateRelaxBadgeImage(badge, i);
            return badge->mImage != nullptr ? badge : nullptr;
        }
    }
    return nullptr;
}

int TrophyMgr::GetNextRelaxBadgeScore(int score, int* below) const {
    const int count = static_cast<int>(mRelaxBadges.size());
    int reached = 0;
    // Counts badges from the start until the first threshold above the score. With thresholds 0,
    // 100 and 250, a score of 150 reaches 2, returns 250 and sets below to 0. A score of 300
    // reaches 3, returns 0 and sets below to 100.
    while (reached < count && mRelaxBadges[reached]->mScore <= score)
        ++reached;
    if (below != nullptr)
        *below = reached >= 2 ? mRelaxBadges[reached - 2]->mScore : 0;
    return reached < count ? mRelaxBadges[reached]->mScore : 0;
}

} // namespace Tolo
