/*
 * Collects timed sections into totals per section name. BeginPerf resets the shared globals and
 * stamps the start time. While gPerfOn is set, StartTiming and StopTiming push stamped records
 * onto gPerfRecordVector, with gPerfRecordTop as the fill level. When the outermost section stops,
 * Collate folds those records into gPerfInfoSet, empties the stack and adds its own cost to
 * gCollateTime. EndPerf collates what is left, turns recording off and converts ticks to
 * milliseconds, which GetResults then formats.
 */
#include "core/PerfProfiler.h"

#include "core/PerfTimer.h"

#include <chrono>

namespace Tolo {

// Only StartTiming and StopTiming test this. BeginPerf(true) leaves it as it was, so a
// measure-only run times just the whole span.
bool gPerfOn = false;
int gStartCount = 0;
std::vector<PerfRecord> gPerfRecordVector;
// Count of records in use. Slots past it are overwritten later rather than freed, so the vector
// only ever grows.
int gPerfRecordTop = 0;
PerfInfoSet gPerfInfoSet;
// Ticks spent inside Collate. EndPerf subtracts them so the profiler's own bookkeeping is not
// charged to the run.
int64_t gCollateTime = 0;
int64_t gStartTime = 0;
double gDuration = 0.0;

namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr double kPercent = 100.0;

int64_t SteadyTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // Whole seconds and the rest apart, so the product never overflows.
    const int64_t speed = PerfTimer::GetCPUSpeed();
    constexpr int64_t kNsPerSecond = 1000000000;
    // For example, ns = 2,500,000,000 at the default 100000 ticks per second gives 2 * 100000 +
    // 500,000,000 * 100000 / 1e9 = 250000 ticks.
    return (ns / kNsPerSecond) * speed + (ns % kNsPerSecond) * speed / kNsPerSecond;
}

ToloPerf::TimeSource gTimeSource = SteadyTicks;

int64_t Now() { return gTimeSource(); }

// For example, 250000 ticks at 100000 per second give 2500 ms.
double TicksToMs(double ticks) { return ticks * kMsPerSecond / static_cast<double>(PerfTimer::GetCPUSpeed()); }

} // namespace

void ToloPerf::SetTimeSource(TimeSource source) { gTimeSource = source ? source : SteadyTicks; }

void ToloPerf::BeginPerf(bool measureOnly) {
    gPerfInfoSet.clear();
    gStartCount = 0;
    gCollateTime = 0;
    // Records left by sections still open are dropped, but their vector slots stay for reuse.
    gPerfRecordTop = 0;
    gStartTime = Now();
    if (!measureOnly)
        gPerfOn = true;
}

void ToloPerf::PushRecord(const char* name, bool isStart) {
    PerfRecord record;
    record.mName = name ? name : "";
    record.mTimeStamp = Now();
    record.mIsStart = isStart;
    // Only the name pointer is stored, and a null name becomes the empty literal.
    if (gPerfRecordTop < static_cast<int>(gPerfRecordVector.size()))
        gPerfRecordVector[gPerfRecordTop] = record;
    else
        gPerfRecordVector.push_back(record);
    ++gPerfRecordTop;
}

void ToloPerf::StartTiming(const char* name) {
    if (!gPerfOn)
        return;
    // Tracks nesting depth, so that collation waits for the outermost stop.
    ++gStartCount;
    PushRecord(name, true);
}

void ToloPerf::StopTiming(const char* name) {
    if (!gPerfOn)
        return;
    PushRecord(name, false);
    // A stop without a start must not leave the count below zero, or no later section
    // would ever be collated before EndPerf.
    if (--gStartCount <= 0) {
        gStartCount = 0;
        Collate();
    }
}

void ToloPerf::Collate() {
    const int64_t collateStart = Now();
    // Only the first open of a name stamps mStartTime. Each start still counts as a call. For
    // example, A starts at 10, A starts at 20, A stops at 30 and A stops at 50: that is 2 calls
    // and one span of 40.
    for (int i = 0; i < gPerfRecordTop; ++i) {
        const PerfRecord& record = gPerfRecordVector[i];
        if (record.mIsStart) {
            // The case-insensitive key makes "Draw" and "draw" one entry, named as first met.
            PerfInfo& info = gPerfInfoSet[record.mName];
            if (info.mName.empty())
                info.mName = record.mName;
            ++info.mCallCount;
            if (++info.mOpenCount == 1)
                info.mStartTime = record.mTimeStamp;
            continue;
        }
        const auto found = gPerfInfoSet.find(record.mName);
        // A stop with nothing open under its name (never started, or stopped once too
        // often) is ignored, so it cannot spoil the spans that follow.
        if (found == gPerfInfoSet.end() || found->second.mOpenCount == 0)
            continue;
        PerfInfo& info = found->second;
        if (--info.mOpenCount == 0) {
            const int64_t span = record.mTimeStamp - info.mStartTime;
            info.mTotalTicks += span;
            if (span > info.mLongestTicks)
                info.mLongestTicks = span;
            info.mLongest = static_cast<double>(info.mLongestTicks);
        }
    }
    // Open counts and start stamps live on in gPerfInfoSet, so a section left open across this
    // collation still closes correctly later.
    gPerfRecordTop = 0;
    gCollateTime += Now() - collateStart;
}

void ToloPerf::EndPerf() {
    Collate();
    gPerfOn = false;
    PerfTimer::GetCPUSpeed();
    // For example, 300000 ticks elapsed with 50000 spent collating gives (300000 - 50000) * 1000 /
    // 100000 = 2500 ms.
    gDuration = TicksToMs(static_cast<double>(Now() - gStartTime - gCollateTime));
    for (auto& entry : gPerfInfoSet) {
        PerfInfo& info = entry.second;
        info.mTotalMs = TicksToMs(static_cast<double>(info.mTotalTicks));
        info.mLongest = TicksToMs(static_cast<double>(info.mLongestTicks));
    }
}

std::string ToloPerf::GetResults() {
    std::string results = StrFormat("Total Time: %.2f\n", gDuration);
    for (const auto& entry : gPerfInfoSet) {
        const PerfInfo& info = entry.second;
        // A run too short for the clock to see would otherwise print a division by zero.
        const double share = gDuration > 0.0 ? info.mTotalMs * kPercent / gDuration : 0.0;
        const double average = info.mCallCount > 0 ? info.mTotalMs / info.mCallCount : 0.0;
        // The %% prints a literal percent sign before the share. For example, 25 ms of a 100 ms
        // run prints "%25.00 time".
        results += StrFormat("%s (%d calls, %%%.2f time): %.2f (%.2f avg, %.2f longest)\n", info.mName.c_str(),
                             info.mCallCount, share, info.mTotalMs, average, info.mLongest);
    }
    return results;
}

bool ToloPerf::IsPerfOn() { return gPerfOn; }

} // namespace Tolo
