// Row kernels for processors with 256-bit integer vectors, chosen at run time: the same
// words as the 128-bit loops they stand in for, eight pixels a step.
#pragma once

#include <cstdint>

namespace Tolo {

// Whether this processor runs the kernels below (checked once) and they are allowed.
bool WideBlendAvailable();

// Allowed by default. Turned off, every caller takes its 128-bit loops, as on a processor
// without the wide vectors: the tests run those loops on any machine this way.
void AllowWideBlend(bool allowed);

// The plain white blit's rows onto an opaque destination: opaque words copied, transparent
// ones skipped, the rest blended as (d * (256 - a) + s * a) >> 8 for red and green and
// (d * (256 - a) >> 8) + (s * a >> 8) for blue, alpha 255. Handles every row's first whole
// groups of eight and returns how many pixels of each row it did (0 without the vectors);
// the caller does the rest. Strides are in pixels.
int BlendRowsByClassWide(std::uint32_t* dest, long destStride, const std::uint32_t* src, long srcStride, int width,
                         int height);

// The colour of a blend onto opaque pixels, as 16-bit factors of one pixel's four lanes
// (blue, green, red, alpha): the colour's alpha, each channel's factor (mul; 0 for alpha)
// and the bits of s * mul kept (mask; the high byte of red and blue for a grey colour).
struct WideTint {
    bool white;
    std::uint16_t alpha;
    std::uint16_t mul[4];
    std::uint16_t mask[4];
};

// The general blend's row where the destination is opaque: with w = s.alpha x colour alpha
// / 255 (the source's alpha itself for white), d' = d * (256 - w) and q = (s * mul & mask) *
// w >> 8, red and green are (d' + q) >> 8 and blue (d' >> 8) + (q >> 8), alpha 255. Groups
// of eight whose source is all clear are left alone. Stops before the first group of eight
// with a destination pixel that is not opaque, or with fewer than eight left, and returns
// how many pixels it did (0 without the vectors).
int BlendTintedRowWide(std::uint32_t* dest, const std::uint32_t* src, int count, const WideTint& tint);

// The additive rows of ready-made shares (colour only, alpha byte 0): each destination byte
// plus its share, saturating at 255. Every row's first whole groups of eight; returns how
// many pixels of each row it did (0 without the vectors). Strides are in pixels.
int AddSharesWide(std::uint32_t* dest, long destStride, const std::uint32_t* shares, long shareStride, int width,
                  int height);

} // namespace Tolo
