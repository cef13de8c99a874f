// The three image draws text needs (a source rectangle at a whole-pixel or sub-pixel
// position, and stretched), done as a drawing context does them: translated, clipped to
// the context's clip and to the source image, coloured by the context when it colourises.
// They stand until the drawing context offers these draws itself.
#pragma once

#include "core/TRect.h"

namespace Tolo {

class Graphics;
class Image;

void BlitGlyph(Graphics* g, Image* image, int x, int y, const TRect<int>& source);
void BlitGlyphF(Graphics* g, Image* image, float x, float y, const TRect<int>& source);
void StretchGlyph(Graphics* g, Image* image, const TRect<int>& destination, const TRect<int>& source);

} // namespace Tolo
