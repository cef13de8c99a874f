// Putting an image's texture pieces on the screen: straight quads, transformed quads (cut
// to a clip rectangle when they leave it) and triangles cut to each piece they cover.
#include "graphics/gl/GLTextureData.h"

#include "core/ToloVector2.h"
#include "graphics/gl/GLApi.h"
#include "graphics/gl/GLColor.h"
#include "graphics/gl/PolygonClipper.h"

#include <algorithm>
#include <cmath>

namespace Tolo {

namespace {

// One piece's share of a source rectangle, as produced by ForEachPiece and drawn or blitted by the
// callers.
struct PieceSpan {
    GLTextureDataPiece* piece;
    float left; // position inside the drawn rectangle, in source pixels
    float top;
    float width;
    float height;
    int texelLeft; // where the part starts inside its piece, in texels
    int texelTop;
    float uLeft;
    float vTop;
    float uRight;
    float vBottom;
};

// Walks the pieces under the source rectangle row by row, left to right.
template <class Visit>
void ForEachPiece(GLTextureData& data, const TRect<int>& srcRect, Visit visit) {
    // Each step asks GetTexture for the rest of the row, draws the part it returns, and advances
    // by that width. With a piece width of 256, srcRect x 200 and width 100 give spans of 56 and
    // then 44 pixels, at left offsets 0 and 56.
    const int right = srcRect.mX + srcRect.mWidth;
    const int bottom = srcRect.mY + srcRect.mHeight;
    int sy = srcRect.mY;
    float dy = 0.0f;
    while (sy < bottom) {
        int sx = srcRect.mX;
        float dx = 0.0f;
        int rowHeight = 0;
        while (sx < right) {
            int w = right - sx;
            int h = bottom - sy;
            PieceSpan span{};
            span.piece = &data.GetTexture(sx, sy, w, h, span.uLeft, span.vTop, span.uRight, span.vBottom);
            if (w <= 0 || h <= 0)
                return; // a grid that does not cover the image; never loop on it
            // Matches the offset that GetTexture worked out inside the piece.
            span.texelLeft = sx % data.mPieceWidth;
            span.texelTop = sy % data.mPieceHeight;
            span.left = dx;
            span.top = dy;
            span.width = static_cast<float>(w);
            span.height = static_cast<float>(h);
            // Pieces without a texture are skipped but still move the position on.
            if (span.piece->mTextureName != 0)
                visit(span);
            sx += w;
            dx += static_cast<float>(w);
            rowHeight = h;
        }
        // The row advances by the height of its last span.
        sy += rowHeight;
        dy += static_cast<float>(rowHeight);
    }
}

// Cuts the span to its piece's ink rectangle, keeping each texel on the pixel it had;
// false when no texel of the span has ink.
bool CutToInk(PieceSpan& span) {
    const GLTextureDataPiece& piece = *span.piece;
    const int right = span.texelLeft + static_cast<int>(span.width);
    const int bottom = span.texelTop + static_cast<int>(span.height);
    // Before an upload, the ink rectangle ends at INT_MAX, so these bounds fall back to the span
    // itself and nothing is cut.
    const int inkLeft = std::max(span.texelLeft, piece.mInkLeft);
    const int inkTop = std::max(span.texelTop, piece.mInkTop);
    const int inkRight = std::min(right, piece.mInkRight);
    const int inkBottom = std::min(bottom, piece.mInkBottom);
    if (inkLeft >= inkRight || inkTop >= inkBottom)
        return false;
    // Screen position moves by the texels dropped, keeping each texel on its pixel. A 64-texel
    // span with ink 10 to 50 moves by 10, keeps 40 and gets uLeft 10/64.
    span.left += static_cast<float>(inkLeft - span.texelLeft);
    span.top += static_cast<float>(inkTop - span.texelTop);
    span.width = static_cast<float>(inkRight - inkLeft);
    span.height = static_cast<float>(inkBottom - inkTop);
    // As GetTexture works them out: texel over piece size.
    span.uLeft = static_cast<float>(inkLeft) / static_cast<float>(piece.mWidth);
    span.vTop = static_cast<float>(inkTop) / static_cast<float>(piece.mHeight);
    span.uRight = static_cast<float>(inkRight) / static_cast<float>(piece.mWidth);
    span.vBottom = static_cast<float>(inkBottom) / static_cast<float>(piece.mHeight);
    span.texelLeft = inkLeft;
    span.texelTop = inkTop;
    return true;
}

// Right and bottom edges are exclusive.
bool OutsideClip(const ToloVector2& point, const TRect<int>& clip) {
    return point.x < static_cast<float>(clip.mX) || point.x >= static_cast<float>(clip.mX + clip.mWidth) ||
           point.y < static_cast<float>(clip.mY) || point.y >= static_cast<float>(clip.mY + clip.mHeight);
}

// A piece column or row from a coordinate in piece units, kept inside 0..count.
int PieceIndex(float value, int count) { return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(count))); }

} // namespace

void GLTextureData::Blt(float x, float y, const TRect<int>& srcRect, const Color& color, bool wholePixels) {
    // Empty or out-of-range requests draw nothing.
    if (srcRect.mWidth <= 0 || srcRect.mHeight <= 0 || !CoversSource(srcRect))
        return;
    // Set once, so every quad of the image takes the same colour.
    SetGLColor(color);
    GLApi& gl = GL();
    ForEachPiece(*this, srcRect, [&](PieceSpan span) {
        if (wholePixels && !CutToInk(span))
            return;
        // Binding must come before Begin, since OpenGL does not allow binding between Begin and
        // End.
        SetGLTextureData(*span.piece);
        const float left = x + span.left;
        const float top = y + span.top;
        // Corners run top-left, top-right, bottom-right, bottom-left.
        gl.Begin(GL_QUADS);
        gl.TexCoord2f(span.uLeft, span.vTop);
        gl.Vertex2f(left, top);
        gl.TexCoord2f(span.uRight, span.vTop);
        gl.Vertex2f(left + span.width, top);
        gl.TexCoord2f(span.uRight, span.vBottom);
        gl.Vertex2f(left + span.width, top + span.height);
        gl.TexCoord2f(span.uLeft, span.vBottom);
        gl.Vertex2f(left, top + span.height);
        gl.End();
    });
}

bool GLTextureData::BlitPieces(int x, int y, const TRect<int>& srcRect, int screenHeight) {
    // Returns true with nothing drawn when there is nothing to copy.
    if (srcRect.mWidth <= 0 || srcRect.mHeight <= 0 || !CoversSource(srcRect))
        return true;
    // Every piece is checked before the first blit, so a refusal leaves nothing half drawn.
    GLApi& gl = GL();
    using BlitCheck = GLTextureDataPiece::BlitCheck;
    bool attachable = true;
    ForEachPiece(*this, srcRect, [&](const PieceSpan& span) {
        if (!attachable)
            return;
        // Each piece is attached and checked at most once; the answer is cached in mBlitCheck for
        // later calls.
        if (span.piece->mBlitCheck == BlitCheck::Unchecked) {
            gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                    span.piece->mTextureName, 0);
            const bool complete = gl.CheckFramebufferStatus(GL_READ_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
            span.piece->mBlitCheck = complete ? BlitCheck::Complete : BlitCheck::Incomplete;
        }
        // One incomplete piece leaves attachable false, and the later visits then return at once.
        attachable = span.piece->mBlitCheck == BlitCheck::Complete;
    });
    if (!attachable)
        return false;
    // Needs the caller's read framebuffer to be bound, because each piece is attached to it in
    // turn.
    ForEachPiece(*this, srcRect, [&](const PieceSpan& span) {
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                span.piece->mTextureName, 0);
        // Unlike Blt, blits are not cut to the ink rectangle. Source and destination are the same
        // size, so nearest filtering copies texels exactly.
        const int width = static_cast<int>(span.width);
        const int height = static_cast<int>(span.height);
        const int left = x + static_cast<int>(span.left);
        const int top = y + static_cast<int>(span.top);
        // Texel row 0 is the picture's top row; the window counts rows from its bottom.
        gl.BlitFramebuffer(span.texelLeft, span.texelTop, span.texelLeft + width, span.texelTop + height, left,
                           screenHeight - top, left + width, screenHeight - top - height, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
    });
    return true;
}

void GLTextureData::BltTransformed(const ToloMatrix3& matrix, const TRect<int>& srcRect, const Color& color,
                                   const TRect<int>* clipRect, float x, float y, bool center) {
    if (srcRect.mWidth <= 0 || srcRect.mHeight <= 0 || !CoversSource(srcRect))
        return;
    float startX = 0.0f;
    float startY = 0.0f;
    // Uncentred draws land half a pixel up and left, so texel edges sit on pixel centres.
    float shift = 0.5f;
    // Centring puts the rectangle's middle at the origin before the matrix: width 100 gives startX
    // -50.
    if (center) {
        startX = -static_cast<float>(srcRect.mWidth) / 2.0f;
        startY = -static_cast<float>(srcRect.mHeight) / 2.0f;
        shift = 0.0f;
    }
    const ToloVector2 offset(x - shift, y - shift);
    // Clipped polygons carry the colour per vertex as a word; quads drawn whole use the current
    // colour set below.
    const std::uint32_t colorWord = static_cast<std::uint32_t>(color.ToInt());
    SetGLColor(color);
    GLApi& gl = GL();
    ForEachPiece(*this, srcRect, [&](const PieceSpan& span) {
        const float left = startX + span.left;
        const float top = startY + span.top;
        const ToloVector2 corners[4] = {matrix * ToloVector2(left, top) + offset,
                                        matrix * ToloVector2(left + span.width, top) + offset,
                                        matrix * ToloVector2(left + span.width, top + span.height) + offset,
                                        matrix * ToloVector2(left, top + span.height) + offset};
        // A quad with any corner outside the clip is cut; one fully inside is drawn directly.
        const bool clipped = clipRect != nullptr &&
                             std::any_of(std::begin(corners), std::end(corners),
                                         [&](const ToloVector2& corner) { return OutsideClip(corner, *clipRect); });
        SetGLTextureData(*span.piece);
        if (clipped) {
            VertexList polygon;
            // The polygon lists the corners in the order 0, 3, 2, 1, each with its texture
            // coordinates.
            polygon.push_back({corners[0].x, corners[0].y, span.uLeft, span.vTop, colorWord});
            polygon.push_back({corners[3].x, corners[3].y, span.uLeft, span.vBottom, colorWord});
            polygon.push_back({corners[2].x, corners[2].y, span.uRight, span.vBottom, colorWord});
            polygon.push_back({corners[1].x, corners[1].y, span.uRight, span.vTop, colorWord});
            DrawPolyClipped(clipRect, polygon);
            return;
        }
        gl.Begin(GL_QUADS);
        gl.TexCoord2f(span.uLeft, span.vTop);
        gl.Vertex2f(corners[0].x, corners[0].y);
        gl.TexCoord2f(span.uRight, span.vTop);
        gl.Vertex2f(corners[1].x, corners[1].y);
        gl.TexCoord2f(span.uRight, span.vBottom);
        gl.Vertex2f(corners[2].x, corners[2].y);
        gl.TexCoord2f(span.uLeft, span.vBottom);
        gl.Vertex2f(corners[3].x, corners[3].y);
        gl.End();
    });
}

void GLTextureData::BltTriangles(const TriVertex (*triangles)[3], int numTriangles, std::uint32_t color, float tx,
                                 float ty) {
    if (mPieces.empty() || numTriangles <= 0)
        return;
    GLApi& gl = GL();
    // The whole image fits in the first piece. Unit u and v scale by mMaxU and mMaxV: an image 200
    // wide in a 256 piece maps u 1 to 0.78.
    if (mMaxU <= 1.0f && mMaxV <= 1.0f) {
        if (mPieces[0].mTextureName == 0)
            return;
        // Made from the word, so an alpha byte of 0 reads as opaque.
        const Color drawColor(static_cast<int>(color));
        SetGLTextureData(mPieces[0]);
        gl.Begin(GL_TRIANGLES);
        for (int i = 0; i < numTriangles; ++i) {
            for (const TriVertex& vertex : triangles[i]) {
                // Each vertex's colour must be current before its Vertex2f call, which takes it.
                SetGLColor(vertex, drawColor);
                gl.TexCoord2f(vertex.u * mMaxU, vertex.v * mMaxV);
                gl.Vertex2f(tx + vertex.x, ty + vertex.y);
            }
        }
        gl.End();
        return;
    }

    const GLTextureDataPiece& first = mPieces[0];
    for (int i = 0; i < numTriangles; ++i) {
        GLVertex corners[3];
        float minU = mMaxU;
        float minV = mMaxV;
        float maxU = 0.0f;
        float maxV = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const TriVertex& vertex = triangles[i][k];
            // Corners are in piece units, where 1 spans one full piece. The fallback colour word
            // goes in unchanged, not through Color.
            corners[k] = {tx + vertex.x, ty + vertex.y, vertex.u * mMaxU, vertex.v * mMaxV,
                          vertex.color != 0 ? vertex.color : color};
            minU = std::min(minU, corners[k].u);
            minV = std::min(minV, corners[k].v);
            maxU = std::max(maxU, corners[k].u);
            maxV = std::max(maxV, corners[k].v);
        }
        // Coordinates that are not numbers cover no piece.
        if (!(minU == minU && minV == minV && maxU == maxU && maxV == maxV))
            continue;
        // Covers every column the bounding box touches: minU 0.3 and maxU 1.4 with 2 columns give
        // columns 0 and 1.
        const int firstColumn = PieceIndex(std::floor(minU), mColumns);
        const int endColumn = PieceIndex(std::ceil(maxU), mColumns);
        const int firstRow = PieceIndex(std::floor(minV), mRows);
        const int endRow = PieceIndex(std::ceil(maxV), mRows);
        for (int row = firstRow; row < endRow; ++row) {
            for (int column = firstColumn; column < endColumn; ++column) {
                GLTextureDataPiece& piece = mPieces[static_cast<std::size_t>(row) * mColumns + column];
                VertexList polygon;
                for (const GLVertex& corner : corners) {
                    GLVertex local = corner;
                    // Shifted so that this piece spans 0 to 1 before the scaling for smaller edge
                    // pieces.
                    local.u -= static_cast<float>(column);
                    local.v -= static_cast<float>(row);
                    // The last row and column hold smaller textures: into their units.
                    if (row == mRows - 1)
                        local.v *= static_cast<float>(first.mHeight) / static_cast<float>(piece.mHeight);
                    // Full-piece units become units of this smaller texture: with full width 256
                    // and last width 64, u 0.17 (44 texels) becomes 0.69 (44 of 64).
                    if (column == mColumns - 1)
                        local.u *= static_cast<float>(first.mWidth) / static_cast<float>(piece.mWidth);
                    polygon.push_back(local);
                }
                ClipPolygonToUnitSquare(polygon);
                // The triangle may miss this piece inside its bounding box; fewer than three
                // vertices after clipping means nothing to draw.
                if (polygon.size() <= 2 || piece.mTextureName == 0)
                    continue;
                SetGLTextureData(piece);
                DrawPolygonFan(polygon);
            }
        }
    }
}

} // namespace Tolo
