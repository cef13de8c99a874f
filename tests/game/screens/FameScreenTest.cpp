// The hall of fame: the tabs and the page state kept between visits, the trophy pages with
// their arrows and the information line, the story and Challenge tables with their cells,
// medals and row numbers, and the fatal missing art.
#include "ModeFameTestSupport.h"

#include "core/ToloCommon.h"
#include "game/app/HighScoreMgr.h"
#include "game/items/InterfaceHelpers.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/FameScreen.h"
#include "ui/controls/ButtonWidget.h"

#include <algorithm>
#include <cstdlib>

namespace Tolo {
namespace {

using test::RecordingFont;

// Challenge levels are indexed from the first level of this stage, so Challenge page 3 reads the
// level at that index plus 3.
constexpr int kChallengeStage = 12;

class FameScreenTest : public test::ModeFameFixture {
protected:
    void SetUp() override {
        ModeFameFixture::SetUp();
        // FameScreen keeps its page state in statics across visits, so each test resets them to
        // start on the trophy tab's first page.
        FameScreen::mPage = 0;
        FameScreen::mTrophyPage = 0;
        FameScreen::mChallengePage = 0;
        FameScreen::mStatsScrollPos = 0.0;
    }

    // The screen with its own group's pictures left out but for the trophy frame, whose size
    // places the trophy buttons.
    FameScreen* ShowFame() {
        FameScreen* screen = Show<FameScreen>();
        for (int id = IMAGE_FAME_BACKGROUND_ID; id <= IMAGE_FAME_GOLD_ID; ++id) {
            // The first tab front stays too, since its width is the tabs' width checked by the
            // first test.
            if (id != IMAGE_FAME_TROPHY_BORDER_COMPLETE_ID && id != IMAGE_FAME_TAB_FRONT1_ID)
                *GetImageRefById(id) = nullptr;
        }
        return screen;
    }

    // The entry is heap-allocated and pushed by the tests into a HighScoreList's mScores.
    static HighScoreInfo* Entry(const std::string& name, int score, int level) {
        auto* entry = new HighScoreInfo();
        entry->mName = name;
        entry->mScore = score;
        entry->mLevel = level;
        return entry;
    }

    // Returns copies of every recorded draw whose y equals y exactly, in drawing order.
    std::vector<RecordingFont::Drawn> DrawnAt(int y) const {
        std::vector<RecordingFont::Drawn> found;
        for (const RecordingFont::Drawn& drawn : mFont.mDrawn) {
            if (drawn.mY == y)
                found.push_back(drawn);
        }
        return found;
    }
};

TEST_F(FameScreenTest, TheTabsSitOnTheirPlacesInTheManagerAndSwitchOnThePress) {
    FameScreen* screen = ShowFame();
    const int width = IMAGE_FAME_TAB_FRONT1->mWidth;
    const struct {
        int mId, mX;
    } tabs[] = {{0, 25}, {1, 216}, {2, 408}, {4, 599}};
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        ButtonWidget* tab = screen->mTabButtons[t];
        EXPECT_EQ(tabs[t].mId, tab->mId);
        EXPECT_EQ(tabs[t].mX, tab->mX);
        // The tab's top (133) and the drop that puts the label below the tab's strip (12).
        EXPECT_EQ(133 + 12, tab->mY);
        EXPECT_EQ(width, tab->mWidth);
        EXPECT_EQ(mApp->mWidgetManager, tab->mManager);
        // The tabs belong to the widget manager but are not children of the screen.
        EXPECT_FALSE(screen->HasWidget(tab));
    }
    EXPECT_EQ(5, screen->mMenuButton->mId);
    EXPECT_EQ(mApp->mWidgetManager, screen->mMenuButton->mManager);

    // Pressing tab 2 builds the Challenge buttons; pressing it again keeps the same buttons, and
    // tab 4 drops them and builds the statistics lists instead.
    screen->ButtonPress(2);
    EXPECT_EQ(2, FameScreen::mPage);
    EXPECT_NE(nullptr, screen->mChallengeButtons[0]);
    // The tab shown already is not rebuilt.
    ButtonWidget* before = screen->mChallengeButtons[0];
    screen->ButtonPress(2);
    EXPECT_EQ(before, screen->mChallengeButtons[0]);
    screen->ButtonPress(4);
    EXPECT_EQ(4, FameScreen::mPage);
    EXPECT_EQ(nullptr, screen->mChallengeButtons[0]);
    EXPECT_NE(nullptr, screen->mStatsLists[0]);
    // The menu button acts on release, queueing the main menu.
    screen->ButtonDepress(5);
    EXPECT_TRUE(Pending() == &MyApp::DoShowMainMenu);
}

TEST_F(FameScreenTest, TheChosenTabAndChallengeComeBackOnTheNextVisit) {
    FameScreen* screen = ShowFame();
    screen->ButtonPress(2);
    // Challenge buttons have ids 100 plus their index, so 105 chooses Challenge 5 and sets its
    // subtitle.
    screen->ButtonDepress(105);
    EXPECT_EQ(StrSub(584, StrLookup(534)), screen->mSubTitle);
    // Removing the screen drops the Challenge buttons and detaches the menu button from the
    // manager.
    mApp->mWidgetManager->RemoveWidget(screen);
    EXPECT_EQ(nullptr, screen->mChallengeButtons[0]);
    EXPECT_EQ(nullptr, screen->mMenuButton->mManager);

    // The second screen takes page 2 and Challenge 5 from the statics; the Challenge table's rows
    // are 19 high against 26 for the story table.
    screen = ShowFame();
    EXPECT_EQ(2, FameScreen::mPage);
    EXPECT_EQ(5, FameScreen::mChallengePage);
    EXPECT_EQ(StrSub(584, StrLookup(534)), screen->mSubTitle);
    EXPECT_EQ(19, screen->mRowHeight);
    for (int k = 0; k < 8; ++k) {
        ButtonWidget* button = screen->mChallengeButtons[k];
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(100 + k, button->mId);
        // Two rows of four buttons 165 wide, 183 apart across and 37 down from (40, 457): button 5
        // lies at (223, 494).
        EXPECT_EQ(TRect<int>(40 + 183 * (k % 4), 457 + 37 * (k / 4), 165, button->mHeight),
                  TRect<int>(button->mX, button->mY, button->mWidth, button->mHeight));
    }
}

TEST_F(FameScreenTest, TheTrophyButtonsLieInTwoRowsOfFourBetweenTheArrows) {
    FameScreen* screen = ShowFame();
    const int w = IMAGE_FAME_TROPHY_BORDER_COMPLETE->mWidth;
    const int h = IMAGE_FAME_TROPHY_BORDER_COMPLETE->mHeight;
    // Four frames spread over 732 pixels from x 34: with w = 150, (732 - 600) / 3 = 44 gives a
    // step of 194 and x 34, 228, 422 and 616, the last ending at 766.
    const int step = w + (732 - 4 * w) / 3;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ButtonWidget* button = screen->mTrophyButtons[i];
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(1000 + i, button->mId);
        // The buttons only take the pointer; mNoDraw keeps them from painting themselves.
        EXPECT_TRUE(button->mNoDraw);
        EXPECT_EQ(TRect<int>(34 + step * (i % 4), i < 4 ? 208 : 208 + h - 4, w, h),
                  TRect<int>(button->mX, button->mY, button->mWidth, button->mHeight));
    }
    ButtonWidget* left = screen->mLeftArrow;
    ButtonWidget* right = screen->mRightArrow;
    EXPECT_EQ(201, left->mId);
    EXPECT_EQ(200, right->mId);
    EXPECT_EQ(left->mWidth, right->mWidth);
    // At least the 90 pixels apart about x 400 that the page line's place has, wider when its
    // widest line and a margin each side need it.
    const int gap = right->mX - (left->mX + left->mWidth);
    // The arrows sit symmetrically about x 400: the left one's right edge plus the right one's
    // left edge is 800, within 1 when the gap is odd.
    EXPECT_LE(std::abs(left->mX + left->mWidth + right->mX - 800), 1);
    EXPECT_GE(gap, 90);
    const int pages = mApp->mTrophyMgr->GetNumPages();
    EXPECT_EQ(std::max(90, FameScreen::GetWidestPageLabel(pages) + 2 * FameScreen::kPageLabelMargin), gap);
    EXPECT_EQ(175, left->mY);
    EXPECT_EQ(175, right->mY);
}

// "Page 10/15" ran under the Next arrow: every page's line stands between the arrows, a margin
// clear of each.
TEST_F(FameScreenTest, EveryPagesLineStandsBetweenTheArrows) {
    FameScreen* screen = ShowFame();
    const int pages = mApp->mTrophyMgr->GetNumPages();
    ASSERT_GE(pages, 10);
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(page + 1);
        // The page is chosen through the static and the screen redrawn, so each page's line is
        // measured where it is drawn.
        FameScreen::mTrophyPage = page;
        mFont.mDrawn.clear();
        DrawInto(screen);
        const std::string line = FameScreen::GetPageLabel(page, pages);
        const auto drawn = std::find_if(mFont.mDrawn.begin(), mFont.mDrawn.end(),
                                        [&](const RecordingFont::Drawn& d) { return d.mText == line; });
        ASSERT_NE(mFont.mDrawn.end(), drawn);
        const int left = screen->mLeftArrow->mX + screen->mLeftArrow->mWidth;
        EXPECT_GE(drawn->mX, left + FameScreen::kPageLabelMargin);
        EXPECT_LE(drawn->mX + mFont.StringWidth(line), screen->mRightArrow->mX - FameScreen::kPageLabelMargin);
    }
}

TEST_F(FameScreenTest, TheArrowsWrapAroundThePages) {
    // A last page with three trophies.
    std::vector<SmartPtr<TrophyInfo>>& trophies = mApp->mTrophyMgr->mTrophies;
    ASSERT_GT(trophies.size(), 16u);
    // 19 trophies make ceil(19 / 8) = 3 pages, the last holding trophies 16, 17 and 18.
    trophies.resize(19);
    FameScreen* screen = ShowFame();
    ASSERT_EQ(3, mApp->mTrophyMgr->GetNumPages());

    // The left arrow (201) on the first page wraps to the last page.
    screen->ButtonDepress(201);
    EXPECT_EQ(2, FameScreen::mTrophyPage);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i < 3, screen->mPageTrophies[i] != nullptr) << i;
    EXPECT_EQ(trophies[16].get(), screen->mPageTrophies[0].get());
    // The empty slots neither draw nor answer the pointer.
    const std::string summary = screen->mInfoText;
    // String 121 takes the number of completed trophies and the total count, 19 here.
    EXPECT_EQ(StrSub(121, StrFormat("%d", mApp->mTrophyMgr->GetNumTrophiesCompleted()), "19"), summary);
    // Hovering the empty slot 1005 leaves the summary line untouched.
    screen->ButtonMouseEnter(1005);
    EXPECT_EQ(summary, screen->mInfoText);
    mFont.mDrawn.clear();
    DrawInto(screen);
    for (int i = 3; i < 8; ++i) {
        ButtonWidget* slot = screen->mTrophyButtons[i];
        // The second row overlaps the first by four pixels.
        const int top = slot->mY + (i >= 4 ? 4 : 0);
        int drawn = 0;
        for (int y = top; y < slot->mY + slot->mHeight; ++y) {
            for (int x = slot->mX; x < slot->mX + slot->mWidth; ++x)
                drawn += MarkAt(x, y) != 0;
        }
        EXPECT_EQ(0, drawn) << i;
    }
    // The filled slots draw their frames: the left side, halfway down, lies on the frame
    // whatever shape its corners have.
    const ButtonWidget* filled = screen->mTrophyButtons[0];
    EXPECT_NE(0u, MarkAt(filled->mX + 4, filled->mY + filled->mHeight / 2));

    // The right arrow (200) on the last page wraps to the first, and again moves to the second.
    screen->ButtonDepress(200);
    EXPECT_EQ(0, FameScreen::mTrophyPage);
    screen->ButtonDepress(200);
    EXPECT_EQ(1, FameScreen::mTrophyPage);
    // The buttons stay.
    EXPECT_NE(nullptr, screen->mTrophyButtons[7]);
}

TEST_F(FameScreenTest, HoveringATrophyShowsItsProgressOrItsDescription) {
    const struct {
        bool mCompleted;
        int mDebugBits;
        const char* mDesc;
        const char* mSuffix;
        const char* mExpected; // null: the line stays as it was
    } cases[] = {
        {false, 0, "Serve 50 pies.", " (20)", "progress"},
        {true, 0, "Serve 50 pies.", " (50)", "Serve 50 pies (50)."},
        {true, 0, "Serve 50 pies", " (50)", "Serve 50 pies (50)"},
        {true, 0, "Serve 50 pies.", "", "Serve 50 pies."},
        {false, 1, "Serve 50 pies.", " (50)", "Serve 50 pies (50)."}, // marked completed for display
        {false, 2, "Serve 50 pies.", "", "progress"},                 // another slot's mark
        {true, 0, "", "", nullptr},
    };
    FameScreen* screen = ShowFame();
    TrophyInfo* trophy = screen->mPageTrophies[0].get();
    ASSERT_NE(nullptr, trophy);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mDesc + std::string("|") + test.mSuffix);
        trophy->mCompleted = test.mCompleted;
        gDebugTrophies = test.mDebugBits;
        trophy->mDesc = test.mDesc;
        trophy->mProgressShort = test.mSuffix;
        // mProgress stays empty for completed trophies and for the empty description, as the hover
        // text for those cases never uses it.
        trophy->mProgress = test.mCompleted || test.mDesc[0] == '\0' ? "" : "progress";
        // Leaving first makes each case start from the summary line.
        screen->ButtonMouseLeave(1000);
        screen->ButtonMouseEnter(1000);
        EXPECT_EQ(test.mExpected != nullptr ? test.mExpected : screen->mSummaryText, screen->mInfoText);
        screen->ButtonMouseLeave(1000);
        EXPECT_EQ(screen->mSummaryText, screen->mInfoText);
    }
    gDebugTrophies = 0;
    // A new screen sets no debug marks of its own.
    Show<FameScreen>();
    EXPECT_EQ(0, gDebugTrophies);
}

TEST_F(FameScreenTest, TheStoryTableShowsTenRowsOfTheDefaultTable) {
    // Load fills the story table with its default entries, enough for all ten rows.
    mApp->mHighScoreMgr->Load();
    FameScreen::mPage = 1;
    FameScreen* screen = ShowFame();
    for (int r = 0; r < 10; ++r) {
        EXPECT_FALSE(screen->mRows[r][0].empty()) << r;
        EXPECT_FALSE(screen->mRows[r][1].empty()) << r;
    }
    EXPECT_EQ(StrLookup(112), screen->mColumnHeaders[0]);
    EXPECT_EQ(StrLookup(113), screen->mColumnHeaders[1]);
    EXPECT_EQ(StrLookup(114), screen->mColumnHeaders[2]);
    EXPECT_EQ(StrLookup(115), screen->mColumnHeaders[3]);
    EXPECT_EQ(26, screen->mRowHeight);
    // The story table has no medal column, shown as -1.
    EXPECT_EQ(-1, screen->mMedalColumn);
}

TEST_F(FameScreenTest, StoryCellsAndTheirPlaces) {
    HighScoreList& list = mApp->mHighScoreMgr->mStoryScores;
    list.mScores.clear();
    HighScoreInfo* finished = Entry("Ann", 123456, 120);
    // The service is shown with two decimals, so 3.456 reads "3.46"; the expert flag sets
    // mRowExpert and adds the mark after the level column.
    finished->mService = 4.5f;
    finished->mExpert = true;
    list.mScores.push_back(finished);
    HighScoreInfo* last = Entry("Bob", 900, 119);
    last->mService = 3.456f;
    list.mScores.push_back(last);
    FameScreen::mPage = 1;
    FameScreen* screen = ShowFame();

    EXPECT_EQ("Ann", screen->mRows[0][0]);
    EXPECT_EQ(GetMoneyString(123456, true), screen->mRows[0][1]);
    EXPECT_EQ(StrLookup(119), screen->mRows[0][2]);
    EXPECT_EQ(StrSub(120, "4.50"), screen->mRows[0][3]);
    EXPECT_TRUE(screen->mRowExpert[0]);
    // mLevel 119 is shown as "120", one higher, while mLevel 120 shows string 119 instead of a
    // number.
    EXPECT_EQ("120", screen->mRows[1][2]);
    EXPECT_EQ(StrSub(120, "3.46"), screen->mRows[1][3]);
    EXPECT_FALSE(screen->mRowExpert[1]);
    EXPECT_TRUE(screen->mRows[2][0].empty());

    mFont.mDrawn.clear();
    DrawInto(screen);
    // Name left at 80, score right at 415, level right at 545, service centred on 665; the
    // expert mark after the level column; row numbers before the names.
    const int y = 265;
    std::vector<std::pair<std::string, int>> row;
    for (const RecordingFont::Drawn& drawn : DrawnAt(y))
        row.emplace_back(drawn.mText, drawn.mX);
    const std::string score = GetMoneyString(123456, true);
    const std::string service = StrSub(120, "4.50");
    // Right-aligned texts start at their right edge minus 10 per character; "1)" at 55 and "10)"
    // at 45 both end at 75, and the expert mark sits 10 right of the level column's edge at 545.
    const std::vector<std::pair<std::string, int>> expected = {
        {"1)", 55},
        {"Ann", 80},
        {score, 415 - 10 * static_cast<int>(score.size())},
        {StrLookup(119), 545 - 10 * static_cast<int>(StrLookup(119).size())},
        {service, 665 - 10 * static_cast<int>(service.size()) / 2},
        {StrLookup(122), 555},
    };
    EXPECT_EQ(expected, row);
    // Empty rows still have their numbers; "10)" stands further left.
    ASSERT_EQ(5u, DrawnAt(265 + 9 * 26).size());
    EXPECT_EQ("10)", DrawnAt(265 + 9 * 26)[0].mText);
    EXPECT_EQ(45, DrawnAt(265 + 9 * 26)[0].mX);
    // Headers centred on 163, 380, 520 and 665.
    std::vector<int> headerCentres;
    for (const RecordingFont::Drawn& drawn : DrawnAt(233))
        headerCentres.push_back(drawn.mX + 5 * static_cast<int>(drawn.mText.size()));
    EXPECT_EQ((std::vector<int>{163, 380, 520, 665}), headerCentres);
}

TEST_F(FameScreenTest, ChallengeRowsCountRoundsAndShowMedalsOfTheirLevel) {
    LevelSettings* level =
        mApp->mLevelParser->GetLevelByIndex(mApp->mLevelParser->GetLevelNumForStage(kChallengeStage) + 3);
    ASSERT_NE(nullptr, level);
    const int* medals = level->mMedalScore;
    HighScoreList& list = mApp->mHighScoreMgr->mChallengeScores[3];
    list.mScores.clear();
    // One score on each threshold and one just under bronze give medals 2, 1 and 0, then -1; the
    // fifth, empty row is also -1.
    const int scores[] = {medals[Medal_Gold], medals[Medal_Silver], medals[Medal_Bronze], medals[Medal_Bronze] - 1};
    for (int score : scores) {
        HighScoreInfo* entry = Entry("Cy", score, 1233);
        entry->mCustomers = 45678;
        list.mScores.push_back(entry);
    }
    FameScreen::mPage = 2;
    FameScreen::mChallengePage = 3;
    FameScreen* screen = ShowFame();
    EXPECT_EQ(1, screen->mMedalColumn);
    // The level 1233 is shown one higher with a thousands separator, as is the customer count.
    EXPECT_EQ("1,234", screen->mRows[0][2]);
    EXPECT_EQ("45,678", screen->mRows[0][3]);
    EXPECT_EQ((std::vector<int>{2, 1, 0, -1, -1}), std::vector<int>(screen->mRowMedal, screen->mRowMedal + 5));
    EXPECT_EQ(StrLookup(118), screen->mColumnHeaders[2]);
    EXPECT_EQ(StrLookup(116), screen->mColumnHeaders[3]);

    // A medal's centre 30 right of the score column's right edge, its top 10 above the baseline.
    IMAGE_FAME_GOLD = Mark(0xFFD700, 6, 6);
    IMAGE_FAME_SILVER = Mark(0xC0C0C0, 6, 6);
    DrawInto(screen);
    EXPECT_EQ(0xFFD700u, MarkAt(415 + 30 - 3, 265 - 10));
    EXPECT_EQ(0xFFD700u, MarkAt(415 + 30 + 2, 265 - 5));
    // Silver is on the second row, whose baseline is 265 + 19 = 284, so its top is at 274.
    EXPECT_EQ(0xC0C0C0u, MarkAt(415 + 30 - 3, 265 + 19 - 10));

    // Without the Challenge level there are no medals.
    LevelParser* saved = mApp->mLevelParser;
    LevelParser empty;
    mApp->mLevelParser = &empty;
    // Reselecting Challenge 3 through its button (103) rebuilds the rows while the parser has no
    // levels; the real parser is put back at once.
    screen->ButtonDepress(103);
    mApp->mLevelParser = saved;
    EXPECT_EQ(-1, screen->mMedalColumn);
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1}), std::vector<int>(screen->mRowMedal, screen->mRowMedal + 4));
}

TEST_F(FameScreenTest, TheSelectedTabShowsItsFrontImage) {
    FameScreen::mPage = 4;
    FameScreen* screen = ShowFame();
    IMAGE_FAME_TAB_BACK = Mark(0x101010);
    IMAGE_FAME_TAB_FRONT1 = Mark(0x200000);
    IMAGE_FAME_TAB_FRONT2 = Mark(0x300000);
    IMAGE_FAME_TAB_FRONT3 = Mark(0x400000);
    IMAGE_FAME_TAB_FRONT4 = Mark(0x500000);
    DrawInto(screen);
    // Unselected tabs draw the back image; the selected tab 4 draws front 4, and after pressing
    // tab 1 the second tab draws front 2.
    EXPECT_EQ((std::vector<std::uint32_t>{0x101010, 0x101010, 0x101010, 0x500000}),
              (std::vector<std::uint32_t>{MarkAt(25, 133), MarkAt(216, 133), MarkAt(408, 133), MarkAt(599, 133)}));
    screen->ButtonPress(1);
    DrawInto(screen);
    EXPECT_EQ((std::vector<std::uint32_t>{0x101010, 0x300000, 0x101010, 0x101010}),
              (std::vector<std::uint32_t>{MarkAt(25, 133), MarkAt(216, 133), MarkAt(408, 133), MarkAt(599, 133)}));
}

TEST_F(FameScreenTest, DebugKeysNeedTheCheats) {
    FameScreen* screen = ShowFame();
    // Without debug keys these keys change nothing.
    screen->KeyChar('0');
    screen->KeyChar('3');
    EXPECT_EQ(0, gDebugTrophies);
    mApp->mDebugKeysEnabled = true;
    const bool savedCheat = gCheatAllowed;
    gCheatAllowed = true;
    screen->KeyChar('0');
    // '0' toggles all 24 low bits on and, pressed again, off.
    EXPECT_EQ((1 << 24) - 1, gDebugTrophies);
    screen->KeyChar('0');
    EXPECT_EQ(0, gDebugTrophies);
    screen->KeyChar('3');
    // '3' sets bit 2, one below its digit.
    EXPECT_EQ(1 << 2, gDebugTrophies);
    // Only on the trophy tab.
    screen->ButtonPress(1);
    screen->KeyChar('3');
    EXPECT_EQ(1 << 2, gDebugTrophies);
    gCheatAllowed = savedCheat;
    gDebugTrophies = 0;
}

using FameScreenArtTest = test::ScreensFixture;

TEST_F(FameScreenArtTest, MissingArtEndsTheGameAsFailed) {
    // Built on a fixture without the fame art, the screen ends the process with the fatal exit
    // code; EXPECT_EXIT runs it in a separate death-test process.
    EXPECT_EXIT({ FameScreen screen(mApp.get()); }, ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode), "");
}

class FameScreenGoldenTest : public test::ModeFameFixture {
protected:
    void SetUp() override {
        ModeFameFixture::SetUp();
        LoadAllArt();
        FameScreen::mTrophyPage = 0;
        FameScreen::mChallengePage = 0;
        FameScreen::mStatsScrollPos = 0.0;
        // The saved scores, the Challenge best and the customer service counts give the table and
        // statistics tabs content to show.
        SetMaxLevel(31);
        mApp->mHighScoreMgr->Load();
        mProfile->mBestChallengeScore[0] = 4000;
        mProfile->mCustomerService[5].assign(21, 0);
        mProfile->mCustomerService[5][0] = 12;
        gLocalize = false;
    }
};

TEST_F(FameScreenGoldenTest, EachTab) {
    // Tab 3 does not exist, matching the tab ids of the first test.
    for (int page : {0, 1, 2, 4}) {
        SCOPED_TRACE(page);
        FameScreen::mPage = page;
        Show<FameScreen>();
        Ticks(1);
        MatchesGolden(StrFormat("fame-tab%d", page));
        // The screen is removed and released before the next tab so each Show starts from a fresh
        // screen.
        mApp->mWidgetManager->RemoveWidget(mScreen.get());
        mScreen.reset();
    }
}

} // namespace
} // namespace Tolo
