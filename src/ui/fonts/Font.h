// The one text interface: every widget, dialog and screen measures and draws text through a
// Font*. The base keeps the line metrics; subclasses measure and draw.
#pragma once

#include <string>

#include "core/TRect.h"

namespace Tolo {

class Graphics;
class Color;

class Font {
public:
    Font() = default;
    Font(const Font& other) = default;
    Font& operator=(const Font&) = delete;
    virtual ~Font();

    virtual int GetAscent();
    virtual int GetAscentPadding();
    virtual int GetDescent();
    virtual int GetHeight();
    virtual int GetLineSpacingOffset();
    virtual int GetLineSpacing();
    virtual int StringWidth(const std::string& text);
    virtual int CharWidth(char c);
    // The advance of c after prev (0 at a line start); the base ignores prev.
    virtual int CharWidthKern(char c, char prev);
    // Draws with the baseline at y; the base draws nothing.
    virtual void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                            const TRect<int>& clip);
    virtual void SetLayerColor(const char* layerName, const Color& color);
    virtual void SetLayerColorMult(const char* layerName, const Color& color);
    // A new font of the same class and state, owned by the caller.
    virtual Font* Duplicate() = 0;

    void BeginFloatDraw(float x, float y);
    void EndFloatDraw();

    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0;
    int mLineSpacingOffset = 0;
    bool mFloatDraw = false;
    float mFloatFracX = 0.0f;
    float mFloatFracY = 0.0f;
};

} // namespace Tolo
