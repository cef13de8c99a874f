/*
 * Tests GroupItem, an item that holds other items. Adding keeps each child's position and flags
 * and leaves the ingredient counter at zero. Update ages the children but not the group, and
 * ArrangeItems reaches dishes inside the group. Duplicate copies the crop state and makes new
 * children at the same positions, and a cropped Draw clips to the crop rectangle placed at the
 * group's position, then restores the previous clip.
 */
#include "game/items/GroupItem.h"

#include "DishFixture.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

using namespace Tolo;
using namespace Tolo::test;

namespace {

using GroupItemTest = DishFixture;

TEST_F(GroupItemTest, AGroupHoldsItsItemsAsTheyAreWithoutCountingThem) {
    GroupItem group;
    EXPECT_EQ(ItemType_Group, group.mType);
    // A new group's counter uses the Sandwich ingredient map.
    EXPECT_EQ(GetIngredientMap(Sandwich), &group.mItemCounter.GetMap());
    EXPECT_FALSE(group.mCrop);

    SmartPtr<Item> bun(new Item(BottomBun));
    bun->SetPos(30.0f, 4.0f);
    bun->mNewItem = true;
    SmartPtr<Item> soda(new Item(SmallCola));
    group.AddItem(bun);
    group.AddItem(soda);
    ASSERT_EQ(2u, group.mItems.size());
    EXPECT_EQ(bun.get(), group.mItems[0].get());
    // Adding items does not count them as ingredients, and the child's position and flags are left
    // as they were.
    EXPECT_EQ(0, group.mItemCounter.mTotal);
    EXPECT_EQ(30.0f, bun->mX);
    EXPECT_TRUE(bun->mNewItem);
    EXPECT_FALSE(bun->mInComplex);

    // The group's children tick; the group itself does not age.
    group.Update();
    EXPECT_EQ(1, bun->mAge);
    EXPECT_EQ(0, group.mAge);
}

TEST_F(GroupItemTest, ArrangingAGroupArrangesTheDishesInIt) {
    GroupItem group;
    SmartPtr<TestDish> dish = MakeDish({BottomBun});
    // Taken as a baseline so the test checks that ArrangeItems adds exactly one arrange, whatever
    // building the dish did.
    const int arranges = dish->mArranges;
    dish->SetPos(3.0f, 4.0f);
    group.AddItem(dish);
    group.ArrangeItems();
    EXPECT_EQ(arranges + 1, dish->mArranges);
    EXPECT_EQ(3.0f, dish->mX);
}

TEST_F(GroupItemTest, DuplicateKeepsTheCrop) {
    GroupItem group;
    SmartPtr<Item> bacon(new Item(Bacon));
    bacon->SetPos(7.0f, 8.0f);
    group.AddItem(bacon);
    group.SetCropRect(1, 2, 30, 40);
    group.SetPos(50.0f, 60.0f);

    SmartPtr<Item> copy(group.Duplicate());
    auto* groupCopy = dynamic_cast<GroupItem*>(copy.get());
    ASSERT_NE(nullptr, groupCopy);
    EXPECT_TRUE(groupCopy->mCrop);
    EXPECT_EQ(TRect<int>(1, 2, 30, 40), groupCopy->mCropRect);
    EXPECT_EQ(50.0f, groupCopy->mX);
    ASSERT_EQ(1u, groupCopy->mItems.size());
    // The copy's child is a new item rather than the original, but it keeps the original's
    // position.
    EXPECT_NE(bacon.get(), groupCopy->mItems[0].get());
    EXPECT_EQ(7.0f, groupCopy->mItems[0]->mX);

    GroupItem uncropped;
    SmartPtr<Item> plainCopy(uncropped.Duplicate());
    EXPECT_FALSE(static_cast<GroupItem*>(plainCopy.get())->mCrop);
}

// Two bacon pictures (20 x 10, origin (0, 0)) side by side; the crop cuts through the second.
TEST_F(GroupItemTest, ACroppedGroupDrawsOnlyInsideItsRectangleAndGivesTheClipBack) {
    GroupItem group;
    for (float x : {0.0f, 30.0f}) {
        SmartPtr<Item> bacon(new Item(Bacon));
        bacon->SetPos(x, 0.0f);
        group.AddItem(bacon);
    }
    // The group's x of 10.5 plus the translate of 1 puts the crop's left edge at column 11; the
    // first bacon covers 11-30 and the second 41-60.
    group.SetPos(10.5f, 20.0f);
    group.SetCropRect(0, 0, 35, 10); // x 11 to 45 on the canvas

    auto canvas = MakeFilled(100, 50, kMarker);
    Graphics g(canvas.get());
    // The translate shifts drawing by one pixel, and the clip is taken after it so the comparison
    // below uses the translated state.
    g.Translate(1, 1);
    const TRect<int> clip = g.mClipRect;
    group.Draw(&g);
    // The clip must be exactly as before, so cropping inside Draw does not leak into later
    // drawing.
    EXPECT_EQ(clip, g.mClipRect);
    EXPECT_NE(kMarker, PixelAt(*canvas, 16, 26));
    EXPECT_NE(kMarker, PixelAt(*canvas, 45, 26)); // the crop's last column
    // Column 46 is inside the second bacon but one past the crop, so it stays untouched.
    EXPECT_EQ(kMarker, PixelAt(*canvas, 46, 26));

    group.mCrop = false;
    group.Draw(&g);
    // With the crop off, the same column of the second bacon is drawn.
    EXPECT_NE(kMarker, PixelAt(*canvas, 46, 26));
}

} // namespace
