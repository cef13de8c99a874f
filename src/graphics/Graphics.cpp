/*
 * Implements the context's state and its plain drawing. Construction picks the destination and
 * sets the clip to its bounds. The state stack saves and restores only the GraphicsState part.
 * Translation and scale accumulate in floats. The clip setters turn caller coordinates into
 * destination pixels with ToDestX and ToDestY, so the clip always stays inside the destination.
 * Rectangles and lines are translated, clipped here and forwarded to the destination image with
 * the current colour and draw mode, and the draw observer, if any, is told of each rectangle
 * first.
 */
#include "graphics/Graphics.h"

#include "graphics/Image.h"

#include <utility>

namespace Tolo {

// A null destination falls back to the shared static image, which is treated as not 3D, so every
// draw still has a target with a width and a height.
Graphics::Graphics(Image* destImage) {
    if (destImage == nullptr) {
        mDestImage = &GraphicsState::mStaticImage;
        mIs3D = false;
    } else {
        mDestImage = destImage;
        mIs3D = destImage->Is3D();
    }
    // The clip starts as the whole destination. Every later change either intersects with it or
    // resets to it, so the clip never reaches outside the destination.
    mClipRect = DestBounds();
}

// Only the GraphicsState base is copied; mStateStack and the polygon fields start empty.
// DrawImageBox relies on this: a copy can narrow its own clip without touching this context.
Graphics::Graphics(const Graphics& other) : GraphicsState(other) {}

Graphics::~Graphics() = default;

Graphics* Graphics::Create() const { return new Graphics(*this); }

TRect<int> Graphics::DestBounds() const { return TRect<int>(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight()); }

void Graphics::PushState() { mStateStack.push_back(static_cast<const GraphicsState&>(*this)); }

void Graphics::PopState() {
    // A pop with nothing pushed does nothing, so unbalanced pops leave the current state as it is.
    if (mStateStack.empty())
        return;
    static_cast<GraphicsState&>(*this) = mStateStack.back();
    mStateStack.pop_back();
}

void Graphics::Translate(int x, int y) {
    mTransX += static_cast<float>(x);
    mTransY += static_cast<float>(y);
}

void Graphics::TranslateF(float x, float y) {
    mTransX += x;
    mTransY += y;
}

void Graphics::SetScale(float scaleX, float scaleY, float originX, float originY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
    // Example: with translation (10, 20), an origin of (5, 5) is fixed at destination (15, 25).
    // Later translations do not move it.
    mScaleOrigX = originX + mTransX;
    mScaleOrigY = originY + mTransY;
}

void Graphics::EndScale() {
    mScaleX = 1.0f;
    mScaleY = 1.0f;
    mScaleOrigX = 0.0f;
    mScaleOrigY = 0.0f;
}

void Graphics::SetClipRect(int x, int y, int width, int height) {
    // Unlike ClipRect, this can widen the clip again, but only up to the destination bounds.
    // Example: with translation (10, 0), a request for (-20, 0, 50, 30) becomes (-10, 0, 50, 30),
    // which on the destination is (0, 0, 40, 30).
    mClipRect = TRect<int>(ToDestX(x), ToDestY(y), width, height).Intersection(DestBounds());
}

void Graphics::SetClipRect(const TRect<int>& rect) { SetClipRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Graphics::ClipRect(int x, int y, int width, int height) {
    mClipRect = mClipRect.Intersection(TRect<int>(ToDestX(x), ToDestY(y), width, height));
}

void Graphics::ClipRect(const TRect<int>& rect) { ClipRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Graphics::ClearClipRect() { mClipRect = DestBounds(); }

void Graphics::FillRect(int x, int y, int width, int height) {
    // A fully transparent colour skips both the observer and the destination.
    if (mColor.mAlpha == 0)
        return;
    // The observer gets the rectangle before clipping, in destination pixels.
    ObserveRect(TRect<int>(ToDestX(x), ToDestY(y), width, height), true);
    // An empty intersection is still forwarded; the destination draws nothing for it.
    const TRect<int> dest = TRect<int>(ToDestX(x), ToDestY(y), width, height).Intersection(mClipRect);
    mDestImage->FillRect(dest, mColor, mDrawMode);
}

void Graphics::FillRect(const TRect<int>& rect) { FillRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Graphics::DrawRect(int x, int y, int width, int height) {
    if (mColor.mAlpha == 0)
        return;
    // full is the outline's whole pixel extent, one more than width and height. It is used for the
    // observer and for the clip test.
    const TRect<int> full(ToDestX(x), ToDestY(y), width + 1, height + 1);
    ObserveRect(full, false);
    // The outline was just told as one rectangle, so the edge fills below must not each reach the
    // observer as filled rectangles.
    const QuietObserver quiet;
    // The destination's own outline is used only when the whole outline lies inside the clip.
    if (full.Intersection(mClipRect) == full) {
        mDestImage->DrawRect(TRect<int>(full.mX, full.mY, width, height), mColor, mDrawMode);
        return;
    }
    // Partly clipped: four edges, each translated and clipped on its own.
    FillRect(x, y, width + 1, 1);
    // Example: x 0, y 0, width 4, height 3 gives top (0, 0, 5, 1), bottom (0, 3, 5, 1), left (0,
    // 1, 1, 2) and right (4, 1, 1, 2). The sides skip the corner rows that top and bottom already
    // drew.
    FillRect(x, y + height, width + 1, 1);
    FillRect(x, y + 1, 1, height - 1);
    FillRect(x + width, y + 1, 1, height - 1);
}

void Graphics::DrawRect(const TRect<int>& rect) { DrawRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

void Graphics::ClearRect(int x, int y, int width, int height) {
    // A clear runs whatever the colour and alpha, and the observer is not told of it.
    const TRect<int> dest = TRect<int>(ToDestX(x), ToDestY(y), width, height).Intersection(mClipRect);
    mDestImage->ClearRect(dest);
}

void Graphics::ClearRect(const TRect<int>& rect) { ClearRect(rect.mX, rect.mY, rect.mWidth, rect.mHeight); }

bool Graphics::DrawLineClipHelper(double* startX, double* startY, double* endX, double* endY) const {
    double x1 = *startX;
    double y1 = *startY;
    double x2 = *endX;
    double y2 = *endY;
    // right and bottom lie one past the clip. They are summed in double so that a large width
    // cannot overflow an int.
    const double left = mClipRect.mX;
    const double top = mClipRect.mY;
    const double right = static_cast<double>(mClipRect.mX) + mClipRect.mWidth;
    const double bottom = static_cast<double>(mClipRect.mY) + mClipRect.mHeight;

    // Left and right edges, with (x1, y1) the left point.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 < left) {
        if (x2 < left)
            return false;
        // The slope times the distance moves y along the line to x = left. Example: (0, 0) to (10,
        // 10) with left 4 gives y1 = 4. x1 < left <= x2 here, so the divisor is never zero.
        y1 += (y2 - y1) / (x2 - x1) * (left - x1);
        x1 = left;
    }
    if (x2 >= right) {
        if (x1 >= right)
            return false;
        // The last column inside is right - 1.
        y2 += (y2 - y1) / (x2 - x1) * (right - 1 - x2);
        // Example: with right 100, a line from (90, 0) to (110, 20) ends at (99, 9).
        x2 = right - 1;
    }

    // Top and bottom edges, with (x1, y1) the upper point.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 < top) {
        if (y2 < top)
            return false;
        // This is the same cut on y: x moves along the line to y = top. y1 < top <= y2, so the
        // divisor is never zero.
        x1 += (x2 - x1) / (y2 - y1) * (top - y1);
        y1 = top;
    }
    if (y2 >= bottom) {
        if (y1 >= bottom)
            return false;
        x2 += (x2 - x1) / (y2 - y1) * (bottom - 1 - y2);
        y2 = bottom - 1;
    }

    *startX = x1;
    *startY = y1;
    *endX = x2;
    *endY = y2;
    return true;
}

void Graphics::DrawLine(int startX, int startY, int endX, int endY) {
    // The int coordinates are translated in float and then widened to double, so a fractional
    // translation survives here, unlike in ToDestX.
    double x1 = static_cast<float>(startX) + mTransX;
    double y1 = static_cast<float>(startY) + mTransY;
    double x2 = static_cast<float>(endX) + mTransX;
    double y2 = static_cast<float>(endY) + mTransY;
    // The clipped endpoints may be fractional and may come back in the other order; they are
    // forwarded exactly as the helper leaves them.
    if (DrawLineClipHelper(&x1, &y1, &x2, &y2))
        mDestImage->DrawLine(x1, y1, x2, y2, mColor, mDrawMode);
}

void Graphics::DrawLineAA(int startX, int startY, int endX, int endY) {
    double x1 = static_cast<float>(startX) + mTransX;
    double y1 = static_cast<float>(startY) + mTransY;
    double x2 = static_cast<float>(endX) + mTransX;
    double y2 = static_cast<float>(endY) + mTransY;
    if (DrawLineClipHelper(&x1, &y1, &x2, &y2))
        mDestImage->DrawLineAA(x1, y1, x2, y2, mColor, mDrawMode);
}

} // namespace Tolo
