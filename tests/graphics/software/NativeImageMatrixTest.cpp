// Matrix and textured-triangle blits on display-format images without a 3D renderer.
#include "../NativeImageTestSupport.h"

#include "core/ToloMatrix3.h"
#include "graphics/ImageTypes.h"

#include <gtest/gtest.h>

using namespace Tolo;

namespace {

// Draws the same one-pixel source into dest twice, first through an identity matrix at (1, 1) and
// then as one textured triangle, both clipped to the 3 x 3 box.
void DrawBoth(SDLImage& dest, MemoryImage& source) {
    ToloMatrix3 matrix;
    matrix.LoadIdentity();
    dest.BltMatrix(&source, 1, 1, matrix, TRect<int>(0, 0, 3, 3), Color::White, DRAW_MODE_NORMAL,
                   TRect<int>(0, 0, 1, 1), true);
    // One triangle with corners (0, 0), (2, 0) and (0, 2), texture coordinates 0 to 1 along its
    // edges, and every vertex opaque white.
    const TriVertex triangle[1][3] = {{{0, 0, 0, 0, 0xFFFFFFFF}, {2, 0, 1, 0, 0xFFFFFFFF}, {0, 2, 0, 1, 0xFFFFFFFF}}};
    dest.BltTrianglesTex(&source, triangle, 1, TRect<int>(0, 0, 3, 3), Color::White, DRAW_MODE_NORMAL, 0, 0, false);
}

TEST(NativeMatrix, TranslucentDestinationIsLeftCompletelyUnchanged) {
    FormatDisplay display(Layout::k888);
    // Every destination word has alpha 0x80, so the destination as a whole is translucent.
    auto dest = MakeImage(&display, 3, 3, std::vector<std::uint32_t>(9, 0x80112233));
    MemoryImage source(static_cast<ToloAppBase*>(nullptr));
    const std::uint32_t white = 0xFFFFFFFF;
    source.SetBits(&white, 1, 1, true);
    DrawBoth(*dest, source);
    EXPECT_EQ(dest->mSurface, nullptr);
    ASSERT_NE(dest->mBits, nullptr);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(dest->mBits[i], 0x80112233u);
    // The source is marked drawn even though the destination words came through both blits
    // unchanged.
    EXPECT_TRUE(source.mDrawn);
}

TEST(NativeMatrix, OpaqueDestinationKeepsOnlyItsSurface) {
    for (Layout layout : {Layout::k888, Layout::k565}) {
        FormatDisplay display(layout);
        auto dest = MakeFilled(&display, 3, 3, 0xFF0000FF);
        MemoryImage source(static_cast<ToloAppBase*>(nullptr));
        const std::uint32_t white = 0xFFFFFFFF;
        source.SetBits(&white, 1, 1, true);
        DrawBoth(*dest, source);
        // On an opaque destination the blits leave only the display surface and no word copy.
        EXPECT_EQ(dest->mBits, nullptr) << LayoutName(layout);
        // Pixel (0, 0) holds the blue fill in native form: 0xFF on 8-8-8 and 0x1F on 5-6-5.
        EXPECT_EQ(SurfacePixel(*dest, 0, 0), layout == Layout::k888 ? 0xFFu : 0x1Fu) << LayoutName(layout);
    }
}

} // namespace
