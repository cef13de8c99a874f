// The conveyor belt on a straight path of 600 points one pixel apart (y 100), spacing 50 and
// speed 8, in the kitchen of the hand's tests: its items are 20 x 10 pictures centred on the
// item, grabbed by a 40 x 40 box.
#include "KitchenFixture.h"

#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/FrittoTron.h"
#include "game/levels/TutorialMgr2.h"

#include <initializer_list>
#include <utility>

namespace Tolo {
namespace test {
namespace {

// Point i lies at (i, 100), so a belt position equals the item's x coordinate.
constexpr int kPathPoints = 600;
constexpr float kPathY = 100.0f;

class ConveyorBeltTest : public KitchenFixture {
protected:
    // The belt is held by mBeltRef, and mBelt is a raw alias the tests use. The path is a single
    // curve starting at point 0.
    void SetUp() override {
        KitchenFixture::SetUp();
        mBelt = new ConveyorBelt();
        mBeltRef = SmartPtr<ConveyorBelt>(mBelt);
        mBelt->SetItemSpacing(50);
        for (int i = 0; i < kPathPoints; i++)
            mBelt->mPath.mPoints.push_back(ToloVector2(static_cast<float>(i), kPathY));
        mBelt->mPath.mCurveStarts = {0};
    }

    // An item already at the belt position, kept in position order.
    Item* Put(ItemType type, int pos) {
        // Put bypasses AddItemToStart and sets the same slot and owner that a real add gives. The
        // item goes before the first item whose slot is not below pos, so ascending slots are kept
        // and a duplicate position goes before the existing one. It is also appended to the draw
        // list.
        SmartPtr<Item> item = Make(type, static_cast<float>(pos), kPathY);
        item->mSlot = pos;
        item->mOwnerId = "belt";
        auto at = mBelt->mBeltItems.begin();
        while (at != mBelt->mBeltItems.end() && (*at)->mSlot < pos)
            ++at;
        mBelt->mBeltItems.insert(at, item);
        mBelt->mDrawList.push_back(item.get());
        return item.get();
    }
    // The slots are read in list order, so a mis-sorted list shows up as an unsorted vector.
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (const SmartPtr<Item>& item : mBelt->mBeltItems)
            positions.push_back(item->mSlot);
        return positions;
    }
    void Run(int ticks) {
        for (int i = 0; i < ticks; i++)
            mBelt->Update();
    }

    ConveyorBelt* mBelt = nullptr;
    SmartPtr<ConveyorBelt> mBeltRef;
};

// 68 ticks of 8 points reach 544. The 69th tick would reach 552 but is capped at 550, which is 600
// points less the spacing of 50, and the item stays there.
TEST_F(ConveyorBeltTest, AnItemMovesEightPointsATickAndRestsOneSpacingBeforeTheEnd) {
    const SmartPtr<Item> item = Make(SmallCola);
    mBelt->AddItemToStart(item.get());
    EXPECT_EQ(item->mSlot, 0);
    EXPECT_EQ(item->mOwnerId, "belt");
    Run(68);
    EXPECT_EQ(item->mSlot, 544);
    EXPECT_FLOAT_EQ(item->mX, 544.0f);
    Run(1);
    EXPECT_EQ(item->mSlot, 550) << "600 points less one spacing";
    Run(50);
    EXPECT_EQ(item->mSlot, 550);
    EXPECT_FLOAT_EQ(item->mX, 550.0f);
}

// Each item is given 100 ticks, enough to reach its resting place. The nth item rests 50 * n
// before the one ahead, so after 11 items the front rests at 50.
TEST_F(ConveyorBeltTest, ItemsJamASpacingApartAndTheBeltIsFullOnceTheQueueReachesTheStart) {
    std::vector<int> expected;
    for (int n = 0; n < 11; n++) {
        mBelt->AddItemToStart(Make(SmallCola).get());
        Run(100);
        expected.insert(expected.begin(), 550 - 50 * n);
    }
    EXPECT_EQ(Positions(), expected);
    EXPECT_FALSE(mBelt->mFull);
    EXPECT_TRUE(mBelt->HasRoomAtStart()) << "the front rests at 50";

    // A twelfth item cannot move off 0 once the queue reaches it, so the belt reports full after
    // one tick and has no room at the start.
    mBelt->AddItemToStart(Make(SmallCola).get());
    Run(1);
    EXPECT_TRUE(mBelt->mFull);
    EXPECT_EQ(mBelt->mBeltItems.front()->mSlot, 0);
    EXPECT_FALSE(mBelt->HasRoomAtStart());
}

// At 490 the item moves 8 to 498, then only 2 to 500, one spacing behind the item jammed at 550,
// and then stops.
TEST_F(ConveyorBeltTest, AMovingItemStopsASpacingBehindTheJammedOnes) {
    Put(SmallCola, 550);
    Item* moving = Put(SmallCola, 490);
    Run(1);
    EXPECT_EQ(moving->mSlot, 498);
    Run(1);
    EXPECT_EQ(moving->mSlot, 500);
    Run(1);
    EXPECT_EQ(moving->mSlot, 500);
}

TEST_F(ConveyorBeltTest, RoomAtTheStartAndAlmostFull) {
    struct Case {
        const char* mName;
        std::vector<int> mPositions;
        bool mRoom;
        bool mAlmostFull;
    };
    // Room is refused only when the front item is before 50 and the line behind it has stopped.
    // The last-item cases put the almost-full threshold between 400 and 401.
    const Case cases[] = {
        {"empty", {}, true, false},
        {"front one spacing along", {50, 550}, true, true},
        {"front near the start, the line still flowing", {49, 499}, true, true},
        {"front near the start, the line stopped", {49, 500}, false, true},
        {"last at 400", {0, 400}, true, false},
        {"last at 401", {0, 401}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mBelt->DebugClearItems();
        for (int pos : c.mPositions)
            Put(SmallCola, pos);
        EXPECT_EQ(mBelt->HasRoomAtStart(), c.mRoom);
        EXPECT_EQ(mBelt->IsAlmostFull(), c.mAlmostFull);
    }
}

TEST_F(ConveyorBeltTest, DropTestAcceptsWithinThirtyPixelsOfASampledPoint) {
    struct Case {
        const char* mName;
        std::vector<int> mPositions;
        float mX, mY;
        bool mAccepted;
        float mDistSq;
    };
    // 25 pixels off is accepted with 25 * 25 = 625, while 30 pixels off is refused. (310, 100)
    // lies on the path yet reports 100, a distance of 10, so it is measured to sampled points
    // rather than to every path point.
    const Case cases[] = {
        {"25 pixels off", {}, 300, 125, true, 625},
        {"30 pixels off", {}, 300, 130, false, 0},
        {"between samples", {}, 310, 100, true, 100},
        // Past the last item while it lies within 200 points of the end: only near the item.
        {"near a jammed end, by the last item", {550}, 560, 140, true, 1700},
        {"near a jammed end, on the path but far from the last item", {450}, 520, 100, false, 0},
        {"before the last item the usual rule holds", {550}, 500, 120, true, 400},
        {"last item far from the end", {300}, 520, 100, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mBelt->DebugClearItems();
        for (int pos : c.mPositions)
            Put(SmallCola, pos);
        const SmartPtr<Item> dropped = Make(SmallCola, c.mX, c.mY);
        float distSq = -1.0f;
        EXPECT_EQ(mBelt->CheckDrop(dropped.get(), distSq), c.mAccepted);
        if (c.mAccepted) {
            EXPECT_FLOAT_EQ(distSq, c.mDistSq);
        }
    }
}

TEST_F(ConveyorBeltTest, DropPlacesAtAFreeStretch) {
    // The robot's progress marks where its hand is on the belt. The robot is detached at the end
    // so that the belt keeps no pointer to this local object.
    FrittoTron robot(mBoard);
    mBelt->SetFrittoTron(&robot);
    struct Case {
        const char* mName;
        std::vector<int> mPositions;
        float mRobotProgress;
        float mX;
        int mPlacedAt; // -1 refused
    };
    // A drop too close before an item moves back to a spacing before it (280 goes to 250). A drop
    // after an item moves to a spacing behind it (320 goes to 350). A gap of exactly 100 fits one
    // item at its middle, and anything narrower is refused. The last 30 points (after 570) refuse
    // a drop. A drop below the robot's hand moves up to its progress, 24, unless the next item is
    // within a spacing (60 < 24 + 50).
    const Case cases[] = {
        {"on an empty belt", {}, 0, 300, 300},
        {"20 points before an item", {300}, 0, 280, 250},
        {"after an item, a spacing behind it", {300}, 0, 320, 350},
        {"a gap of 100", {200, 300}, 0, 260, 250},
        {"a gap under 100", {200, 290}, 0, 260, -1},
        {"within the last 30 points", {}, 0, 580, -1},
        {"just before the last 30 points", {}, 0, 560, 560},
        {"below the robot's hand, moved up to it", {}, 24, 0, 24},
        {"below the robot's hand, no room before the next item", {60}, 24, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mBelt->DebugClearItems();
        robot.mProgress = c.mRobotProgress;
        for (int pos : c.mPositions)
            Put(SmallCola, pos);
        const SmartPtr<Item> dropped = Make(SmallCola, c.mX, kPathY);
        SmartPtr<Item> preview;
        // The first call is only a test with a preview. It must leave the belt unchanged, and the
        // real drop that follows must agree with its answer.
        EXPECT_EQ(mBelt->DropItem(dropped.get(), true, &preview), c.mPlacedAt >= 0);
        EXPECT_EQ(mBelt->mBeltItems.size(), c.mPositions.size()) << "a test changes nothing";
        SmartPtr<Item> handBack;
        ASSERT_EQ(mBelt->DropItem(dropped.get(), false, &handBack), c.mPlacedAt >= 0);
        // A plain placement hands nothing back to the hand.
        EXPECT_FALSE(handBack);
        if (c.mPlacedAt < 0)
            continue;
        EXPECT_EQ(dropped->mSlot, c.mPlacedAt);
        EXPECT_FLOAT_EQ(dropped->mX, static_cast<float>(c.mPlacedAt));
        EXPECT_EQ(dropped->mOwnerId, "belt");
        std::vector<int> expected = c.mPositions;
        expected.push_back(c.mPlacedAt);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Positions(), expected) << "the list stays in position order";
    }
    mBelt->SetFrittoTron(nullptr);
}

TEST_F(ConveyorBeltTest, AnIngredientDroppedOnABeltItemCombinesWithIt) {
    Item* fries = Put(SmallFries, 300);
    const SmartPtr<Item> ketchup = Make(Ketchup, 305, kPathY);

    SmartPtr<Item> preview;
    // Ketchup at 305 lands on the fries at 300. A test drop returns the belt item itself as the
    // preview and leaves it in place.
    ASSERT_TRUE(mBelt->DropItem(ketchup.get(), true, &preview));
    EXPECT_EQ(preview.get(), fries) << "a test hands back the belt item";
    EXPECT_EQ(mBelt->mBeltItems.front().get(), fries);

    // Without a hand-back the result takes the item's place.
    ASSERT_TRUE(mBelt->DropItem(ketchup.get(), false, nullptr));
    // With no hand-back given, the combined dish replaces the fries in place: same slot, same x,
    // owned by the belt, and the only entry in the draw list.
    ASSERT_EQ(mBelt->mBeltItems.size(), 1u);
    Item* dish = mBelt->mBeltItems.front().get();
    EXPECT_EQ(dish->mType, ItemType_Fry);
    EXPECT_EQ(dish->mSlot, 300);
    EXPECT_FLOAT_EQ(dish->mX, 300.0f);
    EXPECT_EQ(dish->mOwnerId, "belt");
    EXPECT_EQ(mBelt->mDrawList, std::vector<Item*>{dish});
}

// With a hand-back given, the combined dish leaves the belt for the hand. It has no slot and no
// belt owner, and only the cola at 200 stays, both in the list and in the draw list.
TEST_F(ConveyorBeltTest, ACombinationWithAHandBackGoesToTheHand) {
    Put(SmallCola, 200);
    Put(SmallFries, 300);
    const SmartPtr<Item> ketchup = Make(Ketchup, 295, kPathY);
    SmartPtr<Item> handBack;
    ASSERT_TRUE(mBelt->DropItem(ketchup.get(), false, &handBack));
    ASSERT_TRUE(handBack);
    EXPECT_EQ(handBack->mType, ItemType_Fry);
    EXPECT_EQ(handBack->mSlot, -1);
    EXPECT_NE(handBack->mOwnerId, "belt");
    EXPECT_EQ(Positions(), std::vector<int>{200});
    EXPECT_EQ(mBelt->mDrawList.size(), 1u);
}

TEST_F(ConveyorBeltTest, TheTutorialLimitsTakingAndPlacing) {
    // While the tutorial waits on the board with SmallFries as its belt type and placing
    // disallowed, only fries may be grabbed and nothing may be put down.
    TutorialMgr2* tutorial = mBoard->mTutorialMgr;
    tutorial->mState = TutorialMgr2::kStateWaitForBoard;
    tutorial->mBeltItemType = SmallFries;
    tutorial->mAllowBeltPlace = false;
    Put(SmallCola, 100);
    Item* fries = Put(SmallFries, 300);

    EXPECT_FALSE(mBelt->GrabItem(100, 100, true)) << "another type may not be taken";
    EXPECT_EQ(mBelt->GrabItem(300, 100, true).get(), fries);

    // Placing is refused, and the player keeps the item.
    const SmartPtr<Item> cola = Make(SmallCola, 450, kPathY);
    SmartPtr<Item> handBack;
    EXPECT_FALSE(mBelt->DropItem(cola.get(), true, &handBack));
    EXPECT_FALSE(mBelt->DropItem(cola.get(), false, &handBack));
    EXPECT_EQ(mBelt->mBeltItems.size(), 2u);

    // Combining needs the belt item's type to be allowed.
    const SmartPtr<Item> ketchup = Make(Ketchup, 100, kPathY);
    // At 100 the ketchup lands on the cola, whose type the tutorial does not allow. Moved to 300,
    // it lands on the allowed fries.
    EXPECT_FALSE(mBelt->DropItem(ketchup.get(), false, &handBack));
    ketchup->SetPos(300, kPathY);
    EXPECT_TRUE(mBelt->DropItem(ketchup.get(), false, &handBack));

    tutorial->mAllowBeltPlace = true;
    EXPECT_TRUE(mBelt->DropItem(cola.get(), false, &handBack));
    // The state is reset so that the tutorial does not limit other tests sharing the board.
    tutorial->mState = TutorialMgr2::kStateNone;
}

TEST_F(ConveyorBeltTest, GrabPrefersAPixelHitThenTheLowestThenTheEarlier) {
    // Only positions matter here, so the items are laid out off the path.
    Item* upper = Put(SmallCola, 100);
    // The pictures are 20 x 10 and centred, so the upper one covers y 95 to 105 and the lower one
    // 105 to 115, both over x 90 to 110, while the 40 x 40 grab boxes overlap.
    Item* lower = Put(SmallCola, 200);
    upper->SetPos(100, 100);
    lower->SetPos(100, 110);
    // (100, 103) lies on the upper item's picture and only in the lower item's box.
    EXPECT_EQ(mBelt->GrabItem(100, 103, true).get(), upper);
    // (115, 103): in both boxes, on neither picture.
    EXPECT_EQ(mBelt->GrabItem(115, 103, true).get(), lower);
    // With both items at the same height, neither is lower, so the earlier one in the list wins.
    lower->SetPos(100, 100);
    EXPECT_EQ(mBelt->GrabItem(100, 103, true).get(), upper) << "equals: the earlier one";
    EXPECT_FALSE(mBelt->GrabItem(300, 300, true));
    EXPECT_EQ(mBelt->mBeltItems.size(), 2u) << "a test takes nothing";

    // A real grab removes the item from the list and the draw list and clears its slot and owner.
    // The overload taking an item returns null for an item no longer on the belt.
    const SmartPtr<Item> taken = mBelt->GrabItem(100, 103, false);
    EXPECT_EQ(taken.get(), upper);
    EXPECT_EQ(taken->mSlot, -1);
    EXPECT_EQ(taken->mOwnerId, "");
    EXPECT_EQ(mBelt->mDrawList, std::vector<Item*>{lower});
    EXPECT_EQ(mBelt->GrabItem(upper).get(), nullptr) << "no longer on the belt";
    EXPECT_EQ(mBelt->GrabItem(lower).get(), lower);
    EXPECT_TRUE(mBelt->mBeltItems.empty());
}

TEST_F(ConveyorBeltTest, PowerupsGoOnlyToItemsThatMayCarryOne) {
    gItemInfo[SmallCola].mAllowPowerup = true;
    gItemInfo[SmallFries].mAllowPowerup = false;
    // Nine colas run from 500 down to 100. The money power-up is refused with nine items and
    // accepted once a tenth is added, even though that tenth is fries, which may not carry one.
    // Exactly one cola then holds it for 500.
    for (int i = 0; i < 9; i++)
        Put(SmallCola, 500 - 50 * i);
    EXPECT_FALSE(mBelt->GivePowerup(Powerup_Money, 500)) << "money needs ten items";
    Put(SmallFries, 0);
    EXPECT_TRUE(mBelt->GivePowerup(Powerup_Money, 500));
    int carriers = 0;
    for (const SmartPtr<Item>& item : mBelt->mBeltItems) {
        if (item->mPowerupTime[Powerup_Money] > 0) {
            carriers++;
            EXPECT_EQ(item->mType, SmallCola);
            EXPECT_EQ(item->mPowerupTime[Powerup_Money], 500);
        }
    }
    EXPECT_EQ(carriers, 1);

    // A carrier and a type without the flag are no candidates.
    mBelt->DebugClearItems();
    Put(SmallFries, 100);
    Item* carrier = Put(SmallCola, 200);
    carrier->AddPowerup(Powerup_Cookie, 100);
    EXPECT_FALSE(mBelt->GivePowerup(Powerup_Speed, 500));
    EXPECT_EQ(carrier->mPowerupTime[Powerup_Speed], 0);
}

TEST_F(ConveyorBeltTest, ABeltWithoutASecondCurveKeepsItsPathAndAShortPathCarriesNothing) {
    FrittoTron robot(mBoard);
    // The path has one curve start only, so the belt keeps all 600 points and the robot's path is
    // a single point at x 0.
    robot.SetBelt(mBelt);
    EXPECT_EQ(mBelt->mPath.GetNumPoints(), kPathPoints);
    ASSERT_EQ(robot.mPath.GetNumPoints(), 1);
    EXPECT_FLOAT_EQ(robot.mPath.GetPoint(0).x, 0.0f);
    robot.SetBelt(nullptr);
    mBelt->SetFrittoTron(nullptr);

    // On a one-point path every placing call is refused, AddItemToStart adds nothing, and two
    // ticks of Update run with an empty list.
    mBelt->mPath.mPoints.resize(1);
    EXPECT_FALSE(mBelt->HasRoomAtStart());
    const SmartPtr<Item> cola = Make(SmallCola, 0, kPathY);
    float distSq = 0.0f;
    EXPECT_FALSE(mBelt->CheckDrop(cola.get(), distSq));
    EXPECT_FALSE(mBelt->DropItem(cola.get(), false, nullptr));
    mBelt->AddItemToStart(cola.get());
    EXPECT_TRUE(mBelt->mBeltItems.empty());
    Run(2);
}

} // namespace
} // namespace test
} // namespace Tolo
