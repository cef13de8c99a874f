// The generated content's menu: every choice named once in the strings, the level lists'
// "Mode" lists resolved, and the tree choices shown by a sample from the generated trees.
#include "CatalogueTestSupport.h"

using namespace Tolo;
using Tolo::test::CatalogueFixture;

namespace {

const std::string kLevelsDir = std::string(TOLO_CONTENT_DIR) + "/levels/";

class SampleMenu : public CatalogueFixture {};

TEST_F(SampleMenu, EveryChoiceHasANameOfItsOwn) {
    EXPECT_EQ(gItemChooser.GetNameMap().size(), 116u);
    for (int id = 1; id <= 116; ++id) {
        const ItemChooseInfo& info = *gItemChooser.GetInfoById(id);
        EXPECT_FALSE(info.mName.empty()) << id;
        EXPECT_FALSE(info.mDesc.empty()) << id;
    }
}

TEST_F(SampleMenu, EveryModeListResolvesAndEveryChallengeLevelHasOne) {
    int challenges = 0;
    for (const char* file : {"Game.xml", "GameExp.xml"}) {
        SCOPED_TRACE(file);
        LevelParser levels;
        ASSERT_TRUE(levels.ParseLevels(kLevelsDir + file)) << levels.GetError();
        for (const LevelSettings& level : levels.GetLevels()) {
            if (level.mMode != GameMode_Challenge)
                continue;
            ++challenges;
            const std::vector<unsigned char>* items = levels.GetModeItems(level.mModeItems);
            ASSERT_NE(items, nullptr) << level.mIndex;
            EXPECT_FALSE(items->empty()) << level.mIndex;
            // The list is played at the level's meal, so it offers that meal's choices.
            bool ofTheMeal = false;
            for (unsigned char id : *items)
                ofTheMeal = ofTheMeal ||
                            ItemChooser::CategoryAllowed(gItemChooser.GetInfoById(id)->mCategory, level.mIndex % 3);
            EXPECT_TRUE(ofTheMeal) << level.mIndex;
        }
    }
    EXPECT_EQ(challenges, 8);
}

TEST_F(SampleMenu, TreeChoicesShowASample) {
    for (int id = 33; id <= 51; ++id) {
        if (id >= 42 && id <= 44)
            continue;
        const ItemChooseInfo& info = *gItemChooser.GetInfoById(id);
        ASSERT_NE(info.mDisplayItem.get(), nullptr) << id;
        EXPECT_TRUE(info.mDisplayItem->IsComplex()) << id;
    }
}

} // namespace
