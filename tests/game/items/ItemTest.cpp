/*
 * Checks Item against the fixture's 20 x 10 block pictures and item file: bounds, hit tests, hot
 * spot, slot y, copying, owner-driven display types, power-up timers, error flash, bubbles, record
 * values and drawing. Tests build Items, set fields or call setters, and compare the results with
 * numbers worked out from the records, above all BottomBun's origin (5, 3). The switches
 * Item::mBoundingRectExact and Item::mCreatingOutline are static and shared by every item, so any
 * check that sets one clears it before going on. ItemDrawTest draws into a canvas filled with
 * kMarker and counts the pixels that changed.
 */
#include "game/items/Item.h"

#include "ItemFixture.h"
#include "game/app/BubbleSystem.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Formats a rectangle as "x,y wxh", the form the expected strings in the tables use; "85,182
// 40x40" is a 40 x 40 rectangle whose corner is at (85, 182).
std::string RectText(const TRect<int>& r) {
    return std::to_string(r.mX) + "," + std::to_string(r.mY) + " " + std::to_string(r.mWidth) + "x" +
           std::to_string(r.mHeight);
}

// An empty subclass, so these tests run under the ItemTest name with ItemFixture's pictures and
// item file already set up.
class ItemTest : public ItemFixture {};

// BottomBun's record: origin (5, 3), hot spot (8, 10) in the file, so (3, 7) from the origin.
TEST_F(ItemTest, BoundsAreWidenedForGrabbingUnlessExactAndGrowForThePowerupRow) {
    struct Case {
        const char* mName;
        float mX, mY;
        int mPowerups;
        const char* mBounds;      // GetBoundingRect
        const char* mExactBounds; // GetBoundingRect with the exact switch set
        const char* mElementBounds;
    };
    // In the two power-ups row only the element bounds change: 10 high plus the 30-pixel icon row
    // gives 40. Both grab bounds stay as they are without power-ups.
    const Case cases[] = {
        // The 20 x 10 picture's corner is at (95, 197); 40 x 40 takes 10 and 15 more each side.
        {"plain", 100.5f, 200.7f, 0, "85,182 40x40", "95,197 20x10", "95,197 20x10"},
        // Whole parts truncate toward zero: -0.5 - 5 gives -5, not -6.
        {"left of zero", -0.5f, -0.5f, 0, "-15,-18 40x40", "-5,-3 20x10", "-5,-3 20x10"},
        {"two power-ups", 100.0f, 200.0f, 2, "85,182 40x40", "95,197 20x10", "95,197 20x40"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Item item(BottomBun);
        item.SetPos(test.mX, test.mY);
        // Power-up types 0 and 1 are started for 500 ticks each; running power-ups add the icon
        // row to the exact bounds.
        for (int p = 0; p < test.mPowerups; ++p)
            item.AddPowerup(static_cast<PowerupType>(p), 500);
        EXPECT_EQ(test.mBounds, RectText(item.GetBoundingRect()));
        // mBoundingRectExact is static and shared by all items, so it is set only around this one
        // call and cleared at once; left set, it would make every later GetBoundingRect in the
        // loop exact.
        Item::mBoundingRectExact = true;
        EXPECT_EQ(test.mExactBounds, RectText(item.GetBoundingRect()));
        Item::mBoundingRectExact = false;
        EXPECT_EQ(test.mElementBounds, RectText(item.GetBoundingRectExact()));
        EXPECT_EQ(test.mElementBounds, RectText(item.ElementGetBounds()));
        // GetBoundingRectExact and ElementGetBounds give the exact bounds without leaving the
        // static switch set.
        EXPECT_FALSE(Item::mBoundingRectExact);
    }
}

TEST_F(ItemTest, PointsAreInsideTheWidenedBoundsAndHitOnlyPixelsAboveAlpha32) {
    Item item(BottomBun);
    item.SetPos(100.0f, 200.0f); // corner (95, 197), bounds (85, 182) 40 x 40
    struct Case {
        int mX, mY;
        bool mContains;
        bool mHit;
    };
    // The bounds cover x 85 to 124 and y 182 to 221, so the edges at 125 and 222 lie outside. The
    // picture covers x 95 to 114 and y 197 to 206.
    const Case cases[] = {
        {85, 182, true, false},   // bounds' first pixel, outside the picture
        {124, 221, true, false},  // bounds' last pixel
        {84, 200, false, false},  // left of the left edge
        {125, 200, false, false}, // on the right edge
        {100, 181, false, false}, // above the top edge
        {100, 222, false, false}, // on the bottom edge
        {95, 197, true, false},   // the picture's first row: alpha 32
        {95, 198, true, true},    // alpha 33
        {114, 206, true, true},   // the picture's last pixel
        {115, 206, true, false},  // just right of the picture
    };
    // Contains asks only about the widened bounds and CheckPixelCollision about the picture's
    // alpha. A hit needs alpha above 32, so the faint first row never hits.
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.mX) + "," + std::to_string(test.mY));
        EXPECT_EQ(test.mContains, item.Contains(test.mX, test.mY));
        EXPECT_EQ(test.mHit, item.CheckPixelCollision(test.mX, test.mY));
    }
}

TEST_F(ItemTest, TheHotSpotComesFromTheTypeAndIntersectionNeedsOverlap) {
    Item item(BottomBun);
    item.SetPos(100.0f, 200.0f);
    // Shown as Cheese (hot spot (29, 38)), the item is still held at BottomBun's (3, 7).
    item.SetDisplayType(Cheese);
    // GetHotSpot adds the type's offset to the position: (100 + 3, 200 + 7).
    const ToloVector2 hot = item.GetHotSpot();
    EXPECT_FLOAT_EQ(103.0f, hot.x);
    EXPECT_FLOAT_EQ(207.0f, hot.y);

    Item left(BottomBun);
    Item right(BottomBun);
    left.SetPos(100.0f, 200.0f);
    right.SetPos(140.0f, 200.0f); // its widened bounds begin where the other's end
    // At x 140 the right item's bounds start at 140 - 5 - 10 = 125, one past the left item's last
    // column 124, so with no margin neither item sees the other, in either order.
    EXPECT_FALSE(left.Intersects(&right, 0));
    EXPECT_FALSE(right.Intersects(&left, 0));
    // A margin of 1 is enough to close that one-pixel gap.
    EXPECT_TRUE(left.Intersects(&right, 1));
    right.SetPos(139.0f, 200.0f);
    // At 139 both bounds share column 124.
    EXPECT_TRUE(left.Intersects(&right, 0));
    // The positions are 39 apart, and 39 squared is 1521.
    EXPECT_FLOAT_EQ(1521.0f, left.GetDistanceSquaredFrom(&right));
    // From the point (103, 204) to the position (100, 200) gives 3² + 4² = 25, so the distance is
    // measured from the position and not from the hot spot (103, 207).
    EXPECT_FLOAT_EQ(25.0f, left.GetDistanceSquaredFrom(ToloVector2(103.0f, 204.0f)));
}

TEST_F(ItemTest, SlotYFollowsThePositionOnlyWhileTheItemHasASlot) {
    Item item(BottomBun);
    // Without a slot, SetPos leaves mSlotY at its starting 0.
    item.SetPos(10.0f, 20.9f);
    EXPECT_EQ(0, item.mSlotY);
    item.mSlot = 4;
    // With a slot, every case shown expects slot y to be y plus 80, truncated toward zero: 20.9 +
    // 80 = 100.9 gives 100.
    item.SetPos(10.0f, 20.9f);
    EXPECT_EQ(100, item.mSlotY);
    // ElementSetAnchorPoint moves the item, so slot y follows: -90.5 + 80 = -10.5.
    item.ElementSetAnchorPoint(0.0f, -90.5f); // -10.5 truncates to -10
    EXPECT_EQ(-10, item.mSlotY);
}

TEST_F(ItemTest, CopiesTakeThePlayStateAndKeepTheirOwnLookIdsAndFlags) {
    Item source(BottomBun);
    source.SetDisplayType(Cheese);
    source.mSlot = 3;
    source.SetPos(12.5f, 30.5f);
    source.mVelX = 1.5f;
    source.mVelY = -2.5f;
    source.mSecondary = true;
    source.AddPowerup(Powerup_Money, 400);
    source.AddPowerup(Powerup_HappyGas, 90);
    source.mPowerupFlash = 33;
    source.mAngerDecMult = 0.25f;
    source.mInComplex = true;
    source.mCreateId = "order";
    source.mOwnerId = "Grill";
    source.mPruneCategory = PruneCategory_Soup;
    source.mHilite = true;
    source.mErrorOutline = true;
    source.mErrorFlash = 50;
    source.mAge = 77;
    source.mLayer = 5;
    source.mNewItem = true;
    source.mAllowRearrange = false;
    source.mAllowGroup = false;
    source.mPowerupIconY = 10;
    source.mDrawBubbles = false;
    source.mShowPowerups = false;
    source.mLanded = 1;

    // Duplicate returns a new Item, which this unique_ptr owns. Its reference count starts at 0.
    std::unique_ptr<Item> copy(source.Duplicate());
    ASSERT_NE(nullptr, copy);
    // Copied.
    EXPECT_EQ(BottomBun, copy->mType);
    EXPECT_EQ(Cheese, copy->mDisplayType);
    EXPECT_FLOAT_EQ(12.5f, copy->mX);
    EXPECT_FLOAT_EQ(30.5f, copy->mY);
    EXPECT_FLOAT_EQ(1.5f, copy->mVelX);
    EXPECT_FLOAT_EQ(-2.5f, copy->mVelY);
    EXPECT_EQ(3, copy->mSlot);
    EXPECT_TRUE(copy->mSecondary);
    EXPECT_EQ(2, copy->mNumPowerups);
    EXPECT_EQ(400, copy->mPowerupTime[Powerup_Money]);
    EXPECT_EQ(90, copy->mPowerupTime[Powerup_HappyGas]);
    EXPECT_EQ(33, copy->mPowerupFlash);
    EXPECT_FLOAT_EQ(0.25f, copy->mAngerDecMult);
    EXPECT_TRUE(copy->mInComplex);
    // The copy had no slot when the position was copied, so its slot y was not set.
    EXPECT_EQ(0, copy->mSlotY);
    // Kept as a new item has them.
    EXPECT_EQ("", copy->mCreateId);
    EXPECT_EQ("", copy->mOwnerId);
    EXPECT_EQ(-1, copy->mPruneCategory);
    EXPECT_FALSE(copy->mHilite);
    EXPECT_FALSE(copy->mErrorOutline);
    EXPECT_EQ(0, copy->mErrorFlash);
    EXPECT_EQ(0, copy->mAge);
    EXPECT_EQ(0, copy->mLayer);
    EXPECT_FALSE(copy->mNewItem);
    EXPECT_TRUE(copy->mAllowRearrange);
    EXPECT_TRUE(copy->mAllowGroup);
    EXPECT_EQ(0, copy->mPowerupIconY);
    EXPECT_TRUE(copy->mDrawBubbles);
    EXPECT_TRUE(copy->mShowPowerups);
    EXPECT_EQ(0, copy->mLanded);
    EXPECT_EQ(0, copy->GetRefCount());
}

TEST_F(ItemTest, CopyToSetsSlotYByTheDestinationsOwnSlotAndDropsItsOutlineOnANewLook) {
    Item source(BottomBun);
    source.SetPos(1.0f, 20.0f); // no slot
    Item dest(BottomBun);
    dest.mSlot = 7;
    dest.mSlotY = -1;
    // The outline must exist first, so that the checks below can tell a kept outline from a
    // dropped one.
    ASSERT_TRUE(dest.CreateOutline());
    // CopyTo sets the position while dest still has slot 7, so slot y becomes 20 + 80 = 100. Only
    // after that is the source's slot, -1, copied over.
    source.CopyTo(&dest);
    EXPECT_EQ(100, dest.mSlotY);
    EXPECT_EQ(-1, dest.mSlot);
    EXPECT_NE(nullptr, dest.mOutlineImage); // same display type: the outline stays

    source.SetDisplayType(Cheese);
    // The copy now brings a new display type, and that drops the cached outline.
    source.CopyTo(&dest);
    EXPECT_EQ(Cheese, dest.mDisplayType);
    EXPECT_EQ(nullptr, dest.mOutlineImage);
}

TEST_F(ItemTest, TheOwnerDecidesTheDisplayTypeThroughTheItemFile) {
    struct Step {
        const char* mOwner;
        const char* mExpected;
        bool mResult;
        const char* mOwnerAfter;
        ItemType mDisplayAfter;
    };
    // The item file shows BottomBun as Cheese on "Grill"; ids compare exactly.
    const Step steps[] = {
        {"c", "", false, "c", BottomBun},
        {"a", "b", false, "c", BottomBun}, // expected owner differs: nothing changes
        {"Grill", "c", true, "Grill", Cheese},
        {"Grill", "", false, "Grill", Cheese}, // same display type
        {"grill", "Grill", true, "grill", BottomBun},
        {"Grill", "GRILL", false, "grill", BottomBun},
    };
    // One item goes through all the steps, so each step starts from the owner and display type the
    // step before it left.
    Item item(BottomBun);
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.mOwner) + " expecting '" + step.mExpected + "'");
        // A fresh outline before each step lets mOutlineImage show whether the look changed. It is
        // dropped exactly when SetOwnerId returns true.
        ASSERT_TRUE(item.CreateOutline());
        // A non-empty expected owner must equal the current owner, case included, or nothing
        // changes. The display type then comes from the file's DisplayType record for the new
        // owner. The result is true only when the display type actually changes, as the "Grill"
        // rows show.
        EXPECT_EQ(step.mResult, item.SetOwnerId(step.mOwner, step.mExpected));
        EXPECT_EQ(step.mOwnerAfter, item.mOwnerId);
        EXPECT_EQ(step.mDisplayAfter, item.mDisplayType);
        // The owner changes only the look; the type stays BottomBun.
        EXPECT_EQ(BottomBun, item.mType);
        EXPECT_EQ(step.mResult, item.mOutlineImage == nullptr);
    }
}

TEST_F(ItemTest, PowerupsNeverShortenAndCountTheRunningTimers) {
    Item item(BottomBun);
    item.AddPowerup(Powerup_Speed, 500);
    // A shorter time never cuts a running timer: adding 200 leaves 500.
    item.AddPowerup(Powerup_Speed, 200);
    EXPECT_EQ(500, item.mPowerupTime[Powerup_Speed]);
    EXPECT_EQ(1, item.mNumPowerups);
    item.AddPowerup(Powerup_Speed, 600);
    EXPECT_EQ(600, item.mPowerupTime[Powerup_Speed]);
    // A time of zero or less starts nothing, so the count stays at 1.
    item.AddPowerup(Powerup_Cookie, 0);
    item.AddPowerup(Powerup_Cookie, -5);
    EXPECT_EQ(0, item.mPowerupTime[Powerup_Cookie]);
    EXPECT_EQ(1, item.mNumPowerups);

    item.ExpirePowerup(Powerup_Cookie); // not running: nothing
    EXPECT_EQ(1, item.mNumPowerups);
    // Ending a running timer sets it to zero and lowers the count.
    item.ExpirePowerup(Powerup_Speed);
    EXPECT_EQ(0, item.mNumPowerups);
    EXPECT_EQ(0, item.mPowerupTime[Powerup_Speed]);
    // The icon row's room has gone with it.
    EXPECT_EQ("-5,-3 20x10", RectText(item.GetBoundingRectExact()));
}

TEST_F(ItemTest, PowerupsCountDownInUpdateAndEndOneByOne) {
    Item item(BottomBun);
    item.AddPowerup(Powerup_Cookie, 1);
    item.AddPowerup(Powerup_Money, 3);
    // The flash counter falls by one on each Update, along with the timers.
    item.mPowerupFlash = 2;
    item.Update();
    // Cookie's 1 tick runs out on the first Update and is taken off the count at once; Money falls
    // from 3 to 2.
    EXPECT_EQ(0, item.mPowerupTime[Powerup_Cookie]);
    EXPECT_EQ(2, item.mPowerupTime[Powerup_Money]);
    EXPECT_EQ(1, item.mNumPowerups);
    EXPECT_EQ(1, item.mPowerupFlash);
    item.Update();
    item.Update();
    EXPECT_EQ(0, item.mNumPowerups);
    EXPECT_EQ(0, item.mPowerupFlash);
    item.Update(); // nothing runs: nothing goes below zero
    EXPECT_EQ(0, item.mPowerupTime[Powerup_Money]);
    // Age counts every Update, four here, whether or not anything runs.
    EXPECT_EQ(4, item.mAge);
}

TEST_F(ItemTest, TakingAndSyncingPowerupsFromAnotherItem) {
    struct Case {
        const char* mName;
        int mMine[Powerup_Count];
        int mTheirs[Powerup_Count];
        bool mSync; // SyncPowerupsFrom, else TakePowerupsFrom
        int mAfter[Powerup_Count];
        int mCount;
        int mFlashAfter;
    };
    // In the first take row each timer ends at the larger of the two values, so power-up 2 keeps
    // 300 over 100 and four timers run; the flash falls to 0 there but stays 9 when the other item
    // has none. In the sync row power-up 3 runs here at 50 but not there, so it falls to 0 and the
    // count drops to 2.
    const Case cases[] = {
        // Starts what runs only there, lengthens what runs on both, keeps what runs only here.
        {"take", {0, 100, 300, 50, 0, 0}, {40, 200, 100, 0, 0, 0}, false, {40, 200, 300, 50, 0, 0}, 4, 0},
        {"take from an item without power-ups", {0, 100, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, false,
         {0, 100, 0, 0, 0, 0}, 1, 9},
        // Only the timers running here take the other's values, shorter or longer.
        {"sync", {0, 100, 300, 50, 0, 0}, {40, 200, 100, 0, 0, 0}, true, {0, 200, 100, 0, 0, 0}, 2, 9},
        {"sync on an item without power-ups", {0, 0, 0, 0, 0, 0}, {40, 0, 0, 0, 0, 0}, true, {0, 0, 0, 0, 0, 0},
         0, 9},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Item mine(BottomBun);
        Item theirs(Bacon);
        // AddPowerup with 0 starts nothing, so a zero in a row leaves that timer off.
        for (int p = 0; p < Powerup_Count; ++p) {
            mine.AddPowerup(static_cast<PowerupType>(p), test.mMine[p]);
            theirs.AddPowerup(static_cast<PowerupType>(p), test.mTheirs[p]);
        }
        // A non-zero flash makes it visible whether the call resets it.
        mine.mPowerupFlash = 9;
        if (test.mSync)
            mine.SyncPowerupsFrom(&theirs);
        else
            mine.TakePowerupsFrom(&theirs);
        for (int p = 0; p < Powerup_Count; ++p)
            EXPECT_EQ(test.mAfter[p], mine.mPowerupTime[p]) << "power-up " << p;
        EXPECT_EQ(test.mCount, mine.mNumPowerups);
        EXPECT_EQ(test.mFlashAfter, mine.mPowerupFlash);
    }
}

// Which changes drop the cached outline: every change of look, and only those.
TEST_F(ItemTest, TheCachedOutlineGoesWithEveryChangeOfLook) {
    struct Case {
        const char* mName;
        std::function<void(Item&)> mChange;
        bool mDropped;
    };
    const Case cases[] = {
        {"SetType", [](Item& item) { item.SetType(Bacon); }, true},
        {"SetType to the same type", [](Item& item) { item.SetType(BottomBun); }, true},
        {"SetDisplayType", [](Item& item) { item.SetDisplayType(Cheese); }, true},
        {"SetDisplayType unchanged", [](Item& item) { EXPECT_FALSE(item.SetDisplayType(BottomBun)); }, false},
        {"a power-up starts", [](Item& item) { item.AddPowerup(Powerup_Speed, 10); }, true},
        {"a running power-up lengthens", [](Item& item) { item.AddPowerup(Powerup_Cookie, 900); }, false},
        {"a power-up is ended", [](Item& item) { item.ExpirePowerup(Powerup_Cookie); }, true},
        {"a power-up runs out",
         [](Item& item) {
             // Cookie's 100 ticks run out within these 100 updates.
             for (int t = 0; t < 100; ++t)
                 item.Update();
         },
         true},
        {"ClearPowerups", [](Item& item) { item.ClearPowerups(); }, false},
        {"SyncPowerupsFrom", [](Item& item) {
             Item other(Bacon);
             // Syncing from an item without power-ups is expected to keep the outline.
             item.SyncPowerupsFrom(&other);
         },
         false},
        {"TakePowerupsFrom", [](Item& item) {
             Item other(Bacon);
             // AllHappy runs only on the other item, so taking starts it here and changes the
             // look.
             other.AddPowerup(Powerup_AllHappy, 5);
             item.TakePowerupsFrom(&other);
         },
         true},
        {"moving", [](Item& item) { item.SetPos(300.0f, 10.0f); }, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        Item item(BottomBun);
        item.AddPowerup(Powerup_Cookie, 100);
        // Each row starts from the same look: Cookie at 100 and a freshly built outline.
        ASSERT_TRUE(item.CreateOutline());
        ASSERT_NE(nullptr, item.mOutlineImage);
        test.mChange(item);
        EXPECT_EQ(test.mDropped, item.mOutlineImage == nullptr);
    }
}

TEST_F(ItemTest, OutlinesAreThePictureOrWhatTheItemDrawsGrownByTheThickness) {
    Item plain(BottomBun);
    plain.SetPos(50.0f, 60.0f);
    ASSERT_TRUE(plain.CreateOutline());
    // The outline is the picture grown by 8 in each dimension.
    EXPECT_EQ(kBlockWidth + 8, plain.mOutlineImage->mWidth);
    EXPECT_EQ(kBlockHeight + 8, plain.mOutlineImage->mHeight);

    // With a power-up the item is drawn into a work image that has room for the icon row;
    // the position, slot y and flags come back as they were.
    Item powered(BottomBun);
    powered.mSlot = 1;
    powered.SetPos(50.5f, 60.5f);
    powered.mHilite = true;
    powered.mErrorOutline = true;
    powered.AddPowerup(Powerup_Money, 500);
    ASSERT_TRUE(powered.CreateOutline());
    EXPECT_EQ(kBlockWidth + 8, powered.mOutlineImage->mWidth);
    // The work image adds the 30-pixel icon row: 10 + 30 + 8 = 48 high.
    EXPECT_EQ(kBlockHeight + 30 + 8, powered.mOutlineImage->mHeight);
    EXPECT_FLOAT_EQ(50.5f, powered.mX);
    EXPECT_FLOAT_EQ(60.5f, powered.mY);
    // Slot 1 at y 60.5 gives slot y 140, which is 60.5 + 80 truncated.
    EXPECT_EQ(140, powered.mSlotY);
    EXPECT_TRUE(powered.mHilite);
    EXPECT_TRUE(powered.mErrorOutline);
    // Neither static switch is left set after the outline is built.
    EXPECT_FALSE(Item::mCreatingOutline);
    EXPECT_FALSE(Item::mBoundingRectExact);
    MemoryImage* kept = powered.mOutlineImage;
    // With an outline already cached, a second call returns true and keeps the same image.
    EXPECT_TRUE(powered.CreateOutline());
    EXPECT_EQ(kept, powered.mOutlineImage);
}

TEST_F(ItemTest, ADishChildAgesButLeavesFlashAndPowerupsToItsDish) {
    Item child(SmallCola);
    child.CreateBubbles();
    // With mInComplex set, Update still ages the item but leaves its error flash and power-up
    // timers untouched.
    child.mInComplex = true;
    child.DoErrorFlash();
    child.AddPowerup(Powerup_Speed, 50);
    child.Update();
    child.Update();
    EXPECT_EQ(2, child.mAge);
    EXPECT_EQ(Item::kErrorFlashTicks, child.mErrorFlash);
    EXPECT_FALSE(child.mErrorOutline);
    EXPECT_EQ(50, child.mPowerupTime[Powerup_Speed]);
}

TEST_F(ItemTest, TheErrorFlashBlinksInTwentyTickSpansAndClears) {
    Item item(BottomBun);
    item.DoErrorFlash();
    std::string runs;
    bool last = false;
    int length = 0;
    // Records the run lengths of mErrorOutline over 100 updates. The t > 0 test stops the first
    // sample from closing an empty run.
    for (int t = 0; t < 100; ++t) {
        item.Update();
        if (t > 0 && item.mErrorOutline != last) {
            runs += (last ? "on" : "off") + std::to_string(length) + " ";
            length = 0;
        }
        last = item.mErrorOutline;
        ++length;
    }
    runs += (last ? "on" : "off") + std::to_string(length);
    // Four 20-tick spans, then 19 on and one off: the flash ends within the 100 ticks and the
    // outline is cleared.
    EXPECT_EQ("on20 off20 on20 off20 on19 off1", runs);
    // Once the flash is over, GetDoHilite falls back to mHilite.
    EXPECT_TRUE(item.GetDoHilite() == item.mHilite);
    item.DoErrorFlash();
    item.Update();
    // During a flash the item counts as hilited, whatever mHilite says.
    EXPECT_TRUE(item.GetDoHilite());
    item.ClearErrorFlash();
    EXPECT_EQ(0, item.mErrorFlash);
    EXPECT_FALSE(item.mErrorOutline);
}

TEST_F(ItemTest, SodasBubbleInAnAreaFromTheirOriginAndHotFoodSteams) {
    struct Case {
        ItemType mType;
        bool mBubbles;
        int mX, mY, mWidth, mHeight, mSmall, mLarge;
        bool mSteaming;
    };
    // For the large drinks the bubble area starts at (8, 20) less the origin, so LargeCola's (10,
    // 30) gives (-2, -10) and an unrecorded type keeps (8, 20). SmallCola's (12, 19) is (16, 25)
    // less its origin (4, 6).
    const Case cases[] = {
        // SmallCola's origin is (4, 6), LargeCola's (10, 30).
        {SmallCola, true, 12, 19, 14, 24, 7, 2, false},
        {LargeVanillaColaFloat, true, 8, 20, 20, 34, 10, 3, false}, // origin (0, 0): no record
        {LargeCola, true, -2, -10, 20, 34, 10, 3, false},
        {Coffee, false, 0, 0, 0, 0, 0, 0, true},
        {TomatoSoup, false, 0, 0, 0, 0, 0, 0, true},
        {BottomBun, false, 0, 0, 0, 0, 0, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(GetItemTypeName(test.mType));
        Item item(BottomBun);
        item.SetDisplayType(test.mType); // the display type decides
        item.CreateBubbles();
        EXPECT_EQ(test.mSteaming, item.mSteaming);
        // In this table only the drink display types get a BubbleSystem; Coffee and TomatoSoup
        // steam instead.
        ASSERT_EQ(test.mBubbles, item.mBubbles != nullptr);
        if (!test.mBubbles)
            continue;
        const BubbleSystem& bubbles = *item.mBubbles;
        EXPECT_EQ(test.mX, bubbles.mX);
        EXPECT_EQ(test.mY, bubbles.mY);
        EXPECT_EQ(test.mWidth, bubbles.mWidth);
        EXPECT_EQ(test.mHeight, bubbles.mHeight);
        EXPECT_EQ(test.mSmall, bubbles.mTargetSmall);
        EXPECT_EQ(test.mLarge, bubbles.mTargetLarge);
        EXPECT_FLOAT_EQ(0.2f, bubbles.mRiseSpeed);
        EXPECT_FLOAT_EQ(0.1f, bubbles.mRiseVariance);
        EXPECT_EQ(50, bubbles.mShadeBase);
        EXPECT_EQ(50, bubbles.mShadeRange);
        // A second call keeps the bubbles it has.
        BubbleSystem* first = item.mBubbles;
        // The second call must not replace the bubbles already made.
        item.CreateBubbles();
        EXPECT_EQ(first, item.mBubbles.get());
    }
}

TEST_F(ItemTest, ValuesComeFromTheRecordsOfTheDisplayTypeOrTheType) {
    Item item(BottomBun); // price 7, anger multiplier 0.5
    EXPECT_EQ(7, item.GetPrice());
    EXPECT_FLOAT_EQ(0.5f, item.GetAngerDecMult());
    item.SetDisplayType(Cheese); // price 0: the type's price
    EXPECT_EQ(7, item.GetPrice());
    item.SetDisplayType(Bacon);
    EXPECT_EQ(11, item.GetPrice());
    // GetAngerDecMult returns the item's own field, so setting it to 0 gives 0 even though the
    // record says 0.5.
    item.mAngerDecMult = 0.0f;
    EXPECT_FLOAT_EQ(0.0f, item.GetAngerDecMult());
    EXPECT_EQ(0, item.GetHeightFromOrigin()); // Bacon's origin y

    Item other(Bacon);
    EXPECT_FALSE(item.IsEqual(&other)); // the type, not the display type, compares
    EXPECT_FALSE(item.CanCompareForErrorFlash(&other));
    other.SetType(BottomBun);
    EXPECT_TRUE(item.IsEqual(&other));
    EXPECT_TRUE(item.CanCompareForErrorFlash(&other));

    item.mCreateId = "Order1";
    // HasCreateId ignores case but needs the whole id, so "Order" does not match "Order1".
    EXPECT_TRUE(item.HasCreateId("ORDER1"));
    EXPECT_FALSE(item.HasCreateId("Order"));
    EXPECT_FALSE(item.IsComplex());
    EXPECT_TRUE(item.IsStandardDropable());
    EXPECT_EQ(BottomBun, item.GetBaseIngredient());
}

// What an item leaves on a canvas that shows the marker everywhere.
class ItemDrawTest : public ItemTest {
protected:
    // Draws the item onto a 200 x 200 canvas of kMarker and counts the pixels that differ. The
    // Graphics lives only inside the braces, so drawing is over before the pixels are read.
    int ChangedPixels(Item& item) {
        auto canvas = MakeFilled(200, 200, kMarker);
        {
            Graphics g(canvas.get());
            item.Draw(&g);
        }
        int changed = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                changed += PixelAt(*canvas, x, y) != kMarker;
        return changed;
    }
};

TEST_F(ItemDrawTest, DisplayTypeNoneDrawsNothingAtAll) {
    Item item(BottomBun);
    item.SetPos(100.0f, 100.0f);
    item.mHilite = true;
    item.AddPowerup(Powerup_Cookie, 500);
    // The setup draws something here first, so the zero below cannot come from an empty drawing by
    // chance.
    EXPECT_GT(ChangedPixels(item), 0);
    item.SetDisplayType(SmallCola);
    item.CreateBubbles();
    item.mSteaming = true;
    // ItemType_None as the display type stops the picture, hilite, power-up icons, bubbles and
    // steam alike.
    item.SetDisplayType(ItemType_None);
    EXPECT_EQ(0, ChangedPixels(item));
}

TEST_F(ItemDrawTest, TheOutlineShowsOnlyWhileHilitedAndNotForADishChild) {
    // Opaque enough for the outline to spread beyond the picture.
    ReplaceImageById(mManager, gItemImageIds[BottomBun],
                     MakeFilled(kBlockWidth, kBlockHeight, 0xFFFFFFFFu).release());
    Item item(BottomBun);
    item.SetPos(100.0f, 100.0f);
    // An opaque 20 x 10 picture changes exactly its 200 pixels.
    const int plain = ChangedPixels(item);
    EXPECT_EQ(kBlockWidth * kBlockHeight, plain);
    // Drawing without hilite builds no outline.
    EXPECT_EQ(nullptr, item.mOutlineImage);
    item.mErrorOutline = true;
    // The error outline makes Draw build the outline on demand and paint beyond the picture.
    EXPECT_GT(ChangedPixels(item), plain);
    EXPECT_NE(nullptr, item.mOutlineImage);
    item.mInComplex = true;
    // An item in a dish draws no outline, even with the flag set.
    EXPECT_EQ(plain, ChangedPixels(item));
}

} // namespace
