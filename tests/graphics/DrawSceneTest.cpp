// Renders every software drawing primitive through a graphics context onto one canvas. Set
// TOLO_SCENE_DIR to a folder to also get the picture as "draw-scene.png" there, for a
// person to look at: top row fills, lines and anti-aliased lines; middle row fast and
// filtered stretches, a mirror-free nine-slice box and sub-pixel draws; bottom row turned
// sprites and polygons with and without anti-aliasing.
#include "graphics/Graphics.h"
#include "graphics/codecs/ImageLib.h"
#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kCell = 64;
constexpr int kCols = 5;
constexpr int kRows = 3;

// A 16 by 16 sprite: a red square with a yellow diagonal and a soft transparent rim.
std::vector<std::uint32_t> Sprite() {
    std::vector<std::uint32_t> words(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int rim = std::min(std::min(x, 15 - x), std::min(y, 15 - y));
            const std::uint32_t alpha = rim == 0 ? 0 : rim == 1 ? 128 : 255;
            const std::uint32_t rgb = x == y ? 0xFFE040 : 0xC02020;
            words[y * 16 + x] = alpha << 24 | rgb;
        }
    return words;
}

} // namespace

TEST(DrawSceneTest, EveryPrimitiveOnOneCanvas) {
    const int w = kCols * kCell, h = kRows * kCell;
    std::vector<std::uint32_t> background(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            background[y * w + x] = ((x / 8 + y / 8) % 2) ? 0xFF404850 : 0xFF606870;
    MemoryImage canvas(nullptr);
    canvas.SetBits(background.data(), w, h, true);
    MemoryImage sprite(nullptr);
    const std::vector<std::uint32_t> spriteWords = Sprite();
    sprite.SetBits(spriteWords.data(), 16, 16, true);

    Graphics g(&canvas);
    const auto cell = [&](int col, int row) {
        g.PopState();
        g.PushState();
        g.Translate(col * kCell, row * kCell);
        g.ClipRect(2, 2, kCell - 4, kCell - 4);
    };
    g.PushState();

    // Fills: opaque, translucent and an outline.
    cell(0, 0);
    g.SetColor(Color(40, 160, 60));
    g.FillRect(6, 6, 30, 30);
    g.SetColor(Color(240, 40, 40, 128));
    g.FillRect(20, 20, 36, 36);
    g.SetColor(Color::White);
    g.DrawRect(4, 40, 20, 16);

    // Lines in a fan, opaque and translucent.
    cell(1, 0);
    for (int i = 0; i < 8; ++i) {
        g.SetColor(i % 2 ? Color(255, 255, 255) : Color(80, 200, 255, 160));
        g.DrawLine(4, 4, 4 + i * 8, 58 - i * 3);
    }
    cell(2, 0);
    g.SetColor(Color(255, 255, 255));
    for (int i = 0; i < 8; ++i)
        g.DrawLineAA(4, 4, 4 + i * 8, 58 - i * 3);
    cell(3, 0);
    g.SetColor(Color(255, 200, 0));
    g.SetDrawMode(DRAW_MODE_ADDITIVE);
    for (int i = 0; i < 6; ++i)
        g.DrawLine(4 + i * 9, 58, 58, 4 + i * 9);
    g.SetDrawMode(DRAW_MODE_NORMAL);
    cell(4, 0);
    g.DrawImage(&sprite, 4, 4);
    g.DrawImageMirror(&sprite, 24, 4);
    g.SetColorizeImages(true);
    g.SetColor(Color(120, 255, 120, 200));
    g.DrawImage(&sprite, 4, 24);
    g.SetColorizeImages(false);

    // Stretches: nearest and filtered, enlarged and shrunk; a box; sub-pixel draws.
    cell(0, 1);
    g.SetFastStretch(true);
    g.DrawImage(&sprite, 4, 4, 40, 40);
    g.SetFastStretch(false);
    cell(1, 1);
    g.DrawImage(&sprite, 4, 4, 40, 40);
    g.DrawImage(&sprite, 46, 46, 10, 10);
    cell(2, 1);
    g.DrawImageBox(TRect<int>(4, 4, 54, 40), &sprite);
    cell(3, 1);
    for (int i = 0; i < 4; ++i)
        g.DrawImageF(&sprite, 4 + i * 0.25f, 4 + i * 14.25f);
    cell(4, 1);
    g.SetScale(2, 2, 0, 0);
    g.DrawImage(&sprite, 8, 8);
    g.EndScale();

    // Turned sprites, then polygons hard-edged and anti-aliased.
    cell(0, 2);
    for (int i = 0; i < 4; ++i)
        g.DrawImageRotatedF(&sprite, 6 + (i % 2) * 28, 6 + (i / 2) * 28, 0.4 * i);
    cell(1, 2);
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 255, 255, 160));
    g.DrawImageRotatedF(&sprite, 20, 20, 0.8, 8, 8);
    g.SetDrawMode(DRAW_MODE_ADDITIVE);
    g.SetColor(Color(80, 80, 255));
    g.DrawImageRotatedF(&sprite, 30, 30, 2.0, 8, 8);
    g.SetDrawMode(DRAW_MODE_NORMAL);
    g.SetColorizeImages(false);
    const TPoint<int> star[] = {{32, 4},  {40, 26}, {60, 26}, {44, 40}, {50, 60},
                                {32, 48}, {14, 60}, {20, 40}, {4, 26},  {24, 26}};
    const TPoint<int> bowTie[] = {{6, 6}, {58, 58}, {58, 6}, {6, 58}};
    cell(2, 2);
    g.SetColor(Color(250, 210, 60));
    g.PolyFill(star, 10);
    cell(3, 2);
    g.SetColor(Color(250, 210, 60));
    g.PolyFillAA(star, 10);
    cell(4, 2);
    g.SetColor(Color(90, 200, 250, 200));
    g.PolyFillAA(bowTie, 4);

    const std::uint32_t* out = canvas.GetBits();
    // The opaque fill writes its colour exactly; the clip keeps every cell's frame.
    EXPECT_EQ(out[10 * w + 10], 0xFF28A03Cu);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
            const int at = (row * kCell) * w + col * kCell;
            EXPECT_EQ(out[at], background[at]) << col << "," << row;
            EXPECT_EQ(out[at + w + 1], background[at + w + 1]) << col << "," << row;
        }
    // The star's centre is filled in both polygon cells.
    EXPECT_EQ(out[(2 * kCell + 34) * w + 2 * kCell + 32], 0xFFFAD23Cu);
    // Full coverage weighs 255, not 256: (250 * 255 + 0x60) >> 8 = 249 and so on.
    EXPECT_EQ(out[(2 * kCell + 34) * w + 3 * kCell + 32], 0xFFF9D13Cu);

    if (const char* dir = std::getenv("TOLO_SCENE_DIR")) {
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(w, h));
        std::copy(out, out + w * h, picture.mBits);
        EXPECT_TRUE(ImageLib::WritePNGImage(std::string(dir) + "/draw-scene.png", &picture));
    }
}
