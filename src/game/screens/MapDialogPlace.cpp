/*
 * Describes the dialog's footprint as one span per row and searches for where to stand it.
 * FromImage builds the spans from the picture's alpha, or from an ellipse when there is no usable
 * picture; Covers and RowsAt read them. ChooseDialogPlace tries the preferred place first and then
 * every lattice point in the area, handing each to Try. Try fills the Score tiers in order and
 * gives up once the tiers filled so far already lose to the best candidate. The rarer, more costly
 * pip tests therefore run only for places still in the race.
 */
#include "game/screens/MapDialogPlace.h"

#include "graphics/MemoryImage.h"

#include <algorithm>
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
                // The alpha is the top byte of each 32-bit pixel, and it must be strictly above
                // alphaAbove for the pixel to count.
                if (static_cast<int>(bits[y * shape.mWidth + x] >> 24) > alphaAbove) {
                    // A span starts empty (first 1, last 0), so the first counted pixel sets
                    // mFirst and later ones only move mLast. Any gap inside a row therefore counts
                    // as covered.
                    if (span.mFirst > span.mLast)
                        span.mFirst = x;
                    span.mLast = x;
                }
            }
        }
        return shape;
    }
    // This is the fallback for a null image, null bits or a zero-size picture; a negative size is
    // clamped to an empty shape.
    shape.mWidth = std::max(0, width);
    shape.mHeight = std::max(0, height);
    shape.mRows.resize(static_cast<size_t>(shape.mHeight));
    const double a = shape.mWidth / 2.0;
    const double b = shape.mHeight / 2.0;
    for (int y = 0; y < shape.mHeight; ++y) {
        const double dy = (y + 0.5 - b) / b;
        // For example, with width 10 the middle row has a = 5 and half near 5, so the span runs
        // from ceil(-0.5) = 0 to floor(9.5) = 9. A row with half = 0.2 gives 5 and 4, which leaves
        // it empty.
        const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        Span& span = shape.mRows[static_cast<size_t>(y)];
        // The columns whose pixel centres lie inside.
        span.mFirst = static_cast<int>(std::ceil(a - half - 0.5));
        span.mLast = static_cast<int>(std::floor(a + half - 0.5));
    }
    return shape;
}

// Only the shape's rows that overlap the rectangle vertically are walked, clipped to 0..mHeight. A
// row hides the rectangle when its absolute columns overlap [rect.mX, rect.mX + rect.mWidth).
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

// Empty rows are skipped, and the rectangles come out top to bottom.
std::vector<TRect<int>> DialogShape::RowsAt(int x, int y) const {
    std::vector<TRect<int>> rows;
    for (int row = 0; row < mHeight; ++row) {
        const Span& span = mRows[static_cast<size_t>(row)];
        if (span.mFirst <= span.mLast)
            rows.emplace_back(x + span.mFirst, y + row, span.mLast - span.mFirst + 1, 1);
    }
    return rows;
}

namespace {

// The rectangle round all of these.
TRect<int> Bounds(const std::vector<TRect<int>>& rects) {
    // Rectangles with no area are ignored; when none has area, the default-constructed rectangle
    // is returned.
    TRect<int> bounds;
    bool any = false;
    for (const TRect<int>& rect : rects) {
        if (rect.mWidth > 0 && rect.mHeight > 0) {
            bounds = any ? bounds.Union(rect) : rect;
            any = true;
        }
    }
    return bounds;
}

// Whether the shape at (x, y) hides any of the rectangles; those wholly clear of the bounds
// round them (most places) are passed over at once.
bool CoversAny(const DialogShape& shape, int x, int y, const std::vector<TRect<int>>& rects, const TRect<int>& bounds) {
    // When the bounds have no area, Covers rejects them at once, so such a building never counts
    // as hidden.
    if (!shape.Covers(x, y, bounds))
        return false;
    for (const TRect<int>& rect : rects) {
        if (shape.Covers(x, y, rect))
            return true;
    }
    return false;
}

// How much a place hides, compared tier by tier.
struct Score {
    // Every tier starts at its worst value, so a Score that was never filled loses to any filled
    // one. The negated -1 in mNearestHidden (which becomes 1) sorts after any real index.
    int mMust = INT_MAX;
    long long mBuildings = LLONG_MAX;     // what is seen of them
    long long mBuildingRects = LLONG_MAX; // their clickable rectangles
    int mNearestHidden = -1; // the index in mPips of the nearest hidden pip; the count when none
    int mHiddenPips = INT_MAX;
    long long mDistance = LLONG_MAX;
};

struct Candidate {
    Score mScore;
    TPoint<int> mPlace;
    bool mFound = false;
};

// -1 when a is better, 1 when worse, 0 when the tiers so far tie.
int CompareTiers(const Score& a, const Score& b, int tiers) {
    // mNearestHidden is negated so that a larger index wins. Hiding pip 5 first beats hiding pip 2
    // first (-5 < -2), and hiding none (the pip count) beats both.
    const long long keys[][2] = {{a.mMust, b.mMust},
                                 {a.mBuildings, b.mBuildings},
                                 {a.mBuildingRects, b.mBuildingRects},
                                 {-static_cast<long long>(a.mNearestHidden), -static_cast<long long>(b.mNearestHidden)},
                                 {a.mHiddenPips, b.mHiddenPips},
                                 {a.mDistance, b.mDistance}};
    for (int k = 0; k < tiers; ++k) {
        if (keys[k][0] != keys[k][1])
            return keys[k][0] < keys[k][1] ? -1 : 1;
    }
    return 0;
}

void Try(const DialogShape& shape, const DialogPlaceRequest& request, const std::vector<TRect<int>>& buildingBounds,
         int x, int y, Candidate* best) {
    Score score;
    const Score& bar = best->mScore;
    score.mMust = 0;
    for (const TRect<int>& rect : request.mMustClear)
        score.mMust += shape.Covers(x, y, rect) ? 1 : 0;
    // Later tiers still hold their worst values here, so only the tiers filled so far are
    // compared.
    if (CompareTiers(score, bar, 1) > 0)
        return;
    // The first building weighs more than all the others together.
    score.mBuildings = 0;
    score.mBuildingRects = 0;
    for (size_t i = 0; i < request.mBuildings.size(); ++i) {
        const DialogPlaceBuilding& building = request.mBuildings[i];
        // For example, with 4 buildings the first weighs 4 and the other three together weigh 3.
        const long long weight = i == 0 ? static_cast<long long>(request.mBuildings.size()) : 1;
        const bool rect = shape.Covers(x, y, building.mRect);
        score.mBuildingRects += rect ? weight : 0;
        // A building with no seen rows counts by its clickable rectangle; otherwise only its seen
        // rows count, pre-filtered by their bounds.
        if (building.mSeen.empty() ? rect : CoversAny(shape, x, y, building.mSeen, buildingBounds[i]))
            score.mBuildings += weight;
    }
    if (CompareTiers(score, bar, 3) > 0)
        return;
    const int pips = static_cast<int>(request.mPips.size());
    // Starting at the pip count means no pip is hidden, which is the best value of that tier.
    score.mNearestHidden = pips;
    score.mHiddenPips = 0;
    for (int i = 0; i < pips; ++i) {
        if (!shape.Covers(x, y, request.mPips[static_cast<size_t>(i)]))
            continue;
        // The first hidden pip met has the lowest index, i.e. the one nearest the selection, and
        // that fixes tier 4 before the rest are counted.
        if (score.mHiddenPips == 0) {
            score.mNearestHidden = i;
            if (CompareTiers(score, bar, 4) > 0)
                return;
        }
        ++score.mHiddenPips;
    }
    const long long dx = x - request.mPreferred.mX;
    const long long dy = y - request.mPreferred.mY;
    score.mDistance = dx * dx + dy * dy;
    // Only a strictly better score replaces the best, so ties keep the earlier candidate: the
    // preferred place first, then lattice points row by row.
    if (!best->mFound || CompareTiers(score, bar, 6) < 0) {
        best->mScore = score;
        best->mPlace = TPoint<int>(x, y);
        best->mFound = true;
    }
}

} // namespace

TPoint<int> ChooseDialogPlace(const DialogShape& shape, const DialogPlaceRequest& request) {
    Candidate best;
    const TRect<int>& area = request.mArea;
    // A step of zero or less becomes 1, so the scan loops always advance.
    const int step = std::max(1, request.mStep);
    const TPoint<int>& preferred = request.mPreferred;
    std::vector<TRect<int>> buildingBounds;
    for (const DialogPlaceBuilding& building : request.mBuildings)
        buildingBounds.push_back(Bounds(building.mSeen));
    // The preferred place is tried only when the whole shape fits in the area there.
    const bool preferredInside = preferred.mX >= area.mX && preferred.mY >= area.mY &&
                                 preferred.mX + shape.Width() <= area.mX + area.mWidth &&
                                 preferred.mY + shape.Height() <= area.mY + area.mHeight;
    if (preferredInside)
        Try(shape, request, buildingBounds, preferred.mX, preferred.mY, &best);
    // Nothing beats the preferred place hiding nothing.
    const int pips = static_cast<int>(request.mPips.size());
    const auto perfect = [&best, pips] {
        const Score& s = best.mScore;
        return best.mFound && s.mMust == 0 && s.mBuildingRects == 0 && s.mNearestHidden == pips && s.mDistance == 0;
    };
    // The stop test runs once per row, so a row already started is finished. If the preferred
    // place was perfect, no lattice point is tried at all.
    for (int y = area.mY; y + shape.Height() <= area.mY + area.mHeight && !perfect(); y += step) {
        for (int x = area.mX; x + shape.Width() <= area.mX + area.mWidth; x += step)
            Try(shape, request, buildingBounds, x, y, &best);
    }
    // When the shape is wider or taller than the area, neither the preferred place nor any lattice
    // point is tried.
    return best.mFound ? best.mPlace : TPoint<int>(area.mX, area.mY);
}

} // namespace Tolo
