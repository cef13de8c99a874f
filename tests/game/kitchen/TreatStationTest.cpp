// The treat tray's station on a board: the tray's treats, taking the tray or one treat,
// putting it back and the flight back after a right click.
#include "KitchenFixture.h"

#include "game/kitchen/TreatStation.h"

namespace Tolo {
namespace test {
namespace {

// Places one TreatStation at (553, 272) on the fixture's board and registers it both as the
// board's treat station and as one of its stations.
class TreatTray : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        mStation = new TreatStation(mBoard);
        // Where the layout reader puts it.
        mStation->mOldPosX = mStation->mLastPosX = 553;
        mStation->mOldPosY = mStation->mLastPosY = 272;
        mStation->SetPos(553, 272);
        mBoard->mTreatStation = SmartPtr<TreatStation>(mStation);
        mBoard->mStations.push_back(SmartPtr<Station>(mStation));
    }
    // The station's own tray, whether or not it stands on the station; mTrayOnStation tells which.
    SamplerItem* Tray() { return mStation->mTray.get(); }
    // Advances only the station's Update, not the whole board, so flights can be counted tick by
    // tick.
    void StationTick(int n) {
        for (int i = 0; i < n; i++)
            mStation->Update();
    }
    // A point inside the standing tray.
    TPoint<int> OnTray() {
        const TRect<int> r = Tray()->GetBoundingRect();
        // Integer division rounds the centre down for odd sizes, which stays inside the rectangle.
        return TPoint<int>(r.mX + r.mWidth / 2, r.mY + r.mHeight / 2);
    }

    TreatStation* mStation = nullptr; // the board's
};

TEST_F(TreatTray, ANewTrayHoldsFourTreatsAndCookiesFlyInNeverMoreThanEight) {
    EXPECT_EQ(4, mStation->GetNumTreats());
    EXPECT_EQ(mStation->mTray.get(), mStation->mTrayOnStation.get());
    EXPECT_EQ(553.0f, Tray()->mX);
    // The standing tray is drawn 6 above the station's own y of 272.
    EXPECT_EQ(266.0f, Tray()->mY);

    const struct {
        int mStart, mAdded, mAfter;
    } cases[] = {{4, 3, 7}, {7, 3, 8}, {0, 1, 1}};
    for (const auto& c : cases) {
        mStation->SetNumTreats(c.mStart);
        // The item passed to AddTreat is made at (300, 150); the count changes only on the
        // twentieth tick, and 7 + 3 is held at 8.
        const SmartPtr<Item> cookie = Make(SmallCola, 300.0f, 150.0f);
        mStation->AddTreat(cookie.get(), c.mAdded);
        EXPECT_TRUE(mStation->NeedDrawOverlay()) << "the treats fly over the customers";
        StationTick(19);
        EXPECT_EQ(c.mStart, mStation->GetNumTreats()) << c.mStart << "+" << c.mAdded;
        StationTick(1);
        EXPECT_EQ(c.mAfter, mStation->GetNumTreats()) << c.mStart << "+" << c.mAdded;
        EXPECT_FALSE(mStation->NeedDrawOverlay());
    }
    // The tutorial's treats come at once.
    mStation->SetNumTreats(6);
    // With no item passed the treats are added at once, and 6 + 5 is again held at 8, which counts
    // as full.
    mStation->AddTreat(nullptr, 5);
    EXPECT_EQ(8, mStation->GetNumTreats());
    EXPECT_TRUE(mStation->IsFull());
}

TEST_F(TreatTray, TheTrayOrOneTreatIsTakenOnlyWhileTheTrayHoldsTreats) {
    const struct {
        const char* mName;
        bool mSingle;
        int mTreats;
        bool mGiven;
        bool mTrayGiven;
        int mLeft;
    } cases[] = {
        {"the whole tray", false, 4, true, true, 4},
        {"one treat", true, 4, true, false, 3},
        {"the last treat", true, 1, true, false, 0},
        {"an empty tray", false, 0, false, false, 0},
        {"an empty tray, one at a time", true, 0, false, false, 0},
    };
    for (const auto& c : cases) {
        // Each row puts the tray back first, because the whole-tray row takes it off the station.
        mStation->mTrayOnStation = mStation->mTray;
        mStation->SetSampleTraySinglePickup(c.mSingle);
        EXPECT_EQ(!c.mSingle, Tray()->mMultiPickup) << c.mName;
        mStation->SetNumTreats(c.mTreats);
        // Sparkle and blink are set so that taking the whole tray can be seen to clear both.
        Tray()->mSparkle = 50;
        mStation->DoAttentionBlink(2);
        const TPoint<int> at = OnTray();

        // A test grab offers the tray itself, even in single mode, and changes neither the count
        // nor where the tray stands.
        const SmartPtr<Item> offered = mStation->GrabItem(at.mX, at.mY, true);
        EXPECT_EQ(c.mGiven ? Tray() : nullptr, offered.get()) << c.mName << ": a test offers the tray";
        EXPECT_EQ(c.mTreats, mStation->GetNumTreats()) << c.mName;
        EXPECT_TRUE(mStation->mTrayOnStation) << c.mName;

        const SmartPtr<Item> taken = mStation->GrabItem(at.mX, at.mY, false);
        ASSERT_EQ(c.mGiven, static_cast<bool>(taken)) << c.mName;
        EXPECT_EQ(c.mLeft, mStation->GetNumTreats()) << c.mName;
        if (!c.mGiven)
            continue;
        if (c.mTrayGiven) {
            EXPECT_EQ(Tray(), taken.get()) << c.mName;
            EXPECT_FALSE(mStation->mTrayOnStation) << c.mName;
            EXPECT_EQ(0, Tray()->mSparkle) << c.mName << ": the new-treat blink stops";
            EXPECT_EQ(0, mStation->mBlinkCount) << c.mName;
        } else {
            EXPECT_EQ(Treat, taken->mType) << c.mName;
            // A single treat starts where the tray stands.
            EXPECT_EQ(Tray()->mX, taken->mX) << c.mName;
            EXPECT_EQ(Tray()->mY, taken->mY) << c.mName;
            EXPECT_TRUE(mStation->mTrayOnStation) << c.mName << ": the tray stays";
        }
    }
}

TEST_F(TreatTray, ACarriedTrayIsPutBackNearTheStationOrFliesBackInTwentyTicks) {
    // The item overload grabs the standing tray; a second call finds nothing standing there and
    // returns null.
    const SmartPtr<Item> tray = mStation->GrabItem(Tray());
    ASSERT_EQ(Tray(), tray.get());
    EXPECT_FALSE(mStation->GrabItem(Tray())) << "nothing stands there now";

    const struct {
        float mX, mY;
        bool mTaken;
    } drops[] = {{553.0f, 272.0f, true}, {553.0f + 49.0f, 272.0f, true}, {553.0f + 30.0f, 272.0f + 40.0f, false}};
    for (const auto& d : drops) {
        tray->SetPos(d.mX, d.mY);
        float dist = 0.0f;
        EXPECT_EQ(d.mTaken, mStation->CheckDrop(tray.get(), dist)) << d.mX << "," << d.mY;
    }
    const SmartPtr<Item> cola = Make(SmallCola, 553.0f, 272.0f);
    float dist = 0.0f;
    EXPECT_FALSE(mStation->CheckDrop(cola.get(), dist));
    EXPECT_FALSE(mStation->DropItem(cola.get(), false, nullptr));

    // Sent back by the hand's right click.
    tray->SetPos(153.0f, 66.0f);
    mBoard->SetDragItem(tray.get());
    // Sending the tray back clears the board's drag item and starts the flight, so a second
    // SetItemFly is refused.
    mBoard->ReturnTreatTray();
    EXPECT_FALSE(mBoard->mDragItem);
    EXPECT_FALSE(mStation->SetItemFly(tray.get())) << "one flight at a time";
    EXPECT_TRUE(mStation->NeedDrawOverlay());
    const struct {
        int mTicks;
        float mX, mY;
    } timeline[] = {{5, 253.0f, 116.0f}, {10, 353.0f, 166.0f}, {19, 533.0f, 256.0f}};
    int done = 0;
    for (const auto& t : timeline) {
        StationTick(t.mTicks - done);
        done = t.mTicks;
        EXPECT_NEAR(t.mX, tray->mX, 0.01f) << t.mTicks;
        EXPECT_NEAR(t.mY, tray->mY, 0.01f) << t.mTicks;
        EXPECT_FALSE(mStation->mTrayOnStation) << t.mTicks;
    }
    StationTick(1);
    EXPECT_EQ(Tray(), mStation->mTrayOnStation.get());
    EXPECT_EQ(553.0f, tray->mX);
    EXPECT_EQ(266.0f, tray->mY);
    EXPECT_FALSE(mStation->SetItemFly(tray.get())) << "the tray stands on the station";
    EXPECT_FALSE(mStation->DropItem(tray.get(), true, nullptr));

    // Put back by hand.
    ASSERT_TRUE(mStation->GrabItem(Tray()));
    tray->SetPos(560.0f, 280.0f);
    // A test drop near the station accepts the tray but does not stand it there; the real drop
    // that follows snaps it to (553, 266).
    EXPECT_TRUE(mStation->DropItem(tray.get(), true, nullptr));
    EXPECT_FALSE(mStation->mTrayOnStation) << "a test changes nothing";
    EXPECT_TRUE(mStation->DropItem(tray.get(), false, nullptr));
    EXPECT_EQ(553.0f, tray->mX);
    EXPECT_EQ(266.0f, tray->mY);
}

} // namespace
} // namespace test
} // namespace Tolo
