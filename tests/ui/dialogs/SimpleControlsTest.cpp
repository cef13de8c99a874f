// The skinned simple controls: label, text-only button with its blended state colours, check
// box with its text, scroll bar drawn from images, and the overlay child.
#include <gtest/gtest.h>

#include <memory>

#include "DialogHarness.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"
#include "ui/dialogs/controls/SimpleLabel.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"
#include "ui/dialogs/controls/SimpleOverlayDraw.h"
#include "ui/dialogs/controls/SimpleScrollbar.h"

namespace Tolo {
namespace {

using test::BlockFont;

// A font that records the layer colours given to it.
class LayerFont : public BlockFont {
public:
    // Keeps only the most recent name and colour, so after each Draw the test reads what that draw
    // last set; nothing accumulates across calls.
    void SetLayerColor(const char* name, const Color& color) override {
        mLayer = name;
        mLayerColor = color;
    }
    // Same single-slot record for the multiply layer, kept apart from the plain layer so the test
    // can check both names.
    void SetLayerColorMult(const char* name, const Color& color) override {
        mMultLayer = name;
        mMult = color;
    }
    // Copies as a LayerFont so any duplicate keeps recording layer calls; whatever a copy records
    // does not appear on this object.
    Font* Duplicate() override { return new LayerFont(*this); }
    // Names and colours from the latest call of each setter; empty and default-constructed until
    // the first call.
    std::string mLayer, mMultLayer;
    Color mLayerColor, mMult;
};

using SimpleControlsTest = test::DialogHarness;

// The factor is held to 0..1, so 1.5 gives the target and -0.2 the start. Between those, each
// channel is from * (1 - f) + to * f, truncated, and the result is kept within 0..255.
TEST_F(SimpleControlsTest, BlendColors) {
    struct Case {
        Color from, to;
        double factor;
        Color expected;
    };
    const Case cases[] = {
        {Color(10, 20, 30, 40), Color(110, 120, 130, 140), 1.5, Color(110, 120, 130, 140)},
        {Color(10, 20, 30, 40), Color(110, 120, 130, 140), 1.0, Color(110, 120, 130, 140)},
        {Color(10, 20, 30, 40), Color(110, 120, 130, 140), -0.2, Color(10, 20, 30, 40)},
        {Color(10, 20, 30, 40), Color(110, 120, 130, 140), 0.0, Color(10, 20, 30, 40)},
        // 255 * 0.5 + 0 * 0.5 = 127.5, truncated.
        {Color(255, 255, 255, 255), Color(0, 0, 0, 0), 0.5, Color(127, 127, 127, 127)},
        // 0.3 * 200 = 60 and 0.3 * 201 = 60.3 truncate to 60, 0.3 * 1 to 0.
        {Color(0, 0, 0, 255), Color(200, 201, 1, 255), 0.3, Color(60, 60, 0, 255)},
        // Channels outside 0..255 are clamped.
        {Color(300, -40, 0, 255), Color(300, -40, 0, 255), 0.5, Color(255, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        // BlendColors writes into its first argument, so each row blends a fresh copy of its start
        // colour.
        Color color = c.from;
        SimpleLabelButton::BlendColors(color, c.to, c.factor);
        // Streaming the factor identifies the failing row.
        EXPECT_EQ(c.expected, color) << c.factor;
    }
}

TEST_F(SimpleControlsTest, LabelButtonStates) {
    LayerFont font;
    // The block font's widths here imply 8 pixels per character, so "Play" is 32 wide; the button
    // starts at its text size, 14 being the font height.
    SimpleLabelButton button(&font, "Play", 3, &mListener);
    EXPECT_EQ(32, button.mWidth);
    EXPECT_EQ(14, button.mHeight);
    EXPECT_TRUE(button.mShowsFinger);
    // Widened to 40 so centring shows: the text lands at (40 - 32) / 2 = 4.
    button.Resize(0, 0, 40, 14);
    // Only normal and over layer colours are set. The down and disabled entries keep their
    // defaults, and the rows show how the button falls back when an entry is unset.
    button.mTextColors[SimpleLabelButton::CT_NORMAL] = Color(200, 0, 0);
    button.mTextColors[SimpleLabelButton::CT_OVER] = Color(0, 200, 100);
    button.mTextColors[SimpleLabelButton::CT_DOWN] = Color(0, 0, 200);
    button.mLayerColors[SimpleLabelButton::CT_NORMAL] = Color(1, 1, 1);
    button.mLayerColors[SimpleLabelButton::CT_OVER] = Color(3, 3, 3);
    button.mColorLayerName = "Glow";
    button.mMultLayerName = "Main";
    struct Case {
        bool down, over, disabled;
        double hover;
        Color text;
        Color layer;
    };
    // Held with the pointer off draws the over colours. Disabled with no disabled text colour
    // falls back to normal for both text and layer. Row 7 blends normal toward over by 0.5: (200,
    // 0, 0) and (0, 200, 100) give (100, 100, 50), and layers 1 and 3 give 2.
    const Case cases[] = {
        {false, false, false, 0.0, Color(200, 0, 0), Color(1, 1, 1)},
        {false, true, false, 0.0, Color(0, 200, 100), Color(3, 3, 3)},
        {true, false, false, 0.0, Color(0, 200, 100), Color(3, 3, 3)}, // held, pointer off
        // The down text colour is set, so its unset layer entry is used as it is.
        {true, true, false, 0.0, Color(0, 0, 200), Color(0, 0, 0, 0)},
        {false, false, true, 0.0, Color(200, 0, 0), Color(1, 1, 1)}, // disabled unset: normal
        {true, true, true, 0.0, Color(200, 0, 0), Color(1, 1, 1)},
        // Half faded: the average of normal and hover, truncated.
        {false, true, false, 0.5, Color(100, 100, 50), Color(2, 2, 2)},
    };
    for (const Case& c : cases) {
        button.mDown = c.down;
        button.mOver = c.over;
        button.mDisabled = c.disabled;
        button.mHoverAlpha = c.hover;
        // Cleared each row so the assertion sees exactly this draw's single text call.
        font.mDrawn.clear();
        Graphics g(&mScreen);
        button.Draw(&g);
        ASSERT_EQ(1u, font.mDrawn.size());
        EXPECT_EQ(c.text, font.mDrawn[0].mColor) << c.down << c.over << c.disabled << c.hover;
        EXPECT_EQ(c.layer, font.mLayerColor) << c.down << c.over << c.disabled << c.hover;
        // The configured layer names reach the font in every state, whichever colour entry was
        // chosen.
        EXPECT_EQ("Glow", font.mLayer);
        EXPECT_EQ("Main", font.mMultLayer);
        EXPECT_EQ(4, font.mDrawn[0].mX) << "centred: (40 - 32) / 2";
        // The block font's baseline of 10. The button is as tall as its text, so there is no
        // vertical offset.
        EXPECT_EQ(10, font.mDrawn[0].mY);
    }
}

TEST_F(SimpleControlsTest, LabelButtonWithOnlyNormalColours) {
    BlockFont font;
    // Null listener: drawing needs none.
    SimpleLabelButton button(&font, "Go", 3, nullptr);
    // Left alignment places x at the offset alone (2), and y at baseline 10 plus offset 1 = 11.
    button.mTextLeftAligned = true;
    button.mTextOffsetX = 2;
    button.mTextOffsetY = 1;
    // Every state draws normal; a fade blends toward the unset hover entry, transparent black.
    for (double hover : {0.0, 0.5}) {
        button.mOver = true;
        button.mHoverAlpha = hover;
        font.mDrawn.clear();
        Graphics g(&mScreen);
        button.Draw(&g);
        ASSERT_EQ(1u, font.mDrawn.size());
        // The normal default is opaque black. Halfway toward transparent black, alpha is 255 * 0.5
        // = 127.5, truncated to 127.
        EXPECT_EQ(hover == 0.0 ? Color(0, 0, 0, 255) : Color(0, 0, 0, 127), font.mDrawn[0].mColor);
        EXPECT_EQ(2, font.mDrawn[0].mX);
        EXPECT_EQ(11, font.mDrawn[0].mY);
    }
}

TEST_F(SimpleControlsTest, LabelButtonRedrawsOnHover) {
    BlockFont font;
    // At (10, 10) and 16 x 14, the point (15, 15) lies inside and (300, 300) outside.
    auto* button = Place(new SimpleLabelButton(&font, "Go", 3, &mListener), 10, 10, 16, 14);
    Frame();
    // Each move follows a frame: entering the bounds and then leaving them must each leave the
    // button dirty.
    mManager->MouseMove(15, 15);
    EXPECT_TRUE(button->mDirty);
    Frame();
    mManager->MouseMove(300, 300);
    EXPECT_TRUE(button->mDirty);
}

TEST_F(SimpleControlsTest, LabelSizesToItsTextAndIgnoresTheMouse) {
    BlockFont font;
    // "Sound" is 5 * 8 = 40 wide under the block font, and 14 high.
    SimpleLabel label(&font, "Sound");
    EXPECT_EQ(40, label.mWidth);
    EXPECT_EQ(14, label.mHeight);
    // A label is no mouse target and draws without clipping to its bounds.
    EXPECT_FALSE(label.mMouseTarget);
    EXPECT_FALSE(label.mClipToBounds);
    // A null font keeps the current one. Only the text changes, and the width follows it: 8
    // characters make 64.
    label.Init("Music on", nullptr);
    EXPECT_EQ(&font, label.mFont);
    EXPECT_EQ(64, label.mWidth);
    label.mColor = Color(10, 20, 30);
    Graphics g(&mScreen);
    label.Draw(&g);
    ASSERT_EQ(1u, font.mDrawn.size());
    // Drawn at the left edge, on the block font's baseline of 10.
    EXPECT_EQ(0, font.mDrawn[0].mX);
    EXPECT_EQ(10, font.mDrawn[0].mY);
    EXPECT_EQ(Color(10, 20, 30), font.mDrawn[0].mColor);
}

TEST_F(SimpleControlsTest, CheckboxSizes) {
    // The skin's shared control font. Setting its height here affects every box built afterwards,
    // since a box reads it when constructed.
    BlockFont* font = static_cast<BlockFont*>(mSkin->mControlFont.Get());
    struct Case {
        int imageW, imageH; // 0: no image
        int fontHeight;
        int boxW, boxH, width, height;
    };
    // No image gives a 17 x 17 box. A sheet gives a box as wide as the sheet and half as tall (41
    // / 2 truncates to 20). The width is box + 5 + 40 for "Sound", and the height is the larger of
    // box and font height.
    const Case cases[] = {
        {0, 0, 14, 17, 17, 17 + 5 + 40, 17},
        {0, 0, 22, 17, 17, 17 + 5 + 40, 22},
        {20, 40, 14, 20, 20, 20 + 5 + 40, 20},
        {20, 41, 30, 20, 20, 20 + 5 + 40, 30},
    };
    for (const Case& c : cases) {
        font->mHeight = c.fontHeight;
        // A zero width means no image; the unique_ptr then holds null and get() passes null.
        std::unique_ptr<MemoryImage> image(c.imageW ? test::SolidImage(c.imageW, c.imageH, Color(1, 1, 1)) : nullptr);
        SimpleCheckbox box("Sound", 1, nullptr, image.get());
        EXPECT_EQ(c.boxW, box.mBoxWidth);
        EXPECT_EQ(c.boxH, box.mBoxHeight);
        EXPECT_EQ(c.width, box.mWidth) << c.imageW << "," << c.fontHeight;
        EXPECT_EQ(c.height, box.mHeight) << c.imageW << "," << c.fontHeight;
        // With a sheet, the checked cell is the upper half and the unchecked cell the lower, each
        // one box in size.
        if (image) {
            EXPECT_EQ(TRect<int>(0, 0, c.boxW, c.boxH), box.mCheckedRect);
            EXPECT_EQ(TRect<int>(0, c.boxH, c.boxW, c.boxH), box.mUncheckedRect);
        }
    }
}

TEST_F(SimpleControlsTest, PlainCheckboxDrawsItsBoxCentredAndItsText) {
    BlockFont* font = static_cast<BlockFont*>(mSkin->mControlFont.Get());
    font->mHeight = 22;
    auto* box = Place(new SimpleCheckbox("On", 1, &mListener, nullptr), 100, 100, 0, 0);
    // Placed at 0 x 0 and then sized: 17 box + 5 gap + 16 for "On", 22 high. The 17-high box
    // therefore sits (22 - 17) / 2 = 2 pixels down, truncated.
    box->Resize(100, 100, 17 + 5 + 16, 22);
    // Only the unchecked text colour changes; the checked text keeps its default, which the later
    // check shows is white.
    box->mUncheckedTextColor = Color(0, 255, 0);
    DrawAll();
    // The 17-pixel box 2 pixels down: outline at rows 2 and 18, box colour inside.
    EXPECT_TRUE(Near(100, 101, "0,0,0"));
    EXPECT_TRUE(Near(100, 102, "255,255,255"));
    EXPECT_TRUE(Near(116, 118, "255,255,255"));
    EXPECT_TRUE(Near(100, 119, "0,0,0"));
    EXPECT_TRUE(Near(108, 110, "80,80,80"));
    // Text at x 22, baseline (22 - 22) / 2 + 10 = 10, green while unchecked.
    ASSERT_FALSE(font->mDrawn.empty());
    EXPECT_EQ(22, font->mDrawn.back().mX);
    EXPECT_EQ(10, font->mDrawn.back().mY);
    EXPECT_EQ(Color(0, 255, 0), font->mDrawn.back().mColor);

    // A press and release inside the box toggle it to checked.
    Dispatch(WINEVENT_LBUTTONDOWN, 105, 110);
    Dispatch(WINEVENT_LBUTTONUP, 105, 110);
    EXPECT_TRUE(box->IsChecked());
    DrawAll();
    // The yellow cross runs from just inside the top-left of the outline (101, 103) to near its
    // bottom-right (115, 117).
    EXPECT_TRUE(Near(101, 103, "255,255,0")) << "the cross from the inner corner";
    EXPECT_TRUE(Near(115, 117, "255,255,0"));
    EXPECT_EQ(Color(255, 255, 255), font->mDrawn.back().mColor);
}

TEST_F(SimpleControlsTest, SheetCheckboxShowsTheUpperHalfWhenChecked) {
    // Red upper half and, after the fill, blue lower half: two 20 x 20 cells.
    std::unique_ptr<MemoryImage> sheet(test::SolidImage(20, 40, Color(200, 0, 0)));
    {
        Graphics g(sheet.get());
        g.SetColor(Color(0, 0, 200));
        g.FillRect(0, 20, 20, 20);
    }
    auto* box = Place(new SimpleCheckbox("On", 1, &mListener, sheet.get()), 100, 100, 0, 0);
    // 20 box + 5 + 16 for "On", and 20 high so the cell needs no vertical offset.
    box->Resize(100, 100, 41, 20);
    DrawAll();
    EXPECT_TRUE(Near(110, 110, "0,0,200")) << "unchecked: the lower half";
    box->SetChecked(true, false);
    DrawAll();
    EXPECT_TRUE(Near(110, 110, "200,0,0"));
    // Row 121 is below the 20-high cell, so the blue cell was not drawn as well.
    EXPECT_TRUE(Near(110, 121, "0,0,0")) << "only one cell is drawn";
}

TEST_F(SimpleControlsTest, ScrollbarTrackAndThumb) {
    SimpleScrollbar bar(1, nullptr);
    // The vertical track subtracts the second and fourth insets; 30 - 44 would be negative.
    bar.Resize(0, 0, 16, 30);
    bar.mThumbInsets = Insets(0, 22, 0, 22);
    EXPECT_EQ(10, bar.GetTrackSize()) << "never below 10";
    bar.mThumbInsets = Insets(0, 16, 0, 16);
    bar.Resize(0, 0, 16, 132);
    EXPECT_EQ(100, bar.GetTrackSize());
    // Horizontal, the first and third insets count instead: 58 - 3 - 5 = 50.
    bar.SetHorizontal(true);
    bar.mThumbInsets = Insets(3, 0, 5, 0);
    bar.Resize(0, 0, 58, 16);
    EXPECT_EQ(50, bar.GetTrackSize());
    // Back to vertical with a 100-pixel track starting at 16 for the thumb cases.
    bar.SetHorizontal(false);
    bar.mThumbInsets = Insets(0, 16, 0, 16);
    bar.Resize(0, 0, 16, 132);

    struct Case {
        double max, page, value;
        int position;
    };
    const Case cases[] = {
        {100, 100, 0, 16}, // the page covers the range: no division, the start
        {50, 100, 0, 16},
        {100, 25, 0, 16},
        // Thumb 100 * 25 / 100 = 25; travel 75 over 75 values.
        {100, 25, 75, 16 + 75},
        {100, 25, 30, 16 + 30},
        // Thumb 100 * 50 / 200 = 25; 75 * 75 / 150 = 37.5, rounded up.
        {200, 50, 75, 16 + 38},
    };
    for (const Case& c : cases) {
        // Each row sets all three values, so nothing carries over from the row before.
        bar.SetMaxValue(c.max);
        bar.SetPageSize(c.page);
        bar.SetValue(c.value);
        EXPECT_EQ(c.position, bar.GetThumbPosition()) << c.max << "," << c.page << "," << c.value;
    }
}

TEST_F(SimpleControlsTest, ScrollbarArrowButtonsWhereTheSkinSays) {
    SimpleScrollbar bar(1, nullptr);
    bar.mUpButtonRect = TRect<int>(1, 2, 14, 15);
    bar.mDownButtonRect = TRect<int>(1, -17, 14, 15);
    // The arrow rects are relative to the bar. A negative y counts from the bar's bottom: 200 - 17
    // = 183.
    bar.ResizeScrollbar(10, 20, 16, 200);
    EXPECT_EQ(TRect<int>(10, 20, 16, 200), bar.GetRect());
    EXPECT_EQ(TRect<int>(1, 2, 14, 15), bar.mUpButton->GetRect());
    EXPECT_EQ(TRect<int>(1, 183, 14, 15), bar.mDownButton->GetRect());
}

TEST_F(SimpleControlsTest, ScrollbarDrawsTrackAndThumbImages) {
    std::unique_ptr<MemoryImage> track(test::SolidImage(6, 6, Color(0, 150, 0)));
    std::unique_ptr<MemoryImage> thumb(test::SolidImage(8, 6, Color(150, 0, 150)));
    auto* bar = Place(new SimpleScrollbar(1, &mListener), 200, 100, 16, 132);
    bar->mTrackImage = track.get();
    bar->mThumbImage = thumb.get();
    bar->mTrackInsets = Insets(2, 1, 3, 4);
    bar->mThumbInsets = Insets(0, 16, 0, 16);
    // The thumb sits 4 pixels in; the checks show its width comes from the 8-wide thumb image.
    bar->mThumbX = 4;
    bar->SetMaxValue(100);
    bar->SetPageSize(25);
    // The same range as in the thumb-position table: thumb length 25 at 16 + 75 = 91.
    bar->SetValue(75);
    DrawAll();
    // Track (2, 1, 11, 127); thumb (4, 91, 8, 25).
    EXPECT_TRUE(Near(201, 150, "0,0,0"));
    EXPECT_TRUE(Near(202, 101, "0,150,0"));
    EXPECT_TRUE(Near(212, 227, "0,150,0"));
    EXPECT_TRUE(Near(213, 150, "0,0,0"));
    EXPECT_TRUE(Near(212, 228, "0,0,0"));
    // The thumb's screen corners are (204, 191) and (211, 215); just right of it and just above it
    // the track shows.
    EXPECT_TRUE(Near(204, 191, "150,0,150"));
    EXPECT_TRUE(Near(211, 215, "150,0,150"));
    EXPECT_TRUE(Near(212, 200, "0,150,0"));
    EXPECT_TRUE(Near(204, 190, "0,150,0"));
}

// Logs where its overlay is drawn.
class OverlayTarget : public Widget {
public:
    void DrawOverlay(Graphics* g) override {
        // The Graphics translation at call time shows where the overlay's origin lies on screen.
        mOverlayAt.push_back(TPoint<int>(static_cast<int>(g->mTransX), static_cast<int>(g->mTransY)));
        g->SetColor(Color(255, 0, 255));
        // Starts 5 pixels left of the origin, outside the target's own bounds; only the origin
        // pixel is checked.
        g->FillRect(-5, 0, 10, 10);
    }
    std::vector<TPoint<int>> mOverlayAt;
};

TEST_F(SimpleControlsTest, OverlayDrawRunsTheTargetsOverlayInItsCoordinatesUnclipped) {
    auto* target = Place(new OverlayTarget(), 100, 100, 50, 50);
    // A plain child covering the whole target, added before the overlay.
    std::unique_ptr<Widget> child(new Widget());
    child->Resize(0, 0, 50, 50);
    SimpleOverlayDraw overlay(target);
    // A zero-size rect at (20, 30). The overlay still runs, and at the target's origin, not at its
    // own offset.
    overlay.Resize(20, 30, 0, 0);
    EXPECT_FALSE(overlay.mClipToBounds);
    target->AddWidget(child.get());
    target->AddWidget(&overlay);
    DrawAll();
    // The pass draws the target's overlay exactly once.
    ASSERT_EQ(1u, target->mOverlayAt.size());
    EXPECT_EQ(100, target->mOverlayAt[0].mX);
    EXPECT_EQ(100, target->mOverlayAt[0].mY);
    EXPECT_TRUE(Near(100, 100, "255,0,255"));
    // The child and overlay are owned here, by a unique_ptr and the stack, so they are detached
    // before they go out of scope.
    target->RemoveAllWidgets();
}

} // namespace
} // namespace Tolo
