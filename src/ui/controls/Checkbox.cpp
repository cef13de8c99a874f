/*
 * Implements the check box. A press flips mChecked, plays the optional click sound and tells the
 * listener; SetChecked sets the state from code, with or without telling. Draw chooses between
 * cells of one sheet when mCheckedRect has a width, a pair of whole images, or a plain box in the
 * three colours when neither image is set.
 */
#include "ui/controls/Checkbox.h"

#include "app/ToloAppBase.h"
#include "graphics/Graphics.h"
#include "ui/widgets/Listeners.h"
#include "ui/widgets/WidgetManager.h"

namespace Tolo {

Checkbox::Checkbox(Image* uncheckedImage, Image* checkedImage, int id, CheckboxListener* listener)
    : mListener(listener), mId(id), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    mShowsFinger = true;
}

Checkbox::~Checkbox() = default;

void Checkbox::SetChecked(bool checked, bool tellListener) {
    mChecked = checked;
    // Passing false for tellListener updates the state silently, for instance when loading
    // settings.
    if (tellListener && mListener != nullptr)
        mListener->CheckboxChecked(mId, checked);
    MarkDirty();
}

bool Checkbox::IsChecked() { return mChecked; }

void Checkbox::MouseDown(int, int, int, int) {
    if (mClickSoundId >= 0 && mManager != nullptr && mManager->mApp != nullptr)
        mManager->mApp->PlaySample(mClickSoundId);
    mChecked = !mChecked;
    if (mListener != nullptr)
        mListener->CheckboxChecked(mId, mChecked);
    MarkDirty();
}

void Checkbox::DrawPlainBox(Graphics* g, int width, int height) {
    g->SetColor(mOutlineColor);
    g->FillRect(0, 0, width, height);
    g->SetColor(mBoxColor);
    // The inner fill leaves a one-pixel outline of mOutlineColor.
    g->FillRect(1, 1, width - 2, height - 2);
    if (mChecked) {
        g->SetColor(mCheckColor);
        // Two diagonals form the cross; for a 13 by 13 box they run from (1,1) to (11,11) and from
        // (12,1) to (1,11).
        g->DrawLine(1, 1, width - 2, height - 2);
        g->DrawLine(width - 1, 1, 1, height - 2);
    }
}

void Checkbox::Draw(Graphics* g) {
    if (mCheckedRect.mWidth != 0) {
        // One sheet: only the unchecked image carries the cells.
        if (mUncheckedImage != nullptr)
            g->DrawImage(mUncheckedImage, 0, 0, mChecked ? mCheckedRect : mUncheckedRect);
        else if (mCheckedImage == nullptr)
            DrawPlainBox(g, mWidth, mHeight);
        return;
    }
    // Without a sheet rectangle, each state has its own whole image drawn at the origin.
    if (mUncheckedImage != nullptr && mCheckedImage != nullptr)
        g->DrawImage(mChecked ? mCheckedImage : mUncheckedImage, 0, 0);
    else if (mUncheckedImage == nullptr && mCheckedImage == nullptr)
        DrawPlainBox(g, mWidth, mHeight);
}

} // namespace Tolo
