/*
 * Exercises WidgetManager through its public state: mouse remapping between window pixels and
 * widget space, hover, capture and held-button tracking, focus and focus bookmarks, key routing,
 * the base-modal stack, popups, frame updates, drawing and deferred overlays. The ManagerTest
 * fixture builds an 800x600 manager with an identity mapping, window focus and an in-memory screen
 * image. Add hands it ProbeWidgets that append named events to one shared EventLog. Each test
 * drives the manager's input methods and compares the events drained by Take, so an assertion sees
 * only what happened since the previous Take.
 */
#include <gtest/gtest.h>

#include <climits>

#include "UiTestSupport.h"
#include "graphics/MemoryImage.h"

namespace Tolo {
namespace {

using test::EventLog;
using test::ProbeWidget;

// Members are destroyed in reverse order of declaration, so the widgets in mWidgets go before
// mManager, and mLog outlives all of them.
class ManagerTest : public ::testing::Test {
protected:
    // Equal source and destination rectangles give an identity mouse mapping. mHasFocus is set so
    // that focus changes are delivered at once rather than held until GotFocus. The attached
    // screen image gives DrawScreen a target.
    ManagerTest() : mManager(nullptr) {
        mManager.Resize(TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, 800, 600));
        mManager.mHasFocus = true;
        mScreen.Create(800, 600);
        mManager.mScreenImage = &mScreen;
    }

    // The fixture keeps ownership in mWidgets and the manager only gets the raw pointer. Positions
    // are top-level coordinates, and event coordinates in the log are relative to the widget's
    // origin.
    ProbeWidget* Add(const std::string& name, int x, int y, int w, int h) {
        mWidgets.emplace_back(new ProbeWidget(&mLog, name, x, y, w, h));
        mManager.AddWidget(mWidgets.back().get());
        return mWidgets.back().get();
    }
    // Swapping leaves mLog empty, so the next Take returns only events logged after this one.
    EventLog Take() {
        EventLog out;
        out.swap(mLog);
        return out;
    }

    EventLog mLog;
    MemoryImage mScreen;
    WidgetManager mManager;
    std::vector<std::unique_ptr<ProbeWidget>> mWidgets;
};

TEST(WidgetManagerMapping, RemapsThroughTheSourceAndDestinationRectangles) {
    WidgetManager manager(nullptr);
    manager.Resize(TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, 800, 600));
    EXPECT_EQ(800, manager.mWidth);
    EXPECT_EQ(600, manager.mHeight);
    int x = 123;
    int y = 456;
    // With the identity mapping set up above, remapping leaves the point unchanged.
    manager.RemapMouse(x, y);
    EXPECT_EQ(123, x);
    EXPECT_EQ(456, y);

    // Widget space 800x600 shown at (80,0) in a 960x600 window with black bars: the manager
    // grows by the bars on both sides.
    manager.Resize(TRect<int>(80, 0, 800, 600), TRect<int>(0, 0, 1000, 750));
    // The manager's size is the 800x600 widget space plus the 80-pixel bars on both sides: 800 +
    // 80 + 80 = 960.
    EXPECT_EQ(960, manager.mWidth);
    EXPECT_EQ(600, manager.mHeight);
    // wx, wy is a window pixel and mx, my the widget point it must map to.
    struct Case {
        int wx, wy, mx, my;
    };
    // mx = (wx - 0) * 800 / 1000 + 80, my = wy * 600 / 750, truncating toward zero.
    const Case cases[] = {{0, 0, 80, 0}, {999, 749, 879, 599}, {501, 376, 480, 300}, {-3, -3, 78, -2}};
    // Worked case {-3, -3}: -3 * 800 / 1000 = -2.4, truncated to -2, plus 80 gives 78; -3 * 600 /
    // 750 = -2.4, truncated to -2. Case {999, 749}: 799 + 80 = 879 and 599.
    for (const Case& c : cases) {
        int rx = c.wx;
        int ry = c.wy;
        manager.RemapMouse(rx, ry);
        EXPECT_EQ(c.mx, rx) << c.wx;
        EXPECT_EQ(c.my, ry) << c.wy;
    }
    // Back: (480 - 80) * 1000 / 800 = 500, 300 * 750 / 600 = 375.
    x = 480;
    y = 300;
    // UnRemapMouse inverts the mapping exactly here because both quotients are whole numbers.
    manager.UnRemapMouse(x, y);
    EXPECT_EQ(500, x);
    EXPECT_EQ(375, y);
}

// A default-built manager has never been resized, so its mapping rectangles have no size. Both
// directions must then leave the point as it was instead of dividing by a zero width or height.
TEST(WidgetManagerMapping, AnEmptyMappingDoesNotDivideByZero) {
    WidgetManager manager(nullptr);
    int x = 40;
    int y = 30;
    manager.RemapMouse(x, y);
    manager.UnRemapMouse(x, y);
    EXPECT_EQ(40, x);
    EXPECT_EQ(30, y);
}

// DrawScreen clears the widget's dirty mark and mDirty is cleared by hand, so only MarkAllDirty
// can set both again.
TEST_F(ManagerTest, MarkAllDirtyMarksTheManagerAndEveryWidget) {
    ProbeWidget* w = Add("w", 0, 0, 10, 10);
    mManager.DrawScreen();
    mManager.mDirty = false;
    mManager.MarkAllDirty();
    EXPECT_TRUE(w->mDirty && mManager.mDirty);
}

// Enter comes before the first Move. A repeated identical position yields nothing. Crossing to b
// leaves a before b enters, with b's move at 210 - 200 = 10. MouseExit ends hovering entirely.
TEST_F(ManagerTest, HoverFollowsThePointerWithEnterMoveAndLeave) {
    ProbeWidget* a = Add("a", 0, 0, 100, 100);
    ProbeWidget* b = Add("b", 200, 0, 100, 100);
    mManager.MouseMove(10, 20);
    mManager.MouseMove(10, 20); // unchanged position: no move
    mManager.MouseMove(11, 20);
    mManager.MouseMove(210, 5);
    mManager.MouseExit(210, 5);
    EXPECT_EQ((EventLog{"a:Enter", "a:Move(10,20)", "a:Move(11,20)", "a:Leave", "b:Enter", "b:Move(10,5)", "b:Leave"}),
              Take());
    EXPECT_FALSE(a->mOver);
    EXPECT_FALSE(b->mOver);
    EXPECT_EQ(nullptr, mManager.mHoverWidget);
}

// A click count of 1 is a left press and -1 a right press. Drag coordinates stay relative to the
// captured button: 320 - 100 = 220 and 310 - 100 = 210.
TEST_F(ManagerTest, ASecondButtonGoesToTheCapturingWidgetAndEachReleaseReachesIt) {
    ProbeWidget* button = Add("button", 100, 100, 50, 20);
    Add("other", 300, 300, 50, 50);
    mManager.MouseMove(110, 105);
    mManager.MouseDown(110, 105, 1);
    mManager.MouseMove(320, 310);
    mManager.MouseDown(320, 310, -1);
    EXPECT_EQ(button, mManager.mCaptureWidget);
    // mHeldButtons is a bitmask with one bit per held button, separate from the capture widget.
    EXPECT_EQ(WidgetManager::kLeftButton | WidgetManager::kRightButton, mManager.mHeldButtons);
    EXPECT_TRUE(mManager.IsLeftButtonDown() && mManager.IsRightButtonDown());

    // This first release clears the button's pressed state, but the right button is still held.
    mManager.MouseUp(320, 310, 1);
    EXPECT_FALSE(button->mDown) << "cleared at the first release";
    EXPECT_EQ(button, mManager.mCaptureWidget) << "the capture lasts until the last release";
    mManager.MouseUp(320, 310, -1);
    EXPECT_EQ(nullptr, mManager.mCaptureWidget);

    EventLog log = Take();
    // The drag leaves the button; the second press first updates the hover (its position
    // step), then goes to the capturing button all the same.
    const EventLog expected{
        "button:Enter",         "button:Move(10,5)",    "button:Down(10,5,1)", "button:Drag(220,210)",
        "button:Leave",         "other:Enter",          "other:Move(20,10)",   "button:Down(220,210,-1)",
        "button:Up(220,210,1)", "button:Up(220,210,-1)"};
    EXPECT_EQ(expected, log);
}

// While a button is held, only the pressed widget can be hovered. Passing over q produces a Leave
// for p and no events for q, and coming back produces an Enter for p.
TEST_F(ManagerTest, WhileHeldOnlyThePressedWidgetIsHovered) {
    Add("p", 0, 0, 100, 100);
    Add("q", 200, 0, 100, 100);
    mManager.MouseMove(10, 10);
    mManager.MouseDown(10, 10, 1);
    Take();
    mManager.MouseMove(210, 10); // over q: no hover, no move for q
    mManager.MouseMove(20, 10);  // back on p
    EXPECT_EQ((EventLog{"p:Drag(210,10)", "p:Leave", "p:Drag(20,10)", "p:Enter"}), Take());

    // A release over another widget goes to the pressed one, which is then not hovered.
    mManager.MouseMove(210, 10);
    Take();
    // The release is delivered to p in p's coordinates. Hover is then recomputed from the pointer,
    // so q enters and gets its first move.
    mManager.MouseUp(210, 10, 1);
    EXPECT_EQ((EventLog{"p:Up(210,10,1)", "q:Enter", "q:Move(10,10)"}), Take());
}

// With no widget under the press, the held bit is still recorded. Moves in that state are drags
// with no receiver, and normal hovering resumes only after the release.
TEST_F(ManagerTest, APressOnNothingStillHoldsTheButton) {
    Add("w", 0, 0, 10, 10);
    mManager.MouseDown(500, 500, 1);
    EXPECT_EQ(nullptr, mManager.mCaptureWidget);
    EXPECT_EQ(WidgetManager::kLeftButton, mManager.mHeldButtons);
    mManager.MouseMove(5, 5); // a drag that reaches nobody
    EXPECT_TRUE(Take().empty());
    mManager.MouseUp(5, 5, 1);
    EXPECT_EQ(0, mManager.mHeldButtons);
    EXPECT_EQ((EventLog{"w:Enter", "w:Move(5,5)"}), Take());
}

TEST_F(ManagerTest, ClickCountsChooseTheButtonBitAndTheWidgetForm) {
    struct Case {
        int clickCount;
        int bit;
        int button;
        int count;
    };
    // Click counts 1 and 2 give the left bit 1 and button 0; -1 and -2 give bit 2 and button 1; 3
    // gives bit 4, button 2 and a count of 1. The sign picks the button and the magnitude is the
    // count, except for 3.
    const Case cases[] = {{1, 1, 0, 1}, {2, 1, 0, 2}, {-1, 2, 1, 1}, {-2, 2, 1, 2}, {3, 4, 2, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.bit, WidgetManager::ButtonBit(c.clickCount)) << c.clickCount;
        // -9 is a sentinel, so an output that SplitClickCount never writes fails the check.
        int button = -9;
        int count = -9;
        Widget::SplitClickCount(c.clickCount, &button, &count);
        EXPECT_EQ(c.button, button) << c.clickCount;
        EXPECT_EQ(c.count, count) << c.clickCount;
    }
}

// Releases go out lowest bit first: bit 1 for click count 1, then bit 4 for 3. Both use the last
// pointer position, 160 - 100 = 60 and 170 - 100 = 70. A second call with nothing held sends
// nothing.
TEST_F(ManagerTest, DoMouseUpsReleasesEveryHeldButtonAtTheLastPosition) {
    ProbeWidget* w = Add("w", 100, 100, 100, 100);
    mManager.MouseMove(150, 150);
    mManager.MouseDown(150, 150, 3);
    mManager.MouseDown(150, 150, 1);
    mManager.MouseMove(160, 170);
    Take();
    mManager.DoMouseUps();
    EXPECT_EQ((EventLog{"w:Up(60,70,1)", "w:Up(60,70,3)"}), Take());
    EXPECT_EQ(nullptr, mManager.mCaptureWidget);
    EXPECT_EQ(0, mManager.mHeldButtons);
    EXPECT_FALSE(w->mDown);
    EXPECT_TRUE(mManager.IsLeftButtonDown()) << "the physical button state is not touched";
    mManager.DoMouseUps();
    EXPECT_TRUE(Take().empty());
}

// Takes itself out of the tree on its first release.
class SelfRemovingWidget : public Widget {
public:
    using Widget::MouseUp;
    // The using-declaration keeps Widget's other MouseUp overloads visible alongside this
    // override. Removing itself inside the handler tests that the manager does not touch the
    // widget's release path twice.
    void MouseUp(int, int, int) override {
        ++mUps;
        if (mManager != nullptr)
            mManager->RemoveWidget(this);
    }
    int mUps = 0;
};

// Two buttons are held when DoMouseUps runs. The first release removes the widget, but the second
// must still arrive exactly once.
TEST_F(ManagerTest, ReleasesAreDeliveredOnceWhenTheHandlerRemovesTheWidget) {
    SelfRemovingWidget w;
    w.Resize(200, 200, 50, 50);
    mManager.AddWidget(&w);
    mManager.MouseDown(210, 210, 1);
    mManager.MouseDown(210, 210, -1);
    mManager.DoMouseUps();
    EXPECT_EQ(2, w.mUps) << "one release per held button, none repeated";
    EXPECT_EQ(nullptr, mManager.mCaptureWidget);
}

// The disabled top widget receives nothing. GetAnyWidgetAt still finds it, so it blocks the
// enabled widget beneath from being hovered or pressed.
TEST_F(ManagerTest, ADisabledWidgetIsNeverHoveredOrPressedAndShieldsWhatIsBeneath) {
    Add("under", 0, 0, 100, 100);
    ProbeWidget* top = Add("top", 0, 0, 50, 50);
    top->SetDisabled(true);
    mManager.MouseMove(10, 10);
    mManager.MouseDown(10, 10, 1);
    mManager.MouseUp(10, 10, 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(top, mManager.GetAnyWidgetAt(10, 10, nullptr, nullptr));

    // Enabling it under a still pointer enters it at once.
    top->SetDisabled(false);
    EXPECT_EQ((EventLog{"top:Enter", "top:Move(10,10)"}), Take());
}

// Disabling a widget that is hovered, holds the capture and has focus ends those roles in this
// order: Leave, then a release at the last position, then LostFocus.
TEST_F(ManagerTest, DisablingTheHeldAndFocusedWidgetEndsItsRoles) {
    ProbeWidget* w = Add("w", 0, 0, 100, 100);
    w->mWantsFocus = true;
    mManager.MouseMove(10, 10);
    mManager.MouseDown(10, 10, 1);
    EXPECT_EQ(w, mManager.mFocusWidget);
    Take();
    w->SetDisabled(true);
    EXPECT_EQ((EventLog{"w:Leave", "w:Up(10,10,1)", "w:LostFocus"}), Take());
    EXPECT_EQ(nullptr, mManager.mCaptureWidget);
    EXPECT_EQ(nullptr, mManager.mFocusWidget);
    EXPECT_EQ(nullptr, mManager.mHoverWidget);
}

// The press focuses edit because it wants focus. A press on label, which does not want focus,
// leaves the existing focus where it is.
TEST_F(ManagerTest, APressGivesFocusToWidgetsThatWantIt) {
    ProbeWidget* edit = Add("edit", 0, 0, 100, 20);
    ProbeWidget* label = Add("label", 0, 50, 100, 20);
    edit->mWantsFocus = true;
    mManager.MouseDown(5, 5, 1);
    mManager.MouseUp(5, 5, 1);
    EXPECT_EQ(edit, mManager.mFocusWidget);
    EXPECT_TRUE(edit->mHasFocus);
    mManager.MouseDown(5, 55, 1);
    mManager.MouseUp(5, 55, 1);
    EXPECT_EQ(edit, mManager.mFocusWidget) << "a widget that does not want focus leaves it alone";
    EXPECT_FALSE(label->mHasFocus);
}

// Setting the same focus twice notifies once. A widget never added to the manager is refused: the
// old focus is still lost and the manager is left with no focus.
TEST_F(ManagerTest, SetFocusMovesItAndRefusesDetachedWidgets) {
    ProbeWidget* a = Add("a", 0, 0, 10, 10);
    ProbeWidget detached(&mLog, "d");
    mManager.SetFocus(a);
    mManager.SetFocus(a);
    EXPECT_EQ(EventLog{"a:GotFocus"}, Take());
    mManager.SetFocus(&detached);
    EXPECT_EQ(EventLog{"a:LostFocus"}, Take());
    EXPECT_EQ(nullptr, mManager.mFocusWidget);

    // Without the window focus the widget is registered but hears nothing yet.
    mManager.mHasFocus = false;
    mManager.SetFocus(a);
    EXPECT_TRUE(Take().empty());
    // The widget registered while the window lacked focus is told once, on the first GotFocus; the
    // repeated call adds nothing.
    mManager.GotFocus();
    mManager.GotFocus();
    EXPECT_EQ(EventLog{"a:GotFocus"}, Take()) << "notified once";
}

// The bookmark stack here holds field, child and an empty entry. Removing parent blanks child's
// entry rather than dropping it, so the pops give null, null, field, and then null from the empty
// stack.
TEST_F(ManagerTest, FocusBookmarksNestAndForgetWidgetsThatLeave) {
    ProbeWidget* field = Add("field", 0, 0, 10, 10);
    ProbeWidget* parent = Add("parent", 20, 0, 50, 50);
    ProbeWidget child(&mLog, "child", 0, 0, 5, 5);
    parent->AddWidget(&child);

    mManager.SetFocus(field);
    mManager.PushFocusBookmark();
    mManager.SetFocus(&child);
    mManager.PushFocusBookmark();
    mManager.SetFocus(nullptr);
    mManager.PushFocusBookmark(); // nothing focused is saved as such
    EXPECT_EQ(nullptr, mManager.PopFocusBookmark());
    // The child leaves with its parent: its bookmark is forgotten, the field's is kept.
    mManager.RemoveWidget(parent);
    EXPECT_EQ(nullptr, mManager.PopFocusBookmark());
    EXPECT_EQ(field, mManager.PopFocusBookmark());
    EXPECT_EQ(nullptr, mManager.PopFocusBookmark()) << "an empty stack gives nothing";
    // child is a local that is destroyed before the fixture's parent, so it is detached first.
    parent->RemoveWidget(&child);
}

// mKeyState is a bool table of kNumKeyCodes entries, which the final sizeof check relies on. Keys
// are recorded even with no focus widget to receive them.
TEST_F(ManagerTest, KeysReachTheFocusWidgetAndFillTheKeyTable) {
    ProbeWidget* a = Add("a", 0, 0, 10, 10);
    mManager.KeyDown(KeyCode('A'));
    EXPECT_TRUE(Take().empty()) << "without a focus widget the key goes nowhere";
    EXPECT_TRUE(mManager.mKeyState[int{'A'}]);

    mManager.SetFocus(a);
    Take();
    mManager.KeyDown(KeyCode('A')); // the platform's key repeat
    mManager.KeyChar('a');
    mManager.KeyUp(KeyCode('A'));
    mManager.MouseWheel(-1);
    // Code 255 lies outside the table, so it reaches the widget but leaves mKeyState untouched.
    mManager.KeyDown(KeyCode(255)); // beyond the table: delivered, not recorded
    EXPECT_EQ((EventLog{"a:KeyDown(65)", "a:KeyChar(a)", "a:KeyUp(65)", "a:Wheel(-1)", "a:KeyDown(255)"}), Take());
    EXPECT_FALSE(mManager.mKeyState[int{'A'}]);
    EXPECT_EQ(static_cast<size_t>(WidgetManager::kNumKeyCodes), sizeof(mManager.mKeyState));
}

// While Control is held, the Tab character and the Tab key-up are withheld from the focus widget;
// only the two key-downs (17 and 9) reach it. Once mCtrlTabWidget is set, the tab character goes
// to that widget instead.
TEST_F(ManagerTest, ControlTabReachesOnlyTheKeyDownOfTheFocusWidget) {
    ProbeWidget* a = Add("a", 0, 0, 10, 10);
    ProbeWidget* ctrlTab = Add("ct", 20, 0, 10, 10);
    mManager.SetFocus(a);
    Take();
    mManager.KeyDown(KEYCODE_CONTROL);
    mManager.KeyDown(KEYCODE_TAB);
    mManager.KeyChar('\t');
    mManager.KeyUp(KEYCODE_TAB);
    EXPECT_EQ((EventLog{"a:KeyDown(17)", "a:KeyDown(9)"}), Take());
    mManager.mCtrlTabWidget = ctrlTab;
    mManager.KeyChar('\t');
    EXPECT_EQ(EventLog{"ct:KeyChar(\t)"}, Take());
}

// Tab moves focus to mNextTabWidget, and Shift+Tab to mPrevTabWidget.
TEST_F(ManagerTest, TabMovesTheFocusToTheTabNeighbours) {
    ProbeWidget* a = Add("a", 0, 0, 10, 10);
    ProbeWidget* b = Add("b", 20, 0, 10, 10);
    ProbeWidget* c = Add("c", 40, 0, 10, 10);
    a->mNextTabWidget = b;
    a->mPrevTabWidget = c;
    mManager.SetFocus(a);
    mManager.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(b, mManager.mFocusWidget);
    mManager.KeyUp(KEYCODE_TAB);
    mManager.SetFocus(a);
    mManager.KeyDown(KEYCODE_SHIFT);
    mManager.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(c, mManager.mFocusWidget);
    // Without a neighbour Tab does nothing.
    mManager.KeyUp(KEYCODE_SHIFT);
    // c has no tab neighbours, so Tab leaves the focus on it.
    mManager.KeyDown(KEYCODE_TAB);
    EXPECT_EQ(c, mManager.mFocusWidget);
}

// Losing the window focus releases held keys in ascending code order before the widget's
// LostFocus. Tab is skipped because Control is down, and a repeated LostFocus sends nothing more.
TEST_F(ManagerTest, LosingTheWindowFocusReleasesHeldKeysFirst) {
    ProbeWidget* a = Add("a", 0, 0, 10, 10);
    mManager.SetFocus(a);
    mManager.KeyDown(KEYCODE_TAB);
    mManager.KeyDown(KEYCODE_CONTROL);
    mManager.KeyDown(KeyCode('X'));
    mManager.MouseDown(5, 5, 1);
    Take();
    mManager.LostFocus();
    mManager.LostFocus();
    EXPECT_EQ((EventLog{"a:KeyUp(17)", "a:KeyUp(88)", "a:LostFocus"}), Take()) << "Tab under Control is swallowed";
    for (bool held : mManager.mKeyState)
        EXPECT_FALSE(held);
    // The left button reads as up, but the capture remains until DoMouseUps runs.
    EXPECT_FALSE(mManager.IsLeftButtonDown());
    EXPECT_EQ(a, mManager.mCaptureWidget) << "the shell's DoMouseUps ends the capture";
    mManager.GotFocus();
    EXPECT_EQ(EventLog{"a:GotFocus"}, Take());
}

// edit sits inside screen at (10,10), so its press is at (10,5). Adding the base modal strips edit
// of hover, capture and focus, in that order.
TEST_F(ManagerTest, ABaseModalWidgetTakesMouseAndFocusFromWhatLiesBelow) {
    ProbeWidget* screen = Add("screen", 0, 0, 800, 600);
    ProbeWidget* edit = new ProbeWidget(&mLog, "edit", 10, 10, 100, 20);
    mWidgets.emplace_back(edit);
    screen->AddWidget(edit);
    mManager.SetFocus(edit);
    mManager.MouseMove(20, 15);
    mManager.MouseDown(20, 15, 1);
    Take();

    ProbeWidget* dialog = Add("dialog", 200, 200, 300, 200);
    Take();
    mManager.AddBaseModal(dialog);
    EXPECT_EQ((EventLog{"edit:Leave", "edit:Up(10,5,1)", "edit:LostFocus"}), Take());
    EXPECT_EQ(nullptr, mManager.mFocusWidget);
    EXPECT_EQ(nullptr, mManager.mCaptureWidget);

    // Below the dialog nothing is hit, but everything keeps updating.
    mManager.MouseMove(20, 15);
    mManager.MouseDown(20, 15, 1);
    mManager.MouseUp(20, 15, 1);
    EXPECT_TRUE(Take().empty());
    mManager.SetFocus(edit); // focus can still be set explicitly
    mManager.SetFocus(nullptr);
    Take();
    // Widgets below the modal are still updated each frame even though they get no mouse input.
    const int before = edit->mUpdateCount;
    mManager.UpdateFrame();
    EXPECT_EQ(before + 1, edit->mUpdateCount);
    mManager.MouseMove(210, 210);
    EXPECT_EQ((EventLog{"dialog:Enter", "dialog:Move(10,10)"}), Take());

    // Taking the dialog down restores the earlier focus.
    mManager.RemoveWidget(dialog);
    // RemoveBaseModal runs after the dialog has been removed and restores the focus that existed
    // before the modal, ending with a GotFocus for edit.
    mManager.RemoveBaseModal(dialog);
    EXPECT_EQ(edit, mManager.mFocusWidget);
    EventLog log = Take();
    EXPECT_EQ("edit:GotFocus", log.back());
    EXPECT_EQ(nullptr, mManager.mBaseModalWidget);
    mManager.MouseMove(21, 15);
    EXPECT_EQ((EventLog{"edit:Enter", "edit:Move(11,5)"}), Take());
}

// Closing the older modal first does nothing because it is not the newest stack entry. Closing the
// newest then unwinds both entries, resets the below-modal flag mod and restores edit's focus.
TEST_F(ManagerTest, ClosingAnOlderModalFirstUnwindsBothEntriesLater) {
    ProbeWidget* edit = Add("edit", 0, 0, 50, 50);
    mManager.SetFocus(edit);
    ProbeWidget* first = Add("first", 100, 100, 100, 100);
    mManager.AddBaseModal(first);
    ProbeWidget* second = Add("second", 300, 300, 100, 100);
    mManager.AddBaseModal(second);

    mManager.RemoveWidget(first);
    mManager.RemoveBaseModal(first);
    EXPECT_EQ(2u, mManager.mPreModalStack.size()) << "not the newest entry: nothing happens";
    EXPECT_EQ(second, mManager.mBaseModalWidget);

    mManager.RemoveWidget(second);
    mManager.RemoveBaseModal(second);
    EXPECT_TRUE(mManager.mPreModalStack.empty());
    EXPECT_EQ(nullptr, mManager.mBaseModalWidget);
    EXPECT_EQ(0, mManager.mBelowModalFlagsMod.mRemoveFlags);
    EXPECT_EQ(edit, mManager.mFocusWidget);
}

// The removal hook checks that focus, hover, capture and the newest pre-modal entry's saved modal
// and focus were all cleared before the widget is told. The older entry's mModalWidget still names
// w.
TEST_F(ManagerTest, RemovingAWidgetClearsItsRolesBeforeItHearsOfIt) {
    ProbeWidget* w = Add("w", 0, 0, 100, 100);
    mManager.SetFocus(w);
    mManager.MouseMove(10, 10);
    mManager.MouseDown(10, 10, 1);
    mManager.AddBaseModal(w);
    mManager.AddBaseModal(Add("top", 500, 500, 10, 10));
    bool rolesClearedFirst = false;
    w->mOnRemoved = [&](WidgetManager* m) {
        rolesClearedFirst = m->mFocusWidget == nullptr && m->mHoverWidget == nullptr && m->mCaptureWidget == nullptr &&
                            m->mPreModalStack.back().mPrevModalWidget == nullptr &&
                            m->mPreModalStack.back().mPrevFocusWidget == nullptr;
    };
    mManager.RemoveWidget(w);
    EXPECT_TRUE(rolesClearedFirst);
    EXPECT_EQ(w, mManager.mPreModalStack.front().mModalWidget);
}

// SetPopupCommandWidget adds the drop-down to the manager, and a press inside it keeps it. A press
// outside removes it, clears mPopupCommandWidget and goes on to the widget beneath, which takes
// the capture.
TEST_F(ManagerTest, APressOutsideTheDropDownClosesItAndGoesOnBeneath) {
    ProbeWidget* screen = Add("screen", 0, 0, 800, 600);
    ProbeWidget dropDown(&mLog, "drop", 100, 100, 100, 200);
    mManager.SetPopupCommandWidget(&dropDown);
    mManager.MouseDown(150, 150, 1);
    mManager.MouseUp(150, 150, 1);
    EXPECT_TRUE(mManager.HasWidget(&dropDown));
    Take();
    mManager.MouseDown(500, 500, 1);
    EXPECT_FALSE(mManager.HasWidget(&dropDown));
    EXPECT_EQ(nullptr, mManager.mPopupCommandWidget);
    EXPECT_EQ(screen, mManager.mCaptureWidget);
}

// FlagsMod(0, WF_UPDATE) takes the update flag from frozen, so only it is skipped. Hidden widgets
// still get UpdateF. Neither the manager's nor any widget's update count changes.
TEST_F(ManagerTest, FractionalUpdatesReachEveryUpdatingWidgetWithoutCountingAnUpdate) {
    ProbeWidget* screen = Add("screen", 0, 0, 800, 600);
    ProbeWidget* hidden = Add("hidden", 0, 0, 10, 10);
    ProbeWidget* frozen = Add("frozen", 0, 0, 10, 10);
    hidden->SetVisible(false);
    frozen->mFlagsMod = FlagsMod(0, WF_UPDATE);
    Take();
    const int updates = mManager.mUpdateCount;
    mManager.UpdateFrameF(0.25f);
    EXPECT_EQ((EventLog{"screen:UpdateF(0.25)", "hidden:UpdateF(0.25)"}), Take());
    EXPECT_EQ(updates, mManager.mUpdateCount);
    EXPECT_EQ(0, screen->mUpdateCount);
}

// DrawScreen returns whether anything was drawn. Only b is dirty and visible, so only b draws. The
// hidden widget's mark survives the pass.
TEST_F(ManagerTest, DrawScreenDrawsOnlyDirtyVisibleTopLevelWidgets) {
    ProbeWidget* a = Add("a", 0, 0, 100, 100);
    ProbeWidget* b = Add("b", 200, 0, 100, 100);
    ProbeWidget* hidden = Add("h", 400, 0, 100, 100);
    EXPECT_TRUE(mManager.DrawScreen());
    Take();
    EXPECT_FALSE(mManager.IsDirty());
    EXPECT_FALSE(mManager.DrawScreen());
    EXPECT_TRUE(Take().empty());

    hidden->SetVisible(false);
    hidden->mDirty = true;
    b->MarkDirty();
    EXPECT_TRUE(mManager.IsDirty());
    EXPECT_TRUE(mManager.DrawScreen());
    EXPECT_EQ(EventLog{"b:Draw"}, Take());
    EXPECT_TRUE(hidden->mDirty) << "a dirty hidden widget keeps its mark";
    EXPECT_FALSE(mManager.IsDirty());
    EXPECT_FALSE(a->mDirty);
}

// With source origin (80,0), a widget at x 100 is drawn translated by 100 - 80 = 20. With the app
// in 3D mode, drawing uses linear blending and no fast stretch.
TEST_F(ManagerTest, DrawingIsShiftedByTheDestinationOriginAndFollowsTheRenderPath) {
    test::ScriptedApp app;
    mManager.mApp = &app;
    mManager.Resize(TRect<int>(80, 0, 800, 600), TRect<int>(0, 0, 960, 600));
    ProbeWidget* w = Add("w", 100, 10, 10, 10);
    app.m3D = true;
    mManager.DrawScreen();
    ASSERT_EQ(1u, w->mDrawnWith.size());
    EXPECT_EQ(20, w->mDrawnWith[0].mTransX) << "widget point (80,0) lands on pixel (0,0)";
    EXPECT_EQ(10, w->mDrawnWith[0].mTransY);
    EXPECT_FALSE(w->mDrawnWith[0].mFastStretch);
    EXPECT_TRUE(w->mDrawnWith[0].mLinearBlend);
    // app is a local, so the manager's pointer to it is cleared before it goes away.
    mManager.mApp = nullptr;
}

// Defers overlays from its Draw, as screens do.
class OverlayWidget : public ProbeWidget {
public:
    using ProbeWidget::ProbeWidget;
    // Each entry in mDefer requests one overlay at that priority after the normal draw.
    void Draw(Graphics* g) override {
        ProbeWidget::Draw(g);
        for (int priority : mDefer)
            DeferOverlay(priority);
    }
    std::vector<int> mDefer;
};

// All widget draws come first. Overlays follow in ascending priority, and the two priority-5
// requests keep their request order, s before o. Afterwards the deferred list is empty and the
// minimum priority is back at INT_MAX.
TEST_F(ManagerTest, OverlaysAreDrawnByPriorityThenRequestOrder) {
    OverlayWidget* screen = new OverlayWidget(&mLog, "s", 0, 0, 800, 600);
    OverlayWidget* other = new OverlayWidget(&mLog, "o", 0, 0, 10, 10);
    mWidgets.emplace_back(screen);
    mWidgets.emplace_back(other);
    mManager.AddWidget(screen);
    mManager.AddWidget(other);
    screen->mDefer = {5, 1};
    other->mDefer = {5, 3};
    mManager.DrawScreen();
    EXPECT_EQ((EventLog{"s:Draw", "o:Draw", "s:Overlay(1)", "o:Overlay(3)", "s:Overlay(5)", "o:Overlay(5)"}), Take());
    EXPECT_TRUE(mManager.mDeferredOverlays.empty());
    EXPECT_EQ(INT_MAX, mManager.mMinDeferredPriority);
}

// Each overlay is drawn after the widgets whose draw priority does not exceed its own and before
// those above it. Priority 0 lands before dialog (1), and priority 2 lands before transition
// (100).
TEST_F(ManagerTest, OverlaysLandBetweenWidgetsOfHigherDrawPriority) {
    OverlayWidget* screen = new OverlayWidget(&mLog, "screen", 0, 0, 800, 600);
    mWidgets.emplace_back(screen);
    mManager.AddWidget(screen);
    ProbeWidget* dialog = Add("dialog", 100, 100, 100, 100);
    dialog->mDrawPriority = 1;
    ProbeWidget* transition = Add("transition", 0, 0, 800, 600);
    transition->mDrawPriority = 100;
    screen->mDefer = {0, 2};
    mManager.DrawScreen();
    EXPECT_EQ((EventLog{"screen:Draw", "screen:Overlay(0)", "dialog:Draw", "screen:Overlay(2)", "transition:Draw"}),
              Take());
}

// Removing WF_UPDATE and WF_ALLOW_MOUSE through the screen's mod also stops updates and hits for
// its child button, but both are still drawn.
TEST_F(ManagerTest, ModFlagsFreezeAScreenWithoutHidingIt) {
    ProbeWidget* screen = Add("screen", 0, 0, 800, 600);
    ProbeWidget* button = new ProbeWidget(&mLog, "button", 10, 10, 50, 20);
    mWidgets.emplace_back(button);
    screen->AddWidget(button);
    screen->mFlagsMod = FlagsMod(0, WF_UPDATE | WF_ALLOW_MOUSE);
    mManager.UpdateFrame();
    EXPECT_EQ(0, screen->mUpdateCount);
    EXPECT_EQ(0, button->mUpdateCount);
    EXPECT_EQ(nullptr, mManager.GetWidgetAt(20, 20, nullptr, nullptr));
    Take();
    mManager.MarkAllDirty();
    mManager.DrawScreen();
    EXPECT_EQ((EventLog{"screen:Draw", "button:Draw"}), Take());

    // Marking on every pass, through a mod.
    screen->mFlagsMod = FlagsMod(WF_MARK_DIRTY, 0);
    // Adding WF_MARK_DIRTY through the mod makes UpdateFrame report work and marks the child dirty
    // on each pass.
    EXPECT_TRUE(mManager.UpdateFrame());
    EXPECT_TRUE(button->mDirty);
}

} // namespace
} // namespace Tolo
