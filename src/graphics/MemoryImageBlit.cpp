#include "graphics/MemoryImage.h"
#include "graphics/WideBlend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolo {

namespace {

// Colour components are 0..255 by convention but never clamped; out-of-range values
// would divide by zero or index past the clamp table.
std::uint32_t Component(int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); }

// Source words of one image: its palette read in place, or its pixel words.
class SourcePixels {
public:
    explicit SourcePixels(MemoryImage* src)
        : mTable(src->mColorTable), mIndices(src->mColorIndices),
          mBits(src->mColorTable != nullptr ? nullptr : src->GetBits()) {}
    std::uint32_t operator[](long i) const { return mBits != nullptr ? mBits[i] : mTable[mIndices[i]]; }

private:
    const std::uint32_t* mTable;
    const unsigned char* mIndices;
    const std::uint32_t* mBits;
};

// Blends s over an opaque d by alpha ai (1..254): red and blue in one multiplication.
std::uint32_t BlendOverOpaque(std::uint32_t d, std::uint32_t s, std::uint32_t ai) {
    const std::uint32_t rb = ((((d & 0xFF00FF) * (256 - ai)) >> 8) + (((s & 0xFF00FF) * ai) >> 8)) & 0xFF00FF;
    const std::uint32_t g = ((((d & 0xFF00) * (256 - ai)) >> 8) + (((s & 0xFF00) * ai) >> 8)) & 0xFF00;
    return rb | g | 0xFF000000;
}

// Blends s over d by the per-pixel general rule; d returned unchanged where nothing shows.
struct TintRule {
    bool white;
    bool grey;
    std::uint32_t ca, cr, cg, cb;
};

TintRule MakeTintRule(const Color& color) {
    TintRule rule{};
    rule.white = color == Color::White;
    rule.ca = Component(color.mAlpha);
    rule.cr = Component(color.mRed);
    rule.cg = Component(color.mGreen);
    rule.cb = Component(color.mBlue);
    rule.grey = !rule.white && rule.cr == rule.cg && rule.cg == rule.cb;
    return rule;
}

std::uint32_t BlendTinted(std::uint32_t s, std::uint32_t d, const TintRule& rule) {
    const std::uint32_t sa = s >> 24;
    const std::uint32_t a = rule.white ? sa : (sa * rule.ca) / 255;
    if (a == 0)
        return d;
    const std::uint32_t da = d >> 24;
    const std::uint32_t outA = da + (a * (255 - da)) / 255;
    // 255 over a transparent destination, a over an opaque one.
    const std::uint32_t w = da == 255 ? a : (a * 255) / outA;
    std::uint32_t colourPart;
    if (rule.white) {
        const std::uint32_t rb = ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
        const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00;
        colourPart = rb | g;
    } else if (rule.grey) {
        const std::uint32_t k = rule.cr;
        const std::uint32_t rb =
            ((((d & 0xFF00FF) * (256 - w)) >> 8) + (((((s & 0xFF00FF) * k) >> 8) & 0xFF00FF) * w >> 8)) & 0xFF00FF;
        const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + ((w * k * (s & 0xFF00)) >> 16)) & 0xFF00;
        colourPart = rb | g;
    } else {
        const std::uint32_t b = ((((d & 0xFF) * (256 - w)) >> 8) + (((s & 0xFF) * w * rule.cb) >> 16)) & 0xFF;
        const std::uint32_t g = ((((d & 0xFF00) * (256 - w)) >> 8) + (((s & 0xFF00) * w * rule.cg) >> 16)) & 0xFF00;
        const std::uint32_t r =
            ((((d & 0xFF0000) * (256 - w)) >> 8) + (((((s & 0xFF0000) * w) >> 8) * rule.cr) >> 8)) & 0xFF0000;
        colourPart = r | g | b;
    }
    return outA << 24 | colourPart;
}

// One additive pixel: the colour scaled by the tint and (with source alpha) by the source's
// alpha, added per channel through the clamp table.
struct AdditiveRule {
    bool white;
    bool srcAlpha;
    std::uint32_t kr, kg, kb;
    const unsigned char* clamp;
};

std::uint32_t AddPixel(std::uint32_t s, std::uint32_t d, const AdditiveRule& rule) {
    std::uint32_t cRed = s & 0xFF0000;
    std::uint32_t cGreen = s & 0xFF00;
    std::uint32_t cBlue = s & 0xFF;
    if (!rule.white) {
        cRed = (cRed * rule.kr) >> 8;
        cGreen = (cGreen * rule.kg) >> 8;
        cBlue = (cBlue * rule.kb) >> 8;
    }
    if (rule.srcAlpha) {
        const std::uint32_t sa = s >> 24;
        cRed = (cRed * sa) >> 8;
        cGreen = (cGreen * sa) >> 8;
        cBlue = (cBlue * sa) >> 8;
    }
    const unsigned char* clamp = rule.clamp;
    return (d & 0xFF000000) | static_cast<std::uint32_t>(clamp[((d & 0xFF0000) + cRed) >> 16]) << 16 |
           static_cast<std::uint32_t>(clamp[((d & 0xFF00) + cGreen) >> 8]) << 8 | clamp[(d & 0xFF) + cBlue];
}

// The words of one source row: in place when the source holds pixel words, otherwise
// looked up through its palette into scratch.
const std::uint32_t* SourceRow(const SourcePixels& words, const std::uint32_t* bits, long pos, int count,
                               std::vector<std::uint32_t>& scratch) {
    if (bits != nullptr)
        return bits + pos;
    scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<size_t>(i)] = words[pos + i];
    return scratch.data();
}

#if defined(__SSE2__)
// Only GCC and Clang define __SSE2__; the small vector steps must inline into the loops.
#define TOLO_VECTOR_STEP inline __attribute__((always_inline))

// The vector loops work on two pixels at a time as eight 16-bit lanes, blue first. Each
// per-channel rule of the scalar code is rewritten as exact integer steps. With w the
// weight, d' = d * (256 - w) and q = (s * m & mask) * w >> 8:
//   red, green: (d' + q) >> 8
//   blue:       (d' >> 8) + (q >> 8), which is ((d' & 0xFF00) + q) >> 8
// Plain tints take m = the tint component and no mask, which gives the scalar code's
// (256 * d' + s * w * c) >> 16 for red and green; grey takes m = k in every lane and keeps
// only the high byte of red's and blue's s * k, as the scalar code scales those first. The
// sums stay below 2^16: d' + q is at most 255 * (256 - w) + 255 * w.
struct TintLanes {
    bool white;
    __m128i ca, mul, mask;
};

TintLanes MakeTintLanes(const TintRule& rule) {
    TintLanes lanes{};
    lanes.white = rule.white;
    lanes.ca = _mm_set1_epi16(static_cast<short>(rule.ca));
    lanes.mask = _mm_set1_epi16(-1);
    if (rule.white) {
        lanes.mul = _mm_set_epi16(0, 256, 256, 256, 0, 256, 256, 256);
    } else if (rule.grey) {
        const auto k = static_cast<short>(rule.cr);
        const auto high = static_cast<short>(0xFF00);
        lanes.mul = _mm_set_epi16(0, k, k, k, 0, k, k, k);
        lanes.mask = _mm_set_epi16(0, high, -1, high, 0, high, -1, high);
    } else {
        const auto r = static_cast<short>(rule.cr);
        const auto g = static_cast<short>(rule.cg);
        const auto b = static_cast<short>(rule.cb);
        lanes.mul = _mm_set_epi16(0, r, g, b, 0, r, g, b);
    }
    return lanes;
}

// The same colour for the 256-bit row kernel.
WideTint MakeWideTint(const TintRule& rule) {
    WideTint tint{};
    tint.white = rule.white;
    tint.alpha = static_cast<std::uint16_t>(rule.ca);
    for (auto& m : tint.mask)
        m = 0xFFFF;
    tint.mask[3] = 0;
    if (rule.white) {
        tint.mul[0] = tint.mul[1] = tint.mul[2] = 256;
    } else if (rule.grey) {
        tint.mul[0] = tint.mul[1] = tint.mul[2] = static_cast<std::uint16_t>(rule.cr);
        tint.mask[0] = tint.mask[2] = 0xFF00;
    } else {
        tint.mul[0] = static_cast<std::uint16_t>(rule.cb);
        tint.mul[1] = static_cast<std::uint16_t>(rule.cg);
        tint.mul[2] = static_cast<std::uint16_t>(rule.cr);
    }
    return tint;
}

TOLO_VECTOR_STEP __m128i BroadcastAlpha(__m128i pixels16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF);
}

// Two pixels over destination pixels taken as opaque; the alpha lanes are left to the caller.
TOLO_VECTOR_STEP __m128i BlendTwoOverOpaque(__m128i s16, __m128i d16, const TintLanes& lanes) {
    __m128i w = BroadcastAlpha(s16);
    if (lanes.white) {
        // c = 256: red and green are (d * (256 - w) + s * w) >> 8, which stays below 2^16.
        const __m128i dw = _mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(256), w));
        const __m128i m = _mm_mullo_epi16(s16, w);
        const __m128i redGreen = _mm_srli_epi16(_mm_add_epi16(dw, m), 8);
        const __m128i blue = _mm_add_epi16(_mm_srli_epi16(dw, 8), _mm_srli_epi16(m, 8));
        const __m128i blueLanes = _mm_set_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        return _mm_or_si128(_mm_andnot_si128(blueLanes, redGreen), _mm_and_si128(blueLanes, blue));
    }
    {
        // sa * ca / 255, exact for every product below 2^16.
        w = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(w, lanes.ca), _mm_set1_epi16(static_cast<short>(0x8081))),
                           7);
    }
    const __m128i keepBlue =
        _mm_set_epi16(-1, -1, -1, static_cast<short>(0xFF00), -1, -1, -1, static_cast<short>(0xFF00));
    const __m128i dw = _mm_and_si128(_mm_mullo_epi16(d16, _mm_sub_epi16(_mm_set1_epi16(256), w)), keepBlue);
    // s * m is below 2^16 and w * 256 too: their high product is s * m * w >> 8.
    const __m128i q = _mm_mulhi_epu16(_mm_and_si128(_mm_mullo_epi16(s16, lanes.mul), lanes.mask), _mm_slli_epi16(w, 8));
    return _mm_srli_epi16(_mm_add_epi16(dw, q), 8);
}

// Four pixels over four opaque destination pixels; alpha stays 255.
TOLO_VECTOR_STEP __m128i BlendFourOverOpaque(__m128i s, __m128i d, const TintLanes& lanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = BlendTwoOverOpaque(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), lanes);
    const __m128i high = BlendTwoOverOpaque(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), lanes);
    return _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(0xFF000000)));
}

// Opaque words copied, transparent ones skipped, the rest blended with the destination
// taken as opaque: the run copy of the plain blit, pixel by pixel, from column i on.
void BlendRowByClass(std::uint32_t* dest, const std::uint32_t* src, int i, int count, const TintLanes& lanes) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
        const int opaqueBits = _mm_movemask_epi8(opaque);
        auto* destWords = reinterpret_cast<__m128i*>(dest + i);
        if (opaqueBits == 0xFFFF) {
            _mm_storeu_si128(destWords, s);
            continue;
        }
        const __m128i clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
        const int clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xFFFF)
            continue;
        const __m128i d = _mm_loadu_si128(destWords);
        __m128i out = BlendFourOverOpaque(s, d, lanes);
        if ((opaqueBits | clearBits) != 0) {
            const __m128i blended = _mm_andnot_si128(_mm_or_si128(opaque, clear), out);
            out = _mm_or_si128(_mm_or_si128(blended, _mm_and_si128(opaque, s)), _mm_and_si128(clear, d));
        }
        _mm_storeu_si128(destWords, out);
    }
    for (; i < count; ++i) {
        const std::uint32_t a = src[i] >> 24;
        if (a == 255)
            dest[i] = src[i];
        else if (a != 0)
            dest[i] = BlendOverOpaque(dest[i], src[i], a);
    }
}

TOLO_VECTOR_STEP bool AllAlphaZero(__m128i pixels) {
    const __m128i alpha = _mm_and_si128(pixels, _mm_set1_epi32(static_cast<int>(0xFF000000)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF;
}

TOLO_VECTOR_STEP bool AllAlphaFull(__m128i pixels) {
    const __m128i ones = _mm_set1_epi32(-1);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(pixels, _mm_set1_epi32(0x00FFFFFF)), ones)) == 0xFFFF;
}

// Additive lanes: the contribution of each channel is (c * k) * f >> 16, with k = 256 for
// white and f the source alpha (or 256 without one); blue drops the low byte of c * k first,
// as the scalar code shifts it out before the alpha multiply.
struct AdditiveLanes {
    bool plainAdd;
    bool whiteWithAlpha;
    bool srcAlpha;
    __m128i k, keep;
};

AdditiveLanes MakeAdditiveLanes(const AdditiveRule& rule) {
    AdditiveLanes lanes{};
    lanes.plainAdd = rule.white && !rule.srcAlpha;
    lanes.whiteWithAlpha = rule.white && rule.srcAlpha;
    lanes.srcAlpha = rule.srcAlpha;
    const auto r = static_cast<short>(rule.white ? 256 : rule.kr);
    const auto g = static_cast<short>(rule.white ? 256 : rule.kg);
    const auto b = static_cast<short>(rule.white ? 256 : rule.kb);
    lanes.k = _mm_set_epi16(0, r, g, b, 0, r, g, b);
    lanes.keep = _mm_set_epi16(0, -1, -1, static_cast<short>(0xFF00), 0, -1, -1, static_cast<short>(0xFF00));
    return lanes;
}

TOLO_VECTOR_STEP __m128i AdditiveTwo(__m128i s16, const AdditiveLanes& lanes) {
    const __m128i scaled = _mm_and_si128(_mm_mullo_epi16(s16, lanes.k), lanes.keep);
    const __m128i factor = lanes.srcAlpha ? BroadcastAlpha(s16) : _mm_set1_epi16(256);
    return _mm_mulhi_epu16(scaled, factor);
}

// Four pixels added with saturation, which is what the clamp table (min(i, 255)) gives.
TOLO_VECTOR_STEP __m128i AddFour(__m128i s, __m128i d, const AdditiveLanes& lanes) {
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    if (lanes.plainAdd)
        return _mm_adds_epu8(d, _mm_and_si128(s, colour));
    // At alpha 255, c * 255 >> 8 is c - 1 for every c but 0.
    if (lanes.whiteWithAlpha && AllAlphaFull(s))
        return _mm_adds_epu8(d, _mm_and_si128(_mm_subs_epu8(s, _mm_set1_epi8(1)), colour));
    const __m128i zero = _mm_setzero_si128();
    const __m128i add = _mm_packus_epi16(AdditiveTwo(_mm_unpacklo_epi8(s, zero), lanes),
                                         AdditiveTwo(_mm_unpackhi_epi8(s, zero), lanes));
    return _mm_adds_epu8(d, add);
}
#undef TOLO_VECTOR_STEP
#endif

} // namespace

void MemoryImage::Blt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color, int drawMode) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    if (drawMode == DRAW_MODE_NORMAL)
        NormalBlt(src, x, y, srcRect, color);
    else if (drawMode == DRAW_MODE_ADDITIVE)
        AdditiveBlt(src, x, y, srcRect, color);
}

void MemoryImage::BltF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>& clipRect,
                       const Color& color, int drawMode) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    BltRotated(src, x, y, srcRect, clipRect, color, drawMode, 0.0, 0.0f, 0.0f);
}

void MemoryImage::NormalBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr)
        return;

    const TintRule rule = MakeTintRule(color);
    const SourcePixels srcWords(source);
    const std::uint32_t* srcBits = source->mColorTable != nullptr ? nullptr : source->mBits;
    std::uint32_t* destBits = GetBits();
    const long srcStride = source->mWidth;
    const long destStride = mWidth;
#if defined(__SSE2__)
    const TintLanes lanes = MakeTintLanes(rule);
#endif

    // The destination's flags are taken as they stand, without a CommitBits.
    if (!mHasAlpha && !mHasTrans && rule.white) {
        // Opaque destination: whole runs are copied or skipped at once.
        const unsigned char* runBytes = source->GetRLAlphaData();
#if defined(__SSE2__)
        // Without a minimum-alpha cut the runs follow each word's own alpha class, so four
        // pixels at a time give the same words as the runs.
        if (srcBits != nullptr && source->mMinAlpha16 <= 0) {
            const std::uint32_t* from = srcBits + srcRect.mY * srcStride + srcRect.mX;
            std::uint32_t* to = destBits + y * destStride + x;
            const int wideColumns =
                BlendRowsByClassWide(to, destStride, from, srcStride, srcRect.mWidth, srcRect.mHeight);
            for (int row = 0; row < srcRect.mHeight && wideColumns < srcRect.mWidth; ++row)
                BlendRowByClass(to + row * destStride, from + row * srcStride, wideColumns, srcRect.mWidth, lanes);
            BitsChanged();
            return;
        }
#endif
        for (int row = 0; row < srcRect.mHeight; ++row) {
            long srcPos = (srcRect.mY + row) * srcStride + srcRect.mX;
            long destPos = (y + row) * destStride + x;
            int remaining = srcRect.mWidth;
            while (remaining > 0) {
                const int run = std::min<int>(runBytes[srcPos], remaining);
                const std::uint32_t a = srcWords[srcPos] >> 24;
                if (a == 255) {
                    if (srcBits != nullptr)
                        std::memcpy(destBits + destPos, srcBits + srcPos, run * sizeof(std::uint32_t));
                    else
                        for (int i = 0; i < run; ++i)
                            destBits[destPos + i] = srcWords[srcPos + i];
                } else if (a != 0) {
                    int i = 0;
#if defined(__SSE2__)
                    if (srcBits != nullptr) {
                        for (; i + 4 <= run; i += 4) {
                            auto* d = reinterpret_cast<__m128i*>(destBits + destPos + i);
                            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srcBits + srcPos + i));
                            _mm_storeu_si128(d, BlendFourOverOpaque(s, _mm_loadu_si128(d), lanes));
                        }
                    }
#endif
                    for (; i < run; ++i) {
                        const std::uint32_t s = srcWords[srcPos + i];
                        destBits[destPos + i] = BlendOverOpaque(destBits[destPos + i], s, s >> 24);
                    }
                }
                srcPos += run;
                destPos += run;
                remaining -= run;
            }
        }
        BitsChanged();
        return;
    }

    // General blend onto a destination that may carry alpha; opaque destination pixels take
    // the vector path, where the weight is the alpha itself.
    std::vector<std::uint32_t> scratch;
#if defined(__SSE2__)
    const WideTint wideTint = MakeWideTint(rule);
    const bool wide = WideBlendAvailable();
#endif
    const int width = srcRect.mWidth;
    for (int row = 0; row < srcRect.mHeight; ++row) {
        const std::uint32_t* srcRow =
            SourceRow(srcWords, srcBits, (srcRect.mY + row) * srcStride + srcRect.mX, width, scratch);
        std::uint32_t* dest = destBits + (y + row) * destStride + x;
        int col = 0;
#if defined(__SSE2__)
        while (col + 4 <= width) {
            // Eight at a time while the destination stays opaque; the group that stopped the
            // wide kernel (or the whole row without it) goes four at a time.
            if (wide)
                col += BlendTintedRowWide(dest + col, srcRow + col, width - col, wideTint);
            const int stop = wide ? std::min(col + 8, width) : width;
            for (; col + 4 <= stop; col += 4) {
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srcRow + col));
                if (AllAlphaZero(s))
                    continue;
                auto* destWords = reinterpret_cast<__m128i*>(dest + col);
                const __m128i d = _mm_loadu_si128(destWords);
                if (AllAlphaFull(d)) {
                    _mm_storeu_si128(destWords, BlendFourOverOpaque(s, d, lanes));
                } else {
                    for (int i = col; i < col + 4; ++i)
                        dest[i] = BlendTinted(srcRow[i], dest[i], rule);
                }
            }
            if (stop == width)
                break;
        }
#endif
        for (; col < width; ++col)
            dest[col] = BlendTinted(srcRow[col], dest[col], rule);
    }
    BitsChanged();
}

void MemoryImage::AdditiveBlt(Image* src, int x, int y, const TRect<int>& srcRect, const Color& color) {
    src->mDrawn.store(true, std::memory_order_relaxed);
    auto* source = dynamic_cast<MemoryImage*>(src);
    if (source == nullptr)
        return;

    AdditiveRule rule{};
    rule.clamp = AdditiveClampTable();
    rule.white = color == Color::White;
    const std::uint32_t ca = Component(color.mAlpha);
    rule.kr = rule.white ? 255 : (ca * Component(color.mRed)) / 255;
    rule.kg = rule.white ? 255 : (ca * Component(color.mGreen)) / 255;
    rule.kb = rule.white ? 255 : (ca * Component(color.mBlue)) / 255;
    // Taken as it stands: without alpha the source's alpha is not looked at at all.
    rule.srcAlpha = source->mHasAlpha;
#if defined(__SSE2__)
    const AdditiveLanes lanes = MakeAdditiveLanes(rule);
#endif

    const SourcePixels srcWords(source);
    const std::uint32_t* srcBits = source->mColorTable != nullptr ? nullptr : source->mBits;
    std::uint32_t* destBits = GetBits();
    const long srcStride = source->mWidth;
    const long destStride = mWidth;
#if defined(__SSE2__)
    if (rule.white && rule.srcAlpha) {
        // The source's own shares, made once per picture: each pixel is one saturating add.
        const std::uint32_t* shares = source->GetAdditiveData();
        // Held locally: the stores below could otherwise alias the rectangle.
        const int width = srcRect.mWidth;
        const int wideColumns =
            AddSharesWide(destBits + y * destStride + x, destStride, shares + srcRect.mY * srcStride + srcRect.mX,
                          srcStride, width, srcRect.mHeight);
        for (int row = 0; row < srcRect.mHeight && wideColumns < width; ++row) {
            const std::uint32_t* share = shares + (srcRect.mY + row) * srcStride + srcRect.mX;
            std::uint32_t* dest = destBits + (y + row) * destStride + x;
            int col = wideColumns;
            for (; col + 4 <= width; col += 4) {
                // A transparent word's share is 0, and every share's alpha byte is 0: adding
                // it leaves the pixel's alpha, and a transparent pixel, as they are.
                const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(share + col));
                auto* destWords = reinterpret_cast<__m128i*>(dest + col);
                _mm_storeu_si128(destWords, _mm_adds_epu8(_mm_loadu_si128(destWords), s));
            }
            for (; col < width; ++col)
                dest[col] = AddPixel(srcWords[(srcRect.mY + row) * srcStride + srcRect.mX + col], dest[col], rule);
        }
        BitsChanged();
        return;
    }
#endif
    std::vector<std::uint32_t> scratch;
    for (int row = 0; row < srcRect.mHeight; ++row) {
        const std::uint32_t* srcRow =
            SourceRow(srcWords, srcBits, (srcRect.mY + row) * srcStride + srcRect.mX, srcRect.mWidth, scratch);
        std::uint32_t* dest = destBits + (y + row) * destStride + x;
        int col = 0;
#if defined(__SSE2__)
        for (; col + 4 <= srcRect.mWidth; col += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(srcRow + col));
            // A transparent pixel adds nothing when the source's alpha counts.
            if (rule.srcAlpha && AllAlphaZero(s))
                continue;
            auto* destWords = reinterpret_cast<__m128i*>(dest + col);
            _mm_storeu_si128(destWords, AddFour(s, _mm_loadu_si128(destWords), lanes));
        }
#endif
        for (; col < srcRect.mWidth; ++col)
            dest[col] = AddPixel(srcRow[col], dest[col], rule);
    }
    BitsChanged();
}

} // namespace Tolo
