// A slider: a three-cell track and a thumb, valued 0 (start) to 1 (end). A press on the thumb
// drags it; a press on the track moves the value there, reported at the release.
#pragma once

#include "ui/widgets/Widget.h"

namespace Tolo {

class Image;
class SliderListener;

class Slider : public Widget {
public:
    Slider(Image* trackImage, Image* thumbImage, int id, SliderListener* listener);
    ~Slider() override;

    void Draw(Graphics* g) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseUp(int x, int y) override;
    void MouseDrag(int x, int y) override;

    virtual void SetValue(double value);
    virtual bool HasTransparencies();

    SliderListener* mListener; // null: nobody is told
    double mValue = 0.0;
    int mId;
    Image* mTrackImage;
    Image* mThumbImage; // null: size 0, presses act on the track
    bool mDragging = false;
    int mGrabX = 0;
    int mGrabY = 0;
    bool mHorizontal = true;

private:
    int Length() const { return mHorizontal ? mWidth : mHeight; }
    int ThumbSize() const;
    int ThumbCrossSize() const;
    int ThumbStart() const;
    bool OnThumb(int c) const;
    void SetCursor(int cursor);
};

} // namespace Tolo
