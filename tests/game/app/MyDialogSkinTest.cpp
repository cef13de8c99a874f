// The game's dialog skin: the controls it dresses, the insets and width it gives every
// dialog, the sparkles (drawn from the global generator in the order y, cel, y, cel), the
// robot heads beside the title and the flickers of the topmost dialog.
#include "GameDialogHarness.h"

#include "game/app/MyDialogSkinInst.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"
#include "ui/dialogs/controls/SimpleScrollbar.h"

#include <gtest/gtest.h>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class MyDialogSkinTest : public GameDialogHarness {
protected:
    // A dialog of the skin, registered with the application and placed.
    SimpleDialog* AddDialog(int id, const std::string& header, int x, int y, int width, int height) {
        // The dialog is resized before AddDialog registers it, so the skin's companion already
        // holds this size when a test first reads it, as TheCompanionRemembersTheLastSize checks
        // with 300 x 250.
        auto* dialog = new SimpleDialog(id, false, header, "", "OK", Dialog::BUTTONS_FOOTER);
        dialog->Resize(x, y, width, height);
        mApp->AddDialog(id, dialog);
        return dialog;
    }
    static MyDialogSkinInst* Inst(SimpleDialog* dialog) {
        // dynamic_cast yields null if the dialog carries some other skin's instance, so a test's
        // EXPECT_NE on Inst really checks that the game's companion was attached.
        return dynamic_cast<MyDialogSkinInst*>(dialog->mSkinInst.get());
    }
};

// Each handle must point at the game's own global resource, and the five handles sampled must
// report IsOwned false.
TEST_F(MyDialogSkinTest, TakesTheGamesImagesFontsAndSoundWithoutOwningThem) {
    EXPECT_EQ(mSkin->mDialogImage.Get(), IMAGE_DIALOG_BACK);
    EXPECT_EQ(mSkin->mButtonImage.Get(), IMAGE_DIALOG_BUTTON);
    EXPECT_EQ(mSkin->mSliderTrackImage.Get(), IMAGE_SLIDER_BAR);
    EXPECT_EQ(mSkin->mSliderThumbImage.Get(), IMAGE_SLIDER);
    EXPECT_EQ(mSkin->mCheckboxImage.Get(), IMAGE_CHECKBOX);
    EXPECT_EQ(mSkin->mInnerWindowImage.Get(), IMAGE_DIALOG_INNER_WINDOW);
    EXPECT_EQ(mSkin->mControlFont.Get(), FONT_LABEL);
    EXPECT_EQ(mSkin->mHeaderFont.Get(), FONT_TITLE);
    EXPECT_EQ(mSkin->mLinesFont.Get(), FONT_SMALL);
    EXPECT_EQ(mSkin->mClickSoundId, SOUND_BUTTON_CLICK);
    for (bool owned : {mSkin->mDialogImage.IsOwned(), mSkin->mButtonImage.IsOwned(), mSkin->mCheckboxImage.IsOwned(),
                       mSkin->mControlFont.IsOwned(), mSkin->mHeaderFont.IsOwned()})
        EXPECT_FALSE(owned);
}

TEST_F(MyDialogSkinTest, ButtonsHaveWhiteLabelsAGreyPressedLabelAndAFadingGlow) {
    // Both passes build the same button and compare the same colours and offsets; only the label
    // width depends on gLocalize.
    for (bool localize : {false, true}) {
        gLocalize = localize;
        // Colour indices 0, 1 and 6 are checked; each pass's button belongs to its unique_ptr and
        // is deleted when the pass ends.
        std::unique_ptr<DialogButton> button(mSkin->CreateDialogButton(3, nullptr, "Play", nullptr));
        EXPECT_EQ(button->GetColor(0), Color(0xffffff));
        EXPECT_EQ(button->GetColor(1), Color(0xffffff));
        EXPECT_EQ(button->GetColor(6), Color(0xa0a0a0));
        EXPECT_TRUE(button->mUsePressedTextColor);
        EXPECT_EQ(button->mPressShiftX, 0);
        EXPECT_EQ(button->mPressShiftY, 2);
        EXPECT_EQ(button->mTextOffsetX, 0);
        EXPECT_EQ(button->mTextOffsetY, -3);
        // The float 0.2 widened to double.
        EXPECT_EQ(button->mHoverFadeInStep, 0.20000000298023224);
        EXPECT_EQ(button->mHoverFadeOutStep, 0.20000000298023224);
        EXPECT_EQ(button->mPressSoundId, SOUND_BUTTON_CLICK);
        // Localised labels take the small label font: 12 pixels a character here, not 8.
        EXPECT_EQ(button->GetLabelWidth(), localize ? 48 : 32);
        // A font given by the caller is kept even when localised.
        std::unique_ptr<DialogButton> given(mSkin->CreateDialogButton(3, nullptr, "Play", &mFont));
        // "Play" is 4 characters, so the caller's 8-pixel font gives 32 whether or not the label
        // is localised.
        EXPECT_EQ(given->GetLabelWidth(), 32);
    }
}

TEST_F(MyDialogSkinTest, CheckBoxesLabelsAndListsTakeTheGamesColours) {
    std::unique_ptr<SimpleCheckbox> box(mSkin->CreateCheckbox("Full", 4, nullptr));
    EXPECT_EQ(box->mTextColor, Color(0x494744));
    EXPECT_EQ(box->mUncheckedImage, IMAGE_CHECKBOX);
    EXPECT_EQ(box->mClickSoundId, SOUND_BUTTON_CLICK);
    EXPECT_EQ(box->mId, 4);

    std::unique_ptr<SimpleLabel> label(mSkin->CreateLabel("Music", nullptr));
    EXPECT_EQ(label->mColor, Color(0x494744));
    EXPECT_EQ(label->mFont, FONT_LABEL);
    std::unique_ptr<SimpleLabel> wide(mSkin->CreateLabel("Music", &mWideFont));
    EXPECT_EQ(wide->mFont, &mWideFont);

    std::unique_ptr<ListWidget> list(mSkin->CreateListBox(2, nullptr));
    EXPECT_EQ(list->mFont, FONT_LABEL);
    // expected[i] pairs with colour index i + 2, so the loop covers list colours 2 to 6.
    const Color expected[] = {Color(0xa00000), Color(0, 0, 0), Color(0xa00000), Color(0xffffff), Color(0xffffff)};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->GetColor(i + 2), expected[i]) << "colour " << i + 2;
    // The inner-window insets are read from the skin itself, not from the list box just made.
    const Insets& frame = mSkin->mInnerWindowInsets;
    EXPECT_EQ(frame.mLeft, -9);
    EXPECT_EQ(frame.mTop, -10);
    EXPECT_EQ(frame.mRight, 11);
    EXPECT_EQ(frame.mBottom, 12);
}

// Thumb 24 x 30 over a track 10 wide; arrow cels 12 x 8 (up) and 14 x 10 (down).
TEST_F(MyDialogSkinTest, TheScrollBarIsAsWideAsItsThumbWithTheTrackCentred) {
    std::unique_ptr<ScrollbarWidget> made(mSkin->CreateScrollbar(1, nullptr));
    // CreateScrollbar returns the base type; ASSERT_NE stops the test before any field access if
    // the skin made another kind of bar.
    auto* bar = dynamic_cast<SimpleScrollbar*>(made.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->mWidth, 24);
    EXPECT_EQ(bar->mTrackImage, IMAGE_SCROLLBAR_BAR);
    EXPECT_EQ(bar->mThumbImage, IMAGE_SCROLLBAR_THUMB);
    // The track is centred under the 24-wide thumb: 24 - 10 = 14, split as 7 on each side.
    EXPECT_EQ(bar->mTrackInsets.mLeft, 7);
    EXPECT_EQ(bar->mTrackInsets.mRight, 7);
    EXPECT_EQ(bar->mMinThumbSize, 20);
    EXPECT_EQ(bar->mThumbInsets.mTop, 22);
    EXPECT_EQ(bar->mThumbInsets.mBottom, 22);
    bar->ResizeScrollbar(300, 100, 24, 200);
    // Both arrows start at x 7, the track's left inset.
    EXPECT_EQ(bar->mUpButton->GetRect(), TRect<int>(7, 2, 28, 20));
    EXPECT_EQ(bar->mDownButton->GetRect(), TRect<int>(7, 180, 30, 22));
    // The arrows show cel 0 while hovered and cel 1 while pressed, nothing otherwise.
    EXPECT_EQ(bar->mUpButton->mButtonImage, IMAGE_SCROLLBAR_UPARROW);
    // With the up-arrow cels 8 tall, cel 0 is rows 0 to 7 and cel 1 starts at row 8; the down
    // arrow's 10-tall cels put its cel 1 at row 10.
    EXPECT_EQ(bar->mUpButton->mOverRect, TRect<int>(0, 0, 12, 8));
    EXPECT_EQ(bar->mUpButton->mDownRect, TRect<int>(0, 8, 12, 8));
    EXPECT_EQ(bar->mDownButton->mDownRect, TRect<int>(0, 10, 14, 10));
    EXPECT_EQ(bar->mUpButton->mNormalRect.mHeight, 0);

    // An odd difference leaves the extra pixel on the right.
    mImages.push_back(Solid(25, 30, Color(150, 150, 150)));
    // Reassigning the global image pointer affects every scrollbar made afterwards; mImages keeps
    // the new image alive for the rest of the test.
    IMAGE_SCROLLBAR_THUMB = mImages.back().get();
    std::unique_ptr<ScrollbarWidget> odd(mSkin->CreateScrollbar(1, nullptr));
    // static_cast is enough here because the first bar already proved the skin makes
    // SimpleScrollbar.
    auto* oddBar = static_cast<SimpleScrollbar*>(odd.get());
    EXPECT_EQ(oddBar->mTrackInsets.mLeft, 7);
    // 25 - 10 = 15 does not halve evenly: the left keeps 7 and the right takes 8.
    EXPECT_EQ(oddBar->mTrackInsets.mRight, 8);
}

TEST_F(MyDialogSkinTest, EveryDialogGetsTheInsetsColoursAndACompanion) {
    // The dialog lives on the stack and is never registered with the application; the skin dresses
    // it at construction.
    SimpleDialog dialog(3, false, "Title", "", "OK", Dialog::BUTTONS_FOOTER);
    EXPECT_NE(Inst(&dialog), nullptr);
    EXPECT_EQ(dialog.mContentInsets.mLeft, 48);
    EXPECT_EQ(dialog.mContentInsets.mTop, 48);
    EXPECT_EQ(dialog.mContentInsets.mRight, 48);
    EXPECT_EQ(dialog.mContentInsets.mBottom, 36);
    EXPECT_EQ(dialog.mHeaderSpacing, 0);
    EXPECT_FALSE(dialog.mShowBack);
    EXPECT_EQ(dialog.GetColor(0), Color(0xffffff));
    EXPECT_EQ(dialog.GetColor(1), Color(0x494744));
    // A new companion starts with an allowance of 5, which MakeSparkles later spends.
    EXPECT_EQ(Inst(&dialog)->mSparkleAllowance, 5);
}

TEST_F(MyDialogSkinTest, ALongTitleWidensTheDialog) {
    struct Case {
        std::string title;
        int widthBefore;
        int widthAfter;
    };
    // Title width (8 a character) + 48 + 48 + 80.
    const Case cases[] = {
        {"", 0, 176},
        {"Options", 100, 56 + 176},
        {"Options", 232, 232},
        {"Options", 500, 500},
        {std::string(40, 'x'), 300, 320 + 176},
    };
    // Every case builds a fresh dialog and sets mWidth directly, so no width carries over.
    // "Options" is 7 x 8 = 56, so 56 + 176 = 232; a width already at or above that is left
    // unchanged.
    for (const Case& c : cases) {
        SimpleDialog dialog(3, false, c.title, "", "OK", Dialog::BUTTONS_FOOTER);
        dialog.mWidth = c.widthBefore;
        mSkin->DialogSetMinWidth(&dialog);
        EXPECT_EQ(dialog.mWidth, c.widthAfter) << c.title << " from " << c.widthBefore;
    }
}

TEST_F(MyDialogSkinTest, SparklesNeedRoomAndComeOnce) {
    struct Case {
        int width, height;
        bool sparkles;
    };
    // Sparkles need both a width above 160 and a height above 180; 161 x 181 is the smallest size
    // that gets them.
    const Case cases[] = {{160, 180, false}, {161, 180, false}, {160, 181, false}, {161, 181, true}, {400, 300, true}};
    for (const Case& c : cases) {
        SimpleDialog dialog(3, false, "", "", "OK", Dialog::BUTTONS_FOOTER);
        dialog.Resize(0, 0, c.width, c.height);
        MyDialogSkinInst* inst = Inst(&dialog);
        // The global generator and a local MTRand get the same seed, so the reference replays the
        // exact draws MakeSparkles makes, in the order y, cel, y, cel.
        SRand(77);
        MTRand reference;
        reference.SRand(77);
        inst->MakeSparkles();
        if (!c.sparkles) {
            EXPECT_TRUE(inst->mSparkles.empty()) << c.width << "x" << c.height;
            continue;
        }
        // For 161 x 181 the range is 1, so both sparkles sit at y 100; for 400 x 300 it is 120,
        // giving y from 100 to 219.
        const int range = c.height - 180;
        const int leftY = 100 + static_cast<int>(reference.Next() % range);
        const int leftCel = static_cast<int>(reference.Next() % 6);
        const int rightY = 100 + static_cast<int>(reference.Next() % range);
        const int rightCel = static_cast<int>(reference.Next() % 6);
        ASSERT_EQ(inst->mSparkles.size(), 2u) << c.width << "x" << c.height;
        EXPECT_EQ(inst->mSparkles[0].mX, 60);
        EXPECT_EQ(inst->mSparkles[0].mY, leftY);
        EXPECT_EQ(inst->mSparkles[0].mCel, leftCel);
        // Each sparkle stands 60 pixels from its side: x 340 for a dialog 400 wide.
        EXPECT_EQ(inst->mSparkles[1].mX, c.width - 60);
        EXPECT_EQ(inst->mSparkles[1].mY, rightY);
        EXPECT_EQ(inst->mSparkles[1].mCel, rightCel);
        // One pair uses the whole allowance of 5.
        EXPECT_EQ(inst->mSparkleAllowance, 0);
        // A second call finds no allowance left and changes nothing.
        inst->MakeSparkles();
        EXPECT_EQ(inst->mSparkles.size(), 2u);
        EXPECT_EQ(inst->mSparkles[0].mY, leftY);
    }
    // A dialog that allows none never gets the random pair.
    SimpleDialog quiet(3, false, "", "", "OK", Dialog::BUTTONS_FOOTER);
    quiet.Resize(0, 0, 400, 300);
    // DontAddSparkles must come before MakeSparkles for the empty result checked below.
    Inst(&quiet)->DontAddSparkles();
    Inst(&quiet)->MakeSparkles();
    EXPECT_TRUE(Inst(&quiet)->mSparkles.empty());
}

// A 400-wide dialog at (100, 50) titled "Title" (40 pixels): the gap beside the title is 360,
// so the left head (10 wide) stands at x 180 - 10 - 15 = 155 and the right one at
// 180 + 40 + 15 = 235, both at y 40 of the dialog.
TEST_F(MyDialogSkinTest, TheBackSparklesAndHeadsAreDrawnUnderTheDialog) {
    // The dialog is registered through the fixture's AddDialog so that DrawAll draws it with the
    // application's other widgets.
    SimpleDialog* dialog = AddDialog(3, "Title", 100, 50, 400, 300);
    Inst(dialog)->AddSparkle(60, 120, 3);
    DrawAll();
    // y 299 is the last row of a dialog 300 tall.
    EXPECT_TRUE(Near(100 + 2, 50 + 299, "40,40,90")) << "the back fills the dialog";
    EXPECT_TRUE(Near(100 + 155, 50 + 40, "0,160,160"));
    // The left head covers x 155 to 164 and still shows at y 51; x 154, just outside, shows the
    // back colour.
    EXPECT_TRUE(Near(100 + 164, 50 + 51, "0,160,160"));
    EXPECT_TRUE(Near(100 + 154, 50 + 40, "40,40,90"));
    EXPECT_TRUE(Near(100 + 235, 50 + 40, "160,160,0"));
    // The right head covers x 235 to 248, so x 249 is already back.
    EXPECT_TRUE(Near(100 + 248, 50 + 51, "160,160,0"));
    EXPECT_TRUE(Near(100 + 249, 50 + 40, "40,40,90"));
    // Sparkle cel 3 (grey 13), 8 x 8, centred on (60, 120).
    EXPECT_TRUE(Near(100 + 56, 50 + 116, "13,13,13"));
    EXPECT_TRUE(Near(100 + 63, 50 + 123, "13,13,13"));
    EXPECT_TRUE(Near(100 + 64, 50 + 124, "40,40,90"));
}

TEST_F(MyDialogSkinTest, TheMapDialogHasNoHeads) {
    // The title, position and size are those of the previous test; only the id is 7, and both head
    // positions show the back colour.
    AddDialog(7, "Title", 100, 50, 400, 300);
    DrawAll();
    EXPECT_TRUE(Near(100 + 155, 50 + 40, "40,40,90"));
    EXPECT_TRUE(Near(100 + 235, 50 + 40, "40,40,90"));
}

TEST_F(MyDialogSkinTest, OnlyTheTopDialogFlickersAndNeverDialogsOneOrSeven) {
    // A flicker at rest starts its wait on its first update.
    struct Case {
        int id;
        bool covered;
        bool flickers;
    };
    const Case cases[] = {{3, false, true}, {3, true, false}, {1, false, false}, {7, false, false}};
    for (const Case& c : cases) {
        // In the covered case a second dialog, id 50, is added afterwards over the one being
        // tested.
        SimpleDialog* dialog = AddDialog(c.id, "T", 100, 50, 300, 300);
        if (c.covered)
            AddDialog(50, "Above", 120, 60, 300, 300);
        // A single Update is enough: a flicker that is allowed to run has a positive wait
        // afterwards.
        Inst(dialog)->Update();
        for (const Flicker& flicker : Inst(dialog)->mFlickers)
            EXPECT_EQ(flicker.mWait > 0, c.flickers) << "dialog " << c.id << (c.covered ? " covered" : "");
        // Both ids are killed and the safe-delete list is flushed, so the next case starts with no
        // dialogs left from this one.
        mApp->KillDialog(c.id);
        mApp->KillDialog(50);
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(MyDialogSkinTest, TheCompanionRemembersTheLastSize) {
    SimpleDialog* dialog = AddDialog(3, "T", 10, 20, 300, 250);
    EXPECT_EQ(Inst(dialog)->mWidth, 300);
    EXPECT_EQ(Inst(dialog)->mHeight, 250);
    // The position given here is ignored by the check; only the new 320 x 260 has to reach the
    // companion.
    dialog->Resize(0, 0, 320, 260);
    EXPECT_EQ(Inst(dialog)->mWidth, 320);
    EXPECT_EQ(Inst(dialog)->mHeight, 260);
}

} // namespace
