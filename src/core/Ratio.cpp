#include "core/Ratio.h"

#include <cstdint>
#include <limits>

namespace Tolo {

void Ratio::Set(int numerator, int denominator) {
    // In 64 bits, so that the lowest int divided by -1 neither traps in the remainder nor
    // overflows in the quotient.
    std::int64_t g = numerator;
    std::int64_t h = denominator;
    while (h != 0) {
        const std::int64_t rest = g % h;
        g = h;
        h = rest;
    }
    if (g == 0) {
        // Both are 0: there is no divisor to reduce by.
        mNumerator = numerator;
        mDenominator = denominator;
        return;
    }
    std::int64_t n = numerator / g;
    std::int64_t d = denominator / g;
    if (n > std::numeric_limits<int>::max() || d > std::numeric_limits<int>::max()) {
        n = -n;
        d = -d;
    }
    mNumerator = static_cast<int>(n);
    mDenominator = static_cast<int>(d);
}

} // namespace Tolo
