// The banner plane's flight: two pixels a frame from x 850, the engine from its first
// frame, fading over the last 50 pixels, gone once the banner's end has passed x 0, and
// the robot sent back 20 frames later; the robot's head turns with the plane's place.
#include "game/app/FBExit.h"
#include "game/app/FBPlane.h"
#include "game/app/ParticleMgr.h"

#include "EffectsTestSupport.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

class FBPlaneTest : public EffectsAppFixture {
protected:
    void SetUp() override {
        EffectsAppFixture::SetUp();
        mSavedSound = SOUND_AIRPLANE;
        SOUND_AIRPLANE = 106;
        FONT_MEDIUM = &mFont;
    }
    void TearDown() override {
        mMgr.Clear();
        SOUND_AIRPLANE = mSavedSound;
        FONT_MEDIUM = nullptr;
        EffectsAppFixture::TearDown();
    }

    RecordingFont mFont; // 10 pixels a character
    ParticleMgr mMgr;
    int mSavedSound = 0;
};

TEST_F(FBPlaneTest, TheHeadLooksUpWhileThePlaneIsWellInsideTheBoard) {
    const struct {
        int mHeadX, mCel;
    } cases[] = {{40, 0}, {49, 0}, {50, 0}, {76, 2}, {100, 5}, {300, 5}, {599, 5}, {610, 4}, {649, 0}, {650, 0},
                 {700, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FBPlane::HeadCelAt(c.mHeadX), c.mCel) << "head x " << c.mHeadX;
}

TEST_F(FBPlaneTest, ItFliesTwoPixelsAFrameAndLeavesWhenTheBannersEndHasPassed) {
    // "abcd" is 40 wide: alive while x + 209 + 40 > 0, x taken before the move.
    FBPlane* plane = new FBPlane(nullptr, "abcd");
    EXPECT_EQ(plane->mTextLength, 8);
    mMgr.AddParticle(plane);
    const struct {
        int mUpdates;
        int mX;
        const char* mLastCall;
    } timeline[] = {
        {1, 848, "play 106 loop=1 auto=0"},
        {300, 250, "play 106 loop=1 auto=0"},
        {525, -200, "play 106 loop=1 auto=0"}, // 51 pixels left: still loud
        {526, -202, "volume 106 0.98"},
        {550, -250, "volume 106 0.02"},
    };
    int done = 0;
    for (const auto& step : timeline) {
        SCOPED_TRACE("after update " + std::to_string(step.mUpdates));
        for (; done < step.mUpdates; ++done)
            mMgr.Update();
        ASSERT_EQ(mMgr.mParticles.size(), 1u);
        EXPECT_EQ(plane->mPlaneX, step.mX);
        EXPECT_EQ(plane->mAge, step.mUpdates);
        EXPECT_EQ(mSounds->mCalls.back(), step.mLastCall);
    }
    EXPECT_EQ(mSounds->Plays().size(), 1u);
    mMgr.Update();
    // The plane went and released its engine; the robot comes back in 20 frames.
    EXPECT_EQ(mSounds->mCalls.back(), "release 106");
    ASSERT_EQ(mMgr.mParticles.size(), 1u);
    auto* back = dynamic_cast<FBExit*>(mMgr.mParticles.front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->mLeaving);
    EXPECT_EQ(back->mText, "abcd");
    EXPECT_EQ(back->mAge, -19);
    // Without a tip meter it is done on its first frame, at age 0.
    for (int i = 0; i < 18; ++i)
        mMgr.Update();
    EXPECT_EQ(mMgr.mParticles.size(), 1u);
    mMgr.Update();
    EXPECT_TRUE(mMgr.mParticles.empty());
}

TEST_F(FBPlaneTest, AnEngineAlreadyHeldIsKeptAndNoneMeansSilence) {
    mSounds->mMissing.insert(106);
    FBPlane* plane = new FBPlane(nullptr, "x");
    mMgr.AddParticle(plane);
    for (int i = 0; i < 10; ++i)
        mMgr.Update();
    mMgr.SetPaused(true);
    mMgr.Update();
    EXPECT_TRUE(mSounds->mCalls.empty());
    EXPECT_EQ(plane->mPlaneX, 828);
}

} // namespace
