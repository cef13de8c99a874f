// The game's trophies and Relax money badges: the catalogue built from the string table, the
// checks against a player's profile, and the pictures of trophies and badges.
#pragma once

#include "core/SmartPtr.h"
#include "core/TRect.h"
#include "game/items/ItemType.h"
#include "game/levels/RelaxBadgeInfo.h"
#include "game/levels/TrophyInfo.h"

#include <string>
#include <vector>

namespace Tolo {

class FrittoProfile;
class Image;
class LevelParser;
class MemoryImage;
class MyApp;

class TrophyMgr {
public:
    static constexpr int kTrophiesPerPage = 8;
    // Resource ids of the trophy art, the badge art and the flair: one colour cache entry each.
    static constexpr int kFirstTrophyArtId = 813;
    static constexpr int kLastTrophyArtId = 840;
    static constexpr int kNumTrophyArt = kLastTrophyArtId - kFirstTrophyArtId + 1;

    // Takes the level list the application uses now.
    explicit TrophyMgr(MyApp* app);
    TrophyMgr(const TrophyMgr&) = delete;
    TrophyMgr& operator=(const TrophyMgr&) = delete;
    virtual ~TrophyMgr();

    // ---- The catalogue ----

    // False on a catalogue error, with the text in mError.
    bool InitTrophies();
    void InitRelaxBadges();
    void SetCurCategory(TrophyCat category, int mode, int priority, int story);
    // Category 0 is the current one; the third argument carries nothing.
    void InitTrophy(int shape, TrophyColor color, int unused, TrophyCat category);
    void InitCustomerService(TrophyInfo* trophy);
    void InitFoodServed(TrophyInfo* trophy);
    ItemType GetTypeFromStr(TrophyInfo* trophy, const std::string& name, ItemType defaultType);
    void ParseTrophyFlair(TrophyInfo* trophy, const std::string& text);
    [[noreturn]] void ErrorExit(TrophyInfo* trophy, const std::string& message);

    // ---- Checks ----

    // Mode -1 re-evaluates every trophy; a game mode evaluates that mode's and collects the
    // newly won into mNewTrophies. The test flag only collects two sample trophies.
    void CheckTrophies(FrittoProfile* profile, int mode, bool test);
    bool CheckTrophy(TrophyInfo* trophy, FrittoProfile* profile);
    bool CheckChallengeMedal(TrophyInfo* trophy, FrittoProfile* profile);
    bool CheckRelaxGold(TrophyInfo* trophy, FrittoProfile* profile);
    bool CheckAllAroundMedal(TrophyInfo* trophy, FrittoProfile* profile, bool challenge, bool relax);
    bool CheckServiceLevel(TrophyInfo* trophy, FrittoProfile* profile, int stars);
    bool CheckCustomerService(TrophyInfo* trophy, FrittoProfile* profile);
    bool CheckItemServe(TrophyInfo* trophy, FrittoProfile* profile);
    bool CheckPerfectLevels(TrophyInfo* trophy, FrittoProfile* profile);
    bool CheckTotalCustomers(TrophyInfo* trophy, FrittoProfile* profile);
    bool CheckStoryMoney(TrophyInfo* trophy, FrittoProfile* profile);
    void SortNewTrophies();

    // ---- Look-ups ----

    bool AllComplete() const;
    int GetNumTrophiesCompleted() const;
    int GetNumPages() const;
    // Null outside the list; with makeImage the picture is made first when missing.
    TrophyInfo* GetTrophyByIndex(int index, bool makeImage);
    TrophyInfo* GetTrophyById(int id);
    // The highest badge the score reaches, with its picture; null for a negative score.
    RelaxBadgeInfo* GetRelaxBadge(int score);
    // The next threshold above the score (0 past the last); below gets the threshold one
    // step under the highest reached (0 when there is none).
    int GetNextRelaxBadgeScore(int score, int* below = nullptr) const;

    // ---- Pictures ----

    // The art in the colour: gold is the resource itself, silver and bronze cached copies.
    // Never null.
    Image* GetTrophyImage(int id, TrophyColor color);
    // The flair picture and its place over the art when the trophy has the bit and the layer
    // (-1 behind, 1 in front, 0 either) takes it.
    Image* GetTrophyFlairPosAndImage(TrophyInfo* trophy, int flair, TPoint<int>& pos, int layer);
    // The caller owns the picture.
    MemoryImage* CreateTrophyImage(TrophyInfo* trophy);
    void CheckCreateTrophyImage(TrophyInfo* trophy);
    void CreateTrophyBadge();
    TrophyInfo* GetTrophyBadge();
    void CreateRelaxBadgeImage(RelaxBadgeInfo* badge, int index);
    void CreateEmptyRelaxAward(RelaxBadgeInfo* badge);
    // Frees every picture the manager made (but the trophy badge's) and the badges.
    void DeleteTrophyImages();

    MyApp* mApp;
    LevelParser* mLevelParser;
    int mFirstChallengeLevel = 0;
    int mFirstRelaxLevel = 0;
    std::string mError;
    std::vector<SmartPtr<TrophyInfo>> mTrophies;
    std::vector<SmartPtr<TrophyInfo>> mNewTrophies;
    SmartPtr<TrophyInfo> mBadge;
    TrophyCat mCurCategory = TROPHY_NONE;
    TrophyInfo* mLastTrophy = nullptr;
    Image* mSilverImages[kNumTrophyArt] = {};
    Image* mBronzeImages[kNumTrophyArt] = {};
    std::vector<SmartPtr<RelaxBadgeInfo>> mRelaxBadges;
    int mNextStrId = 0;
    int mNextParam = 0;
    int mCurCount = 0;
    int mCurMode = -1;
    int mCurPriority = 0;
    int mCurExpert = 0;
    // Stands in for art that does not load; owned, freed with the colour copies.
    Image* mBlankImage = nullptr;
};

} // namespace Tolo
