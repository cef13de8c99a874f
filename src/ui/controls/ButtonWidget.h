// The general push button: reports presses, clicks, held ticks and hover to its listener
// under its id. A click is a press on the button released while the pointer is still over it.
#pragma once

#include <string>

#include "core/TRect.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class ButtonListener;
class Font;
class Image;

class ButtonWidget : public Widget {
public:
    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    void Update() override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;

    // Keeps its own copy of the font; the caller keeps the one it passed.
    virtual void SetFont(Font* font);
    virtual bool IsButtonDown();

    bool HaveButtonImage(Image* image, const TRect<int>& rect);
    int GetLabelWidth();

    int mId;
    std::string mLabel;
    int mLabelAlign = 0;
    Font* mFont = nullptr;
    Image* mButtonImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    TRect<int> mNormalRect;
    TRect<int> mOverRect;
    TRect<int> mDownRect;
    TRect<int> mDisabledRect;
    TPoint<int> mImageOffset;
    bool mInverted = false;
    bool mNoDraw = false;
    bool mNoFrame = false;
    ButtonListener* mListener;
    int mPressSoundId = -1;
    double mHoverAlpha = 0.0;
    double mHoverFadeOutStep = 0.0;
    double mHoverFadeInStep = 0.0;

private:
    bool HoverLookDiffers();
};

// The button of dialogs and dialog skins, drawn from one component image.
class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* componentImage, int id, ButtonListener* listener);
    ~DialogButton() override;

    Image* mComponentImage;
    int mPressShiftX = 1;
    int mPressShiftY = 1;
    int mTextOffsetX = 0;
    int mTextOffsetY = 0;
    TRect<int> mComponentRect;
    bool mUsePressedTextColor = false;
};

extern int gButtonWidgetColors[6][3];
extern int gDialogButtonColors[6][3];

} // namespace Tolo
