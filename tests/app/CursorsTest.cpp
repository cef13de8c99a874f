// The application's cursor choice: which system cursor or game image reaches the platform
// for each cursor number, pointer position, custom-cursor setting and demo state, and when
// a frame must be presented for an image cursor.
#include "SettingsTestSupport.h"
#include "graphics/MemoryImage.h"
#include "ui/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tolo {
namespace {

using Calls = std::vector<std::string>;

// The scripted platform, also logging cursor images and able to accept them.
class CursorPlatform : public ScriptedPlatform {
public:
    explicit CursorPlatform(ToloAppBase* app) : ScriptedPlatform(app) {}
    // Logs whether an image or null arrived and answers with mAcceptsImages; in the table below,
    // only the cases that set it to true expect mCursorPresentRequest to be set, whether the image
    // sent was real or null.
    bool SetCursorImage(Image* image) override {
        mCalls.push_back(image != nullptr ? "SetCursorImage image" : "SetCursorImage null");
        return mAcceptsImages;
    }
    // False by default, so every case refuses images unless it opts in.
    bool mAcceptsImages = false;
};

// Platform() casts mApp->mPlatform back to CursorPlatform, which holds only because this factory
// built it.
Platform* MakeCursorPlatform(ToloAppBase* app) { return new CursorPlatform(app); }

class CursorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory must be in place before FreshApp, because Platform() reads the new app's
        // mPlatform right after construction.
        ToloAppBase::SetPlatformFactory(&MakeCursorPlatform);
        FreshApp();
        // Any non-null image will do: the tests compare the pointer, and the platform only logs
        // whether it was null.
        mImage.Create(4, 4);
    }
    void TearDown() override {
        // The app is destroyed while the factory is still set; clearing the factory afterwards
        // keeps later apps from getting a CursorPlatform.
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    // One application at a time: the old one goes before the next is made.
    void FreshApp() {
        mApp.reset();
        mApp = std::make_unique<ToloAppBase>();
        // Starts with the pointer inside; with mMouseIn false the platform gets cursor -1 whatever
        // the number, as the "pointer outside" case shows.
        mApp->mMouseIn = true;
    }
    CursorPlatform& Platform() { return *static_cast<CursorPlatform*>(mApp->mPlatform); }
    void MakeDisplay() {
        // Display setup may send cursor calls of its own; clearing the log leaves only what the
        // test itself causes.
        Platform().InitDisplay(false);
        Platform().mCalls.clear();
    }
    // The cursor calls the platform got since the last look.
    Calls TakeCursorCalls() {
        Calls calls;
        // rfind with position 0 is a prefix test, so SetCursorImage and SetCursorPos calls are
        // kept too; afterwards the whole log is cleared, non-cursor calls included.
        for (const std::string& call : Platform().mCalls)
            if (call.rfind("SetCursor", 0) == 0)
                calls.push_back(call);
        Platform().mCalls.clear();
        return calls;
    }

    std::unique_ptr<ToloAppBase> mApp;
    MemoryImage mImage;
};

// Before MakeDisplay the app keeps the cursor (GetCursor reports 3) but sends nothing to the
// platform.
TEST_F(CursorsTest, NothingReachesThePlatformUntilADisplayExists) {
    mApp->SetCursor(3);
    mApp->SetCursorImage(3, &mImage);
    mApp->EnableCustomCursors(true);
    EXPECT_EQ(mApp->GetCursor(), 3);
    EXPECT_EQ(TakeCursorCalls(), Calls());
}

TEST_F(CursorsTest, EachSituationPicksTheSystemCursorOrTheImage) {
    struct Case {
        const char* name;
        int cursor;
        bool image;      // the game set an image for the cursor
        bool custom;     // custom cursors enabled
        bool demo;       // a demo plays
        bool mouseIn;    // the pointer is inside the window
        bool crashed;    // the crash handler ran
        bool platformIn; // the platform's own view of the pointer (demo only)
        bool accepts;    // the platform can show images as cursors
        Calls expected;
        bool present;
    };
    // A shown image goes out as SetCursorImage first, then SetCursor 11 outside demos, or 4 or 0
    // in a demo depending on the platform's pointer. A system cursor goes out as its number, then
    // a null image. Cursor 12 shows its image even with custom cursors off.
    const Case cases[] = {
        {"system cursor",
         1,
         false,
         false,
         false,
         true,
         false,
         true,
         false,
         {"SetCursor 1", "SetCursorImage null"},
         false},
        {"pointer outside",
         1,
         false,
         false,
         false,
         false,
         false,
         true,
         false,
         {"SetCursor -1", "SetCursorImage null"},
         false},
        {"after a crash",
         1,
         true,
         true,
         false,
         true,
         true,
         true,
         false,
         {"SetCursor -1", "SetCursorImage null"},
         false},
        {"image but custom off",
         1,
         true,
         false,
         false,
         true,
         false,
         true,
         false,
         {"SetCursor 1", "SetCursorImage null"},
         false},
        {"image with custom on",
         1,
         true,
         true,
         false,
         true,
         false,
         true,
         false,
         {"SetCursorImage image", "SetCursor 11"},
         false},
        {"image-only cursor, custom off",
         12,
         true,
         false,
         false,
         true,
         false,
         true,
         false,
         {"SetCursorImage image", "SetCursor 11"},
         false},
        {"image-only cursor without image",
         12,
         false,
         false,
         false,
         true,
         false,
         true,
         false,
         {"SetCursor 12", "SetCursorImage null"},
         false},
        {"demo, platform pointer in",
         1,
         true,
         false,
         true,
         true,
         false,
         true,
         false,
         {"SetCursorImage image", "SetCursor 4"},
         false},
        {"demo, platform pointer out",
         1,
         true,
         false,
         true,
         true,
         false,
         false,
         false,
         {"SetCursorImage image", "SetCursor 0"},
         false},
        {"image accepted",
         1,
         true,
         true,
         false,
         true,
         false,
         true,
         true,
         {"SetCursorImage image", "SetCursor 11"},
         true},
        {"image cleared and accepted",
         1,
         false,
         false,
         false,
         true,
         false,
         true,
         true,
         {"SetCursor 1", "SetCursorImage null"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app and display for each case, so no cursor or flag from an earlier case leaks
        // in.
        FreshApp();
        MakeDisplay();
        // The table is indexed by cursor number; 12 is its last slot, as the range test below
        // fixes.
        mApp->mCursorImages[c.cursor] = c.image ? &mImage : nullptr;
        mApp->mCustomCursorsEnabled = c.custom;
        mApp->mPlayingDemoBuffer = c.demo;
        mApp->mMouseIn = c.mouseIn;
        mApp->mCrashed = c.crashed;
        Platform().mMouseIn = c.platformIn;
        Platform().mAcceptsImages = c.accepts;
        mApp->SetCursor(c.cursor);
        EXPECT_EQ(TakeCursorCalls(), c.expected);
        EXPECT_EQ(mApp->mCursorPresentRequest, c.present);
        // Demo playback is switched off before FreshApp destroys this app for the next case.
        mApp->mPlayingDemoBuffer = false;
    }
}

TEST_F(CursorsTest, CursorImagesOutsideTheTableChangeNothing) {
    MakeDisplay();
    // 13 and -1 fall outside the table: no platform call, and every slot stays null.
    mApp->SetCursorImage(13, &mImage);
    mApp->SetCursorImage(-1, &mImage);
    EXPECT_EQ(TakeCursorCalls(), Calls());
    for (Image* image : mApp->mCursorImages)
        EXPECT_EQ(image, nullptr);

    mApp->SetCursorImage(12, &mImage);
    EXPECT_EQ(mApp->mCursorImages[12], &mImage);
    // Setting an image reapplies the current cursor, still 0 with custom cursors off, so the
    // system cursor goes out with a null image.
    EXPECT_EQ(TakeCursorCalls(), (Calls{"SetCursor 0", "SetCursorImage null"})) << "applied at once";
}

TEST_F(CursorsTest, ChangesApplyAtOnceAndARepeatedConditionalOneIsSkipped) {
    MakeDisplay();
    mApp->SetCursorImage(2, &mImage);
    mApp->SetCursor(2);
    // The image for cursor 2 reapplies the shown cursor 0; SetCursor(2) then sends system cursor
    // 2, since custom cursors are off.
    EXPECT_EQ(TakeCursorCalls(), (Calls{"SetCursor 0", "SetCursorImage null", "SetCursor 2", "SetCursorImage null"}));

    mApp->EnableCustomCursors(true);
    // Enabling custom cursors reapplies cursor 2, which now shows its image.
    EXPECT_EQ(TakeCursorCalls(), (Calls{"SetCursorImage image", "SetCursor 11"}));

    mApp->SetCursorConditional(2);
    // The conditional form sends nothing when the number equals the current cursor, and otherwise
    // acts like SetCursor.
    EXPECT_EQ(TakeCursorCalls(), Calls());
    mApp->SetCursorConditional(3);
    EXPECT_EQ(mApp->GetCursor(), 3);
    EXPECT_EQ(TakeCursorCalls(), (Calls{"SetCursor 3", "SetCursorImage null"}));
}

TEST_F(CursorsTest, PlacingThePointerMapsBackToTheWindowAndWaitsForFocus) {
    // Widgets see a 800 x 600 space drawn into a 400 x 300 window area.
    mApp->mWidgetManager->Resize(TRect<int>(0, 0, 400, 300), TRect<int>(0, 0, 800, 600));
    mApp->mHasFocus = false;
    mApp->SetCursorPos(100, 50, true);
    // Without focus, the call with true does not reach the platform at once.
    EXPECT_FALSE(Platform().WasCalled("SetCursorPos"));
    mApp->SetCursorPos(100, 50, false);
    mApp->mHasFocus = true;
    mApp->SetCursorPos(7, 9, true);
    // (100 - 0) x 800 / 400 = 200 and 50 x 600 / 300 = 100; 7 x 2 = 14 and 9 x 2 = 18.
    EXPECT_EQ(TakeCursorCalls(), (Calls{"SetCursorPos 200 100", "SetCursorPos 14 18"}));
}

} // namespace
} // namespace Tolo
