// The station base: attention blink, bounds, anchor moves, level-start placement and the
// translation of a station's parts.
#include "game/kitchen/Station.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

namespace {

// Records the deltas each translation hands to the subclass.
class PartsStation : public Station {
public:
    // The base translation fills the four delta fields and then calls this hook; taking a snapshot
    // here keeps each step's values, because the next translation overwrites those fields.
    void DoTranslateFromOldPos() override {
        mCalls.push_back({mOldPosDeltaX, mOldPosDeltaY, mLastPosDeltaX, mLastPosDeltaY});
    }
    // Old deltas are measured from the reference position (mOldPos). Last deltas are measured from
    // where the previous translation ended (mLastPos).
    struct Call {
        int mOldDx, mOldDy, mLastDx, mLastDy;
    };
    std::vector<Call> mCalls;
};

// '-' dark, '#' lit, one character per tick, read before each update.
std::string BlinkTrace(Station& station, int ticks) {
    // ShowsHilite is read before Update, so the first character is the state right after
    // DoAttentionBlink, before any tick.
    std::string trace;
    for (int i = 0; i < ticks; i++) {
        trace += station.ShowsHilite() ? '#' : '-';
        station.Update();
    }
    return trace;
}

} // namespace

TEST(StationTest, AttentionBlinkIsDarkThenLitTwentyTicksEachEndingOneTickEarly) {
    const std::string dark(20, '-'), lit(20, '#'), lastLit(19, '#');
    const struct {
        int mBlinks;
        int mCount; // right after DoAttentionBlink
        std::string mTrace;
    } cases[] = {
        {1, 39, dark + lastLit + std::string(21, '-')},
        {2, 79, dark + lit + dark + lastLit + std::string(21, '-')},
        {0, -1, std::string(60, '-')},
    };
    // Worked case for one blink: the count starts at 39. The first 20 ticks are dark and the next
    // 19 lit, then the station stays dark once the count stops. Two blinks add another
    // dark-and-lit 40 ticks, which gives 79. Zero blinks leave the count at -1, and nothing ever
    // lights.
    for (const auto& c : cases) {
        SmartPtr<Station> station(new Station());
        station->DoAttentionBlink(c.mBlinks);
        EXPECT_EQ(c.mCount, station->mBlinkCount) << c.mBlinks;
        EXPECT_EQ(c.mTrace, BlinkTrace(*station, static_cast<int>(c.mTrace.size()))) << c.mBlinks;
        EXPECT_EQ(c.mBlinks == 0 ? -1 : 0, station->mBlinkCount) << "the count stops, never goes below";
    }

    // The board's hilite shows whatever the blink is doing.
    SmartPtr<Station> station(new Station());
    station->mHilite = true;
    station->DoAttentionBlink(1);
    // The 45 ticks cover the whole first dark span, so all-lit shows the hilite winning over the
    // blink's dark phase.
    EXPECT_EQ(std::string(45, '#'), BlinkTrace(*station, 45));
}

TEST(StationTest, BoundsAnchorAndDropPointFollowTheReferencePoint) {
    SmartPtr<Station> station(new Station());
    station->SetPos(100, 200);
    const TRect<int> bounds = station->ElementGetBounds();
    // The bounds are a 60 x 60 box centred on the point: 100 - 30 = 70 and 200 - 30 = 170.
    EXPECT_EQ(TRect<int>(70, 170, 60, 60), bounds);
    EXPECT_EQ(bounds, station->ElementGetBoundsMinusFlair());
    EXPECT_FLOAT_EQ(100.0f, station->GetRightClickDropPos().x);
    EXPECT_FLOAT_EQ(200.0f, station->GetRightClickDropPos().y);

    // Truncated towards zero, not rounded and not floored.
    station->ElementSetAnchorPoint(10.9f, -3.7f);
    // Flooring -3.7 would give -4; the station keeps -3.
    EXPECT_EQ(10, station->mX);
    EXPECT_EQ(-3, station->mY);
    EXPECT_FLOAT_EQ(10.0f, station->ElementGetAnchorPoint().x);
    EXPECT_FLOAT_EQ(-3.0f, station->ElementGetAnchorPoint().y);
}

TEST(StationTest, LevelStartPutsTheStationBackOnItsReferencePositionOnlyWhenItHasOne) {
    SmartPtr<Station> without(new Station());
    without->SetPos(40, 50);
    // With no reference position, ElementInit leaves the station where SetPos put it.
    without->ElementInit();
    EXPECT_EQ(40, without->mX);
    EXPECT_EQ(50, without->mY);

    SmartPtr<Station> with(new Station());
    with->mOldPosX = 300;
    with->mOldPosY = 0; // y may be anything; only x marks "unset"
    with->SetPos(40, 50);
    // Only a set mOldPosX makes ElementInit move the station back to (mOldPosX, mOldPosY), here
    // (300, 0).
    with->ElementInit();
    EXPECT_EQ(300, with->mX);
    EXPECT_EQ(0, with->mY);
}

TEST(StationTest, TranslationMeasuresFromTheReferenceAndFromTheLastStep) {
    SmartPtr<PartsStation> station(new PartsStation());
    station->mOldPosX = station->mLastPosX = 50;
    station->mOldPosY = station->mLastPosY = 60;

    // The first step goes from (50, 60) to (70, 90). Both measures give 20, 30 because the
    // reference and last positions start out equal.
    station->SetPos(70, 90);
    station->TranslateFromOldPos();
    station->ElementSetAnchorPoint(75.0f, 80.0f); // translates too
    ASSERT_EQ(2u, station->mCalls.size());
    EXPECT_EQ(20, station->mCalls[0].mOldDx);
    EXPECT_EQ(30, station->mCalls[0].mOldDy);
    EXPECT_EQ(20, station->mCalls[0].mLastDx);
    EXPECT_EQ(30, station->mCalls[0].mLastDy);
    // From A the whole way; from B only the new step.
    EXPECT_EQ(25, station->mCalls[1].mOldDx);
    EXPECT_EQ(20, station->mCalls[1].mOldDy);
    EXPECT_EQ(5, station->mCalls[1].mLastDx);
    EXPECT_EQ(-10, station->mCalls[1].mLastDy);
    // Each translation stores the reached position as the new last position, which is why the
    // second step measured only 5, -10.
    EXPECT_EQ(75, station->mLastPosX);
    EXPECT_EQ(80, station->mLastPosY);
}

TEST(StationTest, WithoutAReferencePositionTranslationDoesNothing) {
    SmartPtr<PartsStation> station(new PartsStation());
    station->mLastPosX = 10;
    station->mLastPosY = 20;
    // mOldPosX is left unset, so neither call reaches the hook, the deltas stay 0 and mLastPos
    // keeps (10, 20).
    station->ElementSetAnchorPoint(70.0f, 90.0f);
    station->TranslateFromOldPos();
    EXPECT_TRUE(station->mCalls.empty());
    EXPECT_EQ(0, station->mOldPosDeltaX);
    EXPECT_EQ(0, station->mLastPosDeltaX);
    EXPECT_EQ(10, station->mLastPosX);
    EXPECT_EQ(20, station->mLastPosY);
    EXPECT_EQ(70, station->mX); // the move itself still happens
}
