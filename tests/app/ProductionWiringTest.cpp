// The application wired exactly as the program's entry wires it: the desktop platform, its
// window and display, and the one run sequence the entry goes through. A widget added the way
// a game adds one must reach the screen through the real Graphics, and the frame-rate overlay
// switched on with its debug key must draw its text, so no part of the drawing can be left
// connected only in tests.
#include "app/platform/KeyCodes.h"
#include "app/RunApplication.h"
#include "app/ToloAppBase.h"
#include "app/platform/WinEvent.h"
#include "app/DebugOverlay.h"
#include "core/Version.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "ui/widgets/Widget.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Tolo;

namespace {

const Color kBackdropColor(0x00, 0x00, 0x80);
const Color kSwatchColor(0x20, 0xC0, 0x60);
constexpr std::uint32_t kBlackPixel = 0xFF000000;

// The display's opaque fill scales each channel by 255/256 and a 16-bit screen keeps 5 or 6
// bits of it, so a filled colour reads back up to 8 below what was asked for in each channel.
constexpr int kFillTolerance = 8;

bool IsNear(std::uint32_t pixel, const Color& color) {
    const int channels[3][2] = {{static_cast<int>((pixel >> 16) & 0xFF), color.mRed},
                                {static_cast<int>((pixel >> 8) & 0xFF), color.mGreen},
                                {static_cast<int>(pixel & 0xFF), color.mBlue}};
    for (const auto& channel : channels) {
        if (channel[0] > channel[1] || channel[1] - channel[0] > kFillTolerance)
            return false;
    }
    return (pixel >> 24) == 0xFF;
}

// Where the overlay sits: 10 pixels in from the right and bottom edges; its text starts 2
// pixels in from the overlay's left edge, on black.
constexpr int kOverlayMargin = 10;
constexpr int kOverlayTextLeft = 2;

// Enough updates (at 100 a second) for several frames after the key; a ceiling on the run
// should the loop never get there.
constexpr int kCaptureUpdate = 40;
constexpr int kGiveUpUpdate = 1000;

class FilledWidget : public Widget {
public:
    explicit FilledWidget(const Color& color) : mColor(color) {}
    void Draw(Graphics* g) override {
        g->SetColor(mColor);
        g->FillRect(0, 0, mWidth, mHeight);
    }

private:
    Color mColor;
};

// The program's application object with one addition: after some updates it copies the
// screen image and ends the run, as a player closing the window would.
class CapturingApp : public ToloAppBase {
public:
    void UpdateFrames() override {
        ToloAppBase::UpdateFrames();
        ++mUpdates;
        if (mUpdates == 2)
            HandleWinEvent(WINEVENT_KEYDOWN, KEYCODE_F3, 0, 0, nullptr);
        if (mUpdates == kCaptureUpdate || mUpdates == kGiveUpUpdate) {
            Capture();
            Shutdown();
        }
    }

    void Capture() {
        Image* screen = mDisplay != nullptr ? mDisplay->GetScreenImage() : nullptr;
        MemoryImage* memory = dynamic_cast<MemoryImage*>(screen);
        if (memory == nullptr || memory->mWidth != mWidth || memory->mHeight != mHeight)
            return;
        const std::uint32_t* bits = memory->GetBits();
        if (bits != nullptr)
            mScreen.assign(bits, bits + static_cast<size_t>(mWidth) * mHeight);
        if (gFPSImage != nullptr) {
            mOverlayWidth = gFPSImage->mWidth;
            mOverlayHeight = gFPSImage->mHeight;
        }
    }

    int mUpdates = 0;
    std::vector<std::uint32_t> mScreen;
    int mOverlayWidth = 0;
    int mOverlayHeight = 0;
};

class ProductionWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings store goes to a scratch folder, not the user's own.
        mDataHome = ::testing::TempDir() + "wiring_" + std::to_string(getpid());
        setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
        ToloAppBase::SetPlatformFactory(nullptr); // the desktop platform, as the program has
        mApp = std::make_unique<CapturingApp>();
    }
    void TearDown() override { mApp.reset(); }

    // The program's run with a full-screen backdrop and a swatch on it, as a game adds
    // widgets; the screen as it was after some frames with the overlay switched on.
    void RunTheProgram() {
        mApp->mProductName = kProductName;
        mApp->mWindowTitle = kProductName;
        // The debug keys are off until the player's key chord or the command line turns them on.
        mApp->mDebugKeysEnabled = true;
        // The entry leaves the screen at the framework's own size until a game sets its own.
        mScreenWidth = mApp->mWidth;
        mScreenHeight = mApp->mHeight;
        FilledWidget backdrop(kBackdropColor);
        backdrop.Resize(0, 0, mScreenWidth, mScreenHeight);
        FilledWidget swatch(kSwatchColor);
        swatch.Resize(100, 120, 80, 60);
        mApp->mWidgetManager->AddWidget(&backdrop);
        mApp->mWidgetManager->AddWidget(&swatch);

        RunApplication(*mApp);

        mApp->mWidgetManager->RemoveWidget(&swatch);
        mApp->mWidgetManager->RemoveWidget(&backdrop);
    }

    std::uint32_t At(int x, int y) const { return mApp->mScreen[static_cast<size_t>(y) * mScreenWidth + x]; }

    std::string mDataHome;
    std::unique_ptr<CapturingApp> mApp;
    int mScreenWidth = 0;
    int mScreenHeight = 0;
};

#define ASSERT_SCREEN_CAPTURED()                                                                                       \
    ASSERT_GE(mApp->mUpdates, kCaptureUpdate);                                                                         \
    ASSERT_EQ(mApp->mScreen.size(), static_cast<size_t>(mScreenWidth) * mScreenHeight)                                 \
        << "no screen image of the application's size to read"

TEST_F(ProductionWiringTest, AWidgetDrawsThroughTheRealGraphics) {
    RunTheProgram();
    ASSERT_SCREEN_CAPTURED();
    auto at = [&](int x, int y) { return At(x, y); };

    // The swatch covers exactly its rectangle; the backdrop is all around it.
    struct Probe {
        int x;
        int y;
        Color expected;
    };
    const Probe swatchProbes[] = {
        {100, 120, kSwatchColor},   {179, 120, kSwatchColor},  {100, 179, kSwatchColor},   {179, 179, kSwatchColor},
        {140, 150, kSwatchColor},   {99, 120, kBackdropColor}, {180, 150, kBackdropColor}, {140, 119, kBackdropColor},
        {140, 180, kBackdropColor}, {0, 0, kBackdropColor},
    };
    for (const Probe& probe : swatchProbes)
        EXPECT_TRUE(IsNear(at(probe.x, probe.y), probe.expected))
            << std::hex << at(probe.x, probe.y) << std::dec << " at " << probe.x << "," << probe.y;
}

// ctest runs each test in a fresh process, where the application is constructed before the
// platform library starts: its first frames must still be presented with the overlay on them.
TEST_F(ProductionWiringTest, TheFrameRateOverlayDrawsItsText) {
    RunTheProgram();
    ASSERT_SCREEN_CAPTURED();
    auto at = [&](int x, int y) { return At(x, y); };
    CapturingApp& app = *mApp;
    const int screenWidth = mScreenWidth;
    const int screenHeight = mScreenHeight;

    // A black box at the bottom right with light text in it.
    ASSERT_EQ(app.mOverlayWidth, kFPSImageWidth) << "the overlay was never rendered";
    ASSERT_GT(app.mOverlayHeight, 4);
    const int left = screenWidth - kOverlayMargin - app.mOverlayWidth;
    const int top = screenHeight - kOverlayMargin - app.mOverlayHeight;
    const int right = left + app.mOverlayWidth;  // exclusive
    const int bottom = top + app.mOverlayHeight; // exclusive
    for (int y = top; y < bottom; ++y) {
        EXPECT_EQ(at(left, y), kBlackPixel) << "overlay's left edge, row " << y;
        EXPECT_EQ(at(left + kOverlayTextLeft - 1, y), kBlackPixel) << "before the text, row " << y;
        EXPECT_TRUE(IsNear(at(left - 1, y), kBackdropColor)) << "left of the overlay, row " << y;
        EXPECT_TRUE(IsNear(at(right, y), kBackdropColor)) << "right of the overlay, row " << y;
    }
    for (int x = left; x < right; ++x) {
        EXPECT_TRUE(IsNear(at(x, top - 1), kBackdropColor)) << "above the overlay, column " << x;
        EXPECT_TRUE(IsNear(at(x, bottom), kBackdropColor)) << "below the overlay, column " << x;
    }
    int lightPixels = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::uint32_t pixel = at(x, y);
            if (((pixel >> 16) & 0xFF) >= 0x80 && ((pixel >> 8) & 0xFF) >= 0x80 && (pixel & 0xFF) >= 0x80)
                ++lightPixels;
        }
    }
    EXPECT_GT(lightPixels, 0) << "the overlay's text drew nothing";
}

} // namespace
