// What the list shows and how the mouse and its scroll bar move it: sizing, scrolling,
// hover, clicks, the wheel and drawing.
#include "ui/controls/ListWidget.h"

#include <algorithm>
#include <cmath>

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/fonts/Font.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
// The lines sit inside a 4-pixel border on every side.
constexpr int kBorder = 4;
constexpr int kOptimalWidthExtra = 16;
constexpr double kWheelStep = 5.0;
constexpr int kCursorArrow = 0;
constexpr int kCursorFinger = 1;

enum ListColor {
    kBackground = 0,
    kOutline = 1,
    kHiliteText = 3,
    kSelectFill = 4,
    kSelectText = 5,
    kSelectHiliteText = 6
};

// An owner may scroll to any number; drawing only needs one that converts to int safely.
double DrawablePosition(double position) {
    if (!std::isfinite(position))
        return 0.0;
    return std::clamp(position, -1e9, 1e9);
}
} // namespace

void ListWidget::SetAppCursor(int number) {
    if (mManager != nullptr && mManager->mApp != nullptr)
        mManager->mApp->SetCursor(number);
}

int ListWidget::GetOptimalWidth() {
    int widest = 0;
    if (mFont != nullptr) {
        for (const std::string& line : mLines)
            widest = std::max(widest, mFont->StringWidth(line));
    }
    return widest + kOptimalWidthExtra;
}

int ListWidget::GetOptimalHeight() { return GetItemHeight() * GetLineCount() + 2 * kBorder; }

void ListWidget::Resize(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    const int h = GetItemHeight();
    // Fractional: the last line may show only in part.
    mPageSize = h >= 1 && height > h + 2 * kBorder ? static_cast<double>(height - 2 * kBorder) / h : 1.0;
    if (mScrollbar != nullptr)
        mScrollbar->SetPageSize(mPageSize);
}

void ListWidget::OrderInManagerChanged() {
    Widget::OrderInManagerChanged();
    WidgetManager* manager = gToloAppBase != nullptr ? gToloAppBase->mWidgetManager : nullptr;
    if (manager == nullptr)
        return;
    // A next column or a scroll bar laid over the list must stay above it.
    if (mNextColumn != nullptr)
        manager->PutInfront(mNextColumn, this);
    if (mScrollbar != nullptr)
        manager->PutInfront(mScrollbar, this);
}

void ListWidget::ScrollPosition(int id, double value) {
    if (mNextColumn != nullptr)
        mNextColumn->ScrollPosition(id, value);
    mPosition = value;
    MarkDirty();
}

void ListWidget::MouseMove(int x, int y) {
    (void)x;
    if (!mTrackHover)
        return;
    int line = -1;
    if (CanShowLines()) {
        const double at = static_cast<double>(y - kBorder) / GetItemHeight() + mPosition;
        // Truncated toward zero, so a pointer in the top border still hits the first line.
        if (at > -1.0 && at < GetLineCount())
            line = static_cast<int>(at);
    }
    if (line == mHiliteIdx)
        return;
    for (ListWidget* column : Chain()) {
        column->SetHilite(line, true);
        column->MarkDirty();
    }
    SetAppCursor(line != -1 && mFingerOnHilite ? kCursorFinger : kCursorArrow);
}

void ListWidget::MouseLeave() {
    Widget::MouseLeave();
    for (ListWidget* column : Chain()) {
        column->SetHilite(-1, true);
        column->MarkDirty();
    }
    SetAppCursor(kCursorArrow);
}

void ListWidget::MouseDown(int, int, int, int clickCount) {
    // The owner decides whether a click selects.
    if (mHiliteIdx != -1 && mListener != nullptr)
        mListener->ListClicked(mId, mHiliteIdx, clickCount);
}

void ListWidget::MouseWheel(int delta) {
    if (mScrollbar == nullptr || delta == 0)
        return;
    mScrollbar->SetValue(mScrollbar->mValue + (delta > 0 ? -kWheelStep : kWheelStep));
}

void ListWidget::Draw(Graphics* g) {
    if (mDrawBackground) {
        g->SetColor(GetColor(kBackground));
        g->FillRect(0, 0, mWidth, mHeight);
    }

    if (CanShowLines() && !mLines.empty()) {
        Graphics text(*g);
        text.ClipRect(kBorder, kBorder, mWidth - 2 * kBorder, mHeight - 2 * kBorder);
        text.SetFont(mFont);
        // The selection reaches the side edges; only the top and bottom borders stay clear.
        Graphics fill(*g);
        fill.ClipRect(0, kBorder, mWidth, mHeight - 2 * kBorder);

        const double position = DrawablePosition(mPosition);
        const int count = GetLineCount();
        const int first = std::max(0, static_cast<int>(position));
        const int last = std::min(static_cast<int>(position) + static_cast<int>(mPageSize) + 1, count - 1);
        const int h = GetItemHeight();
        const int lowering = mItemHeight != -1 ? (mItemHeight - mFont->GetHeight()) / 2 : 0;
        const int baseline = mFont->GetAscent() + lowering;
        // Colours 5 and 6 are optional entries of the table.
        const int colorCount = static_cast<int>(mColors.size());
        const bool hasSelectText = colorCount > kSelectText;
        const bool hasSelectHiliteText = colorCount > kSelectHiliteText;

        for (int i = first; i <= last; ++i) {
            const int y = static_cast<int>((i - position) * h) + kBorder;
            if (mUseLineBackgrounds && i < static_cast<int>(mLineBackgrounds.size())) {
                g->SetColor(Color(mLineBackgrounds[i]));
                g->FillRect(0, y, mWidth, h);
            }
            const bool selected = i == mSelectIdx;
            const bool hilited = i == mHiliteIdx;
            const Color own = i < static_cast<int>(mLineColors.size()) ? mLineColors[i] : Color::Black;
            Color color = hilited ? GetColor(kHiliteText) : own;
            if (selected || (hilited && mHiliteLikeSelect)) {
                fill.SetColor(GetColor(kSelectFill));
                fill.FillRect(0, y, mWidth, h);
                if (selected && hilited)
                    color = GetColor(hasSelectHiliteText ? kSelectHiliteText : kHiliteText);
                else if (selected)
                    color = hasSelectText ? GetColor(kSelectText) : own;
            }
            const int width = mFont->StringWidth(mLines[i]);
            int x = kBorder;
            if (mJustify == 1)
                x = (mWidth - width) / 2;
            else if (mJustify != 0)
                x = mWidth - width - kBorder;
            text.SetColor(color);
            text.DrawString(mLines[i], x, y + baseline);
        }
    }

    if (mDrawOutline) {
        g->SetColor(GetColor(kOutline));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
}

} // namespace Tolo
