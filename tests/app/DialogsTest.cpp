/*
 * Exercises the application's dialog and message-box services against a recording platform.
 * Dialogs opened by id are placed, parented to the widget manager and made modal, then replaced or
 * killed, and their button presses are forwarded. Popups and message boxes go to the platform,
 * which logs each call and hands back scripted answers. Each test starts from an initialised
 * application with the call log emptied, so CallsAmong and WasCalled see only what that test
 * caused. Dialogs that go through the safe-delete list are freed only when ProcessSafeDeleteList
 * runs, and DeletedDialogs reports the ids freed so far.
 */
#include "AppTestSupport.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using namespace Tolo;
using namespace Tolo::testing;

class DialogsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        MakeApp().Init();
        // Init itself talks to the platform, and clearing the log here keeps those calls out of
        // every test's expectations.
        Platform().mCalls.clear();
    }

    TestGameApp& App() { return *mApp; }
    WidgetManager& Manager() { return *mApp->mWidgetManager; }
};

TEST_F(DialogsTest, UnsizedDialogIsCentredAtAFifthOfTheHeight) {
    Dialog* dialog = App().DoDialog(5, true, "Title", "Header", "Footer", 1);
    // The numbers fit an 800-wide, 600-high window: the width is half the window (400), x centres
    // it ((800 - 400) / 2 = 200), and y is 600 / 5 = 120.
    EXPECT_EQ(dialog->mX, 200);
    EXPECT_EQ(dialog->mY, 120);
    EXPECT_EQ(dialog->mWidth, 400);
    EXPECT_EQ(dialog->mHeight, 400 / 4 + 7);
    EXPECT_EQ(App().GetDialog(5), dialog);
    EXPECT_EQ(App().GetDialogCount(), 1);
    EXPECT_EQ(dialog->mParent, &Manager());
    EXPECT_EQ(Manager().mBaseModalWidget, dialog);
    EXPECT_EQ(CallsAmong({"AddWidget", "ModalOpen"}), (std::vector<std::string>{"AddWidget 5", "ModalOpen"}));
}

TEST_F(DialogsTest, OddWindowWidthRoundsDown) {
    App().mWidth = 801;
    App().mHeight = 599;
    // 801 / 2 truncates to 400, (801 - 400) / 2 truncates to 200, and 599 / 5 truncates to 119.
    Dialog* dialog = App().DoDialog(1, false, "", "", "", 0);
    EXPECT_EQ(dialog->mWidth, 400);
    EXPECT_EQ(dialog->mX, 200);
    EXPECT_EQ(dialog->mY, 119);
}

TEST_F(DialogsTest, SizedModelessDialogKeepsItsPlace) {
    // This dialog lives on the stack, so the test takes it out of the application itself before
    // the object goes out of scope.
    ProbeDialog sized(9, false);
    sized.Resize(10, 20, 300, 50);
    App().AddDialog(&sized);
    EXPECT_EQ(sized.mX, 10);
    EXPECT_EQ(sized.mWidth, 300);
    EXPECT_EQ(App().GetDialog(9), &sized);
    // A modeless dialog leaves modality alone: there is no base modal widget and no ModalOpen
    // call.
    EXPECT_EQ(Manager().mBaseModalWidget, nullptr);
    EXPECT_FALSE(Platform().WasCalled("ModalOpen"));
    App().KillDialog(9, true, false);
}

TEST_F(DialogsTest, ATakenIdReplacesTheOpenDialog) {
    Dialog* first = App().DoDialog(3, true, "", "", "", 0);
    // Reusing id 3 removes the first dialog from the manager and closes its modality before the
    // second opens, so only one dialog stays registered.
    Dialog* second = App().DoDialog(3, true, "", "", "", 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(App().GetDialog(3), second);
    EXPECT_EQ(App().GetDialogCount(), 1);
    EXPECT_EQ(App().mDialogList.size(), 1u);
    EXPECT_EQ(CallsAmong({"RemoveWidget", "ModalClose"}), (std::vector<std::string>{"RemoveWidget 3", "ModalClose"}));
    EXPECT_EQ(Manager().mBaseModalWidget, second);
    // The old one goes once the update that replaced it has unwound.
    EXPECT_TRUE(DeletedDialogs().empty());
    App().ProcessSafeDeleteList();
    EXPECT_EQ(DeletedDialogs(), std::vector<int>{3});
}

TEST_F(DialogsTest, KillingAnUnknownIdChangesNothing) {
    App().DoDialog(1, false, "", "", "", 0);
    Platform().mCalls.clear();
    // An unknown id returns false, makes no platform calls and leaves the open dialog as it was.
    EXPECT_FALSE(App().KillDialog(2));
    EXPECT_EQ(App().GetDialogCount(), 1);
    EXPECT_TRUE(Platform().mCalls.empty());
    EXPECT_EQ(App().GetDialog(2), nullptr);
}

TEST_F(DialogsTest, KillWithoutRemovingOnlyUnregistersAndLiftsModality) {
    App().DoDialog(4, true, "", "", "", 0);
    Platform().mCalls.clear();
    // Passing false for removal keeps the dialog among the manager's children and keeps it out of
    // the safe-delete list, so nothing frees it later.
    EXPECT_TRUE(App().KillDialog(4, false, false));
    EXPECT_EQ(App().GetDialog(4), nullptr);
    EXPECT_TRUE(App().mDialogList.empty());
    EXPECT_EQ(CallsAmong({"RemoveWidget", "ModalClose"}), (std::vector<std::string>{"ModalClose"}));
    EXPECT_EQ(Manager().mBaseModalWidget, nullptr);
    App().ProcessSafeDeleteList();
    EXPECT_TRUE(DeletedDialogs().empty());
    // Still in the widget manager: the test takes it out and deletes it.
    Dialog* dialog = static_cast<Dialog*>(Manager().mChildren.front());
    Manager().RemoveWidget(dialog);
    delete dialog;
}

TEST_F(DialogsTest, OpenDialogsAreRemovedAndDeletedWithTheApplication) {
    App().DoDialog(1, false, "", "", "", 0);
    App().DoDialog(2, true, "", "", "", 0);
    // Destroying the application removes each open dialog from the manager and frees it, here 1
    // and then 2.
    mApp.reset();
    EXPECT_EQ(DeletedDialogs(), (std::vector<int>{1, 2}));
    EXPECT_NE(std::find(LastCalls().begin(), LastCalls().end(), "RemoveWidget 2"), LastCalls().end());
}

TEST_F(DialogsTest, DialogButtonsReachTheApplicationAsOwnButtonIds) {
    struct Case {
        int mDialog;
        int mButton;
        std::vector<int> mExpected;
    };
    // Button 1000 arrives as 2000 plus the dialog id and button 1001 as 3000 plus it. Any other
    // button reaches neither handler, and presses and depresses map the same way.
    const Case cases[] = {
        {5, 1000, {2005}},
        {5, 1001, {3005}},
        {5, 1002, {}},
        {0, 1000, {2000}},
    };
    for (const Case& c : cases) {
        App().mButtonPresses.clear();
        App().mButtonDepresses.clear();
        App().DialogButtonPress(c.mDialog, c.mButton);
        App().DialogButtonDepress(c.mDialog, c.mButton);
        EXPECT_EQ(App().mButtonPresses, c.mExpected) << c.mDialog << "/" << c.mButton;
        EXPECT_EQ(App().mButtonDepresses, c.mExpected) << c.mDialog << "/" << c.mButton;
    }
}

TEST_F(DialogsTest, PopupUsesTheLocalisedTitleAndAnErrorBox) {
    App().Popup("Something broke", false);
    // The caption comes from the FATAL_ERROR string. The first popup, shown before the string is
    // set, gets the default caption, and the second gets the text set here.
    App().SetString("FATAL_ERROR", L"SCHWERER FEHLER");
    App().Popup(std::wstring(L"Wide text"), false);
    ASSERT_EQ(Platform().mMessageBoxes.size(), 2u);
    EXPECT_EQ(Platform().mMessageBoxes[0].mText, "Something broke");
    EXPECT_EQ(Platform().mMessageBoxes[0].mCaption, "FATAL ERROR");
    EXPECT_EQ(Platform().mMessageBoxes[0].mFlags, 0x10u);
    EXPECT_EQ(Platform().mMessageBoxes[1].mText, "Wide text");
    EXPECT_EQ(Platform().mMessageBoxes[1].mCaption, "SCHWERER FEHLER");
    // A non-fatal popup leaves the application running.
    EXPECT_FALSE(App().mShutdown);
}

TEST_F(DialogsTest, PopupAfterShutdownShowsNothing) {
    App().Shutdown();
    App().Popup("too late", false);
    EXPECT_TRUE(Platform().mMessageBoxes.empty());
}

TEST_F(DialogsTest, MsgBoxReturnsTheAnswer) {
    // The scripted platform answers each box from this queue, and MsgBox returns that answer
    // unchanged.
    Platform().mMessageBoxAnswers = {6};
    EXPECT_EQ(App().MsgBox("Keep going?", "Question", 0x24), 6);
    ASSERT_EQ(Platform().mMessageBoxes.size(), 1u);
    EXPECT_EQ(Platform().mMessageBoxes[0].mCaption, "Question");
    EXPECT_EQ(Platform().mMessageBoxes[0].mFlags, 0x24u);
}

TEST_F(DialogsTest, MessageBoxOffTheMainThreadAnswersCancel) {
    int answer = 0;
    // When called from another thread, MsgBox shows nothing and returns 2.
    std::thread other([&] { answer = App().MsgBox("from the loader", "t", 0); });
    other.join();
    EXPECT_EQ(answer, 2);
    EXPECT_TRUE(Platform().mMessageBoxes.empty());
}

TEST_F(DialogsTest, FullScreenPopupRepairsInputAndDropsOwedTime) {
    // Only in full-screen mode does the popup hand the screen over through BeginPopup and
    // EndPopup.
    App().mPhysWindowed = false;
    // A widget holds the pointer with the left button down.
    Widget pressed;
    Manager().AddWidget(&pressed);
    pressed.mDown = true;
    Manager().mCaptureWidget = &pressed;
    Manager().mHeldButtons = WidgetManager::kLeftButton;
    Manager().mKeyState[KEYCODE_SHIFT] = true;
    App().mAltDown = true;
    App().mCtrlDown = true;
    App().mUpdateFTimeAcc = 150.0;
    App().mLastTimeCheck = 1;
    // The scripted clock now reads 5000. EndPopup takes that as the new last time check and drops
    // the 150 that was owed.
    ScriptedNow() = 5000;

    bool openDuringBox = false;
    Platform().mMessageBoxAnswers = {1};
    App().BeginPopup();
    // This is sampled between the two calls because mPopupOpen is true only while the box is up.
    openDuringBox = App().mPopupOpen;
    App().EndPopup();

    EXPECT_TRUE(openDuringBox);
    EXPECT_FALSE(App().mPopupOpen);
    EXPECT_FALSE(Manager().mKeyState[KEYCODE_SHIFT]);
    EXPECT_FALSE(App().mAltDown);
    EXPECT_FALSE(App().mCtrlDown);
    EXPECT_EQ(Manager().mHeldButtons, 0);
    EXPECT_FALSE(pressed.mDown);
    EXPECT_EQ(App().mUpdateFTimeAcc, 0.0);
    EXPECT_EQ(App().mLastTimeCheck, 5000u);
    // The held left button is why ReleaseCapture is called, and it comes after EndPopup.
    EXPECT_EQ(CallsAmong({"BeginPopup", "EndPopup", "ReleaseCapture"}),
              (std::vector<std::string>{"BeginPopup", "EndPopup", "ReleaseCapture"}));
    // The widget is on the stack, so it must leave the manager before the test returns.
    Manager().RemoveWidget(&pressed);
}

TEST_F(DialogsTest, WindowedPopupLeavesTheScreenAlone) {
    App().mPhysWindowed = true;
    App().MsgBox("hello", "t", 0);
    EXPECT_FALSE(Platform().WasCalled("BeginPopup"));
    EXPECT_FALSE(App().mPopupOpen);
    // No button was held, so no capture is released.
    EXPECT_FALSE(Platform().WasCalled("ReleaseCapture"));
}

using DialogsDeathTest = DialogsTest;

TEST_F(DialogsDeathTest, FatalPopupEndsWithStatusOne) {
    // The regex escapes the bracket. The fatal path prints the caption and text and exits the
    // process with status 1.
    EXPECT_EXIT(App().Popup("Out of memory", true), ::testing::ExitedWithCode(1), "FATAL ERROR\\] Out of memory");
}
