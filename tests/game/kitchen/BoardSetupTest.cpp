// The board's set-up on the game's own application: customer slots, the Challenge settings
// of each round, the patience by mode, the next rounds and the round kept in the profile.
#include "app/platform/ScriptedPlatform.h"
#include "game/app/FrittoProfile.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/levels/LevelSettings.h"
#include "graphics/Image.h"
#include "ui/dialogs/DialogSkin.h"
#include "ui/profiles/ProfileMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Each test gets a real MyApp on a scripted platform, a fresh profile made current in the profile
// manager, and a Board built last. The fixture saves and restores CustomerSlot::mWaitMin because
// it is a static shared by every slot and several tests change it.
class BoardSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory is set before MyApp is constructed, so the app's platform is a
        // ScriptedPlatform; Scripted() casts to that type on this basis.
        ToloAppBase::SetPlatformFactory([](ToloAppBase* app) -> Tolo::Platform* { return new ScriptedPlatform(app); });
        mApp = std::make_unique<MyApp>();
        // The board's menu button is a skin button.
        DialogSkin::mDefSkin = new DialogSkin();
        // The profile is made current before the board is built, so the board's GetCurProfile
        // returns this one (see the first test). The fixture only keeps a raw pointer to it.
        mProfile = new FrittoProfile();
        mApp->mProfileMgr->mCurProfile = mProfile;
        mBoard = std::make_unique<Board>(mApp.get());
        mSavedWaitMin = CustomerSlot::mWaitMin;
    }
    void TearDown() override {
        // The board goes before the app it was built with. The statics are then put back so the
        // next test starts from the same defaults.
        mBoard.reset();
        mApp.reset();
        DialogSkin::mDefSkin = nullptr;
        ToloAppBase::SetPlatformFactory(nullptr);
        CustomerSlot::mWaitMin = mSavedWaitMin;
    }

    ScriptedPlatform& Scripted() { return *static_cast<ScriptedPlatform*>(mApp->mPlatform); }
    // The board's own level settings, which tests edit in place to choose mode, balance text, slot
    // count and delays.
    LevelSettings& Level() { return *mBoard->mLevelSettings; }
    // Returns the seat x of each slot in order. It also checks that every slot sits at y 460,
    // points back to this board and has an index equal to its position. These checks use EXPECT,
    // so the list is still returned when one fails.
    std::vector<int> SlotXs() {
        std::vector<int> xs;
        for (const CustomerSlot& slot : mBoard->mCustomerSlots) {
            EXPECT_EQ(460, slot.mSeatY);
            EXPECT_EQ(mBoard.get(), slot.mBoard);
            EXPECT_EQ(static_cast<int>(xs.size()), slot.mIndex);
            xs.push_back(slot.mSeatX);
        }
        return xs;
    }
    // Setting mBoard->mProfile matters as well as the mode: the round-state calls keep and restore
    // nothing without a profile (see WithoutAPlayerNoRoundStateIsKeptOrRestored).
    void UseMode(GameMode mode) {
        Level().mMode = mode;
        mBoard->mProfile = mProfile;
    }

    std::unique_ptr<MyApp> mApp;
    FrittoProfile* mProfile = nullptr; // the profile manager's
    std::unique_ptr<Board> mBoard;
    int mSavedWaitMin = 0;
};

} // namespace

// After construction the board shares the app's parsers and profile, has its menu button as a
// child widget and an 800x600 background, and is not running until a level is started.
TEST_F(BoardSetupTest, TheBoardIsBuiltWithItsMenuButtonAndBackground) {
    EXPECT_EQ(mProfile, mBoard->GetCurProfile());
    ASSERT_NE(nullptr, mBoard->mMenuButton);
    EXPECT_TRUE(mBoard->HasWidget(mBoard->mMenuButton));
    ASSERT_NE(nullptr, mBoard->mBackgroundImage);
    EXPECT_EQ(800, mBoard->mBackgroundImage->mWidth);
    EXPECT_EQ(600, mBoard->mBackgroundImage->mHeight);
    EXPECT_EQ(mApp->mCoordParser, mBoard->mCoordParser);
    EXPECT_EQ(mApp->GetLevelParser(), mBoard->mLevelParser);
    EXPECT_FALSE(mBoard->mRunning);
}

// The requested count is clamped to 1..4: 0 and -2 give one seat, and 5 and 40 give four. The
// seats are laid out from a table, not spaced evenly; for example, four seats sit 200 apart from
// 120, giving 120, 320, 520, 720.
TEST_F(BoardSetupTest, SlotsAreLaidOutAlongTheCounterAndTheirNumberIsClamped) {
    const struct {
        int mN;
        std::vector<int> mXs;
    } cases[] = {
        // One seat where the first of two stands; four 200 apart from 120, 40 px between their
        // bubbles, the last bubble (to 79 px right of its seat) inside the window.
        {1, {200}},
        {2, {200, 450}},
        {3, {180, 430, 680}},
        {4, {120, 320, 520, 720}},
        // A level list asking for none or too many still gets a counter that fits the board.
        {0, {200}},
        {-2, {200}},
        {5, {120, 320, 520, 720}},
        {40, {120, 320, 520, 720}},
    };
    // Each call replaces the whole row of slots. Outside Challenge (the board's default mode is
    // Adventure), every call sets the arrival countdown to 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mN);
        mBoard->GenerateCustomerSlots(c.mN);
        EXPECT_EQ(c.mXs, SlotXs());
        EXPECT_EQ(100, mBoard->mArrivalCountdown);
    }

    // A regenerated slot is open and empty again.
    mBoard->mCustomerSlots[1].mClosedTime = 300;
    mBoard->mCustomerSlots[1].mClosedElapsed = 40;
    mBoard->mCustomerSlots[1].mEmptyTime = 7;
    mBoard->mCustomerSlots[1].mCustomer = new Customer();
    // Regenerating with a count of 2 builds the row again, so slot 1's closed, elapsed and empty
    // times go back to 0 and it holds no customer.
    mBoard->GenerateCustomerSlots(2);
    EXPECT_EQ(0, mBoard->mCustomerSlots[1].mClosedTime);
    EXPECT_EQ(0, mBoard->mCustomerSlots[1].mClosedElapsed);
    EXPECT_EQ(0, mBoard->mCustomerSlots[1].mEmptyTime);
    EXPECT_FALSE(mBoard->mCustomerSlots[1].HasCustomer());

    // Challenge waits the level's own delay before the first customer.
    Level().mInitCustomerDelay = 250;
    // Only Challenge takes the first arrival from mInitCustomerDelay (250 here); the other modes
    // keep the fixed 100.
    for (GameMode mode : {GameMode_Adventure, GameMode_Challenge, GameMode_Relax, GameMode_Test}) {
        Level().mMode = mode;
        mBoard->GenerateCustomerSlots(3);
        EXPECT_EQ(mode == GameMode_Challenge ? 250 : 100, mBoard->mArrivalCountdown) << mode;
    }
}

// The balance text is a list of round entries separated by commas or whitespace; empty entries are
// skipped. Each entry holds colon-separated fields: p sets patience (above 0), s sets slots (1 to
// 4), w sets the minimum wait (1 to 3000). Entries 0 to mRound apply in order, each on top of the
// last. For kRamp at round 2: p1.0 and s3, then p0.8, then s4 and w200, giving 0.8, 4 slots and
// 200. A bad field raises one warning showing the text from that field on, and nothing after it is
// read.
TEST_F(BoardSetupTest, ChallengeSettingsApplyTheEntriesUpToTheRound) {
    const char* kWarning = "Warning: Invalid challenge settings: ";
    const char* kRamp = "p1.0:s3, p0.8, s4:w200";
    const struct {
        const char* mText;
        int mRound;
        float mPatience;
        int mSlots;
        int mWaitMin;
        const char* mBadRest; // null: no warning
    } cases[] = {
        {kRamp, 0, 1.0f, 3, 300, nullptr},
        {kRamp, 1, 0.8f, 3, 300, nullptr},
        {kRamp, 2, 0.8f, 4, 200, nullptr},
        {kRamp, 9, 0.8f, 4, 200, nullptr}, // past the last entry the last ones stay in force
        {"s5", 0, 1.0f, 2, 300, "s5"},     // the slot count stays the level's
        {"s1:s5", 0, 1.0f, 1, 300, "s5"},  // what came before the bad field is kept
        {"s0", 0, 1.0f, 2, 300, "s0"},
        {"w0", 0, 1.0f, 2, 300, "w0"},
        {"w3001", 0, 1.0f, 2, 300, "w3001"},
        {"w3000", 0, 1.0f, 2, 3000, nullptr},
        {"w1", 0, 1.0f, 2, 1, nullptr},
        {"p0", 0, 1.0f, 2, 300, "p0"},
        {"p-1", 0, 1.0f, 2, 300, "p-1"},
        {"p0.9:x2:s4", 0, 0.9f, 2, 300, "x2:s4"},
        {"p0.5 x1 p0.7", 2, 0.5f, 2, 300, "x1"}, // nothing after a bad field is read
        {"s3 x1", 0, 1.0f, 3, 300, nullptr},      // entries beyond the round are not read
        {"\tp0.7\n\n s3,,\t", 1, 0.7f, 3, 300, nullptr},
        {"", 3, 1.0f, 2, 300, nullptr},
        {"p", 0, 1.0f, 2, 300, "p"},
        {"p0.8x:s3", 0, 1.0f, 2, 300, "p0.8x:s3"}, // a field is a number, not its first digits
        {"s3:", 0, 1.0f, 3, 300, ""},
        {"P0.5", 0, 1.0f, 2, 300, "P0.5"},
    };
    // Every input is reset for each case: 2 level slots, patience 1.0, wait 300 and no message
    // boxes. Values a case does not set must therefore come back as these.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mText) + " round " + std::to_string(c.mRound));
        UseMode(GameMode_Challenge);
        Level().mCustomerSlots = 2;
        Level().mLevelBalance = c.mText;
        Level().mInitCustomerDelay = 90;
        mBoard->mRound = c.mRound;
        mBoard->mPatienceMult = 1.0f;
        CustomerSlot::mWaitMin = 300;
        Scripted().mMessageBoxes.clear();

        // Slots are always regenerated from the level's count first, and a valid s field then
        // overrides it. This is why the countdown is the Challenge delay of 90 even when no field
        // is read.
        mBoard->CalcChallengeSettings();
        EXPECT_FLOAT_EQ(c.mPatience, mBoard->mPatienceMult);
        EXPECT_EQ(static_cast<size_t>(c.mSlots), mBoard->mCustomerSlots.size());
        EXPECT_EQ(c.mWaitMin, CustomerSlot::mWaitMin);
        EXPECT_EQ(90, mBoard->mArrivalCountdown);
        // "p0.9:x2:s4" shows the cut-off: p0.9 is applied, x2 is rejected with "x2:s4" shown, and
        // s4 is never reached, so there are 2 slots. "s3:" applies s3 and then warns with an empty
        // rest.
        if (c.mBadRest == nullptr) {
            EXPECT_TRUE(Scripted().mMessageBoxes.empty());
        } else {
            ASSERT_EQ(1u, Scripted().mMessageBoxes.size());
            EXPECT_EQ(std::string(kWarning) + c.mBadRest, Scripted().mMessageBoxes[0].mText);
        }
    }
}

// Outside Challenge the call changes nothing and warns about nothing, even for balance text that
// holds a bad field. The 3 slots from GenerateCustomerSlots stay as they are.
TEST_F(BoardSetupTest, ChallengeSettingsAreOnlyForChallenge) {
    for (GameMode mode : {GameMode_Adventure, GameMode_Relax, GameMode_Test}) {
        UseMode(mode);
        Level().mLevelBalance = "p0.5:s1:w20 x";
        mBoard->GenerateCustomerSlots(3);
        mBoard->mPatienceMult = 1.0f;
        CustomerSlot::mWaitMin = 300;
        mBoard->CalcChallengeSettings();
        EXPECT_FLOAT_EQ(1.0f, mBoard->mPatienceMult) << mode;
        EXPECT_EQ(3u, mBoard->mCustomerSlots.size()) << mode;
        EXPECT_EQ(300, CustomerSlot::mWaitMin) << mode;
        EXPECT_TRUE(Scripted().mMessageBoxes.empty()) << mode;
    }
}

// GetPatienceMult returns the board's own multiplier (0.7, set from the balance text) only in
// Challenge; every other mode uses the level's 1.5.
TEST_F(BoardSetupTest, PatienceMultiplierIsTheBoardsOnlyInChallenge) {
    Level().mPatienceMult = 1.5f;
    mBoard->mPatienceMult = 0.7f;
    const struct {
        GameMode mMode;
        float mMult;
    } cases[] = {
        {GameMode_Adventure, 1.5f},
        {GameMode_Challenge, 0.7f},
        {GameMode_Relax, 1.5f},
        {GameMode_Test, 1.5f},
    };
    for (const auto& c : cases) {
        Level().mMode = c.mMode;
        EXPECT_FLOAT_EQ(c.mMult, mBoard->GetPatienceMult()) << c.mMode;
    }
}

// The round, money, customers served, freeze and speed ticks are copied as they are. The tip meter
// is saved as not full with a fill of 0 when there is none, and treats as -1 when there is no
// tray. Closed and elapsed times are saved per slot, and slots past the board's 3 are written as
// 0. This overwrites the stale 99 in slot 3.
TEST_F(BoardSetupTest, RoundStateGoesToTheProfile) {
    UseMode(GameMode_Challenge);
    mBoard->GenerateCustomerSlots(3);
    mBoard->mRound = 4;
    mBoard->mMoney = 1234;
    mBoard->mCustomersServed = 17;
    mBoard->mFreezeTicks = 80;
    mBoard->mSpeedTicks = 60;
    mBoard->mCustomerSlots[0].mClosedTime = 500;
    mBoard->mCustomerSlots[0].mClosedElapsed = 120;
    mBoard->mCustomerSlots[2].mClosedTime = 700;
    // Left over from another run: a slot the board does not have is saved as open.
    mProfile->mModeState.mSlotClosedTime[3] = 99;

    mBoard->CopyModeSettingsToProfile();
    const FrittoProfile::ModeState& state = mProfile->mModeState;
    EXPECT_EQ(4, state.mRound);
    EXPECT_EQ(1234, state.mMoney);
    EXPECT_EQ(17, state.mCustomersServed);
    EXPECT_EQ(80, state.mFreezeTicks);
    EXPECT_EQ(60, state.mSpeedTicks);
    EXPECT_FALSE(state.mTipMeterFull); // no tip meter
    EXPECT_EQ(0.0f, state.mTipMeterFill);
    EXPECT_EQ(-1, state.mTreatsLeft); // no tray
    const int closed[] = {500, 0, 700, 0};
    const int elapsed[] = {120, 0, 0, 0};
    for (int i = 0; i < FrittoProfile::kNumModeSlots; i++) {
        EXPECT_EQ(closed[i], state.mSlotClosedTime[i]) << i;
        EXPECT_EQ(elapsed[i], state.mSlotClosedElapsed[i]) << i;
    }

    // A meter at the top is saved as full.
    mBoard->mTipMeter = new TipMeter(mBoard.get());
    mBoard->mTipMeter->mFill = 1.0f;
    mBoard->CopyModeSettingsToProfile();
    EXPECT_TRUE(state.mTipMeterFull);
    mBoard->mTipMeter->mFill = 0.6f;
    mBoard->CopyModeSettingsToProfile();
    EXPECT_FALSE(state.mTipMeterFull);
    EXPECT_FLOAT_EQ(0.6f, state.mTipMeterFill);
}

// When restoring, elapsed slot times are copied as they are. In Challenge, any timer that is
// running (non-zero) also gets the level's first-customer delay of 100 added. So saved speed 50
// becomes 150, freeze 120 becomes 220, and slot closed times 50 and 300 become 150 and 400, while
// zeros stay 0. In Relax no delay is added.
TEST_F(BoardSetupTest, RoundStateComesBackWithTheFirstCustomersDelayOnRunningTimers) {
    const struct {
        GameMode mMode;
        int mSavedFreeze, mFreeze;
        int mSavedSpeed, mSpeed;
        int mClosed[4];
    } cases[] = {
        {GameMode_Challenge, 0, 0, 50, 150, {0, 150, 0, 400}},
        {GameMode_Challenge, 120, 220, 0, 0, {0, 150, 0, 400}},
        {GameMode_Relax, 120, 120, 50, 50, {0, 50, 0, 300}},
        {GameMode_Relax, 0, 0, 0, 0, {0, 50, 0, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(GetGameModeName(c.mMode)) + " freeze " + std::to_string(c.mSavedFreeze));
        // A fresh board for each case, so nothing restored in one case is seen by the next.
        mBoard.reset();
        mBoard = std::make_unique<Board>(mApp.get());
        UseMode(c.mMode);
        Level().mInitCustomerDelay = 100;
        mBoard->GenerateCustomerSlots(4);
        FrittoProfile::ModeState& state = mProfile->mModeState;
        // The state is reset to a default ModeState before the saved values are written, so no
        // earlier case's fields remain.
        state = FrittoProfile::ModeState();
        state.mRound = 3;
        state.mMoney = 900;
        state.mCustomersServed = 12;
        state.mFreezeTicks = c.mSavedFreeze;
        state.mSpeedTicks = c.mSavedSpeed;
        const int savedClosed[] = {0, 50, 0, 300};
        const int savedElapsed[] = {0, 10, 0, 20};
        for (int i = 0; i < 4; i++) {
            state.mSlotClosedTime[i] = savedClosed[i];
            state.mSlotClosedElapsed[i] = savedElapsed[i];
        }
        // These board values differ from the saved 3, 900 and 12, so the checks below can tell
        // carried values from kept ones.
        mBoard->mRound = 1;
        mBoard->mMoney = 5;
        mBoard->mCustomersServed = 2;

        mBoard->CopyModeSettingsFromProfile();
        EXPECT_EQ(c.mFreeze, mBoard->mFreezeTicks);
        EXPECT_EQ(c.mSpeed, mBoard->mSpeedTicks);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(c.mClosed[i], mBoard->mCustomerSlots[static_cast<size_t>(i)].mClosedTime) << i;
            EXPECT_EQ(savedElapsed[i], mBoard->mCustomerSlots[static_cast<size_t>(i)].mClosedElapsed) << i;
        }
        // Only Challenge carries the run's round, money and customers over.
        const bool challenge = c.mMode == GameMode_Challenge;
        EXPECT_EQ(challenge ? 3 : 1, mBoard->mRound);
        EXPECT_EQ(challenge ? 900 : 5, mBoard->mMoney);
        EXPECT_EQ(challenge ? 12 : 2, mBoard->mCustomersServed);
    }
}

// The board is built after the current profile is cleared, so it has none. Saving and restoring
// then change nothing (freeze stays 40), but the next Challenge round still advances the round
// from 2 to 3.
TEST_F(BoardSetupTest, WithoutAPlayerNoRoundStateIsKeptOrRestored) {
    mApp->mProfileMgr->mCurProfile = nullptr;
    Board board(mApp.get());
    board.mLevelSettings->mMode = GameMode_Challenge;
    board.mRound = 2;
    board.mFreezeTicks = 40;
    board.CopyModeSettingsToProfile();
    board.CopyModeSettingsFromProfile();
    board.StartNextChallengeRound();
    EXPECT_EQ(3, board.mRound);
    EXPECT_EQ(40, board.mFreezeTicks);
}

// The next round clears finished customers and the bonus, food and tip money, but keeps the stars,
// round money and money. It sets the round timer to 6000 and stores round 1 and the money in the
// profile. It then applies balance entries 0 and 1: patience 0.9, 3 slots at 180, 430, 680, and
// wait 250. It runs again after the Challenge delay of 120.
TEST_F(BoardSetupTest, NextChallengeRoundKeepsTheStarsAndRampsTheDifficulty) {
    UseMode(GameMode_Challenge);
    Level().mLevelBalance = "p1.0:s2, p0.9:s3:w250";
    Level().mCustomerSlots = 3;
    Level().mInitCustomerDelay = 120;
    mBoard->mRound = 0;
    mBoard->mMoney = 640;
    mBoard->mBonusMoney = mBoard->mFoodMoney = mBoard->mTipMoney = 30;
    mBoard->mStarsTotal = 44;
    mBoard->mRoundMoney = 15;
    mBoard->mRoundTimer = 3;
    mBoard->mDoneCustomers.push_back(SmartPtr<Customer>(new Customer()));
    mProfile->mModeState.mRound = 0;

    mBoard->StartNextChallengeRound();
    EXPECT_TRUE(mBoard->mDoneCustomers.empty());
    EXPECT_EQ(0, mBoard->mBonusMoney);
    EXPECT_EQ(0, mBoard->mFoodMoney);
    EXPECT_EQ(0, mBoard->mTipMoney);
    EXPECT_EQ(44, mBoard->mStarsTotal);
    EXPECT_EQ(15, mBoard->mRoundMoney);
    EXPECT_EQ(640, mBoard->mMoney);
    EXPECT_EQ(6000, mBoard->mRoundTimer);
    EXPECT_EQ(1, mBoard->mRound);
    EXPECT_EQ(1, mProfile->mModeState.mRound);
    EXPECT_EQ(640, mProfile->mModeState.mMoney);
    EXPECT_FLOAT_EQ(0.9f, mBoard->mPatienceMult);
    EXPECT_EQ((std::vector<int>{180, 430, 680}), SlotXs());
    EXPECT_EQ(250, CustomerSlot::mWaitMin);
    EXPECT_TRUE(mBoard->mRunning);
    EXPECT_EQ(120, mBoard->mArrivalCountdown);
}

// A Relax round zeroes the per-round counters but keeps the money, and advances the round in both
// the board and the profile. It rebuilds the slots open and restarts after 10 ticks rather than
// the level's 120. The demo marker is index+1, stage and two-digit level in stage, and id: index
// 0, stage 1, level 1 and "relax-a" give " 1. 1-01 - relax-a".
TEST_F(BoardSetupTest, NextRelaxRoundStartsAfreshAndMarksTheDemo) {
    UseMode(GameMode_Relax);
    Level().mStage = 1;
    Level().mLevelInStage = 1;
    Level().mId = "relax-a";
    Level().mInitCustomerDelay = 120;
    mBoard->mLevelIndex = 0;
    mBoard->GenerateCustomerSlots(3);
    mBoard->mCustomerSlots[2].mClosedTime = 40;
    // Every counter is set to 33 first, so reading 0 afterwards shows the round start cleared each
    // one.
    int* zeroed[] = {&mBoard->mTipMoney,  &mBoard->mRoundMoney, &mBoard->mRoundCustomers, &mBoard->mRoundTicks,
                     &mBoard->mDisplayMoney, &mBoard->mStarsTotal, &mBoard->mBonusMoney,  &mBoard->mFoodMoney};
    for (int* field : zeroed)
        *field = 33;
    mBoard->mMoney = 500;
    mBoard->mRound = 2;
    mProfile->mModeState.mRound = 2;
    mBoard->mDoneCustomers.push_back(SmartPtr<Customer>(new Customer()));
    // A demo marker is only expected while the app is recording its demo buffer, so recording is
    // on around the call and off again after it.
    mApp->mRecordingDemoBuffer = true;
    mApp->mDemoMarkers.clear();

    mBoard->StartNextRelaxRound();
    mApp->mRecordingDemoBuffer = false;
    for (int* field : zeroed)
        EXPECT_EQ(0, *field);
    EXPECT_EQ(500, mBoard->mMoney);
    EXPECT_TRUE(mBoard->mDoneCustomers.empty());
    EXPECT_EQ(3, mBoard->mRound);
    EXPECT_EQ(3, mProfile->mModeState.mRound);
    EXPECT_EQ((std::vector<int>{180, 430, 680}), SlotXs());
    EXPECT_EQ(0, mBoard->mCustomerSlots[2].mClosedTime);
    EXPECT_TRUE(mBoard->mRunning);
    EXPECT_EQ(10, mBoard->mArrivalCountdown);
    ASSERT_EQ(1u, mApp->mDemoMarkers.size());
    EXPECT_EQ(" 1. 1-01 - relax-a", mApp->mDemoMarkers.back().first);
}

// The level-list error is shown with the "Game.xml error" caption, the message as given and flags
// 5. Answer 4 makes AskRetryLevel return true so the caller can try again. The Cancel answer ends
// the process with kFatalExitCode, which EXPECT_EXIT checks in a child process.
TEST_F(BoardSetupTest, ALevelListErrorIsShownAndRetriedOrEndsTheProgramAsAFailure) {
    Scripted().mMessageBoxAnswers.push_back(4); // Retry
    EXPECT_TRUE(mBoard->AskRetryLevel("Unknown station kind (level1.xml:3)"));
    ASSERT_EQ(1u, Scripted().mMessageBoxes.size());
    EXPECT_EQ("Game.xml error", Scripted().mMessageBoxes[0].mCaption);
    EXPECT_EQ("Unknown station kind (level1.xml:3)", Scripted().mMessageBoxes[0].mText);
    EXPECT_EQ(5u, Scripted().mMessageBoxes[0].mFlags);

    // The scripted platform answers Cancel when nothing else is queued.
    EXPECT_EXIT(mBoard->AskRetryLevel("broken"), ::testing::ExitedWithCode(ToloAppBase::kFatalExitCode), "");
}
