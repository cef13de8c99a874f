/*
 * Tests Dialog through a WidgetManager that the fixture builds over a scripted application. They
 * cover button modes and labels, construction defaults, preferred height, button layout, listener
 * reports, modality, stacking order, the wait loop, the shared colour table, dragging, typed
 * characters and font copies. Each dialog comes from Make with id 7 and is modal, and listener
 * calls arrive in mApp.mDialogEvents as strings such as "Press(7,1000)". A dialog's buttons become
 * top-level widgets of the manager, so each test that adds a dialog removes it again before the
 * dialog is destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "UiTestSupport.h"
#include "graphics/Image.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/Dialog.h"
#include "ui/fonts/SysFont.h"

namespace Tolo {
namespace {

using test::EventLog;
using test::ProbeWidget;

// Dialogs built without a button image blacken entries of the shared colour table; every test
// starts from the table as the program began with it.
class DialogTest : public ::testing::Test {
protected:
    // The colour table is saved before any dialog can touch it. The 800 by 600 area gives the
    // dragging test its clamping edges. Focus starts on, because a release without focus is no
    // click. Only the button image's size is set: a dialog given this image takes its button
    // height, 30, from it.
    DialogTest() : mManager(mApp.mApp) {
        std::memcpy(mSavedColors, gDialogColors, sizeof(mSavedColors));
        mManager.Resize(TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, 800, 600));
        mManager.mHasFocus = true;
        mButtonImage.mWidth = 90;
        mButtonImage.mHeight = 30;
    }
    // Restoring the whole table keeps one test's blackened label colours from reaching the next
    // test.
    ~DialogTest() override { std::memcpy(gDialogColors, mSavedColors, sizeof(mSavedColors)); }

    // Every dialog made here has id 7 and is modal. Without a buttonImage it blackens entries of
    // gDialogColors, which the destructor undoes.
    std::unique_ptr<Dialog> Make(int mode, const std::string& header = "", const std::string& lines = "",
                                 const std::string& footer = "", Image* buttonImage = nullptr) {
        return std::unique_ptr<Dialog>(new Dialog(nullptr, buttonImage, 7, true, header, lines, footer, mode));
    }
    // The move comes first so the manager knows which widget lies under the pointer before the
    // press and release of button 1.
    void Click(int x, int y) {
        mManager.MouseMove(x, y);
        mManager.MouseDown(x, y, 1);
        mManager.MouseUp(x, y, 1);
    }

    // memcpy copies sizeof(mSavedColors) bytes both ways, so this array must stay exactly the size
    // of gDialogColors.
    int mSavedColors[7][3];
    test::ScriptedApp mApp;
    // Members are built in declaration order, so mApp exists before the initializer
    // mManager(mApp.mApp) reads it.
    WidgetManager mManager;
    Image mButtonImage;
};

// Modes 0, 4 and the out-of-range -1 make no buttons. Mode 3 makes a single yes button labelled
// with the footer "Done". Modes 1 and 2 differ only in their labels and keep the ids ID_YES and
// ID_NO.
TEST_F(DialogTest, ButtonModesMakeTheirButtonsAndLabels) {
    struct Case {
        int mode;
        int buttons;
        const char* yes;
        const char* no;
    };
    const Case cases[] = {{0, 0, "", ""},     {1, 2, "Yes", "No"}, {2, 2, "Ok", "Cancel"},
                          {3, 1, "Done", ""}, {4, 0, "", ""},      {-1, 0, "", ""}};
    for (const Case& c : cases) {
        std::unique_ptr<Dialog> d = Make(c.mode, "", "", "Done");
        const int count = (d->mYesButton != nullptr) + (d->mNoButton != nullptr);
        EXPECT_EQ(c.buttons, count) << c.mode;
        if (d->mYesButton != nullptr) {
            EXPECT_EQ(c.yes, d->mYesButton->mLabel) << c.mode;
            EXPECT_EQ(Dialog::ID_YES, d->mYesButton->mId);
        }
        if (d->mNoButton != nullptr) {
            EXPECT_EQ(c.no, d->mNoButton->mLabel) << c.mode;
            EXPECT_EQ(Dialog::ID_NO, d->mNoButton->mId);
        }
    }
}

// The "false" argument makes the dialog non-modal. INT_MAX in mResult stands for "no button
// released yet", which the later wait tests return.
TEST_F(DialogTest, ConstructionSetsIdModalityAndDefaults) {
    std::unique_ptr<Dialog> d(new Dialog(nullptr, nullptr, 42, false, "h", "l", "f", 0));
    EXPECT_EQ(42, d->mId);
    EXPECT_FALSE(d->IsModal());
    EXPECT_TRUE(Make(0)->IsModal());
    EXPECT_EQ(INT_MAX, d->mResult);
    EXPECT_EQ(24, d->mButtonHeight);
    EXPECT_EQ(1, d->mDrawPriority);
    EXPECT_TRUE(d->mTranslucent && d->mHasTransparentParts);
    ASSERT_NE(nullptr, d->mDialogListener);
    d->mDialogListener->DialogButtonDepress(42, Dialog::ID_YES);
    // The recorded string shows that ID_YES travels as 1000 and that the dialog's own id, 42, goes
    // with it.
    EXPECT_EQ(std::vector<std::string>{"Depress(42,1000)"}, mApp.mDialogEvents) << "the application listens by default";
    mApp.mDialogEvents.clear();
    // Given the 90 by 30 image, the button height follows the image rather than the default of 24.
    EXPECT_EQ(30, Make(1, "", "", "", &mButtonImage)->mButtonHeight);
}

TEST_F(DialogTest, PreferredHeightAddsTheSectionsThatAreThere) {
    // Default insets 24 each side; the system font is 20 high with line spacing 20.
    struct Case {
        int mode;
        const char* header;
        const char* footer;
        int height;
    };
    const Case cases[] = {
        {0, "", "", 48},      // insets only
        {1, "", "", 80},      // 48 + button 24 + 8
        {0, "Title", "", 68}, // 48 + header 20
        {3, "", "Ok", 80},    // the footer is the button's label, not a line
        {4, "", "Ok", 68},    // no buttons: the footer is a line of 20
        {2, "Title", "Footer", 48 + 20 + 8 + 20 + 8 + 24 + 8},
    };
    // Every case is measured at width 400. The last case adds to 136.
    for (const Case& c : cases)
        EXPECT_EQ(c.height, Make(c.mode, c.header, "", c.footer)->GetPreferredHeight(400)) << c.mode << c.header;
}

// Worked sum: 48 + 20 + 10 + 66 + 8 + 24 + 8 = 184.
TEST_F(DialogTest, PreferredHeightMeasuresTheBodyAtTheContentWidth) {
    std::unique_ptr<Dialog> d = Make(1, "Title", "Some words\nto wrap\non three lines");
    d->mLineSpacingExtra = 3;
    // The system font measures every text as 0 wide, so only the newlines break: the body
    // is ascent 10 - padding 0 + two more lines of 20 + 3 + descent 10 = 66.
    // 48 + header 20 + spacing 10 + body 66 + 8 + button 24 + 8
    EXPECT_EQ(184, d->GetPreferredHeight(400));
    // No fonts were handed in, so a non-null lines font shows that the dialog created its own.
    ASSERT_NE(nullptr, d->mLinesFont) << "the dialog made its own system fonts";
    EXPECT_EQ(20, d->mHeaderFont->GetHeight());
}

// The no button starts one button width plus the 8-pixel gap to the right of the yes button: 124 +
// 122 + 8 = 254.
TEST_F(DialogTest, ButtonsAreLaidOutAlongTheBottomInManagerCoordinates) {
    std::unique_ptr<Dialog> pair = Make(2);
    pair->Resize(100, 50, 300, 200);
    // Width (300 - 24 - 24 - 0 - 8) / 2 = 122 at y = 50 + 200 - 24 - 24.
    EXPECT_EQ(TRect<int>(124, 202, 122, 24), pair->mYesButton->GetRect());
    EXPECT_EQ(TRect<int>(254, 202, 122, 24), pair->mNoButton->GetRect());

    pair->mButtonInset = 10;
    pair->mBackInsets = Insets(5, 5, 5, 5);
    // y = 200 - 29 - 24 = 147. The no button's x is 39 + 107 + 8 = 154.
    pair->Resize(0, 0, 301, 200);
    // L = R = B = 29; width (301 - 58 - 20 - 8) / 2 = 107 (truncated).
    EXPECT_EQ(TRect<int>(39, 147, 107, 24), pair->mYesButton->GetRect());
    EXPECT_EQ(TRect<int>(154, 147, 107, 24), pair->mNoButton->GetRect());

    std::unique_ptr<Dialog> single = Make(3, "", "", "Ok");
    single->mButtonInset = 10; // not applied to a lone button
    single->Resize(100, 50, 300, 200);
    // A lone button spans the whole inner width, 300 - 48 = 252.
    EXPECT_EQ(TRect<int>(124, 202, 252, 24), single->mYesButton->GetRect());
}

// A full click reports a press and then a depress, and only the depress sets mResult.
TEST_F(DialogTest, ButtonsReportThroughTheDialogListenerAndSetTheResult) {
    std::unique_ptr<Dialog> d = Make(1);
    d->Resize(100, 100, 400, 200);
    mManager.AddWidget(d.get());
    EXPECT_TRUE(mManager.HasWidget(d->mYesButton)) << "the buttons are top-level widgets";

    const TRect<int> yes = d->mYesButton->GetRect();
    Click(yes.mX + 5, yes.mY + 5);
    EXPECT_EQ((std::vector<std::string>{"Press(7,1000)", "Depress(7,1000)"}), mApp.mDialogEvents);
    EXPECT_EQ(Dialog::ID_YES, d->mResult);

    const TRect<int> no = d->mNoButton->GetRect();
    Click(no.mX + 5, no.mY + 5);
    EXPECT_EQ(Dialog::ID_NO, d->mResult) << "a later release overwrites the result";

    // A press released off the button is no click.
    mApp.mDialogEvents.clear();
    mManager.MouseMove(yes.mX + 5, yes.mY + 5);
    mManager.MouseDown(yes.mX + 5, yes.mY + 5, 1);
    mManager.MouseMove(10, 10);
    mManager.MouseUp(10, 10, 1);
    EXPECT_EQ((std::vector<std::string>{"Press(7,1000)"}), mApp.mDialogEvents);

    // Ids other than the dialog's own buttons change nothing and reach no one.
    mApp.mDialogEvents.clear();
    d->ButtonPress(999);
    d->ButtonDepress(1003);
    // 999 and 1003 produce no report. 1002 is reported, yet a press never sets the result, which
    // stays ID_NO from the earlier click.
    d->ButtonPress(1002, 1); // the two-argument form arrives at the one-argument one
    EXPECT_EQ((std::vector<std::string>{"Press(7,1002)"}), mApp.mDialogEvents);
    EXPECT_EQ(Dialog::ID_NO, d->mResult);

    mManager.RemoveWidget(d.get());
    EXPECT_FALSE(mManager.HasWidget(d->mYesButton));
    EXPECT_FALSE(mManager.HasWidget(d->mNoButton));
}

// The frame update lets the button take its down state before focus is dropped. The release then
// reports nothing and leaves mResult at INT_MAX.
TEST_F(DialogTest, AReleaseWhileTheWindowLacksFocusIsNoClick) {
    std::unique_ptr<Dialog> d = Make(1);
    d->Resize(100, 100, 400, 200);
    mManager.AddWidget(d.get());
    const TRect<int> yes = d->mYesButton->GetRect();
    mManager.MouseMove(yes.mX + 5, yes.mY + 5);
    mManager.MouseDown(yes.mX + 5, yes.mY + 5, 1);
    mManager.UpdateFrame();
    EXPECT_TRUE(d->mYesButton->IsButtonDown());
    mManager.mHasFocus = false;
    mManager.MouseUp(yes.mX + 5, yes.mY + 5, 1);
    EXPECT_EQ((std::vector<std::string>{"Press(7,1000)"}), mApp.mDialogEvents);
    EXPECT_EQ(INT_MAX, d->mResult);
    mManager.RemoveWidget(d.get());
}

// With no application there is no default listener. Presses and depresses still run, and the
// depress still sets the result.
TEST_F(DialogTest, WithoutAnApplicationButtonsReachNoListenerAndDoNotCrash) {
    gToloAppBase = nullptr;
    std::unique_ptr<Dialog> d = Make(2);
    EXPECT_EQ(nullptr, d->mDialogListener);
    d->ButtonPress(Dialog::ID_OK);
    d->ButtonDepress(Dialog::ID_OK);
    EXPECT_EQ(Dialog::ID_OK, d->mResult);
    // EXPECT failures do not end the test early, so the global is always put back for the
    // fixture's own app.
    gToloAppBase = &mApp;
}

// The full-screen probe sits under the dialog. AddBaseModal keeps the first click at (10, 10) from
// reaching the probe, yet the dialog's own buttons still take clicks.
TEST_F(DialogTest, AModalDialogHidesTheWidgetsBelowFromTheMouse) {
    EventLog log;
    ProbeWidget screen(&log, "screen", 0, 0, 800, 600);
    mManager.AddWidget(&screen);
    std::unique_ptr<Dialog> d = Make(1);
    d->Resize(200, 200, 400, 200);
    mManager.AddWidget(d.get());
    mManager.AddBaseModal(d.get());

    Click(10, 10);
    EXPECT_TRUE(log.empty());
    const TRect<int> yes = d->mYesButton->GetRect();
    Click(yes.mX + 1, yes.mY + 1);
    EXPECT_EQ(Dialog::ID_YES, d->mResult) << "the buttons lie above the modal dialog";

    mManager.RemoveWidget(d.get());
    // Once the modal base is gone, the same click reaches the probe again.
    mManager.RemoveBaseModal(d.get());
    Click(10, 10);
    EXPECT_FALSE(log.empty());
    mManager.RemoveWidget(&screen);
}

// The dialog goes in first, then the screen probe, so bringing the dialog to the front has to
// carry its two buttons along behind it.
TEST_F(DialogTest, ReorderingKeepsTheButtonsDirectlyInFrontOfTheDialog) {
    EventLog log;
    ProbeWidget screen(&log, "screen", 0, 0, 800, 600);
    std::unique_ptr<Dialog> d = Make(1);
    mManager.AddWidget(d.get());
    mManager.AddWidget(&screen);
    mManager.BringToFront(d.get());
    std::vector<Widget*> order(mManager.mChildren.begin(), mManager.mChildren.end());
    ASSERT_EQ(4u, order.size());
    EXPECT_EQ(&screen, order[0]);
    EXPECT_EQ(d.get(), order[1]);
    EXPECT_TRUE((order[2] == d->mYesButton || order[2] == d->mNoButton) &&
                (order[3] == d->mYesButton || order[3] == d->mNoButton));
    mManager.RemoveWidget(d.get());
    mManager.RemoveWidget(&screen);
}

// The step callback returns true to keep the application running. Releasing No on step 3 ends the
// wait with ID_NO. With true passed, the dialog's id 7 is recorded as killed.
TEST_F(DialogTest, WaitForResultEndsOnAButtonOrWhenTheDialogLeaves) {
    std::unique_ptr<Dialog> d = Make(1);
    mManager.AddWidget(d.get());
    mApp.mOnStep = [&](int step) {
        if (step == 3)
            d->ButtonDepress(Dialog::ID_NO);
        return true;
    };
    EXPECT_EQ(Dialog::ID_NO, d->WaitForResult(true));
    EXPECT_EQ(3, mApp.mSteps);
    EXPECT_EQ(std::vector<int>{7}, mApp.mKilled);

    std::unique_ptr<Dialog> other = Make(1);
    mManager.AddWidget(other.get());
    mApp.mSteps = 0;
    // Removing the dialog from the manager on step 2 ends the wait without any button, so the
    // result is INT_MAX.
    mApp.mOnStep = [&](int step) {
        if (step == 2)
            mManager.RemoveWidget(other.get());
        return true;
    };
    EXPECT_EQ(INT_MAX, other->WaitForResult(false));
    EXPECT_EQ(2, mApp.mSteps);

    // The application shutting down ends the wait too.
    mApp.mSteps = 0;
    mApp.mOnStep = nullptr;
    mManager.AddWidget(other.get());
    EXPECT_EQ(INT_MAX, other->WaitForResult(false));
    EXPECT_EQ(1, mApp.mSteps);
    mManager.RemoveWidget(other.get());
    mManager.RemoveWidget(d.get());
}

// The dialog is owned by hand here, because the step callback deletes it. The callback captures
// both c and d by reference.
TEST_F(DialogTest, WaitForResultSurvivesTheDialogsDeletionDuringAStep) {
    // A listener that kills the dialog has it deleted within the same step.
    struct Case {
        bool release;
        int result;
    };
    for (const Case& c : {Case{true, Dialog::ID_YES}, Case{false, INT_MAX}}) {
        Dialog* d = Make(1).release();
        mManager.AddWidget(d);
        mApp.mSteps = 0;
        mApp.mKilled.clear();
        mApp.mOnStep = [&](int step) {
            if (step == 2) {
                if (c.release)
                    d->ButtonDepress(Dialog::ID_YES);
                mManager.RemoveWidget(d);
                delete d;
            }
            return true;
        };
        EXPECT_EQ(c.result, d->WaitForResult(true));
        EXPECT_EQ(2, mApp.mSteps);
        // A deleted dialog is never killed by id afterwards, in both the released and the
        // unreleased case.
        EXPECT_TRUE(mApp.mKilled.empty()) << "its id may belong to another dialog by now";
    }
    mApp.mOnStep = nullptr;
}

// The first dialog has an image and keeps white labels. The plain dialog writes black into table
// entries 3 and 4. The later dialog also has an image, yet it reads black because the table is
// shared.
TEST_F(DialogTest, WithoutAButtonImageTheLabelsTurnBlackForLaterDialogsToo) {
    std::unique_ptr<Dialog> withImage = Make(1, "", "", "", &mButtonImage);
    EXPECT_EQ(Color(255, 255, 255), withImage->GetColor(3));
    EXPECT_EQ(Color(255, 255, 255), withImage->mYesButton->GetColor(0));

    std::unique_ptr<Dialog> plain = Make(1);
    for (int index : {3, 4})
        EXPECT_EQ(Color(0, 0, 0), plain->GetColor(index)) << index;
    EXPECT_EQ(Color(0, 0, 0), plain->mYesButton->GetColor(0));
    EXPECT_EQ(Color(0, 0, 0), plain->mNoButton->GetColor(1));
    EXPECT_EQ(Color(255, 255, 0), plain->GetColor(1));
    EXPECT_EQ(Color(80, 80, 80), plain->GetColor(5));

    std::unique_ptr<Dialog> later = Make(1, "", "", "", &mButtonImage);
    EXPECT_EQ(Color(0, 0, 0), later->GetColor(3));
    EXPECT_EQ(Color(0, 0, 0), later->mYesButton->GetColor(0));

    // Recolouring the label colours reaches the buttons.
    later->SetColor(4, Color(1, 2, 3));
    EXPECT_EQ(Color(1, 2, 3), later->mNoButton->GetColor(1));
}

// The dialog is 200 by 100 at (300, 200) and is grabbed 20 pixels in from each edge. While
// dragging, the app is asked for cursor 2, and for cursor 0 once the drag ends.
TEST_F(DialogTest, DraggingStopsEightPixelsPastAnEdgeAndFollowsBackAtOnce) {
    std::unique_ptr<Dialog> d = Make(0);
    d->Resize(300, 200, 200, 100);
    mManager.AddWidget(d.get());

    mManager.MouseMove(320, 220);
    mManager.MouseDown(320, 220, 1);
    EXPECT_TRUE(d->mDragging);
    EXPECT_EQ(std::vector<int>{2}, mApp.mCursors);
    mManager.MouseMove(120, 320);
    // Moving the pointer by (-200, +100) moves the dialog by the same amount, to (100, 300).
    EXPECT_EQ(TRect<int>(100, 300, 200, 100), d->GetRect());

    mManager.MouseMove(-500, 320);
    EXPECT_EQ(-8, d->mX);
    // The grab point was moved to stay inside: coming back, the dialog follows at once.
    mManager.MouseMove(-400, 320);
    EXPECT_EQ(-8, d->mX) << "the pointer is still left of the dialog's edge";
    mManager.MouseMove(10, 320);
    EXPECT_EQ(10 - 8, d->mX);

    mManager.MouseMove(5000, 5000);
    // Clamping keeps at most 8 pixels off screen: 800 - 200 + 8 = 608 across and 600 - 100 + 8 =
    // 508 down.
    EXPECT_EQ(800 - 200 + 8, d->mX);
    EXPECT_EQ(600 - 100 + 8, d->mY);

    mManager.MouseUp(5000, 5000, 1);
    EXPECT_FALSE(d->mDragging);
    EXPECT_EQ((std::vector<int>{2, 0}), mApp.mCursors);

    // A double click starts no drag.
    d->MouseDown(10, 10, 2);
    EXPECT_FALSE(d->mDragging);
    mManager.RemoveWidget(d.get());
}

// With no target the 'x' is dropped, so only 'y' reaches the log.
TEST_F(DialogTest, TypedCharactersGoToTheKeyCharTarget) {
    EventLog log;
    ProbeWidget edit(&log, "edit");
    std::unique_ptr<Dialog> d = Make(0);
    d->KeyChar('x');
    d->mKeyCharTarget = &edit;
    d->KeyChar('y');
    EXPECT_EQ(EventLog{"edit:KeyChar(y)"}, log);
}

// The dialog stores copies, never the caller's font. Each button gets a copy of its own, so the
// two buttons' font pointers differ.
TEST_F(DialogTest, FontsAreKeptAsCopies) {
    SysFont font(mApp.mApp, "Face", 9, 0);
    std::unique_ptr<Dialog> d = Make(1);
    d->SetHeaderFont(&font);
    d->SetLinesFont(&font);
    d->SetButtonFont(&font);
    EXPECT_NE(&font, d->mHeaderFont);
    EXPECT_NE(&font, d->mLinesFont);
    EXPECT_NE(nullptr, d->mYesButton->mFont);
    EXPECT_NE(d->mYesButton->mFont, d->mNoButton->mFont);
}

} // namespace
} // namespace Tolo
