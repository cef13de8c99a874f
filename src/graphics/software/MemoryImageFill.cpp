/*
 * Fills rectangles and coverage-weighted spans of a software image's 32-bit pixels. Opaque colours
 * are stored directly and all others blend through PixelBlend; each call then marks the pixels
 * changed.
 */
#include "graphics/MemoryImage.h"
#include "graphics/software/PixelBlend.h"

#include <algorithm>

namespace Tolo {

// Rows and columns are indexed without bounds tests, so the rectangle must lie inside the image.
void MemoryImage::FillRect(const TRect<int>& rect, const Color& color, int) {
    // The draw mode is not used: additive fills onto a software image blend normally.
    std::uint32_t* bits = GetBits();
    const std::uint32_t c = PixelBlend::ColorWord(color);
    const std::uint32_t k = c >> 24;
    for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y) {
        std::uint32_t* row = bits + static_cast<long>(y) * mWidth;
        // An alpha of 255 stores the colour word directly instead of blending.
        if (k == 255) {
            std::fill(row + rect.mX, row + rect.mX + std::max(0, rect.mWidth), c);
            continue;
        }
        for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x)
            row[x] = PixelBlend::OverAlphaDest(row[x], c, k);
    }
    BitsChanged();
}

void MemoryImage::ClearRect(const TRect<int>& rect) {
    std::uint32_t* bits = GetBits();
    for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y) {
        std::uint32_t* row = bits + static_cast<long>(y) * mWidth;
        // Clearing writes 0, transparent black, with no blend.
        std::fill(row + rect.mX, row + rect.mX + std::max(0, rect.mWidth), 0u);
    }
    BitsChanged();
}

// The draw mode and the last argument are not read.
void MemoryImage::FillScanLinesWithCoverage(const Span* spans, int numSpans, const Color& color, int,
                                            const unsigned char* coverage, int coverageLeft, int coverageTop,
                                            int coverageWidth, int) {
    std::uint32_t* bits = GetBits();
    const std::uint32_t c = PixelBlend::ColorWord(color);
    const std::uint32_t alpha = c >> 24;
    for (int s = 0; s < numSpans; ++s) {
        const Span& span = spans[s];
        std::uint32_t* row = bits + static_cast<long>(span.mY) * mWidth;
        const unsigned char* cover =
            coverage + static_cast<long>(span.mY - coverageTop) * coverageWidth + (span.mX - coverageLeft);
        for (int i = 0; i < span.mWidth; ++i) {
            // A coverage of 0 still weighs a little: the +2 lifts every pixel of a span.
            const std::uint32_t k = ((cover[i] + 2u) * alpha) >> 8;
            row[span.mX + i] = PixelBlend::OverAlphaDest(row[span.mX + i], c, k);
        }
    }
    BitsChanged();
}

} // namespace Tolo
