#include "core/Quantize.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace Tolo {

namespace {
constexpr int kMaxPaletteSize = 256;
}

bool Quantize8Bit(const std::uint32_t* bits, int width, int height, unsigned char* indices, std::uint32_t* palette) {
    const long count = static_cast<long>(width) * height;
    if (count <= 0)
        return true;
    // Known colours in an open-addressed table four times the palette's size, each with its
    // palette index; a pixel equal to the one before it needs no look-up at all.
    constexpr unsigned kSlotBits = 10;
    constexpr unsigned kSlotMask = (1u << kSlotBits) - 1;
    std::uint32_t keys[1u << kSlotBits];
    std::int16_t slots[1u << kSlotBits];
    std::fill(std::begin(slots), std::end(slots), static_cast<std::int16_t>(-1));
    int used = 0;
    std::uint32_t previous = 0;
    unsigned char previousIndex = 0;
    for (long i = 0; i < count; ++i) {
        const std::uint32_t colour = bits[i];
        if (i > 0 && colour == previous) {
            indices[i] = previousIndex;
            continue;
        }
        unsigned slot = (colour * 0x9E3779B1u) >> (32 - kSlotBits);
        while (slots[slot] >= 0 && keys[slot] != colour)
            slot = (slot + 1) & kSlotMask;
        if (slots[slot] < 0) {
            if (used == kMaxPaletteSize)
                return false;
            keys[slot] = colour;
            slots[slot] = static_cast<std::int16_t>(used);
            palette[used] = colour;
            ++used;
        }
        previous = colour;
        previousIndex = static_cast<unsigned char>(slots[slot]);
        indices[i] = previousIndex;
    }
    return true;
}

} // namespace Tolo
