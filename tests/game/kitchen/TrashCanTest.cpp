// The trash can on a board: what it takes, how dropped items are pulled to the lip and sink,
// and the lid's bulge and the sinking items' scale.
#include "KitchenFixture.h"

#include "game/items/RobotItem.h"
#include "game/items/SamplerItem.h"
#include "game/kitchen/TrashCan.h"

namespace Tolo {
namespace test {
namespace {

// Sound id assigned to SOUND_RECYCLE_SLURP in SetUp, so the fixture's sound recorder can count
// plays of that sound with Count(kSlurp) and tell whether a drop really swallowed something.
constexpr int kSlurp = 921;

// Places one TrashCan at (410, 69) on the fixture's board and registers it twice, as the board's
// trash can and as one of its stations, so board code that looks either way finds the same object.
class Trash : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        SOUND_RECYCLE_SLURP = kSlurp;
        mCan = new TrashCan(mBoard);
        // The old and last positions are given the same point as the SetPos call below.
        mCan->mOldPosX = mCan->mLastPosX = 410;
        mCan->mOldPosY = mCan->mLastPosY = 69;
        mCan->SetPos(410, 69);
        mBoard->mTrashCan = SmartPtr<TrashCan>(mCan);
        mBoard->mStations.push_back(SmartPtr<Station>(mCan));
    }
    TrashCan* mCan = nullptr; // the board's
};

TEST_F(Trash, TakesOrdinaryItemsOverTheOpeningButNotTheRobotOrTheTray) {
    // Items are 20 x 10 pictures centred on their position, widened to 40 x 40 for the hand;
    // the opening's box runs from y 19 to 89.
    const struct {
        const char* mName;
        float mX, mY;
        bool mTaken;
    } cases[] = {
        {"over the middle", 410.0f, 50.0f, true},
        {"left edge", 385.0f, 50.0f, true},
        {"past the left edge", 384.0f, 50.0f, false},
        {"right edge", 434.0f, 50.0f, true},
        {"past the right edge", 435.0f, 50.0f, false},
        {"touching the top only", 410.0f, -1.0f, false},
        {"reaching into the top", 410.0f, 0.0f, true},
        {"reaching into the bottom", 410.0f, 108.0f, true},
        {"touching the bottom only", 410.0f, 109.0f, false},
    };
    for (const auto& c : cases) {
        const SmartPtr<Item> cola = Make(SmallCola, c.mX, c.mY);
        // Starts at -1 so that a taken case must overwrite it; the check below then compares it
        // with the squared distance to the can's position, e.g. (385, 50) gives 25 * 25 + 19 * 19
        // = 986.
        float dist = -1.0f;
        EXPECT_EQ(c.mTaken, mCan->CheckDrop(cola.get(), dist)) << c.mName;
        if (c.mTaken) {
            EXPECT_FLOAT_EQ((c.mX - 410.0f) * (c.mX - 410.0f) + (c.mY - 69.0f) * (c.mY - 69.0f), dist) << c.mName;
        }
    }
    // The robot and the sampler tray sit over the middle of the opening, a place where a cola is
    // taken, so their refusal comes from their kind and not from where they are.
    const SmartPtr<Item> others[] = {SmartPtr<Item>(new RobotItem()), SmartPtr<Item>(new SamplerItem(mBoard))};
    for (const SmartPtr<Item>& other : others) {
        other->SetPos(410.0f, 50.0f);
        float dist = 0.0f;
        EXPECT_FALSE(mCan->CheckDrop(other.get(), dist)) << other->mType;
        EXPECT_FALSE(mCan->DropItem(other.get(), true, nullptr)) << other->mType;
        EXPECT_FALSE(mCan->DropItem(other.get(), false, nullptr)) << other->mType;
    }
    // Neither the refused checks nor the refused drops may leave anything in the can or play the
    // slurp.
    EXPECT_TRUE(mCan->mSwallowed.empty());
    EXPECT_EQ(0, mSounds->Count(kSlurp));
}

TEST_F(Trash, AnItemFromAboveTheLipSinksAtOnceOneFromBelowIsFirstPulledUp) {
    const SmartPtr<Item> above = Make(SmallCola, 410.0f, 58.0f);
    // A blink is started before the drop so that the real drop can be seen to stop it (mBlinkCount
    // back to 0).
    mCan->DoAttentionBlink(2);
    EXPECT_TRUE(mCan->DropItem(above.get(), true, nullptr));
    EXPECT_TRUE(mCan->mSwallowed.empty()) << "a test drop changes nothing";
    // handBack starts out holding the item, so the assertion after the drop shows that DropItem
    // cleared it.
    SmartPtr<Item> handBack = above;
    ASSERT_TRUE(mCan->DropItem(above.get(), false, &handBack));
    EXPECT_FALSE(handBack) << "the hand is empty";
    EXPECT_EQ(1, above->mLanded);
    EXPECT_EQ(0, mCan->mBlinkCount);
    EXPECT_EQ(1, mSounds->Count(kSlurp));

    const SmartPtr<Item> below = Make(SmallCola, 410.0f, 70.0f);
    ASSERT_TRUE(mCan->DropItem(below.get(), false, nullptr));
    EXPECT_EQ(0, below->mLanded) << "the lip is at 59";
    // First tick: the item is 11 below the lip, so the pull is 100 * (0, -11) divided by 11 * 11 =
    // 121, about -9.09 per tick; that is less than the 11 still to go, so it has not landed.
    mCan->Update();
    // Pulled by (0, -11 * 100) / 121.
    EXPECT_NEAR(-1100.0f / 121.0f, below->mVelY, 1e-4f);
    EXPECT_EQ(0, below->mLanded);
    // Second tick: the item reaches the lip, is snapped to (410, 59), its vertical speed is zeroed
    // and it counts as landed.
    mCan->Update();
    EXPECT_EQ(1, below->mLanded);
    EXPECT_EQ(410.0f, below->mX);
    EXPECT_EQ(59.0f, below->mY);
    EXPECT_EQ(0.0f, below->mVelY);
    ASSERT_EQ(2u, mCan->mSwallowed.size());
    EXPECT_EQ(above.get(), mCan->mSwallowed[0].get()) << "in drop order";
}

// Both loops clear the can and add one item, so each row sees a single item on its first tick.
TEST_F(Trash, ThePullAndTheFallFollowTheirSpeedRules) {
    // Not yet past the lip (59): (dx, dy to the lip) -> velocity.
    const struct {
        float mDX, mDY;
        float mVX, mVY;
    } pulls[] = {
        {0.0f, -11.0f, 0.0f, -1100.0f / 121.0f},
        {40.0f, -11.0f, 4000.0f / 900.0f, -1100.0f / 900.0f}, // the divisor is at most 900
        {10.0f, 0.0f, 1000.0f / 101.0f, -100.0f / 101.0f},    // level with the lip: straight up
    };
    for (const auto& p : pulls) {
        mCan->Clear();
        const SmartPtr<Item> item = Make(SmallCola, 410.0f - p.mDX, 59.0f - p.mDY);
        mCan->AddItem(item.get());
        mCan->Update();
        EXPECT_NEAR(p.mVX, item->mVelX, 1e-4f) << p.mDX << "," << p.mDY;
        // Landing zeroes the vertical speed, so it is checked only while the item is still being
        // pulled.
        if (item->mLanded == 0) {
            EXPECT_NEAR(p.mVY, item->mVelY, 1e-4f) << p.mDX << "," << p.mDY;
        }
    }
    // Past the lip, towards (410, 99): (dx, dy) -> velocity.
    const struct {
        float mDX, mDY;
        float mVX, mVY;
    } falls[] = {
        {0.0f, 40.0f, 0.0f, 4000.0f / 900.0f},    // the divisor is at most 900
        {0.0f, 30.0f, 0.0f, 4.0f},                // 3000 / 900, but never slower than 4
        {0.0f, 20.0f, 0.0f, 5.0f},                // 2000 / 400
        {2.0f, 20.0f, 2.0f, 2000.0f / 404.0f},    // a quarter of 2 is below 1: all of it
        {8.0f, 20.0f, 2.0f, 2000.0f / 464.0f},    // a quarter
        {-12.0f, 20.0f, -3.0f, 4.0f},             // 2000 / 544 is below 4
        {40.0f, 20.0f, 10.0f, 4.0f},              // 2000 / 900
    };
    // Rule shown by the rows: vx is a quarter of dx, or all of dx when the quarter is below 1; vy
    // is 100 * dy / min(dx * dx + dy * dy, 900), but never below 4. E.g. (8, 20): vx = 2, vy =
    // 2000 / 464, about 4.31.
    for (const auto& f : falls) {
        mCan->Clear();
        const SmartPtr<Item> item = Make(SmallCola, 410.0f - f.mDX, 99.0f - f.mDY);
        // Marking the item as landed makes the can use the fall towards (410, 99) instead of the
        // pull to the lip.
        item->mLanded = 1;
        mCan->AddItem(item.get());
        mCan->Update();
        EXPECT_NEAR(f.mVX, item->mVelX, 1e-4f) << f.mDX << "," << f.mDY;
        EXPECT_NEAR(f.mVY, item->mVelY, 1e-4f) << f.mDX << "," << f.mDY;
    }
}

TEST_F(Trash, ASunkItemLeavesTheCanAndTheLidBulgesForFortySevenTicks) {
    const SmartPtr<Item> cola = Make(SmallCola, 410.0f, 50.0f);
    ASSERT_TRUE(mCan->DropItem(cola.get(), false, nullptr));
    // The item leaves the can once its y reaches the can's y plus 19 plus the item's height from
    // its origin.
    const float goneY = 69.0f + 19.0f + static_cast<float>(cola->GetHeightFromOrigin());
    int ticks = 0;
    // The bound of 100 ticks ends the loop even if the item never leaves the can.
    while (!mCan->mSwallowed.empty() && ticks < 100) {
        const float before = cola->mY;
        mCan->Update();
        ticks++;
        // Every tick moves the item down by at least the least fall speed of 4.
        EXPECT_GE(cola->mY - before, 4.0f) << ticks;
        if (!mCan->mSwallowed.empty()) {
            EXPECT_LT(cola->mY, goneY) << ticks;
            EXPECT_EQ(0, mCan->mBulgeTicks) << ticks;
        }
    }
    EXPECT_GE(cola->mY, goneY);
    EXPECT_EQ(1, mCan->mBulgeTicks);
    // The bulge counter rises by one each tick from 1 to 47, then drops to 0 and stays there.
    for (int i = 0; i < 46; i++)
        mCan->Update();
    EXPECT_EQ(47, mCan->mBulgeTicks);
    mCan->Update();
    EXPECT_EQ(0, mCan->mBulgeTicks);
    mCan->Update();
    EXPECT_EQ(0, mCan->mBulgeTicks);
}

// The rows show three ticks per cel: on a multiple of 3 one cel is drawn whole at 255, between
// them two neighbouring cels share the alpha as 170 and 85; a cel past the last (15) is dropped,
// and tick 0 draws nothing.
TEST_F(Trash, TheBulgeCrossFadesNeighbouringCels) {
    const struct {
        int mC;
        int mCount;
        TrashCan::BulgeFrame mFrames[2];
    } cases[] = {
        {0, 0, {}},
        {1, 2, {{0, 170}, {1, 85}}},
        {2, 2, {{0, 85}, {1, 170}}},
        {3, 1, {{1, 255}}},
        {46, 1, {{15, 170}}}, // cel 16 does not exist
        {47, 1, {{15, 85}}},
    };
    for (const auto& c : cases) {
        // Zeroed so unwritten entries hold no stale values; only the first n returned are
        // compared.
        TrashCan::BulgeFrame frames[2] = {};
        const int n = TrashCan::GetBulgeFrames(c.mC, frames);
        ASSERT_EQ(c.mCount, n) << c.mC;
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(c.mFrames[i].mCel, frames[i].mCel) << c.mC;
            EXPECT_EQ(c.mFrames[i].mAlpha, frames[i].mAlpha) << c.mC;
        }
    }
}

TEST_F(Trash, WideItemsShrinkAsTheySinkButNeverBelowTheirLeast) {
    // s0 = max(30 / width, 0.2); s1 = (79 - y) / 40; s = min(s1, 1) when s1 >= s0, else s0.
    const struct {
        float mWidth, mY, mScale;
    } cases[] = {
        {60.0f, 39.0f, 1.0f}, {60.0f, 0.0f, 1.0f},   {60.0f, 59.0f, 0.5f},
        {60.0f, 69.0f, 0.5f}, {300.0f, 69.0f, 0.25f}, {300.0f, 79.0f, 0.2f},
        {300.0f, 90.0f, 0.2f}, {40.0f, 49.0f, 0.75f},
    };
    // E.g. width 300 at y 69: s0 = max(0.1, 0.2) = 0.2, s1 = 10 / 40 = 0.25 >= s0, so 0.25; width
    // 60 at y 69: s0 = 0.5, s1 = 0.25 < s0, so 0.5.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.mScale, mCan->GetSinkScale(c.mWidth, c.mY)) << c.mWidth << " at " << c.mY;
}

} // namespace
} // namespace test
} // namespace Tolo
