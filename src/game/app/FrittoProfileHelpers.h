// Small helpers shared by the game profile's source files: range checks, growing lists and
// sums that cannot overflow whatever a file held.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace Tolo {
namespace FrittoProfileHelpers {

constexpr int kDefaultRelaxOption = 3; // a different meal each round

template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// Grows list so that index is inside it; index must not be negative.
template <class T>
void GrowTo(std::vector<T>& list, int index, T fill) {
    if (index >= static_cast<int>(list.size()))
        list.resize(static_cast<size_t>(index) + 1, fill);
}

inline int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// The sum of the first count entries (all of them by default).
inline int ClampedSum(const std::vector<int>& list, int count = INT_MAX) {
    int64_t sum = 0;
    const int end = std::min(count, static_cast<int>(list.size()));
    for (int i = 0; i < end; ++i)
        sum += list[static_cast<size_t>(i)];
    return ClampToInt(sum);
}

} // namespace FrittoProfileHelpers
} // namespace Tolo
