// The map's pips: one per Adventure level of the list, centred on the table's top-left
// corners, the final one re-centred for the big pip.
#include "MapTestSupport.h"

using namespace Tolo;

namespace {

class MapPointsTest : public test::MapFixture {};

// A level list the test fills itself.
class ListParser : public LevelParser {
public:
    using LevelParser::mLevels;
};

TEST_F(MapPointsTest, EveryStoryLevelHasItsPipAtTheTablePlaceCentred) {
    Player(0);
    Open();
    ASSERT_EQ(120u, mScreen->mMapPoints.size());
    // The pip picture is 14 x 14 a cel; the big one 24 x 24.
    const struct {
        int mIndex;
        int mStage, mLevel;
        int mHalf;
    } cases[] = {
        {0, 1, 1, 7},
        {75, 6, 1, 7},
        {14, 1, 15, 7},
        {119, 8, 15, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mIndex);
        EXPECT_EQ(c.mIndex, c.mStage * 15 + c.mLevel - 16);
        const MapScreen::MapPoint& point = mScreen->mMapPoints[c.mIndex];
        ASSERT_NE(nullptr, point.mLevel);
        EXPECT_EQ(c.mStage, point.mLevel->mStage);
        EXPECT_EQ(c.mLevel, point.mLevel->mLevelInStage);
        EXPECT_EQ(c.mIndex, point.mLevel->mIndex);
        EXPECT_EQ(gMapPoints[c.mIndex][0] + c.mHalf, point.mX);
        EXPECT_EQ(gMapPoints[c.mIndex][1] + c.mHalf, point.mY);
    }
}

TEST_F(MapPointsTest, OnlyTheAdventureLevelsAtTheListsStartGetPips) {
    ListParser list;
    auto level = [](int index, int stage, int inStage, int mode) {
        LevelSettings settings;
        settings.mIndex = index;
        settings.mStage = stage;
        settings.mLevelInStage = inStage;
        settings.mMode = mode;
        return settings;
    };
    for (int i = 0; i < 20; ++i)
        list.mLevels.push_back(level(i, 1 + i / 15, 1 + i % 15, 0));
    // Outside the map's 120 places: no pip, but the walk goes on.
    list.mLevels.push_back(level(20, 14, 1, 0));
    // The first level of another mode ends the walk.
    list.mLevels.push_back(level(21, 12, 1, 1));
    list.mLevels.push_back(level(22, 2, 7, 0));
    LevelParser* saved = mApp->mLevelParser;
    mApp->mLevelParser = &list;
    Player(0);
    Open();
    mApp->mLevelParser = saved;

    ASSERT_EQ(20u, mScreen->mMapPoints.size());
    // The last point appended is the one re-centred, whichever level it is.
    const MapScreen::MapPoint& last = mScreen->mMapPoints.back();
    EXPECT_EQ(gMapPoints[19][0] + 12, last.mX);
    EXPECT_EQ(gMapPoints[19][1] + 12, last.mY);
    EXPECT_EQ(gMapPoints[18][0] + 7, mScreen->mMapPoints[18].mX);
}

TEST_F(MapPointsTest, AnEmptyListLeavesNothingSelected) {
    ListParser list;
    LevelParser* saved = mApp->mLevelParser;
    mApp->mLevelParser = &list;
    Player(0);
    Open();
    mApp->mLevelParser = saved;
    EXPECT_TRUE(mScreen->mMapPoints.empty());
    EXPECT_EQ(nullptr, mScreen->mCurMapPoint);
    EXPECT_EQ(-1, mProfile->mPlayLevel);
    EXPECT_FALSE(Dialog()->mTriangleValid);
}

} // namespace
