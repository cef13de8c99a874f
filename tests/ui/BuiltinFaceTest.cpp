// The built-in face as the platform hands it out: where its glyphs land when text is
// drawn, how far the pen moves, and that every copy keeps its glyph image.
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "ui/fonts/BuiltinFace.h"
#include "ui/fonts/ImageFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// The image as rows of '#' (a light pixel) and '.' (black).
std::vector<std::string> Picture(MemoryImage& image) {
    const std::uint32_t* bits = image.GetBits();
    std::vector<std::string> rows;
    for (int y = 0; y < image.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < image.mWidth; ++x)
            row += (bits[y * image.mWidth + x] & 0xFFFFFF) >= 0x808080 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<MemoryImage> BlackImage(int width, int height) {
    auto image = std::make_unique<MemoryImage>();
    const std::vector<std::uint32_t> words(static_cast<size_t>(width) * height, kBlack);
    image->SetBits(words.data(), width, height);
    return image;
}

void DrawText(Font* font, MemoryImage* image, int x, int y, const std::string& text) {
    Graphics g(image);
    g.SetFont(font);
    g.SetColor(Color(255, 255, 255));
    font->DrawString(&g, x, y, text, Color(255, 255, 255), g.mClipRect);
}

// "F:1" with the pen at x 2 and the baseline at y 7: glyphs at x 2, 8 and 14, rows 0 to 6.
const std::vector<std::string> kFColonOne = {
    "..#####.........#.", //
    "..#......##....##.", //
    "..#......##.....#.", //
    "..####..........#.", //
    "..#......##.....#.", //
    "..#......##.....#.", //
    "..#............###", //
    "..................", //
};

TEST(BuiltinFaceTest, GlyphsSitOnTheBaselineOneAdvanceApart) {
    std::unique_ptr<ImageFont> font(BuiltinFace::CreateFont(nullptr));
    EXPECT_EQ(font->GetAscent(), 7);
    EXPECT_EQ(font->GetHeight(), 9);
    EXPECT_EQ(font->StringWidth("FPS: 60"), 42);
    EXPECT_EQ(font->CharWidth('\t'), 0) << "outside printable ASCII there is no glyph";

    auto image = BlackImage(18, 8);
    DrawText(font.get(), image.get(), 2, 7, "F:1");
    EXPECT_EQ(Picture(*image), kFColonOne);
}

TEST(BuiltinFaceTest, ACopyKeepsTheGlyphsAfterTheOriginalIsGone) {
    std::unique_ptr<ImageFont> font(BuiltinFace::CreateFont(nullptr));
    std::unique_ptr<Font> copy(font->Duplicate());
    font.reset();
    auto image = BlackImage(18, 8);
    DrawText(copy.get(), image.get(), 2, 7, "F:1");
    EXPECT_EQ(Picture(*image), kFColonOne);
}

} // namespace
