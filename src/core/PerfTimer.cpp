#include "core/PerfTimer.h"

namespace Tolo {

int64_t gCPUSpeed = 0;

namespace {

constexpr int64_t kTicksPerMHz = 1000000;

} // namespace

void PerfTimer::Start() { mRunning = true; }

void PerfTimer::Stop() {
    if (mRunning)
        mRunning = false;
}

void PerfTimer::CalcDuration() {
    // No clock is read on this platform; the duration stays as it is.
}

double PerfTimer::GetDuration() { return mDuration; }

int64_t PerfTimer::GetCPUSpeed() {
    if (gCPUSpeed <= 0)
        gCPUSpeed = kDefaultCPUSpeed;
    return gCPUSpeed;
}

int PerfTimer::GetCPUSpeedMHz() { return static_cast<int>(gCPUSpeed / kTicksPerMHz); }

} // namespace Tolo
