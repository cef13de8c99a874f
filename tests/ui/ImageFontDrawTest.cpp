/*
 * Checks how an image font turns a string into glyph draws. RecordingImage stands in for the
 * destination and keeps each Blt or BltF with its source rectangle, colour and draw mode, so
 * positions and colours are read straight from the calls. One test instead paints a real memory
 * image and compares every pixel. The cases cover layer ordering, colour multiply and add,
 * per-glyph orders, point-size scaling, the render pool limit, sub-pixel positions, a font that
 * failed to load and an oversized width file.
 */
#include "ImageFontTestSupport.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "ui/fonts/RenderQueue.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace Tolo {
namespace {

using fonttest::ImageFontFixture;
using fonttest::MainLayer;

// A destination that keeps every glyph draw instead of painting it.
class RecordingImage : public Image {
public:
    // One recorded glyph draw; x and y are floats so whole-pixel and sub-pixel calls fit the same
    // record.
    struct Draw {
        Image* source;
        float x;
        float y;
        TRect<int> sourceRect;
        Color color;
        int drawMode;
    };
    RecordingImage() {
        mWidth = 40000;
        mHeight = 1000;
    }
    void Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) override {
        mDraws.push_back({src, float(x), float(y), srcRect, color, drawMode});
    }
    // The second rectangle is ignored; only position, source rectangle, colour and mode are kept.
    void BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>&, const Color& color,
              int drawMode) override {
        mDraws.push_back({src, x, y, srcRect, color, drawMode});
    }
    std::vector<Draw> mDraws;
};

class ImageFontDrawTest : public ImageFontFixture {
protected:
    // Main plus a black shadow layer 3 left and 1 down, drawn under it.
    std::string ShadowedFont() {
        // CreateLayerFrom copies Main's glyphs into Shadow, and the base order of −1 puts every
        // shadow draw before Main's.
        return MainLayer("CreateLayerFrom Shadow Main; LayerSetOffset Shadow (-3 1); LayerSetBaseOrder Shadow -1;"
                         "LayerSetColorMult Shadow (0 0 0 1);");
    }
};

// The picture "AB" at pen 2, baseline 12 must give on a grey 16 x 16 image, painted by
// the layering rule: every shadow glyph first, then every main glyph, each in text order.
uint32_t ExpectedShadowedAB(int x, int y) {
    // Half-open containment: left and top inclusive, right and bottom exclusive.
    auto in = [x, y](int left, int top, int width, int height) {
        return x >= left && x < left + width && y >= top && y < top + height;
    };
    // Main A (red) at (2, 4), main B (green) at (6, 4): the pen moves 5 − 2 + 1.
    if (in(6, 4, 6, 10))
        return fonttest::kGreen;
    if (in(2, 4, 4, 8))
        return fonttest::kRed;
    // Shadows at (−1, 5) and (3, 5).
    if (in(-1, 5, 4, 8) || in(3, 5, 6, 10))
        return fonttest::kBlack;
    // The grey filled into the destination before drawing.
    return 0xFF404040u;
}

TEST_F(ImageFontDrawTest, TwoLayersDrawEveryLowerOrderGlyphFirst) {
    auto font = MakeFont(ShadowedFont());
    // A real pixel buffer here, so the draw order shows in the result rather than in a call list.
    MemoryImage dest(static_cast<ToloAppBase*>(nullptr));
    dest.Create(16, 16);
    std::fill(dest.GetBits(), dest.GetBits() + 16 * 16, 0xFF404040u);
    dest.BitsChanged();

    Graphics g(&dest);
    // A colour the context must still hold after the draw.
    g.SetColor(Color(9, 8, 7, 6));
    int width = -1;
    font->DrawStringEx(&g, 2, 12, "AB", Color::White, nullptr, nullptr, &width);
    // 11 = A 5 + kerning −2 + spacing 1 + B 7, the same as measuring gives.
    EXPECT_EQ(width, 11);
    EXPECT_EQ(font->StringWidth("AB"), 11);
    const uint32_t* bits = dest.GetBits();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_PRED2(fonttest::NearlyEqual, bits[y * 16 + x], ExpectedShadowedAB(x, y)) << "at " << x << ", " << y;
    EXPECT_EQ(g.GetColor(), Color(9, 8, 7, 6));
    EXPECT_FALSE(g.GetColorizeImages()) << "the context's flag is put back";
}

TEST_F(ImageFontDrawTest, AGlyphOfFinalAlphaZeroIsSkippedButThePenMoves) {
    auto font = MakeFont(MainLayer());
    RecordingImage dest;
    Graphics g(&dest);
    int width = -1;
    std::list<TRect<int>> areas;
    // A colour of alpha 0 leaves every glyph's final alpha at 0, so no Blt happens, while the
    // layout still fills the areas and width.
    font->DrawStringEx(&g, 2, 12, "AB", Color(255, 255, 255, 0), nullptr, &areas, &width);
    EXPECT_TRUE(dest.mDraws.empty());
    EXPECT_EQ(width, 11);
    // Each area is a glyph's placed rectangle, x, top, width, height: B at pen 6, top 12 − 8 = 4,
    // 6 x 10.
    EXPECT_EQ(areas, (std::list<TRect<int>>{{2, 4, 4, 8}, {6, 4, 6, 10}})) << "queued all the same";
}

TEST_F(ImageFontDrawTest, GlyphColoursMultiplyThenAddAndAreCappedOnlyAbove) {
    // LayerSetDrawMode makes the glyph draws use mode 1 while the context keeps its own mode 0,
    // checked after the draw.
    auto font = MakeFont(MainLayer("LayerSetColorMult Main (0.5 1 1 0.5); LayerSetColorAdd Main 0x20100000;"
                                   "LayerSetDrawMode Main 1;"));
    RecordingImage dest;
    Graphics g(&dest);
    g.SetDrawMode(0);
    g.SetColor(Color(1, 2, 3, 4));
    font->DrawStringEx(&g, 0, 20, "A", Color(200, 100, 50, 255), nullptr, nullptr, nullptr);
    ASSERT_EQ(dest.mDraws.size(), 1u);
    // Mult (127, 255, 255, 127), add (16, 0, 0, 32): 200 × 127 / 255 = 99, + 16.
    EXPECT_EQ(dest.mDraws[0].color, Color(115, 100, 50, 127 + 32));
    EXPECT_EQ(dest.mDraws[0].drawMode, 1);
    EXPECT_EQ(g.GetDrawMode(), 0);
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3, 4));

    // Overrides with an alpha of 0 count; sums are capped at 255 and never raised.
    font->SetLayerColor("Main", Color(300, -500, 0, 0));
    font->SetLayerColorMult("Main", Color(255, 255, 255, 255));
    dest.mDraws.clear();
    font->DrawStringEx(&g, 0, 20, "A", Color(200, 100, 50, 255), nullptr, nullptr, nullptr);
    ASSERT_EQ(dest.mDraws.size(), 1u);
    // The 255 multiply leaves the input colour, so only the add shows: red 200 + 300 = 500 is cut
    // to 255, green 100 − 500 = −400 stays negative, alpha 255 + 0 = 255.
    EXPECT_EQ(dest.mDraws[0].color, Color(255, -400, 50, 255));
}

TEST_F(ImageFontDrawTest, GlyphOrdersSortWithinTheTextAndKeepArrivalOrderOtherwise) {
    // Only A is given order 1; the expected list has B and C, which were given none, drawn before
    // both As, and the two As kept in text order.
    auto font = MakeFont(MainLayer("LayerSetCharOrders Main ('A') (1);"));
    RecordingImage dest;
    Graphics g(&dest);
    font->DrawStringEx(&g, 0, 20, "ABCA", Color::White, nullptr, nullptr, nullptr);
    std::vector<int> lefts;
    for (const auto& draw : dest.mDraws)
        lefts.push_back(int(draw.x));
    // Pens: A 0, B 5 − 1 = 4, C 4 + 7 + 1 = 12, A 12 + 6 + 1 = 19; the two As (order 1) last.
    EXPECT_EQ(lefts, (std::vector<int>{4, 12, 0, 19}));
}

TEST_F(ImageFontDrawTest, ScaledTextPlacesGlyphsWithTheSameFactor) {
    // Offset (2, −2) moves every glyph right 2 and up 2, and B's own offset (1, 1) adds to it;
    // both are multiplied by 15 / 10 = 1.5 before truncation.
    auto font = MakeFont(MainLayer("LayerSetOffset Main (2 -2); LayerSetCharOffsets Main ('B') ((1 1));"));
    font->SetPointSize(15);
    RecordingImage dest;
    Graphics g(&dest);
    int width = 0;
    font->DrawStringEx(&g, 10, 30, "AB", Color::White, nullptr, nullptr, &width);
    ASSERT_EQ(dest.mDraws.size(), 2u);
    // A: left 10 + trunc(1.5 × 2) = 13, top 30 − trunc(1.5 × (8 + 2)) = 15.
    EXPECT_EQ(dest.mDraws[0].x, 13);
    EXPECT_EQ(dest.mDraws[0].y, 15);
    // Source rectangles now index the scaled glyph image, not the original sheet.
    EXPECT_EQ(dest.mDraws[0].sourceRect, TRect<int>(0, 0, 6, 12));
    // B: pen 10 + 7 − 1 = 16; left 16 + trunc(1.5 × 3) = 20, top 30 − trunc(1.5 × (8 + 2 − 1)) = 17.
    EXPECT_EQ(dest.mDraws[1].x, 20);
    EXPECT_EQ(dest.mDraws[1].y, 17);
    EXPECT_EQ(dest.mDraws[1].sourceRect, TRect<int>(6, 0, 9, 15));
    // Width 16 = scaled A 7, kerning plus spacing trunc(1.5 × −1) = −1, scaled B 10.
    EXPECT_EQ(width, 16);
    EXPECT_EQ(dest.mDraws[0].source, font->mActiveLayerList.front().mScaledImage.Get());
}

TEST_F(ImageFontDrawTest, TextBeyondThePoolIsDroppedAndTheWidthStopsThere) {
    auto font = MakeFont(MainLayer());
    RecordingImage dest;
    Graphics g(&dest);
    // One A more than the pool holds, so exactly one glyph is dropped.
    const std::string text(kRenderPoolSize + 1, 'A');
    int width = 0;
    std::list<TRect<int>> areas;
    font->DrawStringEx(&g, 0, 20, text, Color::White, nullptr, &areas, &width);
    EXPECT_EQ(dest.mDraws.size(), size_t(kRenderPoolSize));
    EXPECT_EQ(areas.size(), size_t(kRenderPoolSize));
    EXPECT_EQ(width, kRenderPoolSize * 6) << "each queued A advances 5 + spacing 1";
    EXPECT_EQ(font->StringWidth(text), kRenderPoolSize * 6 + 5) << "measuring has no pool";

    // With two layers the pool fills halfway through the text.
    auto shadowed = MakeFont(ShadowedFont());
    dest.mDraws.clear();
    // Each character takes one pool entry per layer, so kRenderPoolSize / 2 + 1 characters
    // overflow by the last character's two entries.
    shadowed->DrawStringEx(&g, 0, 20, std::string(kRenderPoolSize / 2 + 1, 'A'), Color::White, nullptr, nullptr,
                           &width);
    EXPECT_EQ(dest.mDraws.size(), size_t(kRenderPoolSize));
    EXPECT_EQ(width, kRenderPoolSize / 2 * 6);
}

TEST_F(ImageFontDrawTest, FloatDrawAddsTheFractionsThroughSubPixelDrawing) {
    auto font = MakeFont(MainLayer());
    RecordingImage dest;
    Graphics g(&dest);
    // Fractions 0.25 and 0.5 are kept; the glyph at integer left 2 and top 12 − 8 = 4 lands at
    // 2.25, 4.5 through BltF.
    font->BeginFloatDraw(7.25f, 3.5f);
    font->DrawStringEx(&g, 2, 12, "A", Color::White, nullptr, nullptr, nullptr);
    font->EndFloatDraw();
    ASSERT_EQ(dest.mDraws.size(), 1u);
    EXPECT_FLOAT_EQ(dest.mDraws[0].x, 2.25f);
    EXPECT_FLOAT_EQ(dest.mDraws[0].y, 4.5f);
}

TEST_F(ImageFontDrawTest, AFailedFontDrawsNothingAndEmptiesTheAreas) {
    const std::string file = mFolder.Write("bad.txt", "Nonsense;");
    // This descriptor fails to load, leaving the font with no usable data.
    ImageFont font(mApp.get(), file);
    RecordingImage dest;
    Graphics g(&dest);
    int width = -1;
    // The pre-filled area shows that the list is cleared, not merely left without new entries.
    std::list<TRect<int>> areas{{1, 2, 3, 4}};
    font.DrawStringEx(&g, 0, 0, "AB", Color::White, nullptr, &areas, &width);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(areas.empty());
    EXPECT_TRUE(dest.mDraws.empty());
}

TEST_F(ImageFontDrawTest, AnOversizedWidthFileDrawsOnlyInsideItsStrip) {
    // A 6 x 4 red strip serves as the glyph image for the width file below.
    MemoryImage strip(static_cast<ToloAppBase*>(nullptr));
    strip.Create(6, 4);
    std::fill(strip.GetBits(), strip.GetBits() + 6 * 4, fonttest::kRed);
    strip.BitsChanged();
    const std::string file = mFolder.Write("wide.txt", "1 4 A 4 B 500 C -7 D 3");
    // Built from an image and a width file rather than from a descriptor.
    ImageFont font(&strip, file);
    RecordingImage dest;
    Graphics g(&dest);
    int width = 0;
    font.DrawStringEx(&g, 0, 10, "ABCD", Color::White, nullptr, nullptr, &width);
    EXPECT_EQ(width, 4 + 500 + 3) << "a negative advance never moves the pen back";
    // Advances far wider than the strip, such as B's 500, must still give source rectangles inside
    // its 6 x 4 bounds.
    for (const auto& draw : dest.mDraws) {
        const TRect<int>& r = draw.sourceRect;
        EXPECT_TRUE(r.mX >= 0 && r.mY >= 0 && r.mX + r.mWidth <= 6 && r.mY + r.mHeight <= 4) << r.mX << " " << r.mWidth;
    }
}

} // namespace
} // namespace Tolo
