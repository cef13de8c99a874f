// The service badge's timing: the sparkle trail to the badge line, the line's fade and the
// count-up of the badge line and the total; the small badge a replaced one turns into; and
// the text element's bounds.
#include "ResultsTestSupport.h"

#include "game/app/ParticleMgr.h"
#include "game/screens/BadgeParticle.h"
#include "game/screens/Element_Text.h"

using namespace Tolo;

namespace {

// Each test opens a fresh results screen through OpenScreen or its own PlayLevel and Open, and
// drives a BadgeParticle by hand with a local ParticleMgr, so only the badge under test adds
// particles.
class BadgeTest : public test::ResultsFixture {
protected:
    // A results screen whose tally shows food 300 and tips 50; the badge line's target is set
    // as the layout pass would.
    void OpenScreen() {
        PlayLevel(5);
        Finished f;
        f.mStars = Stars(3, 5);
        Open(MakeBoard(f));
        // The last sparkle of the trail lands on this point, which the sparkle test checks as 470
        // and 230.
        mScreen->mBadgeTargetX = 470.0f;
        mScreen->mBadgeTargetY = 230.0f;
        // Both counters and the line's alpha start from known values, so the count-up and fade can
        // be checked as absolute numbers against the tally's total of 350.
        mScreen->mShownBadgeMoney = 0;
        mScreen->mShownTotal = 350;
        mScreen->mBadgeLineAlpha = 0;
    }

    // Ages the badge to the age given.
    static void AgeTo(BadgeParticle* badge, ParticleMgr* mgr, int age) {
        // Calls Update until the age is reached and ignores its result. A badge created with a
        // negative age, like the second badge in the last test, first climbs through its negative
        // ticks.
        while (badge->mAge < age)
            badge->Update(mgr);
    }
};

TEST_F(BadgeTest, AtAge25ATrailOf31SparklesLeavesWithinTenTicks) {
    OpenScreen();
    ParticleMgr mgr;
    SmartPtr<BadgeParticle> badge = new BadgeParticle(mScreen, BadgeParticle::kPerfect, 100, nullptr);
    AgeTo(badge.get(), &mgr, 24);
    EXPECT_TRUE(mgr.mParticles.empty());
    AgeTo(badge.get(), &mgr, 25);
    ASSERT_EQ(31u, mgr.mParticles.size());
    int i = 0;
    for (const SmartPtr<Particle>& sparkle : mgr.mParticles) {
        EXPECT_EQ(PARTICLE_SPARKLE, sparkle->mType);
        EXPECT_EQ(30, sparkle->mLife);
        EXPECT_EQ(0xFF8800, sparkle->mColor);
        // Integer division staggers the sparkles over ten ticks: i from 0 to 2 gives age 0, i from
        // 3 to 5 gives -1, and i of 30 gives -10.
        EXPECT_EQ(-(i * 10 / 30), sparkle->mAge) << i;
        ++i;
    }
    const Particle& first = *mgr.mParticles.front();
    const Particle& last = *mgr.mParticles.back();
    EXPECT_FLOAT_EQ(badge->mSparkleStartX, first.mX);
    EXPECT_FLOAT_EQ(badge->mSparkleStartY, first.mY);
    EXPECT_EQ(-10, last.mAge);
    EXPECT_FLOAT_EQ(470.0f, last.mX);
    EXPECT_FLOAT_EQ(230.0f, last.mY);
    AgeTo(badge.get(), &mgr, 60);
    // Ageing on to 60 adds no sparkles, so the trail is emitted only once, at age 25.
    EXPECT_EQ(31u, mgr.mParticles.size()); // once only
}

TEST_F(BadgeTest, TheBadgeLineFadesInThenLineAndTotalCountUp) {
    OpenScreen();
    ParticleMgr mgr;
    SmartPtr<BadgeParticle> badge = new BadgeParticle(mScreen, BadgeParticle::kExpert, 100, nullptr);
    AgeTo(badge.get(), &mgr, 25);
    EXPECT_EQ(0, mScreen->mBadgeLineAlpha);
    AgeTo(badge.get(), &mgr, 45);
    // The fade runs from age 25 to 65: 20 of its 40 ticks give 255 * 20 / 40 = 127.5, truncated to
    // 127.
    EXPECT_EQ(127, mScreen->mBadgeLineAlpha); // 20 of 40 ticks
    AgeTo(badge.get(), &mgr, 64);
    EXPECT_LT(mScreen->mBadgeLineAlpha, 255);
    EXPECT_EQ(0, mScreen->mShownBadgeMoney);
    AgeTo(badge.get(), &mgr, 65);
    EXPECT_EQ(255, mScreen->mBadgeLineAlpha);
    AgeTo(badge.get(), &mgr, 90);
    // The badge money counts from 65 to 115, so age 90 shows half of the 100. The total rises by
    // the same 50, from 350 to 400.
    EXPECT_EQ(50, mScreen->mShownBadgeMoney);
    EXPECT_EQ(400, mScreen->mShownTotal);
    AgeTo(badge.get(), &mgr, 114);
    EXPECT_LT(mScreen->mShownBadgeMoney, 100);
    AgeTo(badge.get(), &mgr, 115);
    EXPECT_EQ(100, mScreen->mShownBadgeMoney);
    EXPECT_EQ(450, mScreen->mShownTotal);
    AgeTo(badge.get(), &mgr, 300);
    EXPECT_EQ(100, mScreen->mShownBadgeMoney);
    EXPECT_EQ(450, mScreen->mShownTotal);
    EXPECT_TRUE(badge->Update(&mgr)); // a badge never expires by age
}

TEST_F(BadgeTest, ABadgeWithoutMoneyShowsNoTextAndChangesNothing) {
    OpenScreen();
    ParticleMgr mgr;
    SmartPtr<BadgeParticle> badge = new BadgeParticle(mScreen, BadgeParticle::kPerfect, 0, nullptr);
    EXPECT_TRUE(badge->mMoneyText.empty());
    AgeTo(badge.get(), &mgr, 200);
    EXPECT_TRUE(mgr.mParticles.empty());
    EXPECT_EQ(0, mScreen->mBadgeLineAlpha);
    EXPECT_EQ(0, mScreen->mShownBadgeMoney);
    // The total stays at the 350 OpenScreen set, because a badge with no money never touches the
    // screen.
    EXPECT_EQ(350, mScreen->mShownTotal);
}

TEST_F(BadgeTest, OnlyAnExpertBadgeMakesWayAsASmallBadge) {
    OpenScreen();
    ParticleMgr mgr;
    SmartPtr<BadgeParticle> perfect = new BadgeParticle(mScreen, BadgeParticle::kPerfect, 0, nullptr);
    AgeTo(perfect.get(), &mgr, 30);
    perfect->DoMini(&mgr);
    EXPECT_TRUE(mgr.mParticles.empty());
    // DoMini on a perfect badge adds nothing, and the badge stays alive.
    EXPECT_TRUE(perfect->Update(&mgr));

    SmartPtr<BadgeParticle> expert = new BadgeParticle(mScreen, BadgeParticle::kExpert, 0, nullptr);
    AgeTo(expert.get(), &mgr, 30);
    const float x = expert->mX;
    const float y = expert->mY;
    expert->DoMini(&mgr);
    // After DoMini an expert badge's Update returns false, and a single MiniBadgeParticle starts
    // from the badge's last position.
    EXPECT_FALSE(expert->Update(&mgr));
    ASSERT_EQ(1u, mgr.mParticles.size());
    auto* mini = dynamic_cast<MiniBadgeParticle*>(mgr.mParticles.front().get());
    ASSERT_NE(nullptr, mini);
    EXPECT_EQ(BadgeParticle::kBadgeType, mini->mType);
    EXPECT_FLOAT_EQ(x, mini->mFrom.x);
    EXPECT_FLOAT_EQ(y, mini->mFrom.y);
    for (int age = 1; age <= 20; ++age) {
        EXPECT_TRUE(mini->Update(&mgr));
        if (age == 5) {
            // Linear motion would cover only a quarter of the way by tick 5 of 20. Halfway shows
            // the small badge slows as it nears 580.
            EXPECT_FLOAT_EQ((x + 580.0f) / 2, mini->mX);
        }
    }
    EXPECT_FLOAT_EQ(580.0f, mini->mX);
    EXPECT_FLOAT_EQ(220.0f, mini->mY);
}

TEST_F(BadgeTest, ASecondBadgeStartsTenTicksLateOverTheFirst) {
    PlayLevel(5);
    Finished f;
    // These stars make the screen expert but not perfect, so exactly one badge is built per
    // SetState_Badge call.
    f.mStars = {5, 5, 5, 4};
    Open(MakeBoard(f));
    ASSERT_TRUE(mScreen->mExpert);
    ASSERT_FALSE(mScreen->mPerfect);
    mScreen->SetState_Badge();
    ASSERT_EQ(1u, mScreen->mParticleMgr->mParticles.size());
    auto* first = dynamic_cast<BadgeParticle*>(mScreen->mParticleMgr->mParticles.front().get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->mAge);
    EXPECT_EQ(mScreen->mBadgeMoney, first->mMoney);
    Step();
    mScreen->SetState_Badge();
    auto* second = dynamic_cast<BadgeParticle*>(mScreen->mParticleMgr->mParticles.back().get());
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    // The second badge starts at age -10, ten ticks behind, and the first has already turned into
    // its small badge.
    EXPECT_EQ(-10, second->mAge);
    EXPECT_TRUE(first->mMadeMini);
}

TEST(ElementTextTest, Bounds) {
    test::RecordingFont font;
    Element_Text line("Hello", &font, 30, 40, 0x112233);
    // With the recording font, "Hello" measures 50 by 14. The box's top sits 10 above the given y
    // of 40, and mYOffset adds to the height: 14 becomes 20.
    EXPECT_EQ(TRect<int>(30, 30, 50, 14), line.ElementGetBounds());
    line.mYOffset = 6;
    EXPECT_EQ(TRect<int>(30, 30, 50, 20), line.ElementGetBounds());
    line.mWordWrap = true;
    // A word-wrapped element reports an empty box.
    EXPECT_EQ(TRect<int>(0, 0, 0, 0), line.ElementGetBounds());
    line.ElementSetAnchorPoint(12.9f, -3.7f);
    // The anchor is truncated toward zero: 12.9 becomes 12 and -3.7 becomes -3.
    EXPECT_FLOAT_EQ(12.0f, line.ElementGetAnchorPoint().x);
    EXPECT_FLOAT_EQ(-3.0f, line.ElementGetAnchorPoint().y);
}

} // namespace
