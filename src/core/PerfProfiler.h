// The named-section profiler: nested StartTiming/StopTiming pairs are recorded and, once
// the outermost section closes, collated into totals per section name.
// Main thread only, like the debug key and start-up option that drive it.
#pragma once

#include "core/ToloCommon.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tolo {

struct PerfRecord {
    const char* mName = nullptr; // held until collated: pass names that outlive the section
    int64_t mTimeStamp = 0;
    bool mIsStart = false;
};

struct PerfInfo {
    std::string mName;      // as first met
    int64_t mStartTime = 0; // of the outermost open call
    int64_t mTotalTicks = 0;
    double mTotalMs = 0.0;
    double mLongest = 0.0;     // ticks while collecting, ms after EndPerf
    int64_t mLongestTicks = 0; // kept so that a second EndPerf converts from ticks again
    int mOpenCount = 0;
    int mCallCount = 0;
};

// One entry per section name, whatever its case, in case-insensitive name order.
using PerfInfoSet = std::map<std::string, PerfInfo, StringLessNoCase>;

extern bool gPerfOn;
extern int gStartCount;
extern std::vector<PerfRecord> gPerfRecordVector;
extern int gPerfRecordTop;
extern PerfInfoSet gPerfInfoSet;
extern int64_t gCollateTime;
extern int64_t gStartTime;
extern double gDuration;

class ToloPerf {
public:
    // Time stamps in gCPUSpeed ticks per second. Null restores the default, a monotonic
    // clock in units of 1/kDefaultCPUSpeed seconds.
    using TimeSource = int64_t (*)();
    static void SetTimeSource(TimeSource source);

    static void BeginPerf(bool measureOnly = false);
    static void EndPerf();
    static std::string GetResults();
    static void StartTiming(const char* name);
    static void StopTiming(const char* name);
    static bool IsPerfOn();

private:
    static void PushRecord(const char* name, bool isStart);
    static void Collate();
};

} // namespace Tolo
