// The game wired as the program's entry wires it: the desktop platform with its window and
// display, the generated resources, and the entry's own run function. The main menu must
// reach the screen as the person who stored the golden picture saw it, and Quit must end the
// run with status 0 and the player's files written. The map, drawn the same way, must reach the
// screen through the display's format too.
#include "../GoldenPicture.h"
#include "TestDataDir.h"

#include "app/platform/WinEvent.h"
#include "core/MTRand.h"
#include "game/app/MyApp.h"
#include "game/app/RunGame.h"
#include "game/screens/MainMenu.h"
#include "game/screens/MapScreen.h"
#include "game/app/FrittoProfile.h"
#include "graphics/MemoryImage.h"
#include "graphics/NativeDisplay.h"
#include "graphics/codecs/ImageLib.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tolo {
namespace {

namespace fs = std::filesystem;

// Updates the menu stands still after its title animation before the picture is taken.
constexpr int kUpdatesAfterIntro = 20;
// A ceiling on the run should the menu never come.
constexpr int kGiveUpUpdate = 20000;
constexpr int kQuitX = 405;
constexpr int kQuitY = 515;

// The sanitizer builds (clang) draw a band of half-transparent pixels a few levels apart from
// the gcc build the pictures were made with; they check memory and threads here, and the
// normal build checks the pixels.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TOLO_WIRING_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLO_WIRING_UNDER_SANITIZER 1
#endif
#if defined(TOLO_WIRING_UNDER_SANITIZER)
constexpr bool kComparesPixels = false;
#else
constexpr bool kComparesPixels = true;
#endif

// The depth the window tests run at (24 unless the 16-bit run says otherwise).
std::string ScreenBits() {
    const char* depth = std::getenv("TOLO_EXPECT_BITS_PER_PIXEL");
    return depth != nullptr && std::string(depth) == "16" ? "16" : "24";
}

// The game with one addition: once the main menu has settled it copies the screen, then
// clicks Quit and the dialog's OK as a player would.
class CapturingGame : public MyApp {
public:
    // The software drawing path, whose pixels are the same on every machine; OpenGL (a
    // software rasteriser under the test's X server) may round its blends differently.
    CapturingGame() { mDefault3D = false; }

    void UpdateFrames() override {
        MyApp::UpdateFrames();
        if (mShutdown)
            return;
        ++mUpdates;
        MainMenu* menu = mMainMenu;
        // The signs flicker at random times, and how many numbers the random generator has
        // served before the menu shows depends on the loading thread's speed: the signs are
        // held lit, so the picture does not depend on the machine.
        if (menu != nullptr && !mLightsHeld) {
            for (Flicker& light : menu->mLights)
                light.mWait = kGiveUpUpdate;
            mLightsHeld = true;
        }
        // The loading thread may still be converting pictures after the menu shows; the
        // picture is taken once it has finished.
        if (menu != nullptr && menu->mIntroFrame == 0 && mTransitionScreen == nullptr && mSettledAt < 0 &&
            mLoadingThreadCompleted.load())
            mSettledAt = mUpdates;
        if (mSettledAt >= 0 && mUpdates == mSettledAt + kUpdatesAfterIntro) {
            Capture();
            Click(kQuitX, kQuitY);
        }
        Dialog* quit = GetDialog(4);
        if (quit != nullptr && quit->mYesButton != nullptr && !mOkClicked && ++mDialogUpdates > 60) {
            mOkClicked = true;
            Widget* ok = quit->mYesButton;
            Click(ok->mX + ok->mWidth / 2, ok->mY + ok->mHeight / 2);
        }
        if (mUpdates >= kGiveUpUpdate)
            Shutdown();
    }

    void Click(int x, int y) {
        HandleWinEvent(WINEVENT_MOUSEMOVE, 0, x, y, nullptr);
        HandleWinEvent(WINEVENT_LBUTTONDOWN, 0, x, y, nullptr);
        HandleWinEvent(WINEVENT_LBUTTONUP, 0, x, y, nullptr);
    }

    void Capture() {
        DrawDirtyStuff();
        auto* screen = dynamic_cast<MemoryImage*>(mDisplay != nullptr ? mDisplay->GetScreenImage() : nullptr);
        if (screen == nullptr || screen->mWidth != mWidth || screen->mHeight != mHeight || screen->GetBits() == nullptr)
            return;
        const std::uint32_t* bits = screen->GetBits();
        mScreen.assign(bits, bits + static_cast<size_t>(mWidth) * mHeight);
    }

    int mUpdates = 0;
    int mSettledAt = -1;
    bool mLightsHeld = false;
    int mDialogUpdates = 0;
    bool mOkClicked = false;
    std::vector<std::uint32_t> mScreen;
};

// Empty when the pictures match within tolerance, else where they first differ.
std::string FirstDifference(const ImageLib::Image& expected, const std::vector<std::uint32_t>& actual, int width,
                            int height) {
    if (expected.mWidth != width || expected.mHeight != height)
        return "size differs";
    int count = 0;
    std::string first;
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t a = actual[i];
        const std::uint32_t e = expected.mBits[i];
        // A channel may be a few levels off: the game runs in real time with its loading
        // thread, and a handful of pixels at the panel's edges came out up to 6 levels apart
        // between runs of the same build.
        bool close = true;
        for (int shift = 0; shift < 24; shift += 8)
            close = close && std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF)) <= 8;
        if (close)
            continue;
        if (count++ == 0) {
            char words[40];
            std::snprintf(words, sizeof words, " (%06X, expected %06X)", a & 0xFFFFFFu, e & 0xFFFFFFu);
            first = "pixel " + std::to_string(i % width) + "," + std::to_string(i / width) + words;
        }
    }
    return count == 0 ? std::string() : first + " (" + std::to_string(count) + " pixels differ)";
}

class GameWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDataHome = fs::path(::testing::TempDir()) / ("gamewiring_" + std::to_string(getpid()));
        fs::remove_all(mDataHome);
        setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
        ToloAppBase::SetPlatformFactory(nullptr); // the desktop platform, as the program has
    }
    void TearDown() override { fs::remove_all(mDataHome); }

    fs::path mDataHome;
};

TEST_F(GameWiringTest, TheMainMenuReachesTheScreenAndQuitEndsTheRunWithThePlayerSaved) {
    int status = -1;
    std::vector<std::uint32_t> screen;
    int width = 0;
    int height = 0;
    {
        CapturingGame game;
        // The program finds its resources beside itself; this test's are the build's.
        game.mStartDir = fs::absolute(TOLO_CONTENT_DIR).string();
        status = RunGame(game);
        ASSERT_LT(game.mUpdates, kGiveUpUpdate) << "the main menu never settled or Quit never ended the run";
        screen = game.mScreen;
        width = game.mWidth;
        height = game.mHeight;
        EXPECT_TRUE(game.mOkClicked);
    }
    EXPECT_EQ(0, status);
    const fs::path appData = mDataHome / "Karvo Games" / "FrittoRuza2";
    EXPECT_TRUE(fs::exists(appData / "users" / "users.dat")) << appData;
    EXPECT_TRUE(fs::exists(appData / "users" / "user1.dat"));
    EXPECT_TRUE(fs::exists(appData / "registry.bin"));

    ASSERT_EQ(screen.size(), static_cast<size_t>(800 * 600)) << "no screen image of the game's size to read";
    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/game/mainmenu-" + ScreenBits() + "bit.png";
    if (test::UpdatingGoldens()) {
        ImageLib::Image shot;
        ASSERT_TRUE(shot.Allocate(width, height));
        for (size_t i = 0; i < screen.size(); ++i)
            shot.mBits[i] = screen[i] | 0xFF000000u;
        ASSERT_TRUE(ImageLib::WritePNGImage(golden, &shot));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(nullptr, expected) << golden;
    if (!kComparesPixels)
        GTEST_SKIP() << "the pixels are compared in the gcc build that made the pictures";
    test::ExpectSameAsGolden(FirstDifference(*expected, screen, width, height), golden);
}

// The game with another addition: once the main menu has settled its player is on level 4
// and the map opens; a second later the screen is copied and the run ends. The map's signs
// are kept steady so that the picture does not depend on when they flicker.
class CapturingMapGame : public CapturingGame {
public:
    void UpdateFrames() override {
        MyApp::UpdateFrames();
        if (mShutdown)
            return;
        ++mUpdates;
        MainMenu* menu = mMainMenu;
        if (menu != nullptr && menu->mIntroFrame == 0 && mTransitionScreen == nullptr && mSettledAt < 0 &&
            GetCurProfile() != nullptr && mLoadingThreadCompleted.load()) {
            mSettledAt = mUpdates;
            // The map's dust and clouds draw on the random generator from here on.
            SRand(kMapSeed);
            FrittoProfile* profile = GetCurProfile();
            profile->mCurStory = 0;
            profile->SetCurMaxLevel(kMapLevel);
            profile->mPlayLevel = -1;
            mMapAppearIndex = -1;
            DoShowMapScreen();
            for (Flicker& light : mMapScreen->mLights)
                light.mWait = kGiveUpUpdate;
        }
        if (mSettledAt >= 0 && mUpdates == mSettledAt + kUpdatesOnMap) {
            Capture();
            Shutdown();
        }
        if (mUpdates >= kGiveUpUpdate)
            Shutdown();
    }

    static constexpr int kMapLevel = 3;
    static constexpr unsigned long kMapSeed = 4357;
    static constexpr int kUpdatesOnMap = 100;
};

TEST_F(GameWiringTest, TheMapReachesTheScreenThroughTheDisplaysFormat) {
    std::vector<std::uint32_t> screen;
    int width = 0;
    int height = 0;
    {
        CapturingMapGame game;
        game.mStartDir = fs::absolute(TOLO_CONTENT_DIR).string();
        RunGame(game);
        ASSERT_LT(game.mUpdates, kGiveUpUpdate) << "the main menu never settled";
        screen = game.mScreen;
        width = game.mWidth;
        height = game.mHeight;
    }
    ASSERT_EQ(screen.size(), static_cast<size_t>(800 * 600)) << "no screen image of the game's size to read";
    const std::string golden = std::string(TOLO_TEST_DATA_DIR) + "/game/map-" + ScreenBits() + "bit.png";
    if (test::UpdatingGoldens()) {
        ImageLib::Image shot;
        ASSERT_TRUE(shot.Allocate(width, height));
        for (size_t i = 0; i < screen.size(); ++i)
            shot.mBits[i] = screen[i] | 0xFF000000u;
        ASSERT_TRUE(ImageLib::WritePNGImage(golden, &shot));
        return;
    }
    std::unique_ptr<ImageLib::Image> expected(ImageLib::GetPNGImage(golden));
    ASSERT_NE(nullptr, expected) << golden;
    if (!kComparesPixels)
        GTEST_SKIP() << "the pixels are compared in the gcc build that made the pictures";
    test::ExpectSameAsGolden(FirstDifference(*expected, screen, width, height), golden);
}

} // namespace
} // namespace Tolo
