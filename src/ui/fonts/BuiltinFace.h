// A small bitmap face built into the program: printable ASCII in 5 x 7 pixel glyphs on a
// 6-pixel advance. It is what the desktop platform's system font renders to, so text
// such as the frame-rate overlay shows without any font file.
#pragma once

namespace Tolo {

class ImageFont;
class ToloAppBase;

class BuiltinFace {
public:
    static constexpr int kFirstChar = 32;
    static constexpr int kLastChar = 126;
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;
    static constexpr int kAscent = 7;
    static constexpr int kLineHeight = 9;

    // Whether the glyph of c has the pixel at column x (0 at the left), row y (0 at the top).
    static bool HasPixel(unsigned char c, int x, int y);

    // A new font of the face, owned by the caller. Its glyph image belongs to app (may be
    // null), so the image's display-format copies are dropped when the display is rebuilt.
    static ImageFont* CreateFont(ToloAppBase* app);
};

} // namespace Tolo
