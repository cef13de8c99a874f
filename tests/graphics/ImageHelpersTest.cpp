/*
 * Tests free image helpers: HSLShiftImage, which returns a new image in the source's direct or
 * palettised form; GetPixelFromImage, which reads inside bounds only; DrawStringWithShadow and
 * FillRectWithOutline, which draw through a Graphics and restore its colour; and the utility font,
 * which is made once.
 */
#include "graphics/Graphics.h"
#include "graphics/ImageHelpers.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/UtilFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

using Words = std::vector<std::uint32_t>;

std::unique_ptr<MemoryImage> MakeImage(int width, int height, const Words& words) {
    // A null application, so the image joins no application's image set.
    auto image = std::make_unique<MemoryImage>(nullptr);
    image->SetBits(words.data(), width, height);
    return image;
}

// Copies only width × height words, so the guard word after the last pixel is left out.
Words Pixels(MemoryImage* image) {
    const std::uint32_t* bits = image->GetBits();
    return Words(bits, bits + image->mWidth * image->mHeight);
}

// Logs where and in which colour each text is drawn.
class RecordingFont : public Font {
public:
    std::vector<std::string> mDraws;
    void DrawString(Graphics*, int x, int y, const std::string& text, const Color& color, const TRect<int>&) override {
        std::ostringstream line;
        line << text << "@" << x << "," << y << " " << color.mRed << "," << color.mGreen << "," << color.mBlue << ","
             << color.mAlpha;
        mDraws.push_back(line.str());
    }
    Font* Duplicate() override { return new RecordingFont(*this); }
};

} // namespace

TEST(ImageHelpersTest, ShiftedImageIsANewImageOfTheSameForm) {
    auto direct = MakeImage(2, 1, {0xFFFF0000, 0x80C86432});
    std::unique_ptr<MemoryImage> grey(HSLShiftImage(direct.get(), 0, -255, 50));
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->mWidth, 2);
    EXPECT_EQ(grey->mHeight, 1);
    // Red is S 256, L 127: S 1 and L 177 leave m2 178, m1 176. (200, 100, 50) is S 153,
    // L 125: S 0, L 175, plain grey.
    EXPECT_EQ(Pixels(grey.get()), (Words{0xFFB2B0B0, 0x80AFAFAF}));
    // The shifted image ends with the guard word one past its last pixel, and the source pixels
    // are unchanged.
    EXPECT_EQ(grey->mBits[2], MemoryImage::kGuardWord);
    EXPECT_EQ(Pixels(direct.get()), (Words{0xFFFF0000, 0x80C86432}));

    auto palettised = MakeImage(2, 2, {0xFFFF0000, 0xFF000000, 0xFF000000, 0xFFFF0000});
    ASSERT_TRUE(palettised->Palletize());
    // For a palettised source the shift is applied to a new colour table and the indices are
    // copied as they are. Lightness 255 turns both entries white, while the source table keeps its
    // red.
    std::unique_ptr<MemoryImage> shifted(HSLShiftImage(palettised.get(), 0, 0, 255));
    ASSERT_NE(shifted->mColorTable, nullptr);
    EXPECT_NE(shifted->mColorTable, palettised->mColorTable);
    EXPECT_EQ(shifted->mColorTable[0], 0xFFFFFFFFu);
    EXPECT_EQ(shifted->mColorTable[1], 0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(shifted->mColorIndices[i], palettised->mColorIndices[i]);
    EXPECT_EQ(palettised->mColorTable[0], 0xFFFF0000u);

    Image plain;
    // Without pixel data there is nothing to shift, so the result is null.
    EXPECT_EQ(HSLShiftImage(&plain, 0, 0, 0), nullptr);
}

// Coordinates outside the image, an image without pixel data, and a null image all read 0.
// Palettised pixels are looked up in the colour table.
TEST(ImageHelpersTest, PixelReadsStayInsideTheImage) {
    auto direct = MakeImage(2, 2, {1, 2, 3, 4});
    auto palettised = MakeImage(2, 2, {0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    ASSERT_TRUE(palettised->Palletize());
    Image plain;
    plain.mWidth = plain.mHeight = 2;
    struct Case {
        Image* image;
        int x, y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {direct.get(), 0, 0, 1},
        {direct.get(), 1, 0, 2},
        {direct.get(), 1, 1, 4},
        {direct.get(), 2, 0, 0},
        {direct.get(), 0, 2, 0},
        {direct.get(), -1, 0, 0},
        {direct.get(), 0, -1, 0},
        {palettised.get(), 0, 0, 0xFF00FF00},
        {palettised.get(), 1, 1, 0xFF0000FF},
        {&plain, 0, 0, 0},
        {nullptr, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPixelFromImage(c.image, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_NE(palettised->mColorTable, nullptr) << "reading a pixel keeps the palette form";
}

TEST(ImageHelpersTest, ShadowedTextDrawsTheShadowFirstAndKeepsTheColour) {
    RecordingFont font;
    Graphics g;
    g.SetFont(&font);
    g.SetColor(Color(10, 20, 30, 40));
    // The arguments after the position are the shadow colour and its x and y offsets. The shadow
    // draws first at the offset, then the text draws in the current colour. A shadow colour whose
    // alpha byte is 0 draws fully opaque, while 0x80 draws with alpha 128.
    DrawStringWithShadow(&g, "hi", 5, 7, 0x00102030, 2, 3);
    DrawStringWithShadow(&g, "hi", 5, 7, 0x80102030, -1, -1);
    EXPECT_EQ(font.mDraws, (std::vector<std::string>{"hi@7,10 16,32,48,255", "hi@5,7 10,20,30,40",
                                                     "hi@4,6 16,32,48,128", "hi@5,7 10,20,30,40"}));
    EXPECT_EQ(g.GetColor(), Color(10, 20, 30, 40));
}

TEST(ImageHelpersTest, OutlinedRectangleKeepsTheFillInside) {
    auto image = MakeImage(5, 5, Words(25, 0xFF000000));
    Graphics g(image.get());
    g.SetColor(Color(255, 0, 0));
    // The outline colour has no alpha byte yet is drawn opaque (0xFF0000FF), and the fill uses the
    // current colour, red.
    FillRectWithOutline(&g, 1, 1, 2, 2, 0x0000FF);
    // The outline covers (w + 1) × (h + 1) pixels: only (2, 2) of the fill shows.
    const std::uint32_t k = 0xFF000000, r = 0xFFFF0000, b = 0xFF0000FF;
    EXPECT_EQ(Pixels(image.get()), (Words{k, k, k, k, k, //
                                          k, b, b, b, k, //
                                          k, b, r, b, k, //
                                          k, b, b, b, k, //
                                          k, k, k, k, k}));
    EXPECT_EQ(g.GetColor(), Color(255, 0, 0));
}

TEST(ImageHelpersTest, UtilityFontIsMadeOnceAndKept) {
    // The first call creates the font. Later calls return the same pointer, which is also stored
    // in gZorvLibUtilFont.
    Font* font = ZorvLibGetUtilFont();
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->StringWidth("0"), 0);
    EXPECT_EQ(ZorvLibGetUtilFont(), font);
    EXPECT_EQ(gZorvLibUtilFont, font);
}
