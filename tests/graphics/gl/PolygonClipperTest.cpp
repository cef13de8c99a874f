// The polygon clipper of the 3D path: vertex lists, interpolation of every vertex
// component, cutting to a rectangle boundary by boundary, and the fan it draws.
#include "graphics/gl/PolygonClipper.h"

#include "RecordingGLApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tolo;

namespace {

GLVertex V(float x, float y, float u = 0.0f, float v = 0.0f, std::uint32_t color = 0xFFFFFFFF) {
    return GLVertex{x, y, u, v, color};
}

VertexList ListOf(const std::vector<GLVertex>& vertices) {
    VertexList list;
    for (const GLVertex& vertex : vertices)
        list.push_back(vertex);
    return list;
}

void ExpectVertices(const VertexList& actual, const std::vector<GLVertex>& expected, const std::string& label) {
    ASSERT_EQ(actual.size(), static_cast<int>(expected.size())) << label;
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << label << " vertex " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << label << " vertex " << i;
        EXPECT_FLOAT_EQ(actual[i].u, expected[i].u) << label << " vertex " << i;
        EXPECT_FLOAT_EQ(actual[i].v, expected[i].v) << label << " vertex " << i;
        EXPECT_EQ(actual[i].color, expected[i].color) << label << " vertex " << i;
    }
}

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kMidGrey = 0xFF7F7F7F; // 127.5 truncated

} // namespace

TEST(VertexList, GrowsOntoTheHeapByDoubling) {
    VertexList list;
    EXPECT_EQ(list.capacity(), 100);
    for (int i = 0; i < 100; ++i)
        list.push_back(V(float(i), 0));
    EXPECT_FALSE(list.on_heap());
    list.push_back(V(100, 0));
    EXPECT_TRUE(list.on_heap());
    EXPECT_EQ(list.capacity(), 200);
    EXPECT_EQ(list.size(), 101);
    EXPECT_FLOAT_EQ(list[0].x, 0.0f);
    EXPECT_FLOAT_EQ(list[100].x, 100.0f);
}

TEST(VertexList, CopiesOfLongListsKeepEveryVertex) {
    VertexList source;
    for (int i = 0; i < 150; ++i)
        source.push_back(V(float(i), float(-i)));
    const VertexList copy(source);
    ASSERT_EQ(copy.size(), 150);
    EXPECT_GE(copy.capacity(), 150);
    for (int i = 0; i < 150; ++i)
        ASSERT_FLOAT_EQ(copy[i].x, float(i)) << i;

    VertexList assigned = ListOf({V(1, 1)});
    assigned = source;
    ASSERT_EQ(assigned.size(), 150);
    EXPECT_FLOAT_EQ(assigned[149].y, -149.0f);
    // Capacity never shrinks.
    assigned = ListOf({V(2, 2)});
    EXPECT_EQ(assigned.size(), 1);
    EXPECT_GE(assigned.capacity(), 150);
}

TEST(PolygonClipper, InterpolatesEveryComponent) {
    const GLVertex a = V(0, 10, 0.0f, 1.0f, kBlack);
    const GLVertex b = V(10, 20, 1.0f, 0.0f, kWhite);
    const GLVertex half = Interpolate(a, b, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 5.0f);
    EXPECT_FLOAT_EQ(half.y, 15.0f);
    EXPECT_FLOAT_EQ(half.u, 0.5f);
    EXPECT_FLOAT_EQ(half.v, 0.5f);
    EXPECT_EQ(half.color, kMidGrey);
    // Falling channels: 255 - 0.25 x 255 = 191.25, truncated.
    EXPECT_EQ(Interpolate(b, a, 0.25f).color, 0xFFBFBFBFu);
    // Per channel: alpha 0 -> 255 and blue 255 -> 0 at 0.5 give 127 each.
    EXPECT_EQ(Interpolate(V(0, 0, 0, 0, 0x000000FF), V(0, 0, 0, 0, 0xFF00FF00), 0.5f).color, 0x7F007F7Fu);
    // Equal words are kept as they are.
    EXPECT_EQ(Interpolate(V(0, 0, 0, 0, 0x12345678), V(1, 1, 0, 0, 0x12345678), 0.3f).color, 0x12345678u);
}

TEST(PolygonClipper, BoundsAreInclusiveBelowAndExclusiveAbove) {
    VertexList out;
    LowerBoundClipper().ClipPoint(kVertexX, 0.0f, V(0, 5), V(0, 6), out);
    EXPECT_EQ(out.size(), 1); // on the lower bound: inside
    out.clear();
    UpperBoundClipper().ClipPoint(kVertexX, 10.0f, V(10, 5), V(10, 6), out);
    EXPECT_EQ(out.size(), 0); // on the upper bound: outside
    // An index that names no component reads as 0.
    EXPECT_FLOAT_EQ(VertexComponent(V(1, 2, 3, 4), 2), 0.0f);
    EXPECT_FLOAT_EQ(VertexComponent(V(1, 2, 3, 4), kVertexV), 4.0f);
}

TEST(PolygonClipper, ClipsToRectangles) {
    const TRect<int> clip(0, 0, 10, 10);
    struct Case {
        std::string name;
        std::vector<GLVertex> in;
        std::vector<GLVertex> out;
    };
    const GLVertex a = V(5, 2, 0, 0, kBlack), b = V(15, 2, 1, 0, kWhite), c = V(15, 8, 1, 1, kWhite),
                   d = V(5, 8, 0, 1, kBlack);
    const Case cases[] = {
        {"inside, same order", {V(2, 2), V(8, 2), V(8, 8), V(2, 8)}, {V(2, 2), V(8, 2), V(8, 8), V(2, 8)}},
        {"touching the lower bounds", {V(0, 0), V(5, 0), V(0, 5)}, {V(0, 0), V(5, 0), V(0, 5)}},
        {"outside one boundary", {V(12, 2), V(15, 2), V(15, 8), V(12, 8)}, {}},
        {"above the top", {V(2, -8), V(8, -8), V(8, -1)}, {}},
        // The right half is cut off; the crossings at x = 10 take halfway colours and u.
        {"crossing the right edge", {a, b, c, d}, {a, V(10, 2, 0.5f, 0, kMidGrey), V(10, 8, 0.5f, 1, kMidGrey), d}},
        // The closing edge (last to first) is clipped first: the crossing on it leads.
        {"crossing the left edge", {V(5, 2), V(5, 6), V(-5, 6), V(-5, 2)}, {V(0, 2), V(5, 2), V(5, 6), V(0, 6)}},
        {"one vertex", {V(5, 5)}, {}},
    };
    for (const Case& test : cases) {
        VertexList polygon = ListOf(test.in);
        ClipPolygonToRect(polygon, clip);
        ExpectVertices(polygon, test.out, test.name);
    }
}

TEST(PolygonClipper, ClipsTextureCoordinatesToTheUnitSquare) {
    // u runs from -0.5 to 1.5 along x: the square keeps x from 5 to 15 (u 0 to 1).
    VertexList polygon =
        ListOf({V(0, 0, -0.5f, 0.0f), V(20, 0, 1.5f, 0.0f), V(20, 10, 1.5f, 0.5f), V(0, 10, -0.5f, 0.5f)});
    ClipPolygonToUnitSquare(polygon);
    ExpectVertices(polygon, {V(5, 0, 0, 0), V(15, 0, 1, 0), V(15, 10, 1, 0.5f), V(5, 10, 0, 0.5f)}, "unit square");
}

TEST(PolygonClipper, DrawsOneFanEvenWhenNothingIsLeft) {
    RecordingGLApi gl;
    const TRect<int> clip(0, 0, 10, 10);
    DrawPolyClipped(&clip, ListOf({V(20, 20), V(30, 20), V(30, 30)}));
    ASSERT_EQ(gl.mPrimitives.size(), 1u);
    EXPECT_EQ(gl.mPrimitives[0].mode, GLenum(GL_TRIANGLE_FAN));
    EXPECT_TRUE(gl.mPrimitives[0].vertices.empty());
    EXPECT_EQ(gl.Count("End"), 1);

    gl.Clear();
    DrawPolyClipped(&clip, ListOf({V(1, 1, 0.25f, 0.5f, 0x80102030), V(4, 1), V(4, 4)}));
    ASSERT_EQ(gl.mPrimitives.size(), 1u);
    ASSERT_EQ(gl.mPrimitives[0].vertices.size(), 3u);
    const RecordedVertex& first = gl.mPrimitives[0].vertices[0];
    EXPECT_EQ(first.color, 0x80102030u);
    EXPECT_FLOAT_EQ(first.u, 0.25f);
    EXPECT_FLOAT_EQ(first.v, 0.5f);
    EXPECT_FLOAT_EQ(first.x, 1.0f);

    // Without a rectangle there is nothing to clip to: nothing is drawn.
    gl.Clear();
    DrawPolyClipped(nullptr, ListOf({V(1, 1), V(4, 1), V(4, 4)}));
    EXPECT_TRUE(gl.mCalls.empty());
}
