// The oven on a running board: what it takes, the item changed at the drop with its raw copy
// kept, the fill time guarding the grab, the door, the lamps and the speed power-up.
#include "KitchenDrawSupport.h"
#include "KitchenFixture.h"

#include "game/items/PizzaItem.h"
#include "game/kitchen/Oven.h"

namespace Tolo {
namespace test {
namespace {

// Adds one oven to the kitchen at (300, 300) before each test. SetUp fails fatally when the added
// machine is not an Oven.
class OvenFix : public KitchenFixture {
protected:
    void SetUp() override {
        KitchenFixture::SetUp();
        mOven = dynamic_cast<Oven*>(AddMachine(MachineOven, 300, 300));
        ASSERT_NE(mOven, nullptr);
    }
    // Builds a pizza, raw unless cooked is set, adds the toppings in the given order, and places
    // it at the point the oven was added at.
    static SmartPtr<Item> MakePizza(std::initializer_list<ItemType> toppings, bool cooked = false) {
        SmartPtr<PizzaItem> pizza(new PizzaItem(cooked));
        for (ItemType type : toppings)
            pizza->AddItem(Make(type).get(), false);
        pizza->SetPos(300.0f, 300.0f);
        return SmartPtr<Item>(pizza.get());
    }

    Oven* mOven = nullptr;
};

// Each case is dropped twice on a cleared oven. The first drop is a trial (true), which must give
// the same answer but leave the oven empty. The second drop is real. For accepted items,
// IsFillComplete right after the drop tells whether the item rests without a fill; only the cooked
// pizza does. A raw pizza needs both sauce and cheese on the dough.
TEST_F(OvenFix, WhatTheOvenTakes) {
    const struct {
        const char* mName;
        SmartPtr<Item> mItem;
        bool mAccepted;
        bool mRests; // complete at once
    } cases[] = {
        {"raw pizza", MakePizza({PizzaDough, TomatoSauce, DinnerCheese}), true, false},
        {"no cheese", MakePizza({PizzaDough, TomatoSauce}), false, false},
        {"no sauce", MakePizza({PizzaDough, DinnerCheese}), false, false},
        {"cooked pizza rests", MakePizza({PizzaDough, TomatoSauce, DinnerCheese}, true), true, true},
        {"raw meat has a rule", Make(static_cast<ItemType>(69), 300.0f, 300.0f), true, false},
        {"toast has none", Make(Toast, 300.0f, 300.0f), false, false},
    };
    for (const auto& c : cases) {
        // The previous case's real drop left an item inside, so each case starts from an empty
        // oven.
        mOven->Clear();
        EXPECT_EQ(mOven->DropItem(c.mItem.get(), true, nullptr), c.mAccepted) << c.mName;
        EXPECT_FALSE(mOven->mHeldItem) << c.mName << ": a test drop keeps the oven empty";
        EXPECT_EQ(mOven->DropItem(c.mItem.get(), false, nullptr), c.mAccepted) << c.mName;
        if (c.mAccepted) {
            EXPECT_EQ(mOven->IsFillComplete(), c.mRests) << c.mName;
        }
    }
}

// The drop itself bakes the pizza and keeps a separate uncooked copy in mRawItem. GrabItem refuses
// after fillTime - 1 updates and returns the same pizza after fillTime.
TEST_F(OvenFix, ThePizzaIsBakedAtTheDropButStaysInUntilTheFillTimeHasRun) {
    const SmartPtr<Item> item = MakePizza({PizzaDough, TomatoSauce, DinnerCheese});
    auto* pizza = static_cast<PizzaItem*>(item.get());
    ASSERT_TRUE(mOven->DropItem(pizza, false, nullptr));
    EXPECT_TRUE(pizza->mCooked);
    ASSERT_TRUE(mOven->mRawItem);
    EXPECT_NE(mOven->mRawItem.get(), item.get());
    EXPECT_FALSE(static_cast<PizzaItem*>(mOven->mRawItem.get())->mCooked);
    const int fillTime = mOven->mFillTime;
    for (int p = 0; p < fillTime - 1; ++p)
        mOven->Update();
    EXPECT_FALSE(mOven->GrabItem(pizza));
    mOven->Update();
    EXPECT_EQ(mOven->GrabItem(pizza).get(), item.get());
}

// Type 69 becomes type 145 at the drop, while the raw copy keeps 69. A full fill changes the type
// no further.
TEST_F(OvenFix, RawMeatTakesItsGrilledTypeAtTheDropAndKeepsItsRawCopy) {
    const SmartPtr<Item> meat = Make(static_cast<ItemType>(69), 300.0f, 300.0f);
    ASSERT_TRUE(mOven->DropItem(meat.get(), false, nullptr));
    EXPECT_EQ(meat->mType, static_cast<ItemType>(145));
    ASSERT_TRUE(mOven->mRawItem);
    EXPECT_EQ(mOven->mRawItem->mType, static_cast<ItemType>(69));
    for (int p = 0; p < mOven->mFillTime; ++p)
        mOven->Update();
    EXPECT_EQ(meat->mType, static_cast<ItemType>(145));
}

// With speed on, a fill lasts 10 ticks. mFillCount is set directly, and the door fraction goes 0
// at 0, 0.5 at 1, and fully closed at 2. It stays 1 at 8, then is back to 0.5 at 9.
TEST_F(OvenFix, WithTheSpeedPowerUpAFillLastsTenTicksAndTheDoorMovesInTwo) {
    mOven->SetSpeedy(true);
    const SmartPtr<Item> meat = Make(static_cast<ItemType>(69), 300.0f, 300.0f);
    ASSERT_TRUE(mOven->DropItem(meat.get(), false, nullptr));
    EXPECT_EQ(mOven->mFillTime, 10);
    const struct {
        int mP;
        float mF;
    } rows[] = {{0, 0.0f}, {1, 0.5f}, {2, 1.0f}, {8, 1.0f}, {9, 0.5f}};
    for (const auto& row : rows) {
        mOven->mFillCount = row.mP;
        EXPECT_FLOAT_EQ(mOven->DoorFraction(), row.mF) << row.mP;
    }
}

// Switching speed on partway through finishes the fill at once. The item keeps the type it got at
// the drop and can be grabbed straight away.
TEST_F(OvenFix, SpeedSwitchedOnMidFillEndsItWithTheItemAsCookedAtTheDrop) {
    const SmartPtr<Item> meat = Make(static_cast<ItemType>(69), 300.0f, 300.0f);
    ASSERT_TRUE(mOven->DropItem(meat.get(), false, nullptr));
    for (int i = 0; i < 30; ++i)
        mOven->Update();
    mOven->SetSpeedy(true);
    EXPECT_TRUE(mOven->IsFillComplete());
    EXPECT_EQ(meat->mType, static_cast<ItemType>(145));
    EXPECT_EQ(mOven->GrabItem(meat.get()).get(), meat.get());
}

// With a normal fill of T ticks, the door goes from 0 to 0.5 at 3 and 1 at 6. It holds 1 up to T -
// 6 and is at 0.5 at T - 3. The table expects 1 again at T.
TEST_F(OvenFix, TheDoorClosesOverSixTicksAndOpensInTheLastSix) {
    const SmartPtr<Item> meat = Make(static_cast<ItemType>(69), 300.0f, 300.0f);
    ASSERT_TRUE(mOven->DropItem(meat.get(), false, nullptr));
    const int T = mOven->mFillTime;
    const struct {
        int mP;
        float mF;
    } rows[] = {{0, 0.0f}, {3, 0.5f}, {6, 1.0f}, {T - 6, 1.0f}, {T - 3, 0.5f}, {T, 1.0f}};
    for (const auto& row : rows) {
        mOven->mFillCount = row.mP;
        EXPECT_FLOAT_EQ(mOven->DoorFraction(), row.mF) << row.mP;
    }
}

TEST_F(OvenFix, TheLampsLightFromTheBottomInThirds) {
    // Three 9-row bands stacked give the 27 rows that LampRow(27) is asked about below.
    auto lamps = Strip(10, 9, {kRed, kGreen, kBlue}); // 27 rows: the bottom lamp blue
    // IMAGE_OVEN_LIGHTS is a global, so the test's strip is swapped in here and the saved image is
    // put back at the end.
    Image* saved = IMAGE_OVEN_LIGHTS;
    IMAGE_OVEN_LIGHTS = lamps.get();
    const SmartPtr<Item> meat = Make(static_cast<ItemType>(69), 300.0f, 300.0f);
    ASSERT_TRUE(mOven->DropItem(meat.get(), false, nullptr));
    const int T = mOven->mFillTime;
    const struct {
        int mP;
        int mRow; // first row shown: 27 + 1 - 9k
    } rows[] = {{0, 19}, {T / 3 - 1, 19}, {(T + 2) / 3, 10}, {2 * T / 3 + 1, 1}, {T, 0}};
    for (const auto& row : rows) {
        mOven->mFillCount = row.mP;
        EXPECT_EQ(mOven->LampRow(27), row.mRow) << row.mP;
        Canvas canvas;
        mOven->DrawForeground(canvas.g());
        // The probe column lies 5 pixels into the strip. The strip is drawn 123 right of and 42
        // below the oven's offset position. The pixel just above the first shown row must be
        // empty, and the bottom row (26) blue.
        const int x = mOven->mOldPosDeltaX + 123 + 5;
        const int top = mOven->mOldPosDeltaY + 42;
        EXPECT_EQ(canvas.At(x, top + row.mRow - 1), 0u) << row.mP;
        EXPECT_NE(canvas.At(x, top + row.mRow), 0u) << row.mP;
        EXPECT_TRUE(canvas.Is(x, top + 26, kBlue)) << row.mP;
    }
    // mFillCount is still T here. With only 20 rows, the first row shown is held at 0 rather than
    // going negative.
    EXPECT_EQ(mOven->LampRow(20), 0) << "never above the picture";
    // After Clear the oven holds nothing, so not even the bottom lamp is drawn.
    mOven->Clear();
    Canvas empty;
    mOven->DrawForeground(empty.g());
    EXPECT_EQ(empty.At(mOven->mOldPosDeltaX + 128, mOven->mOldPosDeltaY + 42 + 26), 0u) << "an empty oven shows none";
    IMAGE_OVEN_LIGHTS = saved;
}

// With a delay of 7, the delay is stored and the spawn point is put at (120, 36) from the oven's
// offset position. The hilite level becomes 48 and the bar is hidden.
TEST_F(OvenFix, DoSpeedySpawnPointsAtTheBolt) {
    ToloVector2 point;
    EXPECT_TRUE(mOven->DoSpeedySpawn(point, 7));
    EXPECT_EQ(mOven->mSpeedySpawnDelay, 7);
    EXPECT_FLOAT_EQ(point.x, static_cast<float>(120 + mOven->mOldPosDeltaX));
    EXPECT_FLOAT_EQ(point.y, static_cast<float>(36 + mOven->mOldPosDeltaY));
    EXPECT_EQ(mOven->mHiliteLevel, 48);
    EXPECT_FALSE(mOven->mShowBar);
}

} // namespace
} // namespace test
} // namespace Tolo
