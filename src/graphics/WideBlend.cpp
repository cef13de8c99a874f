#include "graphics/WideBlend.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TOLO_WIDE_BLEND 1
#include <immintrin.h>
#endif

namespace Tolo {

#if defined(TOLO_WIDE_BLEND)

namespace {

// Eight pixels over eight opaque ones, in 16-bit lanes four pixels to a 128-bit half. With
// dw = d * (256 - a) and m = s * a (their sum stays below 2^16), red and green are
// (dw + m) >> 8 and blue is (dw >> 8) + (m >> 8), which is ((dw & 0xFF00) + m) >> 8.
__attribute__((target("avx2"))) inline __m256i BlendEightOverOpaque(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i keep =
        _mm256_set_epi16(-1, -1, -1, static_cast<short>(0xFF00), -1, -1, -1, static_cast<short>(0xFF00), -1, -1, -1,
                         static_cast<short>(0xFF00), -1, -1, -1, static_cast<short>(0xFF00));
    // Each pixel's alpha byte in all four of its bytes.
    const __m256i spread = _mm256_set_epi8(15, 15, 15, 15, 11, 11, 11, 11, 7, 7, 7, 7, 3, 3, 3, 3, 15, 15, 15, 15, 11,
                                           11, 11, 11, 7, 7, 7, 7, 3, 3, 3, 3);
    const __m256i alphas = _mm256_shuffle_epi8(s, spread);
    const __m256i w[2] = {_mm256_unpacklo_epi8(alphas, zero), _mm256_unpackhi_epi8(alphas, zero)};
    const __m256i sHalves[2] = {_mm256_unpacklo_epi8(s, zero), _mm256_unpackhi_epi8(s, zero)};
    const __m256i dHalves[2] = {_mm256_unpacklo_epi8(d, zero), _mm256_unpackhi_epi8(d, zero)};
    __m256i out[2];
    for (int h = 0; h < 2; ++h) {
        const __m256i dw = _mm256_and_si256(_mm256_mullo_epi16(dHalves[h], _mm256_sub_epi16(full, w[h])), keep);
        const __m256i m = _mm256_mullo_epi16(sHalves[h], w[h]);
        out[h] = _mm256_srli_epi16(_mm256_add_epi16(dw, m), 8);
    }
    return _mm256_or_si256(_mm256_packus_epi16(out[0], out[1]), _mm256_set1_epi32(static_cast<int>(0xFF000000)));
}

__attribute__((target("avx2"))) int BlendRowByClassAvx2(std::uint32_t* dest, const std::uint32_t* src, int count) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaMask);
        const auto opaqueBits = static_cast<unsigned>(_mm256_movemask_epi8(opaque));
        auto* destWords = reinterpret_cast<__m256i*>(dest + i);
        if (opaqueBits == 0xFFFFFFFFu) {
            _mm256_storeu_si256(destWords, s);
            continue;
        }
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const auto clearBits = static_cast<unsigned>(_mm256_movemask_epi8(clear));
        if (clearBits == 0xFFFFFFFFu)
            continue;
        const __m256i d = _mm256_loadu_si256(destWords);
        __m256i out = BlendEightOverOpaque(s, d);
        if ((opaqueBits | clearBits) != 0)
            out = _mm256_blendv_epi8(_mm256_blendv_epi8(out, s, opaque), d, clear);
        _mm256_storeu_si256(destWords, out);
    }
    return i;
}

} // namespace

bool WideBlendAvailable() {
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available;
}

// The check stays outside the 256-bit code, which may begin with wide instructions.
int BlendRowByClassWide(std::uint32_t* dest, const std::uint32_t* src, int count) {
    return WideBlendAvailable() ? BlendRowByClassAvx2(dest, src, count) : 0;
}

#else

bool WideBlendAvailable() { return false; }

int BlendRowByClassWide(std::uint32_t*, const std::uint32_t*, int) { return 0; }

#endif

} // namespace Tolo
