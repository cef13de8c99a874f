// A scroll bar drawn from a nine-slice track image and thumb image, with its arrow buttons
// placed where the skin says. It draws as a vertical bar.
#pragma once

#include "core/TRect.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/widgets/Insets.h"

namespace Tolo {

class Image;

class SimpleScrollbar : public ScrollbarWidget {
public:
    static constexpr int kMinTrackSize = 10;

    SimpleScrollbar(int id, ScrollListener* listener);
    ~SimpleScrollbar() override;

    void Draw(Graphics* g) override;
    void ResizeScrollbar(int x, int y, int width, int height) override;
    void DrawThumb(Graphics* g, int x, int y, int width, int height) override;
    int GetTrackSize() override;
    int GetThumbPosition() override;

    Image* mTrackImage = nullptr; // not owned
    Image* mThumbImage = nullptr; // not owned; null: the plain thumb
    Insets mTrackInsets;
    Insets mThumbInsets;
    int mThumbX = 0;
    TRect<int> mUpButtonRect;
    // Its y counts from the bar's bottom edge.
    TRect<int> mDownButtonRect;
};

} // namespace Tolo
