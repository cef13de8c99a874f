// The listeners' defaults: owners override only what they use.
#include <gtest/gtest.h>

#include <vector>

#include "ui/widgets/Listeners.h"

namespace Tolo {
namespace {

// Overrides only the one-argument form; the two-argument call a button makes still reaches it,
// with the click count dropped.
struct OneArgumentOwner : ButtonListener {
    using ButtonListener::ButtonPress;
    void ButtonPress(int id) override { mPresses.push_back(id); }
    std::vector<int> mPresses;
};

struct TwoArgumentOwner : ButtonListener {
    using ButtonListener::ButtonPress;
    // The two-argument override receives the click count as given, including −1.
    void ButtonPress(int id, int clickCount) override { mPresses.push_back({id, clickCount}); }
    std::vector<std::vector<int>> mPresses;
};

// Overrides nothing, so each Allow call below reaches the base default, and each of the five shown
// returns true.
struct SilentEditOwner : EditListener {};

TEST(ListenersTest, APressReachesWhicheverFormTheOwnerOverrides) {
    OneArgumentOwner one;
    ButtonListener& asOne = one;
    asOne.ButtonPress(7, 2); // what a button calls
    EXPECT_EQ(std::vector<int>{7}, one.mPresses);

    TwoArgumentOwner two;
    ButtonListener& asTwo = two;
    asTwo.ButtonPress(7, 2);
    asTwo.ButtonPress(8, -1);
    EXPECT_EQ((std::vector<std::vector<int>>{{7, 2}, {8, -1}}), two.mPresses);
}

TEST(ListenersTest, AnEditOwnerOverridingNothingAllowsEverything) {
    SilentEditOwner owner;
    EditListener& listener = owner;
    EXPECT_TRUE(listener.AllowRawKey(1, KEYCODE_TAB));
    EXPECT_TRUE(listener.AllowRawChar(1, '\xE9'));
    EXPECT_TRUE(listener.AllowKey(1, KEYCODE_TAB));
    EXPECT_TRUE(listener.AllowChar(1, '^'));
    EXPECT_TRUE(listener.AllowText(1, ""));
}

} // namespace
} // namespace Tolo
