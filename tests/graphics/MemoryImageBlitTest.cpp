#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tolo;

namespace {

// A w by h image of the given words, alpha flags committed.
struct Img : MemoryImage {
    Img(int w, int h, const std::vector<std::uint32_t>& words) { SetBits(words.data(), w, h, true); }
    std::uint32_t At(int x, int y) { return GetBits()[y * mWidth + x]; }
};

TRect<int> Whole(const Image& img) { return TRect<int>(0, 0, img.mWidth, img.mHeight); }

} // namespace

// Each expected word is worked out by hand from the blend rules; see the comments.
TEST(MemoryImageBlitTest, NormalBlendTable) {
    struct Case {
        const char* what;
        std::uint32_t src;
        std::uint32_t dest;
        bool destHasTrans; // forces the general path onto an opaque pixel
        Color color;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // Run copy onto an opaque image: opaque words copied unchanged.
        {"opaque run copied", 0xFFC80000, 0xFF0000FF, false, Color::White, 0xFFC80000},
        {"transparent run skipped", 0x00123456, 0xFF0000FF, false, Color::White, 0xFF0000FF},
        // 0xFF*128>>8 = 0x7F for blue kept and red added; alpha forced to 0xFF.
        {"partial over opaque, run path", 0x80FF0000, 0xFF0000FF, false, Color::White, 0xFF7F007F},
        // General path, w = 255: (200 << 16) * 255 >> 8 = 0xC73800 -> red 199.
        {"opaque over transparent", 0xFFC80000, 0x00000000, true, Color::White, 0xFFC70000},
        // A = 128, w = 128 * 255 / 128 = 255.
        {"partial over transparent", 0x80C80000, 0x00000000, true, Color::White, 0x80C70000},
        // A = 255, w = 128: same arithmetic as the run path.
        {"partial over opaque, general path", 0x80FF0000, 0xFF0000FF, true, Color::White, 0xFF7F007F},
        // Grey 128: rb = ((0x200080 * 128 >> 8) & 0xFF00FF) * 255 >> 8 = 0x0F003F;
        // g = 255 * 128 * 0x4000 >> 16 = 0x1FE0 -> 0x1F00.
        {"grey colour", 0xFF204080, 0x00000000, true, Color(128, 128, 128), 0xFF0F1F3F},
        // b = 50 * 255 * 128 >> 16 = 24; g = 0; r = ((0xC80000 * 255 >> 8) * 255 >> 8) = 0xC670C8 -> 0xC6.
        {"other colour", 0xFFC86432, 0x00000000, true, Color(255, 0, 128), 0xFFC60018},
        // White at alpha 128 counts as grey 255: a = 128, w = 128, rb = 0xFE0000 * 128 >> 8.
        {"half-transparent white", 0xFFFF0000, 0xFF000000, false, Color(255, 255, 255, 128), 0xFF7F0000},
        {"colour alpha 0", 0xFFFFFFFF, 0xFF123456, true, Color(255, 255, 255, 0), 0xFF123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Img src(1, 1, {c.src});
        Img dest(2, 1, {c.dest, c.destHasTrans ? 0u : 0xFF000000u});
        ASSERT_EQ(dest.mHasTrans, c.destHasTrans);
        dest.Blt(&src, 0, 0, Whole(src), c.color, DRAW_MODE_NORMAL);
        EXPECT_EQ(dest.At(0, 0), c.expected) << std::hex << dest.At(0, 0);
        EXPECT_TRUE(src.mDrawn);
    }
}

TEST(MemoryImageBlitTest, RunPathTrustsStaleDestinationFlags) {
    // The destination is opaque but was never committed after Create: its flags still say
    // alpha, so the general path runs and an opaque red 200 lands as 199.
    Img src(1, 1, {0xFFC80000});
    MemoryImage dest;
    dest.Create(1, 1);
    dest.GetBits()[0] = 0xFF000000;
    dest.BitsChanged();
    dest.Blt(&src, 0, 0, Whole(src), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(dest.GetBits()[0], 0xFFC70000u);

    Img committed(1, 1, {0xFF000000});
    committed.Blt(&src, 0, 0, Whole(src), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(committed.At(0, 0), 0xFFC80000u);
}

TEST(MemoryImageBlitTest, RunPathHonoursTheSourceRectangle) {
    // 300 opaque pixels then 10 at alpha 128: copied in runs of 255 and 45.
    std::vector<std::uint32_t> row(300, 0xFF00FF00);
    row.insert(row.end(), 10, 0x80FF0000);
    Img src(310, 1, row);
    Img dest(310, 2, std::vector<std::uint32_t>(620, 0xFF0000FF));
    // From x = 5, 297 wide: 295 opaque, 2 blended, the rest untouched; drawn on row 1.
    dest.Blt(&src, 3, 1, TRect<int>(5, 0, 297, 1), Color::White, DRAW_MODE_NORMAL);
    for (int x = 0; x < 310; ++x) {
        std::uint32_t expected = 0xFF0000FF;
        if (x >= 3 && x < 298)
            expected = 0xFF00FF00;
        else if (x >= 298 && x < 300)
            expected = 0xFF7F007F;
        ASSERT_EQ(dest.At(x, 1), expected) << "x = " << x;
        ASSERT_EQ(dest.At(x, 0), 0xFF0000FFu);
    }
}

TEST(MemoryImageBlitTest, PalettisedSourceIsReadInPlace) {
    Img src(2, 2, {0xFF112233, 0x00000000, 0xFF445566, 0xFF112233});
    ASSERT_TRUE(src.Palletize());
    for (bool opaqueDest : {true, false}) {
        Img dest(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, opaqueDest ? 0xFF000000u : 0u});
        dest.Blt(&src, 0, 0, Whole(src), Color::White, DRAW_MODE_NORMAL);
        // General path at w = 255: rb = 0x110033 * 255 >> 8 = 0x10EF32 -> 0x100032,
        // g = 0x2200 * 255 >> 8 = 0x21DE -> 0x2100.
        EXPECT_EQ(dest.At(0, 0), opaqueDest ? 0xFF112233u : 0xFF102132u);
        EXPECT_EQ(dest.At(1, 0), 0xFF000000u);
        EXPECT_EQ(src.mBits, nullptr);
        EXPECT_NE(src.mColorTable, nullptr);
    }
}

TEST(MemoryImageBlitTest, AdditiveTable) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> src; // pixel 0 is drawn; the rest set the source's flags
        std::uint32_t dest;
        Color color;
        std::uint32_t expected;
    };
    const Case cases[] = {
        // 100 + 200 clamps to 255; the destination alpha stays.
        {"clamped sum", {0xFFC80000}, 0x80640000, Color::White, 0x80FF0000},
        // Source with partial alpha: 200 * 128 >> 8 = 100.
        {"weighted by source alpha", {0x80C80000}, 0x00000000, Color::White, 0x00640000},
        // Source without partial alpha: an alpha-0 pixel still adds its colour.
        {"transparent pixel adds", {0x00000050, 0xFF000000}, 0xFF000010, Color::White, 0xFF000060},
        // kr = 255, kg = 128, kb = 0: red 16 + (200 * 255 >> 8 = 199) = 215, green 16 + 100, blue 16.
        {"coloured", {0xFFC8C8C8}, 0xFF101010, Color(255, 128, 0), 0xFFD77410},
        // k = 128 each, then * 128 >> 8 again for the source alpha: 0xFF -> 0x7F -> 0x3F.
        {"coloured with source alpha", {0x80FF0000}, 0x00000000, Color(255, 255, 255, 128), 0x003F0000},
        // Every channel at its maximum still indexes inside the table.
        {"saturated", {0xFFFFFFFF}, 0xFFFFFFFF, Color::White, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Img src(static_cast<int>(c.src.size()), 1, c.src);
        Img dest(1, 1, {c.dest});
        dest.Blt(&src, 0, 0, TRect<int>(0, 0, 1, 1), c.color, DRAW_MODE_ADDITIVE);
        EXPECT_EQ(dest.At(0, 0), c.expected) << std::hex << dest.At(0, 0);
    }
}

TEST(MemoryImageBlitTest, UnknownModesAndForeignSourcesDrawNothing) {
    Img src(1, 1, {0xFFFFFFFF});
    Img dest(1, 1, {0xFF000000});
    const int count = dest.mBitsChangedCount;
    dest.Blt(&src, 0, 0, Whole(src), Color::White, 2);
    EXPECT_TRUE(src.mDrawn);
    Image plain;
    plain.mWidth = plain.mHeight = 1;
    dest.Blt(&plain, 0, 0, Whole(plain), Color::White, DRAW_MODE_NORMAL);
    dest.Blt(&plain, 0, 0, Whole(plain), Color::White, DRAW_MODE_ADDITIVE);
    EXPECT_TRUE(plain.mDrawn);
    EXPECT_EQ(dest.mBitsChangedCount, count);
    EXPECT_EQ(dest.At(0, 0), 0xFF000000u);

    dest.Blt(&src, 0, 0, Whole(src), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(dest.mBitsChangedCount, count + 1);
}

TEST(MemoryImageBlitTest, OutOfRangeColoursStayInsideTheTables) {
    // Colour components are never clamped by Color; the blits must not misbehave on them.
    Img src(1, 1, {0x80FFFFFF});
    Img dest(2, 1, {0x00000000, 0xFF000000});
    dest.Blt(&src, 0, 0, Whole(src), Color(300, -20, 255, 1000), DRAW_MODE_NORMAL);
    dest.Blt(&src, 1, 0, Whole(src), Color(300, -20, 255, 1000), DRAW_MODE_ADDITIVE);
    // Taken as (255, 0, 255, 255): additive adds (255 * 128 >> 8) = 127 to red and blue.
    EXPECT_EQ(dest.At(1, 0), 0xFF7F007Fu);
}
