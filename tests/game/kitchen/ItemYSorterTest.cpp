// Items sorted back to front by their y for drawing.
#include "game/kitchen/ItemYSorter.h"

#include "core/SmartPtr.h"
#include "game/items/Item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

TEST(ItemYSorterTest, SortsByYAndKeepsTheOrderOfEqualYs) {
    // Each item is named by its y and its place in the list before sorting.
    const float ys[] = {50.0f, 10.0f, 50.0f, 30.0f, 10.0f, 50.0f, 30.0f, 10.0f, 50.0f, 50.0f,
                        10.0f, 30.0f, 50.0f, 10.0f, 50.0f, 30.0f, 50.0f, 10.0f, 50.0f, 50.0f};
    std::vector<SmartPtr<Item>> items;
    std::vector<std::string> names;
    for (float y : ys) {
        Item* item = new Item(ItemType_None);
        item->mY = y;
        items.push_back(SmartPtr<Item>(item));
    }
    const auto nameOf = [&](Item* item) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].get() == item)
                return std::to_string(static_cast<int>(item->mY)) + "#" + std::to_string(i);
        }
        return std::string("?");
    };
    std::vector<Item*> sorted;
    for (const SmartPtr<Item>& item : items)
        sorted.push_back(item.get());
    ItemYSorter::Sort(sorted);
    std::vector<std::string> got;
    for (Item* item : sorted)
        got.push_back(nameOf(item));
    const std::vector<std::string> expected = {
        "10#1", "10#4", "10#7", "10#10", "10#13", "10#17", "30#3",  "30#6",  "30#11", "30#15",
        "50#0", "50#2", "50#5", "50#8",  "50#9",  "50#12", "50#14", "50#16", "50#18", "50#19",
    };
    EXPECT_EQ(got, expected);

    // The shared pointers the belt keeps sort the same way.
    std::vector<SmartPtr<Item>> shared = items;
    ItemYSorter::Sort(shared);
    got.clear();
    for (const SmartPtr<Item>& item : shared)
        got.push_back(nameOf(item.get()));
    EXPECT_EQ(got, expected);

    EXPECT_TRUE(ItemYSorter()(items[1].get(), items[0].get()));
    EXPECT_FALSE(ItemYSorter()(items[0].get(), items[2].get())); // equal y: neither is first
}
