// Native blits without a window: each route and colour case worked out by hand from
// the formulas, on 8-8-8, 5-6-5 and 5-5-5 surfaces.
#include "NativeImageTestSupport.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

struct BlitCase {
    const char* name;
    Layout layout;
    std::uint32_t dest;   // ARGB of every destination pixel before the blit (opaque)
    std::uint32_t source; // ARGB of the one source pixel
    Color color;
    int drawMode;
    std::uint32_t expected; // native word stored, worked out by hand
};

class NativeBlitCaseTest : public testing::TestWithParam<BlitCase> {};

TEST_P(NativeBlitCaseTest, StoresTheWordOfItsFormula) {
    const BlitCase& c = GetParam();
    FormatDisplay display(c.layout);
    auto dest = MakeFilled(&display, 3, 3, c.dest);
    ASSERT_TRUE(dest->GenerateDDSurface());
    const std::uint32_t before = SurfacePixel(*dest, 0, 0);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    source.SetBits(&c.source, 1, 1, true);

    dest->Blt(&source, 1, 1, TRect<int>(0, 0, 1, 1), c.color, c.drawMode);
    EXPECT_EQ(SurfacePixel(*dest, 1, 1), c.expected);
    EXPECT_EQ(SurfacePixel(*dest, 0, 0), before);
    EXPECT_EQ(SurfacePixel(*dest, 2, 2), before);
    EXPECT_TRUE(source.mDrawn);
}

const Color kGrey(128, 128, 128, 255);
const Color kHalfWhite(255, 255, 255, 128);

INSTANTIATE_TEST_SUITE_P(
    Formulas, NativeBlitCaseTest,
    testing::Values(
        // Route B: opaque sources are copied; 32-bit stores the whole word, alpha byte included.
        BlitCase{"OpaqueCopy32", Layout::k888, 0xFF000000, 0xFF123456, Color::White, DRAW_MODE_NORMAL, 0xFF123456},
        BlitCase{"OpaqueCopy565", Layout::k565, 0xFF000000, 0xFF00FF00, Color::White, DRAW_MODE_NORMAL, 0x07E0},
        // Route C, white: s + dest * (256 - A) per channel; s premultiplied (A = 128: red 0x80).
        BlitCase{"White32", Layout::k888, 0xFFFFFFFF, 0x80FF0000, Color::White, DRAW_MODE_NORMAL, 0x80FF7F7F},
        BlitCase{"White565", Layout::k565, 0xFFFFFFFF, 0x80FF0000, Color::White, DRAW_MODE_NORMAL, 0xFBEF},
        BlitCase{"White555", Layout::k555, 0xFFFFFFFF, 0x80FF0000, Color::White, DRAW_MODE_NORMAL, 0x7DEF},
        // Packed grey: (128, 128, 128, 255) gives g = 16, half of every channel.
        BlitCase{"PackedGrey565", Layout::k565, 0xFF000000, 0xFFFFFFFF, kGrey, DRAW_MODE_NORMAL, 0x7BEF},
        BlitCase{"PackedGrey555", Layout::k555, 0xFF000000, 0xFFFFFFFF, kGrey, DRAW_MODE_NORMAL, 0x3DEF},
        BlitCase{"PackedGreyBlend565", Layout::k565, 0xFFFFFFFF, 0x80FFFFFF, kGrey, DRAW_MODE_NORMAL, 0xBDF7},
        // Byte grey on 32 bits: red and blue in one multiplication.
        BlitCase{"ByteGrey32", Layout::k888, 0xFF000000, 0xFFFFFFFF, kGrey, DRAW_MODE_NORMAL, 0x7F7F7F},
        // Not white although grey: colour alpha 128 blends an opaque pixel at half strength.
        BlitCase{"HalfAlpha32", Layout::k888, 0xFFFFFFFF, 0xFFFFFFFF, kHalfWhite, DRAW_MODE_NORMAL, 0xFFFFFF},
        BlitCase{"HalfAlphaOnBlack32", Layout::k888, 0xFF000000, 0xFFFFFFFF, kHalfWhite, DRAW_MODE_NORMAL, 0x7F7F7F},
        // General: every channel by its own factor (red 31 * 255 / 256 truncates to 30).
        BlitCase{"General565", Layout::k565, 0xFF000000, 0xFFFFFFFF, Color(255, 0, 0), DRAW_MODE_NORMAL, 0xF000},
        BlitCase{"GeneralBlend32", Layout::k888, 0xFF000000, 0x80FFFFFF, Color(255, 0, 0, 255), DRAW_MODE_NORMAL,
                 0x7F0000},
        // Additive: channels saturate through the clamp tables.
        BlitCase{"AddWhiteOnWhite32", Layout::k888, 0xFFFFFFFF, 0xFFFFFFFF, Color::White, DRAW_MODE_ADDITIVE, 0xFFFFFF},
        BlitCase{"AddRed565", Layout::k565, 0xFF081008, 0xFFFF0000, Color::White, DRAW_MODE_ADDITIVE, 0xF881},
        BlitCase{"AddBlack565", Layout::k565, 0xFF081008, 0xFF000000, Color::White, DRAW_MODE_ADDITIVE, 0x0881},
        BlitCase{"AddColoured32", Layout::k888, 0xFF000000, 0xFFC8C8C8, kHalfWhite, DRAW_MODE_ADDITIVE, 0x646464},
        // Any other draw mode draws nothing.
        BlitCase{"OtherMode", Layout::k888, 0xFF000000, 0xFFFFFFFF, Color::White, 7, 0x000000}),
    [](const testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

TEST(NativeBlit, TransparentPixelsOfAnOpaqueCopyAreLeftAlone) {
    FormatDisplay display(Layout::k565);
    auto dest = MakeFilled(&display, 2, 1, 0xFFFFFFFF);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::uint32_t words[] = {0xFF00FF00, 0x00000000};
    source.SetBits(words, 2, 1, true);
    dest->Blt(&source, 0, 0, TRect<int>(0, 0, 2, 1), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(SurfacePixel(*dest, 0, 0), 0x07E0u);
    EXPECT_EQ(SurfacePixel(*dest, 1, 0), 0xFFFFu);
    EXPECT_EQ(dest->mBits, nullptr); // the surface is the only copy now
}

TEST(NativeBlit, LongRunsArePiecedAndMayStartMidRun) {
    FormatDisplay display(Layout::k888);
    constexpr int kWidth = 600;
    auto dest = MakeFilled(&display, kWidth, 1, 0xFF000000);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    std::vector<std::uint32_t> words(kWidth, 0x80FF0000);
    words[kWidth - 1] = 0x00000000;
    source.SetBits(words.data(), kWidth, 1, true);
    // Starts 10 pixels into the first 255-pixel run.
    dest->Blt(&source, 10, 0, TRect<int>(10, 0, kWidth - 10, 1), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(SurfacePixel(*dest, 9, 0), 0u);
    for (int x : {10, 264, 265, 519, 520, kWidth - 2})
        EXPECT_EQ(SurfacePixel(*dest, x, 0), 0x80800000u) << x;
    EXPECT_EQ(SurfacePixel(*dest, kWidth - 1, 0), 0u);
}

TEST(NativeBlit, AFullyTransparentSourceChangesNothing) {
    FormatDisplay display(Layout::k565);
    auto dest = MakeFilled(&display, 4, 4, 0xFF204080);
    ASSERT_TRUE(dest->GenerateDDSurface());
    const std::uint32_t before = SurfacePixel(*dest, 1, 1);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::vector<std::uint32_t> words(4, 0x00FFFFFF);
    source.SetBits(words.data(), 2, 2, true);
    for (const Color& color : {Color::White, kGrey, Color(10, 200, 30, 90)}) {
        dest->Blt(&source, 1, 1, TRect<int>(0, 0, 2, 2), color, DRAW_MODE_NORMAL);
        EXPECT_EQ(SurfacePixel(*dest, 1, 1), before);
        EXPECT_EQ(SurfacePixel(*dest, 2, 2), before);
    }
}

TEST(NativeBlit, MirrorsWriteRightToLeft) {
    FormatDisplay display(Layout::k888);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::uint32_t words[] = {0xFFFF0000, 0x00000000, 0xFF0000FF};
    source.SetBits(words, 3, 1, true);

    auto dest = MakeFilled(&display, 4, 1, 0xFF000000);
    dest->BltMirror(&source, 1, 0, TRect<int>(0, 0, 3, 1), Color::White, DRAW_MODE_NORMAL);
    // Opaque runs copy the whole word; the transparent pixel moves the destination left.
    EXPECT_EQ(SurfacePixel(*dest, 0, 0), 0u);
    EXPECT_EQ(SurfacePixel(*dest, 1, 0), 0xFF0000FFu);
    EXPECT_EQ(SurfacePixel(*dest, 2, 0), 0u);
    EXPECT_EQ(SurfacePixel(*dest, 3, 0), 0xFFFF0000u);

    auto added = MakeFilled(&display, 4, 1, 0xFF000000);
    added->BltMirror(&source, 0, 0, TRect<int>(0, 0, 3, 1), Color::White, DRAW_MODE_ADDITIVE);
    EXPECT_EQ(SurfacePixel(*added, 0, 0), 0x0000FFu);
    EXPECT_EQ(SurfacePixel(*added, 2, 0), 0xFF0000u);
}

TEST(NativeBlit, AOnePixelWideMirrorWritesThePlainColumn) {
    FormatDisplay display(Layout::k565);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::uint32_t words[] = {0xFFFF0000, 0xFF00FF00};
    source.SetBits(words, 1, 2, true);
    auto plain = MakeFilled(&display, 3, 2, 0xFF000000);
    auto mirrored = MakeFilled(&display, 3, 2, 0xFF000000);
    plain->Blt(&source, 1, 0, TRect<int>(0, 0, 1, 2), Color::White, DRAW_MODE_NORMAL);
    mirrored->BltMirror(&source, 1, 0, TRect<int>(0, 0, 1, 2), Color::White, DRAW_MODE_NORMAL);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(SurfacePixel(*mirrored, x, y), SurfacePixel(*plain, x, y)) << x << "," << y;
}

TEST(NativeBlit, SurfaceSourcesAreCopiedSurfaceToSurfaceUnlessFromVideoMemory) {
    FormatDisplay display(Layout::k888);
    // The source's surface says blue while its words say red: the route shows which was read.
    auto makeSource = [&](bool videoMemory) {
        auto source = MakeFilled(&display, 2, 2, 0xFFFF0000);
        source->mVideoMemory = videoMemory;
        SetSurfacePixel(*source, 0, 0, 0x0000FF);
        return source;
    };
    auto surfaceSource = makeSource(false);
    auto dest = MakeFilled(&display, 2, 2, 0xFF000000);
    ASSERT_TRUE(dest->GenerateDDSurface());
    ASSERT_TRUE(dest->LockSurface()); // an enclosing lock, as during a screen draw
    dest->Blt(surfaceSource.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(dest->mSurfaceLockCount, 1);
    EXPECT_EQ(dest->mSurface->locked, 1u);
    ASSERT_TRUE(dest->UnlockSurface());
    EXPECT_EQ(SurfacePixel(*dest, 0, 0), 0x0000FFu);

    auto videoSource = makeSource(true);
    auto other = MakeFilled(&display, 2, 2, 0xFF000000);
    other->Blt(videoSource.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(SurfacePixel(*other, 0, 0), 0xFFFF0000u); // the opaque copy of the words
}

// A surface-to-surface copy clipped to the source and to the destination: each destination
// pixel takes the source pixel at the same offset when both lie inside their rectangles and
// surfaces, and the destination pixel inside the surface's clip rectangle; it keeps its own
// otherwise.
TEST(NativeBlit, SurfaceCopiesAreClippedToBothSurfaces) {
    constexpr int kSrcW = 4, kSrcH = 3, kDestW = 5, kDestH = 4;
    const TRect<int> wholeDest(0, 0, kDestW, kDestH);
    struct Case {
        const char* name;
        TRect<int> rect;
        int x, y;
        TRect<int> clip;
    };
    const Case cases[] = {
        {"inside", {1, 0, 2, 3}, 1, 1, wholeDest},
        {"whole source at the corner", {0, 0, kSrcW, kSrcH}, 0, 0, wholeDest},
        {"rectangle left of and above the source", {-1, -2, 3, 4}, 1, 1, wholeDest},
        {"rectangle past the source's right and bottom", {2, 1, 5, 5}, 0, 0, wholeDest},
        {"destination left of and above the surface", {0, 0, kSrcW, kSrcH}, -2, -1, wholeDest},
        {"destination past the right and bottom", {0, 0, kSrcW, kSrcH}, 3, 2, wholeDest},
        {"wholly outside", {0, 0, kSrcW, kSrcH}, kDestW, 0, wholeDest},
        {"empty rectangle", {1, 1, 0, 2}, 1, 1, wholeDest},
        // The clip rectangle cuts the copy on all four sides.
        {"clip inside the copy", {0, 0, kSrcW, kSrcH}, 0, 0, {1, 1, 2, 1}},
        // Source and clip rectangles cut it on different sides.
        {"clip and source cut apart", {-1, 1, 4, 3}, 1, 0, {2, 0, 3, 3}},
        {"clip beside the copy", {0, 0, 2, 2}, 0, 0, {3, 0, 2, 4}},
    };
    for (Layout layout : {Layout::k888, Layout::k565}) {
        FormatDisplay display(layout);
        for (const Case& c : cases) {
            SCOPED_TRACE(LayoutName(layout) + ": " + c.name);
            auto source = MakeFilled(&display, kSrcW, kSrcH, 0xFF000000);
            for (int sy = 0; sy < kSrcH; ++sy)
                for (int sx = 0; sx < kSrcW; ++sx)
                    SetSurfacePixel(*source, sx, sy, 0x1000u + static_cast<std::uint32_t>(sy * kSrcW + sx));
            auto dest = MakeFilled(&display, kDestW, kDestH, 0xFF000000);
            ASSERT_TRUE(dest->GenerateDDSurface());
            SDL_Rect clip{static_cast<Sint16>(c.clip.mX), static_cast<Sint16>(c.clip.mY),
                          static_cast<Uint16>(c.clip.mWidth), static_cast<Uint16>(c.clip.mHeight)};
            SDL_SetClipRect(dest->mSurface, &clip);
            const std::uint32_t before = SurfacePixel(*dest, 0, 0);
            dest->SurfaceBlt(source.get(), c.rect, TRect<int>(c.x, c.y, c.rect.mWidth, c.rect.mHeight));
            for (int dy = 0; dy < kDestH; ++dy) {
                for (int dx = 0; dx < kDestW; ++dx) {
                    const int sx = c.rect.mX + dx - c.x;
                    const int sy = c.rect.mY + dy - c.y;
                    const bool inRect = sx >= c.rect.mX && sx < c.rect.mX + c.rect.mWidth && sy >= c.rect.mY &&
                                        sy < c.rect.mY + c.rect.mHeight;
                    const bool inSource = sx >= 0 && sx < kSrcW && sy >= 0 && sy < kSrcH;
                    const bool inClip = dx >= c.clip.mX && dx < c.clip.mX + c.clip.mWidth && dy >= c.clip.mY &&
                                        dy < c.clip.mY + c.clip.mHeight;
                    const std::uint32_t expected =
                        inRect && inSource && inClip ? 0x1000u + static_cast<std::uint32_t>(sy * kSrcW + sx) : before;
                    EXPECT_EQ(SurfacePixel(*dest, dx, dy), expected) << dx << "," << dy;
                }
            }
        }
    }
}

TEST(NativeBlit, ASourceThatIsNoMemoryImageDrawsNothing) {
    FormatDisplay display(Layout::k888);
    auto dest = MakeFilled(&display, 2, 2, 0xFF000000);
    ASSERT_TRUE(dest->GenerateDDSurface());
    Image plain;
    dest->Blt(&plain, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, DRAW_MODE_NORMAL);
    EXPECT_TRUE(plain.mDrawn);
    EXPECT_NE(dest->mBits, nullptr); // nothing drawn: the words stay
}

TEST(NativeBlit, DestinationsWithAlphaDrawThroughTheirWords) {
    FormatDisplay display(Layout::k888);
    auto dest = MakeFilled(&display, 2, 2, 0x80000000);
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::uint32_t word = 0xFFFF0000;
    source.SetBits(&word, 1, 1, true);
    dest->Blt(&source, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, DRAW_MODE_NORMAL);
    EXPECT_FALSE(dest->HasSurface());
    ASSERT_NE(dest->mBits, nullptr);
    EXPECT_NE(dest->mBits[0], 0x80000000u);
    EXPECT_EQ(dest->mBits[3], 0x80000000u);
}

} // namespace
