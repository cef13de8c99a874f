// The tutorial's machinery on the game's own board: which lesson a level starts, state
// changes before and after the board is shown, delays, scripted customers, the bubble's
// text and its variants, the intro dialog, a reload of the strings mid-lesson and the end.
#include "TutorialTestSupport.h"

#include "game/levels/ItemChooseInfo.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/MemoryImage.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/SimpleDialog.h"
#include "resources/ResourceCatalogue.h"

#include <algorithm>
#include <cstdlib>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// The catalogue id of the first menu choice with the type, or with the special.
int ChoiceId(ItemType type, ItemChooseType special) {
    // The catalogue is scanned in index order, so the earliest matching entry wins, and its index
    // is the choice id that ChooseItem takes in PlayLevel.
    const ItemChooser::InfoList& infos = gItemChooser.GetCatalogue();
    for (size_t id = 0; id < infos.size(); ++id) {
        const ItemChooseInfo& info = infos[id];
        // A special, when given, is the only thing compared: ChoiceId(ItemType_None,
        // ItemChooseType_Samples) ignores item types, while ChoiceId(Bacon, ItemChooseType_None)
        // compares only mItemType against Bacon.
        if (special != ItemChooseType_None ? info.mSpecial == special : info.mItemType == type)
            return static_cast<int>(id);
    }
    // No entry matched; PlayLevel treats any negative id as "choose nothing", and the lesson table
    // asserts the id is not negative before using it.
    return -1;
}

// Fixture on top of TutorialWorld whose helpers put the profile and the board into the shape each
// case needs; the manager itself is always reached through Tut().
class TutorialMgr : public TutorialWorld {
protected:
    // The profile plays the level with the choice made for it.
    void PlayLevel(int level, int choiceId = -1) {
        // The played level and story 0's maximum level are set equal, so the player stands at the
        // front of story 0; the right-click cases set the two apart by hand.
        mProfile->mPlayLevel = level;
        mProfile->mStories[0].mMaxLevel = level;
        // A negative id leaves the profile's choices as they are, which is why the lesson table
        // clears them before each row.
        if (choiceId >= 0)
            mProfile->ChooseItem(choiceId, level);
    }
    SmartPtr<Customer> QueueCustomer(int imageId) {
        SmartPtr<Customer> customer(new Customer());
        // The customer type is stored as an offset from Customer::kFirstPortraitId, so the cases
        // can list portrait image ids and get matching types.
        customer->mType = imageId - Customer::kFirstPortraitId;
        // The customer goes straight into the board's queue, not the tutorial's pending list, so
        // it shapes the robot hint without being a scripted customer.
        mBoard->mCustomerQueue.push_back(customer);
        return customer;
    }
};

} // namespace

TEST_F(TutorialMgr, EachNewMenuItemStartsItsLesson) {
    // Each row gives the menu item or special chosen for level 3, and the state, lesson flag and
    // variant InitLevel must pick for it.
    const struct {
        ItemType mType;
        ItemChooseType mSpecial;
        int mState;
        TutorialFlag mFlag;
        int mVariant;
    } cases[] = {
        {LargeCola, ItemChooseType_None, 16, TUTORIAL_FILL_MACHINE, 0},
        {LargeFries, ItemChooseType_None, 16, TUTORIAL_FILL_MACHINE, 0},
        {ItemType_None, ItemChooseType_Samples, 72, TUTORIAL_SAMPLES, 0},
        {ItemType_None, ItemChooseType_TipMeter, 57, TUTORIAL_ROBOT_DRAG, 0},
        {ItemType_None, ItemChooseType_TipMeter20, 62, TUTORIAL_ROBOT_CLICK, 0},
        {Toast, ItemChooseType_None, 38, TUTORIAL_TOASTER, 1},
        {Waffle, ItemChooseType_None, 38, TUTORIAL_TOASTER, 0},
        {EnglishMuffin, ItemChooseType_None, 38, TUTORIAL_TOASTER, 0},
        {SteakGrilled, ItemChooseType_None, 28, TUTORIAL_OVEN, 0},
        {ChickenGrilled, ItemChooseType_None, 28, TUTORIAL_OVEN, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.mType << " special " << c.mSpecial);
        const int id = ChoiceId(c.mType, c.mSpecial);
        ASSERT_GE(id, 0);
        // Clearing first means each row's profile holds only the choice made for that row, not the
        // one left by the row before.
        mProfile->ClearItemChoose();
        PlayLevel(3, id);
        // InitLevel reads the profile afresh on every call, so one manager can be started many
        // times within a single test.
        Tut()->InitLevel();
        // The robot-click lesson passes through its first state at once.
        EXPECT_EQ(c.mState == 62 ? 63 : c.mState, Tut()->mState);
        EXPECT_EQ(c.mFlag, Tut()->mFlag);
        EXPECT_EQ(c.mVariant, Tut()->mVariant);
    }
}

TEST_F(TutorialMgr, TheFirstLevelTeachesTheBasicsAndOtherLevelsAndModesNothing) {
    PlayLevel(0);
    Tut()->InitLevel();
    // Level 0 of story 0 in Adventure mode is the only passing case here; each later block changes
    // one thing and expects state 0.
    EXPECT_EQ(2, Tut()->mState);
    EXPECT_EQ(TUTORIAL_BASICS, Tut()->mFlag);

    // A level whose new item has no lesson, and a level with no choice at all.
    PlayLevel(2, ChoiceId(Bacon, ItemChooseType_None));
    Tut()->InitLevel();
    EXPECT_EQ(0, Tut()->mState);
    mProfile->ClearItemChoose();
    Tut()->InitLevel();
    EXPECT_EQ(0, Tut()->mState);

    PlayLevel(0);
    // Level 0 alone is not enough: in Challenge or Relax mode the basics do not start.
    for (GameMode mode : {GameMode_Challenge, GameMode_Relax}) {
        mBoard->mLevelSettings->mMode = mode;
        Tut()->InitLevel();
        EXPECT_EQ(0, Tut()->mState) << mode;
    }
    // The mode goes back to Adventure first, so story 1 is the only difference from the passing
    // case.
    mBoard->mLevelSettings->mMode = GameMode_Adventure;
    mProfile->mCurStory = 1;
    Tut()->InitLevel();
    EXPECT_EQ(0, Tut()->mState);
}

TEST_F(TutorialMgr, ALessonDoneNeverStartsAgain) {
    // A flag already on the profile keeps its lesson from starting; for the oven the variant also
    // stays 0 instead of the 1 that chicken picks in the lesson table.
    mProfile->AddTutorialFlag(TUTORIAL_BASICS);
    PlayLevel(0);
    Tut()->InitLevel();
    EXPECT_EQ(0, Tut()->mState);

    mProfile->AddTutorialFlag(TUTORIAL_OVEN);
    PlayLevel(3, ChoiceId(ChickenGrilled, ItemChooseType_None));
    Tut()->InitLevel();
    EXPECT_EQ(0, Tut()->mState);
    EXPECT_EQ(0, Tut()->mVariant);
}

TEST_F(TutorialMgr, TheRightClickLessonIsForPlayersEarlyInTheStory) {
    const struct {
        int mMaxLevel;
        int mLevel;
        bool mNeed;
        int mState;
    } cases[] = {
        {19, 4, true, 52}, {19, 19, true, 52}, {19, 3, true, 0},   {20, 19, true, 0},
        {19, 20, true, 0}, {25, 10, true, 0},  {19, 10, false, 0}, {5, 5, true, 52},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "max " << c.mMaxLevel << " level " << c.mLevel);
        mProfile->mPlayLevel = c.mLevel;
        mProfile->mStories[0].mMaxLevel = c.mMaxLevel;
        mProfile->mNeedRightClickTut = c.mNeed;
        Tut()->InitLevel();
        EXPECT_EQ(c.mState, Tut()->mState);
        // A flag is set only together with a lesson, so a state of 0 must come with a flag of 0.
        EXPECT_EQ(c.mState != 0 ? TUTORIAL_RIGHT_CLICK : 0, Tut()->mFlag);
    }
}

TEST_F(TutorialMgr, TheRobotHintPicksItsBannerFromTheQueueAndTheProfile) {
    PlayLevel(6);
    const struct {
        bool mAnnoyingHint;
        bool mDogBagHint;
        int mNoRobotLevels;
        std::vector<int> mQueue;
        int mBanner; // -1: no hint
    } cases[] = {
        {true, true, 5, {311 + 9, 329, 331}, 1611},
        {false, true, 5, {329, 331}, 1612},
        {true, false, 5, {331}, 1610},
        {true, true, 2, {311 + 9}, 1610},
        {true, true, 1, {329 + 1}, -1},
        {false, false, 1, {329, 331}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mBanner);
        // The queue is emptied each row so that only this row's portraits count.
        mBoard->mCustomerQueue.clear();
        for (int imageId : c.mQueue)
            QueueCustomer(imageId);
        mProfile->mFBHintAnnoying = c.mAnnoyingHint;
        mProfile->mFBHintDogBag = c.mDogBagHint;
        mProfile->mNoUseFBCount = c.mNoRobotLevels;
        Tut()->InitLevel();
        EXPECT_EQ(c.mBanner, Tut()->mBannerStrId);
        // Every hint that starts enters state 81 and sets no lesson flag, unlike the lessons
        // above.
        EXPECT_EQ(c.mBanner < 0 ? 0 : 81, Tut()->mState);
        EXPECT_EQ(0, Tut()->mFlag);
    }
    // While the banner is up a second hint is not started over it.
    Tut()->TestTutorial(12);
    // Two ticks move the hint from 81 to 82; CheckFrittoBotBanner must then refuse and leave that
    // state alone.
    Ticks(2);
    ASSERT_EQ(82, Tut()->mState);
    EXPECT_FALSE(Tut()->CheckFrittoBotBanner());
    EXPECT_EQ(82, Tut()->mState);
}

TEST_F(TutorialMgr, WithoutAPlayerNoLessonStartsAndNothingTouchesTheProfile) {
    SmartPtr<FrittoProfile> kept(mProfile);
    // With no current profile, InitLevel has nothing to read: no lesson starts, and the manager's
    // own profile pointer is null.
    mApp->mProfileMgr->mCurProfile = nullptr;
    Tut()->InitLevel();
    EXPECT_EQ(0, Tut()->mState);
    EXPECT_EQ(nullptr, Tut()->mProfile);

    // A debug lesson runs without a player, and its end and the robot's return leave no trace.
    Tut()->TestTutorial(11);
    Ticks(2);
    EXPECT_EQ(53, Tut()->mState);
    Tut()->EndTutorial();
    Tut()->TestTutorial(12);
    Ticks(2);
    // After the robot's return the hint reaches state 0 within the 30 ticks, with no profile for
    // it to write its counts to.
    Tut()->NotifyFrittoBotBack();
    Ticks(30);
    EXPECT_EQ(0, Tut()->mState);
    // The fixture's profile is put back so that the tests after this one see the usual setup.
    mApp->mProfileMgr->mCurProfile = mProfile;
}

TEST_F(TutorialMgr, TheProfileIsReadAgainAtEachLevel) {
    FrittoProfile* first = Tut()->mProfile;
    ASSERT_EQ(mProfile, first);
    SmartPtr<FrittoProfile> kept(mProfile);
    SmartPtr<FrittoProfile> other(new FrittoProfile());
    other->mPlayLevel = 0;
    // A second profile that plays level 0 is made current; InitLevel must switch to it and start
    // the basics at state 2.
    mApp->mProfileMgr->mCurProfile = other.get();
    Tut()->InitLevel();
    EXPECT_EQ(other.get(), Tut()->mProfile);
    EXPECT_EQ(2, Tut()->mState);
    // The manager is cleared before `other` goes out of scope at the end of the test.
    Tut()->Clear();
    mApp->mProfileMgr->mCurProfile = mProfile;
}

TEST_F(TutorialMgr, AChangeBeforeTheBoardIsShownWaitsOneTickWithEveryVetoClosed) {
    // While the board is hidden, a change of state stops at state 1 with the real state (2)
    // pending, and every veto below answers false.
    Hide();
    Station* belt = AddStation("belt");
    Tut()->TestTutorial(1);
    EXPECT_EQ(1, Tut()->mState);
    EXPECT_EQ(2, Tut()->mPendingState);
    EXPECT_TRUE(Tut()->IsActive());
    EXPECT_FALSE(Tut()->AllowGrabItem(belt, nullptr));
    EXPECT_FALSE(Tut()->AllowDropItem(belt, nullptr));
    EXPECT_FALSE(Tut()->AllowRightClickDeliver());
    EXPECT_FALSE(Tut()->AllowNonRightClick());
    EXPECT_FALSE(Tut()->IsAllowedBeltPickup(ItemType_None));
    EXPECT_FALSE(Tut()->IsAllowedBeltPickup(Bacon));
    EXPECT_FALSE(Tut()->AllowRobotHilite());
    // Hooks meanwhile change nothing.
    HandItem(Bacon);
    EXPECT_EQ(1, Tut()->mState);

    Show();
    // The first tick after Show applies the pending state and zeroes mPendingState; the vetoes
    // then follow state 2's rules.
    Ticks(1);
    EXPECT_EQ(2, Tut()->mState);
    EXPECT_EQ(0, Tut()->mPendingState);
    EXPECT_TRUE(Tut()->AllowGrabItem(belt, nullptr));
    EXPECT_TRUE(Tut()->AllowNonRightClick());
}

TEST_F(TutorialMgr, EveryStateStartsFromTheCommonResetAndTheStartDelayFollowsTheNewMachineBlink) {
    // Lesson 2 passes through state 16, which first applies the common reset: every station id
    // becomes "invalid", clicks and the robot highlight are allowed and right-click delivery is
    // off, with 17 pending after 2 ticks.
    Tut()->TestTutorial(2);
    EXPECT_EQ(16, Tut()->mState);
    EXPECT_EQ(17, Tut()->mPendingState);
    EXPECT_EQ(2, Tut()->mPendingDelay);
    EXPECT_EQ("invalid", Tut()->mGrab1);
    EXPECT_EQ("invalid", Tut()->mDrop3);
    EXPECT_EQ("invalid", Tut()->mClick);
    EXPECT_TRUE(Tut()->mAllowNonRightClick);
    EXPECT_TRUE(Tut()->mAllowRobotHilite);
    EXPECT_FALSE(Tut()->mAllowRightClickDeliver);
    EXPECT_EQ(ItemType_None, Tut()->mBeltItemType);
    EXPECT_EQ(nullptr, Tut()->mBubble.get()); // state 16 shows no text

    // With the new machine blinking, the same start waits 150 ticks instead of 2.
    gDoNewMachineBlink = true;
    Tut()->TestTutorial(2);
    EXPECT_EQ(150, Tut()->mPendingDelay);
}

TEST_F(TutorialMgr, AnAdvanceDelayLetsTheBubbleGoAtOnceAndIgnoresHooksUntilTheNextStep) {
    Tut()->TestTutorial(4);
    Ticks(2);
    ASSERT_EQ(29, Tut()->mState);
    // Handing raw steak at state 29 moves on to 30 and shows a bubble.
    HandItem(SteakRaw);
    ASSERT_EQ(30, Tut()->mState);
    ASSERT_NE(nullptr, Tut()->mBubble.get());
    // The count is taken first so that exactly one bubble can be checked as added to the exiting
    // list.
    const size_t exiting = Tut()->mExitingBubbles.size();
    // Emptying the hand removes the bubble at once and only schedules state 31 after 100 ticks.
    HandEmpty();
    EXPECT_EQ(30, Tut()->mState);
    EXPECT_EQ(nullptr, Tut()->mBubble.get());
    EXPECT_EQ(exiting + 1, Tut()->mExitingBubbles.size());
    EXPECT_EQ(31, Tut()->mPendingState);
    EXPECT_EQ(100, Tut()->mPendingDelay);
    // A grilled steak delivered during the delay must not move the lesson on.
    HandItem(SteakGrilled);
    Deliver();
    Ticks(99);
    // After 99 ticks the state is still 30; the 100th tick applies 31 and its text, 1657 + 4 here
    // with variant 0.
    EXPECT_EQ(30, Tut()->mState);
    Ticks(1);
    EXPECT_EQ(31, Tut()->mState);
    EXPECT_EQ(1657 + 4, Tut()->mTextId);
}

TEST_F(TutorialMgr, ScriptedCustomersWaitForTheLastDelayGiven) {
    Tut()->TestTutorial(11);
    Ticks(2);
    ASSERT_EQ(53, Tut()->mState);
    // Whatever the lesson's own entry queued is dropped, so only the customers added below are
    // counted.
    Tut()->mPendingCustomers.clear();
    Tut()->mCustomerDelay = 0;

    SmartPtr<Item> order(new Item(Bacon));
    // A delay of 100 keeps this customer waiting; the fields below are those AddCustomer sets for
    // a Bacon order.
    Customer* first = Tut()->AddCustomer(order, 100, nullptr);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(9, first->mType);
    EXPECT_EQ(4800, first->mPatience[Customer::kNumPatienceLevels - 1]);
    EXPECT_EQ(800, first->mItemPatienceBonus);
    EXPECT_EQ(6, first->mNumStars);
    EXPECT_EQ(0, first->mStartWait);
    EXPECT_EQ(30, first->mLeaveDelay);
    ASSERT_EQ(1u, first->mItems.size());
    EXPECT_EQ(Bacon, first->mItems[0].mItem->mType);
    // Seated at once: not among those waiting.
    Tut()->AddCustomer(order, 0, nullptr);
    EXPECT_EQ(1u, Tut()->mPendingCustomers.size());
    Ticks(99);
    EXPECT_EQ(1u, Tut()->mPendingCustomers.size());
    Ticks(1);
    EXPECT_TRUE(Tut()->mPendingCustomers.empty());

    // A later delay is the delay of every one waiting.
    Tut()->AddCustomer(order, 100, nullptr);
    // The 50 replaces the countdown of 100 that is still running: both customers leave the list on
    // tick 50, not tick 100.
    Tut()->AddCustomer(order, 50, nullptr);
    EXPECT_EQ(2u, Tut()->mPendingCustomers.size());
    Ticks(49);
    EXPECT_EQ(2u, Tut()->mPendingCustomers.size());
    Ticks(1);
    EXPECT_TRUE(Tut()->mPendingCustomers.empty());
}

TEST_F(TutorialMgr, ACustomerNoSlotTakesIsDroppedAndNotHandedOut) {
    // Every slot is taken, so the new customer has nowhere to sit.
    for (CustomerSlot& slot : mBoard->mCustomerSlots)
        slot.mCustomer = new Customer();
    SmartPtr<Item> order(new Item(Bacon));
    EXPECT_EQ(nullptr, Tut()->AddCustomer(order, 0, nullptr));
    EXPECT_TRUE(Tut()->mPendingCustomers.empty());
}

TEST_F(TutorialMgr, TheVariantTextIsFoundOnlyInTheRunOfNamesAfterTheBase) {
    LoadStrings({{"OVEN_TAKE", "", "base"},
                 {"OVEN_TAKE_NOTE", "", "a note"},
                 {"oven_take_ALT1", "", "variant"},
                 {"OVEN_TAKE_alt2", "", "second variant"},
                 {"OTHER", "", "other"},
                 {"GRILL", "", "base"},
                 {"SOMETHING", "", "breaks the run"},
                 {"GRILL_alt1", "", "too far"},
                 {"!", "", "nameless"},
                 {"!", "", "nameless too"}});
    const struct {
        // Rows: variant, base id, id expected. OVEN_TAKE (0) finds its alternatives 2 and 3
        // although OVEN_TAKE_NOTE lies between them and the case differs; variant 3 has none, so
        // it falls back to 0. For GRILL (5), SOMETHING ends the run before GRILL_alt1, so 5 is
        // returned. The nameless 8 and OTHER (4) return themselves.
        int mVariant;
        int mId;
        int mExpected;
    } cases[] = {
        {0, 0, 0}, {1, 0, 2}, {2, 0, 3}, {3, 0, 0}, {1, 5, 5}, {1, 8, 8}, {1, 4, 4},
    };
    for (const auto& c : cases) {
        Tut()->mVariant = c.mVariant;
        EXPECT_EQ(c.mExpected, Tut()->GetAltStrId(c.mId)) << c.mVariant << " " << c.mId;
    }
}

TEST_F(TutorialMgr, TheBubbleIsPlacedByTheTextsParameters) {
    Image* mouse = IMAGE_RIGHTMOUSE;
    // The right-mouse image may be absent from the test world, and then its height counts as 0.
    const int mouseHeight = mouse != nullptr ? mouse->mHeight : 0;
    LoadStrings({{"PLAIN", "", "no parameters"},
                 {"PLACED", "x=\"120\" y=\"80\" width=\"200\" rx=\"15\" ry=\"6\"", "Hello %s1"},
                 {"ANCHORED", "x=\"500\" y=\"400\" width=\"200\" xanchor=\"1\" yanchor=\"1\" rx=\"9\" ry=\"-5\"",
                  "Bottom right"}});
    // InitText fills the bubble already held, so the test provides one and drops it at the end.
    Tut()->mBubble = new BubbleText();
    BubbleText* bubble = Tut()->mBubble;

    Tut()->InitTextMaybeMac(0);
    EXPECT_EQ("no parameters", bubble->mText);
    EXPECT_EQ(0, bubble->mLeft);
    EXPECT_EQ(0, bubble->mTop);
    EXPECT_EQ(0, Tut()->mRightMouseX);
    EXPECT_EQ(0, Tut()->mTextId);

    // The "%s1" in the text is replaced by the argument, and x, y and width place the bubble; rx
    // and ry become the right-mouse offsets.
    Tut()->InitText(1, "there");
    EXPECT_EQ("Hello there", bubble->mText);
    EXPECT_EQ(120, bubble->mLeft);
    EXPECT_EQ(80, bubble->mTop);
    EXPECT_EQ(200, bubble->mWidth);
    EXPECT_EQ(15, Tut()->mRightMouseX);
    EXPECT_EQ(6, Tut()->mRightMouseY);

    Tut()->InitTextMaybeMac(2);
    // An anchor of 1 makes x and y the bubble's right and bottom edges: left = 500 - width, top =
    // 400 - height.
    EXPECT_EQ(500 - bubble->mWidth, bubble->mLeft);
    EXPECT_EQ(400 - bubble->mHeight, bubble->mTop);
    EXPECT_EQ(9, Tut()->mRightMouseX);
    // The anchored bubble also moves the mouse offset: ry of -5 plus the bubble's height, less the
    // mouse image's height.
    EXPECT_EQ(-5 + bubble->mHeight - mouseHeight, Tut()->mRightMouseY);
    Tut()->mBubble = nullptr;
}

// Where the dialog comes to rest: a dialog scrolling in is still on its way there.
int LandingY(Dialog* dialog) {
    // A SimpleDialog scrolling in (mScrollDir > 0) has not reached mY's final value yet; its
    // mScrollTarget is where it will stop.
    auto* simple = dynamic_cast<SimpleDialog*>(dialog);
    return simple != nullptr && simple->mScrollDir > 0 ? simple->mScrollTarget : dialog->mY;
}

TEST_F(TutorialMgr, TheIntroDialogSitsHighOnTheBoardWithTheLessonsTexts) {
    mBoard->Resize(0, 0, 800, 600);
    Tut()->mVariant = 1;
    // Arguments: text id, header id, alignment. The dialog opens as id 15, with the board as its
    // listener.
    Tut()->DoIntroDialog(1656, 1613, -1);
    Dialog* dialog = mApp->GetDialog(15);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(StrLookup(1613), dialog->mHeader);
    // The text's variant, when the string table has one, is shown.
    EXPECT_EQ(StrLookup(Tut()->GetAltStrId(1656)), dialog->mLines);
    EXPECT_EQ(StrLookup(0), dialog->mFooter);
    EXPECT_EQ(-1, dialog->mLinesAlign);
    EXPECT_EQ(mBoard.get(), dialog->mDialogListener);
    // The landing y is the smaller of 100 and half the space left over; on this 600-high board, a
    // dialog 200 high gives min(100, 200) = 100.
    EXPECT_EQ(std::min(100, (600 - dialog->mHeight) / 2), LandingY(dialog));
    // The ids and the alignment are kept so that a reload can build the same dialog again.
    EXPECT_EQ(1656, Tut()->mDialogTextId);
    EXPECT_EQ(1613, Tut()->mDialogHeaderId);
    EXPECT_EQ(-1, Tut()->mDialogAlign);

    // On a short board the dialog is centred, above the board's top when it must be.
    mBoard->Resize(0, 0, 800, 100);
    Tut()->DoIntroDialog(1619, 1613, 0);
    dialog = mApp->GetDialog(15);
    ASSERT_NE(nullptr, dialog);
    // On a board 100 high the dialog is centred; when it is taller than 100, (100 - height) / 2 is
    // negative and it starts above the top.
    EXPECT_EQ((100 - dialog->mHeight) / 2, LandingY(dialog));
    EXPECT_EQ(0, dialog->mLinesAlign);
}

TEST_F(TutorialMgr, AReloadRebuildsTheTextAndDialogInPlaceAndAddsNothingTwice) {
    mBoard->Resize(0, 0, 800, 600);
    Tut()->TestTutorial(1);
    ASSERT_EQ(2, Tut()->mState);
    ASSERT_NE(nullptr, mApp->GetDialog(15));
    BubbleText* bubble = Tut()->mBubble;
    ASSERT_NE(nullptr, bubble);
    ASSERT_EQ(1u, Tut()->mPendingCustomers.size());
    Ticks(10);

    // Each id's new text names that id, so each check shows exactly which string was used after
    // the reload.
    std::vector<TestString> strings(1721, TestString{"!", "", ""});
    for (int id = 0; id < 1721; ++id)
        strings[id].mText = "new " + std::to_string(id);
    LoadStrings(strings);
    // The flag is up for one tick only, so exactly one reload runs.
    gStringsReloaded = true;
    Ticks(1);
    gStringsReloaded = false;

    EXPECT_EQ(2, Tut()->mState);
    // The bubble object is the same one; only its text changed, to the new string for 1620.
    EXPECT_EQ(bubble, Tut()->mBubble.get());
    EXPECT_EQ("new 1620", bubble->mText);
    EXPECT_EQ(1u, Tut()->mPendingCustomers.size());
    // The reload does not restart the countdown: 100 less the 10 ticks and the reload tick leaves
    // 89.
    EXPECT_EQ(100 - 11, Tut()->mCustomerDelay);
    Dialog* dialog = mApp->GetDialog(15);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("new 1613", dialog->mHeader);
    EXPECT_EQ("new 1619", dialog->mLines);

    // Once the dialog is closed a reload does not open it again.
    mApp->KillDialog(15);
    gStringsReloaded = true;
    Ticks(1);
    gStringsReloaded = false;
    EXPECT_EQ(nullptr, mApp->GetDialog(15));
}

TEST_F(TutorialMgr, AClickBeforeTheStepsBubbleHasShownBringsItUpAndChangesNothingElse) {
    mBoard->Resize(0, 0, 800, 600);
    Tut()->TestTutorial(1);
    ASSERT_EQ(2, Tut()->mState);
    mApp->KillDialog(15);
    // The board is set running and focused before the click reaches MouseDown.
    mBoard->mRunning = true;
    mApp->mHasFocus = true;
    SmartPtr<BubbleText> bubble = Tut()->mBubble;
    ASSERT_NE(nullptr, bubble.get());
    Ticks(10);
    // Still in the 120 frames the first step's bubble waits.
    ASSERT_LT(bubble->mFrame, 0);
    // During its wait the bubble has a negative frame and draws at scale 0.
    EXPECT_EQ(0.0f, bubble->GetScale());

    // A click on an empty stretch of the counter: the step allows no such thing.
    mBoard->MouseDown(700, 330, 1);
    EXPECT_EQ(2, Tut()->mState);
    EXPECT_EQ(nullptr, mBoard->mDragItem.get());
    EXPECT_EQ(bubble.get(), Tut()->mBubble.get());
    // The click jumps the bubble's frame to 0 and nothing else changes: no state, no drag, no new
    // bubble.
    EXPECT_EQ(0, bubble->mFrame);
    // It shows at full size from its first frame, its words readable at once.
    EXPECT_EQ(1.0f, bubble->GetScale());
    Ticks(1);
    EXPECT_EQ(1.0f, bubble->GetScale());

    // Once up, further clicks leave it alone.
    Ticks(5);
    mBoard->MouseDown(700, 330, 1);
    // Six frames: one tick after the first click and five more, with the second click not setting
    // the frame back to 0.
    EXPECT_EQ(6, bubble->mFrame);
}

TEST_F(TutorialMgr, AReloadKeepsWhatTheStepHadCountedAndScheduled) {
    // A step waiting out its advance delay still moves on.
    Tut()->TestTutorial(4);
    Ticks(2);
    HandItem(SteakRaw);
    HandEmpty();
    ASSERT_EQ(31, Tut()->mPendingState);
    // StringsReloaded is called directly here; the pending 31 survives and arrives after the same
    // 100 ticks.
    Tut()->StringsReloaded();
    EXPECT_EQ(31, Tut()->mPendingState);
    Ticks(100);
    EXPECT_EQ(31, Tut()->mState);

    // A first delivery counts towards the second.
    Tut()->TestTutorial(11);
    Ticks(2);
    HandItem(Bacon);
    Deliver();
    Ticks(80);
    ASSERT_EQ(55, Tut()->mState);
    Deliver();
    // One delivery was made before the reload, so the delivery after it is the second one and
    // schedules 56.
    Tut()->StringsReloaded();
    Deliver();
    EXPECT_EQ(56, Tut()->mPendingState);
}

TEST_F(TutorialMgr, EndingALessonRecordsItAndCleansUpTheLevel) {
    mBoard->mTick = 1234;
    mBoard->mCustomerSlots[1].mEmptyTime = 7;
    PlayLevel(0);
    Tut()->InitLevel();
    ASSERT_EQ(2, Tut()->mState);
    Tut()->EndTutorial();
    EXPECT_TRUE(mProfile->HasDoneTutorial(TUTORIAL_BASICS));
    EXPECT_TRUE(mProfile->mDirty);
    // The powerups start 500 ticks after the tick at which the lesson ended: 1234 becomes 1734.
    EXPECT_EQ(1234 + 500, mBoard->mPowerupStartTick);
    EXPECT_EQ(3u, mBoard->mCustomerSlots.size());
    // The empty time of slot 1 is set back to 0.
    EXPECT_EQ(0, mBoard->mCustomerSlots[1].mEmptyTime);
    EXPECT_EQ(0, Tut()->mState);
    EXPECT_TRUE(Tut()->mPendingCustomers.empty());
    EXPECT_EQ(nullptr, Tut()->mBubble.get());
    EXPECT_EQ(-1, Tut()->mDialogHeaderId);

    // The robot hint ends without a lesson flag.
    const int mask = mProfile->mTutorialMask;
    Tut()->TestTutorial(12);
    Tut()->EndTutorial();
    EXPECT_EQ(mask, mProfile->mTutorialMask);
}

TEST_F(TutorialMgr, VetoesFollowTheStepsStationsAndFlags) {
    Station* belt = AddStation("belt");
    Station* meter = AddStation("tipmeter");
    Station* other = AddStation("workstation");
    // Without a lesson the belt and the robot ask freely.
    EXPECT_TRUE(Tut()->IsAllowedBeltPickup(Bacon));
    EXPECT_TRUE(Tut()->AllowRobotHilite());

    Tut()->TestTutorial(1);
    // The belt station is renamed in upper case and must still match the step's lower-case "belt".
    belt->mId = "BELT"; // ids compare without letter case
    EXPECT_TRUE(Tut()->AllowGrabItem(belt, nullptr));
    EXPECT_TRUE(Tut()->AllowDropItem(belt, nullptr));
    EXPECT_FALSE(Tut()->AllowGrabItem(other, nullptr));
    // A null station is refused, just like a station the step does not name.
    EXPECT_FALSE(Tut()->AllowGrabItem(nullptr, nullptr));
    EXPECT_FALSE(Tut()->IsAllowedBeltPickup(ItemType_None));
    EXPECT_TRUE(Tut()->IsAllowedBeltPickup(Bacon));

    // Only the raw food comes off the belt in the oven lesson's first step.
    Tut()->TestTutorial(4);
    Ticks(2);
    EXPECT_TRUE(Tut()->IsAllowedBeltPickup(SteakRaw));
    EXPECT_FALSE(Tut()->IsAllowedBeltPickup(PlateEntree));

    // The robot-click step: the meter's click moves the lesson on, the robot stays dark.
    Tut()->TestTutorial(9);
    // 150 ticks take lesson 9 from state 63 to 64.
    Ticks(150);
    ASSERT_EQ(64, Tut()->mState);
    EXPECT_FALSE(Tut()->AllowRobotHilite());
    // A click on a station other than the meter is refused, and the state stays 64.
    EXPECT_FALSE(Tut()->AllowClick(other));
    EXPECT_EQ(64, Tut()->mState);
    EXPECT_TRUE(Tut()->AllowClick(meter));
    EXPECT_EQ(65, Tut()->mState);
}

TEST_F(TutorialMgr, TheRightMouseHintShowsOnceTheBubbleHasGrownAndBlinks) {
    auto filled = [](std::uint32_t pixel) {
        auto image = std::make_unique<MemoryImage>();
        // Two solid 10×8 images, one per colour, so the pixel sampled shows which of the two was
        // drawn.
        image->Create(10, 8);
        std::uint32_t* bits = image->GetBits();
        std::fill(bits, bits + 10 * 8, pixel);
        image->BitsChanged();
        return image;
    };
    const std::uint32_t kUp = 0xFFFF0000u;
    const std::uint32_t kDown = 0xFF0000FFu;
    auto up = filled(kUp);
    auto down = filled(kDown);
    IMAGE_RIGHTMOUSE = up.get();
    IMAGE_RIGHTMOUSE_ON = down.get();

    Tut()->mBubble = new BubbleText();
    Tut()->mBubble->Init("", 100, 50, 200, 60);
    Tut()->mRightMouseX = 20;
    Tut()->mRightMouseY = 5;
    // At the bubble's right edge less the image and the offset, below its top by the offset.
    const int x = 100 + 200 - 10 - 20 + 4;
    const int y = 50 + 5 + 3;
    // Each draw uses a new 800×600 target, so the sampled pixel can only come from this draw.
    auto pixelAfterDraw = [&](int frame, int levelTime) {
        Tut()->mBubble->mFrame = frame;
        gLevelTime = levelTime;
        MemoryImage target;
        target.Create(800, 600);
        Graphics g(&target);
        Tut()->Draw(&g);
        // Bits are row-major, 800 to a row.
        return target.GetBits()[y * 800 + x];
    };
    // The blitter may round a channel by one.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        // Each 8-bit channel may differ by up to 2.
        for (int shift : {0, 8, 16, 24})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    // At frame 14 nothing is drawn yet, and from frame 15 it is. A level time of 0 or 60 + 29
    // draws the pressed image, and 30 the raised one.
    EXPECT_FALSE(near(kUp, pixelAfterDraw(14, 30)));
    EXPECT_FALSE(near(kDown, pixelAfterDraw(14, 0)));
    EXPECT_TRUE(near(kUp, pixelAfterDraw(15, 30)));
    EXPECT_TRUE(near(kDown, pixelAfterDraw(15, 0)));
    EXPECT_TRUE(near(kDown, pixelAfterDraw(40, 60 + 29)));
    // Not while the bubble leaves.
    Tut()->mBubble->mExitFrame = 100;
    EXPECT_FALSE(near(kUp, pixelAfterDraw(40, 30)));

    Tut()->mBubble = nullptr;
    gLevelTime = 0;
    // The images are freed when the test ends, so the globals are cleared and no later draw uses
    // them.
    IMAGE_RIGHTMOUSE = nullptr;
    IMAGE_RIGHTMOUSE_ON = nullptr;
}
