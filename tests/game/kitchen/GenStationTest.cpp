// The button dispenser on a running board: full at the start, taking and putting back,
// the refill button and its zone, the refill time with and without the speed power-up, and
// its progress bar.
#include "KitchenDrawSupport.h"
#include "KitchenFixture.h"

#include "game/kitchen/GenStation.h"

namespace Tolo {
namespace test {
namespace {

// The click sound's id for these tests; SetUp stores it in SOUND_BUTTON_CLICK so that
// mSounds->Count can tell whether a press played it.
constexpr int kButtonClick = 921;

class GenFix : public KitchenFixture {
protected:
    // Set in the constructor, before KitchenFixture::SetUp runs, so that the set-up sees Bread
    // among the extra picture types.
    GenFix() { mExtraPictureTypes = {Bread}; }
    void SetUp() override {
        KitchenFixture::SetUp();
        SOUND_BUTTON_CLICK = kButtonClick;
        // The red button is 20 high, so its centre lies 10 above the station's point at y 300,
        // which is where Press aims.
        mButton = Solid(30, 20, kRed);
        // The global is saved here and restored in TearDown, before the fixture frees the picture
        // it points to.
        mSavedUp = IMAGE_MACHINE_BUTTON_UP;
        IMAGE_MACHINE_BUTTON_UP = mButton.get();
        mGen = MakeGen(200);
    }
    void TearDown() override {
        IMAGE_MACHINE_BUTTON_UP = mSavedUp;
        mButton.reset(); // before the application it registered with
        KitchenFixture::TearDown();
    }
    // Places sit at x offsets -45, -15, 15 and 45 and y offset 30 from the station, so at (400,
    // 300) place 1 is at (385, 330); the board owns the station through mStations and the returned
    // pointer is only borrowed.
    GenStation* MakeGen(int genTime) {
        auto* gen = new GenStation(Bread);
        gen->mGenTime = genTime;
        for (int i = 0; i < 4; ++i)
            gen->AddItemPos(-45 + 30 * i, 30);
        gen->SetPos(400, 300);
        // InitLevel runs after the places are added and fills each of them, as the first test
        // checks.
        gen->InitLevel(mBoard);
        mBoard->mStations.push_back(SmartPtr<Station>(gen));
        return gen;
    }
    int Filled(GenStation* gen) const {
        int n = 0;
        for (const auto& place : gen->mPlaces)
            n += place.mItem ? 1 : 0;
        return n;
    }
    // The button's centre: half its height above the station's point.
    bool Press(GenStation* gen) {
        // The hilite is set and checked at the point before CheckClick, which returns whether the
        // press started a refill.
        gen->mHilite = true;
        gen->CheckHiliteForClick(400, 290);
        return gen->CheckClick(400, 290);
    }

    std::unique_ptr<MemoryImage> mButton;
    Image* mSavedUp = nullptr;
    GenStation* mGen = nullptr;
};

TEST_F(GenFix, FullAtTheStartTheButtonIsDeadUntilSomethingIsTaken) {
    EXPECT_EQ(Filled(mGen), 4);
    EXPECT_FLOAT_EQ(mGen->mPlaces[1].mItem->mX, 385.0f);
    EXPECT_FLOAT_EQ(mGen->mPlaces[1].mItem->mY, 330.0f);
    EXPECT_FALSE(Press(mGen));
    EXPECT_FALSE(mGen->mButtonHilite);
    EXPECT_EQ(mSounds->Count(kButtonClick), 0);
}

TEST_F(GenFix, TheButtonZoneIsTwentyPixelsRoundItsCentre) {
    mGen->GrabItem(mGen->mPlaces[0].mItem.get());
    const struct {
        int mX, mY;
        bool mNear;
    } points[] = {{400, 290, true}, {420, 290, true},  {421, 290, false},
                  {412, 306, true}, {400, 311, false}, {388, 274, true}};
    // The edge counts as near: (412, 306) and (388, 274) are 12 across and 16 off, 144 + 256 = 400
    // = 20 squared, while 21 away along either axis is not.
    for (const auto& p : points) {
        EXPECT_EQ(mGen->IsNearButton(p.mX, p.mY), p.mNear) << p.mX << "," << p.mY;
        EXPECT_EQ(mGen->CheckHiliteForClick(p.mX, p.mY), p.mNear) << p.mX << "," << p.mY;
    }
}

TEST_F(GenFix, ARefillThrowsAwayWhatIsLeftAndFillsEveryPlaceLater) {
    // A press starts the timer at 1, so a refill time of 200 fills on update 199; a layout time of
    // -1 or 0 falls back to 200, and the speed power-up makes it 10, filling on update 9.
    const struct {
        const char* mName;
        int mGenTime;
        bool mSpeedy;
        int mUpdates; // the update that fills the places
    } cases[] = {{"default", 200, false, 199},
                 {"no time in the layout", -1, false, 199},
                 {"zero", 0, false, 199},
                 {"own time", 50, false, 49},
                 {"speedy", 200, true, 9}};
    for (const auto& c : cases) {
        GenStation* gen = MakeGen(c.mGenTime);
        gen->SetSpeedy(c.mSpeedy);
        gen->GrabItem(gen->mPlaces[0].mItem.get());
        gen->GrabItem(gen->mPlaces[2].mItem.get());
        const SmartPtr<Item> kept = gen->mPlaces[1].mItem; // held, so its address is not reused
        ASSERT_TRUE(Press(gen)) << c.mName;
        EXPECT_EQ(Filled(gen), 0) << c.mName;
        EXPECT_FALSE(Press(gen)) << c.mName << ": not while refilling";
        // Starting from 1 runs mUpdates - 1 updates, leaving the fill to the single update after
        // the loop.
        for (int i = 1; i < c.mUpdates; ++i)
            gen->Update();
        EXPECT_EQ(Filled(gen), 0) << c.mName;
        gen->Update();
        EXPECT_EQ(Filled(gen), 4) << c.mName;
        EXPECT_NE(gen->mPlaces[1].mItem.get(), kept.get()) << c.mName << ": new items";
        EXPECT_EQ(gen->mGenTimer, 0) << c.mName;
    }
}

TEST_F(GenFix, SpeedSwitchedOnMidRefillFillsAtOnceOffChangesNothing) {
    mGen->GrabItem(mGen->mPlaces[0].mItem.get());
    ASSERT_TRUE(Press(mGen));
    // After 50 updates the timer stands at 51, already past the speedy time of 10, so switching
    // speed on fills at once.
    for (int i = 0; i < 50; ++i)
        mGen->Update();
    mGen->SetSpeedy(true);
    EXPECT_EQ(Filled(mGen), 4);
    mGen->GrabItem(mGen->mPlaces[3].mItem.get());
    ASSERT_TRUE(Press(mGen));
    EXPECT_EQ(mGen->mCurGenTime, 10);
    // Switching speed off keeps the refill just started: still empty, its timer still at its first
    // tick.
    mGen->SetSpeedy(false);
    EXPECT_EQ(Filled(mGen), 0);
    EXPECT_EQ(mGen->mGenTimer, 1);
}

TEST_F(GenFix, PuttingBackOnlyTheSameTypeIntoAFreePlaceNearBy) {
    float d = 0.0f;
    EXPECT_FALSE(mGen->CheckDrop(Make(Bread, 400.0f, 300.0f).get(), d)) << "full";
    const SmartPtr<Item> taken = mGen->GrabItem(mGen->mPlaces[2].mItem.get());
    ASSERT_TRUE(taken);
    const struct {
        ItemType mType;
        float mX, mY;
        bool mAccepted;
    } cases[] = {{Bread, 489.0f, 300.0f, true}, {Bread, 490.0f, 300.0f, false}, {Toast, 400.0f, 300.0f, false}};
    // Place 2 is at (415, 330); at y 300 the accepted reach ends between x 489 and 490, and a
    // Toast is refused even at the station's own point.
    for (const auto& c : cases)
        EXPECT_EQ(mGen->CheckDrop(Make(c.mType, c.mX, c.mY).get(), d), c.mAccepted) << c.mX;
    EXPECT_FALSE(mGen->DropItem(Make(Toast).get(), false, nullptr));
    ASSERT_TRUE(mGen->DropItem(taken.get(), false, nullptr));
    EXPECT_EQ(mGen->mPlaces[2].mItem.get(), taken.get());
    // The returned item lands on place 2's own position, 400 + 15.
    EXPECT_FLOAT_EQ(taken->mX, 415.0f);
}

TEST_F(GenFix, TheRefillBarGrowsWithTheTimer) {
    mGen->GrabItem(mGen->mPlaces[0].mItem.get());
    ASSERT_TRUE(Press(mGen));
    // The press set the timer to 1 and 99 updates bring it to 100, half of 200.
    for (int i = 0; i < 99; ++i)
        mGen->Update(); // timer 100 of 200
    Canvas canvas;
    mGen->Draw(canvas.g());
    EXPECT_EQ(canvas.RunFrom(376, 315, kGreen), 24) << "25 wide less the frame's left column";
    EXPECT_TRUE(canvas.Is(375, 315, kBlack));
    EXPECT_FALSE(canvas.Is(401, 315, kGreen));
}

} // namespace
} // namespace test
} // namespace Tolo
