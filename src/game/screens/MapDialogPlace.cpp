#include "game/screens/MapDialogPlace.h"

#include "graphics/MemoryImage.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace Tolo {

DialogShape DialogShape::FromImage(MemoryImage* image, int alphaAbove, int width, int height) {
    DialogShape shape;
    const std::uint32_t* bits = image != nullptr ? image->GetBits() : nullptr;
    if (bits != nullptr && image->mWidth > 0 && image->mHeight > 0) {
        shape.mWidth = image->mWidth;
        shape.mHeight = image->mHeight;
        shape.mRows.resize(static_cast<size_t>(shape.mHeight));
        for (int y = 0; y < shape.mHeight; ++y) {
            Span& span = shape.mRows[static_cast<size_t>(y)];
            for (int x = 0; x < shape.mWidth; ++x) {
                if (static_cast<int>(bits[y * shape.mWidth + x] >> 24) > alphaAbove) {
                    if (span.mFirst > span.mLast)
                        span.mFirst = x;
                    span.mLast = x;
                }
            }
        }
        return shape;
    }
    shape.mWidth = std::max(0, width);
    shape.mHeight = std::max(0, height);
    shape.mRows.resize(static_cast<size_t>(shape.mHeight));
    const double a = shape.mWidth / 2.0;
    const double b = shape.mHeight / 2.0;
    for (int y = 0; y < shape.mHeight; ++y) {
        const double dy = (y + 0.5 - b) / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        Span& span = shape.mRows[static_cast<size_t>(y)];
        // The columns whose pixel centres lie inside.
        span.mFirst = static_cast<int>(std::ceil(a - half - 0.5));
        span.mLast = static_cast<int>(std::floor(a + half - 0.5));
    }
    return shape;
}

bool DialogShape::Covers(int x, int y, const TRect<int>& rect) const {
    if (rect.mWidth <= 0 || rect.mHeight <= 0)
        return false;
    if (!TRect<int>(x, y, mWidth, mHeight).Intersects(rect))
        return false;
    const int top = std::max(0, rect.mY - y);
    const int bottom = std::min(mHeight, rect.mY + rect.mHeight - y);
    for (int row = top; row < bottom; ++row) {
        const Span& span = mRows[static_cast<size_t>(row)];
        if (span.mFirst <= span.mLast && x + span.mFirst < rect.mX + rect.mWidth && x + span.mLast >= rect.mX)
            return true;
    }
    return false;
}

namespace {

struct Candidate {
    long long mCost = LLONG_MAX;
    long long mDistance = LLONG_MAX;
    TPoint<int> mPlace;
    bool mFound = false;
};

bool HidesAny(const DialogShape& shape, int x, int y, const std::vector<TRect<int>>& rects) {
    for (const TRect<int>& rect : rects) {
        if (shape.Covers(x, y, rect))
            return true;
    }
    return false;
}

// What the dialog at (x, y) hides, each rect weighing `weight`, added to `cost` no further
// than past `limit`.
long long AddHidden(const DialogShape& shape, int x, int y, const std::vector<TRect<int>>& rects, long long weight,
                    long long cost, long long limit) {
    for (const TRect<int>& rect : rects) {
        if (cost > limit)
            break;
        if (shape.Covers(x, y, rect))
            cost += weight;
    }
    return cost;
}

void Try(const DialogShape& shape, const DialogPlaceRequest& request, int x, int y, Candidate* best) {
    if (HidesAny(shape, x, y, request.mMustClear))
        return;
    const long long firstWeight = static_cast<long long>(request.mKeepClear.size()) + 1;
    long long cost = AddHidden(shape, x, y, request.mKeepClearFirst, firstWeight, 0, best->mCost);
    cost = AddHidden(shape, x, y, request.mKeepClear, 1, cost, best->mCost);
    const long long dx = x - request.mPreferred.mX;
    const long long dy = y - request.mPreferred.mY;
    const long long distance = dx * dx + dy * dy;
    if (cost < best->mCost || (cost == best->mCost && distance < best->mDistance)) {
        best->mCost = cost;
        best->mDistance = distance;
        best->mPlace = TPoint<int>(x, y);
        best->mFound = true;
    }
}

} // namespace

TPoint<int> ChooseDialogPlace(const DialogShape& shape, const DialogPlaceRequest& request) {
    Candidate best;
    const TRect<int>& area = request.mArea;
    const int step = std::max(1, request.mStep);
    const TPoint<int>& preferred = request.mPreferred;
    const bool preferredInside = preferred.mX >= area.mX && preferred.mY >= area.mY &&
                                 preferred.mX + shape.Width() <= area.mX + area.mWidth &&
                                 preferred.mY + shape.Height() <= area.mY + area.mHeight;
    if (preferredInside)
        Try(shape, request, preferred.mX, preferred.mY, &best);
    // Nothing beats the preferred place hiding nothing.
    const auto perfect = [&best] { return best.mFound && best.mCost == 0 && best.mDistance == 0; };
    for (int y = area.mY; y + shape.Height() <= area.mY + area.mHeight && !perfect(); y += step) {
        for (int x = area.mX; x + shape.Width() <= area.mX + area.mWidth; x += step)
            Try(shape, request, x, y, &best);
    }
    return best.mFound ? best.mPlace : preferred;
}

} // namespace Tolo
