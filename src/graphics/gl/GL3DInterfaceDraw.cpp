// The renderer's drawing operations. Every image draw ends in a straight quad walk, a
// transformed quad walk or the triangle cutter of the image's texture data; mirrors,
// stretches and rotations are transforms for the second.
#include "graphics/gl/GL3DInterface.h"

#include "core/ToloTransform2D.h"
#include "graphics/MemoryImage.h"
#include "graphics/gl/GLApi.h"
#include "graphics/gl/GLColor.h"
#include "graphics/gl/GLTextureData.h"
#include "graphics/gl/PolygonClipper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tolo {

namespace {

// Only the top matrix of the stack is applied, so it must already hold the whole transform. An
// empty stack leaves the point unchanged.
ToloVector2 Transformed(const std::vector<ToloMatrix3>& stack, float x, float y) {
    const ToloVector2 point(x, y);
    return stack.empty() ? point : stack.back() * point;
}

// This cast is valid only once CreateImageTexture has returned true for the image, which is why
// every caller checks that first.
GLTextureData* TextureDataOf(MemoryImage* image) { return static_cast<GLTextureData*>(image->mTextureData); }

} // namespace

void GL3DInterface::Blt(Image* src, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
                        bool linearFilter) {
    // Under a stack transform the draw goes through BltClipF. That path always draws filtered,
    // whatever linearFilter asked for.
    if (!mTransformStack.empty()) {
        BltClipF(src, x, y, srcRect, nullptr, color, drawMode);
        return;
    }
    auto* image = dynamic_cast<MemoryImage*>(src);
    if (!PreDraw() || !CreateImageTexture(image))
        return;
    SetupDrawMode(drawMode, color, src);
    gLinearFilter = linearFilter;
    // This has to come after SetupDrawMode, because SetupDrawMode switches copy mode off again.
    SetCopyMode(IsPlainCopy(drawMode, color, *TextureDataOf(image), linearFilter));
    if (CopyByBlit(*TextureDataOf(image), x, y, srcRect))
        return;
    // Unfiltered at whole pixels every pixel takes exactly its own texel, so the pixels under
    // texels of alpha 0 can be left out of the quads.
    const bool wholePixels = !linearFilter && std::floor(x) == x && std::floor(y) == y;
    // With x = 10.0 and y = 4.0 and no filter, wholePixels is true. With x = 10.5 it is false, and
    // transparent texels stay in the quads.
    TextureDataOf(image)->Blt(x, y, srcRect, color, wholePixels);
}

// This is a pure translation, always filtered. The position lives in the matrix, so no offset or
// centring is passed on.
void GL3DInterface::BltClipF(Image* src, float x, float y, const TRect<int>& srcRect, const TRect<int>* clipRect,
                             const Color& color, int drawMode) {
    ToloTransform2D transform;
    transform.Translate(x, y);
    BltTransformed(src, clipRect, color, drawMode, srcRect, transform, true, 0.0f, 0.0f, false);
}

void GL3DInterface::BltMirror(Image* src, float x, float y, const TRect<int>& srcRect, const Color& color, int drawMode,
                              bool linearFilter) {
    // (u, v) from the source's top-left corner lands on (x + w - u, y + v).
    ToloTransform2D transform;
    // Shifting by -w before the flip keeps the image on x..x+w instead of x-w..x. With w = 32, u =
    // 0 lands on x + 32 and u = 32 lands on x.
    transform.Translate(-static_cast<float>(srcRect.mWidth), 0.0f);
    transform.Scale(-1.0f, 1.0f);
    transform.Translate(x, y);
    BltTransformed(src, nullptr, color, drawMode, srcRect, transform, linearFilter, 0.0f, 0.0f, false);
}

void GL3DInterface::StretchBlt(Image* src, const TRect<int>& destRect, const TRect<int>& srcRect,
                               const TRect<int>* clipRect, const Color& color, int drawMode, bool fastStretch,
                               bool mirror) {
    // An empty or negative source would make the scale a division by zero, so nothing is drawn.
    if (srcRect.mWidth <= 0 || srcRect.mHeight <= 0)
        return;
    // Stretching a source 32 wide into a destination 64 wide gives scaleX 2. Mirrored, u = 0
    // becomes (0 - 32) * -2 = 64 and u = 32 becomes 0, both offset by destRect.mX.
    float scaleX = static_cast<float>(destRect.mWidth) / static_cast<float>(srcRect.mWidth);
    const float scaleY = static_cast<float>(destRect.mHeight) / static_cast<float>(srcRect.mHeight);
    ToloTransform2D transform;
    if (mirror) {
        transform.Translate(-static_cast<float>(srcRect.mWidth), 0.0f);
        scaleX = -scaleX;
    }
    transform.Scale(scaleX, scaleY);
    transform.Translate(static_cast<float>(destRect.mX), static_cast<float>(destRect.mY));
    // A fast stretch is the unfiltered one.
    BltTransformed(src, clipRect, color, drawMode, srcRect, transform, !fastStretch, 0.0f, 0.0f, false);
}

void GL3DInterface::BltRotated(Image* src, float x, float y, const TRect<int>* clipRect, const Color& color,
                               int drawMode, double rot, float rotCenterX, float rotCenterY,
                               const TRect<int>& srcRect) {
    // The source is moved so the rotation centre sits at the origin, rotated by rot radians, then
    // moved so that centre lands on (x + rotCenterX, y + rotCenterY). With rot = 0, a point (u, v)
    // ends at (x + u, y + v), the same as a plain Blt. The draw is always filtered.
    ToloTransform2D transform;
    transform.Translate(-rotCenterX, -rotCenterY);
    transform.RotateRad(static_cast<float>(rot));
    transform.Translate(rotCenterX + x, rotCenterY + y);
    BltTransformed(src, clipRect, color, drawMode, srcRect, transform, true, 0.0f, 0.0f, false);
}

void GL3DInterface::BltTransformed(Image* src, const TRect<int>* clipRect, const Color& color, int drawMode,
                                   const TRect<int>& srcRect, const ToloMatrix3& transform, bool linearFilter, float x,
                                   float y, bool center) {
    auto* image = dynamic_cast<MemoryImage*>(src);
    if (!PreDraw() || !CreateImageTexture(image))
        return;
    SetupDrawMode(drawMode, color, src);
    gLinearFilter = linearFilter;
    GLTextureData* data = TextureDataOf(image);
    // Without a stack, the offset and centring go to the texture data unchanged. A plain copy may
    // still switch copy mode on here.
    if (mTransformStack.empty()) {
        SetCopyMode(IsPlainCopy(drawMode, color, *data, linearFilter));
        data->BltTransformed(transform, srcRect, color, clipRect, x, y, center);
        return;
    }
    // Under a transform from the stack the draw is always filtered.
    gLinearFilter = true;
    // With no offset, the stack's matrix simply wraps the draw's own transform, and the texture
    // data still does the centring.
    if (x == 0.0f && y == 0.0f) {
        data->BltTransformed(mTransformStack.back() * transform, srcRect, color, clipRect, 0.0f, 0.0f, center);
        return;
    }
    // Otherwise the centring, then the draw's transform, then the (x, y) offset are folded into
    // one matrix in that order. The stack's matrix then applies to all of it, so nothing is left
    // for the texture data to offset.
    ToloTransform2D local;
    if (center)
        local.Translate(-static_cast<float>(srcRect.mWidth) * 0.5f, -static_cast<float>(srcRect.mHeight) * 0.5f);
    local = transform * local;
    local.Translate(x, y);
    data->BltTransformed(mTransformStack.back() * local, srcRect, color, clipRect, 0.0f, 0.0f, false);
}

void GL3DInterface::DrawLine(double startX, double startY, double endX, double endY, const Color& color, int drawMode) {
    if (!PreDraw())
        return;
    SetupDrawMode(drawMode, color, nullptr);
    const ToloVector2 start = Transformed(mTransformStack, static_cast<float>(startX), static_cast<float>(startY));
    const ToloVector2 end = Transformed(mTransformStack, static_cast<float>(endX), static_cast<float>(endY));
    SetGLTexture(0);
    SetGLColor(color);
    GLApi& gl = GL();
    gl.Begin(GL_LINE_STRIP);
    gl.Vertex2f(start.x, start.y);
    gl.Vertex2f(end.x, end.y);
    // The extra half-pixel step makes the strip cover its last pixel.
    gl.Vertex2f(end.x + 0.5f, end.y + 0.5f);
    gl.End();
}

void GL3DInterface::FillRect(const TRect<int>& rect, const Color& color, int drawMode) {
    if (!PreDraw())
        return;
    SetupDrawMode(drawMode, color, nullptr);
    SetGLTexture(0);
    SetGLColor(color);
    const auto left = static_cast<float>(rect.mX);
    const auto top = static_cast<float>(rect.mY);
    const auto right = static_cast<float>(rect.mX + rect.mWidth);
    const auto bottom = static_cast<float>(rect.mY + rect.mHeight);
    // Each corner goes through the stack on its own, so a rotating transform yields a rotated
    // quad. The rect (10, 20, 30, 40) has corners from (10, 20) to (40, 60).
    const ToloVector2 corners[4] = {Transformed(mTransformStack, left, top), Transformed(mTransformStack, right, top),
                                    Transformed(mTransformStack, right, bottom),
                                    Transformed(mTransformStack, left, bottom)};
    GLApi& gl = GL();
    gl.Begin(GL_QUADS);
    for (const ToloVector2& corner : corners)
        gl.Vertex2f(corner.x, corner.y);
    gl.End();
}

void GL3DInterface::DrawTriangle(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& color,
                                 int drawMode) {
    if (!PreDraw())
        return;
    SetupDrawMode(drawMode, color, nullptr);
    SetGLTexture(0);
    GLApi& gl = GL();
    gl.Begin(GL_TRIANGLES);
    // A vertex colour is packed as alpha, red, green, blue from the high byte down: 0x80FF0000 is
    // red at alpha 128. A value of 0 means the vertex takes the draw colour instead, so
    // transparent black cannot be given per vertex.
    for (const TriVertex* vertex : {&p1, &p2, &p3}) {
        if (vertex->color != 0)
            gl.Color4ub(static_cast<GLubyte>(vertex->color >> 16), static_cast<GLubyte>(vertex->color >> 8),
                        static_cast<GLubyte>(vertex->color), static_cast<GLubyte>(vertex->color >> 24));
        else
            SetGLColor(color);
        gl.Vertex2f(vertex->x, vertex->y);
    }
    gl.End();
}

void GL3DInterface::DrawTriangleTex(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& color,
                                    int drawMode, Image* texture, bool blend) {
    // This is a batch of one triangle with no offset.
    const TriVertex triangle[1][3] = {{p1, p2, p3}};
    DrawTrianglesTex(triangle, 1, color, drawMode, texture, 0.0f, 0.0f, blend);
}

void GL3DInterface::DrawTrianglesTex(const TriVertex (*triangles)[3], int numTriangles, const Color& color,
                                     int drawMode, Image* texture, float tx, float ty, bool blend) {
    auto* image = dynamic_cast<MemoryImage*>(texture);
    // A zero or negative count is handed on to BltTriangles as it is.
    if (triangles == nullptr || !PreDraw() || !CreateImageTexture(image))
        return;
    SetupDrawMode(drawMode, color, texture);
    // The blend flag chooses filtered sampling here.
    gLinearFilter = blend;
    TextureDataOf(image)->BltTriangles(triangles, numTriangles, static_cast<std::uint32_t>(color.ToInt()), tx, ty);
}

void GL3DInterface::DrawTrianglesTexStrip(const TriVertex* vertices, int numTriangles, const Color& color, int drawMode,
                                          Image* texture, float tx, float ty, bool blend) {
    if (vertices == nullptr)
        return;
    // Triangle k is made of strip vertices k, k+1 and k+2, so n triangles read n + 2 vertices.
    // With 250 triangles the batches hold 100, 100 and 50. Each batch starts at vertex done, so
    // triangles that cross a batch edge keep their shared vertices.
    TriVertex batch[kStripBatch][3];
    int done = 0;
    while (done < numTriangles) {
        const int count = std::min(kStripBatch, numTriangles - done);
        for (int i = 0; i < count; ++i) {
            const int k = done + i;
            batch[i][0] = vertices[k];
            batch[i][1] = vertices[k + 1];
            batch[i][2] = vertices[k + 2];
        }
        DrawTrianglesTex(batch, count, color, drawMode, texture, tx, ty, blend);
        done += count;
    }
}

void GL3DInterface::FillPoly(const TPoint<int>* vertices, int numVertices, const TRect<int>* clipRect,
                             const Color& color, int drawMode, int tx, int ty) {
    // Fewer than three vertices enclose no area, so nothing is drawn.
    if (vertices == nullptr || numVertices <= 2 || !PreDraw())
        return;
    SetupDrawMode(drawMode, color, nullptr);
    SetGLColor(color);
    SetGLTexture(0);
    // The tx and ty offsets are added before the stack transform. Unclipped, the points go
    // straight to a GL_POLYGON, which OpenGL fills correctly only when convex.
    if (clipRect == nullptr) {
        GLApi& gl = GL();
        gl.Begin(GL_POLYGON);
        for (int i = 0; i < numVertices; ++i) {
            const ToloVector2 point = Transformed(mTransformStack, static_cast<float>(tx + vertices[i].mX),
                                                  static_cast<float>(ty + vertices[i].mY));
            gl.Vertex2f(point.x, point.y);
        }
        gl.End();
        return;
    }
    // For clipping, each transformed point is stored with two zero fields and the packed colour,
    // and DrawPolyClipped cuts the polygon to clipRect.
    const auto colorWord = static_cast<std::uint32_t>(color.ToInt());
    VertexList polygon;
    for (int i = 0; i < numVertices; ++i) {
        const ToloVector2 point = Transformed(mTransformStack, static_cast<float>(tx + vertices[i].mX),
                                              static_cast<float>(ty + vertices[i].mY));
        polygon.push_back({point.x, point.y, 0.0f, 0.0f, colorWord});
    }
    DrawPolyClipped(clipRect, polygon);
}

} // namespace Tolo
