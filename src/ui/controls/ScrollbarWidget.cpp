/*
 * Draws and drives a scroll bar: a track with a thumb between two square arrow buttons, holding a
 * value kept between 0 and mMaxValue minus mPageSize. Every setter goes through ClampValue, which
 * also enables or disables the bar and its arrows. With mInvisIfNoScroll set, ClampValue shows
 * them only while the page is smaller than the maximum. Track presses page by mPageSize and keep
 * paging from Update while held, arrow presses step by 1 and repeat from ButtonDownTick, and
 * dragging the thumb maps pixels back to a value.
 */
#include "ui/controls/ScrollbarWidget.h"

#include "graphics/Graphics.h"

namespace Tolo {

namespace {
const Color kTrack(232, 232, 232);
const Color kTrackPaging(48, 48, 48);
const Color kFace(212, 212, 212);
const Color kShadow(132, 132, 132);
const Color kLight(255, 255, 255);
const Color kDark(0, 0, 0);
// The first repeat waits 25 updates; then page steps come every 5 updates, arrow steps every update.
constexpr int kRepeatDelay = 24;
constexpr int kPageRepeatRestart = 20;
} // namespace

ScrollbuttonWidget::ScrollbuttonWidget(int id, ButtonListener* listener, int arrowType)
    : ButtonWidget(id, listener), mArrowType(arrowType) {}

ScrollbuttonWidget::~ScrollbuttonWidget() = default;

void ScrollbuttonWidget::Draw(Graphics* g) {
    if (mButtonImage != nullptr) {
        ButtonWidget::Draw(g);
        return;
    }
    g->SetColor(kFace);
    g->FillRect(0, 0, mWidth, mHeight);
    int shift = 0;
    // The button looks pressed only while the pointer is still over it: the face gets a flat
    // shadow outline, and the arrow moves one pixel down and right.
    if (mDown && mOver && !mDisabled) {
        shift = 1;
        g->SetColor(kShadow);
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    } else {
        g->SetColor(kLight);
        g->FillRect(1, 1, mWidth - 2, 1);
        g->FillRect(1, 1, 1, mHeight - 2);
        g->SetColor(kDark);
        g->FillRect(0, mHeight - 1, mWidth, 1);
        g->FillRect(mWidth - 1, 0, 1, mHeight);
        g->SetColor(kShadow);
        g->FillRect(1, mHeight - 2, mWidth - 2, 1);
        g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
    }
    g->SetColor(mDisabled ? kShadow : kDark);
    const bool horizontal = mHorizontal || mArrowType == 3 || mArrowType == 4;
    // Four rows of 1, 3, 5 and 7 pixels make the arrow's triangle; the one-pixel row is its tip.
    for (int i = 0; i < 4; ++i) {
        const int length = 2 * i + 1;
        if (!horizontal) {
            // The bar creates its arrows with type 0, so for them the id decides the direction: 0
            // points up or left, 1 down or right, matching ButtonPress.
            const bool up = mId == 0 || mArrowType == 1;
            const int y = up ? shift + (mHeight - 4) / 2 + i : shift + (mHeight - 4) / 2 - i + 3;
            g->FillRect(shift + mWidth / 2 - i - 1, y, length, 1);
        } else {
            const bool left = mId == 0 || mArrowType == 3;
            const int x = left ? shift + (mWidth - 4) / 2 + i : shift + (mWidth - 4) / 2 - i + 3;
            g->FillRect(x, shift + mHeight / 2 - i - 1, 1, length);
        }
    }
}

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener) : mId(id), mListener(listener) {
    // A new bar has no range yet, so it and both arrows start disabled until ClampValue finds
    // something to scroll.
    Widget::SetDisabled(true);
    mUpButton = new ScrollbuttonWidget(0, this, 0);
    mDownButton = new ScrollbuttonWidget(1, this, 0);
    mUpButton->SetDisabled(true);
    mDownButton->SetDisabled(true);
    AddWidget(mUpButton);
    AddWidget(mDownButton);
}

ScrollbarWidget::~ScrollbarWidget() {
    // The arrows belong to the bar even when someone has already taken them off its child list.
    for (ScrollbuttonWidget* button : {mUpButton, mDownButton}) {
        if (HasWidget(button))
            RemoveWidget(button);
        delete button;
    }
    RemoveAllWidgets(true, false);
}

void ScrollbarWidget::Report() {
    if (mListener != nullptr)
        mListener->ScrollPosition(mId, mValue);
}

void ScrollbarWidget::SetInvisIfNoScroll(bool invisIfNoScroll) {
    mInvisIfNoScroll = invisIfNoScroll;
    // The bar hides at once, and ClampValue shows it again only when there is something to scroll.
    // Turning the flag off leaves visibility as it is.
    if (invisIfNoScroll) {
        SetVisible(false);
        mDownButton->SetVisible(false);
        mUpButton->SetVisible(false);
    }
}

void ScrollbarWidget::SetMaxValue(double maxValue) {
    mMaxValue = maxValue;
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetPageSize(double pageSize) {
    mPageSize = pageSize;
    ClampValue();
    MarkDirty();
}

void ScrollbarWidget::SetValue(double value) {
    mValue = value;
    ClampValue();
    // Reports even when the value is unchanged; when clamping moved it, ClampValue has already
    // reported once.
    Report();
    MarkDirty();
}

void ScrollbarWidget::SetHorizontal(bool horizontal) {
    mHorizontal = horizontal;
    mUpButton->mHorizontal = horizontal;
    mDownButton->mHorizontal = horizontal;
}

void ScrollbarWidget::ResizeScrollbar(int x, int y, int width, int height) {
    Resize(x, y, width, height);
    if (mHorizontal) {
        // Both arrows are squares as thick as the bar, one at each end: a vertical bar 16 by 200
        // gets 16 by 16 buttons at y 0 and 184.
        mUpButton->Resize(0, 0, height, height);
        mDownButton->Resize(width - height, 0, height, height);
    } else {
        mUpButton->Resize(0, 0, width, width);
        mDownButton->Resize(0, height - width, width, width);
    }
}

// Within one unit of the end counts as the bottom: max 100, page 10 and value 89.5 leave 0.5.
bool ScrollbarWidget::AtBottom() { return (mMaxValue - mPageSize) - mValue <= 1.0; }

void ScrollbarWidget::GoToBottom() {
    mValue = mMaxValue - mPageSize;
    ClampValue();
    SetValue(mValue);
}

// The arrows are square, so the up button's width is their length along the bar in either
// direction.
int ScrollbarWidget::GetTrackSize() { return (mHorizontal ? mWidth : mHeight) - 2 * mUpButton->mWidth; }

int ScrollbarWidget::GetThumbSize() {
    if (HasNoThumb())
        return 0;
    // The thumb takes the page's share of the track, rounded, but never less than mMinThumbSize:
    // track 168, page 10 and max 40 give 42.
    int size = static_cast<int>(GetTrackSize() * mPageSize / mMaxValue + 0.5);
    return size < mMinThumbSize ? mMinThumbSize : size;
}

int ScrollbarWidget::GetThumbPosition() {
    if (HasNoThumb())
        return mUpButton->mWidth;
    const double travel = GetTrackSize() - GetThumbSize();
    // The value's share of its range places the thumb within the travel the track leaves it. With
    // travel 126, a range of 30 and value 15, the thumb starts at 63 + 16 = 79.
    return static_cast<int>(mValue * travel / (mMaxValue - mPageSize) + 0.5) + mUpButton->mWidth;
}

void ScrollbarWidget::SetThumbPosition(int position) {
    const int travel = GetTrackSize() - GetThumbSize();
    // A track no longer than its thumb has nowhere to move it.
    if (travel <= 0 || HasNoThumb())
        return;
    // This inverts GetThumbPosition, so 79 gives back 15 in the same example; SetValue then clamps
    // the result.
    SetValue((position - mUpButton->mWidth) * (mMaxValue - mPageSize) / travel);
}

int ScrollbarWidget::ThumbCompare(int x, int y) {
    const int c = mHorizontal ? x : y;
    const int position = GetThumbPosition();
    if (c < position)
        return -1;
    if (c >= position + GetThumbSize())
        return 1;
    return 0;
}

void ScrollbarWidget::ClampValue() {
    const double old = mValue;
    // The upper bound is applied first, so when the page is at least the maximum, the negative
    // result is lifted to 0.
    if (mValue > mMaxValue - mPageSize)
        mValue = mMaxValue - mPageSize;
    // Also catches a value that is not a number.
    if (!(mValue >= 0.0))
        mValue = 0.0;
    const bool scrollable = mPageSize < mMaxValue;
    Widget::SetDisabled(!scrollable);
    mUpButton->SetDisabled(!scrollable);
    mDownButton->SetDisabled(!scrollable);
    if (mInvisIfNoScroll) {
        SetVisible(scrollable);
        mDownButton->SetVisible(scrollable);
        mUpButton->SetVisible(scrollable);
    }
    if (mValue != old)
        Report();
}

void ScrollbarWidget::MouseDown(int x, int y, int, int) {
    // A disabled bar ignores the press but still records the point for Update.
    if (!mDisabled) {
        switch (ThumbCompare(x, y)) {
        case 0:
            mThumbDragging = true;
            mThumbPosAtPress = GetThumbPosition();
            mPressX = x;
            mPressY = y;
            break;
        case 1:
            SetValue(mValue + mPageSize);
            // Resetting the ticks makes the first repeat wait the full delay after this immediate
            // page.
            mPageTicks = 0;
            mPageRegion = 2;
            break;
        default:
            SetValue(mValue - mPageSize);
            mPageTicks = 0;
            mPageRegion = 1;
            break;
        }
    }
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::MouseDrag(int x, int y) {
    // The thumb follows the pointer's movement along the bar from where it was at the press;
    // movement across the bar is ignored.
    if (mThumbDragging)
        SetThumbPosition(mThumbPosAtPress + (mHorizontal ? x - mPressX : y - mPressY));
    mLastMouseX = x;
    mLastMouseY = y;
}

void ScrollbarWidget::MouseUp(int, int, int, int) {
    mThumbDragging = false;
    mPageRegion = 0;
    MarkDirty();
}

void ScrollbarWidget::Update() {
    Widget::Update();
    if (mPageRegion == 0)
        return;
    const int wanted = mPageRegion == 1 ? -1 : 1;
    // Paging stops for good once the thumb reaches or passes the pointer, so holding the button
    // never pages beyond the point pressed.
    if (ThumbCompare(mLastMouseX, mLastMouseY) != wanted) {
        mPageRegion = 0;
        MarkDirty();
        return;
    }
    if (++mPageTicks > kRepeatDelay) {
        SetValue(mValue + wanted * mPageSize);
        mPageTicks = kPageRepeatRestart;
    }
}

void ScrollbarWidget::ButtonPress(int id) {
    mArrowTicks = 0;
    SetValue(mValue + (id == 0 ? -1.0 : 1.0));
}

void ScrollbarWidget::ButtonDepress(int) {}

void ScrollbarWidget::ButtonDownTick(int id) {
    if (++mArrowTicks > kRepeatDelay) {
        SetValue(mValue + (id == 0 ? -1.0 : 1.0));
        mArrowTicks = kRepeatDelay;
    }
}

void ScrollbarWidget::Draw(Graphics* g) {
    const int size = GetThumbSize();
    const int position = GetThumbPosition();
    const int length = mHorizontal ? mWidth : mHeight;
    const int across = mHorizontal ? mHeight : mWidth;
    auto fill = [&](int from, int extent) {
        if (mHorizontal)
            g->FillRect(from, 0, extent, across);
        else
            g->FillRect(0, from, across, extent);
    };
    // The track is drawn from 0, under the arrow buttons, and the side being paged is drawn
    // darker.
    g->SetColor(mPageRegion == 1 ? kTrackPaging : kTrack);
    fill(0, position);
    if (size > 0) {
        if (mHorizontal)
            DrawThumb(g, position, 0, size, mHeight);
        else
            DrawThumb(g, 0, position, mWidth, size);
    }
    g->SetColor(mPageRegion == 2 ? kTrackPaging : kTrack);
    fill(position + size, length - position - size);
}

void ScrollbarWidget::DrawThumb(Graphics* g, int x, int y, int width, int height) {
    g->SetColor(kFace);
    g->FillRect(x, y, width, height);
    g->SetColor(kLight);
    g->FillRect(x + 1, y + 1, width - 2, 1);
    g->FillRect(x + 1, y + 1, 1, height - 2);
    g->SetColor(kDark);
    g->FillRect(x, y + height - 1, width, 1);
    g->FillRect(x + width - 1, y, 1, height);
    g->SetColor(kShadow);
    g->FillRect(x + 1, y + height - 2, width - 2, 1);
    g->FillRect(x + width - 2, y + 1, 1, height - 2);
}

} // namespace Tolo
