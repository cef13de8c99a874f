#include "game/items/RobotItem.h"
#include "game/items/SamplerItem.h"

#include "ItemFixture.h"
#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"
#include "game/kitchen/Board.h"
#include "graphics/Graphics.h"
#include "ui/dialogs/DialogSkin.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

constexpr int kRobotCels = 36;
constexpr int kRobotCelWidth = 30;
constexpr int kRobotCelHeight = 20;
constexpr int kPlateWidth = 60;
constexpr int kPlateHeight = 30;

std::vector<Particle*> Particles(ParticleMgr& mgr) {
    std::vector<Particle*> all;
    for (const SmartPtr<Particle>& particle : mgr.mParticles)
        all.push_back(particle.get());
    return all;
}

std::string RectText(const TRect<int>& r) {
    return std::to_string(r.mX) + "," + std::to_string(r.mY) + " " + std::to_string(r.mWidth) + "x" +
           std::to_string(r.mHeight);
}

// The robot's strips have 36 cels of 30 x 20, the first row of the first cel faint; the
// tray's plate is a 60 x 30 block. The tray's record has its origin at (30, 12).
class SpecialItemsTest : public ItemFixture {
protected:
    void SetUp() override {
        mExtraImages = {IMAGE_FRITTOBOT_ROTATE_ID, IMAGE_FRITTOBOTBLAST_ROTATE_ID, IMAGE_SNACKTRAY_PLATE_ID};
        ItemFixture::SetUp();
        for (int id : {IMAGE_FRITTOBOT_ROTATE_ID, IMAGE_FRITTOBOTBLAST_ROTATE_ID}) {
            auto strip = MakeBlock(kRobotCelWidth, kRobotCelHeight * kRobotCels);
            strip->mCelRows = kRobotCels;
            ReplaceImageById(mManager, id, strip.release());
        }
        ReplaceImageById(mManager, IMAGE_SNACKTRAY_PLATE_ID, MakeBlock(kPlateWidth, kPlateHeight).release());
        DialogSkin::mDefSkin = new DialogSkin(); // a board's menu button is a skin button
    }
    void TearDown() override {
        DialogSkin::mDefSkin = nullptr;
        ItemFixture::TearDown();
    }
};

TEST_F(SpecialItemsTest, TheRobotFacesItsAngleOnTheStrip) {
    struct Case {
        float mAngle;
        int mRows;
        int mCel;
    };
    const Case cases[] = {
        {0.0f, 36, 6},   // 60 degrees
        {1.0f, 36, 11},  // 117 degrees
        {-2.0f, 36, 30}, // -54 degrees, turned to 306
        {0.0f, 12, 2},
        {5.235f, 36, 35}, // 359.9 degrees truncates to 359: the last cel before a full turn
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.mAngle) + " on " + std::to_string(test.mRows) + " rows");
        IMAGE_FRITTOBOT_ROTATE->mCelRows = test.mRows;
        RobotItem robot;
        robot.SetRotationAng(test.mAngle);
        EXPECT_EQ(test.mCel, robot.mRotationCel);
    }
    IMAGE_FRITTOBOT_ROTATE->mCelRows = kRobotCels;
}

TEST_F(SpecialItemsTest, TheRobotIsOneCelAroundItsFixedOriginAndIsHitAnywhereOnTheScreen) {
    RobotItem robot;
    EXPECT_EQ(ItemType_Robot, robot.mType);
    EXPECT_FALSE(robot.mActive);
    EXPECT_FALSE(robot.mServing);
    EXPECT_FALSE(robot.IsStandardDropable());
    EXPECT_EQ(TPoint<int>(28, 56), robot.GetOrig());

    // Placed low on the screen: its top edge, 444, lies far below one cel height.
    robot.SetPos(100.0f, 500.0f);
    EXPECT_EQ("67,434 40x40", RectText(robot.GetBoundingRect()));
    Item::mBoundingRectExact = true;
    EXPECT_EQ("72,444 30x20", RectText(robot.GetBoundingRect()));
    Item::mBoundingRectExact = false;

    struct Case {
        int mDX, mDY; // from the top-left corner (72, 444)
        bool mHit;
    };
    const Case cases[] = {
        {5, 5, true},
        {0, 1, true},
        {29, 19, true},   // the first cel's last pixel
        {0, 0, false},    // the faint first row
        {5, 20, false},   // the second cel is not the robot's shape
        {5, -1, false},   // above the picture
        {30, 5, false},   // right of the picture
        {-1, 5, false},
    };
    robot.SetRotationAng(1.0f); // the shape is the first cel's whatever the direction
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.mDX) + "," + std::to_string(test.mDY));
        EXPECT_EQ(test.mHit, robot.CheckPixelCollision(72 + test.mDX, 444 + test.mDY));
    }

    ASSERT_TRUE(robot.CreateOutline());
    EXPECT_EQ(kRobotCelWidth + 8, robot.mOutlineImage->mWidth);
    EXPECT_EQ(kRobotCelHeight + 8, robot.mOutlineImage->mHeight);
}

// The robot is drawn over its flame: cel n of a strip whose cel n is grey n.
TEST_F(SpecialItemsTest, TheRobotDrawsItsDirectionsCelAtItsCorner) {
    ReplaceImageById(mManager, IMAGE_FRITTOBOT_ROTATE_ID,
                     MakeGreyStrip(kRobotCels, kRobotCelWidth, kRobotCelHeight).release());
    RobotItem robot;
    robot.SetPos(50.0f, 80.0f); // corner (22, 24)
    robot.SetRotationAng(1.0f);
    auto canvas = MakeFilled(120, 120, kMarker);
    {
        Graphics g(canvas.get());
        robot.Draw(&g);
    }
    EXPECT_EQ(11, CelAt(*canvas, 22, 24));
    EXPECT_EQ(11, CelAt(*canvas, 51, 43));
    EXPECT_EQ(-1, CelAt(*canvas, 21, 24));
    EXPECT_EQ(-1, CelAt(*canvas, 22, 23));
    // The flame hangs 50 below and 3 right of the corner.
    EXPECT_NE(kMarker, PixelAt(*canvas, 26, 74));
    EXPECT_EQ(kMarker, PixelAt(*canvas, 24, 74));
}

TEST_F(SpecialItemsTest, CopiesOfTheRobotAndTheTrayArePlainItems) {
    RobotItem robot;
    robot.SetPos(5.0f, 6.0f);
    robot.mActive = true;
    SamplerItem tray(nullptr);
    tray.IncNumItems(4);
    for (Item* special : {static_cast<Item*>(&robot), static_cast<Item*>(&tray)}) {
        std::unique_ptr<Item> copy(special->Duplicate());
        EXPECT_EQ(special->mType, copy->mType);
        EXPECT_EQ(nullptr, dynamic_cast<RobotItem*>(copy.get()));
        EXPECT_EQ(nullptr, dynamic_cast<SamplerItem*>(copy.get()));
        EXPECT_FLOAT_EQ(special->mX, copy->mX);
        EXPECT_TRUE(copy->IsStandardDropable());
    }
}

TEST_F(SpecialItemsTest, TheTrayHoldsAtMostEightAndGivesThemOneByOne) {
    SamplerItem tray(nullptr);
    EXPECT_EQ(ItemType_Sampler, tray.mType);
    EXPECT_EQ(Treat, tray.mCurType);
    EXPECT_TRUE(tray.mMultiPickup);
    EXPECT_FALSE(tray.IsStandardDropable());

    EXPECT_FALSE(tray.DecNumItems());
    tray.IncNumItems(6);
    ASSERT_TRUE(tray.CreateOutline());
    tray.IncNumItems(5);
    EXPECT_EQ(8, tray.mNumItems);
    EXPECT_EQ(nullptr, tray.mOutlineImage);

    ASSERT_TRUE(tray.CreateOutline());
    EXPECT_TRUE(tray.DecNumItems());
    EXPECT_EQ(7, tray.mNumItems);
    EXPECT_EQ(nullptr, tray.mOutlineImage);

    SamplerItem empty(nullptr);
    ASSERT_TRUE(empty.CreateOutline());
    EXPECT_FALSE(empty.DecNumItems());
    EXPECT_NE(nullptr, empty.mOutlineImage); // a refused take changes nothing

    tray.SetFillPercent(2.5f); // unbounded: nothing uses it
    EXPECT_EQ(10, tray.mNumItems);
}

TEST_F(SpecialItemsTest, TreatsFlyTwentyTicksIntoTheTrayAndLandWithASparkle) {
    SamplerItem tray(nullptr); // no board: no particles, the treats still fly and land
    tray.SetPos(100.0f, 100.0f); // corner (70, 88): the fly ends at (112, 97)
    tray.DoTreatFly(ToloVector2(12.0f, 17.0f), 3);
    const ToloVector2 start = tray.GetTreatFlyPos(20);
    const ToloVector2 middle = tray.GetTreatFlyPos(10);
    const ToloVector2 end = tray.GetTreatFlyPos(0);
    EXPECT_FLOAT_EQ(12.0f, start.x);
    EXPECT_FLOAT_EQ(17.0f, start.y);
    EXPECT_FLOAT_EQ(62.0f, middle.x);
    EXPECT_FLOAT_EQ(57.0f, middle.y);
    EXPECT_FLOAT_EQ(112.0f, end.x);
    EXPECT_FLOAT_EQ(97.0f, end.y);

    for (int t = 0; t < 19; ++t)
        tray.Update();
    EXPECT_EQ(0, tray.mNumItems);
    EXPECT_EQ(0, tray.mSparkle);
    tray.Update();
    EXPECT_EQ(3, tray.mNumItems);
    EXPECT_EQ(SamplerItem::kSparkleTicks, tray.mSparkle);
    EXPECT_EQ(3, tray.mLastAdded);
    EXPECT_EQ(0, tray.mFlyTime);
    EXPECT_EQ(0, tray.mAge); // the tray neither ages nor counts power-ups down
}

TEST_F(SpecialItemsTest, ANewFlyLandsTheRunningOneFirstAndAFullTrayTakesNoMore) {
    struct Case {
        const char* mName;
        int mBefore;
        int mFirst;
        int mSecond;
        int mItemsAfterSecondStarts;
        int mFlyTimeAfter;
        int mItemsAfterLanding;
        int mLastAdded;
    };
    const Case cases[] = {
        {"room for both", 1, 2, 3, 3, 20, 6, 3},
        {"the second is cut at eight", 2, 3, 5, 5, 20, 8, 3},
        // The first fly fills the tray: the second's treats are not added and no fly runs.
        {"the first fills the tray", 4, 6, 2, 8, 0, 8, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        SamplerItem tray(nullptr);
        tray.IncNumItems(test.mBefore);
        tray.DoTreatFly(ToloVector2(0.0f, 0.0f), test.mFirst);
        tray.Update();
        tray.DoTreatFly(ToloVector2(0.0f, 0.0f), test.mSecond);
        EXPECT_EQ(test.mItemsAfterSecondStarts, tray.mNumItems);
        EXPECT_EQ(0, tray.mSparkle); // landed at once: no sparkle
        EXPECT_EQ(test.mFlyTimeAfter, tray.mFlyTime);
        for (int t = 0; t < 20; ++t)
            tray.Update();
        EXPECT_EQ(test.mItemsAfterLanding, tray.mNumItems);
        EXPECT_EQ(test.mLastAdded, tray.mLastAdded);
    }
}

TEST_F(SpecialItemsTest, TheTrayIsAlwaysWidenedAndHitOnlyOnItsPlate) {
    SamplerItem tray(nullptr);
    tray.SetPos(100.0f, 100.0f); // corner (70, 88), plate 60 x 30 and 5 above it
    EXPECT_EQ("70,81 60x40", RectText(tray.GetBoundingRect()));
    Item::mBoundingRectExact = true;
    EXPECT_EQ("70,81 60x40", RectText(tray.GetBoundingRect()));
    Item::mBoundingRectExact = false;
    tray.AddPowerup(Powerup_Cookie, 10);
    EXPECT_EQ("70,81 60x70", RectText(tray.GetBoundingRectExact()));

    EXPECT_FALSE(tray.CheckPixelCollision(70, 88)); // the plate's faint first row
    EXPECT_TRUE(tray.CheckPixelCollision(70, 89));
    EXPECT_TRUE(tray.CheckPixelCollision(129, 117));
    EXPECT_FALSE(tray.CheckPixelCollision(130, 100));
    EXPECT_FALSE(tray.CheckPixelCollision(100, 85)); // inside the bounds, above the plate
}

// Where the treats lie: a one-pixel treat picture drawn at (corner + offset - treat origin);
// Treat's origin is (2, 1) and the tray's corner (70, 88).
TEST_F(SpecialItemsTest, TreatsLieInTwoDiagonalRowsAndBlinkAfterLanding) {
    ReplaceImageById(mManager, gItemImageIds[Treat], MakeFilled(1, 1, 0xFF00FF00u).release());
    struct Case {
        int mTreats;
        int mSparkle;
        std::set<std::pair<int, int>> mOffsets;
    };
    const Case cases[] = {
        {3, 0, {{40, 5}, {24, 13}, {70, 9}}},
        {4, 0, {{40, 5}, {24, 13}, {70, 9}, {54, 17}}},
        {6, 0, {{40, 5}, {34, 8}, {28, 11}, {22, 14}, {70, 9}, {64, 12}}},
        {3, 120, {{40, 5}, {24, 13}, {70, 9}}},
        {3, 139, {}}, // the treats blink in 10-tick spans after a fly lands
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.mTreats) + " treats, sparkle " + std::to_string(test.mSparkle));
        SamplerItem tray(nullptr);
        tray.SetPos(100.0f, 100.0f);
        tray.mDrawTray = false;
        tray.IncNumItems(test.mTreats);
        tray.mSparkle = test.mSparkle;
        auto canvas = MakeFilled(200, 200, kMarker);
        {
            Graphics g(canvas.get());
            tray.Draw(&g);
        }
        std::set<std::pair<int, int>> seen;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (PixelAt(*canvas, x, y) != kMarker)
                    seen.insert({x - 70 + 2, y - 88 + 1});
        EXPECT_EQ(test.mOffsets, seen);
    }
}

// On a board the fly shows a trail of sparkles to the tray, and after landing the tray sheds
// a sparkle on every second tick while its sparkle count falls from 139 to 101.
TEST_F(SpecialItemsTest, OnABoardTheFlyLeavesATrailAndTheLandingSheds19Sparkles) {
    for (bool powered : {false, true}) {
        SCOPED_TRACE(powered ? "with a power-up" : "without power-ups");
        Board board(nullptr);
        ParticleMgr& mgr = *board.mParticleMgr;
        SamplerItem tray(&board);
        tray.SetPos(100.0f, 100.0f); // corner (70, 88); exact bounds 70,81 60x40, 30 taller while powered
        if (powered)
            tray.AddPowerup(Powerup_Cookie, 1000);
        tray.DoTreatFly(ToloVector2(12.0f, 17.0f), 3); // to (112, 97)

        // One trail: (100, 80) long 128.06, so 25 sparkles 1/25 of the way apart.
        const std::vector<Particle*> trail = Particles(mgr);
        ASSERT_EQ(25u, trail.size());
        for (size_t i = 0; i < trail.size(); ++i) {
            SCOPED_TRACE("trail sparkle " + std::to_string(i));
            EXPECT_EQ(PARTICLE_SPARKLE, trail[i]->mType);
            EXPECT_EQ(0xFF8888, trail[i]->mColor);
            EXPECT_EQ(20, trail[i]->mLife);
            EXPECT_NEAR(12.0f + 4.0f * static_cast<float>(i), trail[i]->mX, 1e-3);
            EXPECT_NEAR(17.0f + 3.2f * static_cast<float>(i), trail[i]->mY, 1e-3);
        }
        EXPECT_EQ(0, trail[1]->mAge);
        EXPECT_EQ(-1, trail[2]->mAge);
        EXPECT_EQ(-19, trail[24]->mAge);

        for (int t = 0; t < SamplerItem::kFlyTicks; ++t)
            tray.Update();
        ASSERT_EQ(SamplerItem::kSparkleTicks, tray.mSparkle);
        EXPECT_EQ(25u, mgr.mParticles.size()); // landing itself adds nothing

        const struct {
            int mUpdates; // after landing
            int mSparkle;
            size_t mShed;
        } timeline[] = {{1, 138, 1}, {2, 137, 1}, {3, 136, 2}, {37, 102, 19}, {38, 101, 19}, {39, 100, 19},
                        {139, 0, 19}, {150, 0, 19}};
        int done = 0;
        for (const auto& step : timeline) {
            SCOPED_TRACE("update " + std::to_string(step.mUpdates) + " after landing");
            for (; done < step.mUpdates; ++done)
                tray.Update();
            EXPECT_EQ(step.mSparkle, tray.mSparkle);
            EXPECT_EQ(25u + step.mShed, mgr.mParticles.size());
        }
        const std::vector<Particle*> all = Particles(mgr);
        for (size_t i = 25; i < all.size(); ++i) {
            SCOPED_TRACE("shed sparkle " + std::to_string(i - 25));
            const Particle& p = *all[i];
            EXPECT_EQ(PARTICLE_SPARKLE, p.mType);
            EXPECT_EQ(0xFF8888, p.mColor);
            EXPECT_EQ(50, p.mLife);
            EXPECT_EQ(0, p.mAge);
            EXPECT_GE(p.mX, 70.0f);
            EXPECT_LT(p.mX, 130.0f);
            EXPECT_EQ(p.mX, static_cast<float>(static_cast<int>(p.mX))); // a whole pixel along the bottom
            EXPECT_EQ(powered ? 151.0f : 121.0f, p.mY);
            EXPECT_EQ(0.0f, p.mVelX);
            EXPECT_GE(p.mVelY, 0.2f);
            EXPECT_LT(p.mVelY, 0.4f);
        }
    }
}

} // namespace
