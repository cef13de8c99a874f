#include "game/items/InterfaceHelpers.h"

#include "AppFixture.h"
#include "app/audio/SoundInstance.h"
#include "app/audio/SoundManager.h"
#include "game/kitchen/BoardGlobals.h"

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
    const Case cases[] = {{0, true},    {19, true},   {20, false},  {39, false},  {40, true},   {139, true},
                          {140, false}, {149, false}, {150, false}, {160, false}, {1000, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CheckNewMachineBlinkAt(c.mTime), c.mOn) << c.mTime;
        gLevelTime = c.mTime;
        EXPECT_EQ(CheckNewMachineBlink(), c.mOn) << c.mTime;
    }
    gLevelTime = 0;
}

TEST(RelaxMoneyTest, FourPowerupsPayInRelaxModeOnly) {
    for (int mode = 0; mode < 4; ++mode) {
        for (int powerup = -1; powerup <= 6; ++powerup) {
            const bool pays = mode == 2 && (powerup == 1 || powerup == 2 || powerup == 4 || powerup == 5);
            EXPECT_EQ(IsRelaxMoneyPowerupInMode(powerup, mode), pays) << "mode " << mode << " powerup " << powerup;
        }
    }
}

TEST(NoBoardTest, QuestionsAboutTheLevelAnswerNoLevel) {
    EXPECT_EQ(GetCurBoard(), nullptr);
    EXPECT_EQ(GetCurGameMode(), 0);
    EXPECT_FALSE(IsRelaxMoneyPowerup(2));
    EXPECT_FALSE(BoardIsPaused());
    EXPECT_FALSE(BoardIsPausedAndPlaying());
    EXPECT_EQ(GetTutorialMgr2(), nullptr);
    EXPECT_FALSE(IsTutorialActive());
}

namespace {

std::vector<std::string> gSoundLog;

class LoggedInstance : public SoundInstance {
public:
    void Release() override {}
    void SetBaseVolume(double) override {}
    void SetBasePan(int) override {}
    void AdjustPitch(double steps) override { gSoundLog.push_back("pitch " + std::to_string(steps)); }
    void SetVolume(double) override {}
    void SetPan(int) override {}
    bool Play(bool looping, bool autoRelease) override {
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
    PlaySound(3);
    PlaySoundPitch(3, 2.0);
    PlaySoundPitch(4, 2.0);
    EXPECT_EQ(gSoundLog, (std::vector<std::string>{"instance 3", "play released", "instance 3", "pitch 2.000000",
                                                   "play released", "instance 4"}));
}

TEST_F(AppStateTest, CheatsNeedDebugKeysAndPermission) {
    for (int bits = 0; bits < 4; ++bits) {
        mApp->mDebugKeysEnabled = (bits & 1) != 0;
        gCheatAllowed = (bits & 2) != 0;
        EXPECT_EQ(CheatEnabled(), bits == 3) << bits;
    }
    gCheatAllowed = false;
}
