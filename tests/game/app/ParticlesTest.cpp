// Particles and their manager: delays, endless lives, trails, the newest of a kind, the
// changed flag, pausing, and the money badge's sparkles and cels.
#include "game/app/FBExit.h"
#include "game/app/FBPlane.h"
#include "game/app/Particle.h"
#include "game/app/ParticleMgr.h"

#include "EffectsTestSupport.h"
#include "core/MTRand.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"
#include "resources/ResourceCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;
using namespace Tolo::test;

namespace {

// A light sparkle that counts its draws.
class CountingParticle : public Particle {
public:
    // The sparkle type gives it the sparkle's handling in the manager, and the overridden Draw
    // replaces drawing with a counter, so the tests can see exactly which frames a particle is
    // drawn in.
    CountingParticle() : Particle(PARTICLE_SPARKLE) {}
    void Draw(Graphics*) override { ++mDraws; }
    int mDraws = 0;
};

// Returns raw pointers in the manager's own order (oldest added first), taken from the SmartPtrs
// that own them; they stay valid only while the manager still holds each particle.
std::vector<Particle*> All(ParticleMgr& mgr) {
    std::vector<Particle*> all;
    for (const SmartPtr<Particle>& particle : mgr.mParticles)
        all.push_back(particle.get());
    return all;
}

class ParticlesTest : public EffectsAppFixture {
protected:
    ParticleMgr mMgr;
    Graphics mGraphics;
};

// A life of 0 is endless: the age keeps counting, one per update, to 5000, and only Clear removes
// the particle, and Clear also counts as a change.
TEST_F(ParticlesTest, AnEndlessParticleLivesUntilTheManagerIsCleared) {
    Particle* endless = new Particle(PARTICLE_MUSICNOTE);
    endless->mLife = 0;
    mMgr.AddParticle(endless);
    for (int i = 0; i < 5000; ++i)
        mMgr.Update();
    ASSERT_EQ(mMgr.mParticles.size(), 1u);
    EXPECT_EQ(endless->mAge, 5000);
    mMgr.Clear();
    EXPECT_TRUE(mMgr.mParticles.empty());
    EXPECT_TRUE(mMgr.mChanged);
}

// Traced: age -10 and life 15 mean ten updates of waiting; the tenth brings the age to 0, so the
// particle moves (x 0 to 1) and draws once. At update 24 the age is 14, with x 15 and 15 draws.
// Update 25 reaches age 15, equal to the life, so the particle is removed, which still reports a
// change. Update 26 has nothing left, so mChanged goes false again; the flag describes only the
// last update.
TEST_F(ParticlesTest, ANegativeAgeIsADelayInWhichItNeitherMovesNorDraws) {
    CountingParticle* delayed = new CountingParticle();
    // The test reads the particle after the manager has let it go.
    const SmartPtr<CountingParticle> keep(delayed);
    delayed->mAge = -10;
    delayed->mLife = 15;
    delayed->mVelX = 1.0f;
    mMgr.AddParticle(delayed);
    const struct {
        int mUpdates;
        float mX;
        int mDraws;
        bool mChanged;
        size_t mCount;
    } timeline[] = {
        // Age 0 is the first frame it acts and shows.
        {1, 0.0f, 0, false, 1}, {9, 0.0f, 0, false, 1}, {10, 1.0f, 1, true, 1}, {11, 2.0f, 2, true, 1},
        {24, 15.0f, 15, true, 1}, {25, 15.0f, 15, true, 0}, {26, 15.0f, 15, false, 0},
    };
    int done = 0;
    for (const auto& step : timeline) {
        SCOPED_TRACE("after update " + std::to_string(step.mUpdates));
        for (; done < step.mUpdates; ++done) {
            mMgr.Update();
            mMgr.Draw(&mGraphics);
        }
        EXPECT_FLOAT_EQ(delayed->mX, step.mX);
        EXPECT_EQ(delayed->mDraws, step.mDraws);
        EXPECT_EQ(mMgr.mChanged, step.mChanged);
        EXPECT_EQ(mMgr.mParticles.size(), step.mCount);
        if (step.mCount == 1) {
            EXPECT_EQ(delayed->mAge, step.mUpdates - 10);
        }
    }
}

// The quiet particle updates without raising mChanged. Once one particle that marks dirty is
// present, the same update reports a change.
TEST_F(ParticlesTest, OnlyParticlesThatMarkDirtyReportAChange) {
    Particle* quiet = new Particle(PARTICLE_SPARKLE);
    quiet->mMarksDirty = false;
    mMgr.AddParticle(quiet);
    mMgr.Update();
    EXPECT_FALSE(mMgr.mChanged);
    Particle* loud = new Particle(PARTICLE_SPARKLE);
    mMgr.AddParticle(loud);
    mMgr.Update();
    EXPECT_TRUE(mMgr.mChanged);
}

// The cases expect floor(distance / spacing) sparkles, at least one, spaced distance / count apart
// from the start, with delays of i * frames / count. For example, 23 pixels at spacing 5 gives 4
// sparkles 5.75 apart, delayed 0, 5, 10 and 15 frames.
TEST_F(ParticlesTest, ATrailPlacesSparklesEverySpacingAndStaggersTheirStarts) {
    struct Case {
        const char* mName;
        ToloVector2 mTo;
        std::vector<float> mXs;
        std::vector<int> mAges;
    };
    const Case cases[] = {
        {"shorter than the spacing: one sparkle at the start", ToloVector2(13.0f, 20.0f), {10.0f}, {0}},
        {"23 pixels: four, over 20 frames", ToloVector2(33.0f, 20.0f), {10.0f, 15.75f, 21.5f, 27.25f},
         {0, -5, -10, -15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ParticleMgr mgr;
        mgr.AddSparkleTrail(ToloVector2(10.0f, 20.0f), c.mTo, 20, 0x123456, 5.0f);
        const std::vector<Particle*> all = All(mgr);
        ASSERT_EQ(all.size(), c.mXs.size());
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->mType, PARTICLE_SPARKLE);
            EXPECT_FLOAT_EQ(all[i]->mX, c.mXs[i]);
            EXPECT_FLOAT_EQ(all[i]->mY, 20.0f);
            EXPECT_EQ(all[i]->mAge, c.mAges[i]);
            EXPECT_EQ(all[i]->mLife, 20);
            EXPECT_EQ(all[i]->mColor, 0x123456);
        }
    }
    // Integer division of the delays: 7 sparkles over 10 frames.
    ParticleMgr mgr;
    // 35 pixels at spacing 5 gives 7 sparkles. Their delays i * 10 / 7 are cut by integer
    // division, so the gaps are uneven: 0, 1, 2, 4, 5, 7, 8.
    mgr.AddSparkleTrail(ToloVector2(0.0f, 0.0f), ToloVector2(0.0f, 35.0f), 10, 0, 5.0f);
    std::vector<int> ages;
    for (Particle* p : All(mgr))
        ages.push_back(p->mAge);
    EXPECT_EQ(ages, (std::vector<int>{0, -1, -2, -4, -5, -7, -8}));
}

// With two hearts, the one added last is returned. A type that was never added gives nullptr.
TEST_F(ParticlesTest, GetByTypeFindsTheNewest) {
    Particle* first = new Particle(PARTICLE_HEART);
    Particle* other = new Particle(PARTICLE_SPARKLE);
    Particle* second = new Particle(PARTICLE_HEART);
    mMgr.AddParticle(first);
    mMgr.AddParticle(other);
    mMgr.AddParticle(second);
    EXPECT_EQ(mMgr.GetByType(PARTICLE_HEART), second);
    EXPECT_EQ(mMgr.GetByType(PARTICLE_SPARKLE), other);
    EXPECT_EQ(mMgr.GetByType(PARTICLE_BIGSMILEY), nullptr);
}

TEST_F(ParticlesTest, APausedManagerPausesThePlanesEngineAndItsNextUpdateResumesIt) {
    // The airplane sound id is set to 106 so that the fixture's recorded sound calls can be
    // matched exactly; the old id is put back at the end.
    const int savedSound = SOUND_AIRPLANE;
    SOUND_AIRPLANE = 106;
    mMgr.AddParticle(new FBPlane(nullptr, "Hint"));
    mMgr.Update();
    EXPECT_EQ(mSounds->mCalls, (std::vector<std::string>{"play 106 loop=1 auto=0"}));
    // Only a change of the paused state reaches the plane's engine sound. The second call adds no
    // sound call, which is why the count stays at 2.
    mMgr.SetPaused(true);
    mMgr.SetPaused(true); // no change: nothing passed on
    EXPECT_EQ(mSounds->mCalls.back(), "pause 106");
    EXPECT_EQ(mSounds->mCalls.size(), 2u);
    mMgr.Update();
    EXPECT_FALSE(mMgr.mPaused);
    EXPECT_EQ(mSounds->mCalls.back(), "play 106 loop=1 auto=0");
    EXPECT_EQ(mSounds->mCalls.size(), 3u);
    mMgr.Clear();
    EXPECT_EQ(mSounds->mCalls.back(), "release 106");
    SOUND_AIRPLANE = savedSound;
}

// The plane is added with age -20 and updated in the same pass, so it reads -19. After 18 more
// updates it is at age -1 and has not moved from 850; the next update, at age 0, moves it 2 pixels
// to 848.
TEST_F(ParticlesTest, ALeavingRobotWithoutATipMeterSendsThePlaneExactlyTwentyFramesLater) {
    mMgr.AddParticle(new FBExit(nullptr, "Hint text", true));
    mMgr.Update();
    // The plane came in this pass and was updated in it too.
    const std::vector<Particle*> all = All(mMgr);
    ASSERT_EQ(all.size(), 1u);
    auto* plane = dynamic_cast<FBPlane*>(all[0]);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->mText, "Hint text");
    EXPECT_EQ(plane->mAge, -19);
    for (int i = 0; i < 18; ++i)
        mMgr.Update();
    EXPECT_EQ(plane->mPlaneX, 850);
    // Twenty updates after the robot left, the plane makes its first move.
    mMgr.Update();
    EXPECT_EQ(plane->mPlaneX, 848);
}

TEST_F(ParticlesTest, EndlessSparklesAndBoltsStayAtTheirStart) {
    // A 64-pixel-wide strip with 8 columns gives 8 cels. The cases expect age * 8 / life, rounded
    // down: 10 of 20 gives cel 4 and 19 of 20 gives 7.6, so cel 7. A life of zero or less stays on
    // cel 0.
    MemoryImage sparkle;
    sparkle.Create(64, 8);
    sparkle.mCelCols = 8;
    // IMAGE_SPARKLE is a global, so it is swapped for the test strip and then restored before the
    // bolt checks.
    Image* saved = IMAGE_SPARKLE;
    IMAGE_SPARKLE = &sparkle;
    Particle p(PARTICLE_SPARKLE);
    const struct {
        int mAge, mLife, mCel;
    } cels[] = {{0, 20, 0}, {10, 20, 4}, {19, 20, 7}, {5, 0, 0}, {5, -3, 0}};
    for (const auto& c : cels) {
        p.mAge = c.mAge;
        p.mLife = c.mLife;
        EXPECT_EQ(p.GetSparkleCel(), c.mCel) << "age " << c.mAge << " life " << c.mLife;
    }
    IMAGE_SPARKLE = saved;

    Particle bolt(PARTICLE_SPEEDBOLT);
    bolt.mStartX = 10.0f;
    bolt.mStartY = 20.0f;
    bolt.mEndX = 110.0f;
    bolt.mEndY = 220.0f;
    // Age 7 of life 10 is 0.7 of the way from start to end: x = 10 + 100 * 0.7 = 80 and y = 20 +
    // 200 * 0.7 = 160. A life of zero or less leaves the bolt at its start.
    bolt.mAge = 7;
    const struct {
        int mLife;
        float mX, mY;
    } bolts[] = {{10, 80.0f, 160.0f}, {0, 10.0f, 20.0f}, {-1, 10.0f, 20.0f}};
    for (const auto& b : bolts) {
        bolt.mLife = b.mLife;
        float x = 0.0f;
        float y = 0.0f;
        bolt.GetSpeedBoltPos(&x, &y);
        EXPECT_FLOAT_EQ(x, b.mX) << "life " << b.mLife;
        EXPECT_FLOAT_EQ(y, b.mY) << "life " << b.mLife;
    }
}

class MoneyParticleTest : public ParticlesTest {
protected:
    // The badge image is 50 wide and 16 * 50 tall with 16 rows, so each cel is 50 x 50. FONT_TITLE
    // gets a recording font so the badge's text has a measurable width. TearDown restores both
    // globals.
    void SetUp() override {
        ParticlesTest::SetUp();
        mBadge.Create(50, 16 * 50);
        mBadge.mCelRows = 16;
        mSavedBadge = IMAGE_POWERUP_MONEY;
        IMAGE_POWERUP_MONEY = &mBadge;
        FONT_TITLE = &mFont;
    }
    void TearDown() override {
        IMAGE_POWERUP_MONEY = mSavedBadge;
        FONT_TITLE = nullptr;
        ParticlesTest::TearDown();
    }
    MemoryImage mBadge;
    Image* mSavedBadge = nullptr;
    RecordingFont mFont;
};

TEST_F(MoneyParticleTest, TheBadgeShedsSparklesEveryFiveFramesFromAge20UntilItsLastFifty) {
    Particle* money = new Particle(PARTICLE_MONEY);
    money->mLife = 300;
    money->mEndX = 20.0f;
    money->mEndY = 70.0f;
    money->mText = "+$5"; // 30 pixels wide
    mMgr.AddParticle(money);
    // Seeding the generator makes the sparkles' random positions and speeds repeat on every run.
    SRand(1234);
    std::vector<int> shedAt;
    for (int update = 1; update <= 300; ++update) {
        mMgr.Update();
        for (Particle* p : All(mMgr)) {
            // Shed in this pass, and updated in it too.
            if (p != money && p->mAge == 1) {
                shedAt.push_back(update);
                EXPECT_EQ(p->mColor, 0x88ff88);
                EXPECT_EQ(p->mLife, 50);
                // Somewhere along badge and text (50 + 30 + 5 wide), level with the text.
                EXPECT_GE(p->mX, 20.0f);
                EXPECT_LT(p->mX, 105.0f);
                EXPECT_FLOAT_EQ(p->mX, static_cast<float>(static_cast<int>(p->mX)));
                // (50 - 14) / 2 is integer arithmetic, giving 18, so the expected y is 98 plus the
                // one move the sparkle has made at speed mVelY.
                EXPECT_FLOAT_EQ(p->mY, 70.0f + (50 - 14) / 2 + 10 + p->mVelY);
                EXPECT_GE(p->mVelY, 0.2f);
                EXPECT_LT(p->mVelY, 1.2f);
            }
        }
    }
    std::vector<int> expected;
    // With a life of 300, shedding starts at age 20 and happens every 5 frames while at least 50
    // frames remain, so the last shed is at age 245.
    for (int age = 20; age < 250; age += 5)
        expected.push_back(age);
    EXPECT_EQ(shedAt, expected);
}

TEST_F(MoneyParticleTest, TheBadgeTurnsBackwardsThroughItsCels) {
    Particle money(PARTICLE_MONEY);
    const struct {
        int mAge, mCel;
    } cels[] = {{0, 0}, {3, 0}, {4, 15}, {8, 14}, {60, 1}, {63, 1}, {64, 0}, {68, 15}};
    for (const auto& c : cels) {
        money.mAge = c.mAge;
        EXPECT_EQ(money.GetMoneyCel(), c.mCel) << "age " << c.mAge;
    }
}

TEST_F(MoneyParticleTest, AddMoneyPowerupSendsATrailAndTheBadgeToTheMoneyDisplay) {
    // The trail runs from (20, 170) up to the money display at (20, 70), 100 pixels. Each sparkle
    // is delayed by its index, since 20 frames spread over 20 sparkles is one frame each. The
    // badge is added after the trail, so it comes last.
    mMgr.AddMoneyPowerup(ToloVector2(20.0f, 170.0f), 25);
    const std::vector<Particle*> all = All(mMgr);
    // 100 pixels at spacing 5: 20 sparkles over 20 frames, then the badge.
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all[1]->mAge, -1);
    EXPECT_EQ(all[19]->mAge, -19);
    EXPECT_EQ(all[0]->mColor, 0x88ff88);
    Particle* badge = all.back();
    EXPECT_EQ(badge->mType, PARTICLE_MONEY);
    EXPECT_EQ(badge->mLife, 300);
    EXPECT_FLOAT_EQ(badge->mStartY, 170.0f);
    EXPECT_FLOAT_EQ(badge->mEndX, 20.0f);
    EXPECT_FLOAT_EQ(badge->mEndY, 70.0f);
    EXPECT_EQ(badge->mText.substr(0, 1), "+");
}

} // namespace
