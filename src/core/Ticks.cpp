#include "core/Ticks.h"

#include <atomic>

#include <SDL_timer.h>

namespace Tolo {

namespace {

uint32_t PlatformTicks() { return SDL_GetTicks(); }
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
