// The map's picture rules: clouds and the sunbeam they dim, separators, pip pictures, the
// billboard's bulbs, balloons and lanterns, and whole frames drawn at several moments.
#include "MapTestSupport.h"

#include "graphics/Graphics.h"

#include <algorithm>

using namespace Tolo;

namespace {

class MapDrawTest : public test::MapFixture {};

TEST(MapDrawRules, CloudsLeanFromPlusToMinusTwoTenthsOverTheirPath) {
    const struct {
        float mOffset;
        float mAngle;
    } cases[] = {{0.0f, 0.2f}, {300.0f, 0.1f}, {600.0f, 0.0f}, {900.0f, -0.1f}, {1200.0f, 0.2f}};
    // Each 300 of path takes a tenth off the lean, so 900 gives -0.1; at 1200 the path starts over
    // and the lean is back at +0.2.
    for (const auto& c : cases)
        EXPECT_NEAR(c.mAngle, GetCloudAngle(0, 0.1f, c.mOffset), 1e-6f) << c.mOffset;
    // The path position moves by speed x 0.5 per tick.
    EXPECT_NEAR(0.1f, GetCloudAngle(3000, 0.2f, 0.0f), 1e-6f);
}

TEST(MapDrawRules, ACloudOverTheSunDimsTheSunbeamByTheCoveredShare) {
    const struct {
        const char* mName;
        float mLeft, mTop, mRight, mBottom;
        int mCover;
    } cases[] = {
        {"covers it all", 650, -10, 760, 80, 255},
        {"left half", 650, -10, 710, 80, 127},
        {"right half", 710, -10, 780, 80, 127},
        {"top half, full width", 690, -20, 730, 30, 127},
        {"ends at 699", 600, 0, 699, 60, 0},
        {"starts at 720", 720, 0, 800, 60, 0},
        {"starts right of 720", 720.5f, 0, 800, 60, 0},
        {"below the sun", 690, 70, 730, 100, 0},
    };
    // The cover is 255 times the share of the sun's box a cloud hides, and these cases put that
    // box between x 700 and 720: a half gives 127, cut down rather than rounded, so the two halves
    // below leave 1.
    for (const auto& c : cases)
        EXPECT_EQ(c.mCover, GetSunCover(c.mLeft, c.mTop, c.mRight, c.mBottom)) << c.mName;
    // Two half covers add up: the beam is all but gone.
    EXPECT_EQ(1, 255 - GetSunCover(650, -10, 710, 80) - GetSunCover(710, -10, 780, 80));
}

// A separator stands on the road halfway between the pip of the level before it and its level's.
TEST(MapDrawRules, SeparatorsSitBeforeEveryThirdLevelInTheirCel) {
    auto level = [](int stage, int inStage) {
        LevelSettings settings;
        settings.mStage = stage;
        settings.mLevelInStage = inStage;
        return settings;
    };
    // Levels 4, 7, 10 and 13 carry one, four to a stage, so the cel is (stage - 1) x 4 + (level -
    // 4) / 3: 5-7 gives 17, 8-13 gives 31, which a strip of 31 cels lacks, and stage 9 would need
    // 32.
    const struct {
        int mStage, mLevel, mCels;
        bool mDrawn;
        int mCel;
    } cases[] = {
        {1, 4, 32, true, 0},  {1, 13, 32, true, 3},   {5, 7, 32, true, 17}, {8, 13, 32, true, 31},
        {8, 13, 31, false, 0}, {1, 1, 32, false, 0}, {9, 4, 32, false, 0},
    };
    // The separator picture is 10 pixels square, a pip 14.
    constexpr int kHalfSeparator = 5;
    constexpr int kHalfPip = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mStage << "-" << c.mLevel << " of " << c.mCels);
        int cel = -1, x = -1, y = -1;
        ASSERT_EQ(c.mDrawn, GetSeparatorPos(level(c.mStage, c.mLevel), c.mCels, cel, x, y));
        if (c.mDrawn) {
            EXPECT_EQ(c.mCel, cel);
            // Zero-based pip of the level: 1-4 is pip 3, so its separator lies between pips 2 and
            // 3.
            const int pip = c.mStage * 15 + c.mLevel - 16;
            // Adding half a pip turns the pips' corners into centres, as half a separator does for
            // its corner below.
            const double midX = (gMapPoints[pip - 1][0] + gMapPoints[pip][0]) / 2.0 + kHalfPip;
            const double midY = (gMapPoints[pip - 1][1] + gMapPoints[pip][1]) / 2.0 + kHalfPip;
            EXPECT_NEAR(midX, x + kHalfSeparator, 1.0);
            EXPECT_NEAR(midY, y + kHalfSeparator, 1.0);
        }
    }
}

TEST(MapDrawRules, BalloonsRiseThenPopAndLanternsSwingBackAndForth) {
    const struct {
        int mT, mCel;
    } balloons[] = {{-1, -1}, {0, 0}, {179, 0}, {180, 1}, {189, 1}, {190, 2}, {199, 2}, {200, -1}};
    // Cel 0 while rising for 180 ticks, then 10 ticks each of the two popping cels, and -1 once
    // gone or not yet started.
    for (const auto& b : balloons)
        EXPECT_EQ(b.mCel, GetBalloonCel(b.mT)) << b.mT;

    std::vector<int> cels;
    for (int t = 0; t < 8; ++t)
        cels.push_back(GetLanternCel(t * 20, 3, 20));
    // Three pictures swing over four steps of 20 ticks, 0 1 2 1, back to the first instead of
    // jumping from the last.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 1, 0, 1, 2, 1}), cels);
    // One picture only: no swing of cels, and no division by zero.
    EXPECT_EQ(0, GetLanternCel(57, 1, 20));
    // 19 ticks with a step of 19 is one step in: the second of two pictures.
    EXPECT_EQ(1, GetLanternCel(19, 2, 19));
}

TEST_F(MapDrawTest, PipsShowPerfectExpertOrPlainAndTheLastLevelIsBig) {
    Player(120);
    mProfile->SetLevelService(4, 5.0f);
    mProfile->SetGotExpert(4);
    mProfile->SetGotExpert(5);
    mProfile->SetLevelService(6, 4.99f);
    mProfile->SetLevelService(119, 5.0f);
    mProfile->SetGotExpert(118);
    Open();
    const auto& points = mScreen->mMapPoints;
    // A rating of 5 or more outranks expert (level 4 has both), while 4.99 stays plain; the last
    // pip, 119, has big versions of all three.
    EXPECT_EQ(IMAGE_MAP_PIP_PERFECT, mScreen->GetPipImage(points[4]));
    EXPECT_EQ(IMAGE_MAP_PIP_EXPERT, mScreen->GetPipImage(points[5]));
    EXPECT_EQ(IMAGE_MAP_PIP, mScreen->GetPipImage(points[6]));
    EXPECT_EQ(IMAGE_MAP_PIP_EXPERT, mScreen->GetPipImage(points[118]));
    EXPECT_EQ(IMAGE_MAP_PIP_PERFECT_BIG, mScreen->GetPipImage(points[119]));
    mProfile->DebugSetLevelService(119, 0.0f);
    EXPECT_EQ(IMAGE_MAP_PIP_BIG, mScreen->GetPipImage(points[119]));
    mProfile->SetGotExpert(119);
    EXPECT_EQ(IMAGE_MAP_PIP_EXPERT_BIG, mScreen->GetPipImage(points[119]));
}

TEST_F(MapDrawTest, BillboardBulbsChaseAndFlashTogetherAfterTheLastLevel) {
    Player(60);
    Open();
    auto lit = [&](int frame) {
        mScreen->mFrame = frame;
        std::vector<int> bulbs;
        for (int i = 0; i < 38; ++i) {
            if (mScreen->IsBillboardBulbLit(i))
                bulbs.push_back(i);
        }
        return bulbs;
    };
    std::vector<int> even, odd;
    for (int i = 0; i < 38; ++i)
        (i % 2 == 0 ? even : odd).push_back(i);
    EXPECT_EQ(even, lit(0));
    EXPECT_EQ(even, lit(19));
    EXPECT_EQ(odd, lit(20));
    EXPECT_EQ(even, lit(40));
    EXPECT_EQ(even, lit(120)); // no flashing before the end of the story

    // After the last level the bulbs run a 300-frame cycle: 150 frames of all flashing on and off
    // every 25, off first, then the chase. 149 is in the sixth 25, lit; 325 is 25 into the next
    // cycle.
    mProfile->SetCurMaxLevel(120);
    EXPECT_TRUE(lit(0).empty());
    EXPECT_EQ(38u, lit(25).size());
    EXPECT_TRUE(lit(50).empty());
    EXPECT_EQ(38u, lit(149).size());
    EXPECT_EQ(odd, lit(180)); // the chase for the rest of the 300
    EXPECT_EQ(38u, lit(325).size());
}

TEST_F(MapDrawTest, WholeFramesDrawAtEveryStageOfTheStory) {
    for (int level : {0, 3, 60, 120}) {
        SCOPED_TRACE(level);
        Player(level);
        Open();
        MemoryImage picture;
        picture.Create(800, 600);
        Graphics g(&picture);
        // Frames reach the 300 cycle's both halves and past it, so each drawing path runs at each
        // level.
        for (int frame : {0, 180, 300, 455, 900}) {
            mScreen->mFrame = frame;
            mScreen->Draw(&g);
            mScreen->DrawOverlay(&g, 2);
            EXPECT_LE(mScreen->mSunbeamAlpha, 255);
        }
        // The background cache holds the reached pips.
        const MapScreen::MapPoint& first = mScreen->mMapPoints[0];
        // Alpha above zero at the first pip's corner shows the cache was painted there.
        EXPECT_NE(0u, mScreen->mBackgroundImage->GetBits()[first.mY * 800 + first.mX] >> 24);
        // Each level needs a screen of its own from Open: the old one leaves the widget manager
        // before it is deleted.
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

TEST_F(MapDrawTest, PassingCloudsDimTheSunbeamNowAndThen) {
    Player(3);
    Open();
    MemoryImage picture;
    picture.Create(800, 600);
    Graphics g(&picture);
    int dimmest = 255;
    int clearFrames = 0;
    for (int frame = 0; frame < 30000; frame += 25) {
        // The alpha goes back to full before each drawing, so every frame's dimming is measured
        // alone.
        mScreen->mSunbeamAlpha = 255;
        mScreen->DrawClouds(&g);
        dimmest = std::min(dimmest, mScreen->mSunbeamAlpha);
        clearFrames += mScreen->mSunbeamAlpha == 255;
        // The frame moves after the drawing, so the first clouds are drawn at the frame Open left.
        mScreen->mFrame = frame;
    }
    EXPECT_LT(dimmest, 255);
    EXPECT_GT(clearFrames, 0);
}

TEST_F(MapDrawTest, TheAppearingBuildingIsDrawnOnlyInTheOverlay) {
    Player(45);
    Open();
    // The middle of the city's picture.
    TPoint<int> city;
    ASSERT_NE(nullptr, mScreen->GetBuildingPicture(3, &city));
    const size_t spot = static_cast<size_t>(city.mY + 76) * 800 + city.mX + 67;
    auto render = [&](bool overlay) {
        MemoryImage picture;
        picture.Create(800, 600);
        Graphics g(&picture);
        mScreen->Draw(&g);
        if (overlay)
            mScreen->DrawOverlay(&g, 2);
        return picture.GetBits()[spot];
    };
    const uint32_t standing = render(false);
    mScreen->DoAppear(4);
    // With a countdown running the city waits to appear: Draw leaves the spot other than it was,
    // and DrawOverlay changes it again.
    mScreen->mAppearCountdown = 25;
    const uint32_t waiting = render(false);
    EXPECT_NE(standing, waiting);
    EXPECT_NE(waiting, render(true));
}

} // namespace
