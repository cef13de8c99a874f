// Sound requests against a sound card that writes down what it is asked: the repeat gap
// counts application updates, delays count the owner's updates, and volume, pitch and pan
// reach the card only when they differ from the defaults.
#include "game/app/SoundMgr.h"

#include "EffectsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh manager; the fixture's mSounds records every call made to the sound card,
// and mApp->mUpdateCount sets the application update that the gap is measured in.
class SoundMgrTest : public EffectsAppFixture {
protected:
    SoundMgr mMgr;
};

// The two requests come in the same update, so only the gap decides. With gap 1 the second request
// still gets an instance but releases it unplayed. A gap of zero or below imposes no limit.
TEST_F(SoundMgrTest, TheRepeatGapSuppressesASecondPlayInTheSameUpdate) {
    struct Case {
        const char* mName;
        int mGap;
        Lines mCalls;
    };
    const Case cases[] = {
        {"gap 1: the second is released unplayed", 1, {"play 7 loop=0 auto=1", "release 7"}},
        {"gap 0: no limit", 0, {"play 7 loop=0 auto=1", "play 7 loop=0 auto=1"}},
        {"gap -3: no limit either", -3, {"play 7 loop=0 auto=1", "play 7 loop=0 auto=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new manager and a cleared record for each case, so the first case's play cannot hold
        // back the next case's sound 7.
        SoundMgr mgr;
        mSounds->mCalls.clear();
        mgr.AddSound(7, c.mGap);
        mgr.AddSound(7, c.mGap);
        EXPECT_EQ(mSounds->mCalls, c.mCalls);
    }
}

// A play counts as due once the updates since the last play reach the gap. 13 - 10 = 3 plays; a
// second call at 13 has 0 and is refused; 15 has 2 and 16 has 3, both measured from the play at
// 13.
TEST_F(SoundMgrTest, TheGapCountsApplicationUpdatesNotCalls) {
    // Gap 3: plays at updates 10 and 13; at 11 and 12 it is too soon.
    const struct {
        int mUpdate;
        bool mPlays;
    } timeline[] = {{10, true}, {11, false}, {12, false}, {13, true}, {13, false}, {15, false}, {16, true}};
    for (const auto& step : timeline) {
        SCOPED_TRACE("update " + std::to_string(step.mUpdate));
        mApp->mUpdateCount = step.mUpdate;
        // The recorder keeps everything from the earlier steps, so each step compares counts
        // before and after its own call.
        const size_t before = mSounds->Plays().size();
        mMgr.AddSound(4, 3);
        EXPECT_EQ(mSounds->Plays().size() - before, step.mPlays ? 1u : 0u);
    }
}

// The last constructor argument is the pitch. The low sound plays without a pitch call. The first
// high request gets its pitch of 2 set and then plays, because the low play does not block it. The
// second high request also has its pitch set, but is then released because of the high sound's own
// gap.
TEST_F(SoundMgrTest, ASoundOfAnotherPitchIsAnotherSound) {
    SoundObject low(0, 7, 1, 0.0f, 1.0f, 0.0f);
    SoundObject high(0, 7, 1, 0.0f, 1.0f, 2.0f);
    mMgr.AddSound(low);
    mMgr.AddSound(high);
    mMgr.AddSound(high);
    EXPECT_EQ(mSounds->mCalls, (Lines{"play 7 loop=0 auto=1", "pitch 7 2", "play 7 loop=0 auto=1", "pitch 7 2",
                                      "release 7"}));
}

// Pan is scaled by 10000: 0.55 gives 5500, and -0.33339 gives -3333.9, which is truncated to
// -3333. Every setting comes before the play, and volume comes before pitch.
TEST_F(SoundMgrTest, VolumePitchAndPanReachTheCardOnlyAwayFromTheirDefaults) {
    struct Case {
        float mPan, mVolume, mPitch;
        Lines mCalls;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, {"play 3 loop=0 auto=1"}},
        {0.55f, 1.0f, 0.0f, {"pan 3 5500", "play 3 loop=0 auto=1"}},
        // Truncated towards zero.
        {-0.33339f, 1.0f, 0.0f, {"pan 3 -3333", "play 3 loop=0 auto=1"}},
        {0.0f, 0.5f, -1.5f, {"volume 3 0.5", "pitch 3 -1.5", "play 3 loop=0 auto=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCalls.front());
        SoundMgr mgr;
        mSounds->mCalls.clear();
        mgr.AddSound(SoundObject(0, 3, 0, c.mPan, c.mVolume, c.mPitch));
        EXPECT_EQ(mSounds->mCalls, c.mCalls);
    }
}

// Sound 5 has a delay of 3, sound 6 a delay of 1, and sound 8 a delay of 2 given as the
// SoundObject's first argument. A delay of N plays in update N, so the plays go 6, 8, 5, and the
// queue is empty after the third update.
TEST_F(SoundMgrTest, ADelayedRequestPlaysInItsLastUpdateInQueueOrder) {
    mMgr.AddSoundDelay(5, 3, 1);
    mMgr.AddSoundDelay(6, 1, 1);
    mMgr.AddSound(SoundObject(2, 8, 1, 0.0f, 1.0f, 0.0f));
    const Lines after[] = {
        {"play 6 loop=0 auto=1"},
        {"play 6 loop=0 auto=1", "play 8 loop=0 auto=1"},
        {"play 6 loop=0 auto=1", "play 8 loop=0 auto=1", "play 5 loop=0 auto=1"},
    };
    for (int update = 0; update < 3; ++update) {
        SCOPED_TRACE("update " + std::to_string(update + 1));
        // Keeps the application's update count in step with the manager's own updates.
        mApp->mUpdateCount = update + 1;
        mMgr.Update();
        EXPECT_EQ(mSounds->Plays(), after[update]);
    }
    EXPECT_TRUE(mMgr.mQueue.empty());
}

// Sound 9 plays at once and opens a 100-update gap. The delayed request is still queued after one
// update, Clear drops it, and five more updates play nothing.
TEST_F(SoundMgrTest, ClearDropsWhatWaitsButKeepsTheGapRecord) {
    mMgr.AddSound(9, 100);
    mMgr.AddSoundDelay(9, 3, 0);
    mMgr.Update();
    mMgr.Clear();
    for (int i = 0; i < 5; ++i)
        mMgr.Update();
    EXPECT_EQ(mSounds->Plays().size(), 1u);
    // The first play still holds the gap.
    mApp->mUpdateCount = 50;
    mMgr.AddSound(9, 100);
    EXPECT_EQ(mSounds->Plays().size(), 1u);
}

// Sound 7, being missing, and the id -1 both get no instance, so nothing reaches the card. No play
// time is recorded for them, which is why the gap-1 request in the same update plays once 7 is
// available again.
TEST_F(SoundMgrTest, NoInstanceMeansNothingHappens) {
    mSounds->mMissing.insert(7);
    mMgr.AddSound(7, 1);
    mMgr.AddSound(-1, 1);
    EXPECT_TRUE(mSounds->mCalls.empty());
    // Nothing was recorded either: the next free channel plays it.
    mSounds->mMissing.clear();
    mMgr.AddSound(7, 1);
    EXPECT_EQ(mSounds->Plays().size(), 1u);
}

} // namespace
