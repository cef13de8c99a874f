// Dish classes over a small item file of their own: a dish is built from a list of child
// types in one batch, and its children are read back as rows (type, display type, layer,
// position) to compare with rows worked out by hand from that file.
#pragma once

#include "ItemFixture.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "TestDataDir.h"

namespace Tolo {
namespace test {

// Where a child stands before its dish places it: a child left here was not placed.
constexpr int kUnplaced = -99;

struct ChildRow {
    ItemType mType;
    ItemType mDisplay;
    int mLayer;
    int mX;
    int mY;

    bool operator==(const ChildRow& o) const {
        return mType == o.mType && mDisplay == o.mDisplay && mLayer == o.mLayer && mX == o.mX && mY == o.mY;
    }
};

inline std::string TypeText(ItemType type) {
    const char* name = GetItemTypeName(type);
    return name != nullptr && *name != '\0' ? name : std::to_string(static_cast<int>(type));
}

inline void PrintTo(const ChildRow& row, std::ostream* out) {
    *out << "{" << TypeText(row.mType) << ", " << TypeText(row.mDisplay) << ", " << row.mLayer << ", (" << row.mX
         << ", " << row.mY << ")}";
}

inline std::vector<ChildRow> ChildRows(ComplexItem* dish) {
    std::vector<ChildRow> rows;
    for (const SmartPtr<Item>& child : dish->mItems)
        rows.push_back(ChildRow{child->mType, child->mDisplayType, child->mLayer, static_cast<int>(child->mX),
                                static_cast<int>(child->mY)});
    return rows;
}

inline std::string TypesText(const std::vector<ItemType>& types) {
    std::string text;
    for (ItemType type : types)
        text += (text.empty() ? "" : " ") + TypeText(type);
    return text;
}

// Adds the types to the dish unchecked in one batch, so that a dish its class refuses is
// still sorted and arranged; each new child starts at (kUnplaced, kUnplaced).
template <class Dish>
SmartPtr<Dish> FillDish(Dish* dish, const std::vector<ItemType>& types) {
    SmartPtr<Dish> held(dish);
    held->BeginAddMultiple();
    for (ItemType type : types) {
        SmartPtr<Item> child(new Item(type));
        child->SetPos(static_cast<float>(kUnplaced), static_cast<float>(kUnplaced));
        held->AddItem(child, false);
    }
    held->EndAddMultiple(false);
    return held;
}

// The item file is the fixture's own, from tests/data/game/items, after ItemFixture's records.
class DishRowFixture : public ItemFixture {
protected:
    explicit DishRowFixture(const std::string& coordsFile) : mCoordsFile(coordsFile) {}

    void SetUp() override {
        std::ifstream in(std::string(TOLO_TEST_DATA_DIR) + "/game/items/" + mCoordsFile, std::ios::binary);
        ASSERT_TRUE(in) << mCoordsFile;
        std::ostringstream text;
        text << in.rdbuf();
        mCoords += text.str();
        ItemFixture::SetUp();
    }

    std::string mCoordsFile;
};

} // namespace test
} // namespace Tolo
