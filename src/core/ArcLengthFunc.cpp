/*
 * Measures curve length by integrating the speed of a cubic segment with adaptive Simpson's rule:
 * each interval's single estimate is compared with the sum over its two halves, and it is split
 * again until they agree or the depth limit is reached.
 */
#include "core/ArcLengthFunc.h"

#include <cmath>

namespace Tolo {

namespace {

constexpr double kQuadratureTolerance = 0.001;

double Quadrature(double a, double b, const ArcLengthFunc& f, int depth) {
    const double m = (a + b) / 2;
    const double fa = f(a), fm = f(m), fb = f(b);
    const double s1 = (b - a) / 6 * (fa + 4 * fm + fb);
    const double s2 = (b - a) / 12 * (fa + 4 * f((a + m) / 2) + 2 * fm + 4 * f((m + b) / 2) + fb);
    const double e = s2 - s1;
    // A non-finite estimate never meets the tolerance; halving it further only recurses.
    if (!std::isfinite(e))
        return s2;
    if (std::fabs(e) <= kQuadratureTolerance || depth >= kMaxQuadratureDepth)
        return s2 + e / 15;
    return Quadrature(a, m, f, depth + 1) + Quadrature(m, b, f, depth + 1);
}

} // namespace

double ArcLengthFunc::operator()(double t) const {
    const double dx = 3.0 * mX.a * t * t + 2.0 * mX.b * t + mX.c;
    const double dy = 3.0 * mY.a * t * t + 2.0 * mY.b * t + mY.c;
    return std::sqrt(dx * dx + dy * dy);
}

double AdaptiveQuadriture(double a, double b, const ArcLengthFunc& f) { return Quadrature(a, b, f, 0); }

} // namespace Tolo
