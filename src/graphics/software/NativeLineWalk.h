// The software renderer's Bresenham walk for lines that are neither horizontal nor vertical,
// shared by the native drawers and by screens that keep their picture as pixel words.
// Internal to the software drawing files.
#pragma once

#include <algorithm>
#include <cmath>

namespace Tolo {
namespace NativeLineWalk {

inline int TruncToInt(double value) { return static_cast<int>(value); }

// The Bresenham walk along a line whose major axis is the first coordinate; plot(u, v)
// writes a pixel. The walk stops as soon as the minor coordinate leaves the line's box.
template <class Plot>
inline void WalkMajorFirst(double u1, double v1, double u2, double v2, Plot plot) {
    const int minU = TruncToInt(std::min(u1, u2)), maxU = TruncToInt(std::max(u1, u2));
    const int minV = TruncToInt(std::min(v1, v2)), maxV = TruncToInt(std::max(v1, v2));
    double du = u2 - u1;
    double dv = v2 - v1;
    double su = u1, sv = v1, eu = u2;
    if (du < 0) {
        std::swap(su, eu);
        sv = v2;
        du = -du;
        dv = -dv;
    }
    const int step = dv >= 0 ? 1 : -1;
    dv = std::fabs(dv);
    int u = TruncToInt(su), v = TruncToInt(sv);
    plot(u, v);
    const int inc0 = TruncToInt(2 * dv);
    const int inc1 = TruncToInt(2 * (dv - du));
    int e = TruncToInt(inc0 * (sv - v) + TruncToInt(2 * dv - du));
    for (u = u + 1; u <= eu; ++u) {
        if (e > 0) {
            v += step;
            if (u < minU || u > maxU || v < minV || v > maxV)
                return;
            e += inc1;
        } else {
            e += inc0;
        }
        plot(u, v);
    }
}

// The Bresenham walk shared by the normal and additive lines; plot(x, y) writes a pixel. A
// steep line is the same walk with the axes exchanged.
template <class Plot>
inline void WalkLine(double x1, double y1, double x2, double y2, bool compareDoubles, Plot plot) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const bool xMajor =
        compareDoubles ? std::fabs(dy) < std::fabs(dx) : std::abs(TruncToInt(dy)) < std::abs(TruncToInt(dx));
    if (xMajor)
        WalkMajorFirst(x1, y1, x2, y2, plot);
    else
        WalkMajorFirst(y1, x1, y2, x2, [&](int y, int x) { plot(x, y); });
}

} // namespace NativeLineWalk
} // namespace Tolo
