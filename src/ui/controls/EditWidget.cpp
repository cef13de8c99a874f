/*
 * Implements a single-line text edit. Keys and characters funnel into ProcessKey, which edits
 * mText around the caret (mCaretPos) and the selection anchor (mHiliteAnchor, -1 for none). It
 * then trims to the length and pixel limits, scrolls with FocusCursor and lets the listener veto
 * the result. One level of undo is kept as a snapshot that undo swaps in and out, and a run of
 * typing or deleting shares one snapshot through mLastEditPos. Mouse handlers map x to a character
 * with GetCharAt, and Draw paints the text twice: plainly, then clipped to the selection or caret
 * bar.
 */
#include "ui/controls/EditWidget.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/SysFont.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

// Draw reads these as background, frame, text, selection fill and selected text, in that order.
int gEditWidgetColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

namespace {
// Control characters that ProcessKey treats as copy, paste, cut and undo; they arrive through
// KeyChar or are built from letters held with KEYCODE_LWIN.
constexpr char kCopy = 3;
constexpr char kPaste = 22;
constexpr char kCut = 24;
constexpr char kUndo = 26;
// Pixel margin left and right of the text, also taken off the width when scrolling and clipping.
constexpr int kTextInset = 4;
} // namespace

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) {
    SetColors(gEditWidgetColors, 5);
}

EditWidget::~EditWidget() {
    delete mFont;
    ClearWidthCheckFonts();
}

void EditWidget::SetFont(Font* font, Font* widthCheckFont) {
    // Duplicated before the old copy goes: the caller may hand back our own font.
    Font* copy = font != nullptr ? font->Duplicate() : nullptr;
    Font* checkCopy = widthCheckFont != nullptr ? widthCheckFont->Duplicate() : nullptr;
    delete mFont;
    mFont = copy;
    ClearWidthCheckFonts();
    if (checkCopy != nullptr)
        mWidthChecks.push_back(WidthCheck{checkCopy, -1});
}

void EditWidget::AddWidthCheckFont(Font* font, int maxWidth) {
    if (font != nullptr)
        mWidthChecks.push_back(WidthCheck{font->Duplicate(), maxWidth});
}

void EditWidget::ClearWidthCheckFonts() {
    for (WidthCheck& check : mWidthChecks)
        delete check.mFont;
    mWidthChecks.clear();
}

void EditWidget::SetText(const std::string& text, bool leftPosToZero) {
    mText = text;
    mCaretPos = Length();
    // With the caret at the end and the anchor at 0, the whole new text is selected; empty text
    // leaves the anchor equal to the caret, which is no selection.
    mHiliteAnchor = 0;
    if (leftPosToZero)
        mFirstVisible = 0;
    else
        FocusCursor(true);
    MarkDirty();
}

void EditWidget::HiliteText() {
    mCaretPos = 0;
    mHiliteAnchor = Length();
    MarkDirty();
}

const std::string& EditWidget::GetDisplayString() {
    if (mPasswordChar == 0)
        return mText;
    // Every character shown is the same, so the cached string is rebuilt only when the length
    // changes.
    if (mDisplayText.size() != mText.size())
        mDisplayText.assign(mText.size(), mPasswordChar);
    return mDisplayText;
}

bool EditWidget::IsPartOfWord(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

// An anchor equal to the caret marks no characters, so it counts as no selection.
bool EditWidget::HasSelection() const { return mHiliteAnchor != -1 && mHiliteAnchor != mCaretPos; }

void EditWidget::KeepPositionsInText() {
    const int length = Length();
    // Clamps every position into 0..length, since edits, truncation and undo can leave them past
    // the end.
    mCaretPos = std::max(0, std::min(mCaretPos, length));
    if (mHiliteAnchor != -1)
        mHiliteAnchor = std::max(0, std::min(mHiliteAnchor, length));
    mFirstVisible = std::max(0, std::min(mFirstVisible, length));
}

int EditWidget::Width(const std::string& text) { return mFont != nullptr ? mFont->StringWidth(text) : 0; }

bool EditWidget::HeldKey(KeyCode key) const {
    // Key codes outside the manager's table read as not held.
    return mManager != nullptr && key >= 0 && key < WidgetManager::kNumKeyCodes && mManager->mKeyState[key];
}

bool EditWidget::AllowChar(char c) { return mListener == nullptr || mListener->AllowChar(mId, c); }

void EditWidget::SetAppCursor(int number) {
    if (mManager != nullptr && mManager->mApp != nullptr)
        mManager->mApp->SetCursor(number);
}

void EditWidget::CopyText(const std::string& text) {
    if (mManager != nullptr && mManager->mApp != nullptr)
        mManager->mApp->CopyToClipboard(text);
}

void EditWidget::MarkDirty() {
    // An opaque background only needs the ordinary dirty mark; any other alpha calls MarkDirtyFull
    // instead.
    if (GetColor(0).mAlpha == 255)
        WidgetContainer::MarkDirty();
    else
        MarkDirtyFull();
}

void EditWidget::Update() {
    Widget::Update();
    if (!mHasFocus)
        return;
    // With mBlinkDelay 30, the caret toggles every 31 updates while focused.
    if (++mBlinkCount > mBlinkDelay) {
        MarkDirty();
        mBlinkCount = 0;
        mCaretShown = !mCaretShown;
    }
}

void EditWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    // A new width can hide the caret, so the view is scrolled again.
    FocusCursor(false);
}

bool EditWidget::WantsFocus() { return true; }

void EditWidget::GotFocus() {
    Widget::GotFocus();
    // The caret shows at once on focus, and the blink count restarts.
    mCaretShown = true;
    mBlinkCount = 0;
    MarkDirty();
}

void EditWidget::LostFocus() {
    Widget::LostFocus();
    mCaretShown = false;
    MarkDirty();
}

void EditWidget::KeyDown(KeyCode key) {
    // A raw-key veto also keeps the key from the base handler.
    if (mListener != nullptr && !mListener->AllowRawKey(mId, key))
        return;
    // Letters arrive again as characters; only those are edited.
    if (key < 65 || key > 89) {
        // AllowKey can refuse only the editing; the base handler still gets the key.
        if (mListener == nullptr || mListener->AllowKey(mId, key))
            ProcessKey(key, 0);
    }
    Widget::KeyDown(key);
}

void EditWidget::KeyChar(char c) {
    if (mListener != nullptr && !mListener->AllowRawChar(mId, c))
        return;
    // Characters come with KEYCODE_UNKNOWN, so only the character branches of ProcessKey can
    // match.
    ProcessKey(KEYCODE_UNKNOWN, c);
    Widget::KeyChar(c);
}

void EditWidget::ProcessKey(KeyCode key, char c) {
    // Modifiers alone edit nothing; they are read through HeldKey while other keys are processed.
    if (key == KEYCODE_SHIFT || key == KEYCODE_CONTROL)
        return;
    KeepPositionsInText();
    const bool shift = HeldKey(KEYCODE_SHIFT);
    const bool ctrl = HeldKey(KEYCODE_CONTROL);
    bool clearSel = !shift;
    bool newUndo = false;

    if (HeldKey(KEYCODE_LWIN)) {
        // Letters held with the Windows key become control characters: 'c' becomes 'C' (67), then
        // 67 - 64 = 3, which is kCopy.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 64);
    }
    // Shift starts a selection at the caret before the caret moves.
    if (shift && mHiliteAnchor == -1)
        mHiliteAnchor = mCaretPos;

    // Snapshot of the state before the key, used both to undo the listener's veto and as the undo
    // entry.
    const std::string startText = mText;
    const int startCaret = mCaretPos;
    const int startAnchor = mHiliteAnchor;
    const int selMin = std::min(mCaretPos, mHiliteAnchor);
    const int selMax = std::max(mCaretPos, mHiliteAnchor);
    const bool selection = HasSelection();
    const int length = Length();

    // Replaces the selection with nothing, leaves the caret at its left end and always starts a
    // new undo entry.
    auto removeSelection = [&]() {
        mText.erase(selMin, selMax - selMin);
        mCaretPos = selMin;
        mHiliteAnchor = -1;
        newUndo = true;
    };

    if (c == kCopy) {
        if (selection)
            CopyText(GetDisplayString().substr(selMin, selMax - selMin));
        // Copying leaves the selection in place.
        clearSel = false;
    } else if (c == kCut) {
        if (selection) {
            CopyText(GetDisplayString().substr(selMin, selMax - selMin));
            removeSelection();
        }
    } else if (c == kPaste) {
        const std::string clip =
            mManager != nullptr && mManager->mApp != nullptr ? mManager->mApp->GetClipboard() : std::string();
        if (!clip.empty()) {
            std::string kept;
            // Only the first line is pasted, and characters the font gives no width or the
            // listener refuses are dropped; with no font nothing is kept.
            for (char pc : clip) {
                if (pc == '\r' || pc == '\n')
                    break;
                if (mFont != nullptr && mFont->CharWidth(pc) != 0 && AllowChar(pc))
                    kept += pc;
            }
            if (selection) {
                mText.replace(selMin, selMax - selMin, kept);
                mCaretPos = selMin;
                mHiliteAnchor = -1;
            } else {
                mText.insert(mCaretPos, kept);
            }
            // The caret ends after the pasted text: at 2, pasting "xyz" puts it at 5.
            mCaretPos += static_cast<int>(kept.size());
            newUndo = true;
        }
    } else if (c == kUndo) {
        // Ends any typing or deleting run, so the next edit starts a new snapshot.
        mLastEditPos = -1;
        // Swapping rather than copying makes a second undo restore the undone text.
        std::swap(mText, mUndoText);
        std::swap(mCaretPos, mUndoCaretPos);
        std::swap(mHiliteAnchor, mUndoHiliteAnchor);
        clearSel = false;
    } else if (key == KEYCODE_LEFT) {
        if (ctrl) {
            // Skips non-word characters and then the word before the caret: in "ab cd" with the
            // caret at 5, it stops at 3.
            while (mCaretPos > 0 && !IsPartOfWord(mText[mCaretPos - 1]))
                --mCaretPos;
            while (mCaretPos > 0 && IsPartOfWord(mText[mCaretPos - 1]))
                --mCaretPos;
        } else if (shift || mHiliteAnchor == -1) {
            // At 0 this gives -1, which KeepPositionsInText clamps back to 0 later.
            --mCaretPos;
        } else {
            mCaretPos = selMin;
        }
    } else if (key == KEYCODE_RIGHT) {
        int p = mCaretPos;
        if (ctrl) {
            // Moves p to the last character of the current word, then past the gap: in "ab cd"
            // from 0, p becomes 2 and the caret 3, the start of "cd".
            while (p < length - 1 && IsPartOfWord(mText[p + 1]))
                ++p;
            while (p < length - 1 && !IsPartOfWord(mText[p + 1]))
                ++p;
        }
        if (shift || mHiliteAnchor == -1)
            mCaretPos = p + 1;
        else
            mCaretPos = std::max(mHiliteAnchor, p);
    } else if (key == KEYCODE_BACK) {
        if (!mText.empty()) {
            if (selection) {
                removeSelection();
            } else {
                if (mCaretPos > 0)
                    mText.erase(mCaretPos - 1, 1);
                mHiliteAnchor = -1;
                // Runs of backspaces share one snapshot: at caret 5, p is 4 and mLastEditPos 3, so
                // the next backspace's p of 3 matches and starts no new entry.
                const int p = mCaretPos - 1;
                if (p != mLastEditPos)
                    newUndo = true;
                mLastEditPos = p - 1;
                mCaretPos = p;
            }
        }
    } else if (key == KEYCODE_DELETE) {
        if (!mText.empty()) {
            if (selection) {
                removeSelection();
            } else {
                if (mCaretPos < length)
                    mText.erase(mCaretPos, 1);
                // Repeated deletes at the same caret share one snapshot.
                if (mCaretPos != mLastEditPos)
                    newUndo = true;
                mLastEditPos = mCaretPos;
            }
        }
    } else if (key == KEYCODE_HOME) {
        mCaretPos = 0;
    } else if (key == KEYCODE_END) {
        mCaretPos = length;
    } else if (key == KEYCODE_RETURN) {
        // Return only reports the text to the listener and edits nothing.
        if (mListener != nullptr)
            mListener->EditWidgetText(mId, mText);
    } else {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool highRefused =
            u > 127 && !(mManager != nullptr && mManager->mApp != nullptr && mManager->mApp->mAllowHighChars);
        // Control characters, characters above 127 unless the application allows them, characters
        // the font gives no width and characters the listener refuses are ignored, and the
        // selection is kept.
        if (u < 32 || highRefused || Width(std::string(1, c)) <= 0 || !AllowChar(c)) {
            clearSel = false;
        } else {
            if (selection) {
                mText.replace(selMin, selMax - selMin, 1, c);
                mCaretPos = selMin;
                mHiliteAnchor = -1;
                newUndo = true;
            } else {
                mText.insert(mText.begin() + mCaretPos, c);
                mHiliteAnchor = -1;
                // Typing continues a run when the caret is one past the last insert: mLastEditPos
                // 4 and caret 5 start no new snapshot.
                if (mCaretPos != mLastEditPos + 1)
                    newUndo = true;
                mLastEditPos = mCaretPos;
            }
            ++mCaretPos;
            FocusCursor(false);
        }
    }

    // With mMaxChars 8, a ninth character is cut off again, though the caret may already be past
    // it until clamped below.
    if (mMaxChars != -1 && Length() > mMaxChars)
        mText.resize(std::max(0, mMaxChars));
    EnforceMaxPixels();
    KeepPositionsInText();
    if (mCaretPos != startCaret) {
        mBlinkCount = 0;
        // Any caret movement restarts the blink with the caret showing.
        mCaretShown = true;
    }
    FocusCursor(true);
    // Without shift, the selection is dropped unless copy, undo or a refused character cleared
    // clearSel; an empty selection is always dropped.
    if (clearSel || mHiliteAnchor == mCaretPos)
        mHiliteAnchor = -1;
    // A listener veto restores the whole state from before the key and records no undo entry.
    if (mListener != nullptr && !mListener->AllowText(mId, mText)) {
        mText = startText;
        mCaretPos = startCaret;
        mHiliteAnchor = startAnchor;
        KeepPositionsInText();
    } else if (newUndo) {
        mUndoText = startText;
        mUndoCaretPos = startCaret;
        mUndoHiliteAnchor = startAnchor;
    }
    MarkDirty();
}

void EditWidget::EnforceMaxPixels() {
    // With no pixel limit and no width-check fonts, nothing is trimmed.
    if (mMaxPixels <= 0 && mWidthChecks.empty())
        return;
    if (mWidthChecks.empty()) {
        // Without width-check fonts, the edit's own font is measured against mMaxPixels, dropping
        // characters from the end.
        while (!mText.empty() && Width(mText) > mMaxPixels)
            mText.pop_back();
        return;
    }
    for (WidthCheck& check : mWidthChecks) {
        // A check's own positive limit wins; the -1 from SetFont falls back to mMaxPixels, say
        // 200.
        const int limit = check.mMaxWidth > 0 ? check.mMaxWidth : mMaxPixels;
        if (limit <= 0 || check.mFont == nullptr)
            continue;
        while (!mText.empty() && check.mFont->StringWidth(mText) > limit)
            mText.pop_back();
    }
}

void EditWidget::FocusCursor(bool bigJump) {
    KeepPositionsInText();
    // A big jump scrolls ten characters at a time, an ordinary one a single character.
    const int step = bigJump ? 10 : 1;
    while (mCaretPos < mFirstVisible) {
        mFirstVisible = std::max(0, mFirstVisible - step);
        MarkDirty();
    }
    if (mFont == nullptr)
        return;
    const int length = Length();
    // Scrolls right while the caret's pixel offset from the first visible character reaches the
    // inner width, for example 92 for a width of 100, keeping the first visible index at most
    // length - 1.
    while (mWidth > 2 * kTextInset) {
        const std::string& s = GetDisplayString();
        if (Width(s.substr(0, mCaretPos)) - Width(s.substr(0, mFirstVisible)) < mWidth - 2 * kTextInset)
            break;
        if (mFirstVisible >= length - 1)
            break;
        mFirstVisible = std::min(mFirstVisible + step, length - 1);
        MarkDirty();
    }
}

int EditWidget::GetCharAt(int x, int) {
    KeepPositionsInText();
    const std::string& s = GetDisplayString();
    int result = 0;
    for (int i = mFirstVisible; i < static_cast<int>(s.size()); ++i) {
        const int a = Width(s.substr(mFirstVisible, i - mFirstVisible));
        const int b = Width(s.substr(mFirstVisible, i - mFirstVisible + 1));
        // A click counts past a character once x reaches the character's middle plus 5: with
        // 10-pixel characters, x = 12 passes the first (10) but not the second (20), giving 1.
        if ((a + b) / 2 + 5 <= x)
            result = i + 1;
    }
    return result;
}

void EditWidget::HiliteWord() {
    KeepPositionsInText();
    const std::string& s = GetDisplayString();
    const int length = static_cast<int>(s.size());
    // With the caret at the end there is no word under it, and nothing is selected.
    if (mCaretPos >= length)
        return;
    mHiliteAnchor = mCaretPos;
    while (mHiliteAnchor > 0 && IsPartOfWord(s[mHiliteAnchor - 1]))
        --mHiliteAnchor;
    // On "ab cd" with the caret at 1, the anchor goes back to 0 and the caret ends at 2, selecting
    // "ab".
    while (mCaretPos < length - 1 && IsPartOfWord(s[mCaretPos + 1]))
        ++mCaretPos;
    if (mCaretPos < length)
        ++mCaretPos;
}

void EditWidget::MouseDown(int x, int y, int, int clickCount) {
    mHiliteAnchor = -1;
    mCaretPos = GetCharAt(x, y);
    if (clickCount > 1) {
        // The flag makes MouseUp select the word again at the release point.
        mDoubleClicked = true;
        HiliteWord();
    }
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseDrag(int x, int y) {
    KeepPositionsInText();
    if (mHiliteAnchor == -1)
        mHiliteAnchor = mCaretPos;
    mCaretPos = GetCharAt(x, y);
    MarkDirty();
    FocusCursor(false);
}

void EditWidget::MouseUp(int x, int y, int, int) {
    KeepPositionsInText();
    // A press released without moving leaves no selection.
    if (mHiliteAnchor == mCaretPos)
        mHiliteAnchor = -1;
    if (mDoubleClicked) {
        mHiliteAnchor = -1;
        mCaretPos = GetCharAt(x, y);
        mDoubleClicked = false;
        HiliteWord();
    }
    MarkDirty();
}

void EditWidget::MouseEnter() {
    Widget::MouseEnter();
    SetAppCursor(3);
}

void EditWidget::MouseLeave() {
    Widget::MouseLeave();
    SetAppCursor(0);
}

void EditWidget::Draw(Graphics* g) {
    if (mFont == nullptr)
        mFont = new SysFont(mManager != nullptr ? mManager->mApp : nullptr, "Arial Unicode MS", 10, 0);
    KeepPositionsInText();
    const std::string& s = GetDisplayString();
    const std::string shown = s.substr(mFirstVisible);
    const int fontHeight = mFont->GetHeight();
    // The text is centred vertically.
    const int top = (mHeight - fontHeight) / 2;
    const int baseline = top + mFont->GetAscent();

    g->SetColor(GetColor(0));
    g->FillRect(0, 0, mWidth, mHeight);

    {
        // Drawn on a copy so the clip, font and colour do not carry over to g.
        Graphics plain(*g);
        plain.SetFont(mFont);
        plain.ClipRect(kTextInset, 0, mWidth - 2 * kTextInset, mHeight);
        plain.SetColor(GetColor(2));
        plain.DrawString(shown, kTextInset, baseline);
    }
    {
        Graphics marked(*g);
        marked.SetFont(mFont);
        const int scrolled = Width(s.substr(0, mFirstVisible));
        int c = Width(s.substr(0, mCaretPos)) - scrolled;
        // With no selection the marked area is the 2-pixel caret bar just after the caret.
        int h = HasSelection() ? Width(s.substr(0, mHiliteAnchor)) - scrolled : c + 2;
        if (!mCaretShown)
            c += 2;
        const int room = std::max(0, mWidth - 2 * kTextInset);
        c = std::max(0, std::min(c, room));
        h = std::max(0, std::min(h, room));
        const TRect<int> area(std::min(c, h) + kTextInset, top, std::abs(h - c), fontHeight);
        marked.ClipRect(area);
        // Without focus the marked pass draws in the text colour, so neither selection nor caret
        // shows unless mDrawSelWithoutFocus is set.
        if (mHasFocus || mDrawSelWithoutFocus) {
            marked.SetColor(GetColor(3));
            marked.FillRect(area);
            marked.SetColor(GetColor(4));
        } else {
            marked.SetColor(GetColor(2));
        }
        marked.DrawString(shown, kTextInset, baseline);
    }

    g->SetColor(GetColor(1));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

} // namespace Tolo
