/*
 * Tests the free helpers that answer questions about the current level: when a new machine blinks,
 * which powerups pay in relax mode, what the queries return with no board, and how the board held
 * in the application's slot decides game mode, pause state and tutorial state. It also covers the
 * sound helpers and the cheat switch. Tests that change globals such as gLevelTime,
 * gLevelSettings, gCheatAllowed or gEnableShadows set them back at the end so later tests start
 * from the defaults. The board fixture installs a scripted platform factory and a default dialog
 * skin before building the application and board, and undoes them in reverse order.
 */
#include "game/items/InterfaceHelpers.h"

#include "AppFixture.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "game/app/MyApp.h"
#include "game/kitchen/Board.h"
#include "game/kitchen/BoardGlobals.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/TutorialMgr2.h"
#include "ui/dialogs/DialogSkin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

TEST(NewMachineBlinkTest, TwentyTickSpansDuringTheFirst150Ticks) {
    struct Case {
        int mTime;
        bool mOn;
    };
    // Blinking alternates in 20-tick spans starting on: 0-19 on, 20-39 off, 120-139 on, 140-159
    // off. 160 would begin an on span by that pattern but is off, because blinking stops after the
    // first 150 ticks.
    const Case cases[] = {{0, true},    {19, true},   {20, false},  {39, false},  {40, true},   {139, true},
                          {140, false}, {149, false}, {150, false}, {160, false}, {1000, false}};
    for (const Case& c : cases) {
        // The variant given a time and the variant reading gLevelTime must agree for every case.
        EXPECT_EQ(CheckNewMachineBlinkAt(c.mTime), c.mOn) << c.mTime;
        gLevelTime = c.mTime;
        EXPECT_EQ(CheckNewMachineBlink(), c.mOn) << c.mTime;
    }
    gLevelTime = 0;
}

TEST(RelaxMoneyTest, FourPowerupsPayInRelaxModeOnly) {
    for (int mode = 0; mode < 4; ++mode) {
        for (int powerup = -1; powerup <= 6; ++powerup) {
            // Only mode 2 pays, and only for powerups 1, 2, 4 and 5; the loop also tries -1 and 6
            // just outside that range.
            const bool pays = mode == 2 && (powerup == 1 || powerup == 2 || powerup == 4 || powerup == 5);
            EXPECT_EQ(IsRelaxMoneyPowerupInMode(powerup, mode), pays) << "mode " << mode << " powerup " << powerup;
        }
    }
}

TEST(NoBoardTest, QuestionsAboutTheLevelAnswerNoLevel) {
    // With no board installed every query falls back: no board, mode 0, not paused, no tutorial
    // manager and no tutorial.
    EXPECT_EQ(GetCurBoard(), nullptr);
    EXPECT_EQ(GetCurGameMode(), 0);
    EXPECT_FALSE(IsRelaxMoneyPowerup(2));
    EXPECT_FALSE(BoardIsPaused());
    EXPECT_FALSE(BoardIsPausedAndPlaying());
    EXPECT_EQ(GetTutorialMgr2(), nullptr);
    EXPECT_FALSE(IsTutorialActive());
}

namespace {

// The game's own application with a board in its slot, as while a level is shown.
class BoardInAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory is set before MyApp is constructed and cleared in TearDown only after the
        // application is destroyed.
        ToloAppBase::SetPlatformFactory(&MakeScriptedPlatform);
        mApp = std::make_unique<MyApp>();
        // The skin is created before the board because the board's menu button needs it.
        DialogSkin::mDefSkin = new DialogSkin(); // the board's menu button is a skin button
        mBoard = new Board(mApp.get());
        // Putting the board in the application's slot is what makes it the current board for every
        // query below.
        mApp->mBoard = mBoard;
    }
    void TearDown() override {
        // The slot is emptied before the board is deleted, so the application never holds a
        // pointer to a deleted board.
        mApp->mBoard = nullptr;
        delete mBoard;
        DialogSkin::mDefSkin = nullptr;
        mApp.reset();
        ToloAppBase::SetPlatformFactory(nullptr);
    }

    std::unique_ptr<MyApp> mApp;
    Board* mBoard = nullptr;
};

} // namespace

TEST_F(BoardInAppTest, TheBoardInTheApplicationsSlotIsTheCurrentOne) {
    EXPECT_EQ(GetCurBoard(), mBoard);
    EXPECT_EQ(GetTutorialMgr2(), mBoard->mTutorialMgr);
    mApp->mBoard = nullptr;
    EXPECT_EQ(GetCurBoard(), nullptr);
    // With the slot emptied the mode falls back to GameMode_Adventure even though the board still
    // exists.
    EXPECT_EQ(GetCurGameMode(), GameMode_Adventure);
    EXPECT_EQ(GetTutorialMgr2(), nullptr);
}

TEST_F(BoardInAppTest, GameModeComesFromTheBoardsCopyOfTheLevelSettings) {
    // The global may point elsewhere (or nowhere): the board's own copy decides.
    LevelSettings other;
    other.mMode = GameMode_Relax;
    // The global is pointed at Relax settings so that a query reading the global instead of the
    // board's copy would fail in every non-relax mode.
    gLevelSettings = &other;
    for (int mode = GameMode_Adventure; mode < GameMode_Count; ++mode) {
        mBoard->mLevelSettings->mMode = mode;
        EXPECT_EQ(GetCurGameMode(), mode);
        // Powerup 2 pays only while the board's mode is GameMode_Relax, while 3 never pays in any
        // mode.
        EXPECT_EQ(IsRelaxMoneyPowerup(2), mode == GameMode_Relax) << mode;
        EXPECT_FALSE(IsRelaxMoneyPowerup(3)) << mode;
    }
    gLevelSettings = nullptr;
}

TEST_F(BoardInAppTest, PausedAndPlayingNeedsBothFlags) {
    struct Case {
        bool mPaused;
        bool mRunning;
        bool mPausedAndPlaying;
    };
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
    // A board in an application without focus is paused whatever its flag says.
    mApp->mHasFocus = true;
    for (const Case& c : cases) {
        mBoard->mPaused = c.mPaused;
        mBoard->mRunning = c.mRunning;
        // With focus, the paused query follows mPaused alone, while paused-and-playing also needs
        // mRunning.
        EXPECT_EQ(BoardIsPaused(), c.mPaused) << c.mPaused << c.mRunning;
        EXPECT_EQ(BoardIsPausedAndPlaying(), c.mPausedAndPlaying) << c.mPaused << c.mRunning;
    }
    mBoard->mPaused = false;
    // Losing focus makes the board count as paused even with mPaused false.
    mApp->mHasFocus = false;
    EXPECT_TRUE(BoardIsPaused());
}

TEST_F(BoardInAppTest, TutorialIsActiveOutsideItsNoneState) {
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone;
    EXPECT_FALSE(IsTutorialActive());
    // Any state other than kStateNone counts as an active tutorial.
    mBoard->mTutorialMgr->mState = TutorialMgr2::kStateNone + 1;
    EXPECT_TRUE(IsTutorialActive());
}

namespace {

// Shared, ordered record of manager and instance calls; the test clears it before playing.
std::vector<std::string> gSoundLog;

class LoggedInstance : public SoundInstance {
public:
    void Release() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    // std::to_string of a double prints six decimals, so a pitch of 2.0 is logged as "pitch
    // 2.000000".
    void AdjustPitch(double steps) override { gSoundLog.push_back("pitch " + std::to_string(steps)); }
    void SetVolume(double) override {}
    void SetPan(int) override {}
    bool Play(bool looping, bool autoRelease) override {
        // The expected "play released" entry means the helpers play without looping and with
        // auto-release.
        gSoundLog.push_back(std::string("play") + (looping ? " looping" : "") + (autoRelease ? " released" : ""));
        return true;
    }
    void Stop(bool) override {}
    bool IsPlaying() override { return false; }
    bool IsReleased() override { return false; }
    double GetVolume() override { return 1.0; }
    void SetAutoRelease(bool) override {}
    bool IsAutoRelease() override { return true; }
    unsigned long GetPosition() override { return 0; }
    void SetPosition(unsigned long) override {}
};

// Hands out one instance for sound 3 and none for any other.
class OneChannel : public SoundManager {
public:
    bool Initialized() override { return true; }
    SoundInstance* GetSoundInstance(unsigned int id) override {
        gSoundLog.push_back("instance " + std::to_string(id));
        // Any id other than 3 gets no instance, which lets the test see what a play does when no
        // channel is free.
        return id == 3 ? &mInstance : nullptr;
    }
    LoggedInstance mInstance;
};

class AppStateTest : public AppFixture {};

} // namespace

TEST_F(AppStateTest, SoundsPlayOnceAndPitchedWhenAChannelIsFree) {
    auto* sounds = new OneChannel();
    mApp->mSoundManager = sounds;
    gSoundLog.clear();
    // Each play first asks the manager for an instance; for sound 4 none comes back, so the log
    // ends at the request with no pitch or play.
    PlaySound(3);
    // The pitch is adjusted before Play is called, as the log order shows.
    PlaySoundPitch(3, 2.0);
    PlaySoundPitch(4, 2.0);
    EXPECT_EQ(gSoundLog, (std::vector<std::string>{"instance 3", "play released", "instance 3", "pitch 2.000000",
                                                   "play released", "instance 4"}));
}

TEST_F(AppStateTest, CheatsNeedDebugKeysAndPermission) {
    // Bit 1 turns on debug keys and bit 2 gives permission; only bits == 3, with both set, enables
    // cheats.
    for (int bits = 0; bits < 4; ++bits) {
        mApp->mDebugKeysEnabled = (bits & 1) != 0;
        gCheatAllowed = (bits & 2) != 0;
        EXPECT_EQ(CheatEnabled(), bits == 3) << bits;
    }
    gCheatAllowed = false;
}
