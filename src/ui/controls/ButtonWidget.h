// The general push button: reports presses, clicks, held ticks and hover to its listener
// under its id. A click is a press on the button released while the pointer is still over it.
#pragma once

#include <string>

#include "core/TRect.h"
#include "graphics/Color.h"
#include "ui/widgets/Widget.h"

namespace Tolo {

class ButtonListener;
class Font;
class Graphics;
class Image;

class ButtonWidget : public Widget {
public:
    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int button, int clickCount) override;
    void MouseUp(int x, int y, int button, int clickCount) override;

    // Draws a source rectangle of mButtonImage when the rectangle has a width, whatever image is
    // handed in, so that one sheet can carry every state; otherwise the image itself.
    virtual void DrawButtonImage(Graphics* g, Image* image, const TRect<int>& rect, int x, int y);
    // Keeps its own copy of the font; the caller keeps the one it passed (even the button's own).
    virtual void SetFont(Font* font);
    virtual bool IsButtonDown();

    bool HaveButtonImage(Image* image, const TRect<int>& rect);
    int GetLabelWidth();
    void SetButtonTextColor(Graphics* g);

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
    ButtonListener* mListener; // null: nobody is told
    int mPressSoundId = -1;
    double mHoverAlpha = 0.0;
    double mHoverFadeOutStep = 0.0;
    double mHoverFadeInStep = 0.0;

protected:
    // A system font for a label that has none yet.
    void EnsureFont(int pointSize, int script);
    // Draws the hover look over the normal one at the strength of mHoverAlpha.
    void DrawHoverBlend(Graphics* g);

private:
    bool HoverLookDiffers();
};

// The button of dialogs and dialog skins, drawn from one component image.
class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* componentImage, int id, ButtonListener* listener);
    ~DialogButton() override;

    void Draw(Graphics* g) override;

    Image* mComponentImage;
    int mPressShiftX = 1;
    int mPressShiftY = 1;
    int mTextOffsetX = 0;
    int mTextOffsetY = 0;
    TRect<int> mComponentRect;
    bool mUsePressedTextColor = false;
};

// A button drawn as underlined text.
class HyperlinkWidget : public ButtonWidget {
public:
    HyperlinkWidget(int id, ButtonListener* listener);
    ~HyperlinkWidget() override;

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;

    Color mColor = Color(255, 255, 255, 255);
    Color mOverColor = Color(255, 255, 255, 255);
    int mUnderlineSize = 1;
    int mUnderlineOffset = 3;
};

extern int gButtonWidgetColors[6][3];
extern int gDialogButtonColors[6][3];

} // namespace Tolo
