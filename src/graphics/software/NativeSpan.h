// One row of premultiplied native source words blended or added onto a locked surface row,
// for the common layouts (8-8-8 in 32 bits, 5-6-5 and 5-5-5 in 16), several pixels at a time.
// Each rule writes exactly the words of the native drawers' per-pixel formulas; other
// layouts, and builds without the vector unit, keep those per-pixel loops.
#pragma once

#include "graphics/software/NativePixelFormat.h"

#include <cstdint>

namespace Tolo {

enum class SpanLayout { kOther, k888, k565, k555 };

// The layout the span rules handle, or kOther for any other masks or depth.
SpanLayout SpanLayoutOf(const NativePixelFormat& format);

// Whether DrawNativeSpan exists in this build.
bool NativeSpansAvailable();

struct SpanRule {
    enum Kind {
        kBlendWhite,  // w + d x (256 - A) per channel; left alone where A is 0
        kBlendColour, // (d x (256 - A') + w x k) >> 8 per channel, A' = A x colour alpha / 255
        kAddWhite,    // d + w per channel, clamped
        kAddColour    // d + (w x k) >> 8 per channel, clamped
    };
    Kind kind = kBlendWhite;
    std::uint32_t colorAlpha = 255;
    std::uint32_t k[3] = {}; // red, green, blue factors: colour alpha x component / 255
    // Blits: an opaque word under a fully opaque colour takes nothing from the destination.
    bool opaqueIgnoresDest = false;
    // Stretches: a colour blend is left alone where A' is 0 (blits look at A only).
    bool skipWhereBlendAlphaIsZero = false;
    // Additive: words with none of these bits set are left alone.
    std::uint32_t addSkipMask = 0xFFFFFF;
};

// Draws count source words onto the row starting at destRow (16- or 32-bit pixels by
// layout, which must not be kOther). Only when NativeSpansAvailable().
void DrawNativeSpan(SpanLayout layout, const SpanRule& rule, void* destRow, const std::uint32_t* src, int count);

// The same words as DrawNativeSpan over srcRow[columns[0]], ..., srcRow[columns[count - 1]],
// picked as they are drawn: a nearest stretch's row without gathering it into a run first.
void DrawNativeSpanPicked(SpanLayout layout, const SpanRule& rule, void* destRow, const std::uint32_t* srcRow,
                          const int* columns, int count);

} // namespace Tolo
