/*
 * Checks an image font's measuring and layer selection without drawing. Widths come from per-glyph
 * advances plus kerning and layer spacing between characters. They are multiplied by point size
 * over the layer's size, or only by SetScale for layers without a point size, and truncated. Point
 * range and tags decide which layers take part, and the active layers' metrics are merged. Scaled
 * glyph images are built at first use and shared by duplicates, and the font data stays alive
 * until the last font using it goes. A final test maps glyph orders to render buckets.
 */
#include "ImageFontTestSupport.h"

#include "resources/SharedImage.h"
#include "ui/fonts/RenderQueue.h"

#include <gtest/gtest.h>

namespace Tolo {
namespace {

using fonttest::ImageFontFixture;
using fonttest::MainLayer;

class ImageFontTest : public ImageFontFixture {};

TEST_F(ImageFontTest, MeasuresWithKerningAndSpacingBetweenCharacters) {
    // Kerning 3 for B followed by A, beside the descriptor's −2 for A followed by B.
    auto font = MakeFont(MainLayer("LayerSetKerningPairs Main ('BA') (3);"));
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"A", 5},
        {"AB", 5 + (-2 + 1) + 7},
        {"BA", 7 + (3 + 1) + 5},
        {"B", 7}, // the last character gets neither spacing nor kerning
        {"AAC", 5 + 1 + 5 + 1 + 6},
        {"x", 0}, // no glyph
    };
    // Each width adds every glyph's advance plus kerning and spacing before each following
    // character: AAC = 5 + 1 + 5 + 1 + 6 = 18.
    for (const Case& c : cases)
        EXPECT_EQ(font->StringWidth(c.text), c.width) << c.text;
    EXPECT_EQ(font->CharWidth('A'), 5);
    // CharWidthKern takes the character and the one before it: B after A gives 7 − 2 + 1 = 6; with
    // no previous character neither kerning nor spacing is added.
    EXPECT_EQ(font->CharWidthKern('B', 'A'), 7 - 1);
    EXPECT_EQ(font->CharWidthKern('B', 0), 7);
    EXPECT_EQ(font->GetAscent(), 8);
    EXPECT_EQ(font->GetHeight(), 10) << "no layer height: the glyphs' tallest, 10";
    EXPECT_EQ(font->GetPointSize(), 10);
    EXPECT_EQ(font->GetDefaultPointSize(), 10);
}

TEST_F(ImageFontTest, ThePointSizeScalesEverythingByTheSameFactor) {
    auto font = MakeFont(MainLayer("LayerSetAscentPadding Main 3; LayerSetLineSpacingOffset Main -3;"));
    // 15 over the layer's 10 points gives the factor 1.5.
    font->SetPointSize(15);
    // Factor 1.5, truncated: widths 7, 10, 9; kerning and spacing −1 → −1; ascent 12.
    EXPECT_EQ(font->StringWidth("AB"), 7 - 1 + 10);
    EXPECT_EQ(font->StringWidth("C"), 9);
    EXPECT_EQ(font->GetAscent(), 12);
    EXPECT_EQ(font->GetHeight(), 15);
    // Padding 3 × 1.5 = 4.5 and offset −3 × 1.5 = −4.5 both truncate toward zero, to 4 and −4.
    EXPECT_EQ(font->GetAscentPadding(), 4);
    EXPECT_EQ(font->GetLineSpacingOffset(), -4);

    ASSERT_EQ(font->mActiveLayerList.size(), 1u);
    const ActiveFontLayer& active = font->mActiveLayerList.front();
    ASSERT_NE(active.mScaledImage.Get(), nullptr);
    EXPECT_NE(active.mScaledImage.Get(), static_cast<MemoryImage*>(*font->mFontData->mFontLayerList.front().mImage))
        << "glyph images of their own size";
    // Glyphs 1.5 times the size side by side in code order: A 6 x 12, B 9 x 15, C 7 x 12.
    EXPECT_EQ(active.mScaledCharImageRects[int('A')], TRect<int>(0, 0, 6, 12));
    EXPECT_EQ(active.mScaledCharImageRects[int('B')], TRect<int>(6, 0, 9, 15));
    EXPECT_EQ(active.mScaledCharImageRects[int('C')], TRect<int>(15, 0, 7, 12));
    // Width 6 + 9 + 7 = 22, C's 7.5 truncated; height is the tallest glyph, B's 15.
    EXPECT_EQ(active.mScaledImage->mWidth, 22);
    EXPECT_EQ(active.mScaledImage->mHeight, 15);
    // Each glyph is its source stretched: the middle of every scaled glyph keeps its colour.
    const uint32_t* bits = active.mScaledImage->GetBits();
    // Pixels at (3, 6), (10, 7) and (18, 6) lie inside A's, B's and C's scaled rectangles.
    EXPECT_PRED2(fonttest::NearlyEqual, bits[6 * 22 + 3], fonttest::kRed);
    EXPECT_PRED2(fonttest::NearlyEqual, bits[7 * 22 + 10], fonttest::kGreen);
    EXPECT_PRED2(fonttest::NearlyEqual, bits[6 * 22 + 18], fonttest::kBlue);
}

TEST_F(ImageFontTest, ALayerWithoutPointSizeScalesOnlyWithTheFontScale) {
    // The layer has no LayerSetPointSize, so SetPointSize leaves its sizes alone.
    auto font = MakeFont("CreateLayer Main; LayerSetCharWidths Main ('A') (5); LayerSetAscent Main 7;"
                         "LayerSetHeight Main 9; LayerSetOffset Main (1 1);");
    font->SetPointSize(40);
    EXPECT_EQ(font->StringWidth("A"), 5) << "point size alone changes nothing";
    font->SetScale(2.0);
    // Scale 2 doubles the advance 5 → 10, ascent 7 → 14 and height 9 → 18.
    EXPECT_EQ(font->StringWidth("A"), 10);
    EXPECT_EQ(font->GetAscent(), 14);
    EXPECT_EQ(font->GetHeight(), 18);
    font->SetScale(0.3);
    EXPECT_EQ(font->StringWidth("AA"), 1 + 1) << "trunc(0.3 x 5) each";
    font->SetScale(-1.0);
    EXPECT_EQ(font->StringWidth("A"), 0) << "a negative advance measures as nothing";
}

TEST_F(ImageFontTest, LayersOutsideThePointRangeOrTagsTakeNoPart) {
    // Big is active only from 12 to 20 points and, having no point size, is never scaled; Bold
    // needs the tag, and Main drops out while it is set.
    auto font = MakeFont(MainLayer("CreateLayer Big; LayerSetCharWidths Big ('A') (9); LayerSetAscent Big 20;"
                                   "LayerPointRange Big 12 20;"
                                   "CreateLayer Bold; LayerSetCharWidths Bold ('A') (11); LayerSetAscent Bold 30;"
                                   "LayerRequireTags Bold ('bold');"
                                   "LayerExcludeTags Main ('bold');"));
    struct Case {
        int pointSize;
        const char* tag;
        int width;
        int ascent;
    };
    // At 12 points Main's A is trunc(1.2 × 5) = 6 against Big's 9, so width and ascent are the
    // larger over the active layers; at 21 Big is out of range and Main alone gives trunc(2.1 × 5)
    // = 10 and trunc(2.1 × 8) = 16.
    const Case cases[] = {
        {10, "", 5, 8},   {11, "", 5, 8},       {12, "", 9, 20},      {20, "", 10, 20},
        {21, "", 10, 16}, {10, "bold", 11, 30}, {12, "bold", 11, 30},
    };
    for (const Case& c : cases) {
        // Removing the tag first makes every case start with no tags; removing an absent tag
        // changes nothing.
        font->RemoveTag("bold");
        if (*c.tag != 0)
            font->AddTag(c.tag);
        font->SetPointSize(c.pointSize);
        EXPECT_EQ(font->CharWidth('A'), c.width) << c.pointSize << " " << c.tag;
        EXPECT_EQ(font->GetAscent(), c.ascent) << c.pointSize << " " << c.tag;
    }

    // A range from 12 with no upper limit keeps the only layer out at the starting point size, so
    // nothing measures.
    auto empty = MakeFont("CreateLayer Only; LayerSetCharWidths Only ('A') (5); LayerSetAscent Only 4;"
                          "LayerPointRange Only 12 -1;");
    EXPECT_EQ(empty->StringWidth("AAA"), 0);
    EXPECT_EQ(empty->GetAscent(), 0);
    empty->SetPointSize(99);
    // 99 points is inside the range; the layer has no point size, so each A measures 5.
    EXPECT_EQ(empty->StringWidth("AAA"), 15) << "-1 sets no upper limit";
}

TEST_F(ImageFontTest, MetricsMergeOverTheActiveLayers) {
    auto font = MakeFont("CreateLayer One; LayerSetAscent One 8; LayerSetHeight One 12;"
                         "LayerSetAscentPadding One 2; LayerSetLineSpacingOffset One -3;"
                         "CreateLayer Two; LayerSetAscent Two 6; LayerSetHeight Two 14;"
                         "LayerSetAscentPadding Two 3; LayerSetLineSpacingOffset Two -5;");
    // Ascent and height take the largest over the layers: max(8, 6) and max(12, 14).
    EXPECT_EQ(font->GetAscent(), 8);
    EXPECT_EQ(font->GetHeight(), 14);
    EXPECT_EQ(font->GetAscentPadding(), 2) << "the first layer's, then the smaller";
    EXPECT_EQ(font->GetLineSpacingOffset(), -3) << "the first layer's, then the larger";
}

TEST_F(ImageFontTest, TagsAreStoredUpperCasedAndComparedExactly) {
    auto font = MakeFont(MainLayer());
    // Tags are upper-cased when added or removed but not when queried, so HasTag finds only BOLD,
    // and adding Bold again is a duplicate that returns false.
    EXPECT_TRUE(font->AddTag("bold"));
    EXPECT_FALSE(font->HasTag("bold"));
    EXPECT_TRUE(font->HasTag("BOLD"));
    EXPECT_FALSE(font->AddTag("Bold"));
    // RemoveTag returns false when no tag matched.
    EXPECT_FALSE(font->RemoveTag("italic"));
    EXPECT_TRUE(font->RemoveTag("bOLD"));
    EXPECT_FALSE(font->HasTag("BOLD"));
}

TEST_F(ImageFontTest, ColourOverridesLastUntilTheLayersAreMadeAgain) {
    auto font = MakeFont(MainLayer("CreateLayer Off; LayerPointRange Off 50 60;"));
    // Layer names match in any case; the override on Off has no effect because that layer, limited
    // to 50 to 60 points, is not active.
    font->SetLayerColor("main", Color(1, 2, 3, 4));
    font->SetLayerColorMult("MAIN", Color(5, 6, 7, 8));
    font->SetLayerColor("off", Color(9, 9, 9, 9));
    ASSERT_EQ(font->mActiveLayerList.size(), 1u);
    EXPECT_EQ(font->mActiveLayerList.front().mColorAddOverride, Color(1, 2, 3, 4));
    EXPECT_EQ(font->mActiveLayerList.front().mColorMultOverride, Color(5, 6, 7, 8));

    // Setting the point size, even to the current 10, only marks the layers for rebuilding.
    font->SetPointSize(10);
    EXPECT_EQ(font->mActiveLayerList.front().mColorAddOverride, Color(1, 2, 3, 4)) << "only the next use regenerates";
    font->StringWidth("A");
    // The rebuilt layers start without the overrides.
    EXPECT_EQ(font->mActiveLayerList.front().mColorAddOverride, Color(0, 0, 0, -1));
    EXPECT_EQ(font->mActiveLayerList.front().mColorMultOverride, Color(0, 0, 0, -1));
}

TEST_F(ImageFontTest, DuplicatesShareTheDataUntilTheLastGoes) {
    bool isNew = false;
    // Loading the sheet the descriptor names first, so the count starts at this reference alone.
    SharedImageRef sheet = mApp->GetSharedImage(mFolder.Path() + "abc.png", "", &isNew);
    ASSERT_TRUE(isNew);
    ASSERT_EQ(sheet.mSharedImage->mRefCount, 1);

    std::unique_ptr<ImageFont> font = MakeFont(MainLayer());
    EXPECT_EQ(sheet.mSharedImage->mRefCount, 2) << "the layer holds the sheet";
    font->SetPointSize(20);
    font->AddTag("x");
    std::unique_ptr<Font> copy(font->Duplicate());
    ImageFont* duplicate = static_cast<ImageFont*>(copy.get());
    // The duplicate points at the same font data and copies the point size and tags.
    EXPECT_EQ(duplicate->mFontData, font->mFontData);
    EXPECT_EQ(duplicate->GetPointSize(), 20);
    EXPECT_TRUE(duplicate->HasTag("X"));

    font.reset();
    EXPECT_EQ(sheet.mSharedImage->mRefCount, 2) << "the duplicate keeps the data";
    // At 20 points the factor is 2: A 10, kerning plus spacing −2, B 14.
    EXPECT_EQ(duplicate->StringWidth("AB"), 10 - 2 + 14);
    copy.reset();
    EXPECT_EQ(sheet.mSharedImage->mRefCount, 1) << "the data went with the last font";
}

TEST_F(ImageFontTest, ValidDuplicatesShareTheScaledGlyphImages) {
    auto font = MakeFont(MainLayer());
    font->SetPointSize(20);
    // Prepare builds the scaled glyph image before the copy, so the duplicate can share it.
    font->Prepare();
    std::unique_ptr<Font> copy(font->Duplicate());
    auto* duplicate = static_cast<ImageFont*>(copy.get());
    ASSERT_EQ(duplicate->mActiveLayerList.size(), 1u);
    EXPECT_EQ(duplicate->mActiveLayerList.front().mScaledImage.Get(),
              font->mActiveLayerList.front().mScaledImage.Get());
    font.reset();
    // The shared image outlives the original: A, B and C at twice their size are 8 + 12 + 10 = 30
    // wide.
    EXPECT_EQ(duplicate->mActiveLayerList.front().mScaledImage->mWidth, 8 + 12 + 10);
}

TEST_F(ImageFontTest, AFailedDescriptorMeasuresNothing) {
    // Oops is not a command the loader accepts, so loading stops with one error box and the data
    // stays uninitialised.
    const std::string file = mFolder.Write("bad.txt", "CreateLayer A; LayerSetCharWidths A ('A') (5); Oops;");
    ImageFont font(mApp.get(), file);
    EXPECT_FALSE(font.mFontData->mInitialized);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(font.StringWidth("AAA"), 0);
    EXPECT_EQ(font.CharWidth('A'), 0);
    EXPECT_EQ(font.GetHeight(), 0);
}

TEST_F(ImageFontTest, AFontOfOneImageHasItsHeightAndNoGlyphs) {
    MemoryImage image(static_cast<ToloAppBase*>(nullptr));
    image.Create(30, 12);
    // A font over a single image, with no descriptor and so no glyphs.
    ImageFont font(&image);
    EXPECT_EQ(font.GetAscent(), 0) << "the layers are made at first use";
    EXPECT_EQ(font.StringWidth("abc"), 0);
    // The StringWidth call built the layers; ascent and height both take the image's height, 12.
    EXPECT_EQ(font.GetAscent(), 12);
    EXPECT_EQ(font.GetHeight(), 12);
    ASSERT_EQ(font.mActiveLayerList.size(), 1u);
    // Nothing is scaled, so the layer draws from the given image itself.
    EXPECT_EQ(font.mActiveLayerList.front().mScaledImage.Get(), &image);
}

TEST(RenderQueueTest, OrdersLandInTheirBucketsClampedAtBothEnds) {
    // Each order plus 128, clamped to 0..255: −1 → 127, 200 → 255, −300 → 0; an order as large as
    // 2^40 also lands at 255.
    const std::pair<long long, int> cases[] = {{0, 128},  {-1, 127}, {127, 255},      {200, 255},
                                               {-128, 0}, {-300, 0}, {1LL << 40, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(RenderBucketOf(c.first), c.second) << c.first;
}

} // namespace
} // namespace Tolo
