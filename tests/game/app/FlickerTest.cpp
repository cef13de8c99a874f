// The neon flicker: random waits and blinks from the game's generator, a zap sound when a
// wait ends (unless muted), and nothing but steady light while the application is not
// focused.
#include "game/app/Flicker.h"
#include "game/app/SoundMgr.h"

#include "EffectsTestSupport.h"
#include "core/MTRand.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// Maps the five zap sound slots to 201..205, so the recording manager's log shows which one
// played. The seed makes the random waits repeat from run to run, and TearDown puts the slots
// back.
class FlickerTest : public EffectsAppFixture {
protected:
    void SetUp() override {
        EffectsAppFixture::SetUp();
        for (int i = 0; i < 5; ++i) {
            mSaved[i] = *GetSoundRefById(SOUND_ZAPPY1_ID + i);
            *GetSoundRefById(SOUND_ZAPPY1_ID + i) = 201 + i;
        }
        SRand(42);
    }
    void TearDown() override {
        for (int i = 0; i < 5; ++i)
            *GetSoundRefById(SOUND_ZAPPY1_ID + i) = mSaved[i];
        EffectsAppFixture::TearDown();
    }
    int mSaved[5] = {};
    SoundMgr mSoundMgr;
};

// The first unfocused update returns true, reporting one change, and zeroes state, wait and count;
// every later unfocused update returns false.
TEST_F(FlickerTest, WithoutTheFocusItReportsOneChangeToSteadyAndStaysThere) {
    Flicker flicker;
    flicker.mState = 1;
    flicker.mWait = 7;
    flicker.mFlickerCount = 3;
    mApp->mHasFocus = false;
    EXPECT_TRUE(flicker.Update());
    EXPECT_EQ(flicker.mState, 0);
    EXPECT_EQ(flicker.mWait, 0);
    EXPECT_EQ(flicker.mFlickerCount, 0);
    for (int i = 0; i < 50; ++i)
        ASSERT_FALSE(flicker.Update());
}

// Each case starts a new flicker with a wait of 2. The second update ends the wait and loads the
// count from the duration, 4, while the light stays steady. A zap is played only with a sound
// manager set and mute off.
TEST_F(FlickerTest, AWaitEndingStartsTheFlickerAndQueuesAZap) {
    struct Case {
        const char* mName;
        int mMute;
        bool mWithSounds;
        size_t mPlays;
    };
    const Case cases[] = {
        {"with a sound manager", 0, true, 1},
        {"muted", 1, true, 0},
        {"without a sound manager", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mSounds->mCalls.clear();
        Flicker flicker;
        // The arguments are duration, minimum wait and random wait, as the copy check at the end
        // of DoFlickerAndRandomStarts shows, so the wait after the blinks falls in 10..14.
        flicker.SetParams(4, 10, 5);
        if (c.mWithSounds)
            flicker.SetSoundMgr(&mSoundMgr, 0.5f);
        flicker.mSoundMute = c.mMute;
        flicker.mWait = 2;
        EXPECT_FALSE(flicker.Update());
        EXPECT_EQ(flicker.mFlickerCount, 0);
        EXPECT_FALSE(flicker.Update()); // the wait ends; the light is still steady
        EXPECT_EQ(flicker.mFlickerCount, 4);
        ASSERT_EQ(mSounds->Plays().size(), c.mPlays);
        if (c.mPlays == 1) {
            // Exactly two calls: first a pan of 5000 on the chosen zap, then its play.
            ASSERT_EQ(mSounds->mCalls.size(), 2u);
            const std::string& pan = mSounds->mCalls[0];
            // substr(4) skips "pan ", and stoi stops at the space before the pan value.
            const int id = std::stoi(pan.substr(4));
            EXPECT_GE(id, 201);
            EXPECT_LE(id, 205);
            EXPECT_EQ(pan, "pan " + std::to_string(id) + " 5000");
        }
        // Four ticks of random states, then steady and a new wait of 10..14.
        for (int i = 0; i < 4; ++i) {
            flicker.Update();
            EXPECT_EQ(flicker.mFlickerCount, 3 - i);
        }
        flicker.Update();
        EXPECT_EQ(flicker.mState, 0);
        EXPECT_GE(flicker.mWait, 10);
        EXPECT_LT(flicker.mWait, 15);
    }
}

// Of 90 updates, 30 ask for a zap, and each request ends as either a play or an immediate release.
// The test expects at least one release, and any two plays of the same sound at least 5 updates
// apart.
TEST_F(FlickerTest, TheSameZapComesNoFasterThanFiveUpdatesApart) {
    Flicker flicker;
    flicker.SetSoundMgr(&mSoundMgr, 0.0f);
    flicker.SetParams(1, 1, 1);
    // A zap is asked for every third update, a random one of five.
    std::vector<std::pair<int, int>> plays; // update, sound
    int suppressed = 0;
    for (int update = 1; update <= 90; ++update) {
        // The test drives the app's update count itself, so the gaps checked are in these counts.
        mApp->mUpdateCount = update;
        mSounds->mCalls.clear();
        flicker.Update();
        for (const std::string& call : mSounds->mCalls) {
            if (call.rfind("play ", 0) == 0)
                plays.emplace_back(update, std::stoi(call.substr(5)));
            else if (call.rfind("release ", 0) == 0)
                ++suppressed;
        }
    }
    EXPECT_GT(suppressed, 0);
    EXPECT_EQ(plays.size() + suppressed, 30u);
    for (size_t i = 0; i < plays.size(); ++i) {
        for (size_t j = i + 1; j < plays.size(); ++j) {
            if (plays[i].second == plays[j].second) {
                EXPECT_GE(plays[j].first - plays[i].first, 5) << "sound " << plays[i].second;
            }
        }
    }
}

// DoFlicker makes the light steady, clears the wait and starts 50 ticks of flicker.
TEST_F(FlickerTest, DoFlickerAndRandomStarts) {
    Flicker flicker;
    flicker.mState = 1;
    flicker.mWait = 99;
    flicker.DoFlicker();
    EXPECT_EQ(flicker.mState, 0);
    EXPECT_EQ(flicker.mWait, 0);
    EXPECT_EQ(flicker.mFlickerCount, 50);

    // Expected results: a positive range bounds the wait by itself (below 10, whatever mRandomWait
    // is). With a range of 0 or less, mRandomWait bounds it instead (0..19 for 20). A random wait
    // of 1, 0 or -1 always gives 0, and the count is cleared in every case.
    const struct {
        int mRange, mRandomWait, mBelow;
    } starts[] = {{10, 800, 10}, {0, 20, 20}, {-5, 1, 1}, {0, -1, 1}, {0, 0, 1}};
    for (const auto& s : starts) {
        Flicker f;
        f.mFlickerCount = 9;
        f.mRandomWait = s.mRandomWait;
        f.InitNextFlickerTimeToRand(s.mRange);
        EXPECT_EQ(f.mFlickerCount, 0);
        EXPECT_GE(f.mWait, 0);
        EXPECT_LT(f.mWait, s.mBelow) << "range " << s.mRange << " random wait " << s.mRandomWait;
    }

    // CopyParamsFrom copies only the three parameters set by SetParams.
    Flicker copy;
    flicker.SetParams(7, 8, 9);
    copy.CopyParamsFrom(flicker);
    EXPECT_EQ(copy.mDuration, 7);
    EXPECT_EQ(copy.mMinWait, 8);
    EXPECT_EQ(copy.mRandomWait, 9);
}

} // namespace
