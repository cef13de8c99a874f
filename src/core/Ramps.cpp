#include "core/Ramps.h"

#include <cstdint>

namespace Tolo {

namespace {
// The squared ramp multiplies a tick count squared by a value range, which passes 64 bits
// only for absurd inputs; 128 bits keep every int argument exact.
__extension__ typedef __int128 WideInt;
} // namespace

int LinearCombine(int t, int a, int b, int n) {
    if (t < 0)
        return a;
    if (t >= n)
        return b;
    // Products of long ramps over wide ranges pass 32 bits; the quotient lies between a and b.
    const std::int64_t sum = std::int64_t{t} * (std::int64_t{b} - a) + std::int64_t{n} * a;
    return static_cast<int>(sum / n);
}

int LinearCombineTSQR(int t, int a, int b, int n) {
    if (t < 1)
        return a;
    if (t >= n)
        return b;
    const WideInt t2 = WideInt{t} * t;
    const WideInt n2 = WideInt{n} * n;
    return static_cast<int>((t2 * (WideInt{b} - a) + n2 * a) / n2);
}

float LinearCombineF(int t, float a, float b, int n) {
    if (t < 0)
        return a;
    if (t >= n)
        return b;
    return (static_cast<float>(t) * (b - a) + a * static_cast<float>(n)) / static_cast<float>(n);
}

int LinearRamp(int t, int a, int b, int c, int d1, int d2) {
    if (t < 0)
        return a;
    if (t < d1)
        return LinearCombine(t, a, b, d1);
    const int u = t - d1;
    if (u >= d2)
        return c;
    const std::int64_t sum = std::int64_t{u} * (std::int64_t{c} - b) + std::int64_t{d2} * b;
    return static_cast<int>(sum / d2);
}

float LinearRampF(int t, float a, float b, float c, int d1, int d2) {
    if (t < 0)
        return a;
    if (t < d1)
        return LinearCombineF(t, a, b, d1);
    const int u = t - d1;
    if (u >= d2)
        return c;
    return (static_cast<float>(u) * (c - b) + static_cast<float>(d2) * b) / static_cast<float>(d2);
}

int LinearRamp4(int t, int a, int b, int c, int d, int t1, int t2, int t3) {
    if (t < 0)
        return a;
    if (t < t1)
        return LinearCombine(t, a, b, t1);
    if (t < t2)
        return LinearCombine(t - t1, b, c, t2 - t1);
    if (t < t3)
        return LinearCombine(t - t2, c, d, t3 - t2);
    return d;
}

} // namespace Tolo
