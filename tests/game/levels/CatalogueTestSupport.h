// The menu-choice catalogue built from the generated content as the game builds it at
// start-up: strings, item file, dish prototypes, the recorded item trees, then the catalogue.
#pragma once

#include "game/app/FrittoProfile.h"
#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/items/StringLookups.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemChooser.h"
#include "game/levels/ItemInfo.h"
#include "game/levels/LevelParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tolo {
namespace test {

class CatalogueFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string content = TOLO_CONTENT_DIR;
        CommonInit();
        ASSERT_TRUE(StrLoadData(content + "/properties/strings.xml"));
        sCoords = std::make_unique<CoordParser>();
        ASSERT_TRUE(sCoords->Parse(content + "/levels/Coords.xml")) << sCoords->GetError();
        gCoordParser = sCoords.get();
        gItemInfo = sCoords->mItemInfo;
        gItemCombiner.Init();
        sComplexItems = std::make_unique<LevelParser>();
        sComplexItems->mRecordConfig = true;
        ASSERT_TRUE(sComplexItems->Parse(content + "/levels/ComplexItems.xml")) << sComplexItems->GetError();
        gItemChooser.Init(nullptr, sComplexItems.get());
    }

    static void TearDownTestSuite() {
        CommonShutdown();
        sComplexItems.reset();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
        sCoords.reset();
    }

    // A profile whose story list holds the picks.
    static std::unique_ptr<FrittoProfile> Picks(const std::vector<int>& ids) {
        auto profile = std::make_unique<FrittoProfile>();
        for (int id : ids)
            profile->mStoryItemChoices.push_back(static_cast<uint8_t>(id));
        return profile;
    }

    static inline std::unique_ptr<CoordParser> sCoords;
    static inline std::unique_ptr<LevelParser> sComplexItems;
};

} // namespace test
} // namespace Tolo
