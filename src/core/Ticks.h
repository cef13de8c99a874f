// The millisecond clock and sleeping, behind a replaceable source so tests and demo
// playback can script time instead of reading the platform's clock.
#pragma once

#include <cstdint>

namespace Tolo {

using TickSource = uint32_t (*)();
using SleepFunc = void (*)(uint32_t ms);

// Null restores the platform's clock (milliseconds since the program first read it).
void SetTickSource(TickSource source);
// Null restores the platform's sleep.
void SetSleepFunc(SleepFunc sleep);

uint32_t GetTicks();
uint32_t GetAccurateTime();
void ThreadSleep(uint32_t ms);

} // namespace Tolo
