// Cutting order trees down to the player's menu: what is removed, what a removal takes with
// it, and how the node weights follow. Trees are built by hand; the menu is set type by type.
#include "game/items/Item.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Customer.h"
#include "game/levels/EvalCustomer.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/LevelParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Tolo;

namespace {

// One child for Pick: its node, its weight (10 unless given) and whether losing it removes the
// parent.
struct Entry {
    SmartPtr<EvalItem> mNode;
    int mWeight = 10;
    bool mRequired = false;
};

// A childless node of one type; minLevel 0 unless given.
SmartPtr<EvalItem> Leaf(ItemType type, int minLevel = 0) {
    SmartPtr<EvalItem> node = new EvalItem();
    node->mType = type;
    node->mMinLevel = minLevel;
    return node;
}

// Builds a node that picks pickNum of its children, adding each entry with its weight and required
// flag and false for the other AddChild flags.
SmartPtr<EvalItem> Pick(std::vector<Entry> entries, int pickNum = 1) {
    SmartPtr<EvalItem> node = new EvalItem();
    node->mPickNum = pickNum;
    for (const Entry& entry : entries)
        node->AddChild(entry.mNode.get(), entry.mWeight, false, entry.mRequired, false);
    return node;
}

SmartPtr<EvalFlair> FlairLeaf(ItemType type) {
    SmartPtr<EvalFlair> flair = new EvalFlair();
    flair->mType = type;
    return flair;
}

// A pruned node reads "x"; a leaf its type; a node with children its entries in braces.
std::string Describe(const EvalItem* node) {
    // A childless node with no type is what pruning leaves behind, so it prints as "x".
    if (node->mChildren.empty())
        return node->mType == ItemType_None ? "x" : GetItemTypeName(node->mType);
    std::string text = "{";
    for (const EvalChance::EvalInfo& entry : node->mChildren) {
        // Anything past the opening brace means an entry has already been written, so a comma goes
        // first.
        if (text.size() > 1)
            text += ",";
        // These trees hold only EvalItem nodes, so each child is cast back from the chance
        // pointer; two fries under one pick print as "{LargeFries,LargeFries}".
        text += Describe(static_cast<const EvalItem*>(entry.mChance.get()));
    }
    return text + "}";
}

using Menu = std::vector<std::pair<ItemType, ItemPruneCategory>>;

// Pruning reads the globals Item::mGenLevel, gAllowWeirdOrders and gItemChooser's menu, so each
// test starts from a known state and puts it back afterwards.
class MenuPruning : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved so that TearDown can restore it; -1 here means no generation level.
        mSavedGenLevel = Item::mGenLevel;
        Item::mGenLevel = -1;
        gAllowWeirdOrders = false;
    }
    void TearDown() override {
        Item::mGenLevel = mSavedGenLevel;
        gAllowWeirdOrders = false;
        // Empties the menu so that no later test inherits this one's items.
        gItemChooser.ClearItemSet();
    }

    static void SetMenu(const Menu& menu) {
        // Replaces the menu as a whole; entries from an earlier call do not remain.
        gItemChooser.ClearItemSet();
        for (const auto& [type, category] : menu)
            gItemChooser.InsertItemSet(type, category);
    }

    // Used only for its PruneItem and PruneCustomer methods.
    LevelParser mParser;
    int mSavedGenLevel = -1;
};

// Each case builds a tree, sets the menu, weird-order switch and level, prunes, then compares the
// printed tree and the root's total weight.
TEST_F(MenuPruning, ItemTreesAreCutToTheMenu) {
    const Menu fries = {{LargeFries, PruneCategory_Generic}};
    const struct {
        const char* mName;
        std::function<SmartPtr<EvalItem>()> mTree;
        Menu mMenu;
        bool mWeird;
        int mGenLevel;
        const char* mExpected;
        int mTotalWeight; // of the root; -1 not checked
    } cases[] = {
        {"off-menu entries leave with their weights",
         [] { return Pick({{Leaf(LargeCola), 30}, {Leaf(SmallCola), 20}, {Leaf(LargeFries), 50}}); }, fries, false, -1,
         "{LargeFries}", 50},
        {"too few entries left for the pick count: the node goes",
         [] { return Pick({{Leaf(LargeCola)}, {Leaf(SmallCola)}, {Leaf(LargeFries)}}, 2); }, fries, false, -1, "x",
         -1},
        {"a pick count of 2 kept while two entries remain",
         [] { return Pick({{Leaf(LargeCola)}, {Leaf(LargeFries)}, {Leaf(LargeFries)}}, 2); }, fries, false, -1,
         "{LargeFries,LargeFries}", 20},
        {"a required entry off the menu takes the node",
         [] { return Pick({{Leaf(LargeFries)}, {Leaf(LargeCola), 10, true}}); }, fries, false, -1, "x", -1},
        {"a node that may not be pruned goes whole",
         [] {
             SmartPtr<EvalItem> node = Pick({{Leaf(LargeFries)}, {Leaf(LargeCola)}});
             // With pruning disallowed, losing the cola removes the whole node, fries included.
             node->mAllowPrune = false;
             return node;
         },
         fries, false, -1, "x", -1},
        {"a node left alone by its prune flag",
         [] {
             SmartPtr<EvalItem> node = Pick({{Leaf(LargeCola)}});
             // With mPrune off, the cola stays although it is not on the menu.
             node->mPrune = false;
             return node;
         },
         fries, false, -1, "{LargeCola}", 10},
        {"weird orders keep plain items but not salad toppings, and ask shakes for pre-mixes",
         [] { return Pick({{Leaf(Bacon)}, {Leaf(Tomato)}, {Leaf(LargeChocolateShakePre)}}); },
         {{LargeChocolateShake, PruneCategory_Generic}}, true, -1, "{Bacon,LargeChocolateShakePre}", 20},
        {"without weird orders every item asks the menu",
         [] { return Pick({{Leaf(Bacon)}, {Leaf(Tomato)}, {Leaf(LargeChocolateShakePre)}}); },
         {{LargeChocolateShake, PruneCategory_Generic}, {Tomato, PruneCategory_Generic}}, false, -1, "{Tomato}", 10},
        {"a leaf above its level is gone at level 5", [] { return Pick({{Leaf(LargeFries, 2)}, {Leaf(LargeFries)}}); },
         fries, false, 5, "{LargeFries}", 10},
        {"and there from level 6", [] { return Pick({{Leaf(LargeFries, 2)}, {Leaf(LargeFries)}}); }, fries, false, 6,
         "{LargeFries,LargeFries}", 20},
        {"and without a level", [] { return Pick({{Leaf(LargeFries, 2)}}); }, fries, false, -1, "{LargeFries}", 10},
        {"a level-bound node with children keeps them but is not made",
         [] {
             // The inner node's level of 2 is above level 0, yet its child survives and the tree
             // prints both braces.
             SmartPtr<EvalItem> inner = Pick({{Leaf(LargeFries)}});
             inner->mMinLevel = 2;
             return Pick({{inner}});
         },
         fries, false, 0, "{{LargeFries}}", 10},
        {"a dish needs every ingredient",
         [] {
             // Only the egg is on the menu, so the plate, which needs both ingredients, is
             // removed, and its one-entry parent with it.
             SmartPtr<EvalItem> plate = Leaf(Breakfast);
             plate->mIngredients = {EggFried, Bacon};
             plate->mPruneCategory = PruneCategory_Breakfast;
             return Pick({{plate}});
         },
         {{EggFried, PruneCategory_Breakfast}}, false, -1, "x", -1},
        {"a dish's category falls back to the generic menu",
         [] {
             // The bacon is found on the generic menu, which counts for the breakfast category
             // too.
             SmartPtr<EvalItem> plate = Leaf(Breakfast);
             plate->mIngredients = {EggFried, Bacon};
             plate->mPruneCategory = PruneCategory_Breakfast;
             return Pick({{plate}});
         },
         {{EggFried, PruneCategory_Breakfast}, {Bacon, PruneCategory_Generic}}, false, -1, "{Breakfast}", 10},
        {"an item of another category's menu is not on this one",
         [] {
             // Bacon is on the donut menu only, which does not count for a breakfast-category
             // item.
             SmartPtr<EvalItem> bacon = Leaf(Bacon);
             bacon->mPruneCategory = PruneCategory_Breakfast;
             return Pick({{bacon}, {Leaf(LargeFries)}});
         },
         {{Bacon, PruneCategory_Donut}, {LargeFries, PruneCategory_Generic}}, false, -1, "{LargeFries}", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        SetMenu(c.mMenu);
        gAllowWeirdOrders = c.mWeird;
        Item::mGenLevel = c.mGenLevel;
        // Each case builds a fresh tree through its lambda, because PruneItem changes the tree in
        // place.
        SmartPtr<EvalItem> root = c.mTree();
        mParser.PruneItem(root.get());
        EXPECT_EQ(c.mExpected, Describe(root.get()));
        // A case whose root is itself pruned uses -1 and skips the weight check.
        if (c.mTotalWeight >= 0) {
            EXPECT_EQ(c.mTotalWeight, root->mTotalWeight);
        }
    }
}

TEST_F(MenuPruning, AFlairOffTheMenuIsDroppedOrTakesItsItem) {
    SetMenu({{LargeFries, PruneCategory_Generic}, {Mustard, PruneCategory_Generic}});
    // Both settings keep the fries here, since one flair entry remains on the menu.
    for (bool required : {false, true}) {
        SCOPED_TRACE(required);
        // Ketchup weighs 40 and mustard 60; ketchup is off the menu, so 60 is left.
        SmartPtr<EvalFlair> flairs = new EvalFlair();
        flairs->AddChild(FlairLeaf(Ketchup).get(), 40, false, false, false);
        flairs->AddChild(FlairLeaf(Mustard).get(), 60, false, false, false);
        SmartPtr<EvalItem> fries = Leaf(LargeFries);
        fries->mFlair = flairs;
        fries->mFlairRequired = required;
        mParser.PruneItem(fries.get());
        // Only the ketchup goes; the mustard keeps the flair list alive.
        ASSERT_TRUE(fries->mFlair);
        EXPECT_EQ(1u, fries->mFlair->mChildren.size());
        EXPECT_EQ(60, fries->mFlair->mTotalWeight);
        EXPECT_EQ("LargeFries", Describe(fries.get()));

        // A single off-menu flair leaf clears the flair; if the flair is required, the item goes
        // too.
        SmartPtr<EvalItem> plain = Leaf(LargeFries);
        plain->mFlair = FlairLeaf(Ketchup);
        plain->mFlairRequired = required;
        mParser.PruneItem(plain.get());
        EXPECT_FALSE(plain->mFlair);
        EXPECT_EQ(required ? "x" : "LargeFries", Describe(plain.get()));
    }
    // A required flair entry off the menu empties the whole flair list.
    SmartPtr<EvalFlair> flairs = new EvalFlair();
    flairs->AddChild(FlairLeaf(Mustard).get(), 50, false, false, false);
    flairs->AddChild(FlairLeaf(Ketchup).get(), 50, false, true, false);
    SmartPtr<EvalItem> fries = Leaf(LargeFries);
    fries->mFlair = flairs;
    mParser.PruneItem(fries.get());
    EXPECT_FALSE(fries->mFlair);
}

TEST_F(MenuPruning, ACustomerWithNothingLeftToOrderLeavesItsParent) {
    SetMenu({{LargeFries, PruneCategory_Generic}});
    // Wraps an item tree in a customer node.
    auto customer = [](SmartPtr<EvalItem> items) {
        SmartPtr<EvalCustomer> node = new EvalCustomer();
        node->mItems = items;
        return node;
    };
    SmartPtr<EvalCustomer> root = new EvalCustomer();
    // Cola only, which is off the menu, so this customer has nothing left and leaves the root.
    SmartPtr<EvalCustomer> thirsty = customer(Pick({{Leaf(LargeCola)}}));
    SmartPtr<EvalCustomer> hungry = customer(Pick({{Leaf(LargeFries)}, {Leaf(SmallCola)}}));
    SmartPtr<EvalCustomer> weird = customer(Pick({{Leaf(Bacon)}}));
    // This customer's own switch keeps the bacon, though it is not on the menu and the global
    // switch is off.
    weird->mAllowWeirdOrders = true;
    root->AddChild(thirsty.get(), 25, false, false, false);
    root->AddChild(hungry.get(), 35, false, false, false);
    root->AddChild(weird.get(), 40, false, false, false);
    mParser.PruneCustomer(root.get());

    ASSERT_EQ(2u, root->mChildren.size());
    EXPECT_EQ(hungry.get(), root->mChildren[0].mChance.get());
    EXPECT_EQ(weird.get(), root->mChildren[1].mChance.get());
    // The surviving weights 35 + 40 give 75, and the order of the remaining customers is kept.
    EXPECT_EQ(75, root->mTotalWeight);
    EXPECT_FALSE(thirsty->mItems);
    EXPECT_EQ("{LargeFries}", Describe(hungry->mItems.get()));
    // Each customer's own weird-order switch applies to its own tree.
    EXPECT_EQ("{Bacon}", Describe(weird->mItems.get()));

    // Nothing left at all: the parent has no entries, and a customer without a tree is left alone.
    SmartPtr<EvalCustomer> empty = new EvalCustomer();
    // No children and no item tree: pruning leaves it as it was.
    mParser.PruneCustomer(empty.get());
    EXPECT_TRUE(empty->mChildren.empty());
}

} // namespace
