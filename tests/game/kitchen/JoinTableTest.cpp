// Joins as the help tells them, with the generated item records and pictures: what the hand
// holds (one item, two joined, a plate with an item) put on what a place holds (an empty
// plate, a plate with an item, a plate with a power-up badge, one item), on the belt and on
// the work table. "Put one thing on another to join them" and "the work table ... the two are
// joined and come back to your hand": a join brings the dish to the hand from either place.
// What the dishes' rules refuse (a plate holds one plate and one bacon, three eggs at most)
// stays in the hand on the belt and changes places with the table's item on the table, as the
// help's third page tells.
#include "GeneratedArtWorld.h"

#include "game/items/ComplexItem.h"
#include "game/kitchen/ConveyorBelt.h"
#include "game/kitchen/SandwichStation.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <functional>
#include <string>

namespace Tolo {
namespace test {
namespace {

constexpr float kBeltY = 300.0f;
constexpr float kBeltStartX = 50.0f;
constexpr int kBeltPoints = 700;
// Where the target stands on the belt; a cup stands one place before it.
constexpr int kTargetSlot = 300;
constexpr float kTableX = 400.0f, kTableY = 300.0f;

SmartPtr<Item> Joined(ItemType first, ItemType second) {
    SmartPtr<Item> a(new Item(first));
    SmartPtr<Item> b(new Item(second));
    SmartPtr<Item> dish;
    EXPECT_TRUE(CombineItems(a, b, false, &dish)) << first << " + " << second;
    return dish;
}

using Maker = std::function<SmartPtr<Item>()>;

struct Thing {
    const char* mName;
    Maker mMake;
    // What a dish made with it counts of each type it brings.
    std::vector<ItemType> mParts;
};

const Thing kBacon{"one bacon", [] { return SmartPtr<Item>(new Item(Bacon)); }, {Bacon}};
const Thing kTwoBacon{"two bacon joined", [] { return Joined(Bacon, Bacon); }, {Bacon, Bacon}};
const Thing kTwoEggs{"two eggs joined", [] { return Joined(EggFried, EggFried); }, {EggFried, EggFried}};
const Thing kPlateWithBacon{"a plate with bacon", [] { return Joined(Bacon, PlateEntree); }, {PlateEntree, Bacon}};

const Thing kEmptyPlate{"an empty plate", [] { return SmartPtr<Item>(new Item(PlateEntree)); }, {PlateEntree}};
const Thing kPlateWithEgg{"a plate with an egg", [] { return Joined(EggFried, PlateEntree); }, {PlateEntree, EggFried}};
const Thing kBadgePlate{"a plate with a power-up badge",
                        [] {
                            SmartPtr<Item> plate(new Item(PlateEntree));
                            plate->AddPowerup(Powerup_Speed, 1000);
                            return plate;
                        },
                        {PlateEntree}};
const Thing kEgg{"one egg", [] { return SmartPtr<Item>(new Item(EggFried)); }, {EggFried}};

enum class Place { Belt, BeltBesideCup, Table };
enum class Outcome { Joined, Refused };

const char* PlaceName(Place place) {
    switch (place) {
    case Place::Belt:
        return "on the belt";
    case Place::BeltBesideCup:
        return "on the belt, the pointer nearer the cup beside it";
    case Place::Table:
        break;
    }
    return "on the work table";
}

struct JoinRow {
    const Thing* mHeld;
    const Thing* mTarget;
    Outcome mOutcome;
};

// The rules' verdicts, worked out from the dishes' rules: two bacon make a sandwich's filling,
// which a breakfast plate (one bacon at most) never takes; a plate never takes a second plate;
// eggs go up to three on a plate, beside one other kind. Help page 3 tells the plain joins ("a
// plate onto the eggs on the belt, or the bacon onto the plate") and the refusals ("a plate never
// takes a second plate or two bacon").
const JoinRow kRows[] = {
    {&kBacon, &kEmptyPlate, Outcome::Joined},
    {&kBacon, &kPlateWithEgg, Outcome::Joined},
    {&kBacon, &kBadgePlate, Outcome::Joined},
    {&kBacon, &kEgg, Outcome::Joined},
    {&kTwoBacon, &kEmptyPlate, Outcome::Refused},
    {&kTwoBacon, &kPlateWithEgg, Outcome::Refused},
    {&kTwoBacon, &kBadgePlate, Outcome::Refused},
    {&kTwoEggs, &kEmptyPlate, Outcome::Joined},
    {&kTwoEggs, &kPlateWithEgg, Outcome::Joined},
    {&kTwoEggs, &kBadgePlate, Outcome::Joined},
    {&kTwoEggs, &kEgg, Outcome::Joined},
    {&kEmptyPlate, &kEgg, Outcome::Joined},
    {&kEmptyPlate, &kPlateWithEgg, Outcome::Refused},
    {&kEmptyPlate, &kBadgePlate, Outcome::Refused},
    {&kPlateWithBacon, &kEmptyPlate, Outcome::Refused},
    {&kPlateWithBacon, &kBadgePlate, Outcome::Refused},
    {&kPlateWithBacon, &kEgg, Outcome::Joined},
};

int Count(Item* item, ItemType type) {
    if (!item->IsComplex())
        return item->mType == type ? 1 : 0;
    int n = 0;
    for (const SmartPtr<Item>& child : static_cast<ComplexItem*>(item)->mItems)
        n += child->mType == type ? 1 : 0;
    return n;
}

class JoinTable : public GeneratedArtBoard {
protected:
    void SetUp() override {
        GeneratedArtBoard::SetUp();
        if (HasFatalFailure())
            return;
        ConveyorBelt::BELT_SPACING = ConveyorBelt::kDefaultItemSpacing;
        for (int i = 0; i < kBeltPoints; i++)
            mBelt.mPath.mPoints.push_back(ToloVector2(kBeltStartX + static_cast<float>(i), kBeltY));
        mBelt.mPath.mCurveStarts = {0};
        mTable.SetPos(static_cast<int>(kTableX), static_cast<int>(kTableY));
    }

    // The item on the belt at the slot, in slot order, drawn after what is there.
    void PutOnBelt(Item* item, int slot) {
        item->SetPos(kBeltStartX + static_cast<float>(slot), kBeltY);
        item->mSlot = slot;
        auto at = mBelt.mBeltItems.begin();
        while (at != mBelt.mBeltItems.end() && (*at)->mSlot < slot)
            ++at;
        mBelt.mBeltItems.insert(at, SmartPtr<Item>(item));
        mBelt.mDrawList.push_back(item);
    }

    ConveyorBelt mBelt;
    SandwichStation mTable;
};

TEST_F(JoinTable, EveryHolderOnEveryTargetInEveryPlace) {
    for (const JoinRow& row : kRows) {
        for (Place place : {Place::Belt, Place::BeltBesideCup, Place::Table}) {
            SCOPED_TRACE(std::string(row.mHeld->mName) + " put on " + row.mTarget->mName + " " + PlaceName(place));
            mBelt.DebugClearItems();
            mTable.Clear();
            const SmartPtr<Item> held = row.mHeld->mMake();
            const SmartPtr<Item> target = row.mTarget->mMake();
            const bool badge = target->mNumPowerups > 0;
            SmartPtr<Item> hand;
            bool taken = false;
            if (place == Place::Table) {
                ASSERT_TRUE(mTable.DropItem(target, false, nullptr));
                held->SetPos(kTableX, kTableY);
                taken = mTable.DropItem(held, false, &hand);
            } else {
                const SmartPtr<Item> cup(new Item(SmallDrinkCont));
                PutOnBelt(cup, kTargetSlot - ConveyorBelt::BELT_SPACING);
                PutOnBelt(target, kTargetSlot);
                // Beside the cup the pointer is a little nearer the cup than the target,
                // and the held item still touches both.
                const float x = place == Place::Belt ? target->mX : target->mX - ConveyorBelt::BELT_SPACING * 0.6f;
                held->SetPos(x, kBeltY);
                taken = mBelt.DropItem(held, false, &hand);
            }

            if (row.mOutcome == Outcome::Refused) {
                if (place == Place::Table) {
                    // The table's item comes to the hand and the held one stays on the table.
                    EXPECT_TRUE(taken);
                    EXPECT_EQ(hand.get(), target.get());
                    EXPECT_EQ(mTable.mItem.get(), held.get());
                } else {
                    EXPECT_FALSE(taken);
                    EXPECT_FALSE(hand);
                    EXPECT_EQ(mBelt.mBeltItems.size(), 2u) << "both stay on the belt";
                }
                continue;
            }
            ASSERT_TRUE(taken);
            ASSERT_TRUE(hand);
            EXPECT_TRUE(hand->IsComplex()) << "the joined dish comes to the hand";
            for (ItemType type : {Bacon, EggFried, PlateEntree}) {
                int want = 0;
                for (const std::vector<ItemType>* parts : {&row.mHeld->mParts, &row.mTarget->mParts})
                    for (ItemType part : *parts)
                        want += part == type ? 1 : 0;
                EXPECT_EQ(Count(hand, type), want) << "of type " << type;
            }
            if (badge) {
                EXPECT_GT(hand->mNumPowerups, 0) << "the badge goes with the dish";
            }
            if (place == Place::Table) {
                EXPECT_FALSE(mTable.mItem) << "the table is left empty";
            } else {
                ASSERT_EQ(mBelt.mBeltItems.size(), 1u) << "only the cup stays on the belt";
                EXPECT_EQ(mBelt.mBeltItems.front()->mType, SmallDrinkCont);
            }
        }
    }
}

// A join with no hand to take it (an item flown there by a right click) leaves the dish on the
// belt in the target's place, and the dish is drawn under the cup beside it, whichever came on
// the belt first.
TEST_F(JoinTable, ADishLeftOnTheBeltIsDrawnUnderItsNeighbours) {
    for (bool cupFirst : {true, false}) {
        SCOPED_TRACE(cupFirst ? "the cup put on the belt first" : "the plate put on the belt first");
        mBelt.DebugClearItems();
        const SmartPtr<Item> cup(new Item(SmallDrinkCont));
        const SmartPtr<Item> plate(new Item(PlateEntree));
        if (cupFirst)
            PutOnBelt(cup, kTargetSlot - ConveyorBelt::BELT_SPACING);
        PutOnBelt(plate, kTargetSlot);
        if (!cupFirst)
            PutOnBelt(cup, kTargetSlot - ConveyorBelt::BELT_SPACING);
        const SmartPtr<Item> eggs = Joined(EggFried, EggFried);
        eggs->SetPos(plate->mX, kBeltY);
        ASSERT_TRUE(mBelt.DropItem(eggs, false, nullptr));
        ASSERT_EQ(mBelt.mBeltItems.size(), 2u);
        Item* dish = mBelt.mBeltItems.back().get();
        ASSERT_TRUE(dish->IsComplex());
        EXPECT_EQ(dish->mSlot, kTargetSlot);

        MemoryImage canvas;
        canvas.Create(800, 600);
        Graphics g(&canvas);
        mBelt.DrawItems(&g);
        // The draw list is left in the order the items were drawn in.
        ASSERT_EQ(mBelt.mDrawList.size(), 2u);
        EXPECT_EQ(mBelt.mDrawList.front(), dish) << "the dish first, the cup over it";
        EXPECT_EQ(mBelt.mDrawList.back(), cup.get());
    }
}

} // namespace
} // namespace test
} // namespace Tolo
