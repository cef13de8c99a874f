// Small conveniences on images and drawing contexts: recoloured copies, reading one pixel,
// shadowed text and outlined rectangles.
#pragma once

#include <cstdint>
#include <string>

namespace Tolo {

class Graphics;
class Image;
class MemoryImage;

// A new image (the caller owns it) holding img shifted in hue, saturation and lightness:
// a palettised source gives a palettised copy with a shifted palette. Null when img is
// not a MemoryImage.
MemoryImage* HSLShiftImage(Image* img, int dHue, int dSat, int dLum);
// The pixel word at (x, y), the palette entry for a palettised image; 0 outside the image
// or for an image without pixels in memory.
std::uint32_t GetPixelFromImage(Image* img, int x, int y);
// text in shadowColor (0xAARRGGBB, alpha 0 meaning opaque) moved by (dx, dy), then in
// g's own colour at (x, y).
void DrawStringWithShadow(Graphics* g, const std::string& text, int x, int y, int shadowColor, int dx, int dy);
// A filled rectangle in g's colour with an outline in outlineColor; g's colour is kept.
void FillRectWithOutline(Graphics* g, int x, int y, int w, int h, int outlineColor);

} // namespace Tolo
