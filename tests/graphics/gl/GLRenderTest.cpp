// The OpenGL renderer on a real context (Mesa's software rasteriser under a virtual X
// server): uploaded texels read back from the texture, and frames read back before the
// swap, compared with values worked from the drawing rules and with the software path.
#include "app/ToloAppBase.h"
#include "app/platform/Platform.h"
#include "graphics/MemoryImage.h"
#include "graphics/SDLDisplay.h"
#include "graphics/gl/GL3DInterface.h"
#include "graphics/gl/GLFrameReader.h"
#include "graphics/gl/GLTextureData.h"

#include "RecordingGLApi.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

constexpr int kScreen = 128;

std::uint32_t Pattern(int x, int y) {
    return 0xFF000000u | (static_cast<std::uint32_t>(3 * y & 0xFF) << 8) | static_cast<std::uint32_t>(2 * x & 0xFF) |
           (static_cast<std::uint32_t>((x + y) & 0xFF) << 16);
}

int Channel(std::uint32_t word, int shift) { return static_cast<int>((word >> shift) & 0xFF); }

// Each colour channel within tolerance.
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " vs 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

class GLRenderTest : public testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(nullptr); // the desktop platform, as the program has
        mApp = std::make_unique<ToloAppBase>();
        // No settings key: a fresh store, so no "Is3D" 0 from an earlier run applies.
        mApp->mWidth = kScreen;
        mApp->mHeight = kScreen;
        mApp->mIsWindowed = true;
        mApp->mDefault3D = true;
        ASSERT_EQ(mApp->mPlatform->InitDisplay(true), RESULT_OK) << mApp->mDisplay->mErrorString;
        ASSERT_TRUE(mApp->mDisplay->mIs3D);
        mRenderer = dynamic_cast<GL3DInterface*>(mApp->mDisplay->m3DInterface);
        ASSERT_NE(mRenderer, nullptr);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        mImages.clear();
        mApp.reset();
    }

    MemoryImage* MakeImage(int width, int height, std::uint32_t (*pattern)(int, int)) {
        std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                words[static_cast<std::size_t>(y) * width + x] = pattern(x, y);
        mImages.push_back(std::make_unique<MemoryImage>(mApp.get()));
        mImages.back()->SetBits(words.data(), width, height);
        return mImages.back().get();
    }

    // Draws the 100 x 60 picture at (5, 7) over a cleared frame and counts the pixels that
    // are not what a copy gives: its texels there, the cleared frame elsewhere.
    int WrongPixelsAfterCopy(MemoryImage* image) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f); // the renderer's set-up sets its own
        glClear(GL_COLOR_BUFFER_BIT);
        mRenderer->Blt(image, 5, 7, TRect<int>(0, 0, 100, 60), Color::White, DRAW_MODE_NORMAL, false);
        const std::vector<std::uint32_t> frame = Frame();
        int wrong = 0;
        for (int y = 0; y < kScreen; ++y) {
            for (int x = 0; x < kScreen; ++x) {
                const bool inside = x >= 5 && y >= 7 && x < 105 && y < 67;
                wrong += frame[y * kScreen + x] != (inside ? Pattern(x - 5, y - 7) : 0xFF000000u) ? 1 : 0;
            }
        }
        return wrong;
    }

    // The frame drawn so far (the back buffer, before the swap).
    std::vector<std::uint32_t> Frame() {
        std::vector<std::uint32_t> frame(kScreen * kScreen);
        EXPECT_TRUE(ReadGLFrame(kScreen, kScreen, false, frame.data()));
        return frame;
    }

    std::unique_ptr<ToloAppBase> mApp;
    std::vector<std::unique_ptr<MemoryImage>> mImages;
    GL3DInterface* mRenderer = nullptr;
};

} // namespace

TEST_F(GLRenderTest, UploadedTexelsRepeatTheLastColumnAndRow) {
    MemoryImage* image = MakeImage(100, 100, Pattern);
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 100, 100), Color::White, DRAW_MODE_NORMAL, false);
    auto* data = dynamic_cast<GLTextureData*>(image->mTextureData);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->mPieces.size(), 1u);
    glBindTexture(GL_TEXTURE_2D, data->mPieces[0].mTextureName);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_EQ(width, 128);
    ASSERT_EQ(height, 128);
    std::vector<std::uint32_t> texels(128 * 128);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, gCurTexture);
    int wrong = 0;
    for (int y = 0; y <= 100 && wrong < 5; ++y) {
        for (int x = 0; x <= 100 && wrong < 5; ++x) {
            const std::uint32_t expected = Pattern(x < 100 ? x : 99, y < 100 ? y : 99);
            if (texels[y * 128 + x] != expected) {
                ADD_FAILURE() << "texel " << x << "," << y << std::hex << ": 0x" << texels[y * 128 + x] << " not 0x"
                              << expected;
                ++wrong;
            }
        }
    }
}

TEST_F(GLRenderTest, NearestBlitsAtWholePixelsGiveTheTexelsExactly) {
    // 120 x 70 cuts into 64-wide pieces (120 = 64 + 56): the seam must not show.
    MemoryImage* image = MakeImage(120, 70, Pattern);
    mRenderer->Blt(image, 3, 5, TRect<int>(0, 0, 120, 70), Color::White, DRAW_MODE_NORMAL, false);
    mRenderer->FillRect(TRect<int>(10, 90, 20, 8), Color(255, 0, 0), DRAW_MODE_NORMAL);
    const std::vector<std::uint32_t> frame = Frame();
    int wrong = 0;
    for (int y = 0; y < 70 && wrong < 5; ++y) {
        for (int x = 0; x < 120 && wrong < 5; ++x) {
            if (frame[(y + 5) * kScreen + x + 3] != Pattern(x, y)) {
                ADD_FAILURE() << "pixel " << x + 3 << "," << y + 5 << std::hex << ": 0x"
                              << frame[(y + 5) * kScreen + x + 3] << " not 0x" << Pattern(x, y);
                ++wrong;
            }
        }
    }
    EXPECT_EQ(frame[4 * kScreen + 3], 0xFF000000u); // above it: the cleared frame
    // The rectangle covers x 10..29 and y 90..97 exactly.
    EXPECT_EQ(frame[90 * kScreen + 10], 0xFFFF0000u);
    EXPECT_EQ(frame[97 * kScreen + 29], 0xFFFF0000u);
    EXPECT_EQ(frame[98 * kScreen + 29], 0xFF000000u);
    EXPECT_EQ(frame[97 * kScreen + 30], 0xFF000000u);
    mRenderer->Flush(true);
}

TEST_F(GLRenderTest, OpaqueCopiesAtWholePixelsLandTexelForTexelWherever) {
    // On a true-colour screen these go out as framebuffer blits, whose rows run the other way
    // up from the picture's; partly off the screen they fall back to quads. Either way each
    // pixel shows its texel, and what is drawn after a copy lands over it.
    if (mApp->mDisplay->mBitsPerPixel == 32) {
        EXPECT_NE(mRenderer->mBlitFramebuffer, 0u);
    }
    // 150 x 90 cuts into 128- and 32-wide, 64- and 32-high pieces (three seams to cross).
    MemoryImage* image = MakeImage(150, 90, Pattern);
    struct Case {
        int x, y;
        TRect<int> src;
    };
    const Case cases[] = {
        {0, 0, TRect<int>(0, 0, 128, 90)},    // the screen's corners and the bottom row
        {3, 5, TRect<int>(100, 40, 50, 50)},  // starting inside a piece, across both seams
        {90, 100, TRect<int>(140, 80, 10, 10)}, // only the corner piece
        {120, 2, TRect<int>(0, 0, 30, 20)},   // past the right edge
        {-7, -4, TRect<int>(10, 10, 40, 40)}, // past the top-left corner
        {50, 120, TRect<int>(0, 0, 20, 20)},  // past the bottom edge
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        mRenderer->Blt(image, float(c.x), float(c.y), c.src, Color::White, DRAW_MODE_NORMAL, false);
        // An opaque rectangle over the copy's top-left 4 x 4 pixels.
        mRenderer->FillRect(TRect<int>(c.x, c.y, 4, 4), Color(0, 255, 0), DRAW_MODE_NORMAL);
        const std::vector<std::uint32_t> frame = Frame();
        int wrong = 0;
        for (int y = 0; y < kScreen && wrong < 3; ++y) {
            for (int x = 0; x < kScreen && wrong < 3; ++x) {
                const int u = x - c.x;
                const int v = y - c.y;
                std::uint32_t expected = 0xFF000000u;
                if (u >= 0 && v >= 0 && u < 4 && v < 4)
                    expected = 0xFF00FF00u;
                else if (u >= 0 && v >= 0 && u < c.src.mWidth && v < c.src.mHeight)
                    expected = Pattern(c.src.mX + u, c.src.mY + v);
                if (frame[y * kScreen + x] != expected) {
                    ADD_FAILURE() << "copy to " << c.x << "," << c.y << ": pixel " << x << "," << y << std::hex
                                  << " is 0x" << frame[y * kScreen + x] << ", not 0x" << expected;
                    ++wrong;
                }
            }
        }
    }
    mRenderer->Flush(true);
}

TEST_F(GLRenderTest, BlendedDrawsLeaveThePixelsUnderClearTexelsAsTheyWere) {
    // A sprite whose ink (texels of alpha above 0) is the box 20..129 x 8..29 of 150 x 40: its
    // edge opaque blue, inside half-transparent orange, around it clear white. The ink crosses
    // the seam between the 128- and the 32-wide piece. Drawn at whole pixels only the ink is
    // covered; every pixel around it must still show the background, and the ink's edge must
    // be drawn on both sides of the seam.
    constexpr int kInkLeft = 20, kInkTop = 8, kInkRight = 130, kInkBottom = 30;
    auto sprite = [](int x, int y) -> std::uint32_t {
        if (x < kInkLeft || x >= kInkRight || y < kInkTop || y >= kInkBottom)
            return 0x00FFFFFFu;
        if (x == kInkLeft || x == kInkRight - 1 || y == kInkTop || y == kInkBottom - 1)
            return 0xFF0000FFu;
        return 0x80C86432u;
    };
    MemoryImage* image = MakeImage(150, 40, sprite);
    MemoryImage* background = MakeImage(kScreen, kScreen, Pattern);
    struct Case {
        int x, y, mode, alpha;
    };
    const Case cases[] = {
        {5, 60, DRAW_MODE_NORMAL, 255},
        {-10, 70, DRAW_MODE_NORMAL, 255}, // the ink's left edge off the screen
        {5, 60, DRAW_MODE_ADDITIVE, 255},
        {0, 3, DRAW_MODE_NORMAL, 200},
    };
    for (const Case& c : cases) {
        mRenderer->Blt(background, 0, 0, TRect<int>(0, 0, kScreen, kScreen), Color::White, DRAW_MODE_NORMAL, false);
        mRenderer->Blt(image, float(c.x), float(c.y), TRect<int>(0, 0, 150, 40), Color(255, 255, 255, c.alpha), c.mode,
                       false);
        const std::vector<std::uint32_t> frame = Frame();
        int wrong = 0;
        for (int y = 0; y < kScreen && wrong < 3; ++y) {
            for (int x = 0; x < kScreen && wrong < 3; ++x) {
                const std::uint32_t under = Pattern(x, y);
                const int u = x - c.x;
                const int v = y - c.y;
                const std::uint32_t texel = u >= 0 && v >= 0 && u < 150 && v < 40 ? sprite(u, v) : 0u;
                const int alpha = static_cast<int>(texel >> 24) * c.alpha / 255;
                std::uint32_t expected = under;
                int tolerance = 0;
                if (alpha > 0) {
                    expected = 0xFF000000u;
                    for (int shift : {16, 8, 0}) {
                        const int s = Channel(texel, shift), d = Channel(under, shift);
                        const int out = c.mode == DRAW_MODE_ADDITIVE ? std::min(255, d + s * alpha / 255)
                                                                     : (s * alpha + d * (255 - alpha)) / 255;
                        expected |= static_cast<std::uint32_t>(out) << shift;
                    }
                    tolerance = alpha == 255 ? 0 : 1;
                }
                if (!Near(frame[y * kScreen + x], expected, tolerance)) {
                    ADD_FAILURE() << "draw at " << c.x << "," << c.y << " mode " << c.mode << " alpha " << c.alpha
                                  << ": pixel " << x << "," << y << std::hex << " is 0x" << frame[y * kScreen + x]
                                  << ", not 0x" << expected;
                    ++wrong;
                }
            }
        }
    }
    mRenderer->Flush(true);
}

TEST_F(GLRenderTest, FilteredAndModulatedDraws) {
    MemoryImage* image = MakeImage(100, 100, Pattern);
    // Through the filtered, uncentred transformed path: shifted half a pixel up and left,
    // each pixel centre falls on a texel corner and averages four texels.
    mRenderer->BltClipF(image, 10, 10, TRect<int>(0, 0, 100, 100), nullptr, Color::White, DRAW_MODE_NORMAL);
    std::vector<std::uint32_t> frame = Frame();
    for (int y = 0; y < 99; y += 7) {
        for (int x = 0; x < 99; x += 5) {
            // The mean of texels (x, y) to (x + 1, y + 1), per channel.
            const std::uint32_t a = Pattern(x, y), b = Pattern(x + 1, y + 1);
            const std::uint32_t mean = 0xFF000000u | (((Channel(a, 16) + Channel(b, 16)) / 2) << 16) |
                                       (((Channel(a, 8) + Channel(b, 8)) / 2) << 8) |
                                       ((Channel(a, 0) + Channel(b, 0)) / 2);
            EXPECT_TRUE(Near(frame[(y + 10) * kScreen + x + 10], mean, 2)) << x << "," << y;
        }
    }

    // Half transparent over black: each channel times 128/255; additive: the sum, saturated.
    glClear(GL_COLOR_BUFFER_BIT);
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 100, 100), Color(255, 255, 255, 128), DRAW_MODE_NORMAL, false);
    mRenderer->FillRect(TRect<int>(100, 0, 28, 28), Color(200, 100, 50), DRAW_MODE_NORMAL);
    mRenderer->Blt(image, 100, 0, TRect<int>(90, 0, 10, 10), Color::White, DRAW_MODE_ADDITIVE, false);
    frame = Frame();
    for (int y = 0; y < 100; y += 9) {
        for (int x = 0; x < 100; x += 11) {
            const std::uint32_t p = Pattern(x, y);
            const std::uint32_t half = 0xFF000000u | ((Channel(p, 16) * 128 / 255) << 16) |
                                       ((Channel(p, 8) * 128 / 255) << 8) | (Channel(p, 0) * 128 / 255);
            EXPECT_TRUE(Near(frame[y * kScreen + x], half, 1)) << x << "," << y;
        }
    }
    for (int y = 0; y < 10; ++y) {
        const std::uint32_t p = Pattern(90 + 5, y);
        const std::uint32_t sum = 0xFF000000u | (std::min(255, 200 + Channel(p, 16)) << 16) |
                                  (std::min(255, 100 + Channel(p, 8)) << 8) | std::min(255, 50 + Channel(p, 0));
        EXPECT_TRUE(Near(frame[y * kScreen + 105], sum, 1)) << y;
    }
    mRenderer->Flush(true);
}

TEST_F(GLRenderTest, UnscaledSceneMatchesTheSoftwarePath) {
    // Alpha that varies across the image, so blending is compared too.
    MemoryImage* sprite = MakeImage(40, 30, [](int x, int y) {
        return (static_cast<std::uint32_t>(x * 6) << 24) | (static_cast<std::uint32_t>(y * 8) << 16) |
               (static_cast<std::uint32_t>(255 - x * 5) << 8) | 0x40u;
    });
    MemoryImage* tile = MakeImage(20, 20, Pattern);
    auto draw = [&](auto blt, auto fill) {
        fill(TRect<int>(0, 0, kScreen, kScreen), Color(20, 40, 60));
        fill(TRect<int>(5, 5, 50, 20), Color(250, 10, 10, 160));
        blt(tile, 70, 3, TRect<int>(0, 0, 20, 20), Color::White, DRAW_MODE_NORMAL);
        blt(sprite, 10, 12, TRect<int>(0, 0, 40, 30), Color::White, DRAW_MODE_NORMAL);
        blt(sprite, 60, 50, TRect<int>(5, 5, 30, 20), Color(255, 255, 255, 200), DRAW_MODE_NORMAL);
        blt(tile, 20, 80, TRect<int>(0, 0, 20, 20), Color::White, DRAW_MODE_ADDITIVE);
    };
    draw([&](MemoryImage* src, int x, int y, const TRect<int>& rect, const Color& color,
             int mode) { mRenderer->Blt(src, float(x), float(y), rect, color, mode, false); },
         [&](const TRect<int>& rect, const Color& color) { mRenderer->FillRect(rect, color, DRAW_MODE_NORMAL); });
    const std::vector<std::uint32_t> frame = Frame();

    MemoryImage software(nullptr);
    software.Create(kScreen, kScreen);
    software.Clear();
    draw([&](MemoryImage* src, int x, int y, const TRect<int>& rect, const Color& color,
             int mode) { software.Blt(src, x, y, rect, color, mode); },
         [&](const TRect<int>& rect, const Color& color) { software.FillRect(rect, color, DRAW_MODE_NORMAL); });
    const std::uint32_t* bits = software.GetBits();
    // The software blenders round their alpha products their own way: up to 3 levels apart.
    int wrong = 0;
    for (int i = 0; i < kScreen * kScreen && wrong < 5; ++i) {
        if (!Near(frame[i], bits[i], 3)) {
            ADD_FAILURE() << "pixel " << i % kScreen << "," << i / kScreen << std::hex << ": OpenGL 0x" << frame[i]
                          << ", software 0x" << bits[i];
            ++wrong;
        }
    }
    mRenderer->Flush(true);
}

TEST_F(GLRenderTest, SwitchingToSoftwareAndBackRebuildsTheTextures) {
    MemoryImage* image = MakeImage(20, 10, Pattern);
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 20, 10), Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_NE(image->mTextureData, nullptr);
    mRenderer->Flush(true);

    // What Shift+F8 does with the debug keys on.
    mApp->Set3DAcclerated(false, true);
    EXPECT_FALSE(mApp->Is3DAccelerated());
    EXPECT_EQ(image->mTextureData, nullptr); // dropped with the OpenGL context
    EXPECT_TRUE(mRenderer->mImageSet.empty());
    EXPECT_TRUE(static_cast<SDLDisplay*>(mApp->mDisplay)->mInitialized);

    mApp->Set3DAcclerated(true, true);
    ASSERT_TRUE(mApp->Is3DAccelerated());
    glClear(GL_COLOR_BUFFER_BIT);
    mRenderer->Blt(image, 4, 4, TRect<int>(0, 0, 20, 10), Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_NE(image->mTextureData, nullptr);
    const std::vector<std::uint32_t> frame = Frame();
    EXPECT_EQ(frame[4 * kScreen + 4], Pattern(0, 0));
    EXPECT_EQ(frame[13 * kScreen + 23], Pattern(19, 9));
    mRenderer->Flush(true);
}

TEST_F(GLRenderTest, CopiesAreBlittedOnlyToASingleSampledWindowWithTheExtensions) {
    if (mApp->mDisplay->mBitsPerPixel != 32)
        GTEST_SKIP() << "blits are for true-colour screens";
    // What the renderer reads of the context is changed, the set-up run again on it, and one
    // opaque copy drawn: as a blit where it may be, as quads elsewhere, the same pixels.
    struct Case {
        const char* name;
        std::map<GLenum, GLint> integers;
        std::vector<std::string> hidden;
        bool blitted;
    };
    const Case cases[] = {
        {"the context as it is", {}, {}, true},
        {"a multisampled window", {{GL_SAMPLE_BUFFERS, 1}, {GL_SAMPLES, 4}}, {}, false},
        {"sample buffers without a count", {{GL_SAMPLE_BUFFERS, 1}}, {}, false},
        {"no framebuffer blit", {}, {"GL_EXT_framebuffer_blit"}, false},
        {"no framebuffer objects", {}, {"GL_EXT_framebuffer_object"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingGLApi gl(true);
        gl.mForcedIntegers = c.integers;
        gl.mHiddenExtensions = c.hidden;
        mRenderer->Init3D();
        EXPECT_EQ(mRenderer->mBlitFramebuffer != 0, c.blitted);
        MemoryImage* image = MakeImage(100, 60, Pattern);
        const std::uint64_t copiesBefore = mRenderer->mBlitCopies;
        gl.Clear();
        EXPECT_EQ(WrongPixelsAfterCopy(image), 0);
        EXPECT_EQ(mRenderer->mBlitCopies - copiesBefore, c.blitted ? 1u : 0u);
        EXPECT_EQ(gl.Count("BlitFramebuffer"), c.blitted ? 1 : 0);
        EXPECT_EQ(gl.mPrimitives.empty(), c.blitted);
        mRenderer->Flush(true);
    }
}

TEST_F(GLRenderTest, ABlitTheDriverRefusesIsDrawnAsQuadsAndNoBlitIsTriedAgain) {
    if (mApp->mDisplay->mBitsPerPixel != 32)
        GTEST_SKIP() << "blits are for true-colour screens";
    ASSERT_NE(mRenderer->mBlitFramebuffer, 0u);
    MemoryImage* image = MakeImage(100, 60, Pattern);
    RecordingGLApi gl(true);
    // As a multisampled window the set-up did not see would refuse it: nothing copied.
    gl.mErrorOnBlit = GL_INVALID_OPERATION;
    EXPECT_EQ(WrongPixelsAfterCopy(image), 0);
    EXPECT_EQ(gl.Count("BlitFramebuffer"), 1);
    EXPECT_FALSE(gl.mPrimitives.empty());
    EXPECT_EQ(mRenderer->mBlitCopies, 0u);
    EXPECT_EQ(mRenderer->mBlitFramebuffer, 0u);
    EXPECT_EQ(gl.Count("DeleteFramebuffers"), 1);
    mRenderer->Flush(true);

    // Later copies, and a later set-up, go straight to quads.
    gl.mErrorOnBlit = GL_NO_ERROR;
    mRenderer->Init3D();
    EXPECT_EQ(mRenderer->mBlitFramebuffer, 0u);
    gl.Clear();
    EXPECT_EQ(WrongPixelsAfterCopy(image), 0);
    EXPECT_EQ(gl.Count("BlitFramebuffer"), 0);
    EXPECT_FALSE(gl.mPrimitives.empty());
    mRenderer->Flush(true);
}

// Reading the error flag waits for the driver to catch up with every call made so far: only
// the first blits after a set-up are checked, then blits go unchecked until the next set-up.
TEST_F(GLRenderTest, OnlyTheFirstBlitsAfterASetUpReadTheErrorFlag) {
    if (mApp->mDisplay->mBitsPerPixel != 32)
        GTEST_SKIP() << "blits are for true-colour screens";
    MemoryImage* image = MakeImage(100, 60, Pattern);
    RecordingGLApi gl(true);
    constexpr int kUncheckedAfter = 5;
    for (int setUp = 0; setUp < 2; ++setUp) {
        mRenderer->Init3D();
        ASSERT_NE(mRenderer->mBlitFramebuffer, 0u);
        for (int draw = 0; draw < GL3DInterface::kCheckedBlits + kUncheckedAfter; ++draw) {
            SCOPED_TRACE("set-up " + std::to_string(setUp) + ", blit " + std::to_string(draw));
            gl.Clear();
            EXPECT_EQ(WrongPixelsAfterCopy(image), 0);
            EXPECT_EQ(gl.Count("BlitFramebuffer"), 1);
            if (draw < GL3DInterface::kCheckedBlits)
                EXPECT_GE(gl.Count("GetError"), 1);
            else
                EXPECT_EQ(gl.Count("GetError"), 0);
            mRenderer->Flush(true);
        }
    }
}

// The count of blits kept for the tests goes on past what a signed 32-bit count holds (2^31
// blits: under a week of play at 70 blits a frame and 60 frames a second).
TEST_F(GLRenderTest, TheBlitCountGoesOnPastThirtyTwoBits) {
    if (mApp->mDisplay->mBitsPerPixel != 32)
        GTEST_SKIP() << "blits are for true-colour screens";
    MemoryImage* image = MakeImage(100, 60, Pattern);
    const std::uint64_t start = std::numeric_limits<std::int32_t>::max();
    mRenderer->mBlitCopies = start;
    EXPECT_EQ(WrongPixelsAfterCopy(image), 0);
    EXPECT_EQ(WrongPixelsAfterCopy(image), 0);
    EXPECT_EQ(mRenderer->mBlitCopies, start + 2);
    mRenderer->Flush(true);
}

TEST_F(GLRenderTest, ATextureTheFramebufferCannotTakeIsCheckedOnceAndDrawnAsQuads) {
    if (mApp->mDisplay->mBitsPerPixel != 32)
        GTEST_SKIP() << "blits are for true-colour screens";
    ASSERT_NE(mRenderer->mBlitFramebuffer, 0u);
    MemoryImage* image = MakeImage(100, 60, Pattern); // one texture piece
    RecordingGLApi gl(true);
    gl.mFramebufferStatus = GL_FRAMEBUFFER_UNSUPPORTED_EXT;
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        EXPECT_EQ(WrongPixelsAfterCopy(image), 0);
        mRenderer->Flush(true);
    }
    EXPECT_EQ(gl.Count("CheckFramebufferStatus"), 1);
    EXPECT_EQ(gl.Count("BlitFramebuffer"), 0);
    EXPECT_EQ(mRenderer->mBlitCopies, 0u);
    // The texture's answer is its own: the screen keeps its blits for other pictures.
    EXPECT_NE(mRenderer->mBlitFramebuffer, 0u);
}
