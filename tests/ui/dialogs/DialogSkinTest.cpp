// The dialog skin: factory geometry and dressing, the lent button image, owned and borrowed
// images and fonts, the built-in look, and skins without images or fonts.
#include <gtest/gtest.h>

#include <memory>

#include "DialogHarness.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/EditWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/controls/ScrollbarWidget.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"

namespace Tolo {
namespace {

using test::BlockFont;

// Counts the deletions of images and fonts into shared counters.
class CountedImage : public MemoryImage {
public:
    // The counter is held by pointer, so it must outlive the image; the tests keep it on their own
    // stack for the whole scope.
    explicit CountedImage(int* deletions) : mDeletions(deletions) {}
    // Each destruction adds one, which lets a test count how many images a skin's holders deleted
    // and when.
    ~CountedImage() override { ++*mDeletions; }
    int* mDeletions;
};

// Same counting scheme as CountedImage, for fonts; it derives from the block font so heights stay
// at the block font's 14.
class CountedFont : public BlockFont {
public:
    explicit CountedFont(int* deletions) : mDeletions(deletions) {}
    ~CountedFont() override { ++*mDeletions; }
    int* mDeletions;
};

// A skin that tags every dialog button it makes, to show the five-argument form runs it.
class TaggingSkin : public DialogSkin {
public:
    // Records the button image the skin holds at the moment of the call, then stamps a text offset
    // of 7 on the base factory's button so a test can see this override ran rather than the base
    // one.
    DialogButton* CreateDialogButton(int id, ButtonListener* listener, const char* label, Font* font) override {
        mImagesSeen.push_back(mButtonImage.Get());
        DialogButton* button = DialogSkin::CreateDialogButton(id, listener, label, font);
        button->mTextOffsetX = 7;
        return button;
    }
    using DialogSkin::CreateDialogButton;
    // One entry per call to the four-argument factory, in call order.
    std::vector<Image*> mImagesSeen;
};

using DialogSkinTest = test::DialogHarness;

// Width comes straight from the button image and height is the image height divided by three,
// truncated: 100 / 3 = 33, 72 / 3 = 24, and 2 / 3 = 0, which gives empty cells rather than a
// failure.
TEST_F(DialogSkinTest, ButtonGeometryFromTheSheet) {
    struct Case {
        int width, height;
        int cell; // height / 3, truncated
    };
    // Each pass replaces the skin's button image with an owned one, so the previous pass's image
    // is deleted by the holder.
    for (const Case& c : {Case{120, 100, 33}, Case{33, 72, 24}, Case{10, 2, 0}}) {
        mSkin->mButtonImage.Set(test::SolidImage(c.width, c.height, Color(1, 2, 3)), true);
        std::unique_ptr<DialogButton> button(mSkin->CreateDialogButton(9, &mListener, "Go", nullptr));
        EXPECT_EQ(c.width, button->mWidth);
        EXPECT_EQ(c.cell, button->mHeight);
        // The three cells are stacked top to bottom as normal, over and down, each one cell high.
        EXPECT_EQ(TRect<int>(0, 0, c.width, c.cell), button->mNormalRect);
        EXPECT_EQ(TRect<int>(0, c.cell, c.width, c.cell), button->mOverRect);
        EXPECT_EQ(TRect<int>(0, 2 * c.cell, c.width, c.cell), button->mDownRect);
        // The sheet has no fourth cell, so the disabled rectangle stays empty.
        EXPECT_EQ(0, button->mDisabledRect.mWidth);
    }
}

// The click sound id set on the skin is what every button gets as its press sound.
TEST_F(DialogSkinTest, ButtonDressing) {
    mSkin->mClickSoundId = 12;
    std::unique_ptr<DialogButton> labelled(mSkin->CreateDialogButton(9, &mListener, "Go", nullptr));
    EXPECT_EQ(9, labelled->mId);
    EXPECT_EQ("Go", labelled->mLabel);
    EXPECT_EQ(12, labelled->mPressSoundId);
    EXPECT_EQ(Color(255, 255, 255), labelled->GetColor(0));
    EXPECT_EQ(Color(0, 0, 0), labelled->GetColor(1));
    // A null font argument means the button gets its own copy of the skin's control font, not the
    // skin's pointer, so the two must differ while reporting the same height.
    ASSERT_NE(nullptr, labelled->mFont) << "the control font, as a copy";
    EXPECT_NE(mSkin->mControlFont.Get(), labelled->mFont);
    EXPECT_EQ(14, labelled->mFont->GetHeight());

    // Raising the block font's height to 30 shows that a passed font, not the control font, is the
    // one copied into the button.
    BlockFont tall;
    tall.mHeight = 30;
    // A null label becomes an empty string, and a null listener is accepted.
    std::unique_ptr<DialogButton> unlabelled(mSkin->CreateDialogButton(9, nullptr, nullptr, &tall));
    EXPECT_EQ("", unlabelled->mLabel);
    EXPECT_EQ(30, unlabelled->mFont->GetHeight());
}

// The five-argument form puts the given image into the skin's button holder for the duration of
// the virtual four-argument call, then puts back the skin's own image and its ownership flag.
TEST_F(DialogSkinTest, FiveArgumentButtonLendsItsImageToTheVirtualFactory) {
    TaggingSkin skin;
    Image* own = test::ButtonSheet(50, 10);
    skin.mButtonImage.Set(own, true);
    std::unique_ptr<MemoryImage> other(test::ButtonSheet(120, 33));
    // The passed sheet is 120 x 99, so its cells are 99 / 3 = 33 high.
    std::unique_ptr<DialogButton> button(skin.CreateDialogButton(4, nullptr, other.get(), "Arrow", nullptr));
    EXPECT_EQ(7, button->mTextOffsetX) << "the subclass's factory ran";
    EXPECT_EQ(other.get(), button->mComponentImage);
    EXPECT_EQ(120, button->mWidth);
    EXPECT_EQ(33, button->mHeight);
    // The override saw only the lent image, never the skin's own one.
    EXPECT_EQ(std::vector<Image*>{other.get()}, skin.mImagesSeen);
    EXPECT_EQ(own, skin.mButtonImage.Get());
    EXPECT_TRUE(skin.mButtonImage.IsOwned());
}

TEST_F(DialogSkinTest, OtherFactories) {
    mSkin->mClickSoundId = 3;
    std::unique_ptr<EditWidget> edit(mSkin->CreateEdit(2, nullptr));
    // Edit height is the control font height plus 4: 14 + 4 = 18 here, and 0 + 4 with no font.
    EXPECT_EQ(14 + 4, edit->mHeight);
    const Color editColors[] = {Color(255, 255, 255), Color(128, 128, 128), Color(0, 0, 0), Color(0, 0, 128),
                                Color(255, 255, 255)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(editColors[i], edit->GetColor(i)) << i;

    std::unique_ptr<Slider> plain(mSkin->CreateSlider(3, nullptr));
    // The default is read from a freshly built slider so the test does not depend on its number.
    const int defaultHeight = Slider(nullptr, nullptr, 0, nullptr).mHeight;
    EXPECT_EQ(defaultHeight, plain->mHeight) << "no thumb: the default height";
    mSkin->mSliderThumbImage.Set(test::SolidImage(20, 26, Color(9, 9, 9)), true);
    std::unique_ptr<Slider> thumbed(mSkin->CreateSlider(3, nullptr));
    // With a thumb image the slider is as tall as the thumb, and it points at the skin's image
    // rather than a copy.
    EXPECT_EQ(26, thumbed->mHeight);
    EXPECT_EQ(mSkin->mSliderThumbImage.Get(), thumbed->mThumbImage);

    std::unique_ptr<ScrollbarWidget> bar(mSkin->CreateScrollbar(4, nullptr));
    EXPECT_EQ(16, bar->mWidth);
    EXPECT_EQ(4, bar->mId);

    std::unique_ptr<ListWidget> list(mSkin->CreateListBox(6, nullptr));
    EXPECT_EQ(6, list->mId);
    EXPECT_EQ(mSkin->mControlFont.Get(), list->mFont);
    const Color listColors[] = {Color(0, 0, 64),      Color(0, 0, 0),   Color(255, 255, 0),
                                Color(255, 255, 255), Color(0, 0, 255), Color(255, 255, 255)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(listColors[i], list->GetColor(i)) << i;

    std::unique_ptr<SimpleLabel> label(mSkin->CreateLabel("Volume", nullptr));
    EXPECT_EQ(mSkin->mControlFont.Get(), label->mFont);
    // Label width is the text's advance: six characters at 8 pixels each.
    EXPECT_EQ(6 * 8, label->mWidth);
    BlockFont other;
    std::unique_ptr<SimpleLabel> ownFont(mSkin->CreateLabel("Hi", &other));
    EXPECT_EQ(&other, ownFont->mFont);

    std::unique_ptr<SimpleCheckbox> box(mSkin->CreateCheckbox("Full screen", 5, nullptr));
    // The skin's click sound id is passed on to check boxes too.
    EXPECT_EQ(3, box->mClickSoundId);
    EXPECT_EQ(5, box->mId);
    EXPECT_EQ("Full screen", box->mLabel);
    EXPECT_EQ(mSkin->mControlFont.Get(), box->mFont);
}

// A skin with nothing set must still build each control without crashing; sizes fall back to what
// the empty font gives.
TEST_F(DialogSkinTest, ASkinWithoutImagesOrFontsStillMakesItsControls) {
    DialogSkin* bare = new DialogSkin();
    // Installed as the default skin so the SimpleDialog below is dressed from it.
    DialogSkin::mDefSkin = bare;
    std::unique_ptr<DialogButton> button(bare->CreateDialogButton(1, nullptr, "Plain", nullptr));
    EXPECT_EQ(nullptr, button->mComponentImage) << "the plain look";
    EXPECT_EQ(nullptr, button->mFont);
    std::unique_ptr<EditWidget> edit(bare->CreateEdit(1, nullptr));
    EXPECT_EQ(4, edit->mHeight);
    std::unique_ptr<SimpleLabel> label(bare->CreateLabel("Text", nullptr));
    EXPECT_EQ(0, label->mWidth);
    std::unique_ptr<SimpleCheckbox> box(bare->CreateCheckbox("Text", 1, nullptr));
    // 17 is the check box height when there is no font or image to measure.
    EXPECT_EQ(17, box->mHeight);

    SimpleDialog dialog(5, false, "Title", "Body", "", Dialog::BUTTONS_YES_NO);
    // Even without a button sheet the dialog reports 24-pixel buttons.
    EXPECT_EQ(24, dialog.mButtonHeight);
    dialog.Resize(100, 100, 300, 200);
    mManager->AddWidget(&dialog);
    // Drawing the whole scene exercises every path that would read a missing image or font.
    DrawAll();
    mManager->RemoveWidget(&dialog);
    EXPECT_EQ(300, dialog.mWidth);
    std::unique_ptr<ListWidget> list(bare->CreateListBox(1, nullptr));
    EXPECT_EQ(nullptr, list->mFont) << "no control font: a list without one";
}

// Holders delete only what they own: setting the same pointer again keeps it, replacing an owned
// object deletes the old one, and borrowed objects are never deleted.
TEST_F(DialogSkinTest, OwnedObjectsGoWithTheSkinAndWhenReplaced) {
    int images = 0;
    int fonts = 0;
    auto* keptImage = new CountedImage(&images);
    auto* keptFont = new CountedFont(&fonts);
    {
        // SmartPtr releases the skin at the end of this block, which is when the remaining owned
        // objects must go.
        SmartPtr<DialogSkin> skin(new DialogSkin());
        skin->mDialogImage.Set(new CountedImage(&images), true);
        skin->mButtonImage.Set(keptImage, false);
        skin->mHeaderFont.Set(new CountedFont(&fonts), true);
        skin->mLinesFont.Set(keptFont, false);

        skin->mDialogImage.Set(skin->mDialogImage.Get(), true); // the same object again
        EXPECT_EQ(0, images);
        skin->mDialogImage.Set(new CountedImage(&images), true);
        EXPECT_EQ(1, images) << "the owned image it replaced";
        skin->mButtonImage.Set(nullptr, false);
        skin->mButtonImage.Set(keptImage, false);
        EXPECT_EQ(1, images) << "a borrowed image is left alone";
        skin->mHeaderFont.Set(skin->mHeaderFont.Get(), true);
        EXPECT_EQ(0, fonts);
    }
    // Images: the first owned dialog image replaced at 641, plus its replacement deleted with the
    // skin, make 2; fonts: only the owned header font, 1.
    EXPECT_EQ(2, images);
    EXPECT_EQ(1, fonts);
    // The borrowed objects survive the skin and are freed here by hand.
    delete keptImage;
    delete keptFont;
}

TEST_F(DialogSkinTest, StaticInitMakesTheBuiltInLook) {
    // StaticInit swaps in the built-in default skin in place of the harness's.
    DialogSkin::StaticInit();
    DialogSkin* skin = DialogSkin::mDefSkin;
    ASSERT_NE(nullptr, skin);
    ASSERT_NE(mSkin, skin) << "the harness's skin was replaced";
    // Reads the raw 32-bit pixel word and masks off the alpha byte so colours compare as plain
    // RGB.
    auto pixel = [](Image* image, int x, int y) {
        const std::uint32_t p = static_cast<MemoryImage*>(image)->GetBits()[y * image->mWidth + x];
        return p & 0xFFFFFFu;
    };
    ASSERT_TRUE(skin->mDialogImage.IsOwned());
    EXPECT_EQ(100, skin->mDialogImage->mWidth);
    // A one-pixel white frame around a black inside, 100 pixels wide.
    EXPECT_EQ(0xFFFFFFu, pixel(skin->mDialogImage, 0, 0));
    EXPECT_EQ(0xFFFFFFu, pixel(skin->mDialogImage, 99, 99));
    EXPECT_EQ(0x000000u, pixel(skin->mDialogImage, 1, 1));

    Image* sheet = skin->mButtonImage;
    ASSERT_TRUE(sheet != nullptr && skin->mButtonImage.IsOwned());
    EXPECT_EQ(33, sheet->mWidth);
    EXPECT_EQ(72, sheet->mHeight);
    // Fill of the normal, over and down bands, from darkest to white.
    const std::uint32_t bands[] = {0x404040u, 0x808080u, 0xFFFFFFu};
    for (int i = 0; i < 3; ++i) {
        // Top-left and bottom-right corners of each 24-pixel band are white, so every cell carries
        // its own border.
        EXPECT_EQ(0xFFFFFFu, pixel(sheet, 0, 24 * i)) << i;
        EXPECT_EQ(0xFFFFFFu, pixel(sheet, 32, 24 * i + 23)) << i;
        EXPECT_EQ(bands[i], pixel(sheet, 16, 24 * i + 12)) << i;
    }
    Image* track = skin->mSliderTrackImage;
    EXPECT_EQ(0xFFFFFFu, pixel(track, 5, 0));
    EXPECT_EQ(0x808080u, pixel(track, 24, 3));
    // The top byte is alpha; zero there means the track's pixels away from its bars stay
    // transparent.
    EXPECT_EQ(0u, static_cast<MemoryImage*>(track)->GetBits()[0] >> 24) << "outside the bars stays clear";
    Image* thumb = skin->mSliderThumbImage;
    EXPECT_EQ(0x000080u, pixel(thumb, 12, 12));
    EXPECT_EQ(0xFFFFFFu, pixel(thumb, 23, 0));
    EXPECT_EQ(nullptr, skin->mCheckboxImage.Get());
    EXPECT_EQ(nullptr, skin->mInnerWindowImage.Get());
    // The built-in look has no click sound: -1.
    EXPECT_EQ(-1, skin->mClickSoundId);

    // A dialog of the built-in look: buttons 24 high from the 72-pixel sheet.
    SimpleDialog dialog(5, false, "", "", "", Dialog::BUTTONS_YES_NO);
    // 72 / 3 = 24, and the button takes the sheet's 33-pixel width.
    EXPECT_EQ(24, dialog.mButtonHeight);
    EXPECT_EQ(33, dialog.mYesButton->mWidth);
}

// With no default skin, building a check box ends the process with the fatal exit code and this
// message; EXPECT_EXIT runs it in a child process so the test run survives.
TEST_F(DialogSkinTest, CheckboxWithoutSkinIsAClearFatalError) {
    DialogSkin::StaticDestroy();
    EXPECT_EXIT(SimpleCheckbox("Sound", 1, nullptr, nullptr), ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode),
                "A check box was built before a dialog skin was installed");
}

} // namespace
} // namespace Tolo
