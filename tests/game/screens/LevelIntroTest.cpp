// The level intro: the customer portraits and the panel, when a choice leads back to the
// customers, the slides of the item choice and the flows of the newest level, a replayed
// level and the expert story.
#include "ScreensTestSupport.h"

#include "core/MTRand.h"
#include "game/items/InterfaceHelpers.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/Customer.h"
#include "game/screens/BeginLevelCharWidget.h"
#include "game/screens/BeginLevelScreen.h"
#include "game/screens/CustomerIntroDialog.h"
#include "game/screens/ItemChooseDialog.h"
#include "ui/controls/ButtonWidget.h"

#include <algorithm>

using namespace Tolo;

namespace {

// Fixture that owns one intro screen per test. Tests that need a Board call Open first, and tests
// that only ask a question of the screen build their own on the stack.
class LevelIntroTest : public test::ScreensFixture {
protected:
    // Removes the screen from the widget manager before destroying it, so the manager keeps no
    // pointer to a freed widget. It then deletes any Board that a Play press handed to the
    // application, before the base fixture shuts the application down.
    void TearDown() override {
        if (mScreen != nullptr) {
            mApp->mWidgetManager->RemoveWidget(mScreen.get());
            mScreen.reset();
        }
        delete mApp->mNextBoard;
        mApp->mNextBoard = nullptr;
        ScreensFixture::TearDown();
    }

    // The intro as the application shows it: full window, added, updated once.
    BeginLevelScreen* Open() {
        mScreen = std::make_unique<BeginLevelScreen>(mApp.get());
        mScreen->Resize(0, 0, 800, 600);
        mApp->mWidgetManager->AddWidget(mScreen.get());
        Ticks(1);
        return mScreen.get();
    }

    // Gives null when no dialog has that id, and also when the dialog with that id is not an
    // ItemChooseDialog, because of the dynamic_cast.
    ItemChooseDialog* ItemDialog() {
        return dynamic_cast<ItemChooseDialog*>(mApp->GetDialog(ItemChooseDialog::kDialogId));
    }

    // The Board's queue holds customers of these kinds; the portraits are built from it.
    void QueueKinds(const std::vector<int>& kinds) {
        // A Board exists only once the intro has built one, for example on a replayed level. The
        // newest level's intro has none until the choice is made, and there this helper fails.
        ASSERT_NE(nullptr, mScreen->mBoard);
        // The queue is replaced, not added to, and InitCustomers then rebuilds the portraits and
        // the explained customer from the new queue.
        mScreen->mBoard->mCustomerQueue.clear();
        for (int kind : kinds) {
            SmartPtr<Customer> customer = new Customer();
            customer->mType = kind;
            mScreen->mBoard->mCustomerQueue.push_back(customer);
        }
        mScreen->InitCustomers();
    }

    // Returns kinds in portrait order, which is the display order and not the queue order.
    std::vector<int> PortraitKinds() const {
        std::vector<int> kinds;
        for (const BeginLevelCharWidget* widget : mScreen->mCharWidgets)
            kinds.push_back(widget->mKind);
        return kinds;
    }

    // Null until Open; TearDown clears it.
    std::unique_ptr<BeginLevelScreen> mScreen;
};

// Every kind, each twice, in an order unlike the display order.
std::vector<int> Kinds(int n) {
    // For example, n = 3 gives {2, 2, 1, 1, 0, 0}. The duplicates check that each kind gets only
    // one portrait.
    std::vector<int> kinds;
    for (int i = n - 1; i >= 0; --i)
        kinds.insert(kinds.end(), {i, i});
    return kinds;
}

TEST_F(LevelIntroTest, PortraitsStandInOneOrTwoCentredRows) {
    PlayLevel(2, 5);
    Open();
    struct Case {
        int mKinds;
        std::vector<int> mRowCounts;
        std::vector<int> mRowYs;
        std::vector<int> mRowXs;
        int mGap;
    };
    // Each row is centred in 800 pixels. For 4 kinds the width is 4 x 62 + 3 x 12 = 284, so the
    // row starts at (800 - 284) / 2 = 258. For 11 kinds the rows hold 6 and 5 portraits, giving
    // 432 and 358 pixels and starts of 184 and 221. At 21 kinds the gap drops to 8, so 762 and 692
    // pixels start at 19 and 54. Two rows sit at y 138 and 200, which is 54 high plus an 8-pixel
    // gap.
    const Case cases[] = {
        {4, {4}, {158}, {258}, 12},
        {11, {6, 5}, {138, 200}, {184, 221}, 12},
        {21, {11, 10}, {138, 200}, {19, 54}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKinds);
        QueueKinds(Kinds(c.mKinds));
        // One portrait per kind, although Kinds queues every kind twice.
        ASSERT_EQ(static_cast<size_t>(c.mKinds), mScreen->mCharWidgets.size());
        size_t index = 0;
        for (size_t row = 0; row < c.mRowCounts.size(); ++row) {
            for (int i = 0; i < c.mRowCounts[row]; ++i, ++index) {
                BeginLevelCharWidget* widget = mScreen->mCharWidgets[index];
                EXPECT_EQ(TRect<int>(c.mRowXs[row] + i * (62 + c.mGap), c.mRowYs[row], 62, 54), widget->GetRect())
                    << index;
                // At rest no slide offset is applied, so the drawn x equals the base x.
                EXPECT_EQ(widget->mX, widget->mBaseX);
            }
        }
    }
    // In the customer table's order.
    std::vector<int> displayOrder;
    // The last case queued 21 kinds in reverse order. The portraits still follow the table, whose
    // image ids minus the alien's id give the kinds.
    for (int id : gCustomerTable)
        displayOrder.push_back(id - IMAGE_CUSTOMER_ALIEN_ID);
    EXPECT_EQ(displayOrder, PortraitKinds());
    // Without customers there are no portraits and the panel explains nobody.
    QueueKinds({});
    EXPECT_TRUE(mScreen->mCharWidgets.empty());
    EXPECT_EQ(nullptr, mScreen->mCustomerIntro->mCharWidget);
}

TEST_F(LevelIntroTest, NewCustomersAreMarkedAndTheFirstIsExplained) {
    PlayLevel(2, 5);
    Open();
    // Served: the regular (9) and the alien (0); new: the skater (17) and the cowboy (4).
    std::fill(mProfile->mCustomersServed.begin(), mProfile->mCustomersServed.end(), 0);
    mProfile->mCustomersServed[9] = 3;
    mProfile->mCustomersServed[0] = 1;
    QueueKinds({0, 4, 17, 9});
    // Queued as {0, 4, 17, 9} but shown in table order as {9, 17, 4, 0}.
    EXPECT_EQ((std::vector<int>{9, 17, 4, 0}), PortraitKinds());
    std::vector<bool> marks;
    for (const BeginLevelCharWidget* widget : mScreen->mCharWidgets)
        marks.push_back(widget->mIsNew);
    EXPECT_EQ((std::vector<bool>{false, true, true, false}), marks);
    // The panel explains the first new portrait in display order (17, at index 1), not the first
    // new customer in the queue (4).
    EXPECT_EQ(mScreen->mCharWidgets[1], mScreen->mCustomerIntro->mCharWidget);
    EXPECT_EQ(17, mScreen->mCustomerIntro->mKind);

    // With none new, a portrait drawn by the game's random numbers.
    for (int kind : {4, 17})
        mProfile->mCustomersServed[kind] = 2;
    // Each seed is drawn from once to learn the expected index, then reseeded. This way
    // InitCustomers sees the same first random number, which it is expected to take modulo the
    // four portraits.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SRand(seed);
        const int expected = Rand() % 4;
        SRand(seed);
        mScreen->InitCustomers();
        EXPECT_EQ(mScreen->mCharWidgets[expected], mScreen->mCustomerIntro->mCharWidget) << seed;
        for (const BeginLevelCharWidget* widget : mScreen->mCharWidgets)
            EXPECT_FALSE(widget->mIsNew);
    }
}

TEST_F(LevelIntroTest, PortraitClicksSoundByKindAndExplainThatCustomer) {
    PlayLevel(2, 5);
    Open();
    QueueKinds({20, 16, 9});
    struct Case {
        int mKind;
        std::vector<int> mSounds;
    };
    const Case cases[] = {{20, {SOUND_DOG_MAD}}, {16, {}}, {9, {SOUND_BUTTON_CLICK}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        auto found = std::find_if(mScreen->mCharWidgets.begin(), mScreen->mCharWidgets.end(),
                                  [&](BeginLevelCharWidget* w) { return w->mKind == c.mKind; });
        ASSERT_NE(mScreen->mCharWidgets.end(), found);
        mSounds->mCalls.clear();
        // A non-zero height shows that the click resets it to 0, so the panel is measured again
        // for the new customer.
        mScreen->mIntroHeight = 300;
        (*found)->MouseDown(5, 5, 1);
        EXPECT_EQ(c.mSounds, PlayedSounds());
        EXPECT_EQ(c.mKind, mScreen->mCustomerIntro->mKind);
        EXPECT_EQ(*found, mScreen->mCustomerIntro->mCharWidget);
        EXPECT_EQ(0, mScreen->mIntroHeight); // measured again
    }
    // Nothing happens while the portraits slide.
    mScreen->mCustomerDir = 1;
    mSounds->mCalls.clear();
    // The last portrait must not already be explained, otherwise an ignored click would look like
    // a handled one.
    ASSERT_NE(mScreen->mCharWidgets.back(), mScreen->mCustomerIntro->mCharWidget);
    mScreen->mCharWidgets.back()->MouseDown(5, 5, 1);
    EXPECT_TRUE(PlayedSounds().empty());
    EXPECT_NE(mScreen->mCharWidgets.back(), mScreen->mCustomerIntro->mCharWidget);
    // Cleared again so the screen is not left in a sliding state.
    mScreen->mCustomerDir = 0;
}

// On the newest level, levels 6, 9, 12, 15 and 40 show the customers first, while 0, 1, 5, 7 and
// 14 go straight into the level. Replaying level 3 while on 8 always shows them.
TEST_F(LevelIntroTest, OnlyEarlyNewestLevelsGoStraightIntoTheLevel) {
    const struct {
        int mLevel;
        int mCurLevel;
        bool mShow;
    } cases[] = {{0, 0, false},  {1, 1, false},   {5, 5, false},  {6, 6, true},   {7, 7, false}, {9, 9, true},
                 {12, 12, true}, {14, 14, false}, {15, 15, true}, {40, 40, true}, {3, 8, true}}; // replaying
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mLevel);
        PlayLevel(c.mLevel, c.mCurLevel);
        BeginLevelScreen screen(mApp.get());
        // Set by hand because this screen is never opened, and NeedShowCharacters reads this flag.
        screen.mOnMaxLevel = mProfile->IsOnMaxLevel();
        EXPECT_EQ(c.mShow, screen.NeedShowCharacters());
    }
}

TEST_F(LevelIntroTest, TheDialogSlidesInFromTheRightAndOutToTheLeft) {
    PlayLevel(4, 4);
    BeginLevelScreen* screen = Open();
    ItemChooseDialog* dialog = ItemDialog();
    ASSERT_NE(nullptr, dialog);
    struct Case {
        int mDir;
        int mTicksLeft;
        int mX;
    };
    // LinearCombine truncates: 97 + 10 * 703 / 20 = 448.5 gives 448.
    const Case cases[] = {{1, 20, 800}, {1, 10, 448}, {1, 0, 97}, {-1, 20, 97}, {-1, 0, -605}};
    for (const Case& c : cases) {
        screen->mDialogDir = c.mDir;
        screen->mDialogSlide = c.mTicksLeft;
        screen->PositionSlideDialog();
        EXPECT_EQ(c.mX, dialog->mX) << c.mDir << " " << c.mTicksLeft;
    }
    screen->mDialogDir = 0;
    const struct {
        int mDir;
        int mTicksLeft;
        int mOffset;
    } portraits[] = {{1, 20, 800}, {1, 5, 200}, {1, 0, 0}, {-1, 20, 0}, {-1, 5, -600}, {-1, 0, -800}, {0, 7, 0}};
    for (const auto& c : portraits) {
        screen->mCustomerDir = c.mDir;
        screen->mCustomerSlide = c.mTicksLeft;
        screen->PositionSlideCustomers();
        EXPECT_EQ(c.mOffset, screen->mCustomerOffset) << c.mDir << " " << c.mTicksLeft;
    }
    screen->mCustomerDir = 0;
}

TEST_F(LevelIntroTest, OnTheNewestLevelTheChoiceComesFirst) {
    PlayLevel(1, 1);
    BeginLevelScreen* screen = Open();
    ItemChooseDialog* dialog = ItemDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(screen->mItemDialogShown);
    EXPECT_TRUE(screen->mShownAtStart);
    EXPECT_TRUE(screen->NeedShowMenu());
    // No slide, no Board yet, and no way to play before choosing.
    EXPECT_EQ(0, screen->mDialogDir);
    // Centred at once with no slide: (800 - 605) / 2 = 97.
    EXPECT_EQ((800 - 605) / 2, dialog->mX);
    EXPECT_EQ(nullptr, screen->mBoard);
    EXPECT_FALSE(screen->mRightButton->mVisible);
    EXPECT_FALSE(screen->mCustomersButton->mVisible);
    EXPECT_EQ(screen->mButtonRowY, screen->mRandomButton->mY);
    EXPECT_EQ(screen->mButtonRowHiddenY, screen->mMiddleButton->mY);
    // The hidden row is 100 pixels below the visible one, and unchosen buttons wait there.
    EXPECT_EQ(screen->mButtonRowY + 100, screen->mButtonRowHiddenY);
    // The embedded look, and the intro hears the answer.
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(screen, dialog->mDialogListener);
    ASSERT_EQ(2u, dialog->mChoices.size());

    // An early level: the choice starts the level at once, with a fresh Board.
    const int chosen = dialog->mChoices[0].mId;
    // Presses the first choice, as the player would.
    dialog->ButtonDepress(0);
    EXPECT_EQ(chosen, mProfile->GetItemChoice(1));
    EXPECT_EQ(0, screen->mDialogDir);
    EXPECT_FALSE(screen->mShownAtStart);
    EXPECT_EQ(nullptr, mApp->mNextBoard);
}

TEST_F(LevelIntroTest, AReplayAsksFirstThenRestartsTheStoryAndBringsTheCustomersBack) {
    PlayLevel(2, 5);
    BeginLevelScreen* screen = Open();
    EXPECT_EQ(nullptr, ItemDialog());
    ASSERT_NE(nullptr, screen->mBoard);
    EXPECT_TRUE(screen->mMiddleButton->mVisible);
    EXPECT_TRUE(screen->mRightButton->mVisible);
    EXPECT_TRUE(screen->mCustomersButton->mVisible); // not the newest level
    QueueKinds({3, 9});

    screen->ButtonDepress(BeginLevelScreen::kChoiceId);
    Dialog* ask = mApp->GetDialog(BeginLevelScreen::kReplayDialogId);
    ASSERT_NE(nullptr, ask);
    EXPECT_EQ(StrLookup(566), ask->mYesButton->mLabel);
    EXPECT_EQ(StrLookup(1), ask->mNoButton->mLabel);
    // The question sits 20 pixels above the middle button.
    EXPECT_EQ(screen->mMiddleButton->mY - ask->mHeight - 20, ask->mY);
    EXPECT_EQ(screen, ask->mDialogListener);
    EXPECT_EQ(std::vector<int>{SOUND_RIGHTCLICK_COMPLETE}, PlayedSounds());

    // Declining shows the customers and changes nothing.
    screen->SetHideCustomerInfo(true);
    ask->ButtonDepress(Dialog::ID_CANCEL);
    EXPECT_EQ(nullptr, mApp->GetDialog(BeginLevelScreen::kReplayDialogId));
    EXPECT_FALSE(screen->mHideCustomerInfo);
    EXPECT_EQ(nullptr, ItemDialog());

    // Accepting slides the choice in from the right while the portraits leave.
    screen->ButtonDepress(BeginLevelScreen::kChoiceId);
    mApp->GetDialog(BeginLevelScreen::kReplayDialogId)->ButtonDepress(Dialog::ID_OK);
    ItemChooseDialog* dialog = ItemDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(800, dialog->mX);
    EXPECT_EQ(1, screen->mDialogDir);
    EXPECT_EQ(-1, screen->mCustomerDir);
    // Halfway through: the dialog is at 448 and the portraits at -800 x 10 / 20 = -400.
    Ticks(10);
    EXPECT_EQ(448, dialog->mX);
    EXPECT_EQ(-400, screen->mCustomerOffset);
    // Presses are ignored while anything slides.
    screen->ButtonDepress(BeginLevelScreen::kPlayId);
    EXPECT_NE(nullptr, screen->mBoard);
    Ticks(10);
    EXPECT_EQ(97, dialog->mX);
    EXPECT_FALSE(screen->IsSliding());
    // The random and customers buttons come up after 20 and 30 ticks, over 20.
    EXPECT_EQ(screen->mButtonRowHiddenY, screen->mMiddleButton->mY);
    EXPECT_NE(screen->mButtonRowY, screen->mRandomButton->mY);
    Ticks(19);
    EXPECT_NE(screen->mButtonRowY, screen->mRandomButton->mY);
    Ticks(1);
    EXPECT_EQ(screen->mButtonRowY, screen->mRandomButton->mY);
    EXPECT_NE(screen->mButtonRowY, screen->mCustomersButton->mY);
    Ticks(10);
    EXPECT_EQ(screen->mButtonRowY, screen->mCustomersButton->mY);

    // The choice restarts the story here; the Board is built again only after the slide.
    dialog->ButtonDepress(1);
    EXPECT_EQ(2, mProfile->GetCurMaxLevel());
    EXPECT_EQ(dialog->mChoices[1].mId, mProfile->GetItemChoice(2));
    EXPECT_EQ(nullptr, screen->mBoard);
    EXPECT_TRUE(screen->mItemChosen);
    EXPECT_EQ(-1, screen->mDialogDir);
    EXPECT_EQ(1, screen->mCustomerDir);
    // The Board is rebuilt on the tick the dialog's 20-tick slide ends. Until then the portraits
    // hold at 800, and afterwards they slide 20 ticks to 0.
    Ticks(19);
    EXPECT_EQ(nullptr, screen->mBoard);
    EXPECT_EQ(800, screen->mCustomerOffset); // the portraits wait for the dialog to leave
    Ticks(1);
    EXPECT_NE(nullptr, screen->mBoard);
    EXPECT_EQ(nullptr, ItemDialog());
    EXPECT_FALSE(screen->mItemDialogShown);
    EXPECT_TRUE(screen->mRightButton->mVisible);
    Ticks(20);
    EXPECT_EQ(0, screen->mCustomerOffset);
    EXPECT_FALSE(screen->IsSliding());
    EXPECT_TRUE(screen->mCustomersButton->mVisible);

    // Play hands the Board to the application.
    Board* board = screen->mBoard;
    // The screen gives up its pointer and the application owns the Board, which TearDown then
    // deletes.
    screen->ButtonDepress(BeginLevelScreen::kPlayId);
    EXPECT_EQ(nullptr, screen->mBoard);
    EXPECT_EQ(board, mApp->mNextBoard);
}

TEST_F(LevelIntroTest, TheRandomButtonPicksForThePlayer) {
    PlayLevel(8, 8);
    BeginLevelScreen* screen = Open();
    ItemChooseDialog* dialog = ItemDialog();
    ASSERT_NE(nullptr, dialog);
    screen->ButtonDepress(BeginLevelScreen::kRandomId);
    EXPECT_TRUE(screen->IsDoingRandom());
    // Disabled so that a second press cannot restart the draw.
    EXPECT_TRUE(screen->mRandomButton->mDisabled);
    // Nothing else is taken while the slot machine runs.
    screen->ButtonDepress(BeginLevelScreen::kCustomersId);
    EXPECT_EQ(0, screen->mDialogDir);
    Ticks(279);
    EXPECT_FALSE(screen->IsDoingRandom());
    // The slot machine's landing index decides the choice recorded for level 8.
    EXPECT_EQ(dialog->mChoices[dialog->mRandomSelection].mId, mProfile->GetItemChoice(8));
    // Level 8 goes straight into play.
    EXPECT_EQ(0, screen->mDialogDir);
}

TEST_F(LevelIntroTest, TheExpertStoryOffersNoChoice) {
    PlayLevel(4, 4);
    // Story 1 is set at level 4 and played there, so the intro offers no item choice and builds
    // the Board at once.
    mProfile->mCurStory = 1;
    mProfile->mStories[1].mCurLevel = 4;
    mProfile->mPlayLevel = 4;
    BeginLevelScreen* screen = Open();
    EXPECT_EQ(nullptr, ItemDialog());
    EXPECT_FALSE(screen->NeedShowMenu());
    EXPECT_FALSE(screen->mMiddleButton->mVisible);
    EXPECT_NE(nullptr, screen->mBoard);
    EXPECT_TRUE(screen->mRightButton->mVisible);
    EXPECT_EQ(StrSub(463, StrLookup(1306 + 4)), screen->mTitle);
}

TEST_F(LevelIntroTest, DebugKeysRebuildAndMarkOnlyWithCheats) {
    PlayLevel(2, 5);
    BeginLevelScreen* screen = Open();
    std::fill(mProfile->mCustomersServed.begin(), mProfile->mCustomersServed.end(), 0);
    QueueKinds({3, 9});
    mApp->mDebugKeysEnabled = true;
    // Debug keys alone are not enough; without gCheatAllowed the key does nothing.
    screen->KeyChar('N');
    EXPECT_FALSE(screen->mNoNewMarks);
    gCheatAllowed = true;
    screen->KeyChar('N');
    EXPECT_TRUE(screen->mNoNewMarks);
    EXPECT_FALSE(screen->mCharWidgets[0]->mIsNew);
    // A second N toggles the marks back on, since no kind has been served.
    screen->KeyChar('N');
    EXPECT_TRUE(screen->mCharWidgets[0]->mIsNew);
    // Ctrl+Q counts every kind as served once; Ctrl+R forgets them all.
    screen->KeyChar(17);
    EXPECT_EQ(1, mProfile->GetCustomersServed(3, true));
    EXPECT_FALSE(screen->mCharWidgets[0]->mIsNew);
    screen->KeyChar(18);
    EXPECT_EQ(0, mProfile->GetCustomersServed(3, true));
    EXPECT_TRUE(screen->mCharWidgets[0]->mIsNew);
    // 'n' toggles the mark under the pointer; a capital N did not.
    mApp->mWidgetManager->mLastMouseX = screen->mCharWidgets[1]->mX + 3;
    mApp->mWidgetManager->mLastMouseY = screen->mCharWidgets[1]->mY + 3;
    screen->KeyChar('n');
    EXPECT_FALSE(screen->mCharWidgets[1]->mIsNew);
    EXPECT_TRUE(screen->mCharWidgets[0]->mIsNew);
    // The global is reset so that later tests start without cheats.
    gCheatAllowed = false;
}

} // namespace
