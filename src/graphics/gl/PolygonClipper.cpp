/*
 * Clips vertex polygons with the one-boundary clippers from the header and draws the result as a
 * triangle fan. ClipPolygon runs four passes that alternate between the caller's list and a local
 * one, so the result ends back in the caller's list. The rectangle and unit-square forms only
 * choose which two components and which bounds the passes test. DrawPolyClipped clips a copy, so
 * the caller's polygon is left as it was, and hands the copy to DrawPolygonFan.
 */
#include "graphics/gl/PolygonClipper.h"

#include "graphics/gl/GLApi.h"
#include "graphics/gl/GLColor.h"

namespace Tolo {

namespace {

// One 8-bit channel of a packed colour word: shift 24 picks alpha, 0 picks blue.
int Channel(std::uint32_t word, int shift) { return static_cast<int>((word >> shift) & 0xFFu); }

} // namespace

GLVertex Interpolate(const GLVertex& a, const GLVertex& b, float t) {
    GLVertex result = a;
    result.x = a.x + t * (b.x - a.x);
    result.y = a.y + t * (b.y - a.y);
    result.u = a.u + t * (b.u - a.u);
    result.v = a.v + t * (b.v - a.v);
    // Equal colours skip the per-channel loop and keep a's word unchanged.
    if (a.color != b.color) {
        std::uint32_t packed = 0;
        for (int shift : {24, 16, 8, 0}) {
            const int from = Channel(a.color, shift);
            const int difference = Channel(b.color, shift) - from;
            // Example: from 0x40, to 0xC0 and t 0.25 give 64 + 0.25 * 128 = 96.
            const int value = static_cast<int>(static_cast<float>(from) + t * static_cast<float>(difference));
            packed |= static_cast<std::uint32_t>(value & 0xFF) << shift;
        }
        result.color = packed;
    }
    return result;
}

void ClipPolygon(VertexList& polygon, int xIndex, int yIndex, float left, float top, float right, float bottom) {
    VertexList other;
    // Each pass appends to its output, so the list it writes into is cleared first. A pass that
    // leaves fewer than two vertices makes every later pass emit nothing.
    LowerBoundClipper().ClipPoints(xIndex, left, polygon, other);
    polygon.clear();
    LowerBoundClipper().ClipPoints(yIndex, top, other, polygon);
    other.clear();
    UpperBoundClipper().ClipPoints(xIndex, right, polygon, other);
    polygon.clear();
    UpperBoundClipper().ClipPoints(yIndex, bottom, other, polygon);
}

void ClipPolygonToRect(VertexList& polygon, const TRect<int>& clipRect) {
    ClipPolygon(polygon, kVertexX, kVertexY, static_cast<float>(clipRect.mX), static_cast<float>(clipRect.mY),
                static_cast<float>(clipRect.mX + clipRect.mWidth), static_cast<float>(clipRect.mY + clipRect.mHeight));
}

void ClipPolygonToUnitSquare(VertexList& polygon) { ClipPolygon(polygon, kVertexU, kVertexV, 0.0f, 0.0f, 1.0f, 1.0f); }

void DrawPolygonFan(const VertexList& polygon) {
    GLApi& gl = GL();
    gl.Begin(GL_TRIANGLE_FAN);
    for (int i = 0; i < polygon.size(); ++i) {
        const GLVertex& vertex = polygon[i];
        SetGLColorWord(vertex.color);
        gl.TexCoord2f(vertex.u, vertex.v);
        gl.Vertex2f(vertex.x, vertex.y);
    }
    gl.End();
}

void DrawPolyClipped(const TRect<int>* clipRect, const VertexList& polygon) {
    if (clipRect == nullptr)
        return;
    VertexList clipped = polygon;
    ClipPolygonToRect(clipped, *clipRect);
    // Issued even when fewer than three vertices remain; OpenGL then draws nothing.
    DrawPolygonFan(clipped);
}

} // namespace Tolo
