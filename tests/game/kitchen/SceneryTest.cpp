// The room and its moving scenery: where clouds and boats stand at a level time, the still
// option, which band is drawn live over the cached picture, and a room without a picture.
#include "KitchenDrawSupport.h"
#include "game/app/FloatingText.h"
#include "game/app/FloatingTextMgr.h"
#include "game/app/FrittoProfile.h"
#include "game/items/StringLookups.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/kitchen/FillingStation.h"
#include "game/levels/LevelSettings.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// An item that draws nothing of its own (the item file is not read here).
class QuietItem : public Item {
public:
    explicit QuietItem(ItemType type) : Item(type) {}
    void Draw(Graphics*) override {}
    void DrawFrontMask(Graphics*) override {}
};

class SceneryTest : public PlainSkinTest {
protected:
    void SetUp() override {
        PlainSkinTest::SetUp();
        mBoard = std::make_unique<Board>(nullptr);
        mBoard->mProfile = &mProfile;
    }
    void TearDown() override {
        gCloudImage1 = nullptr;
        gCloudImage2 = nullptr;
        gDinerImage = nullptr;
        gLevelTime = 0;
        mBoard.reset();
        PlainSkinTest::TearDown();
    }

    // The leftmost column of the canvas's row 10 that shows the colour; -1 none.
    static int FirstColumn(Canvas& canvas, std::uint32_t colour, int y = 10) {
        for (int x = 0; x < 800; x++)
            if (canvas.Is(x, y, colour))
                return x;
        return -1;
    }

    FrittoProfile mProfile;
    std::unique_ptr<Board> mBoard;
};

} // namespace

TEST_F(SceneryTest, ACloudWrapsInWholePixelsAroundTheBoardAndItsOwnWidth) {
    auto cloud = Solid(200, 40, kRed);
    // x = 800 - ((trunc(0.1 t) + 720) mod 1000)
    const struct {
        int mTime;
        int mLeft;     // first red column
        int mRedCount; // red columns on the board
    } cases[] = {
        {0, 80, 200},   // 800 - 720
        {1000, 0, 180}, // 800 - 820 = -20: its first 20 columns are off the board
        {2800, 800, 0}, // 1000 mod 1000 = 0: just off the right edge
        {2809, 800, 0}, // 280.9 truncates to 280 like 2800
        {2810, 799, 1}, // one pixel further
    };
    for (const auto& c : cases) {
        Canvas canvas;
        gLevelTime = c.mTime;
        mBoard->DrawCloudImage(&mProfile, canvas.g(), cloud.get(), 0.1f, 720);
        int count = 0;
        for (int x = 0; x < 800; x++)
            count += canvas.Is(x, 10, kRed) ? 1 : 0;
        EXPECT_EQ(count, c.mRedCount) << "t " << c.mTime;
        if (c.mRedCount > 0) {
            EXPECT_EQ(FirstColumn(canvas, kRed), c.mLeft) << "t " << c.mTime;
        }
    }
}

TEST_F(SceneryTest, TheStillOptionKeepsCloudsAndBoatsAtTheirStartingPlaces) {
    auto cloud = Solid(200, 40, kRed);
    // The boats sail across the window frame, which stands at x 616 and is 100 wide here.
    auto frame = Solid(100, 90, kBlue);
    gCloudImage1 = frame.get();
    mProfile.mStaticBackground = true;
    for (int t : {0, 1000, 123456}) {
        gLevelTime = t;
        Canvas clouds;
        mBoard->DrawCloudImage(&mProfile, clouds.g(), cloud.get(), 0.1f, 720);
        EXPECT_EQ(FirstColumn(clouds, kRed), 80) << t;
        Canvas boats;
        // p = fmod(720, 200 + 100): the boat's left edge at the frame's right, 716, less 120,
        // bobbing by sin(24) / 2.
        mBoard->DrawBoatImage(&mProfile, boats.g(), cloud.get(), 0.06f, 720, 15);
        // Drawn at a fraction of a pixel: its edge is blended into the first column.
        EXPECT_LT(boats.Red(595, 30), 128) << t;
        EXPECT_TRUE(boats.Is(597, 30, kRed)) << t;
    }
    // Moving, the boat has gone on: fmod(0.06 * 1000 + 720, 300) = 180.
    mProfile.mStaticBackground = false;
    gLevelTime = 1000;
    Canvas moving;
    mBoard->DrawBoatImage(&mProfile, moving.g(), cloud.get(), 0.06f, 720, 15);
    EXPECT_LT(moving.Red(535, 30), 128);
    EXPECT_TRUE(moving.Is(537, 30, kRed));
}

TEST_F(SceneryTest, OnlyTheTopBandIsDrawnLiveOverTheCachedPicture) {
    auto cloud = Solid(800, 120, kRed);
    auto frame = Solid(100, 90, kRed);
    // The cache is blue; the live room has no picture, so it is black where no cloud covers it.
    {
        Graphics cache(mBoard->mBackgroundImage);
        cache.SetColor(Color(0, 0, 255));
        cache.FillRect(0, 0, 800, 600);
    }
    gLevelTime = 0;
    mBoard->mLevelSettings->mSpecialDraw = 1;
    gCloudImage1 = cloud.get();
    Canvas clouds;
    mBoard->Draw(clouds.g());
    // Clouds: an 80-pixel band (the cloud stands from x 80 at time 0).
    EXPECT_TRUE(clouds.Is(10, 79, kBlack));
    EXPECT_TRUE(clouds.Is(100, 79, kRed));
    EXPECT_TRUE(clouds.Is(100, 80, kBlue));
    EXPECT_TRUE(clouds.Is(10, 300, kBlue));

    // Boats: only the window frame's place (x 616, y 38, the frame picture's size) is drawn
    // live, the frame covering the boats; the top band comes from the cache.
    mBoard->mLevelSettings->mSpecialDraw = 2;
    gCloudImage1 = frame.get();
    auto boat = Solid(50, 20, kGreen);
    gCloudImage2 = boat.get();
    Canvas boats;
    mBoard->Draw(boats.g());
    EXPECT_TRUE(boats.Is(620, 40, kRed));
    EXPECT_TRUE(boats.Is(714, 126, kRed));
    EXPECT_TRUE(boats.Is(614, 40, kBlue));
    EXPECT_TRUE(boats.Is(718, 40, kBlue));
    EXPECT_TRUE(boats.Is(620, 130, kBlue));
    EXPECT_TRUE(boats.Is(10, 10, kBlue));
}

TEST_F(SceneryTest, ALevelWithoutARoomPictureIsBlack) {
    mBoard->mLevelSettings->mRoomImage = "";
    {
        Graphics cache(mBoard->mBackgroundImage);
        cache.SetColor(Color(0, 0, 255));
        cache.FillRect(0, 0, 800, 600);
    }
    mBoard->CreateBackgroundImage();
    EXPECT_EQ(gDinerImage, nullptr);
    Canvas canvas;
    mBoard->Draw(canvas.g());
    for (int y : {100, 300, 599})
        EXPECT_TRUE(canvas.Is(400, y, kBlack)) << y;
}

TEST_F(SceneryTest, DrawingWithoutADestinationDrawsNothingAndDoesNotFail) {
    auto cloud = Solid(200, 80, kRed);
    gCloudImage1 = cloud.get();
    mBoard->mLevelSettings->mSpecialDraw = 1;
    mBoard->mPaused = true;
    mBoard->mGoalSignTicks = 10;
    // A machine in mid-fill and a seated customer with an order, the pictures all there.
    auto picture = Strip(20, 10, {kRed, kGreen, kBlue, kWhite});
    auto* machine = new FillingStation();
    machine->SetMachineType(static_cast<MachineType>(13));
    machine->mPlatformImage = SmartPtr<ImageInfo>(new ImageInfo(picture.get(), 10, 10, 3, -1, -1, false));
    machine->mForegroundImages.push_back(SmartPtr<ImageInfo>(new ImageInfo(picture.get(), 20, 20, 1, -1, -1, false)));
    machine->mHeldItem = SmartPtr<Item>(new QuietItem(SmallFries));
    machine->mCurFillInfo = machine->AddType(SmallFries, SmallFries);
    machine->mFillCount = 170;
    machine->mFillTime = 200;
    machine->mHilite = true;
    mBoard->mStations.push_back(SmartPtr<Station>(machine));
    mBoard->GenerateCustomerSlots(1);
    auto* customer = new Customer();
    customer->mWalkTimer = 0;
    customer->mAnnoyedTime = 200;
    SmartPtr<Item> cola(new QuietItem(SmallCola));
    customer->AddToItemInfo(customer->mItems, cola.get(), true, false);
    customer->CalcAnimInfo();
    mBoard->mCustomerSlots[0].mCustomer = SmartPtr<Customer>(customer);
    Graphics measuring(nullptr);
    mBoard->Draw(&measuring);
    mBoard->mPaused = false;
    mBoard->Draw(&measuring);
    mBoard->DrawBackgroundImage(&measuring, true);
    SUCCEED();
}

TEST_F(SceneryTest, TheStillOptionIsToggledForTheProfileAndAnnounced) {
    ASSERT_TRUE(StrLoadData(std::string(TOLO_CONTENT_DIR) + "/properties/strings.xml"));
    mBoard->Resize(0, 0, 800, 600);
    const char* expected[] = {"Scenery stands still", "Scenery moves"};
    for (int i = 0; i < 2; i++) {
        mProfile.mDirty = false;
        mBoard->ToggleScrollingBackground();
        EXPECT_EQ(mProfile.mStaticBackground, i == 0);
        EXPECT_TRUE(mProfile.mDirty);
        ASSERT_EQ(mBoard->mFloatingTextMgr->mTexts.size(), static_cast<size_t>(i + 1));
        const FloatingText& text = *mBoard->mFloatingTextMgr->mTexts.back();
        EXPECT_EQ(text.mText, expected[i]);
        EXPECT_EQ(text.mColor, 0xFFFFFF);
        EXPECT_EQ(text.mLife, 200);
        EXPECT_FLOAT_EQ(text.mX, 400.0f);
        EXPECT_FLOAT_EQ(text.mY, 200.0f);
        EXPECT_FLOAT_EQ(text.mVelY, 0.0f);
    }
}
