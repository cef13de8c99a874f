/*
 * Draws and drives a slider whose value runs from 0 to 1. The thumb starts at value × (length −
 * thumb size) along the main axis, and every hit test and drag converts pointer positions back
 * through that mapping. A press on the thumb records a grab offset that MouseDrag uses, while a
 * press elsewhere sets the value without notifying. The listener hears of changes while dragging
 * and again at each release.
 */
#include "ui/controls/Slider.h"

#include <cmath>

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
constexpr int kArrowCursor = 0;
constexpr int kDraggingCursor = 2;
} // namespace

Slider::Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener)
    : mListener(listener), mId(id), mTrackImage(trackImage), mThumbImage(thumbImage) {}

Slider::~Slider() = default;

bool Slider::HasTransparencies() { return true; }

int Slider::ThumbSize() const {
    if (mThumbImage == nullptr)
        return 0;
    return mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight();
}

int Slider::ThumbCrossSize() const {
    if (mThumbImage == nullptr)
        return 0;
    return mHorizontal ? mThumbImage->GetHeight() : mThumbImage->GetWidth();
}

// The result truncates toward zero: a value of 0.5 with length 200 and thumb 20 gives a start of
// 90.
int Slider::ThumbStart() const { return static_cast<int>(mValue * (Length() - ThumbSize())); }

// Half-open range: with start 90 and size 20, pixels 90 through 109 count as the thumb.
bool Slider::OnThumb(int c) const {
    const int start = ThumbStart();
    return start <= c && c < start + ThumbSize();
}

void Slider::SetCursor(int cursor) {
    if (mManager != nullptr && mManager->mApp != nullptr)
        mManager->mApp->SetCursor(cursor);
}

void Slider::SetValue(double value) {
    // NaN would reach the thumb's pixel position as an undefined conversion; it counts as 0.
    if (std::isnan(value) || value < 0.0)
        mValue = 0.0;
    else if (value > 1.0)
        mValue = 1.0;
    else
        mValue = value;
    MarkDirtyFull();
}

void Slider::MouseDown(int x, int y, int) {
    const int c = mHorizontal ? x : y;
    // The grab offset keeps the pressed point under the pointer, so a press at 95 on a thumb
    // starting at 90 stores 5.
    if (OnThumb(c)) {
        SetCursor(kDraggingCursor);
        (mHorizontal ? mGrabX : mGrabY) = c - ThumbStart();
        mDragging = true;
    } else if (Length() > 0) {
        // A slider of no length keeps its value.
        SetValue(static_cast<double>(c) / Length());
    }
}

void Slider::MouseDrag(int x, int y) {
    if (!mDragging)
        return;
    const int travel = Length() - ThumbSize();
    // No room to travel: the value stays.
    if (travel <= 0)
        return;
    const int c = mHorizontal ? x : y;
    const double old = mValue;
    // With c = 140, grab 5 and travel 180, the value becomes 0.75.
    double value = static_cast<double>(c - (mHorizontal ? mGrabX : mGrabY)) / travel;
    mValue = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    // Only a real change reaches the listener during a drag.
    if (mValue != old && mListener != nullptr)
        mListener->SliderVal(mId, mValue);
    MarkDirtyFull();
}

void Slider::MouseUp(int, int) {
    mDragging = false;
    SetCursor(kArrowCursor);
    // Reports even when nothing changed, which is how a track press gets announced.
    if (mListener != nullptr)
        mListener->SliderVal(mId, mValue);
}

void Slider::MouseMove(int x, int y) { SetCursor(OnThumb(mHorizontal ? x : y) ? kDraggingCursor : kArrowCursor); }

void Slider::MouseLeave() {
    // While dragging, the dragging cursor stays even after the pointer leaves.
    if (!mDragging)
        SetCursor(kArrowCursor);
}

void Slider::Draw(Graphics* g) {
    if (mTrackImage != nullptr) {
        // The track image holds three equal cells along the axis: start cap, repeating middle, end
        // cap.
        const int cellW = mHorizontal ? mTrackImage->GetWidth() / 3 : mTrackImage->GetWidth();
        const int cellH = mHorizontal ? mTrackImage->GetHeight() : mTrackImage->GetHeight() / 3;
        if (mHorizontal && cellW > 0) {
            const int y0 = (mHeight - cellH) / 2;
            g->DrawImage(mTrackImage, 0, y0, TRect<int>(0, 0, cellW, cellH));
            Graphics clipped(*g);
            clipped.ClipRect(cellW, y0, mWidth - 2 * cellW, cellH);
            // Rounds up, so the middle is fully covered: width 100 with 10-pixel cells gives 8
            // tiles. The clip stops a partial last tile from spilling past the middle area.
            const int count = (mWidth - 2 * cellW + cellW - 1) / cellW;
            for (int i = 0; i < count; ++i)
                clipped.DrawImage(mTrackImage, cellW * (i + 1), y0, TRect<int>(cellW, 0, cellW, cellH));
            g->DrawImage(mTrackImage, mWidth - cellW, y0, TRect<int>(2 * cellW, 0, cellW, cellH));
        } else if (!mHorizontal && cellH > 0) {
            g->DrawImage(mTrackImage, 0, 0, TRect<int>(0, 0, cellW, cellH));
            Graphics clipped(*g);
            clipped.ClipRect(0, cellH, cellW, mHeight - 2 * cellH);
            const int count = (mHeight - 2 * cellH + cellH - 1) / cellH;
            for (int i = 0; i < count; ++i)
                clipped.DrawImage(mTrackImage, 0, cellH * (i + 1), TRect<int>(0, cellH, cellW, cellH));
            g->DrawImage(mTrackImage, 0, mHeight - cellH, TRect<int>(0, 2 * cellH, cellW, cellH));
        }
    }
    if (mThumbImage != nullptr) {
        // Centres the thumb across the track.
        const int across = ((mHorizontal ? mHeight : mWidth) - ThumbCrossSize()) / 2;
        if (mHorizontal)
            g->DrawImage(mThumbImage, ThumbStart(), across);
        else
            g->DrawImage(mThumbImage, across, ThumbStart());
    }
}

} // namespace Tolo
