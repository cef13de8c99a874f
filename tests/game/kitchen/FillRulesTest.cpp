// Which items a filling machine lets in, and whether each fills or only rests there, by the
// kinds of fill rule the station builders give the machines.
#include "KitchenFixture.h"

#include "game/items/ComplexItem.h"
#include "game/items/SandwichSnackFryItems.h"

#include <functional>

namespace Tolo {
namespace test {
namespace {

// The three results a drop can have, compared by name so that a failed check prints a readable
// word rather than a number.
enum class Outcome { Refused, Fills, Rests };

// Maps each outcome to the word the checks compare with EXPECT_STREQ, so a mismatch shows, for
// example, "fills" against "rests".
const char* Name(Outcome outcome) {
    return outcome == Outcome::Refused ? "refused" : outcome == Outcome::Fills ? "fills" : "rests";
}

// Adds each listed ingredient in order and checks that every add succeeds, then gives the dish to
// a SmartPtr that owns it from then on.
SmartPtr<Item> Dish(ComplexItem* dish, std::vector<ItemType> types) {
    for (ItemType type : types)
        EXPECT_TRUE(dish->AddIngredient(type, false)) << type;
    return SmartPtr<Item>(dish);
}

class FillRules : public KitchenFixture {
protected:
    // A real drop into a new machine of the kind.
    static Outcome Drop(FillingStation* machine, Item* item, bool rightClick = false) {
        // The right-click flag is static on Station, so it is set only around this one drop and
        // cleared straight after, keeping it out of later drops and tests. A right-click drop also
        // passes no hand-back slot.
        Station::mIsRightClickDrop = rightClick;
        SmartPtr<Item> handBack;
        const bool taken = machine->DropItem(item, false, rightClick ? nullptr : &handBack);
        Station::mIsRightClickDrop = false;
        // A taken drop counts as resting when the machine already reports its fill complete, and
        // as filling otherwise.
        if (!taken)
            return Outcome::Refused;
        EXPECT_FALSE(handBack) << "an empty machine hands nothing back";
        return machine->IsFillComplete() ? Outcome::Rests : Outcome::Fills;
    }
};

// Each case drops fresh items into two fresh machines of one kind, once normally and once by right
// click. In this table right click refuses every item that would rest, while items that fill still
// go in.
TEST_F(FillRules, EachKindOfRuleDecidesBetweenFillingRestingAndRefusing) {
    auto milk = [] { return SmartPtr<Station>(CreateMachine(MachineMilk)); };
    auto ketchup = [] { return SmartPtr<Station>(CreateMachine(static_cast<MachineType>(25))); };
    // Rest-only rules with no fill step: a sandwich may rest only if it sits on a bottom bun, and
    // a bowl may rest with no base at all.
    auto sandwichRest = [] {
        auto* machine = new FillingStation();
        machine->AddDestType(Sandwich, BottomBun, ItemType_None, ItemType_None);
        machine->AddDestType(Bowl, ItemType_None, ItemType_None, ItemType_None);
        return SmartPtr<Station>(machine);
    };
    // A single rule pairing a glass with ketchup, used by the case where a glass is refused
    // because ketchup does not go with it.
    auto ketchupOnGlass = [] {
        auto* machine = new FillingStation();
        machine->AddTypeWithIngredient(Glass, Ketchup);
        return SmartPtr<Station>(machine);
    };
    struct Case {
        const char* mName;
        std::function<SmartPtr<Station>()> mMachine;
        std::function<SmartPtr<Item>()> mItem;
        Outcome mOutcome;
        Outcome mByRightClick;
    };
    const Case cases[] = {
        {"a source type fills", milk, [] { return Make(Glass); }, Outcome::Fills, Outcome::Fills},
        {"a result type rests", milk, [] { return Make(MilkGlass); }, Outcome::Rests, Outcome::Refused},
        {"no rule and no rest type", milk, [] { return Make(SmallDrinkCont); }, Outcome::Refused, Outcome::Refused},
        {"a plain item of a dish-checked type", milk, [] { return Make(Cereal); }, Outcome::Refused, Outcome::Refused},
        {"a rest-only rule without bases", sandwichRest, [] { return Make(Bowl); }, Outcome::Rests, Outcome::Refused},
        {"a dish on one of the bases", sandwichRest,
         [] {
             return Dish(new SandwichItem(), {BottomBun, BeefPatty});
         },
         Outcome::Rests, Outcome::Refused},
        {"a dish on another base", sandwichRest,
         [] {
             return Dish(new SandwichItem(), {Lettuce, Tomato});
         },
         Outcome::Refused, Outcome::Refused},
        {"a plain item where only dishes on a base rest", sandwichRest, [] { return Make(Sandwich); }, Outcome::Refused,
         Outcome::Refused},
        {"an item the ingredient goes into", ketchup, [] { return Make(SmallFries); }, Outcome::Fills, Outcome::Fills},
        {"a dish that has the ingredient already", ketchup,
         [] {
             return Dish(new FryItem(), {SmallFries, Ketchup});
         },
         Outcome::Rests, Outcome::Refused},
        {"an item the ingredient does not go with", ketchupOnGlass, [] { return Make(Glass); }, Outcome::Refused,
         Outcome::Refused},
    };
    // A new machine and a new item for each drop, so the item held after the first drop cannot
    // change how the right-click drop turns out.
    for (const Case& c : cases) {
        SmartPtr<Station> left = c.mMachine();
        SmartPtr<Station> right = c.mMachine();
        const SmartPtr<Item> item = c.mItem();
        EXPECT_STREQ(Name(Drop(static_cast<FillingStation*>(left.get()), item.get())), Name(c.mOutcome)) << c.mName;
        const SmartPtr<Item> again = c.mItem();
        EXPECT_STREQ(Name(Drop(static_cast<FillingStation*>(right.get()), again.get(), true)), Name(c.mByRightClick))
            << c.mName << " (right click)";
    }
}

TEST_F(FillRules, AddAtDropPutsTheIngredientInAtOnceAndOnlyForARealDrop) {
    SmartPtr<Station> station = CreateMachine(static_cast<MachineType>(25)); // ketchup
    auto* machine = static_cast<FillingStation*>(station.get());
    ASSERT_TRUE(machine->mAddAtDrop);
    machine->SetPos(300, 200);
    const SmartPtr<Item> fries = Make(SmallFries, 10.0f, 20.0f);

    // A preview drop, with the second argument true, is accepted but leaves the fries plain, gives
    // nothing back and puts nothing in the machine.
    SmartPtr<Item> preview;
    ASSERT_TRUE(machine->DropItem(fries.get(), true, &preview));
    EXPECT_FALSE(preview);
    EXPECT_EQ(fries->mType, SmallFries);
    EXPECT_FALSE(fries->IsComplex());
    EXPECT_FALSE(machine->mHeldItem);

    SmartPtr<Item> handBack;
    // Only the real drop swaps the plain fries for a dish holding fries and one ketchup. Only the
    // ketchup is flagged new, the fade starts at 0, the dish sits at the machine's position, and
    // the fill is still under way.
    ASSERT_TRUE(machine->DropItem(fries.get(), false, &handBack));
    Item* held = machine->mHeldItem.get();
    ASSERT_TRUE(held != nullptr && held->IsComplex());
    auto* dish = static_cast<ComplexItem*>(held);
    EXPECT_EQ(dish->mItemCounter.GetCount(SmallFries), 1);
    EXPECT_EQ(dish->mItemCounter.GetCount(Ketchup), 1);
    EXPECT_EQ(dish->mNewItemFade, 0);
    for (const SmartPtr<Item>& child : dish->mItems)
        EXPECT_EQ(child->mNewItem, child->mType == Ketchup) << child->mType;
    EXPECT_FLOAT_EQ(held->mX, 300.0f);
    EXPECT_FLOAT_EQ(held->mY, 200.0f);
    EXPECT_FALSE(machine->IsFillComplete());
}

TEST_F(FillRules, ClearingTheRulesEmptiesTheMachineAndForgetsTheRuleUnderWay) {
    FillingStation* machine = AddPlainMachine(SmallDrinkCont, SmallCola, 100, 100);
    const SmartPtr<Item> cup = Make(SmallDrinkCont);
    ASSERT_TRUE(machine->DropItem(cup.get(), false, nullptr));
    ASSERT_NE(machine->mCurFillInfo, nullptr);
    // ClearTypes removes the rules and also forgets the held cup, the fill count and the rule
    // being filled, so Update has nothing to fill and the same cup is now refused.
    machine->ClearTypes();
    EXPECT_EQ(machine->mCurFillInfo, nullptr);
    EXPECT_FALSE(machine->mHeldItem);
    EXPECT_EQ(machine->mFillCount, 0);
    machine->Update(); // nothing left to fill
    EXPECT_FALSE(machine->DropItem(cup.get(), false, nullptr));
}

} // namespace
} // namespace test
} // namespace Tolo
