// The board's own dialogs, its menu button, its keys and the hint checks after a level, on
// the game's application with the generated strings and level lists and a real board in
// the widget manager.
#include "../screens/ScreensTestSupport.h"

#include "app/audio/MusicInterface.h"
#include "core/MTRand.h"
#include "game/app/MySimpleOptionsDialog.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "game/screens/ItemChooseDialog.h"
#include "ui/controls/ButtonWidget.h"
#include "ui/controls/ListWidget.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/ListDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

namespace {

// The fixture points SOUND_ERROR at this id, so ErrorPlays counts the error sound by it.
constexpr int kErrorSound = 50;
constexpr int kChallengeStage = 12;
constexpr int kRelaxStage = 13;
// Customer kinds that Done writes into mType for the end-of-level hint checks.
constexpr int kDogBagKind = 20;
constexpr int kAnnoyingKind = 18;
constexpr int kShirtedKind = 21;

// Each test runs on a real Board of 800 x 600 in the widget manager; tests call Play or PlayStage
// first so a level is running.
class BoardDialogsTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // SRand(1) seeds the generator the same way each test, so random choices repeat from run
        // to run.
        SOUND_ERROR = kErrorSound;
        SRand(1);
        // The level's end pauses the music.
        if (mApp->mMusicInterface == nullptr)
            mApp->mMusicInterface = new MusicInterface();
        // The lessons are done: the first levels play without the tutorial.
        mProfile->mTutorialMask = -1;
        // The menu button takes its size from its picture: three cels of 60 x 20.
        mTinyButton = std::make_unique<MemoryImage>();
        mTinyButton->Create(60, 60);
        mTinyButton->mCelRows = 3;
        // The global points at the fixture's image; TearDown clears it before releasing the image.
        IMAGE_DIALOG_BUTTON_TINY = mTinyButton.get();
        mBoard = new Board(mApp.get());
        // The centring checks below rely on this 800 x 600 size, as in (800 - width) / 2.
        mBoard->Resize(0, 0, 800, 600);
        mApp->mBoard = mBoard;
        mApp->mWidgetManager->AddWidget(mBoard);
        mApp->mWidgetManager->SetFocus(mBoard);
        // A button reports its click only while the window has the focus.
        mApp->mWidgetManager->mHasFocus = true;
    }
    // The order matters: dialogs are closed and the board is taken out of the widget manager and
    // the safe-delete list before the board itself is deleted; then every global a test may change
    // is set back for the next test.
    void TearDown() override {
        CloseDialogs();
        mApp->mWidgetManager->RemoveWidget(mBoard);
        mApp->ProcessSafeDeleteList();
        mApp->mBoard = nullptr;
        delete mBoard;
        // A level end can leave a next board; deleting null does nothing, and the pointer is reset
        // so nothing deletes it twice.
        delete mApp->mNextBoard;
        mApp->mNextBoard = nullptr;
        Item::mGenLevel = -1;
        Item::mDoingGenLevel = false;
        gDoNewMachineBlink = false;
        gMacBuild = 0;
        gCheatAllowed = false;
        gDrawExtraInfo = false;
        gDebugForceItem = -1;
        SOUND_ERROR = -1;
        IMAGE_DIALOG_BUTTON_TINY = nullptr;
        mTinyButton.reset();
        ScreensFixture::TearDown();
    }

    // Kills the front dialog by its id until the list is empty, then processes the safe-delete
    // list so the killed dialogs are gone before the next step.
    void CloseDialogs() {
        while (!mApp->mDialogList.empty())
            mApp->KillDialog(mApp->mDialogList.front()->mId);
        mApp->ProcessSafeDeleteList();
    }
    // Both flags move together, and the key test turns them off again after each case.
    void Cheats(bool on) {
        gCheatAllowed = on;
        mApp->mDebugKeysEnabled = on;
    }
    // Starts the level of the level list with the player.
    void Play(int levelIndex) {
        // The board takes its level from the profile's play level on Reset; an ASSERT in this
        // helper only leaves the helper, not the test.
        mProfile->mPlayLevel = levelIndex;
        mBoard->Reset();
        ASSERT_TRUE(mBoard->mRunning);
    }
    // Maps a stage to its index in the level list, so mode stages can be played without knowing
    // their index.
    void PlayStage(int stage) { Play(mApp->mLevelParser->GetLevelNumForStage(stage)); }
    // Ids in list order, compared with vectors such as {5} for exactly one open dialog.
    std::vector<int> DialogIds() const {
        std::vector<int> ids;
        for (const Dialog* dialog : mApp->mDialogList)
            ids.push_back(dialog->mId);
        return ids;
    }
    // Where a dialog sliding in comes to rest.
    static int TargetY(Dialog* dialog) { return static_cast<SimpleDialog*>(dialog)->mScrollTarget; }
    Widget* Focus() const { return mApp->mWidgetManager->mFocusWidget; }
    // Clicks the centre of the widget in window space: the parent's offset plus the widget's
    // offset plus half its size, e.g. a button at x 700 and 60 wide under a parent at 0 is clicked
    // at x 730.
    void Click(Widget* widget, int parentX, int parentY) {
        const int x = parentX + widget->mX + widget->mWidth / 2;
        const int y = parentY + widget->mY + widget->mHeight / 2;
        mApp->mWidgetManager->MouseMove(x, y);
        mApp->mWidgetManager->MouseDown(x, y, 1);
        mApp->mWidgetManager->MouseUp(x, y, 1);
    }
    // Counts every play of kErrorSound so far, so tests compare the count before and after a step.
    int ErrorPlays() const {
        int count = 0;
        for (int id : PlayedSounds())
            count += id == kErrorSound;
        return count;
    }
    // The customer goes into the board's done list, which owns it; the pointer is handed back for
    // further changes.
    Customer* Done(int kind, bool biscuit = false) {
        auto* customer = new Customer();
        customer->mType = kind;
        customer->mGotBiscuit = biscuit;
        mBoard->mDoneCustomers.push_back(SmartPtr<Customer>(customer));
        return customer;
    }

    Board* mBoard = nullptr; // the test's; in the widget manager while it runs
    std::unique_ptr<MemoryImage> mTinyButton;
};

// Opening the options pauses the board through the dialog: IsPaused is true while the pause flag
// mPaused stays false.
TEST_F(BoardDialogsTest, TheMenuButtonOpensTheOptionsOverThePausedBoardAndRestartCloseThem) {
    Play(0);
    Click(mBoard->mMenuButton, mBoard->mX, mBoard->mY);
    ASSERT_EQ(std::vector<int>{5}, DialogIds());
    EXPECT_TRUE(mBoard->IsPaused());
    EXPECT_FALSE(mBoard->mPaused);
    auto* options = dynamic_cast<MySimpleOptionsDialog*>(mApp->GetDialog(5));
    ASSERT_NE(nullptr, options);
    // A story level offers the restart, not the way back to the modes.
    ASSERT_NE(nullptr, options->mGameButton);
    EXPECT_EQ(9, options->mGameButton->mId);
    EXPECT_TRUE(options->mGameButton->mVisible);

    // A nonzero tick makes the restart's reset of the tick to 0 visible.
    mBoard->mTick = 500;
    mApp->DialogButtonDepress(5, 9);
    mApp->ProcessSafeDeleteList();
    EXPECT_TRUE(DialogIds().empty());
    EXPECT_EQ(0, mBoard->mTick);
    EXPECT_FALSE(mBoard->IsPaused());
}

TEST_F(BoardDialogsTest, TheOptionsGameButtonsLeaveTheBoardThroughATransition) {
    struct Case {
        int stage;
        int button;
        bool modeScreenChallenge;
    };
    // Each case holds a stage, the options button to press and the mode-screen flag expected after
    // it; button 10 is pressed on both mode stages, button 0 on stage 1.
    for (const Case& c : {Case{kChallengeStage, 10, true}, Case{kRelaxStage, 10, false}, Case{1, 0, false}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " button " + std::to_string(c.button));
        // Clearing the mode state starts a new run, whose introduction dialog CloseDialogs then
        // removes.
        mProfile->ClearModeState();
        PlayStage(c.stage);
        CloseDialogs();
        mBoard->ButtonDepress(Board::kMenuButtonId);
        ASSERT_EQ(std::vector<int>{5}, DialogIds());
        // The flag starts at the opposite of the expected value, so the check shows the button set
        // it rather than left it alone.
        mApp->mModeScreenChallenge = !c.modeScreenChallenge;
        mApp->DialogButtonDepress(5, c.button);
        EXPECT_NE(nullptr, mApp->mTransitionScreen);
        if (c.button == 10) {
            EXPECT_EQ(c.modeScreenChallenge, mApp->mModeScreenChallenge);
        }
        // The transition screen is removed before the next case plays a stage.
        mApp->KillTransitionScreen();
        CloseDialogs();
    }
}

TEST_F(BoardDialogsTest, KeysDependOnTheBuildAndOnCheats) {
    struct Case {
        int mac;
        bool cheats;
        char key;
        bool paused;
        bool sceneryToggled;
        int moneyAdded;
    };
    // Traced from the table: without cheats, a build flag of 0 pauses on space and a flag of 1
    // pauses on p or P; s or S swap the scenery; with cheats, * adds 5000000, + adds 500, w swaps
    // the scenery and s does nothing.
    const Case cases[] = {
        {0, false, ' ', true, false, 0},       {0, false, 'p', false, false, 0},  {1, false, 'p', true, false, 0},
        {1, false, 'P', true, false, 0},       {1, false, ' ', false, false, 0},  {0, false, 's', false, true, 0},
        {0, false, 'S', false, true, 0},       {0, false, '*', false, false, 0},  {0, false, 'w', false, false, 0},
        {0, true, '*', false, false, 5000000}, {0, true, '+', false, false, 500}, {0, true, 'w', false, true, 0},
        {0, true, 's', false, false, 0},       {1, true, 'p', true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mac ") + std::to_string(c.mac) + (c.cheats ? " cheats" : "") + " key '" + c.key +
                     "'");
        Play(0);
        // The build flag and cheats are set after Play, so they only change how the key is
        // handled.
        gMacBuild = c.mac;
        Cheats(c.cheats);
        const bool scenery = mProfile->mStaticBackground;
        const int money = mBoard->mMoney;
        mBoard->KeyChar(c.key);
        EXPECT_EQ(c.paused, mBoard->mPaused);
        EXPECT_EQ(c.sceneryToggled, mProfile->mStaticBackground != scenery);
        EXPECT_EQ(money + c.moneyAdded, mBoard->mMoney);
        // Money from a cheat key is shown at once, with no counting up.
        if (c.moneyAdded != 0) {
            EXPECT_EQ(mBoard->mMoney, mBoard->mDisplayMoney);
        }
        // The same key pressed a second time resumes play.
        if (c.paused) {
            mBoard->KeyChar(c.key);
            EXPECT_FALSE(mBoard->mPaused) << "the pause key resumes";
        }
        // Each case is set back to unpaused, a build flag of 0 and no cheats before the next Play.
        mBoard->mPaused = false;
        gMacBuild = 0;
        Cheats(false);
    }
}

TEST_F(BoardDialogsTest, WithTheOtherPauseKeyTheSpaceBarIsARightClickAtThePointer) {
    Play(0);
    // The pointer rests at (400, 300), where the space bar's right click lands.
    mApp->mWidgetManager->MouseMove(400, 300);
    // A right click with an item in hand and no customer to take it is refused.
    mBoard->SetDragItem(new Item(SmallCola));
    const int before = ErrorPlays();
    // With the build flag at 1 the space bar is the right click: one error sound and no pause; at
    // 0 it pauses and plays no further error sound.
    gMacBuild = 1;
    mBoard->KeyChar(' ');
    EXPECT_FALSE(mBoard->mPaused);
    EXPECT_EQ(before + 1, ErrorPlays());
    gMacBuild = 0;
    mBoard->KeyChar(' ');
    EXPECT_TRUE(mBoard->mPaused);
    EXPECT_EQ(before + 1, ErrorPlays());
}

TEST_F(BoardDialogsTest, EveryDialogButtonClosesItsDialogAndGivesTheBoardTheFocus) {
    struct Case {
        int dialog;
        int button;
    };
    // Pairs of dialog id and button id; 1000 is OK and 1001 is Cancel, as the level picker test
    // shows.
    const Case cases[] = {{1, 1000}, {1, 1001}, {3, 1000}, {18, 1000}, {14, 1000}, {19, 1001}, {42, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " button " + std::to_string(c.button));
        Play(0);
        Dialog* dialog = mApp->DoDialog(c.dialog, true, "Head", "Text", "OK", Dialog::BUTTONS_OK_CANCEL);
        // The dialog holds the focus first, so the check afterwards shows that the board took it
        // back.
        mApp->mWidgetManager->SetFocus(dialog);
        mBoard->DialogButtonDepress(c.dialog, c.button);
        mApp->ProcessSafeDeleteList();
        EXPECT_EQ(nullptr, mApp->GetDialog(c.dialog));
        EXPECT_EQ(mBoard, Focus());
        CloseDialogs();
    }
}

TEST_F(BoardDialogsTest, TheLevelPickerListsTheModesLevelsAndOkStartsTheChosenOne) {
    Play(2);
    mBoard->DoLevelDialog();
    auto* picker = dynamic_cast<ListDialog*>(mApp->GetDialog(0));
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ("Select Level", picker->mHeader);
    // 500 x 400 is centred in 800 x 600: x = (800 - 500) / 2 = 150 and y = (600 - 400) / 2 = 100.
    EXPECT_EQ(500, picker->mWidth);
    EXPECT_EQ(400, picker->mHeight);
    EXPECT_EQ(150, picker->mX);
    EXPECT_EQ(100, TargetY(picker));
    EXPECT_EQ(picker->mListWidget, Focus());
    ListWidget* list = picker->mListWidget;
    const std::vector<LevelSettings>& levels = mApp->mLevelParser->GetLevels();
    int expected = 0;
    // Only levels of the adventure mode get a line in the list.
    for (const LevelSettings& level : levels)
        expected += level.mMode == GameMode_Adventure;
    ASSERT_EQ(expected, static_cast<int>(list->mLines.size()));
    const LevelSettings& third = levels[2];
    char line[256];
    // The line shows the level index plus one, the stage, and the level within the stage padded to
    // two digits; stage 1, level 3 would print as " 3. 1-03 - " followed by the id.
    std::snprintf(line, sizeof(line), "%2d. %d-%02d - %s", 3, third.mStage, third.mLevelInStage, third.mId.c_str());
    ASSERT_GE(list->mSelectIdx, 0);
    EXPECT_EQ(line, list->mLines[static_cast<size_t>(list->mSelectIdx)]);
    // Each line's number is the level index, and the playing level 2 is preselected.
    EXPECT_EQ(2, list->GetLineInt(list->mSelectIdx));

    // Cancel keeps the level.
    mBoard->DialogButtonDepress(0, 1001);
    mApp->ProcessSafeDeleteList();
    EXPECT_TRUE(DialogIds().empty());
    EXPECT_EQ(2, mBoard->mLevelIndex);

    mBoard->DoLevelDialog();
    picker = dynamic_cast<ListDialog*>(mApp->GetDialog(0));
    ASSERT_NE(nullptr, picker);
    // OK starts the level stored on the selected line; the profile takes it as its play level and
    // is marked dirty.
    picker->mListWidget->SetSelect(4);
    const int chosen = picker->mListWidget->GetLineInt(4);
    mBoard->DialogButtonDepress(0, 1000);
    mApp->ProcessSafeDeleteList();
    EXPECT_TRUE(DialogIds().empty());
    EXPECT_EQ(chosen, mBoard->mLevelIndex);
    EXPECT_EQ(chosen, mProfile->mPlayLevel);
    EXPECT_TRUE(mProfile->mDirty);
    EXPECT_EQ(mBoard, Focus());
}

TEST_F(BoardDialogsTest, TheItemChoiceDebugDialogOpensOnlyWithChoicesAndItsButtonClearsTheForcedItem) {
    Play(3);
    // A forced item is set so the dialog's button can be seen clearing it back to -1.
    gDebugForceItem = 5;
    // Nothing chosen before: the history alone offers nothing.
    mProfile->mStoryItemChoices.clear();
    EXPECT_FALSE(mBoard->DoItemChooseDialog(true, false));
    EXPECT_TRUE(DialogIds().empty());

    // With the second argument true the dialog (id 6) opens even though no choices were made
    // before, comes to rest at y 20 and is centred across the 800-wide board.
    ASSERT_TRUE(mBoard->DoItemChooseDialog(true, true));
    Dialog* dialog = mApp->GetDialog(6);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(20, TargetY(dialog));
    EXPECT_EQ((800 - dialog->mWidth) / 2, dialog->mX);
    EXPECT_EQ(dialog, Focus());
    mBoard->DialogButtonDepress(6, 1000);
    mApp->ProcessSafeDeleteList();
    EXPECT_TRUE(DialogIds().empty());
    EXPECT_EQ(-1, gDebugForceItem);
    EXPECT_EQ(mBoard, Focus());
}

TEST_F(BoardDialogsTest, TheModeIntroductionOpensOncePerRunNearTheTop) {
    struct Case {
        int stage;
        int maxY;
    };
    // The target y is the vertical centre clamped to the range 0 to maxY; a 300-high dialog
    // centres at (600 - 300) / 2 = 150, which rests at 20 on the challenge stage and at 100 on the
    // relax stage.
    for (const Case& c : {Case{kChallengeStage, 20}, Case{kRelaxStage, 100}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        mProfile->ClearModeState();
        PlayStage(c.stage);
        Dialog* intro = mApp->GetDialog(13);
        ASSERT_NE(nullptr, intro);
        EXPECT_EQ((800 - intro->mWidth) / 2, intro->mX);
        EXPECT_EQ(std::max(0, std::min((600 - intro->mHeight) / 2, c.maxY)), TargetY(intro));
        // It does not take the keys.
        EXPECT_NE(intro, Focus());
        EXPECT_EQ(mBoard, intro->mDialogListener);

        mBoard->DialogButtonDepress(13, 1000);
        mApp->ProcessSafeDeleteList();
        // A restart within the same run does not show the introduction again; only clearing the
        // mode state and resetting does.
        mBoard->RestartLevel();
        EXPECT_EQ(nullptr, mApp->GetDialog(13)) << "a restart within the run";

        mProfile->ClearModeState();
        mBoard->Reset();
        EXPECT_NE(nullptr, mApp->GetDialog(13)) << "a new run";
        CloseDialogs();
    }
}

TEST_F(BoardDialogsTest, ACustomerIsIntroducedOnlyForTheKnownKinds) {
    Play(0);
    // Of the kinds tried, -1, 21 and 22 open nothing, while 0 and 20 open dialog 14 at y 80,
    // centred and focused.
    for (int kind : {-1, 21, 22}) {
        mBoard->DoCustomerDialog(kind);
        EXPECT_TRUE(DialogIds().empty()) << kind;
    }
    for (int kind : {0, 20}) {
        mBoard->DoCustomerDialog(kind);
        Dialog* dialog = mApp->GetDialog(14);
        ASSERT_NE(nullptr, dialog) << kind;
        EXPECT_EQ(80, TargetY(dialog));
        EXPECT_EQ((800 - dialog->mWidth) / 2, dialog->mX);
        EXPECT_EQ(dialog, Focus());
        mBoard->DialogButtonDepress(14, 1000);
        mApp->ProcessSafeDeleteList();
        EXPECT_TRUE(DialogIds().empty());
    }
}

TEST_F(BoardDialogsTest, TheHintRuleComparesServedRightWithHalfTheCustomersSeen) {
    struct Case {
        int seen;
        int servedRight;
        bool before;
        bool after;
        bool dirty;
    };
    // Traced from the table: 2 seen with 0 right sets the flag and with 1 right clears it; 6 seen
    // with 2 right sets it and with 3 clears it; 8 seen with 3 right clears it; 1 seen leaves it
    // as it was. The profile turns dirty only when the flag changes.
    const Case cases[] = {
        {2, 1, true, false, true}, {2, 0, false, true, true}, {1, 0, false, false, false}, {6, 2, false, true, true},
        {6, 3, true, false, true}, {6, 2, true, true, false}, {8, 3, true, false, true},
    };
    Play(0);
    for (const Case& c : cases) {
        SCOPED_TRACE("seen " + std::to_string(c.seen) + " served right " + std::to_string(c.servedRight));
        // The dirty flag is cleared first, so each case sees only its own call's change.
        mProfile->mDirty = false;
        bool flag = c.before;
        mBoard->CheckCustomerTutorial(c.servedRight, c.seen, flag);
        EXPECT_EQ(c.after, flag);
        EXPECT_EQ(c.dirty, mProfile->mDirty);
    }
}

TEST_F(BoardDialogsTest, AnAdventureLevelEndChecksTheDogBagAndShirtHints) {
    Play(0);
    mProfile->mFBHintDogBag = false;
    mProfile->mFBHintAnnoying = true;
    mBoard->mDoneCustomers.clear();
    // Two dog owners, neither got a biscuit; two annoying customers, both got shirts.
    Done(kDogBagKind);
    Done(kDogBagKind);
    Done(kShirtedKind);
    Done(kShirtedKind);
    mBoard->mCustomerQueue.clear();
    // Both dog owners without a biscuit set the dog-bag hint; both customers in shirts clear the
    // annoying hint.
    mBoard->DoEndLevelDialog(false);
    EXPECT_TRUE(mProfile->mFBHintDogBag);
    EXPECT_FALSE(mProfile->mFBHintAnnoying);

    // One of two with a biscuit is enough; one of two in a shirt is too.
    mBoard->mDoneCustomers.clear();
    Done(kDogBagKind, true);
    Done(kDogBagKind);
    Done(kAnnoyingKind);
    Done(kShirtedKind);
    // Both flags start true so the checks must clear them: one biscuit of two is enough, and one
    // customer of the kind without a shirt is not enough to keep the hint.
    bool dogBag = true;
    bool annoying = true;
    mBoard->CheckDogBagTutorial(dogBag);
    mBoard->CheckShirtlessTutorial(annoying);
    EXPECT_FALSE(dogBag);
    EXPECT_FALSE(annoying);
    // Two annoying customers left without a shirt.
    mBoard->mDoneCustomers.clear();
    Done(kAnnoyingKind);
    Done(kAnnoyingKind);
    mBoard->CheckShirtlessTutorial(annoying);
    EXPECT_TRUE(annoying);
}

TEST_F(BoardDialogsTest, TheDebugEndOfALevelSetsTheMoneyFromTheGoal) {
    struct Case {
        bool win;
        int food;
        int tips;
        int bonus;
        int money;
        int stars;
    };
    // Money is the sum of food, tips and bonus in both cases: 333 + 400 + 100 = 833 when lost, and
    // 1000 (the goal) + 400 + 0 = 1400 when won.
    for (const Case& c : {Case{false, 333, 400, 100, 833, 23}, Case{true, 1000, 400, 0, 1400, 40}}) {
        SCOPED_TRACE(c.win ? "won" : "lost");
        Play(0);
        mBoard->mEarningGoal = 1000;
        mBoard->mTotalCustomers = 10;
        mBoard->DebugEndLevel(c.win, 3);
        EXPECT_EQ(c.food, mBoard->mFoodMoney);
        EXPECT_EQ(c.tips, mBoard->mTipMoney);
        EXPECT_EQ(c.bonus, mBoard->mBonusMoney);
        EXPECT_EQ(c.money, mBoard->mMoney);
        EXPECT_EQ(c.stars, mBoard->mStarsTotal);
        EXPECT_EQ(100, mBoard->mRightClickDeliveries);
        EXPECT_TRUE(mBoard->mFrittoBotUsed);
        EXPECT_TRUE(mBoard->mCustomerQueue.empty());
        ASSERT_FALSE(mBoard->mDoneCustomers.empty());
        // The debug end also gives each done customer tip level 5.
        for (const SmartPtr<Customer>& customer : mBoard->mDoneCustomers)
            EXPECT_EQ(5, customer->mTipLevel);
        EXPECT_FALSE(mBoard->mRunning);
        EXPECT_EQ(c.win, mApp->mEndLevelWon);
        // The next board is deleted in each case and the pointer reset, so TearDown does not
        // delete it again.
        delete mApp->mNextBoard;
        mApp->mNextBoard = nullptr;
    }
}

TEST_F(BoardDialogsTest, CheatKeysOpenDebugDialogsOnlyWithCheats) {
    Play(0);
    // Neither Ctrl+C nor l does anything while cheats are off.
    mBoard->KeyChar(0x03); // Ctrl+C
    mBoard->KeyChar('l');
    EXPECT_TRUE(DialogIds().empty());
    Cheats(true);
    mBoard->KeyChar(0x03);
    EXPECT_EQ(std::vector<int>{14}, DialogIds());
    // The level picker closes what is open first.
    mBoard->KeyChar('l');
    EXPECT_EQ(std::vector<int>{0}, DialogIds());
    // The i key turns on the extra drawing info, which TearDown sets back.
    mBoard->KeyChar('i');
    EXPECT_TRUE(gDrawExtraInfo);
}

} // namespace
