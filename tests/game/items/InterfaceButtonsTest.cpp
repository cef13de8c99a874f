/*
 * Tests the helpers that build interface buttons and draw interface text. For each button factory
 * it checks the label, position, text offsets, press shift, cell rectangles, hover fade steps and
 * press sound. It also checks the info-text box height and strings aligned to a point. The fixture
 * installs a default DialogSkin whose click sound is kPressSound, points the shared fonts at one
 * fixed-width font and the button images at one three-cell 40 x 20 sheet, and loads a StringTable
 * with the labels the buttons read. TearDown nulls those globals again, along with the
 * character-box image one test sets.
 */
#include "game/items/InterfaceHelpers.h"

#include "ItemsTestSupport.h"
#include "graphics/Graphics.h"
#include "resources/ResourceCatalogue.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/fonts/Font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Every character advances 10 pixels; lines are 14 high. Draws nothing.
class FixedFont : public Font {
public:
    FixedFont() {
        mAscent = 10;
        mHeight = 14;
    }
    int StringWidth(const std::string& text) override { return 10 * static_cast<int>(text.size()); }
    void DrawString(Graphics*, int, int, const std::string&, const Color&, const TRect<int>&) override {}
    Font* Duplicate() override { return new FixedFont(*this); }
};

constexpr int kPressSound = 42;

class ButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogSkin* skin = new DialogSkin();
        // Buttons built from the default skin are expected to carry this id as their press sound.
        skin->mClickSoundId = kPressSound;
        DialogSkin::mDefSkin = skin;
        for (Font** font : {&FONT_SMALL, &FONT_MEDIUM, &FONT_NANO, &FONT_LABEL})
            *font = &mFont;
        // Button sheets: three cells of 40 x 20.
        mSheet = MakeGreyStrip(3, 40, 20);
        for (Image** image : {&IMAGE_DIALOG_BUTTON_SMALL, &IMAGE_DIALOG_BUTTON_TINY, &IMAGE_DIALOG_BUTTON_LEFT,
                              &IMAGE_DIALOG_BUTTON_RIGHT})
            *image = mSheet.get();
        // Label rows the factories read: 11 and 12 for the left and right arrows, 13 for the small
        // menu button and 25 for the tiny one.
        mTable.Set(11, "<");
        mTable.Set(12, ">>>>>>");
        mTable.Set(13, "Menu");
        mTable.Set(25, "M");
        mTable.Load();
    }
    void TearDown() override {
        DialogSkin::mDefSkin = nullptr;
        for (Font** font : {&FONT_SMALL, &FONT_MEDIUM, &FONT_NANO, &FONT_LABEL})
            *font = nullptr;
        // Also clears IMAGE_LS_CHARBOX_SMALL, which the info-text test points at an image it owns.
        for (Image** image : {&IMAGE_DIALOG_BUTTON_SMALL, &IMAGE_DIALOG_BUTTON_TINY, &IMAGE_DIALOG_BUTTON_LEFT,
                              &IMAGE_DIALOG_BUTTON_RIGHT, &IMAGE_LS_CHARBOX_SMALL})
            *image = nullptr;
    }

    FixedFont mFont;
    std::unique_ptr<MemoryImage> mSheet;
    StringTable mTable;
};

} // namespace

TEST_F(ButtonsTest, MenuButtonsSitAtTheirCornersWithTheirLabels) {
    std::unique_ptr<DialogButton> small(CreateSmallMenuButton(1, nullptr));
    EXPECT_EQ(small->mLabel, "Menu");
    EXPECT_EQ(small->mX, 708);
    EXPECT_EQ(small->mY, 559);
    // The small menu button draws its text with no vertical offset; the tiny one raises it by one
    // pixel, and both shift down one pixel when pressed.
    EXPECT_EQ(small->mTextOffsetY, 0);
    EXPECT_EQ(small->mPressShiftY, 1);
    EXPECT_EQ(small->mComponentImage, mSheet.get());
    EXPECT_EQ(small->mPressSoundId, kPressSound);
    EXPECT_NE(small->mFont, nullptr);

    std::unique_ptr<DialogButton> tiny(CreateTinyMenuButton(2, nullptr));
    EXPECT_EQ(tiny->mLabel, "M");
    EXPECT_EQ(tiny->mX, 737);
    EXPECT_EQ(tiny->mY, 1);
    EXPECT_EQ(tiny->mTextOffsetY, -1);
    EXPECT_EQ(tiny->mPressShiftY, 1);
}

TEST_F(ButtonsTest, ArrowButtonsLeaveRoomBesideTheirLabels) {
    std::unique_ptr<DialogButton> left(CreateArrowButton(3, nullptr, true));
    EXPECT_EQ(left->mLabel, "<");
    EXPECT_GE(left->mWidth, 60); // a 10-pixel label and the arrow's 50
    EXPECT_EQ(left->mTextOffsetX, 5);
    EXPECT_EQ(left->mTextOffsetY, -2);
    EXPECT_EQ(left->mPressShiftY, 1);

    std::unique_ptr<DialogButton> right(CreateArrowButton(4, nullptr, false));
    EXPECT_EQ(right->mLabel, ">>>>>>");
    // The right label is six characters, 60 pixels with FixedFont, and with the arrow's 50 the
    // width is exactly 110.
    EXPECT_EQ(right->mWidth, 110);
    // The text offsets mirror each other: +5 on the left arrow, -5 on the right.
    EXPECT_EQ(right->mTextOffsetX, -5);
}

TEST_F(ButtonsTest, OverlayButtonsShowOnlyTheirHoverAndPressedCels) {
    struct Case {
        int mCels;
        bool mHasNormal;
        TRect<int> mNormal, mOver, mDown;
    };
    // Cells are 10 x 8 and stacked down the strip, so cell n starts at y = 8n; hidden is a 1 x 0
    // rectangle used when the button has no normal cell.
    const TRect<int> c0(0, 0, 10, 8), c1(0, 8, 10, 8), c2(0, 16, 10, 8), hidden(0, 0, 1, 0);
    // With a normal cell the order is normal, over, down; without one it is over, down. When the
    // strip has too few cells, down reuses the over cell.
    const Case cases[] = {
        {3, true, c0, c1, c2},      {2, true, c0, c1, c1},      {1, true, c0, c1, c1},
        {3, false, hidden, c0, c1}, {2, false, hidden, c0, c1}, {1, false, hidden, c0, c0},
    };
    for (const Case& c : cases) {
        auto image = MakeGreyStrip(c.mCels, 10, 8);
        std::unique_ptr<DialogButton> button(CreateOverlayButton(5, nullptr, image.get(), 30, 40, c.mHasNormal));
        const std::string what = std::to_string(c.mCels) + (c.mHasNormal ? " cels with normal" : " cels");
        EXPECT_EQ(button->mNormalRect, c.mNormal) << what;
        EXPECT_EQ(button->mOverRect, c.mOver) << what;
        EXPECT_EQ(button->mDownRect, c.mDown) << what;
        // The button's place comes from the given point and its size from one cell.
        EXPECT_EQ(TRect<int>(button->mX, button->mY, button->mWidth, button->mHeight), TRect<int>(30, 40, 10, 8))
            << what;
        EXPECT_EQ(button->mHoverFadeInStep, 0.2);
        EXPECT_EQ(button->mHoverFadeOutStep, 0.2);
        EXPECT_EQ(button->mPressSoundId, kPressSound);
    }
}

TEST_F(ButtonsTest, ImageButtonsTakeTheirCels) {
    auto four = MakeGreyStrip(4, 12, 6);
    std::unique_ptr<DialogButton> button(CreateDialogButton(6, nullptr, four.get()));
    // Four cells give normal, over, down and disabled in order, each 6 high, and the button takes
    // one cell's size.
    EXPECT_EQ(button->mNormalRect, TRect<int>(0, 0, 12, 6));
    EXPECT_EQ(button->mOverRect, TRect<int>(0, 6, 12, 6));
    EXPECT_EQ(button->mDownRect, TRect<int>(0, 12, 12, 6));
    EXPECT_EQ(button->mDisabledRect, TRect<int>(0, 18, 12, 6));
    EXPECT_EQ(button->mWidth, 12);
    EXPECT_EQ(button->mHeight, 6);
    EXPECT_EQ(button->mPressSoundId, kPressSound);

    auto three = MakeGreyStrip(3, 12, 6);
    std::unique_ptr<DialogButton> noDisabled(CreateDialogButton(7, nullptr, three.get()));
    // Without a fourth cell the disabled rectangle has zero width.
    EXPECT_EQ(noDisabled->mDisabledRect.mWidth, 0);

    std::unique_ptr<DialogButton> blank(CreateBlankButton("Go", 8, nullptr, mSheet.get(), &mFont));
    EXPECT_EQ(blank->mLabel, "Go");
    // Two characters at 10 pixels each; a blank button has no press shift and no hover fade.
    EXPECT_EQ(blank->GetLabelWidth(), 20);
    EXPECT_EQ(blank->mPressShiftX, 0);
    EXPECT_EQ(blank->mPressShiftY, 0);
    EXPECT_EQ(blank->mHoverFadeInStep, 0.0);
    EXPECT_EQ(blank->mHoverFadeOutStep, 0.0);

    std::unique_ptr<DialogButton> oval(CreateOvalButton(9, nullptr, "OK"));
    EXPECT_EQ(oval->mLabel, "OK");
    EXPECT_EQ(oval->mPressSoundId, kPressSound);
}

TEST_F(ButtonsTest, LabelButtonColours) {
    std::unique_ptr<SimpleLabelButton> button(CreateLabelButton(&mFont, 10, nullptr, "Play", 6));
    // 46 is the 40-pixel width of "Play" in FixedFont plus the 6 passed last.
    EXPECT_EQ(button->mWidth, 46);
    EXPECT_EQ(button->mColorLayerName, "Outline");
    EXPECT_EQ(button->mHoverFadeOutStep, 0.15);
    EXPECT_EQ(button->mHoverFadeInStep, 0.2);
    struct Row {
        const Color* mTable;
        Color mNormal, mOver, mDown;
    };
    const Row plain[] = {
        {button->mTextColors, Color(255, 255, 255), Color(255, 255, 255), Color(192, 192, 192)},
        {button->mLayerColors, Color(0x38, 0x38, 0x38), Color(0xB8, 0x38, 0x38), Color(0xB8, 0x38, 0x38)},
    };
    // Both colour tables are indexed by the CT_ state constants.
    for (const Row& r : plain) {
        EXPECT_EQ(r.mTable[SimpleLabelButton::CT_NORMAL], r.mNormal);
        EXPECT_EQ(r.mTable[SimpleLabelButton::CT_OVER], r.mOver);
        EXPECT_EQ(r.mTable[SimpleLabelButton::CT_DOWN], r.mDown);
    }

    // SetupRedLabelButton rewrites both colour tables but keeps the "Outline" layer name.
    SetupRedLabelButton(button.get());
    const Row red[] = {
        {button->mTextColors, Color(255, 0, 0), Color(255, 255, 255), Color(128, 128, 128)},
        {button->mLayerColors, Color(255, 255, 255), Color(0xA0, 0, 0), Color(0x80, 0, 0)},
    };
    for (const Row& r : red) {
        EXPECT_EQ(r.mTable[SimpleLabelButton::CT_NORMAL], r.mNormal);
        EXPECT_EQ(r.mTable[SimpleLabelButton::CT_OVER], r.mOver);
        EXPECT_EQ(r.mTable[SimpleLabelButton::CT_DOWN], r.mDown);
    }
    EXPECT_EQ(button->mColorLayerName, "Outline");

    std::unique_ptr<SimpleLabelButton> small(CreateSmallLabelButton(&mFont, 11, nullptr, "Go", 0, 90));
    EXPECT_EQ(small->mMultLayerName, "Shadow");
    // The small label button multiplies its Shadow layer by white with alpha 90, the value passed
    // last, in every state.
    for (int state : {SimpleLabelButton::CT_NORMAL, SimpleLabelButton::CT_OVER, SimpleLabelButton::CT_DOWN})
        EXPECT_EQ(small->mLayerColorMults[state], Color(255, 255, 255, 90)) << state;
}

TEST_F(ButtonsTest, InfoTextDrawsItsBoxAndReportsItsHeight) {
    // A box image in a colour distinct from kMarker, so the pixels it covers can be told apart
    // from untouched ones.
    auto box = MakeFilled(30, 30, 0xFF0000FFu);
    IMAGE_LS_CHARBOX_SMALL = box.get();
    const std::string text = "one two three four five six seven";
    for (bool small : {false, true}) {
        auto target = MakeFilled(200, 200, kMarker);
        Graphics g(target.get());
        const int used = DrawInfoText(&g, text, 10, 10, 136, 100, -1, small);
        Graphics measure;
        measure.SetFont(&mFont);
        const int wrapped = measure.GetWordWrappedHeight(100, text, -1);
        EXPECT_GT(wrapped, 14); // more than one line
        // The height returned is the wrapped text height plus 34, or plus 36 for the small
        // variant, measured with the same font and a wrap width of 100.
        EXPECT_EQ(used, wrapped + (small ? 36 : 34)) << small;
        // Drawing leaves the text colour and the font set on the Graphics.
        EXPECT_EQ(g.GetColor(), Color(0x20, 0x20, 0x20));
        EXPECT_EQ(g.GetFont(), &mFont);
        // The box is drawn whatever the text needs.
        EXPECT_EQ(PixelAt(*target, 10, 10), 0xFF0000FFu);
        // The box covers exactly 136 x 100 from (10, 10): (145, 109) is its last pixel and (146,
        // 110) is outside.
        EXPECT_EQ(PixelAt(*target, 145, 109), 0xFF0000FFu);
        EXPECT_EQ(PixelAt(*target, 146, 110), kMarker);
    }
}

TEST_F(ButtonsTest, StringsAlignedToAPoint) {
    // Records the x each DrawString receives, so alignment is checked without looking at pixels.
    struct Recorder : FixedFont {
        void DrawString(Graphics*, int x, int, const std::string&, const Color&, const TRect<int>&) override {
            mX.push_back(x);
        }
        Font* Duplicate() override { return new Recorder(*this); }
        std::vector<int> mX;
    } font;
    Graphics g;
    g.SetFont(&font);
    DrawCenteredString(&g, "abc", 100, 5); // 30 wide
    DrawCenteredString(&g, "abc", -5, 5);  // -5 - 15
    DrawStringRight(&g, "abcd", 100, 5);
    // Centred text starts half its width left of the point: 100 - 15 = 85 and -5 - 15 = -20.
    // Right-aligned text starts its full width left: 100 - 40 = 60.
    EXPECT_EQ(font.mX, (std::vector<int>{85, -20, 60}));
}
