// A dish for the tests of the dish base: any dish type over any ingredient map (the real
// sandwich map by default), valid while no type exceeds its most in a table, lining its
// children up 40 pixels apart, and counting how often it sorts and arranges.
#pragma once

#include "ItemFixture.h"

#include "game/items/ComplexItem.h"
#include "game/items/ItemCounterMap.h"
#include "game/items/ItemCounterMaps.h"

#include <map>

namespace Tolo {
namespace test {

class TestDish : public ComplexItem {
public:
    static constexpr int kSpacing = 40;

    explicit TestDish(ItemType type = Sandwich, ItemType mapType = Sandwich)
        : ComplexItem(type, *GetIngredientMap(mapType)), mMapType(mapType) {}

    // The most of each type a valid dish holds; types not listed may come any number of times.
    static std::map<ItemType, int>& Limits() {
        static std::map<ItemType, int> limits = {{BottomBun, 1}, {TopBun, 1}, {BeefPatty, 2}, {Cheese, 2},
                                                 {Ketchup, 1},   {Mustard, 1}, {Ranch, 1}};
        return limits;
    }

    bool IsItemValid() override {
        for (ItemType type : mItemCounter.GetMap().mSlotTypes) {
            const auto limit = Limits().find(type);
            if (limit != Limits().end() && mItemCounter.GetCount(type) > limit->second)
                return false;
        }
        return true;
    }

    void SortItems() override {
        ++mSorts;
        ComplexItem::SortItems();
    }

    // With the alternative look every child shows as bacon.
    void ArrangeItems() override {
        ++mArranges;
        for (size_t i = 0; i < mItems.size(); ++i) {
            mItems[i]->SetPos(static_cast<float>(kSpacing * static_cast<int>(i)), 0.0f);
            mItems[i]->SetDisplayType(mAltLook ? Bacon : mItems[i]->mType);
        }
    }

    ComplexItem* Construct() override { return new TestDish(mType, mMapType); }

    ItemType mMapType;
    int mSorts = 0;
    int mArranges = 0;
    bool mAltLook = false;
};

// The item file adds layers for the sandwich's pieces, condiment records and the sandwich's
// own record (price and condiment icon point).
class DishFixture : public ItemFixture {
protected:
    void SetUp() override {
        mCoords += "<Item type=\"BeefPatty\" layer=\"2\" price=\"5\" />\n"
                   "<Item type=\"TopBun\" layer=\"9\" price=\"3\" />\n"
                   "<Item type=\"Lettuce\" layer=\"5\" icon=\"true\" />\n"
                   "<Item type=\"Ketchup\" layer=\"6\" />\n"
                   "<Item type=\"Mustard\" layer=\"6\" />\n"
                   "<Item type=\"Ranch\" layer=\"6\" />\n"
                   "<Item type=\"Shrimp\" ox=\"0\" oy=\"0\" />\n"
                   "<Item type=\"Sandwich\" price=\"20\" condimenticonx=\"10\" condimenticony=\"-20\" />\n";
        mExtraImages.push_back(gItemImageIds[Shrimp]);
        ItemFixture::SetUp();
        ReplaceImageById(mManager, gItemImageIds[Shrimp], MakeBlock().release());
    }

    // A sandwich of the types, each added with the check; the test fails on a refusal.
    static SmartPtr<TestDish> MakeDish(std::initializer_list<ItemType> types, ItemType type = Sandwich,
                                       ItemType mapType = Sandwich) {
        SmartPtr<TestDish> dish(new TestDish(type, mapType));
        for (ItemType piece : types)
            EXPECT_TRUE(dish->AddIngredient(piece, false)) << "piece " << piece;
        return dish;
    }
};

} // namespace test
} // namespace Tolo
