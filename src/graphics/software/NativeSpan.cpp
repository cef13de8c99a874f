#include "graphics/software/NativeSpan.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolo {

SpanLayout SpanLayoutOf(const NativePixelFormat& f) {
    const auto is = [&f](std::uint32_t r, std::uint32_t g, std::uint32_t b, int rs, int gs) {
        return f.mask[0] == r && f.mask[1] == g && f.mask[2] == b && f.shift[0] == rs && f.shift[1] == gs &&
               f.shift[2] == 0;
    };
    if (f.bitsPerPixel == 32 && is(0xFF0000, 0xFF00, 0xFF, 16, 8))
        return SpanLayout::k888;
    if (f.bitsPerPixel == 16 && is(0xF800, 0x07E0, 0x001F, 11, 5))
        return SpanLayout::k565;
    if (f.bitsPerPixel == 16 && is(0x7C00, 0x03E0, 0x001F, 10, 5))
        return SpanLayout::k555;
    return SpanLayout::kOther;
}

#if defined(__SSE2__)

bool NativeSpansAvailable() { return true; }

namespace {

// Only GCC and Clang define __SSE2__; the small vector steps must inline into the loops.
#define TOLO_SPAN_STEP inline __attribute__((always_inline))

// The rule's constants as vectors, made once per span.
struct Lanes {
    __m128i colorAlpha; // every 16-bit lane
    __m128i k888;       // 8-8-8 pixels as 16-bit lanes: blue, green, red, 0 (alpha), twice
    __m128i kRed, kGreen, kBlue;
    __m128i addSkip; // every 32-bit lane
    std::uint32_t addSkipMask;
    bool opaqueIgnoresDest;
    bool skipWhereBlendAlphaIsZero;

    explicit Lanes(const SpanRule& rule)
        : colorAlpha(_mm_set1_epi16(static_cast<short>(rule.colorAlpha))),
          k888(_mm_set_epi16(0, static_cast<short>(rule.k[0]), static_cast<short>(rule.k[1]),
                             static_cast<short>(rule.k[2]), 0, static_cast<short>(rule.k[0]),
                             static_cast<short>(rule.k[1]), static_cast<short>(rule.k[2]))),
          kRed(_mm_set1_epi16(static_cast<short>(rule.k[0]))), kGreen(_mm_set1_epi16(static_cast<short>(rule.k[1]))),
          kBlue(_mm_set1_epi16(static_cast<short>(rule.k[2]))),
          addSkip(_mm_set1_epi32(static_cast<int>(rule.addSkipMask))), addSkipMask(rule.addSkipMask),
          opaqueIgnoresDest(rule.opaqueIgnoresDest),
          skipWhereBlendAlphaIsZero(rule.skipWhereBlendAlphaIsZero) {}
};

TOLO_SPAN_STEP __m128i Select(__m128i keep, __m128i d, __m128i out) {
    return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, out));
}

TOLO_SPAN_STEP __m128i BroadcastAlpha(__m128i pixels16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels16, 0xFF), 0xFF);
}

// x / 255 for every x below 2^16.
TOLO_SPAN_STEP __m128i DivideBy255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// 256 - A' for a colour blend, where A' = A x colour alpha / 255 (an opaque word under an
// opaque colour giving 0 when the rule says so); A' itself through blendAlpha.
TOLO_SPAN_STEP __m128i InverseWeight(__m128i alpha16, const Lanes& lanes, __m128i& blendAlpha) {
    blendAlpha = DivideBy255(_mm_mullo_epi16(alpha16, lanes.colorAlpha));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), blendAlpha);
    if (!lanes.opaqueIgnoresDest)
        return inv;
    return _mm_andnot_si128(_mm_cmpeq_epi16(alpha16, _mm_set1_epi16(255)), inv);
}

// ---- Where a span's source words come from: a run of words, or words picked from one
// source row by column (a nearest stretch's row, read as it is drawn rather than gathered
// into a run first).

struct RunOfWords {
    const std::uint32_t* words;
    TOLO_SPAN_STEP __m128i Four(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i)); }
    void Copy(std::uint32_t* out, int i, int n) const { std::memcpy(out, words + i, n * sizeof(std::uint32_t)); }
};

struct PickedWords {
    const std::uint32_t* row;
    const int* columns;
    TOLO_SPAN_STEP __m128i Four(int i) const {
        const int* at = columns + i;
        return _mm_set_epi32(static_cast<int>(row[at[3]]), static_cast<int>(row[at[2]]), static_cast<int>(row[at[1]]),
                             static_cast<int>(row[at[0]]));
    }
    TOLO_SPAN_STEP void Words(int i, std::uint32_t (&w)[4]) const {
        const int* at = columns + i;
        for (int k = 0; k < 4; ++k)
            w[k] = row[at[k]];
    }
    void Copy(std::uint32_t* out, int i, int n) const {
        for (int k = 0; k < n; ++k)
            out[k] = row[columns[i + k]];
    }
};

// ---- 8-8-8: four pixels a step, each as four 16-bit lanes for the products.

template <SpanRule::Kind K>
TOLO_SPAN_STEP __m128i Four888(__m128i s, __m128i d, const Lanes& lanes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000));
    const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i wordAlpha = _mm_and_si128(s, alphaMask);
    const __m128i dc = _mm_and_si128(d, colourMask);
    const __m128i sLow = _mm_unpacklo_epi8(s, zero);
    const __m128i sHigh = _mm_unpackhi_epi8(s, zero);
    if (K == SpanRule::kBlendWhite) {
        const __m128i clear = _mm_cmpeq_epi32(wordAlpha, zero);
        const int clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xFFFF)
            return d;
        // At alpha 255 the destination's share is d / 256, which is 0.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(wordAlpha, alphaMask)) == 0xFFFF)
            return s;
        const __m128i invLow = _mm_sub_epi16(_mm_set1_epi16(256), BroadcastAlpha(sLow));
        const __m128i invHigh = _mm_sub_epi16(_mm_set1_epi16(256), BroadcastAlpha(sHigh));
        const __m128i keepLow = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dc, zero), invLow), 8);
        const __m128i keepHigh = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dc, zero), invHigh), 8);
        const __m128i out = _mm_add_epi32(s, _mm_packus_epi16(keepLow, keepHigh));
        return clearBits == 0 ? out : Select(clear, d, out);
    }
    if (K == SpanRule::kBlendColour) {
        __m128i blendLow, blendHigh;
        const __m128i invLow = InverseWeight(BroadcastAlpha(sLow), lanes, blendLow);
        const __m128i invHigh = InverseWeight(BroadcastAlpha(sHigh), lanes, blendHigh);
        // The per-channel sums are taken modulo 2^16, as the masks of the word arithmetic do.
        const __m128i low =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dc, zero), invLow), _mm_mullo_epi16(sLow, lanes.k888));
        const __m128i high =
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dc, zero), invHigh), _mm_mullo_epi16(sHigh, lanes.k888));
        const __m128i out = _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8));
        const __m128i keep = lanes.skipWhereBlendAlphaIsZero
                                 ? _mm_packs_epi16(_mm_cmpeq_epi16(blendLow, zero), _mm_cmpeq_epi16(blendHigh, zero))
                                 : _mm_cmpeq_epi32(wordAlpha, zero);
        return Select(keep, d, out);
    }
    const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(s, lanes.addSkip), zero);
    __m128i add;
    if (K == SpanRule::kAddWhite) {
        add = _mm_and_si128(s, colourMask);
    } else {
        add = _mm_packus_epi16(_mm_srli_epi16(_mm_mullo_epi16(sLow, lanes.k888), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(sHigh, lanes.k888), 8));
    }
    // Saturation is the clamp table's min(i, 255).
    return Select(keep, d, _mm_adds_epu8(dc, add));
}

// The four-pixel steps of a row, up to its last whole four; returns where they stopped.
template <SpanRule::Kind K>
int Steps888(std::uint32_t* dest, const RunOfWords& src, int count, const Lanes& lanes) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(dest + i);
        _mm_storeu_si128(at, Four888<K>(src.Four(i), _mm_loadu_si128(at), lanes));
    }
    return i;
}

// Picked words are looked at as they are picked: four that the rule leaves alone are neither
// read nor written, and four opaque ones under a white blend are stored as they are; only
// the others go through the vector step. A frame far larger than the caches makes the
// reading of its pixels the dearest part of those left alone or covered whole.
template <SpanRule::Kind K>
int Steps888(std::uint32_t* dest, const PickedWords& src, int count, const Lanes& lanes) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint32_t w[4];
        src.Words(i, w);
        const std::uint32_t any = w[0] | w[1] | w[2] | w[3];
        if (K == SpanRule::kAddWhite || K == SpanRule::kAddColour ? (any & lanes.addSkipMask) == 0 : (any >> 24) == 0)
            continue;
        if (K == SpanRule::kBlendWhite && ((w[0] & w[1] & w[2] & w[3]) >> 24) == 0xFF) {
            std::memcpy(dest + i, w, sizeof w);
            continue;
        }
        auto* at = reinterpret_cast<__m128i*>(dest + i);
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w));
        _mm_storeu_si128(at, Four888<K>(s, _mm_loadu_si128(at), lanes));
    }
    return i;
}

template <SpanRule::Kind K, class Source>
void Span888(std::uint32_t* dest, const Source& src, int count, const Lanes& lanes) {
    const int i = Steps888<K>(dest, src, count, lanes);
    if (i >= count)
        return;
    // The last pixels through the same step; the padding words are left alone by every rule.
    const int n = count - i;
    std::uint32_t s[4] = {}, d[4] = {};
    src.Copy(s, i, n);
    std::memcpy(d, dest + i, n * sizeof(std::uint32_t));
    const __m128i out = Four888<K>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)), lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
    std::memcpy(dest + i, d, n * sizeof(std::uint32_t));
}

// ---- 5-6-5 and 5-5-5: eight pixels a step, one 16-bit lane per pixel and channel.

template <int RedShift, int RedMax, int GreenMax>
struct Channels16 {
    __m128i r, g, b;
    explicit Channels16(__m128i p)
        : r(_mm_and_si128(_mm_srli_epi16(p, RedShift), _mm_set1_epi16(RedMax))),
          g(_mm_and_si128(_mm_srli_epi16(p, 5), _mm_set1_epi16(GreenMax))), b(_mm_and_si128(p, _mm_set1_epi16(31))) {}
    static __m128i Pack(__m128i r, __m128i g, __m128i b) {
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, RedShift), _mm_slli_epi16(g, 5)), b);
    }
};

template <SpanRule::Kind K, int RedShift, int RedMax, int GreenMax>
TOLO_SPAN_STEP __m128i Eight16(__m128i s0, __m128i s1, __m128i d, const Lanes& lanes) {
    using Ch = Channels16<RedShift, RedMax, GreenMax>;
    const __m128i zero = _mm_setzero_si128();
    const __m128i dc = d;
    if (K == SpanRule::kAddWhite || K == SpanRule::kAddColour) {
        const __m128i keep = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_and_si128(s0, lanes.addSkip), zero),
                                             _mm_cmpeq_epi32(_mm_and_si128(s1, lanes.addSkip), zero));
        if (_mm_movemask_epi8(keep) == 0xFFFF)
            return d;
        const __m128i word =
            _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(s0, 16), 16), _mm_srai_epi32(_mm_slli_epi32(s1, 16), 16));
        const Ch dst(dc), w(word);
        __m128i r = w.r, g = w.g, b = w.b;
        if (K == SpanRule::kAddColour) {
            r = _mm_srli_epi16(_mm_mullo_epi16(r, lanes.kRed), 8);
            g = _mm_srli_epi16(_mm_mullo_epi16(g, lanes.kGreen), 8);
            b = _mm_srli_epi16(_mm_mullo_epi16(b, lanes.kBlue), 8);
        }
        const __m128i out = Ch::Pack(_mm_min_epi16(_mm_add_epi16(dst.r, r), _mm_set1_epi16(RedMax)),
                                     _mm_min_epi16(_mm_add_epi16(dst.g, g), _mm_set1_epi16(GreenMax)),
                                     _mm_min_epi16(_mm_add_epi16(dst.b, b), _mm_set1_epi16(31)));
        return Select(keep, d, out);
    }
    // The low half-word of each source word (exact through the signed pack) and its alpha.
    const __m128i word =
        _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(s0, 16), 16), _mm_srai_epi32(_mm_slli_epi32(s1, 16), 16));
    const __m128i alpha = _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
    const __m128i clear = _mm_cmpeq_epi16(alpha, zero);
    if (K == SpanRule::kBlendWhite) {
        if (_mm_movemask_epi8(clear) == 0xFFFF)
            return d;
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, _mm_set1_epi16(255))) == 0xFFFF)
            return word;
        const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), alpha);
        const Ch dst(dc);
        const __m128i parts =
            Ch::Pack(_mm_srli_epi16(_mm_mullo_epi16(dst.r, inv), 8), _mm_srli_epi16(_mm_mullo_epi16(dst.g, inv), 8),
                     _mm_srli_epi16(_mm_mullo_epi16(dst.b, inv), 8));
        // The word's own bits and the shares are added whole, carries included, as the word sum does.
        return Select(clear, d, _mm_add_epi16(word, parts));
    }
    __m128i blendAlpha;
    const __m128i inv = InverseWeight(alpha, lanes, blendAlpha);
    const Ch dst(dc), w(word);
    const auto channel = [&inv](__m128i dv, __m128i sv, __m128i k, int max) {
        return _mm_and_si128(_mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(dv, inv), _mm_mullo_epi16(sv, k)), 8),
                             _mm_set1_epi16(static_cast<short>(max)));
    };
    const __m128i out = Ch::Pack(channel(dst.r, w.r, lanes.kRed, RedMax), channel(dst.g, w.g, lanes.kGreen, GreenMax),
                                 channel(dst.b, w.b, lanes.kBlue, 31));
    const __m128i keep = lanes.skipWhereBlendAlphaIsZero ? _mm_cmpeq_epi16(blendAlpha, zero) : clear;
    return Select(keep, d, out);
}

template <SpanRule::Kind K, int RedShift, int RedMax, int GreenMax, class Source>
void Span16(std::uint16_t* dest, const Source& src, int count, const Lanes& lanes) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* at = reinterpret_cast<__m128i*>(dest + i);
        const __m128i s0 = src.Four(i);
        const __m128i s1 = src.Four(i + 4);
        _mm_storeu_si128(at, Eight16<K, RedShift, RedMax, GreenMax>(s0, s1, _mm_loadu_si128(at), lanes));
    }
    if (i >= count)
        return;
    const int n = count - i;
    std::uint32_t s[8] = {};
    std::uint16_t d[8] = {};
    src.Copy(s, i, n);
    std::memcpy(d, dest + i, n * sizeof(std::uint16_t));
    const __m128i out = Eight16<K, RedShift, RedMax, GreenMax>(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(d)), lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
    std::memcpy(dest + i, d, n * sizeof(std::uint16_t));
}

template <SpanRule::Kind K, class Source>
void SpanOfKind(SpanLayout layout, void* destRow, const Source& src, int count, const Lanes& lanes) {
    switch (layout) {
    case SpanLayout::k888:
        Span888<K>(static_cast<std::uint32_t*>(destRow), src, count, lanes);
        return;
    case SpanLayout::k565:
        Span16<K, 11, 31, 63>(static_cast<std::uint16_t*>(destRow), src, count, lanes);
        return;
    case SpanLayout::k555:
        Span16<K, 10, 31, 31>(static_cast<std::uint16_t*>(destRow), src, count, lanes);
        return;
    case SpanLayout::kOther:
        return;
    }
}


template <class Source>
void DrawSpanFrom(SpanLayout layout, const SpanRule& rule, void* destRow, const Source& src, int count) {
    const Lanes lanes(rule);
    switch (rule.kind) {
    case SpanRule::kBlendWhite:
        SpanOfKind<SpanRule::kBlendWhite>(layout, destRow, src, count, lanes);
        return;
    case SpanRule::kBlendColour:
        SpanOfKind<SpanRule::kBlendColour>(layout, destRow, src, count, lanes);
        return;
    case SpanRule::kAddWhite:
        SpanOfKind<SpanRule::kAddWhite>(layout, destRow, src, count, lanes);
        return;
    case SpanRule::kAddColour:
        SpanOfKind<SpanRule::kAddColour>(layout, destRow, src, count, lanes);
        return;
    }
}

#undef TOLO_SPAN_STEP

} // namespace

void DrawNativeSpan(SpanLayout layout, const SpanRule& rule, void* destRow, const std::uint32_t* src, int count) {
    DrawSpanFrom(layout, rule, destRow, RunOfWords{src}, count);
}

void DrawNativeSpanPicked(SpanLayout layout, const SpanRule& rule, void* destRow, const std::uint32_t* srcRow,
                          const int* columns, int count) {
    DrawSpanFrom(layout, rule, destRow, PickedWords{srcRow, columns}, count);
}

#else

bool NativeSpansAvailable() { return false; }

// Never called without the vector unit: the drawers keep their per-pixel loops then.
void DrawNativeSpan(SpanLayout, const SpanRule&, void*, const std::uint32_t*, int) {}
void DrawNativeSpanPicked(SpanLayout, const SpanRule&, void*, const std::uint32_t*, const int*, int) {}

#endif

} // namespace Tolo
