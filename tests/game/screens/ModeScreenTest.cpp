// The mode screen: which Challenge stages and Relax restaurants are open, the radio groups and
// the stored choices they start from, starting a run, the panels' scores and medals, the Relax
// badge panel, the still lights of a localised game and the fatal missing art.
#include "ModeFameTestSupport.h"

#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/ModeScreen.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/dialogs/controls/SimpleCheckbox.h"

#include <filesystem>

namespace Tolo {
namespace {

using test::RecordingFont;

// Stage numbers given to GetLevelNumForStage. The level played is that stage's first level plus
// the chosen index; for example, Challenge stage 6 plays GetLevelNumForStage(12) + 6.
constexpr int kChallengeStage = 12;
constexpr int kRelaxStage = 13;

class ModeScreenTest : public test::ModeFameFixture {
protected:
    // TheBadgePanelNamesTheNextThreshold changes gDebugMoney; it is put back to -1 here so that no
    // later test sees the changed amount.
    void TearDown() override {
        gDebugMoney = -1;
        ModeFameFixture::TearDown();
    }

    // The screen with its own group's pictures left out, so that only marked ones draw.
    ModeScreen* ShowMode(bool challenge) {
        ModeScreen* screen = Show<ModeScreen>(challenge);
        for (int id = IMAGE_MODE_BACKGROUND_ID; id <= IMAGE_MODE_RELAX_PANEL_ID; ++id)
            *GetImageRefById(id) = nullptr;
        return screen;
    }

    // The texts drawn inside the rectangle, in drawing order, joined by blanks.
    std::string TextsIn(const TRect<int>& rect) const {
        std::string joined;
        for (const RecordingFont::Drawn& drawn : mFont.mDrawn) {
            if (!rect.Contains(drawn.mX, drawn.mY))
                continue;
            joined += (joined.empty() ? "" : " ") + drawn.mText;
        }
        return joined;
    }

    // Only a mouse press is sent; the radio and check-box tests rely on the press alone to change
    // the checked state.
    static void Click(Widget* widget) { widget->MouseDown(1, 1, 1, 1); }
};

// For these cases the open stage is mMaxLevel / 15 - 1: 14 gives 0 - 1 = -1, 119 gives 7 - 1 = 6,
// and 120 gives 7.
TEST_F(ModeScreenTest, TheStagesOpenWithTheStoryAndOnlyOpenOnesHaveButtonsOrLiveRadios) {
    // A story stage holds 15 levels; level 120 is the first Challenge level, past the story.
    const struct {
        int mMaxLevel;
        int mOpenStage;
    } cases[] = {{0, -1}, {14, -1}, {15, 0}, {30, 1}, {119, 6}, {120, 7}};
    // 12 by 14, so that a locked radio's images and rectangles can be checked against this size.
    IMAGE_MM_LOCK = Mark(0x112233, 12, 14);
    // Stage i sits in column i % 4 and row i / 4; stage 5, for example, is at (222, 344), 180 wide
    // and 185 high.
    const int xs[] = {46, 222, 398, 574};
    const int ys[] = {164, 344};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mMaxLevel);
        SetMaxLevel(test.mMaxLevel);
        ModeScreen* challenge = ShowMode(true);
        EXPECT_EQ(test.mOpenStage, challenge->mOpenStage);
        // A Challenge screen hides both the play button and the check box; a stage starts from its
        // own button.
        EXPECT_FALSE(challenge->mPlayButton->mVisible);
        EXPECT_FALSE(challenge->mCheckOption->mVisible);
        for (int i = 0; i < ModeScreen::kNumStages; ++i) {
            SCOPED_TRACE(i);
            ButtonWidget* button = challenge->mStageButtons[i];
            // A button exists for exactly the stages up to mOpenStage; later ones stay null.
            ASSERT_EQ(i <= test.mOpenStage, button != nullptr);
            EXPECT_EQ(TRect<int>(xs[i % 4], ys[i / 4], 180, 185), GetMenuRect(i));
            if (button == nullptr)
                continue;
            EXPECT_EQ(i, button->mId);
            EXPECT_EQ(GetMenuRect(i), TRect<int>(button->mX, button->mY, button->mWidth, button->mHeight));
            EXPECT_TRUE(challenge->HasWidget(button));
        }

        ModeScreen* relax = ShowMode(false);
        EXPECT_EQ(test.mOpenStage, relax->mOpenStage);
        for (int i = 0; i < ModeScreen::kNumStages; ++i) {
            SCOPED_TRACE(i);
            SimpleCheckbox* radio = relax->mRestaurantRadios[i];
            ASSERT_NE(nullptr, radio);
            // Ids run 100 + i and the radios stand 27 apart; restaurant 3, for example, is at (78,
            // 361).
            EXPECT_EQ(100 + i, radio->mId);
            EXPECT_EQ(78, radio->mX);
            EXPECT_EQ(280 + 27 * i, radio->mY);
            const bool locked = i > test.mOpenStage;
            EXPECT_EQ(locked, radio->mDisabled);
            if (locked) {
                // With nothing open the first one is checked all the same (and cannot be played).
                EXPECT_EQ(i == 0, radio->mChecked);
                EXPECT_EQ(IMAGE_MM_LOCK, radio->mCheckedImage);
                EXPECT_EQ(IMAGE_MM_LOCK, radio->mUncheckedImage);
                EXPECT_EQ(TRect<int>(0, 0, 12, 14), radio->mCheckedRect);
                EXPECT_EQ(TRect<int>(0, 0, 12, 14), radio->mUncheckedRect);
                EXPECT_EQ(4, radio->mImageX);
                EXPECT_EQ(3, radio->mImageY);
            }
        }
        // With every restaurant locked nothing may be started.
        EXPECT_EQ(test.mOpenStage >= 0, relax->mPlayButton->mVisible);
    }
}

TEST_F(ModeScreenTest, TheRadiosStartFromTheStoredChoiceOrFallBack) {
    const struct {
        int mMaxLevel;
        int mRestaurant, mOption;
        int mCheckedRestaurant, mCheckedOption;
    } cases[] = {
        {30, 1, 0, 1, 0},   // both stored choices stand
        {30, 3, 2, 0, 2},   // a locked restaurant falls back to the first
        {30, 1, 4, 1, 3},   // option 4 or more falls back to the changing meal
        {30, 9, 7, 0, 3},   // out of range
        {30, -1, -1, 0, 3}, // negative, from a damaged file: no radio outside the group
        {120, 7, 2, 7, 2},  // everything open
        {0, 0, 1, 0, 1},    // nothing open: the first is checked all the same
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.mRestaurant << "," << test.mOption);
        SetMaxLevel(test.mMaxLevel);
        mProfile->mRelaxRestaurant = test.mRestaurant;
        mProfile->mRelaxOption = test.mOption;
        ModeScreen* screen = ShowMode(false);
        for (int i = 0; i < ModeScreen::kNumStages; ++i)
            EXPECT_EQ(i == test.mCheckedRestaurant, screen->mRestaurantRadios[i]->mChecked) << i;
        for (int i = 0; i < ModeScreen::kNumOptions; ++i) {
            EXPECT_EQ(i == test.mCheckedOption, screen->mOptionRadios[i]->mChecked) << i;
            // The option radios form a second column at x 327, spaced like the restaurant radios.
            EXPECT_EQ(327, screen->mOptionRadios[i]->mX);
            EXPECT_EQ(280 + 27 * i, screen->mOptionRadios[i]->mY);
        }
    }
}

TEST_F(ModeScreenTest, ARadioGroupAlwaysHasExactlyOneChecked) {
    SetMaxLevel(120);
    mProfile->mRelaxRestaurant = 2;
    mProfile->mRelaxOption = 0;
    mProfile->mRelaxCheckOption = true;
    ModeScreen* screen = ShowMode(false);
    EXPECT_TRUE(screen->mCheckOption->mChecked);

    // Clicking the checked one keeps it checked.
    Click(screen->mRestaurantRadios[2]);
    Click(screen->mOptionRadios[0]);
    // GetSelRadioButton returns the index of the checked radio among the count given.
    EXPECT_EQ(2, screen->GetSelRadioButton(screen->mRestaurantRadios, 8));
    EXPECT_TRUE(screen->mRestaurantRadios[2]->mChecked);
    EXPECT_TRUE(screen->mOptionRadios[0]->mChecked);

    // Another one takes over.
    Click(screen->mRestaurantRadios[5]);
    Click(screen->mOptionRadios[3]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i == 5, screen->mRestaurantRadios[i]->mChecked) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == 3, screen->mOptionRadios[i]->mChecked) << i;

    // The check box is no radio: it switches off, and nothing else moves.
    Click(screen->mCheckOption);
    EXPECT_FALSE(screen->mCheckOption->mChecked);
    EXPECT_TRUE(screen->mRestaurantRadios[5]->mChecked);

    // With only null entries the result is 0, the same as when the first radio is checked.
    SimpleCheckbox* none[4] = {};
    EXPECT_EQ(0, screen->GetSelRadioButton(none, 4));
}

// The stored round comes from mRelaxRounds[0] even though restaurant 1 is picked. The 500 already
// in mModeState shows that money is reset.
TEST_F(ModeScreenTest, PlayingRelaxStoresTheChoicesSavesThemAndStartsTheRun) {
    SetMaxLevel(30);
    mProfile->mRelaxRestaurant = 0;
    mProfile->mRelaxOption = 0;
    mProfile->mRelaxCheckOption = false;
    mProfile->mRelaxRounds[0] = 4;
    mProfile->mModeState.mMoney = 500;
    ModeScreen* screen = ShowMode(false);
    Click(screen->mRestaurantRadios[1]);
    Click(screen->mOptionRadios[1]);
    Click(screen->mCheckOption);
    // Cleared so that the dirty flag still being false afterwards, with the file present, shows
    // the profile was written when play was pressed.
    mProfile->mDirty = false;
    screen->ButtonDepress(26);

    EXPECT_EQ(1, mProfile->mRelaxRestaurant);
    EXPECT_EQ(1, mProfile->mRelaxOption);
    EXPECT_TRUE(mProfile->mRelaxCheckOption);
    const FrittoProfile::ModeState& state = mProfile->mModeState;
    EXPECT_EQ(1, state.mStage);
    EXPECT_EQ(1, state.mOption);
    EXPECT_TRUE(state.mCheckOption);
    EXPECT_EQ(4, state.mRound);
    EXPECT_EQ(0, state.mMoney); // the run starts afresh
    // Restaurant 1 plays the Relax stage's first level plus 1.
    EXPECT_EQ(1 + mApp->mLevelParser->GetLevelNumForStage(kRelaxStage), mProfile->mPlayLevel);
    // Written at once, not only at the level's end.
    EXPECT_FALSE(mProfile->mDirty);
    EXPECT_TRUE(std::filesystem::exists(mProfile->GetDetailPath()));

    // Checking the pending switch and then calling DoShowBoard directly makes the switch without
    // running the transition's frames.
    ASSERT_TRUE(Pending() == &MyApp::DoShowBoard);
    mApp->KillTransitionScreen();
    mApp->DoShowBoard();
    ASSERT_NE(nullptr, mApp->mBoard.get());
    EXPECT_EQ(GameMode_Relax, mApp->mBoard->mLevelSettings->mMode);
    EXPECT_EQ(2, mApp->mBoard->mStage); // the restaurant's place in the Relax stage
}

// With everything open, stage 6 is a valid button id. The Challenge run takes option 3, no check
// and round 0, whatever the Relax fields hold; mRelaxRounds[0] = 9 goes unused.
TEST_F(ModeScreenTest, PlayingAChallengeLeavesTheRelaxChoicesAlone) {
    SetMaxLevel(120);
    mProfile->mRelaxRestaurant = 2;
    mProfile->mRelaxOption = 2;
    mProfile->mRelaxCheckOption = true;
    mProfile->mRelaxRounds[0] = 9;
    ModeScreen* screen = ShowMode(true);
    screen->ButtonDepress(6);

    EXPECT_EQ(2, mProfile->mRelaxRestaurant);
    EXPECT_EQ(2, mProfile->mRelaxOption);
    EXPECT_TRUE(mProfile->mRelaxCheckOption);
    const FrittoProfile::ModeState& state = mProfile->mModeState;
    EXPECT_EQ(6, state.mStage);
    EXPECT_EQ(3, state.mOption);
    EXPECT_FALSE(state.mCheckOption);
    EXPECT_EQ(0, state.mRound);
    EXPECT_EQ(6 + mApp->mLevelParser->GetLevelNumForStage(kChallengeStage), mProfile->mPlayLevel);

    ASSERT_TRUE(Pending() == &MyApp::DoShowBoard);
    mApp->KillTransitionScreen();
    mApp->DoShowBoard();
    ASSERT_NE(nullptr, mApp->mBoard.get());
    EXPECT_EQ(GameMode_Challenge, mApp->mBoard->mLevelSettings->mMode);
    EXPECT_EQ(0, mApp->mBoard->mRound);
}

// Ids 0 to 7 are the stage buttons (only 0 and 1 exist here), 25 goes to the menu and 26 plays.
// The ids tried fall just outside or between these, and none of them may start a transition or set
// a play level.
TEST_F(ModeScreenTest, TheMenuButtonLeadsBackAndOtherIdsDoNothing) {
    SetMaxLevel(30);
    ModeScreen* screen = ShowMode(true);
    for (int id : {-1, 8, 24, 27, 99})
        screen->ButtonDepress(id);
    EXPECT_EQ(nullptr, mApp->mTransitionScreen);
    EXPECT_EQ(-1, mProfile->mPlayLevel);
    screen->ButtonDepress(25);
    EXPECT_TRUE(Pending() == &MyApp::DoShowMainMenu);
}

// The switch puts the profile back on story 0 and reads mModeScreenChallenge to choose the mode.
// It then computes the open stage from story 0, which gives 1 for a max of 30, and gives the
// screen focus.
TEST_F(ModeScreenTest, TheSwitchShowsTheScreenOnTheNormalStory) {
    SetMaxLevel(30);
    mProfile->mCurStory = 1;
    mApp->mModeScreenChallenge = true;
    mApp->DoShowModeScreen();
    EXPECT_EQ(0, mProfile->mCurStory);
    ModeScreen* screen = mApp->mModeScreen;
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(screen->mChallenge);
    EXPECT_EQ(1, screen->mOpenStage);
    EXPECT_EQ(screen, mApp->mWidgetManager->mFocusWidget);
}

// Each medal is a 4 by 4 mark. With the group's pictures nulled and the fonts only recording, any
// non-black pixel in the panel is a mark: 16 means exactly one medal and 0 means none. Each better
// medal is drawn further up and to the left.
TEST_F(ModeScreenTest, APanelShowsTheBestScoreAndTheMedalItEarned) {
    SetMaxLevel(120);
    IMAGE_MODE_BRONZESTAR = Mark(0xCC6600);
    IMAGE_MODE_SILVERSTAR = Mark(0xC0C0C0);
    IMAGE_MODE_GOLDSTAR = Mark(0xFFD700);
    ModeScreen* screen = ShowMode(true);
    LevelSettings* level = screen->mLevels[5];
    ASSERT_NE(nullptr, level);
    const int* medals = level->mMedalScore;
    ASSERT_LT(0, medals[Medal_Bronze]);
    const TRect<int> r = GetMenuRect(5);
    const struct {
        int mScore;
        std::uint32_t mColor; // 0: no medal
        int mX, mY;
    } cases[] = {
        {0, 0, 0, 0},
        {medals[Medal_Bronze] - 1, 0, 0, 0},
        {medals[Medal_Bronze], 0xCC6600, r.mX + 42, r.mY + 60},
        {medals[Medal_Silver], 0xC0C0C0, r.mX + 33, r.mY + 51},
        {medals[Medal_Gold], 0xFFD700, r.mX + 23, r.mY + 40},
    };
    // The bronze threshold text must appear only when no medal has been earned yet.
    const std::string bronzeText = StrSub(596, GetMoneyString(medals[Medal_Bronze], true));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mScore);
        mProfile->mBestChallengeScore[5] = test.mScore;
        mFont.mDrawn.clear();
        DrawInto(screen);
        if (test.mColor != 0) {
            EXPECT_EQ(test.mColor, MarkAt(test.mX, test.mY));
            EXPECT_EQ(test.mColor, MarkAt(test.mX + 3, test.mY + 3));
        }
        int medalPixels = 0;
        for (int y = r.mY; y < r.mY + r.mHeight; ++y) {
            for (int x = r.mX; x < r.mX + r.mWidth; ++x)
                medalPixels += MarkAt(x, y) != 0;
        }
        EXPECT_EQ(test.mColor == 0 ? 0 : 16, medalPixels);
        const std::string texts = TextsIn(r);
        EXPECT_NE(std::string::npos, texts.find(StrLookup(534))) << texts;
        EXPECT_NE(std::string::npos, texts.find(StrLookup(601))) << texts;
        EXPECT_NE(std::string::npos, texts.find(GetMoneyString(test.mScore, true))) << texts;
        EXPECT_EQ(test.mColor == 0, texts.find(bronzeText) != std::string::npos) << texts;
    }
}

// A max of 15 opens stage 0 only, so panel 1 is locked. For that panel, (222, 164, 180, 185), the
// 20 by 30 lock lands at x 222 + 80 = 302 and y 164 + 77 + 15 = 256.
TEST_F(ModeScreenTest, ALockedPanelShowsOnlyItsNameAndTheLock) {
    SetMaxLevel(15);
    ModeScreen* screen = ShowMode(true);
    IMAGE_MODE_LOCK = Mark(0x445566, 20, 30);
    mFont.mDrawn.clear();
    DrawInto(screen);
    const TRect<int> r = GetMenuRect(1);
    EXPECT_EQ(StrLookup(530), TextsIn(r));
    const int lockX = r.mX + (r.mWidth - 20) / 2;
    const int lockY = r.mY + (r.mHeight - 30) / 2 + 15;
    EXPECT_EQ(0x445566u, MarkAt(lockX, lockY));
    // Both far corners carry the mark and the pixels just left of and above it do not, which pins
    // the lock's place and size.
    EXPECT_EQ(0x445566u, MarkAt(lockX + 19, lockY + 29));
    EXPECT_NE(0x445566u, MarkAt(lockX - 1, lockY));
    EXPECT_NE(0x445566u, MarkAt(lockX, lockY - 1));
    // The open stage has no lock.
    const TRect<int> open = GetMenuRect(0);
    EXPECT_NE(0x445566u, MarkAt(open.mX + (open.mWidth - 20) / 2, open.mY + (open.mHeight - 30) / 2 + 15));
}

// The second line names the next threshold. Once that threshold would exceed a million, the second
// line gives way to a fixed text, and at ten million only the first line remains.
TEST_F(ModeScreenTest, TheBadgePanelNamesTheNextThreshold) {
    SetMaxLevel(30);
    const struct {
        int mMoney;
        std::string mFirstLine, mSecondLine;
    } cases[] = {
        {0, StrLookup(604), GetMoneyString(500, true)},
        {999999, StrLookup(604), GetMoneyString(1000000, true)},
        {1000000, StrLookup(604), StrLookup(606)}, // the next one, 10,000,000, is beyond a million
        {10000000, StrLookup(605), ""},
    };
    ModeScreen* screen = ShowMode(false);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mMoney);
        gDebugMoney = test.mMoney;
        // Called again after each change of gDebugMoney and before drawing, so that the panel is
        // built from the new amount.
        screen->InitRelaxTrophy();
        mFont.mDrawn.clear();
        DrawInto(screen);
        std::vector<std::string> below;
        for (const RecordingFont::Drawn& drawn : mFont.mDrawn) {
            // Only the badge panel's lines are drawn from y 442 down; the money line above is
            // checked on its own with WasDrawn.
            if (drawn.mY >= 442)
                below.push_back(drawn.mText);
        }
        std::vector<std::string> expected = {test.mFirstLine};
        if (!test.mSecondLine.empty())
            expected.push_back(test.mSecondLine);
        EXPECT_EQ(expected, below);
        EXPECT_TRUE(WasDrawn(StrSub(597, GetMoneyString(test.mMoney, true))));
    }
}

TEST_F(ModeScreenTest, ALocalisedGameShowsNoNeonAndItsLightsStandStill) {
    SetMaxLevel(30);
    for (bool localised : {false, true}) {
        SCOPED_TRACE(localised);
        gLocalize = localised;
        ModeScreen* screen = ShowMode(true);
        // Set after ShowMode, which nulls the group's images. The two marked pixels fall inside
        // the neon signs.
        IMAGE_MODE_CHALLENGE_ON = Mark(0xFF0000);
        IMAGE_MODE_CHALLENGEMODE_ON = Mark(0x00FF00);
        for (Flicker& light : screen->mLights) {
            light.mWait = 3;
            light.mState = 0;
        }
        DrawInto(screen);
        EXPECT_EQ(!localised, MarkAt(140, 13) == 0xFF0000u);
        EXPECT_EQ(!localised, MarkAt(451, 18) == 0x00FF00u);
        // One Update counts a light's wait down from 3 to 2 unless the game is localised, in which
        // case it stays at 3.
        screen->Update();
        for (const Flicker& light : screen->mLights)
            EXPECT_EQ(localised ? 3 : 2, light.mWait);
    }
    // Behind a dialog they stand still too.
    gLocalize = false;
    ModeScreen* screen = ShowMode(true);
    for (Flicker& light : screen->mLights)
        light.mWait = 3;
    // An open dialog must hold the lights still as well.
    mApp->DoDialog(99, true, "", "", "", 0);
    screen->Update();
    for (const Flicker& light : screen->mLights)
        EXPECT_EQ(3, light.mWait);
    mApp->KillDialog(99);
}

// The mouse is placed inside panel 2, whose score GetBestChallengeScore(3) reads back. 'g' sets it
// to the gold threshold only when both the debug keys and gCheatAllowed are on, and 'z' clears it.
TEST_F(ModeScreenTest, DebugKeysNeedTheCheats) {
    SetMaxLevel(120);
    ModeScreen* screen = ShowMode(true);
    const TRect<int> r = GetMenuRect(2);
    mApp->mWidgetManager->mLastMouseX = r.mX + 10;
    mApp->mWidgetManager->mLastMouseY = r.mY + 10;
    const int gold = screen->mLevels[2]->mMedalScore[Medal_Gold];
    screen->KeyChar('g');
    EXPECT_EQ(0, mProfile->GetBestChallengeScore(3));
    mApp->mDebugKeysEnabled = true;
    const bool savedCheat = gCheatAllowed;
    gCheatAllowed = true;
    screen->KeyChar('g');
    EXPECT_EQ(gold, mProfile->GetBestChallengeScore(3));
    screen->KeyChar('z');
    EXPECT_EQ(0, mProfile->GetBestChallengeScore(3));
    gCheatAllowed = savedCheat;
}

using ModeScreenArtTest = test::ScreensFixture;

// This fixture never reads the manifest, so the screen's group cannot load. EXPECT_EXIT runs the
// constructor in a child process and expects it to end with kFatalExitCode.
TEST_F(ModeScreenArtTest, MissingArtEndsTheGameAsFailed) {
    // No manifest was read, so the screen's group cannot load.
    EXPECT_EXIT({ ModeScreen screen(mApp.get(), true); }, ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode),
                "");
}

// Real fonts and art replace the recording fonts and marks. A max of 31 opens stages 0 and 1, and
// the records are placed on the first panel and restaurant.
class ModeScreenGoldenTest : public test::ModeFameFixture {
protected:
    void SetUp() override {
        ModeFameFixture::SetUp();
        LoadAllArt();
        // A player in the third story stage with a few records.
        SetMaxLevel(31);
        mProfile->mBestChallengeScore[0] = 4000;
        mProfile->mRelaxMoney[0] = 1234;
        mProfile->mRelaxCustomers[0] = 56;
        mProfile->mRelaxRestaurant = 1;
        mProfile->mRelaxOption = 2;
        // The lights show steadily.
        gLocalize = false;
    }
    void TearDown() override {
        gDebugMoney = -1;
        ModeFameFixture::TearDown();
    }
};

// Show, not ShowMode, keeps the group's pictures loaded so that the real art is drawn and
// compared.
TEST_F(ModeScreenGoldenTest, Challenge) {
    Show<ModeScreen>(true);
    MatchesGolden("mode-challenge");
}

TEST_F(ModeScreenGoldenTest, Relax) {
    Show<ModeScreen>(false);
    MatchesGolden("mode-relax");
}

} // namespace
} // namespace Tolo
