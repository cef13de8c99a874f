// The speed along one curve of a 2D spline, and the adaptive integration that turns it
// into arc lengths.
#pragma once

#include "core/Spline1.h"

namespace Tolo {

class ArcLengthFunc {
public:
    ArcLengthFunc(const Spline1::Coef& x, const Spline1::Coef& y) : mX(x), mY(y) {}

    // |d(x, y)/dt| at t, in double from the float coefficients.
    double operator()(double t) const;

private:
    Spline1::Coef mX;
    Spline1::Coef mY;
};

// Halvings of the interval before the integration settles for its current estimate. The
// absolute tolerance can never be met with huge values, and each level doubles the work.
constexpr int kMaxQuadratureDepth = 20;

// The integral of f from a to b by adaptive Simpson with an absolute tolerance of 0.001.
double AdaptiveQuadriture(double a, double b, const ArcLengthFunc& f);

} // namespace Tolo
