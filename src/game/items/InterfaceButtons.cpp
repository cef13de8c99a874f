// The game's kinds of buttons, dressed in the default dialog skin.
#include "game/items/InterfaceHelpers.h"

#include "game/items/StringLookups.h"
#include "graphics/Image.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"

#include <algorithm>

namespace Tolo {

namespace {
// String table ids, read through StrLookup each time a button is made.
constexpr int kSmallMenuLabel = 13;
constexpr int kTinyMenuLabel = 25;
constexpr int kLeftArrowLabel = 11;
constexpr int kRightArrowLabel = 12;
// Fixed screen positions of the two menu buttons.
constexpr int kSmallMenuX = 708, kSmallMenuY = 559;
constexpr int kTinyMenuX = 737, kTinyMenuY = 1;
// An arrow button leaves this much room beside its label for the arrow.
constexpr int kArrowRoom = 50;
// Hover fade steps: label buttons fade out in smaller steps than they fade in.
constexpr double kHoverFade = 0.2;
constexpr double kLabelHoverFadeOut = 0.15;

// Buttons made while no default skin exists get -1 as their press sound.
int SkinPressSound() { return DialogSkin::mDefSkin != nullptr ? DialogSkin::mDefSkin->mClickSoundId : -1; }

// A button of the default skin with another button image.
DialogButton* SkinButton(int id, ButtonListener* listener, Image* image, const char* label, Font* font) {
    DialogSkin* skin = DialogSkin::RequireDefSkin("A game button");
    DialogButton* button = skin->CreateDialogButton(id, listener, image, label, font);
    button->mPressSoundId = skin->mClickSoundId;
    return button;
}

// A null image gives default rectangles and no cels, so the factories size the button from those
// instead of reading the image.
TRect<int> CelOf(Image* image, int cel) { return image != nullptr ? image->GetCelRect(cel) : TRect<int>(); }

int CelCount(Image* image) { return image != nullptr ? image->GetNumCels() : 0; }

// Only the normal, hover and pressed entries are written; any other entry of the table keeps its
// colour.
void SetStateColors(Color* table, int normal, int hover, int pressed) {
    table[SimpleLabelButton::CT_NORMAL] = Color(normal);
    table[SimpleLabelButton::CT_OVER] = Color(hover);
    table[SimpleLabelButton::CT_DOWN] = Color(pressed);
}
} // namespace

DialogButton* CreateDialogButton(int id, ButtonListener* listener, Image* image) {
    DialogButton* button = new DialogButton(image, id, listener);
    button->mNormalRect = CelOf(image, 0);
    button->mOverRect = CelOf(image, 1);
    button->mDownRect = CelOf(image, 2);
    if (image != nullptr && image->mCelRows > 3)
        button->mDisabledRect = CelOf(image, 3);
    // Sized from the normal cel at the current position: a 120 by 40 cel makes a 120 by 40 button.
    button->Resize(button->mX, button->mY, button->mNormalRect.mWidth, button->mNormalRect.mHeight);
    button->mPressSoundId = SkinPressSound();
    return button;
}

DialogButton* CreateOvalButton(int id, ButtonListener* listener, const std::string& label) {
    DialogSkin* skin = DialogSkin::RequireDefSkin("A game button");
    return skin->CreateDialogButton(id, listener, label.c_str(), nullptr);
}

DialogButton* CreateOverlayButton(int id, ButtonListener* listener, Image* image, int x, int y, bool hasNormal) {
    DialogButton* button = new DialogButton(image, id, listener);
    const int cels = CelCount(image);
    if (hasNormal) {
        button->mNormalRect = CelOf(image, 0);
        button->mOverRect = CelOf(image, 1);
        // A two-cel image reuses the hover cel for the pressed look.
        button->mDownRect = cels > 2 ? CelOf(image, 2) : button->mOverRect;
    } else {
        // One pixel wide and nothing high: a normal look that shows nothing.
        button->mNormalRect = TRect<int>(0, 0, 1, 0);
        button->mOverRect = CelOf(image, 0);
        // Here cel 0 is the hover look and cel 1 the pressed look; a single cel serves both.
        button->mDownRect = cels > 1 ? CelOf(image, 1) : button->mOverRect;
    }
    // Sized from the hover cel in both cases, because the empty normal rectangle has no size to
    // give.
    button->Resize(x, y, button->mOverRect.mWidth, button->mOverRect.mHeight);
    button->mHoverFadeInStep = kHoverFade;
    button->mHoverFadeOutStep = kHoverFade;
    button->mPressSoundId = SkinPressSound();
    return button;
}

DialogButton* CreateSmallMenuButton(int id, ButtonListener* listener) {
    const std::string label = StrLookup(kSmallMenuLabel);
    DialogButton* button = SkinButton(id, listener, IMAGE_DIALOG_BUTTON_SMALL, label.c_str(), FONT_SMALL);
    button->mTextOffsetY = 0;
    button->mPressShiftY = 1;
    // Moved to its fixed place after the skin has made and sized it.
    button->Move(kSmallMenuX, kSmallMenuY);
    return button;
}

DialogButton* CreateTinyMenuButton(int id, ButtonListener* listener) {
    const std::string label = StrLookup(kTinyMenuLabel);
    DialogButton* button = SkinButton(id, listener, IMAGE_DIALOG_BUTTON_TINY, label.c_str(), FONT_NANO);
    button->mTextOffsetY = -1;
    button->mPressShiftY = 1;
    button->Move(kTinyMenuX, kTinyMenuY);
    return button;
}

DialogButton* CreateArrowButton(int id, ButtonListener* listener, bool left) {
    DialogButton* button =
        SkinButton(id, listener, left ? IMAGE_DIALOG_BUTTON_LEFT : IMAGE_DIALOG_BUTTON_RIGHT, "", FONT_LABEL);
    // The label shifts 5 pixels right on the left button and 5 pixels left on the right one.
    button->mTextOffsetX = left ? 5 : -5;
    button->mTextOffsetY = -2;
    button->mLabel = StrLookup(left ? kLeftArrowLabel : kRightArrowLabel);
    button->mPressShiftY = 1;
    // A 100-pixel button with a 70-pixel label grows to 120; with a 40-pixel label it stays at
    // 100.
    const int width = std::max(button->mWidth, button->GetLabelWidth() + kArrowRoom);
    button->Resize(button->mX, button->mY, width, button->mHeight);
    return button;
}

DialogButton* CreateBlankButton(const std::string& label, int id, ButtonListener* listener, Image* image, Font* font) {
    // Made without a label or font, which are set afterwards; press shifts and hover fades are
    // zeroed so the button neither moves nor fades.
    DialogButton* button = SkinButton(id, listener, image, nullptr, nullptr);
    button->SetFont(font);
    button->mLabel = label;
    button->mPressShiftX = 0;
    button->mPressShiftY = 0;
    button->mHoverFadeInStep = 0;
    button->mHoverFadeOutStep = 0;
    return button;
}

SimpleLabelButton* CreateLabelButton(Font* font, int id, ButtonListener* listener, const std::string& label,
                                     int extraWidth) {
    SimpleLabelButton* button = new SimpleLabelButton(font, label, id, listener);
    // extraWidth is added to the width the widget has on creation, so 0 keeps it.
    button->Resize(button->mX, button->mY, button->mWidth + extraWidth, button->mHeight);
    SetStateColors(button->mTextColors, 0xFFFFFF, 0xFFFFFF, 0xC0C0C0);
    // The layer named Outline takes mLayerColors: dark grey normally, reddish when hovered or
    // pressed. The text is white, turning grey when pressed.
    button->mColorLayerName = "Outline";
    SetStateColors(button->mLayerColors, 0x383838, 0xB83838, 0xB83838);
    button->mHoverFadeOutStep = kLabelHoverFadeOut;
    button->mHoverFadeInStep = kHoverFade;
    button->mPressSoundId = SkinPressSound();
    return button;
}

SimpleLabelButton* CreateSmallLabelButton(Font* font, int id, ButtonListener* listener, const std::string& label,
                                          int extraWidth, int alpha) {
    SimpleLabelButton* button = CreateLabelButton(font, id, listener, label, extraWidth);
    // Every state multiplies the Shadow layer by white at the given alpha, so only the layer's
    // strength changes.
    button->mMultLayerName = "Shadow";
    for (int state : {SimpleLabelButton::CT_NORMAL, SimpleLabelButton::CT_OVER, SimpleLabelButton::CT_DOWN})
        button->mLayerColorMults[state] = Color(0xFFFFFF, alpha);
    return button;
}

void SetupRedLabelButton(ButtonWidget* button) {
    auto* label = dynamic_cast<SimpleLabelButton*>(button);
    if (label == nullptr)
        return;
    // Red text turns white when hovered and grey when pressed, over layer colours of white, red
    // and dark red; the layer name set by CreateLabelButton stays.
    SetStateColors(label->mTextColors, 0xFF0000, 0xFFFFFF, 0x808080);
    SetStateColors(label->mLayerColors, 0xFFFFFF, 0xA00000, 0x800000);
}

} // namespace Tolo
