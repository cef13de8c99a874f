/*
 * Collects help lines into three columns: SetCurColumn picks a column and AddString appends to it.
 * CalcDimensions measures every column with the lines font, stores the widths and resizes the
 * dialog to fit. Draw then writes the columns side by side after the base dialog's drawing, so
 * call CalcDimensions once all lines are in.
 */
#include "ui/dialogs/SimpleHelpDialog.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
// Space after every column that has text.
constexpr int kColumnGap = 10;
// Room below the columns.
constexpr int kBottomGap = 10;
} // namespace

SimpleHelpDialog::SimpleHelpDialog(int id, const std::string& title)
    : SimpleDialog(id, true, title, "", "Ok", BUTTONS_FOOTER) {}

SimpleHelpDialog::~SimpleHelpDialog() = default;

// Out-of-range columns are pinned to the ends: -1 gives 0 and 5 gives 2.
void SimpleHelpDialog::SetCurColumn(int column) { mCurColumn = std::min(std::max(column, 0), kNumColumns - 1); }

void SimpleHelpDialog::AddString(const std::string& text) { mColumns[mCurColumn].push_back(text); }

void SimpleHelpDialog::CalcDimensions() {
    EnsureFonts();
    int width = mBackInsets.mLeft + mBackInsets.mRight + mContentInsets.mLeft + mContentInsets.mRight;
    size_t mostLines = 0;
    for (int column = 0; column < kNumColumns; ++column) {
        int widest = 0;
        for (const std::string& line : mColumns[column])
            widest = std::max(widest, mLinesFont->StringWidth(line));
        mColumnWidths[column] = widest < 1 ? 0 : widest + kColumnGap;
        width += mColumnWidths[column];
        mostLines = std::max(mostLines, mColumns[column].size());
    }
    // One font height per line of the longest column goes on top of the base height. Example: 4
    // lines of a 20-pixel font add 80, plus kBottomGap.
    const int height = GetPreferredHeight(width) + kBottomGap + static_cast<int>(mostLines) * mLinesFont->GetHeight();
    Resize(mX, mY, width, height);
}

void SimpleHelpDialog::Draw(Graphics* g) {
    SimpleDialog::Draw(g);
    // While zooming only the snapshot is drawn, and it already holds the columns.
    if (mZoomState != 0 && mZoomImage != nullptr)
        return;
    g->SetFont(mLinesFont);
    g->SetColor(GetColor(1));
    int x = mBackInsets.mLeft + mContentInsets.mLeft;
    for (int column = 0; column < kNumColumns; ++column) {
        // Every column starts at the same height, mTextBottom.
        int y = mTextBottom;
        for (const std::string& line : mColumns[column]) {
            g->DrawString(line, x, y);
            y += mLinesFont->GetHeight();
        }
        x += mColumnWidths[column];
    }
}

} // namespace Tolo
