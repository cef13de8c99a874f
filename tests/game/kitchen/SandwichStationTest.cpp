// The work table on a running board: holding one item, combining a dropped one with it into
// the player's hand, exchanging what does not combine, and taking the item back.
#include "KitchenFixture.h"

#include "game/kitchen/SandwichStation.h"

namespace Tolo {
namespace test {
namespace {

// The table stands at (400,300) in the board's station list. mExtraPictureTypes is set in the
// constructor so that it is already in place when the base SetUp runs.
class TableFix : public KitchenFixture {
protected:
    TableFix() { mExtraPictureTypes = {BottomBun, BeefPatty, Bread}; }
    void SetUp() override {
        KitchenFixture::SetUp();
        mTable = new SandwichStation();
        mTable->SetPos(400, 300);
        // The board's station list holds the table through a SmartPtr, and mTable is a plain
        // pointer to that same station.
        mBoard->mStations.push_back(SmartPtr<Station>(mTable));
    }
    // The table holding an item of the type.
    SmartPtr<Item> Lay(ItemType type) {
        // The item is made off the table's position, so a drop must move it to (400,300).
        SmartPtr<Item> item = Make(type, 410.0f, 290.0f);
        // EXPECT is used rather than ASSERT, because this helper returns a value.
        EXPECT_TRUE(mTable->DropItem(item.get(), false, nullptr));
        return item;
    }

    SandwichStation* mTable = nullptr;
};

TEST_F(TableFix, AnItemPutDownStandsAtTheTable) {
    mTable->mBlinkCount = 30;
    const SmartPtr<Item> bread = Lay(Bread);
    EXPECT_EQ(mTable->mItem.get(), bread.get());
    EXPECT_FLOAT_EQ(bread->mX, 400.0f);
    EXPECT_FLOAT_EQ(bread->mY, 300.0f);
    EXPECT_EQ(mTable->mBlinkCount, 0);
    mTable->SetPos(420, 310);
    EXPECT_FLOAT_EQ(bread->mX, 420.0f);
}

TEST_F(TableFix, APattyOnABunComesBackCombinedAndTheTableIsEmptied) {
    const SmartPtr<Item> bun = Lay(BottomBun);
    const SmartPtr<Item> patty = Make(BeefPatty, 400.0f, 300.0f);
    SmartPtr<Item> handBack;
    // With the second argument true, DropItem only tests the drop. It reports success and offers
    // the table's item through handBack, but the table keeps it.
    EXPECT_TRUE(mTable->DropItem(patty.get(), true, &handBack));
    EXPECT_EQ(handBack.get(), bun.get()) << "a test offers the table's item";
    EXPECT_EQ(mTable->mItem.get(), bun.get());
    handBack = SmartPtr<Item>();
    // A real drop with a hand combines the patty with the bun. The combination goes to the hand
    // and the table is left empty.
    ASSERT_TRUE(mTable->DropItem(patty.get(), false, &handBack));
    ASSERT_TRUE(handBack);
    EXPECT_TRUE(handBack->IsComplex());
    EXPECT_FALSE(mTable->mItem);
}

TEST_F(TableFix, ACombinationWithoutAHandStaysOnTheTable) {
    Lay(BottomBun);
    mTable->mBlinkCount = 30;
    // Without a hand (nullptr), the combination stays on the table and the blink count is reset.
    ASSERT_TRUE(mTable->DropItem(Make(BeefPatty).get(), false, nullptr));
    ASSERT_TRUE(mTable->mItem);
    EXPECT_TRUE(mTable->mItem->IsComplex());
    EXPECT_EQ(mTable->mBlinkCount, 0);
}

TEST_F(TableFix, WhatDoesNotCombineIsExchanged) {
    const SmartPtr<Item> bread = Lay(Bread);
    mTable->mBlinkCount = 30;
    const SmartPtr<Item> cola = Make(SmallCola, 400.0f, 300.0f);
    SmartPtr<Item> handBack;
    EXPECT_TRUE(mTable->DropItem(cola.get(), true, &handBack));
    EXPECT_EQ(handBack.get(), bread.get());
    EXPECT_EQ(mTable->mItem.get(), bread.get()) << "a test never changes the table";
    // A test needs no hand, but a real exchange does: without one, the drop fails and the bread
    // stays.
    EXPECT_TRUE(mTable->DropItem(cola.get(), true, nullptr));
    EXPECT_FALSE(mTable->DropItem(cola.get(), false, nullptr)) << "no hand to take the table's item";
    EXPECT_EQ(mTable->mItem.get(), bread.get());
    handBack = SmartPtr<Item>();
    ASSERT_TRUE(mTable->DropItem(cola.get(), false, &handBack));
    EXPECT_EQ(handBack.get(), bread.get());
    EXPECT_EQ(mTable->mItem.get(), cola.get());
    EXPECT_EQ(mTable->mBlinkCount, 30) << "an exchange keeps the blink";
}

TEST_F(TableFix, DropDistanceAndTakingBack) {
    float d = -1.0f;
    // The bread is 30 px right of and 30 px below the table's position. The reported value is the
    // squared distance, 30² + 30² = 1800, which is about 42 px, and the drop is accepted.
    EXPECT_TRUE(mTable->CheckDrop(Make(Bread, 430.0f, 330.0f).get(), d)); // 42 px
    EXPECT_FLOAT_EQ(d, 1800.0f);
    // At 50 px the drop is refused, so the limit lies between 42 and 50 px.
    EXPECT_FALSE(mTable->CheckDrop(Make(Bread, 450.0f, 300.0f).get(), d)); // 50 px
    const SmartPtr<Item> bread = Lay(Bread);
    EXPECT_FALSE(mTable->GrabItem(480, 300, false));
    // With true, GrabItem returns the item but leaves it on the table. With false, it removes it.
    EXPECT_EQ(mTable->GrabItem(400, 300, true).get(), bread.get());
    EXPECT_TRUE(mTable->mItem);
    EXPECT_EQ(mTable->GrabItem(400, 300, false).get(), bread.get());
    EXPECT_FALSE(mTable->mItem);
    Lay(Bread);
    // Clear empties the table.
    mTable->Clear();
    EXPECT_FALSE(mTable->mItem);
}

} // namespace
} // namespace test
} // namespace Tolo
