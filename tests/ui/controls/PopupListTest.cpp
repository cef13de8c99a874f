// The drop-down list opened as the widget manager's popup on an 800 x 600 memory screen:
// its size, scroll bar and place, every way it closes and in which order the owner hears it,
// and its title bar. The block font is 14 pixels high with its baseline 10 below the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../TestFonts.h"
#include "../UiTestSupport.h"
#include "ControlHarness.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/PopupList.h"
#include "ui/controls/ScrollbarWidget.h"

namespace Tolo {
namespace test {
namespace {

using Calls = std::vector<std::string>;

// Fixture for the popup list tests: each test builds popups through MakePopup, opens them on the
// harness manager and reads the listener's calls with Take, which also empties them for the next
// check.
class PopupListTest : public ControlHarness {
protected:
    // mPopups must be emptied first: destroying a popup that is still open reports Closed and
    // clears the manager's popup pointer, which needs the manager and the listener still in place.
    void TearDown() override {
        // Before the harness strips every widget of its children.
        mPopups.clear();
        ControlHarness::TearDown();
    }

    // The fixture keeps ownership of the popup in mPopups, so a test can destroy every popup at
    // once by clearing the vector; each popup reports to mListener under the given id.
    PopupList* MakePopup(int id, int lines, Font* font) {
        mPopups.push_back(std::make_unique<PopupList>(id, &mListener, font));
        PopupList* popup = mPopups.back().get();
        for (int i = 0; i < lines; ++i)
            popup->AddLine("ab", false);
        return popup;
    }
    PopupList* MakePopup(int id = 7, int lines = 3) { return MakePopup(id, lines, &mFont); }

    // Both conditions are needed: after any close the popup is neither the manager's popup command
    // widget nor among its children, so checking one alone could miss a half-closed state.
    bool IsOpen(PopupList* popup) { return mManager->mPopupCommandWidget == popup && mManager->HasWidget(popup); }
    // The deferred messages are processed after the key up, so anything the key handling queued
    // has run before the caller checks the result.
    void Key(KeyCode key) {
        mApp->HandleWinEvent(WINEVENT_KEYDOWN, key, 0, 0, nullptr);
        mApp->HandleWinEvent(WINEVENT_KEYUP, key, 0, 0, nullptr);
        mApp->ProcessDeferredMessages(false);
    }
    // The move comes first so the manager knows which widget lies under the pointer before the
    // press arrives; a press without it could go to the wrong widget.
    void Click(int x, int y) {
        Dispatch(WINEVENT_MOUSEMOVE, x, y);
        Dispatch(WINEVENT_LBUTTONDOWN, x, y);
        Dispatch(WINEVENT_LBUTTONUP, x, y);
    }

    BlockFont mFont;
    EventLog mLog; // outlives the probe widgets, which log their removal
    // Clearing this vector destroys the popups, and an open popup then closes and reports Closed,
    // as LeavingTheManagerAnyWayClosesOnce checks.
    std::vector<std::unique_ptr<PopupList>> mPopups;
};

// A hidden scroll bar counts as width 0, so "bar 0" means no bar is shown and the list takes the
// full width.
std::string Geometry(PopupList* popup) {
    const int bar = popup->mScrollbar->mVisible ? popup->mScrollbar->mWidth : 0;
    return std::to_string(popup->mX) + " " + std::to_string(popup->mY) + " h " + std::to_string(popup->mHeight) +
           " list " + std::to_string(popup->mList->mWidth) + " bar " + std::to_string(bar);
}

TEST_F(PopupListTest, SizeScrollBarAndPlace) {
    struct Case {
        const char* name;
        int x, y, width, maxHeight, lines;
        const char* title;
        TRect<int> avoid; // empty: none
        const char* geometry;
    };
    const TRect<int> none;
    // Heights are lines x 14 + 8, plus 20 for a title, capped at maxHeight. The bar takes 16 of
    // the width when capped, so the list is 100 - 16 = 84. Near an edge the popup keeps a 4 pixel
    // margin: 800 - 4 - 100 = 696 and 600 - 4 - 50 = 546. Overlapping its control it moves above
    // it (310 - 50 = 260), below it when there is no room above (40 + 20 = 60), or sideways (350 -
    // 100 = 250, 20 + 20 = 40).
    const Case cases[] = {
        {"3 lines fit: 3 x 14 + 8, the bar hides", 10, 10, 100, 200, 3, "", none, "10 10 h 50 list 100 bar 0"},
        {"20 lines are capped and scroll", 10, 10, 100, 200, 20, "", none, "10 10 h 200 list 84 bar 16"},
        {"14 lines: 204 capped to 200, a page of 13.7", 10, 10, 100, 200, 14, "", none, "10 10 h 200 list 84 bar 16"},
        {"13 lines: 190 fits exactly", 10, 10, 100, 200, 13, "", none, "10 10 h 190 list 100 bar 0"},
        {"a title adds its height", 10, 10, 100, 200, 3, "Pick", none, "10 10 h 70 list 100 bar 0"},
        {"past the right edge: ends 4 from it", 780, 10, 100, 200, 3, "", none, "696 10 h 50 list 100 bar 0"},
        {"left of 4 starts at 4", -20, 10, 100, 200, 3, "", none, "4 10 h 50 list 100 bar 0"},
        {"wider than the screen: the left margin wins", 0, 10, 900, 200, 3, "", none, "4 10 h 50 list 900 bar 0"},
        {"past the bottom: ends 4 above it", 10, 580, 100, 200, 3, "", none, "10 546 h 50 list 100 bar 0"},
        {"below its control: no overlap, no move", 10, 30, 100, 200, 3, "", TRect<int>(10, 10, 100, 20),
         "10 30 h 50 list 100 bar 0"},
        {"over its control with room above: ends on its top", 10, 300, 100, 200, 3, "", TRect<int>(0, 310, 200, 20),
         "10 260 h 50 list 100 bar 0"},
        {"over its control near the top: starts below it", 10, 30, 100, 200, 3, "", TRect<int>(0, 40, 200, 20),
         "10 60 h 50 list 100 bar 0"},
        {"overlap higher than wide: to the left", 300, 100, 100, 200, 3, "", TRect<int>(350, 0, 20, 600),
         "250 100 h 50 list 100 bar 0"},
        {"no room on the left: to the right", 10, 100, 100, 200, 3, "", TRect<int>(20, 0, 20, 600),
         "40 100 h 50 list 100 bar 0"},
        {"moved off the screen is not brought back", 780, 100, 100, 200, 3, "", TRect<int>(650, 0, 150, 600),
         "696 600 h 50 list 100 bar 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupList* popup = MakePopup(7, c.lines);
        popup->SetTitle(c.title);
        TRect<int> avoid = c.avoid;
        // Open receives the avoid rectangle only when the case gives one with a positive width.
        popup->Open(mManager, c.x, c.y, c.width, c.maxHeight, c.avoid.mWidth > 0 ? &avoid : nullptr);
        EXPECT_EQ(Geometry(popup), c.geometry);
        // A title puts the list 20 pixels down; without one the list starts at the top.
        EXPECT_EQ(popup->mList->mY, *c.title != 0 ? 20 : 0);
        EXPECT_TRUE(IsOpen(popup));
        EXPECT_EQ(mManager->mFocusWidget, popup);
        // Destroying the open popup must leave the manager with no popup pointer, or the next case
        // would find a dangling one.
        mPopups.clear();
        EXPECT_EQ(mManager->mPopupCommandWidget, nullptr);
    }
}

// With 20 lines the height is capped at 200, so the bar is shown at x = 100 - 16 = 84 and spans
// the full height.
TEST_F(PopupListTest, TheBarSitsRightOfTheListAndScrollsIt) {
    PopupList* popup = MakePopup(7, 20);
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    ScrollbarWidget* bar = popup->mScrollbar;
    EXPECT_EQ(bar->mX, 84);
    EXPECT_EQ(bar->mY, 0);
    EXPECT_EQ(bar->mHeight, 200);
    // The page is the list's inner height over the line height: (200 - 8) / 14 lines.
    EXPECT_DOUBLE_EQ(bar->mPageSize, 192.0 / 14);
    EXPECT_EQ(bar->mMaxValue, 20.0);
    // The wheel reaches the popup, which has the focus, and goes on to its list.
    mApp->HandleWinEvent(WINEVENT_MOUSEWHEEL, -120, 0, 0, nullptr);
    mApp->ProcessDeferredMessages(false);
    EXPECT_EQ(popup->mList->mPosition, 5.0);
}

TEST_F(PopupListTest, AChoiceClosesFirstThenReportsTheLine) {
    PopupList* popup = MakePopup();
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    Click(130, 100 + 20); // (20 - 4) / 14: line 1
    // The close is reported before the chosen line, so an owner hearing Clicked already sees a
    // closed popup.
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)", "Clicked(7,1,1)"}));
    EXPECT_FALSE(mManager->HasWidget(popup));
    EXPECT_EQ(mManager->mPopupCommandWidget, nullptr);
    EXPECT_FALSE(popup->mIsOpen);
}

// An owner may delete the popup when it hears of the choice, as long as the deletion waits
// until the popup is off the call stack.
class DeletingOwner : public ListListener {
public:
    // The owner deletes the popup from inside the popup's own call; SafeDeleteWidget only queues
    // it, so the popup finishes its handling first.
    void ListClicked(int, int line, int) override {
        mLine = line;
        mApp->SafeDeleteWidget(mPopup);
    }
    ToloAppBase* mApp = nullptr;
    PopupList* mPopup = nullptr;
    int mLine = -1;
};

TEST_F(PopupListTest, TheOwnerMayDeleteItOnAChoice) {
    DeletingOwner owner;
    owner.mApp = mApp.get();
    // Made with new and kept out of mPopups: the safe delete list deletes it, so TearDown must
    // not.
    owner.mPopup = new PopupList(7, &owner, &mFont);
    for (int i = 0; i < 3; ++i)
        owner.mPopup->AddLine("ab", false);
    owner.mPopup->Open(mManager, 100, 100, 100, 200, nullptr);
    Click(130, 100 + 34); // line 2
    EXPECT_EQ(owner.mLine, 2);
    // The deletion happens only here, after the click's handling has returned.
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(mManager->mPopupCommandWidget, nullptr);
    EXPECT_TRUE(mManager->mChildren.empty());
}

TEST_F(PopupListTest, EscapeClosesAndOtherKeysDoNothing) {
    PopupList* popup = MakePopup();
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    // Return, Tab, a letter and Space all leave the popup open and report nothing; only Escape
    // closes it.
    for (KeyCode key : {KEYCODE_RETURN, KEYCODE_TAB, static_cast<KeyCode>('A'), KEYCODE_SPACE}) {
        Key(key);
        EXPECT_TRUE(IsOpen(popup)) << key;
    }
    EXPECT_EQ(mListener.Take(), Calls{});
    Key(KEYCODE_ESCAPE);
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_FALSE(mManager->HasWidget(popup));
    // Closed already: Escape, Close and a lost focus do nothing more.
    popup->KeyDown(KEYCODE_ESCAPE);
    popup->Close();
    popup->LostFocus();
    EXPECT_EQ(mListener.Take(), Calls{});
}

TEST_F(PopupListTest, APressElsewhereClosesAndGoesOnToWhatLiesUnder) {
    auto* under = Place(new ProbeWidget(&mLog, "under"), 0, 0, 50, 50);
    PopupList* popup = MakePopup();
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    // Emptied so the search below only sees events that arrived after the popup opened.
    mLog.clear();
    // (10, 10) lies outside the popup, which covers 100..200 across and 100..150 down.
    Dispatch(WINEVENT_LBUTTONDOWN, 10, 10);
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_FALSE(mManager->HasWidget(popup));
    EXPECT_NE(std::find(mLog.begin(), mLog.end(), "under:Down(10,10,1)"), mLog.end());
    (void)under;
}

TEST_F(PopupListTest, LosingTheFocusClosesAndTheFocusGoesBackOnce) {
    auto* owner = Place(new ProbeWidget(&mLog, "owner"), 0, 0, 50, 50);
    auto* other = Place(new ProbeWidget(&mLog, "other"), 60, 0, 50, 50);
    PopupList* popup = MakePopup();
    // The owner given here takes the focus back whenever the popup closes.
    popup->mFocusOnClose = owner;

    // The focus moved elsewhere: the owner gets it back and loses it again to the widget asked for.
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    mManager->SetFocus(other);
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_EQ(mManager->mFocusWidget, other);
    EXPECT_TRUE(other->mHasFocus);
    EXPECT_FALSE(owner->mHasFocus);
    EXPECT_FALSE(popup->mHasFocus);

    // The window lost the focus: the owner holds it and gets it back with the window.
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    // The window itself loses the focus, so no widget inside the manager is asked for.
    mManager->LostFocus();
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_EQ(mManager->mFocusWidget, owner);
    // When the window gets the focus back, the owner recorded as the focus widget receives it
    // again.
    mManager->GotFocus();
    EXPECT_TRUE(owner->mHasFocus);

    // Closed by a call: the focus goes back to the owner.
    mManager->SetFocus(other);
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    popup->Close();
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_EQ(mManager->mFocusWidget, owner);
    EXPECT_TRUE(owner->mHasFocus);
    EXPECT_FALSE(other->mHasFocus);
}

// The manager holds one popup at a time, so any Open first closes whatever popup is open, the same
// one included.
TEST_F(PopupListTest, OpeningAgainOrAnotherClosesTheOpenOne) {
    PopupList* first = MakePopup(7);
    PopupList* second = MakePopup(8);
    first->Open(mManager, 100, 100, 100, 200, nullptr);
    // Opening the open popup again closes it once and reopens it at the new place, keeping its
    // lines.
    first->Open(mManager, 200, 100, 100, 200, nullptr);
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_TRUE(IsOpen(first));
    EXPECT_EQ(first->mX, 200);
    EXPECT_EQ(first->mList->GetLineCount(), 3); // the lines stay

    second->Open(mManager, 300, 100, 100, 200, nullptr);
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_FALSE(mManager->HasWidget(first));
    EXPECT_TRUE(IsOpen(second));
}

TEST_F(PopupListTest, LeavingTheManagerAnyWayClosesOnce) {
    PopupList* popup = MakePopup();
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    mManager->RemoveAllWidgets(false, false); // as a screen switch does
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_EQ(mManager->mPopupCommandWidget, nullptr);

    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    mPopups.clear(); // destroyed while open
    EXPECT_EQ(mListener.Take(), (Calls{"Closed(7)"}));
    EXPECT_EQ(mManager->mPopupCommandWidget, nullptr);
    EXPECT_TRUE(mManager->mChildren.empty());
}

TEST_F(PopupListTest, PassThroughsReachTheList) {
    // Made with no lines so the indexes below count from an empty list.
    PopupList* popup = MakePopup(7, 0);
    EXPECT_EQ(popup->AddLine("b", false), 0);
    // Added with true, "a" goes before "b" and its index 0 is returned.
    EXPECT_EQ(popup->AddLine("a", true), 0);
    popup->SetLine(1, "c");
    // Out-of-range indexes on either side are ignored, leaving the lines as they were.
    popup->SetLine(2, "x"); // no such line
    popup->SetLine(-1, "x");
    EXPECT_EQ(popup->mList->mLines, (std::vector<std::string>{"a", "c"}));
    popup->SetLineInt(1, 9);
    EXPECT_EQ(popup->GetLineInt(1), 9);
    popup->SetSelect(1);
    EXPECT_EQ(popup->mList->mSelectIdx, 1);
    // SetNumLines grows the list to the count given.
    popup->SetNumLines(4);
    EXPECT_EQ(popup->mList->GetLineCount(), 4);
    popup->Clear();
    EXPECT_EQ(popup->mList->GetLineCount(), 0);
    // Clear also resets the selection to -1, so no stale index points past the empty list.
    EXPECT_EQ(popup->mList->mSelectIdx, -1);
}

TEST_F(PopupListTest, WithoutAFontItStillOpensAndCloses) {
    // A null font must still let the popup lay out, draw, take a click and close on Escape.
    PopupList* popup = MakePopup(7, 3, nullptr);
    popup->SetTitle("Pick");
    popup->Open(mManager, 100, 100, 100, 200, nullptr);
    EXPECT_TRUE(IsOpen(popup));
    Frame();
    Click(130, 130);
    Key(KEYCODE_ESCAPE);
    EXPECT_FALSE(mManager->HasWidget(popup));
}

TEST_F(PopupListTest, DrawsTheTitleBarAndTheLineUnderThePointerAsChosen) {
    PopupList* popup = MakePopup();
    popup->SetTitle("ab");
    popup->Open(mManager, 100, 100, 100, 200, nullptr); // 20 + 3 x 14 + 8 = 70 high
    Dispatch(WINEVENT_MOUSEMOVE, 150, 100 + 20 + 20);   // list line 1
    Frame();
    struct Probe {
        int x, y;
        const char* rgb;
    };
    // The title "ab" is 16 wide: it starts at (100 - 16) / 2 = 42 with its baseline at
    // (20 + 10) / 2 = 15, so its blocks cover rows 5 to 14.
    const Probe probes[] = {
        {0, 0, "0,0,0"},         {99, 19, "0,0,0"},       {50, 2, "64,64,160"},
        {42, 5, "255,255,255"},  {47, 14, "255,255,255"}, {48, 5, "64,64,160"},
        {50, 5, "255,255,255"},  {42, 15, "64,64,160"},   {50, 20, "0,0,0"}, // the list's black outline
        {50, 22, "255,255,255"}, {4, 24, "0,0,0"},                           // line 0 in black on white
        {50, 38, "0,0,128"},     {4, 38, "255,255,255"},                     // line 1 hilited like the selection
        {99, 69, "0,0,0"},
    };
    // Each probe is relative to the popup's top-left corner at (100, 100).
    for (const Probe& p : probes)
        EXPECT_EQ(At(100 + p.x, 100 + p.y), p.rgb) << p.x << "," << p.y;
}

} // namespace
} // namespace test
} // namespace Tolo
