/*
 * Checks the polygon fills of a Graphics context against the spans and coverage grid that a
 * RecordingImage destination keeps. Hard-edged fills must produce one FillScanLines call whose
 * spans, each a row with a start and a width, follow pixel-centre rules under translation and
 * clipping. Anti-aliased fills must also produce a coverage grid, whose size and edge values are
 * checked. SpanRow and Block turn the recorded spans and the expected rows into comparable lists.
 */
#include "RecordingImage.h"
#include "graphics/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

namespace {

using Points = std::vector<TPoint<int>>;

// Only row, start and width are compared; equality and the stream operator below let EXPECT_EQ
// compare whole vectors and print them on failure.
struct SpanRow {
    int y, x, width;
    bool operator==(const SpanRow& o) const { return y == o.y && x == o.x && width == o.width; }
};

std::vector<SpanRow> Rows(const RecordingImage& image) {
    std::vector<SpanRow> rows;
    for (const Span& s : image.mSpans)
        rows.push_back({s.mY, s.mX, s.mWidth});
    return rows;
}

// Both ends are inclusive, so Block(10, 19, 10, 10) is the 10 rows of a 10 by 10 square.
std::vector<SpanRow> Block(int y0, int y1, int x, int width) {
    std::vector<SpanRow> rows;
    for (int y = y0; y <= y1; ++y)
        rows.push_back({y, x, width});
    return rows;
}

const Points kSquare = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};

std::ostream& operator<<(std::ostream& out, const SpanRow& s) {
    return out << "(" << s.y << "," << s.x << "," << s.width << ")";
}

} // namespace

// A pixel is filled when its centre lies inside, so edges at 10 and 20 cover columns and rows 10
// to 19. The one-row clips in the bow-tie cases pick out a single scan line so that both lobes can
// be seen as two spans in one call.
TEST(GraphicsPolygonTest, ScanLinesFollowTheHalfPixelRules) {
    struct Case {
        const char* name;
        Points points;
        float transX, transY;
        TRect<int> clip;
        std::vector<SpanRow> expected;
    };
    const Case cases[] = {
        {"square", kSquare, 0, 0, {0, 0, 100, 100}, Block(10, 19, 10, 10)},
        // Edges at 10.5 and 20.5: columns 10 to 20; scan line 20 loses both edges first.
        {"square at half a pixel", kSquare, 0.5f, 0.5f, {0, 0, 100, 100}, Block(10, 19, 10, 11)},
        {"square through a small clip", kSquare, 0, 0, {0, 0, 15, 15}, Block(10, 14, 10, 5)},
        {"clockwise or not", {{10, 20}, {20, 20}, {20, 10}, {10, 10}}, 0, 0, {0, 0, 100, 100}, Block(10, 19, 10, 10)},
        {"above the clip", {{0, -30}, {20, -30}, {10, -10}}, 0, 0, {0, 0, 100, 100}, {}},
        // A bow-tie: at scan line 2 the crossing edges sit at 2.5 and 7.5, so both lobes fill.
        {"bow-tie row 2", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 0, 0, {0, 2, 100, 1}, {{2, 0, 3}, {2, 7, 3}}},
        {"bow-tie row 5", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 0, 0, {0, 5, 100, 1}, {{5, 0, 5}, {5, 5, 5}}},
    };
    for (const Case& c : cases) {
        RecordingImage dest(100, 100);
        Graphics g(&dest);
        g.TranslateF(c.transX, c.transY);
        g.SetClipRect(c.clip.mX, c.clip.mY, c.clip.mWidth, c.clip.mHeight);
        g.SetColor(Color(1, 2, 3, 4));
        g.PolyFill(c.points.data(), static_cast<int>(c.points.size()));
        // Spans for the whole polygon go out in one call, its count matching the rows expected,
        // with the colour and mode after it.
        ASSERT_EQ(dest.mCalls.size(), 1u) << c.name;
        EXPECT_EQ(dest.mCalls[0], "FillScanLines " + std::to_string(c.expected.size()) + " (1,2,3,4) 0") << c.name;
        EXPECT_EQ(Rows(dest), c.expected) << c.name;
    }
}

// With the convex flag, both fills offer the polygon to the destination first, with the clip, the
// current colour (still the default black) and the additive mode. A destination that draws it
// records only those 2 offers. Otherwise each fill falls back to its own drawing, which records a
// further call, giving 4.
TEST(GraphicsPolygonTest, ConvexPolygonsGoToTheDestinationFirst) {
    for (bool drawsItself : {true, false}) {
        RecordingImage dest(100, 100);
        dest.mDrawsPolygons = drawsItself;
        Graphics g(&dest);
        g.TranslateF(3.7f, 2.2f);
        g.SetDrawMode(DRAW_MODE_ADDITIVE);
        g.PolyFill(kSquare.data(), 4, true);
        g.PolyFillAA(kSquare.data(), 4, true);
        ASSERT_GE(dest.mCalls.size(), 2u);
        EXPECT_EQ(dest.mCalls[0], "PolyFill3D 4 [0,0,100,100] (0,0,0,255) 1 3 2 1");
        EXPECT_EQ(dest.mCalls.size(), drawsItself ? 2u : 4u);
    }
}

// The 9000 rows are cut to the first 8192, so the last kept span is row 8191.
TEST(GraphicsPolygonTest, SpansBeyondTheLimitAreDropped) {
    RecordingImage dest(20, 10000);
    Graphics g(&dest);
    const Points tall = {{0, 0}, {10, 0}, {10, 9000}, {0, 9000}};
    g.PolyFill(tall.data(), 4);
    ASSERT_EQ(dest.mSpans.size(), 8192u);
    EXPECT_EQ(dest.mSpans.back().mY, 8191);
}

// The square's edges lie exactly on pixel boundaries, so the edge columns each get half coverage.
// The inner columns get full coverage, and column 20, just outside, stays at 0.
TEST(GraphicsPolygonTest, AntiAliasedCoverageAtTheEdges) {
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.PolyFillAA(kSquare.data(), 4);
    EXPECT_EQ(Rows(dest), Block(10, 19, 10, 10));
    // Steep edges on pixel boundaries: coverL = coverR = trunc(0.5 * 255) = 127, 255 between.
    ASSERT_EQ(dest.mCoverageWidth, 256);
    EXPECT_EQ(dest.mCoverageLeft, 10);
    EXPECT_EQ(dest.mCoverageTop, 10);
    for (int y = 10; y < 20; ++y) {
        EXPECT_EQ(dest.CoverageAt(10, y), 127);
        EXPECT_EQ(dest.CoverageAt(19, y), 127);
        for (int x = 11; x < 19; ++x)
            ASSERT_EQ(dest.CoverageAt(x, y), 255) << x << "," << y;
        EXPECT_EQ(dest.CoverageAt(20, y), 0);
    }

    // A sliver one pixel wide: left = right = 10 with coverL = trunc(0.25 * 255) = 63 and
    // coverR = trunc(0.75 * 255) = 191, so (63 * 191) >> 8 = 47.
    RecordingImage thin(100, 100);
    Graphics t(&thin);
    // Shifting by a quarter pixel puts the one-pixel sliver across column 10 only, so both edges
    // fall in the same pixel and their coverages multiply.
    t.TranslateF(0.25f, 0);
    const Points sliver = {{10, 0}, {11, 0}, {11, 4}, {10, 4}};
    t.PolyFillAA(sliver.data(), 4);
    EXPECT_EQ(Rows(thin), Block(0, 3, 10, 1));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(thin.CoverageAt(10, y), 47) << y;
}

// Boxes that fit in 256 by 256 use the shared grid; a larger box gets a grid one bigger than its
// size, so 300 by 50 gives 301 by 51. The box is cut to the 800 by 600 clip first, and a polygon
// wholly off screen yields no spans.
TEST(GraphicsPolygonTest, AntiAliasedGridSizeFollowsTheClippedBox) {
    struct Case {
        const char* name;
        Points points;
        int gridWidth, gridHeight;
        size_t spans;
    };
    const Case cases[] = {
        {"small: the shared 256 by 256 grid", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 256, 256, 100},
        {"wide: its own grid", {{0, 0}, {300, 0}, {300, 50}, {0, 50}}, 301, 51, 50},
        // A far vertex would ask for gigabytes; cut to the clip the grid stays screen-sized.
        {"far vertex", {{0, 0}, {1000000, 10}, {0, 20}}, 800, 21, 20},
        {"off screen", {{-5000, -5000}, {-4000, -5000}, {-4000, -4000}}, 256, 256, 0},
    };
    for (const Case& c : cases) {
        RecordingImage dest(800, 600);
        Graphics g(&dest);
        g.PolyFillAA(c.points.data(), static_cast<int>(c.points.size()));
        EXPECT_EQ(dest.mCoverageWidth, c.gridWidth) << c.name;
        EXPECT_EQ(dest.mCoverageHeight, c.gridHeight) << c.name;
        EXPECT_EQ(dest.mSpans.size(), c.spans) << c.name;
    }
}
