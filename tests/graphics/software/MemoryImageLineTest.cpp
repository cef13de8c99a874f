#include "SoftwareImageFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace Tolo;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels that differ from the background.
PixelSet Changed(MemoryImage& image, std::uint32_t background) {
    PixelSet changed;
    for (int y = 0; y < image.mHeight; ++y)
        for (int x = 0; x < image.mWidth; ++x)
            if (Pixel(image, x, y) != background)
                changed.insert({x, y});
    return changed;
}

struct WalkCase {
    const char* name;
    double x1, y1, x2, y2;
    int drawMode;
    PixelSet expected;
};

} // namespace

TEST(MemoryImageLineTest, BresenhamWalkPlotsThePixelsWorkedByHand) {
    const WalkCase cases[] = {
        // x-major: d starts at 2*1 - 3 = -1, incE 2, incNE -4.
        {"shallow", 0, 0, 3, 1, DRAW_MODE_NORMAL, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow reversed", 3, 1, 0, 0, DRAW_MODE_NORMAL, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"shallow rising", 0, 1, 3, 0, DRAW_MODE_NORMAL, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        {"steep", 0, 0, 1, 3, DRAW_MODE_NORMAL, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        // Normal: d = trunc(4 * 0.9 + 1) = 4, so it steps at once and twice running.
        {"fraction, normal", 0, 0.9, 3, 2.9, DRAW_MODE_NORMAL, {{0, 0}, {1, 1}, {2, 2}, {3, 2}}},
        // Additive starts from d = 2*2 - 3 = 1 without the fraction.
        {"fraction, additive", 0, 0.9, 3, 2.9, DRAW_MODE_ADDITIVE, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
    };
    for (const WalkCase& c : cases) {
        auto image = MakeImage(5, 4, 0xFF000000);
        image->DrawLine(c.x1, c.y1, c.x2, c.y2, Color(0, 0, 200), c.drawMode);
        EXPECT_EQ(Changed(*image, 0xFF000000), c.expected) << c.name;
    }
}

TEST(MemoryImageLineTest, PlottedPixelsAreAlwaysOpaque) {
    struct ColourCase {
        const char* name;
        std::uint32_t background;
        Color color;
        int drawMode;
        std::uint32_t expected;
    };
    const ColourCase cases[] = {
        // Opaque: (c * 255 + 127) >> 8, so 255 becomes 254.
        {"opaque white", 0x00000000, Color(255, 255, 255), DRAW_MODE_NORMAL, 0xFFFEFEFE},
        // a = 128: red p = (128*200 + 128) >> 8 = 100, (100*255 + 127) >> 8 = 100; green 50;
        // blue 0 + (40 * 128 + 127) >> 8 = 20.
        {"translucent over blue", 0xFF000028, Color(200, 100, 0, 128), DRAW_MODE_NORMAL, 0xFF643214},
        {"translucent over transparent", 0x00000000, Color(200, 100, 0, 128), DRAW_MODE_NORMAL, 0xFF643200},
        // Additive: 200 + 100 clamps to 255; the alpha becomes 255 too.
        {"additive", 0x80C80000, Color(100, 0, 0), DRAW_MODE_ADDITIVE, 0xFFFF0000},
    };
    for (const ColourCase& c : cases) {
        auto image = MakeImage(4, 2, c.background);
        image->DrawLine(0, 0, 3, 1, c.color, c.drawMode);
        for (auto [x, y] : PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}})
            EXPECT_EQ(Pixel(*image, x, y), c.expected) << c.name << " at " << x << "," << y;
        EXPECT_EQ(Pixel(*image, 0, 1), c.background) << c.name;
    }
}

TEST(MemoryImageLineTest, AxisLinesAreFillsWhateverTheMode) {
    auto image = MakeImage(4, 4, 0xFF000000);
    // A fill blends (255, 0, 0, 128) over black to 127 red; an additive line would give 128.
    image->DrawLine(3.7, 1, 0.2, 1, Color(255, 0, 0, 128), DRAW_MODE_ADDITIVE);
    image->DrawLineAA(2, 3.9, 2, 2.5, Color(0, 0, 255), DRAW_MODE_ADDITIVE);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Pixel(*image, x, 1), 0xFF7F0000u);
    EXPECT_EQ(Pixel(*image, 2, 2), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*image, 2, 3), 0xFF0000FFu);
    EXPECT_EQ(Pixel(*image, 2, 0), 0xFF000000u);
    EXPECT_EQ(Changed(*image, 0xFF000000).size(), 6u);
}

TEST(MemoryImageLineTest, AntiAliasedAdditiveSlantedLineDrawsNothing) {
    auto image = MakeImage(4, 4, 0xFF000000);
    image->DrawLineAA(0, 0, 3, 2, Color::White, DRAW_MODE_ADDITIVE);
    EXPECT_TRUE(Changed(*image, 0xFF000000).empty());
}

TEST(MemoryImageLineTest, AntiAliasedLineInsideOnePixelBlendsItTwice) {
    auto image = MakeImage(3, 3, 0u);
    // err = trunc(0.2 * 0.3 * 65536) = 3932, e = 15, m = 240.
    // First blend over transparent: A = 240, channels 254. Second: A = 240 + 240*15/255 = 254,
    // w = 240*255/254 = 240, channels (255*240 + 254*16) >> 8 = 254.
    image->DrawLineAA(1.2, 1.3, 1.7, 1.6, Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(Pixel(*image, 1, 1), 0xFEFEFEFEu);
    EXPECT_EQ(Changed(*image, 0u), (PixelSet{{1, 1}}));
}

TEST(MemoryImageLineTest, AntiAliasedLineWithABackwardFractionStaysInItsColumnOrRow) {
    // Both ends share a pixel column (or row) while the real delta points back: the step is
    // taken as 0 instead of wrapping, so the walk stays put and nothing lands outside.
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        PixelSet expected;
    };
    const Case cases[] = {
        {"steep, column 1", 1.8, 0.0, 1.2, 3.5, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"shallow, row 1", 0.0, 1.8, 3.5, 1.2, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        auto image = MakeImage(4, 4, 0u);
        image->DrawLineAA(c.x1, c.y1, c.x2, c.y2, Color::White, DRAW_MODE_NORMAL);
        EXPECT_EQ(Changed(*image, 0u), c.expected) << c.name;
        EXPECT_EQ(image->GetBits()[16], MemoryImage::kGuardWord) << c.name;
    }
}

TEST(MemoryImageLineTest, AntiAliasedLineSharesCoverageWithTheNextPixel) {
    // A 45-degree line from (0, 0.5) to (3, 3.5): err starts at 0 (x has no fraction) and grows
    // by 65536 each step, so every main pixel steps down and keeps full weight.
    auto image = MakeImage(5, 5, 0xFF000000);
    image->DrawLineAA(0, 0.5, 3, 3.5, Color::White, DRAW_MODE_NORMAL);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(*image, i, i), 0xFFFEFEFEu) << i;
    EXPECT_EQ(Pixel(*image, 1, 0), 0xFF000000u);
}
