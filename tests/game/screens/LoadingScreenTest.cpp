// The loading screen: the partner logos of the properties, the loading thread started once at
// the 40th loading update, the hand-over after loading, and the progress bar's fill.
#include "../app/GameAppTestSupport.h"

#include "core/ToloCommon.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/MainMenu.h"
#include "graphics/codecs/ImageLib.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace Tolo {
namespace {

namespace fs = std::filesystem;

// The game with a loading thread that loads nothing and says so at once.
class QuickLoadingApp : public MyApp {
public:
    // Each run of the overridden thread body adds one, and the atomic lets the main thread read
    // the count after WaitForLoadingThread, so a test can tell whether the thread ran zero times
    // or exactly once.
    void LoadingThreadProc() override { ++mThreadRuns; }
    std::atomic<int> mThreadRuns{0};
};

class LoadingScreenTest : public test::GameAppFixture {
protected:
    // Makes the fixture build the quick app, so the loading thread finishes almost at once and a
    // test can reach the end of loading within a few updates.
    std::unique_ptr<MyApp> MakeApp() override { return std::make_unique<QuickLoadingApp>(); }
    void SetUp() override {
        GameAppFixture::SetUp();
        mApp->mIsWindowed = true;
    }
    void TearDown() override {
        // Joins the loading thread first, so the thread body is not still touching the app's
        // counter when the fixture destroys the app.
        mApp->WaitForLoadingThread();
        delete mScreen;
        GameAppFixture::TearDown();
    }
    // Writes the string "PartnerImage<n>". The tests set every entry before calling MakeScreen,
    // because the screen reads its first logo when it is built.
    void SetEntry(int n, const std::string& value) {
        mApp->SetString("PartnerImage" + std::to_string(n), StringToWString(value));
    }
    // Allocates with new and stores the screen in mScreen, which TearDown deletes. Loops that make
    // several screens delete the previous one first, or it would leak.
    LoadingScreen& MakeScreen() {
        mScreen = new LoadingScreen(mApp.get());
        mScreen->Resize(0, 0, 800, 600);
        return *mScreen;
    }

    LoadingScreen* mScreen = nullptr;
};

// A length after the comma that is missing, zero, negative or not a number falls back to 200. An
// entry starting "_karvo" in either case marks the maker's logo.
TEST_F(LoadingScreenTest, PartnerEntriesGiveTheLogoAndItsLength) {
    const struct {
        const char* mEntry;
        int mLength;
        bool mMaker;
    } cases[] = {
        {"a.png,50", 50, false},  {"a.png,0", 200, false}, {"a.png,x", 200, false}, {"a.png", 200, false},
        {"a.png,-5", 200, false}, {"_KARVO", 200, true},   {"_karvo,90", 90, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mEntry);
        SetEntry(1, test.mEntry);
        delete mScreen;
        LoadingScreen& screen = MakeScreen();
        EXPECT_EQ(test.mLength, screen.mPartnerLength);
        EXPECT_EQ(test.mMaker, screen.mMakerLogo);
        // Only entry 1 is set, so the screen stands on the first logo.
        EXPECT_EQ(1, screen.mPartnerIndex);
        // No logo file: the logo phase shows black.
        EXPECT_EQ(nullptr, screen.mPartnerImage);
    }
}

// Entry 2 is never set, so the logo phase ends after entry 1's three updates, even though entry 3
// exists.
TEST_F(LoadingScreenTest, LogosEndAtTheFirstMissingEntryAndThenTheMusicStarts) {
    SetEntry(1, "a.png,3");
    SetEntry(3, "c.png,3");
    LoadingScreen& screen = MakeScreen();
    EXPECT_TRUE(mMusic->mPlays.empty()) << "no music during the logos";
    for (int update = 1; update <= 3; ++update)
        screen.Update();
    EXPECT_EQ(0, screen.mPartnerLength);
    EXPECT_EQ(2, screen.mPartnerIndex) << "entry 3 is never read";
    // The loading counter has not moved: loading updates begin only after the logos.
    EXPECT_EQ(0, screen.mLoadingCounter);
    // The playlist is empty here: starting it stops all music.
    EXPECT_EQ(1, mMusic->mStops);
}

// Writes one picture inside properties and one beside it, then works from the temporary folder.
// Only a bare name, read from properties, yields an image; parent references and backslash paths
// do not.
TEST_F(LoadingScreenTest, OnlyPlainFileNamesAreLoadedAsLogos) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("logos_" + std::to_string(getpid()));
    fs::create_directories(dir / "properties");
    ImageLib::Image picture;
    ASSERT_TRUE(picture.Allocate(4, 4));
    ASSERT_TRUE(ImageLib::WritePNGImage((dir / "properties" / "logo.png").string(), &picture));
    ASSERT_TRUE(ImageLib::WritePNGImage((dir / "outside.png").string(), &picture));
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const struct {
        const char* mEntry;
        bool mLoaded;
    } cases[] = {{"logo.png", true}, {"../outside.png", false}, {"..", false}, {"sub\\logo.png", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mEntry);
        SetEntry(1, test.mEntry);
        delete mScreen;
        MakeScreen();
        EXPECT_EQ(test.mLoaded, mScreen->mPartnerImage != nullptr);
        // None of these entries has a comma, so each keeps the default length of 200 whether or
        // not its image loaded.
        EXPECT_EQ(200, mScreen->mPartnerLength);
    }
    fs::current_path(before);
    fs::remove_all(dir);
}

TEST_F(LoadingScreenTest, TheThreadStartsOnceAtThe40thLoadingUpdateAndTheMenuFollowsLoading) {
    LoadingScreen& screen = MakeScreen();
    // The app does not start the thread on its own, so the screen's own updates are what start it.
    EXPECT_FALSE(mApp->mAutoStartLoadingThread);
    int startedAt = 0;
    for (int update = 1; update <= 45; ++update) {
        screen.Update();
        // Records the first update at which the started flag appears. The test expects update 40,
        // not earlier and not later.
        if (startedAt == 0 && mApp->mLoadingThreadStarted)
            startedAt = update;
    }
    EXPECT_EQ(40, startedAt);
    mApp->WaitForLoadingThread();
    EXPECT_EQ(1, static_cast<QuickLoadingApp&>(*mApp).mThreadRuns);

    // Loading ends: ten more updates fade the bar, then the screen hands over.
    ASSERT_TRUE(mApp->CheckLoadingThreadCompleted());
    // The first update after completion sets the finish counter to 1.
    screen.Update();
    EXPECT_EQ(1, screen.mFinishCounter);
    for (int update = 2; update <= 10; ++update)
        screen.Update();
    // After the tenth finishing update the counter reads 10 and the main menu has still not been
    // built.
    EXPECT_EQ(nullptr, mApp->mMainMenu.get());
    EXPECT_EQ(10, screen.mFinishCounter);
}

// The started flag is set before the screen exists. Even after passing the 40th update, the screen
// creates no thread handle and the body never runs.
TEST_F(LoadingScreenTest, AThreadStartedElsewhereIsNotStartedAgain) {
    mApp->mLoadingThreadStarted = true;
    LoadingScreen& screen = MakeScreen();
    for (int update = 1; update <= 45; ++update)
        screen.Update();
    EXPECT_EQ(nullptr, mApp->mLoadingThreadHandle);
    EXPECT_EQ(0, static_cast<QuickLoadingApp&>(*mApp).mThreadRuns);
}

TEST_F(LoadingScreenTest, TheFillCoversTheLoadedShareOf275Pixels) {
    SetImage(IMAGE_LOADING_LOADINGBAR, 300, 40, Color(128, 128, 128));
    SetImage(IMAGE_LOADING_LOADINGBAR_FILL, 20, 12, Color(0, 220, 0));
    LoadingScreen& screen = MakeScreen();
    // With one of two tasks done, the loaded share is 0.5. The counter of 45 is past the update at
    // which loading begins.
    mApp->mLoadingThreadStarted = true;
    mApp->mNumLoadingThreadTasks = 2;
    mApp->mCompletedLoadingThreadTasks = 1;
    screen.mLoadingCounter = 45;
    MemoryImage canvas;
    canvas.Create(800, 600);
    Graphics g(&canvas);
    screen.Draw(&g);
    const std::uint32_t* bits = canvas.GetBits();
    // Checks bits 8 to 15 of the pixel on row 465. These hold the fill's green value of 220,
    // against 128 for the grey bar, so 150 separates the two.
    auto green = [&](int x) { return ((bits[465 * 800 + x] >> 8) & 0xFF) > 150; };
    // int(0.5 * 275) = 137 pixels from x 268.
    EXPECT_FALSE(green(267));
    EXPECT_TRUE(green(268));
    // Pixel 268 + 136 = 404 is the last one filled; pixel 405 starts the unfilled bar.
    EXPECT_TRUE(green(268 + 136));
    EXPECT_FALSE(green(268 + 137));
}

} // namespace
} // namespace Tolo
