/*
 * Supplies the dialog controls in the game's look. The constructor binds the images, fonts and
 * click sound that the factory methods read. Each Create method builds a control, through the base
 * skin or directly, then sets its colours, offsets and images. DialogInit gives a dialog its skin
 * instance and insets, then widens it to fit its title; the insets must come first, because the
 * width is computed from them. CreateListBox also sets the skin's shared mInnerWindowInsets, so
 * every list made overwrites them.
 */
#include "game/app/MyDialogSkin.h"

#include "game/app/MyApp.h"
#include "game/app/MyDialogSkinInst.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"
#include "ui/dialogs/controls/SimpleScrollbar.h"
#include "ui/fonts/Font.h"

namespace Tolo {

namespace {
const Color kWhite(0xffffff);
const Color kBlack(0, 0, 0);
const Color kPressedLabel(0xa0a0a0);
const Color kTextColor(0x494744);
const Color kListRed(0xa00000);
// The glow step is a float widened to double, so its value is that of the float.
const double kHoverFade = static_cast<double>(0.2f);
// A pressed button's label drops 2 pixels, while at rest the label sits 3 pixels above centre.
constexpr int kPressShiftY = 2;
constexpr int kLabelRise = -3;
const Insets kListFrameInsets(-9, -10, 11, 12);
// The thumb travels this far from either end of the bar.
constexpr int kThumbTravelInset = 22;
constexpr int kUpButtonTop = 2;
// The down button rectangle gets a negative y of this size, while the up button uses a positive
// top.
constexpr int kDownButtonFromBottom = 20;
// An arrow button's rectangle is this much larger than its picture.
constexpr int kArrowExtraWidth = 16;
constexpr int kArrowExtraHeight = 12;
const Insets kDialogInsets(48, 48, 48, 36);
// Room beside a dialog's title, on top of the content insets.
constexpr int kTitleRoom = 80;

// The arrow shows only its hover (cel 0) and pressed (cel 1) looks, over the bar's track.
void DressArrowButton(ButtonWidget* button, Image* image, const TRect<int>& rect) {
    button->mButtonImage = image;
    // With no image, the button is only resized, and its cels are left as they were.
    if (image != nullptr) {
        // One pixel wide and nothing high: a normal look that shows nothing.
        button->mNormalRect = TRect<int>(0, 0, 1, 0);
        button->mOverRect = image->GetCelRect(0);
        // An image with a single cel uses it for both the hover and pressed looks.
        button->mDownRect = image->GetCelRect(image->GetNumCels() > 1 ? 1 : 0);
    }
    button->Resize(rect);
}
} // namespace

MyDialogSkin::MyDialogSkin() {
    mDialogImage.Set(IMAGE_DIALOG_BACK, false);
    mButtonImage.Set(IMAGE_DIALOG_BUTTON, false);
    mSliderTrackImage.Set(IMAGE_SLIDER_BAR, false);
    mSliderThumbImage.Set(IMAGE_SLIDER, false);
    mCheckboxImage.Set(IMAGE_CHECKBOX, false);
    mInnerWindowImage.Set(IMAGE_DIALOG_INNER_WINDOW, false);
    mControlFont.Set(FONT_LABEL, false);
    mHeaderFont.Set(FONT_TITLE, false);
    mLinesFont.Set(FONT_SMALL, false);
    mClickSoundId = SOUND_BUTTON_CLICK;
}

MyDialogSkin::~MyDialogSkin() = default;

DialogButton* MyDialogSkin::CreateDialogButton(int id, ButtonListener* listener, const char* label, Font* font) {
    // Only when localizing, and only when the caller gives no font, does the small label font
    // replace the base default.
    if (gLocalize && font == nullptr)
        font = FONT_LABEL_SMALL;
    DialogButton* button = DialogSkin::CreateDialogButton(id, listener, label, font);
    // Colour slots 0 and 1 are white, and slot 6 is the grey used for the pressed label, which
    // mUsePressedTextColor turns on.
    button->SetColor(0, kWhite);
    button->SetColor(1, kWhite);
    button->SetColor(6, kPressedLabel);
    button->mUsePressedTextColor = true;
    button->mPressShiftX = 0;
    button->mPressShiftY = kPressShiftY;
    button->mTextOffsetX = 0;
    button->mTextOffsetY = kLabelRise;
    // Glow fades in and out at the same rate.
    button->mHoverFadeInStep = kHoverFade;
    button->mHoverFadeOutStep = kHoverFade;
    return button;
}

SimpleCheckbox* MyDialogSkin::CreateCheckbox(const std::string& label, int id, CheckboxListener* listener) {
    SimpleCheckbox* checkbox = new SimpleCheckbox(label, id, listener, mCheckboxImage);
    checkbox->mClickSoundId = mClickSoundId;
    checkbox->mTextColor = kTextColor;
    return checkbox;
}

SimpleLabel* MyDialogSkin::CreateLabel(const std::string& text, Font* font) {
    SimpleLabel* label = DialogSkin::CreateLabel(text, font);
    label->mColor = kTextColor;
    return label;
}

ListWidget* MyDialogSkin::CreateListBox(int id, ListListener* listener) {
    ListWidget* list = new ListWidget(id, mControlFont.Get(), listener);
    list->SetColor(2, kListRed);
    list->SetColor(3, kBlack);
    list->SetColor(4, kListRed);
    list->SetColor(5, kWhite);
    list->SetColor(6, kWhite);
    // This is shared skin state: each list box created sets these insets again.
    mInnerWindowInsets = kListFrameInsets;
    return list;
}

ScrollbarWidget* MyDialogSkin::CreateScrollbar(int id, ScrollListener* listener) {
    SimpleScrollbar* bar = new SimpleScrollbar(id, listener);
    Image* track = IMAGE_SCROLLBAR_BAR;
    Image* thumb = IMAGE_SCROLLBAR_THUMB;
    bar->mTrackImage = track;
    bar->mThumbImage = thumb;
    const int thumbWidth = thumb != nullptr ? thumb->mWidth : 0;
    const int trackWidth = track != nullptr ? track->mWidth : 0;
    // Centres the track under the thumb, with any odd pixel going to the right. For example, a
    // thumb of 30 and a track of 17 give left 6 and right 7.
    const int left = (thumbWidth - trackWidth) / 2;
    bar->mTrackInsets = Insets(left, 0, thumbWidth - trackWidth - left, 0);
    bar->mThumbInsets = Insets(0, kThumbTravelInset, 0, kThumbTravelInset);
    // A thumb of height 45 gives a minimum thumb size of 30; with no thumb image, the minimum is
    // left as it was.
    if (thumb != nullptr)
        bar->mMinThumbSize = thumb->mHeight * 2 / 3;
    // The bar is as wide as its thumb, and a missing thumb makes it 0 wide.
    bar->mWidth = thumbWidth;

    Image* up = IMAGE_SCROLLBAR_UPARROW;
    Image* down = IMAGE_SCROLLBAR_DOWNARROW;
    const int upWidth = up != nullptr ? up->GetCelWidth() : 0;
    const int upHeight = up != nullptr ? up->GetCelHeight() : 0;
    const int downWidth = down != nullptr ? down->GetCelWidth() : 0;
    const int downHeight = down != nullptr ? down->GetCelHeight() : 0;
    // Arrow rectangles share the track's left offset, and they are sized from a single cel plus
    // the extra margins.
    bar->mUpButtonRect = TRect<int>(left, kUpButtonTop, upWidth + kArrowExtraWidth, upHeight + kArrowExtraHeight);
    bar->mDownButtonRect =
        TRect<int>(left, -kDownButtonFromBottom, downWidth + kArrowExtraWidth, downHeight + kArrowExtraHeight);
    DressArrowButton(bar->mUpButton, up, bar->mUpButtonRect);
    DressArrowButton(bar->mDownButton, down, bar->mDownButtonRect);
    return bar;
}

void MyDialogSkin::DialogInit(SimpleDialog* dialog) {
    dialog->mSkinInst = new MyDialogSkinInst(dialog);
    dialog->mContentInsets = kDialogInsets;
    dialog->mHeaderSpacing = 0;
    // The skin instance draws the back first, under its sparkles and heads.
    dialog->mShowBack = false;
    dialog->SetColor(0, kWhite);
    dialog->SetColor(1, kTextColor);
    // Called last because it reads the content insets set just above.
    DialogSetMinWidth(dialog);
}

void MyDialogSkin::DialogSetMinWidth(SimpleDialog* dialog) {
    Font* font = mHeaderFont;
    const int titleWidth = font != nullptr ? font->StringWidth(dialog->mHeader) : 0;
    // For example, a 200-pixel title with 48+48 insets needs 200+96+80 = 376; a dialog that is
    // already wider is left as it is.
    const int width = titleWidth + dialog->mContentInsets.mLeft + dialog->mContentInsets.mRight + kTitleRoom;
    if (width > dialog->mWidth)
        dialog->mWidth = width;
}

} // namespace Tolo
