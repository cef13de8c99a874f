// The customer-file reader: the child-list grammar, what each element builds, the conditional
// and included sections, the replacement of shared nodes, and every error with its place.
#include "CustomerFileTestSupport.h"

#include "game/items/ItemCounterMap.h"
#include "game/levels/LevelSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Tolo;
using test::CustomerFileFixture;

namespace {

// The fixture's Read parses text as a customer file, and mPath is the file path expected in error
// messages.
class CustomerFileTest : public CustomerFileFixture {
protected:
    // Looks up an Item node by its id; with true the same lookup goes by config id instead, as the
    // config tests show.
    EvalItem* ItemNode(const char* id) { return mParser.GetEvalItemByName(id, false); }

    LevelParser mParser;
};

// One row of the error table below.
struct ErrorRow {
    const char* mText;    // the file; the error is on its last line
    const char* mMessage; // without the place
};

// One row per message of the reader; the last line of each file is the failing one.
const ErrorRow kErrorRows[] = {
    {"<Bogus />", "Unexpected element: Bogus"},
    {"<Item id=\"A\" type=\"pickfew\">LargeCola</Item>", "Invalid type: pickfew"},
    {"<Item id=\"A\" picknum=\"Counts\">LargeCola</Item>", "Picknum not found: Counts"},
    {"<Item picknum=\"2\">LargeCola</Item>", "id parameter required"},
    {"<Item id=\"A\" prunecat=\"Lunch\">LargeCola</Item>", "Unknown Prune Category: Lunch"},
    {"<Item id=\"A\">LargeCola +</Item>", "Found isolated plus sign"},
    {"<Item id=\"A\">2 *</Item>", "Found isolated times sign"},
    {"<Item id=\"A\">Lemonade</Item>", "Unknown item type: Lemonade"},
    {"<Item id=\"A\">Salad Lettuce Bacon</Item>", "Invalid item combo: Bacon"},
    {"<Item id=\"A\">Sandwich BottomBun Sprinkles2</Item>", "Invalid item combo: Sprinkles2"},
    {"<Flair id=\"F\">Ketchup Mustard</Flair>", "Invalid flair combo: Mustard"},
    {"<Flair id=\"F\">Gravy2</Flair>", "Unknown flair type: Gravy2"},
    {"<Item id=\"A\">LargeCola</Item>\n<Customer id=\"C\" type=\"list\">A A</Customer>",
     "No multi customer items allowed."},
    {"<Customer id=\"C\" type=\"list\">Nobody</Customer>", "Id not found: Nobody"},
    {"<CustomerTime id=\"T\">Slow 1 2 3</CustomerTime>", "Time not found: Slow"},
    {"<CustomerTime id=\"T\">time 3000 five 800</CustomerTime>", "Float expected"},
    {"<CustomerTime id=\"T\">time 1 2 3 4 5</CustomerTime>", "Too many parameters for customer time."},
    {"<CustomerImage id=\"I\">Punk Surfer</CustomerImage>", "You probably missed a comma in your image list."},
    {"<CustomerImage id=\"I\">Pirate</CustomerImage>", "Customer image not found: Pirate"},
    {"<PickNum id=\"P\">1 2 3</PickNum>", "You probably missed a comma in your picknum list."},
    {"<PickNum id=\"P\">1 two</PickNum>", "Integer expected (PickNum parsing)"},
    {"<Item id=\"A\"></Item>", "Expecting element text"},
    {"<Item id=\"A\" flair=\"Sauce\">LargeCola</Item>", "Flair not found: Sauce"},
    {"<Item id=\"LargeCola\">SmallCola</Item>", "Item id already exists as basic type: LargeCola"},
    {"<Item id=\"A\">LargeCola</Item>\n<Item id=\"a\">SmallCola</Item>", "Item id already exists: a"},
    {"<Flair id=\"F\">Ketchup</Flair>\n<Flair id=\"F\">Mustard</Flair>", "Flair id already exists: F"},
    {"<Item id=\"A\">LargeCola</Item>\n<Customer id=\"C\"><Item id=\"B\">A</Item></Customer>",
     "Expecting end element"},
    {"<Item id=\"A\">LargeCola</Item>\n<Customer id=\"C\" image=\"Pirates\">A</Customer>",
     "Customer image not found: Pirates"},
    {"<Item id=\"A\">LargeCola</Item>\n<Customer id=\"C\" time=\"Slow\">A</Customer>",
     "Customer time not found: Slow"},
    {"<Item id=\"A\">LargeCola</Item>\n<Customer id=\"C\">A</Customer>\n<Customer id=\"C\">A</Customer>",
     "Customer id already exists: C"},
    {"<CustomerTime id=\"T\">time 1 2 3</CustomerTime>\n<CustomerTime id=\"T\">time 1 2 3</CustomerTime>",
     "CustomerTime id already exists: T"},
    {"<CustomerImage id=\"I\">Punk</CustomerImage>\n<CustomerImage id=\"I\">Punk</CustomerImage>",
     "CustomerImage id already exists: I"},
    {"<PickNum id=\"P\">1 2</PickNum>\n<PickNum id=\"P\">1 2</PickNum>", "PickNum id already exists: P"},
    {"<Item id=\"A\">LargeCola</Item>\n<ReplaceItem parent=\"Menu\" new=\"A\">LargeCola</ReplaceItem>",
     "Parent item not found: Menu"},
    {"<Item id=\"A\">LargeCola</Item>\n<ReplaceItem parent=\"A\" new=\"Fresh\">LargeCola</ReplaceItem>",
     "Parent item not found: Fresh"},
    {"<ItemChoose />", "val parameter required"},
    // File text is never taken as a format.
    {"<Item id=\"A\">Cola%s%n</Item>", "Unknown item type: Cola%s%n"},
    // A replacement that would make a tree contain itself.
    {"<Item id=\"X\">LargeCola</Item>\n<Item id=\"A\" type=\"list\">X, SmallCola</Item>\n"
     "<Item id=\"B\" type=\"list\">A</Item>\n<ReplaceItem parent=\"A\" new=\"B\">X</ReplaceItem>",
     "Replacement would make a loop: B"},
};

TEST_F(CustomerFileTest, EveryErrorNamesItsFileAndLine) {
    // Each row gets a fresh parser so ids defined by earlier rows cannot clash.
    for (const ErrorRow& row : kErrorRows) {
        SCOPED_TRACE(row.mText);
        LevelParser parser;
        ASSERT_FALSE(Read(parser, row.mText));
        const std::string text = row.mText;
        // The failing line is the last one: one more than the number of newlines, e.g. 2 for a
        // file with one newline.
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(parser.GetError(), std::string(row.mMessage) + " (" + mPath + ":" + std::to_string(line) + ")");
    }
}

TEST_F(CustomerFileTest, EntriesCarryWeightsCopiesAndRequiredMarks) {
    // A plus after a leading number marks the same seed, a star marks the same seed and varying
    // below, and a plus after a name marks the entry required.
    ASSERT_TRUE(Read(mParser, "<Item id=\"Drink\" type=\"pickone\">LargeCola, SmallCola</Item>\n"
                              "<Item id=\"Order\" type=\"list\">2+ Drink, 3* Drink, Coffee+, 4 LargeFries, 3, SmallFries</Item>"))
        << mParser.GetError();
    EvalItem* order = ItemNode("Order");
    ASSERT_EQ(order->mChildren.size(), 5u); // the entry of a weight alone is left out
    struct Want {
        int mWeight;
        bool mSameSeed, mVaryBelow, mRequired;
    };
    const Want want[] = {{2, true, false, false}, {3, true, true, false}, {1, false, false, true},
                         {4, false, false, false}, {1, false, false, false}};
    // Weights default to 1 without a number, so the total is 2 + 3 + 1 + 4 + 1 = 11.
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const EvalChance::EvalInfo& entry = order->mChildren[i];
        EXPECT_EQ(entry.mWeight, want[i].mWeight);
        EXPECT_EQ(entry.mSameSeed, want[i].mSameSeed);
        EXPECT_EQ(entry.mVaryBelow, want[i].mVaryBelow);
        EXPECT_EQ(entry.mRequired, want[i].mRequired);
    }
    EXPECT_EQ(order->mChildren[0].mChance.get(), ItemNode("Drink")); // shared, not copied
    // A basic type named in a list becomes a node of its own holding that type.
    EXPECT_EQ(static_cast<EvalItem*>(order->mChildren[4].mChance.get())->mType, SmallFries);
    EXPECT_EQ(order->mTotalWeight, 11);
}

TEST_F(CustomerFileTest, ASingleEntryOfABasicTypeIsTheNodeItself) {
    // A lone basic type with no type attribute becomes the node itself; with type="list" it
    // becomes a single child of an untyped node; a named id becomes a child that points at the
    // shared node; a type followed by names becomes a type with ingredients.
    ASSERT_TRUE(Read(mParser, "<Item id=\"A\">LargeCola</Item>\n"
                              "<Item id=\"B\" type=\"list\">LargeCola</Item>\n"
                              "<Item id=\"C\">A</Item>\n"
                              "<Item id=\"D\">Sandwich BottomBun Cheese TopBun</Item>"))
        << mParser.GetError();
    EXPECT_EQ(ItemNode("A")->mType, LargeCola);
    EXPECT_TRUE(ItemNode("A")->mChildren.empty());
    ASSERT_EQ(ItemNode("B")->mChildren.size(), 1u);
    EXPECT_EQ(ItemNode("B")->mType, ItemType_None);
    ASSERT_EQ(ItemNode("C")->mChildren.size(), 1u);
    EXPECT_EQ(ItemNode("C")->mChildren[0].mChance.get(), ItemNode("A"));
    EXPECT_EQ(ItemNode("D")->mType, Sandwich);
    EXPECT_EQ(ItemNode("D")->mIngredients, (std::vector<ItemType>{BottomBun, Cheese, TopBun}));
}

TEST_F(CustomerFileTest, ASpaceBeforeACommaEndsTheList) {
    // A space before the comma ends the entries, so nothing after it is read and no error is
    // raised.
    ASSERT_TRUE(Read(mParser, "<Item id=\"A\" type=\"list\">LargeCola ,SmallCola</Item>")) << mParser.GetError();
    EXPECT_TRUE(ItemNode("A")->mChildren.empty());
}

TEST_F(CustomerFileTest, FlairsOnOneItemGatherInAnInternalList) {
    // Flair names are also item names: on an item of a type they are read as ingredients, so
    // flairs go on named choices, which are wrapped first.
    ASSERT_TRUE(Read(mParser, "<Item id=\"Drinks\" type=\"pickone\">LargeCola, SmallCola</Item>\n"
                              "<Item id=\"A\" type=\"list\">Drinks Ketchup+</Item>\n"
                              "<Item id=\"B\" type=\"list\">Drinks Ketchup Mustard+ Ranch</Item>"))
        << mParser.GetError();
    // The named choice carrying a flair is wrapped in a new node with one child, leaving the
    // shared Drinks node without a flair.
    EvalItem* a = static_cast<EvalItem*>(ItemNode("A")->mChildren[0].mChance.get());
    EXPECT_NE(a, ItemNode("Drinks"));
    ASSERT_EQ(a->mChildren.size(), 1u);
    EXPECT_EQ(a->mChildren[0].mChance.get(), ItemNode("Drinks"));
    EXPECT_FALSE(ItemNode("Drinks")->mFlair);
    ASSERT_TRUE(a->mFlair);
    EXPECT_EQ(a->mFlair->mType, Ketchup);
    EXPECT_TRUE(a->mFlairRequired);
    EXPECT_FALSE(ItemNode("A")->mChildren[0].mRequired); // a modified entry is never required

    EvalItem* b = static_cast<EvalItem*>(ItemNode("B")->mChildren[0].mChance.get());
    // Several flairs on one entry are gathered into an internal multi-pick list, each keeping its
    // own required mark, and the wrapper marks its flair required.
    EvalFlair* flairs = b->mFlair;
    EXPECT_EQ(flairs->mId, LevelParser::kInternalFlairId);
    EXPECT_TRUE(flairs->mMulti && flairs->mList);
    ASSERT_EQ(flairs->mChildren.size(), 3u);
    const ItemType types[] = {Ketchup, Mustard, Ranch};
    const bool required[] = {false, true, false};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<EvalFlair*>(flairs->mChildren[i].mChance.get())->mType, types[i]);
        EXPECT_EQ(flairs->mChildren[i].mRequired, required[i]);
    }
    EXPECT_TRUE(b->mFlairRequired);
}

TEST_F(CustomerFileTest, CommonAttributes) {
    ASSERT_TRUE(Read(mParser, "<PickNum id=\"Two\">1 2</PickNum>\n"
                              "<Item id=\"A\" picknum=\"Two\" configid=\"Cfg\" minlevel=\"3\" prunecat=\"sundae\">"
                              "LargeCola, SmallCola</Item>\n"
                              "<Item id=\"B\" picknum=\"0x3\" pickvar=\"0,3,,2\">0 LargeCola, SmallCola</Item>\n"
                              "<Item id=\"C\" type=\"PickOneOrMore\" picknum=\"Nowhere\">LargeCola, SmallCola</Item>\n"
                              "<Item id=\"D\" type=\"pickvar\">LargeCola, SmallCola</Item>\n"
                              "<Item id=\"E\" type=\"shufflelist\">LargeCola</Item>"))
        << mParser.GetError();
    EvalItem* a = ItemNode("A");
    // A named pick count leaves the number at 0 and links the named node instead.
    EXPECT_EQ(a->mPickNum, 0);
    // PickNum ids are looked up without case, as the lookup of "two" below also shows.
    EXPECT_EQ(a->mPickNumNode.get(), mParser.mEvalPickNums["Two"].get());
    EXPECT_EQ(a->mConfigId, "Cfg");
    EXPECT_EQ(a->mMinLevel, 3);
    EXPECT_EQ(a->mPruneCategory, PruneCategory_Sundae);
    // Config ids are recorded only when mRecordConfig is set, so the lookup by config id finds
    // nothing.
    EXPECT_EQ(mParser.GetEvalItemByName("cfg", true), nullptr); // not recorded: the flag is off
    EvalItem* b = ItemNode("B");
    // A numeric picknum accepts hex, so 0x3 is 3.
    EXPECT_EQ(b->mPickNum, 3);
    EXPECT_EQ(b->mPickVar, (std::vector<int>{2, 2, 2, 3, 3}));
    EXPECT_EQ(b->mChildren[0].mWeight, 5); // a weight of 0 takes the pool's size
    EXPECT_EQ(b->mPruneCategory, PruneCategory_None);
    EvalItem* c = ItemNode("C");
    EXPECT_TRUE(c->mMulti && c->mAtLeastOne && !c->mList);
    // C's picknum names a node that does not exist, yet no error is raised: with a type given the
    // attribute is not read, and the count stays at 1.
    EXPECT_EQ(c->mPickNum, 1); // "picknum" is not read with a type
    EXPECT_EQ(ItemNode("D")->mPickNum, -1);
    EvalItem* e = ItemNode("E");
    EXPECT_TRUE(e->mMulti && e->mList && e->mShuffle);
    ASSERT_EQ(e->mChildren.size(), 1u);

    // A pick-count list: a lone number is a weight without a value.
    EvalPickNum* two = mParser.mEvalPickNums["two"];
    // "1 2" is read as weight 1 for the value 2, giving one child.
    ASSERT_EQ(two->mChildren.size(), 1u);
    EXPECT_EQ(static_cast<EvalPickNum*>(two->mChildren[0].mChance.get())->mValue, 2);
    LevelParser other;
    // A single number is only a weight, so the list ends up with no children.
    ASSERT_TRUE(Read(other, "<PickNum id=\"P\">2</PickNum>")) << other.GetError();
    EXPECT_TRUE(other.mEvalPickNums["P"]->mChildren.empty());
}

TEST_F(CustomerFileTest, CustomerAttributesAndRunningWaits) {
    ASSERT_TRUE(Read(mParser,
                     "<CustomerTime id=\"Slow\">1 time 5000 5 900</CustomerTime>\n"
                     "<CustomerImage id=\"Looks\">Punk, Surfer</CustomerImage>\n"
                     "<Item id=\"A\">LargeCola</Item>\n"
                     "<Customer id=\"First\" wait=\"2000\" decwait=\"500\" image=\"Sumo\" SpaceItemNum=\"2\" "
                     "SpaceCustomerNum=\"1\" ShakeDrinkRestriction=\"false\" SecondaryRequired=\"true\">A</Customer>\n"
                     "<Customer id=\"Second\" image=\"Looks\" time=\"Slow\" type=\"list\">3 A, First</Customer>\n"
                     "<Customer id=\"Empty\"></Customer>"))
        << mParser.GetError();
    EvalCustomer* first = mParser.mEvalCustomers["First"];
    // wait and decwait set on one customer carry on to the customers read after it in the same
    // file.
    EXPECT_EQ(first->mWait, 2000.0f);
    EXPECT_EQ(first->mDecWait, 500.0f);
    EXPECT_EQ(first->mCustomerNum, 13);
    EXPECT_EQ(first->mSpaceItemNum, 2);
    EXPECT_EQ(first->mSpaceCustomerNum, 1);
    EXPECT_FALSE(first->mShakeDrinkRestriction);
    EXPECT_TRUE(first->mSundaeShakeRestriction);
    EXPECT_TRUE(first->mSecondaryRequired);
    EvalCustomer* second = mParser.mEvalCustomers["Second"];
    // Second has no wait of its own, so it keeps First's 2000.
    EXPECT_EQ(second->mWait, 2000.0f); // carried on from the customer before
    EXPECT_EQ(second->mCustomerNum, -1);
    EXPECT_EQ(second->mImageNode.get(), mParser.mEvalCustomerImages["Looks"].get());
    EXPECT_EQ(second->mTimeNode.get(), mParser.mEvalCustomerTimes["Slow"].get());
    ASSERT_EQ(second->mChildren.size(), 2u);
    // An item entry becomes a customer with the properties of the one being read.
    EvalCustomer* made = static_cast<EvalCustomer*>(second->mChildren[0].mChance.get());
    EXPECT_EQ(made->mItems.get(), ItemNode("A"));
    EXPECT_EQ(made->mTimeNode.get(), second->mTimeNode.get());
    EXPECT_EQ(made->mImageNode.get(), second->mImageNode.get());
    EXPECT_EQ(second->mChildren[1].mChance.get(), first);
    EXPECT_TRUE(mParser.mEvalCustomers["Empty"]->mChildren.empty());

    EvalCustomerTime* slow = mParser.mEvalCustomerTimes["Slow"];
    ASSERT_EQ(slow->mChildren.size(), 1u);
    // The leading 1 is the weight, leaving three values: 5000, 5 and 900.
    EvalCustomerTime* values = static_cast<EvalCustomerTime*>(slow->mChildren[0].mChance.get());
    EXPECT_EQ(values->mNumValues, 3);
    EXPECT_EQ(values->mValues[0], 5000.0f);
    EXPECT_EQ(values->mValues[3], 1000.0f);

    // The next file starts again from the defaults.
    ASSERT_TRUE(Read(mParser, "<Item id=\"A\">LargeCola</Item>\n<Customer id=\"C\">A</Customer>", "next.xml"));
    EXPECT_EQ(mParser.mEvalCustomers["C"]->mWait, 3000.0f);
    EXPECT_EQ(mParser.mEvalCustomers["C"]->mDecWait, 800.0f);
    EXPECT_EQ(mParser.mEvalCustomers.count("First"), 0u);
}

TEST_F(CustomerFileTest, IgnoredCustomersAreSkippedUnchecked) {
    // While ignoring is on, customers are skipped without resolving their names, so the undefined
    // image and items raise no error.
    ASSERT_TRUE(Read(mParser, "<IgnoreCustomerXML val=\"true\" />\n"
                              "<Customer id=\"X\" image=\"Nobody\">Undefined Names Here</Customer>\n"
                              "<Customer id=\"Y\"></Customer>\n"
                              "<IgnoreCustomerXML val=\"false\" />\n"
                              "<Item id=\"A\">LargeCola</Item>\n"
                              "<Customer id=\"Z\">A</Customer>"))
        << mParser.GetError();
    EXPECT_EQ(mParser.mEvalCustomers.size(), 1u);
    EXPECT_EQ(mParser.mEvalCustomers.count("Z"), 1u);
}

TEST_F(CustomerFileTest, ConditionalAndIncludedSections) {
    // The include path is built the same way as the name of this file, so the include finds it.
    const std::string shared = Write("shared.xml", "<Item id=\"Shared\">LargeCola</Item>\n");
    const std::string text = "<IncludeFile path=\"cust_" + std::to_string(getpid()) + "_shared.xml\" />\n"
                             "<IfDef val=\"Breakfast\"><Customer id=\"Day\">Shared</Customer></IfDef>\n"
                             "<IfDef val=\"Lunch\"><Customer id=\"Day\">Shared</Customer></IfDef>\n"
                             "<IfDef val=\"Dinner\"><Customer id=\"Day\">Shared</Customer></IfDef>\n"
                             "<IfDef val=\"All\"><Customer id=\"Day\">Shared</Customer></IfDef>\n";
    // Each meal define lets exactly one IfDef section through, so one customer is read, while the
    // included item is read in every case.
    for (const char* meal : {"Breakfast", "Lunch", "Dinner", "All"}) {
        SCOPED_TRACE(meal);
        LevelParser parser;
        parser.AddDefine(meal);
        ASSERT_TRUE(Read(parser, text)) << parser.GetError();
        EXPECT_EQ(parser.mEvalCustomers.size(), 1u);
        EXPECT_NE(parser.GetEvalItemByName("shared", false), nullptr);
    }
    LevelParser none;
    // With no define no section is read, but the included item still is.
    ASSERT_TRUE(Read(none, text)) << none.GetError();
    EXPECT_TRUE(none.mEvalCustomers.empty());
}

TEST_F(CustomerFileTest, AReplacementIsSeenByEveryTreeSharingTheNode) {
    ASSERT_TRUE(Read(mParser, "<Item id=\"Old\">SmallCola</Item>\n"
                              "<Item id=\"New\">LargeCola</Item>\n"
                              "<Item id=\"Drinks\" type=\"list\">Old, SmallFries</Item>\n"
                              "<Item id=\"Lunch\" type=\"list\">Drinks, LargeFries</Item>\n"
                              "<Item id=\"Supper\" type=\"list\">2 Drinks</Item>\n"
                              "<ReplaceItem parent=\"Lunch\" new=\"New\">, old ,,</ReplaceItem>"))
        << mParser.GetError();
    EvalItem* drinks = ItemNode("Drinks");
    // The replacement changes the shared Drinks node itself, so Supper sees the new child too, and
    // its weight of 2 is kept.
    EXPECT_EQ(drinks->mChildren[0].mChance.get(), ItemNode("New"));
    EXPECT_EQ(ItemNode("Supper")->mChildren[0].mChance.get(), drinks);
    EXPECT_EQ(ItemNode("Supper")->mChildren[0].mWeight, 2);
}

TEST_F(CustomerFileTest, ConfigRecordingAndItemChoose) {
    mParser.mRecordConfig = true;
    ASSERT_TRUE(Read(mParser, "<Item id=\"San1\" configid=\"San_Plain\">Sandwich BottomBun TopBun</Item>\n"
                              "<ItemChoose val=\"true\" />\n"
                              "<Flair id=\"Top\" configid=\"Pasta_Top\">TomatoSauce, noflair</Flair>\n"
                              "<Flair id=\"Plain\">DinnerCheese</Flair>"))
        << mParser.GetError();
    // Lookup by config id ignores case, while the same name looked up as an id finds nothing.
    EXPECT_EQ(mParser.GetEvalItemByName("SAN_PLAIN", true), ItemNode("San1"));
    EXPECT_EQ(mParser.GetEvalItemByName("San_Plain", false), nullptr);
    EvalFlair* top = mParser.GetEvalFlairByName("pasta_top", true);
    ASSERT_NE(top, nullptr);
    // The ItemChoose element turns the mark on for the flairs read after it.
    EXPECT_TRUE(top->mItemChoose);
    ASSERT_EQ(top->mChildren.size(), 2u);
    EvalFlair* sauce = static_cast<EvalFlair*>(top->mChildren[0].mChance.get());
    EXPECT_EQ(sauce->mConfigId, "Pasta_Top");
    EXPECT_EQ(static_cast<EvalFlair*>(top->mChildren[1].mChance.get())->mType, EvalFlair::kNoFlair);
    EvalFlair* plain = mParser.GetEvalFlairByName("Plain", false);
    // A flair child without a config id of its own takes the parent flair's id.
    EXPECT_EQ(static_cast<EvalFlair*>(plain->mChildren[0].mChance.get())->mConfigId, "Plain");
    EXPECT_EQ(mParser.mConfigItems.size(), 1u);
    EXPECT_EQ(mParser.mConfigFlairs.size(), 2u);
    // Read again: the maps start over, the recorded lists only grow; the item-choose
    // default is back off.
    ASSERT_TRUE(Read(mParser, "<Flair id=\"Again\">Cheese</Flair>", "again.xml")) << mParser.GetError();
    EXPECT_EQ(mParser.mEvalItems.size(), 0u);
    EXPECT_EQ(mParser.mConfigFlairs.size(), 3u);
    EXPECT_FALSE(mParser.mEvalFlairs["Again"]->mItemChoose);
}

TEST_F(CustomerFileTest, ActualFoodIsAFoodIngredientOrAFoodFlair) {
    ASSERT_TRUE(Read(mParser, "<Flair id=\"None\">noflair</Flair>\n"
                              "<Flair id=\"Sweet\">Syrup</Flair>\n"
                              "<Flair id=\"Sides\" type=\"list\">Syrup, Hashbrown</Flair>\n"
                              "<Item id=\"Plate\">Breakfast PlateEntree Butter</Item>\n"
                              "<Item id=\"Eggs\">Breakfast PlateEntree EggFried</Item>\n"
                              "<Item id=\"Syrupy\" flair=\"Sweet\">Breakfast PlateEntree</Item>\n"
                              "<Item id=\"WithSides\" flair=\"Sides\">Breakfast PlateEntree</Item>"))
        << mParser.GetError();
    // Counter map for the Breakfast type, which decides which ingredients and flairs count as
    // food.
    ItemCounterMap* map = gItemCombiner.GetItemCounterMapByType(Breakfast);
    ASSERT_NE(map, nullptr);
    // Butter alone does not count; EggFried does, and a flair list counts when one of its choices,
    // here Hashbrown, does while Syrup alone does not.
    EXPECT_FALSE(LevelParser::ItemHasActualFood(ItemNode("Plate"), map));
    EXPECT_TRUE(LevelParser::ItemHasActualFood(ItemNode("Eggs"), map));
    EXPECT_FALSE(LevelParser::ItemHasActualFood(ItemNode("Syrupy"), map));
    EXPECT_TRUE(LevelParser::ItemHasActualFood(ItemNode("WithSides"), map));
    EXPECT_FALSE(LevelParser::FlairHasActualFood(mParser.GetEvalFlairByName("None", false), map));
    // A missing flair counts as no food rather than failing.
    EXPECT_FALSE(LevelParser::FlairHasActualFood(nullptr, map));
}

TEST_F(CustomerFileTest, ALevelElementWritesTheLevelBeingSetUpOrNothing) {
    const std::string text = "<Level CustomerSlots=\"4\" Seed=\"12\" />\n<Item id=\"A\">LargeCola</Item>";
    // With no level being set up, the Level element is read and ignored and the rest of the file
    // still loads.
    ASSERT_TRUE(Read(mParser, text)) << mParser.GetError();
    EXPECT_EQ(mParser.mEvalItems.size(), 1u);
    LevelSettings level;
    mParser.mCurLevel = &level;
    ASSERT_TRUE(Read(mParser, text, "level.xml")) << mParser.GetError();
    EXPECT_EQ(level.mCustomerSlots, 4);
    EXPECT_EQ(level.mSeed, 12);
    // Reset because the parser would otherwise keep pointing at a local that is about to go away.
    mParser.mCurLevel = nullptr;
}

} // namespace
