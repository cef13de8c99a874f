// What the cooking robot counts as covering the waiting orders and what it brings next, over
// the generated item file (its conveyor flags say what the robot may bring) and the real dish
// classes: dishes in the hand and on the work table, plain items on the belt, and the shelves'
// plates and cups.
#include "BeltWorld.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/GenStation.h"
#include "game/kitchen/SandwichStation.h"
#include "game/levels/CoordParser.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Tolo {
namespace test {
namespace {

// A plain item (no parts) or a dish of the type with the parts, as an order builds it.
struct Thing {
    ItemType mType = ItemType_None;
    std::vector<ItemType> mParts;
};

Thing Plain(ItemType type) { return {type, {}}; }
Thing Dish(ItemType type, std::vector<ItemType> parts) { return {type, std::move(parts)}; }

// A shelf of the type with the places holding the count; refilling, its places are empty and
// its button's refill runs.
struct Shelf {
    ItemType mType = ItemType_None;
    int mPlaces = 0;
    int mHolding = 0;
    bool mRefilling = false;
};

class BeltSupplyTest : public BeltWorld {
protected:
    void SetUp() override {
        BeltWorld::SetUp();
        CommonInit(); // the item type names the file is read by
        mCoords = std::make_unique<CoordParser>();
        ASSERT_TRUE(mCoords->Parse(std::string(TOLO_CONTENT_DIR) + "/levels/Coords.xml")) << mCoords->GetError();
        gCoordParser = mCoords.get();
        gItemInfo = mCoords->mItemInfo;
        gItemCombiner.Init();
        mTable = new SandwichStation();
        mBoard->mStations.push_back(SmartPtr<Station>(mTable));
    }
    void TearDown() override {
        mBoard->SetDragItem(nullptr);
        gItemCombiner.Destroy();
        gCoordParser = nullptr;
        BeltWorld::TearDown();
        mCoords.reset();
    }

    SmartPtr<Item> Make(const Thing& thing) {
        if (thing.mParts.empty())
            return SmartPtr<Item>(new Item(thing.mType));
        SmartPtr<Item> item = gItemCombiner.ConstructForLevel(thing.mType);
        EXPECT_TRUE(item && item->IsComplex()) << GetItemTypeName(thing.mType);
        auto* dish = static_cast<ComplexItem*>(item.get());
        dish->BeginAddMultiple();
        for (ItemType part : thing.mParts) {
            SmartPtr<Item> piece(new Item(part));
            EXPECT_TRUE(dish->AddItem(piece, true)) << GetItemTypeName(part) << " on " << GetItemTypeName(thing.mType);
        }
        dish->FinishCreateFromLevel();
        dish->EndAddMultiple(true);
        return item;
    }

    void AddShelf(const Shelf& shelf) {
        auto* station = new GenStation(shelf.mType);
        for (int i = 0; i < shelf.mPlaces; i++)
            station->AddItemPos(40 * i, 0);
        station->GenItems();
        for (int i = shelf.mHolding; i < shelf.mPlaces; i++)
            station->mPlaces[static_cast<size_t>(i)].mItem = SmartPtr<Item>();
        if (shelf.mRefilling) {
            for (GenStation::ItemInfo& place : station->mPlaces)
                place.mItem = SmartPtr<Item>();
            station->mGenTimer = 1;
            station->mCurGenTime = 100;
        }
        mBoard->mStations.push_back(SmartPtr<Station>(station));
    }

    std::unique_ptr<CoordParser> mCoords;
    SandwichStation* mTable = nullptr; // the board's
};

TEST_F(BeltSupplyTest, WhatCoversTheOrdersAndWhatComesNext) {
    const ItemType kPlate = PlateEntree;
    struct Case {
        const char* mName;
        std::vector<Thing> mSeated; // one order of one item per seat, in seat order
        Thing mHand;
        Thing mTable;
        std::vector<ItemType> mBelt;
        std::vector<Shelf> mShelves;
        // The types needed, of which the robot brings one, each as likely; none: every order
        // is covered and nothing is made.
        std::set<ItemType> mNext;
    };
    const Case cases[] = {
        // Dishes: only a dish that can still become the order covers its part of it.
        {"a plate of one sausage in the hand, one of a sausage and bacon on the table: a sausage comes",
         {Dish(Breakfast, {kPlate, SausagePatty, SausagePatty})},
         Dish(Breakfast, {kPlate, SausagePatty}),
         Dish(Breakfast, {kPlate, SausagePatty, Bacon}),
         {EggFried},
         {},
         {SausagePatty}},
        {"the plate in the hand and a sausage on the belt cover it",
         {Dish(Breakfast, {kPlate, SausagePatty, SausagePatty})},
         Dish(Breakfast, {kPlate, SausagePatty}),
         {},
         {SausagePatty},
         {},
         {}},
        {"two plates of one egg cannot be joined: an egg comes",
         {Dish(Breakfast, {kPlate, EggFried, EggFried})},
         Dish(Breakfast, {kPlate, EggFried}),
         Dish(Breakfast, {kPlate, EggFried}),
         {},
         {},
         {EggFried}},
        {"a bottom bun under a beef patty is no bun for a chicken sandwich",
         {Dish(Sandwich, {BottomBun, ChickenPatty, TopBun})},
         {},
         Dish(Sandwich, {BottomBun, BeefPatty}),
         {ChickenPatty, TopBun},
         {},
         {BottomBun}},
        // The sandwich in the hand is finished first and takes the belt's top bun: the other
        // customer lacks both buns, and the bottom one comes as often as the top one (asked in
        // seat order, the hand's sandwich lacked a top bun, and only top buns came).
        {"the dish in the hand takes the belt's top bun before an earlier seat does",
         {Dish(Sandwich, {BottomBun, ChickenPatty, TopBun}), Dish(Sandwich, {BottomBun, BeefPatty, TopBun})},
         Dish(Sandwich, {BottomBun, BeefPatty}),
         {},
         {TopBun, ChickenPatty},
         {},
         {BottomBun, TopBun}},
        // A raw muffin is cut into its bottom and top on the table: it brings its top along.
        {"a raw muffin and a sausage cover a muffin sandwich",
         {Dish(BreakfastSandwich, {EnglishMuffinRaw, SausagePatty})},
         {},
         {},
         {EnglishMuffinRaw, SausagePatty},
         {},
         {}},
        {"a muffin sandwich short of its muffin gets the muffin, never a top alone",
         {Dish(BreakfastSandwich, {EnglishMuffinRaw, SausagePatty})},
         {},
         {},
         {SausagePatty},
         {},
         {EnglishMuffinRaw}},
        // Shelves: what they hold or are refilling counts; a kitchen without one gets it on the belt.
        {"a cup on the shelf covers a cola", {Plain(SmallCola)}, {}, {}, {}, {{SmallDrinkCont, 3, 1, false}}, {}},
        {"a shelf refilling its cups covers a cola",
         {Plain(SmallCola)},
         {},
         {},
         {},
         {{SmallDrinkCont, 3, 0, true}},
         {}},
        {"without a shelf of cups a cup comes", {Plain(SmallCola)}, {}, {}, {}, {}, {SmallDrinkCont}},
        {"a shelf of large cups is no small cup",
         {Plain(SmallCola)},
         {},
         {},
         {},
         {{LargeDrinkCont, 3, 3, false}},
         {SmallDrinkCont}},
        {"two colas and one cup on the shelf: a cup comes",
         {Plain(SmallCola), Plain(SmallCola)},
         {},
         {},
         {},
         {{SmallDrinkCont, 3, 1, false}},
         {SmallDrinkCont}},
        {"the plate shelf's plate and the belt's bacon cover a plate of bacon",
         {Dish(Breakfast, {kPlate, Bacon})},
         {},
         {},
         {Bacon},
         {{kPlate, 2, 2, false}},
         {}},
    };
    const size_t kFixedStations = mBoard->mStations.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        for (size_t seat = 0; seat < c.mSeated.size(); seat++) {
            auto* customer = new Customer();
            customer->AddItem(Make(c.mSeated[seat]), false);
            mBoard->mCustomerSlots[seat].mCustomer = SmartPtr<Customer>(customer);
        }
        const SmartPtr<Item> hand = c.mHand.mType != ItemType_None ? Make(c.mHand) : SmartPtr<Item>();
        mBoard->SetDragItem(hand.get());
        mTable->mItem = c.mTable.mType != ItemType_None ? Make(c.mTable) : SmartPtr<Item>();
        for (size_t i = 0; i < c.mBelt.size(); i++)
            PutOnBelt(c.mBelt[i], 100 * static_cast<int>(i + 1));
        for (const Shelf& shelf : c.mShelves)
            AddShelf(shelf);
        // Over sixteen seeds: always one of the needed types, and each of them at least once.
        std::set<ItemType> brought;
        for (unsigned long seed = 1; seed <= 16; seed++) {
            SRand(seed);
            const ItemType next = NextChoice();
            if (next != ItemType_None)
                brought.insert(next);
        }
        std::string names;
        for (ItemType type : brought)
            names += std::string(" ") + GetItemTypeName(type);
        EXPECT_EQ(brought, c.mNext) << "brought:" << (names.empty() ? " nothing" : names);

        mBoard->SetDragItem(nullptr);
        mTable->mItem = SmartPtr<Item>();
        mBelt->DebugClearItems();
        mBoard->mStations.resize(kFixedStations);
        for (CustomerSlot& slot : mBoard->mCustomerSlots)
            slot.mCustomer = SmartPtr<Customer>();
    }
}

} // namespace
} // namespace test
} // namespace Tolo
