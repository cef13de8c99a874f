// Rectangles (x, y, width, height) and points, in integer or floating-point coordinates.
#pragma once

#include <algorithm>

namespace Tolo {

template <class T>
class TPoint {
public:
    TPoint() = default;
    TPoint(T x, T y) : mX(x), mY(y) {}

    bool operator==(const TPoint& p) const { return mX == p.mX && mY == p.mY; }
    bool operator!=(const TPoint& p) const { return !(*this == p); }
    TPoint operator+(const TPoint& p) const { return TPoint(mX + p.mX, mY + p.mY); }
    TPoint operator-(const TPoint& p) const { return TPoint(mX - p.mX, mY - p.mY); }
    TPoint& operator+=(const TPoint& p) {
        mX += p.mX;
        mY += p.mY;
        return *this;
    }
    TPoint& operator-=(const TPoint& p) {
        mX -= p.mX;
        mY -= p.mY;
        return *this;
    }

    T mX = 0;
    T mY = 0;
};

template <class T>
class TRect {
public:
    TRect() = default;
    TRect(T x, T y, T width, T height) : mX(x), mY(y), mWidth(width), mHeight(height) {}

    bool operator==(const TRect& r) const {
        return mX == r.mX && mY == r.mY && mWidth == r.mWidth && mHeight == r.mHeight;
    }
    bool operator!=(const TRect& r) const { return !(*this == r); }

    // Inside means left/top edge included, right/bottom edge excluded.
    bool Contains(T x, T y) const { return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight; }
    bool Contains(const TPoint<T>& p) const { return Contains(p.mX, p.mY); }

    bool Intersects(const TRect& r) const {
        return r.mX < mX + mWidth && mX < r.mX + r.mWidth && r.mY < mY + mHeight && mY < r.mY + r.mHeight;
    }

    // The overlap. Rectangles that only touch give a width or height of 0 at the touching
    // edge (callers rely on that position); a real gap gives all four fields 0.
    TRect Intersection(const TRect& r) const {
        const T x = std::max(mX, r.mX);
        const T y = std::max(mY, r.mY);
        const T w = std::min(mX + mWidth, r.mX + r.mWidth) - x;
        const T h = std::min(mY + mHeight, r.mY + r.mHeight) - y;
        if (w < 0 || h < 0)
            return TRect(0, 0, 0, 0);
        return TRect(x, y, w, h);
    }

    // The smallest rectangle covering both; an empty rectangle still counts by its position.
    TRect Union(const TRect& r) const {
        const T x = std::min(mX, r.mX);
        const T y = std::min(mY, r.mY);
        const T right = std::max(mX + mWidth, r.mX + r.mWidth);
        const T bottom = std::max(mY + mHeight, r.mY + r.mHeight);
        return TRect(x, y, right - x, bottom - y);
    }

    T mX = 0;
    T mY = 0;
    T mWidth = 0;
    T mHeight = 0;
};

} // namespace Tolo
