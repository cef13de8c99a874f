/*
 * Keeps the lines of a list, and of every list chained to it as a column, in step by row index.
 * Adding, removing, clearing, recolouring, selecting and sorting rows walk Chain() from the first
 * column to the last and change the same index in each. SetLine, SetNumLines and the line integers
 * touch only the column they are called on. Each column holds parallel vectors of text, colour and
 * integer, plus backgrounds when mUseLineBackgrounds is set. After lines are added or removed, the
 * scroll bar's maximum becomes the new line count.
 */
#include "ui/controls/ListWidget.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "ui/controls/ScrollbarWidget.h"
#include "ui/fonts/Font.h"

namespace Tolo {

int gInitialListWidgetColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                      {0, 192, 0},     {0, 0, 128},     {255, 255, 255}};

namespace {
constexpr int kBackgroundColor = 0;
constexpr int kNewLineTextColor = 2;
// Every column except the one added to gets this text, so all columns keep a line at every index.
const char kPlaceholderText[] = "-";

// Byte-wise with the bytes taken as unsigned, a key that begins another one first.
int CompareKeys(const std::string& a, const std::string& b) {
    // For example "ab" against "abc": the two common bytes match, so the shorter key sorts first
    // and -1 comes back.
    const size_t common = std::min(a.size(), b.size());
    const int bytes = std::memcmp(a.data(), b.data(), common);
    if (bytes != 0)
        return bytes;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

template <class T>
void InsertAt(std::vector<T>& values, int index, const T& value) {
    const int at = std::min(index, static_cast<int>(values.size()));
    values.insert(values.begin() + at, value);
}

template <class T>
void EraseAt(std::vector<T>& values, int index) {
    if (index >= 0 && index < static_cast<int>(values.size()))
        values.erase(values.begin() + index);
}

template <class T>
void Reorder(std::vector<T>& values, const std::vector<int>& order) {
    // order[k] names the source index that ends up at position k, so every entry must be below
    // values.size().
    std::vector<T> sorted;
    sorted.reserve(values.size());
    for (int from : order)
        sorted.push_back(values[from]);
    values.swap(sorted);
}
} // namespace

// The item height is taken from the font here; without a font it is -1, and GetItemHeight then
// gives 0.
ListWidget::ListWidget(int id, Font* font, ListListener* listener)
    : mId(id), mFont(font), mStringCompare(std::strcmp), mListener(listener),
      mItemHeight(font != nullptr ? font->GetHeight() : -1) {
    SetColors(gInitialListWidgetColors, 6);
}

ListWidget::~ListWidget() = default;

std::vector<ListWidget*> ListWidget::Chain() {
    ListWidget* first = this;
    while (first->mPrevColumn != nullptr)
        first = first->mPrevColumn;
    std::vector<ListWidget*> columns;
    for (ListWidget* column = first; column != nullptr; column = column->mNextColumn)
        columns.push_back(column);
    return columns;
}

int ListWidget::GetItemHeight() {
    if (mItemHeight != -1)
        return mItemHeight;
    return mFont != nullptr ? mFont->GetHeight() : 0;
}

bool ListWidget::CanShowLines() { return mFont != nullptr && GetItemHeight() >= 1; }

void ListWidget::SetColor(int index, const Color& color) { Widget::SetColor(index, color); }

int ListWidget::AddLine(const std::string& text, bool sorted) {
    const int count = GetLineCount();
    int index = count;
    if (sorted) {
        // Stops at the first line that sorts after text, so a new line goes after any equal ones:
        // for lines "a" and "c", text "b" gets index 1. This keeps the list ordered when every
        // line came in sorted.
        for (int i = 0; i < count; ++i) {
            if (mStringCompare(text.c_str(), mLines[i].c_str()) < 0) {
                index = i;
                break;
            }
        }
    }
    // Appended lines take the list's background; a line slotted in between starts black.
    const int background = index == count ? GetColor(kBackgroundColor).ToInt() : 0;
    // Both colours come from this column's table and go to every column alike.
    const Color textColor = GetColor(kNewLineTextColor);
    for (ListWidget* column : Chain()) {
        InsertAt(column->mLines, index, column == this ? text : std::string(kPlaceholderText));
        InsertAt(column->mLineColors, index, textColor);
        InsertAt(column->mLineInts, index, 0);
        if (column->mUseLineBackgrounds)
            InsertAt(column->mLineBackgrounds, index, background);
        column->MarkDirty();
    }
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(GetLineCount());
    return index;
}

void ListWidget::SetLine(int line, const std::string& text) {
    if (!HasLine(line))
        return;
    mLines[line] = text;
    MarkDirty();
}

std::string ListWidget::GetStringAt(int line) { return HasLine(line) ? mLines[line] : std::string(); }

int ListWidget::GetLineCount() { return static_cast<int>(mLines.size()); }

int ListWidget::GetLineIdx(const std::string& text) {
    // The first line equal under mStringCompare wins, so later duplicates are never found.
    for (int i = 0; i < GetLineCount(); ++i) {
        if (mStringCompare(text.c_str(), mLines[i].c_str()) == 0)
            return i;
    }
    return -1;
}

void ListWidget::SetColor(const std::string& text, const Color& color) { SetLineColor(GetLineIdx(text), color); }

void ListWidget::SetLineColor(int line, const Color& color) {
    if (!HasLine(line))
        return;
    for (ListWidget* column : Chain()) {
        // Only this column's range was tested, so each column is checked against its own length.
        if (line < static_cast<int>(column->mLineColors.size()))
            column->mLineColors[line] = color;
        column->MarkDirty();
    }
}

int ListWidget::GetLineInt(int line) {
    return line >= 0 && line < static_cast<int>(mLineInts.size()) ? mLineInts[line] : 0;
}

void ListWidget::SetLineInt(int line, int value) {
    if (line >= 0 && line < static_cast<int>(mLineInts.size()))
        mLineInts[line] = value;
}

void ListWidget::RemoveLine(int line) {
    if (line != -1 && HasLine(line)) {
        for (ListWidget* column : Chain()) {
            EraseAt(column->mLines, line);
            EraseAt(column->mLineColors, line);
            EraseAt(column->mLineInts, line);
            if (column->mUseLineBackgrounds)
                EraseAt(column->mLineBackgrounds, line);
            column->MarkDirty();
        }
    }
    // Hilite and selection stay as numbers: the owner decides what they point at now.
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(GetLineCount());
}

void ListWidget::RemoveAll() {
    for (ListWidget* column : Chain()) {
        column->mLines.clear();
        column->mLineColors.clear();
        column->mLineInts.clear();
        column->mLineBackgrounds.clear();
        // Hilite and selection are cleared directly, so the listener hears no ListHiliteChanged.
        column->mSelectIdx = -1;
        column->mHiliteIdx = -1;
        column->MarkDirty();
    }
    if (mScrollbar != nullptr)
        mScrollbar->SetMaxValue(0);
}

void ListWidget::SetNumLines(int count) {
    // A negative count empties the column. New rows get empty text, black, integer 0 and, with
    // backgrounds on, background 0. The scroll bar and the redraw flag are left alone.
    const size_t size = static_cast<size_t>(std::max(count, 0));
    mLines.resize(size);
    mLineColors.resize(size, Color::Black);
    mLineInts.resize(size, 0);
    if (mUseLineBackgrounds)
        mLineBackgrounds.resize(size, 0);
}

std::string ListWidget::GetSortKey(int line) {
    if (!HasLine(line))
        return std::string();
    std::string key = mLines[line];
    // Left-padding with '0' makes numbers of different lengths sort by value: with width 3, "7"
    // becomes "007" and sorts before "012".
    if (static_cast<int>(key.size()) < mSortKeyWidth)
        key.insert(0, mSortKeyWidth - key.size(), '0');
    if (mNextColumn == nullptr)
        return key;
    // The recursion only goes forward, so a sort started on a middle column ignores the columns
    // before it. mNextKeyFirst puts the following columns' key ahead of this one.
    return mNextKeyFirst ? mNextColumn->GetSortKey(line) + key : key + mNextColumn->GetSortKey(line);
}

void ListWidget::Sort(bool ascending) {
    const int count = GetLineCount();
    std::vector<std::string> keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i)
        keys.push_back(GetSortKey(i));
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);

    // A stable bubble sort: equal keys keep their order.
    for (int pass = 1; pass < count; ++pass) {
        for (int j = 0; j < count - pass; ++j) {
            const int c = CompareKeys(keys[j], keys[j + 1]);
            // Descending swaps on c < 0 instead of reversing the result, so equal keys keep their
            // order both ways.
            if (ascending ? c > 0 : c < 0) {
                std::swap(keys[j], keys[j + 1]);
                std::swap(order[j], order[j + 1]);
            }
        }
    }

    // Integers and backgrounds belong to the row, not to the text.
    for (ListWidget* column : Chain()) {
        // A column holding other lines than this one cannot follow the order.
        if (column->GetLineCount() == count && static_cast<int>(column->mLineColors.size()) == count) {
            Reorder(column->mLines, order);
            Reorder(column->mLineColors, order);
        }
        // Every column redraws, even one skipped above. Hilite and selection keep their numbers,
        // so they point at whichever rows now sit there.
        column->MarkDirty();
    }
}

void ListWidget::SetSelect(int line) {
    // Every column gets the same index, with no range check and no listener call; -1 clears it.
    for (ListWidget* column : Chain()) {
        column->mSelectIdx = line;
        column->MarkDirty();
    }
}

void ListWidget::SetHilite(int line, bool notify) {
    const int old = mHiliteIdx;
    mHiliteIdx = line;
    if (old != line && notify && mListener != nullptr)
        mListener->ListHiliteChanged(mId, old, line);
}

void ListWidget::RemovedFromManager(WidgetManager* manager) {
    Widget::RemovedFromManager(manager);
    if (mListener != nullptr)
        mListener->ListClosed(mId);
}

} // namespace Tolo
