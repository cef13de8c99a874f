// The item world the order trees and the inventory snapshot build on, without an application:
// the item-type tables, a small item file (conveyor flags for the base items the tests ask
// about) and the item combiner's prototypes.
#pragma once

#include "game/items/ItemCombiner.h"
#include "game/items/ItemTypes.h"
#include "game/levels/CoordParser.h"
#include "game/levels/ItemInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace Tolo {
namespace test {

// The base items flagged for the conveyor: what a snapshot counts as needed.
inline const char* kConveyorTypes[] = {"BottomBun",      "BeefPatty",      "ChickenPatty", "Cheese",  "Lettuce",
                                       "Tomato",         "Bacon",          "TopBun",       "Bread",   "LargeDrinkCont",
                                       "SmallDrinkCont", "SmallSideCont",  "LargeSideCont", "PeasRaw", "CarrotsRaw",
                                       "PlateEntree",    "SnackTray",      "ChickenNugget", "Celery", "Carrot",
                                       "HashbrownRaw",   "EggFried"};

// A condiment nobody brings: never counted as needed.
inline const char* kUnflaggedType = "Mustard";

class ItemWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CommonInit();
        std::string coords;
        for (const char* name : kConveyorTypes)
            coords += std::string("<Item type=\"") + name + "\" conveyor=\"true\" />\n";
        coords += std::string("<Item type=\"") + kUnflaggedType + "\" conveyor=\"false\" />\n";
        mCoordsPath = ::testing::TempDir() + "orders_coords_" + std::to_string(getpid()) + ".xml";
        std::ofstream(mCoordsPath, std::ios::binary) << coords;
        mCoords = std::make_unique<CoordParser>();
        ASSERT_TRUE(mCoords->Parse(mCoordsPath)) << mCoords->GetError();
        gCoordParser = mCoords.get();
        gItemInfo = mCoords->mItemInfo;
        gItemCombiner.Init();
    }

    void TearDown() override {
        gItemCombiner.Destroy();
        gItemInfo = nullptr;
        gCoordParser = nullptr;
        mCoords.reset();
        std::remove(mCoordsPath.c_str());
    }

    std::unique_ptr<CoordParser> mCoords;
    std::string mCoordsPath;
};

} // namespace test
} // namespace Tolo
