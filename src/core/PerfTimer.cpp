/*
 * A stopwatch over GetTicks' millisecond clock, plus the tick rate the profiler converts with.
 * CalcDuration refreshes mDuration only while running, so after Stop the value stays fixed.
 */
#include "core/PerfTimer.h"

#include "core/Ticks.h"

namespace Tolo {

int64_t gCPUSpeed = 0;

namespace {

constexpr int64_t kTicksPerMHz = 1000000;

} // namespace

void PerfTimer::Start() {
    mStartTick = GetTicks();
    mDuration = 0.0;
    mRunning = true;
}

void PerfTimer::Stop() {
    if (!mRunning)
        return;
    CalcDuration();
    mRunning = false;
}

void PerfTimer::CalcDuration() {
    // Unsigned difference: right across the clock's wrap after 49 days.
    if (mRunning)
        mDuration = static_cast<double>(static_cast<uint32_t>(GetTicks() - mStartTick));
}

double PerfTimer::GetDuration() {
    CalcDuration();
    return mDuration;
}

int64_t PerfTimer::GetCPUSpeed() {
    if (gCPUSpeed <= 0)
        gCPUSpeed = kDefaultCPUSpeed;
    return gCPUSpeed;
}

// This reads gCPUSpeed without defaulting it, and uses integer division: the default 100000 gives
// 0.
int PerfTimer::GetCPUSpeedMHz() { return static_cast<int>(gCPUSpeed / kTicksPerMHz); }

} // namespace Tolo
