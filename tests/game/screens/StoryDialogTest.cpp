// The story screen and its comic: bubbles fitted to their texts, captions placed on the
// picture, paging and where each chapter leads, the office clock, the closing scene, picture
// names kept inside the story folder, and golden pictures of three panels.
#include "StoryScreensSupport.h"

#include "game/screens/StoryDialog.h"
#include "game/screens/StoryFileName.h"
#include "game/screens/StoryScreen.h"
#include "game/screens/TransitionScreen.h"
#include "graphics/Graphics.h"
#include "ui/controls/ButtonWidget.h"

using namespace Tolo;

namespace {

// Tests of the story screen and its comic, opened as the application opens it: Show sets the
// chapter and replay flag and calls DoShowStoryScreen, then the tests read the StoryDialog that
// screen holds. A test first swaps in its own story text with UseStoryFile or sets the player's
// place with PlayLevel. DrawPanel and Drawn record where each text lands, and Pending reads the
// transition the dialog started, which tells where a finished chapter leads.
class StoryDialogTest : public test::StoryScreensFixture {
protected:
    // The chapter number and replay flag are set before the screen is shown, so the screen opens
    // on them; nullptr comes back when no story screen exists, which is why every test asserts on
    // it first.
    StoryDialog* Show(int story, bool replay) {
        mApp->mStoryNum = story;
        mApp->mStoryFlag = replay;
        mApp->DoShowStoryScreen();
        StoryScreen* screen = mApp->mStoryScreen;
        return screen != nullptr ? screen->GetDialog() : nullptr;
    }

    // The panel drawn into a scratch picture with the placed-text font.
    void DrawPanel(StoryDialog* dialog) {
        // FONT_MEDIUM is pointed at the placed font and its record is cleared, so Drawn sees only
        // this panel's texts; the 600 x 520 picture is thrown away afterwards.
        FONT_MEDIUM = &mPlacedFont;
        mPlacedFont.mDrawn.clear();
        MemoryImage picture;
        picture.Create(600, 520);
        Graphics g(&picture);
        dialog->Draw(&g);
    }

    // Gives the last record of the text, so a text drawn twice counts at its latest place; nullptr
    // when the text was never drawn.
    const test::RecordingFont::Drawn* Drawn(const std::string& text) {
        const test::RecordingFont::Drawn* last = nullptr;
        for (const test::RecordingFont::Drawn& drawn : mPlacedFont.mDrawn) {
            if (drawn.mText == text)
                last = &drawn;
        }
        return last;
    }

    // Null while no transition is pending; otherwise the member function of MyApp the transition
    // will call, compared by address in the tests.
    TransitionScreen::SwitchFunction Pending() {
        return mApp->mTransitionScreen != nullptr ? mApp->mTransitionScreen->mSwitchFunction : nullptr;
    }
};

TEST_F(StoryDialogTest, BubblesAreFittedToTheirTextsAndPlaced) {
    FONT_MEDIUM = &mPlacedFont;
    // One line of the placed font is 14 high; "Hello there" (110 wide) wraps into two
    // lines in a 100-pixel bubble (80 for the text).
    UseStoryFile("<Story><Panel>caption"
                 "<Bubble pymid=\"120\" width=\"300\">Hi</Bubble>"
                 "<Bubble x=\"10\" y=\"40\" py=\"60\">Hi</Bubble>"
                 "<Bubble y=\"40\" px1=\"100\">Hi</Bubble>"
                 "<Bubble y=\"40\">Hi</Bubble>"
                 "<Bubble y=\"40\" width=\"100\" py=\"50\">Hello there</Bubble>"
                 "<Bubble y=\"20\" height=\"50\" valign=\"1\" px1=\"-1\">Hi</Bubble>"
                 "<Bubble y=\"20\" valign=\"1\" px1=\"100\">Hi</Bubble>"
                 "</Panel></Story>");
    // One-line bubbles are 14 high plus 25 with a side pointer or 15 with one below: for pymid, 39
    // high centred on 120 gives y 120 - 19 = 101. Valign rows count y up from 300: 300 - 20 - 50 =
    // 230.
    const struct {
        const char* mName;
        int mY, mHeight, mPx1, mPx2, mPy;
    } cases[] = {
        // pymid: py takes it, a side pointer on the left, centred on it.
        {"pymid", 120 - 39 / 2, 14 + 25, -1, -5, 120},
        {"py given", 40, 14 + 25, -1, -5, 60},
        {"pointer below", 40, 14 + 15, 100, 0, 0},
        {"no pointer: py from the middle", 40, 14 + 25, -10, -5, 40 + 39 / 2},
        {"several lines", 40, 28 + 15, -1, 0, 50},
        {"valign with a height", 300 - 20 - 50, 50, -1, 0, 20 + 50 / 2},
        {"valign fitted", 300 - 20 - 29, 29, 100, 0, 0},
    };
    const StoryParser::Panel* panel = mApp->mStoryParser->GetStoryPanel(0, 0);
    ASSERT_NE(nullptr, panel);
    // Entry 0 of the panel is its caption text, so the seven bubbles are entries 1 to 7 and case i
    // reads entry i + 1.
    ASSERT_EQ(1 + std::size(cases), panel->size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].mName);
        const StoryDialog::SpeechBubbleInfo bubble(*(*panel)[i + 1]);
        EXPECT_EQ(cases[i].mY, bubble.mY);
        EXPECT_EQ(cases[i].mHeight, bubble.mHeight);
        EXPECT_EQ(cases[i].mPx1, bubble.mPx1);
        EXPECT_EQ(cases[i].mPx2, bubble.mPx2);
        EXPECT_EQ(cases[i].mPy, bubble.mPy);
    }
}

TEST_F(StoryDialogTest, CaptionsArePlacedOnThePicture) {
    // The picture is 475 x 318, so it starts at x 62; its captions keep 10 pixels from its
    // edges (20 when tinted) and start at y 110 (120 when tinted). The placed font writes a
    // line's baseline 10 below its top and is 10 pixels a character.
    const char* captions[] = {
        "<Text>Plain</Text>",
        "<Text x=\"40\" y=\"30\">Moved</Text>",
        "<Text tint=\"1\">Tinted</Text>",
        "<Text tint=\"1\" y=\"40\">TintedY</Text>",
        "<Text valign=\"1\">Low</Text>",
        "<Text valign=\"1\" tint=\"1\">LowTint</Text>",
        "<Text tint=\"1\" width=\"-20\" x=\"40\" justify=\"0\">Noon</Text>",
        "<Text justify=\"1\">Right</Text>",
    };
    // One panel per caption, so panel i shows caption i and SetStoryNum(0, i) below selects it.
    std::string file = "<Story>";
    for (const char* caption : captions)
        file += std::string("<Panel image=\"diner_morning.png\">x") + caption + "</Panel>";
    UseStoryFile(file + "</Story>");
    // Bottom-aligned captions take the 14-high line and 15 pixels (20 when tinted) off the
    // picture's bottom: "Low" starts at 110 + 318 - 14 - 15 = 399.
    const struct {
        const char* mText;
        int mX, mTop;
    } cases[] = {
        {"Plain", 72, 110},
        {"Moved", 102, 140},
        {"Tinted", 82, 120},
        {"TintedY", 82, 150},
        {"Low", 72, 110 + 318 - 14 - 15},
        {"LowTint", 82, 110 + 318 - 14 - 20},
        // 40 wide + 20: centred in 60 from x 102.
        {"Noon", 112, 120},
        // Right-aligned at the right margin, 62 + 475 - 10.
        {"Right", 527 - 50, 110},
    };
    StoryDialog* dialog = Show(0, false);
    ASSERT_NE(nullptr, dialog);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].mText);
        dialog->SetStoryNum(0, static_cast<int>(i));
        ASSERT_NE(nullptr, dialog->mImage);
        DrawPanel(dialog);
        const test::RecordingFont::Drawn* drawn = Drawn(cases[i].mText);
        ASSERT_NE(nullptr, drawn);
        EXPECT_EQ(cases[i].mX, drawn->mX);
        // The font records the baseline, so the expected top is moved down by the font's ascent.
        EXPECT_EQ(cases[i].mTop + mPlacedFont.mAscent, drawn->mY);
    }
}

TEST_F(StoryDialogTest, TheLastPanelLeadsToWhatComesAfterTheChapter) {
    PlayLevel(45);
    // Chapter 8 leads to the credits, a first-time chapter 0 to the level's start, and a replay to
    // the map; chapter 3 played fresh also sets the map's appear index to 4.
    const struct {
        int mStory;
        bool mReplay;
        TransitionScreen::SwitchFunction mNext;
        int mAppear;
    } cases[] = {
        {8, false, &MyApp::DoShowCreditsScreen, -1},
        {0, false, &MyApp::DoShowBeginLevelScreen, -1},
        {0, true, &MyApp::DoShowMapScreen, -1},
        {3, false, &MyApp::DoShowMapScreen, 4},
        {3, true, &MyApp::DoShowMapScreen, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "story " << c.mStory << (c.mReplay ? " replayed" : ""));
        // Each case starts with no transition and index -1, so a pending switch or index from the
        // previous case cannot pass for this one.
        mApp->KillTransitionScreen();
        mApp->mMapAppearIndex = -1;
        StoryDialog* dialog = Show(c.mStory, c.mReplay);
        ASSERT_NE(nullptr, dialog);
        // Every arrow before the last panel only pages: no transition starts and the panel number
        // follows the presses.
        for (int panel = 1; panel < dialog->mNumPanels; ++panel) {
            dialog->ButtonDepress(StoryDialog::RIGHT_ARROW_ID);
            EXPECT_EQ(nullptr, Pending()) << "panel " << panel;
            EXPECT_EQ(panel, dialog->mPanelNum);
        }
        // The arrow on the last panel finishes the chapter and starts the transition.
        dialog->ButtonDepress(StoryDialog::RIGHT_ARROW_ID);
        EXPECT_TRUE(Pending() == c.mNext);
        if (c.mNext == &MyApp::DoShowMapScreen) {
            EXPECT_EQ(c.mAppear, mApp->mMapAppearIndex);
        }
        if (c.mNext == &MyApp::DoShowCreditsScreen) {
            EXPECT_EQ(c.mReplay, mApp->mStoryFlag);
        }
    }
}

TEST_F(StoryDialogTest, TheSkipLinkFinishesTheChapterAndTheScreenClearsTheStoryFlag) {
    PlayLevel(45);
    mProfile->SetShowStory(true);
    Show(3, false);
    // Opening the chapter already cleared the profile's show-story flag.
    EXPECT_FALSE(mProfile->GetShowStory());
    // Skipping gives the same ending as the last arrow of chapter 3: the map with appear index 4.
    mApp->mStoryScreen->ButtonDepress(StoryScreen::kSkipId);
    EXPECT_TRUE(Pending() == &MyApp::DoShowMapScreen);
    EXPECT_EQ(4, mApp->mMapAppearIndex);
}

TEST_F(StoryDialogTest, PagingShowsTheLeftArrowAfterTheFirstPanelAndAOnePanelStoryFinishesAtOnce) {
    UseStoryFile("<Story><Panel>one</Panel></Story>"
                 "<Story><Panel>a</Panel><Panel>b</Panel><Panel>c</Panel></Story>");
    // Story 1 of this file has three panels, so the left arrow is hidden only on the first and the
    // yes button stays hidden.
    StoryDialog* dialog = Show(1, false);
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(dialog->mLeftButton->mVisible);
    EXPECT_EQ(StrLookup(1606), dialog->mYesButton->mLabel);
    EXPECT_FALSE(dialog->mYesButton->mVisible);
    dialog->ButtonDepress(StoryDialog::RIGHT_ARROW_ID);
    EXPECT_TRUE(dialog->mLeftButton->mVisible);
    dialog->ButtonDepress(StoryDialog::LEFT_ARROW_ID);
    // The second press is made on panel 0 and leaves the dialog there.
    dialog->ButtonDepress(StoryDialog::LEFT_ARROW_ID);
    EXPECT_EQ(0, dialog->mPanelNum);
    EXPECT_FALSE(dialog->mLeftButton->mVisible);

    // Moving to the one-panel story changes the yes button's label, and its only arrow press
    // finishes the chapter at once.
    dialog->SetStoryNum(0, 0);
    EXPECT_EQ(StrLookup(1605), dialog->mYesButton->mLabel);
    EXPECT_EQ(nullptr, Pending());
    dialog->ButtonDepress(StoryDialog::RIGHT_ARROW_ID);
    EXPECT_NE(nullptr, Pending());
}

TEST_F(StoryDialogTest, AStoryWithoutPanelsIsEmptyAndFinishesOnTheFirstArrow) {
    PlayLevel(45);
    UseStoryFile("<Story><Panel>one</Panel></Story>");
    // Story 5 is not in this one-story file: the dialog still has one panel, with no picture and
    // no story info.
    StoryDialog* dialog = Show(5, true);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1, dialog->mNumPanels);
    EXPECT_EQ(nullptr, dialog->mImage);
    EXPECT_TRUE(dialog->mStoryInfo.empty());
    // Drawing the empty panel must go through without a picture.
    DrawPanel(dialog);
    dialog->ButtonDepress(StoryDialog::RIGHT_ARROW_ID);
    EXPECT_TRUE(Pending() == &MyApp::DoShowMapScreen);
}

TEST_F(StoryDialogTest, TheOfficePanelShowsTheClockAndTheLastChapterTheClosingScene) {
    StoryDialog* dialog = Show(4, false);
    ASSERT_NE(nullptr, dialog);
    // Panel 2 of chapter 4 shows the office clock at 1310; panel 0 hides it and keeps 1300.
    dialog->SetStoryNum(4, 2);
    EXPECT_TRUE(dialog->mShowClock);
    EXPECT_FLOAT_EQ(1310.0f, dialog->mClockTime);
    dialog->SetStoryNum(4, 0);
    EXPECT_FALSE(dialog->mShowClock);
    EXPECT_FLOAT_EQ(1300.0f, dialog->mClockTime);
    // Every picture of the chapter stays loaded while the dialog lives.
    EXPECT_EQ(2u, dialog->mImageMap.size());

    // Panel 2 of chapter 8 loads the closing scene's pictures into their globals and the dialog's
    // eye slots.
    dialog->SetStoryNum(8, 2);
    EXPECT_TRUE(dialog->mShowAliens);
    EXPECT_TRUE(dialog->mAliensLoaded);
    EXPECT_NE(nullptr, IMAGE_STORYEND_BACKGROUND);
    EXPECT_EQ(IMAGE_STORYEND_ALIEN_CENTER_EYES, dialog->mEyes[1].mImage);
    const float before = dialog->mAlienScroll;
    Ticks(10);
    // Ten whole updates move the scroll 2.0, so 0.2 each.
    EXPECT_NEAR(before + 2.0f, dialog->mAlienScroll, 0.01f);
}

TEST_F(StoryDialogTest, PictureNamesThatLeaveTheStoryFolderAreMissingPictures) {
    const struct {
        const char* mName;
        bool mPlain;
    } cases[] = {{"diner_night.png", true}, {"a-b_c.1.png", true}, {"../strings.xml", false},
                 {"sub/picture.png", false}, {"sub\\picture.png", false}, {"..", false},
                 {"x..png", false}, {"", false}, {"pic ture.png", false}};
    // Letters, digits, dashes, underscores and single dots pass; path separators, "..", an empty
    // name and spaces do not.
    for (const auto& c : cases)
        EXPECT_EQ(c.mPlain, IsStoryFileName(c.mName)) << c.mName;

    UseStoryFile("<Story><Panel image=\"../properties/story.xml\">escape</Panel>"
                 "<Panel image=\"diner_night.png\">stay</Panel></Story>");
    StoryDialog* dialog = Show(0, false);
    ASSERT_NE(nullptr, dialog);
    // The first panel's name leaves the story folder, so it gets no picture and nothing is cached;
    // the next panel's plain name loads.
    EXPECT_EQ(nullptr, dialog->mImage);
    EXPECT_TRUE(dialog->mImageMap.empty());
    dialog->ButtonDepress(StoryDialog::RIGHT_ARROW_ID);
    EXPECT_NE(nullptr, dialog->mImage);
}

TEST_F(StoryDialogTest, ReloadedStringsSetThePanelUpAgain) {
    StoryDialog* dialog = Show(1, false);
    ASSERT_NE(nullptr, dialog);
    dialog->ButtonDepress(StoryDialog::RIGHT_ARROW_ID);
    // The info is emptied so that only a rebuild by Update can fill it again.
    dialog->mStoryInfo.clear();
    gStringsReloaded = true;
    dialog->Update();
    // The flag is global, so it is put back before later updates see it.
    gStringsReloaded = false;
    EXPECT_EQ(1, dialog->mPanelNum);
    EXPECT_FALSE(dialog->mStoryInfo.empty());
}

TEST_F(StoryDialogTest, GoldenPictures) {
    Show(0, false);
    MatchesGolden("story-panel0");
    // A second Show opens a new screen on chapter 4 for the clock and closing-scene pictures.
    StoryDialog* dialog = Show(4, false);
    ASSERT_NE(nullptr, dialog);
    dialog->SetStoryNum(4, 2);
    MatchesGolden("story-office-clock");
    dialog->SetStoryNum(8, 2);
    MatchesGolden("story-closing-scene");
}

} // namespace

namespace {

TEST_F(StoryDialogTest, AltRWithCheatsSetsThePanelUpAgainWhenNoBoardOrCreditsAreShown) {
    StoryDialog* dialog = Show(1, false);
    ASSERT_NE(nullptr, dialog);
    // KEYCODE_MENU held makes the R key the Alt-R debug key; the key state is released at the end,
    // as it persists in the manager.
    mApp->mWidgetManager->mKeyState[KEYCODE_MENU] = true;
    dialog->mStoryInfo.clear();
    mApp->DebugKeyDown('R');
    EXPECT_TRUE(dialog->mStoryInfo.empty()) << "not without cheats";
    EnableCheats();
    mApp->DebugKeyDown('R');
    EXPECT_FALSE(dialog->mStoryInfo.empty());
    mApp->mWidgetManager->mKeyState[KEYCODE_MENU] = false;
}

} // namespace
