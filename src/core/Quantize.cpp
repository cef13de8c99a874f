#include "core/Quantize.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolo {

namespace {

constexpr int kMaxPaletteSize = 256;
constexpr long kBlock = 8;

// True when the kBlock words at bits all equal colour.
inline bool BlockIsRun(const std::uint32_t* bits, std::uint32_t colour) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i low = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bits)), wanted);
    const __m128i high = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bits + 4)), wanted);
    return _mm_movemask_epi8(_mm_and_si128(low, high)) == 0xFFFF;
#else
    std::uint32_t differs = 0;
    for (long k = 0; k < kBlock; ++k)
        differs |= bits[k] ^ colour;
    return differs == 0;
#endif
}

} // namespace

bool Quantize8Bit(const std::uint32_t* bits, int width, int height, unsigned char* indices, std::uint32_t* palette) {
    const long count = static_cast<long>(width) * height;
    if (count <= 0)
        return true;
    // Known colours in an open-addressed table sixteen times the palette's size, so a
    // colour is nearly always in its first slot and the look-up's branch stays predictable.
    // A slot holding the picture's first colour counts as empty: that colour is index 0
    // wherever it is looked up, so it never needs a slot of its own.
    constexpr unsigned kSlotBits = 12;
    constexpr unsigned kSlotMask = (1u << kSlotBits) - 1;
    std::uint32_t keys[1u << kSlotBits];
    unsigned char values[1u << kSlotBits];
    const std::uint32_t first = bits[0];
    std::fill(std::begin(keys), std::end(keys), first);
    std::memset(values, 0, sizeof values);
    palette[0] = first;
    int used = 1;

    std::uint32_t previous = first;
    unsigned char previousIndex = 0;
    long i = 0;
    while (i < count) {
        // Drawn art is mostly runs of one colour (clear borders, flat fills): whole blocks
        // equal to the last colour take its index without a look-up per pixel.
        const std::uint64_t runFill = previousIndex * 0x0101010101010101ull;
        while (i + kBlock <= count && BlockIsRun(bits + i, previous)) {
            std::memcpy(indices + i, &runFill, kBlock);
            i += kBlock;
        }
        // At least one pixel of the next block differs: look each one up.
        const long blockEnd = std::min(count, i + kBlock);
        for (; i < blockEnd; ++i) {
            const std::uint32_t colour = bits[i];
            unsigned slot = (colour * 0x9E3779B1u) >> (32 - kSlotBits);
            unsigned char index = values[slot];
            if (keys[slot] != colour) {
                if (colour == first) {
                    index = 0;
                } else {
                    while (keys[slot] != first && keys[slot] != colour)
                        slot = (slot + 1) & kSlotMask;
                    if (keys[slot] == first) {
                        if (used == kMaxPaletteSize)
                            return false;
                        keys[slot] = colour;
                        values[slot] = static_cast<unsigned char>(used);
                        palette[used] = colour;
                        ++used;
                    }
                    index = values[slot];
                }
            }
            indices[i] = index;
            previous = colour;
            previousIndex = index;
        }
    }
    return true;
}

} // namespace Tolo
