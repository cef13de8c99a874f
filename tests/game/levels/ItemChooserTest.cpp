// Applying a player's picks, the offer before a level, and the queries the level set-up
// prunes with, over the catalogue built from the generated content.
#include "CatalogueTestSupport.h"
#include "../StringByName.h"

#include "core/Localizer.h"
#include "game/items/PrintMachine.h"

#include <cstdio>
#include <functional>

using namespace Tolo;
using Tolo::test::CatalogueFixture;

namespace {

// Adds two helpers to the catalogue fixture. Both work on the global chooser and on plain id
// lists, so a table case can state a whole offer or a long pick list in one line.
class ItemChooserTest : public CatalogueFixture {
protected:
    // Calls GetChoices for the level and keeps only the ids, in the order given, so a case can
    // compare the full ordered offer. The tests below also rely on this call setting the chooser's
    // current level, which GetCurLevelIndex and the one-argument CategoryAllowed then read.
    static std::vector<int> Offer(FrittoProfile* profile, int level) {
        ItemChooser::InfoList offer;
        gItemChooser.GetChoices(profile, offer, level);
        std::vector<int> ids;
        for (const ItemChooseInfo& info : offer)
            ids.push_back(info.mId);
        return ids;
    }

    // Puts the zeros in front of the ids, which builds a long pick list cheaply. WithZeros(40,
    // {108, ..., 115}) gives 48 picks with the eight ids last, and WithZeros(48, {}) gives 48
    // zeros.
    static std::vector<int> WithZeros(int zeros, std::vector<int> ids) {
        ids.insert(ids.begin(), static_cast<size_t>(zeros), 0);
        return ids;
    }
};

// Each case builds a fresh profile from its picks, applies the first mN of them to the global
// chooser, and then runs its check.
TEST_F(ItemChooserTest, InitFromProfileAppliesThePicks) {
    struct Case {
        const char* mName;
        std::vector<int> mPicks;
        // The count handed to InitFromProfile. The cases show it clips the pick list when smaller
        // and takes the whole list when larger.
        int mN;
        // Runs after InitFromProfile and reads the chooser through the captured reference, so it
        // sees the state just set for its own case.
        std::function<void()> mCheck;
    };
    // A const reference to the global chooser, so the lambdas can only query it while the loop
    // below changes it.
    const ItemChooser& c = gItemChooser;
    const Case cases[] = {
        {"a sundae brings ice cream", {60}, 1, [&] { EXPECT_TRUE(c.HasIceCream()); }},
        {"a soda brings none", {52}, 1, [&] { EXPECT_FALSE(c.HasIceCream()); }},
        {"the sausage sandwich adds lettuce", {1}, 1,
         [&] { EXPECT_EQ(c.GetItemSet(PruneCategory_BreakSan), (std::set<ItemType>{SausagePatty, Lettuce})); }},
        {"a glass of milk adds the mug", {19}, 1,
         [&] {
             // The milk glass choice adds two generic types at once: the glass and the mug.
             EXPECT_TRUE(c.GetItemSet(PruneCategory_Generic).count(MilkGlass));
             EXPECT_TRUE(c.GetItemSet(PruneCategory_Generic).count(MilkMug));
         }},
        {"pasta adds boiled pasta", {100, 101}, 2,
         [&] {
             // Both picks apply since mN is 2. The boiled pasta and both pasta config names must
             // be present afterwards.
             EXPECT_TRUE(c.HasItem(PastaBoiled, PruneCategory_Generic));
             EXPECT_TRUE(c.HasConfigName("Pasta_TomatoSauce"));
             EXPECT_TRUE(c.HasConfigName("PASTA_CHEESE"));
         }},
        {"a snack with a toy unlocks the quad toy", {48}, 1,
         [&] {
             // The toy and carrot snacks unlock exclusive config names: each case checks its own
             // name is present and the other's absent.
             EXPECT_TRUE(c.HasConfigName("Snack_QuadToy"));
             EXPECT_FALSE(c.HasConfigName("Snack_QuadCarrot"));
         }},
        {"a snack with a carrot unlocks the quad carrot", {49}, 1,
         [&] {
             EXPECT_TRUE(c.HasConfigName("Snack_QuadCarrot"));
             EXPECT_FALSE(c.HasConfigName("Snack_QuadToy"));
         }},
        // The small sizes follow the large ones picked later.
        {"a special picked first waits for the end", {55, 52}, 2,
         [&] { EXPECT_TRUE(c.HasItem(SmallCola, PruneCategory_Generic)); }},
        {"a special picked last acts at once", {52, 55}, 2,
         [&] {
             // The special picked after the large soda sizes it at once. A small orange soda stays
             // out because no large orange soda was picked, and HasSpecial shows the special
             // itself was recorded.
             EXPECT_TRUE(c.HasItem(SmallCola, PruneCategory_Generic));
             EXPECT_FALSE(c.HasItem(SmallOrangeSoda, PruneCategory_Generic));
             EXPECT_TRUE(c.HasSpecial(ItemChooseType_SmallSodas));
         }},
        {"milkshakes follow the sundaes", {60, 66, 62}, 3,
         [&] {
             // Picks 60, 66 and 62 together yield the vanilla and strawberry shakes but not the
             // chocolate one.
             EXPECT_TRUE(c.HasItem(LargeVanillaShake, PruneCategory_Generic));
             EXPECT_TRUE(c.HasItem(LargeStrawberryShake, PruneCategory_Generic));
             EXPECT_FALSE(c.HasItem(LargeChocolateShake, PruneCategory_Generic));
         }},
        {"ids past the catalogue are skipped", {200, 117, 52}, 3,
         [&] { EXPECT_EQ(c.GetChosenIds(), std::set<int>{52}); }},
        {"an id picked twice counts once", {52, 52}, 2, [&] { EXPECT_EQ(c.GetChosenIds(), std::set<int>{52}); }},
        {"only the first n picks count", {52, 56}, 1, [&] { EXPECT_EQ(c.GetChosenIds(), std::set<int>{52}); }},
        {"n beyond the list takes the list", {52, 56}, 10,
         [&] { EXPECT_EQ(c.GetChosenIds(), (std::set<int>{52, 56})); }},
        {"sub-types go to the set only when the choice adds them", {44, 59}, 2,
         [&] {
             // The salad set holds exactly these three sub-types. Small fries never reach the
             // generic set, since no choice here adds them.
             EXPECT_EQ(c.GetItemSet(PruneCategory_Salad), (std::set<ItemType>{BaconBits, Mushrooms, GreenPeppers}));
             EXPECT_FALSE(c.HasItem(SmallFries, PruneCategory_Generic));
         }},
    };
    // SCOPED_TRACE labels any failure with the case name, which a shared loop of lambdas needs to
    // locate the failing row.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        auto profile = Picks(test.mPicks);
        // Rebuilds from the default sets each time, so one case's picks do not leak into the next.
        gItemChooser.InitFromProfile(profile.get(), test.mN);
        test.mCheck();
    }
}

// With mModeChoicesActive set, InitFromProfile reads mModeItemChoices instead of the story picks.
// So {56} replaces {52}, and an n of 5 still takes that one-entry list.
TEST_F(ItemChooserTest, InitFromProfileReadsTheActiveList) {
    auto profile = Picks({52});
    profile->mModeItemChoices = {56};
    profile->mModeChoicesActive = true;
    gItemChooser.InitFromProfile(profile.get(), 5);
    EXPECT_EQ(gItemChooser.GetChosenIds(), std::set<int>{56});
    // A new computation starts from the default sets.
    profile->mModeChoicesActive = false;
    // An n of 0 applies no pick from either list, so the chosen ids come out empty.
    gItemChooser.InitFromProfile(profile.get(), 0);
    EXPECT_FALSE(gItemChooser.HasItem(LargeCola, PruneCategory_Generic));
    EXPECT_TRUE(gItemChooser.GetChosenIds().empty());
}

// Each case compares the whole offer for the level, in order, against the ids listed.
TEST_F(ItemChooserTest, TheOfferBeforeALevel) {
    struct Case {
        const char* mName;
        std::vector<int> mPicks;
        int mLevel;
        // The expected ids in the order GetChoices returns them; order is part of the check.
        std::vector<int> mOffer;
    };
    const Case cases[] = {
        {"nothing before the first level", {}, 1, {}},
        {"the first soda and fried side", {}, 2, {52, 56}},
        {"the first two grilled entrees", {}, 3, {94, 95}},
        {"the first waffle, then the first toast", {}, 4, {26, 23}},
        {"forced offers whatever was picked", {0, 52, 94}, 4, {26, 23}},
        {"upgrades and a power-up wait for their prerequisite", {}, 9, {108, 109, 112}},
        {"a tip meter owned lets its second mode in", {0, 52, 94, 26, 33, 71, 5, 108}, 9, {109, 110, 112}},
        // Worked from the group turns: level 5 is day 1 ...
        {"first pass, day 1", {0, 52, 94, 26}, 5, {33, 53, 56}},
        {"first pass, dinner of day 2", {0, 52, 94, 26, 33}, 6, {71, 83, 95}},
        {"first pass, breakfast of day 2", {0, 52, 94, 26, 33, 71}, 7, {5, 18, 23}},
        // ... level 49 is day 16: of the three group-0 choices the one whose turn it is stays,
        // and of the two group-3 choices the first.
        {"two eligible power-ups at an in-between level give none", WithZeros(48, {}), 49, {1, 18, 23}},
        {"one eligible power-up at an in-between level stays",
         WithZeros(40, {108, 109, 110, 111, 112, 113, 114, 115}), 49, {116, 1, 18}},
        // Level 14 is day 4 with every menu group offered: group 0 sits out.
        {"one eligible power-up at a power-up level ranks with the items",
         {0, 52, 94, 26, 108, 109, 110, 111, 112, 113, 114, 115, 0}, 14, {116, 53, 56}},
        // Only the second fried side passes the first pass; the second pass stops at the gate
        // of 58 and at two sundaes, and ranks by day.
        {"the second pass tops a short offer up", {33, 34, 35, 52, 53, 54, 56}, 8, {57, 58, 60}},
    };
    // Every case starts from a new profile, so each offer depends only on its own picks and level.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        auto profile = Picks(test.mPicks);
        EXPECT_EQ(Offer(profile.get(), test.mLevel), test.mOffer);
    }
}

// A card names its size ("Large Cola", "a large cup") only where the player's menu, or a card
// offered beside it, holds the other size of its container; else it reads its one-size words.
TEST_F(ItemChooserTest, ACardNamesItsSizeOnlyBesideTheOtherSize) {
    // Maps a catalogue string name to its id. LookUps shows an unknown name gives -1.
    auto id = [](const char* name) { return gItemChooser.GetInfoIdByStrName(name); };
    struct Case {
        const char* mName;
        std::vector<const char*> mPicks; // the menu
        std::vector<const char*> mOffer; // the first card is the one looked at
        // String names compared through StringByName with the words SetShownWords leaves on the
        // first offered card.
        const char* mShownName;
        const char* mShownDesc;
    };
    const Case cases[] = {
        {"one cup size",
         {},
         {"MENU_SODA_LARGE_COLA", "MENU_SIDE_LARGE_FRIES"},
         "MENU_SODA_COLA",
         "MENU_SODA_COLA_DESC"},
        {"small cups offered beside it",
         {},
         {"MENU_SODA_LARGE_COLA", "MENU_SODA_SMALL_SODAS"},
         "MENU_SODA_LARGE_COLA",
         "MENU_SODA_LARGE_COLA_DESC"},
        {"small cups on the menu",
         {"MENU_SODA_LARGE_ORANGE_SODA", "MENU_SODA_SMALL_SODAS"},
         {"MENU_SODA_LARGE_COLA"},
         "MENU_SODA_LARGE_COLA",
         "MENU_SODA_LARGE_COLA_DESC"},
        // The special alone brings no small cup: it sizes the large sodas already picked.
        {"the small sodas picked before any soda",
         {"MENU_SODA_SMALL_SODAS"},
         {"MENU_SODA_LARGE_COLA"},
         "MENU_SODA_COLA",
         "MENU_SODA_COLA_DESC"},
        {"small cups are not small boxes",
         {"MENU_SODA_LARGE_COLA", "MENU_SODA_SMALL_SODAS"},
         {"MENU_SIDE_LARGE_FRIES"},
         "MENU_SIDE_FRIES",
         "MENU_SIDE_FRIES_DESC"},
        {"a fun meal's small fries beside it",
         {},
         {"MENU_SIDE_LARGE_ONION_RINGS", "MENU_SNACK_SUPER_FUN_MEAL"},
         "MENU_SIDE_LARGE_ONION_RINGS",
         "MENU_SIDE_LARGE_ONION_RINGS_DESC"},
        {"one sundae dish",
         {"MENU_SODA_LARGE_COLA", "MENU_SODA_SMALL_SODAS"},
         {"MENU_SUNDAE_LARGE_VANILLA_SUNDAE"},
         "MENU_SUNDAE_VANILLA_SUNDAE",
         "MENU_SUNDAE_VANILLA_SUNDAE_DESC"},
        {"milkshakes with one cup size",
         {"MENU_SUNDAE_LARGE_VANILLA_SUNDAE"},
         {"MENU_SHAKE_MILKSHAKES"},
         "MENU_SHAKE_MILKSHAKES",
         "MENU_SHAKE_MILKSHAKES_ONE_CUP_DESC"},
        {"milkshakes with small cups",
         {"MENU_SODA_LARGE_COLA", "MENU_SODA_SMALL_SODAS"},
         {"MENU_SHAKE_MILKSHAKES"},
         "MENU_SHAKE_MILKSHAKES",
         "MENU_SHAKE_MILKSHAKES_DESC"},
        {"the float with one cup size",
         {},
         {"MENU_SHAKE_LARGE_VANILLA_COLA_FLOAT"},
         "MENU_SHAKE_LARGE_VANILLA_COLA_FLOAT",
         "MENU_SHAKE_VANILLA_COLA_FLOAT_ONE_CUP_DESC"},
        {"the small card keeps its words",
         {},
         {"MENU_SODA_SMALL_SODAS"},
         "MENU_SODA_SMALL_SODAS",
         "MENU_SODA_SMALL_SODAS_DESC"},
    };
    // Applies every menu pick, builds the offer from catalogue entries, lets SetShownWords rewrite
    // the offer's words, then checks both the shown words and that the catalogue entry kept its
    // own.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mName);
        std::vector<int> picks;
        for (const char* name : test.mPicks)
            picks.push_back(id(name));
        auto profile = Picks(picks);
        gItemChooser.InitFromProfile(profile.get(), static_cast<int>(picks.size()));
        ItemChooser::InfoList offer;
        for (const char* name : test.mOffer)
            offer.push_back(*gItemChooser.GetInfoById(id(name)));
        gItemChooser.SetShownWords(offer);
        EXPECT_EQ(offer.front().mName, StringByName(test.mShownName));
        EXPECT_EQ(offer.front().mDesc, StringByName(test.mShownDesc));
        // The catalogue keeps the words that name the size.
        const ItemChooseInfo* entry = gItemChooser.GetInfoById(offer.front().mId);
        // The catalogue's name sits at mStrId and its description at the next string id.
        EXPECT_EQ(entry->mName, StrLookup(entry->mStrId));
        EXPECT_EQ(entry->mDesc, StrLookup(entry->mStrId + 1));
    }
}

// Level 5 maps to index 4, so only picks 0 to 3 (0, 52, 94, 26) count. The later picks 33, 53 and
// 56 are still offered.
TEST_F(ItemChooserTest, AnOfferCountsOnlyThePicksBeforeTheLevel) {
    // The picks of levels 5 and later do not hide the choices offered before level 5.
    auto profile = Picks({0, 52, 94, 26, 33, 53, 56});
    EXPECT_EQ(Offer(profile.get(), 5), (std::vector<int>{33, 53, 56}));
    EXPECT_EQ(gItemChooser.GetCurLevelIndex(), 4);
}

// Each case applies all its picks, then asks whether the one choice may be offered.
TEST_F(ItemChooserTest, ChoiceAllowedByCategory) {
    struct Case {
        int mChoice;
        std::vector<int> mPicks;
        bool mAllowed;
    };
    const Case cases[] = {
        {63, {}, false}, {63, {61}, true}, {66, {}, false}, {66, {60}, true},
        // Snacks with small fries wait for the small sides.
        {50, {}, false}, {50, {56, 59}, true}, {48, {}, true},
        {14, {}, false}, {14, {19}, true},
        {17, {19, 16, 27, 28}, false}, {17, {19, 16, 27, 28, 29}, true}, {17, {19, 27, 28, 29}, false},
        {42, {}, false}, {42, {75}, true},
        {106, {102}, false}, {106, {102, 103}, true},
        {107, {105, 86, 87}, false}, {107, {105, 86, 87, 88}, true}, {107, {86, 87, 88}, false},
        {102, {}, true}, {33, {}, true}, {108, {}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("choice " + std::to_string(test.mChoice));
        auto profile = Picks(test.mPicks);
        // 100 exceeds every pick list here, so all picks apply.
        gItemChooser.InitFromProfile(profile.get(), 100);
        EXPECT_EQ(gItemChooser.ChoiceAllowed(*gItemChooser.GetInfoById(test.mChoice)), test.mAllowed);
    }
}

// Pick 6 puts sprinkles in the donut set only. Queries for other categories either fall back to
// the generic set or, for the last categories, pass every type.
TEST_F(ItemChooserTest, HasItemFallsBackToGenericAndPassesTheLastCategories) {
    auto profile = Picks({6});
    gItemChooser.InitFromProfile(profile.get(), 1);
    EXPECT_TRUE(gItemChooser.HasItem(Sprinkles, PruneCategory_Donut));
    EXPECT_FALSE(gItemChooser.HasItem(Sprinkles, PruneCategory_Generic));
    EXPECT_FALSE(gItemChooser.HasItem(Sprinkles, PruneCategory_Sundae));
    // The small entree plate is not a pizza-set type from pick 6, yet pizza accepts it through the
    // generic set.
    EXPECT_TRUE(gItemChooser.HasItem(PlateEntreeSmall, PruneCategory_Pizza));
    EXPECT_TRUE(gItemChooser.HasItem(Sprinkles, PruneCategory_Clown));
    // Lasagna was never picked, so the clown and none categories pass a type without any lookup.
    EXPECT_TRUE(gItemChooser.HasItem(Lasagna, PruneCategory_None));
    // InsertItemSet and EraseItemSet change one category's set directly, and HasItem reflects each
    // change at once.
    gItemChooser.InsertItemSet(Lasagna, PruneCategory_Soup);
    EXPECT_TRUE(gItemChooser.HasItem(Lasagna, PruneCategory_Soup));
    gItemChooser.EraseItemSet(Lasagna, PruneCategory_Soup);
    EXPECT_FALSE(gItemChooser.HasItem(Lasagna, PruneCategory_Soup));
}

TEST_F(ItemChooserTest, HasMachine) {
    using Set = ItemChooser::MachineSet;
    struct Case {
        int mChoice;
        Set mMachines;
        bool mHas;
    };
    const Case cases[] = {
        {33, {}, true},                                              // no machine
        {22, {MachineMilk, MachineHotFudge}, false},                 // all three needed
        {22, {MachineMilk, MachineHotFudge, MachineWhipCream}, true},
        {63, {MachineChocolate}, true},                              // any one
        {63, {MachineCola}, false},
        {64, {MachineChocolate}, false},                             // the extra one always
        {64, {MachineChocolate, MachineHotFudge}, true},
        {66, {MachineVanilla}, false},
        {66, {MachineVanilla, MachineMilkShake}, true},
    };
    // HasMachine is static and reads only the given machine set, so no profile needs to be applied
    // first.
    for (const Case& test : cases)
        EXPECT_EQ(ItemChooser::HasMachine(*gItemChooser.GetInfoById(test.mChoice), test.mMachines), test.mHas)
            << test.mChoice;
}

// The static form takes a category and a meal 0 to 2. Category 27 and -1 are allowed at no meal.
TEST_F(ItemChooserTest, CategoryAllowedByMeal) {
    struct Case {
        int mCategory;
        bool mMeals[3];
    };
    const Case cases[] = {
        {0, {true, true, true}},    {1, {true, true, true}},    {2, {false, true, false}},
        {3, {false, false, true}},  {4, {false, true, false}},  {10, {false, true, false}},
        {11, {true, false, false}}, {17, {true, false, false}}, {18, {false, false, true}},
        {19, {false, false, true}}, {21, {false, true, false}}, {22, {false, false, true}},
        {26, {false, false, true}}, {27, {false, false, false}}, {-1, {false, false, false}},
    };
    for (const Case& test : cases)
        for (int meal = 0; meal < 3; ++meal)
            EXPECT_EQ(ItemChooser::CategoryAllowed(test.mCategory, meal), test.mMeals[meal])
                << test.mCategory << " meal " << meal;
    // The current level's meal: level 5 is index 4, a lunch.
    auto profile = Picks({});
    ItemChooser::InfoList offer;
    gItemChooser.GetChoices(profile.get(), offer, 5);
    EXPECT_TRUE(gItemChooser.CategoryAllowed(2));
    EXPECT_FALSE(gItemChooser.CategoryAllowed(11));
    EXPECT_FALSE(gItemChooser.CategoryAllowed(27));
}

// HasChooseId looks at the first n picks only: 56 sits at index 2, so n of 2 misses it and 3 finds
// it.
TEST_F(ItemChooserTest, PickListHelpers) {
    auto profile = Picks({0, 52, 56, 200, 94});
    EXPECT_FALSE(gItemChooser.HasChooseId(56, profile.get(), 2));
    EXPECT_TRUE(gItemChooser.HasChooseId(56, profile.get(), 3));

    // Picks whose machines the layout lacks, and ids past the catalogue, are dropped.
    gItemChooser.InitFromMachineSet(profile.get(), {MachineCola, MachineOven});
    EXPECT_TRUE(profile->mModeChoicesActive);
    EXPECT_EQ(profile->mModeItemChoices, (std::vector<uint8_t>{0, 52, 94}));
    EXPECT_EQ(gItemChooser.GetChosenIds(), (std::set<int>{0, 52, 94}));

    // Fills the mode list with every catalogue id, 0 to 116, each at its own index. The story list
    // keeps its five picks.
    gItemChooser.InitAll(profile.get());
    ASSERT_EQ(profile->mModeItemChoices.size(), 117u);
    EXPECT_EQ(profile->mModeItemChoices[116], 116);
    EXPECT_EQ(profile->mStoryItemChoices.size(), 5u);
}

// Asking for level 3 yields four picks, one for each of levels 0 to 3.
TEST_F(ItemChooserTest, RandomChoicesCoverLevelZeroToNInclusive) {
    auto profile = Picks({});
    gItemChooser.MakeRandomChoices(profile.get(), 3);
    const std::vector<uint8_t>& picks = profile->mStoryItemChoices;
    ASSERT_EQ(picks.size(), 4u);
    // Each pick k comes from the offer before level k + 1. The first is 0, since level 1 offers
    // nothing, and the others match the offers of levels 2 to 4 in TheOfferBeforeALevel.
    EXPECT_EQ(picks[0], 0);
    EXPECT_TRUE(picks[1] == 52 || picks[1] == 56);
    EXPECT_TRUE(picks[2] == 94 || picks[2] == 95);
    EXPECT_TRUE(picks[3] == 26 || picks[3] == 23);
}

// Ids run from 0 to 116, so -1 and 117 find nothing. GetSpecial also gives null for a type value
// outside its table.
TEST_F(ItemChooserTest, LookUps) {
    EXPECT_EQ(gItemChooser.GetInfoById(-1), nullptr);
    EXPECT_EQ(gItemChooser.GetInfoById(117), nullptr);
    EXPECT_EQ(gItemChooser.GetInfoById(116)->mId, 116);
    EXPECT_EQ(gItemChooser.GetInfoIdByStrName("no such choice"), -1);
    EXPECT_EQ(gItemChooser.GetSpecial(ItemChooseType_Cookie)->mId, 111);
    EXPECT_EQ(gItemChooser.GetSpecial(static_cast<ItemChooseType>(15)), nullptr);
    // The localized string, upper-cased, is the name GetInfoByName matches to choice 52.
    std::string name = StrLookup(329);
    for (char& ch : name)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_NE(gItemChooser.GetInfoByName(name), nullptr);
    EXPECT_EQ(gItemChooser.GetInfoByName(name)->mId, 52);
    EXPECT_EQ(gItemChooser.GetInfoByName("no such name"), nullptr);

    const ItemChooseInfo& rolls = *gItemChooser.GetInfoById(72);
    EXPECT_TRUE(rolls.HasType(Kaiserroll));
    EXPECT_FALSE(rolls.HasType(Lasagna));
    // HasType sees the types of a group choice, but HasIngredient finds none of them.
    EXPECT_FALSE(rolls.HasIngredient(Kaiserroll)); // a group counts nothing
    const ItemChooseInfo& oj = *gItemChooser.GetInfoById(18);
    EXPECT_FALSE(oj.HasIngredient(OJ)); // no display item
    EXPECT_TRUE(gItemChooser.GetInfoById(89)->ConfigNameEquals("PIZZA_cheese"));
}

TEST_F(ItemChooserTest, TestModeKeepsOnlyTheUpgrades) {
    // Test mode keeps three day-0 entries in category 0, empties every other category, and hides
    // each entry outside category 0.
    gItemChooser.InitTest();
    EXPECT_EQ(gItemChooser.GetCategoryList(0).size(), 3u);
    for (const ItemChooseInfo& info : gItemChooser.GetCategoryList(0))
        EXPECT_EQ(info.mDay, 0);
    for (int category = 1; category < ItemChooser::kNumCategories; ++category)
        EXPECT_TRUE(gItemChooser.GetCategoryList(category).empty()) << category;
    for (const ItemChooseInfo& info : gItemChooser.GetCatalogue())
        EXPECT_EQ(info.mHidden, info.mCategory != 0) << info.mId;
    // Rebuilds the full catalogue, since the chooser is global and later tests expect every
    // category filled again.
    gItemChooser.Init(nullptr, sComplexItems.get());
}

// Writes through a fixed, zeroed 64-byte buffer. fclose flushes it before the compare, and the
// zero fill keeps the text terminated.
TEST(PrintMachine, WritesTheLabelOfAMachineOnly) {
    char buffer[64] = {};
    FILE* file = fmemopen(buffer, sizeof buffer, "w");
    ASSERT_NE(file, nullptr);
    // Of the six values passed, only two write a label, each followed by a space.
    for (int machine : {0, 1, 31, -1, 6, 30})
        PrintMachine(file, static_cast<MachineType>(machine));
    std::fclose(file);
    EXPECT_STREQ(buffer, "pot gravy ");
}

} // namespace
