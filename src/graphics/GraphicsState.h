// The copyable bundle of drawing settings a Graphics context carries and saves on its
// state stack.
#pragma once

#include "core/TRect.h"
#include "graphics/Color.h"
#include "graphics/DrawMode.h"

namespace Tolo {

class Font;
class Image;

class GraphicsState {
public:
    // An empty 0 by 0 image whose primitives do nothing: the destination of a context
    // built on no image, which then serves for measuring text.
    static Image mStaticImage;

    Image* mDestImage = nullptr; // not owned
    float mTransX = 0.0f;
    float mTransY = 0.0f;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    // Destination pixels with the translation already added.
    float mScaleOrigX = 0.0f;
    float mScaleOrigY = 0.0f;
    TRect<int> mClipRect;
    Color mColor;
    Font* mFont = nullptr; // not owned
    int mDrawMode = DRAW_MODE_NORMAL;
    bool mColorizeImages = false;
    bool mFastStretch = false;
    bool mWriteColoredString = true;
    bool mLinearBlend = false;
    bool mIs3D = false;

    GraphicsState() = default;
    GraphicsState(const GraphicsState& other) = default;
    GraphicsState& operator=(const GraphicsState& other) = default;

    // Copies every field; the image and font pointers are shared, not copied.
    void CopyStateFrom(const GraphicsState* other);

    // Image draws are modulated by the drawing colour only when colourising.
    const Color& GetImageColor() const { return mColorizeImages ? mColor : Color::White; }
};

} // namespace Tolo
