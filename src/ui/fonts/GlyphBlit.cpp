/*
 * Draws part of a glyph image into a drawing context's destination image. Each draw first trims
 * the source rectangle to the image. The whole-pixel draw also trims to the clip itself, while the
 * sub-pixel and stretched draws hand the clip to the destination image.
 */
#include "ui/fonts/GlyphBlit.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace Tolo {

namespace {

// The part of source that lies on the image; the result is empty when they don't overlap.
TRect<int> InsideImage(const Image* image, const TRect<int>& source) {
    return source.Intersection(TRect<int>(0, 0, image->mWidth, image->mHeight));
}

} // namespace

void BlitGlyph(Graphics* g, Image* image, int x, int y, const TRect<int>& source) {
    const TRect<int> from = InsideImage(image, source);
    // Moves the destination by whatever was cut off the source's left or top: a source starting at
    // x = -3 becomes from.mX = 0 and destX grows by 3.
    const int destX = g->ToDestX(x) + (from.mX - source.mX);
    const int destY = g->ToDestY(y) + (from.mY - source.mY);
    const TRect<int> to = TRect<int>(destX, destY, from.mWidth, from.mHeight).Intersection(g->mClipRect);
    if (to.mWidth <= 0 || to.mHeight <= 0)
        return;
    // Cuts the source by the same amounts the clip cut the destination, so both rectangles stay
    // the same size and still line up.
    const TRect<int> clippedFrom(from.mX + (to.mX - destX), from.mY + (to.mY - destY), to.mWidth, to.mHeight);
    g->mDestImage->Blt(image, to.mX, to.mY, clippedFrom, g->GetImageColor(), g->GetDrawMode());
}

void BlitGlyphF(Graphics* g, Image* image, float x, float y, const TRect<int>& source) {
    const TRect<int> from = InsideImage(image, source);
    if (from.mWidth <= 0 || from.mHeight <= 0)
        return;
    g->mDestImage->BltF(image, x + g->mTransX + (from.mX - source.mX), y + g->mTransY + (from.mY - source.mY), from,
                        g->mClipRect, g->GetImageColor(), g->GetDrawMode());
}

void StretchGlyph(Graphics* g, Image* image, const TRect<int>& destination, const TRect<int>& source) {
    // A source that sticks out of the image is skipped whole, not trimmed, because trimming it
    // would change the stretch ratio.
    if (InsideImage(image, source) != source || source.mWidth <= 0 || source.mHeight <= 0)
        return;
    const TRect<int> to(g->ToDestX(destination.mX), g->ToDestY(destination.mY), destination.mWidth,
                        destination.mHeight);
    g->mDestImage->StretchBlt(image, to, source, g->mClipRect, g->GetImageColor(), g->GetDrawMode(),
                              g->GetFastStretch());
}

} // namespace Tolo
