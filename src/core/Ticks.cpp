#include "core/Ticks.h"

#include <atomic>
#include <chrono>

#include <SDL_timer.h>

namespace Tolo {

namespace {

// Counted from the first reading, not by the platform library: before the library starts
// its count is taken from an arbitrary epoch and falls back to 0 once it starts, so the
// times the application takes while it is constructed would lie far in the future and
// its frames would wait for them.
uint32_t PlatformTicks() {
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
void PlatformSleep(uint32_t ms) { SDL_Delay(ms); }

// Read by both the main and the loading thread.
std::atomic<TickSource> gTickSource{&PlatformTicks};
std::atomic<SleepFunc> gSleepFunc{&PlatformSleep};

} // namespace

void SetTickSource(TickSource source) { gTickSource = source != nullptr ? source : &PlatformTicks; }

void SetSleepFunc(SleepFunc sleep) { gSleepFunc = sleep != nullptr ? sleep : &PlatformSleep; }

uint32_t GetTicks() { return gTickSource.load()(); }

uint32_t GetAccurateTime() { return gTickSource.load()(); }

void ThreadSleep(uint32_t ms) { gSleepFunc.load()(ms); }

} // namespace Tolo
