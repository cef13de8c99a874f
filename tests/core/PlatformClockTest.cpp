// The platform clock as the application reads it: the application takes its draw clocks
// while it is being constructed, before the platform library starts, and compares them
// with later readings by signed difference.
#include "core/Ticks.h"

#include <gtest/gtest.h>

#include <SDL.h>

using namespace Tolo;

namespace {

TEST(PlatformClockTest, CountsFromTheProgramsStartAndRunsOnWhenThePlatformStarts) {
    // ctest runs this in a fresh process, so the platform library has not started yet.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    const std::uint32_t atConstruction = GetAccurateTime();
    EXPECT_LT(atConstruction, 60000u) << "a reading before the platform starts lies far from the program's start";

    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0);
    SDL_Delay(20);
    const std::uint32_t afterStart = GetAccurateTime();
    SDL_Quit();
    // Later readings are not earlier: a frame due "now" at construction is due after start.
    EXPECT_GE(static_cast<std::int32_t>(afterStart - atConstruction), 20);
    EXPECT_LT(afterStart - atConstruction, 60000u);
}

} // namespace
