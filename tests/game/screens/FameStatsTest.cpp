// The hall of fame's statistics page over the sample string table: the item groups and
// their sums, the order of groups and lines, the customers' ratings with their shares, the
// row colours, the list frame and the scroll position kept between visits.
#include "ModeFameTestSupport.h"

#include "game/items/ItemTypes.h"
#include "game/screens/FameScreen.h"
#include "game/screens/StatsGroup.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"

#include <algorithm>

namespace Tolo {
namespace {

// Fixture that opens the hall of fame straight on its statistics page, with every item count and
// every customer rating zeroed, so each test sets only the numbers it checks.
class FameStatsTest : public test::ModeFameFixture {
protected:
    // The page and the scroll position are static on FameScreen and outlive a screen, as the last
    // test shows. They are reset here so an earlier test's visit cannot move this one's lines.
    void SetUp() override {
        ModeFameFixture::SetUp();
        FameScreen::mPage = FameScreen::kStatsPage;
        FameScreen::mStatsScrollPos = 0.0;
        // The counts are sized to ItemType_Count, so Serve by raw index stays in range for any
        // type number the group ranges use.
        mProfile->mItemsServed.assign(ItemType_Count, 0);
        for (auto& stars : mProfile->mCustomerService)
            stars.assign(FrittoProfile::kNumCustomerKinds, 0);
    }

    // Looks the type up by name. Inside a void helper, ASSERT_NE returns only from the helper, so
    // an unknown name is reported but the test goes on with that count left at zero.
    void Serve(const char* name, int count) {
        const ItemType type = GetItemTypeByName(name);
        ASSERT_NE(kNoItemType, type) << name;
        mProfile->mItemsServed[type] = count;
    }
    void Serve(int type, int count) { mProfile->mItemsServed[type] = count; }

    FameScreen* ShowStats() { return Show<FameScreen>(); }

    // Index 0 holds the labels and index 1 the values; their lines run in parallel, so one line
    // number addresses both.
    ListWidget* Labels() { return static_cast<FameScreen*>(mScreen.get())->mStatsLists[0]; }
    ListWidget* Values() { return static_cast<FameScreen*>(mScreen.get())->mStatsLists[1]; }

    // Gives the first line whose label matches exactly, or -1. With duplicate labels only the
    // first one is found.
    int LineOf(const std::string& label) {
        const std::vector<std::string>& lines = Labels()->mLines;
        auto it = std::find(lines.begin(), lines.end(), label);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    // A missing label yields "(missing)" instead of an index of -1, so the comparison fails with
    // readable text.
    std::string ValueOf(const std::string& label) {
        const int line = LineOf(label);
        return line < 0 ? "(missing)" : Values()->mLines[line];
    }
};

// Worked sums: cups 1 + 2 = 3, since 118 lies outside the cup ranges; fry packs 5 + 1 = 6; plain
// pancakes 10 - 3 = 7; plates 4 + 6 = 10. Coffee's 1234 is shown with a thousands separator.
TEST_F(FameStatsTest, LinesSumTheirItemTypesAndTheAdjustments) {
    // Cups: 92..99 and 112..117; fry packs: 100..105 and 21..22; bowls: 128..130, 150..152, 258.
    Serve(92, 1);
    Serve(117, 2);
    Serve(118, 50); // past the cups
    Serve(100, 5);
    Serve(22, 1);
    Serve(151, 1);
    Serve("Salad", 2);
    Serve("Pancake", 10);
    Serve("Syrup_Pancake", 3);
    Serve("PlateEntree", 4);
    Serve("PlateEntreeBig", 6);
    Serve("Coffee", 1234);
    ShowStats();
    const struct {
        const char* mLabel;
        const char* mValue;
    } cases[] = {
        {"Cups poured", "3"},
        {"Fry packs", "6"},
        {"Bowls", "3"},
        {"Salads", "2"},
        {"Plain pancakes", "7"}, // minus the syrup pancakes
        {"Plates", "10"},        // an unknown "@" word counts 0, then the "plus" list
        {"Coffee", "1,234"},
        {"Toast", "0"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.mValue, ValueOf(test.mLabel)) << test.mLabel;
    // The same sums read straight from string entries: entry 1440's "plus" list gives 10 and it
    // has no "minus", while entry 1431's "minus" gives the 3 syrup pancakes.
    EXPECT_EQ(10, GetItemsServed(mProfile, 1440, "plus"));
    EXPECT_EQ(0, GetItemsServed(mProfile, 1440, "minus"));
    EXPECT_EQ(3, GetItemsServed(mProfile, 1431, "minus"));
}

// Group names sort without regard to case, so "drinks" falls between "Breakfast" and "Lunch".
// Lines inside a group go from the largest count down.
TEST_F(FameStatsTest, GroupsComeInNameOrderWithoutCaseAndLinesLargestFirst) {
    Serve("Bacon", 5);
    Serve("EggFried", 9);
    Serve("SausagePatty", 1);
    ShowStats();
    const std::vector<std::string>& lines = Labels()->mLines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(StrLookup(1426), lines[0]);
    EXPECT_EQ("", lines[1]);
    std::vector<int> groups;
    for (const char* name : {"Breakfast", "drinks", "Lunch", "Sides"})
        groups.push_back(LineOf(name));
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end())) << groups[0] << " " << groups[1] << " " << groups[2];
    EXPECT_EQ(2, groups[0]);
    // The group without lines leaves no trace, not even its name.
    EXPECT_EQ(-1, LineOf("Specials"));
    // Breakfast: the largest first, then a blank line.
    const int first = groups[0];
    // Breakfast's counts are 9, 5 and 1, so those three come first. The blank at first + 6 means
    // Breakfast holds five lines, and the next group starts one line after that blank.
    EXPECT_EQ("Fried eggs", lines[first + 1]);
    EXPECT_EQ("Bacon strips", lines[first + 2]);
    EXPECT_EQ("Sausage patties", lines[first + 3]);
    EXPECT_EQ("", lines[first + 6]);
    EXPECT_EQ(groups[1], first + 7);
}

// mCustomerService is indexed by stars first, then by customer kind. Kind 4 gets one five-star and
// seven four-star ratings, 8 in all; kind 7's single two-star rating brings all customers to 9.
TEST_F(FameStatsTest, EveryCustomerKindShowsItsRatingsWithRoundedShares) {
    // Kind 4: one five-star rating in eight.
    mProfile->mCustomerService[5][4] = 1;
    mProfile->mCustomerService[4][4] = 7;
    // Another kind adds to all customers: 3 of 9 give two stars.
    mProfile->mCustomerService[2][7] = 1;
    ShowStats();
    const std::vector<std::string>& labels = Labels()->mLines;

    // Headings in the customer table's order, then all customers.
    std::vector<int> headings;
    for (int i = 0; i < gCustomerTableSize; ++i)
        headings.push_back(LineOf(StrLookup(48 + 3 * (gCustomerTable[i] - 311))));
    headings.push_back(LineOf(StrLookup(1596)));
    for (size_t i = 0; i < headings.size(); ++i)
        ASSERT_LE(0, headings[i]) << i;
    EXPECT_TRUE(std::is_sorted(headings.begin(), headings.end()));
    const int customersLine = LineOf(StrLookup(1594));
    ASSERT_LE(0, customersLine);
    EXPECT_EQ(StrLookup(1595), Values()->mLines[customersLine]);
    // The customers' line carries string 1595 as its value, and the first kind's heading comes two
    // lines below it.
    EXPECT_EQ(headings[0], customersLine + 2);

    struct Expected {
        int mKindLine;
        std::vector<std::string> mValues; // five stars down to none
        const char* mTotal;
    };
    const int kind4 = LineOf(StrLookup(48 + 3 * 4));
    const Expected cases[] = {
        // (int)(n * 100 / total + 0.5): 12.5 -> 13, 87.5 -> 88.
        {kind4, {StrSub(1597, "1", "13"), StrSub(1597, "7", "88"), StrSub(1597, "0", "0"), StrSub(1597, "0", "0"),
                 StrSub(1597, "0", "0"), StrSub(1597, "0", "0")}, "8"},
        // 1 of 9: 11.1 -> 11; 7 of 9: 77.8 -> 78.
        {headings.back(), {StrSub(1597, "1", "11"), StrSub(1597, "7", "78"), StrSub(1597, "0", "0"),
                           StrSub(1597, "1", "11"), StrSub(1597, "0", "0"), StrSub(1597, "0", "0")}, "9"},
        // Nobody served: 0 % everywhere.
        {LineOf(StrLookup(48 + 3 * 0)), std::vector<std::string>(6, StrSub(1597, "0", "0")), "0"},
    };
    for (const Expected& test : cases) {
        SCOPED_TRACE(labels[test.mKindLine]);
        ASSERT_LE(0, test.mKindLine);
        EXPECT_EQ("", Values()->mLines[test.mKindLine]);
        for (int s = 5; s >= 0; --s) {
            // Rating lines run from five stars at heading + 1 down to none at heading + 6. The
            // total follows at + 7 and a blank line at + 8.
            const int line = test.mKindLine + 6 - s;
            EXPECT_EQ(StrLookup(1598 + s), labels[line]);
            EXPECT_EQ(test.mValues[5 - s], Values()->mLines[line]);
        }
        EXPECT_EQ(StrSub(1604, test.mTotal), labels[test.mKindLine + 7]);
        EXPECT_EQ("", labels[test.mKindLine + 8]);
    }
}

// Backgrounds alternate by line index, white on even lines and grey on odd ones, in both lists.
// Black text marks headings, meaning lines with an empty value or the customers' line.
TEST_F(FameStatsTest, RowsAlternateFromWhiteAndHeadingsAreBlack) {
    Serve("Bacon", 5);
    ShowStats();
    ListWidget* labels = Labels();
    ListWidget* values = Values();
    const int count = labels->GetLineCount();
    ASSERT_EQ(count, values->GetLineCount());
    const Color black(0, 0, 0, 255);
    for (int line = 0; line < count; ++line) {
        SCOPED_TRACE(labels->mLines[line]);
        const int background = (line % 2 == 0 ? Color(0xFFFFFF) : Color(0xDDDDDD)).ToInt();
        EXPECT_EQ(background, labels->mLineBackgrounds[line]);
        EXPECT_EQ(background, values->mLineBackgrounds[line]);
        const bool heading = values->mLines[line].empty() || labels->mLines[line] == StrLookup(1594);
        EXPECT_EQ(heading, labels->mLineColors[line] == black);
        EXPECT_EQ(heading, values->mLineColors[line] == black);
    }
    // A statistic's value in the value list's own colour.
    EXPECT_EQ(Color(0x454442), values->mLineColors[LineOf("Bacon strips")]);
    // The two lists are linked as neighbouring columns in both directions.
    EXPECT_EQ(labels->mNextColumn, values);
    EXPECT_EQ(values->mPrevColumn, labels);
}

// The insets are negative on the left and top, so the frame reaches past the lists. Labels start
// at (50, 200) and the scrollbar ends at 750, giving a frame from x 41 and y 190 to x 760 and y
// 531 inclusive, since 750 + 11 and 200 + 320 + 12 are exclusive.
TEST_F(FameStatsTest, TheListsAndTheirFrameTakeTheirPlaces) {
    DialogSkin::mDefSkin->mInnerWindowInsets = Insets(-9, -10, 11, 12);
    FameScreen* screen = ShowStats();
    ScrollbarWidget* bar = screen->mStatsScrollbar;
    const int s = bar->mWidth;
    EXPECT_EQ(TRect<int>(50, 200, 380, 320), TRect<int>(Labels()->mX, Labels()->mY, Labels()->mWidth, Labels()->mHeight));
    EXPECT_EQ(TRect<int>(430, 200, 320 - s, 320),
              TRect<int>(Values()->mX, Values()->mY, Values()->mWidth, Values()->mHeight));
    EXPECT_EQ(TRect<int>(750 - s, 200, s, 320), TRect<int>(bar->mX, bar->mY, bar->mWidth, bar->mHeight));
    EXPECT_EQ(Labels()->mScrollbar, bar);
    EXPECT_EQ(Labels(), mApp->mWidgetManager->mFocusWidget);

    DialogSkin::mDefSkin->mInnerWindowImage.Set(Mark(0x00AA00, 9, 9), false);
    mCanvas = std::make_unique<MemoryImage>();
    mCanvas->Create(800, 600);
    Graphics g(mCanvas.get());
    ASSERT_TRUE(bar->mVisible);
    screen->DrawOverlay(&g);
    // From 9 left of and 10 above the labels to 11 right of the scrollbar and 12 below.
    EXPECT_EQ(0x00AA00u, MarkAt(41, 190));
    EXPECT_EQ(0x00AA00u, MarkAt(760, 531));
    EXPECT_EQ(0u, MarkAt(40, 190));
    EXPECT_EQ(0u, MarkAt(41, 189));
    EXPECT_EQ(0u, MarkAt(761, 531));
    EXPECT_EQ(0u, MarkAt(760, 532));
    DialogSkin::mDefSkin->mInnerWindowImage.Set(nullptr, false);
}

// Update copies the scrollbar's value into the static position. Removing the screen clears its
// lists, and a new screen takes 12 back into its scrollbar and both lists.
TEST_F(FameStatsTest, TheScrollPositionComesBack) {
    FameScreen* screen = ShowStats();
    screen->mStatsScrollbar->SetValue(12);
    screen->Update();
    EXPECT_EQ(12.0, FameScreen::mStatsScrollPos);
    mApp->mWidgetManager->RemoveWidget(screen);
    EXPECT_EQ(nullptr, screen->mStatsLists[0]);

    screen = ShowStats();
    EXPECT_EQ(12.0, screen->mStatsScrollbar->mValue);
    EXPECT_EQ(12.0, Labels()->mPosition);
    EXPECT_EQ(12.0, Values()->mPosition);
}

// Checks that the real string table, entries 1427 to 1591, holds each case the page must handle:
// two group names in a row (an empty group), an "@" word other than the three known ones, a
// "minus" entry and a "plus" list with a comma.
TEST(FameStatsContentTest, TheSampleTableHoldsTheCasesThePageMeets) {
    ASSERT_TRUE(StrLoadData(std::string(TOLO_CONTENT_DIR) + "/properties/strings.xml"));
    bool emptyGroup = false;
    bool otherWord = false;
    bool minus = false;
    bool plusList = false;
    for (int id = 1427; id < 1592; ++id) {
        const std::string type = StrGetParamByName(id, "type");
        const bool worded = StrGetStrName(id).rfind("STATS_", 0) == 0;
        if (type.empty() && worded && StrGetParamByName(id + 1, "type").empty() &&
            StrGetStrName(id + 1).rfind("STATS_", 0) == 0)
            emptyGroup = true;
        if (!type.empty() && type[0] == '@' && type != "@cups" && type != "@frypacks" && type != "@bowls")
            otherWord = true;
        minus = minus || !StrGetParamByName(id, "minus").empty();
        plusList = plusList || StrGetParamByName(id, "plus").find(',') != std::string::npos;
    }
    EXPECT_TRUE(emptyGroup);
    EXPECT_TRUE(otherWord);
    EXPECT_TRUE(minus);
    EXPECT_TRUE(plusList);
    // Nothing is dropped: the range opens with a group.
    EXPECT_EQ("", StrGetParamByName(1427, "type"));
}

} // namespace
} // namespace Tolo
