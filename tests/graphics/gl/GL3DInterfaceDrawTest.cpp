// The renderer's drawing operations, seen through the primitives they send to OpenGL:
// quads per texture piece, transforms and their half-pixel shift, clipped pieces,
// triangles cut per piece, strips in batches, and untextured shapes.
#include "GLTestSupport.h"

#include "core/ToloTransform2D.h"

#include <cmath>
#include <utility>

using namespace Tolo;

namespace {

struct Corner {
    float x, y, u, v;
};

void ExpectCorners(const RecordedPrimitive& primitive, const std::vector<Corner>& expected, const char* label) {
    ASSERT_EQ(primitive.vertices.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(primitive.vertices[i].x, expected[i].x) << label << " vertex " << i;
        EXPECT_FLOAT_EQ(primitive.vertices[i].y, expected[i].y) << label << " vertex " << i;
        EXPECT_FLOAT_EQ(primitive.vertices[i].u, expected[i].u) << label << " vertex " << i;
        EXPECT_FLOAT_EQ(primitive.vertices[i].v, expected[i].v) << label << " vertex " << i;
    }
}

// Untextured shapes send positions only.
void ExpectPoints(const RecordedPrimitive& primitive, const std::vector<std::pair<float, float>>& expected,
                  const char* label) {
    ASSERT_EQ(primitive.vertices.size(), expected.size()) << label;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(primitive.vertices[i].x, expected[i].first) << label << " vertex " << i;
        EXPECT_FLOAT_EQ(primitive.vertices[i].y, expected[i].second) << label << " vertex " << i;
    }
}

TriVertex TV(float x, float y, float u, float v, std::uint32_t color = 0) { return TriVertex{x, y, u, v, color}; }

bool Filtered(const RecordingGLApi& gl) {
    for (const GLCall& call : gl.Calls("TexParameteri"))
        if (call.args[1] == GL_TEXTURE_MAG_FILTER && call.args[2] == GL_LINEAR)
            return true;
    return false;
}

} // namespace

TEST_F(GLRecordingTest, BltDrawsOneQuadPerPiece) {
    // 300 = 256 + 44 (in a 64 piece) both ways.
    MemoryImage* image = MakeImage(300, 300);
    mRenderer->Blt(image, 10, 10, TRect<int>(0, 0, 300, 300), Color(200, 100, 50, 25), DRAW_MODE_NORMAL, false);
    ASSERT_EQ(mGL.mPrimitives.size(), 4u);
    const float edge = 44.0f / 64.0f;
    ExpectCorners(mGL.mPrimitives[0], {{10, 10, 0, 0}, {266, 10, 1, 0}, {266, 266, 1, 1}, {10, 266, 0, 1}}, "0");
    ExpectCorners(mGL.mPrimitives[1], {{266, 10, 0, 0}, {310, 10, edge, 0}, {310, 266, edge, 1}, {266, 266, 0, 1}},
                  "1");
    ExpectCorners(mGL.mPrimitives[2], {{10, 266, 0, 0}, {266, 266, 1, 0}, {266, 310, 1, edge}, {10, 310, 0, edge}},
                  "2");
    ExpectCorners(mGL.mPrimitives[3],
                  {{266, 266, 0, 0}, {310, 266, edge, 0}, {310, 310, edge, edge}, {266, 310, 0, edge}}, "3");
    const GLTextureData* data = DataOf(image);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(mGL.mPrimitives[i].mode, GLenum(GL_QUADS));
        EXPECT_EQ(mGL.mPrimitives[i].texture, data->mPieces[i].mTextureName);
        EXPECT_EQ(mGL.mPrimitives[i].vertices[0].color, 0x19C86432u);
    }

    // Part of the image: the request is cut at the piece border and continued.
    mGL.Clear();
    mRenderer->Blt(image, 0, 0, TRect<int>(250, 0, 10, 4), Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_EQ(mGL.mPrimitives.size(), 2u);
    ExpectCorners(mGL.mPrimitives[0],
                  {{0, 0, 250.0f / 256, 0}, {6, 0, 1, 0}, {6, 4, 1, 4.0f / 256}, {0, 4, 250.0f / 256, 4.0f / 256}},
                  "cut");
    EXPECT_FLOAT_EQ(mGL.mPrimitives[1].vertices[1].x, 10.0f);

    // Empty or outside the image: nothing.
    mGL.Clear();
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 0, 5), Color::White, DRAW_MODE_NORMAL, false);
    mRenderer->Blt(image, 0, 0, TRect<int>(290, 0, 20, 5), Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_EQ(mGL.Count("Begin"), 0);
}

// The blend state a draw ran under: blending off and texels replacing the colour, or the
// usual blend and multiply. The draw's quad is the last Begin of the log.
struct DrawState {
    bool blend = true;
    GLint texEnv = GL_MODULATE;
};

DrawState StateAtLastDraw(const RecordingGLApi& gl, DrawState state) {
    for (const GLCall& call : gl.mCalls) {
        if ((call.name == "Enable" || call.name == "Disable") && call.args[0] == GL_BLEND)
            state.blend = call.name == "Enable";
        else if (call.name == "TexEnvi" && call.args[1] == GL_TEXTURE_ENV_MODE)
            state.texEnv = static_cast<GLint>(call.args[2]);
    }
    return state;
}

// Blending an opaque texel at full colour over anything gives the texel, so such draws skip
// the blend; any draw that can let the background through, tint or add keeps it.
TEST_F(GLRecordingTest, PlainDrawsOfOpaquePicturesReplaceThePixels) {
    MemoryImage* opaque = MakeImage(40, 30);
    MemoryImage* oneClearPixel = MakeImage(40, 30);
    oneClearPixel->GetBits()[5 * 40 + 7] &= 0x00FFFFFFu;
    oneClearPixel->BitsChanged();
    const struct {
        const char* label;
        MemoryImage* image;
        Color color;
        int drawMode;
        bool filtered;
        bool copies;
    } cases[] = {
        {"plain opaque", opaque, Color::White, DRAW_MODE_NORMAL, false, true},
        {"one clear pixel", oneClearPixel, Color::White, DRAW_MODE_NORMAL, false, false},
        {"translucent colour", opaque, Color(255, 255, 255, 254), DRAW_MODE_NORMAL, false, false},
        {"tinted", opaque, Color(255, 254, 255), DRAW_MODE_NORMAL, false, false},
        {"additive", opaque, Color::White, DRAW_MODE_ADDITIVE, false, false},
        {"filtered", opaque, Color::White, DRAW_MODE_NORMAL, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (bool transformed : {false, true}) {
            // A tinted draw first, so each case starts from the usual state.
            mRenderer->Blt(opaque, 0, 0, TRect<int>(0, 0, 4, 4), Color(1, 2, 3), DRAW_MODE_NORMAL, false);
            const DrawState before = StateAtLastDraw(mGL, {});
            ASSERT_TRUE(before.blend);
            ASSERT_EQ(before.texEnv, GL_MODULATE);
            mGL.Clear();
            if (transformed)
                mRenderer->StretchBlt(c.image, TRect<int>(3, 4, 80, 60), TRect<int>(0, 0, 40, 30), nullptr, c.color,
                                      c.drawMode, !c.filtered, false);
            else
                mRenderer->Blt(c.image, 3, 4, TRect<int>(0, 0, 40, 30), c.color, c.drawMode, c.filtered);
            ASSERT_EQ(mGL.Count("Begin"), 1) << transformed;
            const DrawState state = StateAtLastDraw(mGL, before);
            EXPECT_EQ(state.blend, !c.copies) << transformed;
            EXPECT_EQ(state.texEnv, c.copies ? GL_REPLACE : GL_MODULATE) << transformed;
            mGL.Clear();
        }
    }

    // Once the picture gains a translucent pixel its draws blend again.
    MemoryImage* other = MakeImage(8, 8);
    mRenderer->Blt(other, 0, 0, TRect<int>(0, 0, 8, 8), Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_TRUE(mRenderer->mCopyMode);
    mGL.Clear();
    opaque->GetBits()[0] = 0x80FFFFFFu;
    opaque->BitsChanged();
    mRenderer->Blt(opaque, 0, 0, TRect<int>(0, 0, 40, 30), Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_EQ(mGL.mUploads.size(), 1u);
    EXPECT_TRUE(StateAtLastDraw(mGL, {false, GL_REPLACE}).blend);

    // A new scene starts blending whatever the last draw of the old one did.
    mRenderer->Blt(other, 0, 0, TRect<int>(0, 0, 8, 8), Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_TRUE(mRenderer->mCopyMode);
    mRenderer->Flush(true);
    mGL.Clear();
    mRenderer->Blt(oneClearPixel, 0, 0, TRect<int>(0, 0, 8, 8), Color::White, DRAW_MODE_NORMAL, false);
    const DrawState next = StateAtLastDraw(mGL, {false, GL_REPLACE});
    EXPECT_TRUE(next.blend);
    EXPECT_EQ(next.texEnv, GL_MODULATE);
}

TEST_F(GLRecordingTest, BltUnderATransformGoesThroughTheFilteredPath) {
    MemoryImage* image = MakeImage(100, 100);
    ToloTransform2D move;
    move.Translate(100, 0);
    mRenderer->PushTransform(move, true);
    mRenderer->Blt(image, 10, 20, TRect<int>(0, 0, 100, 100), Color::White, DRAW_MODE_NORMAL, false);
    EXPECT_TRUE(Filtered(mGL));
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    const float u = 100.0f / 128.0f;
    // Stack x (10, 20), then the half-pixel shift of uncentred transformed draws.
    ExpectCorners(mGL.mPrimitives[0],
                  {{109.5f, 19.5f, 0, 0}, {209.5f, 19.5f, u, 0}, {209.5f, 119.5f, u, u}, {109.5f, 119.5f, 0, u}},
                  "stacked");
}

TEST_F(GLRecordingTest, TransformedDrawsAndTheirShift) {
    MemoryImage* image = MakeImage(100, 100);
    const TRect<int> whole(0, 0, 100, 100);
    const float u = 100.0f / 128.0f;
    const ToloTransform2D identity;
    mRenderer->BltTransformed(image, nullptr, Color::White, DRAW_MODE_NORMAL, whole, identity, false, 0, 0, false);
    mRenderer->BltTransformed(image, nullptr, Color::White, DRAW_MODE_NORMAL, whole, identity, false, 50, 60, true);
    ASSERT_EQ(mGL.mPrimitives.size(), 2u);
    ExpectCorners(mGL.mPrimitives[0],
                  {{-0.5f, -0.5f, 0, 0}, {99.5f, -0.5f, u, 0}, {99.5f, 99.5f, u, u}, {-0.5f, 99.5f, 0, u}}, "top-left");
    // Centred: the image's centre on (50, 60), no shift.
    ExpectCorners(mGL.mPrimitives[1], {{0, 10, 0, 0}, {100, 10, u, 0}, {100, 110, u, u}, {0, 110, 0, u}}, "centred");
    EXPECT_FALSE(Filtered(mGL));

    // Mirrored: the source's left edge lands on the right edge, at x + w.
    mGL.Clear();
    mRenderer->BltMirror(image, 20, 0, whole, Color::White, DRAW_MODE_NORMAL, false);
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    EXPECT_FLOAT_EQ(mGL.mPrimitives[0].vertices[0].x, 119.5f);
    EXPECT_FLOAT_EQ(mGL.mPrimitives[0].vertices[0].u, 0.0f);
    EXPECT_FLOAT_EQ(mGL.mPrimitives[0].vertices[1].x, 19.5f);

    // Stretched twice as wide and mirrored: left edge at the destination's right edge.
    mGL.Clear();
    mRenderer->StretchBlt(image, TRect<int>(10, 0, 200, 50), whole, nullptr, Color::White, DRAW_MODE_NORMAL, true,
                          true);
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    ExpectCorners(mGL.mPrimitives[0],
                  {{209.5f, -0.5f, 0, 0}, {9.5f, -0.5f, u, 0}, {9.5f, 49.5f, u, u}, {209.5f, 49.5f, 0, u}},
                  "stretch mirror");
    EXPECT_FALSE(Filtered(mGL)); // fast stretch

    // Rotated a quarter turn about the image's centre: +x turns toward -y.
    mGL.Clear();
    mRenderer->BltRotated(image, 0, 0, nullptr, Color::White, DRAW_MODE_NORMAL, M_PI / 2, 50, 50, whole);
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    const RecordedVertex& topLeft = mGL.mPrimitives[0].vertices[0];
    EXPECT_NEAR(topLeft.x, -0.5f, 1e-4);
    EXPECT_NEAR(topLeft.y, 99.5f, 1e-4);
    EXPECT_TRUE(Filtered(mGL));
}

TEST_F(GLRecordingTest, PiecesLeavingTheClipAreDrawnClipped) {
    MemoryImage* image = MakeImage(300, 300);
    const TRect<int> clip(-10, -10, 280, 400);
    mRenderer->BltClipF(image, 0, 0, TRect<int>(0, 0, 300, 300), &clip, Color::White, DRAW_MODE_NORMAL);
    ASSERT_EQ(mGL.mPrimitives.size(), 4u);
    EXPECT_EQ(mGL.mPrimitives[0].mode, GLenum(GL_QUADS));
    EXPECT_EQ(mGL.mPrimitives[1].mode, GLenum(GL_TRIANGLE_FAN));
    EXPECT_EQ(mGL.mPrimitives[2].mode, GLenum(GL_QUADS));
    EXPECT_EQ(mGL.mPrimitives[3].mode, GLenum(GL_TRIANGLE_FAN));
    // The piece from 255.5 to 299.5 (u 0 to 44/64) cut at x = 270 (u 14.5/64), its corners
    // in the order c0, c3, c2, c1 with the closing edge's crossing first.
    const float cut = 14.5f / 64.0f;
    ExpectCorners(mGL.mPrimitives[1],
                  {{270, -0.5f, cut, 0}, {255.5f, -0.5f, 0, 0}, {255.5f, 255.5f, 0, 1}, {270, 255.5f, cut, 1}},
                  "clipped");
    EXPECT_EQ(mGL.mPrimitives[1].vertices[0].color, 0xFFFFFFFFu);

    // A clip that holds the whole draw: plain quads only.
    mGL.Clear();
    const TRect<int> roomy(-1, -1, 400, 400);
    mRenderer->BltClipF(image, 0, 0, TRect<int>(0, 0, 300, 300), &roomy, Color::White, DRAW_MODE_NORMAL);
    EXPECT_EQ(mGL.Count("Begin"), 4);
    for (const RecordedPrimitive& primitive : mGL.mPrimitives)
        EXPECT_EQ(primitive.mode, GLenum(GL_QUADS));
}

TEST_F(GLRecordingTest, TrianglesAreCutPerTexturePiece) {
    // 300 x 300: pieces 256 and 64, mMaxU = mMaxV = 300/256.
    MemoryImage* image = MakeImage(300, 300);
    const TriVertex big[1][3] = {{TV(0, 0, 0, 0), TV(300, 0, 1, 0), TV(0, 300, 0, 1)}};
    mRenderer->DrawTrianglesTex(big, 1, Color(255, 255, 255, 128), DRAW_MODE_NORMAL, image, 5, 0, false);
    // Three of the four pieces; the bottom-right one lies beyond the long edge.
    ASSERT_EQ(mGL.mPrimitives.size(), 3u);
    const GLTextureData* data = DataOf(image);
    EXPECT_EQ(mGL.mPrimitives[0].texture, data->mPieces[0].mTextureName);
    EXPECT_EQ(mGL.mPrimitives[1].texture, data->mPieces[1].mTextureName);
    EXPECT_EQ(mGL.mPrimitives[2].texture, data->mPieces[2].mTextureName);
    for (const RecordedPrimitive& fan : mGL.mPrimitives) {
        EXPECT_EQ(fan.mode, GLenum(GL_TRIANGLE_FAN));
        for (const RecordedVertex& vertex : fan.vertices) {
            EXPECT_GE(vertex.u, 0.0f);
            EXPECT_LE(vertex.u, 1.0f);
            EXPECT_EQ(vertex.color, 0x80FFFFFFu); // no vertex colour: the draw colour
        }
    }
    // The right piece holds 44 of its 64 texels: the corner at u = 300/256 - 1 becomes
    // (44/256) x (256/64) = 0.6875 in its units, at x offset 5 + 300.
    bool found = false;
    for (const RecordedVertex& vertex : mGL.mPrimitives[1].vertices)
        found = found || (vertex.x == 305.0f && vertex.y == 0.0f && std::fabs(vertex.u - 0.6875f) < 1e-6f);
    EXPECT_TRUE(found);

    // Wholly inside the first piece: one fan of its three vertices, in order.
    mGL.Clear();
    const TriVertex small[1][3] = {{TV(0, 0, 0, 0, 0xFF0000FF), TV(10, 0, 0.5f, 0), TV(0, 10, 0, 0.5f)}};
    mRenderer->DrawTrianglesTex(small, 1, Color::White, DRAW_MODE_NORMAL, image, 0, 0, false);
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    const float half = 0.5f * 300.0f / 256.0f;
    ExpectCorners(mGL.mPrimitives[0], {{0, 0, 0, 0}, {10, 0, half, 0}, {0, 10, 0, half}}, "inside");
    EXPECT_EQ(mGL.mPrimitives[0].vertices[0].color, 0xFF0000FFu);
}

TEST_F(GLRecordingTest, OnePieceTrianglesAndStripBatches) {
    MemoryImage* image = MakeImage(100, 100);
    // A colour word with alpha 0 reads as opaque in the one-piece batch.
    const TriVertex one[1][3] = {{TV(0, 0, 1, 1), TV(10, 0, 0, 0, 0x40102030), TV(0, 10, 0, 0)}};
    mRenderer->DrawTrianglesTex(one, 1, Color(10, 20, 30, 0), DRAW_MODE_NORMAL, image, 3, 4, true);
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    EXPECT_EQ(mGL.mPrimitives[0].mode, GLenum(GL_TRIANGLES));
    ExpectCorners(mGL.mPrimitives[0], {{3, 4, 0.78125f, 0.78125f}, {13, 4, 0, 0}, {3, 14, 0, 0}}, "one piece");
    EXPECT_EQ(mGL.mPrimitives[0].vertices[0].color, 0xFF0A141Eu);
    EXPECT_EQ(mGL.mPrimitives[0].vertices[1].color, 0x40102030u);
    EXPECT_TRUE(Filtered(mGL));

    mGL.Clear();
    std::vector<TriVertex> strip;
    for (int i = 0; i < 252; ++i)
        strip.push_back(TV(float(i), float(i % 2), 0, 0));
    mRenderer->DrawTrianglesTexStrip(strip.data(), 250, Color::White, DRAW_MODE_NORMAL, image, 0, 0, false);
    ASSERT_EQ(mGL.mPrimitives.size(), 3u);
    EXPECT_EQ(mGL.mPrimitives[0].vertices.size(), 300u);
    EXPECT_EQ(mGL.mPrimitives[1].vertices.size(), 300u);
    EXPECT_EQ(mGL.mPrimitives[2].vertices.size(), 150u);
    // Triangle k is vertices k, k + 1, k + 2: the second batch starts at triangle 100.
    EXPECT_FLOAT_EQ(mGL.mPrimitives[1].vertices[0].x, 100.0f);
    EXPECT_FLOAT_EQ(mGL.mPrimitives[1].vertices[2].x, 102.0f);
    EXPECT_FLOAT_EQ(mGL.mPrimitives[2].vertices[149].x, 251.0f);
}

TEST_F(GLRecordingTest, UntexturedShapes) {
    MemoryImage* image = MakeImage(4, 4);
    mRenderer->Blt(image, 0, 0, TRect<int>(0, 0, 4, 4), Color::White, DRAW_MODE_NORMAL, false);
    mGL.Clear();

    mRenderer->DrawLine(0, 0, 10, 0, Color(1, 2, 3), DRAW_MODE_NORMAL);
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    EXPECT_EQ(mGL.mPrimitives[0].mode, GLenum(GL_LINE_STRIP));
    EXPECT_EQ(mGL.mPrimitives[0].texture, 0u); // texturing unbound first
    ExpectPoints(mGL.mPrimitives[0], {{0, 0}, {10, 0}, {10.5f, 0.5f}}, "line");
    EXPECT_EQ(mGL.mPrimitives[0].vertices[0].color, 0xFF010203u);

    mGL.Clear();
    ToloTransform2D move;
    move.Translate(5, 6);
    mRenderer->PushTransform(move, false);
    mRenderer->DrawLine(0, 0, 10, 0, Color(1, 2, 3), DRAW_MODE_NORMAL);
    mRenderer->FillRect(TRect<int>(1, 2, 3, 4), Color(1, 2, 3), DRAW_MODE_ADDITIVE);
    ASSERT_EQ(mGL.mPrimitives.size(), 2u);
    ExpectPoints(mGL.mPrimitives[0], {{5, 6}, {15, 6}, {15.5f, 6.5f}}, "moved line");
    EXPECT_EQ(mGL.mPrimitives[1].mode, GLenum(GL_QUADS));
    ExpectPoints(mGL.mPrimitives[1], {{6, 8}, {9, 8}, {9, 12}, {6, 12}}, "moved rect");
    mRenderer->PopTransform();

    mGL.Clear();
    const TPoint<int> points[3] = {TPoint<int>(0, 0), TPoint<int>(20, 0), TPoint<int>(0, 20)};
    mRenderer->FillPoly(points, 2, nullptr, Color::White, DRAW_MODE_NORMAL, 0, 0);
    EXPECT_TRUE(mGL.mCalls.empty());
    mRenderer->FillPoly(points, 3, nullptr, Color::White, DRAW_MODE_NORMAL, 1, 1);
    const TRect<int> clip(0, 0, 10, 100);
    mRenderer->FillPoly(points, 3, &clip, Color::White, DRAW_MODE_NORMAL, 0, 0);
    ASSERT_EQ(mGL.mPrimitives.size(), 2u);
    EXPECT_EQ(mGL.mPrimitives[0].mode, GLenum(GL_POLYGON));
    ExpectPoints(mGL.mPrimitives[0], {{1, 1}, {21, 1}, {1, 21}}, "polygon");
    EXPECT_EQ(mGL.mPrimitives[1].mode, GLenum(GL_TRIANGLE_FAN));
    for (const RecordedVertex& vertex : mGL.mPrimitives[1].vertices)
        EXPECT_LE(vertex.x, 10.0f);

    mGL.Clear();
    mRenderer->DrawTriangle(TV(0, 0, 0, 0), TV(4, 0, 0, 0, 0x80FF0000), TV(0, 4, 0, 0), Color(0, 0, 255),
                            DRAW_MODE_NORMAL);
    ASSERT_EQ(mGL.mPrimitives.size(), 1u);
    EXPECT_EQ(mGL.mPrimitives[0].mode, GLenum(GL_TRIANGLES));
    EXPECT_EQ(mGL.mPrimitives[0].vertices[0].color, 0xFF0000FFu);
    EXPECT_EQ(mGL.mPrimitives[0].vertices[1].color, 0x80FF0000u);
}
