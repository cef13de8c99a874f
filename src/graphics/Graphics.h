// The drawing context every draw goes through: translates the caller's coordinates into
// destination pixels, clips them, picks the colour and forwards to the destination image.
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"
#include "graphics/GraphicsState.h"

#include <string>
#include <vector>

namespace Tolo {

class Font;
class Image;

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

    // The height a text word-wrapped at width takes with this context's font; line spacing
    // -1 is the font's own. maxWidth (may be null) receives the widest line.
    int GetWordWrappedHeight(int width, const std::string& text, int lineSpacing, int* maxWidth = nullptr);

    // Cuts a line (destination coordinates) to the clip rectangle; false when nothing is
    // left. The result runs from its upper end to its lower end, whatever the input order.
    bool DrawLineClipHelper(double* startX, double* startY, double* endX, double* endY) const;

    // Caller x and y to destination pixels: a float sum truncated toward zero.
    int ToDestX(int x) const { return static_cast<int>(static_cast<float>(x) + mTransX); }
    int ToDestY(int y) const { return static_cast<int>(static_cast<float>(y) + mTransY); }

private:
    TRect<int> DestBounds() const;
};

} // namespace Tolo
