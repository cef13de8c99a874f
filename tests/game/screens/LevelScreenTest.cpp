// The frame of the level screens: the oval buttons from their labels, the title line, the
// goal and record blocks and the background of the time of day.
#include "ScreensTestSupport.h"

#include "core/ToloCommon.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/LevelScreen.h"
#include "graphics/Graphics.h"
#include "resources/ResourceManager.h"
#include "ui/controls/ButtonWidget.h"

#include <algorithm>

using namespace Tolo;

namespace {

// The results screen and the intro give the labels; this one takes them from the test.
class LabelledLevelScreen : public LevelScreen {
public:
    using LevelScreen::LevelScreen;
    void InitButtons() override {
        mLeftButton->mLabel = std::string(mLabelChars[0], 'x');
        mMiddleButton->mLabel = std::string(mLabelChars[1], 'x');
        mRightButton->mLabel = std::string(mLabelChars[2], 'x');
        LevelScreen::InitButtons();
    }
    int mLabelChars[3] = {0, 0, 0};
};

class LevelScreenTest : public test::ScreensFixture {
protected:
    std::unique_ptr<LabelledLevelScreen> MakeScreen() {
        auto screen = std::make_unique<LabelledLevelScreen>(mApp.get());
        screen->Resize(0, 0, 800, 600);
        return screen;
    }

    // Where each text was drawn centred: the centre of its drawn extent.
    const test::RecordingFont::Drawn* Find(const std::string& text) {
        for (const auto& drawn : mFont.mDrawn)
            if (drawn.mText == text)
                return &drawn;
        return nullptr;
    }
    int CentreOf(const std::string& text) {
        const auto* drawn = Find(text);
        return drawn == nullptr ? -1 : drawn->mX + 5 * static_cast<int>(text.size());
    }
};

TEST_F(LevelScreenTest, OvalButtonsTakeTheirLabelsWidthsAndStandInARow) {
    struct Case {
        int mLabels[3];
        int mWidths[3];
        int mXs[3];
    };
    const Case cases[] = {
        // The outer buttons share the wider of their two widths; each is at least 100.
        {{6, 13, 9}, {145, 175, 145}, {20, 312, 635}},
        {{12, 4, 9}, {165, 145, 165}, {20, 327, 615}},
    };
    for (const Case& c : cases) {
        auto screen = MakeScreen();
        std::copy(std::begin(c.mLabels), std::end(c.mLabels), screen->mLabelChars);
        mApp->mWidgetManager->AddWidget(screen.get());
        const ButtonWidget* buttons[] = {screen->mLeftButton, screen->mMiddleButton, screen->mRightButton};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.mWidths[i], buttons[i]->mWidth);
            EXPECT_EQ(c.mXs[i], buttons[i]->mX);
            EXPECT_EQ(600 - buttons[i]->mHeight - 20, buttons[i]->mY);
        }
        mApp->mWidgetManager->RemoveWidget(screen.get());
    }
}

TEST_F(LevelScreenTest, AStringReloadRecomputesTheTitleAndTheButtons) {
    PlayLevel(4);
    auto screen = MakeScreen();
    screen->mLabelChars[1] = 20;
    mApp->mWidgetManager->AddWidget(screen.get());
    EXPECT_EQ(245, screen->mMiddleButton->mWidth);
    screen->mShowLevelName = true;
    screen->mLabelChars[1] = 30;
    gStringsReloaded = true;
    screen->Update();
    gStringsReloaded = false;
    EXPECT_EQ(345, screen->mMiddleButton->mWidth);
    EXPECT_FALSE(screen->mTitle.empty());
    mApp->mWidgetManager->RemoveWidget(screen.get());
}

TEST_F(LevelScreenTest, TheTitleRectangleGrowsForTheLevelName) {
    auto screen = MakeScreen();
    EXPECT_EQ(TRect<int>(255, 5, 290, 64), screen->GetTitleRect());
    screen->mShowLevelName = true;
    EXPECT_EQ(TRect<int>(255, 5, 290, 74), screen->GetTitleRect());
}

TEST_F(LevelScreenTest, TheLevelNameLineNamesTheLevelOfTheStoryPlayed) {
    struct Case {
        int mLevel;
        int mStory;
        bool mShowName;
        std::string mTitle;
    };
    const Case cases[] = {
        {119, 0, true, StrSub(463, StrLookup(1305))},
        {119, 1, true, StrSub(463, StrLookup(1425))},
        {0, 0, true, StrSub(463, StrLookup(1186))},
        // Past the last named level, and on a screen that shows no name, there is no line.
        {120, 0, true, ""},
        {5, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLevel);
        mProfile->mCurStory = c.mStory;
        mProfile->mPlayLevel = c.mLevel;
        auto screen = MakeScreen();
        screen->mShowLevelName = c.mShowName;
        screen->CalcTitle();
        EXPECT_EQ(c.mTitle, screen->mTitle);
    }
}

TEST_F(LevelScreenTest, GoalAndRecordCentreBesideTheTitleOrnaments) {
    PlayLevel(3);
    mProfile->mStories[0].mLevelMoney = {0, 0, 0, 1234};
    mProfile->mStories[0].mLevelService = {0, 0, 0, 4.7f};
    auto screen = MakeScreen();
    Board board(mApp.get());
    board.mEarningGoal = 500;
    screen->mBoard = &board;
    screen->mOwnsBoard = false;
    Graphics g;
    // Before the title is drawn the ornaments count as standing at 200 and 600.
    screen->DrawDayGoal(&g, 255);
    screen->DrawPrevRecord(&g);
    EXPECT_EQ(107, CentreOf(StrLookup(475)));
    EXPECT_EQ(107, CentreOf(GetMoneyString(500, true)));
    EXPECT_EQ(692, CentreOf(StrLookup(473)));
    EXPECT_EQ(mFont.GetHeight() + 36, screen->mGoalValueY);

    // The record's money and its four stars (4.7 counts four) are centred together.
    Image* savedStar = IMAGE_LS_STAR_SMALL;
    MemoryImage star;
    star.Create(20, 20);
    IMAGE_LS_STAR_SMALL = &star;
    mFont.mDrawn.clear();
    screen->DrawPrevRecord(&g);
    IMAGE_LS_STAR_SMALL = savedStar;
    const std::string money = GetMoneyString(1234, true);
    const int moneyWidth = 10 * static_cast<int>(money.size());
    ASSERT_NE(nullptr, Find(money));
    EXPECT_EQ(692 - (moneyWidth + 4 + 4 * 20) / 2, Find(money)->mX);
    EXPECT_EQ(mFont.GetHeight() + 33, Find(money)->mY);
    screen->mBoard = nullptr;
}

// With no record yet the record block says so (the placard never stands blank); each mode
// words its goal and record labels.
TEST_F(LevelScreenTest, NoRecordSaysSoAndTheModesWordTheirBlocks) {
    PlayLevel(2);
    mProfile->mRelaxCustomers[0] = 1234567;
    struct Case {
        GameMode mMode;
        int mLevelMoney;
        int mGoalLabel;
        std::string mGoalValue;
        int mRecordLabel;
    };
    const Case cases[] = {
        {GameMode_Adventure, 0, 475, GetMoneyString(700, true), 473},
        {GameMode_Adventure, 10, 475, GetMoneyString(700, true), 473},
        {GameMode_Relax, 10, 493, CommaSeperate(1234567), 492},
        {GameMode_Challenge, 10, 475, GetMoneyString(700, true), 494},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mMode);
        auto screen = MakeScreen();
        Board board(mApp.get());
        board.mEarningGoal = 700;
        screen->mBoard = &board;
        screen->mOwnsBoard = false;
        screen->mMode = c.mMode;
        screen->mLevelMoney = c.mLevelMoney;
        mFont.mDrawn.clear();
        Graphics g;
        screen->DrawDayGoal(&g, 255);
        screen->DrawPrevRecord(&g);
        ASSERT_NE(nullptr, Find(StrLookup(c.mGoalLabel)));
        EXPECT_NE(nullptr, Find(c.mGoalValue));
        EXPECT_EQ(4u, mFont.mDrawn.size());
        EXPECT_NE(nullptr, Find(StrLookup(c.mRecordLabel)));
        // "None yet", string 1486, stands where the record's money would: true on any try
        // before the day is won, the first or a later one.
        const auto* none = Find(StrLookup(1486));
        EXPECT_EQ(c.mLevelMoney < 1, none != nullptr);
        screen->mBoard = nullptr;
    }
    // Without a Board (the newest level's item choice) the goal is not known yet: the sign
    // keeps its label and says, in string 1487, that the value follows the pick.
    auto screen = MakeScreen();
    mFont.mDrawn.clear();
    Graphics g;
    screen->DrawDayGoal(&g, 255);
    EXPECT_NE(nullptr, Find(StrLookup(475)));
    EXPECT_NE(nullptr, Find(StrLookup(1487)));
    EXPECT_FALSE(StrLookup(1487).empty());
    EXPECT_EQ(2u, mFont.mDrawn.size());
}

TEST_F(LevelScreenTest, TheDayTitleNamesTheMealAndDayAndMovesTheOrnaments) {
    PlayLevel(4);
    auto screen = MakeScreen();
    MemoryImage ball;
    ball.Create(16, 16);
    Image* saved = IMAGE_LS_CHROME_BALL;
    IMAGE_LS_CHROME_BALL = &ball;
    Graphics g;
    screen->DrawDayTitle(&g);
    IMAGE_LS_CHROME_BALL = saved;
    const std::string title = StrSub(466, "5");
    ASSERT_NE(nullptr, Find(title));
    const int width = 10 * static_cast<int>(title.size());
    EXPECT_EQ((800 - width) / 2, Find(title)->mX);
    EXPECT_EQ(44, Find(title)->mY);
    EXPECT_EQ((800 - width) / 2 - 10 - 16, screen->mTitleLeft);
    EXPECT_EQ((800 - width) / 2 + width + 10 + 16, screen->mTitleRight);
}

TEST_F(LevelScreenTest, TheBackgroundIsTheDinersRoomAtTheMealOrElseTheTimeOfDaysPair) {
    const std::string saved = gToloWorkingDir;
    gToloWorkingDir = std::string(TOLO_CONTENT_DIR) + "/";
    ASSERT_TRUE(mApp->mResourceManager->ParseResourcesFile("properties/resources.xml"))
        << mApp->mResourceManager->GetErrorText();
    for (int id = IMAGE_LS_BACKGROUND1A_ID; id <= IMAGE_LS_BACKGROUND1A_ID + 5; ++id)
        *GetImageRefById(id) = nullptr;
    MemoryImage target;
    target.Create(800, 600);
    Graphics g(&target);
    // Level 20 is the second diner's (room_stage2.png in the level list), a lunch (index 19,
    // modulo 3 is 1): its room at lunch, and no time of day's pair.
    PlayLevel(19);
    auto screen = MakeScreen();
    screen->DrawBackground(&g);
    EXPECT_EQ("room_stage2_intro2.png", screen->mRoomBackgroundName);
    EXPECT_NE(nullptr, screen->mRoomBackground);
    // The customer panel's backdrop: the same diner's window at the same meal.
    EXPECT_NE(nullptr, screen->GetPortraitBackdrop());
    EXPECT_EQ("room_stage2_portrait2.png", screen->mPortraitBackdropName);
    for (int id = IMAGE_LS_BACKGROUND1A_ID; id <= IMAGE_LS_BACKGROUND1A_ID + 5; ++id)
        EXPECT_EQ(nullptr, GetImageById(id)) << id;
    // A level that names no room: the pair of its time of day (level 5, a lunch).
    LevelSettings* level = mApp->mLevelParser->GetLevelByIndex(4);
    const ToloString room = level->mRoomImage;
    level->mRoomImage.clear();
    PlayLevel(4);
    auto plain = MakeScreen();
    plain->DrawBackground(&g);
    level->mRoomImage = room;
    gToloWorkingDir = saved;
    EXPECT_EQ(nullptr, plain->mRoomBackground);
    for (int id = IMAGE_LS_BACKGROUND1A_ID; id <= IMAGE_LS_BACKGROUND1A_ID + 5; ++id) {
        const bool lunch = id == 908 || id == 909;
        EXPECT_EQ(lunch, GetImageById(id) != nullptr) << id;
    }
    mApp->mResourceManager->DeleteResources("");
    for (int id = IMAGE_LS_BACKGROUND1A_ID; id <= IMAGE_LS_BACKGROUND1A_ID + 5; ++id)
        *GetImageRefById(id) = nullptr;
}

} // namespace

namespace {

TEST_F(LevelScreenTest, WithNoLevelChosenTheScreenIsAboutTheCurrentOne) {
    PlayLevel(7);
    mProfile->mStories[0].mLevelMoney = {0, 0, 0, 0, 0, 0, 0, 640};
    mProfile->mPlayLevel = -1;
    auto screen = MakeScreen();
    EXPECT_EQ(7, screen->mLevel);
    EXPECT_EQ(1, screen->mTimeOfDay);
    EXPECT_EQ(640, screen->mLevelMoney);
}

} // namespace
