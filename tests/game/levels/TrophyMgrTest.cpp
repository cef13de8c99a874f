// The trophy catalogue as the string table tunes it, the checks against a profile with their
// progress texts, who takes part, what is won and taken away, the order new trophies are
// shown in, paging and the Relax badge ladder.
#include "TrophyTestSupport.h"

#include "game/app/FrittoProfile.h"
#include "game/levels/LevelParser.h"

#include <functional>
#include <set>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Adds nothing to TrophyFixture: its string table (mStrings), Build, Trophy, Trophies, mApp and
// mFolder are used as they are.
class TrophyMgrTest : public TrophyFixture {};

// ---- The catalogue ----

struct ExpectedGroup {
    // Must equal the running position at the start of the group; the catalogue test asserts this
    // as it walks kGroups.
    int mFirst;       // position of its first trophy
    // Trophy k of a group takes string mFirstString + mStringStep * k for its title and the next
    // id for its description, e.g. the items group (857, step 4) gives trophy 41 string 861.
    int mFirstString; // string id of its first title
    int mStringStep;  // ids per trophy
    TrophyCat mCategory;
    // Compared with mGameMode, which decides which check modes the trophy takes part in (see
    // TheModeAndStoryChooseWhoTakesPart).
    int mMode;
    int mPriority;
    // Compared with mExpert: 1 for the groups of the expert story, 0 otherwise.
    int mStory;
    // For the Challenge-medal groups this is 1 or 2, matching their silver and gold colours and
    // the 200 and 300 medal scores used in the checks.
    int mCount; // the default threshold
    std::vector<int> mShapes;
    // Must have as many letters as mShapes has entries.
    const char* mColors; // one letter per trophy: Bronze, Silver, Gold
};

// The fifteen groups add up to 120 trophies (8+1+6+1+24+24+8+8+8+8+1+6+1+8+8), each group starting
// where the previous one ends.
const ExpectedGroup kGroups[] = {
    {0, 777, 2, TROPHY_TOTAL_CUSTOMERS, -1, 0, 0, 0, {3, 3, 3, 3, 3, 3, 3, 3}, "BBBSSSGG"},
    {8, 793, 2, TROPHY_PERFECT_LEVELS, 0, 0, 0, 0, {5}, "B"},
    {9, 795, 2, TROPHY_STORY_MONEY, 0, 0, 0, 0, {2, 4, 3, 2, 3, 1}, "BSSGGG"},
    {15, 807, 2, TROPHY_GAME_COMPLETED, 0, 100, 0, 0, {1}, "G"},
    {16,
     809,
     2,
     TROPHY_CUSTOMER_SERVICE,
     -1,
     0,
     0,
     0,
     {4, 1, 5, 2, 3, 3, 4, 2, 1, 2, 3, 4, 5, 4, 3, 2, 1, 3, 2, 5, 4, 1, 2, 3},
     "SGSGGSGSBSSGGSSGSSGGGGGG"},
    {40,
     857,
     4,
     TROPHY_ITEMS_SERVED,
     -1,
     0,
     0,
     0,
     {2, 3, 4, 5, 4, 1, 2, 3, 5, 4, 3, 2, 3, 2, 1, 4, 1, 2, 3, 4, 2, 3, 4, 5},
     "BBBSSSGGBBBSSSGGBBBSSSGG"},
    {64, 953, 2, TROPHY_STAGE_EXPERT, 0, 10, 0, 0, {5, 4, 1, 5, 4, 1, 4, 1}, "BBBSSSGG"},
    {72, 969, 2, TROPHY_STAGE_FIVE_STAR, 0, 20, 0, 0, {3, 4, 3, 4, 4, 4, 3, 4}, "BBSSSGGG"},
    {80, 985, 2, TROPHY_CHALLENGE_MEDAL, 1, 30, 0, 1, {3, 5, 3, 5, 3, 5, 3, 5}, "SSSSSSSS"},
    {88, 1001, 2, TROPHY_CHALLENGE_MEDAL, 1, 30, 0, 2, {3, 5, 3, 5, 3, 5, 3, 5}, "GGGGGGGG"},
    {96, 1017, 2, TROPHY_PERFECT_LEVELS, 0, 0, 1, 0, {5}, "G"},
    {97, 1019, 2, TROPHY_STORY_MONEY, 0, 0, 1, 0, {2, 4, 3, 2, 3, 1}, "GGGGGG"},
    {103, 1031, 2, TROPHY_GAME_COMPLETED, 0, 100, 1, 0, {1}, "G"},
    {104, 1033, 2, TROPHY_STAGE_EXPERT, 0, 10, 1, 0, {5, 4, 1, 5, 4, 1, 4, 1}, "SSSSGGGG"},
    {112, 1049, 2, TROPHY_STAGE_FIVE_STAR, 0, 20, 1, 0, {3, 4, 3, 4, 4, 4, 3, 4}, "GGGGGGGG"},
};

// Any letter other than 'B' or 'S' maps to gold.
TrophyColor ColorOf(char letter) { return letter == 'B' ? TROPHY_BRONZE : letter == 'S' ? TROPHY_SILVER : TROPHY_GOLD; }

TEST_F(TrophyMgrTest, TheCatalogueHasItsFifteenGroupsInOrder) {
    Build();
    ASSERT_EQ(Trophies()->mTrophies.size(), 120u);
    int position = 0;
    for (const ExpectedGroup& group : kGroups) {
        ASSERT_EQ(group.mFirst, position);
        // k counts within the group while position counts across the whole catalogue; both advance
        // on every trophy.
        for (size_t k = 0; k < group.mShapes.size(); ++k, ++position) {
            SCOPED_TRACE("trophy " + std::to_string(position));
            const TrophyInfo* trophy = Trophy(position);
            const int stringId = group.mFirstString + group.mStringStep * static_cast<int>(k);
            EXPECT_EQ(trophy->mId, position);
            EXPECT_EQ(trophy->mStringId, stringId);
            EXPECT_EQ(trophy->mCategory, group.mCategory);
            EXPECT_EQ(trophy->mGameMode, group.mMode);
            EXPECT_EQ(trophy->mPriority, group.mPriority);
            EXPECT_EQ(trophy->mExpert, group.mStory);
            EXPECT_EQ(trophy->mCount, group.mCount);
            EXPECT_EQ(trophy->mShape, group.mShapes[k]);
            EXPECT_EQ(trophy->mColor, ColorOf(group.mColors[k]));
            EXPECT_EQ(trophy->mFlair, 0);
            // Customer-service trophies keep their kind (every customer) in mParam.
            EXPECT_EQ(trophy->mParam, group.mCategory == TROPHY_CUSTOMER_SERVICE ? -1000 : int(k % 8));
            EXPECT_EQ(trophy->mParam2, -1);
            // The fixture's default string texts are "text" followed by the id, so the title and
            // the description show which strings were read.
            EXPECT_EQ(trophy->mTitle, "text" + std::to_string(stringId));
            EXPECT_EQ(trophy->mDesc, "text" + std::to_string(stringId + 1));
            EXPECT_FALSE(trophy->mCompleted);
            EXPECT_EQ(trophy->mImage, nullptr);
        }
    }
    // mLastTrophy is the last trophy built, position 119.
    EXPECT_EQ(Trophies()->mLastTrophy, Trophy(119));
    EXPECT_EQ(Trophies()->mError, "");
    // Eight trophies per page: 120 / 8 = 15 pages.
    EXPECT_EQ(Trophies()->GetNumPages(), 15);

    // The badge ladder, each badge knowing its neighbours.
    ASSERT_EQ(Trophies()->mRelaxBadges.size(), 20u);
    // The twenty thresholds of the Relax badge ladder, lowest first.
    const int scores[] = {0,     500,    1000,   2500,   5000,   7500,   10000,  15000,  30000,   50000,
                          75000, 100000, 150000, 200000, 275000, 375000, 500000, 750000, 1000000, 10000000};
    for (int i = 0; i < 20; ++i) {
        const RelaxBadgeInfo* badge = Trophies()->mRelaxBadges[i];
        EXPECT_EQ(badge->mScore, scores[i]) << i;
        // The first badge has no previous score and the last no next score; both are reported as
        // 0.
        EXPECT_EQ(badge->mPrevScore, i > 0 ? scores[i - 1] : 0) << i;
        EXPECT_EQ(badge->mNextScore, i < 19 ? scores[i + 1] : 0) << i;
        // Badge pictures and colours stay unset until a badge is asked for.
        EXPECT_EQ(badge->mImage, nullptr) << i;
        EXPECT_EQ(badge->mColor, TROPHY_COLOR_NONE) << i;
    }
    // The trophy badge: string 464 on a plain gold trophy.
    ASSERT_NE(Trophies()->mBadge, nullptr);
    EXPECT_EQ(Trophies()->mBadge->mTitle, "Trophy");
    EXPECT_EQ(Trophies()->mBadge->mShape, 1);
    EXPECT_EQ(Trophies()->mBadge->mColor, TROPHY_GOLD);

    // A second build starts afresh.
    ASSERT_TRUE(Trophies()->InitTrophies());
    EXPECT_EQ(Trophies()->mTrophies.size(), 120u);
    EXPECT_EQ(Trophies()->mRelaxBadges.size(), 20u);
}

TEST_F(TrophyMgrTest, StringParametersTuneATrophy) {
    struct Row {
        const char* mWhat;
        int mId; // the string that gets the attributes and text
        std::string mAttributes;
        // Left empty, the string keeps the fixture's default text.
        std::string mText; // empty: keep the default
        int mIndex;        // the trophy looked at
        std::function<void(const TrophyInfo&)> mCheck;
    };
    const std::vector<Row> rows = {
        {"no count keeps the group's", 777, "", "", 0, [](const TrophyInfo& t) { EXPECT_EQ(t.mCount, 0); }},
        {"count", 777, "count=\"1500\"", "", 0, [](const TrophyInfo& t) { EXPECT_EQ(t.mCount, 1500); }},
        {"a Challenge group's count", 985, "count=\"2\"", "", 80, [](const TrophyInfo& t) { EXPECT_EQ(t.mCount, 2); }},
        {"color 0 is ignored", 777, "color=\"0\"", "", 0,
         [](const TrophyInfo& t) { EXPECT_EQ(t.mColor, TROPHY_BRONZE); }},
        {"color 4 is ignored", 777, "color=\"4\"", "", 0,
         [](const TrophyInfo& t) { EXPECT_EQ(t.mColor, TROPHY_BRONZE); }},
        {"color 1 is gold", 777, "color=\"1\"", "", 0, [](const TrophyInfo& t) { EXPECT_EQ(t.mColor, TROPHY_GOLD); }},
        {"color 2 is silver", 777, "color=\"2\"", "", 0,
         [](const TrophyInfo& t) { EXPECT_EQ(t.mColor, TROPHY_SILVER); }},
        {"trophy 8 is ignored", 777, "trophy=\"8\"", "", 0, [](const TrophyInfo& t) { EXPECT_EQ(t.mShape, 3); }},
        {"trophy 7", 777, "trophy=\"7\"", "", 0, [](const TrophyInfo& t) { EXPECT_EQ(t.mShape, 7); }},
        {"flair", 777, "flair=\"Crown,BigStar\"", "", 0, [](const TrophyInfo& t) { EXPECT_EQ(t.mFlair, 512 + 256); }},
        {"flair with doubled and trailing commas", 777, "flair=\",,Crown,,BigStar,,\"", "", 0,
         [](const TrophyInfo& t) { EXPECT_EQ(t.mFlair, 512 + 256); }},
        {"flair in any case", 777, "flair=\"laurel,RIBBON,threestars\"", "", 0,
         [](const TrophyInfo& t) { EXPECT_EQ(t.mFlair, 1 + 128 + 1024); }},
        {"every flair", 777,
         "flair=\"Laurel,ButterflyWings,Ring,Horseshoe,BirdWings,BirdWingsWide,BigRibbon,Ribbon,BigStar,Crown,"
         "ThreeStars\"",
         "", 0, [](const TrophyInfo& t) { EXPECT_EQ(t.mFlair, 2047); }},
        {"the count in the title and description", 777, "count=\"1500\"", "Serve %s1", 0,
         [](const TrophyInfo& t) {
             // "%s1" becomes the count with thousands separators, 1500 giving "1,500"; the
             // description has no placeholder and stays as loaded.
             EXPECT_EQ(t.mTitle, "Serve 1,500");
             EXPECT_EQ(t.mDesc, "text778");
         }},
        {"a customer kind gives colour and names", 809, "type=\"Ninja\"", "", 16,
         [](const TrophyInfo& t) {
             // The Ninja kind is index 19 in the profile's service tables; its own colour replaces
             // the silver that the catalogue gives and its names come from strings 773 and 774.
             EXPECT_EQ(t.mParam, 19 + 311);
             EXPECT_EQ(t.mColor, TROPHY_GOLD); // the catalogue passes silver
             EXPECT_EQ(t.mCustomerName, "text773");
             EXPECT_EQ(t.mCustomerNamePlural, "text774");
         }},
        {"a colour parameter beats the kind's", 811, "type=\"Standard\" color=\"2\"", "", 17,
         [](const TrophyInfo& t) {
             // An explicit color attribute wins over the colour the Standard kind would give.
             EXPECT_EQ(t.mParam, 9 + 311);
             EXPECT_EQ(t.mColor, TROPHY_SILVER);
             EXPECT_EQ(t.mCustomerName, "text735");
         }},
        {"every customer in any case", 813, "type=\"aLL\"", "", 18,
         [](const TrophyInfo& t) {
             // "all" in any case means every customer (-1000) and keeps the catalogue's colour and
             // the generic names.
             EXPECT_EQ(t.mParam, -1000);
             EXPECT_EQ(t.mColor, TROPHY_SILVER); // the catalogue's
             EXPECT_EQ(t.mCustomerName, "customer");
             EXPECT_EQ(t.mCustomerNamePlural, "customers");
         }},
        {"item ranges", 861, "first=\"SmallFries\" last=\"LargeFries\" first2=\"Coffee\"", "", 41,
         [](const TrophyInfo& t) {
             EXPECT_EQ(t.mFirstType, SmallFries);
             EXPECT_EQ(t.mLastType, LargeFries);
             EXPECT_EQ(t.mFirstType2, Coffee);
             // A range end that is not given stays ItemType_None.
             EXPECT_EQ(t.mLastType2, ItemType_None);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mWhat);
        // The strings are reset before each row so one row's attributes cannot leak into the next.
        DefaultStrings();
        mStrings[row.mId].mAttributes = row.mAttributes;
        if (!row.mText.empty())
            mStrings[row.mId].mText = row.mText;
        Build();
        // After a fatal failure in Build, the row's trophy may not exist, so its check is skipped.
        if (!HasFatalFailure())
            row.mCheck(*Trophy(row.mIndex));
    }
}

// A count placeholder in the description alone is filled there, while a title without a
// placeholder is kept as written.
TEST_F(TrophyMgrTest, APlaceholderOnlyInTheDescriptionStillFillsBoth) {
    mStrings[777] = TestString{"S777", "count=\"2500\"", "Plain title"};
    mStrings[778].mText = "Serve %s1 more";
    Build();
    EXPECT_EQ(Trophy(0)->mTitle, "Plain title");
    EXPECT_EQ(Trophy(0)->mDesc, "Serve 2,500 more");
}

TEST_F(TrophyMgrTest, CatalogueErrorsNameTheTitleAndStopTheBuild) {
    struct Row {
        int mId;
        std::string mAttributes;
        const char* mError;
        // Equals the position of the failing trophy, since the build stops there: S811 is trophy
        // 17, so 17 trophies exist.
        size_t mBuilt; // trophies built before the failing one
    };
    const Row rows[] = {
        {809, "", "TrophyMgr: S809 - Missing Type", 16},
        {811, "type=\"Nobody\"", "TrophyMgr: S811 - Invalid Customer Type", 17},
        {857, "", "TrophyMgr: S857 - Missing first type", 40},
        {861, "first=\"Nope\"", "TrophyMgr: S861 - Invalid Type: Nope", 41},
        {865, "first=\"Sandwich\" last2=\"Bogus\"", "TrophyMgr: S865 - Invalid Type: Bogus", 42},
        // White space after a comma belongs to the next keyword.
        {777, "flair=\"Crown, BigStar\"", "TrophyMgr: S777 - Unknown flair:  BigStar", 0},
        {953, "flair=\"Crown,Sparkles\"", "TrophyMgr: S953 - Unknown flair: Sparkles", 64},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mError);
        DefaultStrings();
        mStrings[row.mId].mAttributes = row.mAttributes;
        // InitTrophies is called directly rather than through Build, so its false result and
        // mError can be read.
        LoadStrings();
        EXPECT_FALSE(Trophies()->InitTrophies());
        EXPECT_EQ(Trophies()->mError, row.mError);
        EXPECT_EQ(Trophies()->mTrophies.size(), row.mBuilt);
    }
    DefaultStrings();

    // The name and text of a string are data, never a format.
    mStrings[809].mName = "SERVICE_%s%n%d";
    mStrings[809].mAttributes = "";
    LoadStrings();
    EXPECT_FALSE(Trophies()->InitTrophies());
    EXPECT_EQ(Trophies()->mError, "TrophyMgr: SERVICE_%s%n%d - Missing Type");

    // Mended strings build the whole catalogue again.
    mStrings[809].mAttributes = "type=\"Alien\"";
    Build();
    EXPECT_EQ(Trophies()->mTrophies.size(), 120u);
    EXPECT_EQ(Trophies()->mError, "");
}

// ---- Checks ----

// Levels 0 (stage 1), eight Challenge levels (stage 12) and eight Relax levels (stage 13), their
// medals at 100, 200 and 300.
void LoadModeLevels(LevelParser* levels, const std::filesystem::path& folder) {
    // Writes Game.xml into the test folder: one stage-1 level, then eight Challenge and eight
    // Relax levels, so Challenge levels are 1 to 8 and Relax levels 9 to 16.
    const std::filesystem::path path = folder / "Game.xml";
    std::ofstream out(path, std::ios::binary);
    out << "<DefVals LayoutFile=\"l\" CustomerFile=\"c\" CustomerId=\"d\" />\n<Level Stage=\"1\" />\n";
    for (int stage : {12, 13}) {
        for (int i = 0; i < 8; ++i)
            out << "<Level Stage=\"" << stage << "\" Medal_Bronze=\"100\" Medal_Silver=\"200\" Medal_Gold=\"300\" />\n";
    }
    out.close();
    // ASSERT_TRUE inside a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(levels->ParseLevels(path.string())) << levels->GetError();
}

TEST_F(TrophyMgrTest, EachCategoryPassesAtItsThresholdWithItsProgressText) {
    mStrings[777].mAttributes = "count=\"1500\"";
    mStrings[779].mAttributes = "count=\"2\"";
    mStrings[793].mAttributes = "count=\"2\"";
    mStrings[795].mAttributes = "count=\"10000\"";
    mStrings[1019].mAttributes = "count=\"20000\"";
    mStrings[809].mAttributes = "type=\"Ninja\" count=\"3\"";
    mStrings[811].mAttributes = "type=\"all\" count=\"2\"";
    mStrings[857].mAttributes = "first=\"SmallFries\" last=\"LargeFries\" first2=\"Coffee\" count=\"10\"";
    mStrings[861].mAttributes = "first=\"Coffee\" count=\"2\"";
    // In the items group each trophy uses four strings, so 863 and 864 are trophy 41's singular
    // and plural item names and 860 is trophy 40's plural.
    mStrings[861 + 2].mText = "coffee";
    mStrings[861 + 3].mText = "coffees";
    mStrings[857 + 3].mText = "sides";
    Build();
    // The levels are loaded after Build, which is what the Challenge-medal checks read their medal
    // scores from.
    LoadModeLevels(mApp->mLevelParser, mFolder);

    struct Row {
        const char* mWhat;
        int mIndex;
        std::function<void(FrittoProfile&)> mFill;
        bool mPass;
        const char* mProgress;
        const char* mShort;
    };
    const std::vector<Row> rows = {
        {"customers below", 0, [](FrittoProfile& p) { p.mTotalCustomersServed = 1499; }, false, "1,499 customers",
         "short 1,499"},
        {"customers at", 0, [](FrittoProfile& p) { p.mTotalCustomersServed = 1500; }, true, "1,500 customers",
         "short 1,500"},
        {"one customer", 1, [](FrittoProfile& p) { p.mTotalCustomersServed = 1; }, false, "1 customer", "short 1"},
        {"perfect levels below", 8,
         [](FrittoProfile& p) {
             // Only a service of exactly 5.0 counts as perfect: {5.0, 4.99} gives 1 level against
             // a count of 2.
             p.mStories[0].mLevelService = {5.0f, 4.99f};
         },
         false, "1 level", ""},
        {"perfect levels at", 8,
         [](FrittoProfile& p) {
             p.mStories[0].mLevelService = {5.0f, 4.99f, 5.0f};
         },
         true, "2 levels", ""},
        {"story money below", 9, [](FrittoProfile& p) { p.mStories[0].mMaxMoney = 9999; }, false, "money $9,999", ""},
        {"story money at", 9, [](FrittoProfile& p) { p.mStories[0].mMaxMoney = 10000; }, true, "money $10,000", ""},
        // The expert story's trophies read the expert story, whichever is current.
        {"expert money below", 97,
         [](FrittoProfile& p) {
             // Trophy 97 belongs to the expert story, so it reads story 1's 19,999 and ignores
             // story 0's higher money.
             p.mStories[0].mMaxMoney = 50000;
             p.mStories[1].mMaxMoney = 19999;
         },
         false, "xmoney $19,999", ""},
        {"expert money at", 97, [](FrittoProfile& p) { p.mStories[1].mMaxMoney = 20000; }, true, "xmoney $20,000", ""},
        {"story not completed", 15, [](FrittoProfile&) {}, false, "", ""},
        {"story completed", 15, [](FrittoProfile& p) { p.mStories[0].mCompleted = true; }, true, "", ""},
        {"expert story completed elsewhere", 103, [](FrittoProfile& p) { p.mStories[0].mCompleted = true; }, false, "",
         ""},
        {"one kind below", 16,
         [](FrittoProfile& p) {
             // Only the five-star row of the service table counts: two Ninjas at five stars, short
             // of the count of 3.
             p.mCustomerService[5][19] = 2;
             p.mCustomerService[4][19] = 9; // four stars do not count
         },
         false, "2 text774 five", "short 2"},
        {"one kind at, Challenge counted", 16,
         [](FrittoProfile& p) {
             p.mCustomerService[5][19] = 2;
             // Five-star Challenge service of the same kind adds to the story count: 2 + 1 reaches
             // 3.
             p.mChallengeService5Star[19] = 1;
         },
         true, "3 text774 five", "short 3"},
        {"one of the kind", 16, [](FrittoProfile& p) { p.mCustomerService[5][19] = 1; }, false, "1 text773 five",
         "short 1"},
        {"every kind with Challenge", 17,
         [](FrittoProfile& p) {
             // For every kind the counts of all kinds are summed: one at kind 0 plus one Challenge
             // at kind 20 reaches the count of 2.
             p.mCustomerService[5][0] = 1;
             p.mChallengeService5Star[20] = 1;
         },
         true, "2 customers five", "short 2"},
        {"items below", 40,
         [](FrittoProfile& p) {
             // The first and second item ranges are summed: 4 + 4 + 1 = 9, one short of 10.
             p.mItemsServed[SmallFries] = 4;
             p.mItemsServed[LargeFries] = 4;
             p.mItemsServed[Coffee] = 1;
             p.mItemsServed[SmallOnionRings] = 50; // outside both ranges
         },
         false, "9 sides", "short 9"},
        {"items at", 40,
         [](FrittoProfile& p) {
             p.mItemsServed[SmallFries] = 4;
             p.mItemsServed[LargeFries] = 5;
             p.mItemsServed[Coffee] = 1;
         },
         true, "10 sides", "short 10"},
        {"one item", 41, [](FrittoProfile& p) { p.mItemsServed[Coffee] = 1; }, false, "1 coffee", "short 1"},
        {"stage expert below", 65,
         [](FrittoProfile& p) {
             // Trophy 65 reads the second block of 15 levels, so one false flag in it leaves 14
             // done.
             p.mStories[0].mExpert.assign(30, true);
             p.mStories[0].mExpert[29] = false;
         },
         false, "done 14", ""},
        {"stage expert at", 65, [](FrittoProfile& p) { p.mStories[0].mExpert.assign(30, true); }, true, "", ""},
        {"stage expert of another stage", 64, [](FrittoProfile& p) { p.mStories[0].mExpert.assign(15, false); }, false,
         "done 0", ""},
        {"five stars below", 72,
         [](FrittoProfile& p) {
             // Trophy 72 reads levels 0 to 14; one at 4.9 leaves 14 at five stars.
             p.mStories[0].mLevelService.assign(15, 5.0f);
             p.mStories[0].mLevelService[3] = 4.9f;
         },
         false, "done 14", ""},
        {"five stars at", 72, [](FrittoProfile& p) { p.mStories[0].mLevelService.assign(15, 5.0f); }, true, "", ""},
        {"Challenge silver below", 81, [](FrittoProfile& p) { p.mBestChallengeScore[1] = 199; }, false, "medal Bronze",
         ""},
        {"Challenge silver at", 81, [](FrittoProfile& p) { p.mBestChallengeScore[1] = 200; }, true, "", ""},
        {"Challenge without a medal", 81, [](FrittoProfile&) {}, false, "medal none", ""},
        {"Challenge gold below", 95, [](FrittoProfile& p) { p.mBestChallengeScore[7] = 299; }, false, "medal Silver",
         ""},
        {"Challenge gold at", 95, [](FrittoProfile& p) { p.mBestChallengeScore[7] = 300; }, true, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mWhat);
        // A fresh profile per row, so no earlier row's values count.
        FrittoProfile profile;
        row.mFill(profile);
        TrophyInfo* trophy = Trophy(row.mIndex);
        // The stale texts show that every check rewrites both progress texts; a passing trophy or
        // one with no count to show gets an empty text.
        trophy->mProgress = "stale";
        trophy->mProgressShort = "stale";
        // Every trophy, each in its own story.
        Trophies()->CheckTrophies(&profile, -1, false);
        EXPECT_EQ(trophy->mCompleted, row.mPass);
        EXPECT_EQ(profile.HasTrophy(row.mIndex), row.mPass);
        EXPECT_EQ(trophy->mProgress, row.mProgress);
        EXPECT_EQ(trophy->mProgressShort, row.mShort);
        // Checking in mode -1 steps through the stories, yet the profile's current story is put
        // back afterwards.
        EXPECT_EQ(profile.mCurStory, 0);
    }
}

// Categories that no catalogue string builds are checked here on hand-made trophies.
TEST_F(TrophyMgrTest, TheCategoriesTheCatalogueLeavesOutStillTestTheirLevels) {
    Build();
    LoadModeLevels(mApp->mLevelParser, mFolder);
    FrittoProfile profile;
    // The first check locates the Challenge and Relax levels from the loaded level list.
    Trophies()->CheckTrophies(&profile, -1, false); // finds the Challenge and Relax levels
    ASSERT_EQ(Trophies()->mFirstChallengeLevel, 1);
    ASSERT_EQ(Trophies()->mFirstRelaxLevel, 9);

    struct Row {
        const char* mWhat;
        TrophyCat mCategory;
        int mParam;
        std::function<void(FrittoProfile&)> mFill;
        bool mPass;
        const char* mProgress;
    };
    // Gives a filler that sets the best score of every Challenge level to the same value.
    const auto allChallenge = [](int score) {
        return [score](FrittoProfile& p) {
            for (int& best : p.mBestChallengeScore)
                best = score;
        };
    };
    const std::vector<Row> rows = {
        // Relax keeps one best, whatever the level.
        {"Relax gold below", TROPHY_RELAX_GOLD, 3, [](FrittoProfile& p) { p.mRelaxMoney[0] = 299; }, false,
         "relax Silver"},
        {"Relax gold at", TROPHY_RELAX_GOLD, 3, [](FrittoProfile& p) { p.mRelaxMoney[0] = 300; }, true, ""},
        {"Relax nothing", TROPHY_RELAX_GOLD, 3, [](FrittoProfile&) {}, false, "relax none"},
        {"every Challenge silver, one short", TROPHY_ALL_CHALLENGE_MEDALS, 1,
         [&](FrittoProfile& p) {
             allChallenge(200)(p);
             // One level at 150 falls below the silver score of 200, so one level is missing.
             p.mBestChallengeScore[4] = 150;
         },
         false, "missing 1"},
        {"every Challenge silver", TROPHY_ALL_CHALLENGE_MEDALS, 1, allChallenge(200), true, ""},
        {"every Relax bronze", TROPHY_ALL_RELAX_MEDALS, 0, [](FrittoProfile& p) { p.mRelaxMoney[0] = 100; }, true, ""},
        {"every Relax gold", TROPHY_ALL_RELAX_MEDALS, 2, [](FrittoProfile& p) { p.mRelaxMoney[0] = 299; }, false,
         "missing 8"},
        {"all around", TROPHY_ALL_AROUND_MEDALS, 1,
         [&](FrittoProfile& p) {
             allChallenge(200)(p);
             // The Challenge silvers are met but the Relax best of 199 misses silver, so the eight
             // Relax levels are missing.
             p.mRelaxMoney[0] = 199;
         },
         false, "missing 8"},
        {"a category without a test", TrophyCat(10), 0, [](FrittoProfile&) {}, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mWhat);
        FrittoProfile fresh;
        row.mFill(fresh);
        // The trophy is not in the catalogue; CheckTrophy is handed it and the profile directly.
        SmartPtr<TrophyInfo> trophy(new TrophyInfo());
        trophy->mCategory = row.mCategory;
        trophy->mParam = row.mParam;
        EXPECT_EQ(Trophies()->CheckTrophy(trophy, &fresh), row.mPass);
        EXPECT_EQ(trophy->mProgress, row.mProgress);
    }
}

// With no Challenge levels loaded there are no medal scores to meet, so even a huge score counts
// as no medal.
TEST_F(TrophyMgrTest, WithoutModeLevelsTheMedalTrophiesFailAsNoMedal) {
    Build();
    FrittoProfile profile;
    profile.mBestChallengeScore[0] = 100000;
    Trophies()->CheckTrophies(&profile, -1, false);
    EXPECT_FALSE(Trophy(80)->mCompleted);
    EXPECT_EQ(Trophy(80)->mProgress, "medal none");
}

// The positions that took part in a check: a check always empties the short progress first.
std::set<int> Checked(TrophyMgr* trophies, FrittoProfile* profile, int mode) {
    // Every short progress is set to "unchecked"; a check rewrites it, so any trophy whose text
    // changed took part.
    for (const SmartPtr<TrophyInfo>& trophy : trophies->mTrophies)
        trophy->mProgressShort = "unchecked";
    trophies->CheckTrophies(profile, mode, false);
    std::set<int> checked;
    for (const SmartPtr<TrophyInfo>& trophy : trophies->mTrophies) {
        if (trophy->mProgressShort != "unchecked")
            checked.insert(trophy->mId);
    }
    return checked;
}

// Expands inclusive spans into a set of positions, e.g. {{0, 2}} gives 0, 1, 2.
std::set<int> Range(std::initializer_list<std::pair<int, int>> spans) {
    std::set<int> positions;
    for (const auto& [first, last] : spans) {
        for (int i = first; i <= last; ++i)
            positions.insert(i);
    }
    return positions;
}

TEST_F(TrophyMgrTest, TheModeAndStoryChooseWhoTakesPart) {
    Build();
    FrittoProfile profile;
    // Mode 0 in the normal story takes positions 0 to 79; mode -1 takes all 120; mode 1 adds the
    // Challenge medals (80 to 95) to the every-mode groups; mode 2 keeps only those groups.
    EXPECT_EQ(Checked(Trophies(), &profile, 0), Range({{0, 79}}));
    EXPECT_EQ(Checked(Trophies(), &profile, -1), Range({{0, 119}}));
    EXPECT_EQ(Checked(Trophies(), &profile, 1), Range({{0, 7}, {16, 63}, {80, 95}}));
    EXPECT_EQ(Checked(Trophies(), &profile, 2), Range({{0, 7}, {16, 63}}));
    profile.mCurStory = 1;
    // In the expert story, mode 0 swaps the normal story's own groups for the expert ones, 96 to
    // 119.
    EXPECT_EQ(Checked(Trophies(), &profile, 0), Range({{0, 7}, {16, 63}, {96, 119}}));
    // The story is put back.
    EXPECT_EQ(profile.mCurStory, 1);
}

TEST_F(TrophyMgrTest, PassingTrophiesAreAwardedAndFailingOnesTakenAway) {
    mStrings[777].mAttributes = "count=\"10\"";
    mStrings[779].mAttributes = "count=\"20\"";
    mStrings[795].mAttributes = "count=\"100\"";
    Build();
    FrittoProfile profile;
    profile.mTotalCustomersServed = 15;
    profile.mStories[0].mMaxMoney = 100;
    // Held before: trophy 1 (fails now) and trophy 9 (passes still).
    profile.AwardTrophy(1);
    profile.AwardTrophy(9);
    // Trophy 100 is the expert story's and takes no part in mode 0 with the normal story.
    profile.AwardTrophy(100);
    Trophy(100)->mCompleted = true;

    Trophies()->CheckTrophies(&profile, 0, false);
    EXPECT_TRUE(profile.HasTrophy(0));
    EXPECT_TRUE(Trophy(0)->mCompleted);
    EXPECT_FALSE(profile.HasTrophy(1));
    EXPECT_FALSE(Trophy(1)->mCompleted);
    EXPECT_TRUE(profile.HasTrophy(9));
    EXPECT_TRUE(Trophy(9)->mCompleted);
    EXPECT_TRUE(Trophy(100)->mCompleted);
    EXPECT_TRUE(profile.HasTrophy(100));
    // Trophies whose threshold is 0 pass at once; only those not held before are new.
    std::vector<int> fresh;
    for (const SmartPtr<TrophyInfo>& trophy : Trophies()->mNewTrophies)
        fresh.push_back(trophy->mId);
    std::vector<int> expected = {0};
    for (int i = 2; i < 8; ++i)
        expected.push_back(i);
    expected.push_back(8);
    for (int i = 10; i <= 14; ++i)
        expected.push_back(i);
    for (int i = 16; i < 64; ++i)
        expected.push_back(i);
    EXPECT_EQ(fresh, expected);
    // 61 new, plus trophy 9 and the untouched trophy 100, make 63.
    EXPECT_EQ(Trophies()->GetNumTrophiesCompleted(), 63);
    EXPECT_FALSE(Trophies()->AllComplete());

    // Nothing more is new on a second look; mode -1 re-evaluates without collecting.
    Trophies()->CheckTrophies(&profile, 0, false);
    EXPECT_TRUE(Trophies()->mNewTrophies.empty());
    profile.mTotalCustomersServed = 25;
    // At 25 customers trophy 1 passes again, but mode -1 does not add it to the new list.
    Trophies()->CheckTrophies(&profile, -1, false);
    EXPECT_TRUE(profile.HasTrophy(1));
    EXPECT_TRUE(Trophies()->mNewTrophies.empty());

    // No profile: nothing happens.
    Trophies()->mNewTrophies.push_back(Trophy(0));
    Trophies()->CheckTrophies(nullptr, 0, false);
    EXPECT_EQ(Trophies()->mNewTrophies.size(), 1u);
}

TEST_F(TrophyMgrTest, TheTestFlagCollectsTwoTrophiesAndChecksNothing) {
    Build();
    FrittoProfile profile;
    // The test flag collects positions 42 and 43 and neither awards nor checks anything.
    Trophies()->CheckTrophies(&profile, 0, true);
    ASSERT_EQ(Trophies()->mNewTrophies.size(), 2u);
    EXPECT_EQ(Trophies()->mNewTrophies[0]->mId, 42);
    EXPECT_EQ(Trophies()->mNewTrophies[1]->mId, 43);
    EXPECT_FALSE(profile.HasTrophy(0));
    EXPECT_FALSE(Trophy(0)->mCompleted);

    // With a shorter list only what exists is collected.
    Trophies()->mTrophies.resize(43);
    Trophies()->CheckTrophies(&profile, 0, true);
    ASSERT_EQ(Trophies()->mNewTrophies.size(), 1u);
    EXPECT_EQ(Trophies()->mNewTrophies[0]->mId, 42);
}

TEST_F(TrophyMgrTest, NewTrophiesAreShownByPriorityWithStageAndMedalRules) {
    struct Row {
        const char* mWhat;
        // Categories are given as raw numbers, and each trophy's id is its input position, so
        // mOrder reads as the ids left after sorting.
        std::vector<std::pair<int, int>> mTrophies; // category, priority, in catalogue order
        std::vector<int> mOrder;                    // positions in the input
    };
    const Row rows[] = {
        {"five stars before expert", {{4, 20}, {3, 10}, {4, 20}}, {0, 2, 1}},
        {"by priority, ties in catalogue order", {{19, 0}, {21, 100}, {1, 30}, {20, 0}}, {1, 2, 0, 3}},
        {"an expert trophy before any five-star one stays", {{3, 30}, {4, 20}, {3, 10}}, {0, 1, 2}},
        {"an expert trophy after a five-star one of equal priority moves back",
         {{4, 10}, {3, 10}, {19, 10}},
         {0, 2, 1}},
        {"one of each all-around kind leads", {{5, 0}, {5, 0}, {6, 0}, {7, 0}, {6, 0}, {19, 0}}, {0, 2, 3, 5, 1, 4}},
    };
    Build();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mWhat);
        std::vector<SmartPtr<TrophyInfo>> input;
        // The list is emptied so each row sorts only its own trophies.
        Trophies()->mNewTrophies.clear();
        for (const auto& [category, priority] : row.mTrophies) {
            SmartPtr<TrophyInfo> trophy(new TrophyInfo());
            trophy->mId = static_cast<int>(input.size());
            trophy->mCategory = TrophyCat(category);
            trophy->mPriority = priority;
            input.push_back(trophy);
            Trophies()->mNewTrophies.push_back(trophy);
        }
        Trophies()->SortNewTrophies();
        std::vector<int> order;
        for (const SmartPtr<TrophyInfo>& trophy : Trophies()->mNewTrophies)
            order.push_back(trophy->mId);
        EXPECT_EQ(order, row.mOrder);
    }
}

// ---- Look-ups ----

TEST_F(TrophyMgrTest, PagesAndLookUps) {
    TrophyMgr* trophies = Trophies();
    // Before any build: an empty list still counts as one page and as all complete, and index 0
    // finds nothing.
    EXPECT_EQ(trophies->GetNumPages(), 1);
    EXPECT_TRUE(trophies->AllComplete());
    EXPECT_EQ(trophies->GetTrophyByIndex(0, false), nullptr);
    for (int i = 0; i < 9; ++i) {
        trophies->mTrophies.push_back(SmartPtr<TrophyInfo>(new TrophyInfo()));
        trophies->mTrophies.back()->mId = 100 + i;
        trophies->mTrophies.back()->mCompleted = true;
        // Eight trophies fit on a page, so the ninth makes two.
        EXPECT_EQ(trophies->GetNumPages(), i < 8 ? 1 : 2) << i + 1;
    }
    EXPECT_TRUE(trophies->AllComplete());
    EXPECT_EQ(trophies->GetNumTrophiesCompleted(), 9);
    trophies->mTrophies[4]->mCompleted = false;
    EXPECT_FALSE(trophies->AllComplete());
    EXPECT_EQ(trophies->GetNumTrophiesCompleted(), 8);
    // Indices outside 0 to size - 1 give nullptr.
    EXPECT_EQ(trophies->GetTrophyByIndex(-1, false), nullptr);
    EXPECT_EQ(trophies->GetTrophyByIndex(9, false), nullptr);
    EXPECT_EQ(trophies->GetTrophyByIndex(8, false)->mId, 108);
    // GetTrophyById matches mId, not the position: id 103 sits at position 3, and id 3 exists
    // nowhere.
    EXPECT_EQ(trophies->GetTrophyById(103), trophies->GetTrophyByIndex(3, false));
    EXPECT_EQ(trophies->GetTrophyById(3), nullptr);
}

TEST_F(TrophyMgrTest, TheNextBadgeScoreStepsUpAndDownTheLadder) {
    TrophyMgr* trophies = Trophies();
    // InitRelaxBadges alone builds the ladder, without the trophy catalogue.
    trophies->InitRelaxBadges();
    const struct {
        int mScore;
        int mNext;
        int mBelow;
    } rows[] = {
        {1000, 2500, 500},
        {-1, 0, 0},
        {10000000, 0, 1000000},
        {2000000000, 0, 1000000},
        {0, 500, 0},
        {499, 500, 0},
        {500, 1000, 0},
        {999, 1000, 0},
        {2500, 5000, 1000},
        {9999999, 10000000, 750000},
    };
    // Next is the first threshold above the score; below is the threshold one step under the badge
    // reached, e.g. 2500 reaches 2500, so next 5000 and below 1000; scores under 0 give 0 for
    // both, and at or past the top next is 0.
    for (const auto& row : rows) {
        // -7 shows that the below value is written for every score, even for -1.
        int below = -7;
        EXPECT_EQ(trophies->GetNextRelaxBadgeScore(row.mScore, &below), row.mNext) << row.mScore;
        EXPECT_EQ(below, row.mBelow) << row.mScore;
        // The one-argument form must return the same next score.
        EXPECT_EQ(trophies->GetNextRelaxBadgeScore(row.mScore), row.mNext) << row.mScore;
    }
}

// The application's manager points back at the app and its level parser, and stays empty, with
// both first levels 0, until it is built and checked.
TEST_F(TrophyMgrTest, TheApplicationOwnsOneManagerOnTheNormalList) {
    ASSERT_NE(Trophies(), nullptr);
    EXPECT_EQ(Trophies()->mApp, mApp.get());
    EXPECT_EQ(Trophies()->mLevelParser, mApp->mLevelParser);
    EXPECT_TRUE(Trophies()->mTrophies.empty());
    EXPECT_EQ(Trophies()->mFirstChallengeLevel, 0);
    EXPECT_EQ(Trophies()->mFirstRelaxLevel, 0);
}

} // namespace
