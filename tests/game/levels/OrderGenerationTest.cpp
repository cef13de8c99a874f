// Evaluating order trees with the generators seeded: which children a node picks, how copies
// share their choices, what a customer is made of, how customers are spread, and the order
// restrictions a customer applies. Shapes are asserted, not generator values.
#include "CustomerFileTestSupport.h"

#include "core/MTRand.h"
#include "core/ZorvException.h"
#include "game/items/ComplexItem.h"
#include "game/kitchen/Customer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Tolo;
using test::CustomerFileFixture;

namespace {

// Number of seeds each randomised test loops over. The set-based checks rely on these runs
// reaching every expected outcome at least once.
constexpr int kSeeds = 60;

// Loads tree text into a fresh LevelParser and evaluates named item and customer nodes. Call Load
// first and Seed after it, so that evaluation starts from known generator states.
class OrderGenerationTest : public CustomerFileFixture {
protected:
    // Seeds gRand, gRand2 and the generator behind SRand from one number with distinct offsets, so
    // a single seed fixes every draw.
    void Seed(unsigned long seed) {
        gRand.SRand(seed);
        gRand2.SRand(seed + 1000);
        SRand(seed + 2000);
    }

    // Each call builds a new parser, so node state changed by an earlier evaluation does not carry
    // over. Pickvar pools and forced weights are examples of such state. A failed ASSERT here only
    // returns from Load, not from the test.
    void Load(const std::string& text) {
        mParser = std::make_unique<LevelParser>();
        ASSERT_TRUE(Read(*mParser, text)) << mParser->GetError();
    }

    // Evaluates the item node found by id and keeps only the types of the items made, since the
    // tests assert shapes.
    std::vector<ItemType> Items(const char* id) {
        std::vector<SmartPtr<Item>> items;
        mParser->GetEvalItemByName(id, false)->Eval(items);
        std::vector<ItemType> types;
        for (Item* item : items)
            types.push_back(item->mType);
        return types;
    }

    std::vector<SmartPtr<Customer>> Customers(const char* id) {
        std::vector<SmartPtr<Customer>> customers;
        mParser->mEvalCustomers[id]->Eval(customers);
        return customers;
    }

    std::unique_ptr<LevelParser> mParser;
};

TEST_F(OrderGenerationTest, CertainWeightsUseAPick) {
    // A weight of 100 counts as certain. The single pick is always LargeCola, and with picknum 2
    // LargeCola takes the first place while the second place is drawn from the other two.
    const std::string text = "<Item id=\"Two\" picknum=\"2\">100 LargeCola, 30 SmallCola, 70 LargeFries</Item>\n"
                             "<Item id=\"One\">100 LargeCola, 30 SmallCola, 70 LargeFries</Item>";
    std::set<ItemType> seconds;
    for (int seed = 0; seed < kSeeds; ++seed) {
        Load(text);
        Seed(seed);
        const std::vector<ItemType> two = Items("Two");
        ASSERT_EQ(two.size(), 2u);
        EXPECT_EQ(two[0], LargeCola);
        seconds.insert(two[1]);
        EXPECT_EQ(Items("One"), std::vector<ItemType>{LargeCola});
    }
    // Both uncertain entries appear as the second item across the seeds, so that pick really is
    // random.
    EXPECT_EQ(seconds, (std::set<ItemType>{SmallCola, LargeFries}));
}

TEST_F(OrderGenerationTest, AllZeroWeightsPickUniformlyAndStayOne) {
    std::set<ItemType> seen;
    for (int seed = 0; seed < kSeeds; ++seed) {
        // Three entries all weighted 0: each is raised to weight 1, which gives a total of 3 and a
        // uniform pick, and one item is still made.
        Load("<Item id=\"Z\">0 LargeCola, 0 SmallCola, 0 LargeFries</Item>");
        Seed(seed);
        const std::vector<ItemType> picked = Items("Z");
        ASSERT_EQ(picked.size(), 1u);
        seen.insert(picked[0]);
        EvalItem* node = mParser->GetEvalItemByName("Z", false);
        EXPECT_EQ(node->mTotalWeight, 3);
        for (const EvalChance::EvalInfo& entry : node->mChildren)
            EXPECT_EQ(entry.mWeight, 1);
    }
    // Every one of the three children is picked by some seed.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(OrderGenerationTest, PickedChildrenComeInDeclaredOrder) {
    for (int seed = 0; seed < kSeeds; ++seed) {
        // Two of the three children are picked, but they come out in declaration order, not in the
        // order they were drawn.
        Load("<Item id=\"P\" picknum=\"2\">SmallCola, LargeCola, LargeFries</Item>");
        Seed(seed);
        const std::vector<ItemType> picked = Items("P");
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_LT(picked[0], picked[1]); // the declared order happens to be type order
    }
}

TEST_F(OrderGenerationTest, APickvarPoolIsUsedUp) {
    // Each pickvar node takes its value from a pool defined by the enclosing list's pickvar
    // attribute.
    const std::string nodes = "<Item id=\"V1\" type=\"pickvar\">LargeCola, SmallCola, LargeFries</Item>\n"
                              "<Item id=\"V2\" type=\"pickvar\">LargeCola, SmallCola, LargeFries</Item>\n"
                              "<Item id=\"V3\" type=\"pickvar\">LargeCola, SmallCola, LargeFries</Item>\n";
    for (int seed = 0; seed < 10; ++seed) {
        Load(nodes + "<Item id=\"All\" type=\"list\" pickvar=\"0,2,1\">V1, V2, V3</Item>\n"
                     "<Item id=\"Four\" type=\"list\" pickvar=\"0,2,1\">V1, V2, V3, V1</Item>");
        Seed(seed);
        std::vector<SmartPtr<Item>> items;
        EvalItem* all = mParser->GetEvalItemByName("All", false);
        all->Eval(items);
        // The three pickvar children take the pool's three entries; the item count follows from
        // those values, not from the number of children.
        EXPECT_EQ(items.size(), 7u);
        EXPECT_TRUE(all->mPickVar.empty());
        std::vector<SmartPtr<Item>> more;
        try {
            // "Four" names V1 a second time, so its fourth pickvar child finds the pool already
            // used up and evaluation throws.
            mParser->GetEvalItemByName("Four", false)->Eval(more);
            ADD_FAILURE() << "a fourth pickvar node found a value";
        } catch (const ZorvException& e) {
            EXPECT_EQ(e.mMessage, "Not enough entries in pickvar empty.");
        }
    }
    // Only the pickvar nodes are loaded, so V1 has no enclosing list to supply a pool.
    Load(nodes);
    try {
        Items("V1");
        ADD_FAILURE() << "no pool, yet a count";
    } catch (const ZorvException& e) {
        EXPECT_EQ(e.mMessage, "No pickvar defined.");
    }
}

TEST_F(OrderGenerationTest, ListCopiesAreFreshSameOrVariedBelow) {
    const std::string text =
        "<Item id=\"Sodas\">LargeCola, SmallCola, LargeOrangeSoda, SmallOrangeSoda, LargeLemonLimeSoda, "
        "SmallLemonLimeSoda</Item>\n"
        "<Item id=\"Sides\">LargeFries, SmallFries, LargeOnionRings, SmallOnionRings, LargeCurlyFries</Item>\n"
        "<Item id=\"Either\">Sodas, Sides</Item>\n"
        "<Item id=\"Fresh\" type=\"list\">3 Either</Item>\n"
        "<Item id=\"Same\" type=\"list\">3+ Either</Item>\n"
        "<Item id=\"Vary\" type=\"list\">3* Either</Item>";
    // Treats the ItemType range from SmallCola to LargeLemonLimeSoda as the Sodas list.
    auto isSoda = [](ItemType type) { return type >= SmallCola && type <= LargeLemonLimeSoda; };
    bool freshDiffered = false;
    bool variedBelow = false;
    for (int seed = 0; seed < kSeeds; ++seed) {
        Load(text);
        Seed(seed);
        const std::vector<ItemType> fresh = Items("Fresh");
        const std::vector<ItemType> same = Items("Same");
        const std::vector<ItemType> vary = Items("Vary");
        ASSERT_EQ(fresh.size(), 3u);
        ASSERT_EQ(same.size(), 3u);
        ASSERT_EQ(vary.size(), 3u);
        // Collected across seeds, since one seed may repeat an item by chance.
        freshDiffered = freshDiffered || fresh[0] != fresh[1] || fresh[1] != fresh[2];
        EXPECT_TRUE(same[0] == same[1] && same[1] == same[2]);
        // The copies share the choice of the child's own node...
        EXPECT_TRUE(isSoda(vary[0]) == isSoda(vary[1]) && isSoda(vary[1]) == isSoda(vary[2]));
        // ... and may differ below it.
        variedBelow = variedBelow || vary[0] != vary[1] || vary[1] != vary[2];
    }
    EXPECT_TRUE(freshDiffered);
    EXPECT_TRUE(variedBelow);
}

TEST_F(OrderGenerationTest, PickOneOrMoreFallsBackToOneByWeight) {
    // Set once any seed leaves "Mult" empty.
    bool multEmpty = false;
    for (int seed = 0; seed < kSeeds; ++seed) {
        Load("<Item id=\"More\" type=\"PickOneOrMore\">1 LargeCola, 1 SmallCola</Item>\n"
             "<Item id=\"Mult\" type=\"pickmult\">1 LargeCola, 1 SmallCola</Item>\n"
             "<Item id=\"Never\" type=\"pickmult\">0 LargeCola</Item>");
        Seed(seed);
        // PickOneOrMore with the same two entries never comes back empty.
        EXPECT_FALSE(Items("More").empty());
        // A pickmult node may make nothing at all.
        multEmpty = multEmpty || Items("Mult").empty();
        // An entry of weight 0 in a pickmult node is never chosen.
        EXPECT_TRUE(Items("Never").empty());
    }
    EXPECT_TRUE(multEmpty);
}

TEST_F(OrderGenerationTest, SameSeedsMakeTheSameCustomers) {
    const std::string text = "<CustomerTime id=\"T\">1 time 3000 4 700, 1 time 5000 5 900</CustomerTime>\n"
                             "<CustomerImage id=\"L\">Punk, Surfer, Sumo</CustomerImage>\n"
                             "<Item id=\"Drink\">LargeCola, SmallCola, LargeOrangeSoda</Item>\n"
                             "<Item id=\"Order\" type=\"list\">Drink, 1 Sandwich BottomBun BeefPatty TopBun</Item>\n"
                             "<Customer id=\"Day\" type=\"shufflelist\" image=\"L\" time=\"T\">6 Order</Customer>";
    // Turns a seeded evaluation into one string of each customer's look, patience, stars, item
    // types and counts. Equal strings then mean equal customers.
    auto run = [&](unsigned long seed) {
        Load(text);
        Seed(seed);
        std::string out;
        for (Customer* customer : Customers("Day")) {
            out += std::to_string(customer->mType) + ":" + std::to_string(customer->mPatience[4]) + ":" +
                   std::to_string(customer->mNumStars) + ":";
            for (const Customer::ItemInfo& line : customer->mItems)
                out += std::to_string(line.mItem->mType) + "x" + std::to_string(line.mNumNeeded) + ",";
            out += ";";
        }
        return out;
    };
    // The same seed gives the same customers.
    EXPECT_EQ(run(5), run(5));
    std::set<std::string> runs;
    for (unsigned long seed = 0; seed < 5; ++seed)
        runs.insert(run(seed));
    // Different seeds give at least two different results, so the seeds do reach the customer
    // choices.
    EXPECT_GT(runs.size(), 1u);
}

TEST_F(OrderGenerationTest, ACustomerTakesItsTemplatesPatienceLookAndRestrictions) {
    // "1 time 4000 3 600" sets top patience to 4000, stars to 3 and the per-item patience bonus to
    // 600. The two-number entry in "Two" sets none of these.
    Load("<CustomerTime id=\"Three\">1 time 4000 3 600</CustomerTime>\n"
         "<CustomerTime id=\"Two\">1 time 4000 3</CustomerTime>\n"
         "<CustomerImage id=\"L\">Punk, Surfer</CustomerImage>\n"
         "<Item id=\"A\">LargeCola</Item>\n"
         "<Customer id=\"Timed\" time=\"Three\" image=\"L\" SundaeShakeRestriction=\"off\" "
         "SnackFlairRestriction=\"no\">A</Customer>\n"
         "<Customer id=\"Short\" time=\"Two\">A</Customer>\n"
         "<Customer id=\"Waits\" wait=\"2500.9\" decwait=\"400\" image=\"Clown\">A</Customer>");
    Seed(1);
    std::vector<SmartPtr<Customer>> timed = Customers("Timed");
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_EQ(timed[0]->mPatience[4], 4000);
    // The lowest patience step here is 4000 / 5 = 800.
    EXPECT_EQ(timed[0]->mPatience[0], 800);
    EXPECT_EQ(timed[0]->mItemPatienceBonus, 600);
    EXPECT_EQ(timed[0]->mNumStars, 3);
    // Both "off" and "no" turn a restriction off. ShakeDrink is not named, so it stays on.
    EXPECT_FALSE(timed[0]->mSundaeShakeRestriction);
    EXPECT_FALSE(timed[0]->mSnackFlairRestriction);
    EXPECT_TRUE(timed[0]->mShakeDrinkRestriction);
    // The look is one of the two images in list L.
    EXPECT_TRUE(timed[0]->mType == 8 || timed[0]->mType == 14);
    // The item entry made a customer node of its own, which made the customer; the chosen
    // look stays in that node.
    EvalCustomer* maker = static_cast<EvalCustomer*>(mParser->mEvalCustomers["Timed"]->mChildren[0].mChance.get());
    EXPECT_EQ(timed[0]->mTemplate, maker);
    EXPECT_EQ(maker->mCustomerNum, timed[0]->mType);

    // Only three values set anything.
    const Customer plain;
    std::vector<SmartPtr<Customer>> shortOne = Customers("Short");
    EXPECT_EQ(shortOne[0]->mPatience[4], plain.mPatience[4]);
    EXPECT_EQ(shortOne[0]->mNumStars, plain.mNumStars);

    std::vector<SmartPtr<Customer>> waits = Customers("Waits");
    // The fractional wait 2500.9 is cut to 2500 and then rounded down to a multiple of 5, giving
    // 2500.
    EXPECT_EQ(waits[0]->mPatience[4], 2500 / 5 * 5);
    EXPECT_EQ(waits[0]->mItemPatienceBonus, 400);
    // An image named directly, not through a CustomerImage list, sets the type.
    EXPECT_EQ(waits[0]->mType, 3);
}

TEST_F(OrderGenerationTest, SecondaryRequiredFallsBackToTheLastTry) {
    // "Later" is the only item marked Secondary, and it appears only through the pickmult node
    // "Maybe".
    Load("<Item id=\"Later\" Secondary=\"true\">SmallVanillaSundae</Item>\n"
         "<Item id=\"Never\" type=\"list\">LargeCola</Item>\n"
         "<Item id=\"Maybe\" type=\"pickmult\">5 Later</Item>\n"
         "<Item id=\"Rarely\" type=\"list\">LargeCola, Maybe</Item>\n"
         "<Customer id=\"Stubborn\" SecondaryRequired=\"true\">Never</Customer>\n"
         "<Customer id=\"Patient\" SecondaryRequired=\"true\">Rarely</Customer>");
    Seed(3);
    std::vector<SmartPtr<Customer>> stubborn = Customers("Stubborn");
    ASSERT_EQ(stubborn.size(), 1u);
    // "Never" cannot make a secondary item, so after its tries the customer keeps the last try:
    // one first-order item and an empty second order.
    EXPECT_EQ(stubborn[0]->GetNumUniqueItems(0), 1);
    EXPECT_EQ(stubborn[0]->GetNumUniqueItems(1), 0);
    std::vector<SmartPtr<Customer>> patient = Customers("Patient");
    ASSERT_EQ(patient.size(), 1u);
    // "Rarely" only sometimes reaches Later, so tries are repeated until the sundae appears and
    // lands in the second order.
    EXPECT_EQ(patient[0]->GetNumUniqueItems(1), 1);
    EXPECT_EQ(patient[0]->GetItemByIndex(0, 1)->mType, SmallVanillaSundae);
}

TEST_F(OrderGenerationTest, RunsOfOneKindAreBroken) {
    const std::string kinds = "<Item id=\"A\">LargeCola</Item>\n"
                              "<Customer id=\"P\" image=\"Punk\">A</Customer>\n"
                              "<Customer id=\"S\" image=\"Surfer\">A</Customer>\n";
    auto typesOf = [](const std::vector<SmartPtr<Customer>>& customers) {
        std::vector<int> types;
        for (Customer* customer : customers)
            types.push_back(customer->mType);
        return types;
    };
    // Q and Kept hold the same entries. Only Q sets SpaceCustomerNum, and Alone holds just one
    // kind.
    Load(kinds + "<Customer id=\"Q\" type=\"list\" SpaceCustomerNum=\"1\">3 P, 2 S</Customer>\n"
                 "<Customer id=\"Alone\" type=\"list\" SpaceCustomerNum=\"1\">4 P</Customer>\n"
                 "<Customer id=\"Kept\" type=\"list\">3 P, 2 S</Customer>");
    Seed(1);
    // Against Kept's declared order, the third entry is moved behind the fourth to break the run.
    EXPECT_EQ(typesOf(Customers("Q")), (std::vector<int>{8, 8, 14, 8, 14}));
    // With only one kind there is nothing to move, so the order stays as declared.
    EXPECT_EQ(typesOf(Customers("Alone")), (std::vector<int>{8, 8, 8, 8}));
    EXPECT_EQ(typesOf(Customers("Kept")), (std::vector<int>{8, 8, 8, 14, 14}));
}

TEST_F(OrderGenerationTest, LargeOrdersAreSpreadOut) {
    Load("<Item id=\"Big\" type=\"list\">LargeCola, LargeFries</Item>\n"
         "<Item id=\"Small\">SmallCola</Item>\n"
         "<Customer id=\"B\">Big</Customer>\n"
         "<Customer id=\"S\">Small</Customer>\n"
         "<Customer id=\"Q\" type=\"list\" SpaceItemNum=\"2\">2 B, 4 S</Customer>");
    for (int seed = 0; seed < 10; ++seed) {
        Seed(seed);
        std::vector<SmartPtr<Customer>> customers = Customers("Q");
        ASSERT_EQ(customers.size(), 6u);
        std::vector<size_t> large;
        for (size_t i = 0; i < customers.size(); ++i)
            if (customers[i]->GetNumUniqueItems(0) == 2)
                large.push_back(i);
        ASSERT_EQ(large.size(), 2u);
        EXPECT_EQ(large[1] - large[0], 3u); // six places, two large: every third from an offset
        EXPECT_LT(large[0], 3u);
    }
}

TEST_F(OrderGenerationTest, ItemsTakeTheirNodesSettingsAndFlairs) {
    Load("<Flair id=\"Sauce\">TomatoSauce</Flair>\n"
         "<Item id=\"Pasta\" configid=\"Pasta_Red\" flair=\"Sauce\" prunecat=\"Pasta\" AllowGroup=\"false\">"
         "Dinner PlateEntree PastaBoiled</Item>\n"
         "<Item id=\"Drink\" Secondary=\"true\" AllowRearrange=\"false\">LargeCola</Item>\n"
         "<Item id=\"Meal\" type=\"list\" prunecat=\"Soup\">Pasta, Drink</Item>");
    Seed(1);
    std::vector<SmartPtr<Item>> items;
    mParser->GetEvalItemByName("Meal", false)->Eval(items);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[0]->IsComplex());
    ComplexItem* pasta = static_cast<ComplexItem*>(items[0].get());
    EXPECT_EQ(pasta->mType, Dinner);
    // The flair adds its TomatoSauce ingredient next to the listed PastaBoiled.
    EXPECT_EQ(pasta->mItemCounter.GetCount(TomatoSauce), 1);
    EXPECT_EQ(pasta->mItemCounter.GetCount(PastaBoiled), 1);
    // mCreateId is configid when it is given, and otherwise the node id, as Drink shows.
    EXPECT_EQ(pasta->mCreateId, "Pasta_Red");
    EXPECT_EQ(pasta->mPruneCategory, PruneCategory_Pasta);
    EXPECT_FALSE(pasta->mAllowGroup);
    EXPECT_EQ(pasta->mAddMultipleDepth, 0);
    EXPECT_EQ(items[1]->mCreateId, "Drink");
    EXPECT_EQ(items[1]->mPruneCategory, PruneCategory_Soup);
    EXPECT_TRUE(items[1]->mSecondary);
    EXPECT_FALSE(items[1]->mAllowRearrange);
    // Evaluation pushes and pops prune categories, so afterwards the stack is empty and the
    // current category is back to Generic.
    EXPECT_TRUE(gPruneCatStack.empty());
    EXPECT_EQ(gCurPruneCategory, PruneCategory_Generic);
}

TEST_F(OrderGenerationTest, ForcingMakesAnEntryCertainForGood) {
    Load("<Item id=\"P\">100 LargeCola, 5 SmallCola, 100 LargeFries</Item>\n"
         "<Item id=\"L\" type=\"list\">2 LargeCola</Item>");
    EvalItem* node = mParser->GetEvalItemByName("P", false);
    // Children are indexed in declaration order, so index 1 is SmallCola at weight 5.
    node->DoForceChild(node->mChildren[1]);
    EXPECT_EQ(node->mChildren[1].mWeight, 100);
    EXPECT_EQ(node->mChildren[0].mWeight, 0);
    EXPECT_EQ(node->mChildren[2].mWeight, 0);
    // Forcing gives the chosen entry weight 100 and every other entry 0, so the total is 100 and
    // every later pick returns SmallCola.
    EXPECT_EQ(node->mTotalWeight, 100);
    for (int seed = 0; seed < 10; ++seed) {
        Seed(seed);
        EXPECT_EQ(Items("P"), std::vector<ItemType>{SmallCola});
    }
    EvalItem* list = mParser->GetEvalItemByName("L", false);
    list->DoForceChild(list->mChildren[0]);
    // On a list node forcing leaves the entry's count of 2 as it is.
    EXPECT_EQ(list->mChildren[0].mWeight, 2);
}

// Restriction rules of the order a customer builds.
class OrderRestrictionTest : public test::ItemWorldFixture {
protected:
    // Makes a plain item, optionally marked secondary, and keeps a SmartPtr to it in mKeep while
    // handing back the raw pointer.
    Item* Plain(ItemType type, bool secondary = false) {
        SmartPtr<Item> item = new Item(type);
        item->mSecondary = secondary;
        mKeep.push_back(item);
        return item;
    }
    static std::vector<ItemType> Lines(const std::vector<Customer::ItemInfo>& lines) {
        std::vector<ItemType> types;
        for (const Customer::ItemInfo& line : lines)
            types.push_back(line.mItem->mType);
        return types;
    }
    std::vector<SmartPtr<Item>> mKeep;
};

TEST_F(OrderRestrictionTest, ConflictingItemsAreDropped) {
    struct Row {
        ItemType mFirst, mSecond;
        bool mShakeDrink, mSundaeShake;
        std::vector<ItemType> mKept;
    };
    // In each row the second item is the one dropped, so order matters: a shake then a cola keeps
    // only the shake. Turning a restriction off keeps both items, and the Pre shake is not treated
    // as a shake.
    const Row rows[] = {
        {LargeCola, LargeVanillaShake, true, true, {LargeCola}},
        {SmallVanillaSundae, LargeVanillaColaFloat, true, true, {SmallVanillaSundae}},
        {LargeCola, LargeVanillaShake, false, true, {LargeCola, LargeVanillaShake}},
        {LargeVanillaShake, SmallVanillaSundae, true, false, {LargeVanillaShake, SmallVanillaSundae}},
        {LargeVanillaShake, LargeCola, true, true, {LargeVanillaShake}},
        {LargeCola, LargeVanillaShakePre, true, true, {LargeCola, LargeVanillaShakePre}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mFirst) + " then " + std::to_string(row.mSecond));
        Customer customer;
        customer.mShakeDrinkRestriction = row.mShakeDrink;
        customer.mSundaeShakeRestriction = row.mSundaeShake;
        customer.AddItem(Plain(row.mFirst), false);
        customer.AddItem(Plain(row.mSecond), false);
        EXPECT_EQ(Lines(customer.mItems), row.mKept);
    }
}

TEST_F(OrderRestrictionTest, FriesAndASnackWithASideExcludeEachOther) {
    // A snack whose tray holds SmallFries.
    SmartPtr<Item> snack = gItemCombiner.ConstructForLevel(Snack);
    ComplexItem* dish = static_cast<ComplexItem*>(snack.get());
    dish->AddIngredient(SnackTray, false);
    dish->AddIngredient(SmallFries, false);
    Customer customer;
    customer.AddItem(Plain(LargeFries), false);
    customer.AddItem(snack, false);
    // The side-snack restriction is on by default, so the snack is refused after the fries.
    EXPECT_EQ(Lines(customer.mItems), std::vector<ItemType>{LargeFries});
    Customer free;
    free.mSideSnackRestriction = false;
    free.AddItem(Plain(LargeFries), false);
    free.AddItem(snack, false);
    EXPECT_EQ(Lines(free.mItems), (std::vector<ItemType>{LargeFries, Snack}));
}

TEST_F(OrderRestrictionTest, AForcedItemRemovesWhatConflictsWithIt) {
    Customer customer;
    customer.AddItem(Plain(LargeCola), false);
    customer.AddItem(Plain(SmallVanillaSundae), false);
    customer.AddItem(Plain(Coffee, true), false);
    customer.AddItem(Plain(LargeVanillaShake), false);
    // Unforced additions that conflict are refused: the shake clashes with the cola and the
    // sundae. The secondary Coffee goes to the second order instead.
    EXPECT_EQ(Lines(customer.mItems), (std::vector<ItemType>{LargeCola, SmallVanillaSundae}));
    customer.AddItem(Plain(LargeVanillaShake), true);
    // A forced item removes the first-order lines it conflicts with and is then added. The second
    // order keeps Coffee.
    EXPECT_EQ(Lines(customer.mItems), std::vector<ItemType>{LargeVanillaShake});
    EXPECT_EQ(Lines(customer.mSecondItems), std::vector<ItemType>{Coffee});

    // A forced second-order item that empties the first order: the first takes the second's lines.
    Customer emptied;
    emptied.AddItem(Plain(LargeCola), false);
    // The forced secondary shake removes the cola and leaves the first order empty, so the first
    // order takes the second's lines.
    emptied.AddItem(Plain(LargeVanillaShake, true), true);
    EXPECT_EQ(Lines(emptied.mSecondItems), std::vector<ItemType>{LargeVanillaShake});
    EXPECT_EQ(Lines(emptied.mItems), std::vector<ItemType>{LargeVanillaShake});
}

TEST_F(OrderRestrictionTest, EqualItemsShareALine) {
    Customer customer;
    customer.AddItem(Plain(LargeCola), false);
    customer.AddItem(Plain(LargeCola), false);
    Item* apart = Plain(LargeCola);
    apart->mAllowGroup = false;
    customer.AddItem(apart, false);
    // The two groupable colas share one line with a count of 2. The one with mAllowGroup off gets
    // a line of its own.
    ASSERT_EQ(customer.mItems.size(), 2u);
    EXPECT_EQ(customer.mItems[0].mNumNeeded, 2);
    EXPECT_EQ(customer.mItems[1].mNumNeeded, 1);
}

} // namespace
