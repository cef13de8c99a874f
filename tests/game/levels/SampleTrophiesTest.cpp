// The generated string table builds the whole trophy catalogue, every counting trophy with a
// threshold of its own, the names and items the trophies need found.
#include "TrophyTestSupport.h"

#include <set>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class SampleTrophiesTest : public TrophyFixture {};

TEST_F(SampleTrophiesTest, TheGeneratedStringsBuildTheCatalogue) {
    StrSetDefines("mac"); // as the game reads its table
    ASSERT_TRUE(StrLoadData(std::string(TOLO_CONTENT_DIR) + "/properties/strings.xml"));
    TrophyMgr* trophies = Trophies();
    ASSERT_TRUE(trophies->InitTrophies()) << trophies->mError;
    ASSERT_EQ(trophies->mTrophies.size(), 120u);
    const std::set<TrophyCat> counting = {TROPHY_CUSTOMER_SERVICE, TROPHY_ITEMS_SERVED, TROPHY_PERFECT_LEVELS,
                                          TROPHY_TOTAL_CUSTOMERS, TROPHY_STORY_MONEY};
    std::set<std::string> titles;
    for (const SmartPtr<TrophyInfo>& trophy : trophies->mTrophies) {
        SCOPED_TRACE(trophy->mId);
        if (counting.count(trophy->mCategory) != 0) {
            EXPECT_GT(trophy->mCount, 0);
        }
        EXPECT_FALSE(trophy->mTitle.empty());
        EXPECT_FALSE(trophy->mDesc.empty());
        // Worded: no slot's "[id]" and no placeholder left unfilled.
        EXPECT_NE(trophy->mTitle.front(), '[');
        EXPECT_EQ(trophy->mDesc.find("%s"), std::string::npos);
        titles.insert(trophy->mTitle);
        if (trophy->mCategory == TROPHY_CUSTOMER_SERVICE) {
            EXPECT_FALSE(trophy->mCustomerNamePlural.empty());
        }
    }
    EXPECT_EQ(titles.size(), 120u);
    // The Challenge medals keep the group's: silver, then gold.
    EXPECT_EQ(trophies->mTrophies[80]->mCount, 1);
    EXPECT_EQ(trophies->mTrophies[88]->mCount, 2);
}

} // namespace
