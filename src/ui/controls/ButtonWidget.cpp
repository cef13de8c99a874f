#include "ui/controls/ButtonWidget.h"

#include "graphics/Graphics.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/SysFont.h"
#include "ui/widgets/Listeners.h"
#include "app/ToloAppBase.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

int gButtonWidgetColors[6][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};
int gDialogButtonColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                                 {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

ButtonWidget::ButtonWidget(int id, ButtonListener* listener) : mId(id), mListener(listener) {
    mTranslucent = true;
    SetColors(gButtonWidgetColors, 6);
}

ButtonWidget::~ButtonWidget() { delete mFont; }

bool ButtonWidget::HaveButtonImage(Image* image, const TRect<int>& rect) {
    return image != nullptr || rect.mWidth != 0;
}

int ButtonWidget::GetLabelWidth() { return mFont != nullptr ? mFont->StringWidth(mLabel) : 0; }

void ButtonWidget::SetFont(Font* font) {
    if (font == nullptr)
        return;
    // Duplicate before deleting: the font handed in may be our own copy.
    Font* copy = font->Duplicate();
    delete mFont;
    mFont = copy;
}

void ButtonWidget::SetButtonTextColor(Graphics* g) {
    if (!mOver)
        g->SetColor(GetColor(0));
    else if (mDown && mColors.size() >= 7)
        g->SetColor(GetColor(6));
    else
        g->SetColor(GetColor(1));
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* image, const TRect<int>& rect, int x, int y) {
    x += mImageOffset.mX;
    y += mImageOffset.mY;
    if (rect.mWidth != 0) {
        if (mButtonImage != nullptr)
            g->DrawImage(mButtonImage, x, y, rect);
    } else if (image != nullptr) {
        g->DrawImage(image, x, y);
    }
}

void ButtonWidget::EnsureFont(int pointSize, int script) {
    if (mFont == nullptr)
        mFont = new SysFont(gToloAppBase, "Arial Unicode MS", pointSize, script, false, false, false);
}

void ButtonWidget::DrawHoverBlend(Graphics* g) {
    const bool colorize = g->GetColorizeImages();
    const Color saved = g->GetColor();
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(mHoverAlpha * 255)));
    DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
    g->SetColorizeImages(colorize);
    g->SetColor(saved);
}

void ButtonWidget::Draw(Graphics* g) {
    if (mNoDraw)
        return;
    if (mFont == nullptr && !mLabel.empty())
        EnsureFont(10, 0);
    const bool down = mDown && mOver && !mDisabled;
    const bool pressedLook = down != mInverted;

    int labelX = 0;
    int labelY = 0;
    if (mFont != nullptr) {
        const int labelWidth = mFont->StringWidth(mLabel);
        if (mLabelAlign == 0)
            labelX = (mWidth - labelWidth) / 2;
        else if (mLabelAlign == 1)
            labelX = mWidth - labelWidth;
        const int ascent = mFont->GetAscent();
        labelY = (mHeight + ascent - ascent / 6 - 1) / 2;
    }
    g->SetFont(mFont);

    if (mButtonImage == nullptr && mDownImage == nullptr) {
        if (!mNoFrame) {
            g->SetColor(GetColor(5));
            g->FillRect(0, 0, mWidth, mHeight);
        }
        if (pressedLook) {
            if (!mNoFrame) {
                g->SetColor(GetColor(2));
                g->FillRect(0, 0, mWidth - 1, 1);
                g->FillRect(0, 0, 1, mHeight - 1);
                g->SetColor(GetColor(3));
                g->FillRect(0, mHeight - 1, mWidth, 1);
                g->FillRect(mWidth - 1, 0, 1, mHeight);
                g->SetColor(GetColor(4));
                g->FillRect(1, 1, mWidth - 3, 1);
                g->FillRect(1, 1, 1, mHeight - 3);
            }
            ++labelX;
            ++labelY;
        } else if (!mNoFrame) {
            g->SetColor(GetColor(3));
            g->FillRect(0, 0, mWidth - 1, 1);
            g->FillRect(0, 0, 1, mHeight - 1);
            g->SetColor(GetColor(2));
            g->FillRect(0, mHeight - 1, mWidth, 1);
            g->FillRect(mWidth - 1, 0, 1, mHeight);
            g->SetColor(GetColor(4));
            g->FillRect(1, mHeight - 2, mWidth - 2, 1);
            g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
        }
    } else if (pressedLook) {
        if (HaveButtonImage(mDownImage, mDownRect))
            DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
        else if (HaveButtonImage(mOverImage, mOverRect))
            DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
        else
            DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
        ++labelX;
        ++labelY;
    } else {
        const bool haveOver = HaveButtonImage(mOverImage, mOverRect);
        const bool haveNormal = HaveButtonImage(mButtonImage, mNormalRect);
        if (mDisabled && HaveButtonImage(mDisabledImage, mDisabledRect)) {
            DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
        } else if (mHoverAlpha > 0.0 && haveOver) {
            if (haveNormal && mHoverAlpha < 1.0)
                DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
            DrawHoverBlend(g);
        } else if ((mOver || mDown) && haveOver) {
            DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
        } else if (haveNormal) {
            DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
        }
    }

    SetButtonTextColor(g);
    g->DrawString(mLabel, labelX, labelY);
}

bool ButtonWidget::IsButtonDown() { return mDown && mOver && !mDisabled; }

void ButtonWidget::Update() {
    Widget::Update();
    if (mDown && mOver && mListener != nullptr)
        mListener->ButtonDownTick(mId);
    // The listener may have changed the flags.
    if (!mDown && !mOver && mHoverAlpha > 0.0) {
        if (mHoverFadeOutStep <= 0.0) {
            mHoverAlpha = 0.0;
        } else {
            mHoverAlpha -= mHoverFadeOutStep;
            if (mHoverAlpha < 0.0)
                mHoverAlpha = 0.0;
        }
        MarkDirty();
    } else if (mOver && mHoverFadeInStep > 0.0 && mHoverAlpha < 1.0) {
        mHoverAlpha += mHoverFadeInStep;
        if (mHoverAlpha > 1.0)
            mHoverAlpha = 1.0;
        MarkDirty();
    }
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (HaveButtonImage(mDisabledImage, mDisabledRect))
        MarkDirty();
}

bool ButtonWidget::HoverLookDiffers() {
    return mDown || HaveButtonImage(mOverImage, mOverRect) || GetColor(1) != GetColor(0);
}

void ButtonWidget::MouseEnter() {
    if (mHoverFadeInStep == 0.0 && mHoverAlpha > 0.0)
        mHoverAlpha = 0.0;
    if (HoverLookDiffers())
        MarkDirty();
    if (mListener != nullptr)
        mListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
    if (mHoverFadeOutStep == 0.0 && mHoverAlpha > 0.0)
        mHoverAlpha = 0.0;
    else if (mHoverFadeOutStep > 0.0 && mHoverAlpha == 0.0)
        mHoverAlpha = 1.0; // the hover look fades out from full strength
    if (HoverLookDiffers())
        MarkDirty();
    if (mListener != nullptr)
        mListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) {
    if (mListener != nullptr)
        mListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDown(int, int, int, int clickCount) {
    if (mPressSoundId >= 0 && mManager != nullptr && mManager->mApp != nullptr)
        mManager->mApp->PlaySample(mPressSoundId);
    if (mListener != nullptr)
        mListener->ButtonPress(mId, clickCount);
    MarkDirty();
}

void ButtonWidget::MouseUp(int, int, int, int) {
    // Released elsewhere, or while the window has lost the focus, the click is cancelled.
    if (mOver && mManager != nullptr && mManager->mHasFocus && mListener != nullptr)
        mListener->ButtonDepress(mId);
    MarkDirty();
}

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage) {
    mShowsFinger = true;
    SetColors(gDialogButtonColors, 6);
}

DialogButton::~DialogButton() = default;

void DialogButton::Draw(Graphics* g) {
    if (mNoDraw)
        return;
    if (mComponentImage == nullptr) {
        ButtonWidget::Draw(g);
        return;
    }
    if (mFont == nullptr && !mLabel.empty())
        EnsureFont(12, 1);
    const bool down = IsButtonDown();
    const TRect<int> box = mComponentRect.mWidth != 0 ? mComponentRect : TRect<int>(0, 0, mWidth, mHeight);

    if (mNormalRect.mWidth == 0) {
        // One image for every state: the whole box moves while held.
        if (down)
            g->Translate(mPressShiftX, mPressShiftY);
        g->DrawImageBox(box, mComponentImage);
    } else {
        if (mDisabled && mDisabledRect.mWidth > 0 && mDisabledRect.mHeight > 0) {
            g->DrawImageBox(mDisabledRect, box, mComponentImage);
        } else if (down) {
            g->DrawImageBox(mDownRect, box, mComponentImage);
        } else if (mHoverAlpha <= 0.0) {
            g->DrawImageBox(mOver ? mOverRect : mNormalRect, box, mComponentImage);
        } else {
            if (mHoverAlpha < 1.0)
                g->DrawImageBox(mNormalRect, box, mComponentImage);
            const bool colorize = g->GetColorizeImages();
            const Color saved = g->GetColor();
            g->SetColorizeImages(true);
            g->SetColor(Color(255, 255, 255, static_cast<int>(mHoverAlpha * 255)));
            g->DrawImageBox(mOverRect, box, mComponentImage);
            g->SetColorizeImages(colorize);
            g->SetColor(saved);
        }
        // With state cells only the label moves.
        if (down)
            g->Translate(mPressShiftX, mPressShiftY);
    }

    if (mFont != nullptr) {
        // Without a colour 6 the hovered colour stands in, as for the plain button.
        if (mUsePressedTextColor && down && mColors.size() >= 7)
            g->SetColor(GetColor(6));
        else if (mOver)
            g->SetColor(GetColor(1));
        else
            g->SetColor(GetColor(0));
        const int ascent = mFont->GetAscent();
        const int x = (mWidth - mFont->StringWidth(mLabel)) / 2 + mTextOffsetX;
        const int y = (mHeight + ascent - mFont->GetAscentPadding() - ascent / 6 - 1) / 2 + mTextOffsetY;
        g->SetFont(mFont);
        g->DrawString(mLabel, x, y);
    }
    if (down)
        g->Translate(-mPressShiftX, -mPressShiftY);
}

HyperlinkWidget::HyperlinkWidget(int id, ButtonListener* listener) : ButtonWidget(id, listener) { mShowsFinger = true; }

HyperlinkWidget::~HyperlinkWidget() = default;

void HyperlinkWidget::Draw(Graphics* g) {
    EnsureFont(10, 0);
    const int labelWidth = mFont->StringWidth(mLabel);
    const int x = (mWidth - labelWidth) / 2;
    const int y = (mHeight + mFont->GetAscent()) / 2 - 1;
    g->SetFont(mFont);
    g->SetColor(mOver ? mOverColor : mColor);
    g->DrawString(mLabel, x, y);
    for (int i = 0; i < mUnderlineSize; ++i)
        g->FillRect(x, y + mUnderlineOffset + i, labelWidth, 1);
}

void HyperlinkWidget::MouseEnter() {
    ButtonWidget::MouseEnter();
    MarkDirtyFull();
}

void HyperlinkWidget::MouseLeave() {
    ButtonWidget::MouseLeave();
    MarkDirtyFull();
}

} // namespace Tolo
