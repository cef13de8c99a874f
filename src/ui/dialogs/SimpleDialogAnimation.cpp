// The simple dialog's slide and zoom, entrance and exit.
#include <cmath>

#include "app/ToloAppBase.h"
#include "core/Ramps.h"
#include "core/Transform.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

namespace {
// The entrance zoom starts all but invisible until its first update.
constexpr float kZoomStartScale = 0.001f;
// Owed update time allowed right after the snapshot, so its drawing causes no catch-up burst.
constexpr int kZoomRelaxBacklogMs = 50;
} // namespace

// Starts an entrance slide: the dialog's current top becomes the target, and the dialog jumps to y
// = -mHeight so its bottom sits on the screen's top edge. UpdateScroll then brings it down by
// mScrollSpeed per step, and because mRemoveWhenScrolled is cleared the dialog stays put on
// arrival.
void SimpleDialog::ScrollOn() {
    mScrollVertical = true;
    mScrollDir = 1;
    mRemoveWhenScrolled = false;
    mScrollTarget = mY;
    Move(mX, -mHeight);
}

// Exit slide upward until the whole dialog is above the screen. Unregistering first frees the id
// and modality while the dialog is still visible, and cutting off the mouse keeps its buttons from
// being pressed mid-slide.
void SimpleDialog::ScrollOff() {
    mRemoveWhenScrolled = true;
    UnregisterForExit();
    mScrollVertical = true;
    mScrollDir = -1;
    mScrollTarget = -mHeight;
    PreventInteraction();
}

// Any positive direction slides right until the left edge reaches the application's width. Zero or
// negative slides left until the right edge reaches x = 0. Without an application the right-hand
// target falls back to 0.
void SimpleDialog::ScrollOffHorz(int direction) {
    mRemoveWhenScrolled = true;
    UnregisterForExit();
    mScrollVertical = false;
    mScrollDir = direction > 0 ? 1 : -1;
    if (mScrollDir > 0) {
        ToloAppBase* app = App();
        mScrollTarget = app != nullptr ? app->mWidth : 0;
    } else {
        mScrollTarget = -mWidth;
    }
    PreventInteraction();
}

// Reads the axis and target, so call it after ScrollOn, ScrollOff or ScrollOffHorz. Example: y =
// -240, target 100, 15 ticks gives distance 340 and speed ceil(22.7) = 23. After 14 steps y = 82,
// and the 15th step would reach 105, so it is clamped to 100 and ends.
void SimpleDialog::SetScrollTime(int ticks) {
    // No time at all means the quickest slide there is, not a division by zero.
    const float steps = static_cast<float>(ticks < 1 ? 1 : ticks);
    const int current = mScrollVertical ? mY : mX;
    const float distance = std::fabs(static_cast<float>(current - mScrollTarget));
    const int speed = static_cast<int>(std::ceil(distance / steps));
    // A distance of 0 still gets speed 1, so the next step passes the target and the slide can
    // end.
    mScrollSpeed = speed < 1 ? 1 : speed;
}

// UpdateScroll sets mScrollDir to 0 on arrival; the slide starters set it to ±1.
bool SimpleDialog::IsScrolling() { return mScrollDir != 0; }

void SimpleDialog::UpdateScroll() {
    int next = (mScrollVertical ? mY : mX) + mScrollDir * mScrollSpeed;
    // Only passing the target ends the slide; landing on it takes one more, clamped, step.
    if ((mScrollDir > 0 && next > mScrollTarget) || (mScrollDir < 0 && next < mScrollTarget)) {
        next = mScrollTarget;
        mScrollDir = 0;
    }
    if (mScrollVertical)
        Move(mX, next);
    else
        Move(next, mY);
    // Only exit slides remove the dialog; FinishExit shares its once-only guard with the exit
    // zoom.
    if (mScrollDir == 0 && mRemoveWhenScrolled)
        FinishExit();
}

// Returns at once if a snapshot exists; ZoomOn and ZoomOff call EndZoom first, so each zoom takes
// a fresh one. The shift by -mX, -mY undoes each widget's own translation by its position. The
// dialog lands at 0,0 and the buttons at their offsets from the dialog's top left.
void SimpleDialog::CreateZoomImage() {
    if (mZoomImage != nullptr)
        return;
    mBuildingZoomImage = true;
    MemoryImage* image = new MemoryImage();
    image->Create(mWidth, mHeight);
    image->SetImageMode(true, true);
    Graphics g(image);
    g.Translate(-mX, -mY);
    AddZoomWidget(&g, this);
    // Null or hidden buttons are skipped. The others are drawn into the snapshot and then hidden,
    // so during the zoom they appear only inside the scaled image.
    for (Widget* button :
         {static_cast<Widget*>(mYesButton), static_cast<Widget*>(mNoButton), static_cast<Widget*>(mThirdButton)})
        AddZoomWidget(&g, button);
    mZoomImage = image;
    if (ToloAppBase* app = App()) {
        app->ClearUpdateBacklog(true);
        app->mRelaxUpdateBacklogMs = kZoomRelaxBacklogMs;
    }
    mBuildingZoomImage = false;
}

// Every widget but the dialog itself is hidden and recorded, so EndZoom can show it again. The
// draw flags draw and clip the widget and its children in the same way whether or not it lies
// under a modal dialog.
void SimpleDialog::AddZoomWidget(Graphics* g, Widget* widget) {
    if (widget == nullptr || !widget->mVisible)
        return;
    if (widget != this) {
        mZoomHiddenWidgets.push_back(widget);
        widget->SetVisible(false);
    }
    // The copy keeps this widget's translation and stretch settings from carrying over to the next
    // widget drawn into the snapshot.
    Graphics copy(*g);
    // A memory image is never a 3D surface.
    copy.SetFastStretch(!copy.mIs3D);
    copy.SetLinearBlend(copy.mIs3D);
    copy.Translate(widget->mX, widget->mY);
    ModalFlags flags;
    flags.mOverFlags = WF_DRAW | WF_CLIP;
    flags.mUnderFlags = WF_DRAW | WF_CLIP;
    flags.mIsOver = false;
    widget->DrawAll(&flags, &copy);
}

// Children are not drawn while the snapshot stands in for them. The scale grows from
// kZoomStartScale on the first UpdateZoom.
void SimpleDialog::ZoomOn() {
    EndZoom();
    CreateZoomImage();
    mDrawChildren = false;
    mZoomState = 1;
    mZoomTick = 0;
    mZoomScale = kZoomStartScale;
}

// Starts at full size and shrinks; the mouse is cut off from the children and all three buttons
// before the dialog is unregistered.
void SimpleDialog::ZoomOff() {
    EndZoom();
    CreateZoomImage();
    mZoomTick = 0;
    mZoomState = -1;
    mDrawChildren = false;
    mMouseChildren = false;
    mZoomScale = 1.0f;
    for (DialogButton* button : {mYesButton, mNoButton, mThirdButton}) {
        if (button != nullptr)
            button->mMouseTarget = false;
    }
    UnregisterForExit();
}

// Marks the dialog dirty every tick so the scaled snapshot is redrawn. When mZoomTick reaches
// mZoomTicks, an exit finishes and removes the dialog. An entrance ends the zoom instead, which
// deletes the snapshot and shows the hidden widgets again.
void SimpleDialog::UpdateZoom() {
    MarkDirty();
    ++mZoomTick;
    if (mZoomTick >= mZoomTicks) {
        if (mZoomState < 0) {
            FinishExit();
        } else {
            mZoomState = 0;
            mZoomTick = 0;
            EndZoom();
        }
        return;
    }
    const bool zoomingIn = mZoomState > 0;
    // The endpoints passed make the entrance scale run from 0 toward 1 and the exit scale from 1
    // toward 0 over mZoomTicks updates.
    mZoomScale = LinearCombineF(mZoomTick, zoomingIn ? 0.0f : 1.0f, zoomingIn ? 1.0f : 0.0f, mZoomTicks);
    // Integer halves: a width of 401 gives 200.
    const float halfX = static_cast<float>(mWidth / 2);
    const float halfY = static_cast<float>(mHeight / 2);
    if (mZoomFromX == kNoZoomOrigin) {
        mZoomCenterX = halfX;
        mZoomCenterY = halfY;
        return;
    }
    // The centre travels with the scale from the origin point to the dialog's middle.
    const float startX = mZoomFromX - static_cast<float>(mX);
    const float startY = mZoomFromY - static_cast<float>(mY);
    mZoomCenterX = startX + (halfX - startX) * mZoomScale;
    mZoomCenterY = startY + (halfY - startY) * mZoomScale;
}

// With no zoom running this only resets the state. Deleting a null snapshot does nothing, and the
// hidden list is then empty.
void SimpleDialog::EndZoom() {
    delete mZoomImage;
    mZoomImage = nullptr;
    mZoomTick = 0;
    mDrawChildren = true;
    mZoomState = 0;
    for (Widget* widget : mZoomHiddenWidgets)
        widget->SetVisible(true);
    mZoomHiddenWidgets.clear();
}

// A scale of 0 or below, reached at the end of an exit, draws nothing. Otherwise the snapshot is
// drawn scaled, with mZoomCenter passed as the point to draw it at.
void SimpleDialog::DrawZoom(Graphics* g) {
    if (mZoomScale <= 0.0f)
        return;
    Transform transform;
    transform.Scale(mZoomScale, mZoomScale);
    g->DrawImageTransform(mZoomImage, transform, mZoomCenterX, mZoomCenterY);
}

} // namespace Tolo
