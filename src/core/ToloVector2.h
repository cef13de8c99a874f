// 2D and 3D float vectors: points and directions for drawing, splines and paths.
#pragma once

#include <algorithm>
#include <cmath>

namespace Tolo {

class ToloVector2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    ToloVector2() = default;
    ToloVector2(float theX, float theY) : x(theX), y(theY) {}

    float Dot(const ToloVector2& v) const { return x * v.x + y * v.y; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float MagnitudeSquared() const { return x * x + y * y; }

    // A zero vector stays zero rather than turning into NaNs.
    ToloVector2 Normalize() const {
        const float len = Magnitude();
        return len != 0.0f ? ToloVector2(x / len, y / len) : ToloVector2();
    }

    // The vector turned a quarter turn: (-y, x).
    ToloVector2 Perp() const { return ToloVector2(-y, x); }

    // this + (other - this) * t, with t free to leave [0, 1].
    ToloVector2 LinearCombine(const ToloVector2& other, float t) const {
        return ToloVector2(x + (other.x - x) * t, y + (other.y - y) * t);
    }

    // As LinearCombine, but never leaves the segment between the two.
    ToloVector2 ConvexCombine(const ToloVector2& other, float t) const {
        return LinearCombine(other, std::clamp(t, 0.0f, 1.0f));
    }

    ToloVector2 operator+(const ToloVector2& v) const { return ToloVector2(x + v.x, y + v.y); }
    ToloVector2 operator-(const ToloVector2& v) const { return ToloVector2(x - v.x, y - v.y); }
    ToloVector2 operator-() const { return ToloVector2(-x, -y); }
    ToloVector2 operator*(float t) const { return ToloVector2(x * t, y * t); }
    ToloVector2 operator/(float t) const { return ToloVector2(x / t, y / t); }
    ToloVector2& operator+=(const ToloVector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    ToloVector2& operator-=(const ToloVector2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    ToloVector2& operator*=(float t) {
        x *= t;
        y *= t;
        return *this;
    }
    ToloVector2& operator/=(float t) {
        x /= t;
        y /= t;
        return *this;
    }
    bool operator==(const ToloVector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const ToloVector2& v) const { return !(*this == v); }
};

inline ToloVector2 operator*(float t, const ToloVector2& v) { return v * t; }

// Squared distance between (x1, y1) and (x2, y2); no square root for comparisons.
inline float DistSquared(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return dx * dx + dy * dy;
}

class ToloVector3 {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    ToloVector3() = default;
    ToloVector3(float theX, float theY, float theZ) : x(theX), y(theY), z(theZ) {}

    float Dot(const ToloVector3& v) const { return x * v.x + y * v.y + z * v.z; }
    ToloVector3 Cross(const ToloVector3& v) const {
        return ToloVector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

    ToloVector3 operator+(const ToloVector3& v) const { return ToloVector3(x + v.x, y + v.y, z + v.z); }
    ToloVector3 operator-(const ToloVector3& v) const { return ToloVector3(x - v.x, y - v.y, z - v.z); }
    ToloVector3 operator*(float t) const { return ToloVector3(x * t, y * t, z * t); }
    ToloVector3 operator/(float t) const { return ToloVector3(x / t, y / t, z / t); }
    bool operator==(const ToloVector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const ToloVector3& v) const { return !(*this == v); }
};

} // namespace Tolo
