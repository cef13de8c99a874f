// Renders a small scene with every blit path. Set TOLO_SCENE_DIR to a folder to also get
// the picture as "blit-scene.png" there, for a person to look at.
#include "graphics/codecs/ImageLib.h"
#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kSprite = 32;

// A disc with a soft rim: opaque middle, partial edge, transparent corners.
std::vector<std::uint32_t> Disc(std::uint32_t rgb) {
    std::vector<std::uint32_t> words(kSprite * kSprite);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            const double r = std::hypot(x - 15.5, y - 15.5);
            const double a = std::fmin(255.0, std::fmax(0.0, (15.0 - r) * 64.0));
            words[y * kSprite + x] = static_cast<std::uint32_t>(a) << 24 | rgb;
        }
    return words;
}

std::uint32_t Channel(std::uint32_t word, int shift) { return (word >> shift) & 0xFF; }

} // namespace

TEST(BlitSceneTest, EveryPathOnOneCanvas) {
    const int w = 5 * kSprite, h = 2 * kSprite;
    std::vector<std::uint32_t> background(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            background[y * w + x] = ((x / 8 + y / 8) % 2) ? 0xFF505050 : 0xFF808080;
    MemoryImage canvas(nullptr);
    canvas.SetBits(background.data(), w, h, true);

    MemoryImage red(nullptr), white(nullptr);
    const std::vector<std::uint32_t> redDisc = Disc(0xE03020), whiteDisc = Disc(0xFFFFFF);
    red.SetBits(redDisc.data(), kSprite, kSprite, true);
    white.SetBits(whiteDisc.data(), kSprite, kSprite, true);
    const TRect<int> whole(0, 0, kSprite, kSprite);

    // Top row: plain, grey-tinted, colour-tinted, additive white, additive tinted.
    canvas.Blt(&red, 0, 0, whole, Color::White, DRAW_MODE_NORMAL);
    canvas.Blt(&red, kSprite, 0, whole, Color(128, 128, 128), DRAW_MODE_NORMAL);
    canvas.Blt(&white, 2 * kSprite, 0, whole, Color(60, 200, 90), DRAW_MODE_NORMAL);
    canvas.Blt(&white, 3 * kSprite, 0, whole, Color::White, DRAW_MODE_ADDITIVE);
    canvas.Blt(&white, 4 * kSprite, 0, whole, Color(0, 0, 255, 128), DRAW_MODE_ADDITIVE);
    // Bottom row: a palettised sprite and overlapping discs.
    MemoryImage palettised(red);
    ASSERT_TRUE(palettised.Palletize());
    canvas.Blt(&palettised, 0, kSprite, whole, Color::White, DRAW_MODE_NORMAL);
    for (int i = 0; i < 6; ++i)
        canvas.Blt(&red, kSprite + i * 16, kSprite, whole, Color(255, 255, 255, 90 + 30 * i), DRAW_MODE_NORMAL);

    const std::uint32_t* out = canvas.GetBits();
    // Opaque centres are copied exactly; transparent corners leave the checkerboard.
    EXPECT_EQ(out[16 * w + 16], 0xFFE03020u);
    EXPECT_EQ(out[(kSprite + 16) * w + 16], 0xFFE03020u);
    EXPECT_EQ(out[0], background[0]);
    EXPECT_EQ(out[kSprite - 1], background[kSprite - 1]);
    // Additive never darkens, and white added onto grey saturates at the centre.
    for (int y = 0; y < kSprite; ++y)
        for (int x = 3 * kSprite; x < 5 * kSprite; ++x)
            for (int shift : {0, 8, 16})
                ASSERT_GE(Channel(out[y * w + x], shift), Channel(background[y * w + x], shift));
    EXPECT_EQ(out[16 * w + 3 * kSprite + 16], 0xFFFFFFFFu);
    // The blue tint at alpha 128 adds only blue.
    const int c = 16 * w + 4 * kSprite + 16;
    EXPECT_EQ(out[c] & 0xFFFF00, background[c] & 0xFFFF00);
    EXPECT_GT(Channel(out[c], 0), Channel(background[c], 0));

    if (const char* dir = std::getenv("TOLO_SCENE_DIR")) {
        ImageLib::Image picture;
        ASSERT_TRUE(picture.Allocate(w, h));
        std::copy(out, out + w * h, picture.mBits);
        EXPECT_TRUE(ImageLib::WritePNGImage(std::string(dir) + "/blit-scene.png", &picture));
    }
}
