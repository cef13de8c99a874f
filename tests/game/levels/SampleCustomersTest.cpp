// The generated customer files through the real reader: the catalogue's sample trees, and
// every level's customer tree under the meal it is played with, evaluated once.
#include "CatalogueTestSupport.h"

#include "core/MTRand.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/kitchen/Customer.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// TOLO_CONTENT_DIR comes from the build. Every file this test reads is under its levels folder.
const std::string kLevelsDir = std::string(TOLO_CONTENT_DIR) + "/levels/";
// Adventure levels pick their meal by index % 3, so index 4 gives "Lunch" and index 5 gives
// "Dinner".
const char* const kMeals[] = {"Breakfast", "Lunch", "Dinner"};

// The level lists' "Mode" lists name menu choices, so the catalogue is built first.
class SampleCustomersTest : public Tolo::test::CatalogueFixture {
protected:
    // The coords file is parsed first, then the global pointers are set from it, and the item
    // combiner is initialised last. TearDown undoes these steps in reverse order. A failed ASSERT
    // here ends SetUp, and the test body is skipped.
    void SetUp() override {
        CommonInit();
        ASSERT_TRUE(mCoords.Parse(kLevelsDir + "Coords.xml")) << mCoords.GetError();
        gCoordParser = &mCoords;
        gItemInfo = mCoords.mItemInfo;
        gItemCombiner.Init();
    }
    void TearDown() override {
        gItemCombiner.Destroy();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
    }

    CoordParser mCoords;
};

TEST_F(SampleCustomersTest, TheCatalogueFindsEverySampleTree) {
    LevelParser parser;
    parser.mRecordConfig = true;
    // Reads the catalogue file with the plain Parse, not ParseLevels.
    ASSERT_TRUE(parser.Parse(kLevelsDir + "ComplexItems.xml")) << parser.GetError();
    for (const char* id : {"San_Chicken", "San_BLT"})
        EXPECT_NE(parser.GetEvalItemByName(id, false), nullptr) << id;
    for (const char* id : {"San_Lettuce", "San_Tomato", "San_Bacon", "San_Double", "San_DoubleBacon", "San_Triple",
                           "San_TripleBacon", "Snack_3Nuggets", "Snack_6Nuggets", "Snack_NuggetsCelery",
                           "Snack_FunMeal", "Snack_VeggiePack", "Snack_SuperFunMeal", "Snack_VeggieFunMeal",
                           "Snack_QuadToy", "Snack_QuadCarrot", "Pizza_Cheese"}) {
        EvalItem* tree = parser.GetEvalItemByName(id, true);
        ASSERT_NE(tree, nullptr) << id;
        // The catalogue shows the first item the tree makes.
        std::vector<SmartPtr<Item>> items;
        // mAlwaysPickFirstOne is static, so it is set only around this one evaluation and then
        // cleared, which keeps every other evaluation random.
        EvalChance::mAlwaysPickFirstOne = true;
        tree->Eval(items);
        EvalChance::mAlwaysPickFirstOne = false;
        ASSERT_EQ(items.size(), 1u) << id;
        EXPECT_TRUE(items[0]->IsComplex()) << id;
    }
    for (const char* id : {"Pasta_TomatoSauce", "Pasta_Cheese", "Veg_PeasCarrots"})
        EXPECT_NE(parser.GetEvalFlairByName(id, true), nullptr) << id;
}

TEST_F(SampleCustomersTest, EveryLevelFindsItsCustomersUnderItsMeal) {
    std::set<std::string> checked;
    for (const char* list : {"Game.xml", "GameExp.xml"}) {
        LevelParser levels;
        ASSERT_TRUE(levels.ParseLevels(kLevelsDir + list)) << levels.GetError();
        for (const LevelSettings& level : levels.GetLevels()) {
            std::vector<std::string> defines;
            // An adventure level is checked under its own meal. Every other mode is checked under
            // all three meals and under "All".
            if (level.mMode == GameMode_Adventure)
                defines.push_back(kMeals[level.mIndex % 3]);
            else
                defines = {"Breakfast", "Lunch", "Dinner", "All"};
            for (const std::string& define : defines) {
                // One check per file, tree and meal is enough: the levels share them.
                const std::string key = level.mCustomerFile + "/" + level.mCustomerId + "/" + define;
                // insert reports false for a key already checked, so each file, tree and meal is
                // parsed and evaluated once.
                if (!checked.insert(key).second)
                    continue;
                SCOPED_TRACE(key);
                LevelParser customers;
                customers.AddDefine(define);
                ASSERT_TRUE(customers.Parse(kLevelsDir + level.mCustomerFile)) << customers.GetError();
                const auto tree = customers.mEvalCustomers.find(level.mCustomerId);
                ASSERT_NE(tree, customers.mEvalCustomers.end());
                // Every customer file must also define a "Random" tree next to the level's own
                // tree.
                EXPECT_NE(customers.mEvalCustomers.find("Random"), customers.mEvalCustomers.end());
                // Fixed seeds make any failing evaluation repeatable.
                gRand.SRand(7);
                gRand2.SRand(8);
                std::vector<SmartPtr<Customer>> made;
                tree->second->Eval(made);
                ASSERT_FALSE(made.empty());
                for (Customer* customer : made)
                    EXPECT_GT(customer->GetNumUniqueItems(0), 0);
            }
        }
    }
    // Requires more than eight distinct checks, so lists that read fine but yield few trees still
    // fail.
    EXPECT_GT(checked.size(), 8u);
}

TEST_F(SampleCustomersTest, TheFirstLevelServesEightStandardCustomers) {
    LevelParser levels;
    ASSERT_TRUE(levels.ParseLevels(kLevelsDir + "Game.xml")) << levels.GetError();
    const LevelSettings& first = *levels.GetLevelByIndex(0);
    LevelParser customers;
    // The first level is checked under Breakfast only.
    customers.AddDefine("Breakfast");
    ASSERT_TRUE(customers.Parse(kLevelsDir + first.mCustomerFile)) << customers.GetError();
    gRand.SRand(1);
    gRand2.SRand(2);
    std::vector<SmartPtr<Customer>> made;
    customers.mEvalCustomers[first.mCustomerId]->Eval(made);
    // Every one of the eight customers must have the Standard look and a single Breakfast item.
    ASSERT_EQ(made.size(), 8u);
    for (Customer* customer : made) {
        EXPECT_EQ(customer->mType, LevelParser::GetCustomerImageByName("Standard"));
        ASSERT_EQ(customer->GetNumUniqueItems(0), 1);
        EXPECT_EQ(customer->GetItemByIndex(0, 0)->mType, Breakfast);
    }
}

} // namespace
