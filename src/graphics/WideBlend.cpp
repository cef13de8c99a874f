/*
 * AVX2 versions of three pixel loops on 0xAARRGGBB words. The first blends rows over an opaque
 * destination, copying or skipping groups of eight pixels by their alpha class. The second blends
 * one row with a tint, and the third adds share rows with saturation. Each public entry checks the
 * CPU support, tested once, and the switch that AllowWideBlend sets. Each returns how many leading
 * pixels of each row it handled, always a multiple of eight, or 0 when the wide path is off, and
 * the caller blends the rest. Without x86-64 and GCC or Clang, stubs return 0 throughout.
 */
#include "graphics/WideBlend.h"

#include <atomic>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Target attributes, the builtin CPU test and this intrinsics header are those of GCC and Clang on
// x86-64.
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
    // After widening, a pixel's lanes run blue, green, red, alpha, so the 0xFF00 entries land in
    // the blue lanes and trim only blue's dw.
    const __m256i keep =
        _mm256_set_epi16(-1, -1, -1, static_cast<short>(0xFF00), -1, -1, -1, static_cast<short>(0xFF00), -1, -1, -1,
                         static_cast<short>(0xFF00), -1, -1, -1, static_cast<short>(0xFF00));
    // Each pixel's alpha byte in all four of its bytes.
    const __m256i spread = _mm256_set_epi8(15, 15, 15, 15, 11, 11, 11, 11, 7, 7, 7, 7, 3, 3, 3, 3, 15, 15, 15, 15, 11,
                                           11, 11, 11, 7, 7, 7, 7, 3, 3, 3, 3);
    const __m256i alphas = _mm256_shuffle_epi8(s, spread);
    // Each pixel's alpha becomes a 16-bit weight in all four of its lanes, including the alpha
    // lane itself.
    const __m256i w[2] = {_mm256_unpacklo_epi8(alphas, zero), _mm256_unpackhi_epi8(alphas, zero)};
    const __m256i sHalves[2] = {_mm256_unpacklo_epi8(s, zero), _mm256_unpackhi_epi8(s, zero)};
    const __m256i dHalves[2] = {_mm256_unpacklo_epi8(d, zero), _mm256_unpackhi_epi8(d, zero)};
    __m256i out[2];
    for (int h = 0; h < 2; ++h) {
        const __m256i dw = _mm256_and_si256(_mm256_mullo_epi16(dHalves[h], _mm256_sub_epi16(full, w[h])), keep);
        const __m256i m = _mm256_mullo_epi16(sHalves[h], w[h]);
        // For example, with a = 128, s = 200 and d = 100: dw = 12800, m = 25600, and (12800 +
        // 25600) >> 8 = 150.
        out[h] = _mm256_srli_epi16(_mm256_add_epi16(dw, m), 8);
    }
    // Unpacking and packing both work within each 128-bit half, so pixels come back in their
    // order. The alpha the lanes produced is replaced by 255.
    return _mm256_or_si256(_mm256_packus_epi16(out[0], out[1]), _mm256_set1_epi32(static_cast<int>(0xFF000000)));
}

__attribute__((target("avx2"))) inline void BlendRowByClassAvx2(std::uint32_t* dest, const std::uint32_t* src,
                                                                int whole) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    const __m256i zero = _mm256_setzero_si256();
    for (int i = 0; i < whole; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaMask);
        // The mask has one bit per byte, four per pixel, so all 32 bits set means all eight pixels
        // are in the class.
        const auto opaqueBits = static_cast<unsigned>(_mm256_movemask_epi8(opaque));
        auto* destWords = reinterpret_cast<__m256i*>(dest + i);
        // Opaque groups are copied outright because the blend would not give s back: with a = 255,
        // s = 200 and d = 100 it yields (100 + 51000) >> 8 = 199.
        if (opaqueBits == 0xFFFFFFFFu) {
            _mm256_storeu_si256(destWords, s);
            continue;
        }
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const auto clearBits = static_cast<unsigned>(_mm256_movemask_epi8(clear));
        // Groups that are fully clear leave the destination untouched, its alpha included.
        if (clearBits == 0xFFFFFFFFu)
            continue;
        const __m256i d = _mm256_loadu_si256(destWords);
        __m256i out = BlendEightOverOpaque(s, d);
        // In mixed groups, opaque pixels take the exact source word and clear pixels keep the old
        // destination word over the blended result.
        if ((opaqueBits | clearBits) != 0)
            out = _mm256_blendv_epi8(_mm256_blendv_epi8(out, s, opaque), d, clear);
        _mm256_storeu_si256(destWords, out);
    }
}

__attribute__((target("avx2"))) int BlendRowsByClassAvx2(std::uint32_t* dest, long destStride, const std::uint32_t* src,
                                                         long srcStride, int width, int height) {
    // For example, width 21 blends 16 pixels of each row and returns 16, leaving the last 5
    // columns to the caller.
    const int whole = width & ~7;
    for (int row = 0; row < height; ++row)
        BlendRowByClassAvx2(dest + row * destStride, src + row * srcStride, whole);
    return whole;
}

__attribute__((target("avx2"))) inline __m256i Lanes16(const std::uint16_t (&v)[4]) {
    // v[0] fills the lowest lane, which lines up with a widened pixel's blue; the four values
    // repeat for every pixel.
    return _mm256_set1_epi64x(static_cast<long long>(std::uint64_t(v[3]) << 48 | std::uint64_t(v[2]) << 32 |
                                                     std::uint64_t(v[1]) << 16 | v[0]));
}

// Four pixels in 16-bit lanes (two to each 128-bit half) over four opaque ones; the alpha
// lanes come out as at most 255 and are set to 255 by the caller.
__attribute__((target("avx2"))) inline __m256i TintFourOverOpaque(__m256i s16, __m256i d16, __m256i alpha, __m256i mul,
                                                                  __m256i mask) {
    // Selector 0xFF copies lane 3, the pixel's alpha, to all four of its lanes.
    __m256i w = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
    // w * alpha / 255, exact for every product below 2^16.
    w = _mm256_srli_epi16(
        _mm256_mulhi_epu16(_mm256_mullo_epi16(w, alpha), _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
    const __m256i keepBlue = _mm256_set1_epi64x(static_cast<long long>(0xFFFFFFFFFFFFFF00ULL));
    const __m256i dw = _mm256_and_si256(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(256), w)), keepBlue);
    // s * mul is below 2^16 and w * 256 too: their high product is s * mul * w >> 8.
    const __m256i q = _mm256_mulhi_epu16(_mm256_and_si256(_mm256_mullo_epi16(s16, mul), mask), _mm256_slli_epi16(w, 8));
    return _mm256_srli_epi16(_mm256_add_epi16(dw, q), 8);
}

__attribute__((target("avx2"))) int BlendTintedRowAvx2(std::uint32_t* dest, const std::uint32_t* src, int count,
                                                       const WideTint& tint) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi16(static_cast<short>(tint.alpha));
    const __m256i mul = Lanes16(tint.mul);
    const __m256i mask = Lanes16(tint.mask);
    const bool white = tint.white;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // A group whose eight source alphas are all zero leaves the destination as it is.
        if (_mm256_testz_si256(s, alphaMask))
            continue;
        auto* destWords = reinterpret_cast<__m256i*>(dest + i);
        const __m256i d = _mm256_loadu_si256(destWords);
        // Every alpha byte 255: the destination is opaque throughout.
        if (!_mm256_testc_si256(d, alphaMask))
            return i;
        __m256i out;
        // With white set, the plain blend runs, and tint.alpha, mul and mask are not used.
        if (white) {
            out = BlendEightOverOpaque(s, d);
        } else {
            const __m256i low =
                TintFourOverOpaque(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), alpha, mul, mask);
            const __m256i high =
                TintFourOverOpaque(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), alpha, mul, mask);
            out = _mm256_or_si256(_mm256_packus_epi16(low, high), alphaMask);
        }
        _mm256_storeu_si256(destWords, out);
    }
    // A run that completes returns count rounded down to a multiple of eight; for example, 13
    // gives 8.
    return i;
}

__attribute__((target("avx2"))) int AddSharesAvx2(std::uint32_t* dest, long destStride, const std::uint32_t* shares,
                                                  long shareStride, int width, int height) {
    const int whole = width & ~7;
    for (int row = 0; row < height; ++row) {
        std::uint32_t* d = dest + row * destStride;
        const std::uint32_t* share = shares + row * shareStride;
        for (int i = 0; i < whole; i += 8) {
            auto* destWords = reinterpret_cast<__m256i*>(d + i);
            const __m256i add = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(share + i));
            // Each byte, alpha included, adds with saturation, so 200 + 100 gives 255.
            _mm256_storeu_si256(destWords, _mm256_adds_epu8(_mm256_loadu_si256(destWords), add));
        }
    }
    return whole;
}

} // namespace

namespace {
// The flag orders no other memory, so relaxed loads and stores are used.
std::atomic<bool> gWideBlendAllowed{true};
} // namespace

bool WideBlendAvailable() {
    // The CPU is tested once, on the first call; later calls only read the switch.
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available && gWideBlendAllowed.load(std::memory_order_relaxed);
}

void AllowWideBlend(bool allowed) { gWideBlendAllowed.store(allowed, std::memory_order_relaxed); }

// The check stays outside the 256-bit code, which may begin with wide instructions.
int BlendRowsByClassWide(std::uint32_t* dest, long destStride, const std::uint32_t* src, long srcStride, int width,
                         int height) {
    return WideBlendAvailable() ? BlendRowsByClassAvx2(dest, destStride, src, srcStride, width, height) : 0;
}

int BlendTintedRowWide(std::uint32_t* dest, const std::uint32_t* src, int count, const WideTint& tint) {
    return WideBlendAvailable() ? BlendTintedRowAvx2(dest, src, count, tint) : 0;
}

int AddSharesWide(std::uint32_t* dest, long destStride, const std::uint32_t* shares, long shareStride, int width,
                  int height) {
    return WideBlendAvailable() ? AddSharesAvx2(dest, destStride, shares, shareStride, width, height) : 0;
}

#else

// Without the wide path, every entry reports 0 pixels handled, so callers do all the work.
bool WideBlendAvailable() { return false; }

void AllowWideBlend(bool) {}

int BlendRowsByClassWide(std::uint32_t*, long, const std::uint32_t*, long, int, int) { return 0; }

int BlendTintedRowWide(std::uint32_t*, const std::uint32_t*, int, const WideTint&) { return 0; }

int AddSharesWide(std::uint32_t*, long, const std::uint32_t*, long, int, int) { return 0; }

#endif

} // namespace Tolo
