/*
 * Draws a check box from a two-state image, checked half above and unchecked half below. With no
 * image it draws a plain box, and puts the label to its right in the default skin's control font.
 * Its width is the box plus mTextGap plus the label, and its height the taller of box and font.
 */
#include "ui/dialogs/controls/SimpleCheckbox.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/fonts/Font.h"

namespace Tolo {

SimpleCheckbox::SimpleCheckbox(const std::string& label, int id, CheckboxListener* listener, Image* image)
    : Checkbox(image, nullptr, id, listener), mFont(DialogSkin::RequireDefSkin("A check box")->mControlFont),
      mLabel(label) {
    if (image != nullptr) {
        mBoxWidth = image->mWidth;
        // Example: a 20×40 image gives a 20×20 box, checked from y 0 and unchecked from y 20.
        mBoxHeight = image->mHeight / 2;
        mCheckedRect = TRect<int>(0, 0, mBoxWidth, mBoxHeight);
        mUncheckedRect = TRect<int>(0, mBoxHeight, mBoxWidth, mBoxHeight);
    }
    const int textWidth = mFont != nullptr ? mFont->StringWidth(mLabel) : 0;
    const int fontHeight = mFont != nullptr ? mFont->GetHeight() : 0;
    mWidth = mBoxWidth + mTextGap + textWidth;
    mHeight = std::max(mBoxHeight, fontHeight);
}

SimpleCheckbox::~SimpleCheckbox() = default;

void SimpleCheckbox::Draw(Graphics* g) {
    if (mUncheckedImage == nullptr) {
        // Centres the plain box vertically, then undoes the shift so the label is not moved.
        const int down = (mHeight - mBoxHeight) / 2;
        g->Translate(0, down);
        DrawPlainBox(g, mBoxWidth, mBoxHeight);
        g->Translate(0, -down);
    } else {
        g->DrawImage(mUncheckedImage, mImageX, mImageY, mChecked ? mCheckedRect : mUncheckedRect);
    }
    if (mFont == nullptr)
        return;
    // An unchecked colour with alpha 0 counts as unset, so the unchecked label falls back to
    // mTextColor.
    const bool uncheckedColorSet = !mChecked && mUncheckedTextColor.mAlpha != 0;
    g->SetColor(uncheckedColorSet ? mUncheckedTextColor : mTextColor);
    g->SetFont(mFont);
    // Example: height 24, font 16 high with ascent 12 gives a baseline at 4 + 12 = 16, plus
    // mTextOffsetY.
    const int y = (mHeight - mFont->GetHeight()) / 2 + mFont->GetAscent() + mTextOffsetY;
    g->DrawString(mLabel, mTextGap + mBoxWidth, y);
}

} // namespace Tolo
