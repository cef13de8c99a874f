// The SDL display in a real window (run under a virtual X server at 24 and at 16 bits):
// the video mode, the learnt pixel format, drawing on the screen image and reading it
// back, a rebuild that keeps every picture, the first start's choice of drawing path, and
// the display's tables.
#include "app/platform/PlatformSDL.h"
#include "app/ToloAppBase.h"
#include "graphics/OpenGLRendererProbe.h"
#include "graphics/SDLDisplay.h"
#include "graphics/SDLDisplayStart.h"
#include "graphics/SDLImage.h"
#include "graphics/gl/GL3DInterface.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

class SDLDisplayWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ToloAppBase::SetPlatformFactory(nullptr); // the desktop platform, as the program has
        mApp = std::make_unique<ToloAppBase>();
        mApp->mWidth = 64;
        mApp->mHeight = 48;
        mApp->mIsWindowed = true;
        mApp->mDefault3D = false;
    }
    void TearDown() override { mApp.reset(); }

    SDLDisplay* Display() { return static_cast<SDLDisplay*>(mApp->mDisplay); }

    std::unique_ptr<ToloAppBase> mApp;
};

TEST_F(SDLDisplayWindowTest, OpensAWindowAndLearnsItsFormat) {
    ASSERT_EQ(mApp->mPlatform->InitDisplay(true), RESULT_OK) << Display()->mErrorString;
    SDLDisplay* display = Display();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->mInitialized);
    ASSERT_NE(display->mScreenImage, nullptr);
    EXPECT_EQ(display->GetScreenImage(), display->mScreenImage);
    EXPECT_EQ(display->mScreenImage->mWidth, 64);
    EXPECT_EQ(display->mScreenImage->mHeight, 48);
    EXPECT_TRUE(display->mScreenImage->mSurfaceSet);

    // The test command runs this at both depths and says which one it asked for;
    // 24-bit visuals come as 32 bits per pixel.
    if (const char* expected = std::getenv("TOLO_EXPECT_BITS_PER_PIXEL")) {
        EXPECT_EQ(display->mBitsPerPixel, std::atoi(expected));
    }
    if (display->mBitsPerPixel == 32) {
        EXPECT_EQ(display->mRedMask, 0xFF0000u);
        EXPECT_EQ(display->mRedBits, 8);
        EXPECT_EQ(display->mGreenBits, 8);
    } else {
        ASSERT_EQ(display->mBitsPerPixel, 16);
        EXPECT_EQ(display->mGreenMask, 0x07E0u);
        EXPECT_EQ(display->mRedBits, 5);
        EXPECT_EQ(display->mGreenBits, 6);
        EXPECT_EQ(display->mBlueShift, 0);
    }
    // The display never learns the monitor's rate.
    EXPECT_EQ(display->mRefreshRate, 60u);
    EXPECT_EQ(display->mMillisPerFrame, 16u);
    EXPECT_EQ(mApp->mDisplayRefreshRate, 60);
    EXPECT_TRUE(mApp->mVSyncBroken);
    EXPECT_TRUE(mApp->mPlatform->Redraw(nullptr));
}

TEST_F(SDLDisplayWindowTest, DrawingOnTheScreenReadsBack) {
    ASSERT_EQ(mApp->mPlatform->InitDisplay(true), RESULT_OK);
    SDLImage* screen = Display()->mScreenImage;
    const bool is16 = Display()->mBitsPerPixel == 16;
    screen->FillRect(TRect<int>(0, 0, 64, 48), Color(0, 0, 0), DRAW_MODE_NORMAL);

    std::unique_ptr<NativeImage> sprite(mApp->CreateNativeImage());
    ASSERT_NE(sprite, nullptr);
    const std::vector<std::uint32_t> words = {0xFFFF0000, 0xFF00FF00, 0x80FFFFFF, 0x00FFFFFF};
    sprite->SetBits(words.data(), 2, 2, true);
    screen->Blt(sprite.get(), 10, 20, TRect<int>(0, 0, 2, 2), Color::White, DRAW_MODE_NORMAL);
    screen->FillRect(TRect<int>(30, 5, 3, 2), Color(0, 0, 255), DRAW_MODE_NORMAL);
    EXPECT_TRUE(mApp->mPlatform->Redraw(nullptr));

    const std::uint32_t* bits = screen->GetBits();
    ASSERT_NE(bits, nullptr);
    auto at = [&](int x, int y) { return bits[y * 64 + x]; };
    EXPECT_EQ(at(10, 20), is16 ? 0xFFF80000u : 0xFFFF0000u);
    EXPECT_EQ(at(11, 20), is16 ? 0xFF00FC00u : 0xFF00FF00u);
    // Premultiplied half white over black: 128 of 255 (16 bits: 16 of 31, 32 of 63).
    EXPECT_EQ(at(10, 21), is16 ? 0xFF808080u : 0xFF808080u);
    EXPECT_EQ(at(11, 21), 0xFF000000u); // transparent: untouched
    EXPECT_EQ(at(31, 6), is16 ? 0xFF0000F8u : 0xFF0000FEu);
    EXPECT_EQ(at(0, 0), 0xFF000000u);
}

TEST_F(SDLDisplayWindowTest, ARebuiltDisplayKeepsEveryPicture) {
    ASSERT_EQ(mApp->mPlatform->InitDisplay(true), RESULT_OK);
    SDLDisplay* first = Display();
    std::unique_ptr<NativeImage> image(mApp->CreateNativeImage());
    const std::vector<std::uint32_t> words(16, 0xFF204060);
    image->SetBits(words.data(), 4, 4, true);
    image->FillRect(TRect<int>(1, 1, 2, 2), Color(255, 255, 255), DRAW_MODE_NORMAL);
    ASSERT_EQ(image->mBits, nullptr); // the surface is its only copy
    const std::vector<std::uint32_t> before(image->GetBits(), image->GetBits() + 16);
    image->DeleteAllNonSurfaceData();

    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(mApp->mPlatform->InitDisplay(false), RESULT_OK);
        EXPECT_EQ(Display(), first); // the display object is reused
        EXPECT_TRUE(image->HasSurface());
        image->DeleteAllNonSurfaceData();
        const std::uint32_t* after = image->GetBits();
        EXPECT_EQ(std::vector<std::uint32_t>(after, after + 16), before) << pass;
        image->DeleteAllNonSurfaceData();
    }
}

TEST_F(SDLDisplayWindowTest, ThreeDOpensThroughOpenGLAndSwitchesBack) {
    mApp->mDefault3D = true;
    ASSERT_EQ(mApp->mPlatform->InitDisplay(true), RESULT_OK) << Display()->mErrorString;
    EXPECT_TRUE(Display()->mIs3D);
    EXPECT_TRUE(Display()->mInitialized);
    EXPECT_NE(dynamic_cast<GL3DInterface*>(Display()->m3DInterface), nullptr);
    EXPECT_TRUE(Display()->mScreenImage->Is3D());
    EXPECT_TRUE(mApp->mPlatform->Redraw(nullptr));
    Display()->mIs3D = false;
    EXPECT_EQ(mApp->mPlatform->InitDisplay(false), RESULT_OK);
    EXPECT_FALSE(Display()->mScreenImage->Is3D());
}

// The game's own choice at its first start: the virtual X server's OpenGL is Mesa's, which
// rasterises on the processor, so the display starts on the software path, its window opened
// once; the renderer is remembered as not recommended. (Without the flag, as above, OpenGL
// stays.)
TEST_F(SDLDisplayWindowTest, OpenGLOnTheProcessorGivesWayToTheSoftwarePathAtTheFirstStart) {
    mApp->mDefault3D = true;
    mApp->mSoftwareOverSoftwareOpenGL = true;
    ASSERT_EQ(mApp->mPlatform->InitDisplay(true), RESULT_OK) << Display()->mErrorString;
    EXPECT_TRUE(Display()->mSoftwareOpenGL);
    EXPECT_FALSE(Display()->Is3DRecommended());
    EXPECT_FALSE(Display()->mIs3D);
    EXPECT_TRUE(Display()->mInitialized);
    EXPECT_FALSE(Display()->mScreenImage->Is3D());
    EXPECT_EQ(Display()->mVideoModesSet, 1) << "the window opened more than once";
    // A switch to 3D afterwards (the player's) is not turned back.
    Display()->mIs3D = true;
    ASSERT_EQ(mApp->mPlatform->InitDisplay(false), RESULT_OK);
    EXPECT_TRUE(Display()->mScreenImage->Is3D());
}

// The renderer the probe learns, from the driver or from a context of its own, is the one
// the window gets.
TEST_F(SDLDisplayWindowTest, TheProbeNamesTheRendererTheWindowGets) {
    const std::optional<std::string> fromDriver = ProbeOpenGLRenderer(true);
    const std::optional<std::string> fromContext = ProbeOpenGLRenderer(false);
    ASSERT_TRUE(fromDriver.has_value()) << "the X server's OpenGL does not name its renderer";
    ASSERT_TRUE(fromContext.has_value()) << "no OpenGL context from the X server";
    mApp->mDefault3D = true;
    ASSERT_EQ(mApp->mPlatform->InitDisplay(true), RESULT_OK) << Display()->mErrorString;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(*fromDriver, renderer);
    EXPECT_EQ(*fromContext, renderer);
}

// A display whose window cannot open without OpenGL (a screen of a depth the software path
// does not draw on, say); it counts its starts and their kinds.
class No2DDisplay : public SDLDisplay {
public:
    explicit No2DDisplay(ToloAppBase* app) : SDLDisplay(app) {}
    int Init() override {
        mStarts.push_back(mIs3D ? '3' : '2');
        if (mFails2D && !mIs3D) {
            mErrorString = "no software window";
            return RESULT_DD_CREATE_FAIL;
        }
        return SDLDisplay::Init();
    }
    bool mFails2D = false;
    std::string mStarts;
};

// The first start's choice of path, a case for each thing the probe and the window can say.
// The window the virtual X server gives through OpenGL is Mesa's software rasteriser; the
// probe's answers are made up here, and so is the graphics card's name.
TEST_F(SDLDisplayWindowTest, TheFirstStartChoosesItsPathAndOpensTheWindowOnceWhereTheProbeCanTell) {
    const std::optional<std::string> real = ProbeOpenGLRenderer();
    ASSERT_TRUE(real.has_value() && IsSoftwareRasterizer(real->c_str())) << "the X server's OpenGL is not Mesa's";
    const std::optional<std::string> software = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::optional<std::string> card = "Quillon Graphics QX 7700 (qx77, DRM 3.49)";
    const std::optional<std::string> unknown;
    struct Case {
        const char* name;
        bool preferSoftware;
        bool asks3D;
        std::optional<std::string> probed;
        bool fails2D;
        // The starts made, '3' through OpenGL and '2' without, and the path the display ends on.
        const char* starts;
        bool ends3D;
        bool probeAsked;
    };
    const Case cases[] = {
        {"a software rasteriser named beforehand", true, true, software, false, "2", false, true},
        {"a graphics card named beforehand", true, true, card, false, "3", true, true},
        {"nothing learnt beforehand: the window tells", true, true, unknown, false, "32", false, true},
        {"no software window, the rasteriser named beforehand", true, true, software, true, "23", true, true},
        {"no software window, learnt from the window", true, true, unknown, true, "323", true, true},
        {"the player chose 3D", false, true, software, false, "3", true, false},
        {"2D asked for", true, false, software, false, "2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        No2DDisplay display(mApp.get());
        display.mIs3D = c.asks3D;
        display.mFails2D = c.fails2D;
        bool asked = false;
        const int result = StartSDLDisplay(display, c.preferSoftware, [&] {
            asked = true;
            return c.probed;
        });
        EXPECT_EQ(result, RESULT_OK) << display.mErrorString;
        EXPECT_EQ(display.mStarts, c.starts);
        EXPECT_EQ(display.mIs3D, c.ends3D);
        EXPECT_EQ(asked, c.probeAsked);
        EXPECT_EQ(display.mVideoModesSet, static_cast<int>(display.mStarts.size()) - (c.fails2D ? 1 : 0));
        ASSERT_NE(display.mScreenImage, nullptr);
        EXPECT_EQ(display.mScreenImage->Is3D(), c.ends3D);
    }
}

TEST(SoftwareRasterizer, KnownByTheRendererName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true}, Case{"Software Rasterizer", true},
          Case{"Mesa DRI swrast", true}, Case{"Quillon Graphics QX 7700 (qx77, LLVM 15.0.6, DRM 3.49)", false},
          Case{"Mesa Fenwick(R) Pixel Engine 40 (FPE4 GT2)", false}, Case{"", false}, Case{nullptr, false}}) {
        EXPECT_EQ(IsSoftwareRasterizer(c.renderer), c.software) << (c.renderer != nullptr ? c.renderer : "null");
    }
}

TEST(NativeDisplayTables, ClampTablesAndRefreshRate) {
    struct Case {
        int bits;
        int size;
        int index;
        int value;
    };
    for (const Case& c : {Case{5, 63, 40, 31}, Case{6, 127, 40, 40}, Case{8, 511, 300, 255}}) {
        NativeDisplay display;
        display.mRedBits = display.mGreenBits = display.mBlueBits = c.bits;
        display.PostInit();
        EXPECT_EQ(display.mRedClampTable[c.index], c.value) << c.bits;
        EXPECT_EQ(display.mRedClampTable[c.size - 1], (1 << c.bits) - 1);
        EXPECT_EQ(display.mRedClampTable[0], 0);
    }
    struct Rate {
        unsigned in, out, millis;
    };
    for (const Rate& r : {Rate{0, 60, 16}, Rate{120, 100, 10}, Rate{75, 75, 13}, Rate{60, 60, 16}}) {
        NativeDisplay display;
        display.mRefreshRate = r.in;
        display.PostInit();
        EXPECT_EQ(display.mRefreshRate, r.out);
        EXPECT_EQ(display.mMillisPerFrame, r.millis);
    }
}

TEST(NativeDisplayTables, ResultTexts) {
    EXPECT_EQ(NativeDisplay::ResultToString(0), "RESULT_OK");
    EXPECT_EQ(NativeDisplay::ResultToString(6), "RESULT_INVALID_COLORDEPTH");
    EXPECT_EQ(NativeDisplay::ResultToString(7), "RESULT_UNKNOWN");
    EXPECT_EQ(NativeDisplay::ResultToString(-1), "RESULT_UNKNOWN");
    EXPECT_EQ(NativeDisplay::ResultToString(8), "RESULT_UNKNOWN");
}

} // namespace
