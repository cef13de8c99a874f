#include "ui/dialogs/ListDialog.h"

#include <memory>
#include <string>
#include <vector>

#include "DialogHarness.h"
#include "graphics/Graphics.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"

using namespace Tolo;

namespace {

const Color kFrameColor(10, 200, 200);

struct Rect {
    int x, y, w, h;
};

std::string Show(const Widget* widget) {
    return std::to_string(widget->mX) + "," + std::to_string(widget->mY) + " " + std::to_string(widget->mWidth) + "x" +
           std::to_string(widget->mHeight);
}

std::string Show(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

class RecordingListener : public DialogListener {
public:
    void DialogButtonDepress(int dialogId, int buttonId) override {
        mCalls.push_back(std::to_string(dialogId) + ":" + std::to_string(buttonId));
    }
    std::vector<std::string> mCalls;
};

class ListDialogTest : public test::DialogHarness {
protected:
    void TearDown() override {
        // They hold the skin, which must go while the application still exists.
        mDialogs.clear();
        DialogHarness::TearDown();
    }

    // Deleted by the fixture unless handed to the application.
    ListDialog* Make() {
        mDialogs.emplace_back(new ListDialog(5, true, "Pick", "", "", Dialog::BUTTONS_OK_CANCEL));
        return mDialogs.back().get();
    }
    // Registered with the application, which deletes it.
    ListDialog* Open(int lines) {
        ListDialog* dialog = new ListDialog(5, true, "Pick", "", "", Dialog::BUTTONS_OK_CANCEL);
        dialog->Resize(100, 50, 400, 300);
        AddLines(dialog, 0, lines);
        dialog->CheckShowScrollbar();
        dialog->mDialogListener = &mRecorder;
        mApp->AddDialog(5, dialog);
        return dialog;
    }
    static void AddLines(ListDialog* dialog, int from, int to) {
        for (int i = from; i < to; ++i)
            dialog->mListWidget->AddLine("L" + std::string(i < 10 ? "0" : "") + std::to_string(i), false);
    }

    std::vector<std::unique_ptr<ListDialog>> mDialogs;
    RecordingListener mRecorder;
};

// The test skin: content insets 24, 10, 24, 24; header font 14 high; header spacing 20;
// 16-pixel scroll bar; 14-pixel lines with a 4-pixel border. A 400-wide dialog has a content
// area 352 wide from x 24; the list starts at y 10 + 14 + 20 = 44 and keeps 100 below it.
TEST_F(ListDialogTest, LayoutShowsTheScrollBarOnlyWhenTheLinesDoNotFit) {
    struct Case {
        const char* name;
        int linesBefore;
        int heightBefore;
        int linesAfter;
        int heightAfter;
        Insets insets;
        Rect list;
        bool barShown;
        Rect bar;
    };
    // Height 300 leaves 156 for the list: (156 - 8) / 14 = 10.6 lines.
    const Case cases[] = {
        {"fewer lines than fit", 3, 300, 3, 300, Insets(), {24, 44, 352, 156}, false, {}},
        {"lines added past the page", 3, 300, 12, 300, Insets(), {24, 44, 336, 156}, true, {360, 44, 16, 156}},
        // 56 high: 3.4 lines. The first pass shows the bar, the second makes room for it.
        {"shrunk below its lines", 5, 300, 5, 200, Insets(), {24, 44, 336, 56}, true, {360, 44, 16, 56}},
        // 256 high: 17.7 lines. The first pass hides the bar, the second widens the list.
        {"grown to hold them all", 12, 300, 12, 400, Insets(), {24, 44, 352, 256}, false, {}},
        // Left and top move by 3 and 4, right and bottom by -5 and -6.
        {"list insets", 12, 300, 12, 300, Insets(3, 4, -5, -6), {27, 48, 328, 146}, true, {355, 48, 16, 146}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListDialog* dialog = Make();
        dialog->mListInsets = c.insets;
        AddLines(dialog, 0, c.linesBefore);
        dialog->Resize(100, 50, 400, c.heightBefore);
        AddLines(dialog, c.linesBefore, c.linesAfter);
        if (c.heightAfter == c.heightBefore)
            dialog->CheckShowScrollbar();
        else
            dialog->Resize(100, 50, 400, c.heightAfter);

        EXPECT_EQ(Show(dialog->mListWidget), Show(c.list));
        EXPECT_EQ(dialog->mScrollbar->mVisible, c.barShown);
        if (c.barShown) {
            EXPECT_EQ(Show(dialog->mScrollbar), Show(c.bar));
        }
    }
}

TEST_F(ListDialogTest, WithoutAHeaderFontTheHeaderTakesNoRoom) {
    mSkin->mHeaderFont.Set(nullptr, false);
    ListDialog* dialog = Make();
    ASSERT_EQ(dialog->mHeaderFont, nullptr);
    dialog->Resize(100, 50, 400, 300);
    // top = 10 + 0 + 20; 300 - 100 - 30 left for the list.
    EXPECT_EQ(Show(dialog->mListWidget), "24,30 352x170");
}

TEST_F(ListDialogTest, SelectingByTextIgnoresCaseAndScrollsTheLineToTheMiddle) {
    ListDialog* dialog = Make();
    EXPECT_EQ(dialog->GetSelItem(), "");
    AddLines(dialog, 0, 30);
    // 292 high leaves a 148-pixel list: (148 - 8) / 14 = exactly 10 lines a page.
    dialog->Resize(100, 50, 400, 292);
    ASSERT_EQ(dialog->mListWidget->mPageSize, 10.0);

    // The list's own comparison is case-sensitive; the lookup is not.
    EXPECT_TRUE(dialog->SetSelect("l20"));
    EXPECT_EQ(dialog->mListWidget->mSelectIdx, 20);
    EXPECT_EQ(dialog->GetSelItem(), "L20");
    EXPECT_EQ(dialog->mScrollbar->mValue, 15.0);
    EXPECT_EQ(dialog->mListWidget->mPosition, 15.0);

    EXPECT_FALSE(dialog->SetSelect("L99"));
    EXPECT_EQ(dialog->mListWidget->mSelectIdx, 20);

    dialog->SetPosition(7.0);
    EXPECT_EQ(dialog->mScrollbar->mValue, 7.0);
    // Past the end the scroll bar keeps to its range: 30 lines less a page.
    dialog->SetPosition(50.0);
    EXPECT_EQ(dialog->mScrollbar->mValue, 20.0);
}

TEST_F(ListDialogTest, AClickSelectsAndADoubleClickIsOk) {
    struct Case {
        int clicks;
        std::vector<std::string> reported;
    };
    const Case cases[] = {{1, {}}, {2, {"5:1000"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        mRecorder.mCalls.clear();
        ListDialog* dialog = Open(3);
        // The list's top-left corner is at (124, 94) on screen; line 1 spans y 112 to 125.
        mManager->MouseMove(200, 119);
        mManager->MouseDown(200, 119, c.clicks);
        mManager->MouseUp(200, 119, c.clicks);
        EXPECT_EQ(dialog->GetSelItem(), "L01");
        EXPECT_EQ(mRecorder.mCalls, c.reported);
        mApp->KillDialog(5);
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(ListDialogTest, TheSkinsInnerWindowFramesTheListAndItsScrollBar) {
    mSkin->mInnerWindowImage.Set(test::SolidImage(30, 30, kFrameColor), true);
    mSkin->mInnerWindowInsets = Insets(-2, -3, 4, 5);
    ListDialog* dialog = Open(12);
    EXPECT_FALSE(dialog->mListWidget->mDrawOutline);
    DrawAll();
    // List at (124, 94) 336 x 156 with the bar up to x 476; the frame spans
    // x 122 .. 479 and y 91 .. 254.
    for (auto inside : {std::make_pair(122, 91), std::make_pair(479, 254), std::make_pair(470, 150)})
        EXPECT_TRUE(Near(inside.first, inside.second, "10,200,200"));
    for (auto outside :
         {std::make_pair(121, 150), std::make_pair(300, 90), std::make_pair(480, 150), std::make_pair(300, 255)})
        EXPECT_NE(At(outside.first, outside.second), "10,200,200") << outside.first << "," << outside.second;
}

TEST_F(ListDialogTest, WithoutAnInnerWindowTheListDrawsItsOwnOutline) {
    ListDialog* dialog = Open(12);
    EXPECT_TRUE(dialog->mListWidget->mDrawOutline);
    // Nothing draws over the list: its selection fill shows where the frame would lie.
    dialog->mListWidget->SetSelect(0);
    DrawAll();
    EXPECT_EQ(At(200, 100), "0,0,255");
}

} // namespace
