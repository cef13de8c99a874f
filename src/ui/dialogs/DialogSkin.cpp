/*
 * Builds the controls that dialogs are made of, each dressed from the skin's images, fonts and
 * click sound, and holds the one skin the whole program shares. StaticInit makes that skin and
 * gives it the built-in look through DefInit. RequireDefSkin hands it out and ends the program
 * when it is missing, so StaticInit must run before any skinned dialog is built. The image-taking
 * CreateDialogButton puts the caller's image into mButtonImage only for the length of the virtual
 * call, so an override sees the lent image and the skin's own sheet comes back afterwards.
 */
#include "ui/dialogs/DialogSkin.h"

#include <cstdio>
#include <cstdlib>

#include "app/ToloAppBase.h"
#include "graphics/Image.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"
#include "ui/fonts/Font.h"

namespace Tolo {

SmartPtr<DialogSkin> DialogSkin::mDefSkin;

namespace {
// A button sheet stacks its normal, hovered and pressed cells.
constexpr int kButtonCells = 3;
// Room around an edit field's text, top and bottom together.
constexpr int kEditTextMargin = 4;
constexpr int kScrollbarWidth = 16;

const Color kWhite(255, 255, 255);
const Color kBlack(0, 0, 0);
} // namespace

DialogSkin::DialogSkin() = default;

DialogSkin::~DialogSkin() = default;

DialogButton* DialogSkin::CreateDialogButton(int id, ButtonListener* listener, const char* label, Font* font) {
    DialogButton* button = new DialogButton(mButtonImage, id, listener);
    button->SetFont(font != nullptr ? font : mControlFont.Get());
    button->SetColor(0, kWhite);
    button->SetColor(1, kBlack);
    if (label != nullptr)
        button->mLabel = label;
    // Without a sheet the button keeps its plain look and the caller sizes it.
    if (Image* sheet = button->mComponentImage) {
        const int width = sheet->mWidth;
        // Integer division: a 72-pixel sheet gives 24-pixel cells, and any leftover rows below the
        // third cell are never shown.
        const int cell = sheet->mHeight / kButtonCells;
        // The rectangles are x, y, width, height; with the 33 by 72 default sheet they are
        // (0,0,33,24), (0,24,33,24) and (0,48,33,24).
        button->mNormalRect = TRect<int>(0, 0, width, cell);
        button->mOverRect = TRect<int>(0, cell, width, cell);
        button->mDownRect = TRect<int>(0, 2 * cell, width, cell);
        // The button takes one cell's size, so callers lay it out from the sheet's dimensions.
        button->mWidth = width;
        button->mHeight = cell;
    }
    button->mPressSoundId = mClickSoundId;
    return button;
}

DialogButton* DialogSkin::CreateDialogButton(int id, ButtonListener* listener, Image* image, const char* label,
                                             Font* font) {
    // Lent without changing ownership: whatever the subclass does, our own image comes back.
    Image* lent = image;
    bool lentOwned = false;
    // While the call runs, the skin holds the caller's image as not owned; the second Swap
    // restores the skin's image and its owned flag.
    mButtonImage.Swap(lent, lentOwned);
    DialogButton* button = CreateDialogButton(id, listener, label, font);
    mButtonImage.Swap(lent, lentOwned);
    return button;
}

SimpleCheckbox* DialogSkin::CreateCheckbox(const std::string& label, int id, CheckboxListener* listener) {
    SimpleCheckbox* checkbox = new SimpleCheckbox(label, id, listener, mCheckboxImage);
    checkbox->mClickSoundId = mClickSoundId;
    return checkbox;
}

EditWidget* DialogSkin::CreateEdit(int id, EditListener* listener) {
    EditWidget* edit = new EditWidget(id, listener);
    const Color colors[] = {kWhite, Color(128, 128, 128), kBlack, Color(0, 0, 128), kWhite};
    for (int i = 0; i < 5; ++i)
        edit->SetColor(i, colors[i]);
    edit->SetFont(mControlFont, nullptr);
    // The field is the font's height plus a 4-pixel margin, so a 13-pixel font gives 17; with no
    // control font the field is just 4 pixels tall.
    edit->mHeight = (mControlFont != nullptr ? mControlFont->GetHeight() : 0) + kEditTextMargin;
    return edit;
}

Slider* DialogSkin::CreateSlider(int id, SliderListener* listener) {
    Slider* slider = new Slider(mSliderTrackImage, mSliderThumbImage, id, listener);
    // The slider is as tall as its thumb; with no thumb image it keeps the height its constructor
    // gave it.
    if (slider->mThumbImage != nullptr)
        slider->mHeight = slider->mThumbImage->mHeight;
    return slider;
}

SimpleLabel* DialogSkin::CreateLabel(const std::string& text, Font* font) {
    return new SimpleLabel(font != nullptr ? font : mControlFont.Get(), text);
}

ListWidget* DialogSkin::CreateListBox(int id, ListListener* listener) {
    ListWidget* list = new ListWidget(id, mControlFont.Get(), listener);
    const Color colors[] = {Color(0, 0, 64),      Color(0, 0, 0),   Color(255, 255, 0),
                            Color(255, 255, 255), Color(0, 0, 255), Color(255, 255, 255)};
    for (int i = 0; i < 6; ++i)
        list->SetColor(i, colors[i]);
    return list;
}

ScrollbarWidget* DialogSkin::CreateScrollbar(int id, ScrollListener* listener) {
    ScrollbarWidget* scrollbar = new ScrollbarWidget(id, listener);
    // ListDialog reads this width back to reserve the bar's room beside its list.
    scrollbar->mWidth = kScrollbarWidth;
    return scrollbar;
}

// Empty hooks that a skin subclass fills in.
void DialogSkin::DialogInit(SimpleDialog*) {}

void DialogSkin::DialogSetMinWidth(SimpleDialog*) {}

void DialogSkin::StaticInit() {
    DialogSkin* skin = new DialogSkin();
    // Handed to the smart pointer at once, so the program-wide reference holds the skin while
    // DefInit builds its look.
    mDefSkin = skin;
    skin->DefInit();
}

// Any dialog built after this fails in RequireDefSkin.
void DialogSkin::StaticDestroy() { mDefSkin = nullptr; }

DialogSkin* DialogSkin::RequireDefSkin(const char* user) {
    if (mDefSkin != nullptr)
        return mDefSkin;
    // user names the builder; SimpleDialog passes "A simple dialog", which gives "A simple dialog
    // was built before a dialog skin was installed."
    const std::string text = std::string(user) + " was built before a dialog skin was installed.";
    std::fprintf(stderr, "%s\n", text.c_str());
    // Written to stderr first, so the message remains even when there is no application to show a
    // popup.
    if (gToloAppBase != nullptr)
        gToloAppBase->Popup(text, true);
    // Never returns, so callers need not handle a null skin.
    std::exit(ToloAppBase::kFatalExitCode);
}

} // namespace Tolo
