// Cutting images into power-of-two texture pieces: the size rule, the grid, and which
// piece and texture coordinates a source position maps to. No OpenGL is needed.
#include "graphics/gl/GLTextureData.h"

#include "graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tolo;

namespace {

// The limits as the renderer sets them for an OpenGL reporting 1024 texels.
void SetLimits(int maxSide, int minSide, int ratio) {
    TextureData::mMaxTextureWidth = maxSide;
    TextureData::mMaxTextureHeight = maxSide;
    TextureData::mMinTextureWidth = minSide;
    TextureData::mMinTextureHeight = minSide;
    TextureData::mMaxTextureAspectRatio = ratio;
}

class TextureTilingTest : public testing::Test {
protected:
    void SetUp() override { SetLimits(1024, 1, 65536); }

    // The grid for an image of that size, as CreateTextures lays it out.
    std::unique_ptr<GLTextureData> Layout(int width, int height, std::uint32_t flags = 0) {
        MemoryImage image(nullptr);
        image.Create(width, height);
        auto data = std::make_unique<GLTextureData>();
        data->mBuiltFlags = flags;
        data->CreateTextureDimensions(&image);
        return data;
    }
};

struct PieceSize {
    int width;
    int height;
};

void ExpectPieces(const GLTextureData& data, const std::vector<PieceSize>& expected) {
    ASSERT_EQ(data.mPieces.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data.mPieces[i].mWidth, expected[i].width) << "piece " << i;
        EXPECT_EQ(data.mPieces[i].mHeight, expected[i].height) << "piece " << i;
        EXPECT_EQ(data.mPieces[i].mTextureName, 0u);
    }
}

} // namespace

TEST(TextureData, GoodSizeTable) {
    // The smallest power of two when it wastes at most 64 texels, else the largest power
    // of two that splits the side into whole pieces and a rest below 64 or a power of two.
    const int sides[][2] = {{0, 1},     {3, 4},     {65, 128},  {100, 128},  {129, 128}, {191, 128},
                            {192, 256}, {300, 256}, {384, 256}, {400, 128},  {450, 512}, {600, 64},
                            {640, 512}, {700, 128}, {800, 256}, {1000, 1024}};
    for (const auto& side : sides)
        EXPECT_EQ(TextureData::GoodTextureSize(side[0]), side[1]) << side[0];
}

TEST_F(TextureTilingTest, BestDimensions) {
    struct Case {
        int width, height;
        bool isEdge, usePow2;
        unsigned long flags;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {100, 100, false, true, 0, 128, 128},
        {600, 600, false, true, 0, 64, 64},                            // from the table
        {600, 600, true, true, 0, 1024, 1024},                         // edge: next power of two
        {600, 600, false, true, IMAGE_FLAG_MIN_SUBDIVIDE, 1024, 1024}, // as an edge piece
        {600, 3, false, true, IMAGE_FLAG_64X64, 64, 64},               // whatever the sizes
        {2000, 10, false, true, 0, 1024, 16},                          // the maximum; 10 -> 16
        {0, 0, true, true, 0, 1, 1},                                   // nothing still gets a texel
        {2000, 100, false, false, 0, 1024, 100},                       // only limited, no rounding
        {-5, 7, true, true, 0, 1, 8},                                  // a negative side counts as 0
    };
    for (const Case& c : cases) {
        int width = c.width;
        int height = c.height;
        TextureData::GetBestTextureDimensions(width, height, c.isEdge, c.usePow2, c.flags);
        EXPECT_EQ(width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST_F(TextureTilingTest, MinimumAndAspectRatio) {
    SetLimits(1024, 32, 4);
    int width = 3;
    int height = 3;
    TextureData::GetBestTextureDimensions(width, height, true, true, 0);
    EXPECT_EQ(width, 32); // 4, raised to the minimum
    EXPECT_EQ(height, 32);

    // 1024 x 32: the short side doubles until 1024 <= 4 x height, at 256.
    width = 2000;
    height = 20;
    TextureData::GetBestTextureDimensions(width, height, true, true, 0);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 256);
    width = 20;
    height = 2000;
    TextureData::GetBestTextureDimensions(width, height, true, true, 0);
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 1024);
}

TEST_F(TextureTilingTest, ClampKeepsSidesWithinLimits) {
    SetLimits(2048, 0, 65536);
    TextureData::ClampTextureSizes();
    EXPECT_EQ(TextureData::mMaxTextureWidth, 1024);
    EXPECT_EQ(TextureData::mMaxTextureHeight, 1024);
    EXPECT_EQ(TextureData::mMinTextureWidth, 1);
    EXPECT_EQ(TextureData::mMinTextureHeight, 1);
}

TEST_F(TextureTilingTest, ScreenSizedImage) {
    // 800 -> 256 wide pieces (32 left over), 600 -> 64 high (24 left over, in a 32 row).
    const auto layout = Layout(800, 600);
    const GLTextureData& data = *layout;
    EXPECT_EQ(data.mPieceWidth, 256);
    EXPECT_EQ(data.mPieceHeight, 64);
    EXPECT_EQ(data.mColumns, 4);
    EXPECT_EQ(data.mRows, 10);
    EXPECT_FLOAT_EQ(data.mMaxU, 3.125f);
    EXPECT_FLOAT_EQ(data.mMaxV, 9.375f);
    std::vector<PieceSize> expected;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 4; ++column)
            expected.push_back(row == 9 ? PieceSize{column == 3 ? 32 : 256, 32}
                                        : PieceSize{column == 3 ? 32 : 256, 64});
    ExpectPieces(data, expected);

    const auto minSubdivide = Layout(800, 600, IMAGE_FLAG_MIN_SUBDIVIDE);
    EXPECT_EQ(minSubdivide->mColumns, 1);
    EXPECT_EQ(minSubdivide->mRows, 1);
    ExpectPieces(*minSubdivide, {{1024, 1024}});
}

TEST_F(TextureTilingTest, SmallAndExactImages) {
    const auto smallLayout = Layout(100, 100);
    ExpectPieces(*smallLayout, {{128, 128}});
    EXPECT_FLOAT_EQ(smallLayout->mMaxU, 0.78125f);
    EXPECT_FLOAT_EQ(smallLayout->mMaxV, 0.78125f);

    const auto exactLayout = Layout(256, 256);
    ExpectPieces(*exactLayout, {{256, 256}});
    EXPECT_FLOAT_EQ(exactLayout->mMaxU, 1.0f);
}

TEST_F(TextureTilingTest, WiderThanTheLargestPiece) {
    // 2500 = 2 x 1024 + 452 (in a 512 piece); 100 high -> one row of 128.
    const auto layout = Layout(2500, 100);
    const GLTextureData& data = *layout;
    EXPECT_EQ(data.mPieceWidth, 1024);
    EXPECT_EQ(data.mPieceHeight, 128);
    ExpectPieces(data, {{1024, 128}, {1024, 128}, {512, 128}});
    EXPECT_FLOAT_EQ(data.mMaxU, 2500.0f / 1024.0f);
}

TEST_F(TextureTilingTest, SixtyFourFlagMakesEveryPiece64) {
    const auto layout = Layout(100, 70, IMAGE_FLAG_64X64);
    const GLTextureData& data = *layout;
    EXPECT_EQ(data.mColumns, 2);
    EXPECT_EQ(data.mRows, 2);
    ExpectPieces(data, {{64, 64}, {64, 64}, {64, 64}, {64, 64}});
}

TEST_F(TextureTilingTest, NoReportedMaximumGives64TexelPieces) {
    SetLimits(64, 64, 1); // what the renderer sets when OpenGL reports 0
    const auto layout = Layout(100, 100);
    const GLTextureData& data = *layout;
    ExpectPieces(data, {{64, 64}, {64, 64}, {64, 64}, {64, 64}});
}

TEST_F(TextureTilingTest, GetTextureStopsAtPieceBorders) {
    std::unique_ptr<GLTextureData> layout = Layout(800, 600);
    GLTextureData& data = *layout;
    struct Case {
        int x, y, width, height;
        std::size_t piece;
        int outWidth, outHeight;
        float uLeft, vTop, uRight, vBottom;
    };
    const Case cases[] = {
        // Crosses into the next column and row: cut at 256 and at 64.
        {250, 60, 20, 10, 0, 6, 4, 250.0f / 256, 60.0f / 64, 1.0f, 1.0f},
        // The caller continues in the next piece.
        {256, 60, 14, 10, 1, 14, 4, 0.0f, 60.0f / 64, 14.0f / 256, 1.0f},
        // The 32 x 32 corner piece holds 32 x 24 image pixels: v stays below 1 at the edge.
        {790, 590, 10, 10, 39, 10, 10, 22.0f / 32, 14.0f / 32, 1.0f, 24.0f / 32},
    };
    for (const Case& c : cases) {
        int width = c.width;
        int height = c.height;
        float uLeft = -1, vTop = -1, uRight = -1, vBottom = -1;
        const GLTextureDataPiece& piece = data.GetTexture(c.x, c.y, width, height, uLeft, vTop, uRight, vBottom);
        EXPECT_EQ(&piece, &data.mPieces[c.piece]) << c.x << "," << c.y;
        EXPECT_EQ(width, c.outWidth) << c.x << "," << c.y;
        EXPECT_EQ(height, c.outHeight) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(uLeft, c.uLeft) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(vTop, c.vTop) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(uRight, c.uRight) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(vBottom, c.vBottom) << c.x << "," << c.y;
    }
}
