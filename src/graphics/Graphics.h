// The drawing context every draw goes through: translates the caller's coordinates into
// destination pixels, clips them, picks the colour and forwards to the destination image.
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"
#include "graphics/GraphicsState.h"
#include "graphics/ImageTypes.h"

#include <string>
#include <vector>

namespace Tolo {

class Font;
class Image;
class ToloMatrix3;
class Transform;

class Graphics : public GraphicsState {
public:
    // Pushed states, last in first out; owned by this context alone.
    std::vector<GraphicsState> mStateStack;

    // A null image draws onto the static empty image (useful for measuring text).
    explicit Graphics(Image* destImage = nullptr);
    // Takes every state field; the stack of the other context is not copied.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    virtual ~Graphics();

    // A new independent copy of this context, owned by the caller.
    Graphics* Create() const;

    void PushState();
    void PopState();

    void Translate(int x, int y);
    void TranslateF(float x, float y);
    // The origin is fixed in destination pixels with the translation in force now.
    void SetScale(float scaleX, float scaleY, float originX, float originY);
    void EndScale();

    void SetClipRect(int x, int y, int width, int height);
    void SetClipRect(const TRect<int>& rect);
    // Narrows the current clip; it can only shrink.
    void ClipRect(int x, int y, int width, int height);
    void ClipRect(const TRect<int>& rect);
    void ClearClipRect();

    void SetColor(const Color& color) { mColor = color; }
    Color& GetColor() { return mColor; }
    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    void SetDrawMode(int drawMode) { mDrawMode = drawMode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool colorize) { mColorizeImages = colorize; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool fastStretch) { mFastStretch = fastStretch; }
    bool GetFastStretch() const { return mFastStretch; }
    void SetLinearBlend(bool linear) { mLinearBlend = linear; }
    bool GetLinearBlend() const { return mLinearBlend; }

    void FillRect(int x, int y, int width, int height);
    void FillRect(const TRect<int>& rect);
    // An outline of (width + 1) by (height + 1) pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawRect(const TRect<int>& rect);
    void ClearRect(int x, int y, int width, int height);
    void ClearRect(const TRect<int>& rect);
    void DrawLine(int startX, int startY, int endX, int endY);
    void DrawLineAA(int startX, int startY, int endX, int endY);

    // Cuts a line (destination coordinates) to the clip rectangle; false when nothing is
    // left. The result runs from its upper end to its lower end, whatever the input order.
    bool DrawLineClipHelper(double* startX, double* startY, double* endX, double* endY) const;

    // Images. Unscaled and mirrored draws are clipped here; the stretched, rotated, matrix
    // and triangle primitives clip themselves. Images are modulated by GetImageColor().
    void DrawImage(Image* image, int x, int y);
    // Obeys the scale: a scaled draw becomes a stretch about the scale origin.
    void DrawImage(Image* image, int x, int y, const TRect<int>& srcRect);
    void DrawImage(Image* image, int x, int y, int width, int height);
    void DrawImage(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect);
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const TRect<int>& srcRect);
    void DrawImageMirror(Image* image, int x, int y, bool mirror = true);
    void DrawImageMirror(Image* image, int x, int y, const TRect<int>& srcRect, bool mirror = true);
    void DrawImageMirror(Image* image, const TRect<int>& destRect, const TRect<int>& srcRect, bool mirror = true);
    // Turned about (x + centre x, y + centre y); a null source rectangle is the whole image.
    void DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX, float rotCenterY,
                           const TRect<int>* srcRect = nullptr);
    void DrawImageRotatedF(Image* image, float x, float y, double rot, const TRect<int>* srcRect = nullptr);
    void DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX, int rotCenterY,
                          const TRect<int>* srcRect = nullptr);
    // Turns about the integer half size: a 7-pixel-wide source turns about 3, not 3.5.
    void DrawImageRotated(Image* image, int x, int y, double rot, const TRect<int>* srcRect = nullptr);
    void DrawImageMatrix(Image* image, const ToloMatrix3& matrix, float x = 0, float y = 0);
    void DrawImageMatrix(Image* image, const ToloMatrix3& matrix, const TRect<int>& srcRect, float x = 0, float y = 0);
    void DrawTrianglesTex(Image* texture, const TriVertex (*triangles)[3], int numTriangles);
    void DrawTriangleTex(Image* texture, const TriVertex& v1, const TriVertex& v2, const TriVertex& v3);
    // Out-of-range cels draw nothing.
    void DrawImageCel(Image* image, int x, int y, int cel);
    void DrawImageCel(Image* image, int x, int y, int celCol, int celRow);
    void DrawImageCel(Image* image, const TRect<int>& destRect, int cel);
    void DrawImageCel(Image* image, const TRect<int>& destRect, int celCol, int celRow);
    void DrawImageAnim(Image* image, int x, int y, int time);
    // Nine-slice boxes: corners once, edges and centre tiled.
    void DrawImageBox(const TRect<int>& destRect, Image* image);
    void DrawImageBox(const TRect<int>& srcRect, const TRect<int>& destRect, Image* image);
    void DrawImageBoxSkin(const TRect<int>& destRect, Image* image, int left, int right, int top, int bottom,
                          const TRect<int>* srcRect = nullptr);
    void DrawImageTransform(Image* image, const Transform& transform, float x, float y);
    void DrawImageTransform(Image* image, const Transform& transform, const TRect<int>& srcRect, float x, float y);
    void DrawImageTransformF(Image* image, const Transform& transform, float x, float y);
    void DrawImageTransformF(Image* image, const Transform& transform, const TRect<int>& srcRect, float x, float y);

    // Text in the current font (with no font set, text measures 0 and draws nothing).
    void DrawString(const std::string& text, int x, int y);
    int StringWidth(const std::string& text);
    // Draws (or only measures) text with caret colour codes; justification -1 left, 0 centred,
    // 1 right within width. Returns the width; mColor is left at the last code's colour.
    int WriteString(const std::string& text, int x, int y, int width = -1, int justification = -1,
                    bool drawString = true, int offset = 0, int length = -1, int oldColor = -1);
    // WriteString with mColor restored afterwards.
    int DrawStringColor(const std::string& text, int x, int y, int oldColor = -1);
    int GetColorStringWidth(const std::string& text);
    // Wraps text into rect (its height is not used); returns the height taken.
    int WriteWordWrapped(const TRect<int>& rect, const std::string& text, int lineSpacing = -1, int justification = -1,
                         int* maxWidth = nullptr, int maxChars = -1, int* lastWidth = nullptr);
    int GetWordWrappedHeight(int width, const std::string& text, int lineSpacing = -1, int* maxWidth = nullptr);
    int DrawStringWordWrapped(const std::string& text, int x, int y, int wrapWidth, int lineSpacing = -1,
                              int justification = -1, int* maxWidth = nullptr);

    // Polygons in the caller's coordinates, scan-converted into spans unless a convex polygon
    // is drawn by the destination itself.
    void PolyFill(const TPoint<int>* vertices, int numVertices, bool convex = false);
    void PolyFillAA(const TPoint<int>* vertices, int numVertices, bool convex = false);

    // Caller x and y to destination pixels: a float sum truncated toward zero.
    int ToDestX(int x) const { return static_cast<int>(static_cast<float>(x) + mTransX); }
    int ToDestY(int y) const { return static_cast<int>(static_cast<float>(y) + mTransY); }

private:
    // Tells the draw observer, if any, of a picture drawn at rect (destination pixels).
    void ObserveImage(Image* image, const TRect<int>& src, const TRect<int>& rect, bool mirrored = false) const;
    void ObserveText(const std::string& text, int x, int y);
    // Tells the draw observer, if any, of a plain rectangle filled or outlined at rect
    // (destination pixels) in the current colour.
    void ObserveRect(const TRect<int>& rect, bool filled) const;
    // While one lives, the pieces a composite draw is made of (a box's tiles, a text's
    // glyphs) are not told to the observer: the whole was.
    class QuietObserver {
    public:
        QuietObserver();
        ~QuietObserver();
        QuietObserver(const QuietObserver&) = delete;
        QuietObserver& operator=(const QuietObserver&) = delete;
    };

    // One active edge of a polygon fill at the current scan line.
    struct PolyEdge {
        double mX;      // at the centre of the scan line, destination pixels
        double mDX;     // change of x per scan line
        int mIndex;     // edge from vertex mIndex to the next
        double mYCross; // destination y where the edge's line crosses x = 0 (anti-aliasing)
    };

    // The vertices of the polygon being filled (one fill at a time, main thread only).
    static const TPoint<int>* mPFPoints;
    std::vector<PolyEdge> mPFActiveEdgeList;
    int mPFNumVertices = 0;

    TRect<int> DestBounds() const;
    // The source rectangle of an unscaled draw with negative x or y cut to the image; the
    // destination position moves by the columns and rows cut.
    void DrawImageUnscaled(Image* image, int destX, int destY, TRect<int> srcRect);
    void DrawImageTransformAt(Image* image, const Transform& transform, const TRect<int>& srcRect, float x, float y,
                              bool floatPlacement);
    void PFInsert(int edge, int y);
    void PFDelete(int edge);
    template <class SpanSink>
    void ScanConvert(SpanSink& sink);
};

// WriteString cut to a character limit; -1 (nothing drawn) once the limit is reached.
int WriteWordWrappedHelper(Graphics* g, const std::string& text, int x, int y, int width, int justification,
                           bool drawString, int offset, int length, int oldColor, int maxChars);

} // namespace Tolo
