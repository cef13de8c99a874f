// A stopwatch for the frame-rate overlay. This platform keeps no time in it: it only
// tracks whether it runs and always reports a duration of 0.
#pragma once

#include <cstdint>

namespace Tolo {

// Ticks per second of the profiler's clock; 0 until first asked for.
extern int64_t gCPUSpeed;
constexpr int64_t kDefaultCPUSpeed = 100000;

class PerfTimer {
public:
    void Start();
    void Stop();
    void CalcDuration();
    double GetDuration();

    static int64_t GetCPUSpeed(); // kDefaultCPUSpeed when not yet known
    static int GetCPUSpeedMHz();

    int32_t mUnused = 0;
    double mDuration = 0.0;
    bool mRunning = false;
};

} // namespace Tolo
