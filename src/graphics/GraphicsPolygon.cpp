/*
 * Fills polygons on the destination image with hard edges or with anti-aliased coverage. A convex
 * polygon is first offered to the image's PolyFill3D; otherwise ScanConvert walks the scan lines,
 * keeping an active edge list through PFInsert and PFDelete and passing each left-right pair of
 * edges to a sink. The hard sink only records spans, while the coverage sink also adds per-pixel
 * coverage to a grid that the image blends along those spans. The vertices are reached through the
 * static mPFPoints, which each fill sets before ScanConvert and clears after it.
 */
#include "graphics/Graphics.h"
#include "graphics/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace Tolo {

// Static so the capture-less sort comparator in ScanConvert can read the vertices; it is non-null
// only while a fill runs.
const TPoint<int>* Graphics::mPFPoints = nullptr;

namespace {

// Once the list is full, spans found later are dropped, so the lowest scan lines of a huge polygon
// go unfilled.
constexpr int kMaxSpans = 8192;
constexpr int kStaticGridSize = 256;
// Small anti-aliased polygons share one grid (main thread only).
unsigned char aCoverageBuffer[kStaticGridSize * kStaticGridSize];

// Spans of the hard-edged fill.
struct SpanList {
    std::array<Span, kMaxSpans> mSpans;
    int mCount = 0;

    // False once the list is full: later spans are dropped.
    bool Add(int y, int left, int right) {
        if (mCount >= kMaxSpans)
            return false;
        // An inclusive left..right of 13..16 is stored as start 13, width 4.
        mSpans[mCount++] = Span{y, left, right - left + 1};
        return true;
    }
};

int Floor(double v) { return static_cast<int>(std::floor(v)); }

int Ceil(double v) { return static_cast<int>(std::ceil(v)); }

} // namespace

// Starts the edge running from vertex edge to the next vertex (wrapping to 0) on scan line y. mDX
// is the x step per line. mX is the destination x at the line's centre, computed from the top
// vertex so an edge can begin on any line: top (10,0), bottom (20,10), no translation and y 3 give
// mDX 1 and mX 13.5. mYCross is the destination y where the edge's line meets x 0, or 0 for
// vertical edges.
void Graphics::PFInsert(int edge, int y) {
    const int next = edge + 1 < mPFNumVertices ? edge + 1 : 0;
    const TPoint<int>& p = mPFPoints[edge];
    const TPoint<int>& q = mPFPoints[next];
    // With equal y the second end point counts as the top.
    const TPoint<int>& top = p.mY < q.mY ? p : q;
    const TPoint<int>& bottom = p.mY < q.mY ? q : p;
    PolyEdge record;
    record.mDX = static_cast<double>(bottom.mX - top.mX) / (bottom.mY - top.mY);
    record.mX = record.mDX * (y + 0.5 - top.mY - mTransY) + top.mX + mTransX;
    record.mIndex = edge;
    record.mYCross =
        record.mDX != 0 ? (top.mY + static_cast<double>(mTransY)) - (top.mX + static_cast<double>(mTransX)) / record.mDX
                        : 0;
    mPFActiveEdgeList.push_back(record);
}

// An edge that was never inserted, such as a horizontal one, is ignored.
void Graphics::PFDelete(int edge) {
    const auto found = std::find_if(mPFActiveEdgeList.begin(), mPFActiveEdgeList.end(),
                                    [edge](const PolyEdge& record) { return record.mIndex == edge; });
    if (found != mPFActiveEdgeList.end())
        mPFActiveEdgeList.erase(found);
}

// Walks the scan lines inside the clip and hands each pair of active edges to
// sink.Pair(y, first, second); the sink adds the span and advances nothing.
template <class SpanSink>
void Graphics::ScanConvert(SpanSink& sink) {
    const int n = mPFNumVertices;
    const auto vertexY = [this](int i) { return static_cast<double>(static_cast<float>(mPFPoints[i].mY) + mTransY); };
    // Sorted by y; equal y values may come in any order, which the walk does not notice.
    std::vector<int> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [](int a, int b) { return mPFPoints[a].mY < mPFPoints[b].mY; });
    mPFActiveEdgeList.clear();
    mPFActiveEdgeList.reserve(n);

    // Line y samples its centre y + 0.5, so the walk starts at the first centre at or below the
    // top vertex; a top at 2.3 gives ceil(1.8) = 2. Both ends are cut to the clip rows.
    const int y0 = std::max(mClipRect.mY, Ceil(vertexY(sorted.front()) - 0.5));
    const int y1 = std::min(mClipRect.mY + mClipRect.mHeight - 1, Floor(vertexY(sorted.back()) - 0.5));
    // k persists across lines; when the clip starts below the top, the first line takes every
    // vertex above it at once.
    int k = 0;
    for (int y = y0; y <= y1; ++y) {
        // Vertices reached by this scan line's centre end the edges arriving at them and start
        // the ones leaving them; horizontal edges are never active.
        for (; k < n && vertexY(sorted[k]) <= y + 0.5; ++k) {
            const int i = sorted[k];
            const int prev = i > 0 ? i - 1 : n - 1;
            // Edge prev ends at vertex i: it is dropped if prev lies above the last centre and
            // started if prev lies below this one; edge i, which runs toward next, gets the same
            // test.
            if (vertexY(prev) <= y - 0.5)
                PFDelete(prev);
            else if (vertexY(prev) > y + 0.5)
                PFInsert(prev, y);
            const int next = i < n - 1 ? i + 1 : 0;
            if (vertexY(next) <= y - 0.5)
                PFDelete(i);
            else if (vertexY(next) > y + 0.5)
                PFInsert(i, y);
        }
        // Once sorted by x, entries 0 and 1 bound one inside span and entries 2 and 3 the next,
        // following the even-odd rule.
        std::sort(mPFActiveEdgeList.begin(), mPFActiveEdgeList.end(),
                  [](const PolyEdge& a, const PolyEdge& b) { return a.mX < b.mX; });
        for (size_t j = 0; j + 1 < mPFActiveEdgeList.size(); j += 2) {
            PolyEdge& first = mPFActiveEdgeList[j];
            PolyEdge& second = mPFActiveEdgeList[j + 1];
            sink.Pair(y, first, second);
            first.mX += first.mDX;
            second.mX += second.mDX;
        }
    }
    mPFActiveEdgeList.clear();
}

void Graphics::PolyFill(const TPoint<int>* vertices, int numVertices, bool convex) {
    // A true return from PolyFill3D means the polygon is drawn; otherwise the software fill
    // follows.
    if (convex && mDestImage->PolyFill3D(vertices, numVertices, &mClipRect, mColor, mDrawMode,
                                         static_cast<int>(mTransX), static_cast<int>(mTransY), true))
        return;
    if (vertices == nullptr || numVertices <= 0)
        return;

    struct HardSink {
        SpanList spans;
        int clipLeft;
        int clipRight;
        void Pair(int y, const PolyEdge& first, const PolyEdge& second) {
            // Takes the pixels whose centres lie between the edges: edges at x 13.5 and 17.2 give
            // pixels 13 through 16.
            const int left = std::max(Ceil(first.mX - 0.5), clipLeft);
            const int right = std::min(Floor(second.mX - 0.5), clipRight);
            if (left <= right)
                spans.Add(y, left, right);
        }
    };
    // 8192 spans are 96 KB: kept off the stack.
    auto sink = std::make_unique<HardSink>();
    sink->clipLeft = mClipRect.mX;
    sink->clipRight = mClipRect.mX + mClipRect.mWidth - 1;
    mPFPoints = vertices;
    mPFNumVertices = numVertices;
    ScanConvert(*sink);
    mPFPoints = nullptr;
    mDestImage->FillScanLines(sink->spans.mSpans.data(), sink->spans.mCount, mColor, mDrawMode);
}

void Graphics::PolyFillAA(const TPoint<int>* vertices, int numVertices, bool convex) {
    if (convex && mDestImage->PolyFill3D(vertices, numVertices, &mClipRect, mColor, mDrawMode,
                                         static_cast<int>(mTransX), static_cast<int>(mTransY), true))
        return;
    if (vertices == nullptr || numVertices <= 0)
        return;

    // The grid covers the polygon's box cut to the clip: every span lies inside the clip, so the
    // result is the same, and a far-off vertex cannot ask for a huge grid.
    float minX = vertices[0].mX, maxX = vertices[0].mX, minY = vertices[0].mY, maxY = vertices[0].mY;
    for (int i = 1; i < numVertices; ++i) {
        minX = std::min<float>(minX, vertices[i].mX);
        maxX = std::max<float>(maxX, vertices[i].mX);
        minY = std::min<float>(minY, vertices[i].mY);
        maxY = std::max<float>(maxY, vertices[i].mY);
    }
    // The casts truncate toward zero, so the box may sit a pixel off the polygon;
    // CoverageSink::Add skips cells outside the grid.
    const int left = std::max(static_cast<int>(minX + mTransX), mClipRect.mX);
    const int top = std::max(static_cast<int>(minY + mTransY), mClipRect.mY);
    const int right = std::min(static_cast<int>(maxX + mTransX), mClipRect.mX + mClipRect.mWidth - 1);
    const int bottom = std::min(static_cast<int>(maxY + mTransY), mClipRect.mY + mClipRect.mHeight - 1);
    const int boxWidth = std::max(0, right - left + 1);
    const int boxHeight = std::max(0, bottom - top + 1);

    std::vector<unsigned char> ownGrid;
    unsigned char* grid = aCoverageBuffer;
    int gridWidth = kStaticGridSize;
    int gridHeight = kStaticGridSize;
    // With the static buffer the row stride stays 256 whatever the box width, and the whole buffer
    // is cleared.
    if (boxWidth <= kStaticGridSize && boxHeight <= kStaticGridSize) {
        std::memset(aCoverageBuffer, 0, sizeof(aCoverageBuffer));
    } else {
        ownGrid.assign(static_cast<size_t>(boxWidth) * boxHeight, 0);
        grid = ownGrid.data();
        gridWidth = boxWidth;
        gridHeight = boxHeight;
    }

    struct CoverageSink {
        SpanList spans;
        int clipLeft;
        int clipRight;
        unsigned char* grid;
        int gridLeft;
        int gridTop;
        int gridWidth;
        int gridHeight;

        // Cells saturate at 255 where spans overlap.
        void Add(int x, int y, int cover) {
            const int col = x - gridLeft;
            const int row = y - gridTop;
            if (col < 0 || row < 0 || col >= gridWidth || row >= gridHeight)
                return;
            unsigned char& cell = grid[static_cast<long>(row) * gridWidth + col];
            cell = static_cast<unsigned char>(std::min(255, cell + cover));
        }

        // The partial coverage of pixel x from an edge shallower than one pixel per line.
        static int Ramp(int x, const PolyEdge& edge, int y) {
            return static_cast<int>(std::min(255.0, std::fabs(x / edge.mDX + edge.mYCross - y - 0.5) * 255));
        }

        void Pair(int y, const PolyEdge& first, const PolyEdge& second) {
            int left = Ceil(first.mX - 0.5);
            int right = Floor(second.mX - 0.5);
            // End pixels take their cover from the edge's distance to the pixel centre: first.mX
            // 13.3 gives left 13 and coverL 51.
            int coverL = static_cast<int>(std::fabs(first.mX - 0.5 - left) * 255);
            int coverR = static_cast<int>(std::fabs(second.mX - 0.5 - right) * 255);
            if (left < clipLeft) {
                left = clipLeft;
                coverL = 255;
            }
            if (right > clipRight) {
                right = clipRight;
                coverR = 255;
            }
            // Coverage is added only for spans the list kept.
            if (left > right || !spans.Add(y, left, right))
                return;

            if (left == right) {
                // For a one-pixel span the two covers multiply and scale back by 256, so 128 and
                // 128 give 64.
                Add(left, y, (coverL * coverR) >> 8);
                return;
            }
            // An edge moving more than a pixel per line ramps across at most ceil(|mDX|) columns
            // (three for 2.5), and the rest of the span starts after them.
            if (std::fabs(first.mDX) > 1) {
                int x = left;
                double budget = std::fabs(first.mDX);
                do {
                    Add(x, y, Ramp(x, first, y));
                    ++x;
                    budget -= 1;
                } while (x <= right && budget > 0);
                left = x;
            } else {
                Add(left, y, coverL);
                ++left;
            }
            // The right edge ramps leftwards the same way and stops once it meets the columns the
            // left end took.
            if (std::fabs(second.mDX) > 1) {
                int x = right;
                double budget = std::fabs(second.mDX);
                do {
                    Add(x, y, Ramp(x, second, y));
                    --x;
                    budget -= 1;
                    if (left > x)
                        return;
                } while (budget > 0);
                right = x;
            } else {
                Add(right, y, coverR);
                --right;
                if (left > right)
                    return;
            }
            for (int x = left; x <= right; ++x)
                Add(x, y, 255);
        }
    };
    auto sink = std::make_unique<CoverageSink>();
    sink->clipLeft = mClipRect.mX;
    sink->clipRight = mClipRect.mX + mClipRect.mWidth - 1;
    sink->grid = grid;
    sink->gridLeft = left;
    sink->gridTop = top;
    sink->gridWidth = gridWidth;
    sink->gridHeight = gridHeight;
    mPFPoints = vertices;
    mPFNumVertices = numVertices;
    ScanConvert(*sink);
    mPFPoints = nullptr;
    // The grid is addressed from left and top, with gridWidth as its stride.
    mDestImage->FillScanLinesWithCoverage(sink->spans.mSpans.data(), sink->spans.mCount, mColor, mDrawMode, grid, left,
                                          top, gridWidth, gridHeight);
}

} // namespace Tolo
