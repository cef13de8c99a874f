/*
 * Reads a MemoryImage through either its palette or its pixel words, and wraps Graphics calls that
 * save g's colour, draw, then restore it.
 */
#include "graphics/ImageHelpers.h"

#include "core/HSLColor.h"
#include "graphics/Graphics.h"
#include "graphics/MemoryImage.h"

#include <algorithm>

namespace Tolo {

namespace {
constexpr int kPaletteWords = 256;
}

MemoryImage* HSLShiftImage(Image* img, int dHue, int dSat, int dLum) {
    auto* src = dynamic_cast<MemoryImage*>(img);
    if (src == nullptr)
        return nullptr;
    // The copy is bound to the source's application, so it registers with that same application.
    auto* out = new MemoryImage(src->mApp);
    out->mWidth = src->mWidth;
    out->mHeight = src->mHeight;
    const long count = static_cast<long>(src->mWidth) * src->mHeight;
    // For a palettised image the indices are copied unchanged and only the 256 palette words are
    // shifted, whatever the image size.
    if (src->mColorTable != nullptr) {
        out->mColorIndices = new unsigned char[count];
        std::copy(src->mColorIndices, src->mColorIndices + count, out->mColorIndices);
        out->mColorTable = new std::uint32_t[kPaletteWords];
        HSLShift(src->mColorTable, out->mColorTable, kPaletteWords, dHue, dSat, dLum);
    } else {
        const std::uint32_t* bits = src->GetBits();
        // The extra word holds the guard word, matching the layout mBits keeps elsewhere.
        out->mBits = new std::uint32_t[count + 1];
        out->mBits[count] = MemoryImage::kGuardWord;
        HSLShift(bits, out->mBits, static_cast<int>(count), dHue, dSat, dLum);
    }
    // Marks the copy as changed, so a later CommitBits rescans its alpha flags.
    out->BitsChanged();
    return out;
}

std::uint32_t GetPixelFromImage(Image* img, int x, int y) {
    if (img == nullptr || x < 0 || y < 0 || x >= img->mWidth || y >= img->mHeight)
        return 0;
    auto* memory = dynamic_cast<MemoryImage*>(img);
    if (memory == nullptr)
        return 0;
    // Using long keeps y * width from overflowing int on large images.
    const long index = static_cast<long>(y) * img->mWidth + x;
    if (memory->mColorTable != nullptr)
        return memory->mColorTable[memory->mColorIndices[index]];
    return memory->GetBits()[index];
}

void DrawStringWithShadow(Graphics* g, const std::string& text, int x, int y, int shadowColor, int dx, int dy) {
    const Color kept = g->GetColor();
    g->SetColor(Color(shadowColor));
    // The shadow is drawn first, so the text in g's own colour lands on top.
    g->DrawString(text, x + dx, y + dy);
    g->SetColor(kept);
    g->DrawString(text, x, y);
}

void FillRectWithOutline(Graphics* g, int x, int y, int w, int h, int outlineColor) {
    const Color kept = g->GetColor();
    g->FillRect(x, y, w, h);
    g->SetColor(Color(outlineColor));
    g->DrawRect(x, y, w, h);
    g->SetColor(kept);
}

} // namespace Tolo
