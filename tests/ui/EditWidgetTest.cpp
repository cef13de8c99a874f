// The edit field driven through the real application and widget manager on the scripted
// platform, drawing into a memory screen. Keys arrive as the platform sends them: letters
// 'A' to 'Y' as characters only, other keys as a key code and then, when there is one, a
// character. The block font advances 8 pixels per character, so positions are hand-made:
// a click at x (relative to the field) lands after character k of the visible text when
// 8k + 9 <= x.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestFonts.h"
#include "UiTestSupport.h"
#include "app/platform/KeyCodes.h"
#include "app/platform/WinEvent.h"
#include "graphics/MemoryImage.h"
#include "ui/controls/EditWidget.h"

namespace Tolo {
namespace test {
namespace {

// The field is 200 by 24 at (100, 100). Click helpers aim at y + 12, the middle of its height.
constexpr int kFieldX = 100;
constexpr int kFieldY = 100;
constexpr int kFieldWidth = 200;
constexpr int kFieldHeight = 24;
// Pixel masks off alpha, so these colours carry no alpha byte.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Measures the listed characters 0 wide, the others as the block font does.
class GappedFont : public BlockFont {
public:
    // Characters listed in mZeroWide measure 0 wide. Every other character measures kAdvance, the
    // 8-pixel block advance.
    explicit GappedFont(const std::string& zeroWide) : mZeroWide(zeroWide.begin(), zeroWide.end()) {}
    int StringWidth(const std::string& text) override {
        int width = 0;
        for (char c : text)
            width += mZeroWide.count(c) != 0 ? 0 : kAdvance;
        return width;
    }
    int CharWidth(char c) override { return StringWidth(std::string(1, c)); }
    // Duplicate returns a GappedFont, so the copy the field keeps goes on measuring the same gaps.
    Font* Duplicate() override { return new GappedFont(*this); }
    std::set<char> mZeroWide;
};

class RecordingEditListener : public EditListener {
public:
    void EditWidgetText(int id, const std::string& text) override {
        mCalls.push_back("Text(" + std::to_string(id) + "," + text + ")");
    }
    // Every key code offered is logged and allowed, so the tests can see which keys the field
    // passed on.
    bool AllowKey(int, KeyCode key) override {
        mCalls.push_back("AllowKey(" + std::to_string(key) + ")");
        return true;
    }
    // A character is refused exactly when it appears in mRefusedChars.
    bool AllowChar(int, char c) override { return mRefusedChars.find(c) == std::string::npos; }
    // A whole candidate text is refused when it contains mRefusedText. Tests set this to make a
    // chosen result fail.
    bool AllowText(int, const std::string& text) override { return text.find(mRefusedText) == std::string::npos; }

    std::vector<std::string> mCalls;
    std::string mRefusedChars;
    std::string mRefusedText = "\x01";
};

class EditWidgetTest : public ::testing::Test {
protected:
    // The manager belongs to the application. The memory screen is where DrawScreen paints, so
    // Pixel can read the result. The BlockFont is local and dies at the end of SetUp, so the field
    // is relied on to work from its own copy.
    void SetUp() override {
        mApp = std::make_unique<ScriptedApp>();
        mManager = mApp->mWidgetManager;
        mManager->mHasFocus = true;
        mScreen.Create(800, 600);
        mManager->mScreenImage = &mScreen;
        mManager->Resize(TRect<int>(0, 0, 800, 600), TRect<int>(0, 0, 800, 600));
        mEdit = std::make_unique<EditWidget>(7, &mListener);
        mEdit->Resize(kFieldX, kFieldY, kFieldWidth, kFieldHeight);
        BlockFont font;
        mEdit->SetFont(&font);
        mManager->AddWidget(mEdit.get());
        mManager->SetFocus(mEdit.get());
    }

    // Widgets are removed before the field and the app go away. The screen pointer is cleared
    // first because mScreen is destroyed before mApp, which owns the manager.
    void TearDown() override {
        mManager->RemoveAllWidgets(false, true);
        mManager->mScreenImage = nullptr;
        mEdit.reset();
        mApp.reset();
    }

    // Deferred messages are flushed after every event, so each helper's effects are visible as
    // soon as it returns.
    void Dispatch(WinEventType type, int param, int x = 0, int y = 0) {
        mApp->HandleWinEvent(type, param, x, y, nullptr);
        mApp->ProcessDeferredMessages(false);
    }
    void Hold(KeyCode key) { Dispatch(WINEVENT_KEYDOWN, key); }
    void Release(KeyCode key) { Dispatch(WINEVENT_KEYUP, key); }
    // A key without a character.
    void Press(KeyCode key) {
        Hold(key);
        Release(key);
    }
    // The cast through unsigned char makes a high character such as 200 arrive as a positive
    // parameter rather than a negative one.
    void Char(char c) { Dispatch(WINEVENT_CHAR, static_cast<unsigned char>(c)); }
    // Typed text as the platform delivers it.
    void Type(const std::string& text) {
        for (char c : text) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            const int code = letter ? (c & ~0x20) : 0;
            if (code != 0)
                Dispatch(WINEVENT_KEYDOWN, code);
            Char(c);
            if (code != 0)
                Dispatch(WINEVENT_KEYUP, code);
        }
    }
    // Control+letter as the platform delivers it: the key code, then the control character.
    void Control(char letter) {
        Hold(KEYCODE_CONTROL);
        Dispatch(WINEVENT_KEYDOWN, letter);
        Char(static_cast<char>(letter - 64));
        Dispatch(WINEVENT_KEYUP, letter);
        Release(KEYCODE_CONTROL);
    }
    // The double-click event takes the place of the press. No LBUTTONDOWN is sent.
    void DoubleClickAt(int x) {
        Dispatch(WINEVENT_MOUSEMOVE, 0, kFieldX + x, kFieldY + 12);
        Dispatch(WINEVENT_LBUTTONDBLCLK, 0, kFieldX + x, kFieldY + 12);
        Dispatch(WINEVENT_LBUTTONUP, 0, kFieldX + x, kFieldY + 12);
    }
    void ClickAt(int x) {
        Dispatch(WINEVENT_MOUSEMOVE, 0, kFieldX + x, kFieldY + 12);
        Dispatch(WINEVENT_LBUTTONDOWN, 0, kFieldX + x, kFieldY + 12);
        Dispatch(WINEVENT_LBUTTONUP, 0, kFieldX + x, kFieldY + 12);
    }

    // SetText comes first because it changes the caret and the anchor itself. An anchor of -1
    // means no selection.
    void Place(const std::string& text, int caret, int anchor) {
        mEdit->SetText(text, true);
        mEdit->mCaretPos = caret;
        mEdit->mHiliteAnchor = anchor;
    }
    // The format is "text caret anchor". For example, "abcdef 2 -1" is caret 2 with nothing
    // selected.
    std::string State() const {
        return mEdit->mText + " " + std::to_string(mEdit->mCaretPos) + " " + std::to_string(mEdit->mHiliteAnchor);
    }
    // Coordinates are relative to the field. The screen is 800 pixels wide.
    std::uint32_t Pixel(int x, int y) { return mScreen.GetBits()[(kFieldY + y) * 800 + kFieldX + x] & 0xFFFFFF; }
    // The tests read DrawScreen's return value as whether anything was redrawn.
    bool Frame() {
        mManager->UpdateFrame();
        return mManager->DrawScreen();
    }

    std::unique_ptr<ScriptedApp> mApp;
    WidgetManager* mManager = nullptr;
    MemoryImage mScreen;
    RecordingEditListener mListener;
    std::unique_ptr<EditWidget> mEdit;
};

// A row with KEYCODE_UNKNOWN sends mChar as a bare character. Any other row sends the key without
// a character.
struct KeyRow {
    const char* mName;
    KeyCode mKey;
    char mChar;
    // "abcdef" with the caret at 3 and no selection / with the caret at 2 and the anchor at 4,
    // each with Shift up and held.
    const char* mNone;
    const char* mNoneShift;
    const char* mSel;
    const char* mSelShift;
};

// Example Left with selection and Shift: caret 2 and anchor 4 become caret 1, anchor 4. Without
// Shift a selection collapses to its edge in the key's direction: Left leaves 2 and Right gives 4.
// Without a selection, Shift sets the anchor at the old caret, 3.
TEST_F(EditWidgetTest, KeyTableWithAndWithoutSelectionAndShift) {
    const KeyRow rows[] = {
        {"Left", KEYCODE_LEFT, 0, "abcdef 2 -1", "abcdef 2 3", "abcdef 2 -1", "abcdef 1 4"},
        {"Right", KEYCODE_RIGHT, 0, "abcdef 4 -1", "abcdef 4 3", "abcdef 4 -1", "abcdef 3 4"},
        {"Home", KEYCODE_HOME, 0, "abcdef 0 -1", "abcdef 0 3", "abcdef 0 -1", "abcdef 0 4"},
        {"End", KEYCODE_END, 0, "abcdef 6 -1", "abcdef 6 3", "abcdef 6 -1", "abcdef 6 4"},
        {"Backspace", KEYCODE_BACK, 0, "abdef 2 -1", "abdef 2 -1", "abef 2 -1", "abef 2 -1"},
        {"Delete", KEYCODE_DELETE, 0, "abcef 3 -1", "abcef 3 -1", "abef 2 -1", "abef 2 -1"},
        {"Return", KEYCODE_RETURN, 0, "abcdef 3 -1", "abcdef 3 -1", "abcdef 2 -1", "abcdef 2 4"},
        {"x", KEYCODE_UNKNOWN, 'x', "abcxdef 4 -1", "abcxdef 4 -1", "abxef 3 -1", "abxef 3 -1"},
        {"copy", KEYCODE_UNKNOWN, 3, "abcdef 3 -1", "abcdef 3 -1", "abcdef 2 4", "abcdef 2 4"},
        {"refused", KEYCODE_UNKNOWN, 31, "abcdef 3 -1", "abcdef 3 -1", "abcdef 2 4", "abcdef 2 4"},
    };
    for (const KeyRow& row : rows) {
        // Variant 0 is plain, 1 adds Shift, 2 adds a selection, and 3 has both.
        for (int variant = 0; variant < 4; ++variant) {
            const bool selection = variant >= 2;
            const bool shift = variant % 2 == 1;
            Place("abcdef", selection ? 2 : 3, selection ? 4 : -1);
            if (shift)
                Hold(KEYCODE_SHIFT);
            if (row.mKey != KEYCODE_UNKNOWN)
                Press(row.mKey);
            else
                Char(row.mChar);
            if (shift)
                Release(KEYCODE_SHIFT);
            const char* expected[] = {row.mNone, row.mNoneShift, row.mSel, row.mSelShift};
            EXPECT_EQ(expected[variant], State())
                << row.mName << (selection ? " sel" : " none") << (shift ? " shift" : "");
        }
    }
}

// "ab" sends key codes 'A' and 'B', which are skipped like 'Y'. Only Return (13) and 'Z' (90)
// reach AllowKey, once the Shift (16) and Control (17) codes are filtered out.
TEST_F(EditWidgetTest, ReturnReportsTheTextAndLettersReachOnlyAsCharacters) {
    Type("ab");
    Press(KEYCODE_RETURN);
    Dispatch(WINEVENT_KEYDOWN, 89); // 'Y': a character follows, the key itself is skipped
    Dispatch(WINEVENT_KEYDOWN, 90); // 'Z' is not skipped
    EXPECT_EQ((std::vector<std::string>{"AllowKey(13)", "AllowKey(90)"}), [&] {
        std::vector<std::string> calls;
        for (const std::string& call : mListener.mCalls)
            if (call.rfind("AllowKey(", 0) == 0 && call != "AllowKey(16)" && call != "AllowKey(17)")
                calls.push_back(call);
        return calls;
    }());
    EXPECT_NE(std::find(mListener.mCalls.begin(), mListener.mCalls.end(), "Text(7,ab)"), mListener.mCalls.end());
    EXPECT_EQ("ab 2 -1", State());
}

// The first frame draws what Place changed, so the second frame has only the modifier keys to
// react to.
TEST_F(EditWidgetTest, ShiftOrControlAloneChangesAndRedrawsNothing) {
    Place("abc", 1, 2);
    Frame();
    Hold(KEYCODE_SHIFT);
    Hold(KEYCODE_CONTROL);
    EXPECT_FALSE(Frame());
    EXPECT_EQ("abc 1 2", State());
}

// The field is rebuilt on each pass so that each route starts from a fresh undo state. Undo swaps
// the text with the stored one: "ac" goes to "" and back to "ac".
TEST_F(EditWidgetTest, TypingRunsBackspacesAndUndoAlongBothControlRoutes) {
    // Control+Z as the character 26, and the left Command key turning 'z' into 26.
    for (bool command : {false, true}) {
        SCOPED_TRACE(command ? "command" : "control");
        mManager->RemoveAllWidgets();
        mEdit = std::make_unique<EditWidget>(7, &mListener);
        mEdit->Resize(kFieldX, kFieldY, kFieldWidth, kFieldHeight);
        BlockFont font;
        mEdit->SetFont(&font);
        mManager->AddWidget(mEdit.get());
        mManager->SetFocus(mEdit.get());
        auto undo = [&] {
            if (!command) {
                Control('Z');
                return;
            }
            Hold(KEYCODE_LWIN);
            Dispatch(WINEVENT_KEYDOWN, 'Z');
            Char('z');
            Dispatch(WINEVENT_KEYUP, 'Z');
            Release(KEYCODE_LWIN);
        };
        Type("ab");
        Press(KEYCODE_BACK);
        Type("c");
        std::vector<std::string> texts{mEdit->mText};
        undo();
        texts.push_back(mEdit->mText);
        undo();
        texts.push_back(mEdit->mText);
        EXPECT_EQ((std::vector<std::string>{"ac", "", "ac"}), texts);
    }
}

// SetText selects everything, caret 3 and anchor 0, so the typed "x" replaces it all.
TEST_F(EditWidgetTest, SetTextSelectsAllAndLeavesTheUndoStateAlone) {
    mEdit->SetText("abc", true);
    EXPECT_EQ("abc 3 0", State());
    Type("x");
    EXPECT_EQ("x 1 -1", State());
    Control('Z');
    EXPECT_EQ("abc", mEdit->mText);

    Place("hello", 5, 0);
    Control('Z');
    // The previous undo swapped "x" aside, and Place's SetText did not overwrite that.
    EXPECT_EQ("x", mEdit->mText); // what the last undo put aside, not the set text
}

TEST_F(EditWidgetTest, UndoRightAfterSetTextShowsTheEmptyTextAndASecondBringsItBack) {
    mEdit->SetText("abc", true);
    Control('Z');
    EXPECT_EQ("", mEdit->mText);
    Control('Z');
    EXPECT_EQ("abc", mEdit->mText);
}

// "abc" contains the refused text, so the field stays at "ab". Undo still reaches the empty text
// from before the typing.
TEST_F(EditWidgetTest, ARefusedTextReturnsToTheStartButKeepsTheUndoState) {
    Type("ab");
    mListener.mRefusedText = "abc";
    Type("c");
    EXPECT_EQ("ab 2 -1", State());
    Control('Z');
    EXPECT_EQ("", mEdit->mText);
}

// Caret 1 with anchor 3 selects "bc". Copying leaves the field unchanged, and cutting collapses to
// caret 1.
TEST_F(EditWidgetTest, CopyCutAndPaste) {
    Place("abcdef", 1, 3);
    Control('C');
    EXPECT_EQ("bc", mApp->GetClipboard());
    EXPECT_EQ("abcdef 1 3", State());
    Control('X');
    EXPECT_EQ("bc", mApp->GetClipboard());
    EXPECT_EQ("adef 1 -1", State());

    // Pasting stops at the line break, so only "ab" arrives.
    mApp->CopyToClipboard("ab\r\ncd");
    Place("", 0, -1);
    Control('V');
    EXPECT_EQ("ab 2 -1", State());

    Place("xyz", 1, 2); // the pasted text replaces the selection
    Control('V');
    EXPECT_EQ("xabz 3 -1", State());
}

// '#' measures 0 wide and '!' is refused. Both are skipped, "c" still follows, and the newline
// ends the paste: "abc".
TEST_F(EditWidgetTest, PasteSkipsZeroWideAndRefusedCharactersWithoutStopping) {
    GappedFont font("#");
    mEdit->SetFont(&font);
    mListener.mRefusedChars = "!";
    mApp->CopyToClipboard("a#b!c\nd");
    Place("", 0, -1);
    Control('V');
    EXPECT_EQ("abc 3 -1", State());
}

// x = 4 is below 9, so the click lands at caret 0. The double click then selects just the
// character after it, giving caret 1 and anchor 0.
TEST_F(EditWidgetTest, AMaskedFieldCopiesTheMaskAndSelectsOneCharacterOnADoubleClick) {
    mEdit->mPasswordChar = '*';
    Type("ab");
    Hold(KEYCODE_SHIFT);
    Press(KEYCODE_HOME);
    Release(KEYCODE_SHIFT);
    Control('C');
    EXPECT_EQ("**", mApp->GetClipboard());
    DoubleClickAt(4);
    EXPECT_EQ("ab 1 0", State());
}

// Any refusal leaves text, caret and selection exactly as placed. The one accepted case replaces
// the selected "ab" with character 200 and puts the caret at 1.
TEST_F(EditWidgetTest, RefusedCharactersChangeNothingAndKeepTheSelection) {
    struct Case {
        const char* mName;
        char mChar;
        bool mAllowHigh;
        const char* mExpected;
    } cases[] = {
        {"below 32", 31, true, "abc 0 2"},
        {"high, allowed", static_cast<char>(200), true,
         "\xC8"
         "c 1 -1"},
        {"high, refused", static_cast<char>(200), false, "abc 0 2"},
        {"zero wide", '#', true, "abc 0 2"},
        {"listener", '!', true, "abc 0 2"},
    };
    GappedFont font("#");
    mEdit->SetFont(&font);
    mListener.mRefusedChars = "!";
    for (const Case& c : cases) {
        mApp->mAllowHighChars = c.mAllowHigh;
        Place("abc", 0, 2);
        Char(c.mChar);
        EXPECT_EQ(c.mExpected, State()) << c.mName;
    }
}

// Inserting at 0 into a full five-character text keeps "x" and drops the last character, "e".
TEST_F(EditWidgetTest, LimitsCutFromTheEndWhereverTheCaretIs) {
    mEdit->mMaxChars = 5;
    Place("abcde", 0, -1);
    Type("x");
    EXPECT_EQ("xabcd 1 -1", State());

    mEdit->mMaxChars = -1;
    // At the end of the text nothing is dropped instead: the new 'f' is simply refused.
    mEdit->mMaxPixels = 40; // five block characters
    Place("abcde", 5, -1);
    Type("f");
    EXPECT_EQ("abcde 5 -1", State());

    // A width check replaces the test in the field's own font.
    BlockFont checkFont;
    mEdit->mMaxPixels = 8;
    // Twelve block characters measure 96, within 100. Thirteen measure 104, too wide. Inserting at
    // 6 gives "abcdefxghijkl", and cutting the end gives "abcdefxghijk" with caret 7.
    mEdit->AddWidthCheckFont(&checkFont, 100); // twelve characters
    Place("abcdefghijkl", 12, -1);
    Type("m");
    EXPECT_EQ("abcdefghijkl 12 -1", State());
    mEdit->mCaretPos = 6;
    Type("x");
    EXPECT_EQ("abcdefxghijk 7 -1", State());

    // Masked: the real text is measured, not the mask.
    GappedFont starless("*");
    mEdit->ClearWidthCheckFonts();
    // The stars measure 0, so measuring the mask would allow any length. The real 'a' and 'b' fill
    // the 16 pixels, and 'c' is cut.
    mEdit->AddWidthCheckFont(&starless, 16);
    mEdit->mPasswordChar = '*';
    Place("", 0, -1);
    Type("abc");
    EXPECT_EQ("ab 2 -1", State());
}

// Control+Right from 0 and Control+Left from 11 both stop at 6, the start of "fghij".
TEST_F(EditWidgetTest, ControlArrowsAndDoubleClicksFindWords) {
    Place("abcde fghij", 0, -1);
    Hold(KEYCODE_CONTROL);
    Press(KEYCODE_RIGHT);
    EXPECT_EQ(6, mEdit->mCaretPos);
    mEdit->mCaretPos = 11;
    Press(KEYCODE_LEFT);
    EXPECT_EQ(6, mEdit->mCaretPos);
    Release(KEYCODE_CONTROL);

    DoubleClickAt(45); // the caret lands at 5, just before the space
    EXPECT_EQ("abcde fghij 11 0", State());
    DoubleClickAt(20); // at 2, inside the first word
    EXPECT_EQ("abcde fghij 5 0", State());
}

// With the first visible character at 3, x = 20 lands 2 characters in, which is caret 5. The click
// at x = 1 moves the caret to 0 and scrolls the view back to the start.
TEST_F(EditWidgetTest, ClicksAndDragsOnAScrolledField) {
    Place("abcdefghijklmnopqrstuvwxyz0123", 30, -1);
    mEdit->mFirstVisible = 3;
    ClickAt(20);
    EXPECT_EQ(5, mEdit->mCaretPos);
    EXPECT_EQ(3, mEdit->mFirstVisible);
    ClickAt(1);
    EXPECT_EQ(0, mEdit->mCaretPos);
    EXPECT_EQ(0, mEdit->mFirstVisible);

    // A drag from 1 to 4 selects; a press without drag drops the selection at the release.
    Dispatch(WINEVENT_MOUSEMOVE, 0, kFieldX + 10, kFieldY + 12);
    Dispatch(WINEVENT_LBUTTONDOWN, 0, kFieldX + 10, kFieldY + 12);
    Dispatch(WINEVENT_MOUSEMOVE, 0, kFieldX + 34, kFieldY + 12);
    Dispatch(WINEVENT_LBUTTONUP, 0, kFieldX + 34, kFieldY + 12);
    EXPECT_EQ(4, mEdit->mCaretPos);
    EXPECT_EQ(1, mEdit->mHiliteAnchor);
}

// Typing moves the first visible character one at a time, to 30 - 23 = 7. The jump to End instead
// moves it in steps of ten from 0, to 10, the first multiple that leaves at most 23 characters.
TEST_F(EditWidgetTest, TheCaretStaysInViewByOneAndByTen) {
    // 192 pixels of room: the caret may stand at most 23 characters after the first shown.
    Type("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(7, mEdit->mFirstVisible);
    Press(KEYCODE_HOME);
    EXPECT_EQ(0, mEdit->mFirstVisible);
    Press(KEYCODE_END);
    EXPECT_EQ(10, mEdit->mFirstVisible);
}

// The caret is shown at update 40, hidden at 41 and 81, and shown again at 82.
TEST_F(EditWidgetTest, TheCaretBlinksEvery41UpdatesAndMovingItShowsItAtOnce) {
    std::string phases;
    for (int update = 1; update <= 83; ++update) {
        mManager->UpdateFrame();
        if (update == 40 || update == 41 || update == 81 || update == 82)
            phases += mEdit->mCaretShown ? '1' : '0';
    }
    EXPECT_EQ("1001", phases);
    // Another 41 updates land in a hidden phase. The typing that follows must show the caret at
    // once and restart the count.
    for (int update = 0; update < 41; ++update)
        mManager->UpdateFrame();
    ASSERT_FALSE(mEdit->mCaretShown);
    Type("a");
    EXPECT_TRUE(mEdit->mCaretShown);
    EXPECT_EQ(0, mEdit->mBlinkCount);
}

TEST_F(EditWidgetTest, PixelsOfTextCaretSelectionAndOutline) {
    // Text rows 5 to 14 (baseline 15); the caret and selection fill rows 5 to 18.
    Type("ab");
    Frame();
    EXPECT_EQ(kBlack, Pixel(0, 0));    // outline
    EXPECT_EQ(kBlack, Pixel(199, 23)); // outline
    EXPECT_EQ(kWhite, Pixel(2, 12));   // background
    EXPECT_EQ(kBlack, Pixel(4, 5));    // 'a'
    EXPECT_EQ(kWhite, Pixel(10, 5));   // the gap after 'a'
    EXPECT_EQ(kBlack, Pixel(20, 5));   // caret bar at 20..21
    EXPECT_EQ(kBlack, Pixel(21, 18));
    EXPECT_EQ(kWhite, Pixel(22, 10));
    EXPECT_EQ(kWhite, Pixel(21, 19));

    Type("cd");
    mEdit->mCaretPos = 1;
    mEdit->mHiliteAnchor = 3;
    mEdit->MarkDirty();
    Frame();
    EXPECT_EQ(kWhite, Pixel(12, 5));  // 'b' inside the selection
    EXPECT_EQ(kBlack, Pixel(18, 12)); // selection fill between 'b' and 'c'
    EXPECT_EQ(kWhite, Pixel(25, 14)); // 'c'
    EXPECT_EQ(kBlack, Pixel(27, 18)); // last selected column
    EXPECT_EQ(kBlack, Pixel(28, 5));  // 'd' outside, in text colour
    EXPECT_EQ(kWhite, Pixel(34, 17)); // background below 'd'

    // Without the focus the selection shows as plain text.
    mManager->SetFocus(nullptr);
    Frame();
    EXPECT_EQ(kBlack, Pixel(12, 5));
    EXPECT_EQ(kWhite, Pixel(18, 12));
}

// After 41 updates the caret is in its hidden phase, so the bar's columns 20 and 21 stay
// background white.
TEST_F(EditWidgetTest, TheHiddenCaretPhaseDrawsNoBar) {
    Type("ab");
    for (int update = 0; update < 41; ++update)
        mManager->UpdateFrame();
    ASSERT_FALSE(mEdit->mCaretShown);
    Frame();
    EXPECT_EQ(kWhite, Pixel(20, 5));
    EXPECT_EQ(kWhite, Pixel(21, 18));
}

// The probe overlaps the field's top-left corner from behind. Only the run with alpha 128 should
// redraw it when the field changes.
TEST_F(EditWidgetTest, ATranslucentBackgroundRedrawsWhatLiesBehind) {
    EventLog log;
    ProbeWidget behind(&log, "behind", kFieldX - 10, kFieldY - 10, 50, 50);
    mManager->AddWidget(&behind);
    mManager->PutBehind(&behind, mEdit.get());
    for (bool translucent : {false, true}) {
        mEdit->SetColor(0, Color(255, 255, 255, translucent ? 128 : 255));
        Frame();
        log.clear();
        Type("a");
        Frame();
        EXPECT_EQ(translucent, std::find(log.begin(), log.end(), "behind:Draw") != log.end());
    }
    mManager->RemoveWidget(&behind);
}

// Over the field the app is asked for cursor 3. Off the field it is asked for 0.
TEST_F(EditWidgetTest, TheTextCursorShowsOverTheField) {
    Dispatch(WINEVENT_MOUSEMOVE, 0, kFieldX + 5, kFieldY + 5);
    EXPECT_EQ(3, mApp->GetCursor());
    Dispatch(WINEVENT_MOUSEMOVE, 0, 5, 5);
    EXPECT_EQ(0, mApp->GetCursor());
}

// Passing the field's own font back, both as its font and as its check font, must still leave one
// usable width check, with -1 as its max width.
TEST_F(EditWidgetTest, HandingBackItsOwnFontIsSafe) {
    mEdit->SetFont(mEdit->mFont, mEdit->mFont);
    Type("ab");
    EXPECT_EQ("ab 2 -1", State());
    ASSERT_EQ(1u, mEdit->mWidthChecks.size());
    EXPECT_EQ(-1, mEdit->mWidthChecks.front().mMaxWidth);
}

// With no listener, Return reports to no one, and both the typed and the pasted text are accepted.
TEST_F(EditWidgetTest, WithoutAListenerEverythingIsAllowed) {
    mEdit->mListener = nullptr;
    Type("ab");
    Press(KEYCODE_RETURN);
    mApp->CopyToClipboard("cd");
    Control('V');
    EXPECT_EQ("abcd 4 -1", State());
}

// A field without a font refuses typed, pasted and navigation input. SetText still stores its
// text. Drawing creates a default font, yet that font also refuses 'q'.
TEST_F(EditWidgetTest, WithoutAnyFontKeysAreRefusedAndDrawingMakesTheDefault) {
    EditWidget bare(8, &mListener);
    bare.Resize(10, 300, 100, 20);
    mManager->AddWidget(&bare);
    mManager->SetFocus(&bare);
    Type("ab");
    mApp->CopyToClipboard("cd");
    Control('V');
    Press(KEYCODE_END);
    EXPECT_EQ("", bare.mText);
    bare.SetText("xyz", false);
    EXPECT_EQ(0, bare.mFirstVisible);
    Frame();
    ASSERT_NE(nullptr, bare.mFont);
    Type("q"); // the default font measures nothing here either
    EXPECT_EQ("xyz", bare.mText);
    mManager->RemoveWidget(&bare);
}

// The limit is lowered only after everything is selected. The next key cuts the text to "abc" and
// keeps the anchor at its end, 3.
TEST_F(EditWidgetTest, PositionsStayInsideATextTheOwnerShortened) {
    // Lowering the limit after selecting everything must not leave the anchor past the end.
    mEdit->SetText("abcdef", true);
    mEdit->HiliteText();
    mEdit->mMaxChars = 3;
    Hold(KEYCODE_SHIFT);
    Press(KEYCODE_HOME);
    Release(KEYCODE_SHIFT);
    EXPECT_EQ("abc 0 3", State());
    Control('X');
    EXPECT_EQ("abc", mApp->GetClipboard());
    EXPECT_EQ(" 0 -1", State());

    // An owner replacing the text directly.
    Place("abcdefghijklmnopqrstuvwxyz0123456789", 36, 30);
    mEdit->FocusCursor(true);
    mEdit->mText = "ab";
    mEdit->MarkDirty();
    Frame();
    DoubleClickAt(100);
    Press(KEYCODE_DELETE);
    EXPECT_LE(mEdit->mCaretPos, 2);
    EXPECT_LE(mEdit->mFirstVisible, 2);
}

} // namespace
} // namespace test
} // namespace Tolo
