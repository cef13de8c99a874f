/*
 * Lays out and draws a skinned scroll bar. ResizeScrollbar places the arrow buttons from the
 * skin's rectangles. GetTrackSize and GetThumbPosition map the value onto the span between the
 * thumb insets. Draw paints the track image first and then the thumb at that position.
 */
#include "ui/dialogs/controls/SimpleScrollbar.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Tolo {

SimpleScrollbar::SimpleScrollbar(int id, ScrollListener* listener) : ScrollbarWidget(id, listener) {}

SimpleScrollbar::~SimpleScrollbar() = default;

void SimpleScrollbar::ResizeScrollbar(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
    mUpButton->Resize(mUpButtonRect);
    // The down button's y counts from the bottom, so the bar's height is added. For example, y -15
    // on a bar 200 high gives 185.
    mDownButton->Resize(mDownButtonRect.mX, mDownButtonRect.mY + height, mDownButtonRect.mWidth,
                        mDownButtonRect.mHeight);
}

int SimpleScrollbar::GetTrackSize() {
    const int size = mHorizontal ? mWidth - mThumbInsets.mLeft - mThumbInsets.mRight
                                 : mHeight - mThumbInsets.mTop - mThumbInsets.mBottom;
    // Never below 10, so a bar smaller than its insets still reports a track.
    return std::max(size, kMinTrackSize);
}

int SimpleScrollbar::GetThumbPosition() {
    const int start = mHorizontal ? mThumbInsets.mLeft : mThumbInsets.mTop;
    // A page that covers the whole range leaves no travel to divide by.
    if (mPageSize >= mMaxValue)
        return start;
    const double travel = GetTrackSize() - GetThumbSize();
    // Rounds the value's share of the thumb's travel to the nearest pixel. For example, a track of
    // 100 and a thumb of 20 give a travel of 80; with value 50, max 200 and page 100, the result
    // is start + 40.
    return start + static_cast<int>(mValue * travel / (mMaxValue - mPageSize) + 0.5);
}

void SimpleScrollbar::Draw(Graphics* g) {
    if (mTrackImage != nullptr) {
        const TRect<int> track(mTrackInsets.mLeft, mTrackInsets.mTop, mWidth - mTrackInsets.mRight - mTrackInsets.mLeft,
                               mHeight - mTrackInsets.mBottom - mTrackInsets.mTop);
        g->DrawImageBox(track, mTrackImage);
    }
    const int thumbSize = GetThumbSize();
    // A thumb size of zero or less draws no thumb.
    if (thumbSize > 0)
        DrawThumb(g, 0, GetThumbPosition(), mWidth, thumbSize);
}

void SimpleScrollbar::DrawThumb(Graphics* g, int x, int y, int width, int height) {
    if (mThumbImage == nullptr) {
        ScrollbarWidget::DrawThumb(g, x, y, width, height);
        return;
    }
    // The thumb keeps its image's own width at mThumbX; the x and width passed in are not used
    // here.
    g->DrawImageBox(TRect<int>(mThumbX, y, mThumbImage->mWidth, height), mThumbImage);
}

} // namespace Tolo
