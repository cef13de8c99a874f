// The bun transition: its sound, the switch at update 31 and the end at 50, the dialogs it
// closes, a newer request replacing it, the award banner holding it still, and the buns'
// places.
#include "../app/GameAppTestSupport.h"

#include "game/screens/TransitionScreen_Buns.h"
#include "resources/ResourceCatalogue.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

namespace Tolo {
namespace {

using test::GameAppFixture;

constexpr int kTransitionSound = 94;
const Color kTopColor(200, 0, 0);
const Color kBottomColor(0, 0, 200);

class TransitionTest : public GameAppFixture {
protected:
    void SetUp() override {
        GameAppFixture::SetUp();
        SOUND_TRANSITION_START = kTransitionSound;
    }
    void TearDown() override {
        SOUND_TRANSITION_START = 0;
        GameAppFixture::TearDown();
    }
    // One update of whatever transition runs now.
    void Step() {
        ASSERT_NE(nullptr, mApp->mTransitionScreen);
        mApp->mTransitionScreen->Update();
    }
    int Frame() const { return mApp->mTransitionScreen->mUpdateCount; }
};

TEST_F(TransitionTest, TheSwitchRunsOnceAtUpdate31AndTheTransitionEndsAt50) {
    mApp->DoTransition(&MyApp::StopAllMusic, true);
    ASSERT_NE(nullptr, mApp->mTransitionScreen);
    EXPECT_EQ(TransitionScreen::kZOrder, mApp->mTransitionScreen->mZOrder);
    EXPECT_TRUE(mApp->mTransitionScreen->mTranslucent);
    std::vector<int> switchedAt;
    for (int update = 1; update <= 49; ++update) {
        const int stops = mMusic->mStops;
        Step();
        if (mMusic->mStops != stops)
            switchedAt.push_back(update);
        if (update == 1) {
            EXPECT_EQ(std::vector<int>{kTransitionSound}, Played());
        }
    }
    EXPECT_EQ(std::vector<int>{31}, switchedAt);
    EXPECT_EQ(std::vector<int>{kTransitionSound}, Played()) << "the sound plays once";
    Step();
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);
}

TEST_F(TransitionTest, TheEndOfLevelTransitionIsSilent) {
    mApp->DoTransition(&MyApp::StopAllMusic, false);
    for (int update = 1; update <= 5; ++update)
        Step();
    EXPECT_TRUE(Played().empty());
}

TEST_F(TransitionTest, ScreensAreFrozenWhileATransitionRuns) {
    Widget screen;
    mApp->mFameScreen.mWidget = &screen;
    mApp->DoTransition(nullptr, false);
    EXPECT_EQ(17, screen.mFlagsMod.mRemoveFlags);
    for (int update = 1; update <= 50; ++update)
        Step();
    EXPECT_EQ(0, screen.mFlagsMod.mRemoveFlags);
    mApp->mFameScreen.mWidget = nullptr;
}

TEST_F(TransitionTest, QueuedDialogsCloseAtTheSwitchAndLateOnesAtOnce) {
    mApp->DoDialog(7, false, "Seven", "", "", Dialog::BUTTONS_NONE);
    mApp->DoDialog(8, false, "Eight", "", "", Dialog::BUTTONS_NONE);
    // Without a switch function the dialogs still close at the switch frame.
    mApp->DoTransition(nullptr, true);
    mApp->KillDialogInTransition(7);
    while (Frame() < 30)
        Step();
    EXPECT_NE(nullptr, mApp->GetDialog(7));
    Step();
    EXPECT_EQ(nullptr, mApp->GetDialog(7));
    while (Frame() < 35)
        Step();
    mApp->KillDialogInTransition(8);
    EXPECT_EQ(nullptr, mApp->GetDialog(8));
}

TEST_F(TransitionTest, ANewerRequestDropsTheRunningOneUncalled) {
    mApp->DoDialog(7, false, "Seven", "", "", Dialog::BUTTONS_NONE);
    mApp->DoTransition(&MyApp::StopAllMusic, true);
    mApp->KillDialogInTransition(7);
    while (Frame() < 20)
        Step();
    TransitionScreen* first = mApp->mTransitionScreen;
    mApp->DoTransition(&MyApp::PauseMusic, true);
    EXPECT_NE(first, mApp->mTransitionScreen);
    // The dropped transition's dialogs close as it is removed.
    EXPECT_EQ(nullptr, mApp->GetDialog(7));
    for (int update = 1; update <= 50; ++update)
        Step();
    EXPECT_EQ(0, mMusic->mStops);
    EXPECT_EQ(1, mMusic->mPauses);
}

TEST_F(TransitionTest, ABannerHoldsTheWipeStill) {
    const struct {
        int mType;
        int mHeldUpdates;
    } cases[] = {{1, 99}, {2, 99}, {3, 149}, {4, 99}, {0, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mType);
        mApp->DoTransition(nullptr, false);
        mApp->mTransitionScreen->SetBannerType(test.mType);
        int held = 0;
        while (Frame() == 0) {
            Step();
            ++held;
        }
        // The update that moves the frame on is not a held one.
        EXPECT_EQ(test.mHeldUpdates, held - 1);
        while (Frame() < 31)
            Step();
        EXPECT_EQ(0, mApp->mTransitionScreen->mBannerCounter) << "the banner goes at the switch";
        mApp->KillTransitionScreen();
    }
}

TEST_F(TransitionTest, TheBunsCloseStayClosedOverTheSwitchAndOpen) {
    constexpr int kBunHeight = 300;
    SetImage(IMAGE_SW_GIANTBUN_TOP, 800, kBunHeight, kTopColor);
    SetImage(IMAGE_SW_GIANTBUN_BOTTOM, 800, kBunHeight, kBottomColor);
    mApp->DoTransition(nullptr, false);
    // The lowest row of the top bun and the highest of the bottom one, by frame. Both move
    // by LinearCombine over 19 frames, truncating toward zero: at frame 10 the top half is at
    // (10 * 300 - 19 * 300) / 19 = -142, the bottom at (10 * -300 + 19 * 600) / 19 = 442.
    const struct {
        int mFrame;
        int mTopY;
        int mBottomY;
    } cases[] = {{0, -300, 600}, {10, -142, 442}, {19, 0, 300}, {31, 0, 300}, {40, -142, 442}, {49, -284, 584}};
    MemoryImage screen;
    screen.Create(800, 600);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mFrame);
        while (Frame() < test.mFrame)
            Step();
        Graphics clear(&screen);
        clear.SetColor(Color(0, 0, 0));
        clear.FillRect(0, 0, 800, 600);
        Graphics g(&screen);
        mApp->mTransitionScreen->Draw(&g);
        const std::uint32_t* bits = screen.GetBits();
        // What covers the middle column at a row: 'T' top bun, 'B' bottom bun, '-' nothing.
        auto at = [&](int y) {
            const std::uint32_t pixel = bits[static_cast<size_t>(y) * 800 + 400];
            if (((pixel >> 16) & 0xFF) > 128)
                return 'T';
            return (pixel & 0xFF) > 128 ? 'B' : '-';
        };
        const int lastTopRow = test.mTopY + kBunHeight - 1;
        if (lastTopRow >= 0) {
            EXPECT_EQ('T', at(lastTopRow));
        }
        if (lastTopRow + 1 < test.mBottomY) {
            EXPECT_EQ('-', at(lastTopRow + 1));
        }
        if (test.mBottomY < 600) {
            EXPECT_EQ('B', at(test.mBottomY));
        }
        if (test.mBottomY - 1 > lastTopRow) {
            EXPECT_EQ('-', at(test.mBottomY - 1));
        }
    }
}

} // namespace
} // namespace Tolo
