/*
 * Implements image drawing for the context. Each primitive turns the caller's position into
 * destination pixels with the translation and tells the draw observer of the picture's rectangle
 * before clipping. It then hands the destination image a blit with the colour from GetImageColor()
 * and the draw mode. Unscaled and mirrored blits are cut to mClipRect here; the other kinds
 * receive mClipRect and clip themselves. Cel, animation, nine-slice and Transform draws are built
 * from these primitives. Composite draws tell the observer once, then hold a QuietObserver while
 * they draw their pieces, through a depth counter shared by all contexts.
 */
#include "core/ToloMatrix3.h"
#include "core/Transform.h"
#include "graphics/DrawObserver.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

#include <cmath>
#include <cstdlib>

namespace Tolo {

namespace {

// This is the full image as a source rectangle, taken from its stored width and height.
TRect<int> WholeImage(const Image* image) { return TRect<int>(0, 0, image->mWidth, image->mHeight); }

// Only the right and bottom edges are tested; negative x and y are the callers' to handle.
bool EndsInsideImage(const TRect<int>& rect, const Image* image) {
    return rect.mX + rect.mWidth <= image->mWidth && rect.mY + rect.mHeight <= image->mHeight;
}

bool FullyInsideImage(const TRect<int>& rect, const Image* image) {
    return rect.mX >= 0 && rect.mY >= 0 && EndsInsideImage(rect, image);
}

// The quotient is rounded up in double. Example: CeilDiv(80, 30) is 3, and -5 over 10 gives 0, so
// a destination narrower than its corners gets no tiles.
int CeilDiv(int numerator, int denominator) {
    return static_cast<int>(std::ceil(static_cast<double>(numerator) / denominator));
}

// This counts the live QuietObservers. Observers hear of draws only at depth 0, so nested
// composites stay quiet until the outermost one ends.
int gQuietDepth = 0;

} // namespace

Graphics::QuietObserver::QuietObserver() { ++gQuietDepth; }

Graphics::QuietObserver::~QuietObserver() { --gQuietDepth; }

void Graphics::ObserveImage(Image* image, const TRect<int>& src, const TRect<int>& rect, bool mirrored) const {
    DrawObserver* observer = DrawObserver::Current();
    if (observer != nullptr && gQuietDepth == 0)
        observer->OnImage(mDestImage, image, src, rect, mirrored, mClipRect);
}

void Graphics::ObserveRect(const TRect<int>& rect, bool filled) const {
    DrawObserver* observer = DrawObserver::Current();
    if (observer != nullptr && gQuietDepth == 0)
        observer->OnRect(mDestImage, rect, filled, mColor, mClipRect);
}

void Graphics::DrawImageUnscaled(Image* image, int destX, int destY, TRect<int> srcRect) {
    // A negative source x or y would be read outside the image: those columns and rows go,
    // with the destination pixels they would have covered.
    if (srcRect.mX < 0) {
        // Example: source x -3, width 10 at destX 20 becomes source x 0, width 7 at destX 23.
        destX -= srcRect.mX;
        srcRect.mWidth += srcRect.mX;
        srcRect.mX = 0;
    }
    if (srcRect.mY < 0) {
        destY -= srcRect.mY;
        srcRect.mHeight += srcRect.mY;
        srcRect.mY = 0;
    }
    // The observer gets the rectangle after the source cut but before the clip.
    ObserveImage(image, srcRect, TRect<int>(destX, destY, srcRect.mWidth, srcRect.mHeight));
    const TRect<int> dest = TRect<int>(destX, destY, srcRect.mWidth, srcRect.mHeight).Intersection(mClipRect);
    if (dest.mWidth < 1 || dest.mHeight < 1)
        return;
    // The source start moves by as much as the clip moved the corner of dest. If the clip starts 5
    // columns right of destX, the blit starts 5 source columns later.
    const TRect<int> part(srcRect.mX + dest.mX - destX, srcRect.mY + dest.mY - destY, dest.mWidth, dest.mHeight);
    mDestImage->Blt(image, dest.mX, dest.mY, part, GetImageColor(), mDrawMode);
}

void Graphics::DrawImage(Image* image, int x, int y) {
    // The comparison with 1 is exact: any other scale, even a nearly equal one, takes the stretch
    // path.
    if (mScaleX == 1.0f && mScaleY == 1.0f)
        DrawImageUnscaled(image, ToDestX(x), ToDestY(y), WholeImage(image));
    else
        DrawImage(image, x, y, WholeImage(image));
}

void Graphics::DrawImage(Image* image, int x, int y, const TRect<int>& srcRect) {
    // A source that runs past the image's right or bottom edge draws nothing, scaled or not.
    if (!EndsInsideImage(srcRect, image))
        return;
    const int destX = ToDestX(x);
    const int destY = ToDestY(y);
    if (mScaleX == 1.0f && mScaleY == 1.0f) {
        DrawImageUnscaled(image, destX, destY, srcRect);
        return;
    }
    // With a scale in force, a source with negative x or y draws nothing; only the unscaled path
    // cuts such a source.
    if (srcRect.mX < 0 || srcRect.mY < 0)
        return;
    // Single precision throughout: sizes round up, offsets from the origin round down.
    const int width = static_cast<int>(std::ceil(mScaleX * static_cast<float>(srcRect.mWidth)));
    const int height = static_cast<int>(std::ceil(mScaleY * static_cast<float>(srcRect.mHeight)));
    // Example: scale 2, origin x 100, destX 110, source width 15 gives left 100 + floor(2 × 10) =
    // 120 and width ceil(30) = 30.
    const int left = static_cast<int>(mScaleOrigX + std::floor(mScaleX * (static_cast<float>(destX) - mScaleOrigX)));
    const int top = static_cast<int>(mScaleOrigY + std::floor((static_cast<float>(destY) - mScaleOrigY) * mScaleY));
    ObserveImage(image, srcRect, TRect<int>(left, top, width, height));
    mDestImage->StretchBlt(image, TRect<int>(left, top, width, height), srcRect, mClipRect, GetImageColor(), mDrawMode,
                           mFastStretch);
}

void Graphics::DrawImage(Image* image, int x, int y, int width, int height) {
    // The whole image is stretched to width by height at the translated position. The source is
    // not checked and the scale is not applied.
    ObserveImage(image, WholeImage(image), TRect<int>(ToDestX(x), ToDestY(y), width, height));
    mDestImage->StretchBlt(image, TRect<int>(ToDestX(x), ToDestY(y), width, height), WholeImage(image), mClipRect,
                           GetImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImage(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect) {
    // Here the source must lie entirely inside the image, so a negative x or y also draws nothing.
    if (!FullyInsideImage(srcRect, image))
        return;
    const TRect<int> dest(ToDestX(destRect.mX), ToDestY(destRect.mY), destRect.mWidth, destRect.mHeight);
    ObserveImage(image, srcRect, dest);
    mDestImage->StretchBlt(image, dest, srcRect, mClipRect, GetImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageF(Image* image, float x, float y) { DrawImageF(image, x, y, WholeImage(image)); }

void Graphics::DrawImageF(Image* image, float x, float y, const TRect<int>& srcRect) {
    // The observer's rectangle uses the floor of the float position, while the blit gets the exact
    // float position.
    ObserveImage(image, srcRect,
                 TRect<int>(static_cast<int>(std::floor(x + mTransX)), static_cast<int>(std::floor(y + mTransY)),
                            srcRect.mWidth, srcRect.mHeight));
    mDestImage->BltF(image, x + mTransX, y + mTransY, srcRect, mClipRect, GetImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, bool mirror) {
    DrawImageMirror(image, x, y, WholeImage(image), mirror);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, const TRect<int>& srcRect, bool mirror) {
    // Without mirroring this is the plain DrawImage, scale included; the mirrored path below
    // applies no scale.
    if (!mirror) {
        DrawImage(image, x, y, srcRect);
        return;
    }
    if (!EndsInsideImage(srcRect, image))
        return;
    int destX = ToDestX(x);
    int destY = ToDestY(y);
    TRect<int> src = srcRect;
    // Source columns left of the image would land on the destination's right: they go.
    if (src.mX < 0) {
        src.mWidth += src.mX;
        src.mX = 0;
    }
    // Rows above the image are cut as in DrawImageUnscaled: the destination moves down by the same
    // number of rows.
    if (src.mY < 0) {
        destY -= src.mY;
        src.mHeight += src.mY;
        src.mY = 0;
    }
    ObserveImage(image, src, TRect<int>(destX, destY, src.mWidth, src.mHeight), true);
    const TRect<int> dest = TRect<int>(destX, destY, src.mWidth, src.mHeight).Intersection(mClipRect);
    if (dest.mWidth < 1 || dest.mHeight < 1)
        return;
    // The destination shows the source reversed: a cut on its left is taken from the source's right.
    const TRect<int> part(src.mX + src.mWidth - dest.mWidth - (dest.mX - destX), src.mY + dest.mY - destY, dest.mWidth,
                          dest.mHeight);
    // Example: source x 0, width 10 at destX 5, with the clip starting at 8, gives dest x 8, width
    // 7 and part x = 0 + 10 - 7 - 3 = 0. Source columns 6 down to 0 then fill it.
    mDestImage->BltMirror(image, dest.mX, dest.mY, part, GetImageColor(), mDrawMode);
}

void Graphics::DrawImageMirror(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, bool mirror) {
    if (!mirror) {
        DrawImage(image, destRect, srcRect);
        return;
    }
    if (!FullyInsideImage(srcRect, image))
        return;
    const TRect<int> dest(ToDestX(destRect.mX), ToDestY(destRect.mY), destRect.mWidth, destRect.mHeight);
    ObserveImage(image, srcRect, dest, true);
    mDestImage->StretchBltMirror(image, dest, srcRect, mClipRect, GetImageColor(), mDrawMode, mFastStretch);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX, float rotCenterY,
                                 const TRect<int>* srcRect) {
    // A null source means the whole image; otherwise the given rectangle is passed on as it is.
    const TRect<int> src = srcRect != nullptr ? *srcRect : WholeImage(image);
    // The rectangle before turning: a turned picture's place, not its exact outline.
    ObserveImage(image, src,
                 TRect<int>(static_cast<int>(std::floor(x + mTransX)), static_cast<int>(std::floor(y + mTransY)),
                            src.mWidth, src.mHeight));
    // The rotation centre is passed as given, relative to the picture's position; only the
    // position is translated.
    mDestImage->BltRotated(image, x + mTransX, y + mTransY, src, mClipRect, GetImageColor(), mDrawMode, rot, rotCenterX,
                           rotCenterY);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double rot, const TRect<int>* srcRect) {
    const TRect<int> src = srcRect != nullptr ? *srcRect : WholeImage(image);
    // The half size is taken in float: a 7-pixel-wide source turns about 3.5, unlike in the
    // integer overload.
    DrawImageRotatedF(image, x, y, rot, static_cast<float>(src.mWidth) * 0.5f, static_cast<float>(src.mHeight) * 0.5f,
                      &src);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX, int rotCenterY,
                                const TRect<int>* srcRect) {
    DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), rot, static_cast<float>(rotCenterX),
                      static_cast<float>(rotCenterY), srcRect);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double rot, const TRect<int>* srcRect) {
    const TRect<int> src = srcRect != nullptr ? *srcRect : WholeImage(image);
    DrawImageRotated(image, x, y, rot, src.mWidth / 2, src.mHeight / 2, &src);
}

void Graphics::DrawImageMatrix(Image* image, const ToloMatrix3& matrix, float x, float y) {
    DrawImageMatrix(image, matrix, WholeImage(image), x, y);
}

void Graphics::DrawImageMatrix(Image* image, const ToloMatrix3& matrix, const TRect<int>& srcRect, float x, float y) {
    // The translation is added to the float position, and the clip and linear-blend flag go to the
    // destination; mScaleX and mScaleY play no part.
    mDestImage->BltMatrix(image, x + mTransX, y + mTransY, matrix, mClipRect, GetImageColor(), mDrawMode, srcRect,
                          mLinearBlend);
}

void Graphics::DrawTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int numTriangles) {
    // The translation goes to the destination separately, to be applied to the triangle vertices.
    mDestImage->BltTrianglesTex(texture, triangles, numTriangles, mClipRect, GetImageColor(), mDrawMode, mTransX,
                                mTransY, mLinearBlend);
}

void Graphics::DrawTriangleTex(Image* texture, const TriVertex& v1, const TriVertex& v2, const TriVertex& v3) {
    // The one triangle is wrapped as a one-element array of vertex triples for the list form.
    const TriVertex triangle[1][3] = {{v1, v2, v3}};
    DrawTrianglesTex(texture, triangle, 1);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int cel) {
    // An image with no cel columns set counts as one column, so the divisor is never zero.
    const int cols = image->mCelCols > 0 ? image->mCelCols : 1;
    // Example: with 4 columns, cel 9 is column 1, row 2. Cel -1 gives column -1, row 0, which the
    // check below rejects.
    DrawImageCel(image, x, y, cel % cols, cel / cols);
}

void Graphics::DrawImageCel(Image* image, int x, int y, int celCol, int celRow) {
    const int rows = image->mCelRows > 0 ? image->mCelRows : 1;
    const int cols = image->mCelCols > 0 ? image->mCelCols : 1;
    if (celRow < 0 || celRow >= rows || celCol < 0 || celCol >= cols)
        return;
    // This goes through DrawImage, so the scale in force applies to the cel.
    DrawImage(image, x, y, image->GetCelRect(celCol, celRow));
}

void Graphics::DrawImageCel(Image* image, const TRect<int>& destRect, int cel) {
    const int cols = image->mCelCols > 0 ? image->mCelCols : 1;
    DrawImageCel(image, destRect, cel % cols, cel / cols);
}

void Graphics::DrawImageCel(Image* image, const TRect<int>& destRect, int celCol, int celRow) {
    const int rows = image->mCelRows > 0 ? image->mCelRows : 1;
    const int cols = image->mCelCols > 0 ? image->mCelCols : 1;
    if (celRow < 0 || celRow >= rows || celCol < 0 || celCol >= cols)
        return;
    // The cel is stretched to destRect through the rectangle overload, which needs the cel fully
    // inside the image.
    DrawImage(image, destRect, image->GetCelRect(celCol, celRow));
}

void Graphics::DrawImageAnim(Image* image, int x, int y, int time) {
    // The image maps time to a cel; a cel out of range draws nothing.
    DrawImageCel(image, x, y, image->GetAnimCel(time));
}

void Graphics::DrawImageBox(const TRect<int>& destRect, Image* image) {
    DrawImageBox(WholeImage(image), destRect, image);
}

void Graphics::DrawImageBox(const TRect<int>& srcRect, const TRect<int>& destRect, Image* image) {
    const TRect<int>& S = srcRect;
    const TRect<int>& D = destRect;
    // An empty source draws nothing, and the observer is not told.
    if (S.mWidth < 1 || S.mHeight < 1)
        return;
    // The observer is told once of the whole box at its translated destination; the QuietObserver
    // below hides every corner and tile.
    ObserveImage(image, S, TRect<int>(ToDestX(D.mX), ToDestY(D.mY), D.mWidth, D.mHeight));
    const QuietObserver quiet;
    // Corners are a third of the source, or half the destination when that is narrower.
    int cw = S.mWidth / 3;
    int ch = S.mHeight / 3;
    // Example: a 30-wide source gives corners of 10 and a middle of 10. A destination 15 wide
    // (less than 20) gives corners of 7 and a middle of 16.
    if (D.mWidth < 2 * (S.mWidth / 3))
        cw = D.mWidth / 2;
    if (D.mHeight < 2 * (S.mHeight / 3))
        ch = D.mHeight / 2;
    const int mw = S.mWidth - 2 * cw;
    const int mh = S.mHeight - 2 * ch;
    // right and bottom are caller coordinates where the far corners start; DrawImage translates
    // them.
    const int right = D.mX + D.mWidth - cw;
    const int bottom = D.mY + D.mHeight - ch;

    DrawImage(image, D.mX, D.mY, TRect<int>(S.mX, S.mY, cw, ch));
    DrawImage(image, right, D.mY, TRect<int>(S.mX + cw + mw, S.mY, cw, ch));
    DrawImage(image, D.mX, bottom, TRect<int>(S.mX, S.mY + ch + mh, cw, ch));
    DrawImage(image, right, bottom, TRect<int>(S.mX + cw + mw, S.mY + ch + mh, cw, ch));

    // Example: a destination 100 wide with corners of 10 and a middle of 10 needs ceil(80 / 10) =
    // 8 tiles. The clip below cuts a last tile that overhangs.
    const int tilesX = CeilDiv(D.mWidth - 2 * cw, mw);
    const int tilesY = CeilDiv(D.mHeight - 2 * ch, mh);
    {
        // The clip is narrowed on a copy, so this context's clip is unchanged once the block ends.
        Graphics g(*this);
        g.ClipRect(D.mX + cw, D.mY, D.mWidth - 2 * cw, D.mHeight);
        for (int i = 0; i < tilesX; ++i) {
            g.DrawImage(image, D.mX + cw + i * mw, D.mY, TRect<int>(S.mX + cw, S.mY, mw, ch));
            g.DrawImage(image, D.mX + cw + i * mw, bottom, TRect<int>(S.mX + cw, S.mY + ch + mh, mw, ch));
        }
    }
    {
        // The left and right edges tile down between the top and bottom corners, under their own
        // narrowed copy.
        Graphics g(*this);
        g.ClipRect(D.mX, D.mY + ch, D.mWidth, D.mHeight - 2 * ch);
        for (int j = 0; j < tilesY; ++j) {
            g.DrawImage(image, D.mX, D.mY + ch + j * mh, TRect<int>(S.mX, S.mY + ch, cw, mh));
            g.DrawImage(image, right, D.mY + ch + j * mh, TRect<int>(S.mX + cw + mw, S.mY + ch, cw, mh));
        }
    }
    // The centre is clipped to the inner rectangle so that tiles do not spill over the edges.
    Graphics g(*this);
    g.ClipRect(D.mX + cw, D.mY + ch, D.mWidth - 2 * cw, D.mHeight - 2 * ch);
    for (int j = 0; j < tilesY; ++j)
        for (int i = 0; i < tilesX; ++i)
            g.DrawImage(image, D.mX + cw + i * mw, D.mY + ch + j * mh, TRect<int>(S.mX + cw, S.mY + ch, mw, mh));
}

void Graphics::DrawImageBoxSkin(const TRect<int>& destRect, Image* image, int left, int right, int top, int bottom,
                                const TRect<int>* srcRect) {
    // Only a given empty source stops the draw; otherwise the whole image is used.
    if (srcRect != nullptr && (srcRect->mWidth < 1 || srcRect->mHeight < 1))
        return;
    const TRect<int> S = srcRect != nullptr ? *srcRect : WholeImage(image);
    const TRect<int>& D = destRect;
    ObserveImage(image, S, TRect<int>(ToDestX(D.mX), ToDestY(D.mY), D.mWidth, D.mHeight));
    const QuietObserver quiet;
    const int L = left;
    // left and right, top and bottom are source offsets of the cuts. The near corners are left
    // wide, and the far corners are what lies past right. Example: source 30 wide, left 10, right
    // 20 gives L 10, R 10 and a middle of 10; a destination 100 wide gives tiles at 0, 10, ...,
    // 70.
    const int R = S.mWidth - right;
    const int T = top;
    const int B = S.mHeight - bottom;
    const int mw = right - left;
    const int mh = bottom - top;
    const int iw = D.mWidth - L - R;
    const int ih = D.mHeight - T - B;
    // An empty middle has nothing to tile: no tiles along that axis (tiling it would never end).
    const int stepX = mw > 0 ? mw : iw;
    const int stepY = mh > 0 ? mh : ih;
    const int endX = mw > 0 ? iw : 0;
    const int endY = mh > 0 ? ih : 0;
    const int farX = D.mX + D.mWidth - R;
    const int farY = D.mY + D.mHeight - B;

    DrawImage(image, D.mX, D.mY, TRect<int>(S.mX, S.mY, L, T));
    DrawImage(image, farX, D.mY, TRect<int>(S.mX + right, S.mY, R, T));
    DrawImage(image, D.mX, farY, TRect<int>(S.mX, S.mY + bottom, L, B));
    DrawImage(image, farX, farY, TRect<int>(S.mX + right, S.mY + bottom, R, B));

    // Here the clip is saved and restored on this context itself rather than on a copy. Each strip
    // narrows from the saved clip.
    const TRect<int> savedClip = mClipRect;
    // ClipRect takes caller coordinates and translates them, so the strips line up with the
    // translated tiles.
    ClipRect(D.mX + L, D.mY, iw, D.mHeight);
    for (int i = 0; i < endX; i += stepX) {
        DrawImage(image, D.mX + L + i, D.mY, TRect<int>(S.mX + left, S.mY, mw, T));
        DrawImage(image, D.mX + L + i, farY, TRect<int>(S.mX + left, S.mY + bottom, mw, B));
    }
    mClipRect = savedClip;

    ClipRect(D.mX, D.mY + T, D.mWidth, ih);
    for (int j = 0; j < endY; j += stepY) {
        DrawImage(image, D.mX, D.mY + T + j, TRect<int>(S.mX, S.mY + top, L, mh));
        DrawImage(image, farX, D.mY + T + j, TRect<int>(S.mX + right, S.mY + top, R, mh));
    }
    mClipRect = savedClip;

    ClipRect(D.mX + L, D.mY + T, iw, ih);
    for (int j = 0; j < endY; j += stepY)
        for (int i = 0; i < endX; i += stepX)
            DrawImage(image, D.mX + L + i, D.mY + T + j, TRect<int>(S.mX + left, S.mY + top, mw, mh));
    mClipRect = savedClip;
}

void Graphics::DrawImageTransform(Image* image, const Transform& transform, float x, float y) {
    DrawImageTransformAt(image, transform, WholeImage(image), x, y, false);
}

void Graphics::DrawImageTransform(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                                  float y) {
    DrawImageTransformAt(image, transform, srcRect, x, y, false);
}

void Graphics::DrawImageTransformF(Image* image, const Transform& transform, float x, float y) {
    DrawImageTransformAt(image, transform, WholeImage(image), x, y, true);
}

void Graphics::DrawImageTransformF(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                                   float y) {
    DrawImageTransformAt(image, transform, srcRect, x, y, true);
}

void Graphics::DrawImageTransformAt(Image* image, const Transform& transform, const TRect<int>& srcRect, float x,
                                    float y, bool floatPlacement) {
    const Transform& t = transform;
    const float hw = static_cast<float>(srcRect.mWidth) * 0.5f;
    const float hh = static_cast<float>(srcRect.mHeight) * 0.5f;
    // Complex transforms, and float placement onto a 3D destination, are drawn through the
    // transform's matrix.
    if (t.mComplex || (floatPlacement && mIs3D)) {
        Transform copy = transform; // the matrix is built on demand
        DrawImageMatrix(image, copy.GetMatrix(), srcRect, x, y);
        return;
    }
    // With translation only, the image is drawn unscaled and centred on the placement.
    if (!t.mHaveRot && !t.mHaveScale) {
        // The image is centred on the placement; + 0.5 rounds the integer form.
        const float px = x + t.mPreTransX + t.mPostTransX - hw + 0.5f;
        const float py = y + t.mPreTransY + t.mPostTransY - hh + 0.5f;
        if (floatPlacement)
            DrawImageF(image, px, py, srcRect);
        else
            DrawImage(image, static_cast<int>(px), static_cast<int>(py), srcRect);
        // The int cast truncates toward zero. Example: a 32-wide source at x 100 gives px 84.5,
        // which draws at 84.
        return;
    }
    if (t.mHaveScale) {
        // An exact horizontal flip at unit size becomes an unscaled mirror, placed as in the
        // translation-only case.
        if (t.mScaleX == -1.0f && t.mScaleY == 1.0f) {
            DrawImageMirror(image, static_cast<int>(x + t.mPreTransX + t.mPostTransX - hw + 0.5f),
                            static_cast<int>(y + t.mPreTransY + t.mPostTransY - hh + 0.5f), srcRect, true);
            return;
        }
        // Other scales become a stretch centred on x plus the post-translation, twice the scaled
        // half size across. The absolute value keeps the width non-negative. Example: 32 wide,
        // scale 1.5, x 100 gives sw 24, dest x 76, width 48.
        const float sw = hw * std::fabs(t.mScaleX);
        const float sh = hh * t.mScaleY;
        const TRect<int> dest(static_cast<int>(x + t.mPostTransX - sw), static_cast<int>(y + t.mPostTransY - sh),
                              static_cast<int>(2 * sw), static_cast<int>(2 * sh));
        // Only a scale x of exactly -1 mirrors the stretch.
        DrawImageMirror(image, dest, srcRect, t.mScaleX == -1.0f);
        return;
    }
    // Rotation: the centre of the source, offset by the pre-translation, lands on the placement.
    float ax = hw - t.mPreTransX;
    float ay = hh - t.mPreTransY;
    float px = x + t.mPostTransX - ax + 0.5f;
    float py = y + t.mPostTransY - ay + 0.5f;
    // In the integer form the placement and the centre are truncated to whole pixels. Example: 32
    // wide, no pre-translation, x 100 gives ax 16 and px 84.5 truncated to 84, so the centre lands
    // at 100.
    if (!floatPlacement) {
        px = std::trunc(px);
        py = std::trunc(py);
        ax = std::trunc(ax);
        ay = std::trunc(ay);
    }
    // The picture turns about (px + ax, py + ay), which is the placement moved by the
    // pre-translation.
    DrawImageRotatedF(image, px, py, t.mRotation, ax, ay, &srcRect);
}

} // namespace Tolo
