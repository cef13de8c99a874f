// A filling machine's look: the body's speed look, the fill indicator and bar, foregrounds
// drawn by partners, the fries basket and falling pieces, and the timing of the fill
// pictures (cups full early, fizz and splat fading, late milk surfaces).
#include "KitchenDrawSupport.h"
#include "game/items/ItemType.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/FillTiming.h"
#include "game/kitchen/FillingStation.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <set>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// An item that remembers the look it was drawn with.
class LookItem : public Item {
public:
    explicit LookItem(ItemType type) : Item(type) {}
    void Draw(Graphics*) override { mLooks.push_back(mDisplayType); }
    std::vector<ItemType> mLooks;
};

SmartPtr<ImageInfo> Picture(MemoryImage* image, int x, int y, int cels) {
    return SmartPtr<ImageInfo>(new ImageInfo(image, x, y, cels, ImageInfo::kNoLoop, ImageInfo::kNoLoop, false));
}

// A machine holding an item that fills for T ticks and has done p of them.
void StartFill(FillingStation& machine, ItemType type, int p, int T) {
    machine.mHeldItem = SmartPtr<Item>(new LookItem(type));
    machine.mCurFillInfo = machine.AddType(type, type);
    machine.mFillCount = p;
    machine.mFillTime = T;
}

class FillDrawTest : public ::testing::Test {
protected:
    void TearDown() override { gLevelTime = 0; }
};

} // namespace

TEST_F(FillDrawTest, TheSpeedyBodyShowsItsFastCelAndFadesBackAtTheEndOfItsBlink) {
    auto three = Strip(20, 10, {kRed, kGreen, kBlue});
    auto two = Strip(20, 10, {kRed, kGreen});
    const struct {
        MemoryImage* mImage;
        bool mSpeedy;
        int mSpawnDelay;
        int mBlink;
        int mRed, mGreen, mBlue;
    } cases[] = {
        {three.get(), true, 0, 0, 0, 0, 255},  {three.get(), true, 0, 25, 0, 0, 255},
        {three.get(), true, 0, 45, 0, 255, 0}, {three.get(), true, 0, 10, 128, 127, 0}, // cel 1 at alpha 127
        {two.get(), true, 0, 0, 0, 255, 0},    {three.get(), true, 5, 0, 255, 0, 0},    // not shown yet
        {three.get(), false, 0, 0, 255, 0, 0},
    };
    for (const auto& c : cases) {
        FillingStation machine;
        machine.mPlatformImage = Picture(c.mImage, 100, 100, c.mImage->mCelRows);
        machine.mSpeedy = c.mSpeedy;
        machine.mSpeedySpawnDelay = c.mSpawnDelay;
        machine.mSpeedyBlink = c.mBlink;
        Canvas canvas;
        machine.Draw(canvas.g());
        const std::string what = std::to_string(c.mImage->mCelRows) + " cels, blink " + std::to_string(c.mBlink);
        EXPECT_NEAR(canvas.Red(105, 105), c.mRed, 2) << what;
        EXPECT_NEAR(canvas.Green(105, 105), c.mGreen, 2) << what;
        EXPECT_NEAR(canvas.Blue(105, 105), c.mBlue, 2) << what;
    }
}

TEST_F(FillDrawTest, TheIndicatorCountsInThirdsAndIsHiddenWhileSpeedy) {
    auto lights = Strip(10, 10, {kRed, kGreen, kBlue, kWhite});
    const struct {
        int mP, mT;
        bool mSpeedy;
        std::uint32_t mShown; // kClear: nothing
    } cases[] = {
        {0, 100, false, kRed},     {33, 100, false, kRed},  {34, 100, false, kGreen}, {99, 100, false, kBlue},
        {100, 100, false, kWhite}, {99, 100, true, kClear}, {5, 0, false, kWhite}, // a fill time of 0 counts as done
        {0, -3, false, kWhite},
    };
    for (const auto& c : cases) {
        FillingStation machine;
        machine.SetMachineType(static_cast<MachineType>(25));
        machine.mPlatformLightImage = Picture(lights.get(), 200, 100, 4);
        StartFill(machine, BottomBun, c.mP, c.mT);
        machine.mSpeedy = c.mSpeedy;
        Canvas canvas;
        machine.Draw(canvas.g());
        EXPECT_EQ(canvas.Is(205, 105, c.mShown), true) << c.mP << "/" << c.mT << (c.mSpeedy ? " speedy" : "");
    }
}

TEST_F(FillDrawTest, WithoutAnIndicatorPictureAGreenBarShowsTheFill) {
    const struct {
        int mP, mT;
        int mGreen;
    } cases[] = {{50, 100, 25}, {0, 100, 0}, {99, 100, 49}, {1, 3, 16}};
    for (const auto& c : cases) {
        FillingStation machine;
        machine.SetMachineType(static_cast<MachineType>(25));
        machine.mX = 300;
        machine.mY = 200;
        StartFill(machine, BottomBun, c.mP, c.mT);
        Canvas canvas;
        machine.Draw(canvas.g());
        int green = 0;
        for (int x = 270; x < 330; x++)
            green += canvas.Is(x, 215, kGreen) ? 1 : 0;
        // The outline's left edge covers the bar's first column.
        EXPECT_EQ(green, std::max(0, c.mGreen - 1)) << c.mP << "/" << c.mT;
        EXPECT_FALSE(canvas.Is(275 + c.mGreen, 215, kGreen));
        // The outline is a rectangle 50 across, its far edge on the column after.
        EXPECT_TRUE(canvas.Is(325, 210, kBlack));
        EXPECT_FALSE(canvas.Is(326, 210, kBlack));
        EXPECT_FALSE(canvas.Is(274, 210, kBlack));
    }
}

TEST_F(FillDrawTest, AForegroundTakenOverByAnotherMachineIsDrawnOnlyByIt) {
    auto front = Solid(10, 10, kRed);
    auto body = Solid(10, 10, kBlue);
    FillingStation owner, taker, third, fourth;
    owner.mForegroundImages.push_back(Picture(front.get(), 400, 400, 1));
    taker.mPlatformImage = Picture(body.get(), 100, 100, 1);
    taker.SetDrawForeground(&owner);

    Canvas byOwner;
    owner.Draw(byOwner.g());
    EXPECT_FALSE(byOwner.Is(405, 405, kRed));
    Canvas byTaker;
    taker.Draw(byTaker.g());
    EXPECT_TRUE(byTaker.Is(405, 405, kRed));

    // In the taker's hidden blink phase its body goes, the foreground it draws stays.
    taker.mNewMachineBlink = true;
    gLevelTime = 0;
    Canvas hidden;
    taker.Draw(hidden.g());
    EXPECT_TRUE(hidden.Is(405, 405, kRed));
    EXPECT_FALSE(hidden.Is(105, 105, kBlue));
    gLevelTime = 20; // the lit phase
    Canvas lit;
    taker.Draw(lit.g());
    EXPECT_TRUE(lit.Is(105, 105, kBlue));

    // A third partner takes the second one's place.
    taker.SetDrawForeground(&third);
    taker.SetDrawForeground(&fourth);
    ASSERT_EQ(taker.mDrawForegroundStations.size(), 2u);
    EXPECT_EQ(taker.mDrawForegroundStations[0], &owner);
    EXPECT_EQ(taker.mDrawForegroundStations[1], &fourth);
}

TEST_F(FillDrawTest, FriesMachinesFillTheirBasketsAndDropPiecesNearTheEnd) {
    const struct {
        int mType;
        size_t mPieces;
        float mFirstX, mFirstY;
        int mDropX;
    } machines[] = {{13, 12, 295, -7, 270}, {14, 6, 226, 1, 220}, {15, 7, 317, 4, 325}};
    for (const auto& m : machines) {
        FillingStation machine;
        machine.SetMachineType(static_cast<MachineType>(m.mType));
        ASSERT_EQ(machine.mSideInfo.size(), m.mPieces) << m.mType;
        EXPECT_FLOAT_EQ(machine.mSideInfo[0].mX, m.mFirstX);
        EXPECT_FLOAT_EQ(machine.mSideInfo[0].mY, m.mFirstY);

        StartFill(machine, SmallFries, 0, 200);
        std::set<int> addedAt;
        for (int p = 0; p < 260; p++) {
            machine.mFillCount = p;
            machine.UpdateSideInfo();
            if (!machine.mFallInfo.empty() && machine.mFallInfo.front().mAge == 0) {
                addedAt.insert(p);
                EXPECT_GE(machine.mFallInfo.front().mX, m.mDropX);
                EXPECT_LE(machine.mFallInfo.front().mX, m.mDropX + 9);
            }
            for (const FillingStation::SideInfo& piece : machine.mFallInfo)
                EXPECT_LT(piece.mY, 80.0f);
        }
        ASSERT_FALSE(addedAt.empty());
        EXPECT_GE(*addedAt.begin(), 150) << m.mType;
        EXPECT_LT(*addedAt.rbegin(), 190) << m.mType;
        EXPECT_TRUE(machine.mFallInfo.empty()) << m.mType; // all fell out by the end
    }
}

TEST_F(FillDrawTest, ATopBunLooksLikeABottomBunOnlyWhileItsCondimentGoesOn) {
    FillingStation machine;
    machine.SetMachineType(static_cast<MachineType>(25));
    StartFill(machine, TopBun, 40, 100);
    auto* bun = static_cast<LookItem*>(machine.mHeldItem.get());
    Canvas filling;
    machine.Draw(filling.g());
    machine.mFillCount = 100;
    Canvas done;
    machine.Draw(done.g());
    EXPECT_EQ(bun->mLooks, (std::vector<ItemType>{BottomBun, TopBun}));
    EXPECT_EQ(bun->mDisplayType, TopBun);
}

TEST_F(FillDrawTest, FillPicturesFollowTheirTimingRules) {
    // The fries oil: full for short fills, else rising over 25 ticks and falling before the last 40.
    EXPECT_FLOAT_EQ(SideOilFraction(0, 90), 1.0f);
    EXPECT_FLOAT_EQ(SideOilFraction(89, 90), 1.0f);
    EXPECT_FLOAT_EQ(SideOilFraction(10, 200), 0.4f);
    EXPECT_FLOAT_EQ(SideOilFraction(100, 200), 1.0f);
    EXPECT_FLOAT_EQ(SideOilFraction(150, 200), 0.4f);
    EXPECT_LE(SideOilFraction(170, 200), 0.0f);

    // A soda is full 40 ticks early and its fizz fades over them; short fills do neither.
    EXPECT_EQ(SodaLevel(60, 100, 50), 50);
    EXPECT_EQ(SodaLevel(30, 100, 50), 25);
    EXPECT_EQ(SodaLevel(20, 40, 50), 25);
    EXPECT_EQ(FizzAlpha(60, 100), 255);
    EXPECT_EQ(FizzAlpha(80, 100), 127);
    EXPECT_EQ(FizzAlpha(100, 100), 0);
    EXPECT_EQ(FizzAlpha(39, 40), 255);
    EXPECT_EQ(SodaLevel(5, 0, 50), 50);

    // A condiment's splat builds from tick 15 and fades over the 20 ticks after the stream.
    const struct {
        int mP, mT;
        bool mEarly;
        int mCel, mAlpha;
    } splats[] = {
        {14, 100, true, -1, 255}, {15, 100, true, 0, 255}, {79, 100, true, 3, 255},  {80, 100, true, 3, 255},
        {90, 100, true, 3, 127},  {100, 100, true, 3, 0},  {90, 100, false, 3, 255},
    };
    for (const auto& s : splats) {
        int cel = 0;
        int alpha = 0;
        SplatFrame(s.mP, s.mT, s.mEarly, 4, &cel, &alpha);
        EXPECT_EQ(cel, s.mCel) << s.mP;
        EXPECT_EQ(alpha, s.mAlpha) << s.mP;
    }

    // Milk shows late in bowls (from the start of short fills), early in glasses.
    EXPECT_EQ(LiquidSurfaceStart(100, Vessel_Bowl), 80);
    EXPECT_EQ(LiquidSurfaceStart(100, Vessel_CerealBowl), 70);
    EXPECT_EQ(LiquidSurfaceStart(40, Vessel_Bowl), 0);
    EXPECT_EQ(LiquidSurfaceStart(100, Vessel_Glass), 15);

    // Cel build-up: the cel below opaque, the next one fading in.
    int below = 0, top = 0, alpha = 0;
    CelBuildUp(62, 100, 4, &below, &top, &alpha);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(top, 2);
    EXPECT_EQ(alpha, 122);
    CelBuildUp(10, 100, 4, &below, &top, &alpha);
    EXPECT_EQ(below, -1);
    EXPECT_EQ(top, 0);
    CelBuildUp(5, 0, 4, &below, &top, &alpha);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(alpha, 255);

    // The indicator and the bar never divide by a fill time below 1.
    EXPECT_EQ(FillIndicatorCel(99, 100), 2);
    EXPECT_EQ(FillIndicatorCel(7, 0), 3);
    EXPECT_EQ(FillBarWidth(7, 0), 50);
    EXPECT_EQ(FillBarWidth(7, -5), 50);
}
