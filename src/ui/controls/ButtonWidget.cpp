/*
 * Implements the push button and the dialog button. Mouse events go to the listener under mId, and
 * a press plays an optional sound. Update reports held ticks and steps mHoverAlpha toward 1 while
 * hovered or toward 0 after leaving, marking the widget dirty at each step. Both buttons start
 * from a six-entry colour table, and the dialog button also shows the finger cursor.
 */
#include "ui/controls/ButtonWidget.h"

#include "ui/fonts/Font.h"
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
    // A sheet rectangle with a width counts as an image even when the image pointer is null.
    return image != nullptr || rect.mWidth != 0;
}

int ButtonWidget::GetLabelWidth() { return mFont != nullptr ? mFont->StringWidth(mLabel) : 0; }

void ButtonWidget::SetFont(Font* font) {
    delete mFont;
    mFont = font->Duplicate();
}

bool ButtonWidget::IsButtonDown() { return mDown && mOver && !mDisabled; }

void ButtonWidget::Update() {
    Widget::Update();
    if (mDown && mOver)
        mListener->ButtonDownTick(mId);
    // The listener may have changed the flags.
    if (!mDown && !mOver && mHoverAlpha > 0.0) {
        // A step of zero or less drops the hover look at once.
        if (mHoverFadeOutStep <= 0.0) {
            mHoverAlpha = 0.0;
        } else {
            mHoverAlpha -= mHoverFadeOutStep;
            if (mHoverAlpha < 0.0)
                mHoverAlpha = 0.0;
        }
        MarkDirty();
    } else if (mOver && mHoverFadeInStep > 0.0 && mHoverAlpha < 1.0) {
        // Fading in: a step of 0.5 takes alpha from 0 to 1 in two updates, clamped at 1.
        mHoverAlpha += mHoverFadeInStep;
        if (mHoverAlpha > 1.0)
            mHoverAlpha = 1.0;
        MarkDirty();
    }
}

void ButtonWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    // A redraw is needed only when a disabled look exists to switch to.
    if (HaveButtonImage(mDisabledImage, mDisabledRect))
        MarkDirty();
}

bool ButtonWidget::HoverLookDiffers() {
    // Hovering changes the look only while held down, when an over image or cell exists, or when
    // colour 1 differs from colour 0.
    return mDown || HaveButtonImage(mOverImage, mOverRect) || GetColor(1) != GetColor(0);
}

void ButtonWidget::MouseEnter() {
    // With no fade-in, leftover alpha from a fade-out still running is dropped.
    if (mHoverFadeInStep == 0.0 && mHoverAlpha > 0.0)
        mHoverAlpha = 0.0;
    if (HoverLookDiffers())
        MarkDirty();
    mListener->ButtonMouseEnter(mId);
}

void ButtonWidget::MouseLeave() {
    if (mHoverFadeOutStep == 0.0 && mHoverAlpha > 0.0)
        mHoverAlpha = 0.0;
    else if (mHoverFadeOutStep > 0.0 && mHoverAlpha == 0.0)
        mHoverAlpha = 1.0; // the hover look fades out from full strength
    if (HoverLookDiffers())
        MarkDirty();
    mListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y) { mListener->ButtonMouseMove(mId, x, y); }

void ButtonWidget::MouseDown(int, int, int, int clickCount) {
    if (mPressSoundId >= 0 && mManager != nullptr && mManager->mApp != nullptr)
        mManager->mApp->PlaySample(mPressSoundId);
    mListener->ButtonPress(mId, clickCount);
    // Always marked dirty, whatever the listener does.
    MarkDirty();
}

void ButtonWidget::MouseUp(int, int, int, int) {
    // Released elsewhere, or while the window has lost the focus, the click is cancelled.
    if (mOver && mManager != nullptr && mManager->mHasFocus)
        mListener->ButtonDepress(mId);
    MarkDirty();
}

DialogButton::DialogButton(Image* componentImage, int id, ButtonListener* listener)
    : ButtonWidget(id, listener), mComponentImage(componentImage) {
    // Dialog buttons take their own colour table in place of the one the base constructor set.
    mShowsFinger = true;
    SetColors(gDialogButtonColors, 6);
}

DialogButton::~DialogButton() = default;

} // namespace Tolo
