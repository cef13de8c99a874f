// A stopwatch for the frame-rate overlay, reading the program's millisecond clock (so a
// test or a demo that scripts time scripts it too).
#pragma once

#include <cstdint>

namespace Tolo {

// Ticks per second of the profiler's clock; 0 until first asked for.
extern int64_t gCPUSpeed;
constexpr int64_t kDefaultCPUSpeed = 100000;

class PerfTimer {
public:
    // Starts timing from now; the duration starts again at 0.
    void Start();
    // Stops timing, keeping the duration up to now.
    void Stop();
    // Brings the duration up to now while the timer runs.
    void CalcDuration();
    // Milliseconds from Start to now while running, else to the Stop.
    double GetDuration();

    static int64_t GetCPUSpeed(); // kDefaultCPUSpeed when not yet known
    static int GetCPUSpeedMHz();

    uint32_t mStartTick = 0; // the clock's reading at Start
    double mDuration = 0.0;
    bool mRunning = false;
};

} // namespace Tolo
