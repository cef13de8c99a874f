// Row kernels for processors with 256-bit integer vectors, chosen at run time: the same
// words as the 128-bit loops they stand in for, eight pixels a step.
#pragma once

#include <cstdint>

namespace Tolo {

// Whether this processor runs the kernels below (checked once).
bool WideBlendAvailable();

// The plain white blit's row onto an opaque destination: opaque words copied, transparent
// ones skipped, the rest blended as (d * (256 - a) + s * a) >> 8 for red and green and
// (d * (256 - a) >> 8) + (s * a >> 8) for blue, alpha 255. Handles whole groups of eight
// and returns how many pixels it did (0 without the vectors); the caller does the rest.
int BlendRowByClassWide(std::uint32_t* dest, const std::uint32_t* src, int count);

} // namespace Tolo
