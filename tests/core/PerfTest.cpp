/*
 * Drives PerfTimer and the ToloPerf profiler on scripted clocks: FakeTicks replaces the
 * millisecond tick source and FakeNow the profiler's counter, so every duration is set exactly by
 * the test. The fixture starts profiling on a fresh clock before each case and switches it off and
 * restores the default clock afterwards. Sections are opened and closed by name in nested pairs,
 * EndPerf turns their ticks into milliseconds, and the tests read the profiler's globals directly.
 */
#include "core/PerfProfiler.h"
#include "core/PerfTimer.h"
#include "core/Ticks.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolo;

namespace {

int64_t gFakeNow = 0;
int64_t FakeNow() { return gFakeNow; }

uint32_t gFakeTicks = 0;
uint32_t FakeTicks() { return gFakeTicks; }

TEST(PerfTimer, MeasuresMillisecondsOfTheProgramClock) {
    // 0xFFFFFF00 is 256 below 2^32; after +100 and +400 the counter has wrapped to 244, yet the
    // duration must read 500, so the test expects a wrapping 32-bit difference.
    gFakeTicks = 0xFFFFFF00u; // 256 ms before the clock wraps
    SetTickSource(FakeTicks);
    PerfTimer timer;
    EXPECT_FALSE(timer.mRunning);
    EXPECT_EQ(timer.GetDuration(), 0.0);

    timer.Start();
    EXPECT_TRUE(timer.mRunning);
    gFakeTicks += 100;
    EXPECT_EQ(timer.GetDuration(), 100.0);
    gFakeTicks += 400; // across the wrap
    timer.Stop();
    EXPECT_FALSE(timer.mRunning);
    gFakeTicks += 1000; // stopped: the duration stays
    EXPECT_EQ(timer.GetDuration(), 500.0);
    timer.Stop();
    EXPECT_EQ(timer.GetDuration(), 500.0);

    // A new start counts from 0 again.
    timer.Start();
    EXPECT_EQ(timer.GetDuration(), 0.0);
    SetTickSource(nullptr);
}

TEST(PerfTimer, DefaultSpeed) {
    // With the speed at 0, GetCPUSpeed falls back to 100000 and stores it; that is under one MHz,
    // so GetCPUSpeedMHz reads 0, while 2.5e9 reads 2500.
    gCPUSpeed = 0;
    EXPECT_EQ(PerfTimer::GetCPUSpeed(), 100000);
    EXPECT_EQ(gCPUSpeed, 100000);
    EXPECT_EQ(PerfTimer::GetCPUSpeedMHz(), 0);
    gCPUSpeed = 2500000000LL;
    EXPECT_EQ(PerfTimer::GetCPUSpeedMHz(), 2500);
    gCPUSpeed = 0;
}

// The profiler on a scripted clock of 100000 ticks per second: 100 ticks are 1 ms.
class PerfProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCPUSpeed = 0;
        gFakeNow = 0;
        ToloPerf::SetTimeSource(FakeNow);
        ToloPerf::BeginPerf(false);
    }
    void TearDown() override {
        gPerfOn = false;
        ToloPerf::SetTimeSource(nullptr);
    }

    static void At(int64_t ticks) { gFakeNow = ticks; }
};

// The run spans 20000 ticks; "images" is 15% of it and "load" 30%, with the nested "images" time
// counted inside "load" rather than subtracted. The percent sign is printed before the number.
TEST_F(PerfProfilerTest, ReportsTotalsPerSection) {
    At(0);
    ToloPerf::StartTiming("load");
    At(1000);
    ToloPerf::StartTiming("images");
    At(3000);
    ToloPerf::StopTiming("images");
    At(4000);
    ToloPerf::StartTiming("images");
    At(5000);
    ToloPerf::StopTiming("images");
    At(6000);
    ToloPerf::StopTiming("load");
    At(20000);
    ToloPerf::EndPerf();
    EXPECT_FALSE(ToloPerf::IsPerfOn());

    // Whole run 200 ms; "images" 20 + 10 ms in 2 calls, longest 20; "load" 60 ms.
    EXPECT_EQ(ToloPerf::GetResults(), "Total Time: 200.00\n"
                                      "images (2 calls, %15.00 time): 30.00 (15.00 avg, 20.00 longest)\n"
                                      "load (1 calls, %30.00 time): 60.00 (60.00 avg, 60.00 longest)\n");
}

// Names match without regard to case and the section keeps the spelling of its first start; the
// inner "A" adds a call but not its 100 ticks, so the total is the outer 100 to 600 span.
TEST_F(PerfProfilerTest, NamesDifferingInCaseShareOneSectionAndOneSpan) {
    At(100);
    ToloPerf::StartTiming("a");
    At(200);
    ToloPerf::StartTiming("A");
    At(300);
    ToloPerf::StopTiming("A");
    At(600);
    ToloPerf::StopTiming("a");
    ASSERT_EQ(gPerfInfoSet.size(), 1u);
    const PerfInfo& info = gPerfInfoSet.begin()->second;
    EXPECT_EQ(info.mName, "a");
    EXPECT_EQ(info.mCallCount, 2);
    EXPECT_EQ(info.mTotalTicks, 500) << "the outer span only";
    EXPECT_EQ(gPerfRecordTop, 0);
}

// A stop for a name never started records nothing, and an extra stop at the top level leaves
// gStartCount at 0 instead of going negative; the two real spans are 100 and 300 ticks.
TEST_F(PerfProfilerTest, UnmatchedStopsAreIgnored) {
    At(0);
    ToloPerf::StartTiming("outer");
    ToloPerf::StopTiming("never");
    At(100);
    ToloPerf::StopTiming("outer");
    // Stopped once too often, at the top level.
    ToloPerf::StopTiming("outer");
    EXPECT_EQ(gStartCount, 0);
    At(200);
    ToloPerf::StartTiming("outer");
    At(500);
    ToloPerf::StopTiming("outer");
    EXPECT_EQ(gPerfRecordTop, 0) << "later sections are still collated";

    EXPECT_EQ(gPerfInfoSet.count("never"), 0u);
    const PerfInfo& outer = gPerfInfoSet.at("outer");
    EXPECT_EQ(outer.mCallCount, 2);
    EXPECT_EQ(outer.mTotalTicks, 400);
    EXPECT_EQ(outer.mLongestTicks, 300);
}

TEST_F(PerfProfilerTest, NothingIsRecordedWhileOff) {
    ToloPerf::BeginPerf(true);
    gPerfOn = false;
    ToloPerf::BeginPerf(true);
    EXPECT_FALSE(ToloPerf::IsPerfOn());
    ToloPerf::StartTiming("x");
    ToloPerf::StopTiming("x");
    EXPECT_EQ(gPerfRecordTop, 0);
    EXPECT_EQ(gStartCount, 0);
    EXPECT_TRUE(gPerfInfoSet.empty());
}

// A second EndPerf must not convert again: 500 ticks stay 5 ms. In the second run no scripted time
// passes, so the total is 0 and the share prints as 0.00 rather than coming from a division by
// zero.
TEST_F(PerfProfilerTest, EndingTwiceKeepsMillisecondsAndEmptyRunPrintsNoDivision) {
    At(0);
    ToloPerf::StartTiming("s");
    At(500);
    ToloPerf::StopTiming("s");
    At(1000);
    ToloPerf::EndPerf();
    ToloPerf::EndPerf();
    EXPECT_EQ(gPerfInfoSet.at("s").mLongest, 5.0);

    ToloPerf::BeginPerf(false);
    ToloPerf::StartTiming("z");
    ToloPerf::StopTiming("z");
    ToloPerf::EndPerf();
    EXPECT_EQ(ToloPerf::GetResults(), "Total Time: 0.00\nz (1 calls, %0.00 time): 0.00 (0.00 avg, 0.00 longest)\n");
}

// Each round opens and closes two sections; once the first round has grown the record vector,
// later rounds must fit in the same slots.
TEST_F(PerfProfilerTest, RecordSlotsAreReused) {
    size_t afterFirstRound = 0;
    for (int round = 0; round < 3; ++round) {
        ToloPerf::StartTiming("a");
        ToloPerf::StartTiming("b");
        ToloPerf::StopTiming("b");
        ToloPerf::StopTiming("a");
        if (round == 0)
            afterFirstRound = gPerfRecordVector.size();
    }
    EXPECT_GE(afterFirstRound, 4u);
    EXPECT_EQ(gPerfRecordVector.size(), afterFirstRound);
    EXPECT_EQ(gPerfInfoSet.at("b").mCallCount, 3);
}

// On the real clock only the direction can be checked, so both readings need only be non-negative.
TEST(PerfProfilerClock, DefaultClockRunsForward) {
    ToloPerf::SetTimeSource(nullptr);
    ToloPerf::BeginPerf(false);
    ToloPerf::StartTiming("real");
    ToloPerf::StopTiming("real");
    ToloPerf::EndPerf();
    EXPECT_GE(gDuration, 0.0);
    EXPECT_GE(gPerfInfoSet.at("real").mTotalMs, 0.0);
}

} // namespace
