/*
 * Stretches a rectangle of one image onto this image in one of two ways: a nearest-pixel walk that
 * blends source alpha over the destination, or a separable filter that interpolates when enlarging
 * and averages covered pixels when shrinking. StretchBlt checks the source rectangle, then clips
 * through StretchClip, which maps the clipped destination back to a fractional source rectangle,
 * and hands both to the chosen path. The filter path builds a tap table for each axis, sums each
 * source row across into destination cells, then sums those rows down, and writes through
 * PutFiltered or its four-pixel SSE2 form. Both paths call BitsChanged after writing.
 */
#include "graphics/MemoryImage.h"
#include "graphics/software/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolo {

namespace {

// Source words of one image: its palette read in place, or its pixel words.
class PaletteOrBits {
public:
    // With a colour table, every read goes through the indices and GetBits is never called;
    // otherwise every read is a pixel word.
    explicit PaletteOrBits(MemoryImage* src)
        : mTable(src->mColorTable), mIndices(src->mColorIndices),
          mBits(src->mColorTable != nullptr ? nullptr : src->GetBits()) {}
    // i is a pixel index into the source (row times width plus column); no bounds are checked.
    std::uint32_t operator[](long i) const { return mBits != nullptr ? mBits[i] : mTable[mIndices[i]]; }

private:
    const std::uint32_t* mTable;
    const unsigned char* mIndices;
    const std::uint32_t* mBits;
};

// The filter's result at one destination pixel over d: channel sums (blue, green, red,
// alpha) in 1/65536 steps, cut to 0..255; an alpha of 250 or more covers fully.
std::uint32_t PutFiltered(std::uint32_t d, const std::int32_t sum[4]) {
    std::uint32_t f[4];
    // The shift by 16 undoes the combined 257 × 256 weight scale: a full-weight 255 gives 255 ×
    // 65792 = 16776960, and 16776960 >> 16 is 255.
    for (int ch = 0; ch < 4; ++ch)
        f[ch] = static_cast<std::uint32_t>(std::clamp(sum[ch] >> 16, 0, 255));
    std::uint32_t A = f[3];
    // Zero coverage leaves the destination word untouched, its alpha included.
    if (A == 0)
        return d;
    std::uint32_t keep = 256 - A;
    // From 250 up the source replaces the colour: keep = 1 makes dc >> 8 zero, so f = 200 gives
    // 200 × 255 >> 8 = 199.
    if (A >= 250) {
        A = 255;
        keep = 1;
    }
    const std::uint32_t da = d >> 24;
    // With da = 0 and A = 128 the result alpha is 128; with da = 255 it stays 255 whatever A is.
    std::uint32_t out = (da + ((255 - da) * A) / 255) << 24;
    for (int ch = 0; ch < 3; ++ch) {
        const int shift = 8 * ch;
        const std::uint32_t dc = (d >> shift) & 0xFF;
        // The filtered colour is not premultiplied: dc = 100, f = 200 and A = 128 give 50 + 100 =
        // 150; the min catches totals above 255.
        out |= std::min<std::uint32_t>(((dc * keep) >> 8) + ((f[ch] * A) >> 8), 255) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// PutFiltered on four pixels whose sums are floats holding whole numbers below 2^24, as
// 16-bit lanes (blue, green, red, alpha per pixel).
void PutFilteredFour(std::uint32_t* dest, const float* sums) {
    const __m128i zero = _mm_setzero_si128();
    __m128i whole[4];
    for (int i = 0; i < 4; ++i)
        whole[i] = _mm_srai_epi32(_mm_cvttps_epi32(_mm_loadu_ps(sums + 4 * i)), 16);
    const __m128i top = _mm_set1_epi16(255);
    // Signed 16-bit packing saturates, and the clamp then gives the same 0..255 value as the
    // scalar clamp; f[0] holds pixels 0 and 1, f[1] pixels 2 and 3.
    const __m128i f[2] = {_mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(whole[0], whole[1]), zero), top),
                          _mm_min_epi16(_mm_max_epi16(_mm_packs_epi32(whole[2], whole[3]), zero), top)};
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
    // The destination bytes widen to 16-bit lanes in the same pixel order as f.
    const __m128i d16[2] = {_mm_unpacklo_epi8(d, zero), _mm_unpackhi_epi8(d, zero)};
    // _mm_set_epi16 lists lanes from high to low, so this marks lanes 3 and 7, the alpha lane of
    // each pixel.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    __m128i out[2], clear[2];
    for (int h = 0; h < 2; ++h) {
        // Control 0xFF copies lane 3 of each 64-bit half to all four of its lanes, spreading each
        // pixel's alpha over its channels.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f[h], 0xFF), 0xFF);
        clear[h] = _mm_cmpeq_epi16(a, zero);
        // a > 249 is the scalar test A >= 250.
        const __m128i full = _mm_cmpgt_epi16(a, _mm_set1_epi16(249));
        const __m128i weight = _mm_or_si128(_mm_andnot_si128(full, a), _mm_and_si128(full, top));
        const __m128i keep = _mm_or_si128(_mm_andnot_si128(full, _mm_sub_epi16(_mm_set1_epi16(256), a)),
                                          _mm_and_si128(full, _mm_set1_epi16(1)));
        // Up to 509 before the pack's saturation, which is the min with 255.
        const __m128i colour = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(d16[h], keep), 8),
                                             _mm_srli_epi16(_mm_mullo_epi16(f[h], weight), 8));
        const __m128i da = _mm_shufflehi_epi16(_mm_shufflelo_epi16(d16[h], 0xFF), 0xFF);
        // (255 - da) × weight is at most 255 × 255 = 65025, so it fits in an unsigned 16-bit lane.
        const __m128i product = _mm_mullo_epi16(_mm_sub_epi16(top, da), weight);
        // Taking the high half of the product with 0x8081 and shifting right by 7 divides a 16-bit
        // value by 255, rounding down as the scalar / 255 does.
        const __m128i alpha =
            _mm_add_epi16(da, _mm_srli_epi16(_mm_mulhi_epu16(product, _mm_set1_epi16(static_cast<short>(0x8081))), 7));
        out[h] = _mm_or_si128(_mm_andnot_si128(alphaLanes, colour), _mm_and_si128(alphaLanes, alpha));
    }
    // Unsigned-saturating packing is what clamps the colour lanes to 255.
    const __m128i words = _mm_packus_epi16(out[0], out[1]);
    // The clear lanes are 0 or -1, so signed packing yields whole-byte masks; pixels with zero
    // alpha keep their destination word.
    const __m128i leave = _mm_packs_epi16(clear[0], clear[1]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dest),
                     _mm_or_si128(_mm_and_si128(leave, d), _mm_andnot_si128(leave, words)));
}
#endif

// One weighted sample of the filter along one axis: the source column or row and its weight,
// added into an output cell (column) or row.
struct Tap {
    // The destination column for across taps or the destination row for down taps.
    int target;
    // For across taps, a source column clamped to the image; for down taps, a row index counted
    // from the first covered source row.
    int source;
    // Fixed point: 257 steps per source pixel across, 256 steps down.
    std::int32_t weight;
};

// The taps per target as ranges of one array, ordered by target.
struct TapTable {
    std::vector<Tap> taps;
    std::vector<int> first; // taps of target t: [first[t], first[t + 1])
    std::int64_t maxWeightSum = 0;

    // Counting sort by target: each target is counted into first[t + 1], the counts are
    // prefix-summed into start offsets, and the taps are placed through a cursor per target,
    // keeping their order within a target. For example, targets 1, 0, 1 over two targets count to
    // {0, 1, 2} and sum to {0, 1, 3}. Every target must lie in 0..targets - 1.
    TapTable(std::vector<Tap> all, int targets) : first(static_cast<size_t>(targets) + 1, 0) {
        for (const Tap& tap : all)
            ++first[static_cast<size_t>(tap.target) + 1];
        for (int t = 0; t < targets; ++t)
            first[static_cast<size_t>(t) + 1] += first[static_cast<size_t>(t)];
        taps.resize(all.size());
        std::vector<int> next(first.begin(), first.end() - 1);
        for (const Tap& tap : all)
            taps[static_cast<size_t>(next[static_cast<size_t>(tap.target)]++)] = tap;
        // maxWeightSum is the largest sum of absolute weights over any one target; the
        // float-exactness test bounds its sums with it.
        for (int t = 0; t < targets; ++t) {
            std::int64_t sum = 0;
            for (int i = first[static_cast<size_t>(t)]; i < first[static_cast<size_t>(t) + 1]; ++i)
                sum += std::abs(static_cast<std::int64_t>(taps[static_cast<size_t>(i)].weight));
            maxWeightSum = std::max(maxWeightSum, sum);
        }
    }
};

// Maps the destination, clipped by clipRect, back to a source rectangle of fractional extent: each
// destination pixel that is cut off removes kx or ky source pixels. For example, source width 100
// stretched to destination x 0, width 200, and clipped to x 50, width 100, gives kx = 0.5, source
// x 25 and width 50. An intersection with no width gives a source width of 0 and so false.
bool StretchClip(const TRect<int>& srcRect, const TRect<int>& clipRect, const TRect<int>& destRect, bool mirror,
                 TRect<double>& srcOut, TRect<int>& destOut) {
    // A destination without area has no finite scale: decided here, not through NaN.
    if (destRect.mWidth <= 0 || destRect.mHeight <= 0)
        return false;
    destOut = destRect.Intersection(clipRect);
    const double kx = static_cast<double>(srcRect.mWidth) / destRect.mWidth;
    const double ky = static_cast<double>(srcRect.mHeight) / destRect.mHeight;
    // Mirrored, the destination's right-hand cut removes source columns on the left.
    const int cutLeft =
        mirror ? (destRect.mX + destRect.mWidth) - (destOut.mX + destOut.mWidth) : destOut.mX - destRect.mX;
    srcOut.mX = srcRect.mX + kx * cutLeft;
    srcOut.mY = srcRect.mY + ky * (destOut.mY - destRect.mY);
    srcOut.mWidth = srcRect.mWidth + kx * (destOut.mWidth - destRect.mWidth);
    srcOut.mHeight = srcRect.mHeight + ky * (destOut.mHeight - destRect.mHeight);
    return srcOut.mWidth > 0 && srcOut.mHeight > 0;
}

bool InsideImage(const TRect<int>& rect, const Image& image) {
    // The right and bottom tests subtract instead of adding mX + mWidth, so large values cannot
    // overflow; an empty rectangle on the right or bottom edge passes.
    return rect.mX >= 0 && rect.mY >= 0 && rect.mWidth >= 0 && rect.mHeight >= 0 &&
           rect.mX <= image.mWidth - rect.mWidth && rect.mY <= image.mHeight - rect.mHeight;
}

} // namespace

bool MemoryImage::StretchBltClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect,
                                       const TRect<int>& destRect, TRect<double>& srcOut, TRect<int>& destOut) {
    return StretchClip(srcRect, clipRect, destRect, false, srcOut, destOut);
}

// The mirrored clip differs from the plain one only in which horizontal cut shifts the source
// origin.
bool MemoryImage::StretchBltMirrorClipHelper(const TRect<int>& srcRect, const TRect<int>& clipRect,
                                             const TRect<int>& destRect, TRect<double>& srcOut, TRect<int>& destOut) {
    return StretchClip(srcRect, clipRect, destRect, true, srcOut, destOut);
}

void MemoryImage::StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                             const TRect<int>& clipRect, const Color& color, int drawMode, bool fastStretch) {
    // The source is marked drawn before any early return.
    src->mDrawn.store(true, std::memory_order_relaxed);
    // A source rectangle reaching outside its image would be read past the pixels.
    if (!InsideImage(srcRect, *src))
        return;
    TRect<double> srcOut;
    TRect<int> destOut;
    // StretchBlt always clips unmirrored, whichever path follows.
    if (!StretchBltClipHelper(srcRect, clipRect, destRect, srcOut, destOut))
        return;
    if (fastStretch)
        FastStretchBlt(src, destOut, srcOut, color, drawMode);
    else
        SlowStretchBlt(src, destOut, srcOut, color, drawMode);
}

// Nearest-pixel sampling: each destination pixel takes the source word at the truncated running
// position, which advances by srcRect's extent over destRect's for each pixel. The source's pixel
// words are read directly, and the mode argument is ignored.
void MemoryImage::FastStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect,
                                 const Color& color, int) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* source = dynamic_cast<MemoryImage*>(src);
    // Only the plain colour draws; a tinted fast stretch leaves the destination as it is.
    if (source != nullptr && color == Color::White) {
        std::uint32_t* bits = GetBits();
        const std::uint32_t* srcBits = source->GetBits();
        const double stepX = srcRect.mWidth / destRect.mWidth;
        const double stepY = srcRect.mHeight / destRect.mHeight;
        const int lastCol = source->mWidth - 1;
        const int lastRow = source->mHeight - 1;
        double fy = srcRect.mY;
        for (int r = 0; r < destRect.mHeight; ++r, fy += stepY) {
            // Rounding in the running sums must never step past the source's last pixel.
            const std::uint32_t* srcRow =
                srcBits + static_cast<long>(std::min(static_cast<int>(fy), lastRow)) * source->mWidth;
            std::uint32_t* dest = bits + static_cast<long>(destRect.mY + r) * mWidth + destRect.mX;
            double fx = srcRect.mX;
            for (int col = 0; col < destRect.mWidth; ++col, fx += stepX) {
                const std::uint32_t s = srcRow[std::min(static_cast<int>(fx), lastCol)];
                const std::uint32_t a = s >> 24;
                // A fully transparent source pixel leaves the destination word as it is.
                if (a == 0)
                    continue;
                const std::uint32_t d = dest[col];
                const std::uint32_t da = d >> 24;
                // outA is at least a, which is above 0 here, so the division below never divides
                // by zero.
                const std::uint32_t outA = da + (a * (255 - da)) / 255;
                // w is the source's share of the result colour: with da = 0 it is 255, a full
                // replacement; with da = 255 and a = 128, outA = 255 and w = 128.
                const std::uint32_t w = (a * 255) / outA;
                // Red and blue blend in one multiply: an 8-bit channel times at most 256 stays
                // within its own 16-bit span, and the mask keeps only bits 0-7 and 16-23, dropping
                // the fraction bits that red shifts down.
                const std::uint32_t rb = ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
                const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00;
                dest[col] = outA << 24 | rb | g;
            }
        }
    }
    // This runs even when nothing was drawn, as with a tinted colour or a source that is not a
    // MemoryImage.
    BitsChanged();
}

// Colour and mode are ignored. The method returns without BitsChanged when the source is not a
// MemoryImage or covers no pixels.
void MemoryImage::SlowStretchBlt(Image* src, const TRect<int>& destRect, const TRect<double>& srcRect, const Color&,
                                 int) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    std::uint32_t* bits = GetBits();
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr)
        return;
    const PaletteOrBits words(source);
    const TRect<int>& D = destRect;
    const TRect<double>& S = srcRect;

    // x0, y0, sw and sh are the whole source pixels the fractional rectangle touches, cut to the
    // image: S.mX = 2.5 with width 3 gives x0 = 2 and sw = ceil(0.5 + 3) = 4, so columns 2 to 5.
    int x0 = static_cast<int>(std::floor(S.mX));
    int y0 = static_cast<int>(std::floor(S.mY));
    int sw = static_cast<int>(std::ceil(S.mX - x0 + S.mWidth));
    int sh = static_cast<int>(std::ceil(S.mY - y0 + S.mHeight));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    sw = std::min(sw, source->mWidth - x0);
    sh = std::min(sh, source->mHeight - y0);
    if (sw <= 0 || sh <= 0 || D.mWidth <= 0 || D.mHeight <= 0)
        return;
    const int lastColumn = source->mWidth - 1;

    // Cell k >= 1 stands for destination column k - 1; a share landing on cell 0 (a partly
    // covered first source column left of the destination) or past the last column is
    // dropped, as no pixel shows it. The same holds for rows.
    std::vector<Tap> across;
    const auto addAcross = [&](int cell, int column, std::int32_t weight) {
        if (cell >= 1 && cell <= D.mWidth)
            across.push_back({cell - 1, std::clamp(column, 0, lastColumn), weight});
    };
    // Across: weights scaled by 257.
    if (S.mWidth < D.mWidth) {
        // Enlarging spaces the samples so that the first and last destination columns fall on S.mX
        // and S.mX + S.mWidth - 1. For example, S.mX = 0, width 2 onto 3 columns gives step 0.5;
        // column 1 has fx = 0.5, w1 = 128 and w2 = 129.
        const double step = D.mWidth == 1 ? S.mWidth : (S.mWidth - 1) / (D.mWidth - 1);
        for (int c = 0; c < D.mWidth; ++c) {
            const double fx = S.mX + step * c;
            const int ix = static_cast<int>(fx);
            const std::int32_t w1 = static_cast<std::int32_t>((1 - (fx - ix)) * 257);
            const std::int32_t w2 = 257 - w1;
            // At the image's last column its own pixel stands in for the missing neighbour.
            const int next = std::min(ix + 1, lastColumn);
            addAcross(c + 1, ix, w1);
            addAcross(c + 1, next, w2);
        }
    } else {
        // Shrinking spreads each covered source column over the destination span it maps to, which
        // is scale cells wide. The whole weight goes to one cell, or it is split between two cells
        // by how much of the span lies in each.
        const double scale = D.mWidth / S.mWidth;
        const std::int32_t wfull = static_cast<std::int32_t>(scale * 257);
        for (int i = 0; i < sw; ++i) {
            // The +1 keeps start positive, because x0 - S.mX > -1 and scale <= 1, so the int casts
            // floor, and any part of a column left of the destination lands in cell 0. For
            // example, width 4 onto 2 gives scale 0.5 and wfull 128: column 0 starts at 1.0 and
            // gives cell 1 all 128, while column 1 spans 1.5 to 2.0 and splits 128 and 0.
            const double start = scale * (i + x0 - S.mX) + 1;
            const int c0 = static_cast<int>(start);
            const int c1 = static_cast<int>(start + scale);
            if (c0 == c1) {
                addAcross(c0, x0 + i, wfull);
                continue;
            }
            addAcross(c0, x0 + i, static_cast<std::int32_t>((c1 - start) * 257));
            addAcross(c0 + 1, x0 + i, static_cast<std::int32_t>((start + scale - c1) * 257));
        }
    }

    // Down, on whole rows of cells: weights scaled by 256. Sources are rows y0 + j.
    std::vector<Tap> down;
    const auto addDown = [&](int row, std::int32_t weight, int fromRow) {
        if (row >= 1 && row <= D.mHeight)
            down.push_back({row - 1, fromRow, weight});
    };
    if (S.mHeight < D.mHeight) {
        const double step = D.mHeight == 1 ? S.mHeight : (S.mHeight - 1) / (D.mHeight - 1);
        for (int r = 0; r < D.mHeight; ++r) {
            // Rows count from y0, so fy adds only the fractional part of S.mY to the stepped
            // position; iy stays within the sh covered rows, and the last row repeats instead of
            // reading a row past sh - 1.
            const double fy = step * r + (S.mY - std::trunc(S.mY));
            const int iy = std::clamp(static_cast<int>(fy), 0, sh - 1);
            const std::int32_t w1 = static_cast<std::int32_t>((1 - (fy - iy)) * 256);
            const std::int32_t w2 = 256 - w1;
            const int next = iy == sh - 1 ? iy : iy + 1;
            addDown(r + 1, w1, iy);
            addDown(r + 1, w2, next);
        }
    } else {
        // This uses the same coverage split as across, with weights in 256 steps and sources given
        // as indices j into the across pass.
        const double scale = D.mHeight / S.mHeight;
        const std::int32_t wfull = static_cast<std::int32_t>(scale * 256);
        for (int j = 0; j < sh; ++j) {
            const double start = scale * (j + y0 - S.mY) + 1;
            const int r0 = static_cast<int>(std::floor(start));
            const int r1 = static_cast<int>(std::floor(start + scale));
            if (r0 == r1) {
                addDown(r1, wfull, j);
                continue;
            }
            addDown(r0, static_cast<std::int32_t>((r1 - start) * 256), j);
            addDown(r1, static_cast<std::int32_t>((start + scale - r1) * 256), j);
        }
    }

    const TapTable columns(std::move(across), D.mWidth);
    const TapTable rows(std::move(down), D.mHeight);
    // Every sum is a whole number; in floats it stays exact while no partial sum can reach
    // 2^24, which the usual weights (257 across, 256 down) just keep below. Otherwise the
    // sums are taken modulo 2^32, as 32-bit integers give them.
    constexpr std::int64_t kExactInFloat = std::int64_t(1) << 24;
    // The bound is the largest total any output channel can reach; the usual weights give 255 ×
    // 257 × 256 = 16776960, against 2^24 = 16777216. The max with 1 keeps a table without down
    // taps from zeroing the bound.
    const bool inFloat = 255 * columns.maxWeightSum * std::max<std::int64_t>(rows.maxWeightSum, 1) < kExactInFloat;
    // Runs both passes in the type of zero: float, or uint32 arithmetic.
    const auto filter = [&](auto zero) {
        using Sum = decltype(zero);
        const size_t rowLength = static_cast<size_t>(D.mWidth) * 4;
        // For each of the sh source rows, acrossRows holds every destination column's four channel
        // sums, which is the result of the horizontal pass.
        std::vector<Sum> acrossRows(static_cast<size_t>(sh) * rowLength);
        // Only the columns some tap reads are widened to channels: a glyph cut from a wide
        // strip reads a few columns of rows that may be thousands of pixels long.
        int firstRead = lastColumn;
        int lastRead = -1;
        for (const Tap& tap : columns.taps) {
            firstRead = std::min(firstRead, tap.source);
            lastRead = std::max(lastRead, tap.source);
        }
        // With no across taps, firstRead stays at lastColumn and lastRead at -1, leaving no
        // columns to widen.
        const size_t readCount = lastRead >= firstRead ? static_cast<size_t>(lastRead - firstRead + 1) : 0;
        std::vector<Sum> channels(readCount * 4);
        std::vector<Sum> columnWeights(columns.taps.size());
        std::vector<size_t> columnFrom(columns.taps.size());
        for (size_t t = 0; t < columns.taps.size(); ++t) {
            columnWeights[t] = static_cast<Sum>(columns.taps[t].weight);
            // columnFrom is the channel offset of each tap's source column within the widened row.
            columnFrom[t] = static_cast<size_t>(columns.taps[t].source - firstRead) * 4;
        }
        for (int j = 0; j < sh; ++j) {
            // Each source row is read from y0 onward, starting at the first column any tap reads.
            const long rowStart = static_cast<long>(y0 + j) * source->mWidth + firstRead;
            size_t k = 0;
#if defined(__SSE2__)
            if constexpr (std::is_same_v<Sum, float>) {
                const __m128i zeroBytes = _mm_setzero_si128();
                for (; k < readCount; ++k) {
                    // Each word's bytes zero-extend to 32-bit lanes in blue, green, red, alpha
                    // order and become floats; this loop runs k to the end, so the scalar loop
                    // below serves only uint32 sums or builds without SSE2.
                    const __m128i bytes = _mm_unpacklo_epi8(
                        _mm_cvtsi32_si128(static_cast<int>(words[rowStart + static_cast<long>(k)])), zeroBytes);
                    _mm_storeu_ps(&channels[k * 4], _mm_cvtepi32_ps(_mm_unpacklo_epi16(bytes, zeroBytes)));
                }
            }
#endif
            for (; k < readCount; ++k) {
                const std::uint32_t p = words[rowStart + static_cast<long>(k)];
                for (int ch = 0; ch < 4; ++ch)
                    channels[k * 4 + ch] = static_cast<Sum>((p >> (8 * ch)) & 0xFF);
            }
            Sum* out = &acrossRows[static_cast<size_t>(j) * rowLength];
            // Each destination column sums its taps' weighted channels for this source row.
            for (int c = 0; c < D.mWidth; ++c) {
                Sum cell[4] = {zero, zero, zero, zero};
                const int end = columns.first[static_cast<size_t>(c) + 1];
                for (int t = columns.first[static_cast<size_t>(c)]; t < end; ++t) {
                    const Sum weight = columnWeights[static_cast<size_t>(t)];
                    const Sum* from = &channels[columnFrom[static_cast<size_t>(t)]];
                    for (int ch = 0; ch < 4; ++ch)
                        cell[ch] += weight * from[ch];
                }
                for (int ch = 0; ch < 4; ++ch)
                    out[c * 4 + ch] = cell[ch];
            }
        }
        // sums is reused for every destination row; sum points at its data.
        std::vector<Sum> sums(rowLength);
        const auto rowOf = [&](int t) { return &acrossRows[static_cast<size_t>(rows.taps[t].source) * rowLength]; };
        const auto weightOf = [&](int t) { return static_cast<Sum>(rows.taps[static_cast<size_t>(t)].weight); };
        Sum* sum = sums.data();
        for (int r = 0; r < D.mHeight; ++r) {
            // Two rows a pass, the first pass setting the sums rather than adding to them.
            int t = rows.first[static_cast<size_t>(r)];
            const int end = rows.first[static_cast<size_t>(r) + 1];
            // With fewer than two taps the row is zeroed first, and a single tap, if there is one,
            // is added below.
            if (end - t >= 2) {
                const Sum w0 = weightOf(t), w1 = weightOf(t + 1);
                const Sum *a = rowOf(t), *b = rowOf(t + 1);
                for (size_t k = 0; k < rowLength; ++k)
                    sum[k] = w0 * a[k] + w1 * b[k];
                t += 2;
            } else {
                std::fill(sums.begin(), sums.end(), zero);
            }
            for (; t + 2 <= end; t += 2) {
                const Sum w0 = weightOf(t), w1 = weightOf(t + 1);
                const Sum *a = rowOf(t), *b = rowOf(t + 1);
                for (size_t k = 0; k < rowLength; ++k)
                    sum[k] += w0 * a[k] + w1 * b[k];
            }
            if (t < end) {
                const Sum w = weightOf(t);
                const Sum* a = rowOf(t);
                for (size_t k = 0; k < rowLength; ++k)
                    sum[k] += w * a[k];
            }
            std::uint32_t* dest = bits + static_cast<long>(D.mY + r) * mWidth + D.mX;
            int c = 0;
#if defined(__SSE2__)
            // Whole groups of four pixels go through the SSE2 writer; the remaining pixels, and
            // all uint32 sums, go through PutFiltered.
            if constexpr (std::is_same_v<Sum, float>)
                for (; c + 4 <= D.mWidth; c += 4)
                    PutFilteredFour(dest + c, &sums[static_cast<size_t>(c) * 4]);
#endif
            for (; c < D.mWidth; ++c) {
                std::int32_t sum[4];
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] = static_cast<std::int32_t>(sums[static_cast<size_t>(c) * 4 + ch]);
                dest[c] = PutFiltered(dest[c], sum);
            }
        }
    };
    // Float runs only when the bound above proves it exact.
    if (inFloat)
        filter(0.0f);
    else
        filter(std::uint32_t(0));
    BitsChanged();
}

} // namespace Tolo
