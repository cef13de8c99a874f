// The text list through the real widget manager on a memory screen. The block font is 14
// pixels high with its baseline 10 below the top and draws every character as a 6 x 10 block
// on an 8-pixel advance, so line positions, hits and pixels are worked out by hand: line i of
// a list scrolled to p starts at 4 + trunc((i - p) * 14), and its first character covers the
// columns 4 to 9 and the rows from the line's top to 9 below it.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "../TestFonts.h"
#include "ControlHarness.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"

namespace Tolo {
namespace test {
namespace {

using Calls = std::vector<std::string>;
using Lines = std::vector<std::string>;

// Where the list under test sits on the screen.
constexpr int kX = 100;
// The list's top-left corner on the 800 x 600 memory screen; hover and draw tests add these to
// list-relative offsets.
constexpr int kY = 100;
// With a height of 100 and the 4-pixel border on each side, 92 rows hold lines, so the page is 92
// / 14 lines.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Every test builds its lists on the harness's manager with the block font, so positions and
// pixels can be worked out by hand; tests that loop over cases empty the manager after each case.
class ListWidgetTest : public ControlHarness {
protected:
    // Lines are appended unsorted after the list is placed, so each keeps its own index in the
    // given order.
    ListWidget* MakeList(int id, const Lines& lines, int x = kX, int y = kY, int w = kWidth, int h = kHeight) {
        auto* list = Place(new ListWidget(id, &mFont, &mListener), x, y, w, h);
        for (const std::string& line : lines)
            list->AddLine(line, false);
        return list;
    }
    // The bar is placed at zero size with the list as its listener; until a Resize runs, the bar's
    // page size is not the list's.
    ScrollbarWidget* AttachBar(ListWidget* list) {
        auto* bar = Place(new ScrollbarWidget(9, list), 0, 0, 0, 0);
        list->mScrollbar = bar;
        return bar;
    }
    // Two columns side by side, linked as one table.
    std::pair<ListWidget*, ListWidget*> MakeChain() {
        ListWidget* left = MakeList(1, {});
        ListWidget* right = MakeList(2, {}, kX + kWidth, kY);
        left->mNextColumn = right;
        right->mPrevColumn = left;
        return {left, right};
    }
    // Moving to (10, 10) is used throughout to take the pointer off every list.
    void MoveTo(int x, int y) { Dispatch(WINEVENT_MOUSEMOVE, x, y); }
    // The whole screen is cleared before a frame, so a pixel that nothing draws reads as the
    // cleared colour.
    void ClearScreen() { mScreen.ClearRect(TRect<int>(0, 0, 800, 600)); }

    BlockFont mFont;
};

// The page is (height - 8) / item height once the height is above item height + 8, else 1: 100
// gives 92 / 14, about 6.57; 23 gives 15 / 14; 22 equals 14 + 8 and gives 1.
TEST_F(ListWidgetTest, PageSizeFollowsHeightAndReachesTheBar) {
    struct Case {
        int height;
        int itemHeight; // -1: the font's 14
        bool font;
        double page;
    };
    const Case cases[] = {
        {100, -1, true, 92.0 / 14}, // about 6.57 lines, the last shown in part
        {23, -1, true, 15.0 / 14},  // one pixel more than a line and its borders
        {22, -1, true, 1.0},        // not above the item height plus 8
        {5, -1, true, 1.0},         {100, 20, true, 92.0 / 20},
        {100, -1, false, 1.0}, // no font: no height to divide by
        {100, 0, true, 1.0},   // a zero item height neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.itemHeight) + " " + std::to_string(c.font));
        // Placed at zero size, so the Resize after the bar is attached is the step that sets both
        // page sizes.
        auto* list = Place(new ListWidget(3, c.font ? &mFont : nullptr, &mListener), 0, 0, 0, 0);
        // -1 makes the list fall back to the font's height, as the next test shows.
        list->mItemHeight = c.itemHeight;
        ScrollbarWidget* bar = AttachBar(list);
        list->Resize(kX, kY, kWidth, c.height);
        // The list and its bar must hold the same page, so scrolling through the bar matches what
        // the list shows.
        EXPECT_DOUBLE_EQ(list->mPageSize, c.page);
        EXPECT_DOUBLE_EQ(bar->mPageSize, c.page);
        mManager->RemoveAllWidgets(false, true);
    }
}

// The constructor copies the font's 14 into mItemHeight; without a font the field stays -1 while
// GetItemHeight gives 0.
TEST_F(ListWidgetTest, ItemHeightComesFromTheFontUnlessSet) {
    ListWidget withFont(1, &mFont, nullptr);
    EXPECT_EQ(withFont.mItemHeight, 14);
    withFont.mItemHeight = -1;
    EXPECT_EQ(withFont.GetItemHeight(), 14);
    withFont.mItemHeight = 20;
    EXPECT_EQ(withFont.GetItemHeight(), 20);
    ListWidget noFont(1, nullptr, nullptr);
    EXPECT_EQ(noFont.mItemHeight, -1);
    EXPECT_EQ(noFont.GetItemHeight(), 0);
}

// The hit line is trunc((y - 4) / 14 + position), and -1 when that is below 0 or at or past the
// line count; x 150 is well inside the 200-wide list.
TEST_F(ListWidgetTest, HoverHitsTheLineUnderThePointer) {
    struct Case {
        double position;
        int y; // relative to the list
        int lines;
        int hilite;
    };
    const Case cases[] = {
        {0, 2, 10, 0}, // in the top border: (2 - 4) / 14 truncates to 0
        {0, 4, 10, 0},    {0, 17, 10, 0},
        {0, 18, 10, 1},   {3, 2, 10, 2},   // (2 - 4) / 14 + 3 = 2.86: above the first visible line
        {1.5, 10, 10, 1},                  // 6 / 14 + 1.5 = 1.93
        {0, 46, 3, -1},                    // (46 - 4) / 14 = 3: below the last of three lines
        {0, 45, 3, 2},    {-2, 40, 10, 0}, // 36 / 14 - 2 = 0.57
        {-2, 20, 10, 0},                   // 16 / 14 - 2 = -0.86 truncates toward zero, to line 0
        {-2, 4, 10, -1},                   // 0 - 2 = -2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " y " + std::to_string(c.y));
        ListWidget* list = MakeList(3, Lines(c.lines, "ab"));
        list->ScrollPosition(0, c.position);
        MoveTo(kX + 150, kY + c.y);
        EXPECT_EQ(list->mHiliteIdx, c.hilite);
        // The pointer leaves and the reports are dropped so the next case starts with no hilite
        // and an empty listener.
        MoveTo(10, 10);
        mManager->RemoveAllWidgets(false, true);
        mListener.Take();
    }
}

TEST_F(ListWidgetTest, HoverReportsEachNewLineOnceAndSetsTheCursor) {
    ListWidget* list = MakeList(3, {"a", "b", "c"});
    MoveTo(kX + 20, kY + 5);
    MoveTo(kX + 30, kY + 10);
    MoveTo(kX + 30, kY + 17); // still line 0
    EXPECT_EQ(mListener.Take(), (Calls{"Hilite(3,-1,0)"}));
    // Cursor 1 is shown while a line is hilited and mFingerOnHilite is on; 0 otherwise.
    EXPECT_EQ(mApp->GetCursor(), 1);
    MoveTo(kX + 30, kY + 18);
    EXPECT_EQ(mListener.Take(), (Calls{"Hilite(3,0,1)"}));
    // (60 - 4) / 14 = 4, past the three lines, so the hilite goes to -1 and the cursor back to 0.
    MoveTo(kX + 30, kY + 60); // below the last line
    EXPECT_EQ(mListener.Take(), (Calls{"Hilite(3,1,-1)"}));
    EXPECT_EQ(mApp->GetCursor(), 0);
    MoveTo(kX + 30, kY + 5);
    MoveTo(10, 10); // leaving
    EXPECT_EQ(mListener.Take(), (Calls{"Hilite(3,-1,0)", "Hilite(3,0,-1)"}));
    EXPECT_EQ(mApp->GetCursor(), 0);
    EXPECT_EQ(list->mHiliteIdx, -1);

    // With the finger off the hilite still follows the pointer, but the cursor stays 0.
    list->mFingerOnHilite = false;
    MoveTo(kX + 30, kY + 5);
    EXPECT_EQ(mApp->GetCursor(), 0);
    EXPECT_EQ(list->mHiliteIdx, 0);
    MoveTo(10, 10);

    // With hover tracking off the pointer sets no hilite and nothing is reported.
    list->mTrackHover = false;
    mListener.Take();
    MoveTo(kX + 30, kY + 5);
    EXPECT_EQ(list->mHiliteIdx, -1);
    EXPECT_EQ(mListener.Take(), Calls{});
}

// Clicked reads (id, line, count); the line comes from the hilite set by the earlier move, not
// from the press position.
TEST_F(ListWidgetTest, ClicksReportTheHilitedLineAndLeaveTheSelection) {
    ListWidget* list = MakeList(3, {"a", "b", "c"});
    // A press where no line is hilited reports nothing.
    Dispatch(WINEVENT_LBUTTONDOWN, kX + 30, kY + 60);
    Dispatch(WINEVENT_LBUTTONUP, kX + 30, kY + 60);
    EXPECT_EQ(mListener.Take(), (Calls{}));

    MoveTo(kX + 30, kY + 20);
    mListener.Take();
    Dispatch(WINEVENT_LBUTTONDOWN, kX + 30, kY + 20);
    Dispatch(WINEVENT_LBUTTONUP, kX + 30, kY + 20);
    Dispatch(WINEVENT_LBUTTONDBLCLK, kX + 30, kY + 20);
    Dispatch(WINEVENT_LBUTTONUP, kX + 30, kY + 20);
    Dispatch(WINEVENT_RBUTTONDOWN, kX + 30, kY + 20);
    Dispatch(WINEVENT_RBUTTONUP, kX + 30, kY + 20);
    // The left press gives count 1, the double click 2 and the right press 1; button-ups report
    // nothing.
    EXPECT_EQ(mListener.Take(), (Calls{"Clicked(3,1,1)", "Clicked(3,1,2)", "Clicked(3,1,1)"}));
    // Clicking never selects, so a selection must be set by the owner.
    EXPECT_EQ(list->mSelectIdx, -1);
}

// A sorted add inserts before the first line that compares greater and returns its index; an
// unsorted add appends without regard to order.
TEST_F(ListWidgetTest, AddLinePlainAndSorted) {
    ListWidget* list = MakeList(3, {"a", "c"});
    ScrollbarWidget* bar = AttachBar(list);
    // Lines added from now on take colour 2 as their line colour.
    list->SetColor(2, Color(200, 0, 0));
    EXPECT_EQ(list->AddLine("b", true), 1);
    EXPECT_EQ(list->AddLine("0", true), 0);
    EXPECT_EQ(list->AddLine("z", true), 4); // nothing sorts after it: appended
    EXPECT_EQ(list->AddLine("m", false), 5);
    EXPECT_EQ(list->mLines, (Lines{"0", "a", "b", "c", "z", "m"}));
    // Index 1 is now "a", which was added before SetColor; "0" at index 0 was added after and is
    // red.
    EXPECT_EQ(list->mLineColors[1], Color(0, 0, 0)); // added before the colour changed
    EXPECT_EQ(list->mLineColors[0], Color(200, 0, 0));
    EXPECT_EQ(list->mLineInts, (std::vector<int>(6, 0)));
    // The bar's maximum follows the line count, here 6.
    EXPECT_EQ(bar->mMaxValue, 6.0);
    EXPECT_EQ(list->GetLineIdx("c"), 3);
    EXPECT_EQ(list->GetLineIdx("q"), -1);
}

// Compares like strcmp on lower-cased unsigned bytes and returns at the first difference or at the
// end of a; a shorter a that is a prefix of b gives a negative result.
int CompareIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int d = std::tolower(static_cast<unsigned char>(*a)) - std::tolower(static_cast<unsigned char>(*b));
        if (d != 0 || *a == 0)
            return d;
    }
}

// The owner's comparison is used for sorted inserts, for GetLineIdx and for setting a colour by a
// line's text.
TEST_F(ListWidgetTest, TheOwnersComparisonOrdersAndFinds) {
    ListWidget* list = MakeList(3, {"Apple", "Cherry"});
    list->mStringCompare = CompareIgnoringCase;
    EXPECT_EQ(list->AddLine("banana", true), 1); // byte order would append it after 'C'
    EXPECT_EQ(list->GetLineIdx("CHERRY"), 2);
    list->SetColor("APPLE", Color(1, 2, 3));
    EXPECT_EQ(list->mLineColors[0], Color(1, 2, 3));
    list->SetColor("none", Color(4, 5, 6)); // no such line: nothing
}

// A line added to either column is added to both, the other column taking "-" at the same index.
TEST_F(ListWidgetTest, ChainedColumnsShareLinesSelectionAndColours) {
    auto [left, right] = MakeChain();
    left->mUseLineBackgrounds = right->mUseLineBackgrounds = true;
    left->SetColor(0, Color(10, 20, 30));
    right->SetColor(0, Color(90, 90, 90));
    EXPECT_EQ(left->AddLine("m", false), 0);
    // Appended through the right column at index 1, so the left gets "-" there.
    EXPECT_EQ(right->AddLine("x", false), 1);
    EXPECT_EQ(left->AddLine("a", true), 0); // before "m"
    EXPECT_EQ(left->mLines, (Lines{"a", "m", "-"}));
    EXPECT_EQ(right->mLines, (Lines{"-", "-", "x"}));
    // Appended lines take the called column's colour 0, inserted ones opaque black.
    const int leftBackground = Color(10, 20, 30).ToInt();
    const int rightBackground = Color(90, 90, 90).ToInt();
    EXPECT_EQ(left->mLineBackgrounds, (std::vector<int>{0, leftBackground, rightBackground}));
    EXPECT_EQ(right->mLineBackgrounds, (std::vector<int>{0, leftBackground, rightBackground}));

    // Selection and line colours are shared by the chain; line integers belong to each column.
    right->SetSelect(1);
    EXPECT_EQ(left->mSelectIdx, 1);
    EXPECT_EQ(right->mSelectIdx, 1);
    left->SetLineColor(2, Color(0, 200, 0));
    EXPECT_EQ(right->mLineColors[2], Color(0, 200, 0));
    left->SetLineInt(0, 42); // this column's integers only
    EXPECT_EQ(left->GetLineInt(0), 42);
    EXPECT_EQ(right->GetLineInt(0), 0);

    // The hilite moves in both; each tells its own listener with its own id.
    MoveTo(kX + kWidth + 10, kY + 20);
    EXPECT_EQ(mListener.Take(), (Calls{"Hilite(1,-1,1)", "Hilite(2,-1,1)"}));
    EXPECT_EQ(left->mHiliteIdx, 1);
    MoveTo(10, 10);
    EXPECT_EQ(mListener.Take(), (Calls{"Hilite(1,1,-1)", "Hilite(2,1,-1)"}));

    // A scroll passes to the columns on the right only.
    left->ScrollPosition(0, 1.0);
    EXPECT_EQ(right->mPosition, 1.0);
    right->ScrollPosition(0, 2.0);
    EXPECT_EQ(left->mPosition, 1.0);

    // Removing through either column removes the line from both, backgrounds included.
    right->RemoveLine(0);
    EXPECT_EQ(left->mLines, (Lines{"m", "-"}));
    EXPECT_EQ(right->mLines, (Lines{"-", "x"}));
    EXPECT_EQ(left->mLineBackgrounds.size(), 2u);
    // RemoveAll through the right column empties the left too and clears both selections.
    right->RemoveAll();
    EXPECT_EQ(left->GetLineCount(), 0);
    EXPECT_EQ(left->mSelectIdx, -1);
    EXPECT_EQ(right->mSelectIdx, -1);
}

// A key width pads each text with leading zeros to that width, so "5", "40", "100" become 005,
// 040, 100 and compare as numbers; width 0 compares the texts bytewise, putting "100" before "40"
// before "5".
TEST_F(ListWidgetTest, SortKeysAndOrder) {
    struct Case {
        int keyWidth;
        Lines lines;
        bool ascending;
        Lines sorted;
    };
    const Case cases[] = {
        {3, {"5", "40", "100"}, true, {"5", "40", "100"}}, // keys 005, 040, 100
        {0, {"5", "40", "100"}, true, {"100", "40", "5"}},
        {3, {"5", "100", "40"}, false, {"100", "40", "5"}},
        {0, {"z", "\xE9", "a"}, true, {"a", "z", "\xE9"}}, // bytes compare unsigned
        {0, {"ab", "a", "b"}, true, {"a", "ab", "b"}},     // a beginning sorts first
        {0, {}, true, {}},
        {0, {"x"}, false, {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keyWidth) + " " + std::to_string(c.lines.size()));
        ListWidget* list = MakeList(3, c.lines);
        list->mSortKeyWidth = c.keyWidth;
        list->Sort(c.ascending);
        EXPECT_EQ(list->mLines, c.sorted);
        mManager->RemoveAllWidgets(false, true);
    }
}

// Sorting permutes texts and line colours together, while integers and backgrounds stay at their
// positions.
TEST_F(ListWidgetTest, SortMovesTextsAndColoursButNotIntegersOrBackgrounds) {
    ListWidget* list = MakeList(3, {});
    list->mUseLineBackgrounds = true;
    const Color red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    for (const char* text : {"c", "a", "b"})
        list->AddLine(text, false);
    list->mLineColors = {red, green, blue};
    list->mLineInts = {1, 2, 3};
    list->mLineBackgrounds = {10, 20, 30};
    list->Sort(true);
    EXPECT_EQ(list->mLines, (Lines{"a", "b", "c"}));
    // Colours follow their texts: a was green, b blue, c red.
    EXPECT_EQ(list->mLineColors, (std::vector<Color>{green, blue, red}));
    EXPECT_EQ(list->mLineInts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list->mLineBackgrounds, (std::vector<int>{10, 20, 30}));

    // Equal keys keep their order, descending too.
    ListWidget* ties = MakeList(4, {"x", "y", "x"});
    // The two "x" lines carry red and blue so the order of the tied lines can be seen after
    // sorting.
    ties->mLineColors = {red, green, blue};
    ties->Sort(false);
    EXPECT_EQ(ties->mLines, (Lines{"y", "x", "x"}));
    EXPECT_EQ(ties->mLineColors, (std::vector<Color>{green, red, blue}));
}

// A column's sort key is its own padded key followed by the next column's text: "100" then "a"
// gives "100a".
TEST_F(ListWidgetTest, AChainSortsByItsColumnsInKeyOrder) {
    auto [left, right] = MakeChain();
    for (const char* text : {"5", "100", "5"})
        left->AddLine(text, false);
    right->mLines = {"c", "a", "b"};
    left->mSortKeyWidth = 3;
    EXPECT_EQ(left->GetSortKey(1), "100a");
    left->Sort(true); // 005c, 100a, 005b
    EXPECT_EQ(left->mLines, (Lines{"5", "5", "100"}));
    // The right column's texts move with the left column's, so rows stay together.
    EXPECT_EQ(right->mLines, (Lines{"b", "c", "a"}));

    left->mNextKeyFirst = true;
    EXPECT_EQ(left->GetSortKey(0), "b005");
    left->Sort(true); // b005, c005, a100
    EXPECT_EQ(left->mLines, (Lines{"100", "5", "5"}));
    EXPECT_EQ(right->mLines, (Lines{"a", "b", "c"}));
}

// Removing a line keeps the selection and hilite numbers as they were, so they now name different
// lines; the hilite 2 is left past the two remaining lines.
TEST_F(ListWidgetTest, RemovalKeepsHiliteAndSelectionNumbers) {
    ListWidget* list = MakeList(3, {"a", "b", "c"});
    ScrollbarWidget* bar = AttachBar(list);
    list->SetSelect(1);
    list->SetHilite(2, false);
    list->RemoveLine(1);
    EXPECT_EQ(list->mLines, (Lines{"a", "c"}));
    EXPECT_EQ(list->mSelectIdx, 1); // now the line that moved up
    EXPECT_EQ(list->mHiliteIdx, 2);
    EXPECT_EQ(bar->mMaxValue, 2.0);

    // RemoveLine with -1 removes nothing but sets the bar's maximum back to the line count.
    bar->SetMaxValue(99);
    list->RemoveLine(-1); // only the bar's maximum
    EXPECT_EQ(list->mLines, (Lines{"a", "c"}));
    EXPECT_EQ(bar->mMaxValue, 2.0);

    list->ScrollPosition(0, 0.5);
    list->RemoveAll();
    EXPECT_EQ(list->GetLineCount(), 0);
    EXPECT_EQ(list->mSelectIdx, -1);
    EXPECT_EQ(list->mHiliteIdx, -1);
    EXPECT_EQ(bar->mMaxValue, 0.0);
    // RemoveAll leaves the scroll position where it was.
    EXPECT_EQ(list->mPosition, 0.5);
    EXPECT_EQ(mListener.Take(), (Calls{})); // none of it is reported
}

// SetNumLines resizes only this column: new lines are empty, black, 0 and background 0, and the
// right column keeps its one line.
TEST_F(ListWidgetTest, SetNumLinesActsOnThisColumnAlone) {
    auto [left, right] = MakeChain();
    left->AddLine("a", false);
    left->mUseLineBackgrounds = true;
    left->SetNumLines(3);
    EXPECT_EQ(left->mLines, (Lines{"a", "", ""}));
    EXPECT_EQ(left->mLineColors[2], Color(0, 0, 0));
    EXPECT_EQ(left->mLineInts.size(), 3u);
    EXPECT_EQ(left->mLineBackgrounds, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(right->GetLineCount(), 1);
    // A negative count is taken as 0.
    left->SetNumLines(-5); // no negative sizes
    EXPECT_EQ(left->GetLineCount(), 0);
}

// Indices outside the lines and chains whose columns disagree are ignored, never read.
TEST_F(ListWidgetTest, OutOfRangeIndicesAndUnevenChainsAreIgnored) {
    ListWidget* list = MakeList(3, {"a", "b"});
    // For two lines, -2, 2 and 1000 all lie outside; setters do nothing and getters give "" or 0.
    for (int line : {-2, 2, 1000}) {
        SCOPED_TRACE(line);
        list->SetLine(line, "x");
        EXPECT_EQ(list->GetStringAt(line), "");
        EXPECT_EQ(list->GetSortKey(line), "");
        list->RemoveLine(line);
        list->SetLineColor(line, Color(1, 1, 1));
        list->SetLineInt(line, 5);
        EXPECT_EQ(list->GetLineInt(line), 0);
    }
    EXPECT_EQ(list->mLines, (Lines{"a", "b"}));
    list->SetLine(1, "B");
    EXPECT_EQ(list->GetStringAt(1), "B");

    auto [left, right] = MakeChain();
    for (const char* text : {"c", "b", "a"})
        left->AddLine(text, false);
    // The chain is now uneven: three lines on the left, one on the right.
    right->SetNumLines(1); // the right column now holds one line
    left->SetLineColor(2, Color(9, 9, 9));
    left->RemoveLine(2);
    EXPECT_EQ(left->GetLineCount(), 2);
    EXPECT_EQ(right->GetLineCount(), 1);
    // The left sorts by its own texts while the right's single "-" stays put.
    left->Sort(true);
    EXPECT_EQ(left->mLines, (Lines{"b", "c"}));
    EXPECT_EQ(right->mLines, (Lines{"-"}));
    // Index 2 is the left's count; the right gets its "-" appended at its own end, index 1.
    EXPECT_EQ(left->AddLine("d", false), 2); // appended in the short column too
    EXPECT_EQ(right->mLines, (Lines{"-", "-"}));
    // A column switched to backgrounds after its lines exist draws the ones it has.
    right->mUseLineBackgrounds = true;
    // The frame draws the right column with fewer backgrounds than it has lines.
    Frame();
}

// Each notch moves five lines, a negative delta scrolling down; 30 lines against a page of about
// 6.57 leave room for ten lines.
TEST_F(ListWidgetTest, WheelScrollsFiveLinesThroughTheBar) {
    ListWidget* list = MakeList(3, {});
    ScrollbarWidget* bar = AttachBar(list);
    for (int i = 0; i < 30; ++i)
        list->AddLine("ab", false);
    bar->ResizeScrollbar(kX + kWidth, kY, 16, kHeight);
    list->Resize(kX, kY, kWidth, kHeight);
    // The list is given focus before the wheel events.
    mManager->SetFocus(list);
    const auto wheel = [&](int notches) {
        mApp->HandleWinEvent(WINEVENT_MOUSEWHEEL, 120 * notches, 0, 0, nullptr);
        // The wheel only reaches the list once the deferred messages are processed.
        mApp->ProcessDeferredMessages(false);
    };
    wheel(-1);
    EXPECT_EQ(list->mPosition, 5.0);
    wheel(-1);
    EXPECT_EQ(list->mPosition, 10.0);
    wheel(1);
    EXPECT_EQ(list->mPosition, 5.0);
    // A zero delta leaves the position as it was.
    list->MouseWheel(0);
    EXPECT_EQ(list->mPosition, 5.0);
    // Without a bar the wheel does nothing, so the list scrolls only through its bar.
    list->mScrollbar = nullptr;
    list->MouseWheel(-1);
    EXPECT_EQ(list->mPosition, 5.0);
}

// The width is the longest line, 6 characters at 8 pixels, plus 16; the height is 3 lines of 14
// plus 8; without a font only the 16 remains.
TEST_F(ListWidgetTest, OptimalSize) {
    ListWidget* list = MakeList(3, {"abc", "abcdef", ""});
    EXPECT_EQ(list->GetOptimalWidth(), 6 * 8 + 16);
    EXPECT_EQ(list->GetOptimalHeight(), 3 * 14 + 8);
    ListWidget noFont(4, nullptr, nullptr);
    noFont.AddLine("abc", false);
    EXPECT_EQ(noFont.GetOptimalWidth(), 16);
}

// Bringing the left column to the front keeps its next column and its bar above it; the bar is
// raised first, so the right column ends last among the children.
TEST_F(ListWidgetTest, ANextColumnAndTheBarStayInFrontOfTheList) {
    auto [left, right] = MakeChain();
    ScrollbarWidget* bar = AttachBar(left);
    mManager->BringToFront(left);
    EXPECT_TRUE(mManager->IsBelow(left, right));
    EXPECT_TRUE(mManager->IsBelow(left, bar));
    EXPECT_EQ(mManager->mChildren.back(), right); // the bar went in front of the list first
}

// Removing the list from the manager reports Closed with its id.
TEST_F(ListWidgetTest, LeavingTheManagerTellsTheListener) {
    ListWidget* list = MakeList(3, {"a"});
    mManager->RemoveWidget(list);
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(3)"}));
}

// Both with no font and with a zero item height, no line can be hit, and neither text nor
// selection fill is drawn.
TEST_F(ListWidgetTest, WithoutAFontNothingIsHitOrWritten) {
    for (bool font : {false, true}) {
        SCOPED_TRACE(font);
        auto* list = Place(new ListWidget(3, font ? &mFont : nullptr, &mListener), kX, kY, kWidth, kHeight);
        list->mItemHeight = font ? 0 : -1;
        list->AddLine("ab", false);
        list->SetSelect(0);
        MoveTo(kX + 10, kY + 10);
        EXPECT_EQ(list->mHiliteIdx, -1);
        ClearScreen();
        Frame();
        EXPECT_EQ(At(kX + 50, kY + 10), "255,255,255"); // the background, with no selection fill
        EXPECT_EQ(At(kX + 4, kY + 4), "255,255,255");
        MoveTo(10, 10);
        mManager->RemoveAllWidgets(false, true);
    }
}

// Offsets are added to kX and kY before reading the screen.
struct Probe {
    int x, y; // relative to the list
    const char* rgb;
};

// Each setup runs on a fresh list of ten "ab" lines whose colour 1, the outline, is red.
struct DrawCase {
    const char* name;
    void (*setup)(ListWidget* list);
    std::vector<Probe> probes;
};

// The colours the list draws with these settings: white background, black text, red outline, green
// hilited text and a navy selection fill.
constexpr const char* kWhite = "255,255,255";
constexpr const char* kBlack = "0,0,0";
constexpr const char* kRed = "255,0,0";
constexpr const char* kGreenText = "0,192,0";
constexpr const char* kNavy = "0,0,128";

TEST_F(ListWidgetTest, DrawsLinesSelectionHiliteAndOutline) {
    const DrawCase cases[] = {
        {"plain: line 1 hilited, line 2 selected",
         [](ListWidget* l) {
             l->SetSelect(2);
             l->SetHilite(1, false);
         },
         {
             {0, 0, kRed},        {199, 99, kRed},  {0, 50, kRed},   {199, 50, kRed},                  // the outline
             {50, 2, kWhite},                                                                          // top border
             {4, 4, kBlack},      {9, 13, kBlack},  {10, 4, kWhite}, {12, 4, kBlack}, {4, 14, kWhite}, // line 0
             {4, 18, kGreenText}, {50, 18, kWhite},                                                    // line 1
             {1, 32, kNavy},      {198, 45, kNavy}, {10, 32, kNavy}, {4, 32, kWhite}, {1, 31, kWhite}, // line 2
             {50, 46, kWhite},    {4, 95, kBlack},  {4, 96, kWhite}, {4, 98, kWhite}, // line 6 cut by the bottom border
         }},
        {"right-justified (any value but 0 and 1)",
         [](ListWidget* l) { l->mJustify = 2; },
         {{180, 4, kBlack}, {193, 4, kBlack}, {194, 4, kWhite}, {179, 4, kWhite}}},
        {"centred",
         [](ListWidget* l) { l->mJustify = 1; },
         {{92, 4, kBlack}, {91, 4, kWhite}, {105, 4, kBlack}, {106, 4, kWhite}}},
        {"scrolled half a line",
         [](ListWidget* l) { l->ScrollPosition(0, 0.5); },
         {{4, 4, kBlack}, {4, 6, kBlack}, {4, 7, kWhite}, {4, 10, kWhite}, {4, 11, kBlack}, {4, 3, kWhite}}},
        {"selected and hilited, no colour 6",
         [](ListWidget* l) {
             l->SetSelect(1);
             l->SetHilite(1, false);
         },
         {{4, 18, kGreenText}, {50, 18, kNavy}}},
        {"selected and hilited with colour 6",
         [](ListWidget* l) {
             l->SetColor(6, Color(255, 255, 0));
             l->SetSelect(1);
             l->SetHilite(1, false);
         },
         {{4, 18, "255,255,0"}, {50, 18, kNavy}}},
        {"hilite drawn like the selection",
         [](ListWidget* l) {
             l->mHiliteLikeSelect = true;
             l->SetHilite(1, false);
         },
         {{4, 18, kGreenText}, {50, 18, kNavy}, {50, 17, kWhite}}},
        {"selected text in the line's colour without a colour 5",
         [](ListWidget* l) {
             // Cutting the colours to five removes colour 5, so the selected text is drawn in the
             // line's own colour.
             l->mColors.resize(5);
             l->SetLineColor(2, Color(200, 0, 0));
             l->SetSelect(2);
         },
         {{4, 32, "200,0,0"}, {50, 32, kNavy}}},
        {"line backgrounds ignore the top border",
         [](ListWidget* l) {
             l->mUseLineBackgrounds = true;
             l->mLineBackgrounds.assign(10, 0x00FF00);
             l->mLineBackgrounds[1] = 0x0000FF;
             l->ScrollPosition(0, 0.5);
         },
         {{50, 1, "0,255,0"}, {50, 10, "0,255,0"}, {50, 11, "0,0,255"}, {0, 1, kRed}, {4, 4, kBlack}}},
        {"neither outline nor background",
         [](ListWidget* l) {
             // With neither drawn, the cleared screen shows through the border and behind the
             // text.
             l->mDrawOutline = false;
             l->mDrawBackground = false;
             l->SetLineColor(0, Color(255, 0, 0));
         },
         {{0, 0, kBlack}, {50, 2, kBlack}, {4, 4, kRed}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListWidget* list = MakeList(3, Lines(10, "ab"));
        list->SetColor(1, Color(255, 0, 0));
        // The setup runs after the red outline is set, so a case can still change any colour.
        c.setup(list);
        ClearScreen();
        Frame();
        for (const Probe& p : c.probes)
            EXPECT_EQ(At(kX + p.x, kY + p.y), p.rgb) << "at " << p.x << "," << p.y;
        mManager->RemoveAllWidgets(false, true);
    }
}

} // namespace
} // namespace test
} // namespace Tolo
