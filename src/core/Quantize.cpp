#include "core/Quantize.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Tolo {

namespace {
constexpr int kMaxPaletteSize = 256;
}

bool Quantize8Bit(const std::uint32_t* bits, int width, int height, unsigned char* indices, std::uint32_t* palette) {
    const long count = static_cast<long>(width) * height;
    if (count <= 0)
        return true;
    // Known colours sorted by value, each with its palette index, for a binary search.
    std::vector<std::pair<std::uint32_t, unsigned char>> known;
    known.reserve(kMaxPaletteSize);
    known.emplace_back(bits[0], 0);
    palette[0] = bits[0];
    indices[0] = 0;
    for (long i = 1; i < count; ++i) {
        const std::uint32_t colour = bits[i];
        auto it = std::lower_bound(known.begin(), known.end(), colour,
                                   [](const auto& entry, std::uint32_t c) { return entry.first < c; });
        if (it != known.end() && it->first == colour) {
            indices[i] = it->second;
            continue;
        }
        if (known.size() == kMaxPaletteSize)
            return false;
        const auto index = static_cast<unsigned char>(known.size());
        known.insert(it, {colour, index});
        palette[index] = colour;
        indices[i] = index;
    }
    return true;
}

} // namespace Tolo
