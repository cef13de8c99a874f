// One run of the game under the harness: the scripted clock and platform, fixed seeds, the
// application-data folder, the script, and what is written at the end.
#pragma once

#include "HarnessOptions.h"

#include <cstdint>

namespace Tolo {
namespace Harness {

// Where the scripted clock starts; any fixed value serves.
constexpr std::uint32_t kScriptedClockStart = 1000;

// The exit status: 0, 1 when the run failed (an expect, a bounded until, a target, a file
// not written), 2 for a script error.
int RunGame(const HarnessOptions& options);

} // namespace Harness
} // namespace Tolo
