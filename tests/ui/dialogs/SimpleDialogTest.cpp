// The simple dialog on the headless harness: built from the test skin, its third button,
// the slide and zoom timelines, and how an exit animation hands the dialog back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DialogHarness.h"
#include "GoldenScene.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/SimpleDialog.h"

namespace Tolo {
namespace {

// Counts its deletions into a caller's counter.
class CountedDialog : public SimpleDialog {
public:
    // Passes true as SimpleDialog's second argument and puts the mode last, in the order the other
    // tests use: id, flag, header, lines, footer, mode.
    CountedDialog(int* deletions, int id, int mode, const std::string& header = "", const std::string& lines = "",
                  const std::string& footer = "")
        : SimpleDialog(id, true, header, lines, footer, mode), mDeletions(deletions) {}
    // Counts each destruction. Tests read the counter to see that the dialog is deleted once, and
    // only when the safe-delete list is processed.
    ~CountedDialog() override { ++*mDeletions; }
    int* mDeletions;
};

// Records each call as text with the dialog id and button id, e.g. "Press(5,1002)", so sequences
// compare as vectors.
class RecordingListener : public DialogListener {
public:
    void DialogButtonPress(int dialogId, int buttonId) override {
        mCalls.push_back("Press(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ")");
    }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        mCalls.push_back("Depress(" + std::to_string(dialogId) + "," + std::to_string(buttonId) + ")");
    }
    std::vector<std::string> mCalls;
};

// The skin's instance logs what the dialog asks of it.
class LoggingInst : public DialogSkinInst {
public:
    LoggingInst(SimpleDialog* dialog, std::vector<std::string>* log) : DialogSkinInst(dialog), mLog(log) {}
    void Update() override { mLog->push_back("Update"); }
    void PreDraw(Graphics*) override { mLog->push_back("PreDraw"); }
    void Draw(Graphics*) override { mLog->push_back("Draw"); }
    // Logs the rectangle so the test can see that the dialog's Resize reached the instance with
    // the same values.
    void Resize(int x, int y, int w, int h) override {
        std::ostringstream out;
        out << "Resize(" << x << "," << y << "," << w << "," << h << ")";
        mLog->push_back(out.str());
    }
    std::vector<std::string>* mLog;
};

// A skin that sees the dialog as its constructor leaves it, and attaches a logging instance.
class InitSkin : public DialogSkin {
public:
    // Reads three layout values before installing the instance. Their expected values show that
    // the constructor had already set them when DialogInit ran.
    void DialogInit(SimpleDialog* dialog) override {
        mSeenTopInset = dialog->mContentInsets.mTop;
        mSeenSpacing = dialog->mHeaderSpacing;
        mSeenButtonHeight = dialog->mButtonHeight;
        dialog->mSkinInst = new LoggingInst(dialog, &mLog);
    }
    // -1 until DialogInit runs.
    int mSeenTopInset = -1;
    int mSeenSpacing = -1;
    int mSeenButtonHeight = -1;
    std::vector<std::string> mLog;
};

class SimpleDialogTest : public test::DialogHarness {
protected:
    // Registered through the application at (x, y), w x h.
    template <class T>
    T* Open(T* dialog, int x, int y, int w, int h) {
        // Sized before registration; the slide and zoom tests use this rect as the resting
        // position their animations start from or land on.
        dialog->Resize(x, y, w, h);
        mApp->AddDialog(dialog);
        return dialog;
    }
    // Shared by every CountedDialog in a test; the cut-short test resets it for each run.
    int mDeletions = 0;
};

TEST_F(SimpleDialogTest, BuiltFromTheSkin) {
    SimpleDialog dialog(5, true, "Title", "Body", "", Dialog::BUTTONS_OK_CANCEL);
    EXPECT_EQ(mSkin->mDialogImage.Get(), dialog.mComponentImage);
    EXPECT_EQ(30, dialog.mButtonHeight) << "a third of the 90-pixel sheet";
    EXPECT_EQ(24, dialog.mContentInsets.mLeft);
    EXPECT_EQ(10, dialog.mContentInsets.mTop);
    EXPECT_EQ(24, dialog.mContentInsets.mRight);
    EXPECT_EQ(24, dialog.mContentInsets.mBottom);
    EXPECT_EQ(20, dialog.mHeaderSpacing);
    ASSERT_NE(nullptr, dialog.mHeaderFont);
    EXPECT_NE(mSkin->mHeaderFont.Get(), dialog.mHeaderFont) << "a copy";
    EXPECT_EQ(14, dialog.mHeaderFont->GetHeight());
    // Asserted first, so the label and colour checks never dereference a missing button.
    ASSERT_TRUE(dialog.mYesButton != nullptr && dialog.mNoButton != nullptr);
    EXPECT_EQ("Ok", dialog.mYesButton->mLabel);
    EXPECT_EQ("Cancel", dialog.mNoButton->mLabel);
    EXPECT_EQ(mSkin->mButtonImage.Get(), dialog.mYesButton->mComponentImage);
    // The skin's label colours, not the dialog table's: the buttons came after it.
    EXPECT_EQ(Color(255, 255, 255), dialog.mYesButton->GetColor(0));
    EXPECT_EQ(Color(0, 0, 0), dialog.mYesButton->GetColor(1));
    // Built without a button image, Dialog blackens the shared entries 3 and 4.
    EXPECT_EQ(0, gDialogColors[3][0] + gDialogColors[3][1] + gDialogColors[4][2]);
}

TEST_F(SimpleDialogTest, ButtonModesAndLabels) {
    struct Case {
        int mode;
        const char* yes;
        const char* no; // null: no second button
    };
    const Case cases[] = {
        {0, nullptr, nullptr}, {1, "Yes", "No"}, {2, "Ok", "Cancel"}, {3, "Ok", nullptr}, {5, nullptr, nullptr}};
    for (const Case& c : cases) {
        // The same "Ok" footer text is passed in every row. Mode 5 builds no buttons, like mode 0,
        // yet keeps the mode it was given.
        SimpleDialog dialog(5, false, "", "", "Ok", c.mode);
        // Presence is asserted before the labels are read, so a missing button stops the row.
        ASSERT_EQ(c.yes != nullptr, dialog.mYesButton != nullptr) << c.mode;
        ASSERT_EQ(c.no != nullptr, dialog.mNoButton != nullptr) << c.mode;
        if (c.yes != nullptr) {
            EXPECT_EQ(c.yes, dialog.mYesButton->mLabel);
        }
        if (c.no != nullptr) {
            EXPECT_EQ(c.no, dialog.mNoButton->mLabel);
        }
        EXPECT_EQ(c.mode, dialog.mButtonMode);
    }
}

TEST_F(SimpleDialogTest, PreferredHeights) {
    // Insets top 10 and bottom 24; block font 14 high; button 30 high.
    struct Case {
        int mode;
        const char* header;
        const char* lines;
        bool third;
        int height;
    };
    // Every height starts at 34 (insets 10 + 24). Two-button rows add 30 + 8, each line of text
    // 14, and a header before a body 20 more. A header followed directly by buttons adds 8, and a
    // third button adds 30 + 16.
    const Case cases[] = {
        {0, "", "", false, 34},
        {2, "", "", false, 34 + 30 + 8},
        {2, "Title", "", false, 34 + 14 + 8 + 30 + 8},
        {0, "Title", "Body", false, 34 + 14 + 20 + 14},
        {2, "", "", true, 34 + 30 + 8 + 30 + 16},
        {3, "", "", true, 34 + 30 + 8}, // one button: no third
    };
    for (const Case& c : cases) {
        SimpleDialog dialog(5, false, c.header, c.lines, c.mode == Dialog::BUTTONS_FOOTER ? "Ok" : "", c.mode);
        if (c.third)
            dialog.DoThirdButton("More", false);
        // At width 300 each short text needs a single 14-pixel line.
        EXPECT_EQ(c.height, dialog.GetPreferredHeight(300)) << c.mode << c.header << c.lines << c.third;
    }
}

TEST_F(SimpleDialogTest, DialogInitRunsLastAndTheInstanceFollowsTheDialog) {
    // Heap-allocated and reference counted: after StaticDestroy the count of 1 is the dialog's own
    // reference.
    InitSkin* skin = new InitSkin();
    skin->mButtonImage.Set(test::ButtonSheet(100, 30), true);
    // As the default skin, it is used by the SimpleDialog constructed below.
    DialogSkin::mDefSkin = skin;
    {
        SimpleDialog dialog(5, false, "", "", "", Dialog::BUTTONS_NONE);
        EXPECT_EQ(10, skin->mSeenTopInset);
        EXPECT_EQ(20, skin->mSeenSpacing);
        EXPECT_EQ(30, skin->mSeenButtonHeight);
        dialog.Resize(10, 20, 300, 100);
        // In the manager for one update and one draw only, then removed before the stack dialog is
        // destroyed.
        mManager->AddWidget(&dialog);
        mManager->UpdateFrame();
        DrawAll();
        mManager->RemoveWidget(&dialog);
        // The instance gets the forwarded Resize, then Update from the frame, then PreDraw before
        // Draw.
        EXPECT_EQ((std::vector<std::string>{"Resize(10,20,300,100)", "Update", "PreDraw", "Draw"}), skin->mLog);
        // Releases the global default. The dialog's reference alone then keeps the skin alive.
        DialogSkin::StaticDestroy();
        EXPECT_EQ(skin, dialog.mSkin.get()) << "the dialog keeps its skin alive";
        EXPECT_EQ(1, skin->GetRefCount());
    }
}

TEST_F(SimpleDialogTest, ThirdButtonAboveOrBelowTheFirstTwo) {
    // Both buttons: width (400 - 48 - 8) / 2 = 172, y = 50 + 200 - 24 - 30 = 196; the second at
    // x 124 + 172 + 8 = 304. The third: 30 high, 10 above, from 124 to the second's right edge.
    struct Case {
        bool below;
        int thirdY;
        int pairY;
    };
    // Below swaps the rows: the third takes the bottom row at 196 and the pair moves up to 156.
    for (const Case& c : {Case{false, 156, 196}, Case{true, 196, 156}}) {
        SimpleDialog dialog(5, false, "", "", "", Dialog::BUTTONS_YES_NO);
        // Added before Resize, so that Resize lays out all three buttons.
        dialog.DoThirdButton("Maybe", c.below);
        ASSERT_NE(nullptr, dialog.mThirdButton);
        dialog.Resize(100, 50, 400, 200);
        EXPECT_EQ(TRect<int>(124, c.thirdY, 352, 30), dialog.mThirdButton->GetRect());
        EXPECT_EQ(TRect<int>(124, c.pairY, 172, 30), dialog.mYesButton->GetRect());
        EXPECT_EQ(TRect<int>(304, c.pairY, 172, 30), dialog.mNoButton->GetRect());
        EXPECT_EQ("Maybe", dialog.mThirdButton->mLabel);
        EXPECT_EQ(SimpleDialog::ID_THIRD, dialog.mThirdButton->mId);
    }
}

TEST_F(SimpleDialogTest, ThirdButtonOnlyOnceAndOnlyWithTwoButtons) {
    SimpleDialog one(5, false, "", "", "Ok", Dialog::BUTTONS_FOOTER);
    // A one-button dialog ignores the request and mThirdButton stays null.
    one.DoThirdButton("More", false);
    EXPECT_EQ(nullptr, one.mThirdButton);

    SimpleDialog two(6, false, "", "", "", Dialog::BUTTONS_YES_NO);
    two.DoThirdButton("First", true);
    DialogButton* first = two.mThirdButton;
    // A second call leaves the first button, its label and its below setting unchanged.
    two.DoThirdButton("Second", false);
    EXPECT_EQ(first, two.mThirdButton);
    EXPECT_EQ("First", two.mThirdButton->mLabel);
    EXPECT_TRUE(two.mThirdButtonBelow);
}

TEST_F(SimpleDialogTest, ThirdButtonJoinsTheManagerInFrontAndReports) {
    SimpleDialog* dialog = Open(new SimpleDialog(5, true, "", "", "", Dialog::BUTTONS_YES_NO), 100, 50, 400, 200);
    RecordingListener listener;
    dialog->mDialogListener = &listener;
    // Added while the dialog is already shown: the manager takes it at once.
    dialog->DoThirdButton("Later", false);
    // 240 high this time, leaving room for the extra row.
    dialog->Resize(100, 50, 400, 240);
    ASSERT_TRUE(mManager->HasWidget(dialog->mThirdButton));
    // Bringing the dialog forward still leaves its third button in front of it.
    mManager->BringToFront(dialog);
    EXPECT_TRUE(mManager->IsBelow(dialog, dialog->mThirdButton));
    Click(dialog->mThirdButton);
    // Press then depress, with dialog id 5 and the third button's id 1002, which is also the
    // result the dialog stores.
    EXPECT_EQ((std::vector<std::string>{"Press(5,1002)", "Depress(5,1002)"}), listener.mCalls);
    EXPECT_EQ(SimpleDialog::ID_THIRD, dialog->mResult);

    // Saved before KillDialog, after which the dialog is not read again.
    DialogButton* third = dialog->mThirdButton;
    mApp->KillDialog(5);
    EXPECT_FALSE(mManager->HasWidget(third)) << "the third button leaves with the dialog";
}

TEST_F(SimpleDialogTest, PreventInteractionCutsTheMouseOffButtonsAndChildren) {
    SimpleDialog* dialog = Open(new SimpleDialog(5, true, "", "", "", Dialog::BUTTONS_YES_NO), 100, 50, 400, 200);
    dialog->DoThirdButton("Later", false);
    RecordingListener listener;
    dialog->mDialogListener = &listener;
    dialog->PreventInteraction();
    // Children lose the mouse, so none of the three clicks, the third button's included, reaches
    // the listener.
    EXPECT_FALSE(dialog->mMouseChildren);
    Click(dialog->mYesButton);
    Click(dialog->mNoButton);
    Click(dialog->mThirdButton);
    EXPECT_TRUE(listener.mCalls.empty());
}

TEST_F(SimpleDialogTest, SlideInFromAboveTheTop) {
    SimpleDialog* dialog = Open(new SimpleDialog(5, true, "", "", "", Dialog::BUTTONS_OK_CANCEL), 150, 100, 300, 240);
    // ScrollOn starts one height above the top. The buttons move with it to -240 + 186 = -54.
    dialog->ScrollOn();
    EXPECT_EQ(-240, dialog->mY);
    EXPECT_EQ(-240 + 240 - 24 - 30, dialog->mYesButton->mY) << "the buttons follow";
    std::vector<int> ys;
    // Seventeen updates at 20 per step climb from -220 to the target 100, but the slide does not
    // stop on reaching it.
    for (int i = 0; i < 17; ++i) {
        mManager->UpdateFrame();
        ys.push_back(dialog->mY);
    }
    std::vector<int> expected;
    for (int y = -220; y <= 100; y += 20)
        expected.push_back(y);
    EXPECT_EQ(expected, ys);
    EXPECT_TRUE(dialog->IsScrolling()) << "landing on the target takes one more step";
    mManager->UpdateFrame();
    EXPECT_FALSE(dialog->IsScrolling());
    EXPECT_EQ(100, dialog->mY);
    EXPECT_EQ(150, dialog->mX);
    EXPECT_EQ(dialog, mApp->GetDialog(5)) << "an entrance removes nothing";
    EXPECT_TRUE(mManager->HasWidget(dialog));
}

TEST_F(SimpleDialogTest, SlideOutUnregistersAtOnceAndLeavesAtTheEnd) {
    CountedDialog* dialog = Open(new CountedDialog(&mDeletions, 5, Dialog::BUTTONS_OK_CANCEL), 150, 100, 300, 240);
    ASSERT_EQ(dialog, mManager->mBaseModalWidget);
    // ScrollOff frees the id and ends modality at once and stops the buttons taking the mouse; the
    // widget remains for the animation.
    dialog->ScrollOff();
    EXPECT_EQ(nullptr, mApp->GetDialog(5));
    EXPECT_EQ(nullptr, mManager->mBaseModalWidget) << "its modality is over";
    EXPECT_TRUE(mManager->HasWidget(dialog)) << "the widget stays for the exit";
    EXPECT_FALSE(dialog->mYesButton->mMouseTarget);
    // 100 - 20k passes -240 first at k = 18.
    Updates(17);
    // After 17 steps y is 100 - 340 = -240, not yet past the target.
    EXPECT_EQ(-240, dialog->mY);
    EXPECT_TRUE(mManager->HasWidget(dialog));
    // The 18th step passes it: the dialog leaves the manager and is queued for deletion, not
    // deleted.
    mManager->UpdateFrame();
    EXPECT_FALSE(mManager->HasWidget(dialog));
    EXPECT_EQ(1u, mApp->mSafeDeleteList.size());
    EXPECT_EQ(0, mDeletions);
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(1, mDeletions);
}

TEST_F(SimpleDialogTest, SideSlideTargetsAndScrollTime) {
    struct Case {
        int direction;
        int ticks;
        int target;
        int speed;
    };
    // At x 150, 500 wide, on an 800-wide application.
    const Case cases[] = {
        {-1, 19, -500, 35}, // |150 - -500| = 650, ceil(650 / 19)
        {1, 13, 800, 50},   // 650 / 13 exactly
        {1, 1000, 800, 1},  // below one becomes one
        {-3, 0, -500, 650}, // no time at all: the whole way in one step
    };
    for (const Case& c : cases) {
        SimpleDialog* dialog = Open(new SimpleDialog(5, false, "", "", "", Dialog::BUTTONS_NONE), 150, 40, 500, 200);
        // The exit is started before SetScrollTime, so the target is known when the speed is
        // worked out.
        dialog->ScrollOffHorz(c.direction);
        dialog->SetScrollTime(c.ticks);
        EXPECT_FALSE(dialog->mScrollVertical);
        EXPECT_EQ(c.direction > 0 ? 1 : -1, dialog->mScrollDir);
        EXPECT_EQ(c.target, dialog->mScrollTarget) << c.direction;
        EXPECT_EQ(c.speed, dialog->mScrollSpeed) << c.ticks;
        // A horizontal slide leaves y at 40.
        mManager->UpdateFrame();
        EXPECT_EQ(40, dialog->mY);
        // Taken out of the manager and deleted here, so each row starts with a fresh dialog.
        mManager->RemoveWidget(dialog);
        delete dialog;
    }
}

TEST_F(SimpleDialogTest, ZoomInTimeline) {
    SimpleDialog* dialog = Open(new SimpleDialog(5, true, "", "", "", Dialog::BUTTONS_OK_CANCEL), 100, 50, 300, 200);
    // ZoomOn starts at a near-zero scale, snapshots the dialog, hides the buttons and stops child
    // drawing. It also sets the application's relax backlog to 50.
    dialog->ZoomOn();
    EXPECT_EQ(1, dialog->mZoomState);
    EXPECT_FLOAT_EQ(0.001f, dialog->mZoomScale);
    ASSERT_NE(nullptr, dialog->mZoomImage);
    EXPECT_FALSE(dialog->mYesButton->mVisible) << "the buttons are in the snapshot";
    EXPECT_FALSE(dialog->mDrawChildren);
    EXPECT_EQ(50, mApp->mRelaxUpdateBacklogMs);
    // The scale grows by 1/15 per update. The centre stays at (150, 100), half the 300 x 200 size,
    // measured from the dialog's corner.
    for (int tick = 1; tick <= 14; ++tick) {
        mManager->UpdateFrame();
        EXPECT_FLOAT_EQ(tick / 15.0f, dialog->mZoomScale) << tick;
        EXPECT_FLOAT_EQ(150.0f, dialog->mZoomCenterX);
        EXPECT_FLOAT_EQ(100.0f, dialog->mZoomCenterY);
    }
    // The 15th update ends the zoom: state 0, snapshot dropped, buttons visible, children drawn
    // and the hidden list emptied.
    mManager->UpdateFrame();
    EXPECT_EQ(0, dialog->mZoomState);
    EXPECT_EQ(nullptr, dialog->mZoomImage);
    EXPECT_TRUE(dialog->mYesButton->mVisible);
    EXPECT_TRUE(dialog->mNoButton->mVisible);
    EXPECT_TRUE(dialog->mDrawChildren);
    EXPECT_TRUE(dialog->mZoomHiddenWidgets.empty());
}

TEST_F(SimpleDialogTest, ZoomCentreTravelsFromTheOriginPoint) {
    SimpleDialog* dialog = Open(new SimpleDialog(5, true, "", "", "", Dialog::BUTTONS_NONE), 100, 50, 301, 201);
    // An origin at the application's top-left, which is (-100, -50) in dialog coordinates.
    dialog->mZoomFromX = 0.0f;
    dialog->mZoomFromY = 0.0f;
    dialog->ZoomOn();
    // Five updates: scale 5/15 = 1/3, and the centre moves that fraction of the way from the
    // origin to the half size.
    Updates(5);
    // Start (-100, -50), half (150, 100) truncated, scale 1/3.
    EXPECT_NEAR(-100.0f + 250.0f / 3.0f, dialog->mZoomCenterX, 1e-3);
    EXPECT_NEAR(-50.0f + 150.0f / 3.0f, dialog->mZoomCenterY, 1e-3);
}

TEST_F(SimpleDialogTest, ZoomOutLeavesTheReusedIdAlone) {
    CountedDialog* old = Open(new CountedDialog(&mDeletions, 5, Dialog::BUTTONS_OK_CANCEL), 100, 50, 300, 200);
    // ZoomOff frees id 5 at once and cuts the mouse off the dialog and its children.
    old->ZoomOff();
    EXPECT_EQ(nullptr, mApp->GetDialog(5));
    EXPECT_FALSE(old->mYesButton->mMouseTarget);
    EXPECT_FALSE(old->mMouseChildren);
    // A new dialog claims id 5 while the old one is still shrinking.
    Dialog* newer = mApp->DoDialog(5, true, "New", "", "", Dialog::BUTTONS_NONE);
    Updates(14);
    // Shrinking from 1 by 1/15 per update leaves 1/15 after 14.
    EXPECT_FLOAT_EQ(1.0f / 15.0f, old->mZoomScale);
    EXPECT_TRUE(mManager->HasWidget(old));
    // The 15th update removes the old dialog; deleting it leaves the new one registered, shown and
    // modal.
    mManager->UpdateFrame();
    EXPECT_FALSE(mManager->HasWidget(old));
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(1, mDeletions);
    EXPECT_EQ(newer, mApp->GetDialog(5));
    EXPECT_TRUE(mManager->HasWidget(newer));
    EXPECT_EQ(newer, mManager->mBaseModalWidget);
}

TEST_F(SimpleDialogTest, ExitSlideAndZoomEndingTogetherLeaveOnce) {
    CountedDialog* dialog = Open(new CountedDialog(&mDeletions, 5, Dialog::BUTTONS_OK_CANCEL), 150, 100, 300, 240);
    // Both exits run at once.
    dialog->ZoomOff();
    dialog->ScrollOff();
    // 100 - 23k first passes -240 at k = 15, the update on which the zoom ends too.
    dialog->mScrollSpeed = 23;
    // The zoom also takes 15 updates, so both exits end on the same update.
    Updates(14);
    EXPECT_TRUE(mManager->HasWidget(dialog));
    mManager->UpdateFrame();
    EXPECT_FALSE(mManager->HasWidget(dialog));
    EXPECT_EQ(1u, mApp->mSafeDeleteList.size());
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(1, mDeletions);
}

// A dialog taken out of the manager during its exit can no longer finish it; it must still
// leave exactly as a finished exit does (run under the leak checker in the sanitizer build).
TEST_F(SimpleDialogTest, ExitCutShortByRemovalStillDeletesOnce) {
    // Captureless lambdas convert to plain function pointers for this table.
    struct Exit {
        const char* name;
        void (*start)(SimpleDialog*);
    };
    const Exit exits[] = {
        {"ScrollOff", [](SimpleDialog* d) { d->ScrollOff(); }},
        {"ScrollOffHorz", [](SimpleDialog* d) { d->ScrollOffHorz(-1); }},
        {"ZoomOff", [](SimpleDialog* d) { d->ZoomOff(); }},
    };
    // What a run leaves behind: listener calls, whether the watch saw a deletion, and the result
    // then (-1 when none).
    struct Heard {
        std::vector<std::string> calls;
        bool deleted = false;
        int result = 0;
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.name);
        // cutAfter < 0: the exit runs to its end, which the cut-short one must match.
        auto run = [&](int cutAfter) {
            mDeletions = 0;
            RecordingListener listener;
            CountedDialog* dialog =
                Open(new CountedDialog(&mDeletions, 5, Dialog::BUTTONS_OK_CANCEL), 150, 100, 300, 240);
            dialog->mDialogListener = &listener;
            // A known result, so any change to it before deletion shows in the comparison.
            dialog->mResult = Dialog::ID_NO;
            // Read afterwards through Deleted and ResultAtDeletion.
            DialogDeletionWatch watch(dialog);
            exit.start(dialog);
            if (cutAfter >= 0) {
                // Three updates into the exit, the dialog is taken from the manager, and its
                // buttons go with it.
                Updates(cutAfter);
                EXPECT_TRUE(mManager->HasWidget(dialog)) << "still on its way out";
                mManager->RemoveWidget(dialog);
                EXPECT_FALSE(mManager->HasWidget(dialog->mYesButton));
            }
            // Forty further updates must leave exactly one queued entry, in the finished run and
            // the cut one alike.
            Updates(40);
            EXPECT_EQ(1u, mApp->mSafeDeleteList.size());
            EXPECT_EQ(0, mDeletions) << "deleted through the queue, not at once";
            mApp->ProcessSafeDeleteList();
            // Further updates and a second processing must keep the total at one, so nothing
            // queues the dialog again.
            Updates(5);
            mApp->ProcessSafeDeleteList();
            EXPECT_EQ(1, mDeletions);
            EXPECT_EQ(0, mApp->GetDialogCount());
            Heard heard;
            heard.calls = listener.mCalls;
            heard.deleted = watch.Deleted();
            heard.result = watch.Deleted() ? watch.ResultAtDeletion() : -1;
            return heard;
        };
        // The finished run is the reference that the cut run must match in listener calls and
        // result.
        const Heard finished = run(-1);
        ASSERT_TRUE(finished.deleted);
        const Heard cut = run(3);
        EXPECT_TRUE(cut.deleted);
        EXPECT_EQ(finished.calls, cut.calls);
        EXPECT_EQ(finished.result, cut.result);
    }
}

TEST_F(SimpleDialogTest, ASecondExitCallDoesNotUnregisterTheIdsNewOwner) {
    SimpleDialog* old = Open(new SimpleDialog(5, false, "", "", "", Dialog::BUTTONS_NONE), 100, 50, 300, 200);
    // ScrollOff frees id 5 at once, and a new dialog then takes it.
    old->ScrollOff();
    Dialog* newer = mApp->DoDialog(5, false, "New", "", "", Dialog::BUTTONS_NONE);
    // A second exit call on the old dialog must leave id 5 with its new owner, both now and after
    // the old one is deleted.
    old->ZoomOff();
    EXPECT_EQ(newer, mApp->GetDialog(5));
    Updates(20);
    mApp->ProcessSafeDeleteList();
    EXPECT_EQ(newer, mApp->GetDialog(5));
}

TEST_F(SimpleDialogTest, NoSkinIsAClearFatalError) {
    DialogSkin::StaticDestroy();
    // A death test: the construction runs in a child process that must exit with the application's
    // fatal code and print the message.
    EXPECT_EXIT(SimpleDialog(5, false, "", "", "", 0), ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode),
                "A simple dialog was built before a dialog skin was installed");
}

TEST_F(SimpleDialogTest, SceneOpenAndMidZoom) {
    // A dialog 300 x 200 at (100, 50): the framed back, white header, yellow body, two sheet
    // buttons; then the same dialog zoomed in to 7/15 about its centre.
    SimpleDialog* dialog =
        Open(new SimpleDialog(5, true, "Title", "Body", "", Dialog::BUTTONS_OK_CANCEL), 100, 50, 300, 200);
    DrawAll();
    // The whole screen is compared with a golden image, then single pixels are checked.
    test::MatchesGolden(mScreen, "simple-dialog-open");
    // Frame colour at both corners of the 300 x 200 rect, the back colour at its centre, and black
    // just outside the left edge.
    EXPECT_TRUE(Near(100, 50, "250,130,0"));
    EXPECT_TRUE(Near(399, 249, "250,130,0"));
    EXPECT_TRUE(Near(250, 150, "40,40,90"));
    EXPECT_TRUE(Near(99, 50, "0,0,0"));
    // Header baseline 10 + 10: its first block covers x 230..235, y 60..69 on the screen.
    EXPECT_TRUE(Near(230 + 2, 60 + 5, "255,255,255"));
    // Body baseline 44 + 10 = 54 in the dialog: rows 94..103 on the screen, yellow.
    EXPECT_TRUE(Near(250 - 16 + 2, 50 + 44 + 5, "255,255,0"));
    // Buttons at y 50 + 200 - 24 - 30 = 196 in the sheet's normal cell.
    EXPECT_TRUE(Near(130, 200, "0,0,200"));

    // Seven updates into the zoom: scale 7/15.
    dialog->ZoomOn();
    Updates(7);
    DrawAll();
    test::MatchesGolden(mScreen, "simple-dialog-zoom");
    // Scale 7/15 of 300 x 200 about (250, 150): 140 x 93 from (180, 104).
    // The snapshot passes two image draws, each of which may lose a step per channel.
    auto near2 = [&](int x, int y, int r, int g, int b) {
        const std::uint32_t p = mScreen.GetBits()[y * 800 + x];
        const int got[] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
        const int want[] = {r, g, b};
        for (int i = 0; i < 3; ++i)
            if (std::abs(got[i] - want[i]) > 2)
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << At(x, y);
        return ::testing::AssertionSuccess();
    };
    // Left edge at 180: 178 is outside, 180 and 183 are in the frame, 186 is the back.
    EXPECT_TRUE(near2(178, 150, 0, 0, 0));
    EXPECT_TRUE(near2(180, 150, 250, 130, 0));
    EXPECT_TRUE(near2(183, 150, 250, 130, 0));
    EXPECT_TRUE(near2(186, 150, 40, 40, 90));
    EXPECT_TRUE(near2(250, 150, 40, 40, 90));
    // Top edge at 104: 101 is outside and 105 in the frame; 321 is past the right edge, 180 + 140
    // = 320.
    EXPECT_TRUE(near2(250, 101, 0, 0, 0));
    EXPECT_TRUE(near2(250, 105, 250, 130, 0));
    EXPECT_TRUE(near2(321, 150, 0, 0, 0));
    EXPECT_TRUE(Near(130, 200, "0,0,0")) << "the buttons are hidden; only the snapshot draws";
}

} // namespace
} // namespace Tolo
