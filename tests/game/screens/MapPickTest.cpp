// Picking on the map: which pip a click reaches, where the dialog goes for each stage, what
// the buttons lead to, the appear animation of a newly reached building, the dust, and the
// developer key that jumps to a typed level.
#include "MapTestSupport.h"

#include "game/items/InterfaceHelpers.h"
#include "ui/controls/EditWidget.h"
#include "ui/dialogs/SimpleDialog.h"
#include "ui/dialogs/SimpleInputDialog.h"
#include "ui/dialogs/controls/SimpleLabelButton.h"

#include <algorithm>
#include <fstream>
#include <functional>

using namespace Tolo;

namespace {

class MapPickTest : public test::MapFixture {
protected:
    // Two reached pips only, at the given centres.
    void TwoPips(int x0, int y0, int x1, int y1) {
        for (MapScreen::MapPoint& point : mScreen->mMapPoints)
            point.mActive = false;
        mScreen->mMapPoints[0] = {x0, y0, mScreen->mMapPoints[0].mLevel, true};
        mScreen->mMapPoints[1] = {x1, y1, mScreen->mMapPoints[1].mLevel, true};
    }
    int PickedIndex(int x, int y, bool near) {
        MapScreen::MapPoint* point = mScreen->GetMapPointAt(x, y, near);
        return point != nullptr ? static_cast<int>(point - mScreen->mMapPoints.data()) : -1;
    }
    TransitionScreen::SwitchFunction Switch() const {
        return mApp->mTransitionScreen != nullptr ? mApp->mTransitionScreen->mSwitchFunction : nullptr;
    }
};

TEST_F(MapPickTest, TheNearestReachedPipWithinTheRadiusIsPicked) {
    Player(3);
    Open();
    TwoPips(100, 100, 120, 100);
    const struct {
        int mX, mY;
        bool mNear;
        int mPicked;
    } cases[] = {
        {110, 100, false, 0}, // equal distance: the earlier pip
        {111, 100, false, 1},
        {70, 100, false, -1}, // exactly 30 pixels
        {71, 100, false, 0},  // 29 pixels
        {100, 130, false, -1},
        {100, 129, false, 0},
        {80, 100, true, -1}, // exactly 20 pixels, near
        {81, 100, true, 0},
        {120, 119, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mX << "," << c.mY << (c.mNear ? " near" : ""));
        EXPECT_EQ(c.mPicked, PickedIndex(c.mX, c.mY, c.mNear));
    }
    // Swapped places: still the earlier one in the list.
    TwoPips(120, 100, 100, 100);
    EXPECT_EQ(0, PickedIndex(110, 100, false));
}

TEST_F(MapPickTest, UnreachedPipsAreNeverPickedAndClicksSelectReachedOnes) {
    Player(3);
    Open();
    const MapScreen::MapPoint& unreached = mScreen->mMapPoints[4];
    EXPECT_NE(4, PickedIndex(unreached.mX, unreached.mY, false));
    // A click on pip 1 selects it, with a click sound; the dialog offers a replay.
    const MapScreen::MapPoint& pip1 = mScreen->mMapPoints[1];
    mScreen->MouseDown(pip1.mX, pip1.mY, 1);
    EXPECT_EQ(1, mScreen->GetSelectedIndex());
    EXPECT_EQ(1, mProfile->mPlayLevel);
    EXPECT_FALSE(mScreen->mIsCurrentLevel);
    EXPECT_TRUE(Dialog()->mReplayButton->mVisible);
    EXPECT_FALSE(Dialog()->mPlayButton->mVisible);
    EXPECT_EQ(std::vector<int>{SOUND_BUTTON_CLICK}, PlayedSounds());
    // Far from every pip: nothing changes.
    mScreen->MouseDown(20, 590, 1);
    EXPECT_EQ(1, mScreen->GetSelectedIndex());
}

TEST_F(MapPickTest, APipOnABuildingTakesTheClickWithinTheNearRadius) {
    // One reached pip only, moved onto the middle of the diner: the next one lies within 20
    // pixels of this test's points.
    Player(0);
    Open();
    BuildingButton* diner = mScreen->mBuildingButtons[0];
    const TRect<int> rect = diner->GetRect();
    TwoPips(rect.mX + rect.mWidth / 2, rect.mY + rect.mHeight / 2, 0, 0);
    mScreen->mMapPoints[1].mActive = false;
    const MapScreen::MapPoint& pip = mScreen->mMapPoints[0];
    auto visibleAt = [&](int x, int y) { return diner->IsPointVisible(x - diner->mX, y - diner->mY); };
    EXPECT_FALSE(visibleAt(pip.mX, pip.mY));
    EXPECT_FALSE(visibleAt(pip.mX + 19, pip.mY));
    EXPECT_TRUE(visibleAt(pip.mX + 20, pip.mY));
}

// Wherever the player is, the dialog stands where a click on any reached pip or open building
// still reaches it, and clear of the selected pip: for a player at the end of each stage and
// after the story's end, with every reached pip selected in turn (tools/check_map_dialog.py
// clicks them through the game). A pixel is under the dialog when the dialog takes a click there.
TEST_F(MapPickTest, TheDialogLeavesEveryReachedPipAndOpenBuildingClickable) {
    auto hiddenPixels = [this](const TRect<int>& rect) {
        MapDialog& dialog = *Dialog();
        int hidden = 0;
        for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y) {
            for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x)
                hidden += dialog.IsPointVisible(x - dialog.mX, y - dialog.mY) ? 1 : 0;
        }
        return hidden;
    };
    for (int reached = 1; reached <= 9; ++reached) {
        // The ninth: the story finished, every level reached.
        Player(reached <= 8 ? reached * 15 - 1 : 120);
        Open();
        for (int pip : ActivePips()) {
            SCOPED_TRACE(testing::Message() << "stages reached " << reached << ", level " << pip + 1);
            MapScreen::MapPoint& selected = mScreen->mMapPoints[static_cast<size_t>(pip)];
            mScreen->SetCurMapPoint(&selected);
            const TRect<int> dialog = Dialog()->GetRect();
            ASSERT_TRUE(TRect<int>(0, 0, 800, 600).Union(dialog) == TRect<int>(0, 0, 800, 600))
                << "the dialog at " << dialog.mX << "," << dialog.mY << " leaves the window";
            for (const MapScreen::MapPoint& point : mScreen->mMapPoints) {
                if (point.mActive) {
                    ASSERT_EQ(0, hiddenPixels(mScreen->GetPipRect(point)))
                        << "level " << point.mLevel->mIndex + 1 << " under the dialog at " << dialog.mX << ","
                        << dialog.mY;
                }
            }
            for (int n = 0; n < MapScreen::kNumBuildingButtons; ++n) {
                const TRect<int> building = mScreen->mBuildingButtons[n]->GetRect();
                if (mScreen->mBuildingButtons[n]->mVisible) {
                    ASSERT_EQ(0, hiddenPixels(building))
                        << "building " << n + 1 << " under the dialog at " << dialog.mX << "," << dialog.mY;
                }
            }
        }
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
    }
}

TEST_F(MapPickTest, ButtonsLeadToTheStoryTheIntroAndTheMenu) {
    Player(119);
    Open();
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        mScreen->ButtonDepress(MapScreen::kFirstBuildingId + n);
        EXPECT_EQ(&MyApp::DoShowStoryScreen, Switch());
        EXPECT_EQ(n, mApp->mStoryNum);
        EXPECT_TRUE(mApp->mStoryFlag);
        KillTransition();
    }
    mScreen->SetCurMapPoint(&mScreen->mMapPoints[2]);
    mScreen->ButtonDepress(MapScreen::kPlayId);
    EXPECT_EQ(&MyApp::DoShowBeginLevelScreen, Switch());
    EXPECT_EQ(2, mProfile->mPlayLevel);
    KillTransition();
    mScreen->ButtonDepress(MapScreen::kMenuId);
    EXPECT_EQ(&MyApp::DoShowMainMenu, Switch());
    KillTransition();

    mProfile->mCurStory = 1;
    mScreen->ButtonDepress(MapScreen::kFirstBuildingId + 3);
    EXPECT_EQ(&MyApp::DoShowCreditsScreen, Switch());
    EXPECT_TRUE(mApp->mStoryFlag);
}

TEST_F(MapPickTest, ABuildingAppearsForFiftyActiveUpdatesThenTheDialogZoomsInFromThePip) {
    Player(15);
    Open();
    Ticks(1);
    mSounds->mCalls.clear();
    mScreen->DoAppear(2);
    EXPECT_FALSE(Dialog()->mPlayButton->mVisible);
    EXPECT_FALSE(Dialog()->mReplayButton->mVisible);
    Ticks(1);
    EXPECT_EQ(std::vector<int>{SOUND_CONE_DROP}, PlayedSounds());
    Ticks(48);
    EXPECT_EQ(1, mScreen->mAppearCountdown);
    EXPECT_FALSE(Dialog()->mPlayButton->mVisible);
    EXPECT_EQ(0, Dialog()->mZoomState);
    Ticks(1);
    EXPECT_EQ(0, mScreen->mAppearCountdown);
    EXPECT_TRUE(Dialog()->mPlayButton->mVisible);
    EXPECT_EQ(1, Dialog()->mZoomState);
    EXPECT_EQ(15, Dialog()->mZoomTicks);
    EXPECT_EQ(static_cast<float>(mScreen->mCurMapPoint->mX), Dialog()->mZoomFromX);
    EXPECT_EQ(static_cast<float>(mScreen->mCurMapPoint->mY), Dialog()->mZoomFromY);
    Ticks(1);
    EXPECT_EQ((std::vector<int>{SOUND_CONE_DROP, SOUND_HAPPY_POWERUP}), PlayedSounds());
}

TEST_F(MapPickTest, AHiddenDialogZoomsInOnTheNextUpdate) {
    Player(3);
    Open();
    mScreen->DoAppear(-1);
    EXPECT_FALSE(Dialog()->mVisible);
    EXPECT_EQ(0, Dialog()->mZoomState);
    Ticks(1);
    EXPECT_TRUE(Dialog()->mVisible);
    EXPECT_NE(0, Dialog()->mZoomState);
}

TEST_F(MapPickTest, TheMapStandsStillWithoutFocusOrUnderAnotherDialog) {
    Player(15);
    Open();
    mScreen->DoAppear(2);
    Ticks(3);
    EXPECT_EQ(3, mScreen->mFrame);
    mApp->mHasFocus = false;
    Ticks(5);
    EXPECT_EQ(3, mScreen->mFrame);
    EXPECT_EQ(47, mScreen->mAppearCountdown);
    mApp->mHasFocus = true;
    auto* other = new SimpleDialog(3, false, "header", "lines", "", Dialog::BUTTONS_NONE);
    mApp->AddDialog(other);
    Ticks(5);
    EXPECT_EQ(3, mScreen->mFrame);
    mApp->KillDialog(3);
    Ticks(1);
    EXPECT_EQ(4, mScreen->mFrame);
}

TEST_F(MapPickTest, DustVisitsEveryRuinInTurnAndAReshuffleNeverRepeatsTheFront) {
    Player(17); // stage 2: ruins 3 to 8
    Open();
    std::vector<int> ruins{3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 60; ++i) {
        const int front = mScreen->mDustQueue.front();
        const std::deque<int> before = mScreen->mDustQueue;
        mScreen->CalcDustCountdown();
        EXPECT_GE(mScreen->mDustCountdown, 300);
        EXPECT_LE(mScreen->mDustCountdown, 599);
        std::vector<int> sorted(mScreen->mDustQueue.begin(), mScreen->mDustQueue.end());
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(ruins, sorted);
        EXPECT_NE(front, mScreen->mDustQueue.front());
        if (mScreen->mDustCount != 1) {
            // Between reshuffles the front moves to the back.
            std::deque<int> rotated = before;
            rotated.push_back(rotated.front());
            rotated.pop_front();
            EXPECT_EQ(rotated, mScreen->mDustQueue);
        }
    }
    // The puff is due for the last 200 ticks of each countdown.
    mScreen->mDustCountdown = 200;
    mScreen->UpdateDust();
    EXPECT_EQ(199, mScreen->mDustCountdown);
}

TEST_F(MapPickTest, ASeededRunShufflesTheDustTheSameWay) {
    Player(0);
    SRand(77);
    Open();
    const std::deque<int> first = mScreen->mDustQueue;
    const int countdown = mScreen->mDustCountdown;
    mApp->mWidgetManager->RemoveWidget(mScreen);
    delete mScreen;
    mScreen = nullptr;
    SRand(77);
    Open();
    EXPECT_EQ(first, mScreen->mDustQueue);
    EXPECT_EQ(countdown, mScreen->mDustCountdown);
}

TEST_F(MapPickTest, TheChoicesFileReportsAFailedWrite) {
    Player(3);
    Open();
    mProfile->mStoryItemChoices = {1, 2};
    const std::string path = mFolder + "_choices.txt";
    ASSERT_TRUE(mScreen->WriteChoicesFile(path));
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(2, lines);
    EXPECT_FALSE(mScreen->WriteChoicesFile(mFolder + "no-such-folder/_choices.txt"));
}


// The main loop's steps run a script, so that the map's level prompt can be answered.
class SteppedApp : public MyApp {
public:
    bool UpdateAppStep(bool*) override {
        ++mSteps;
        return mOnStep ? mOnStep() : false;
    }
    std::function<bool()> mOnStep;
    int mSteps = 0;
};

class MapLevelPromptTest : public test::MapFixture {
protected:
    std::unique_ptr<MyApp> MakeApp() override { return std::make_unique<SteppedApp>(); }
    SteppedApp& Stepped() { return static_cast<SteppedApp&>(*mApp); }
    SimpleInputDialog* Prompt() { return dynamic_cast<SimpleInputDialog*>(mApp->GetDialog(0)); }
    // Each step of the prompt's loop types the text and presses OK or Cancel.
    void Answer(const std::string& typed, bool ok) {
        Stepped().mOnStep = [this, typed, ok] {
            SimpleInputDialog* prompt = Prompt();
            if (prompt == nullptr)
                return false;
            mHeader = prompt->mHeader;
            mLines = prompt->mLines;
            prompt->mEdit->SetText(typed);
            prompt->ButtonDepress(ok ? Dialog::ID_OK : Dialog::ID_CANCEL);
            return true;
        };
    }
    void EnableCheats(bool on) {
        mApp->mDebugKeysEnabled = on;
        gCheatAllowed = on;
    }
    void TearDown() override {
        EnableCheats(false);
        MapFixture::TearDown();
    }

    std::string mHeader;
    std::string mLines;
};

TEST_F(MapLevelPromptTest, TheTypedStageAndLevelBecomeTheCurrentLevel) {
    // Fifteen levels a stage: stage s, level l is index (s - 1) x 15 + l - 1.
    const struct {
        const char* mTyped;
        bool mOk;
        int mCurLevel; // 3, the level before, when nothing changes
    } cases[] = {
        {"3-7", true, 36}, {"1-1", true, 0}, {"8-15", true, 119}, {" 2-4", true, 18},
        // Not a level of the list: the map stays as it was.
        {"3", true, 3}, {"3-", true, 3}, {"3-16", true, 3}, {"3-0", true, 3}, {"0-1", true, 3},
        {"-1-1", true, 3}, {"99-1", true, 3}, {"", true, 3}, {"stage 3", true, 3},
        // Cancelled.
        {"3-7", false, 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.mTyped) + (test.mOk ? " OK" : " Cancel"));
        Player(3);
        Open();
        EnableCheats(true);
        Answer(test.mTyped, test.mOk);
        mScreen->KeyChar('s');
        EXPECT_EQ("Input Level", mHeader);
        EXPECT_EQ("Input Stage-Level", mLines);
        EXPECT_EQ(nullptr, Prompt()) << "the prompt is gone";
        EXPECT_EQ(test.mCurLevel, mProfile->GetCurMaxLevel());
        ASSERT_NE(nullptr, mScreen->mCurMapPoint);
        EXPECT_EQ(test.mCurLevel, mScreen->GetSelectedIndex());
        EXPECT_EQ(test.mCurLevel + 1, static_cast<int>(ActivePips().size()));
        EXPECT_EQ(mScreen, mApp->mWidgetManager->mFocusWidget) << "the keys come back to the map";
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
        mApp->ProcessSafeDeleteList();
    }
}

TEST_F(MapLevelPromptTest, WithoutCheatsTheKeyAsksNothing) {
    Player(3);
    Open();
    Answer("3-7", true);
    for (bool debugKeys : {false, true}) {
        mApp->mDebugKeysEnabled = debugKeys;
        mScreen->KeyChar('s');
        EXPECT_EQ(0, Stepped().mSteps);
        EXPECT_EQ(3, mProfile->GetCurMaxLevel());
    }
}

TEST_F(MapLevelPromptTest, AMapThatLeavesDuringThePromptIsLeftAlone) {
    Player(3);
    Open();
    EnableCheats(true);
    Stepped().mOnStep = [this] {
        // A screen switch takes the map away while the prompt waits.
        mApp->mWidgetManager->RemoveWidget(mScreen);
        delete mScreen;
        mScreen = nullptr;
        SimpleInputDialog* prompt = Prompt();
        prompt->mEdit->SetText("3-7");
        prompt->ButtonDepress(Dialog::ID_OK);
        return true;
    };
    MapScreen* map = mScreen;
    map->KeyChar('s');
    EXPECT_EQ(nullptr, mScreen);
    EXPECT_EQ(3, mProfile->GetCurMaxLevel());
}

} // namespace
