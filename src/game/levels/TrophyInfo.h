// One trophy of the catalogue: what it tests, its texts from the string table, the progress
// written by the last check and its composed picture.
#pragma once

#include "core/RefCount.h"
#include "game/items/ItemType.h"

#include <string>

namespace Tolo {

class Image;

// The category selects the trophy's test; any other value never passes.
enum TrophyCat : int {
    TROPHY_NONE = 0,
    TROPHY_CHALLENGE_MEDAL = 1,
    TROPHY_RELAX_GOLD = 2,
    TROPHY_STAGE_EXPERT = 3,
    TROPHY_STAGE_FIVE_STAR = 4,
    TROPHY_ALL_CHALLENGE_MEDALS = 5,
    TROPHY_ALL_RELAX_MEDALS = 6,
    TROPHY_ALL_AROUND_MEDALS = 7,
    TROPHY_CUSTOMER_SERVICE = 8,
    TROPHY_ITEMS_SERVED = 9,
    TROPHY_PERFECT_LEVELS = 18,
    TROPHY_TOTAL_CUSTOMERS = 19,
    TROPHY_STORY_MONEY = 20,
    TROPHY_GAME_COMPLETED = 21,
};

enum TrophyColor : int {
    TROPHY_GOLD = 0,
    TROPHY_SILVER = 1,
    TROPHY_BRONZE = 2,
    TROPHY_COLOR_NONE = 3, // not chosen yet
};

// The ornaments drawn around a trophy's art, one bit each.
enum TrophyFlair : int {
    FLAIR_LAUREL = 1,
    FLAIR_BUTTERFLY_WINGS = 2,
    FLAIR_RING = 4,
    FLAIR_HORSESHOE = 8,
    FLAIR_BIRD_WINGS = 16,
    FLAIR_BIRD_WINGS_WIDE = 32,
    FLAIR_BIG_RIBBON = 64,
    FLAIR_RIBBON = 128,
    FLAIR_BIG_STAR = 256,
    FLAIR_CROWN = 512,
    FLAIR_THREE_STARS = 1024,
};

class TrophyInfo : public RefCount {
public:
    TrophyInfo() = default;
    TrophyInfo(const TrophyInfo&) = delete;
    TrophyInfo& operator=(const TrophyInfo&) = delete;
    ~TrophyInfo() override;

    void DeleteTrophyImage();
    // Higher priority first.
    static bool Pred(const TrophyInfo* a, const TrophyInfo* b);

    int mId = 0;       // place in the catalogue, also the profile's flag number
    int mStringId = 0; // title; the description is the next id
    int mPriority = 0;
    int mGameMode = -1; // -1: any mode
    int mExpert = 0;    // story: 0 normal, 1 expert
    bool mCompleted = false;
    ItemType mFirstType = ItemType_None;
    ItemType mLastType = ItemType_None;
    ItemType mFirstType2 = ItemType_None;
    ItemType mLastType2 = ItemType_None;
    TrophyCat mCategory = TROPHY_NONE;
    // Place within its catalogue group, or for customer service the customer's portrait id
    // (-1000 for every customer).
    int mParam = -1;
    int mParam2 = -1; // a second portrait id counted with the first
    int mCount = 0;   // threshold; the medal needed for a Challenge medal
    int mShape = 0;   // art 1 to 7
    TrophyColor mColor = TROPHY_COLOR_NONE;
    int mFlair = 0;
    int mGraphicHeight = 0; // art with its flair, without the caption
    std::string mTitle;
    std::string mDesc;
    std::string mProgress;
    std::string mProgressShort;
    std::string mCustomerName;
    std::string mCustomerNamePlural;
    Image* mImage = nullptr; // owned
};

} // namespace Tolo
